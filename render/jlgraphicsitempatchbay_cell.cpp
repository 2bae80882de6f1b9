#include "jlgraphicsitempatchbay.h"

#include "jljackloomsettings.h"
#include "jlpatchbaycellpainter.h"
#include "jlpatchbayproperties.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

namespace {

const QString imageCellFormat = QStringLiteral("ImageCell");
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

} // namespace

void JLGraphicsItemPatchbay::drawPatchbayCell(QPainter *painter, const JLPatchbayCell &cell, int visibleIndex,
                                              const QRectF &rect)
{
    painter->save();
    const QRectF deviceRect = toDevice(rect);
    // A cell in the preview's own background colour stays unfilled, so paper keeps its colour.
    if (cell.backColor != m_settings->getGraphicsColorPreviewBackground())
        painter->fillRect(deviceRect, cell.backColor);
    if (cell.format == imageCellFormat)
        drawPatchbayCellPicture(painter, cell.value.value<QImage>(), deviceRect);
    else
        drawPatchbayCellText(painter, cell, visibleIndex, deviceRect);
    painter->restore();
}

void JLGraphicsItemPatchbay::drawPatchbayCellPicture(QPainter *painter, const QImage &image, const QRectF &deviceRect)
{
    JLPatchbayCellPainter::drawPicture(painter, image, deviceRect.size(),
                                       QSize(qRound(deviceRect.width()), qRound(deviceRect.height())),
                                       deviceRect.center());
}

void JLGraphicsItemPatchbay::drawPatchbayCellText(QPainter *painter, const JLPatchbayCell &cell, int visibleIndex,
                                                  const QRectF &deviceRect)
{
    const QString text = cell.value.toString();
    const QRectF textRect = stereoTextRect(deviceRect, visibleIndex, cell.colSpan);
    painter->setPen(devicePen(cell.textColor, m_cellPenMM, Qt::SolidLine));
    const JLPatchbayParallelSymbol::Arms arms = JLPatchbayParallelSymbol::arms(text);
    if (arms.any()) {
        JLPatchbayCellPainter::drawJoint(painter, arms, textRect.center(), textRect);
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
    if (JLPatchbayCellPainter::drawText(painter, cell.textOrientation, text, flags,
                                        JLPatchbayCellPainter::TextFrame::fromRect(textRect))
        && cell.bracketLine)
        drawPatchbayCellBracketLine(painter, cell, text, font, textRect);
}

// Stereo pairs: the text of a single even cell widens by the pair offset on each side, every other
// text narrows by it. The offset is 0 for every layout but "Stereo Spaced".
QRectF JLGraphicsItemPatchbay::stereoTextRect(const QRectF &deviceRect, int visibleIndex, int colSpan) const
{
    const double offset = m_stereoOffsetMM * m_pixelsPerMM;
    if (visibleIndex % 2 == 0 && colSpan == 1)
        return deviceRect.adjusted(-offset, 0, offset, 0);
    return deviceRect.adjusted(offset, 0, -offset, 0);
}

void JLGraphicsItemPatchbay::drawPatchbayCellBracketLine(QPainter *painter, const JLPatchbayCell &cell,
                                                         const QString &text, const QFont &font, const QRectF &rect)
{
    const QRect ink = QFontMetrics(fontForDevice(font, painter->device()), painter->device()).tightBoundingRect(text);
    const double gap = bracketGapMM * m_pixelsPerMM;
    JLPatchbayCellPainter::BracketLine line;
    line.textEdge = rect.center().x() - ink.width() / 2.0 - gap;
    line.y = rect.top() + rect.height() / 2;
    line.tickHalfHeight = ink.height() / 2.0;
    if (!JLPatchbayCellPainter::layOutBracketLine(line, rect.left(), rect.right(), gap, rect.width() / cell.colSpan / 2,
                                                  cell.colSpan))
        return;
    painter->save();
    painter->setPen(devicePen(cell.textColor, m_cellPenMM, Qt::SolidLine));
    JLPatchbayCellPainter::drawBracketLine(painter, line, cell.bracketLineStyle);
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
