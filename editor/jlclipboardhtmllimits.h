// The limits that clipboard HTML must keep before Qt's importer sees it: the nesting depth and the
// cells its tables make. The scan reads tags the way Qt's importer reads them (every '<' opens a tag,
// names and attribute words decode character references and end at '<'), so a table that Qt builds
// is counted however its tags are spelled.
#ifndef JLCLIPBOARDHTMLLIMITS_H
#define JLCLIPBOARDHTMLLIMITS_H

#include <QString>

class JLClipboardHtmlLimits
{
public:
    static constexpr int maxNestingDepth = 512;

    static bool keepsWithinLimits(const QString &html);
};

#endif // JLCLIPBOARDHTMLLIMITS_H
