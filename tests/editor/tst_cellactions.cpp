// Cell actions on a selection: each action's effect and undo text, one undo step that gives the
// grid back exactly, and the numbering rules of the automatic texts.
#include "celltablefixture.h"
#include "editortesthelpers.h"

#include "jljackloomsettings.h"
#include "jlpatchbaycellautolrstyle.h"
#include "jlpatchbayeditorcell.h"

#include <QImage>
#include <QTest>

using EditorTestHelpers::GridCopy;
using Range = QTableWidgetSelectionRange;
using Action = JLPatchbayCellAction;

namespace {

// One field of a grid cell as text, for the table of expected effects.
QString field(const JLPatchbayCell &cell, const QString &name)
{
    // Turns a field into text: booleans come out as "0" or "1" through QString::number, and
    // colours as two names joined by a slash, matching the probe values in
    // actionsAsOneUndoStep_data.
    if (name == QLatin1String("text"))
        return cell.value.toString();
    if (name == QLatin1String("format"))
        return cell.format;
    if (name == QLatin1String("family"))
        return cell.font.family();
    if (name == QLatin1String("size"))
        return QString::number(cell.font.pointSizeF());
    if (name == QLatin1String("weight"))
        return QString::number(cell.font.weight());
    if (name == QLatin1String("italic"))
        return QString::number(cell.font.italic());
    if (name == QLatin1String("underline"))
        return QString::number(cell.font.underline());
    if (name == QLatin1String("strikeout"))
        return QString::number(cell.font.strikeOut());
    if (name == QLatin1String("autofit"))
        return QString::number(cell.autoFitText);
    if (name == QLatin1String("colours"))
        return cell.textColor.name() + QLatin1Char('/') + cell.backColor.name();
    if (name == QLatin1String("wrap"))
        return QString::number(cell.wordWrap);
    if (name == QLatin1String("orientation"))
        return QString::number(int(cell.textOrientation));
    if (name == QLatin1String("bracket"))
        return QStringLiteral("%1/%2").arg(int(cell.bracketLine)).arg(int(cell.bracketLineStyle));
    // A misspelt field name yields this text, which matches no probe, so the test fails rather
    // than passing.
    return QStringLiteral("unknown field");
}

// The cells of one row as a grid of its own (sharing the cells, without edges).
JLPatchbayData rowOf(const JLPatchbayData &grid, int row)
{
    JLPatchbayData cells;
    cells.rows = 1;
    cells.cols = grid.cols;
    // Row 0 of the new grid takes the source row's inner map, so the cells are shared pointers,
    // not copies. The edge maps stay empty, so edge comparison between two such rows always finds
    // them equal.
    cells.cells[0] = grid.cells.value(row);
    return cells;
}

} // namespace

// Registers the action enum with the meta-type system so QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(JLPatchbayCellAction)

class TestCellActions : public QObject
{
    Q_OBJECT

private:
    // One fixture serves every test function; cleanup resets it after each one, so each function
    // builds its own table.
    CellTableFixture fixture;

    // Main grid of 2 rows of sockets in single lines, layout S S G S: rows 0 and 2 of sockets, border
    // row 1, gap column 2. Row 0 holds mIxED case, a formatted cell and a picture; row 2 plain texts.
    void makeMainTable()
    {
        fixture.make(JLPatchbayEditorWidgetRole::RolePatchbay, 2, 1, QStringLiteral("SSGS"));
        fixture.setText(0, 0, QStringLiteral("seed"));
        fixture.setText(0, 1, QStringLiteral("mIxED  case"));
        JLPatchbayCell *formatted = fixture.cell(0, 1);
        formatted->font = QFont(QStringLiteral("DejaVu Serif"), 10, QFont::Bold);
        formatted->textColor = Qt::darkRed;
        formatted->backColor = Qt::yellow;
        formatted->wordWrap = true;
        formatted->bracketLine = true;
        formatted->bracketLineStyle = JLPatchbayCellBracketLineStyle::bracketLineUp;
        formatted->autoFitText = true;
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        fixture.cell(0, 3)->format = QStringLiteral("ImageCell");
        fixture.cell(0, 3)->value = picture;
        // The cell was changed to a picture directly in the grid, so a new item is made from it to
        // bring the table back in line.
        fixture.table->setItem(0, 3, fixture.table->createTableWidgetItem(0, 3));
        for (int column = 0; column < 4; ++column) {
            // Every column is filled, the gap column 2 included: border row 1 gets "|" and socket
            // row 2 gets "r2". This gives the border-row comparison and the gap-column probes text
            // to look at.
            fixture.setText(1, column, QStringLiteral("|"));
            fixture.setText(2, column, QStringLiteral("r2"));
        }
    }

private slots:
    void cleanup() { fixture.reset(); }
    void actionsAsOneUndoStep_data();
    void actionsAsOneUndoStep();
    void autoLettersRunPastZ();
    void autoComplete_data();
    void autoComplete();
    void autoLeftRight_data();
    void autoLeftRight();
    void mergedBlockCountsOnce();
    void actionOutsideTheTableChangesNothing();
};

// Each row names an action, its first argument, the undo text expected afterwards, and the probe
// cells. The test always runs the action over the whole grid, border row included.
void TestCellActions::actionsAsOneUndoStep_data()
{
    QTest::addColumn<JLPatchbayCellAction>("action");
    QTest::addColumn<QVariant>("a1");
    QTest::addColumn<QString>("undoText");
    // Expected cells, each "row,column,field,value".
    QTest::addColumn<QStringList>("probes");
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QTest::newRow("font family") << Action::FontFamily << QVariant(QStringLiteral("DejaVu Sans Mono")) << "change font"
                                 << QStringList {"0,1,family,DejaVu Sans Mono"};
    QTest::newRow("font size") << Action::FontSize << QVariant(12.5) << "change font size"
                               << QStringList {"0,0,size,12.5", "2,3,size,12.5"};
    QTest::newRow("bold") << Action::FontBold << QVariant(true) << "change font bold"
                          << QStringList {"0,0,weight,700", "1,0,weight,400"};
    QTest::newRow("not bold") << Action::FontBold << QVariant(false) << "change font bold"
                              << QStringList {"0,1,weight,400"};
    QTest::newRow("italic") << Action::FontItalic << QVariant(true) << "change font italic"
                            << QStringList {"0,0,italic,1"};
    QTest::newRow("underline") << Action::FontUnderline << QVariant(true) << "change font underline"
                               << QStringList {"0,0,underline,1"};
    QTest::newRow("strikethrough") << Action::FontStrikethrough << QVariant(true) << "change font strikethrough"
                                   << QStringList {"0,0,strikeout,1"};
    QTest::newRow("auto fit") << Action::FontAutoFit << QVariant(true) << "change font auto fit"
                              << QStringList {"0,0,autofit,1"};
    QTest::newRow("capitalise") << Action::Capitalise << QVariant() << "capitalize text"
                                << QStringList {"0,1,text,Mixed  Case", "0,3,format,ImageCell", "1,0,text,|"};
    QTest::newRow("upper case") << Action::Uppercase << QVariant() << "uppercase text"
                                << QStringList {"0,1,text,MIXED  CASE", "0,3,format,ImageCell"};
    QTest::newRow("lower case") << Action::Lowercase << QVariant() << "lowercase text"
                                << QStringList {"0,1,text,mixed  case", "0,3,format,ImageCell"};
    QTest::newRow("text colour") << Action::TextForeColor << QVariant(QColor(Qt::blue)) << "change text color"
                                 << QStringList {"0,1,colours,#0000ff/#ffff00"};
    // The gap cell (2, 2) takes the new background too, while its text colour stays black.
    QTest::newRow("background colour") << Action::TextBackColor << QVariant(QColor(Qt::cyan)) << "change text color"
                                       << QStringList {"0,1,colours,#800000/#00ffff", "2,2,colours,#000000/#00ffff"};
    // The formatted cell returns to Arial 8, normal weight, black on white, no wrap and no bracket
    // line, but it keeps its text and its auto-fit flag, and the picture keeps its format.
    QTest::newRow("clear formatting") << Action::ClearFormatting << QVariant() << "clear formatting"
                                      << QStringList {"0,1,family,Arial",     "0,1,size,8",
                                                      "0,1,weight,400",       "0,1,colours,#000000/#ffffff",
                                                      "0,1,wrap,0",           "0,1,bracket,0/0",
                                                      "0,1,text,mIxED  case", "0,1,autofit,1",
                                                      "0,3,format,ImageCell"};
    QTest::newRow("word wrap") << Action::WordWrap << QVariant(true) << "uppercase text" << QStringList {"0,0,wrap,1"};
    // Setting an orientation also clears word wrap on the formatted cell; turning on bracket lines
    // below clears it too, and keeps that cell's existing line style.
    QTest::newRow("orientation") << Action::TextOrientation << QVariant(2) << "change text orientation"
                                 << QStringList {"0,1,orientation,2", "0,1,wrap,0"};
    QTest::newRow("bracket line") << Action::BracketLine << QVariant(true) << "bracket line"
                                  << QStringList {"0,0,bracket,1/0", "0,1,bracket,1/3", "0,1,wrap,0"};
    QTest::newRow("no bracket line") << Action::BracketLine << QVariant(false) << "bracket line"
                                     << QStringList {"0,1,bracket,0/0"};
    QTest::newRow("bracket line style") << Action::BracketLineStyle << QVariant(7) << "bracket line style"
                                        << QStringList {"0,0,bracket,1/7"};
    QTest::newRow("bracket line style none")
        << Action::BracketLineStyle << QVariant(0) << "bracket line style" << QStringList {"0,1,bracket,0/0"};
    // Numbering skips the gap column and restarts on each socket row. Row 0 numbers columns 0, 1
    // and 3 (the picture included) as 1, 2 and 3; row 2 starts again at 1, and its gap cell stays
    // empty.
    QTest::newRow("auto number") << Action::AutoNumber << QVariant() << "auto number"
                                 << QStringList {"0,0,text,1", "0,1,text,2", "0,3,text,3",
                                                 "2,0,text,1", "2,2,text,",  "1,0,text,|"};
    // Letters follow the same rule: row 0 gets A and C at columns 0 and 3, and row 2 gets B at
    // column 1.
    QTest::newRow("auto letter") << Action::AutoLetter << QVariant() << "auto letter"
                                 << QStringList {"0,0,text,A", "0,3,text,C", "2,1,text,B"};
    // The picture replaces text cells too, the gap cell (2, 2) included.
    QTest::newRow("insert image") << Action::InsertImage << QVariant(picture) << "insert image"
                                  << QStringList {"0,1,format,ImageCell", "2,2,format,ImageCell"};
    // Setting text turns the picture cell back into a text cell.
    QTest::newRow("set text") << Action::SetText << QVariant(QStringLiteral("new")) << "set text"
                              << QStringList {"0,3,format,text", "0,3,text,new", "1,0,text,|"};
    QTest::newRow("set text and font") << Action::SetTextAndFont << QVariant(QStringLiteral("n")) << "set text and font"
                                       << QStringList {"0,1,text,n"};
    // A value outside the named actions leaves the cells unchanged and the undo text empty.
    QTest::newRow("unknown action") << JLPatchbayCellAction(8) << QVariant(QStringLiteral("x")) << ""
                                    << QStringList {"0,1,text,mIxED  case"};
}

void TestCellActions::actionsAsOneUndoStep()
{
    QFETCH(JLPatchbayCellAction, action);
    QFETCH(QVariant, a1);
    QFETCH(QString, undoText);
    QFETCH(QStringList, probes);
    makeMainTable();
    const GridCopy before(*fixture.grid);
    // The range covers rows 0 to 2 and columns 0 to 3, which is the whole grid.
    fixture.select(Range(0, 0, 2, 3));
    fixture.table->doSelectionAction(action, a1, QVariant(), false);
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
    for (const QString &probe : probes) {
        const QStringList parts = probe.split(QLatin1Char(','));
        const JLPatchbayCell *cell = fixture.cell(parts.at(0).toInt(), parts.at(1).toInt());
        // The expected value is rejoined from the fourth comma-separated part onwards, so it may
        // itself contain commas.
        QVERIFY2(field(*cell, parts.at(2)) == parts.mid(3).join(QLatin1Char(',')),
                 qPrintable(probe + QStringLiteral(" reads ") + field(*cell, parts.at(2))));
    }
    // The border row is never touched.
    JL_COMPARE_GRIDS(rowOf(*fixture.grid, 1), rowOf(before.grid(), 1));
    QCOMPARE(fixture.table->undoText(), undoText);
    // The after copy is taken before undo so that redo can be compared with it; both comparisons
    // together require the action to be exactly one undo step.
    const GridCopy after(*fixture.grid);
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
    fixture.table->redo();
    JL_COMPARE_GRIDS(*fixture.grid, after.grid());
}

void TestCellActions::autoLettersRunPastZ()
{
    // A one-row notes table with 28 socket columns, so the letters run past the 26th, Z at index
    // 25, on to AA and AB.
    fixture.make(JLPatchbayEditorWidgetRole::RoleNotesTopBottom, 1, 0, QString(28, QLatin1Char('S')));
    fixture.select(Range(0, 0, 0, 27));
    fixture.table->doSelectionAction(Action::AutoLetter, QVariant(), QVariant(), false);
    QCOMPARE(fixture.textAt(0, 25), QStringLiteral("Z"));
    QCOMPARE(fixture.textAt(0, 26), QStringLiteral("AA"));
    QCOMPARE(fixture.textAt(0, 27), QStringLiteral("AB"));
}

void TestCellActions::autoComplete_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("texts");
    // From "IN 07" with width 2, the digit run counts on from 8 and is zero-padded to two digits;
    // column 0 keeps "first".
    QTest::newRow("zero-filled") << QStringLiteral("IN 07") << 2 << QStringList {"first", "IN 08", "IN 09", "IN 10"};
    // With width 1, "A9" goes on to A10: the number grows past the width instead of being cut.
    QTest::newRow("growing width") << QStringLiteral("A9") << 1 << QStringList {"first", "A10", "A11", "A12"};
    // Only the last run of digits advances, so "R2-003" becomes "R2-004" and the 2 stays.
    QTest::newRow("last run of digits") << QStringLiteral("R2-003") << 3
                                        << QStringList {"first", "R2-004", "R2-005", "R2-006"};
    // A seed without digits is copied unchanged; the next row shows that width 0 leaves the texts
    // empty.
    QTest::newRow("no digits") << QStringLiteral("Out") << 2 << QStringList {"first", "Out", "Out", "Out"};
    QTest::newRow("width 0") << QStringLiteral("A9") << 0 << QStringList {"first", "", "", ""};
}

void TestCellActions::autoComplete()
{
    QFETCH(QString, seed);
    QFETCH(int, width);
    QFETCH(QStringList, texts);
    fixture.make(JLPatchbayEditorWidgetRole::RoleNotesTopBottom, 1, 0, QStringLiteral("SSSS"));
    fixture.setText(0, 0, QStringLiteral("first"));
    fixture.select(Range(0, 0, 0, 3));
    // The seed goes in as the action's first argument and the width as its second.
    fixture.table->doSelectionAction(Action::AutoComplete, seed, width, false);
    for (int column = 0; column < 4; ++column)
        QCOMPARE(fixture.textAt(0, column), texts.at(column));
}

void TestCellActions::autoLeftRight_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("texts");
    // Row 1 takes alternating left and right marks; the number styles count each left-right pair
    // once.
    QTest::newRow("letter") << int(JLPatchbayCellAutoLRStyle::AutoLRLetter) << QStringList {"L", "R", "L", "R"};
    QTest::newRow("number letter") << int(JLPatchbayCellAutoLRStyle::AutoLRNumberLetter)
                                   << QStringList {"1L", "1R", "2L", "2R"};
    QTest::newRow("letter number") << int(JLPatchbayCellAutoLRStyle::AutoLRLetterNumber)
                                   << QStringList {"L1", "R1", "L2", "R2"};
    QTest::newRow("word") << int(JLPatchbayCellAutoLRStyle::AutoLRWord)
                          << QStringList {"Left", "Right", "Left", "Right"};
    // A style value that no enumerator names gives empty texts.
    QTest::newRow("unknown style") << 9 << QStringList {"", "", "", ""};
}

void TestCellActions::autoLeftRight()
{
    QFETCH(int, style);
    QFETCH(QStringList, texts);
    fixture.make(JLPatchbayEditorWidgetRole::RoleNotesTopBottom, 1, 0, QStringLiteral("SSSS"));
    fixture.select(Range(1, 0, 1, 3));
    fixture.table->doSelectionAction(Action::AutoLR, style, QVariant(), false);
    for (int column = 0; column < 4; ++column)
        QCOMPARE(fixture.textAt(1, column), texts.at(column));
}

// A block merged over two columns is numbered once, at its anchor; its covered cell keeps its text.
void TestCellActions::mergedBlockCountsOnce()
{
    fixture.make(JLPatchbayEditorWidgetRole::RoleNotesTopBottom, 1, 0, QStringLiteral("SSSS"));
    fixture.setText(0, 1, QStringLiteral("hidden"));
    fixture.select(Range(0, 0, 0, 1));
    // The merge makes (0, 0) a visible anchor two columns wide and hides (0, 1), whose text stays
    // in the grid.
    fixture.table->doSelectionMerge();
    fixture.select(Range(0, 0, 0, 3));
    // Only visible cells are numbered: the anchor gets 1, and columns 2 and 3 get 2 and 3.
    fixture.table->doSelectionAction(Action::AutoNumber, QVariant(), QVariant(), false);
    QCOMPARE(fixture.textAt(0, 0), QStringLiteral("1"));
    QCOMPARE(fixture.textAt(0, 1), QStringLiteral("hidden"));
    QCOMPARE(fixture.textAt(0, 2), QStringLiteral("2"));
    QCOMPARE(fixture.textAt(0, 3), QStringLiteral("3"));
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
}

// With nothing ever selected there is no range: no change and no step.
void TestCellActions::actionOutsideTheTableChangesNothing()
{
    makeMainTable();
    const GridCopy before(*fixture.grid);
    // No select call follows makeMainTable, so the action has no range to work on.
    fixture.table->doSelectionAction(Action::SetText, QStringLiteral("x"), QVariant(), false);
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
    // No undo step is recorded either.
    QVERIFY(!fixture.table->canUndo());
}

// QTEST_MAIN supplies this file's main, so the class runs as a program of its own.
QTEST_MAIN(TestCellActions)
#include "tst_cellactions.moc"
