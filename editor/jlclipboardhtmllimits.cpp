#include "jlclipboardhtmllimits.h"

#include "jlgridlimits.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Qt's own bound on a cell's column span.
constexpr qint64 maxColumnSpan = 20480;
// A row span only decides which columns later rows skip; a value we cannot read safely counts as one
// that covers every row a table may have.
constexpr qint64 maxRowSpan = std::numeric_limits<int>::max();
// Qt gives up on a character reference after nine characters.
constexpr qsizetype maxReferenceLength = 9;

// Elements that never hold others in Qt's import, and those that close an open one of their kind;
// neither adds to the nesting depth. Every other element counts, also where Qt might close it early.
bool addsNoDepth(const QString &name)
{
    static const QStringList names
        = {QStringLiteral("br"), QStringLiteral("hr"), QStringLiteral("meta"), QStringLiteral("p"),
           QStringLiteral("li"), QStringLiteral("tr"), QStringLiteral("td"),   QStringLiteral("th")};
    return names.contains(name);
}

// A word of a tag. Named references (&amp; and the like) are kept as written: whether Qt decodes one
// or not, the word goes on at the same place and never spells an element or attribute name we count,
// but a number holding one is unsure.
struct HtmlWord
{
    QString text;
    bool unsure = false;
};

struct HtmlTag
{
    QString name; // lower case, as Qt compares it
    bool closing = false;
    bool selfClosing = false;
    qint64 colSpan = 1;
    qint64 rowSpan = 1;
};

bool isAsciiLetterOrDigit(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

// A numeric reference decoded as Qt decodes it; a reference that might be named is left to the caller.
bool decodeReference(QStringView reference, QString &decoded, bool &unsure)
{
    if (reference.size() > 1 && reference.at(0) == QLatin1Char('#')) {
        QStringView digits = reference.mid(1);
        int base = 10;
        if (digits.at(0).toLower() == QLatin1Char('x')) {
            digits = digits.mid(1);
            base = 16;
        }
        bool ok = false;
        const uint code = digits.toUInt(&ok, base);
        if (!ok)
            return false;
        // Qt maps 0x80 ... 0x9f to the Windows code page; none of those is an ASCII letter.
        decoded = code >= 0x80 && code < 0xa0 ? QString(QChar::ReplacementCharacter)
                                              : QStringView(QChar::fromUcs4(code)).toString();
        return true;
    }
    if (std::all_of(reference.begin(), reference.end(), isAsciiLetterOrDigit))
        unsure = true;
    return false;
}

// Reads tags as Qt's HTML importer does (QTextHtmlParser): the same rules for where a tag, a name, an
// attribute and a value end, and the same decoding of references inside them.
class QtTagScanner
{
public:
    explicit QtTagScanner(const QString &html)
        : m_html(html)
    { }

    // Reads the tag whose '<' is at position at; false for comments and declarations.
    bool readTag(qsizetype at, HtmlTag &tag)
    {
        m_pos = at + 1;
        eatSpace();
        if (isAt(QLatin1Char('!'))) {
            skipDeclaration();
            return false;
        }
        if (isAt(QLatin1Char('/'))) {
            ++m_pos;
            tag.closing = true;
            tag.name = readWord().text.toLower().trimmed();
            skipPastTagEnd();
            return true;
        }
        tag.name = readWord().text.toLower();
        // Qt reads attributes only after white space that follows the name directly.
        if (m_pos < m_html.size() && m_html.at(m_pos).isSpace())
            readAttributes(tag);
        while (m_pos < m_html.size() && m_html.at(m_pos) != QLatin1Char('>')) {
            if (m_html.at(m_pos) == QLatin1Char('/'))
                tag.selfClosing = true;
            ++m_pos;
        }
        ++m_pos;
        return true;
    }

    qsizetype position() const { return m_pos; }

private:
    bool isAt(QChar c, qsizetype offset = 0) const
    {
        return m_pos + offset < m_html.size() && m_html.at(m_pos + offset) == c;
    }

    void eatSpace()
    {
        while (m_pos < m_html.size() && m_html.at(m_pos).isSpace() && m_html.at(m_pos) != QChar::ParagraphSeparator)
            ++m_pos;
    }

    void skipPastTagEnd()
    {
        while (m_pos < m_html.size()) {
            if (m_html.at(m_pos++) == QLatin1Char('>'))
                break;
        }
    }

    void skipDeclaration()
    {
        ++m_pos;
        if (isAt(QLatin1Char('-')) && isAt(QLatin1Char('-'), 1)) {
            const qsizetype end = m_html.indexOf(QLatin1String("-->"), m_pos + 2);
            m_pos = end < 0 ? m_html.size() : end + 3;
            return;
        }
        skipPastTagEnd();
    }

    // After '&': the decoded character, or '&' alone with the position back after it when Qt would
    // not decode the reference either.
    QString readReference(bool &unsure)
    {
        const qsizetype recover = m_pos;
        qsizetype length = 0;
        bool broken = false;
        while (m_pos < m_html.size()) {
            const QChar c = m_html.at(m_pos++);
            if (c.isSpace() || m_pos - recover > maxReferenceLength) {
                broken = true;
                break;
            }
            if (c == QLatin1Char(';'))
                break;
            ++length;
        }
        QString decoded;
        if (!broken && length > 0 && decodeReference(QStringView(m_html).mid(recover, length), decoded, unsure))
            return decoded;
        m_pos = recover;
        return QStringLiteral("&");
    }

    HtmlWord readQuoted()
    {
        HtmlWord word;
        const QChar quote = m_html.at(m_pos++);
        while (m_pos < m_html.size()) {
            const QChar c = m_html.at(m_pos++);
            if (quote == QLatin1Char('"')) {
                if (c == quote)
                    break;
                word.text += c == QLatin1Char('&') ? readReference(word.unsure) : QString(c);
            } else {
                // Single quotes take no references, and a quote after a backslash does not end the word.
                if (c == quote && m_html.at(m_pos - 2) != QLatin1Char('\\'))
                    break;
                word.text += c;
            }
        }
        return word;
    }

    HtmlWord readWord()
    {
        if (isAt(QLatin1Char('"')) || isAt(QLatin1Char('\'')))
            return readQuoted();
        HtmlWord word;
        while (m_pos < m_html.size()) {
            const QChar c = m_html.at(m_pos++);
            if (c == QLatin1Char('>') || (c == QLatin1Char('/') && isAt(QLatin1Char('>'))) || c == QLatin1Char('<')
                || c == QLatin1Char('=') || c.isSpace()) {
                --m_pos;
                break;
            }
            word.text += c == QLatin1Char('&') ? readReference(word.unsure) : QString(c);
        }
        return word;
    }

    void readAttributes(HtmlTag &tag)
    {
        while (m_pos < m_html.size()) {
            eatSpace();
            if (isAt(QLatin1Char('>')) || isAt(QLatin1Char('/')))
                return;
            const QString key = readWord().text.toLower();
            if (key.isEmpty())
                return;
            eatSpace();
            HtmlWord value {QStringLiteral("1")};
            if (isAt(QLatin1Char('='))) {
                ++m_pos;
                eatSpace();
                value = readWord();
            }
            if (!value.text.isEmpty() && key == QLatin1String("colspan"))
                tag.colSpan = readSpan(value, tag.colSpan, maxColumnSpan);
            else if (!value.text.isEmpty() && key == QLatin1String("rowspan"))
                tag.rowSpan = readSpan(value, tag.rowSpan, maxRowSpan);
        }
    }

    // As Qt sets it: a value that reads as a number replaces the span, anything else leaves it. A value
    // whose reading we cannot be sure of counts as the largest span.
    static qint64 readSpan(const HtmlWord &value, qint64 span, qint64 max)
    {
        if (value.unsure)
            return max;
        bool ok = false;
        const int read = value.text.toInt(&ok);
        return ok ? std::clamp<qint64>(read, 1, max) : span;
    }

    const QString &m_html;
    qsizetype m_pos = 0;
};

// Cells of the grids that Qt's importer builds for the tables of the HTML, table by table: rows times
// columns. Cells are placed as Qt places them: a cell goes right of the columns that row spans of earlier
// rows still cover, so a staircase of row spans widens the table with every row.
class TableCellCount
{
public:
    bool hasOpenTable() const { return !m_open.isEmpty(); }
    void openTable() { m_open.append(Table()); }
    void openRow()
    {
        if (m_open.isEmpty())
            return;
        Table &table = m_open.last();
        ++table.rows;
        table.column = 0;
    }
    void addCell(qint64 colSpan, qint64 rowSpan)
    {
        if (m_open.isEmpty())
            return;
        Table &table = m_open.last();
        table.rows = std::max<qint64>(table.rows, 1);
        const qint64 row = table.rows - 1;
        // Each step of the skip passes at least one column, and no table gets past the cell limit by
        // more than one span: the work stays within the cells we allow.
        while (table.column < qint64(table.covering.size())) {
            const Span &span = table.covering[size_t(table.column)];
            if (span.row + span.rowSpan <= row)
                break;
            table.column += span.colSpan;
        }
        const qint64 first = table.column;
        table.column += colSpan;
        table.width = std::max(table.width, table.column);
        if (table.rows * table.width > JLGridLimits::maxCells)
            return;
        table.covering.resize(size_t(table.width));
        std::fill(table.covering.begin() + first, table.covering.begin() + table.column, Span {row, rowSpan, colSpan});
    }
    void closeTable()
    {
        if (m_open.isEmpty())
            return;
        m_cells += m_open.last().rows * m_open.last().width;
        m_open.removeLast();
    }
    qint64 cells() const
    {
        qint64 total = m_cells;
        for (const Table &table : m_open)
            total += table.rows * table.width;
        return total;
    }

private:
    // The cell that last took a column: rows [row, row + rowSpan) and colSpan columns from its first.
    struct Span
    {
        qint64 row = 0;
        qint64 rowSpan = 0;
        qint64 colSpan = 1;
    };
    struct Table
    {
        qint64 rows = 0;
        qint64 column = 0; // where the current row goes on
        qint64 width = 0;
        std::vector<Span> covering; // by column
    };
    QList<Table> m_open;
    qint64 m_cells = 0;
};

// Closes the innermost open element of that name and everything opened inside it.
void closeElement(QStringList &open, const QString &name, TableCellCount &tables)
{
    const qsizetype index = open.lastIndexOf(name);
    if (index < 0)
        return;
    while (open.size() > index) {
        if (open.takeLast() == QLatin1String("table"))
            tables.closeTable();
    }
}

void openElement(const HtmlTag &tag, QStringList &open, TableCellCount &tables)
{
    const bool isCell = tag.name == QLatin1String("td") || tag.name == QLatin1String("th");
    const bool isRow = tag.name == QLatin1String("tr");
    // Qt builds a table around rows and cells that stand outside one.
    if ((isCell || isRow) && !tables.hasOpenTable()) {
        tables.openTable();
        open.append(QStringLiteral("table"));
    }
    if (tag.name == QLatin1String("table"))
        tables.openTable();
    else if (isRow)
        tables.openRow();
    else if (isCell)
        tables.addCell(tag.colSpan, tag.rowSpan);
    if (!tag.selfClosing && !addsNoDepth(tag.name))
        open.append(tag.name);
    else if (tag.selfClosing && tag.name == QLatin1String("table"))
        tables.closeTable();
}

} // namespace

bool JLClipboardHtmlLimits::keepsWithinLimits(const QString &html)
{
    QStringList open;
    TableCellCount tables;
    QtTagScanner scanner(html);
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;) {
        HtmlTag tag;
        // A tag without a name is text to Qt.
        if (scanner.readTag(at, tag) && !tag.name.isEmpty()) {
            if (tag.closing)
                closeElement(open, tag.name, tables);
            else
                openElement(tag, open, tables);
            if (open.size() > maxNestingDepth || tables.cells() > JLGridLimits::maxCells)
                return false;
        }
        const qsizetype next = scanner.position();
        at = next < html.size() ? html.indexOf(QLatin1Char('<'), next) : -1;
    }
    return true;
}
