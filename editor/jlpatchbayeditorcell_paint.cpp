// Drawing of one cell on screen: the table works in whole pixels with a two-pixel inset, and hands that
// geometry to the label's own cell painter so the screen shows what prints.
#include "jlpatchbayeditorcell.h"

#include "jlpatchbaycell.h"
#include "jlpatchbaycellpainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

// A one-pixel pen in the record's text colour, used for joint and bracket lines.
QPen cellPen(const JLPatchbayCell *cell)
{
    return QPen(QBrush(cell->textColor), 1);
}

} // namespace

void JLPatchbayEditorCell::paintText(QPainter *painter, const QStyleOptionViewItem &option,
                                     const JLPatchbayCell *cell) const
{
    const QRect &rect = option.rect;
    const QString text = cell->value.toString();
    painter->setPen(cell->textColor);
    // A parallel-symbol text is drawn as joint lines instead of text, so font, alignment and
    // bracket line are skipped.
    if (JLPatchbayParallelSymbol::isParallelSymbol(text)) {
        drawParallelSymbolLine(painter, option, cell);
        return;
    }
    painter->setFont(cell->font);
    // Always centred vertically; word wrap is added only when the record asks for it.
    const int flags = int(cell->alignment) | (cell->wordWrap ? Qt::TextWordWrap : 0) | Qt::AlignVCenter;
    // Corners in whole pixels: QRect's right and bottom are the last pixel inside.
    const QRect inset(QPoint(rect.left() + 2, rect.top() + 2), QPoint(rect.right() - 2, rect.bottom() - 2));
    // The last field holds height then width, so the same cell gives 16 by 76.
    const JLPatchbayCellPainter::TextFrame frame {QRectF(inset), QPointF(inset.bottomLeft()), QPointF(inset.topRight()),
                                                  QSizeF(rect.height() - 4, rect.width() - 4)};
    // Shown as the printed label shows it, so the screen matches the print.
    if (JLPatchbayCellPainter::drawText(painter, cell->textOrientation, text, flags, frame) && cell->bracketLine)
        drawBracketLine(painter, option, cell);
}

void JLPatchbayEditorCell::paintImage(QPainter *painter, const QRect &rect, const JLPatchbayCell *cell) const
{
    // Integer halves: the example cell gives a centre of (49, 9), not (49.5, 9.5).
    const QPointF centre((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
    JLPatchbayCellPainter::drawPicture(painter, cell->value.value<QImage>(), QSizeF(rect.size()), rect.size(), centre);
}

void JLPatchbayEditorCell::drawParallelSymbolLine(QPainter *painter, const QStyleOptionViewItem &option,
                                                  const JLPatchbayCell *cell) const
{
    const QRect &r = option.rect;
    // Unlike paintImage this uses the exact middle: (50, 10) for the example cell.
    const QPointF centre(r.left() + r.width() * 0.5, r.top() + r.height() * 0.5);
    painter->save();
    painter->setPen(cellPen(cell));
    // The bounding rectangle ends at the last pixel inside, matching QRect's right and bottom.
    JLPatchbayCellPainter::drawJoint(painter, JLPatchbayParallelSymbol::arms(cell->value.toString()), centre,
                                     QRectF(QPointF(r.left(), r.top()), QPointF(r.right(), r.bottom())));
    painter->restore();
}

void JLPatchbayEditorCell::drawBracketLine(QPainter *painter, const QStyleOptionViewItem &option,
                                           const JLPatchbayCell *cell) const
{
    const QRect &r = option.rect;
    const QRect textBounds = QFontMetrics(cell->font, painter->device()).tightBoundingRect(cell->value.toString());
    JLPatchbayCellPainter::BracketLine line;
    // For the example cell and text 30 wide and 10 high: 49 - 15 - 2 = 32 for textEdge, y 9 and a
    // tick half height of 5.
    line.textEdge = (r.left() + r.right()) / 2 - textBounds.width() / 2 - 2;
    line.y = (r.top() + r.bottom()) / 2;
    line.tickHalfHeight = textBounds.height() / 2;
    // Clamped to 1 so a zero or negative span cannot divide by zero below. The raw span is still
    // what layOutBracketLine receives.
    const int colSpan = std::max(1, cell->colSpan);
    // Receives left 10, right edge 90, 2 and (80 / 1) / 2 = 40 for the example cell. When it
    // returns false, nothing is drawn.
    if (!JLPatchbayCellPainter::layOutBracketLine(line, r.left(), r.left() + r.width(), 2, (r.width() / colSpan) / 2,
                                                  cell->colSpan))
        return;
    painter->save();
    painter->setPen(cellPen(cell));
    JLPatchbayCellPainter::drawBracketLine(painter, line, cell->bracketLineStyle);
    painter->restore();
}
