#include "jlgraphicsitempatchbay.h"

#include "jlgridlimits.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayproperties.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Millimetres per inch as the single-precision 25.4 widened: the value label geometry has always used.
const double mmPerInch = double(25.4f);
const double metresPerInch = 0.0254;
const QString terminationPanelType = QStringLiteral("Termination Panel");
const QString normallingMeasureText = QStringLiteral("↕");

// Point sizes come from files: anything that is not a sane positive size leaves the font's own size.
QFont calibri(double pointSize)
{
    QFont font(QStringLiteral("Calibri"));
    if (std::isfinite(pointSize) && pointSize >= 1.0 && pointSize <= 100000.0)
        font.setPointSize(int(pointSize));
    return font;
}

} // namespace

JLGraphicsItemPatchbay::JLGraphicsItemPatchbay(JLJackloomSettings *settings, JLPatchbay *patchbay,
                                               const JLGraphicsPrintOptions &options, double dotsPerInch,
                                               const int &rowsBefore)
    : m_settings(settings)
    , m_patchbay(patchbay)
    , m_options(options)
    , m_pixelsPerMM(pixelsPerMillimetre(dotsPerInch))
    , m_rowsBefore(rowsBefore)
{
    m_penStripBorder = devicePen(settings->getGraphicsColorPatchbayStripBorder(), m_lineUnitMM, Qt::SolidLine);
    m_brushBackground = QBrush(settings->getGraphicsColorPreviewBackground(), Qt::SolidPattern);
    m_penSockets = devicePen(settings->getGraphicsColorPatchbayStockets(), m_lineUnitMM, Qt::SolidLine);
    m_penGuides = devicePen(settings->getGraphicsColorGuides(), settings->getGraphicsGuidesWidth(), Qt::DashLine);
    m_fontHoles = calibri(record().holeFontSize);
    m_fontSocketLabels = calibri(8);
    m_fontNormalling = calibri(9);
    m_brushSockets = QBrush(settings->getGraphicsColorPatchbayStockets(), Qt::SolidPattern);
    if (options.showNotes)
        m_notesBandMM = record().mmLabelHoleHeight + notesGapMM;
    if (options.showSocketsLabels && isTerminationPanel())
        m_socketLabelBandMM = m_socketLabelBandNominalMM;
    if (record().layout == 1)
        m_stereoOffsetMM = (record().mmLabelHoleWidth - 2 * record().mmSocketsPairDistance) * 0.5;
    m_totalHeightMM = getPatchbayTotalHeightInMM(nullptr).height();
    m_bounds = computeBounds();
}

JLGraphicsItemPatchbay::~JLGraphicsItemPatchbay() = default;

QRectF JLGraphicsItemPatchbay::boundingRect() const
{
    return m_bounds;
}

QPainterPath JLGraphicsItemPatchbay::shape() const
{
    QPainterPath path;
    path.addRect(m_bounds);
    return path;
}

JLPatchbay *JLGraphicsItemPatchbay::patchbay()
{
    return m_patchbay;
}

const JLPatchbayProperties &JLGraphicsItemPatchbay::record() const
{
    static const JLPatchbayProperties empty;
    if (!m_patchbay || !m_patchbay->properties())
        return empty;
    return *m_patchbay->properties();
}

bool JLGraphicsItemPatchbay::isTerminationPanel() const
{
    return record().patchType == terminationPanelType;
}

// No grid has more rows than the grid limit, nor more cells than the cell limit, so neither do the strips
// and sockets we draw: counts read from a damaged file could otherwise keep the item drawing for ever.
int JLGraphicsItemPatchbay::drawnRowsCount() const
{
    const qint64 columns = qMax(qint64(1), qint64(record().layoutDetails.size()));
    const qint64 limit = qMin(JLGridLimits::maxRows, JLGridLimits::maxCells / columns);
    return int(qBound(qint64(0), qint64(record().rowsCount), limit));
}

// Label lines of one strip that have a row in one of the strip grids: below them there is nothing to
// draw, however large a damaged split says the strip is.
int JLGraphicsItemPatchbay::drawnSubRows(int row) const
{
    const JLPatchbayProperties &p = record();
    const qint64 split = p.rowSplitInto;
    if (split <= 0)
        return 0;
    qint64 gridRows = 0;
    for (const JLPatchbayData *grid : {p.patchbayData, p.notesLeftData, p.notesRightData})
        gridRows = qMax(gridRows, grid ? qint64(grid->rows) + 1 : 0);
    const qint64 firstGridRow = qint64(row) * (split + 1);
    return int(qBound(qint64(0), qMin(gridRows, JLGridLimits::maxRows) - firstGridRow, split));
}

// Each strip owns split rows of the main grid, and one border row follows it.
int JLGraphicsItemPatchbay::mainGridRow(int row, int subRow) const
{
    return int(qint64(row) * (qint64(record().rowSplitInto) + 1) + subRow);
}

QRectF JLGraphicsItemPatchbay::getPatchbayTotalHeightInMM(QPainter *painter)
{
    measureNormallingBand(painter);
    const JLPatchbayProperties &p = record();
    const double titleH = m_options.showTitles ? getTitleRect(painter).height() / m_pixelsPerMM : 0.0;
    double height = titleH;
    if (m_options.rowIndex != -1)
        height += p.mmLabelHoleHeight;
    else if (drawnRowsCount() > 0)
        height += rowsExtentMM(drawnRowsCount()) - m_normallingBandMM;
    return QRectF(0, 0, p.patchbayTotalWidthMM(), height);
}

void JLGraphicsItemPatchbay::measureNormallingBand(QPainter *painter)
{
    if (!m_options.showNormalling || isTerminationPanel())
        return;
    const QImage fallback = measuringDevice();
    const QPaintDevice *device = painter ? painter->device() : &fallback;
    const QFontMetrics metrics(fontForDevice(m_fontNormalling, device), device);
    m_normallingBandMM = metrics.tightBoundingRect(normallingMeasureText).height() / m_pixelsPerMM;
}

double JLGraphicsItemPatchbay::rowPitchMM() const
{
    const JLPatchbayProperties &p = record();
    return p.mmLabelHoleHeight + p.mmFromLabelStripToHole + p.mmHoleDiameter + p.mmFromLabelStripToHole
        + m_normallingBandMM + m_socketLabelBandMM;
}

// Height taken by the first rows of the patchbay, every row with its socket row and spacing.
double JLGraphicsItemPatchbay::rowsExtentMM(int rows) const
{
    const JLPatchbayProperties &p = record();
    double extent = rows * rowPitchMM();
    if (!m_options.showSockets)
        extent -= rows * (p.mmFromLabelStripToHole + p.mmHoleDiameter);
    if (m_options.noGaps)
        extent -= rows * p.mmFromLabelStripToHole;
    return extent;
}

double JLGraphicsItemPatchbay::getPatchbayRowStartY(int row) const
{
    return rowsExtentMM(row);
}

double JLGraphicsItemPatchbay::titleHeightMM() const
{
    return m_options.showTitles ? getTitleRect(nullptr).height() / m_pixelsPerMM : 0.0;
}

double JLGraphicsItemPatchbay::rowsHeightMM() const
{
    return m_totalHeightMM - titleHeightMM();
}

double JLGraphicsItemPatchbay::columnWidthMM(int column) const
{
    const QList<JLPatchbayLayoutColumnDetails> &columns = record().layoutDetails;
    return column >= 0 && column < columns.size() ? double(columns.at(column).width) : 0.0;
}

double JLGraphicsItemPatchbay::columnsWidthMM(int column, int colSpan) const
{
    const qint64 first = qMax(qint64(column), qint64(0));
    const qint64 end = qMin(qint64(column) + colSpan, qint64(record().layoutDetails.size()));
    double width = 0.0;
    for (qint64 c = first; c < end; ++c)
        width += columnWidthMM(int(c));
    return width;
}

QRectF JLGraphicsItemPatchbay::getPatchbayCellRect(const QPointF &origin, const int &subRow, const int &column,
                                                   const int &rowSpan, const int &colSpan) const
{
    return cellRect(origin, subRow, column, rowSpan, colSpan, record().rowSplitInto);
}

// subRows is the number of label lines sharing the strip height: rowSplitInto for the strips, two for
// the notes grids above and below.
QRectF JLGraphicsItemPatchbay::cellRect(const QPointF &origin, int subRow, int column, int rowSpan, int colSpan,
                                        int subRows) const
{
    const JLPatchbayProperties &p = record();
    double width;
    if (column == -1)
        width = p.mmLabelStripPadLeft;
    else if (column == p.layoutDetails.size())
        width = p.mmLabelStripPadRight;
    else
        width = columnsWidthMM(column, colSpan);
    double y = origin.y() + subRow * p.mmLabelHoleHeight / subRows;
    double height = rowSpan * p.mmLabelHoleHeight / subRows;
    if (p.mmLabelStripPadTop > 0 && subRow == 0) {
        y += p.mmLabelStripPadTop;
        height -= p.mmLabelStripPadTop;
    }
    if (p.mmLabelStripPadBottom > 0 && rowSpan + subRow == subRows)
        height -= p.mmLabelStripPadBottom;
    return QRectF(origin.x(), y, width, height);
}

QString JLGraphicsItemPatchbay::getTitle() const
{
    const JLPatchbayProperties &p = record();
    return QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
        .arg(QString::number(p.orderNumber), p.patchName, p.patchRackName, p.patchMake, p.patchModel, p.patchType);
}

QRectF JLGraphicsItemPatchbay::getTitleRect(QPainter *painter) const
{
    const QImage fallback = measuringDevice();
    const QPaintDevice *device = painter ? painter->device() : &fallback;
    const QFontMetrics metrics(fontForDevice(m_options.titleFont, device), device);
    QRect rect = metrics.boundingRect(getTitle());
    rect.moveTo(0, 0);
    return QRectF(rect);
}

// The painted extent: the title's own gap, a title wider than the strips and the notes bands lie outside
// the total size.
QRectF JLGraphicsItemPatchbay::computeBounds() const
{
    double x = 0.0;
    double y = 0.0;
    double width = record().patchbayTotalWidthMM();
    double height = m_totalHeightMM;
    if (m_options.showTitles)
        height += titleGapMM;
    if (m_options.showSocketGuides) {
        y -= m_guideMarginMM;
        height += 2 * m_guideMarginMM;
    }
    if (m_options.showMainGuides) {
        x -= m_guideMarginMM;
        width += 2 * m_guideMarginMM;
    }
    if (m_options.showNotes)
        height += 2 * m_notesBandMM;
    if (m_options.showTitles)
        width = qMax(width, getTitleRect(nullptr).width() / m_pixelsPerMM - x);
    return toDevice(QRectF(x, y, width, height));
}

double JLGraphicsItemPatchbay::pixelsPerMillimetre(double dotsPerInch)
{
    return dotsPerInch / mmPerInch;
}

double JLGraphicsItemPatchbay::dotsPerInch() const
{
    return m_pixelsPerMM * mmPerInch;
}

// A device at the item's resolution, for measuring text when no painter is at hand.
QImage JLGraphicsItemPatchbay::measuringDevice() const
{
    QImage image(1, 1, QImage::Format_ARGB32);
    const int dotsPerMetre = qRound(dotsPerInch() / metresPerInch);
    if (dotsPerMetre > 0) {
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
    }
    return image;
}

// Qt turns points into pixels at the device's own resolution; our device units are those of the item's
// resolution, so the size is rescaled for any other device (a PDF or an image of the whole scene).
QFont JLGraphicsItemPatchbay::fontForDevice(const QFont &font, const QPaintDevice *device) const
{
    const int deviceDpi = device ? device->logicalDpiY() : 0;
    if (deviceDpi <= 0)
        return font;
    const double factor = dotsPerInch() / deviceDpi;
    QFont scaled(font);
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        scaled.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    return scaled;
}

QPen JLGraphicsItemPatchbay::devicePen(const QColor &color, double widthMM, Qt::PenStyle style) const
{
    return QPen(QBrush(color), widthMM * m_pixelsPerMM, style, Qt::SquareCap, Qt::BevelJoin);
}

QRectF JLGraphicsItemPatchbay::toDevice(const QRectF &rectMM) const
{
    const double k = m_pixelsPerMM;
    return QRectF(rectMM.x() * k, rectMM.y() * k, rectMM.width() * k, rectMM.height() * k);
}

QLineF JLGraphicsItemPatchbay::toDevice(const QLineF &lineMM) const
{
    return QLineF(lineMM.p1() * m_pixelsPerMM, lineMM.p2() * m_pixelsPerMM);
}
