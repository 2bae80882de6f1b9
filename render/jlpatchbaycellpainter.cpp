/*
 * Draws the contents of a label cell at positions the caller has already worked out in device
 * units. drawText chooses horizontal or stacked text from the orientation and reports whether the
 * text came out horizontal, which decides whether a bracket line may follow. layOutBracketLine
 * fills a BracketLine that drawBracketLine then draws. Every function is static and keeps no state
 * between calls.
 */
#include "jlpatchbaycellpainter.h"

#include <QImage>
#include <QLineF>
#include <QPainter>

JLPatchbayCellPainter::TextFrame JLPatchbayCellPainter::TextFrame::fromRect(const QRectF &rect)
{
    // Width and height are swapped because stacked text is laid out after a quarter turn: a 10 ×
    // 40 cell gives a 40 × 10 box.
    return {rect, rect.bottomLeft(), rect.topRight(), QSizeF(rect.height(), rect.width())};
}

// Puts a line break between characters: "ABC" becomes "A\nB\nC", and empty text stays empty.
QString JLPatchbayCellPainter::stackedText(const QString &text)
{
    QString stacked;
    // n characters need 2n - 1 at most, so reserving 2n avoids regrowing the string.
    stacked.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            stacked += QLatin1Char('\n');
        stacked += text.at(i);
    }
    return stacked;
}

bool JLPatchbayCellPainter::drawText(QPainter *painter, JLPatchbayCellOrientation orientation, const QString &text,
                                     int flags, const TextFrame &frame)
{
    switch (orientation) {
    case JLPatchbayCellOrientation::HorizontalRightToLeft:
        // Right-to-left only changes the painter's layout direction, then falls through to the
        // horizontal drawing.
        painter->setLayoutDirection(Qt::RightToLeft);
        [[fallthrough]];
    case JLPatchbayCellOrientation::HorizontalLeftToRight:
        painter->drawText(frame.rect, flags, text);
        return true;
    case JLPatchbayCellOrientation::VerticalStackedLeftToRight:
    case JLPatchbayCellOrientation::VerticalStackedRightToLeft: {
        const bool downwards = orientation == JLPatchbayCellOrientation::VerticalStackedRightToLeft;
        painter->save();
        // Rotating by -90 about the bottom-left corner points x up and y right. Rotating by 90
        // about the top-right corner points x down and y left. Either way the turned box covers
        // the cell.
        painter->translate(downwards ? frame.stackedDownwardsOrigin : frame.stackedUpwardsOrigin);
        painter->rotate(downwards ? 90 : -90);
        painter->drawText(QRectF(QPointF(0, 0), frame.stackedBox), flags, stackedText(text));
        painter->restore();
        return false;
    }
    }
    // Reached only for an orientation outside the listed cases; nothing is drawn.
    return false;
}

void JLPatchbayCellPainter::drawJoint(QPainter *painter, const JLPatchbayParallelSymbol::Arms &arms,
                                      const QPointF &centre, const QRectF &edges)
{
    // Each arm is drawn on its own, so a symbol with no arms draws nothing.
    if (arms.left)
        painter->drawLine(QLineF(centre, QPointF(edges.left(), centre.y())));
    if (arms.right)
        painter->drawLine(QLineF(centre, QPointF(edges.right(), centre.y())));
    if (arms.up)
        painter->drawLine(QLineF(centre, QPointF(centre.x(), edges.top())));
    if (arms.down)
        painter->drawLine(QLineF(centre, QPointF(centre.x(), edges.bottom())));
}

// The caller sets line.textEdge before calling. Take a cell from 0 to 60 with gap 2, columnMiddle
// 10 and colSpan 3: textEdge 25 moves the line to 10–50, textEdge 8 keeps it at 2–58, and textEdge
// 1 returns false.
bool JLPatchbayCellPainter::layOutBracketLine(BracketLine &line, double cellLeft, double cellRightEdge, double gap,
                                              double columnMiddle, int colSpan)
{
    line.start = cellLeft + gap;
    line.end = cellRightEdge - gap;
    if (line.start > line.textEdge)
        return false;
    // Across merged columns the bracket spans from the first socket to the last, not the cell's edges.
    if (colSpan >= 2 && line.textEdge > cellLeft + columnMiddle) {
        line.start = cellLeft + columnMiddle;
        line.end = cellRightEdge - columnMiddle;
    }
    return true;
}

void JLPatchbayCellPainter::drawBracketLine(QPainter *painter, const BracketLine &line,
                                            JLPatchbayCellBracketLineStyle style)
{
    // The right segment copies the left one's length, measured back from the far end: start 10,
    // textEdge 25 and end 50 draw 10–25 and 35–50.
    const double length = line.textEdge - line.start;
    painter->drawLine(QLineF(line.start, line.y, line.textEdge, line.y));
    painter->drawLine(QLineF(line.end - length, line.y, line.end, line.y));
    // The style decides which of the four tick halves, above or below each end, are drawn.
    const JLPatchbayCellBracketLineTicks ticks = JLPatchbayCellBracketLineTicks::forStyle(style);
    const auto tick = [&](double x, bool up, bool down) {
        if (up)
            painter->drawLine(QLineF(x, line.y - line.tickHalfHeight, x, line.y));
        if (down)
            painter->drawLine(QLineF(x, line.y, x, line.y + line.tickHalfHeight));
    };
    tick(line.start, ticks.leftUp, ticks.leftDown);
    tick(line.end, ticks.rightUp, ticks.rightDown);
}

void JLPatchbayCellPainter::drawPicture(QPainter *painter, const QImage &image, const QSizeF &limit,
                                        const QSize &fitSize, const QPointF &centre)
{
    // A null image draws nothing.
    if (image.isNull())
        return;
    QImage shown = image;
    // Scaled only when it exceeds the limit in either direction, into fitSize with its aspect
    // ratio kept; smaller images keep their own size.
    if (image.width() > limit.width() || image.height() > limit.height())
        shown = image.scaled(fitSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    // The top-left corner is truncated to whole units: a 31-wide image centred at 100 starts at
    // 85.
    painter->drawImage(QPoint(int(centre.x() - shown.width() / 2), int(centre.y() - shown.height() / 2)), shown);
}
