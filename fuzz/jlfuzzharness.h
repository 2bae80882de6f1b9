// Shared set-up of the libFuzzer targets: one settings object for the whole run, and the road every
// project takes from text to patchbays and back to text.
#ifndef JLFUZZHARNESS_H
#define JLFUZZHARNESS_H

#include <QString>

class JLJackloomSettings;

namespace JLFuzz {

// Builds the GUI application object (fonts need one) and the settings object, once per process.
JLJackloomSettings *settings();

// Reads the text as the program opens a project and wraps every record in a patchbay; a project of
// moderate size is then written again and what was written is read back.
void readProject(const QString &text);

} // namespace JLFuzz

#endif // JLFUZZHARNESS_H
