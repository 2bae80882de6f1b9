// Normalling marks in the main grid's first border row and parallel brackets across a selection.
#include "celltablefixture.h"
#include "editortesthelpers.h"

#include <QTest>

using EditorTestHelpers::GridCopy;
using Range = QTableWidgetSelectionRange;
using Normalling = JLPatchbayNormallingType;

// Registering the enum lets QTest::addColumn and QFETCH carry it through the data rows.
Q_DECLARE_METATYPE(JLPatchbayNormallingType)

class TestNormalling : public QObject
{
    Q_OBJECT

private:
    // The fixture is shared by every test function, and cleanup resets it after each one, so each
    // case builds its own grid.
    CellTableFixture fixture;

    // Two rows of sockets in single lines, layout S S G S: border row 1, gap column 2. The border row
    // holds texts that are no marks, which undo must give back as they were.
    void makeMainTable()
    {
        fixture.make(JLPatchbayEditorWidgetRole::RolePatchbay, 2, 1, QStringLiteral("SSGS"));
        // Every column gets a note, the gap column included, so the checks can tell marks apart
        // from kept notes and see undo restore non-mark texts.
        for (int column = 0; column < 4; ++column)
            fixture.setText(1, column, QStringLiteral("note %1").arg(column));
        // The gap column's item shows no text; its grid cell may hold one all the same.
        fixture.cell(1, 2)->value = QStringLiteral("note 2");
    }

private slots:
    void cleanup() { fixture.reset(); }
    void marksInTheFirstBorderRow_data();
    void marksInTheFirstBorderRow();
    void marksFromAList();
    void noMarksWithoutBorderRowOrOutsideTheMainGrid_data();
    void noMarksWithoutBorderRowOrOutsideTheMainGrid();
    void parallelBrackets_data();
    void parallelBrackets();
    void parallelSplitsBlocksInOneStep();
};

void TestNormalling::marksInTheFirstBorderRow_data()
{
    QTest::addColumn<JLPatchbayNormallingType>("type");
    QTest::addColumn<QString>("mark");
    QTest::newRow("full") << Normalling::NormallingFull << QStringLiteral("\u2195");
    QTest::newRow("half") << Normalling::NormallingHalf << QStringLiteral("\u2193");
    QTest::newRow("parallel") << Normalling::NormallingParallel << QStringLiteral("\u01C1");
    QTest::newRow("none") << Normalling::NormallingNone << QString();
    // A value outside the named enumerators is expected to write empty text, just as
    // NormallingNone does.
    QTest::newRow("unknown value") << JLPatchbayNormallingType(7) << QString();
}

// The selection lies in the last row; the marks still go into the border row, not into the gap column.
void TestNormalling::marksInTheFirstBorderRow()
{
    QFETCH(JLPatchbayNormallingType, type);
    QFETCH(QString, mark);
    makeMainTable();
    const GridCopy before(*fixture.grid);
    // Row 2 is selected across all four columns, so the selection includes gap column 2.
    fixture.select(Range(2, 0, 2, 3));
    fixture.table->setSelectionNormalling(type);
    // Only socket columns 0, 1 and 3 receive a mark with the "text" format. Gap column 2 keeps its
    // note, as the next check confirms.
    for (int column : {0, 1, 3}) {
        QCOMPARE(fixture.cell(1, column)->format, QStringLiteral("text"));
        QCOMPARE(fixture.textAt(1, column), mark);
    }
    QCOMPARE(fixture.textAt(1, 2), QStringLiteral("note 2"));
    // The selected row itself stays empty, so the mark lands in row 1 and nowhere else.
    QCOMPARE(fixture.textAt(2, 0), QString());
    QCOMPARE(fixture.table->undoText(), QStringLiteral("change normalling"));
    // The state after the change is snapshotted so that redo can be compared with it exactly, not
    // only with the expected marks.
    const GridCopy after(*fixture.grid);
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
    fixture.table->redo();
    JL_COMPARE_GRIDS(*fixture.grid, after.grid());
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
}

void TestNormalling::marksFromAList()
{
    makeMainTable();
    // The list is matched to columns 1 to 3 in order. Half goes to column 1, Full falls on gap
    // column 2 and shows nothing, and Parallel goes to column 3. Column 0 lies outside the range
    // and keeps its note.
    fixture.table->setNormalling(
        Range(0, 1, 0, 3), {Normalling::NormallingHalf, Normalling::NormallingFull, Normalling::NormallingParallel});
    QCOMPARE(fixture.textAt(1, 0), QStringLiteral("note 0"));
    QCOMPARE(fixture.textAt(1, 1), QStringLiteral("\u2193"));
    QCOMPARE(fixture.textAt(1, 2), QStringLiteral("note 2"));
    QCOMPARE(fixture.textAt(1, 3), QStringLiteral("\u01C1"));
    // A direct setNormalling call leaves no undo step, unlike setSelectionNormalling.
    QVERIFY(!fixture.table->canUndo());
    // A range reaching past the table writes only the columns inside it.
    fixture.table->setNormalling(Range(0, 3, 0, 40), Normalling::NormallingFull, false);
    QCOMPARE(fixture.textAt(1, 3), QStringLiteral("\u2195"));
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
}

void TestNormalling::noMarksWithoutBorderRowOrOutsideTheMainGrid_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("rowsCount");
    // One row of sockets has no border row, and the two notes roles are not the main grid, so
    // every case must leave the grid untouched.
    QTest::newRow("one row of sockets") << int(JLPatchbayEditorWidgetRole::RolePatchbay) << 1;
    QTest::newRow("left notes") << int(JLPatchbayEditorWidgetRole::RoleNotesLeftRight) << 2;
    QTest::newRow("top notes") << int(JLPatchbayEditorWidgetRole::RoleNotesTopBottom) << 2;
}

void TestNormalling::noMarksWithoutBorderRowOrOutsideTheMainGrid()
{
    QFETCH(int, role);
    QFETCH(int, rowsCount);
    fixture.make(JLPatchbayEditorWidgetRole(role), rowsCount, 1, QStringLiteral("SS"));
    fixture.select(Range(0, 0, 0, 0));
    const GridCopy before(*fixture.grid);
    fixture.table->setSelectionNormalling(Normalling::NormallingFull);
    // Both entry points are tried in one case. The grid must still equal the snapshot and the undo
    // stack must stay empty.
    fixture.table->setNormalling(Range(0, 0, 0, 0), Normalling::NormallingFull, false);
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
    QVERIFY(!fixture.table->canUndo());
}

void TestNormalling::parallelBrackets_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QStringList>("texts");
    // A one-column selection gets a single corner glyph in row 0, and the unselected columns keep
    // their letters.
    QTest::newRow("one column") << QStringLiteral("SSSS") << 0 << false << QStringList {"\u2510", "b", "c", "d"};
    QTest::newRow("one column at the bottom")
        << QStringLiteral("SSSS") << 0 << true << QStringList {"\u2518", "b", "c", "d"};
    // Across four columns the two ends get opposite corners and the inner columns a tee. Setting
    // bottom flips them vertically.
    QTest::newRow("four columns") << QStringLiteral("SSSS") << 3 << false
                                  << QStringList {"\u250C", "\u252C", "\u252C", "\u2510"};
    QTest::newRow("four columns at the bottom")
        << QStringLiteral("SSSS") << 3 << true << QStringList {"\u2514", "\u2534", "\u2534", "\u2518"};
    // A gap column inside the selection receives empty text instead of a tee.
    QTest::newRow("over a gap column") << QStringLiteral("SSGS") << 3 << false
                                       << QStringList {"\u250C", "\u252C", "", "\u2510"};
}

void TestNormalling::parallelBrackets()
{
    QFETCH(QString, layout);
    QFETCH(int, right);
    QFETCH(bool, bottom);
    QFETCH(QStringList, texts);
    fixture.make(JLPatchbayEditorWidgetRole::RolePatchbay, 1, 2, layout);
    const QStringList initial = {"a", "b", "c", "d"};
    for (int column = 0; column < 4; ++column)
        fixture.setText(0, column, initial.at(column));
    // The selection covers table rows 0 and 1, yet only row 0 gets glyphs, and row 1 stays empty.
    fixture.select(Range(0, 0, 1, right));
    fixture.table->setSelectionParallel(bottom);
    for (int column = 0; column < 4; ++column)
        QCOMPARE(fixture.textAt(0, column), texts.at(column));
    QCOMPARE(fixture.textAt(1, 0), QString());
    QCOMPARE(fixture.table->undoText(), QStringLiteral("set parallel"));
}

void TestNormalling::parallelSplitsBlocksInOneStep()
{
    fixture.make(JLPatchbayEditorWidgetRole::RolePatchbay, 1, 2, QStringLiteral("SSSS"));
    // Columns 1 and 2 over both rows are merged first, so the parallel command has a block to
    // split.
    fixture.select(Range(0, 1, 1, 2));
    fixture.table->doSelectionMerge();
    const GridCopy before(*fixture.grid);
    fixture.select(Range(0, 0, 0, 3));
    fixture.table->setSelectionParallel(false);
    // A colSpan of 1 and a visible cell (0, 2) show that the block was split before the tee was
    // written into column 2.
    QCOMPARE(fixture.cell(0, 1)->colSpan, 1);
    QVERIFY(fixture.cell(0, 2)->visible);
    QCOMPARE(fixture.textAt(0, 2), QStringLiteral("\u252C"));
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
    fixture.table->undo();
    JL_COMPARE_GRIDS(*fixture.grid, before.grid());
    // After one undo the grid is back to the merged state and the next undo step is the merge
    // itself, so the split and the brackets formed a single step.
    QCOMPARE(fixture.table->undoText(), QStringLiteral("join cells"));
    JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
}

QTEST_MAIN(TestNormalling)
#include "tst_normalling.moc"
