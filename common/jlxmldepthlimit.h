// A cheap guard in front of Qt's DOM parser, whose time grows steeply with element nesting: a document a few
// hundred kilobytes deep can keep it busy for minutes. The scan only follows tags (comments, CDATA sections,
// processing instructions, declarations and quoted attribute values are skipped), so it costs about one pass
// of memchr over the text and reports the place where the nesting first goes past the limit.
#ifndef JLXMLDEPTHLIMIT_H
#define JLXMLDEPTHLIMIT_H

#include <QByteArrayView>
#include <QString>
#include <QStringView>

class JLXmlDepthLimit
{
public:
    // Far above any real file (a project nests under 20 levels), far below what makes the parser crawl.
    static constexpr int defaultMaxDepth = 256;

    // True when no element of text lies deeper than maxDepth. Otherwise false, with the 1-based line and
    // column of the tag that went too deep. Malformed text is not judged here: the parser reports it.
    static bool withinLimit(QStringView text, int maxDepth = defaultMaxDepth, int *line = nullptr,
                            int *column = nullptr);
    static bool withinLimit(QByteArrayView text, int maxDepth = defaultMaxDepth, int *line = nullptr,
                            int *column = nullptr);

    // The message shown with the line and column, like the parser's own messages.
    static QString errorMessage(int maxDepth = defaultMaxDepth);
};

#endif // JLXMLDEPTHLIMIT_H
