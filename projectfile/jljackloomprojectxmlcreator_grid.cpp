// The grid document writer: one cell grid as the XML layout of the spreadsheet component whose format
// the program adopted, with that component's fixed head values.
#include "jljackloomprojectxmlcreator.h"

#include "jlgriddocument.h"
#include "jlpatchbayproperties.h"

#include <QImage>

#include <algorithm>

namespace {

// Maps the pen to this grid format's border names. BoldSolid is used only when the width is
// exactly 2.0, so a solid 1.5 pen becomes Solid. Any other pen style, including no pen, is also
// written as Solid.
QString borderStyleText(const JLPatchbayBorderStyle &style)
{
    switch (style.penStyle) {
    case Qt::DashLine:
        return QStringLiteral("Dashed");
    case Qt::DotLine:
        return QStringLiteral("Dotted");
    case Qt::SolidLine:
        return style.width == 2.0 ? QStringLiteral("BoldSolid") : QStringLiteral("Solid");
    default:
        return QStringLiteral("Solid");
    }
}

// Border runs advance by the span of the cell that governs them; a span below 1 must not stall the walk.
qint64 governingSpan(const JLPatchbayData &data, qint64 row, qint64 col, bool vertical)
{
    // Edge indexes run to rows and cols inclusive, because the outer right and bottom lines exist.
    // The lookup is therefore clamped to the last cell. Example: with 4 rows, edge row 4 reads the
    // cell in row 3.
    const JLPatchbayCell *cell
        = JLGridDocument::cellAt(data, std::min<qint64>(row, data.rows - 1), std::min<qint64>(col, data.cols - 1));
    if (!cell)
        return 1;
    return std::max(1, vertical ? cell->rowSpan : cell->colSpan);
}

QString edgePosition(qint64 index, qint64 last, const QString &first, const QString &end)
{
    // Example with 5 columns: edge 0 is "left", edge 5 is "right", and edge 2 is "all". Empty
    // grids never get here, so the first and last indexes are always different.
    if (index == 0)
        return first;
    return index == last ? end : QStringLiteral("all");
}

bool isBold(const QFont &font)
{
    // Fonts with weight above 500 count as bold.
    return font.weight() > 500;
}

bool isItalic(const QFont &font)
{
    // Italic and oblique both count as italic.
    return font.style() != QFont::StyleNormal;
}

} // namespace

QString JLJackloomProjectXMLCreator::createPatchbayDataRGFXml(JLPatchbayProperties *properties, JLPatchbayData *data,
                                                              const JLPatchbayEditorWidgetRole &role) const
{
    // A null grid is replaced by a default-constructed one, so the document is always complete,
    // with its head, style, rows, cols, borders and cells.
    JLPatchbayData empty;
    if (!data)
        data = &empty;
    QDomDocument doc = newDocumentWithDeclaration();
    QDomElement grid = doc.createElement(QStringLiteral("grid"));
    grid.setAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    grid.setAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    doc.appendChild(grid);
    grid.appendChild(createPatchbayDataHeadNode(doc, data));
    grid.appendChild(createPatchbayDataRGFStyleNode(doc));
    // The rows section is always written empty. Only columns carry header entries.
    grid.appendChild(doc.createElement(QStringLiteral("rows")));
    grid.appendChild(createPatchbayDataColsNode(doc, properties, role));
    grid.appendChild(createPatchbayDataVBordersNode(doc, data));
    grid.appendChild(createPatchbayDataHBordersNode(doc, data));
    grid.appendChild(createPatchbayDataCellsNode(doc, data));
    return doc.toString(1);
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayDataHeadNode(QDomDocument &doc, JLPatchbayData *data) const
{
    QDomElement head = doc.createElement(QStringLiteral("head"));
    head.appendChild(createPatchbayDataHeadMetaNode(doc));
    // Only the row and column counts come from the grid. The default row height and column width
    // are constants.
    head.appendChild(textElement(doc, QStringLiteral("rows"), QString::number(data->rows)));
    head.appendChild(textElement(doc, QStringLiteral("cols"), QString::number(data->cols)));
    head.appendChild(textElement(doc, QStringLiteral("default-row-height"), QStringLiteral("20")));
    head.appendChild(textElement(doc, QStringLiteral("default-col-width"), QStringLiteral("70")));
    head.appendChild(createPatchbayDataHeadSettingsNode(doc));
    head.appendChild(doc.createElement(QStringLiteral("script")));
    return head;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayDataHeadMetaNode(QDomDocument &doc) const
{
    // Constant identifying values that are the same for every project.
    QDomElement meta = doc.createElement(QStringLiteral("meta"));
    meta.appendChild(textElement(doc, QStringLiteral("culture"), QStringLiteral("en-GB")));
    meta.appendChild(textElement(doc, QStringLiteral("editor"), QStringLiteral("ReoGrid Core")));
    meta.appendChild(textElement(doc, QStringLiteral("core-ver"), QStringLiteral("2.1.1.0")));
    return meta;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayDataHeadSettingsNode(QDomDocument &doc) const
{
    // The meta value and the four switches are constants. Headers and resizing are always written
    // as off.
    QDomElement settings = doc.createElement(QStringLiteral("settings"));
    settings.setAttribute(QStringLiteral("meta"), QStringLiteral("8999979012"));
    for (const char *name :
         {"show-row-header", "show-col-header", "allow-adjust-row-height", "allow-adjust-column-width"})
        settings.appendChild(textElement(doc, QString::fromLatin1(name), QStringLiteral("false")));
    return settings;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayDataRGFStyleNode(QDomDocument &doc) const
{
    // Grid-wide default style. Cells record their differences from a default JLPatchbayCell, not
    // from these values.
    QDomElement style = doc.createElement(QStringLiteral("style"));
    style.setAttribute(QStringLiteral("bgcolor"), QStringLiteral("#ffffff"));
    style.setAttribute(QStringLiteral("color"), QStringLiteral("#000000"));
    style.setAttribute(QStringLiteral("font"), QStringLiteral("Calibri"));
    style.setAttribute(QStringLiteral("font-size"), QStringLiteral("8"));
    style.setAttribute(QStringLiteral("align"), QStringLiteral("center"));
    style.setAttribute(QStringLiteral("valign"), QStringLiteral("middle"));
    style.setAttribute(QStringLiteral("text-wrap"), QStringLiteral("no-wrap"));
    return style;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayDataColsNode(QDomDocument &doc, JLPatchbayProperties *properties,
                                                                    const JLPatchbayEditorWidgetRole &role) const
{
    QDomElement cols = doc.createElement(QStringLiteral("cols"));
    auto appendCol = [&](int index, const QString &text) {
        QDomElement col = doc.createElement(QStringLiteral("col"));
        col.setAttribute(QStringLiteral("col"), index);
        col.setAttribute(QStringLiteral("width"), QStringLiteral("30"));
        col.setAttribute(QStringLiteral("last-width"), QStringLiteral("70"));
        col.setAttribute(QStringLiteral("text"), text);
        cols.appendChild(col);
    };
    // Left and right notes get one column with a blank header, and properties is not read. Every
    // other role dereferences properties.
    if (role == JLPatchbayEditorWidgetRole::RoleNotesLeftRight) {
        appendCol(0, QStringLiteral(" "));
        return cols;
    }
    int socketNumber = 0;
    // One column per layout entry. Gaps get a blank header, and the other columns are numbered
    // consecutively with gaps skipped. Example: socket, gap, socket gives "1", " ", "2".
    for (int index = 0; index < properties->layoutDetails.size(); ++index) {
        const bool gap = properties->layoutDetails.at(index).type == JLPatchbayLayoutColumnType::Gap;
        appendCol(index, gap ? QStringLiteral(" ") : QString::number(++socketNumber));
    }
    return cols;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayDataVBordersNode(QDomDocument &doc, JLPatchbayData *data) const
{
    QDomElement borders = doc.createElement(QStringLiteral("v-borders"));
    if (data->rows < 1 || data->cols < 1)
        return borders;
    // Walks each vertical line from left to right. A disabled edge moves one row down. An enabled
    // edge is written once, covering the rowSpan of the cell it belongs to, and the walk skips
    // past it. Example: a cell at (0,0) with rowSpan 3 gives one v-border with rows=3, and the
    // walk resumes at row 3.
    for (qint64 col = 0; col <= data->cols; ++col) {
        for (qint64 row = 0; row <= data->rows;) {
            const JLPatchbayBorderStyle edge = JLGridDocument::edgeAt(data->vBorders, row, col);
            if (!edge.enabled) {
                ++row;
                continue;
            }
            const qint64 span = governingSpan(*data, row, col, true);
            const QString pos = edgePosition(col, data->cols, QStringLiteral("left"), QStringLiteral("right"));
            borders.appendChild(createBorderNode(doc, QStringLiteral("v-border"), int(row), int(col), pos,
                                                 QStringLiteral("rows"), int(span), edge));
            row += span;
        }
    }
    return borders;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayDataHBordersNode(QDomDocument &doc, JLPatchbayData *data) const
{
    QDomElement borders = doc.createElement(QStringLiteral("h-borders"));
    if (data->rows < 1 || data->cols < 1)
        return borders;
    // The same walk as for vertical borders with rows and columns swapped, so runs cover colSpan
    // and are recorded as cols.
    for (qint64 row = 0; row <= data->rows; ++row) {
        for (qint64 col = 0; col <= data->cols;) {
            const JLPatchbayBorderStyle edge = JLGridDocument::edgeAt(data->hBorders, row, col);
            if (!edge.enabled) {
                ++col;
                continue;
            }
            const qint64 span = governingSpan(*data, row, col, false);
            const QString pos = edgePosition(row, data->rows, QStringLiteral("top"), QStringLiteral("bottom"));
            borders.appendChild(createBorderNode(doc, QStringLiteral("h-border"), int(row), int(col), pos,
                                                 QStringLiteral("cols"), int(span), edge));
            col += span;
        }
    }
    return borders;
}

QDomElement JLJackloomProjectXMLCreator::createBorderNode(QDomDocument &doc, const QString &name, int row, int col,
                                                          const QString &pos, const QString &runName, int run,
                                                          const JLPatchbayBorderStyle &style) const
{
    QDomElement border = doc.createElement(name);
    border.setAttribute(QStringLiteral("row"), row);
    border.setAttribute(QStringLiteral("col"), col);
    border.setAttribute(QStringLiteral("color"), style.color.name());
    border.setAttribute(QStringLiteral("pos"), pos);
    // runName is "rows" or "cols", and the attribute carries the run length. Colours are written
    // as #rrggbb.
    border.setAttribute(runName, run);
    border.setAttribute(QStringLiteral("style"), borderStyleText(style));
    return border;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayDataCellsNode(QDomDocument &doc, JLPatchbayData *data) const
{
    QDomElement cells = doc.createElement(QStringLiteral("cells"));
    // Row-major order over the grid's bounds. Cells stored outside rows by cols are not written.
    for (int row = 0; row < data->rows; ++row) {
        for (int col = 0; col < data->cols; ++col) {
            if (JLPatchbayCell *cell = JLGridDocument::cellAt(*data, row, col))
                cells.appendChild(createCellNode(doc, cell, row, col));
        }
    }
    return cells;
}

QDomElement JLJackloomProjectXMLCreator::createCellNode(QDomDocument &doc, JLPatchbayCell *cell, int row, int col) const
{
    const QString imageFormat = QStringLiteral("ImageCell");
    QDomElement element = doc.createElement(QStringLiteral("cell"));
    element.setAttribute(QStringLiteral("row"), row);
    element.setAttribute(QStringLiteral("col"), col);
    // Spans are written only when they exceed 1. A missing attribute stands for a span of 1.
    if (cell->colSpan > 1)
        element.setAttribute(QStringLiteral("colspan"), cell->colSpan);
    if (cell->rowSpan > 1)
        element.setAttribute(QStringLiteral("rowspan"), cell->rowSpan);
    // Any format other than ImageCell is recorded as text, but only text and image cells get
    // content.
    element.setAttribute(QStringLiteral("format"), cell->format == imageFormat ? imageFormat : QStringLiteral("text"));

    QString content;
    if (cell->format == QLatin1String("text"))
        content = xmlSafeText(cell->value.toString());
    else if (cell->format == imageFormat)
        content = QStringLiteral("image/png,") + pictureText(cell->value.value<QImage>());
    if (!content.isEmpty())
        element.appendChild(doc.createTextNode(content));

    QDomElement style = doc.createElement(QStringLiteral("style"));
    const QMap<QString, QString> attributes = createPatchbayDataCellStyleMap(cell);
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it)
        style.setAttribute(it.key(), it.value());
    element.appendChild(style);
    return element;
}

QMap<QString, QString> JLJackloomProjectXMLCreator::createPatchbayDataCellStyleMap(JLPatchbayCell *cell) const
{
    // Compares each property with a default-constructed cell, so only differences are written. The
    // exceptions are font-size and autoFitText, which are always present, and word wrap, which is
    // written only when it is on.
    const JLPatchbayCell base;
    const QFont &font = cell->font;
    QMap<QString, QString> style;
    if (cell->backColor != base.backColor)
        style.insert(QStringLiteral("bgcolor"), cell->backColor.name());
    if (cell->textColor != base.textColor)
        style.insert(QStringLiteral("color"), cell->textColor.name());
    if (font.family() != base.font.family())
        style.insert(QStringLiteral("font"), xmlSafeText(font.family()));
    if (isBold(font) != isBold(base.font))
        style.insert(QStringLiteral("bold"), booleanText(isBold(font)));
    if (isItalic(font) != isItalic(base.font))
        style.insert(QStringLiteral("italic"), booleanText(isItalic(font)));
    if (font.underline() != base.font.underline())
        style.insert(QStringLiteral("underline"), booleanText(font.underline()));
    if (font.strikeOut() != base.font.strikeOut())
        style.insert(QStringLiteral("strikethrough"), booleanText(font.strikeOut()));
    if (cell->wordWrap)
        style.insert(QStringLiteral("text-wrap"), QStringLiteral("word-break"));
    if (cell->bracketLine) {
        style.insert(QStringLiteral("bracketLine"), QStringLiteral("true"));
        // Bracket styles run from 1 to 10, and a style maps to the name at index style minus one.
        // Example: style 3 is "bracketLineUp". A style outside that range writes only
        // bracketLine=true.
        const int index = int(cell->bracketLineStyle) - 1;
        if (index >= 0 && index < JLGridDocument::bracketLineStyleNames().size())
            style.insert(QStringLiteral("bracketLineStyle"), JLGridDocument::bracketLineStyleNames().at(index));
    }
    // The point size is written as an integer. A font sized in pixels reports -1 here.
    style.insert(QStringLiteral("font-size"), QString::number(font.pointSize()));
    style.insert(QStringLiteral("autoFitText"), booleanText(cell->autoFitText));
    return style;
}
