// The content of one label cell: text in its orientation, parallel-bracket joints, bracket lines and
// pictures. The printed label and the editor's cells both draw through here, so a label looks the same on
// screen and on paper. Callers work out where things go in their own device units (the label item in
// exact fractions, the editor's table in whole pixels) and hand that over; what is drawn there is decided
// here.
#ifndef JLPATCHBAYCELLPAINTER_H
#define JLPATCHBAYCELLPAINTER_H

#include "jlpatchbaycellbracketlinestyle.h"
#include "jlpatchbaycellorientation.h"
#include "jlpatchbayparallelsymbol.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

class QImage;
class QPainter;

class JLPatchbayCellPainter
{
public:
    // Where text goes: the rectangle for horizontal text, and for stacked text the corner it starts from
    // and the box it is laid out in once turned (length along the text first).
    struct TextFrame
    {
        QRectF rect;
        QPointF stackedUpwardsOrigin; // bottom-left: left to right reads upwards
        QPointF stackedDownwardsOrigin; // top-right: right to left reads downwards
        QSizeF stackedBox;

        static TextFrame fromRect(const QRectF &rect);
    };

    // A bracket line: two segments from its ends towards the text, with ticks at the ends.
    struct BracketLine
    {
        double start = 0;
        double end = 0;
        double textEdge = 0; // where the left segment stops short of the text
        double y = 0;
        double tickHalfHeight = 0;
    };

    // Draws text in its orientation. True when it was laid out horizontally (only then a bracket line
    // may follow it).
    static bool drawText(QPainter *painter, JLPatchbayCellOrientation orientation, const QString &text, int flags,
                         const TextFrame &frame);

    // Lines from the centre to the edges that the symbol's arms reach, so joints meet across cells.
    static void drawJoint(QPainter *painter, const JLPatchbayParallelSymbol::Arms &arms, const QPointF &centre,
                          const QRectF &edges);

    // Where the bracket line of a cell runs: gap inside each edge, or from the middle of the first and last
    // column of a merged cell when the text leaves room. False when the text leaves no room at all.
    static bool layOutBracketLine(BracketLine &line, double cellLeft, double cellRightEdge, double gap,
                                  double columnMiddle, int colSpan);
    static void drawBracketLine(QPainter *painter, const BracketLine &line, JLPatchbayCellBracketLineStyle style);

    // Shrunk to fit when larger than the limit, never enlarged, placed around the centre on whole units.
    static void drawPicture(QPainter *painter, const QImage &image, const QSizeF &limit, const QSize &fitSize,
                            const QPointF &centre);

    // One character a line, for text turned on its side.
    static QString stackedText(const QString &text);
};

#endif // JLPATCHBAYCELLPAINTER_H
