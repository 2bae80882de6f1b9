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
    return grid->cells.value(row).value(column, nullptr);
}

} // namespace

JLPatchbayEditorCell::JLPatchbayEditorCell(JLPatchbayData *grid)
    : cellData(grid)
{ }

JLPatchbayEditorCell JLPatchbayEditorCell::fromPatchbayCell(JLPatchbayData *grid, const JLPatchbayCell &cell)
{
    JLPatchbayEditorCell value(grid);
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
    switch (cellDataType) {
    case JLPatchbayEditorCellDataType::DataText:
        cell.format = formatText;
        cell.value = cellText;
        break;
    case JLPatchbayEditorCellDataType::DataImage:
        cell.format = formatImage;
        cell.value = cellImage;
        break;
    }
}

QString JLPatchbayEditorCell::text() const
{
    return cellText;
}

void JLPatchbayEditorCell::setText(const QString &text)
{
    cellText = text;
}

QImage JLPatchbayEditorCell::image() const
{
    return cellImage;
}

void JLPatchbayEditorCell::setImage(const QImage &image)
{
    cellImage = image;
}

JLPatchbayEditorCellType JLPatchbayEditorCell::type() const
{
    return cellType;
}

void JLPatchbayEditorCell::setType(const JLPatchbayEditorCellType &type)
{
    cellType = type;
}

JLPatchbayEditorCellDataType JLPatchbayEditorCell::dataType() const
{
    return cellDataType;
}

void JLPatchbayEditorCell::setDataType(const JLPatchbayEditorCellDataType &dataType)
{
    cellDataType = dataType;
}

QColor JLPatchbayEditorCell::textColor() const
{
    return cellTextColor;
}

void JLPatchbayEditorCell::setTextColor(const QColor &color)
{
    cellTextColor = color;
}

QSize JLPatchbayEditorCell::sizeHint() const
{
    return QSize(80, 20);
}

void JLPatchbayEditorCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const JLPatchbayCell *cell = cellAt(cellData, index.row(), index.column());
    // The table gives every position a record; an item without one has nothing to show.
    if (!cell)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRect &rect = option.rect;
    painter->fillRect(rect,
                      cellType == JLPatchbayEditorCellType::CellBorderRow ? borderRowBackground : cell->backColor);
    if (cell->format == formatText)
        paintText(painter, option, cell);
    else if (cell->format == formatImage)
        paintImage(painter, rect, cell);
    painter->restore();
}
