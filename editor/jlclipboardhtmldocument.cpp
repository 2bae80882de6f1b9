#include "jlclipboardhtmldocument.h"

#include "jlgridlimits.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include <algorithm>

namespace {

// Qt's own bound on a cell's column span.
constexpr qint64 maxColumnSpan = 20480;

// Elements that never hold others in Qt's import, and those that close an open one of their kind;
// neither adds to the nesting depth. Every other element counts, also where Qt might close it early.
bool addsNoDepth(const QString &name)
{
    static const QStringList names
        = {QStringLiteral("br"), QStringLiteral("hr"), QStringLiteral("meta"), QStringLiteral("p"),
           QStringLiteral("li"), QStringLiteral("tr"), QStringLiteral("td"),   QStringLiteral("th")};
    return names.contains(name);
}

// One tag of the HTML as far as the limits need it.
struct HtmlTag
{
    QString name; // lower case
    bool closing = false;
    bool selfClosing = false;
    qint64 colSpan = 1;
};

// A column span as the import reads it; a value that might read as a number in some way we do not
// follow (entities, stray characters) counts as the largest span.
qint64 readColumnSpan(const QString &value)
{
    bool ok = false;
    const qint64 span = value.trimmed().toLongLong(&ok);
    if (ok)
        return std::clamp<qint64>(span, 1, maxColumnSpan);
    const bool unclear = value.contains(QLatin1Char('&'))
        || std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isDigit(); });
    return unclear ? maxColumnSpan : 1;
}

qsizetype skipSpaces(const QString &html, qsizetype at)
{
    while (at < html.size() && html.at(at).isSpace())
        ++at;
    return at;
}

qsizetype readName(const QString &html, qsizetype at, QString &name)
{
    const qsizetype start = at;
    while (at < html.size() && !html.at(at).isSpace() && html.at(at) != QLatin1Char('>')
           && html.at(at) != QLatin1Char('=') && html.at(at) != QLatin1Char('/'))
        ++at;
    name = html.mid(start, at - start).toLower();
    return at;
}

// A quoted value runs to its closing quote (to the end of the text when there is none), any other to
// the next blank or '>'.
qsizetype readValue(const QString &html, qsizetype at, QString &value)
{
    if (at < html.size() && (html.at(at) == QLatin1Char('"') || html.at(at) == QLatin1Char('\''))) {
        const qsizetype close = html.indexOf(html.at(at), at + 1);
        const qsizetype end = close < 0 ? html.size() : close;
        value = html.mid(at + 1, end - at - 1);
        return close < 0 ? end : end + 1;
    }
    const qsizetype start = at;
    while (at < html.size() && !html.at(at).isSpace() && html.at(at) != QLatin1Char('>'))
        ++at;
    value = html.mid(start, at - start);
    return at;
}

// Reads the attributes after a tag's name up to and past its '>'.
qsizetype readAttributes(const QString &html, qsizetype at, HtmlTag &tag)
{
    while (true) {
        at = skipSpaces(html, at);
        if (at >= html.size())
            return at;
        if (html.at(at) == QLatin1Char('>'))
            return at + 1;
        if (html.at(at) == QLatin1Char('/')) {
            tag.selfClosing = html.mid(skipSpaces(html, at + 1), 1) == QLatin1String(">");
            ++at;
            continue;
        }
        QString name;
        at = skipSpaces(html, readName(html, at, name));
        if (name.isEmpty())
            ++at;
        if (at >= html.size() || html.at(at) != QLatin1Char('='))
            continue;
        QString value;
        at = readValue(html, skipSpaces(html, at + 1), value);
        if (name == QLatin1String("colspan"))
            tag.colSpan = readColumnSpan(value);
    }
}

// The tag that starts at the '<' at position at; false when none starts there. next is where to go on.
bool readTag(const QString &html, qsizetype at, HtmlTag &tag, qsizetype &next)
{
    if (html.mid(at, 4) == QLatin1String("<!--")) {
        const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
        next = end < 0 ? html.size() : end + 3;
        return false;
    }
    qsizetype pos = at + 1;
    tag.closing = pos < html.size() && html.at(pos) == QLatin1Char('/');
    if (tag.closing)
        ++pos;
    if (pos >= html.size() || !html.at(pos).isLetter()) {
        next = at + 1;
        return false;
    }
    pos = readName(html, pos, tag.name);
    next = readAttributes(html, pos, tag);
    return true;
}

// Cells that the tables of the HTML make: rows times the widest row, table by table.
class TableCellCount
{
public:
    void openTable() { m_open.append(Table()); }
    void openRow()
    {
        if (m_open.isEmpty())
            return;
        ++m_open.last().rows;
        m_open.last().width = 0;
    }
    void addCell(qint64 colSpan)
    {
        if (m_open.isEmpty())
            return;
        Table &table = m_open.last();
        table.rows = std::max<qint64>(table.rows, 1);
        table.width += colSpan;
        table.widest = std::max(table.widest, table.width);
    }
    void closeTable()
    {
        if (m_open.isEmpty())
            return;
        m_cells += m_open.last().rows * m_open.last().widest;
        m_open.removeLast();
    }
    qint64 cells() const
    {
        qint64 total = m_cells;
        for (const Table &table : m_open)
            total += table.rows * table.widest;
        return total;
    }

private:
    struct Table
    {
        qint64 rows = 0;
        qint64 width = 0;
        qint64 widest = 0;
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

bool htmlKeepsWithinLimits(const QString &html)
{
    QStringList open;
    TableCellCount tables;
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;) {
        HtmlTag tag;
        qsizetype next = at + 1;
        if (readTag(html, at, tag, next)) {
            if (tag.closing) {
                closeElement(open, tag.name, tables);
            } else {
                if (tag.name == QLatin1String("table"))
                    tables.openTable();
                else if (tag.name == QLatin1String("tr"))
                    tables.openRow();
                else if (tag.name == QLatin1String("td") || tag.name == QLatin1String("th"))
                    tables.addCell(tag.colSpan);
                if (!tag.selfClosing && !addsNoDepth(tag.name))
                    open.append(tag.name);
                else if (tag.selfClosing && tag.name == QLatin1String("table"))
                    tables.closeTable();
            }
            if (open.size() > JLClipboardHtmlDocument::maxNestingDepth || tables.cells() > JLGridLimits::maxCells)
                return false;
        }
        at = next < html.size() ? html.indexOf(QLatin1Char('<'), next) : -1;
    }
    return true;
}

} // namespace

JLClipboardHtmlDocument::JLClipboardHtmlDocument(QObject *parent)
    : QTextDocument(parent)
{ }

bool JLClipboardHtmlDocument::setClipboardHtml(const QString &html)
{
    clear();
    if (html.size() > maxHtmlCharacters || !htmlKeepsWithinLimits(html))
        return false;
    setHtml(html);
    return true;
}

QTextTable *JLClipboardHtmlDocument::firstTable() const
{
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        QTextTable *table = QTextCursor(block).currentTable();
        if (!table)
            continue;
        while (auto *outer = qobject_cast<QTextTable *>(table->parentFrame()))
            table = outer;
        return table;
    }
    return nullptr;
}

QVariant JLClipboardHtmlDocument::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type)
    Q_UNUSED(name)
    return QVariant();
}
