#include "jlxmldepthlimit.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

enum class Verdict { Within, TooDeep, InternalSubset };

template<typename Char>
struct DepthScan
{
    const Char *begin;
    const Char *end;

    bool startsWith(const Char *at, const char *prefix) const
    {
        for (; *prefix; ++at, ++prefix) {
            if (at >= end || *at != Char(*prefix))
                return false;
        }
        return true;
    }

    // Position just past the first occurrence of needle at or after from; end when there is none.
    const Char *skipPast(const Char *from, const char *needle, int length) const
    {
        for (const Char *p = std::find(from, end, Char(needle[0])); p + length <= end;
             p = std::find(p + 1, end, Char(needle[0]))) {
            if (startsWith(p, needle))
                return p + length;
        }
        return end;
    }

    // First of the stop characters at or after from that is not inside a quoted value; end when none is.
    const Char *firstOutsideQuotes(const Char *from, const char *stops) const
    {
        for (const Char *p = from; p < end; ++p) {
            if (*p == Char('"') || *p == Char('\'')) {
                p = std::find(p + 1, end, *p);
                if (p == end)
                    return end;
            } else {
                for (const char *stop = stops; *stop; ++stop) {
                    if (*p == Char(*stop))
                        return p;
                }
            }
        }
        return end;
    }

    // Position of the '>' that closes a tag. End when it never closes.
    const Char *closingAngle(const Char *from) const { return firstOutsideQuotes(from, ">"); }

    const Char *nextOpen(const Char *from) const { return std::find(from, end, Char('<')); }

    // Just past a document type declaration without an internal subset; null when it has one. Its only
    // quotes are those of the public and system literals, which may hold '[' and '>'.
    const Char *doctypeEnd(const Char *open) const
    {
        const Char *p = firstOutsideQuotes(open + 9, "[>");
        if (p == end)
            return end;
        return *p == Char('[') ? nullptr : p + 1;
    }

    // Where the markup that starts at '<' ends (just past it), for everything that is not an element tag;
    // null when it is refused. Any other "<!" is an error the parser stops at, so its end matters little.
    const Char *skipMarkup(const Char *open) const
    {
        if (startsWith(open, "<?"))
            return skipPast(open + 2, "?>", 2);
        if (startsWith(open, "<!--"))
            return skipPast(open + 4, "-->", 3);
        if (startsWith(open, "<![CDATA["))
            return skipPast(open + 9, "]]>", 3);
        if (startsWith(open, "<!DOCTYPE"))
            return doctypeEnd(open);
        const Char *close = std::find(open + 2, end, Char('>'));
        return close == end ? end : close + 1;
    }

    void position(const Char *at, int *line, int *column) const
    {
        int lines = 1;
        const Char *lineStart = begin;
        for (const Char *p = std::find(begin, at, Char('\n')); p < at; p = std::find(p + 1, at, Char('\n'))) {
            ++lines;
            lineStart = p + 1;
        }
        if (line)
            *line = lines;
        if (column)
            *column = int(at - lineStart) + 1;
    }

    Verdict scan(int maxDepth, int *line, int *column) const
    {
        int depth = 0;
        for (const Char *p = nextOpen(begin); p < end; p = nextOpen(p)) {
            const Char *next = p + 1;
            if (next >= end)
                break;
            if (*next == Char('!') || *next == Char('?')) {
                const Char *after = skipMarkup(p);
                if (!after) {
                    position(p, line, column);
                    return Verdict::InternalSubset;
                }
                p = after;
                continue;
            }
            const Char *close = closingAngle(next);
            if (*next == Char('/')) {
                --depth;
            } else {
                // An empty element lies one level down as well; it only leaves nothing open.
                if (depth + 1 > maxDepth) {
                    position(p, line, column);
                    return Verdict::TooDeep;
                }
                if (close == end || close[-1] != Char('/'))
                    ++depth;
            }
            p = close;
        }
        return Verdict::Within;
    }
};

template<typename Char>
bool accept(const Char *data, qsizetype size, QString *message, int *line, int *column, int maxDepth)
{
    switch (DepthScan<Char> {data, data + size}.scan(maxDepth, line, column)) {
    case Verdict::Within:
        return true;
    case Verdict::TooDeep:
        if (message)
            *message = JLXmlDepthLimit::errorMessage(maxDepth);
        return false;
    case Verdict::InternalSubset:
        if (message)
            *message = JLXmlDepthLimit::internalSubsetMessage();
        return false;
    }
    return false;
}

} // namespace

bool JLXmlDepthLimit::withinLimit(QStringView text, int maxDepth, int *line, int *column)
{
    return accepts(text, nullptr, line, column, maxDepth);
}

bool JLXmlDepthLimit::withinLimit(QByteArrayView text, int maxDepth, int *line, int *column)
{
    return accepts(text, nullptr, line, column, maxDepth);
}

bool JLXmlDepthLimit::accepts(QStringView text, QString *message, int *line, int *column, int maxDepth)
{
    return accept(text.data(), text.size(), message, line, column, maxDepth);
}

bool JLXmlDepthLimit::accepts(QByteArrayView text, QString *message, int *line, int *column, int maxDepth)
{
    return accept(text.data(), text.size(), message, line, column, maxDepth);
}

QString JLXmlDepthLimit::errorMessage(int maxDepth)
{
    return QCoreApplication::translate("JLXmlDepthLimit", "elements nested deeper than %1 levels").arg(maxDepth);
}

QString JLXmlDepthLimit::internalSubsetMessage()
{
    return QCoreApplication::translate("JLXmlDepthLimit",
                                       "document type declarations with an internal subset are "
                                       "not accepted");
}
