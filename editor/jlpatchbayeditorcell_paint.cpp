// Drawing of one cell on screen: text in its orientation, bracket lines, parallel-bracket symbols and
// pictures. The printed label has its own painter in render/.
#include "jlpatchbayeditorcell.h"

#include "jlpatchbaycell.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

const QStringList parallelSymbols = {QStringLiteral("┌"), QStringLiteral("└"), QStringLiteral("┬"),
                                     QStringLiteral("┴"), QStringLiteral("┐"), QStringLiteral("┘")};

QPen cellPen(const JLPatchbayCell *cell)
{
    return QPen(QBrush(cell->textColor), 1);
}

// Every character on a line of its own, for text turned on its side.
QString stackedText(const QString &text)
{
    QString stacked;
    for (int i = 0; i < text.size(); ++i) {
        stacked += text.at(i);
        if (i < text.size() - 1)
            stacked += QLatin1Char('\n');
    }
    return stacked;
}

struct Ticks
{
    bool up;
    bool down;
};

// End ticks of a bracket line, left end then right end.
QPair<Ticks, Ticks> bracketTicks(JLPatchbayCellBracketLineStyle style)
{
    constexpr Ticks none {false, false};
    constexpr Ticks up {true, false};
    constexpr Ticks down {false, true};
    constexpr Ticks both {true, true};
    switch (style) {
    case JLPatchbayCellBracketLineStyle::bracketLineUpDown:
        return {both, both};
    case JLPatchbayCellBracketLineStyle::bracketLineUp:
        return {up, up};
    case JLPatchbayCellBracketLineStyle::bracketLineDown:
        return {down, down};
    case JLPatchbayCellBracketLineStyle::bracketLineUpStraight:
        return {up, none};
    case JLPatchbayCellBracketLineStyle::bracketLineStraightUp:
        return {none, up};
    case JLPatchbayCellBracketLineStyle::bracketLineDownStraight:
        return {down, none};
    case JLPatchbayCellBracketLineStyle::bracketLineStraightDown:
        return {none, down};
    case JLPatchbayCellBracketLineStyle::bracketLineUpDownStraight:
        return {both, none};
    case JLPatchbayCellBracketLineStyle::bracketLineStraightUpDown:
        return {none, both};
    case JLPatchbayCellBracketLineStyle::bracketLineNone:
    case JLPatchbayCellBracketLineStyle::bracketLineStraight:
        break;
    }
    return {none, none};
}

void drawTick(QPainter *painter, int x, int cy, int length, const Ticks &ticks)
{
    if (ticks.up && ticks.down)
        painter->drawLine(x, cy - length, x, cy + length);
    else if (ticks.up)
        painter->drawLine(x, cy - length, x, cy);
    else if (ticks.down)
        painter->drawLine(x, cy, x, cy + length);
}

} // namespace

void JLPatchbayEditorCell::paintText(QPainter *painter, const QStyleOptionViewItem &option,
                                     const JLPatchbayCell *cell) const
{
    const QRect &rect = option.rect;
    const QString text = cell->value.toString();
    painter->setPen(cell->textColor);
    if (parallelSymbols.contains(text)) {
        drawParallelSymbolLine(painter, option, cell);
        return;
    }
    painter->setFont(cell->font);
    const int flags = int(cell->alignment) | (cell->wordWrap ? Qt::TextWordWrap : 0) | Qt::AlignVCenter;
    const QRect inset(QPoint(rect.left() + 2, rect.top() + 2), QPoint(rect.right() - 2, rect.bottom() - 2));
    switch (cell->textOrientation) {
    case JLPatchbayCellOrientation::HorizontalRightToLeft:
        // Shown as the printed label shows it, so the screen matches the print.
        painter->setLayoutDirection(Qt::RightToLeft);
        [[fallthrough]];
    case JLPatchbayCellOrientation::HorizontalLeftToRight:
        painter->drawText(inset, flags, text);
        if (cell->bracketLine)
            drawBracketLine(painter, option, cell);
        break;
    case JLPatchbayCellOrientation::VerticalStackedLeftToRight:
        paintStackedText(painter, rect, text, flags, false);
        break;
    case JLPatchbayCellOrientation::VerticalStackedRightToLeft:
        paintStackedText(painter, rect, text, flags, true);
        break;
    }
}

// Left to right reads upwards from the bottom-left corner; right to left reads downwards from the
// top-right corner, as on the printed label.
void JLPatchbayEditorCell::paintStackedText(QPainter *painter, const QRect &rect, const QString &text, int flags,
                                            bool rightToLeft) const
{
    const int width = rect.width();
    const int height = rect.height();
    painter->save();
    if (rightToLeft) {
        painter->translate(rect.right() - 2, rect.top() + 2);
        painter->rotate(90);
    } else {
        painter->translate(rect.left() + 2, rect.bottom() - 2);
        painter->rotate(-90);
    }
    painter->drawText(QRect(0, 0, height - 4, width - 4), flags, stackedText(text));
    painter->restore();
}

void JLPatchbayEditorCell::paintImage(QPainter *painter, const QRect &rect, const JLPatchbayCell *cell) const
{
    QImage image = cell->value.value<QImage>();
    if (image.isNull())
        return;
    if (image.width() > rect.width() || image.height() > rect.height())
        image = image.scaled(rect.width(), rect.height(), Qt::KeepAspectRatio, Qt::FastTransformation);
    const int x = (rect.left() + rect.right()) / 2 - image.width() / 2;
    const int y = (rect.top() + rect.bottom()) / 2 - image.height() / 2;
    painter->drawImage(QPoint(x, y), image);
}

void JLPatchbayEditorCell::drawParallelSymbolLine(QPainter *painter, const QStyleOptionViewItem &option,
                                                  const JLPatchbayCell *cell) const
{
    const QRect &r = option.rect;
    const QString text = cell->value.toString();
    const qreal cx = r.left() + r.width() * 0.5;
    const qreal cy = r.top() + r.height() * 0.5;
    const QPointF centre(cx, cy);
    const bool opensRight = text == QStringLiteral("┌") || text == QStringLiteral("└");
    const bool opensLeft = text == QStringLiteral("┐") || text == QStringLiteral("┘");
    const bool stubDown = text == QStringLiteral("┌") || text == QStringLiteral("┬") || text == QStringLiteral("┐");
    painter->save();
    painter->setPen(cellPen(cell));
    if (opensRight)
        painter->drawLine(QLineF(centre, QPointF(r.right(), cy)));
    else if (opensLeft)
        painter->drawLine(QLineF(centre, QPointF(r.left(), cy)));
    else
        painter->drawLine(QLineF(QPointF(r.left(), cy), QPointF(r.right(), cy)));
    painter->drawLine(QLineF(centre, QPointF(cx, stubDown ? r.bottom() : r.top())));
    painter->restore();
}

void JLPatchbayEditorCell::drawBracketLine(QPainter *painter, const QStyleOptionViewItem &option,
                                           const JLPatchbayCell *cell) const
{
    const QRect &r = option.rect;
    const int left = r.left();
    const int right = r.right();
    const QRect textBounds = QFontMetrics(cell->font, painter->device()).tightBoundingRect(cell->value.toString());
    const int textLeft = (left + right) / 2 - textBounds.width() / 2;
    if (left + 2 > textLeft - 2)
        return;
    const int cy = (r.top() + r.bottom()) / 2;
    int startA = left + 2;
    int endB = right - 1;
    if (cell->colSpan >= 2) {
        const int inset = (r.width() / cell->colSpan) / 2;
        if (textLeft - 2 > left + inset) {
            startA = left + inset;
            endB = right + 1 - inset;
        }
    }
    const int tick = textBounds.height() / 2;
    const QPair<Ticks, Ticks> ticks = bracketTicks(cell->bracketLineStyle);
    painter->save();
    painter->setPen(cellPen(cell));
    painter->drawLine(startA, cy, textLeft - 2, cy);
    painter->drawLine(left + right - textLeft + 3, cy, endB, cy);
    drawTick(painter, startA, cy, tick, ticks.first);
    drawTick(painter, endB, cy, tick, ticks.second);
    painter->restore();
}
