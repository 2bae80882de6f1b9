// Shared set-up of the libFuzzer targets: one settings object for the whole run, and the roads that
// projects, templates and server replies take from text to records (and back to text).
#ifndef JLFUZZHARNESS_H
#define JLFUZZHARNESS_H

#include <QByteArray>
#include <QString>

class JLJackloomSettings;

namespace JLFuzz {

// Builds the GUI application object (fonts need one) and the settings object, once per process.
JLJackloomSettings *settings();

// Reads the text as the program opens a project and wraps every record in a patchbay; a project of
// moderate size is then written again and what was written is read back.
void readProject(const QString &text);

// Reads the text as a project on the road the reader picks, and again with a comment after the Patchbays
// start tag, which sends it down the whole-document road; each must give what QDomDocument::setContent
// of the same text gives behind the depth guard: the same patchbays, or the same message, line and column.
void compareProjectRoads(const QString &text);

// Splits the UTF-8 text at its patchbays; every piece that parses alone must read as its size outline
// does for all that the declared sizes depend on.
void compareSizeOutlines(const QByteArray &bytes);

// Reads the text as the template loading thread does; every template read is written again and what
// was written is read back.
void readTemplates(const QString &text);

// Reads the bytes both as a version file and as a templates list.
void readServerReplies(const QByteArray &bytes);

} // namespace JLFuzz

#endif // JLFUZZHARNESS_H
