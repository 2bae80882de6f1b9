// A cheap guard in front of Qt's DOM parser, whose time grows steeply with element nesting: a document a few
// hundred kilobytes deep can keep it busy for minutes. The scan only follows tags (comments, CDATA sections,
// processing instructions, declarations and quoted attribute values are skipped), so it costs about one pass
// of memchr over the text and reports the place where the nesting first goes past the limit.
//
// It also refuses a document type declaration with an internal subset. No file, template or server reply
// of ours carries one, and it is where entities are declared: a few kilobytes of references expand to
// hundreds of megabytes in the parser. Refusing it outright also spares the scan from reading the subset's
// own syntax, where a quote inside a comment is not a quote.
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

    // True when no element of text lies deeper than maxDepth and the text declares no internal subset.
    // Otherwise false, with the 1-based line and column of the tag that went too deep or of the document
    // type declaration. Malformed text is not judged here: the parser reports it.
    static bool withinLimit(QStringView text, int maxDepth = defaultMaxDepth, int *line = nullptr,
                            int *column = nullptr);
    static bool withinLimit(QByteArrayView text, int maxDepth = defaultMaxDepth, int *line = nullptr,
                            int *column = nullptr);

    // As withinLimit, with the message that says why the text was refused.
    static bool accepts(QStringView text, QString *message, int *line, int *column, int maxDepth = defaultMaxDepth);
    static bool accepts(QByteArrayView text, QString *message, int *line, int *column, int maxDepth = defaultMaxDepth);

    // The message shown with the line and column, like the parser's own messages.
    static QString errorMessage(int maxDepth = defaultMaxDepth);
    static QString internalSubsetMessage();
};

#endif // JLXMLDEPTHLIMIT_H
