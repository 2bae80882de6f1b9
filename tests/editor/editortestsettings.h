// The settings object of an editor test program (Viewer flag clear), over a home of the program's own.
#ifndef EDITORTESTSETTINGS_H
#define EDITORTESTSETTINGS_H

class JLJackloomSettings;

namespace EditorTests {

// Made on first use, once the application object exists; it lives as long as the program.
JLJackloomSettings *settings();

} // namespace EditorTests

#endif // EDITORTESTSETTINGS_H
