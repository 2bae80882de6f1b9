/*
 * Builds and reads the clipboard forms of a cell-table range. The payload is the grid's own stream
 * form, read back only when it fits the size bound, streams without error and is used up exactly.
 * HTML goes out one <td> at a time: its style comes from the cell's font and colours, plus edges
 * looked up in the grid's sparse border maps. It comes back through a limited HTML document whose
 * first table becomes a fresh grid. Plain text is bounded and split into lines for the caller to
 * break into cells.
 */
#include "jlpatchbayclipboardforms.h"

#include "jlclipboardhtmldocument.h"
#include "jljackloomcommon.h"
#include "jlpatchbaydata.h"
#include "jlpatchbaysnapshot.h"

#include <QDataStream>
#include <QLocale>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include <algorithm>

namespace {

using EdgeMap = QMap<int, QMap<int, JLPatchbayBorderStyle>>;

// The border maps are sparse: a missing row or a missing column both give a default-constructed
// edge, and the const lookup adds no entries.
JLPatchbayBorderStyle edgeAt(const EdgeMap &edges, int row, int col)
{
    const auto rowIt = edges.constFind(row);
    return rowIt == edges.constEnd() ? JLPatchbayBorderStyle() : rowIt->value(col, JLPatchbayBorderStyle());
}

// Both flags go into one declaration, because a second text-decoration declaration would replace
// the first under CSS rules rather than add to it.
QString textDecoration(const QFont &font)
{
    if (font.underline() && font.strikeOut())
        return QStringLiteral("text-decoration: underline line-through;");
    if (font.underline())
        return QStringLiteral("text-decoration: underline;");
    if (font.strikeOut())
        return QStringLiteral("text-decoration: line-through;");
    return QString();
}

// CSS needs the unit: importers (Qt's among them) drop a bare number.
QString fontSize(const QFont &font)
{
    // A font sized in pixels reports a point size of -1, so it is written in px. For example, a
    // 14-pixel font gives "14px" and a 10.5 pt font gives "10.5pt". QString::number always uses
    // '.' as the decimal separator.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0)
        return QStringLiteral("%1px").arg(font.pixelSize());
    return QString::number(font.pointSizeF(), 'g', QLocale::FloatingPointShortest) + QStringLiteral("pt");
}

// Weights above 500 (Medium) are written as bold, so DemiBold and heavier count. Any non-normal
// style, oblique as well as italic, is written as italic.
QString fontAndColourStyle(const JLPatchbayCell &cell)
{
    QString style = QStringLiteral("font-family: %1; font-size: %2; color: %3; vertical-align: middle;")
                        .arg(cell.font.family(), fontSize(cell.font), cell.textColor.name());
    if (cell.font.weight() > 500)
        style += QStringLiteral("font-weight: bold;");
    if (cell.font.style() != QFont::StyleNormal)
        style += QStringLiteral("font-style: italic;");
    style += textDecoration(cell.font);
    if (cell.wordWrap)
        style += QStringLiteral("word-wrap: break-word;");
    return style;
}

// The width is halved and formatted with the given locale, so a width of 3 is written as "1.5pt"
// with a '.' locale. A disabled edge is written as "none" rather than left out.
QString edgeStyle(const QString &side, const JLPatchbayBorderStyle &edge, const QLocale &locale)
{
    if (!edge.enabled)
        return QStringLiteral("border-%1: none;").arg(side);
    return QStringLiteral("border-%1: %2pt %3 %4;")
        .arg(side, locale.toString(edge.width * 0.5, 'g', 6), JLJackloomCommon::getHtmlBorderStyleName(edge.penStyle),
             edge.color.name());
}

// The far edges sit past the span. For a cell at (2,3) spanning two rows and one column, the
// lookups are top hBorders[2][3], bottom hBorders[4][3], left vBorders[2][3] and right
// vBorders[2][4]. Only the first row and column of a span are looked up.
QString edgesStyle(const JLPatchbayData &grid, const JLPatchbayCell &cell, int row, int column, const QLocale &locale)
{
    return edgeStyle(QStringLiteral("top"), edgeAt(grid.hBorders, row, column), locale)
        + edgeStyle(QStringLiteral("bottom"), edgeAt(grid.hBorders, row + cell.rowSpan, column), locale)
        + edgeStyle(QStringLiteral("left"), edgeAt(grid.vBorders, row, column), locale)
        + edgeStyle(QStringLiteral("right"), edgeAt(grid.vBorders, row, column + cell.colSpan), locale);
}

// Only the top border is read. Styles not listed keep the pen style and width that
// JLPatchbayBorderStyle starts with. A double border becomes width 2, and the edge is enabled
// exactly when its pen is not NoPen.
JLPatchbayBorderStyle topEdgeOf(const QTextTableCellFormat &format)
{
    JLPatchbayBorderStyle edge;
    switch (format.topBorderStyle()) {
    case QTextFrameFormat::BorderStyle_None:
        edge.penStyle = Qt::NoPen;
        break;
    case QTextFrameFormat::BorderStyle_Dotted:
        edge.penStyle = Qt::DotLine;
        break;
    case QTextFrameFormat::BorderStyle_Dashed:
        edge.penStyle = Qt::DashLine;
        break;
    case QTextFrameFormat::BorderStyle_Double:
        edge.width = 2.0;
        break;
    default:
        break;
    }
    edge.enabled = edge.penStyle != Qt::NoPen;
    edge.color = format.topBorderBrush().color();
    return edge;
}

// Brushes without a style carry no colour of the cell (their colour reads as black).
void takeCellFormat(const QTextTableCell &source, int row, int col, JLPatchbayCell &cell, JLPatchbayData &snapshot)
{
    // The font is always replaced from the format. The colours are replaced only when the format
    // carries a styled brush.
    const QTextCharFormat format = source.format();
    if (format.isCharFormat()) {
        if (format.foreground().style() != Qt::NoBrush)
            cell.textColor = format.foreground().color();
        if (format.background().style() != Qt::NoBrush)
            cell.backColor = format.background().color();
        cell.font = format.font();
    }
    // Each cell's top border becomes the horizontal edge above that grid position.
    if (format.objectType() == QTextFormat::TableCellObject)
        snapshot.hBorders[row][col] = topEdgeOf(format.toTableCellFormat());
}

// Every edge of the grid, none outside it.
void fillDefaultEdges(JLPatchbayData &snapshot)
{
    // Both loops run one past the last index so that the trailing edges exist. For a 2 x 3 grid,
    // vBorders gets rows 0–1 and columns 0–3 (8 edges), and hBorders gets rows 0–2 and columns 0–2
    // (9 edges).
    for (int row = 0; row <= snapshot.rows; ++row) {
        for (int col = 0; col <= snapshot.cols; ++col) {
            if (row < snapshot.rows)
                snapshot.vBorders[row][col] = JLPatchbayBorderStyle();
            if (col < snapshot.cols)
                snapshot.hBorders[row][col] = JLPatchbayBorderStyle();
        }
    }
}

} // namespace

QByteArray JLPatchbayClipboardForms::writePayload(const JLPatchbayData &snapshot)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << snapshot;
    return payload;
}

// The snapshot is cleared first, so every false return leaves it empty. The size bound is checked
// before any byte is parsed.
bool JLPatchbayClipboardForms::readPayload(const QByteArray &payload, JLPatchbayData &snapshot)
{
    snapshot = JLPatchbayData();
    if (payload.size() > maxPayloadBytes)
        return false;
    // The grid is streamed into a holder, and release() hands it over only after the stream checks
    // pass.
    JLPatchbaySnapshot read;
    QDataStream in(payload);
    in >> read.grid();
    // This refuses both a short or corrupt stream and any bytes left after the grid.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    snapshot = read.release();
    return true;
}

QString JLPatchbayClipboardForms::cellHtmlTdTag(const JLPatchbayData &grid, int row, int column, bool borderRow,
                                                const QLocale &locale)
{
    // A position with no cell, whether the row or the column is missing, is written as a default
    // cell, so every requested position still yields a <td>.
    const JLPatchbayCell *found = grid.cells.value(row).value(column, nullptr);
    const JLPatchbayCell cell = found ? *found : JLPatchbayCell();
    QString style = fontAndColourStyle(cell);
    if (!borderRow)
        style += edgesStyle(grid, cell, row, column, locale);
    // Texts and font names go in as text, never as markup. A picture has no text form: its cell stays
    // empty, so that the cells after it keep their columns.
    const QString text = cell.format == QLatin1String("text") ? cell.value.toString() : QString();
    // The style is escaped because font family names can hold quotes. The spans come straight from
    // the cell, and the background goes in both the style-free bgcolor attribute and as #rrggbb.
    return QStringLiteral("<td colspan=\"%1\" rowspan=\"%2\" align=\"center\" style=\"%3\" bgcolor=\"%4\">")
               .arg(QString::number(cell.colSpan), QString::number(cell.rowSpan), style.toHtmlEscaped(),
                    cell.backColor.name())
        + text.toHtmlEscaped() + QStringLiteral("</td>");
}

// Windows frames clipboard HTML with a header of offsets; elsewhere the header would be read as text
// (a spreadsheet shows it in its first cell), so the table goes in a plain document that names its
// character set.
QString JLPatchbayClipboardForms::htmlForClipboard(const QString &table)
{
#ifdef Q_OS_WIN
    return JLJackloomCommon::formatHtmlForClipboard(table);
#else
    // arg() substitutes once, so a "%1" inside the table text is not replaced again.
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                          "</head><body>%1</body></html>")
        .arg(table);
#endif
}

bool JLPatchbayClipboardForms::readHtmlTable(const QString &html, int maxRows, int maxCols, JLPatchbayData &snapshot)
{
    JLClipboardHtmlDocument document;
    // A false return here means the HTML was refused before any table was built.
    if (!document.setClipboardHtml(html))
        return false;
    const QTextTable *table = document.firstTable();
    if (!table)
        return false;
    JLPatchbayData read;
    // Each dimension is capped separately. For example, a 40 x 3 table with limits 10 x 5 reads as
    // 10 x 3.
    read.rows = std::min(table->rows(), maxRows);
    read.cols = std::min(table->columns(), maxCols);
    if (read.rows < 1 || read.cols < 1)
        return false;
    fillDefaultEdges(read);
    for (int row = 0; row < read.rows; ++row) {
        for (int col = 0; col < read.cols; ++col) {
            // Each position gets its own heap cell. Because cellAt returns a merged cell for every
            // position it covers, a merged source cell repeats its text and format across those
            // positions.
            auto *cell = new JLPatchbayCell;
            read.cells[row][col] = cell;
            const QTextTableCell source = table->cellAt(row, col);
            // Only the first block is taken, so a cell holding several paragraphs keeps just its
            // first line.
            cell->value = source.firstCursorPosition().block().text();
            takeCellFormat(source, row, col, *cell, read);
        }
    }
    // The snapshot is written only on success; each earlier false return leaves it as it was.
    snapshot = read;
    return true;
}

bool JLPatchbayClipboardForms::readPlainTextLines(const QString &text, QStringList &lines)
{
    if (text.size() > maxPlainTextCharacters)
        return false;
    QString rows = text;
    // Only one trailing break is removed. For example, "a\tb\r\nc\r\n" splits into "a\tb" and "c",
    // while "\n\n" becomes "\n" and then two empty lines. An empty text, or a lone line break,
    // leaves nothing and returns false.
    if (rows.endsWith(QLatin1String("\r\n")))
        rows.chop(2);
    else if (rows.endsWith(QLatin1Char('\n')))
        rows.chop(1);
    if (rows.isEmpty())
        return false;
    // The expression is built once. It splits at LF or CRLF, so a lone CR stays inside its line.
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    lines = rows.split(lineBreak);
    return true;
}
