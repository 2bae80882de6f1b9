// Cut, copy and paste of a cell table through the application clipboard: the three forms that copy
// writes, paste of each form elsewhere with one exact undo step, and clipboard contents that are
// damaged or hostile, which paste nothing and record no step.
#include "celltablefixture.h"
#include "editortesthelpers.h"
#include "editortestsettings.h"

#include "jljackloomcommon.h"
#include "jljackloomsettings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

using EditorTestHelpers::GridCopy;
using Range = QTableWidgetSelectionRange;

namespace {

// Only `enabled` and `color` are set; the other fields keep their defaults. The HTML form writes
// this line as "0.5pt solid #ff0000", which is the same text that lineStyle(1.0, Qt::red) gives in
// the forms tests.
JLPatchbayBorderStyle thinRed()
{
    JLPatchbayBorderStyle style;
    style.enabled = true;
    style.color = Qt::red;
    return style;
}

// The application's own clipboard type, read from the settings. The payload stored under it is the
// full form, and pasteEachForm compares it grid to grid.
QString ownType()
{
    return EditorTests::settings()->getJackloomClipboardMIMEType();
}

// Puts a copy of one form of the clipboard's current contents back on the clipboard, alone.
void keepOnlyForm(const QString &form)
{
    // The current contents are read before setMimeData is called, because replacing the clipboard
    // data can release the old QMimeData object that `current` points to.
    const QMimeData *current = QGuiApplication::clipboard()->mimeData();
    auto *only = new QMimeData;
    // "own" and "html" pick those forms. Any other name keeps only the plain text.
    if (form == QLatin1String("own"))
        only->setData(ownType(), current->data(ownType()));
    else if (form == QLatin1String("html"))
        only->setHtml(current->html());
    else
        only->setText(current->text());
    // The clipboard takes ownership of `only`, so the object is never deleted here.
    QGuiApplication::clipboard()->setMimeData(only);
}

#ifdef Q_OS_WIN
// Reads one value of the Windows HTML clipboard header, such as "StartHTML:00000097" followed by
// CRLF. Eight digits are expected. A missing label yields an empty capture, which gives 0.
int headerNumber(const QString &html, const QString &label)
{
    const QRegularExpression number(label + QStringLiteral(":(\\d{8})\r\n"));
    return number.match(html).captured(1).toInt();
}
#endif

} // namespace

// Each slot drives the fixture's table through its copy, cut and paste calls, then checks three
// things: the grid, the system clipboard and the undo stack. The cleanup slot runs after every
// test function and every data row, so no grid or clipboard content carries over into the next
// case.
class TestClipboard : public QObject
{
    Q_OBJECT

private:
    // Filled by makeTable or by fixture.make in a test, and emptied again by cleanup.
    CellTableFixture fixture;

    // Three rows and four socket columns. The 2 x 2 range at the top left holds a bold red-on-yellow
    // text with markup characters merged over two columns and a thin red line above it, a plain text
    // and a picture.
    void makeTable()
    {
        fixture.make(JLPatchbayEditorWidgetRole::RolePatchbay, 1, 3, QStringLiteral("SSSS"), [](JLPatchbayData &grid) {
            // Every cell gets the text format and a value "t<row><column>", so a probe can tell
            // which cell ended up where. For example, cell (2, 3) reads "t23".
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 4; ++column) {
                    JLPatchbayCell *cell = grid.cells[row][column];
                    cell->font = QFont(QStringLiteral("DejaVu Sans"), 8);
                    cell->format = QStringLiteral("text");
                    cell->value = QStringLiteral("t%1%2").arg(row).arg(column);
                }
            }
            JLPatchbayCell *anchor = grid.cells[0][0];
            anchor->colSpan = 2;
            // Paste writes covered cells empty; a hidden text here would read back differently.
            grid.cells[0][1]->visible = false;
            grid.cells[0][1]->value = QString();
            anchor->font = QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold);
            anchor->textColor = Qt::red;
            anchor->backColor = Qt::yellow;
            // The "%1" and "<b>" show that copy neither substitutes arguments nor passes the text
            // as markup. The HTML form writes the text as "A %1 &lt;b&gt;".
            anchor->value = QStringLiteral("A %1 <b>");
            // Both top edges under the anchor's two columns are set, so the merged element carries
            // one border-top.
            grid.hBorders[0][0] = thinRed();
            grid.hBorders[0][1] = thinRed();
            grid.cells[1][0]->value = QStringLiteral("C");
            // The 4 x 4 green picture at (1, 1) has no text. The plain-text and HTML forms both
            // write it as an empty cell.
            QImage picture(4, 4, QImage::Format_ARGB32);
            picture.fill(Qt::green);
            grid.cells[1][1]->format = QStringLiteral("ImageCell");
            grid.cells[1][1]->value = picture;
        });
    }

private slots:
    void cleanup()
    {
        fixture.reset();
        // Clearing the clipboard stops a payload left by one test from being pasted by the next.
        QGuiApplication::clipboard()->clear();
    }
    void copyWritesThreeForms();
    void pasteEachForm_data();
    void pasteEachForm();
    void oneCellFillsTheSelection();
    void cutLeavesEmptyCells();
    void hostileClipboard_data();
    void hostileClipboard();
    void plainText_data();
    void plainText();
    void plainTextLeavesBorderRowsAndGaps();
    void pasteFormattingKeepsThePicture();
    void htmlCopyKeepsColumnsAndSizes();
    void ownPasteKeepsEdgesAlongABlock();
    void fontWithoutFamilyIsRefused();
};

void TestClipboard::copyWritesThreeForms()
{
    makeTable();
    // The 2 x 2 selection holds the merged anchor with its covered cell, "C" and the picture.
    fixture.select(Range(0, 0, 1, 1));
    fixture.table->doClipboardCopy();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // Tabs separate the cells and CRLF separates the rows, with no line break after the last row.
    // The covered (0, 1) cell and the picture each add an empty field after their tab.
    QCOMPARE(mime->text(), QStringLiteral("A %1 <b>\t\r\nC\t"));
    // The picture at (1, 1) keeps its place as an empty cell; sizes carry their unit.
    const QString empty = QStringLiteral("border-top: none;border-bottom: none;border-left: none;border-right: none;");
    // A cell with default black-on-white text in DejaVu Sans 8pt and no edges.
    const QString plainCell = QStringLiteral("<td colspan=\"1\" rowspan=\"1\" align=\"center\" style=\"font-family: "
                                             "DejaVu Sans; font-size: 8pt; color: #000000; vertical-align: middle;")
        + empty + QStringLiteral("\" bgcolor=\"#ffffff\">");
    // The merged row holds a single td with colspan 2, because the covered cell writes no element
    // of its own.
    const QString fragment
        = QStringLiteral("<table><tr><td colspan=\"2\" rowspan=\"1\" align=\"center\" style=\"font-family: DejaVu "
                         "Sans; font-size: 9pt; color: #ff0000; vertical-align: middle;font-weight: bold;"
                         "border-top: 0.5pt solid #ff0000;border-bottom: none;border-left: none;border-right: none;\" "
                         "bgcolor=\"#ffff00\">A %1 &lt;b&gt;</td></tr><tr>")
        + plainCell + QStringLiteral("C</td>") + plainCell + QStringLiteral("</td></tr></table>");
    const QString html = mime->html();
#ifdef Q_OS_WIN
    // On Windows, the fragment sits between the StartFragment marker and a CRLF. The four header
    // numbers must equal the positions in the same string.
    QVERIFY2(html.contains(QStringLiteral("<!--StartFragment -->\r\n") + fragment + QStringLiteral("\r\n")),
             qPrintable(html));
    QCOMPARE(headerNumber(html, QStringLiteral("StartHTML")), html.indexOf(QStringLiteral("<html>")));
    QCOMPARE(headerNumber(html, QStringLiteral("EndHTML")), html.size());
    QCOMPARE(headerNumber(html, QStringLiteral("StartFragment")), html.indexOf(QStringLiteral("<!--StartFragment")));
    QCOMPARE(headerNumber(html, QStringLiteral("EndFragment")), html.indexOf(QStringLiteral("<!--EndFragment")));
#else
    // No offset header here: other programs would show it as text.
    QCOMPARE(html,
             QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                            "</head><body>")
                 + fragment + QStringLiteral("</body></html>"));
#endif
    // The own payload is present alongside the text and HTML forms.
    QVERIFY(!mime->data(ownType()).isEmpty());
    // Copy changes nothing, so it records no undo step.
    QVERIFY(!fixture.table->canUndo());
}

void TestClipboard::pasteEachForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("own") << QStringLiteral("own");
    QTest::newRow("html") << QStringLiteral("html");
    QTest::newRow("text") << QStringLiteral("text");
}

void TestClipboard::pasteEachForm()
{
    QFETCH(QString, form);
    makeTable();
    const Range source(0, 0, 1, 1);
    // The snapshot is taken from the source range before the copy, so the own form can be compared
    // with what was selected.
    const JLPatchbaySnapshot copied = EditorTestHelpers::snapshotOf(*fixture.table, source);
    fixture.select(source);
    fixture.table->doClipboardCopy();
    // Only the form under test is left on the clipboard, so paste cannot fall back to a richer
    // one.
    keepOnlyForm(form);
    const GridCopy before(*fixture.grid);
    // Selecting the single cell (1, 2) lets the paste spread over the copied shape, (1, 2) to (2,
    // 3).
    fixture.select(Range(1, 2, 1, 2));
    fixture.table->doClipboardPaste();
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
    if (form == QLatin1String("own")) {
        const JLPatchbaySnapshot pasted = EditorTestHelpers::snapshotOf(*fixture.table, Range(1, 2, 2, 3));
        // The own form brings back every field, including the merge and the picture.
        JL_COMPARE_GRIDS(pasted.grid(), copied.grid());
    } else {
        const bool html = form == QLatin1String("html");
        QCOMPARE(fixture.textAt(1, 2), QStringLiteral("A %1 <b>"));
        // The expectations show that HTML rebuilds the colspan of 2, so the covered (1, 3) reports
        // the anchor's text. Plain text has no spans, so (1, 3) receives only the empty second
        // field.
        QCOMPARE(fixture.textAt(1, 3), html ? QStringLiteral("A %1 <b>") : QString());
        QCOMPARE(fixture.textAt(2, 2), QStringLiteral("C"));
        QCOMPARE(fixture.textAt(2, 3), QString());
        QCOMPARE(fixture.cell(1, 2)->textColor, html ? QColor(Qt::red) : QColor(Qt::black));
        QCOMPARE(fixture.cell(1, 2)->backColor, html ? QColor(Qt::yellow) : QColor(Qt::white));
        QCOMPARE(fixture.cell(1, 2)->font.bold(), html);
        if (html) {
            QCOMPARE(fixture.cell(1, 2)->font.family(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(fixture.cell(1, 2)->font.pointSizeF(), 9.0);
        }
        // Cell (2, 2) receives the copy of (1, 0), which had the default white background in both
        // forms.
        QCOMPARE(fixture.cell(2, 2)->backColor, QColor(Qt::white));
        // hBorders[1][2] is the top edge of row 1 at column 2, which is where the anchor's thin
        // red line lands. Of the two forms, only HTML carries edges.
        QCOMPARE(fixture.grid->hBorders[1][2].enabled, html);
        QCOMPARE(fixture.grid->hBorders[1][2].color, html ? QColor(Qt::red) : QColor(Qt::black));
    }
    // A paste of the text form is recorded under its own name, "paste unformatted".
    QCOMPARE(fixture.table->undoText(),
             form == QLatin1String("text") ? QStringLiteral("paste unformatted") : QStringLiteral("paste"));
    const GridCopy after(*fixture.grid);
    // An undo followed by a redo must return exactly to the grid before the paste and the grid
    // after it. This shows the paste was one step.
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
    fixture.table->redo();
    JL_COMPARE_GRIDS(*fixture.grid, after.grid());
}

void TestClipboard::oneCellFillsTheSelection()
{
    makeTable();
    // A blue background on the copied cell shows that formatting is spread along with the text.
    fixture.cell(2, 3)->backColor = Qt::blue;
    fixture.select(Range(2, 3, 2, 3));
    fixture.table->doClipboardCopy();
    const GridCopy before(*fixture.grid);
    // The 3 x 3 target includes the merged anchor at (0, 0), and each position still reads the
    // copied cell.
    fixture.select(Range(0, 0, 2, 2));
    fixture.table->doClipboardPaste();
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(fixture.textAt(row, column), QStringLiteral("t23"));
            QCOMPARE(fixture.cell(row, column)->backColor, QColor(Qt::blue));
        }
    }
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
}

void TestClipboard::cutLeavesEmptyCells()
{
    makeTable();
    // A thin red vertical edge inside the selection, placed on row 1 and column 0, shows that cut
    // clears edges as well as cells.
    fixture.grid->vBorders[1][0] = thinRed();
    const GridCopy before(*fixture.grid);
    fixture.select(Range(0, 0, 1, 1));
    fixture.table->doClipboardCut();
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
    // Cut writes the same text form that copy writes.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("A %1 <b>\t\r\nC\t"));
    const QFont defaultFont = EditorTests::settings()->getStyleDefaultFont();
    // The covered (0, 1) is skipped. The picture cell (1, 1) must come back as an empty text cell.
    for (const auto &position : {QPair<int, int>(0, 0), QPair<int, int>(1, 0), QPair<int, int>(1, 1)}) {
        const JLPatchbayCell *cell = fixture.cell(position.first, position.second);
        QCOMPARE(cell->format, QStringLiteral("text"));
        QCOMPARE(cell->value.toString(), QString());
        QCOMPARE(cell->font, defaultFont);
        QCOMPARE(cell->textColor, QColor(Qt::black));
        QCOMPARE(cell->backColor, QColor(Qt::white));
    }
    // The cleared anchor keeps its span of 2 columns.
    QCOMPARE(fixture.cell(0, 0)->colSpan, 2);
    QVERIFY(!fixture.grid->hBorders[0][0].enabled);
    QVERIFY(!fixture.grid->vBorders[1][0].enabled);
    // Cell (0, 2) lies outside the selection and keeps its text.
    QCOMPARE(fixture.textAt(0, 2), QStringLiteral("t02"));
    QCOMPARE(fixture.table->undoText(), QStringLiteral("cut"));
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
}

void TestClipboard::hostileClipboard_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("bytes");
    // The explicit length of 15 keeps the embedded zero bytes, which a plain C string constructor
    // would treat as the end of the data.
    QTest::newRow("garbage payload") << ownType() << QByteArray("\x00\x00\x00\x02\x00\x00\x00\x02garbage", 15);
    QTest::newRow("empty payload") << ownType() << QByteArray();
    QTest::newRow("huge counts") << ownType() << QByteArray::fromHex("7fffffff7fffffff");
    QTest::newRow("html without a table") << QStringLiteral("text/html") << QByteArray("<p>no table</p>");
    // A valid small table followed by 10 MB of filler. The expectations require the whole
    // clipboard to be refused despite the table.
    QTest::newRow("10 MB of html") << QStringLiteral(
        "text/html") << QByteArray("<table><tr><td>x</td></tr></table>") + QByteArray(10 * 1024 * 1024, 'a');
    // Twenty rows, each with a colspan of 20000, would describe 400,000 cells.
    QByteArray spans("<table>");
    for (int row = 0; row < 20; ++row)
        spans += "<tr><td colspan=20000>x</td></tr>";
    QTest::newRow("html of multiplied spans") << QStringLiteral("text/html") << spans;
}

void TestClipboard::hostileClipboard()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, bytes);
    makeTable();
    // A valid payload cut short in the middle as well.
    fixture.select(Range(0, 0, 1, 1));
    fixture.table->doClipboardCopy();
    const QByteArray valid = QGuiApplication::clipboard()->mimeData()->data(ownType());
    const GridCopy before(*fixture.grid);
    // Each row makes two passes. The first puts the given bytes under the given type. The second
    // puts the first half of a valid own payload under the own type.
    for (const QByteArray &content : {bytes, valid.left(valid.size() / 2)}) {
        auto *mime = new QMimeData;
        // Comparing the contents picks the type per pass. An empty `bytes` cannot match the
        // non-empty half of a valid payload.
        mime->setData(content == bytes ? type : ownType(), content);
        // Plain text beside a bad own payload or HTML must not be taken instead.
        mime->setText(QStringLiteral("fallback"));
        QGuiApplication::clipboard()->setMimeData(mime);
        fixture.select(Range(1, 2, 1, 2));
        // Both the plain paste and the formatting-only paste must leave the grid exactly as before
        // and record no step.
        fixture.table->doClipboardPaste();
        fixture.table->doClipboardPasteFormatting();
        JL_COMPARE_GRIDS(*fixture.grid, before.grid());
        QVERIFY(!fixture.table->canUndo());
    }
}

void TestClipboard::plainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Range>("selection");
    // The text after the second comma may itself contain commas, because the check joins the
    // remaining parts back together.
    QTest::addColumn<QStringList>("expected"); // "row,column,text"
    // The 2 x 2 text starts at (1, 2). The trailing CRLF adds no third row, and (0, 2) above the
    // target stays unchanged.
    QTest::newRow("two lines of two parts") << QStringLiteral("a\tb\r\nc\td\r\n") << Range(1, 2, 1, 2)
                                            << QStringList {"1,2,a", "1,3,b", "2,2,c", "2,3,d", "0,2,t02"};
    // A single value without tabs or breaks fills the whole 2 x 2 selection, and its surrounding
    // blanks are kept.
    QTest::newRow("single value fills the selection")
        << QStringLiteral(" x ") << Range(1, 2, 2, 3) << QStringList {"1,2, x ", "1,3, x ", "2,2, x ", "2,3, x "};
    // The leading tab makes an empty first field, which writes (2, 0) empty. "B" goes to (2, 1),
    // and (2, 2) stays unchanged.
    QTest::newRow("leading tab keeps the columns")
        << QStringLiteral("\tB") << Range(2, 0, 2, 0) << QStringList {"2,0,", "2,1,B", "2,2,t22"};
    // The target is (2, 2) in a table of three rows and four columns. Only "1" and "2" find cells;
    // the other seven values fall outside and are dropped.
    QTest::newRow("cut at the table's edges") << QStringLiteral("1\t2\t3\r\n4\t5\t6\r\n7\t8\t9") << Range(2, 2, 2, 2)
                                              << QStringList {"2,2,1", "2,3,2", "1,2,t12"};
}

void TestClipboard::plainText()
{
    QFETCH(QString, text);
    QFETCH(Range, selection);
    QFETCH(QStringList, expected);
    makeTable();
    const GridCopy before(*fixture.grid);
    // setText leaves only plain text on the clipboard, so doClipboardPaste takes the unformatted
    // path.
    QGuiApplication::clipboard()->setText(text);
    fixture.select(selection);
    fixture.table->doClipboardPaste();
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
    for (const QString &probe : expected) {
        const QStringList parts = probe.split(QLatin1Char(','));
        QCOMPARE(fixture.textAt(parts.at(0).toInt(), parts.at(1).toInt()), parts.mid(2).join(QLatin1Char(',')));
    }
    QCOMPARE(fixture.table->undoText(), QStringLiteral("paste unformatted"));
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
}

void TestClipboard::plainTextLeavesBorderRowsAndGaps()
{
    // Column 2 is the "G" column of the layout. The expectations below show that the table's row 1
    // is one that paste does not write.
    fixture.make(JLPatchbayEditorWidgetRole::RolePatchbay, 2, 1, QStringLiteral("SSGS"));
    for (int column = 0; column < 4; ++column)
        fixture.setText(1, column, QStringLiteral("|"));
    const GridCopy before(*fixture.grid);
    // Lines match rows and fields match columns one to one. The line "a b c" lands on row 1 and is
    // skipped. From "d e f", "d" goes to (2, 1), "e" meets the gap at (2, 2) and is dropped, and
    // "f" goes to (2, 3).
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\r\nd\te\tf"));
    fixture.select(Range(1, 1, 1, 1));
    fixture.table->doClipboardPasteUnformatted();
    QCOMPARE(fixture.textAt(1, 1), QStringLiteral("|"));
    QCOMPARE(fixture.textAt(1, 3), QStringLiteral("|"));
    QCOMPARE(fixture.textAt(2, 1), QStringLiteral("d"));
    QCOMPARE(fixture.textAt(2, 2), QString());
    QCOMPARE(fixture.textAt(2, 3), QStringLiteral("f"));
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
}

void TestClipboard::pasteFormattingKeepsThePicture()
{
    makeTable();
    // The copied anchor is bold, red on yellow and 9pt.
    fixture.select(Range(0, 0, 0, 0));
    fixture.table->doClipboardCopy();
    const GridCopy before(*fixture.grid);
    fixture.select(Range(1, 1, 1, 1));
    // Pasting only the formatting onto the picture cell must take the yellow and the bold but keep
    // the ImageCell format and its picture.
    fixture.table->doClipboardPasteFormatting();
    QCOMPARE(fixture.cell(1, 1)->format, QStringLiteral("ImageCell"));
    QCOMPARE(fixture.cell(1, 1)->backColor, QColor(Qt::yellow));
    QVERIFY(fixture.cell(1, 1)->font.bold());
    QCOMPARE(fixture.table->undoText(), QStringLiteral("paste formatting"));
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
}

// A row with a picture in its second cell, copied and pasted through the HTML form alone: the cells
// after the picture stay in their columns and every font size comes back.
void TestClipboard::htmlCopyKeepsColumnsAndSizes()
{
    makeTable();
    // Fractional and larger sizes check that the HTML form writes each cell's own point size, not
    // a shared one.
    fixture.cell(1, 2)->font.setPointSizeF(11.5);
    fixture.cell(1, 3)->font.setPointSizeF(14);
    fixture.select(Range(1, 0, 1, 3));
    fixture.table->doClipboardCopy();
    // The picture at (1, 1) leaves an empty field between "C" and "t12", so the later values stay
    // in their columns.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("C\t\tt12\tt13"));
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    // Four td elements appear, so the picture still has its own element.
    QCOMPARE(html.count(QStringLiteral("<td ")), 4);
    for (const char *size : {"font-size: 8pt;", "font-size: 11.5pt;", "font-size: 14pt;"})
        QVERIFY2(html.contains(QLatin1String(size)), size);
    keepOnlyForm(QStringLiteral("html"));
    const GridCopy before(*fixture.grid);
    fixture.select(Range(2, 0, 2, 0));
    fixture.table->doClipboardPaste();
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
    const QStringList texts = {QStringLiteral("C"), QString(), QStringLiteral("t12"), QStringLiteral("t13")};
    // The empty picture column comes back at the 8pt written for it.
    const QList<double> sizes = {8, 8, 11.5, 14};
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(fixture.textAt(2, column), texts.at(column));
        QCOMPARE(fixture.cell(2, column)->font.pointSizeF(), sizes.at(column));
    }
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
}

// A block over two rows whose left edge is thick on the first row only, and whose bottom edge differs
// between its columns: pasted onto a table of the same shape, every edge position comes back.
void TestClipboard::ownPasteKeepsEdgesAlongABlock()
{
    // Builds a 2 x 2 merged block on the source grid. Its left edge is black and 2.0 wide on row 0
    // and thin red on row 1. Below column 0 the bottom edge is blue and dotted, while below column
    // 1 it keeps the default. The block's right edge on row 1 is green. The indexes [1][2] and
    // [2][0] show that edge arrays have one more column or row than the cells.
    const auto prepare = [](JLPatchbayData &grid) {
        grid.cells[0][0]->rowSpan = 2;
        grid.cells[0][0]->colSpan = 2;
        for (const auto &covered : {QPair<int, int>(0, 1), QPair<int, int>(1, 0), QPair<int, int>(1, 1)})
            grid.cells[covered.first][covered.second]->visible = false;
        grid.vBorders[0][0] = EditorTestHelpers::lineStyle(2.0, Qt::black);
        grid.vBorders[1][0] = thinRed();
        grid.hBorders[2][0] = EditorTestHelpers::lineStyle(1.0, Qt::blue, Qt::DotLine);
        grid.vBorders[1][2] = EditorTestHelpers::lineStyle(2.0, Qt::green);
    };
    // A second fixture is used as the source, so the clipboard carries the block from one table
    // into another.
    CellTableFixture source;
    source.make(JLPatchbayEditorWidgetRole::RolePatchbay, 1, 3, QStringLiteral("SSSS"), prepare);
    const Range block(0, 0, 1, 1);
    const JLPatchbaySnapshot copied = EditorTestHelpers::snapshotOf(*source.table, block);
    source.select(block);
    source.table->doClipboardCopy();
    makeTable();
    fixture.select(Range(0, 0, 0, 0));
    // The single selected cell (0, 0) expands to the 2 x 2 block when pasted.
    fixture.table->doClipboardPaste();
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
    const JLPatchbaySnapshot pasted = EditorTestHelpers::snapshotOf(*fixture.table, block);
    JL_COMPARE_SHOWN(pasted.grid(), copied.grid());
}

// A font record with an empty family list reads as a font Qt cannot write again: the payload is
// refused, and copying and pasting afterwards still works.
void TestClipboard::fontWithoutFamilyIsRefused()
{
    makeTable();
    fixture.select(Range(1, 0, 1, 0));
    // Cell (1, 0) has one font, so the payload holds exactly one family list.
    fixture.table->doClipboardCopy();
    QByteArray payload = QGuiApplication::clipboard()->mimeData()->data(ownType());
    // The family list of the one font: its count (1), then the family's byte length and UTF-16 text.
    QByteArray list = QByteArray::fromHex("0000000100000016");
    for (QChar c : QStringLiteral("DejaVu Sans")) {
        list += char(c.unicode() >> 8);
        list += char(c.unicode() & 0xff);
    }
    const qsizetype at = payload.lastIndexOf(list);
    // Requiring a position greater than zero proves the list was found. A failed search would
    // return -1.
    QVERIFY(at > 0);
    // The count, the length and the text are all replaced by a count of zero, leaving an empty
    // family list.
    payload.replace(at, list.size(), QByteArray::fromHex("00000000"));
    auto *mime = new QMimeData;
    mime->setData(ownType(), payload);
    QGuiApplication::clipboard()->setMimeData(mime);
    const GridCopy before(*fixture.grid);
    fixture.select(Range(2, 2, 2, 2));
    fixture.table->doClipboardPaste();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
    QVERIFY(!fixture.table->canUndo());
    // The selection is still (2, 2), so this copies "t22". The paste at (0, 3) then shows that
    // copy and paste still work after a refused payload.
    fixture.table->doClipboardCopy();
    fixture.select(Range(0, 3, 0, 3));
    fixture.table->doClipboardPaste();
    QCOMPARE(fixture.textAt(0, 3), QStringLiteral("t22"));
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
}

// QTEST_MAIN creates the application object that QGuiApplication::clipboard() needs, then runs
// every private slot.
QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
