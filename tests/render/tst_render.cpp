// Label drawing: print options, item geometry in millimetres, pixels at known resolutions, PDF read-back
// and damaged records.
#include "jlgraphicsitempatchbay.h"
#include "jlgraphicsprintmode.h"
#include "jlgraphicsprintoptions.h"
#include "jljackloomprojectxmlparser.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayeditordelegate.h"
#include "jlpatchbayparallelsymbol.h"
#include "jlpatchbayproperties.h"
#include "jltestisolatedhome.h"
#include "jltestpatchbay.h"
#include "jltestsupport.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// 254 dots per inch is ten device units per millimetre.
constexpr double tenPerMM = 254.0;
// Strip border colour given to the settings in initTestCase. It is a pure green used for nothing
// else, so pixel checks that compare colours for exact equality find the strip frame and nothing
// more.
const QColor stripColor(0, 160, 0);
// Guide colour for the settings. Crop marks, socket guides and the dashed sides of an unframed
// strip are all recognised by an exact match with this magenta.
const QColor guideColor(255, 0, 255);
// White is both the preview background and the default fill of every rendering, so inkBox counts
// any other pixel as drawn.
const QColor paperColor(Qt::white);

// A patchbay built in code: columns is one letter per layout column, S a socket and G a gap.
struct Shape
{
    // The expected numbers throughout rely on these defaults. Two Jack rows of two 20 mm columns
    // give the 40 mm width that totalSize checks.
    QString type = QStringLiteral("Jack");
    int rows = 2;
    // Number of text lines per strip. cellRect uses 2, which cuts the 10 mm strip into two lines
    // of 5 mm before padding.
    int split = 1;
    QString columns = QStringLiteral("SS");
    float columnWidth = 20.0f;
    // Strip height per row in millimetres; it becomes mmLabelHoleHeight.
    double holeH = 10.0;
    // Gap from the strip down to the socket hole. Together with holeD it makes the 8 mm (2 + 6)
    // that hiding the sockets takes from each row.
    double toHole = 2.0;
    double holeD = 6.0;
    double padL = 0.0;
    // Paddings inside the strip. As the cellRect data shows, padL and padR also set the widths of
    // the left and right notes cells (4 and 3 mm there).
    double padR = 0.0;
    double padT = 0.0;
    double padB = 0.0;
};

// Holds the print flags the tests vary. Its defaults equal the ones printOptionsDefaults pins, so
// a default Options turns into a default record.
struct Options
{
    bool sockets = true;
    bool labels = true;
    bool normalling = true;
    bool socketGuides = false;
    bool mainGuides = true;
    bool titles = false;
    bool notes = false;
    bool noGaps = false;
    // -1 draws every row. Any other index narrows the item to one strip 10 mm high, even an index
    // past the last row, in which case nothing is drawn.
    int rowIndex = -1;

    // Fields not copied here (mode, orientation, layoutDiagonal, titleFont, showEmptyFrame,
    // showBorders) keep the values of a fresh record. Slots that need them build
    // JLGraphicsPrintOptions directly.
    JLGraphicsPrintOptions record() const
    {
        JLGraphicsPrintOptions o;
        o.showSockets = sockets;
        o.showSocketsLabels = labels;
        o.showNormalling = normalling;
        o.showSocketGuides = socketGuides;
        o.showMainGuides = mainGuides;
        o.showTitles = titles;
        o.showNotes = notes;
        o.noGaps = noGaps;
        o.rowIndex = rowIndex;
        return o;
    }
};

} // namespace

// Registering both structs lets QTest::addColumn store them in data rows and lets QFETCH read them
// back.
Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(Options)

namespace {

// Converts dots per inch to pixels per millimetre: 254 gives about 10 and 96 about 3.78. Expected
// pixel values are built from this k, not from literal constants.
double pixelsPerMM(double dpi)
{
    return dpi / double(25.4f);
}

// A 1 × 1 image used only as a paint device for QFontMetrics, so fonts are measured at the chosen
// resolution. For example, 254 dpi becomes qRound(254 / 0.0254) = 10000 dots per metre.
QImage deviceAt(double dpi)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

// value() adds no entry to the grid, and a missing row or column comes back as a null pointer.
// Every caller dereferences the result at once, so callers only pass positions that exist.
JLPatchbayCell *cellAt(JLPatchbayData *grid, int row, int column)
{
    return grid->cells.value(row).value(column);
}

// The item's drawing on an image at the item's resolution, with a margin round the bounds.
struct Rendering
{
    QImage image;
    QPointF originPx; // the item's (0, 0) in image pixels
    // Pixels per millimetre, from pixelsPerMM of the rendering's dpi.
    double k = 1.0;

    // Maps millimetres in item coordinates to the pixel holding that point, rounding down.
    // Example: at 254 dpi the bounds start 100 px left of the item (10 mm crop marks), and with a
    // 40 px margin originPx.x is 140, so x = 20 mm lands on pixel 340.
    QPoint at(double xMM, double yMM) const
    {
        return QPoint(int(std::floor(originPx.x() + xMM * k)), int(std::floor(originPx.y() + yMM * k)));
    }
    // Reads exactly one pixel, so callers choose points away from anti-aliased edges, such as the
    // middle of a cell.
    QColor colorAt(double xMM, double yMM) const { return image.pixelColor(at(xMM, yMM)); }
    // A dashed line along y, from x0 to x1.
    bool hasColorBetween(double x0MM, double x1MM, double yMM, const QColor &color) const
    {
        // Steps of 0.1 mm are one pixel at 254 dpi, so a dashed line is walked pixel by pixel and
        // any dash found returns true.
        for (double x = x0MM; x <= x1MM; x += 0.1)
            if (hasColorNear(x, yMM, color))
                return true;
        return false;
    }
    // Thin lines may fall on either side of their mathematical position.
    bool hasColorNear(double xMM, double yMM, const QColor &color) const
    {
        // Looks at the 3 × 3 block round the point, so a line one pixel wide that falls one pixel
        // off its ideal position still counts.
        const QPoint p = at(xMM, yMM);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixelColor(p + QPoint(dx, dy)) == color)
                    return true;
        return false;
    }
};

// Paints the item once into a fresh image and returns the image with the mapping needed to read it
// back in millimetres.
Rendering render(JLGraphicsItemPatchbay &item, double dpi, int margin = 40, const QColor &background = paperColor)
{
    const QRectF b = item.boundingRect();
    Rendering r;
    r.k = pixelsPerMM(dpi);
    // boundingRect is already in device pixels at the item's resolution. Rounding up keeps a
    // partial edge pixel, and the margin on both sides leaves room to see ink that spills outside
    // the bounds.
    r.image = QImage(int(std::ceil(b.width())) + 2 * margin, int(std::ceil(b.height())) + 2 * margin,
                     QImage::Format_ARGB32);
    // The image carries the item's resolution, so text the painter lays out is measured at the
    // same dpi.
    r.image.setDotsPerMeterX(qRound(dpi / 0.0254));
    r.image.setDotsPerMeterY(qRound(dpi / 0.0254));
    r.image.fill(background);
    // Moves the top-left of the bounds to (margin, margin). The bounds can start left of or above
    // zero because of guides.
    r.originPx = QPointF(margin - b.left(), margin - b.top());
    QPainter painter(&r.image);
    painter.translate(r.originPx);
    // No style option or widget is passed; the item paints from its record and the settings alone.
    item.paint(&painter, nullptr, nullptr);
    return r;
}

bool isInk(const QColor &color, const QColor &background)
{
    // Any difference from the background counts as ink, anti-aliased fringes included.
    return color != background;
}

// Smallest rectangle holding every pixel that is not the background, in pixels.
QRect inkBox(const QImage &image, const QColor &background)
{
    // A default QRect is null, and uniting a null rect with one pixel gives just that pixel. So
    // the box grows from the first ink found and stays empty when there is none.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixelColor(x, y), background))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Runs of pixels of one colour along a row: (first, last) pairs.
QList<QPair<int, int>> runsInRow(const QImage &image, int y, const std::function<bool(const QColor &)> &matches)
{
    // Scans left to right. A matching pixel right after the last run extends that run; any other
    // match starts a new run. A row with no match gives an empty list.
    QList<QPair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!matches(image.pixelColor(x, y)))
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

bool isDark(const QColor &color)
{
    // QColor lightness runs from 0 to 255, and anything below the midpoint counts as dark.
    // Anti-aliased grey edges may fall either way, so the checks allow a pixel of slack.
    return color.lightness() < 128;
}

} // namespace

// Each slot builds its own patchbay and item from the shared settings. A slot that changes the
// settings puts them back before comparing.
class TestRender : public QObject
{
    Q_OBJECT

private slots:
    // Makes the shared settings and fixes the colours and numbering that every later slot expects.
    void initTestCase();

    // Print options
    void printOptionsDefaults();
    void itemKeepsItsOwnOptions();

    // Geometry in millimetres
    void totalSize_data();
    void totalSize();
    void normallingBandSizes();
    void bounds_data();
    void bounds();
    void rowStart_data();
    void rowStart();
    void cellRect_data();
    void cellRect();
    void socketNumbers_data();
    void socketNumbers();
    void fontGeometrySameAtAnyResolution_data();
    void fontGeometrySameAtAnyResolution();
    void autoFit_data();
    void autoFit();

    // Pixels
    void cellFillAgainstPreviewBackground();
    void borderPenWidth_data();
    void borderPenWidth();
    void socketShapeAndPosition_data();
    void socketShapeAndPosition();
    void notesGridsHaveTwoRows_data();
    void notesGridsHaveTwoRows();
    void stripFrame_data();
    void stripFrame();
    void socketGuidesOnColumnBoundaries();
    void bracketLine_data();
    void bracketLine();
    void artworkTurnsWithTheSockets();
    void bordersOffKeepsTopAndBottomNotes();
    void jointCharacterDrawsLines();
    void cellLooksTheSameInTheEditor_data();
    void cellLooksTheSameInTheEditor();
    void pictureShrunkAndCentred();
    void rowIndexDrawsOneStrip_data();
    void rowIndexDrawsOneStrip();
    void socketLabelWiderThanItsSocket();
    void titleWholeAtAnyScale_data();
    void titleWholeAtAnyScale();
    void everythingInsideBounds_data();
    void everythingInsideBounds();
    void sameMillimetresAt96And300Dpi_data();
    void sameMillimetresAt96And300Dpi();

    // PDF read-back
    void pdfStripMeasuresInMillimetres();
    void pdfTextKeepsItsSizeOnAnotherResolution();
    void printedSocketTexts_data();
    void printedSocketTexts();
    void normallingMarksPosition_data();
    void normallingMarksPosition();

    // Damaged records
    void paintingOnlyReadsTheRecord_data();
    void paintingOnlyReadsTheRecord();
    void malformedFixturesPaint();
    void socketCountBoundedByTheCellLimit();

private:
    std::unique_ptr<JLPatchbay> makePatchbay(const Shape &shape) const;
    std::unique_ptr<JLGraphicsItemPatchbay> makeItem(JLPatchbay *patchbay, const Options &options = Options(),
                                                     double dpi = tenPerMM, int rowsBefore = 0) const;
    double normallingBandMM(double dpi) const;
    double titleHeightMM(const QString &title, double dpi) const;

    JLTest::IsolatedHome home;
    // Null until initTestCase runs. It is shared by all slots and by every item they build.
    JLJackloomSettings *settings = nullptr;
};

// Builds a record named Drums in Calibri 8 through JLTest::patchbayRecord, then writes the Shape's
// measurements straight into it.
std::unique_ptr<JLPatchbay> TestRender::makePatchbay(const Shape &shape) const
{
    JLTest::PatchbaySpec spec;
    spec.name = QStringLiteral("Drums");
    spec.type = shape.type;
    spec.rows = shape.rows;
    spec.split = shape.split;
    spec.layout = shape.columns;
    spec.columnWidth = shape.columnWidth;
    spec.fontName = QStringLiteral("Calibri");
    spec.fontSize = 8;
    JLPatchbayProperties *p = JLTest::patchbayRecord(spec);
    p->mmLabelHoleHeight = shape.holeH;
    p->mmFromLabelStripToHole = shape.toHole;
    p->mmHoleDiameter = shape.holeD;
    // The hole width equals the column width, so each socket sits centred in its own column.
    p->mmLabelHoleWidth = shape.columnWidth;
    p->mmLabelStripPadLeft = shape.padL;
    p->mmLabelStripPadRight = shape.padR;
    p->mmLabelStripPadTop = shape.padT;
    p->mmLabelStripPadBottom = shape.padB;
    p->holeFontSize = 8;
    // Items keep a pointer to this patchbay and read it when painting, so callers declare the
    // patchbay before the item. Locals are destroyed in reverse order, so the patchbay outlives
    // the item.
    return std::make_unique<JLPatchbay>(settings, p);
}

// rowsBefore counts the rows of patchbays placed ahead of this one; project-letter numbering
// starts from it, so 5 rows before gives F.
std::unique_ptr<JLGraphicsItemPatchbay> TestRender::makeItem(JLPatchbay *patchbay, const Options &options, double dpi,
                                                             int rowsBefore) const
{
    return std::make_unique<JLGraphicsItemPatchbay>(settings, patchbay, options.record(), dpi, rowsBefore);
}

// The height of the arrow in Calibri 9, measured on our own at the given resolution.
double TestRender::normallingBandMM(double dpi) const
{
    const QImage device = deviceAt(dpi);
    // tightBoundingRect gives the inked height of the glyph, not the height of the line, so the
    // band compares against the arrow as drawn.
    return QFontMetrics(QFont(QStringLiteral("Calibri"), 9), &device).tightBoundingRect(QStringLiteral("↕")).height()
        / pixelsPerMM(dpi);
}

// Height of one title line in the default title font at the given dpi, in mm. boundingRect gives
// the whole line height, unlike the tight box used for the arrow.
double TestRender::titleHeightMM(const QString &title, double dpi) const
{
    const QImage device = deviceAt(dpi);
    return QFontMetrics(JLGraphicsPrintOptions().titleFont, &device).boundingRect(title).height() / pixelsPerMM(dpi);
}

void TestRender::initTestCase()
{
    QVERIFY(home.isValid());
    settings = home.makeSettings(QStringLiteral("test"), true);
    // Template font overrides are off, so cells draw in the font set on each cell, which several
    // pixel checks measure.
    settings->setUiOverrideTemplateFont(false);
    settings->setUiOverrideTemplateFontSize(false);
    // Preview background equal to paperColor. cellFillAgainstPreviewBackground relies on this to
    // show that a white cell is left unpainted.
    settings->setGraphicsColorPreviewBackground(paperColor);
    settings->setGraphicsColorPatchbayStripBorder(stripColor);
    // Sockets drawn in black, so isDark finds the hole outlines.
    settings->setGraphicsColorPatchbayStockets(Qt::black);
    settings->setGraphicsColorGuides(guideColor);
    // By-row OneToX numbering is the baseline that socketNumbers and printedSocketTexts restore
    // after changing it.
    settings->setNumberSocketsByRow(true);
    settings->setSocketsNumberingFormat(JLPatchbaySocketNumberingFormat::OneToX);
}

// ---- Print options ----

void TestRender::printOptionsDefaults()
{
    // Pins the defaults that Options mirrors. If one of them changes, the expected geometry in the
    // other slots changes with it.
    const JLGraphicsPrintOptions o;
    // Mode 1 is ModeAllPatchbays, going by the enum values checked at the end.
    QCOMPARE(o.mode, 1);
    QCOMPARE(o.orientation, 1);
    QCOMPARE(o.layoutDiagonal, false);
    QCOMPARE(o.showSockets, true);
    QCOMPARE(o.showSocketsLabels, true);
    QCOMPARE(o.showNormalling, true);
    QCOMPARE(o.showSocketGuides, false);
    QCOMPARE(o.showMainGuides, true);
    QCOMPARE(o.showTitles, false);
    QCOMPARE(o.titleFont.pointSize(), 14);
    // The title font keeps the application's default family; only its size, 14 points, is set.
    QCOMPARE(o.titleFont.family(), QFont().family());
    QCOMPARE(o.showEmptyFrame, true);
    QCOMPARE(o.showNotes, false);
    QCOMPARE(o.showBorders, true);
    QCOMPARE(o.noGaps, false);
    QCOMPARE(o.rowIndex, -1);
    QCOMPARE(int(JLGraphicsPrintMode::ModeSinglePatchbay), 0);
    QCOMPARE(int(JLGraphicsPrintMode::ModeAllPatchbays), 1);
    QCOMPARE(int(JLGraphicsPrintMode::ModeSingleRow), 2);
    QCOMPARE(int(JLGraphicsPrintMode::ModeOverview), 10);
}

void TestRender::itemKeepsItsOwnOptions()
{
    auto patchbay = makePatchbay(Shape());
    JLGraphicsPrintOptions options;
    JLGraphicsItemPatchbay item(settings, patchbay.get(), options, tenPerMM, 0);
    const QRectF before = item.boundingRect();
    // Turning socket guides on would move the top of the bounds to -10 mm (see bounds_data). Equal
    // bounds therefore show that the edit did not reach the item.
    options.showMainGuides = false;
    options.showSocketGuides = true;
    QCOMPARE(item.boundingRect(), before);
    const Rendering r = render(item, tenPerMM);
    QVERIFY(r.hasColorBetween(-10, -3, 0, guideColor)); // its own copy still draws the crop marks
}

// ---- Geometry ----

void TestRender::totalSize_data()
{
    // Expected heights in mm. Each row of the two-row termination panel is 27 mm: a 10 mm strip, 2
    // mm down to the hole, a 6 mm hole, a 2 mm gap and a 7 mm socket-label band.
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<Options>("options");
    QTest::addColumn<double>("height");

    Shape panel;
    panel.type = QStringLiteral("Termination Panel");
    Shape jack;
    Options defaults;
    Options noLabels;
    noLabels.labels = false;
    Options noSockets;
    noSockets.sockets = false;
    Options noGaps;
    noGaps.noGaps = true;
    Options neither = noSockets;
    neither.noGaps = true;
    Options noNormalling;
    noNormalling.normalling = false;
    Options row1;
    row1.rowIndex = 1;
    Options row5;
    row5.rowIndex = 5;

    Shape oneRow = jack;
    oneRow.rows = 1;
    Shape threeRows = jack;
    threeRows.rows = 3;
    Shape noRows = jack;
    noRows.rows = 0;
    Shape negativeRows = jack;
    negativeRows.rows = -5;
    Shape hugePanel = panel;
    hugePanel.rows = std::numeric_limits<int>::max();

    // 54 = 2 × 27.
    QTest::newRow("termination panel, socket labels") << panel << defaults << 54.0;
    // 40: the 7 mm label band goes from both rows.
    QTest::newRow("termination panel, no socket labels") << panel << noLabels << 40.0;
    // 38 = 54 − 2 × 8, losing the hole and the 2 mm above it in each row.
    QTest::newRow("termination panel, no sockets") << panel << noSockets << 38.0;
    // 50 = 54 − 2 × 2, losing the gap in each row.
    QTest::newRow("termination panel, no gaps") << panel << noGaps << 50.0;
    // 34 = 54 − 16 − 4.
    QTest::newRow("termination panel, no sockets, no gaps") << panel << neither << 34.0;
    // A single Jack row is 20 mm, because the normalling band only sits between rows.
    QTest::newRow("one row: the normalling band is not kept") << oneRow << defaults << 20.0;
    // Jack rows have no label band: 2 × 20.
    QTest::newRow("two rows without normalling") << jack << noNormalling << 40.0;
    // A selected row measures only its 10 mm strip.
    QTest::newRow("row index 1 of three") << threeRows << row1 << 10.0;
    QTest::newRow("row index beyond the rows") << threeRows << row5 << 10.0;
    // Zero rows and a negative count both give zero height, never a negative one.
    QTest::newRow("no rows") << noRows << defaults << 0.0;
    QTest::newRow("negative rows") << negativeRows << defaults << 0.0;
    // The row count is capped at 10000, so the height stays finite: 10000 × 27 mm.
    QTest::newRow("rows beyond any grid are capped") << hugePanel << defaults << 10000 * 27.0;
}

void TestRender::totalSize()
{
    QFETCH(Shape, shape);
    QFETCH(Options, options);
    QFETCH(double, height);
    auto patchbay = makePatchbay(shape);
    auto item = makeItem(patchbay.get(), options);
    const QRectF size = item->getPatchbayTotalHeightInMM(nullptr);
    // The size is a rectangle starting at the origin.
    QCOMPARE(size.topLeft(), QPointF(0, 0));
    // The width is the two 20 mm columns. Guides do not count here, unlike in boundingRect.
    QCOMPARE(size.width(), 40.0);
    // Heights are sums of doubles, so they are compared within 1e-9, and the actual value is
    // printed on failure.
    QVERIFY2(qAbs(size.height() - height) < 1e-9, qPrintable(QString::number(size.height())));
}

// Default options, a Jack patchbay of two rows: the band between the rows is the arrow's height.
void TestRender::normallingBandSizes()
{
    auto patchbay = makePatchbay(Shape());
    const double h = normallingBandMM(tenPerMM);
    // Keeps the arrow's measured height in a plausible range before it is used in the equalities
    // below.
    QVERIFY(h > 1.0 && h < 5.0);
    const double k = pixelsPerMM(tenPerMM);
    auto item = makeItem(patchbay.get());
    // Two rows of 20 mm plus one band between them: 2 × (20 + h) − h = 40 + h.
    QCOMPARE(item->getPatchbayTotalHeightInMM(nullptr).height(), 2 * (20 + h) - h);
    const QRectF b = item->boundingRect();
    // Crop marks reach 10 mm left and right, which gives x = −10 mm and a width of 40 + 20 = 60
    // mm; the top stays at 0.
    QCOMPARE(b.x(), -10 * k);
    QCOMPARE(b.y(), 0.0);
    QCOMPARE(b.width(), 60 * k);
    QVERIFY(qAbs(b.height() - (40 + h) * k) < 1e-6);
    // The second row starts after the first row and the band.
    QCOMPARE(item->getPatchbayRowStartY(1), 20 + h);

    Options noGaps;
    noGaps.noGaps = true;
    auto tight = makeItem(patchbay.get(), noGaps);
    // noGaps takes the 2 mm gap from each row, giving 40 + h − 4, and the second row then starts 2
    // mm earlier.
    QVERIFY(qAbs(tight->getPatchbayTotalHeightInMM(nullptr).height() - (40 + h - 2 * 2)) < 1e-9);
    QVERIFY(qAbs(tight->getPatchbayRowStartY(1) - (20 + h - 2)) < 1e-9);

    Options noSockets;
    noSockets.sockets = false;
    auto bare = makeItem(patchbay.get(), noSockets);
    // Without sockets each row loses 8 mm: the 2 mm down to the hole and the 6 mm hole.
    QVERIFY(qAbs(bare->getPatchbayTotalHeightInMM(nullptr).height() - (40 + h - 2 * 8)) < 1e-9);
}

// Expected bounds in mm of a two-row termination panel, which is 54 mm tall and 40 mm wide.
void TestRender::bounds_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<QRectF>("expectedMM"); // title height left out: added by the test
    QTest::addColumn<bool>("titled");

    Options defaults;
    Options socketGuides;
    socketGuides.socketGuides = true;
    Options noGuides;
    noGuides.mainGuides = false;
    Options notes;
    notes.notes = true;
    Options title;
    title.titles = true;
    Options everything = socketGuides;
    everything.notes = true;
    everything.titles = true;

    // Main guides widen the bounds by 10 mm on each side but add nothing above or below.
    QTest::newRow("defaults") << defaults << QRectF(-10, 0, 60, 54) << false;
    // Socket guides add 10 mm above and 10 mm below: y = −10 and height 54 + 20.
    QTest::newRow("socket guides") << socketGuides << QRectF(-10, -10, 60, 74) << false;
    // With no guides at all, the bounds are just the strips.
    QTest::newRow("no main guides") << noGuides << QRectF(0, 0, 40, 54) << false;
    // Notes add 15 mm above and 15 mm below: the 10 mm notes grid and a 5 mm gap, as
    // notesGridsHaveTwoRows shows.
    QTest::newRow("notes") << notes << QRectF(-10, 0, 60, 54 + 2 * 15) << false;
    // A title adds its line height, which the test measures, and a 5 mm gap.
    QTest::newRow("title and its gap") << title << QRectF(-10, 0, 60, 54 + 5) << true;
    QTest::newRow("everything") << everything << QRectF(-10, -10, 60, 74 + 30 + 5) << true;
}

void TestRender::bounds()
{
    QFETCH(Options, options);
    QFETCH(QRectF, expectedMM);
    QFETCH(bool, titled);
    Shape panel;
    panel.type = QStringLiteral("Termination Panel");
    auto patchbay = makePatchbay(panel);
    auto item = makeItem(patchbay.get(), options);
    const double k = pixelsPerMM(tenPerMM);
    double titleHeightMM = 0.0;
    double widthMM = expectedMM.width();
    if (titled) {
        // the title's line sits on top, and it is wider than these strips
        const QImage device = deviceAt(tenPerMM);
        // Order number 0 and the name Drums from makePatchbay, then three empty fields, then the
        // type.
        const QString title = QStringLiteral("0 | Drums |  |  |  | Termination Panel");
        QCOMPARE(item->getTitle(), title);
        const QRect titleRect = QFontMetrics(options.record().titleFont, &device).boundingRect(title);
        titleHeightMM = titleRect.height() / k;
        QVERIFY(titleHeightMM > 3);
        QVERIFY(titleRect.width() / k > 50);
        // The title starts at x = 0, so the bounds run from −10 mm to the title's right end: width
        // = title width + 10.
        widthMM = titleRect.width() / k - expectedMM.x();
    }
    // The expected rectangle in pixels, with the title height added to the millimetre height.
    const QRectF expected(expectedMM.x() * k, expectedMM.y() * k, widthMM * k,
                          (expectedMM.height() + titleHeightMM) * k);
    const QRectF b = item->boundingRect();
    // Compared coordinate by coordinate within 1e-6 pixel, because title metrics give values that
    // are not round.
    QVERIFY2(qAbs(b.x() - expected.x()) < 1e-6 && qAbs(b.y() - expected.y()) < 1e-6
                 && qAbs(b.width() - expected.width()) < 1e-6 && qAbs(b.height() - expected.height()) < 1e-6,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())));
    // The item's shape is exactly its bounding rectangle.
    QCOMPARE(item->shape().boundingRect(), b);
}

void TestRender::rowStart_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("start");

    Options defaults;
    Options noGaps;
    noGaps.noGaps = true;
    Options noSockets;
    noSockets.sockets = false;
    Options neither = noSockets;
    neither.noGaps = true;
    QTest::newRow("first row") << defaults << 0 << 0.0;
    // A three-row termination panel has 27 mm rows, so rows start at 27 and 54.
    QTest::newRow("second row") << defaults << 1 << 27.0;
    QTest::newRow("third row") << defaults << 2 << 54.0;
    // Without gaps the rows are 25 mm, so the third row starts at 50.
    QTest::newRow("third row, no gaps") << noGaps << 2 << 50.0;
    // Without the 8 mm of socket, rows are 19 mm.
    QTest::newRow("second row, no sockets") << noSockets << 1 << 19.0;
    // 17 mm: 19 minus the 2 mm gap.
    QTest::newRow("second row, no sockets, no gaps") << neither << 1 << 17.0;
}

void TestRender::rowStart()
{
    QFETCH(Options, options);
    QFETCH(int, row);
    QFETCH(double, start);
    Shape panel;
    panel.type = QStringLiteral("Termination Panel");
    panel.rows = 3;
    auto patchbay = makePatchbay(panel);
    auto item = makeItem(patchbay.get(), options);
    QCOMPARE(item->getPatchbayRowStartY(row), start);
}

void TestRender::cellRect_data()
{
    QTest::addColumn<int>("subRow");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<int>("colSpan");
    QTest::addColumn<QRectF>("rect");

    // origin (100, 50); holeH 10 in two lines; padding left 4, right 3, top 1.5, bottom 1; columns 20 wide
    QTest::newRow("left notes cell, first line") << 0 << -1 << 1 << 1 << QRectF(100, 51.5, 4, 3.5);
    QTest::newRow("first line") << 0 << 0 << 1 << 1 << QRectF(100, 51.5, 20, 3.5);
    QTest::newRow("last line") << 1 << 1 << 1 << 1 << QRectF(100, 55, 20, 4);
    // Both lines together: 51.5 to 59, that is 7.5 mm.
    QTest::newRow("both lines") << 0 << 0 << 2 << 1 << QRectF(100, 51.5, 20, 7.5);
    // Two columns: 40 mm wide.
    QTest::newRow("two columns") << 1 << 0 << 1 << 2 << QRectF(100, 55, 40, 4);
    // A span of 9 from column 1 of three is cut to the two columns that remain: 40 mm.
    QTest::newRow("span past the layout") << 1 << 1 << 1 << 9 << QRectF(100, 55, 40, 4);
    // A zero span gives zero width.
    QTest::newRow("no columns") << 1 << 1 << 1 << 0 << QRectF(100, 55, 0, 4);
    // Column index 3, one past the last layout column, is the right notes cell, as wide as the 3
    // mm right pad.
    QTest::newRow("right notes cell") << 1 << 3 << 1 << 1 << QRectF(100, 55, 3, 4);
}

void TestRender::cellRect()
{
    QFETCH(int, subRow);
    QFETCH(int, column);
    QFETCH(int, rowSpan);
    QFETCH(int, colSpan);
    QFETCH(QRectF, rect);
    Shape shape;
    shape.split = 2;
    shape.columns = QStringLiteral("SSS");
    shape.padL = 4;
    shape.padR = 3;
    shape.padT = 1.5;
    shape.padB = 1;
    auto patchbay = makePatchbay(shape);
    auto item = makeItem(patchbay.get());
    QCOMPARE(item->getPatchbayCellRect(QPointF(100, 50), subRow, column, rowSpan, colSpan), rect);
}

void TestRender::socketNumbers_data()
{
    QTest::addColumn<bool>("byRow");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("columnIndex");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("number");

    // Numbering across the patchbay returns the running counter, 6, unpadded even with format 1.
    QTest::newRow("across the patchbay") << false << 1 << 0 << 1 << 2 << 6 << "6";
    // OneToX by row uses the column index, 3, and ignores the counter 7.
    QTest::newRow("one to x") << true << 0 << 0 << 1 << 3 << 7 << "3";
    // Format 1 pads to two digits, so 4 becomes 04; 10 and 100 are left as they are.
    QTest::newRow("with zero") << true << 1 << 0 << 0 << 4 << 4 << "04";
    QTest::newRow("with zero, two digits") << true << 1 << 0 << 0 << 10 << 10 << "10";
    QTest::newRow("with zero, three digits") << true << 1 << 0 << 0 << 100 << 100 << "100";
    // Format 2 puts the row's letter first. Row 0 is A, and rowsBefore (5 here) plays no part.
    QTest::newRow("letter") << true << 2 << 5 << 0 << 3 << 3 << "A3";
    QTest::newRow("letter, second row") << true << 2 << 5 << 1 << 3 << 3 << "B3";
    // Format 3 is the row letter plus a two-digit number.
    QTest::newRow("letter with zero") << true << 3 << 0 << 1 << 3 << 3 << "B03";
    // Format 4 counts letters from rowsBefore + row, so 5 gives F.
    QTest::newRow("project letter, 5 rows before") << true << 4 << 5 << 0 << 1 << 1 << "F1";
    QTest::newRow("project letter skips I") << true << 4 << 8 << 0 << 1 << 1 << "J1";
    // Index 13 runs through A–H (0–7), J–N (8–12), then P; format 5 adds the leading zero.
    QTest::newRow("project letter skips O") << true << 5 << 13 << 0 << 2 << 2 << "P02";
    // 22 + 1 = 23, which is Z, the last letter after A–H, J–N and P–Z.
    QTest::newRow("project letter Z") << true << 4 << 22 << 1 << 1 << 1 << "Z1";
    // 23 + 1 = 24 runs past Z and wraps to two letters, AA.
    QTest::newRow("project letter AA") << true << 5 << 23 << 1 << 1 << 1 << "AA01";
    // A format value with no matching case gives an empty label.
    QTest::newRow("unknown format") << true << 99 << 0 << 0 << 1 << 1 << "";
}

void TestRender::socketNumbers()
{
    QFETCH(bool, byRow);
    QFETCH(int, format);
    QFETCH(int, rowsBefore);
    QFETCH(int, row);
    QFETCH(int, columnIndex);
    QFETCH(int, counter);
    QFETCH(QString, number);
    auto patchbay = makePatchbay(Shape());
    auto item = makeItem(patchbay.get(), Options(), tenPerMM, rowsBefore);
    // The settings change after the item is built, so the label reflects the settings at call
    // time.
    settings->setNumberSocketsByRow(byRow);
    settings->setSocketsNumberingFormat(static_cast<JLPatchbaySocketNumberingFormat>(format));
    const QString label = item->getSocketNumberLabel(row, columnIndex, counter);
    // Put back before QCOMPARE. QCOMPARE returns on failure, which would otherwise leave later
    // slots with the changed numbering.
    settings->setNumberSocketsByRow(true);
    settings->setSocketsNumberingFormat(JLPatchbaySocketNumberingFormat::OneToX);
    QCOMPARE(label, number);
}

void TestRender::fontGeometrySameAtAnyResolution_data()
{
    QTest::addColumn<double>("dpi");
    QTest::newRow("300 dpi") << 300.0;
    QTest::newRow("600 dpi") << 600.0;
    QTest::newRow("1200 dpi") << 1200.0;
}

// An item for a printer measures its title and normalling band in millimetres like one for the screen.
void TestRender::fontGeometrySameAtAnyResolution()
{
    QFETCH(double, dpi);
    auto patchbay = makePatchbay(Shape());
    Options titled;
    titled.titles = true;
    // The same record in two items: one laid out for 96 dpi and one for the printer resolution.
    auto screen = makeItem(patchbay.get(), titled, 96.0);
    auto printer = makeItem(patchbay.get(), titled, dpi);
    const double screenHeight = screen->getPatchbayTotalHeightInMM(nullptr).height();
    const double printerHeight = printer->getPatchbayTotalHeightInMM(nullptr).height();
    // One 96 dpi pixel is about 0.26 mm; two of them are the tolerance for rounding to whole
    // screen pixels.
    const double onePixelAt96 = 25.4 / 96;
    QVERIFY2(qAbs(screenHeight - printerHeight) <= 2 * onePixelAt96,
             qPrintable(QStringLiteral("%1 mm against %2 mm").arg(screenHeight).arg(printerHeight)));
    // Title rects are in each item's own pixels, so each is divided by its own k.
    const double screenTitle = screen->getTitleRect(nullptr).height() / pixelsPerMM(96);
    const double printerTitle = printer->getTitleRect(nullptr).height() / pixelsPerMM(dpi);
    QVERIFY2(qAbs(screenTitle - printerTitle) <= 2 * onePixelAt96,
             qPrintable(QStringLiteral("%1 mm against %2 mm").arg(screenTitle).arg(printerTitle)));
    // The printer item's total is the title line, two 20 mm rows and one band; the title's 5 mm
    // gap is not part of this height.
    QVERIFY(qAbs(printerHeight - screenTitle - 40 - normallingBandMM(dpi)) <= 2 * onePixelAt96);
}

void TestRender::autoFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("rectMM");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QString>("outcome"); // fits: largest fitting size; keeps: 8 points; ceiling; tiny

    QTest::newRow("grows in a large cell") << "KICK" << QRectF(0, 0, 40, 20) << false << "fits";
    QTest::newRow("shrinks in a small cell") << "KICK DRUM LEFT" << QRectF(0, 0, 8, 2) << false << "fits";
    QTest::newRow("word wrap") << "KICK DRUM LEFT" << QRectF(0, 0, 15, 20) << true << "fits";
    QTest::newRow("only spaces") << "   " << QRectF(0, 0, 40, 20) << false << "keeps";
    // A cell 100 m wide: the size must stop at or below 1000 points.
    QTest::newRow("huge cell") << "K" << QRectF(0, 0, 100000, 100000) << false << "ceiling";
    // For a zero-size cell the size stays above zero and at most 1 point.
    QTest::newRow("empty cell") << "KICK" << QRectF(0, 0, 0, 0) << false << "tiny";
}

void TestRender::autoFit()
{
    QFETCH(QString, text);
    QFETCH(QRectF, rectMM);
    QFETCH(bool, wordWrap);
    QFETCH(QString, outcome);
    auto patchbay = makePatchbay(Shape());
    auto item = makeItem(patchbay.get());
    const double k = pixelsPerMM(tenPerMM);
    // Millimetres to pixels, at 10 per mm.
    const QRectF rect(rectMM.topLeft() * k, rectMM.size() * k);
    const QFont font(QStringLiteral("Calibri"), 8);
    const double size = item->getMaximumFontSize(nullptr, rect, font, text, wordWrap);
    const QImage device = deviceAt(tenPerMM);
    // The same condition the search must meet: the text's bounding box fits inside the cell when
    // measured at the item's resolution, with centred word wrap only when asked for.
    const auto fits = [&](double points) {
        QFont f(font);
        f.setPointSizeF(points);
        const int flags = wordWrap ? Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignVCenter : 0;
        const QRectF measured = QFontMetricsF(f, &device).boundingRect(rect, flags, text);
        return measured.width() <= rect.width() && measured.height() <= rect.height();
    };
    if (outcome == QLatin1String("fits")) {
        QVERIFY2(fits(size), qPrintable(QString::number(size)));
        // the search ends once half a point is its step, one point short of its last overshoot
        QVERIFY2(!fits(size + 1), qPrintable(QString::number(size)));
    } else if (outcome == QLatin1String("keeps")) {
        // Text made only of spaces leaves the cell's 8-point font unchanged.
        QCOMPARE(size, 8.0);
    } else if (outcome == QLatin1String("ceiling")) {
        QVERIFY(size > 8 && size <= 1000);
    } else {
        QVERIFY(size > 0 && size <= 1);
    }
}

// ---- Pixels ----

void TestRender::cellFillAgainstPreviewBackground()
{
    Shape shape;
    shape.rows = 1;
    auto patchbay = makePatchbay(shape);
    JLPatchbayData *grid = patchbay->properties()->patchbayData;
    cellAt(grid, 0, 0)->backColor = Qt::red;
    // The same white as the preview background.
    cellAt(grid, 0, 1)->backColor = paperColor;
    auto item = makeItem(patchbay.get());
    const QColor blue(0, 0, 255);
    // The background is blue rather than white. A white cell that is left unpainted shows blue; a
    // painted one would show white.
    const Rendering r = render(*item, tenPerMM, 40, blue);
    // (10, 5) is the middle of the first cell.
    QCOMPARE(r.colorAt(10, 5), QColor(Qt::red));
    // The white cell is not filled, because its colour equals the preview background set in
    // initTestCase.
    QCOMPARE(r.colorAt(30, 5), blue);
}

void TestRender::borderPenWidth_data()
{
    // Weights are multiples of 0.2 mm, so 1 gives 2 px and 2 gives 4 px at 10 px/mm.
    QTest::addColumn<double>("weight");
    QTest::addColumn<int>("pixels");
    QTest::newRow("thin: 0.2 mm") << 1.0 << 2;
    QTest::newRow("bold: 0.4 mm") << 2.0 << 4;
}

void TestRender::borderPenWidth()
{
    QFETCH(double, weight);
    QFETCH(int, pixels);
    Shape shape;
    shape.rows = 1;
    auto patchbay = makePatchbay(shape);
    JLPatchbayBorderStyle border;
    border.enabled = true;
    border.width = weight;
    border.color = Qt::red;
    // vBorders[0][1] is the line between the first and second column, at x = 20 mm.
    patchbay->properties()->patchbayData->vBorders[0][1] = border;
    auto item = makeItem(patchbay.get());
    const Rendering r = render(*item, tenPerMM);
    const QList<QPair<int, int>> runs
        = runsInRow(r.image, r.at(0, 5).y(), [](const QColor &c) { return c == QColor(Qt::red); });
    // Exactly one red run means the border is drawn once, not doubled.
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().second - runs.first().first + 1, pixels);
    // The run's centre, (first + last + 1) / 2 counted in pixel edges, lies within one pixel of 20
    // mm.
    QVERIFY(qAbs((runs.first().first + runs.first().second + 1) / 2.0 - r.at(20, 5).x()) <= 1);
}

void TestRender::socketShapeAndPosition_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("square");
    QTest::newRow("jack: round hole") << "Jack" << false;
    QTest::newRow("data: square hole") << "Data" << true;
}

// The hole of the first socket is 6 mm wide, centred under its 20 mm column, 2 mm below the strip.
void TestRender::socketShapeAndPosition()
{
    QFETCH(QString, type);
    QFETCH(bool, square);
    Shape shape;
    shape.type = type;
    shape.rows = 1;
    auto patchbay = makePatchbay(shape);
    auto item = makeItem(patchbay.get());
    const Rendering r = render(*item, tenPerMM);
    // The row through the hole centres: the 6 mm hole runs from 12 to 18 mm, so its centre is at
    // 15.
    const QList<QPair<int, int>> runs = runsInRow(r.image, r.at(0, 15).y(), isDark);
    QVERIFY(runs.size() >= 2);
    // The first dark pixel is at 7 mm, the left edge of the first hole (centre 10 − radius 3).
    QVERIFY2(qAbs(runs.first().first - r.at(7, 15).x()) <= 1, qPrintable(QString::number(runs.first().first)));
    // The last dark pixel is at 33 mm, the right edge of the second hole (centre 30 + 3).
    QVERIFY(qAbs(runs.last().second - r.at(33, 15).x()) <= 1);
    QVERIFY(!isDark(r.colorAt(8, 15))); // the hole is not filled
    QVERIFY(!isDark(r.colorAt(10, 11))); // nothing between strip and hole
    // A point just inside the top-left corner of the hole's 6 mm box. It has ink only when the
    // hole is square.
    QCOMPARE(isDark(r.colorAt(7.05, 12.05)), square);
}

void TestRender::notesGridsHaveTwoRows_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<bool>("titled");
    QTest::newRow("split 1") << 1 << false;
    QTest::newRow("split 2") << 2 << false;
    QTest::newRow("split 3") << 3 << false;
    QTest::newRow("split 0") << 0 << false;
    QTest::newRow("split 2, under a title") << 2 << true;
}

void TestRender::notesGridsHaveTwoRows()
{
    QFETCH(int, split);
    QFETCH(bool, titled);
    Shape shape;
    shape.rows = 1;
    shape.split = 2;
    auto patchbay = makePatchbay(shape);
    // rowSplitInto is changed after the grids were made with split 2. The notes grids must still
    // show two rows whatever it says, zero included.
    patchbay->properties()->rowSplitInto = split;
    JLPatchbayProperties *p = patchbay->properties();
    for (JLPatchbayData *grid : {p->notesTopData, p->notesBottomData}) {
        cellAt(grid, 0, 0)->backColor = Qt::red;
        cellAt(grid, 1, 0)->backColor = Qt::blue;
        JLPatchbayBorderStyle border;
        border.enabled = true;
        border.color = Qt::green;
        // hBorders[2][0] is the line under the second notes row, at 10 mm.
        grid->hBorders[2][0] = border;
    }
    Options notes;
    notes.notes = true;
    // With no sockets and no normalling, each row block is 12 mm: the strip and its 2 mm gap.
    notes.sockets = false;
    notes.normalling = false;
    notes.titles = titled;
    auto item = makeItem(patchbay.get(), notes);
    const Rendering r = render(*item, tenPerMM);
    // top notes: 0 to 10 mm, the strip from 15 mm, the bottom notes 5 mm under the 12 mm row block;
    // a title moves all of it down by its height and 5 mm, once
    const double y = titled ? titleHeightMM(item->getTitle(), tenPerMM) + 5 : 0.0;
    QCOMPARE(r.colorAt(10, y + 2.5), QColor(Qt::red));
    QCOMPARE(r.colorAt(10, y + 7.5), QColor(Qt::blue));
    QCOMPARE(r.colorAt(10, y + 9.95), QColor(Qt::green));
    // 20 mm is inside the strip, which has no fill.
    QCOMPARE(r.colorAt(10, y + 20), paperColor);
    // The bottom notes start at 15 + 12 + 5 = 32 mm.
    QCOMPARE(r.colorAt(10, y + 32 + 2.5), QColor(Qt::red));
    QCOMPARE(r.colorAt(10, y + 32 + 7.5), QColor(Qt::blue));
    QCOMPARE(r.colorAt(10, y + 32 + 9.95), QColor(Qt::green));
}

void TestRender::stripFrame_data()
{
    QTest::addColumn<bool>("emptyFrame");
    QTest::newRow("outlined") << true;
    QTest::newRow("sides only, dashed") << false;
}

void TestRender::stripFrame()
{
    QFETCH(bool, emptyFrame);
    Shape shape;
    shape.rows = 1;
    auto patchbay = makePatchbay(shape);
    JLGraphicsPrintOptions options;
    options.showEmptyFrame = emptyFrame;
    // Main guides are off, so no guide colour comes from crop marks.
    options.showMainGuides = false;
    JLGraphicsItemPatchbay item(settings, patchbay.get(), options, tenPerMM, 0);
    const Rendering r = render(item, tenPerMM);
    const QColor sides = emptyFrame ? stripColor : guideColor;
    int sidePixels = 0;
    // Takes 100 samples down the strip's height, at 0.05, 0.15, … 9.95 mm. A sample counts only
    // when both sides match.
    for (double y = 0.05; y < 10; y += 0.1)
        sidePixels += r.colorAt(0, y) == sides && r.colorAt(40, y) == sides;
    // Outlined means every sample on both sides; dashed means some samples but not all.
    QVERIFY(emptyFrame ? sidePixels == 100 : sidePixels > 20 && sidePixels < 100);
    // The top and bottom edges are drawn only with the frame.
    QCOMPARE(r.hasColorNear(20, 0, stripColor), emptyFrame);
    QCOMPARE(r.hasColorNear(20, 10, stripColor), emptyFrame);
    // The dashed guide colour never appears on the top edge.
    QVERIFY(!r.hasColorNear(20, 0, guideColor));
}

// Three columns: marks on the four column boundaries, 3 to 10 mm above and below the rows.
void TestRender::socketGuidesOnColumnBoundaries()
{
    Shape shape;
    shape.rows = 1;
    shape.columns = QStringLiteral("SGS");
    auto patchbay = makePatchbay(shape);
    Options options;
    options.socketGuides = true;
    options.mainGuides = false;
    auto item = makeItem(patchbay.get(), options);
    const Rendering r = render(*item, tenPerMM);
    // The bands checked above and below the row: −10 to −3 mm, and 23 mm (the 20 mm row plus 3) to
    // 30 mm.
    for (const double top : {-10.0, 20.0 + 3}) {
        QList<int> columns;
        // Records each pixel column once if any sample in the band is guide-coloured.
        for (int x = 0; x < r.image.width(); ++x) {
            for (double y = top + 0.05; y < top + 7; y += 0.1) {
                if (r.image.pixelColor(x, r.at(0, y).y()) == guideColor) {
                    columns << x;
                    break;
                }
            }
        }
        QList<int> marks;
        // Groups neighbouring columns into one mark, kept by its first column. The isEmpty check
        // runs first, so indexOf(x) − 1 is never read for the first column.
        for (int x : columns)
            if (marks.isEmpty() || x > columns.at(columns.indexOf(x) - 1) + 1)
                marks << x;
        // The boundaries are at 0, 20, 40 and 60 mm; the gap column in the middle still has both
        // its edges marked.
        QCOMPARE(marks.size(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY(qAbs(marks.at(i) - r.at(20.0 * i, 0).x()) <= 1);
    }
}

void TestRender::bracketLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("line");
    QTest::addColumn<bool>("ticks");
    QTest::newRow("up and down ends") << "K" << 2 << true << true;
    QTest::newRow("straight") << "K" << 1 << true << false;
    // "KICK DRUM" leaves between 2.6 and 4 mm on each side, too little for a line.
    QTest::newRow("less than 4 mm beside the text") << "KICK DRUM" << 2 << false << false;
}

// A 20 mm cell: the lines run from 2 mm inside the cell to 2 mm short of the text, on the centre line.
void TestRender::bracketLine()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(bool, line);
    QFETCH(bool, ticks);
    Shape shape;
    shape.rows = 1;
    auto patchbay = makePatchbay(shape);
    JLPatchbayCell *cell = cellAt(patchbay->properties()->patchbayData, 0, 0);
    cell->value = text;
    cell->font = QFont(QStringLiteral("Calibri"), 8);
    cell->textColor = Qt::red;
    cell->bracketLine = true;
    cell->bracketLineStyle = static_cast<JLPatchbayCellBracketLineStyle>(style);
    auto item = makeItem(patchbay.get());
    const Rendering r = render(*item, tenPerMM);
    const QImage device = deviceAt(tenPerMM);
    // Free space on each side of the inked text, in mm: half of what is left of the 20 mm cell.
    const double free = (20 - QFontMetrics(cell->font, &device).tightBoundingRect(text).width() / r.k) / 2;
    QVERIFY(line ? free > 4 : free > 2.6 && free < 4);
    // The lines start 2 mm in, so points at 2.3 and 17.7 mm fall on them.
    QCOMPARE(r.hasColorNear(2.3, 5, Qt::red), line);
    QCOMPARE(r.hasColorNear(17.7, 5, Qt::red), line);
    // Nothing at 1.5 mm, before the lines start.
    QVERIFY(!r.hasColorNear(1.5, 5, Qt::red));
    // Style 2 turns the left end up (4.6 mm, above the 5 mm centre line) and the right end down
    // (5.4 mm). The straight style has neither.
    QCOMPARE(r.hasColorNear(2, 4.6, Qt::red), ticks);
    QCOMPARE(r.hasColorNear(18, 5.4, Qt::red), ticks);
}

// The artwork of a socket turned by 90 degrees is the unturned artwork turned about the socket's centre.
void TestRender::artworkTurnsWithTheSockets()
{
    QImage holes[2];
    for (const int degrees : {0, 90}) {
        Shape shape;
        shape.type = QStringLiteral("Termination Panel");
        shape.rows = 1;
        // With one 20 mm column, the hole is centred at 10 mm, so its 6 mm box starts at (7, 12).
        shape.columns = QStringLiteral("S");
        auto patchbay = makePatchbay(shape);
        patchbay->properties()->socketsDetails[0][0].socketType = JLPatchbaySocketType::XLR3Male;
        patchbay->properties()->socketsRotateDegree = degrees;
        Options options;
        // Labels are off, which keeps text out of the captured square.
        options.labels = false;
        auto item = makeItem(patchbay.get(), options);
        const Rendering r = render(*item, tenPerMM);
        // 60 × 60 pixels is the 6 mm hole box at 10 px/mm. Index 0 holds the 0° capture and index
        // 1 the 90° capture.
        holes[degrees / 90] = r.image.copy(QRect(r.at(7, 12), QSize(60, 60)));
    }
    const auto differing = [](const QImage &a, const QImage &b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += qAbs(a.pixelColor(x, y).lightness() - b.pixelColor(x, y).lightness()) > 96;
        return count;
    };
    // QImage::transformed turns the square about its middle, which is the socket's centre.
    const QImage turned = holes[0].transformed(QTransform().rotate(90));
    // The artwork must be wider than half the box, so the comparisons below test real ink.
    QVERIFY(inkBox(holes[0], paperColor).width() > 30);
    // Turning must change the image, so a rotation that does nothing fails here.
    QVERIFY(differing(holes[0], holes[1]) > 100);
    // Turned by hand, the unturned artwork must match the item's own turned artwork to within 60
    // pixels.
    QVERIFY2(differing(turned, holes[1]) < 60, qPrintable(QString::number(differing(turned, holes[1]))));
}

// Borders off: the main grid and the side notes cells lose theirs, the notes above and below keep them.
void TestRender::bordersOffKeepsTopAndBottomNotes()
{
    Shape shape;
    shape.rows = 1;
    // The 5 mm left pad gives the left notes cell a width. The checks at 25 mm read the line after
    // the first column.
    shape.padL = 5;
    auto patchbay = makePatchbay(shape);
    JLPatchbayProperties *p = patchbay->properties();
    JLPatchbayBorderStyle border;
    border.enabled = true;
    border.color = Qt::red;
    p->patchbayData->vBorders[0][1] = border;
    // vBorders[0][0] of the left notes grid is that cell's left edge, at 0 mm.
    p->notesLeftData->vBorders[0][0] = border;
    p->notesTopData->vBorders[0][1] = border;
    // In the bottom notes, the border is set on the second row.
    p->notesBottomData->vBorders[1][1] = border;
    JLGraphicsPrintOptions options;
    options.showNotes = true;
    // Borders are off, yet the notes above and below must keep theirs.
    options.showBorders = false;
    options.showSockets = false;
    options.showNormalling = false;
    // Without the empty frame, no strip outline covers the checked points.
    options.showEmptyFrame = false;
    JLGraphicsItemPatchbay item(settings, patchbay.get(), options, tenPerMM, 0);
    const Rendering r = render(item, tenPerMM);
    // notes above at 0 to 10 mm, the strip at 15 to 25 mm, notes below at 32 to 42 mm
    QVERIFY(r.hasColorNear(25, 2.5, Qt::red));
    QVERIFY(r.hasColorNear(25, 32 + 7.5, Qt::red));
    QVERIFY(!r.hasColorNear(25, 20, Qt::red)); // main grid
    QVERIFY(!r.hasColorNear(0, 20, Qt::red)); // left notes cell
}

void TestRender::jointCharacterDrawsLines()
{
    Shape shape;
    shape.rows = 1;
    auto patchbay = makePatchbay(shape);
    JLPatchbayCell *cell = cellAt(patchbay->properties()->patchbayData, 0, 0);
    cell->value = QStringLiteral("┬");
    cell->textColor = Qt::red;
    // White equals the preview background, so the cell gets no fill and only the red lines show.
    cell->backColor = paperColor;
    auto item = makeItem(patchbay.get());
    const Rendering r = render(*item, tenPerMM);
    QVERIFY(r.hasColorNear(1, 5, Qt::red)); // full-width line through the centre
    QVERIFY(r.hasColorNear(19, 5, Qt::red));
    QVERIFY(r.hasColorNear(10, 8, Qt::red)); // down to the bottom edge
    QVERIFY(!r.hasColorNear(10, 2, Qt::red)); // nothing above
    // The lines replace the glyph, so there is no ink in the upper left of the cell.
    QVERIFY(!r.hasColorNear(5, 3, Qt::red)); // and no glyph
}

void TestRender::cellLooksTheSameInTheEditor_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("centred text") << QStringLiteral("Mix 1-2");
    QTest::newRow("centred capitals") << QStringLiteral("HH");
    // Each of the six joint symbols gets its own row, named after the symbol.
    for (const QString &joint : {JLPatchbayParallelSymbol::topLeft(), JLPatchbayParallelSymbol::topMiddle(),
                                 JLPatchbayParallelSymbol::topRight(), JLPatchbayParallelSymbol::bottomLeft(),
                                 JLPatchbayParallelSymbol::bottomMiddle(), JLPatchbayParallelSymbol::bottomRight()})
        QTest::newRow(qPrintable(QStringLiteral("joint ") + joint)) << joint;
}

// The label item and the editor's delegate draw one cell at the same resolution: inside the cell (its
// outermost pixels belong to borders and grid lines) every pixel agrees.
void TestRender::cellLooksTheSameInTheEditor()
{
    QFETCH(QString, text);
    // A fill used nowhere else, so the cell's pixels can be found by exact colour.
    const QColor fill(255, 255, 200);
    Shape shape;
    shape.rows = 1;
    shape.columns = QStringLiteral("S");
    auto patchbay = makePatchbay(shape);
    JLPatchbayCell *cell = cellAt(patchbay->properties()->patchbayData, 0, 0);
    cell->value = text;
    cell->font = QFont(QStringLiteral("DejaVu Sans"), 8);
    cell->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    cell->textColor = Qt::black;
    cell->backColor = fill;
    Options options;
    options.sockets = false;
    options.labels = false;
    options.normalling = false;
    // Everything but the strip is off, so only the cell shows in the label rendering.
    options.mainGuides = false;
    auto item = makeItem(patchbay.get(), options);
    const Rendering label = render(*item, tenPerMM);

    // Collects the filled pixels. Text pixels inside the cell are covered by the box anyway.
    QRect cellPixels;
    for (int y = 0; y < label.image.height(); ++y)
        for (int x = 0; x < label.image.width(); ++x)
            if (label.image.pixelColor(x, y) == fill)
                cellPixels |= QRect(x, y, 1, 1);
    const QRectF cellMM = item->getPatchbayCellRect(QPointF(0, 0), 0, 0, 1, 1);
    // The filled area is the cell rectangle rounded to whole pixels, so both drawings work from
    // the same rectangle.
    QCOMPARE(cellPixels.size(), QSize(qRound(cellMM.width() * label.k), qRound(cellMM.height() * label.k)));

    // A one-cell grid holding a copy of the cell, for the editor's delegate.
    JLPatchbayData grid;
    grid.rows = 1;
    grid.cols = 1;
    // Allocated with new; deleteAllCells frees it further down.
    grid.cells[0][0] = new JLPatchbayCell(*cell);
    QTableWidget table(1, 1);
    auto *delegate = new JLPatchbayEditorDelegate(nullptr, &grid, &table, &table);
    table.setItemDelegate(delegate);
    table.setItem(0, 0, new QTableWidgetItem);
    // The delegate paints the item's display data, which holds the cell in the editor's own type.
    table.item(0, 0)->setData(Qt::DisplayRole,
                              QVariant::fromValue(JLPatchbayEditorCell::fromPatchbayCell(&grid, *grid.cells[0][0])));
    // Same size and resolution as the label rendering, so pixel (x, y) is the same spot in both
    // images.
    QImage screen(label.image.size(), QImage::Format_ARGB32);
    screen.setDotsPerMeterX(label.image.dotsPerMeterX());
    screen.setDotsPerMeterY(label.image.dotsPerMeterY());
    screen.fill(paperColor);
    {
        QStyleOptionViewItem option;
        // The delegate paints into exactly the pixels the item filled.
        option.rect = cellPixels;
        QPainter painter(&screen);
        delegate->paint(&painter, option, table.model()->index(0, 0));
    }
    // Frees the copied cell; the grid itself lives on the stack.
    grid.deleteAllCells();

    // Stays two pixels in from each edge, which leaves out borders and grid lines.
    const QRect inside = cellPixels.adjusted(2, 2, -2, -2);
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor printed = label.image.pixelColor(x, y);
            QVERIFY2(
                printed == screen.pixelColor(x, y),
                qPrintable(
                    QStringLiteral("pixel (%1, %2) differs").arg(x - cellPixels.left()).arg(y - cellPixels.top())));
            // Counts pixels in the item's drawing that are not the fill, as proof the cell had
            // text or lines to compare.
            ink += printed != fill;
        }
    }
    QVERIFY2(ink > 20, "the cell must show something to compare");
}

void TestRender::pictureShrunkAndCentred()
{
    Shape shape;
    shape.rows = 1;
    auto patchbay = makePatchbay(shape);
    QImage picture(1000, 1000, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // 20 × 10 pixels is smaller than the cell, so the picture is not scaled.
    QImage small(20, 10, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    JLPatchbayCell *large = cellAt(patchbay->properties()->patchbayData, 0, 0);
    large->format = QStringLiteral("ImageCell");
    // For ImageCell cells, value holds a QImage.
    large->value = picture;
    JLPatchbayCell *little = cellAt(patchbay->properties()->patchbayData, 0, 1);
    little->format = QStringLiteral("ImageCell");
    little->value = small;
    auto item = makeItem(patchbay.get());
    const Rendering r = render(*item, tenPerMM);
    // 200 x 100 units: the picture becomes 100 x 100, from 5 mm to 15 mm
    QCOMPARE(r.colorAt(5.1, 5), QColor(Qt::red));
    QCOMPARE(r.colorAt(14.9, 5), QColor(Qt::red));
    QCOMPARE(r.colorAt(4.5, 5), paperColor);
    QCOMPARE(r.colorAt(15.5, 5), paperColor);
    // 20 x 10 units keep their size: 2 mm x 1 mm round the centre (30, 5)
    QCOMPARE(r.colorAt(29.05, 4.55), QColor(Qt::blue));
    QCOMPARE(r.colorAt(30.95, 5.45), QColor(Qt::blue));
    // Just outside the 2 × 1 mm blue block, on the left and below.
    QCOMPARE(r.colorAt(28.5, 5), paperColor);
    QCOMPARE(r.colorAt(30, 5.8), paperColor);
}

void TestRender::rowIndexDrawsOneStrip_data()
{
    QTest::addColumn<int>("rowIndex");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("first row") << 0 << true;
    QTest::newRow("last row") << 2 << true;
    QTest::newRow("beyond the rows") << 3 << false;
}

void TestRender::rowIndexDrawsOneStrip()
{
    QFETCH(int, rowIndex);
    QFETCH(bool, drawn);
    Shape shape;
    shape.rows = 3;
    auto patchbay = makePatchbay(shape);
    for (int row = 0; row < 3; ++row)
        cellAt(patchbay->properties()->patchbayData, row * 2, 0)->backColor = QColor(row * 100, 0, 255);
    Options options;
    options.rowIndex = rowIndex;
    auto item = makeItem(patchbay.get(), options);
    const Rendering r = render(*item, tenPerMM);
    // The item is one strip high whatever the index.
    QCOMPARE(item->boundingRect().height(), 10 * r.k);
    QCOMPARE(r.colorAt(10, 5), drawn ? QColor(rowIndex * 100, 0, 255) : paperColor);
    // A row index past the last row draws nothing at all, not even guides.
    QCOMPARE(inkBox(r.image, paperColor).isEmpty(), !drawn);
}

// A label longer than the socket is as wide is still written in full, centred under the socket.
void TestRender::socketLabelWiderThanItsSocket()
{
    Shape shape;
    shape.type = QStringLiteral("Termination Panel");
    shape.rows = 1;
    shape.columns = QStringLiteral("S");
    // One 60 mm column, centred at 30 mm.
    shape.columnWidth = 60;
    auto patchbay = makePatchbay(shape);
    patchbay->properties()->socketsDetails[0][0].socketLabel = QStringLiteral("SNARE DRUM TOP");
    auto item = makeItem(patchbay.get());
    const Rendering r = render(*item, tenPerMM);
    // The label band: from 1 mm under the socket row (12 to 18 mm) for 7 mm.
    const QRect band(r.at(0, 19), r.at(60, 26));
    const QRect ink = inkBox(r.image.copy(band), paperColor);
    const QImage device = deviceAt(tenPerMM);
    // The printed label is the socket number in parentheses followed by the label, as in
    // printedSocketTexts.
    const double textMM = QFontMetricsF(QFont(QStringLiteral("Calibri"), 8), &device)
                              .horizontalAdvance(QStringLiteral("(1) SNARE DRUM TOP"))
        / r.k;
    const double inkMM = ink.width() / r.k;
    // Allows a millimetre of slack for side bearings that the ink does not cover.
    QVERIFY2(inkMM > textMM - 1.0, qPrintable(QStringLiteral("%1 mm of ink for %2 mm of text").arg(inkMM).arg(textMM)));
    // Converts the ink's centre back to item millimetres and requires it within half a millimetre
    // of the column's centre; the + 0.5 takes the middle of the pixel.
    QVERIFY(qAbs((band.left() + ink.center().x() + 0.5) / r.k - r.originPx.x() / r.k - 30) < 0.5);
}

void TestRender::titleWholeAtAnyScale_data()
{
    QTest::addColumn<double>("scale");
    for (const double scale : {0.25, 0.3, 0.37, 0.5, 0.75, 1.0, 1.5, 2.5})
        QTest::newRow(qPrintable(QString::number(scale))) << scale;
}

// Previews draw the items scaled, where text may run wider than measured: the title's last letters stay.
void TestRender::titleWholeAtAnyScale()
{
    QFETCH(double, scale);
    auto patchbay = makePatchbay(Shape());
    JLPatchbayProperties *p = patchbay->properties();
    // Filling these fields makes a long title.
    p->orderNumber = 1;
    p->patchName = QStringLiteral("Console I/O");
    p->patchRackName = QStringLiteral("Rack A");
    p->patchMake = QStringLiteral("Neutrik");
    p->patchModel = QStringLiteral("NPPA-TT-SV");
    p->patchType = QStringLiteral("Bantam");
    Options titled;
    titled.titles = true;
    // Main guides are off, so crop marks add no ink at the sides.
    titled.mainGuides = false;
    auto item = makeItem(patchbay.get(), titled, 96);
    const QRectF title = item->getTitleRect(nullptr);
    const auto draw = [&](const std::function<void(QPainter &)> &paint) {
        // Leaves room for the title plus 40 px across and 20 px down, all scaled. The rest of the
        // item may fall outside the image, which the right-end comparison does not need.
        QImage image(qCeil((title.width() + 40) * scale), qCeil((title.height() + 20) * scale), QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(96 / 0.0254));
        image.setDotsPerMeterY(qRound(96 / 0.0254));
        image.fill(paperColor);
        QPainter painter(&image);
        painter.scale(scale, scale);
        paint(painter);
        painter.end();
        return inkBox(image, paperColor);
    };
    const QRect drawn = draw([&](QPainter &painter) { item->paint(&painter, nullptr, nullptr); });
    const QRect whole = draw([&](QPainter &painter) {
        painter.setFont(JLGraphicsPrintOptions().titleFont);
        // The same title in the same font, drawn without clipping: this shows where its ink really
        // ends at this scale.
        painter.drawText(title, Qt::AlignLeft | Qt::TextDontClip, item->getTitle());
    });
    QVERIFY(!whole.isEmpty());
    // The item's ink must reach at least as far right as the unclipped text.
    QVERIFY2(
        drawn.right() >= whole.right(),
        qPrintable(QStringLiteral("title ink ends at %1 px, the text at %2 px").arg(drawn.right()).arg(whole.right())));
}

void TestRender::everythingInsideBounds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<Options>("options");

    Options titleNotes;
    titleNotes.titles = true;
    titleNotes.notes = true;
    Options everything = titleNotes;
    everything.socketGuides = true;
    Options labelPrinter;
    labelPrinter.rowIndex = 1;
    labelPrinter.titles = true;
    QTest::newRow("jack, title and notes") << "Jack" << titleNotes;
    QTest::newRow("jack, everything") << "Jack" << everything;
    QTest::newRow("termination panel, everything") << "Termination Panel" << everything;
    // A single selected row of three, with a title and sockets on.
    QTest::newRow("one row of three, sockets on") << "Jack" << labelPrinter;
}

// Exports and pages clip at the bounding rectangle: nothing may be drawn beyond it, half a pen aside.
void TestRender::everythingInsideBounds()
{
    QFETCH(QString, type);
    QFETCH(Options, options);
    Shape shape;
    shape.type = type;
    shape.rows = 3;
    auto patchbay = makePatchbay(shape);
    JLPatchbayProperties *p = patchbay->properties();
    // With split 1, grid row 1 is the band under the first row; a tall arrow placed there must
    // still stay inside the bounds.
    p->patchbayData->cells[1][0]->value = QStringLiteral("↕");
    // A socket label in the third row, last column.
    p->socketsDetails[2][1].socketLabel = QStringLiteral("KICK");
    for (JLPatchbayData *grid : {p->notesTopData, p->notesBottomData}) {
        for (int row = 0; row < 2; ++row) {
            cellAt(grid, row, 0)->backColor = Qt::red;
            // Both notes columns are coloured, so the notes show as ink.
            cellAt(grid, row, 1)->backColor = Qt::blue;
        }
    }
    auto item = makeItem(patchbay.get(), options);
    // A wider margin than the default, so ink drawn outside the bounds lands inside the image and
    // gets counted.
    const int margin = 60;
    const Rendering r = render(*item, tenPerMM, margin);
    // The bounds in image pixels, rounded outward to whole pixels and widened by one pixel each
    // way for half a pen.
    const QRect allowed = QRectF(item->boundingRect().translated(r.originPx)).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRect ink = inkBox(r.image, paperColor);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(allowed.contains(ink),
             qPrintable(QStringLiteral("ink (%1, %2)-(%3, %4) outside (%5, %6)-(%7, %8)")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())
                            .arg(allowed.left())
                            .arg(allowed.top())
                            .arg(allowed.right())
                            .arg(allowed.bottom())));
    if (!options.socketGuides) // the bottom notes reach down to the bounds
        QVERIFY(ink.bottom() >= allowed.bottom() - 12);
}

void TestRender::sameMillimetresAt96And300Dpi_data()
{
    QTest::addColumn<Options>("options");
    Options defaults;
    Options notes;
    notes.notes = true;
    notes.socketGuides = true;
    notes.mainGuides = false;
    QTest::newRow("defaults") << defaults;
    QTest::newRow("notes and socket guides") << notes;
}

void TestRender::sameMillimetresAt96And300Dpi()
{
    QFETCH(Options, options);
    auto patchbay = makePatchbay(Shape());
    JLPatchbayProperties *p = patchbay->properties();
    // The last cell of the bottom notes is coloured, so the notes reach the ink box when they are
    // shown.
    cellAt(p->notesBottomData, 1, 1)->backColor = Qt::red;
    QRectF inkMM[2];
    QRectF boundsMM[2];
    const double dpis[2] = {96.0, 300.0};
    for (int i = 0; i < 2; ++i) {
        auto item = makeItem(patchbay.get(), options, dpis[i]);
        const Rendering r = render(*item, dpis[i]);
        const QRect ink = inkBox(r.image, paperColor);
        // The ink box relative to the item's origin, in mm at each resolution.
        inkMM[i] = QRectF((ink.left() - r.originPx.x()) / r.k, (ink.top() - r.originPx.y()) / r.k, ink.width() / r.k,
                          ink.height() / r.k);
        const QRectF b = item->boundingRect();
        boundsMM[i] = QRectF(b.topLeft() / r.k, b.size() / r.k);
    }
    // Two 96 dpi pixels, about 0.53 mm.
    const double tolerance = 2 * 25.4 / 96;
    const auto near = [&](double a, double b) { return qAbs(a - b) <= tolerance; };
    QVERIFY2(near(inkMM[0].width(), inkMM[1].width()) && near(inkMM[0].height(), inkMM[1].height()),
             qPrintable(QStringLiteral("%1 x %2 mm against %3 x %4 mm")
                            .arg(inkMM[0].width())
                            .arg(inkMM[0].height())
                            .arg(inkMM[1].width())
                            .arg(inkMM[1].height())));
    QVERIFY(near(inkMM[0].left(), inkMM[1].left()) && near(inkMM[0].top(), inkMM[1].top()));
    // The bounds must match in size too, not only the ink.
    QVERIFY(near(boundsMM[0].width(), boundsMM[1].width()) && near(boundsMM[0].height(), boundsMM[1].height()));
}

// ---- PDF ----

namespace {

// Blank margin, in mm, round the item on every page.
constexpr double pdfMarginMM = 10.0;

// One page: the item's bounds with a margin all round, so that no line is cut at the page edge.
QString writePdf(const QString &path, JLGraphicsItemPatchbay &item, int resolution, double sceneScale)
{
    const QRectF b = item.boundingRect();
    // Item units per millimetre on the page: the writer's pixels per mm divided by the painter
    // scale. A 96 dpi item written at 1200 dpi with scale 12.5 gives about 3.78, which is the
    // item's own k.
    const double k = pixelsPerMM(resolution) / sceneScale;
    QPdfWriter writer(path);
    writer.setResolution(resolution);
    // Page size in mm: the item's bounds plus the margin on every side.
    writer.setPageSize(
        QPageSize(QSizeF(b.width() / k + 2 * pdfMarginMM, b.height() / k + 2 * pdfMarginMM), QPageSize::Millimeter));
    // Zero page margins keep the painter's origin at the page corner, so the translation below
    // places the item exactly.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // The scale is applied first, so the translation that follows is in item units.
    painter.scale(sceneScale, sceneScale);
    // Moves the top-left of the bounds to the margin.
    painter.translate(pdfMarginMM * k - b.left(), pdfMarginMM * k - b.top());
    item.paint(&painter, nullptr, nullptr);
    painter.end();
    return path;
}

// Word boxes of pdftotext -bbox, in points: (word, box).
QList<QPair<QString, QRectF>> pdfWords(const QString &pdf)
{
    bool ok = false;
    // With -bbox, pdftotext writes HTML with one word element per word, its box given in points;
    // "-" sends it to standard output.
    const QString html = QString::fromUtf8(
        JLTest::runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, {}, &ok));
    QList<QPair<QString, QRectF>> words;
    // Captures xMin, yMin, xMax, yMax and the word's text.
    const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(5),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

} // namespace

// A 100 mm strip, written at 300 dpi, read back by poppler: page size and the frame's sides.
void TestRender::pdfStripMeasuresInMillimetres()
{
    Shape shape;
    shape.rows = 1;
    // Five 20 mm columns make a 100 mm strip.
    shape.columns = QStringLiteral("SSSSS");
    auto patchbay = makePatchbay(shape);
    Options options;
    options.mainGuides = false;
    // With sockets and main guides off, the item is the 10 mm strip and its 2 mm gap: 12 mm tall
    // and 100 mm wide.
    options.sockets = false;
    auto item = makeItem(patchbay.get(), options, 300);
    QTemporaryDir dir;
    const QString pdf = writePdf(dir.filePath(QStringLiteral("strip.pdf")), *item, 300, 1.0);

    bool ok = false;
    // pdfinfo reports the page size in points.
    const QString info = QString::fromUtf8(JLTest::runProgram(QStringLiteral("pdfinfo"), {pdf}, {}, &ok));
    QVERIFY(ok);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    QVERIFY(size.hasMatch());
    // QPageSize keeps custom sizes in whole points: half a point is 0.18 mm
    QVERIFY(qAbs(size.captured(1).toDouble() * 25.4 / 72 - (100 + 2 * pdfMarginMM)) < 0.18);
    QVERIFY(qAbs(size.captured(2).toDouble() * 25.4 / 72 - (12 + 2 * pdfMarginMM)) < 0.18);

    // Rasterised at 20 dots per millimetre: the centres of the two sides lie 100 mm apart.
    const QString prefix = dir.filePath(QStringLiteral("strip"));
    // 508 dpi is 20 pixels per mm.
    JLTest::runProgram(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("508"), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), pdf, prefix},
                       {}, &ok);
    QVERIFY(ok);
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // The middle row of the page, 16 of 32 mm, lies 6 mm into the 10 mm strip. Lightness under 230
    // counts as line, so anti-aliased edges are included.
    const QList<QPair<int, int>> runs
        = runsInRow(page, page.height() / 2, [](const QColor &c) { return c.lightness() < 230; });
    QVERIFY(runs.size() >= 2);
    // The first and last runs are the strip's sides; any runs between them are ignored.
    const double left = (runs.first().first + runs.first().second) / 2.0;
    const double right = (runs.last().first + runs.last().second) / 2.0;
    // Pixel distance between the two centres, divided by 20 px per mm.
    const double widthMM = (right - left) / 20.0;
    QVERIFY2(qAbs(widthMM - 100) <= 0.1, qPrintable(QString::number(widthMM)));
}

// An item drawn for the screen and printed through a scaled painter writes its title as large as an
// item made for the printer itself.
void TestRender::pdfTextKeepsItsSizeOnAnotherResolution()
{
    auto patchbay = makePatchbay(Shape());
    patchbay->properties()->patchName = QStringLiteral("Drums");
    Options titled;
    titled.titles = true;
    QTemporaryDir dir;
    // Laid out for 1200 dpi and written at 1200 dpi with no scale.
    auto native = makeItem(patchbay.get(), titled, 1200);
    // Laid out for 96 dpi and written at 1200 dpi with scale 1200 / 96 = 12.5.
    auto screen = makeItem(patchbay.get(), titled, 96);
    const auto direct = pdfWords(writePdf(dir.filePath(QStringLiteral("direct.pdf")), *native, 1200, 1.0));
    const auto scaled = pdfWords(writePdf(dir.filePath(QStringLiteral("scaled.pdf")), *screen, 1200, 1200 / 96.0));
    QVERIFY(!direct.isEmpty());
    // Both PDFs must hold the same words in the same order.
    QCOMPARE(direct.size(), scaled.size());
    for (int i = 0; i < direct.size(); ++i) {
        QCOMPARE(direct.at(i).first, scaled.at(i).first);
        const QRectF a = direct.at(i).second;
        const QRectF b = scaled.at(i).second;
        // Heights must agree within half a point; widths get the wider tolerance of 1.5 points.
        QVERIFY2(qAbs(a.height() - b.height()) < 0.5 && qAbs(a.width() - b.width()) < 1.5,
                 qPrintable(QStringLiteral("%1: %2 x %3 pt against %4 x %5 pt")
                                .arg(direct.at(i).first)
                                .arg(a.width())
                                .arg(a.height())
                                .arg(b.width())
                                .arg(b.height())));
    }
    // The third word, because the title begins with the order number 0 and a "|" before the name.
    const QRectF drums = direct.at(2).second;
    QCOMPARE(direct.at(2).first, QStringLiteral("Drums"));
    QVERIFY(drums.height() > 12 && drums.height() < 22); // a 14-point line
}

namespace {

// The words of the item's drawing in a PDF, in reading order, with their boxes in the item's millimetres.
QList<QPair<QString, QRectF>> printedWords(JLGraphicsItemPatchbay &item, int resolution)
{
    // A temporary directory; it is removed, PDF included, when the function returns.
    QTemporaryDir dir;
    QList<QPair<QString, QRectF>> words
        = pdfWords(writePdf(dir.filePath(QStringLiteral("words.pdf")), item, resolution, 1.0));
    // The top-left of the bounds in mm. Adding it maps page millimetres back to item millimetres.
    const QPointF topLeft = item.boundingRect().topLeft() / pixelsPerMM(resolution);
    for (auto &word : words) {
        const QRectF &box = word.second;
        // Points to mm, then minus the page margin and plus the bounds' offset, which gives item
        // millimetres.
        word.second = QRectF(box.topLeft() * 25.4 / 72, box.size() * 25.4 / 72)
                          .translated(topLeft - QPointF(pdfMarginMM, pdfMarginMM));
    }
    // Reading order: by top edge rounded to 0.1 mm, then left to right. stable_sort keeps
    // pdftotext's order for words that tie on both.
    std::stable_sort(words.begin(), words.end(), [](const auto &a, const auto &b) {
        const int lineA = qRound(a.second.top() * 10);
        const int lineB = qRound(b.second.top() * 10);
        return lineA != lineB ? lineA < lineB : a.second.left() < b.second.left();
    });
    return words;
}

// Keeps only the word strings, in the given order.
QStringList texts(const QList<QPair<QString, QRectF>> &words)
{
    QStringList list;
    for (const auto &word : words)
        list << word.first;
    return list;
}

} // namespace

void TestRender::printedSocketTexts_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<bool>("byRow");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<QStringList>("words");

    Shape jack;
    // SSGSS is four sockets and a gap column per row, each column 12 mm wide.
    jack.columns = QStringLiteral("SSGSS");
    jack.columnWidth = 12;
    Shape data = jack;
    data.type = QStringLiteral("Data");
    Shape panel;
    panel.type = QStringLiteral("Termination Panel");
    panel.rows = 1;
    panel.columns = QStringLiteral("SSS");
    // A normalling mark placed between the two rows; in reading order it falls between the first
    // row's numbers and the second's.
    const QString nm = QStringLiteral("NM");
    QTest::newRow("numbered across the patchbay")
        << jack << false << 0 << 0 << QStringList {"1", "2", "3", "4", nm, "5", "6", "7", "8"};
    QTest::newRow("numbered by row, with zero")
        << jack << true << 1 << 0 << QStringList {"01", "02", "03", "04", nm, "01", "02", "03", "04"};
    QTest::newRow("data panel, project letters")
        << data << true << 4 << 5 << QStringList {"F1", "F2", "F3", "F4", nm, "G1", "G2", "G3", "G4"};
    QTest::newRow("termination panel labels")
        << panel << true << 0 << 0 << QStringList {"Generic", "Generic", "Generic", "(1)", "(2)", "(3)", "KICK"};
}

// Numbers, normalling marks and socket labels as they come out of a PDF.
void TestRender::printedSocketTexts()
{
    QFETCH(Shape, shape);
    QFETCH(bool, byRow);
    QFETCH(int, format);
    QFETCH(int, rowsBefore);
    QFETCH(QStringList, words);
    auto patchbay = makePatchbay(shape);
    JLPatchbayProperties *p = patchbay->properties();
    // Only shapes with more than one row have a normalling row to write into.
    if (p->rowsCount > 1)
        cellAt(p->patchbayData, 1, 0)->value = QStringLiteral("NM");
    // The third socket of the first row, set for every shape.
    p->socketsDetails[0][2].socketLabel = QStringLiteral("KICK");
    auto item = makeItem(patchbay.get(), Options(), 600, rowsBefore);
    // Changed after the item is built; the numbers follow the settings at paint time.
    settings->setNumberSocketsByRow(byRow);
    settings->setSocketsNumberingFormat(static_cast<JLPatchbaySocketNumberingFormat>(format));
    const QStringList printed = texts(printedWords(*item, 600));
    // Restored before QCOMPARE, which returns on failure.
    settings->setNumberSocketsByRow(true);
    settings->setSocketsNumberingFormat(JLPatchbaySocketNumberingFormat::OneToX);
    QCOMPARE(printed, words);
}

void TestRender::normallingMarksPosition_data()
{
    QTest::addColumn<bool>("sockets");
    QTest::newRow("under the socket row") << true;
    QTest::newRow("under the strip, without sockets") << false;
}

// The marks are centred in the band from the socket row (or the strip) down to the next row's gap.
void TestRender::normallingMarksPosition()
{
    QFETCH(bool, sockets);
    auto patchbay = makePatchbay(Shape());
    // Grid row 1, column 1: the band under the first row, second column, whose centre is at 30 mm.
    cellAt(patchbay->properties()->patchbayData, 1, 1)->value = QStringLiteral("NM");
    Options options;
    options.sockets = sockets;
    auto item = makeItem(patchbay.get(), options, 600);
    const auto words = printedWords(*item, 600);
    const QStringList printed = texts(words);
    QCOMPARE(printed.count(QStringLiteral("NM")), 1);
    const QRectF box = words.at(printed.indexOf(QStringLiteral("NM"))).second;
    // Top of the band: below the 10 mm strip, or, when sockets show, below the 2 mm to the hole
    // and the 6 mm hole as well.
    const double top = sockets ? 10 + 2 + 6 : 10;
    // The band is the arrow's height plus the 2 mm gap, and the mark sits at its middle.
    const double centre = top + (normallingBandMM(600) + 2) / 2;
    QVERIFY2(qAbs(box.center().y() - centre) < 0.5, qPrintable(QString::number(box.center().y())));
    QVERIFY(qAbs(box.center().x() - 30) < 0.5);
}

// ---- Damaged records ----

namespace {

// Sizes of every map and row a record holds, so a comparison shows whether painting added or
// removed any entry.
struct MapSizes
{
    QList<qsizetype> sizes;
    bool operator==(const MapSizes &other) const { return sizes == other.sizes; }
};

MapSizes mapSizes(const JLPatchbayProperties &p)
{
    MapSizes m;
    // The main grid and the four notes grids, in a fixed order. A missing grid records −1.
    for (const JLPatchbayData *grid :
         {p.patchbayData, p.notesTopData, p.notesBottomData, p.notesLeftData, p.notesRightData}) {
        if (!grid) {
            m.sizes << -1;
            continue;
        }
        // Then the row maps of cells, vertical borders and horizontal borders, row by row.
        m.sizes << grid->cells.size() << grid->vBorders.size() << grid->hBorders.size();
        for (const auto &row : grid->cells)
            m.sizes << row.size();
        for (const auto &row : grid->vBorders)
            m.sizes << row.size();
        for (const auto &row : grid->hBorders)
            m.sizes << row.size();
    }
    // Socket details come last: their row count, then each row's size.
    m.sizes << p.socketsDetails.size();
    for (const auto &row : p.socketsDetails)
        m.sizes << row.size();
    return m;
}

// Frees the cells and the grid, then nulls the caller's pointer so the record reads as having no
// grid.
void dropGrid(JLPatchbayData *&grid)
{
    grid->deleteAllCells();
    delete grid;
    grid = nullptr;
}

} // namespace

void TestRender::paintingOnlyReadsTheRecord_data()
{
    QTest::addColumn<QString>("damage");
    // Each damage is a row named by its string; the test branches on that name.
    for (const char *damage :
         {"split 0", "split -1", "split beyond the grid", "rows beyond the grid", "no grids", "one-row notes",
          "missing cells", "short socket lists", "non-finite sizes", "spans past the grid", "huge split"})
        QTest::newRow(damage) << QString::fromLatin1(damage);
}

void TestRender::paintingOnlyReadsTheRecord()
{
    QFETCH(QString, damage);
    Shape shape;
    shape.type = QStringLiteral("Termination Panel");
    // Two rows, each split into two lines, with side pads, so every notes grid and both socket
    // rows exist before the damage.
    shape.rows = 2;
    shape.split = 2;
    shape.padL = 3;
    shape.padR = 3;
    auto patchbay = makePatchbay(shape);
    JLPatchbayProperties *p = patchbay->properties();
    p->socketsDetails[0][0].socketType = JLPatchbaySocketType::XLR3Male;
    // A socket type cast from a plain number rather than one of the named types.
    p->socketsDetails[1][1].socketType = static_cast<JLPatchbaySocketType>(119);
    // With split 2, grid row 2 is the band between the two rows.
    cellAt(p->patchbayData, 2, 0)->value = QStringLiteral("↕");
    if (damage == QLatin1String("split 0")) {
        p->rowSplitInto = 0;
    } else if (damage == QLatin1String("split -1")) {
        p->rowSplitInto = -1;
    } else if (damage == QLatin1String("split beyond the grid")) {
        // A split larger than the number of rows the grid has.
        p->rowSplitInto = 7;
    } else if (damage == QLatin1String("huge split")) {
        p->rowSplitInto = std::numeric_limits<int>::max();
    } else if (damage == QLatin1String("rows beyond the grid")) {
        // A rowsCount far larger than the grid holds.
        p->rowsCount = std::numeric_limits<int>::max();
    } else if (damage == QLatin1String("no grids")) {
        dropGrid(p->patchbayData);
        dropGrid(p->notesTopData);
        dropGrid(p->notesBottomData);
        dropGrid(p->notesLeftData);
        dropGrid(p->notesRightData);
    } else if (damage == QLatin1String("one-row notes")) {
        // Frees the second row of the top notes, then removes it, leaving one row where two are
        // drawn.
        qDeleteAll(p->notesTopData->cells.value(1));
        p->notesTopData->cells.remove(1);
        p->notesTopData->rows = 1;
    } else if (damage == QLatin1String("missing cells")) {
        // Deletes one main cell and removes its entry, then removes the whole fourth row of the
        // left notes grid.
        delete p->patchbayData->cells[0][1];
        p->patchbayData->cells[0].remove(1);
        qDeleteAll(p->notesLeftData->cells.value(3));
        p->notesLeftData->cells.remove(3);
    } else if (damage == QLatin1String("short socket lists")) {
        // Empties the socket map, then puts one entry in row 1, so row 0 is missing and row 1 is
        // short.
        p->socketsDetails.clear();
        p->socketsDetails[1][0].socketLabel = QStringLiteral("only one");
    } else if (damage == QLatin1String("non-finite sizes")) {
        // Non-finite font size and rotation, with auto-fit on the first cell.
        p->holeFontSize = std::numeric_limits<float>::quiet_NaN();
        p->socketsRotateDegree = std::numeric_limits<float>::infinity();
        cellAt(p->patchbayData, 0, 0)->autoFitText = true;
        cellAt(p->patchbayData, 0, 0)->value = QStringLiteral("KICK");
    } else if (damage == QLatin1String("spans past the grid")) {
        JLPatchbayCell *anchor = cellAt(p->patchbayData, 0, 0);
        // Spans of 50 from the first cell, far past the grid, with text and a bracket line over
        // them; the top notes get a span of 9 as well.
        anchor->rowSpan = 50;
        anchor->colSpan = 50;
        anchor->value = QStringLiteral("KICK");
        anchor->bracketLine = true;
        cellAt(p->notesTopData, 0, 1)->colSpan = 9;
    }
    // Sizes are taken after the damage, so the comparison sees only what painting does.
    const MapSizes before = mapSizes(*p);
    JLGraphicsPrintOptions options;
    options.showNotes = true;
    options.showTitles = true;
    options.showSocketGuides = true;
    // Notes, title and socket guides are on, so every part of the record is visited.
    JLGraphicsItemPatchbay item(settings, patchbay.get(), options, 96, 0);
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item.paint(&painter, nullptr, nullptr);
    painter.end();
    // Painting leaves every map and row the same size, which shows it only reads the record.
    QVERIFY(mapSizes(*p) == before);
    // The bounds stay finite whatever the damage.
    QVERIFY(std::isfinite(item.boundingRect().height()));
}

void TestRender::malformedFixturesPaint()
{
    const QDir fixtures(JLTest::dataPath(QStringLiteral("projects")));
    // Every XML file in the fixtures directory, in name order.
    const QStringList files = fixtures.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    int painted = 0;
    for (const QString &name : files) {
        QFile file(fixtures.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        JLJackloomProjectXMLParser parser(settings, QString::fromUtf8(file.readAll()));
        // Files the parser rejects are skipped.
        if (!parser.isValid())
            continue;
        parser.projectProperties();
        for (JLPatchbayProperties *record : parser.patchbays()) {
            JLPatchbay patchbay(settings, record);
            // Each patchbay is painted twice: plain at 96 dpi, and with titles, notes, socket
            // guides and no gaps at 600 dpi.
            for (const bool everything : {false, true}) {
                JLGraphicsPrintOptions options;
                options.showTitles = everything;
                options.showNotes = everything;
                options.showSocketGuides = everything;
                options.noGaps = everything;
                JLGraphicsItemPatchbay item(settings, &patchbay, options, everything ? 600 : 96, 0);
                QImage image(300, 300, QImage::Format_ARGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                item.paint(&painter, nullptr, nullptr);
                ++painted;
            }
        }
    }
    // More than ten paintings shows that the fixtures really yielded patchbays.
    QVERIFY(painted > 10);
}

// Ten thousand rows of a thousand sockets can come from a file but never from a grid: the item draws no
// more sockets than a grid can hold cells, so showing it whole takes moments, not minutes.
void TestRender::socketCountBoundedByTheCellLimit()
{
    Shape shape;
    // 10000 rows × 1000 sockets, each 1 mm wide.
    shape.rows = 10000;
    shape.columns = QString(1000, QLatin1Char('S'));
    shape.columnWidth = 1;
    auto patchbay = makePatchbay(shape);
    Options plain;
    // No normalling, so each row is 20 mm.
    plain.normalling = false;
    // 25.4 dpi is one pixel per mm.
    auto item = makeItem(patchbay.get(), plain, 25.4);
    // Rows drawn: 100000 cells spread over 1000 columns gives 100 rows.
    const int drawnRows = 100000 / 1000;
    // 100 rows × 20 mm = 2000 mm.
    QVERIFY2(qAbs(item->getPatchbayTotalHeightInMM(nullptr).height() - drawnRows * 20.0) < 1e-6,
             qPrintable(QString::number(item->getPatchbayTotalHeightInMM(nullptr).height())));
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(paperColor);
    QPainter painter(&image);
    const QRectF b = item->boundingRect();
    // Scales the whole bounds into 200 × 200 pixels, so the full item is painted in one call.
    painter.scale(200 / b.width(), 200 / b.height());
    painter.translate(-b.topLeft());
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    // Something must have been drawn.
    QVERIFY(!inkBox(image, paperColor).isEmpty());
}

QTEST_MAIN(TestRender)

#include "tst_render.moc"
