// Cell edges from the grid's border maps. Each inner edge is drawn once, by the cell to its right or
// below it; only the last column draws right edges and only the last row bottom edges.
#include "jlpatchbayeditordelegate.h"

#include "jlpatchbaydata.h"

#include <QPainter>

namespace {

// A position without an entry, or no grid at all, reads as the default (disabled) style.
JLPatchbayBorderStyle borderAt(const QMap<int, QMap<int, JLPatchbayBorderStyle>> *borders, int row, int column)
{
    return borders ? borders->value(row).value(column) : JLPatchbayBorderStyle();
}

} // namespace

void JLPatchbayEditorDelegate::drawBorder(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (!index.isValid() || !index.model())
        return;
    const int row = index.row();
    const int column = index.column();
    const JLPatchbayCell *cell = m_data ? m_data->cells.value(row).value(column, nullptr) : nullptr;
    const int rowSpan = cell ? cell->rowSpan : 1;
    const int colSpan = cell ? cell->colSpan : 1;
    const QRect &r = option.rect;

    const auto *vBorders = m_data ? &m_data->vBorders : nullptr;
    const auto *hBorders = m_data ? &m_data->hBorders : nullptr;
    const QPoint right(1, 0);
    const QPoint down(0, 1);

    painter->save();
    drawEdge(painter, borderAt(vBorders, row, column), r.topLeft(), r.bottomLeft(), right);
    if (column + colSpan == index.model()->columnCount(index.parent()))
        drawEdge(painter, borderAt(vBorders, row, column + colSpan), r.topRight(), r.bottomRight(), -right);
    drawEdge(painter, borderAt(hBorders, row, column), r.topLeft(), r.topRight(), down);
    if (row + rowSpan == index.model()->rowCount(index.parent()))
        drawEdge(painter, borderAt(hBorders, row + rowSpan, column), r.bottomLeft(), r.bottomRight(), -down);
    painter->restore();
}

// A line is clipped to its own cell, and the neighbour across the edge never draws it: a bold line
// centred on the edge would lose its outer half and show as thin. It is laid inside the cell instead,
// so a 2-pixel border covers the edge pixel and the one next to it inwards.
void JLPatchbayEditorDelegate::drawEdge(QPainter *painter, const JLPatchbayBorderStyle &style, const QPoint &from,
                                        const QPoint &to, const QPoint &inwards) const
{
    if (!style.enabled) {
        painter->setPen(m_gridPen);
        painter->drawLine(from, to);
        return;
    }
    painter->setPen(QPen(QBrush(style.color), style.width, style.penStyle, Qt::SquareCap, Qt::MiterJoin));
    const int pixels = qMax(1, qRound(style.width));
    const bool leadingEdge = inwards.x() > 0 || inwards.y() > 0;
    const QPoint shift = inwards * (leadingEdge ? pixels / 2 : (pixels - 1) / 2);
    painter->drawLine(from + shift, to + shift);
}
