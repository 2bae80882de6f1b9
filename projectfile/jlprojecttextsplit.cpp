#include "jlprojecttextsplit.h"

#include <cstring>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

JLProjectTextSplit::JLProjectTextSplit(QByteArrayView text, int maxDepth)
    : m_text(text)
    , m_maxDepth(maxDepth)
{
    m_split = scan();
    if (!m_split) {
        m_patchbays.clear();
        m_outlines.clear();
    }
}

bool JLProjectTextSplit::isSplit() const
{
    return m_split;
}

const QList<JLProjectTextSplit::Range> &JLProjectTextSplit::patchbays() const
{
    return m_patchbays;
}

const QList<QByteArray> &JLProjectTextSplit::sizeOutlines() const
{
    return m_outlines;
}

QByteArray JLProjectTextSplit::outside() const
{
    if (!m_split)
        return m_text.toByteArray();
    const qsizetype first = m_patchbays.first().begin;
    const qsizetype last = m_patchbays.last().end;
    QByteArray text;
    text.reserve(first + m_text.size() - last);
    text.append(m_text.first(first));
    text.append(m_text.sliced(last));
    return text;
}

bool JLProjectTextSplit::scan()
{
    qsizetype at = 0;
    bool found = false;
    if (!scanOutside(at, &found) || !found || !scanPatchbays(at))
        return false;
    // The rest is outside again; it still counts for the nesting and the refusals.
    return scanOutside(at, nullptr) && m_depth == 0 && !m_patchbays.isEmpty();
}

// Follows the tags outside the patchbays. With found given, it stops just past the start tag of the
// first Patchbays inside the first System, the element the reader reads its patchbays from.
bool JLProjectTextSplit::scanOutside(qsizetype &at, bool *found)
{
    bool systemSeen = false;
    bool systemOpen = false;
    int systemDepth = 0;
    qsizetype open = 0;
    qsizetype close = 0;
    for (Step step = nextTag(at, open, close); step != Step::Done; step = nextTag(at, open, close)) {
        if (step == Step::Broken)
            return false;
        if (charAt(open + 1) == '/') {
            if (--m_depth < 0)
                return false;
            systemOpen = systemOpen && m_depth >= systemDepth;
            continue;
        }
        const bool selfClosing = m_text.at(close - 1) == '/';
        if (declaresContext(open, close) || !enter(selfClosing))
            return false;
        if (!found)
            continue;
        const QByteArrayView name = tagName(open);
        if (!systemSeen && name == "System") {
            systemSeen = true;
            systemOpen = !selfClosing;
            systemDepth = m_depth;
        } else if (systemOpen && name == "Patchbays") {
            // An empty Patchbays has nothing to split.
            *found = !selfClosing;
            return *found;
        }
    }
    at = m_text.size();
    return true;
}

// The children of Patchbays: Patchbay elements and white space between them, nothing else. Stops at
// the end tag of Patchbays.
bool JLProjectTextSplit::scanPatchbays(qsizetype &at)
{
    for (;;) {
        const qsizetype open = m_text.indexOf('<', at);
        if (open < 0 || open + 1 >= m_text.size())
            return false;
        for (qsizetype p = at; p < open; ++p) {
            if (!isSpace(m_text.at(p)))
                return false;
        }
        if (startsWith(open, "</")) {
            at = open;
            return true;
        }
        const qsizetype close = tagEnd(open + 1);
        if (close < 0 || m_text.at(open + 1) == '!' || m_text.at(open + 1) == '?' || tagName(open) != "Patchbay")
            return false;
        const bool selfClosing = m_text.at(close - 1) == '/';
        if (!enter(selfClosing))
            return false;
        qsizetype end = close + 1;
        QByteArray outline = m_text.sliced(open, end - open).toByteArray();
        if (!selfClosing) {
            if (!skipPatchbay(end, outline))
                return false;
            outline.append("</Patchbay>");
        }
        m_patchbays.append({open, end});
        m_outlines.append(outline);
        at = end;
    }
}

// From just past a Patchbay start tag to just past its end tag, counting the nesting on the way, and
// adding to the outline the Properties children and their LayoutDetails children.
bool JLProjectTextSplit::skipPatchbay(qsizetype &at, QByteArray &outline)
{
    const int patchbayDepth = m_depth;
    bool inProperties = false;
    qsizetype layoutBegin = -1;
    qsizetype open = 0;
    qsizetype close = 0;
    for (Step step = nextTag(at, open, close); step != Step::Done; step = nextTag(at, open, close)) {
        if (step == Step::Broken)
            return false;
        if (charAt(open + 1) == '/') {
            if (--m_depth < patchbayDepth)
                return tagName(open) == "Patchbay";
            if (m_depth == patchbayDepth + 1 && layoutBegin >= 0) {
                outline.append(m_text.sliced(layoutBegin, at - layoutBegin));
                layoutBegin = -1;
            } else if (m_depth == patchbayDepth && inProperties) {
                outline.append("</Properties>");
                inProperties = false;
            }
            continue;
        }
        const bool selfClosing = m_text.at(close - 1) == '/';
        if (m_depth == patchbayDepth && tagName(open) == "Properties") {
            outline.append(selfClosing ? "<Properties/>" : "<Properties>");
            inProperties = !selfClosing;
        } else if (inProperties && m_depth == patchbayDepth + 1 && tagName(open) == "LayoutDetails") {
            if (selfClosing)
                outline.append(m_text.sliced(open, at - open));
            else
                layoutBegin = open;
        }
        if (!enter(selfClosing))
            return false;
    }
    return false;
}

// The next start or end tag at or after at, with comments, processing instructions and CDATA sections
// passed over; at is left just past the tag.
JLProjectTextSplit::Step JLProjectTextSplit::nextTag(qsizetype &at, qsizetype &open, qsizetype &close)
{
    for (open = m_text.indexOf('<', at); open >= 0; open = m_text.indexOf('<', at)) {
        at = open;
        const char kind = charAt(open + 1);
        if (kind == '!' || kind == '?') {
            if (!skipMarkup(at))
                return Step::Broken;
            continue;
        }
        close = tagEnd(open + 1);
        if (close < 0)
            return Step::Broken;
        at = close + 1;
        return Step::Tag;
    }
    return Step::Done;
}

// Comments, processing instructions and CDATA sections are passed over whole; a document type
// declaration (or anything else after "<!") is refused, since its entities would not reach a piece.
bool JLProjectTextSplit::skipMarkup(qsizetype &at)
{
    qsizetype end = -1;
    if (startsWith(at, "<?"))
        end = skipPast(at + 2, "?>");
    else if (startsWith(at, "<!--"))
        end = skipPast(at + 4, "-->");
    else if (startsWith(at, "<![CDATA["))
        end = skipPast(at + 9, "]]>");
    if (end < 0)
        return false;
    at = end;
    return true;
}

// The '>' that closes a tag, past quoted attribute values; -1 when the tag never closes.
qsizetype JLProjectTextSplit::tagEnd(qsizetype from) const
{
    const char *data = m_text.data();
    const qsizetype size = m_text.size();
    for (qsizetype p = from; p < size; ++p) {
        const char c = data[p];
        if (c == '>')
            return p;
        if (c == '"' || c == '\'') {
            const void *quote = std::memchr(data + p + 1, c, size_t(size - p - 1));
            if (!quote)
                return -1;
            p = static_cast<const char *>(quote) - data;
        }
    }
    return -1;
}

char JLProjectTextSplit::charAt(qsizetype at) const
{
    return at < m_text.size() ? m_text.data()[at] : '\0';
}

qsizetype JLProjectTextSplit::skipPast(qsizetype from, const char *needle) const
{
    const qsizetype found = m_text.indexOf(QByteArrayView(needle), from);
    return found < 0 ? -1 : found + qsizetype(std::strlen(needle));
}

bool JLProjectTextSplit::startsWith(qsizetype at, const char *prefix) const
{
    const size_t length = std::strlen(prefix);
    return at + qsizetype(length) <= m_text.size() && std::memcmp(m_text.data() + at, prefix, length) == 0;
}

// The name of the start or end tag at open.
QByteArrayView JLProjectTextSplit::tagName(qsizetype open) const
{
    qsizetype begin = open + 1;
    if (begin < m_text.size() && m_text.at(begin) == '/')
        ++begin;
    qsizetype end = begin;
    while (end < m_text.size() && !isSpace(m_text.at(end)) && m_text.at(end) != '/' && m_text.at(end) != '>')
        ++end;
    return m_text.sliced(begin, end - begin);
}

// Whether a tag outside the patchbays declares something its descendants inherit: a namespace, or an
// xml: attribute such as xml:space. A patchbay parsed alone would not see it.
bool JLProjectTextSplit::declaresContext(qsizetype open, qsizetype close) const
{
    char quote = 0;
    for (qsizetype p = open + 1; p < close; ++p) {
        const char c = m_text.at(p);
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (isSpace(c) && (startsWith(p + 1, "xmlns") || startsWith(p + 1, "xml:"))) {
            return true;
        }
    }
    return false;
}

// One more level for a start tag that is not self-closing; any element, empty or not, within the limit
// the whole text gets.
bool JLProjectTextSplit::enter(bool selfClosing)
{
    if (m_depth + 1 > m_maxDepth)
        return false;
    m_depth += selfClosing ? 0 : 1;
    return true;
}
