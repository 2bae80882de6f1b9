// Page layout of printed pieces, in millimetres: which pieces exist, where they go and on which page.
#include "jlprintpagination.h"

#include <QtTest>

#include <cmath>

using Request = JLPrintPagination::Request;
using Result = JLPrintPagination::Result;

// Checks the pure page-layout calculation with no application object: each test builds a Request
// in millimetres, passes it once through JLPrintPagination::paginate, and compares the pages and
// placements that come back. The request helper fills in the paint area, the pieces and the
// dialog's default slice advance, and each case then sets only the options it covers. The data
// table for the layout test checks painted page numbers, each page's source x, each placement's
// position and the total page count. Other tests check the diagonal rotation, the overview
// geometry, that every page copies a source of the page's size, and that unusable input stays
// bounded.
Q_DECLARE_METATYPE(JLPrintPagination::Request)

namespace {

// The dialog's default slice advance: 0.8 as a single-precision value.
const double defaultOverlap = double(0.8f);

// Builds a request that uses only the paint size and the pieces; every other field keeps the
// Request default, so each data row sets the options it tests.
Request request(const QSizeF &paint, const QList<QRectF> &pieces)
{
    Request r;
    r.paintSizeMM = paint;
    r.piecesMM = pieces;
    r.pageOverlap = defaultOverlap;
    return r;
}

QList<QRectF> repeated(const QRectF &piece, int count)
{
    return QList<QRectF>(count, piece);
}

// The 1e-3 mm tolerance absorbs rounding from the single-precision advance and from the scene
// arithmetic, while still telling apart positions a tenth of a millimetre apart.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-3;
}

QString describe(const QList<double> &values)
{
    QStringList texts;
    for (const double value : values)
        texts << QString::number(value, 'g', 10);
    return texts.join(QLatin1String(", "));
}

// The size is checked before the index loop so that the loop never reads past the shorter list;
// the message prints both lists in full, at ten significant digits, so a mismatch can be seen at
// once.
void compareNear(const QList<double> &actual, const QList<double> &expected)
{
    const QString message = QStringLiteral("actual [%1], expected [%2]").arg(describe(actual), describe(expected));
    QVERIFY2(actual.size() == expected.size(), qPrintable(message));
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(near(actual.at(i), expected.at(i)), qPrintable(message));
}

} // namespace

class TestPrintPagination : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void diagonalPages();
    void overviewPage();
    void sameSizeTargets();
    void unusableInput_data();
    void unusableInput();
};

// Columns: the request; then the numbers of the painted pages, the scene x of each painted page's
// source, the placement tops and left edges, and the page count of the whole job.
void TestPrintPagination::layout_data()
{
    QTest::addColumn<Request>("input");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<double>>("sourceXs");
    QTest::addColumn<QList<double>>("tops");
    QTest::addColumn<QList<double>>("lefts");
    QTest::addColumn<int>("pageCount");

    const QSizeF a4Landscape(297.0, 210.0);

    // Pieces are stacked at a 60 mm pitch, 50 mm tall plus a 10 mm gap, with the first top at 1
    // mm; the source x of -10 follows the pieces' own left edge.
    QTest::newRow("all patchbays: two share a page, 10 mm gaps from 1 mm")
        << request(a4Landscape, repeated(QRectF(-10, 0, 220, 50), 2)) << QList<int> {1} << QList<double> {-10}
        << QList<double> {1, 61} << QList<double> {0, 0} << 1;

    // On a page 190 mm tall, tops 1, 91 and 181 put the third piece past the page height, so it
    // starts page 2.
    QTest::newRow("all patchbays: third piece goes on the next page")
        << request(QSizeF(277, 190), repeated(QRectF(0, 0, 200, 80), 3)) << QList<int> {1, 2} << QList<double> {0, 0}
        << QList<double> {1, 91, 181} << QList<double> {0, 0, 0} << 2;

    // These two rows bracket the fit test: the same two pieces share a 120.5 mm page but not a 120
    // mm one.
    QTest::newRow("heights summing exactly to the page height do not share")
        << request(QSizeF(277, 120), repeated(QRectF(0, 0, 200, 50), 2)) << QList<int> {1, 2} << QList<double> {0, 0}
        << QList<double> {1, 61} << QList<double> {0, 0} << 2;

    QTest::newRow("heights a little under the page height share")
        << request(QSizeF(277, 120.5), repeated(QRectF(0, 0, 200, 50), 2)) << QList<int> {1} << QList<double> {0}
        << QList<double> {1, 61} << QList<double> {0, 0} << 1;

    // At an advance of 0.8, slices step 400 mm across a 500 mm page, giving 0 and 400; a third
    // slice at 800 would run past the 1200 mm piece, so it is capped at 1200 - 500 = 700.
    QTest::newRow("wide piece sliced at 80 percent, last capped")
        << request(QSizeF(500, 700), {QRectF(0, 0, 1200, 100)}) << QList<int> {1, 2, 3} << QList<double> {0, 400, 700}
        << QList<double> {1} << QList<double> {0} << 3;

    // 297 * 0.8 is about 237.6, which is past the cap of 500 - 297 = 203, so the second slice
    // starts at 203 and there are only two.
    QTest::newRow("500 mm patchbay on A4 landscape at 20 percent overlap")
        << request(a4Landscape, {QRectF(0, 0, 500, 60)}) << QList<int> {1, 2} << QList<double> {0, 203}
        << QList<double> {1} << QList<double> {0} << 2;

    QTest::newRow("piece exactly the page width is not sliced")
        << request(QSizeF(500, 700), {QRectF(0, 0, 500, 100)}) << QList<int> {1} << QList<double> {0}
        << QList<double> {1} << QList<double> {0} << 1;

    // A 501 mm piece needs a second slice, and the cap of 501 - 500 = 1 places it 1 mm along.
    QTest::newRow("piece one wider than the page is sliced")
        << request(QSizeF(500, 700), {QRectF(0, 0, 501, 100)}) << QList<int> {1, 2} << QList<double> {0, 1}
        << QList<double> {1} << QList<double> {0} << 2;

    Request noOverlap = request(QSizeF(500, 700), {QRectF(0, 0, 1200, 100)});
    noOverlap.pageOverlap = 1.0;
    QTest::newRow("no overlap: slices touch, last capped")
        << noOverlap << QList<int> {1, 2, 3} << QList<double> {0, 500, 700} << QList<double> {1} << QList<double> {0}
        << 3;

    Request samePage = request(QSizeF(500, 700), {QRectF(-10, 0, 1200, 100)});
    samePage.samePage = true;
    // On the same page each slice is stacked 110 mm lower and shifted left by its own source
    // offset, 0, 400 and 800, so each one shows its own part of the piece.
    QTest::newRow("same page: three shifted slices on one page")
        << samePage << QList<int> {1} << QList<double> {-10} << QList<double> {1, 111, 221}
        << QList<double> {0, -400, -800} << 1;

    Request samePageExact = request(QSizeF(500, 700), {QRectF(0, 0, 500, 100)});
    samePageExact.samePage = true;
    QTest::newRow("same page: a piece as wide as the page is one slice")
        << samePageExact << QList<int> {1} << QList<double> {0} << QList<double> {1} << QList<double> {0} << 1;

    Request samePageTall = request(QSizeF(500, 250), {QRectF(0, 0, 1200, 100)});
    samePageTall.samePage = true;
    // A page 250 mm tall holds the slices at tops 1 and 111 but not the one at 221, which ends at
    // 321, so the job takes two pages.
    QTest::newRow("same page: slices that do not fit by height go on more pages")
        << samePageTall << QList<int> {1, 2} << QList<double> {0, 0} << QList<double> {1, 111, 221}
        << QList<double> {0, -400, -800} << 2;

    Request label = request(QSizeF(100, 29), repeated(QRectF(-10, 0, 90, 10), 3));
    label.labelPrinter = true;
    label.samePage = true;
    // With the label printer on, tops start at 0 and step by the piece height alone, and each
    // strip gets a page of its own even though samePage is set.
    QTest::newRow("label printer: one strip per page, no gaps")
        << label << QList<int> {1, 2, 3} << QList<double> {-10, -10, -10} << QList<double> {0, 10, 20}
        << QList<double> {0, 0, 0} << 3;

    Request noGaps = request(a4Landscape, repeated(QRectF(0, 0, 200, 50), 3));
    noGaps.noGaps = true;
    QTest::newRow("no gaps: pieces touch from the top")
        << noGaps << QList<int> {1} << QList<double> {0} << QList<double> {0, 50, 100} << QList<double> {0, 0, 0} << 1;

    Request diagonal = request(QSizeF(500, 700), {QRectF(0, 0, 800, 50), QRectF(0, 0, 300, 50)});
    diagonal.diagonal = true;
    QTest::newRow("diagonal: no slicing, a page per piece")
        << diagonal << QList<int> {1, 2} << QList<double> {0, 0} << QList<double> {1, 61} << QList<double> {0, 0} << 2;

    Request overview = request(a4Landscape, repeated(QRectF(-10, 0, 600, 50), 5));
    overview.overview = true;
    // The overview's source is the scene rectangle grown by half a millimetre on each side, which
    // gives -10.5 here.
    QTest::newRow("overview: one page whatever the pieces")
        << overview << QList<int> {1} << QList<double> {-10.5} << QList<double> {1, 61, 121, 181, 241}
        << QList<double> {0, 0, 0, 0, 0} << 1;

    Request range = request(QSizeF(277, 190), repeated(QRectF(0, 0, 200, 100), 5));
    range.pageFrom = 2;
    range.pageTo = 3;
    // Pieces 100 mm tall with a 10 mm gap fit one to a page of 190 mm, so there are five pages;
    // only pages 2 and 3 are painted, but pageCount still counts all five.
    QTest::newRow("page range 2 to 3 of 5")
        << range << QList<int> {2, 3} << QList<double> {0, 0} << QList<double> {1, 111, 221, 331, 441}
        << QList<double> {0, 0, 0, 0, 0} << 5;

    Request slicedRange = request(QSizeF(500, 150), {QRectF(0, 0, 1200, 100), QRectF(0, 0, 100, 100)});
    slicedRange.pageFrom = 3;
    slicedRange.pageTo = 4;
    // The wide piece takes pages 1 to 3 as slices at 0, 400 and 700, and the short piece takes
    // page 4; the range 3 to 4 therefore paints the last slice and the second piece.
    QTest::newRow("every slice has a page number of its own")
        << slicedRange << QList<int> {3, 4} << QList<double> {700, 0} << QList<double> {1, 111} << QList<double> {0, 0}
        << 4;

    QTest::newRow("nothing ticked: no page, the sheet stays blank")
        << request(a4Landscape, {}) << QList<int> {} << QList<double> {} << QList<double> {} << QList<double> {} << 0;
}

void TestPrintPagination::layout()
{
    QFETCH(Request, input);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<double>, sourceXs);
    QFETCH(QList<double>, tops);
    QFETCH(QList<double>, lefts);
    QFETCH(int, pageCount);

    // All the expected columns are compared against this one result, so each row tests pages,
    // placements and page count together.
    const Result result = JLPrintPagination::paginate(input);

    QList<int> actualNumbers;
    QList<double> actualSourceXs;
    for (const JLPrintPagination::Page &page : result.pages) {
        actualNumbers << page.number;
        actualSourceXs << page.sourceMM.x();
    }
    QList<double> actualTops;
    QList<double> actualLefts;
    for (const JLPrintPagination::Placement &placement : result.placements) {
        actualTops << placement.positionMM.y();
        actualLefts << placement.positionMM.x();
    }
    QCOMPARE(actualNumbers, numbers);
    compareNear(actualSourceXs, sourceXs);
    compareNear(actualTops, tops);
    compareNear(actualLefts, lefts);
    QCOMPARE(result.pageCount, pageCount);
}

void TestPrintPagination::diagonalPages()
{
    Request input = request(QSizeF(500, 700), {QRectF(0, 0, 800, 50)});
    input.diagonal = true;
    const Result result = JLPrintPagination::paginate(input);
    QCOMPARE(result.pages.size(), 1);
    const JLPrintPagination::Page &page = result.pages.first();
    // The angle agrees with atan(700 / 500), the slope of the page's diagonal; comparing the text
    // at two decimals avoids an exact floating-point match.
    QCOMPARE(QString::number(page.rotationDegrees, 'f', 2), QStringLiteral("54.46"));
    // The whole piece with its gap goes onto the page, unclipped; the rotation takes it along the diagonal.
    QCOMPARE(page.sourceMM, QRectF(0, 1, 800, 60));
    QCOMPARE(page.targetMM, QRectF(0, 0, 800, 60));
    QCOMPARE(page.shiftXMM, 30.0);
}

void TestPrintPagination::overviewPage()
{
    Request input = request(QSizeF(297, 210), repeated(QRectF(-10, -10, 600, 50), 4));
    input.overview = true;
    const Result result = JLPrintPagination::paginate(input);
    QCOMPARE(result.pages.size(), 1);
    const JLPrintPagination::Page &page = result.pages.first();
    // The whole paint area, from its own origin: content starts at the margin, not twice the margin.
    QCOMPARE(page.targetMM, QRectF(0, 0, 297, 210));
    // The scene spans both axes from the pieces' -10 origin; its height of 231 holds the four
    // stacked pieces with their gaps.
    QCOMPARE(result.sceneRectMM, QRectF(-10, -10, 600, 231));
    QCOMPARE(page.sourceMM, result.sceneRectMM.adjusted(-0.5, -0.5, 0.5, 0.5));
}

// Outside the overview each page copies the scene at its own size, starting at the paint area's origin.
void TestPrintPagination::sameSizeTargets()
{
    const Result result = JLPrintPagination::paginate(request(QSizeF(277, 190), {QRectF(0, 0, 1000, 400)}));
    QVERIFY(!result.pages.isEmpty());
    for (const JLPrintPagination::Page &page : result.pages) {
        QCOMPARE(page.targetMM.topLeft(), QPointF(0, 0));
        QCOMPARE(page.targetMM.size(), page.sourceMM.size());
        // Every page of a sliced job must cover the full paint area, including the last capped
        // slice, so that pages are never scaled differently.
        QCOMPARE(page.targetMM.size(), QSizeF(277, 190));
    }
}

void TestPrintPagination::unusableInput_data()
{
    QTest::addColumn<Request>("input");
    QTest::addColumn<int>("maximumPages");

    const QList<QRectF> wide {QRectF(0, 0, 1200, 100)};
    // A maximum of zero means the input must yield no pages, no placements and a page count of
    // zero, rather than looping or painting garbage.
    QTest::newRow("margins wider than the page") << request(QSizeF(-20, 190), wide) << 0;
    QTest::newRow("no height left") << request(QSizeF(277, 0), wide) << 0;
    QTest::newRow("not a number") << request(QSizeF(qQNaN(), 190), wide) << 0;
    Request stuck = request(QSizeF(277, 190), wide);
    stuck.pageOverlap = 0.0;
    // An advance of zero would never move past the first slice; the test expects no output at all
    // instead of an endless slicing loop.
    QTest::newRow("no slice advance") << stuck << 0;
    QTest::newRow("infinite piece") << request(QSizeF(277, 190), {QRectF(0, 0, qInf(), 100)}) << 0;
    Request huge = request(QSizeF(1, 1), {QRectF(0, 0, 1e12, 0.1)});
    huge.samePage = true;
    // For the huge pieces, 1000 is only an upper bound: the result may be cut short but must stay
    // finite and small.
    QTest::newRow("absurdly wide piece on a tiny page") << huge << 1000;
    QTest::newRow("absurdly wide piece, sliced pages") << request(QSizeF(1, 1), {QRectF(0, 0, 1e12, 0.1)}) << 1000;
}

void TestPrintPagination::unusableInput()
{
    QFETCH(Request, input);
    QFETCH(int, maximumPages);
    const Result result = JLPrintPagination::paginate(input);
    QVERIFY(result.pages.size() <= maximumPages);
    QVERIFY(result.placements.size() <= maximumPages);
    // pageCount is checked only for the rows that must give nothing, since the bounded rows may
    // report more pages than they build.
    if (maximumPages == 0)
        QCOMPARE(result.pageCount, 0);
}

// No QApplication is created, since pagination needs only geometry and no widgets or printer.
QTEST_APPLESS_MAIN(TestPrintPagination)
#include "tst_printpagination.moc"
