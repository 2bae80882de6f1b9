// The clipboard forms on their own: the payload stream and its reader of hostile bytes, the HTML cell
// element, the HTML table reader with its limits, and the plain-text lines.
#include "editortesthelpers.h"

#include "jlclipboardhtmldocument.h"
#include "jljackloomcommon.h"
#include "jlpatchbayclipboardforms.h"

#include <QDataStream>
#include <QImage>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using EditorTestHelpers::GridCopy;
using EditorTestHelpers::lineStyle;

namespace {

// A 3 x 3 grid with every kind of content: a merged 2 x 2 block, a picture, fonts, colours in several
// specs and edges on the block's outline.
JLPatchbaySnapshot sampleGrid()
{
    // The sample is built straight into the grid, with no table around it, so the readers and
    // writers can be tested directly.
    JLPatchbaySnapshot sample;
    JLPatchbayData &grid = sample.grid();
    grid.rows = 3;
    grid.cols = 3;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            auto *cell = new JLPatchbayCell;
            cell->value = QStringLiteral("r%1c%2").arg(row).arg(col);
            grid.cells[row][col] = cell;
        }
    }
    JLPatchbayCell *anchor = grid.cells[0][0];
    // A 2 x 2 merge. Its three covered cells are hidden, as the readers require.
    anchor->rowSpan = 2;
    anchor->colSpan = 2;
    grid.cells[0][1]->visible = false;
    grid.cells[1][0]->visible = false;
    grid.cells[1][1]->visible = false;
    // DejaVu Serif at 11pt, bold and italic, with underline added below.
    anchor->font = QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold, true);
    anchor->font.setUnderline(true);
    // The text colour is given in HSV and the background in RGB, so a round trip must keep each
    // colour spec.
    anchor->textColor = QColor::fromHsv(120, 200, 100);
    anchor->backColor = QColor(255, 165, 0);
    anchor->wordWrap = true;
    anchor->bracketLine = true;
    anchor->bracketLineStyle = JLPatchbayCellBracketLineStyle::bracketLineUpDown;
    anchor->textOrientation = JLPatchbayCellOrientation::VerticalStackedLeftToRight;
    anchor->autoFitText = true;
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    grid.cells[2][1]->format = QStringLiteral("ImageCell");
    grid.cells[2][1]->value = picture;
    // A null value and, just below, an invalid colour must both survive a round trip.
    grid.cells[2][2]->value = QVariant();
    grid.cells[0][2]->textColor = QColor();
    const JLPatchbayBorderStyle bold = lineStyle(2.0, Qt::darkGreen, Qt::DashLine);
    // The bold dashed edges run along the block's outline: the left and right edges on rows 0 and
    // 1, and the top and bottom edges under columns 0 and 1.
    for (int i = 0; i < 2; ++i) {
        grid.vBorders[i][0] = bold;
        grid.vBorders[i][2] = bold;
        grid.hBorders[0][i] = bold;
        grid.hBorders[2][i] = bold;
    }
    // Row index 3 is the bottom edge of the last of three rows.
    grid.hBorders[3][2] = lineStyle(1.0, Qt::red, Qt::DotLine);
    return sample;
}

QByteArray samplePayload()
{
    return JLPatchbayClipboardForms::writePayload(sampleGrid().grid());
}

// A hand-made payload: rows and cols, then per cell the fields that make() writes, then the edges.
class PayloadBuilder
{
public:
    // The counts are written first, through a QDataStream over `bytes`, in the same order the
    // reader takes them.
    PayloadBuilder(qint32 rows, qint32 cols)
        : out(&bytes, QIODevice::WriteOnly)
    {
        out << rows << cols;
    }
    void cell(qint32 rowSpan = 1, qint32 colSpan = 1, const QString &format = QStringLiteral("text"),
              const QVariant &value = QStringLiteral("x"), qint32 bracketStyle = 0, qint32 orientation = 0,
              qint32 alignment = 0x84)
    {
        // The per-cell field order is: spans, visible, text and back colours, format, value, font,
        // alignment, two flags, bracket style, orientation and a last flag.
        out << rowSpan << colSpan << true << QColor(Qt::black) << QColor(Qt::white) << format << value
            << QFont(QStringLiteral("DejaVu Sans"), 8) << alignment << false << false << bracketStyle << orientation
            << false;
    }
    // Each edge is written as enabled, width, colour and pen style.
    void edges(int count, double width = 1.0, qint32 penStyle = 1, bool enabled = false)
    {
        for (int i = 0; i < count; ++i)
            out << enabled << width << QColor(Qt::black) << penStyle;
    }
    QByteArray bytes;
    QDataStream out;
};

// A payload of rows x cols plain cells with all their edges, given a change to the first cell's fields.
QByteArray plainPayload(qint32 rows, qint32 cols)
{
    // There are rows * cols cells and 2 * (rows + 1) * (cols + 1) edges. For 2 x 3 that makes 6
    // cells and 24 edges. For 0 x 3 it makes no cells and 8 edges. For -2 x 3 both loops run zero
    // times, and only the counts are written.
    PayloadBuilder builder(rows, cols);
    for (int i = 0; i < rows * cols; ++i)
        builder.cell();
    builder.edges(2 * (rows + 1) * (cols + 1));
    return builder.bytes;
}

QString framedTable(const QString &cells)
{
    // The formatHtmlForClipboard framing is used so the reader meets the same header lines a real
    // copy writes.
    return JLJackloomCommon::formatHtmlForClipboard(QStringLiteral("<table>%1</table>").arg(cells));
}

} // namespace

Q_DECLARE_METATYPE(QVariant)

class TestClipboardForms : public QObject
{
    Q_OBJECT

private slots:
    void payloadRoundTrip();
    void payloadRepairsSpansAndValues();
    void hostilePayloads_data();
    void hostilePayloads();
    void mutatedPayloadsNeverBreakTheGrid();
    void cellElement_data();
    void cellElement();
    void htmlTableReadsTextsColoursFontsAndTopEdges();
    void hostileHtml_data();
    void hostileHtml();
    void htmlLoadsNoLocalFiles();
    void plainTextLines_data();
    void plainTextLines();
};

void TestClipboardForms::payloadRoundTrip()
{
    const JLPatchbaySnapshot sample = sampleGrid();
    const JLPatchbayData &grid = sample.grid();
    JLPatchbaySnapshot owned;
    JLPatchbayData &read = owned.grid();
    // The read grid must equal the sample in every field, including the picture, the HSV colour,
    // the invalid colour and the null value.
    QVERIFY(JLPatchbayClipboardForms::readPayload(JLPatchbayClipboardForms::writePayload(grid), read));
    JL_COMPARE_GRIDS(read, grid);
    JL_VERIFY_GRID_INVARIANTS(read, nullptr);
}

// Spans reaching outside, overlapping blocks, stored visibility that contradicts the spans, unknown
// enumeration values and unusable edge widths are mended, not refused.
void TestClipboardForms::payloadRepairsSpansAndValues()
{
    PayloadBuilder builder(2, 3);
    // The other five cells fall under this clipped anchor.
    builder.cell(5, 9); // anchor reaching far outside: clipped to 2 x 3
    // The out-of-range bracket style, orientation and alignment are all reset on a covered cell.
    // The expectations show 0, 0 and 0x84.
    builder.cell(1, 1, QStringLiteral("text"), QStringLiteral("covered"), 77, -4, 0x7fff0000);
    for (int i = 0; i < 4; ++i)
        builder.cell(2, 2);
    // There are 2 * 3 * 4 = 24 edges. The expectations show that the first 12 fill vBorders (3 x
    // 4) and the next 12 fill hBorders. Infinite widths, negative widths and an unknown pen style
    // all come back as a solid edge of width 1.
    builder.edges(12, qInf(), 99, true);
    builder.edges(12, -3.0, 1, true);
    JLPatchbaySnapshot owned;
    JLPatchbayData &read = owned.grid();
    QVERIFY(JLPatchbayClipboardForms::readPayload(builder.bytes, read));
    JL_VERIFY_GRID_INVARIANTS(read, nullptr);
    const JLPatchbayCell *anchor = read.cells[0][0];
    QCOMPARE(anchor->rowSpan, 2);
    QCOMPARE(anchor->colSpan, 3);
    const JLPatchbayCell *covered = read.cells[0][1];
    QVERIFY(!covered->visible);
    QCOMPARE(covered->rowSpan, 1);
    QCOMPARE(int(covered->bracketLineStyle), 0);
    QCOMPARE(int(covered->textOrientation), 0);
    QCOMPARE(int(covered->alignment), 0x84);
    QCOMPARE(read.vBorders[0][0].width, 1.0);
    QCOMPARE(read.vBorders[0][0].penStyle, Qt::SolidLine);
    // An edge inside the block is switched off, while the block's outer right edge at column 3
    // stays on.
    QVERIFY(!read.vBorders[0][1].enabled); // inside the block
    QVERIFY(read.vBorders[0][3].enabled);
    QCOMPARE(read.hBorders[0][0].width, 1.0);
}

void TestClipboardForms::hostilePayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    const QByteArray valid = samplePayload();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated in a cell") << valid.left(valid.size() / 3);
    // Five bytes short of the end cuts into the last edge.
    QTest::newRow("truncated in the edges") << valid.left(valid.size() - 5);
    // A single byte past a complete payload is enough for refusal.
    QTest::newRow("trailing bytes") << valid + QByteArray("\x01", 1);
    QTest::newRow("random bytes") << QByteArray::fromHex("00000002000000030a0b0c0d0e0f10111213");
    QTest::newRow("no rows") << plainPayload(0, 3);
    QTest::newRow("negative rows") << plainPayload(-2, 3);
    // The counts are declared, but only one cell and 2 * 2 * 2 = 8 edges follow, which is enough
    // data for a 1 x 1 grid only.
    auto header = [](qint32 rows, qint32 cols) {
        PayloadBuilder builder(rows, cols);
        builder.cell();
        builder.edges(8);
        return builder.bytes;
    };
    QTest::newRow("huge rows") << header(0x7fffffff, 1);
    // The product 65536 * 65536 is 2^32. In 32-bit arithmetic this wraps to 0.
    QTest::newRow("huge product") << header(0x10000, 0x10000);
    // A grid of 10000 x 11 has 110,000 cells.
    QTest::newRow("over the cell limit") << header(10000, 11);
    QTest::newRow("counts beyond the data") << header(100, 100);
    auto oneCell = [](const QString &format, const QVariant &value) {
        PayloadBuilder builder(1, 1);
        builder.cell(1, 1, format, value);
        builder.edges(8);
        return builder.bytes;
    };
    // Values that do not fit the cell's format are refused. These include a nested list, a number,
    // a picture in a text cell, text in a picture cell, and any value under an unknown format.
    QTest::newRow("value of a list") << oneCell(QStringLiteral("text"), QVariantList {QVariantList {1}});
    QTest::newRow("value of a number") << oneCell(QStringLiteral("text"), 42);
    QTest::newRow("picture in a text cell") << oneCell(QStringLiteral("text"), QImage(2, 2, QImage::Format_RGB32));
    QTest::newRow("text in a picture cell") << oneCell(QStringLiteral("ImageCell"), QStringLiteral("x"));
    QTest::newRow("text in an unknown format") << oneCell(QStringLiteral("Other"), QStringLiteral("x"));
    // Field offsets within the one-cell payload: 8 bytes of counts, spans 8, visible 1, colours 11 each.
    QByteArray badColour = oneCell(QStringLiteral("text"), QStringLiteral("x"));
    // Offset 17 is the first byte of the text colour.
    badColour[8 + 8 + 1] = char(42);
    QTest::newRow("unknown colour spec") << badColour;
    QByteArray familyCount = oneCell(QStringLiteral("text"), QStringLiteral("x"));
    const QByteArray family = QByteArray::fromHex("00000016") + QStringLiteral("DejaVu Sans").toUtf8();
    const qsizetype lastFamilyList = familyCount.lastIndexOf(QByteArray::fromHex("00000001000000160044"));
    QVERIFY(lastFamilyList > 0 && family.size() > 0);
    // Only the family count is changed. The data that follows still holds a single name.
    familyCount.replace(lastFamilyList, 4, QByteArray::fromHex("7fffffff"));
    QTest::newRow("font family count beyond the data") << familyCount;
    QByteArray noFamily = oneCell(QStringLiteral("text"), QStringLiteral("x"));
    // The offset found in familyCount still fits, because both payloads are built the same way.
    // The 4 + 4 + 22 = 30 bytes hold the count, the length and the text, and they become one count
    // of zero.
    noFamily.replace(lastFamilyList, 4 + 4 + 22, QByteArray::fromHex("00000000"));
    QTest::newRow("font without a family") << noFamily;
    PayloadBuilder badFont(1, 1);
    QFont nanFont(QStringLiteral("DejaVu Sans"));
    {
        QByteArray fontBytes;
        QDataStream fontOut(&fontBytes, QIODevice::WriteOnly);
        // The font is streamed on its own first, so its point size can be overwritten in place
        // before the cell is assembled.
        fontOut << nanFont;
        // The point size is the double after the two names: family (4 + 22 bytes), style name (4).
        QDataStream patch(&fontBytes, QIODevice::ReadWrite);
        patch.device()->seek(4 + 22 + 4);
        patch << qQNaN();
        // The cell fields are written by hand around the font, because cell() would stream a
        // fresh, valid font.
        badFont.out << qint32(1) << qint32(1) << true << QColor(Qt::black) << QColor(Qt::white)
                    << QStringLiteral("text") << QVariant(QStringLiteral("x"));
        // writeRawData adds no length prefix, whereas streaming a QByteArray with << would add
        // one.
        badFont.out.writeRawData(fontBytes.constData(), int(fontBytes.size()));
        badFont.out << qint32(0x84) << false << false << qint32(0) << qint32(0) << false;
        badFont.edges(8);
    }
    QTest::newRow("font size not a number") << badFont.bytes;
}

void TestClipboardForms::hostilePayloads()
{
    QFETCH(QByteArray, payload);
    JLPatchbaySnapshot owned;
    JLPatchbayData &read = owned.grid();
    // A refused payload must leave the output empty: no rows, no columns and no cells.
    QVERIFY(!JLPatchbayClipboardForms::readPayload(payload, read));
    QCOMPARE(read.rows, 0);
    QCOMPARE(read.cols, 0);
    QVERIFY(read.cells.isEmpty());
}

// A few thousand damaged copies of a valid payload: each reads as nothing or as a sound grid.
void TestClipboardForms::mutatedPayloadsNeverBreakTheGrid()
{
    const QByteArray valid = samplePayload();
    // The fixed seed of 20 makes every run produce the same edits.
    QRandomGenerator random(20);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray payload = valid;
        const int edits = 1 + int(random.bounded(4));
        for (int edit = 0; edit < edits; ++edit) {
            const int at = int(random.bounded(int(payload.size())));
            // Each edit overwrites a byte, cuts the payload at a position, or inserts a byte.
            switch (random.bounded(3)) {
            case 0:
                payload[at] = char(random.bounded(256));
                break;
            case 1:
                payload.truncate(at);
                break;
            default:
                payload.insert(at, char(random.bounded(256)));
                break;
            }
            // A truncation at position 0 empties the payload, and then no position is left for a
            // further edit.
            if (payload.isEmpty())
                break;
        }
        JLPatchbaySnapshot owned;
        JLPatchbayData &read = owned.grid();
        // An accepted payload must satisfy the grid invariants. A refused one must leave no cells
        // behind.
        if (JLPatchbayClipboardForms::readPayload(payload, read)) {
            ++accepted;
            JL_VERIFY_GRID_INVARIANTS(read, nullptr);
        } else {
            QVERIFY(read.cells.isEmpty());
        }
    }
    // Changed texts and colours still read: the loop also walks the accepting road.
    QVERIFY(accepted > 0);
}

void TestClipboardForms::cellElement_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("borderRow");
    QTest::addColumn<QString>("expected");
    // The style parts of a cell with the default font and colours and no bold, italic or
    // decoration. Each row below adds its edges or markup to these.
    const QString plain = QStringLiteral("font-family: SF Pro Display; font-size: 8pt; color: #000000; "
                                         "vertical-align: middle;");
    // Edges stored as 2.0 wide are written as 1pt, and 1.0-wide edges as 0.5pt. The text is
    // escaped, so "<", ">" and "&" become entities, while "%1" stays literal.
    QTest::newRow("merged anchor, every style part")
        << 0 << 0 << false
        << QStringLiteral("<td colspan=\"2\" rowspan=\"2\" align=\"center\" style=\"font-family: DejaVu Serif; "
                          "font-size: 11.5pt; color: #1e6414; vertical-align: middle;font-weight: bold;"
                          "font-style: italic;text-decoration: underline line-through;word-wrap: break-word;"
                          "border-top: 1pt dashed #008000;border-bottom: 1pt dashed #008000;"
                          "border-left: 1pt dashed #008000;border-right: 1pt dashed #008000;\" "
                          "bgcolor=\"#ffa500\">A %1 &lt;b&gt; &amp;</td>");
    // The top edge comes from hBorders[2][2], the red 1.0-wide line set in the test. The bottom
    // edge is the sample's dotted red hBorders[3][2].
    QTest::newRow("thin red top edge")
        << 2 << 2 << false
        << QStringLiteral("<td colspan=\"1\" rowspan=\"1\" align=\"center\" style=\"%1border-top: 0.5pt solid "
                          "#ff0000;border-bottom: 0.5pt dotted #ff0000;border-left: none;border-right: none;\" "
                          "bgcolor=\"#ffffff\">r2c2</td>")
               .arg(plain);
    // Qt::darkGreen is #008000, and it comes from the sample's dashed bottom edge of the block,
    // which sits above (2, 1).
    QTest::newRow("picture keeps its place as an empty element")
        << 2 << 1 << false
        << QStringLiteral("<td colspan=\"1\" rowspan=\"1\" align=\"center\" style=\"%1border-top: 1pt dashed "
                          "#008000;border-bottom: none;border-left: none;border-right: none;\" bgcolor=\"#ffffff\">"
                          "</td>")
               .arg(plain);
    // In a border row, all four border-* parts are left out.
    QTest::newRow("border row carries no edges")
        << 2 << 2 << true
        << QStringLiteral("<td colspan=\"1\" rowspan=\"1\" align=\"center\" style=\"%1\" bgcolor=\"#ffffff\">"
                          "r2c2</td>")
               .arg(plain);
}

void TestClipboardForms::cellElement()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, borderRow);
    JLPatchbaySnapshot sample = sampleGrid();
    JLPatchbayData &grid = sample.grid();
    JLPatchbayCell *anchor = grid.cells[0][0];
    anchor->value = QStringLiteral("A %1 <b> &");
    anchor->font.setPointSizeF(11.5);
    anchor->font.setStrikeOut(true);
    anchor->textColor = QColor(0x1e, 0x64, 0x14);
    grid.hBorders[2][2] = lineStyle(1.0, Qt::red);
    grid.cells[2][2]->value = QStringLiteral("r2c2");
    // An English locale writes 11.5 with a decimal point, which the expected style text requires.
    QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    QTEST(JLPatchbayClipboardForms::cellHtmlTdTag(grid, row, column, borderRow, locale), "expected");
}

// Header lines in front of the document (as the clipboard framing writes them) do not hide the table;
// cells without a colour of their own keep the defaults.
void TestClipboardForms::htmlTableReadsTextsColoursFontsAndTopEdges()
{
    const QString html = framedTable(QStringLiteral(
        "<tr><td style=\"font-family: DejaVu Serif; font-size: 12pt; color: #ff0000; font-weight: bold; "
        "border-top: 1pt dashed #0000ff; border-bottom: 2pt solid #00ff00\" bgcolor=\"#ffff00\">A1</td>"
        "<td>B1</td></tr><tr><td style=\"border-top: 3px double #123456\">A2</td><td>B2 <b>x</b></td></tr>"));
    JLPatchbaySnapshot owned;
    JLPatchbayData &read = owned.grid();
    // The two numbers bound the rows and columns that are read. With 1 and 1, the same 2 x 2 table
    // comes back as 1 x 1, as checked at the end.
    QVERIFY(JLPatchbayClipboardForms::readHtmlTable(html, 10, 10, read));
    QCOMPARE(read.rows, 2);
    QCOMPARE(read.cols, 2);
    QCOMPARE(read.cells[0][0]->value.toString(), QStringLiteral("A1"));
    // Inline markup inside a cell is reduced to its plain text.
    QCOMPARE(read.cells[1][1]->value.toString(), QStringLiteral("B2 x"));
    QCOMPARE(read.cells[0][0]->textColor, QColor(Qt::red));
    QCOMPARE(read.cells[0][0]->backColor, QColor(Qt::yellow));
    QCOMPARE(read.cells[0][0]->font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(read.cells[0][0]->font.pointSizeF(), 12.0);
    QVERIFY(read.cells[0][0]->font.bold());
    QCOMPARE(read.cells[0][1]->textColor, QColor(Qt::black));
    QCOMPARE(read.cells[0][1]->backColor, QColor(Qt::white));
    const JLPatchbayBorderStyle top = read.hBorders[0][0];
    QVERIFY(top.enabled);
    QCOMPARE(top.penStyle, Qt::DashLine);
    QCOMPARE(top.color, QColor(Qt::blue));
    // hBorders[1][0] is the top edge of A2. Its colour, 0x123456, shows it came from A2's own
    // style, not from A1's green bottom edge.
    QCOMPARE(read.hBorders[1][0].width, 2.0);
    QCOMPARE(read.hBorders[1][0].color, QColor(0x12, 0x34, 0x56));
    QVERIFY(!read.hBorders[0][1].enabled);
    QVERIFY(!read.hBorders[2][0].enabled); // only top edges are read
    QVERIFY(!read.vBorders[0][0].enabled);
    JL_VERIFY_GRID_INVARIANTS(read, nullptr);

    JLPatchbaySnapshot cut;
    QVERIFY(JLPatchbayClipboardForms::readHtmlTable(html, 1, 1, cut.grid()));
    QCOMPARE(cut.grid().rows, 1);
    QCOMPARE(cut.grid().cols, 1);
}

void TestClipboardForms::hostileHtml_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("firstText");
    QString huge = QStringLiteral("<table><tr><td>x</td></tr></table>");
    huge += QString(10 * 1024 * 1024, QLatin1Char('a'));
    // The size limit refuses the text even though it starts with a valid table.
    QTest::newRow("10 MB") << huge << false << QString();
    // Script content is left out of the cell text, so the first cell reads only "s".
    QTest::newRow("script") << QStringLiteral("<script>alert(1)</script><table><tr><td>s<script>x()</script>"
                                              "</td></tr></table>")
                            << true << QStringLiteral("s");
    // The first cell keeps only its own text, "outer". Nothing from the nested table is added to
    // it.
    QTest::newRow("nested tables") << QStringLiteral(
        "<table><tr><td>outer<table><tr><td>inner</td></tr></table></td><td>o2</td></tr>"
        "</table>") << true << QStringLiteral("outer");
    QTest::newRow("no table") << QStringLiteral("<p>only text</p>") << false << QString();
    QString wide = QStringLiteral("<table>");
    for (int row = 0; row < 10; ++row)
        wide += QStringLiteral("<tr><td colspan=\"&#50;0000\">x</td></tr>");
    QTest::newRow("column spans that multiply cells") << wide + QStringLiteral("</table>") << false << QString();
    // Tags that Qt reads as a table and its cells, spelled so that a plain look at the text misses them:
    // character references in the name, a name ended by the next tag, white space after '<'.
    QString disguisedRows;
    // Three hundred rows with a colspan of 20480 would describe 6,144,000 cells behind each
    // disguised opening.
    for (int row = 0; row < 300; ++row)
        disguisedRows += QStringLiteral("<tr><td colspan=20480>a</td></tr>");
    QTest::newRow("table name with a reference") << QStringLiteral("<t&#97;ble>") + disguisedRows << false << QString();
    QTest::newRow("table name ended by a tag") << QStringLiteral("<table<tr>") + disguisedRows << false << QString();
    QString disguisedCells = QStringLiteral("<table>");
    for (int row = 0; row < 300; ++row)
        disguisedCells += QStringLiteral("<tr><t&#100; colspan=20480>a</td></tr>");
    QTest::newRow("cell name with a reference") << disguisedCells << false << QString();
    QTest::newRow("blank after the bracket") << QStringLiteral("< table>") + disguisedRows << false << QString();
    QTest::newRow("quoted name") << QStringLiteral("<\"table\">") + disguisedRows << false << QString();
    QTest::newRow("rows without a table") << disguisedRows << false << QString();
    QString disguisedSpans = QStringLiteral("<table>");
    for (int row = 0; row < 300; ++row)
        disguisedSpans += QStringLiteral("<tr><td c&#111;lspan=\"&#50;0480\">a</td></tr>");
    QTest::newRow("span name and value with references") << disguisedSpans << false << QString();
    // A table spelled in a disguised way is still read when its size is within the limits.
    QTest::newRow("disguised small table still reads")
        << QStringLiteral("<t&#x61;ble><tr><t&#100; colspan=2>first</td></tr></table>") << true
        << QStringLiteral("first");
    // Qt places each row's cell right of the columns that earlier row spans still cover, so every row
    // of a staircase widens the table: 300 rows of 300 x 100 cells build a grid of 300 x 30,000.
    for (const int colSpan : {100, 300}) {
        QString staircase = QStringLiteral("<table>");
        for (int row = 0; row < 300; ++row)
            staircase += QStringLiteral("<tr><td rowspan=300 colspan=%1>x").arg(colSpan);
        QTest::addRow("row span staircase, column span %d", colSpan)
            << staircase + QStringLiteral("</table>") << false << QString();
    }
    // The 2 x 2 span plus "t" makes row 0 three columns wide. "u" fills column 2 of row 1, and the
    // colspan of 3 on row 2 keeps that width.
    QTest::newRow("row spans that end leave the width")
        << QStringLiteral("<table><tr><td rowspan=2 colspan=2>s</td><td>t</td></tr><tr><td>u</td></tr>"
                          "<tr><td colspan=3>v</td></tr></table>")
        << true << QStringLiteral("s");
    // Three rows with a rowspan of 3 widen the table to just three columns, which is within the
    // limits.
    QTest::newRow("small staircase still reads")
        << QStringLiteral("<table><tr><td rowspan=3>a<tr><td rowspan=3>b<tr><td rowspan=3>c</table>") << true
        << QStringLiteral("a");
    // 20000 nested div elements come before a valid table. The expectations require refusal.
    QString deep;
    for (int depth = 0; depth < 20000; ++depth)
        deep += QStringLiteral("<div>");
    QTest::newRow("deep nesting") << deep + QStringLiteral("<table><tr><td>x</td></tr></table>") << false << QString();
    // One row of 600 cells, each with a line break and a paragraph. That is far wider than the 50
    // columns allowed, yet the table is read rather than refused.
    QString cells = QStringLiteral("<table><tr>");
    for (int cell = 0; cell < 600; ++cell)
        cells += QStringLiteral("<td>c<br>d<p>e</td>");
    // The expected text shows that <br> becomes the U+2028 line separator.
    QTest::newRow("many unclosed cells and breaks") << cells << true << QStringLiteral("c\u2028d");
}

void TestClipboardForms::hostileHtml()
{
    QFETCH(QString, html);
    QFETCH(bool, readable);
    JLPatchbaySnapshot owned;
    JLPatchbayData &read = owned.grid();
    // The limits are 50 rows and 50 columns. The grid must keep its invariants whether the table
    // was read or refused.
    QCOMPARE(JLPatchbayClipboardForms::readHtmlTable(html, 50, 50, read), readable);
    if (readable)
        QTEST(read.cells[0][0]->value.toString(), "firstText");
    JL_VERIFY_GRID_INVARIANTS(read, nullptr);
}

void TestClipboardForms::htmlLoadsNoLocalFiles()
{
    // The style sheet in a temporary folder would make every cell red on green if the reader
    // loaded it.
    QTemporaryDir folder;
    QFile sheet(folder.filePath(QStringLiteral("red.css")));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("td { color: #ff0000; background-color: #00ff00; }");
    sheet.close();
    const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                                        "<body><table><tr><td>x</td></tr></table></body></html>")
                             .arg(sheet.fileName());
    JLPatchbaySnapshot owned;
    JLPatchbayData &read = owned.grid();
    QVERIFY(JLPatchbayClipboardForms::readHtmlTable(html, 5, 5, read));
    // The cell keeps the default black on white, so the linked file was not applied.
    QCOMPARE(read.cells[0][0]->textColor, QColor(Qt::black));
    QCOMPARE(read.cells[0][0]->backColor, QColor(Qt::white));
}

void TestClipboardForms::plainTextLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("lines");
    // Lines are split on CRLF, and the final line break adds no empty line.
    QTest::newRow("spreadsheet rows") << QStringLiteral("a\tb\r\nc\td\r\n") << true
                                      << QStringList {QStringLiteral("a\tb"), QStringLiteral("c\td")};
    // The leading tab and the blanks stay. Of the two trailing breaks, only the last one is
    // dropped, which leaves one empty line.
    QTest::newRow("leading tab and blanks kept")
        << QStringLiteral("\t b \n\n") << true << QStringList {QStringLiteral("\t b "), QString()};
    QTest::newRow("single value") << QStringLiteral("IN 1") << true << QStringList {QStringLiteral("IN 1")};
    // Text that holds only a line break, or nothing at all, is refused.
    QTest::newRow("only a line break") << QStringLiteral("\r\n") << false << QStringList();
    QTest::newRow("empty") << QString() << false << QStringList();
    // One character over maxPlainTextCharacters is refused.
    QTest::newRow("too long") << QString(JLPatchbayClipboardForms::maxPlainTextCharacters + 1, QLatin1Char('x'))
                              << false << QStringList();
}

void TestClipboardForms::plainTextLines()
{
    QFETCH(QString, text);
    QStringList lines;
    // Both the result and the filled `lines` list are compared with the row's columns.
    QTEST(JLPatchbayClipboardForms::readPlainTextLines(text, lines), "readable");
    QTEST(lines, "lines");
}

QTEST_MAIN(TestClipboardForms)
#include "tst_clipboardforms.moc"
