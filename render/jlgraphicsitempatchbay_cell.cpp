#include "jlgraphicsitempatchbay.h"

#include "jljackloomsettings.h"
#include "jlpatchbayproperties.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

namespace {

const QString imageCellFormat = QStringLiteral("ImageCell");
const QString jointDownRight = QStringLiteral("┌");
const QString jointUpRight = QStringLiteral("└");
const QString jointTeeDown = QStringLiteral("┬");
const QString jointTeeUp = QStringLiteral("┴");
const QString jointDownLeft = QStringLiteral("┐");
const QString jointUpLeft = QStringLiteral("┘");
constexpr double bracketGapMM = 2.0;
// Auto-fit stops growing here, however roomy the cell, and gives up after this many measurements.
constexpr double maxFitPointSize = 1000.0;
constexpr int maxFitIterations = 200;

// Auto-fit sizes already found. The search measures a text ten to twenty times, and the same texts in
// the same fonts and cell sizes come back on every repaint and in many cells. The size depends on the
// text, the font, the cell's size (not its place), the item's and the device's resolution only.
struct FitQuestion
{
    QString font;
    QString text;
    double width;
    double height;
    bool wordWrap;
    double itemDpi;
    int deviceType;
    int dpiX;
    int dpiY;

    bool operator==(const FitQuestion &other) const
    {
        return font == other.font && text == other.text && width == other.width && height == other.height
            && wordWrap == other.wordWrap && itemDpi == other.itemDpi && deviceType == other.deviceType
            && dpiX == other.dpiX && dpiY == other.dpiY;
    }
};

size_t qHash(const FitQuestion &question, size_t seed = 0)
{
    return qHashMulti(seed, question.font, question.text, question.width, question.height, question.wordWrap,
                      question.itemDpi, question.deviceType, question.dpiX, question.dpiY);
}

// GUI thread only, like the items. Emptied when full rather than grown without end.
QHash<FitQuestion, double> &fitAnswers()
{
    static QHash<FitQuestion, double> answers;
    return answers;
}
constexpr qsizetype maxFitAnswers = 20000;

bool isJoint(const QString &text)
{
    return text == jointDownRight || text == jointUpRight || text == jointTeeDown || text == jointTeeUp
        || text == jointDownLeft || text == jointUpLeft;
}

struct BracketTicks
{
    bool leftUp = false;
    bool leftDown = false;
    bool rightUp = false;
    bool rightDown = false;
};

BracketTicks bracketTicks(JLPatchbayCellBracketLineStyle style)
{
    switch (style) {
    case JLPatchbayCellBracketLineStyle::bracketLineUpDown:
        return {true, true, true, true};
    case JLPatchbayCellBracketLineStyle::bracketLineUp:
        return {true, false, true, false};
    case JLPatchbayCellBracketLineStyle::bracketLineDown:
        return {false, true, false, true};
    case JLPatchbayCellBracketLineStyle::bracketLineUpStraight:
        return {true, false, false, false};
    case JLPatchbayCellBracketLineStyle::bracketLineStraightUp:
        return {false, false, true, false};
    case JLPatchbayCellBracketLineStyle::bracketLineDownStraight:
        return {false, true, false, false};
    case JLPatchbayCellBracketLineStyle::bracketLineStraightDown:
        return {false, false, false, true};
    case JLPatchbayCellBracketLineStyle::bracketLineUpDownStraight:
        return {true, true, false, false};
    case JLPatchbayCellBracketLineStyle::bracketLineStraightUpDown:
        return {false, false, true, true};
    default:
        return {};
    }
}

void drawTick(QPainter *painter, double x, double y, double halfHeight, bool up, bool down)
{
    if (up)
        painter->drawLine(QLineF(x, y - halfHeight, x, y));
    if (down)
        painter->drawLine(QLineF(x, y, x, y + halfHeight));
}

} // namespace

void JLGraphicsItemPatchbay::drawPatchbayCell(QPainter *painter, const JLPatchbayCell &cell, int visibleIndex,
                                              const QRectF &rect)
{
    painter->save();
    const QRectF deviceRect = toDevice(rect);
    // A cell in the preview's own background colour stays unfilled, so paper keeps its colour.
    if (cell.backColor != settings->getGraphicsColorPreviewBackground())
        painter->fillRect(deviceRect, cell.backColor);
    if (cell.format == imageCellFormat)
        drawPatchbayCellPicture(painter, cell.value.value<QImage>(), deviceRect);
    else
        drawPatchbayCellText(painter, cell, visibleIndex, deviceRect);
    painter->restore();
}

// Shrunk to fit when larger than the cell, never enlarged; centred on whole device units.
void JLGraphicsItemPatchbay::drawPatchbayCellPicture(QPainter *painter, const QImage &image, const QRectF &deviceRect)
{
    if (image.isNull())
        return;
    QImage shown = image;
    if (image.width() > deviceRect.width() || image.height() > deviceRect.height())
        shown = image.scaled(QSize(qRound(deviceRect.width()), qRound(deviceRect.height())), Qt::KeepAspectRatio,
                             Qt::FastTransformation);
    const QPointF centre = deviceRect.center();
    painter->drawImage(QPoint(int(centre.x() - shown.width() / 2), int(centre.y() - shown.height() / 2)), shown);
}

void JLGraphicsItemPatchbay::drawPatchbayCellText(QPainter *painter, const JLPatchbayCell &cell, int visibleIndex,
                                                  const QRectF &deviceRect)
{
    const QString text = cell.value.toString();
    const QRectF textRect = stereoTextRect(deviceRect, visibleIndex, cell.colSpan);
    painter->setPen(devicePen(cell.textColor, cellPenMM, Qt::SolidLine));
    if (isJoint(text)) {
        drawPatchbayCellJoint(painter, text, textRect);
        return;
    }
    if (text.isEmpty())
        return;
    QFont font = cell.font;
    if (cell.autoFitText) {
        const double size = getMaximumFontSize(painter, textRect, font, text, cell.wordWrap);
        if (size > 0)
            font.setPointSizeF(size);
    }
    painter->setFont(fontForDevice(font, painter->device()));
    const int flags = Qt::AlignHCenter | Qt::AlignVCenter | (cell.wordWrap ? Qt::TextWordWrap : 0);
    switch (cell.textOrientation) {
    case JLPatchbayCellOrientation::HorizontalRightToLeft:
        painter->setLayoutDirection(Qt::RightToLeft);
        [[fallthrough]];
    case JLPatchbayCellOrientation::HorizontalLeftToRight:
        painter->drawText(textRect, flags, text);
        if (cell.bracketLine)
            drawPatchbayCellBracketLine(painter, cell, text, font, textRect);
        break;
    case JLPatchbayCellOrientation::VerticalStackedLeftToRight:
        drawPatchbayCellStackedText(painter, text, flags, textRect, false);
        break;
    case JLPatchbayCellOrientation::VerticalStackedRightToLeft:
        drawPatchbayCellStackedText(painter, text, flags, textRect, true);
        break;
    }
}

// Stereo pairs: the text of a single even cell widens by the pair offset on each side, every other
// text narrows by it. The offset is 0 for every layout but "Stereo Spaced".
QRectF JLGraphicsItemPatchbay::stereoTextRect(const QRectF &deviceRect, int visibleIndex, int colSpan) const
{
    const double offset = stereoOffsetMM * pixelsPerMM;
    if (visibleIndex % 2 == 0 && colSpan == 1)
        return deviceRect.adjusted(-offset, 0, offset, 0);
    return deviceRect.adjusted(offset, 0, -offset, 0);
}

// Box-drawing characters become lines from the cell's centre to its edges, so joints meet across cells.
void JLGraphicsItemPatchbay::drawPatchbayCellJoint(QPainter *painter, const QString &joint, const QRectF &textRect)
{
    const QPointF c = textRect.center();
    const QPointF left(textRect.left(), c.y());
    const QPointF right(textRect.right(), c.y());
    const QPointF top(c.x(), textRect.top());
    const QPointF bottom(c.x(), textRect.bottom());
    const bool toLeft = joint == jointDownLeft || joint == jointUpLeft || joint == jointTeeDown || joint == jointTeeUp;
    const bool toRight
        = joint == jointDownRight || joint == jointUpRight || joint == jointTeeDown || joint == jointTeeUp;
    const bool toTop = joint == jointUpRight || joint == jointUpLeft || joint == jointTeeUp;
    if (toLeft)
        painter->drawLine(QLineF(c, left));
    if (toRight)
        painter->drawLine(QLineF(c, right));
    if (toTop)
        painter->drawLine(QLineF(c, top));
    else
        painter->drawLine(QLineF(c, bottom));
}

// One character per line, the column turned on its side: left to right reads upwards from the bottom-left
// corner, right to left reads downwards from the top-right corner.
void JLGraphicsItemPatchbay::drawPatchbayCellStackedText(QPainter *painter, const QString &text, int flags,
                                                         const QRectF &textRect, bool rightToLeft)
{
    QStringList characters;
    for (const QChar character : text)
        characters << QString(character);
    if (rightToLeft) {
        painter->translate(textRect.topRight());
        painter->rotate(90);
    } else {
        painter->translate(textRect.bottomLeft());
        painter->rotate(-90);
    }
    painter->drawText(QRectF(0, 0, textRect.height(), textRect.width()), flags, characters.join(QChar('\n')));
}

void JLGraphicsItemPatchbay::drawPatchbayCellBracketLine(QPainter *painter, const JLPatchbayCell &cell,
                                                         const QString &text, const QFont &font, const QRectF &rect)
{
    const double gap = bracketGapMM * pixelsPerMM;
    const QRect ink = QFontMetrics(fontForDevice(font, painter->device()), painter->device()).tightBoundingRect(text);
    const double cy = rect.top() + rect.height() / 2;
    const double xl = rect.center().x() - ink.width() / 2.0 - gap;
    double leftStart = rect.left() + gap;
    if (leftStart > xl)
        return;
    double rightEnd = rect.right() - gap;
    if (cell.colSpan >= 2) {
        const double middle = rect.width() / cell.colSpan / 2;
        if (xl > rect.left() + middle) {
            leftStart = rect.left() + middle;
            rightEnd = rect.right() - middle;
        }
    }
    const double length = xl - leftStart;
    painter->save();
    painter->setPen(devicePen(cell.textColor, cellPenMM, Qt::SolidLine));
    painter->drawLine(QLineF(leftStart, cy, xl, cy));
    painter->drawLine(QLineF(rightEnd - length, cy, rightEnd, cy));
    const BracketTicks ticks = bracketTicks(cell.bracketLineStyle);
    const double halfHeight = ink.height() / 2.0;
    drawTick(painter, leftStart, cy, halfHeight, ticks.leftUp, ticks.leftDown);
    drawTick(painter, rightEnd, cy, halfHeight, ticks.rightUp, ticks.rightDown);
    painter->restore();
}

// Growing and halving step search on the point size: grows while the text fits, halves the step after
// each overshoot, and returns the last size measured.
double JLGraphicsItemPatchbay::getMaximumFontSize(QPainter *painter, const QRectF &rect, const QFont &font,
                                                  const QString &text, bool wordWrap) const
{
    double size = font.pointSizeF();
    if (text.trimmed().isEmpty() || size <= 0)
        return size;
    const QImage fallback = painter ? QImage() : measuringDevice();
    const QPaintDevice *device = painter ? painter->device() : &fallback;
    const FitQuestion question {font.key(),
                                text,
                                rect.width(),
                                rect.height(),
                                wordWrap,
                                dotsPerInch(),
                                device->devType(),
                                device->logicalDpiX(),
                                device->logicalDpiY()};
    QHash<FitQuestion, double> &answers = fitAnswers();
    const auto known = answers.constFind(question);
    if (known != answers.constEnd())
        return *known;
    if (answers.size() >= maxFitAnswers)
        answers.clear();
    const double fitted = searchMaximumFontSize(device, rect, font, text, wordWrap);
    answers.insert(question, fitted);
    return fitted;
}

double JLGraphicsItemPatchbay::searchMaximumFontSize(const QPaintDevice *device, const QRectF &rect, const QFont &font,
                                                     const QString &text, bool wordWrap) const
{
    double size = font.pointSizeF();
    double step = size / 2 > 0.5 ? size / 2 : 2.0;
    double last = size;
    bool fits = true;
    for (int iteration = 0; iteration < maxFitIterations; ++iteration) {
        last = size;
        fits = last <= maxFitPointSize && textFits(device, rect, font, last, text, wordWrap);
        if (fits) {
            size = last + step;
        } else {
            size = last - step;
            if (step > 0.5)
                step /= 2;
            if (size <= 0)
                return last;
        }
        if (step <= 0.5 && fits)
            break;
    }
    return last;
}

bool JLGraphicsItemPatchbay::textFits(const QPaintDevice *device, const QRectF &rect, QFont font, double pointSize,
                                      const QString &text, bool wordWrap) const
{
    font.setPointSizeF(pointSize);
    const QFontMetricsF metrics(fontForDevice(font, device), device);
    const int flags = wordWrap ? Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignVCenter : 0;
    const QRectF measured = metrics.boundingRect(rect, flags, text);
    return !(measured.height() > rect.height() || measured.width() > rect.width());
}
