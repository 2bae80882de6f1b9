/*
 * Converts between a grid's cell records and the value each table item carries, and paints an item
 * from the record at its position. fromPatchbayCell builds an item value from a record's format
 * and content, and writeToPatchbayCell stores an edited value back. The text and image fields hold
 * what the in-place editor works on. Painting ignores them and looks up the record through the
 * grid pointer by row and column, so the screen follows the record.
 */
#include "jlpatchbayeditorcell.h"

#include "jlpatchbaydata.h"

#include <QModelIndex>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

const QString formatText = QStringLiteral("text");
const QString formatImage = QStringLiteral("ImageCell");

// The cell record behind an item, or null where the grid has none.
const JLPatchbayCell *cellAt(const JLPatchbayData *grid, int row, int column)
{
    if (!grid)
        return nullptr;
    // An out-of-range row yields an empty row, whose column lookup then falls back to null, as
    // does an out-of-range column.
    return grid->cells.value(row).value(column, nullptr);
}

} // namespace

JLPatchbayEditorCell::JLPatchbayEditorCell(JLPatchbayData *grid)
    : m_cellData(grid)
{ }

JLPatchbayEditorCell JLPatchbayEditorCell::fromPatchbayCell(JLPatchbayData *grid, const JLPatchbayCell &cell)
{
    JLPatchbayEditorCell value(grid);
    // Formats are matched by exact string. Any other format keeps the defaults: data type
    // DataText, empty text and no picture.
    if (cell.format == formatText) {
        value.setText(cell.value.toString());
        value.setDataType(JLPatchbayEditorCellDataType::DataText);
    } else if (cell.format == formatImage) {
        value.setImage(cell.value.value<QImage>());
        value.setDataType(JLPatchbayEditorCellDataType::DataImage);
    }
    return value;
}

void JLPatchbayEditorCell::writeToPatchbayCell(JLPatchbayCell &cell) const
{
    // Only format and value are written. A data type other than these two leaves the record
    // untouched.
    switch (m_cellDataType) {
    case JLPatchbayEditorCellDataType::DataText:
        cell.format = formatText;
        cell.value = m_cellText;
        break;
    case JLPatchbayEditorCellDataType::DataImage:
        cell.format = formatImage;
        cell.value = m_cellImage;
        break;
    }
}

QString JLPatchbayEditorCell::text() const
{
    return m_cellText;
}

void JLPatchbayEditorCell::setText(const QString &text)
{
    m_cellText = text;
}

QImage JLPatchbayEditorCell::image() const
{
    return m_cellImage;
}

void JLPatchbayEditorCell::setImage(const QImage &image)
{
    m_cellImage = image;
}

JLPatchbayEditorCellType JLPatchbayEditorCell::type() const
{
    return m_cellType;
}

void JLPatchbayEditorCell::setType(const JLPatchbayEditorCellType &type)
{
    m_cellType = type;
}

JLPatchbayEditorCellDataType JLPatchbayEditorCell::dataType() const
{
    return m_cellDataType;
}

void JLPatchbayEditorCell::setDataType(const JLPatchbayEditorCellDataType &dataType)
{
    m_cellDataType = dataType;
}

QColor JLPatchbayEditorCell::textColor() const
{
    return m_cellTextColor;
}

void JLPatchbayEditorCell::setTextColor(const QColor &color)
{
    m_cellTextColor = color;
}

QSize JLPatchbayEditorCell::sizeHint() const
{
    return QSize(80, 20);
}

void JLPatchbayEditorCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const JLPatchbayCell *cell = cellAt(m_cellData, index.row(), index.column());
    // The table gives every position a record; an item without one has nothing to show.
    if (!cell)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRect &rect = option.rect;
    // Border-row items always get the fixed light fill; all other items use the record's back
    // colour.
    painter->fillRect(rect,
                      m_cellType == JLPatchbayEditorCellType::CellBorderRow ? m_borderRowBackground : cell->backColor);
    // The content drawn is chosen by the record's format, not by this value's data type. A record
    // with another format shows only its fill.
    if (cell->format == formatText)
        paintText(painter, option, cell);
    else if (cell->format == formatImage)
        paintImage(painter, rect, cell);
    painter->restore();
}
