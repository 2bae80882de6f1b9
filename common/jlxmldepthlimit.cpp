#include "jlxmldepthlimit.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

template<typename Char>
struct DepthScan
{
    const Char *begin;
    const Char *end;

    // Position just past the first occurrence of needle at or after from; end when there is none.
    const Char *skipPast(const Char *from, const char *needle, int length) const
    {
        for (const Char *p = from; p + length <= end; ++p) {
            bool match = true;
            for (int i = 0; i < length && match; ++i)
                match = p[i] == Char(needle[i]);
            if (match)
                return p + length;
        }
        return end;
    }

    // Position of the '>' that closes a tag, skipping quoted values; a declaration may also hold an internal
    // subset in brackets. End when it never closes.
    const Char *closingAngle(const Char *from, bool inBrackets) const
    {
        int brackets = 0;
        Char quote {};
        bool quoted = false;
        for (const Char *p = from; p < end; ++p) {
            if (quoted) {
                quoted = *p != quote;
            } else if (*p == Char('"') || *p == Char('\'')) {
                quote = *p;
                quoted = true;
            } else if (inBrackets && *p == Char('[')) {
                ++brackets;
            } else if (inBrackets && *p == Char(']')) {
                --brackets;
            } else if (*p == Char('>') && brackets <= 0) {
                return p;
            }
        }
        return end;
    }

    const Char *nextOpen(const Char *from) const { return std::find(from, end, Char('<')); }

    // Where the markup that starts at '<' ends (just past it), for everything that is not an element tag.
    const Char *skipMarkup(const Char *open) const
    {
        const Char *p = open + 1;
        if (p < end && *p == Char('?'))
            return skipPast(p + 1, "?>", 2);
        if (end - p >= 3 && p[1] == Char('-') && p[2] == Char('-'))
            return skipPast(p + 3, "-->", 3);
        if (end - p >= 8 && p[1] == Char('[') && p[2] == Char('C'))
            return skipPast(p + 8, "]]>", 3);
        return declarationEnd(p + 1);
    }

    const Char *declarationEnd(const Char *from) const
    {
        const Char *close = closingAngle(from, true);
        return close == end ? end : close + 1;
    }

    void position(const Char *at, int *line, int *column) const
    {
        int lines = 1;
        const Char *lineStart = begin;
        for (const Char *p = begin; p < at; ++p) {
            if (*p == Char('\n')) {
                ++lines;
                lineStart = p + 1;
            }
        }
        if (line)
            *line = lines;
        if (column)
            *column = int(at - lineStart) + 1;
    }

    bool withinLimit(int maxDepth, int *line, int *column) const
    {
        int depth = 0;
        for (const Char *p = nextOpen(begin); p < end; p = nextOpen(p)) {
            const Char *next = p + 1;
            if (next >= end)
                break;
            if (*next == Char('!') || *next == Char('?')) {
                p = skipMarkup(p);
                continue;
            }
            const Char *close = closingAngle(next, false);
            if (*next == Char('/')) {
                --depth;
            } else if (close == end || close[-1] != Char('/')) {
                if (++depth > maxDepth) {
                    position(p, line, column);
                    return false;
                }
            }
            p = close;
        }
        return true;
    }
};

} // namespace

bool JLXmlDepthLimit::withinLimit(QStringView text, int maxDepth, int *line, int *column)
{
    const QChar *data = text.data();
    return DepthScan<QChar> {data, data + text.size()}.withinLimit(maxDepth, line, column);
}

bool JLXmlDepthLimit::withinLimit(QByteArrayView text, int maxDepth, int *line, int *column)
{
    const char *data = text.data();
    return DepthScan<char> {data, data + text.size()}.withinLimit(maxDepth, line, column);
}

QString JLXmlDepthLimit::errorMessage(int maxDepth)
{
    return QCoreApplication::translate("JLXmlDepthLimit", "elements nested deeper than %1 levels").arg(maxDepth);
}
