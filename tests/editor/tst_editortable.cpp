// The cell table: its shape by role, merge and split, borders, snapshot writes and their undo steps,
// keys, mouse and in-place editing on a shown table.
#include "editortesthelpers.h"
#include "editortestsettings.h"

#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayeditortablewidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using EditorTestHelpers::GridCopy;
using EditorTestHelpers::lineStyle;
using Range = QTableWidgetSelectionRange;

// Tests the patchbay editor's cell table widget: how it lays out a grid for each role, how merge,
// split, border and snapshot-write operations change the grid and record undo steps, and how keys,
// mouse, wheel and in-place editing behave on a shown window. Each test builds a patchbay and its
// table through makeMainTable or by hand, works on the patchbay's grid through the table, and
// checks the grid directly. Many tests take deep GridCopy copies before and after an operation to
// compare undo and redo. cleanup drops the table before the patchbay that owns its grid. The
// metatype declaration lets data-driven tests hold selection ranges as a QFETCH column.
Q_DECLARE_METATYPE(QTableWidgetSelectionRange)

namespace {

// The main grid of a patchbay with 3 rows of sockets in 2 label lines and layout S S G S: 8 rows with
// border rows 2 and 5, 4 columns with gap column 2. Texts everywhere, a merged 2 x 2 block at (0, 0),
// a merged 2 x 1 block at (3, 3), a picture at (6, 0), colours, and lines on the first block's outline
// and on the first border row.
void decorateGrid(JLPatchbayData *grid)
{
    // Each text names its own position, such as "3,1", so later checks can tell untouched cells
    // from written ones. Each background colour differs by position.
    for (int row = 0; row < grid->rows; ++row) {
        for (int column = 0; column < grid->cols; ++column) {
            JLPatchbayCell *cell = grid->cells[row][column];
            cell->value = QStringLiteral("%1,%2").arg(row).arg(column);
            cell->backColor = QColor::fromHsv((row * 40 + column * 10) % 360, 80, 250);
        }
    }
    // Marks a rows x cols block: the anchor gets the spans and every other cell inside is hidden.
    // The hidden cells keep their texts.
    auto block = [grid](int row, int column, int rows, int cols) {
        grid->cells[row][column]->rowSpan = rows;
        grid->cells[row][column]->colSpan = cols;
        for (int r = row; r < row + rows; ++r) {
            for (int c = column; c < column + cols; ++c) {
                if (r != row || c != column)
                    grid->cells[r][c]->visible = false;
            }
        }
    };
    // The first block covers rows 0-1 and columns 0-1. The second covers rows 3-4 of column 3,
    // across no border row.
    block(0, 0, 2, 2);
    block(3, 3, 2, 1);
    JLPatchbayCell *anchor = grid->cells[0][0];
    anchor->font = QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold);
    anchor->textColor = Qt::darkRed;
    anchor->bracketLine = true;
    anchor->bracketLineStyle = JLPatchbayCellBracketLineStyle::bracketLineUpDown;
    anchor->textOrientation = JLPatchbayCellOrientation::VerticalStackedLeftToRight;
    // Cell (6, 0) becomes a picture cell, which shapeOfMainTable checks as an image data type and
    // the delete test turns back into text.
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    grid->cells[6][0]->format = QStringLiteral("ImageCell");
    grid->cells[6][0]->value = picture;
    const JLPatchbayBorderStyle bold = lineStyle(2.0, Qt::darkGreen, Qt::DashLine);
    // hBorders are indexed [row edge][column] and vBorders [row][column edge]. Edges 0 and 2 are
    // therefore the top and bottom, and the left and right, of the 2 x 2 block.
    for (int i = 0; i < 2; ++i) {
        grid->vBorders[i][0] = bold;
        grid->vBorders[i][2] = bold;
        grid->hBorders[0][i] = bold;
        grid->hBorders[2][i] = bold;
    }
    // Edge 3 lies under border row 2, so every column gets a dotted line there.
    for (int column = 0; column < grid->cols; ++column)
        grid->hBorders[3][column] = lineStyle(1.0, Qt::black, Qt::DotLine);
}

// A one-cell snapshot: an orange text cell merged over two rows, with a red line on each side.
JLPatchbaySnapshot fillSnapshot()
{
    // The snapshot owns the cells put into its grid. The returned owner hands them on, as
    // snapshotOwnerHandsCellsOnOnce checks.
    JLPatchbaySnapshot owner;
    JLPatchbayData &snapshot = owner.grid();
    snapshot.rows = 1;
    snapshot.cols = 1;
    auto *cell = new JLPatchbayCell;
    cell->value = QStringLiteral("fill");
    cell->backColor = QColor(255, 165, 0);
    // With a span of 2 but a one-row snapshot, each write of this cell needs a second table row
    // below its target, which fillLeavesOutRowsThatDoNotFit relies on.
    cell->rowSpan = 2;
    snapshot.cells[0][0] = cell;
    const JLPatchbayBorderStyle red = lineStyle(1.0, Qt::red);
    // Edges 0 and 2 of the horizontal lines and edges 0 and 1 of the vertical lines outline the
    // two-row block.
    snapshot.hBorders[0][0] = red;
    snapshot.vBorders[0][0] = red;
    snapshot.hBorders[2][0] = red;
    snapshot.vBorders[0][1] = red;
    return owner;
}

} // namespace

class TestEditorTable : public QObject
{
    Q_OBJECT

private:
    // Owns the grid that `grid` points into and that the table works on, so it must outlive the
    // table.
    std::unique_ptr<JLPatchbay> patchbay;
    JLPatchbayData *grid = nullptr;
    std::unique_ptr<JLPatchbayEditorTableWidget> table;

    // Builds the 3-socket-row, 2-label-line "SSGS" patchbay, decorates its grid and shows it in a
    // main-role table.
    void makeMainTable()
    {
        // The old table holds the old patchbay and grid, which the next line replaces. It is
        // dropped first so it never sees freed data.
        table.reset();
        patchbay = EditorTestHelpers::makePatchbay(EditorTests::settings(), 3, 2, QStringLiteral("SSGS"));
        grid = patchbay->properties()->patchbayData;
        decorateGrid(grid);
        table = std::make_unique<JLPatchbayEditorTableWidget>(EditorTests::settings(), patchbay.get(), grid,
                                                              JLPatchbayEditorWidgetRole::RolePatchbay);
    }

    // In one step: a cleared selection would bring the table's previous selection back.
    void select(const Range &range)
    {
        const QItemSelection selection(table->model()->index(range.topRow(), range.leftColumn()),
                                       table->model()->index(range.bottomRow(), range.rightColumn()));
        table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }

    // A failed QVERIFY here returns only from this helper, so callers go on even when the window
    // never became active.
    void showTable()
    {
        table->show();
        table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(table.get()));
        table->setFocus();
    }

    // Returns the first QLineEdit child of the table. The result is null if the editor opened is
    // of another kind or none opened.
    QLineEdit *openEditor(int row, int column)
    {
        table->setCurrentCell(row, column);
        table->editItem(table->item(row, column));
        return table->findChild<QLineEdit *>();
    }

    // Reads the model cell directly rather than the shown item. The row and column must lie inside
    // the grid.
    QString textAt(int row, int column) const { return grid->cells.value(row).value(column)->value.toString(); }

    void runOperation(const QString &operation);

private slots:
    // QSignalSpy stores the movePatchbayFocusUp argument as a QVariant. This registration lets it
    // hold and give back a JLPatchbay pointer.
    void initTestCase() { qRegisterMetaType<JLPatchbay *>(); }
    void cleanup()
    {
        // Reset order matters: the table refers to the patchbay's grid, so it goes first.
        table.reset();
        patchbay.reset();
        grid = nullptr;
    }

    void shapeOfMainTable();
    void shapeOfNotesTables_data();
    void shapeOfNotesTables();
    void roundTrip_data();
    void roundTrip();
    void mergeKeepsOutlineAndHidesCells();
    void splitReachesWholeBlock();
    void bordersOnSelection();
    void fillLeavesOutRowsThatDoNotFit();
    void blockWriteSkipsHiddenSourceCells();
    void emptySelectionChangesNothing();
    void noUndoRecordsNothing_data();
    void noUndoRecordsNothing();
    void snapshotOwnerHandsCellsOnOnce();
    void selectionGrowsToWholeBlocks();
    void returnMovesPastBlock_data();
    void returnMovesPastBlock();
    void focusKeysAndDelete();
    void inPlaceEdit_data();
    void inPlaceEdit();
    void clickIntoEmptySpaceKeepsSelection();
    void wheelScrollsSideways();
    void contextMenuOnlyOverItems();
    void destroyWhileEditing();
};

void TestEditorTable::shapeOfMainTable()
{
    makeMainTable();
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    // Eight rows come from 3 socket rows of 2 label lines each plus 2 border rows, and four
    // columns come from the four layout letters.
    QCOMPARE(table->rowCount(), 8);
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->rowHeight(2), 16);
    QCOMPARE(table->rowHeight(5), 16);
    QVERIFY(table->rowHeight(1) != 16);
    // Headers count only socket columns: the gap column has an empty header and the socket after
    // it is numbered 3.
    const QStringList headers = {QStringLiteral("1"), QStringLiteral("2"), QString(), QStringLiteral("3")};
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(table->columnWidth(column), 40);
        QCOMPARE(table->horizontalHeaderItem(column)->text(), headers.at(column));
    }
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            const auto value = item->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
            QCOMPARE(item->data(Qt::TextAlignmentRole).toInt(), 0x84);
            const bool borderRow = row == 2 || row == 5;
            // Border rows are the only non-editable rows; the gap column stays editable though it
            // shows no text.
            QCOMPARE(bool(item->flags() & Qt::ItemIsEditable), !borderRow);
            if (borderRow)
                QCOMPARE(value.type(), JLPatchbayEditorCellType::CellBorderRow);
            else if (column == 2)
                QVERIFY(value.type() == JLPatchbayEditorCellType::CellGapColumn && value.text().isEmpty());
            else
                QCOMPARE(value.type(), JLPatchbayEditorCellType::CellNormal);
        }
    }
    QCOMPARE(table->item(6, 0)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().dataType(),
             JLPatchbayEditorCellDataType::DataImage);
    QCOMPARE(table->rowSpan(0, 0), 2);
    QCOMPARE(table->columnSpan(0, 0), 2);
}

void TestEditorTable::shapeOfNotesTables_data()
{
    // role holds the JLPatchbayEditorWidgetRole as an int. 2 picks the left notes grid, 1 the top
    // notes grid and 0 the patchbay grid, as the choice in shapeOfNotesTables shows.
    QTest::addColumn<int>("rowsCount");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<bool>>("borderRows");
    const QStringList sockets = {QStringLiteral("1"), QStringLiteral("2"), QString(), QStringLiteral("3")};
    const QList<bool> none(8, false);
    QList<bool> twoAndFive = none;
    twoAndFive[2] = twoAndFive[5] = true;
    // Left notes follow the main grid's 8 rows and border rows but have one "Notes" column. Top
    // notes have two rows under the socket headers.
    QTest::newRow("left notes") << 3 << 2 << 8 << QStringList {QStringLiteral("Notes")} << twoAndFive;
    QTest::newRow("top notes") << 3 << 1 << 2 << sockets << none.mid(0, 2);
    // With one row of sockets the main grid has two rows and no border row.
    QTest::newRow("one row of sockets") << 1 << 0 << 2 << sockets << none.mid(0, 2);
}

void TestEditorTable::shapeOfNotesTables()
{
    QFETCH(int, rowsCount);
    QFETCH(int, role);
    QFETCH(int, rows);
    QFETCH(QStringList, headers);
    QFETCH(QList<bool>, borderRows);
    patchbay = EditorTestHelpers::makePatchbay(EditorTests::settings(), rowsCount, 2, QStringLiteral("SSGS"));
    JLPatchbayProperties *record = patchbay->properties();
    grid = role == 2 ? record->notesLeftData : role == 1 ? record->notesTopData : record->patchbayData;
    // Gives the first cell a format that the table is expected not to show.
    grid->cells[0][0]->format = QStringLiteral("html");
    table = std::make_unique<JLPatchbayEditorTableWidget>(EditorTests::settings(), patchbay.get(), grid,
                                                          JLPatchbayEditorWidgetRole(role));
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->columnCount(), headers.size());
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(table->horizontalHeaderItem(column)->text(), headers.at(column));
    for (int row = 0; row < rows; ++row)
        QCOMPARE(table->isBorderRow(row), borderRows.at(row));
    // A format the table does not know shows nothing.
    QVERIFY(table->item(0, 0)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().text().isEmpty());
}

// Runs one named operation on the current selection with undo recording on. All border operations
// use the same magenta style so undo can be compared against a plain copy.
void TestEditorTable::runOperation(const QString &operation)
{
    const JLPatchbayBorderStyle style = lineStyle(1.0, Qt::magenta);
    if (operation == QLatin1String("merge")) {
        // Merge and split use the selection as it has grown to whole blocks.
        table->doSelectionMerge();
    } else if (operation == QLatin1String("split")) {
        table->doSelectionSplit(false);
    } else if (operation == QLatin1String("fill")) {
        // The temporary snapshot lives until the end of the full expression, so the table reads
        // its grid before it is destroyed.
        table->setSelectedRangeData(fillSnapshot().grid(), false);
    } else if (operation == QLatin1String("block write")) {
        // Copies the first two rows, which hold the 2 x 2 block and a gap column, and writes them
        // at the selection.
        table->setSelectedRangeData(EditorTestHelpers::snapshotOf(*table, Range(0, 0, 1, 3)).grid(), false);
    } else if (operation == QLatin1String("block write cutting a block")) {
        // The snapshot holds the anchor of the 2 x 1 block at (3, 3) but not its second row.
        table->setSelectedRangeData(EditorTestHelpers::snapshotOf(*table, Range(3, 2, 3, 3)).grid(), false);
    } else if (operation == QLatin1String("formatting")) {
        // Copied and pasted through the clipboard, so that paste formatting records its one step.
        const Range target = table->getCurrentSelectedRange(false);
        select(Range(0, 0, 1, 3));
        table->doClipboardCopy();
        select(target);
        table->doClipboardPasteFormatting();
    } else if (operation == QLatin1String("delete")) {
        table->setDeleteRangeData(table->getCurrentSelectedRange(false), false);
    } else if (operation == QLatin1String("all borders")) {
        table->setSelectionBorderAll(style, false);
    } else if (operation == QLatin1String("clear borders")) {
        table->setSelectionBorderClear(false);
    } else if (operation == QLatin1String("outside border")) {
        table->setSelectionBorderOutside(style);
    } else if (operation == QLatin1String("left border")) {
        table->setSelectionBorderLeft(style);
    } else if (operation == QLatin1String("right border")) {
        table->setSelectionBorderRight(style);
    } else if (operation == QLatin1String("top border")) {
        table->setSelectionBorderTop(style);
    } else if (operation == QLatin1String("bottom border")) {
        table->setSelectionBorderBottom(style);
    } else if (operation == QLatin1String("border color")) {
        table->setSelectionBorderColor(Qt::cyan);
    }
}

void TestEditorTable::roundTrip_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Range>("selection");
    QTest::addColumn<QString>("undoText");
    // The third column is the undo text the step must carry. "clear borders" shares the "all
    // borders" text.
    QTest::newRow("merge") << "merge" << Range(6, 0, 7, 1) << "join cells";
    QTest::newRow("merge over a block and a border row") << "merge" << Range(1, 1, 3, 3) << "join cells";
    QTest::newRow("split") << "split" << Range(0, 0, 0, 0) << "split cells";
    // (4, 3) is hidden under the block anchored at (3, 3), so the split must find that anchor.
    QTest::newRow("split from a covered cell") << "split" << Range(4, 3, 4, 3) << "split cells";
    // Rows 0 to 4 hold both blocks and border row 2, so the fill must split them before writing.
    QTest::newRow("fill split") << "fill" << Range(0, 0, 4, 3) << "paste";
    QTest::newRow("block write") << "block write" << Range(3, 0, 3, 0) << "paste";
    QTest::newRow("block write cutting a block") << "block write cutting a block" << Range(6, 0, 6, 0) << "paste";
    QTest::newRow("formatting") << "formatting" << Range(3, 0, 3, 0) << "paste formatting";
    QTest::newRow("delete") << "delete" << Range(0, 0, 7, 3) << "delete";
    const Range acrossAll(0, 0, 3, 3);
    for (const char *name : {"all borders", "outside border", "left border", "right border", "top border",
                             "bottom border", "border color"})
        QTest::newRow(name) << name << acrossAll << name;
    QTest::newRow("clear borders") << "clear borders" << acrossAll << "all borders";
    // Writes the bottom edge of row 7, the grid's last row edge.
    QTest::newRow("bottom border of the last row") << "bottom border" << Range(7, 0, 7, 3) << "bottom border";
}

// Undo gives the grid back exactly as a deep copy taken before, redo exactly as one taken after.
void TestEditorTable::roundTrip()
{
    QFETCH(QString, operation);
    QFETCH(Range, selection);
    QFETCH(QString, undoText);
    makeMainTable();
    select(selection);
    // The copy is taken after select, so selection growth that changes nothing in the grid does
    // not count as a change.
    const GridCopy before(*grid);
    runOperation(operation);
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    QCOMPARE(table->undoText(), undoText);
    const GridCopy after(*grid);
    // Every row must change the grid, otherwise undo and redo would pass trivially.
    QVERIFY(!EditorTestHelpers::gridDifference(after.grid(), before.grid()).isEmpty());

    table->undo();
    JL_COMPARE_GRIDS(*grid, before.grid());
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    // A false canUndo after one undo shows that the operation recorded exactly one step, including
    // the two-step clipboard paste.
    QVERIFY(!table->canUndo());
    table->redo();
    JL_COMPARE_GRIDS(*grid, after.grid());
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    table->undo();
    JL_COMPARE_GRIDS(*grid, before.grid());
    // Besides the model, the shown item of each position must show the restored text again after
    // the undo.
    for (int row = 0; row < grid->rows; ++row) {
        for (int column = 0; column < grid->cols; ++column) {
            const auto shown = table->item(row, column)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
            QCOMPARE(shown.text(), EditorTestHelpers::expectedShownText(*table, row, column));
        }
    }
}

void TestEditorTable::mergeKeepsOutlineAndHidesCells()
{
    makeMainTable();
    select(Range(6, 0, 7, 1));
    // Passing true leaves no undo step. All edges of the four cells get lines first, so the merge
    // has inner lines to drop.
    table->setSelectionBorderAll(lineStyle(1.0, Qt::black), true);
    table->doSelectionMerge();
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    QCOMPARE(grid->cells[6][0]->rowSpan, 2);
    QCOMPARE(grid->cells[6][0]->colSpan, 2);
    QCOMPARE(textAt(7, 1), QStringLiteral("7,1")); // hidden, kept
    // These are the inner edges of the 2 x 2 block: vertical edge 1 in rows 6 and 7, and
    // horizontal edge 7 in column 0.
    QVERIFY(!grid->vBorders[6][1].enabled && !grid->vBorders[7][1].enabled && !grid->hBorders[7][0].enabled);
    for (int i = 0; i < 2; ++i) {
        // The outline stays: vertical edges 0 and 2 in both rows, and horizontal edges 6 and 8,
        // the top and the bottom past the last row.
        QVERIFY(grid->vBorders[6 + i][0].enabled && grid->vBorders[6 + i][2].enabled);
        QVERIFY(grid->hBorders[6][i].enabled && grid->hBorders[8][i].enabled);
    }
    // After the merge the current cell moves to the block's anchor.
    QCOMPARE(table->currentRow(), 6);
    QCOMPARE(table->currentColumn(), 0);
}

// Splitting the anchor of a block that reaches beyond the range splits the whole block: the freed cells
// are empty text in the anchor's look, the vertical edges of its rows are reset.
void TestEditorTable::splitReachesWholeBlock()
{
    makeMainTable();
    select(Range(0, 0, 0, 0));
    // Selecting the anchor alone grows the selection to the block's 2 x 2 extent.
    QCOMPARE(table->getCurrentSelectedRange(false), Range(0, 0, 1, 1));
    // The range passed is only the anchor. The split still frees all three covered cells.
    table->doRangeSplit(Range(0, 0, 0, 0), false);
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    QCOMPARE(textAt(0, 0), QStringLiteral("0,0"));
    const JLPatchbayCell *anchor = grid->cells[0][0];
    for (const auto &position : {qMakePair(0, 1), qMakePair(1, 0), qMakePair(1, 1)}) {
        const JLPatchbayCell *cell = grid->cells[position.first][position.second];
        QVERIFY(cell->visible);
        QCOMPARE(cell->value, QVariant(QString()));
        QCOMPARE(cell->font, anchor->font);
        QCOMPARE(cell->textColor, anchor->textColor);
        QCOMPARE(cell->backColor, anchor->backColor);
    }
    // This covers the bold outline lines that decorateGrid put on vertical edges 0 and 2 as well
    // as inner edge 1.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column <= 2; ++column)
            QVERIFY(!grid->vBorders[row][column].enabled);
    }
    // Horizontal outline edges, top of row 0 and bottom of row 1, are kept.
    QVERIFY(grid->hBorders[0][0].enabled && grid->hBorders[2][1].enabled);
}

void TestEditorTable::bordersOnSelection()
{
    makeMainTable();
    const JLPatchbayBorderStyle thin = lineStyle(1.0, Qt::black);
    // Counts every enabled edge in both border tables.
    auto enabledEdges = [this] {
        int count = 0;
        for (const auto *edges : {&grid->vBorders, &grid->hBorders}) {
            for (const auto &row : *edges) {
                for (const auto &edge : row)
                    count += edge.enabled ? 1 : 0;
            }
        }
        return count;
    };
    // Single cells: every edge of the selection; a merged block: its outline only.
    grid->vBorders.clear();
    grid->hBorders.clear();
    select(Range(6, 0, 7, 1));
    // Four single cells: 2 rows x 3 vertical edges plus 3 horizontal edges x 2 columns gives 12.
    table->setSelectionBorderAll(thin, false);
    QCOMPARE(enabledEdges(), 12);
    select(Range(0, 0, 1, 1));
    // The merged 2 x 2 block adds only its outline: 2 left, 2 right, 2 top and 2 bottom edges, so
    // 12 + 8 = 20.
    table->setSelectionBorderAll(thin, false);
    QCOMPARE(enabledEdges(), 20);
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());

    // Across a border row and a gap column: the border row keeps its vertical edges, the gap cells get
    // no lines of their own.
    select(Range(1, 2, 3, 3));
    // The selection grows down to row 4 because it reaches the anchor at (3, 3), whose block spans
    // rows 3 and 4.
    QCOMPARE(table->getCurrentSelectedRange(false), Range(1, 2, 4, 3));
    table->setSelectionBorderAll(thin, false);
    // Row 2 is the border row: its vertical edges on both sides of column 3 stay off.
    QVERIFY(!grid->vBorders[2][3].enabled && !grid->vBorders[2][4].enabled);
    // Column 2 is the gap column: the tops of its cells in rows 1 and 2 get no line.
    QVERIFY(!grid->hBorders[1][2].enabled && !grid->hBorders[2][2].enabled);
    // The outline of the grown range is set: the left edge of column 3 in row 1, the right edge in
    // row 4, and the bottom edge of the block under row 4.
    QVERIFY(grid->vBorders[1][3].enabled && grid->vBorders[4][4].enabled && grid->hBorders[5][3].enabled);
    // Edge 4 runs inside the merged block at (3, 3), so it stays off.
    QVERIFY(!grid->hBorders[4][3].enabled);
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());

    // A colour change leaves disabled edges disabled.
    table->setSelectionBorderColor(Qt::red);
    // Only the colour is stored on the disabled edge.
    QCOMPARE(grid->hBorders[1][2].color, QColor(Qt::red));
    QVERIFY(!grid->hBorders[1][2].enabled);
}

// A one-cell snapshot merged over two rows fills a 3 x 4 range; positions whose second row is a border
// row or lies outside the table are left out, and no block is left half-written.
void TestEditorTable::fillLeavesOutRowsThatDoNotFit()
{
    makeMainTable();
    // Writes with the no-undo flag. Rows 5 to 7 cover a border row, one row with room for two
    // rows, and the last row, whose second row would lie past row 7.
    table->setRangeData(Range(5, 0, 7, 3), fillSnapshot().grid(), true);
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    // Row 5 is a border row; row 6 takes one two-row block per column, the gap column without span
    // (and, as every gap-column item, without text).
    QCOMPARE(textAt(5, 0), QStringLiteral("5,0"));
    QCOMPARE(textAt(6, 0), QStringLiteral("fill"));
    // The block at (6, 0) takes rows 6 and 7, and (7, 3) is hidden under the block at (6, 3).
    QCOMPARE(grid->cells[6][0]->rowSpan, 2);
    // In the gap column the cell keeps its own colour, has no span, and (7, 2) keeps its old text.
    QCOMPARE(grid->cells[6][2]->rowSpan, 1);
    QVERIFY(grid->cells[6][2]->backColor != QColor(255, 165, 0));
    QCOMPARE(textAt(7, 2), QStringLiteral("7,2"));
    QCOMPARE(grid->cells[6][3]->backColor, QColor(255, 165, 0));
    QVERIFY(!grid->cells[7][3]->visible);
    // Horizontal edge 8, the bottom of the two-row block at (6, 0), gets the snapshot's bottom
    // line.
    QVERIFY(grid->hBorders[8][0].enabled);
}

// A snapshot whose first row is one block over two columns writes the block and covers the position right
// of it; where the block cannot be kept (a gap column), its covered cell is not written as a cell.
void TestEditorTable::blockWriteSkipsHiddenSourceCells()
{
    makeMainTable();
    JLPatchbaySnapshot owner;
    JLPatchbayData &snapshot = owner.grid();
    // A 2 x 2 snapshot holds the texts "top", "hidden", "a" and "b" in row order. "top" spans both
    // columns and hides "hidden".
    snapshot.rows = 2;
    snapshot.cols = 2;
    const QStringList texts
        = {QStringLiteral("top"), QStringLiteral("hidden"), QStringLiteral("a"), QStringLiteral("b")};
    for (int i = 0; i < 4; ++i) {
        auto *cell = new JLPatchbayCell;
        cell->value = texts.at(i);
        snapshot.cells[i / 2][i % 2] = cell;
    }
    snapshot.cells[0][0]->colSpan = 2;
    snapshot.cells[0][1]->visible = false;
    // Written at (6, 0), the block covers (6, 0) and (6, 1), and the second row writes "a" and "b"
    // to (7, 0) and (7, 1).
    table->setRangeData(Range(6, 0, 6, 0), snapshot, true);
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    QCOMPARE(grid->cells[6][0]->colSpan, 2);
    QCOMPARE(textAt(6, 0), QStringLiteral("top"));
    QCOMPARE(textAt(7, 0), QStringLiteral("a"));
    QCOMPARE(textAt(7, 1), QStringLiteral("b"));

    // Written at (6, 1), the block would cover the gap column 2, so it keeps a span of 1. "hidden"
    // is not written to (6, 2), which keeps "6,2", and (7, 2) stays visible.
    table->setRangeData(Range(6, 1, 6, 1), snapshot, true);
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    QCOMPARE(grid->cells[6][1]->colSpan, 1);
    QCOMPARE(textAt(6, 1), QStringLiteral("top"));
    QCOMPARE(textAt(6, 2), QStringLiteral("6,2"));
    QCOMPARE(textAt(7, 1), QStringLiteral("a"));
    QVERIFY(grid->cells[7][2]->visible);
}

void TestEditorTable::emptySelectionChangesNothing()
{
    makeMainTable();
    const GridCopy before(*grid);
    // A freshly built table has no selection, so the current range is empty.
    const Range none = table->getCurrentSelectedRange(false);
    QVERIFY(none.rowCount() <= 0 || none.columnCount() <= 0);
    table->doSelectionMerge();
    table->doSelectionSplit(false);
    table->setSelectionBorderAll(lineStyle(2.0, Qt::red), false);
    table->setSelectionBorderOutside(lineStyle(2.0, Qt::red));
    table->setSelectionBorderBottom(lineStyle(2.0, Qt::red));
    table->setSelectionBorderColor(Qt::red);
    // Every selection-based operation is called on the empty range, including snapshot writes and
    // paste formatting.
    table->setDeleteRangeData(table->getCurrentSelectedRange(false), false);
    const JLPatchbaySnapshot snapshot = fillSnapshot();
    table->setSelectedRangeData(snapshot.grid(), false);
    table->setSelectedRangeFormatting(snapshot.grid());
    JL_COMPARE_GRIDS(*grid, before.grid());
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    // Besides leaving the grid as it was, no operation may record an undo step.
    QVERIFY(!table->canUndo());
}

// Inside a larger step or inside undo and redo, an operation changes the grid and records nothing.
void TestEditorTable::noUndoRecordsNothing_data()
{
    QTest::addColumn<QString>("operation");
    for (const char *name : {"fill", "split", "delete", "all borders", "set text", "normalling"})
        QTest::newRow(name) << name;
}

void TestEditorTable::noUndoRecordsNothing()
{
    QFETCH(QString, operation);
    makeMainTable();
    // Rows 0 to 4 already include both blocks whole, so the range read back is the one used by
    // every operation.
    select(Range(0, 0, 4, 3));
    const Range range = table->getCurrentSelectedRange(false);
    const GridCopy before(*grid);
    if (operation == QLatin1String("fill"))
        table->setRangeData(range, fillSnapshot().grid(), true);
    else if (operation == QLatin1String("split"))
        table->doRangeSplit(range, true);
    else if (operation == QLatin1String("delete"))
        table->setDeleteRangeData(range, true);
    else if (operation == QLatin1String("all borders"))
        table->setSelectionBorderAll(lineStyle(1.0, Qt::magenta), true);
    else if (operation == QLatin1String("set text"))
        table->doSelectionAction(JLPatchbayCellAction::SetText, QStringLiteral("x"), QVariant(), true);
    else
        table->setNormalling(range, JLPatchbayNormallingType::NormallingFull, true);
    QVERIFY(!EditorTestHelpers::gridDifference(*grid, before.grid()).isEmpty());
    JL_VERIFY_GRID_INVARIANTS(*grid, table.get());
    QVERIFY(!table->canUndo());
}

// A snapshot's cells have one owner at a time: moving or releasing hands them on whole and leaves the
// giver empty; the sanitizer build sees any cell that is deleted twice or never.
void TestEditorTable::snapshotOwnerHandsCellsOnOnce()
{
    makeMainTable();
    // Copying the first two rows gives a 2 x 4 snapshot whose cells are new objects, not the
    // grid's own, as the check on the first cell shows.
    JLPatchbaySnapshot taken = EditorTestHelpers::snapshotOf(*table, Range(0, 0, 1, 3));
    QCOMPARE(taken.grid().rows, 2);
    QCOMPARE(taken.grid().cols, 4);
    const JLPatchbayCell *first = taken.grid().cells.value(0).value(0);
    QVERIFY(first && first != grid->cells[0][0]);

    // After a move the source grid has no cells, and the target holds the same cell pointers.
    JLPatchbaySnapshot moved(std::move(taken));
    QVERIFY(taken.grid().cells.isEmpty());
    QCOMPARE(moved.grid().cells.value(0).value(0), first);

    // The target of the move assignment already owns a snapshot of its own. The sanitizer build
    // catches it if those cells are leaked.
    JLPatchbaySnapshot assigned = EditorTestHelpers::snapshotOf(*table, Range(3, 0, 3, 0));
    assigned = std::move(moved);
    QVERIFY(moved.grid().cells.isEmpty());
    QCOMPARE(assigned.grid().cells.value(0).value(0), first);

    // release hands the whole grid out of the owner. The adopting snapshot then owns the same
    // cells, with their texts.
    const JLPatchbaySnapshot adopted(assigned.release());
    QVERIFY(assigned.grid().cells.isEmpty());
    QCOMPARE(adopted.grid().rows, 2);
    QCOMPARE(adopted.grid().cells.value(0).value(0), first);
    QCOMPARE(adopted.grid().cells.value(0).value(0)->value.toString(), QStringLiteral("0,0"));
}

// Selecting a covered position selects its block exactly; a block on the same row next to the
// position does not drag the range along.
void TestEditorTable::selectionGrowsToWholeBlocks()
{
    makeMainTable();
    showTable();
    const QRect covered = table->visualRect(table->model()->index(4, 3));
    // A mouse click on the hidden position (4, 3) selects the whole block anchored at (3, 3).
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, covered.center());
    QCOMPARE(table->getCurrentSelectedRange(false), Range(3, 3, 4, 3));
    select(Range(1, 2, 1, 2));
    QCOMPARE(table->getCurrentSelectedRange(false), Range(1, 2, 1, 2));
    // getFirstCellInSpan returns a position unchanged when no block covers it, and the anchor (0,
    // 0) for (1, 1).
    QCOMPARE(table->getFirstCellInSpan(1, 2), qMakePair(1, 2));
    QCOMPARE(table->getFirstCellInSpan(1, 1), qMakePair(0, 0));
}

void TestEditorTable::returnMovesPastBlock_data()
{
    QTest::addColumn<bool>("movesRight");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    // Each row gives the Return direction, the start cell and the expected end cell. From the 2 x
    // 2 block at (0, 0), Return moving right lands on column 2, past both block columns.
    QTest::newRow("right of a block") << true << 0 << 0 << 0 << 2;
    QTest::newRow("last column stays") << true << 3 << 3 << 3 << 3;
    // Moving down from (0, 0) lands on row 2, past both block rows, even though row 2 is a border
    // row.
    QTest::newRow("below a block") << false << 0 << 0 << 2 << 0;
    // From (3, 3) the block covers rows 3 and 4, so the move goes to row 5.
    QTest::newRow("below a block in the last column") << false << 3 << 3 << 5 << 3;
    QTest::newRow("last row stays") << false << 7 << 1 << 7 << 1;
}

void TestEditorTable::returnMovesPastBlock()
{
    QFETCH(bool, movesRight);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    // The setting is shared by all tests, so it is put back before the checks, which could fail
    // and return early.
    const bool previous = EditorTests::settings()->getUiEnterMovesSelection();
    EditorTests::settings()->setUiEnterMovesSelection(movesRight);
    makeMainTable();
    table->setCurrentCell(row, column);
    QTest::keyClick(table.get(), Qt::Key_Return);
    EditorTests::settings()->setUiEnterMovesSelection(previous);
    QCOMPARE(table->currentRow(), toRow);
    QCOMPARE(table->currentColumn(), toColumn);
    // After the move only one index is selected, not the block left behind.
    QCOMPARE(table->selectionModel()->selectedIndexes().size(), 1);
}

void TestEditorTable::focusKeysAndDelete()
{
    makeMainTable();
    QSignalSpy up(table.get(), &JLPatchbayEditorTableWidget::movePatchbayFocusUp);
    QSignalSpy notesUp(table.get(), &JLPatchbayEditorTableWidget::movePatchbayNotesFocusUp);
    QSignalSpy notesLeft(table.get(), &JLPatchbayEditorTableWidget::movePatchbayNotesFocusLeft);
    // Ctrl+Shift+Up must not count toward any of the three spies, as the counts of one each below
    // show.
    QTest::keyClick(table.get(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(table.get(), Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(table.get(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(table.get(), Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(up.size(), 1);
    // The focus-up signal carries the table's own patchbay.
    QCOMPARE(up.first().first().value<JLPatchbay *>(), patchbay.get());
    QCOMPARE(notesUp.size(), 1);
    QCOMPARE(notesLeft.size(), 1);

    // Right on the anchor of a block keeps the block current.
    table->setCurrentCell(0, 0);
    table->moveToNextCell(Qt::Key_Right);
    QCOMPARE(table->currentColumn(), 0);

    select(Range(6, 0, 6, 3));
    const GridCopy before(*grid);
    // Delete on a selection records a "delete" step, clears texts, and turns the picture cell at
    // (6, 0) back into a text cell.
    QTest::keyClick(table.get(), Qt::Key_Delete);
    QCOMPARE(table->undoText(), QStringLiteral("delete"));
    QCOMPARE(textAt(6, 1), QString());
    QCOMPARE(grid->cells[6][0]->format, QStringLiteral("text"));
    // Ctrl+Z on the table undoes the step and leaves nothing more to undo.
    QTest::keyClick(table.get(), Qt::Key_Z, Qt::ControlModifier);
    JL_COMPARE_GRIDS(*grid, before.grid());
    QVERIFY(!table->canUndo());
}

void TestEditorTable::inPlaceEdit_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("recorded");
    // The second column tells whether the ending commits the typed text and records a step.
    QTest::newRow("Return") << "Return" << true;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("Tab") << "Tab" << true;
    QTest::newRow("arrow up") << "Up" << true;
    QTest::newRow("focus loss") << "focus" << true;
}

// However an edit ends it records one "edit cell" step, Escape none; the grid holds what was typed.
void TestEditorTable::inPlaceEdit()
{
    QFETCH(QString, ending);
    QFETCH(bool, recorded);
    makeMainTable();
    showTable();
    QSignalSpy finished(table.get(), &JLPatchbayEditorTableWidget::editorCellFinishedEditing);
    const GridCopy before(*grid);
    // (3, 1) is a plain cell outside any block, below border row 2.
    QLineEdit *editor = openEditor(3, 1);
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowActive(table.get()));
    // Selecting all first makes the typed text replace "3,1" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("typed"));
    if (ending == QLatin1String("Return"))
        QTest::keyClick(editor, Qt::Key_Return);
    else if (ending == QLatin1String("Escape"))
        QTest::keyClick(editor, Qt::Key_Escape);
    else if (ending == QLatin1String("Tab"))
        QTest::keyClick(editor, Qt::Key_Tab);
    else if (ending == QLatin1String("Up"))
        QTest::keyClick(editor, Qt::Key_Up);
    else
        table->setFocus();
    // Qt's second, queued close after Return comes with the next round of posted events.
    QCoreApplication::processEvents();
    // Deleting the closed editors now lets the check below see whether a line edit remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Tab opens the next cell's editor; every other ending leaves none.
    if (ending != QLatin1String("Tab"))
        QVERIFY(!table->findChild<QLineEdit *>() || !table->findChild<QLineEdit *>()->isVisible());

    // Escape keeps the old text "3,1". Every other ending stores "typed".
    QCOMPARE(textAt(3, 1), recorded ? QStringLiteral("typed") : QStringLiteral("3,1"));
    if (ending == QLatin1String("Up"))
        QCOMPARE(table->currentRow(), 2);
    // The finish signal fires once per committed edit, even when Return closes the editor twice.
    QCOMPARE(finished.size(), recorded ? 1 : 0);
    QCOMPARE(table->canUndo(), recorded);
    if (!recorded)
        return;
    QCOMPARE(table->undoText(), QStringLiteral("edit cell"));
    const GridCopy after(*grid);
    table->undo();
    QVERIFY(!table->canUndo());
    JL_COMPARE_GRIDS(*grid, before.grid());
    table->redo();
    JL_COMPARE_GRIDS(*grid, after.grid());
}

void TestEditorTable::clickIntoEmptySpaceKeepsSelection()
{
    // A top-notes table for one socket row and layout "SS": two rows and two columns.
    patchbay = EditorTestHelpers::makePatchbay(EditorTests::settings(), 1, 1, QStringLiteral("SS"));
    grid = patchbay->properties()->notesTopData;
    table = std::make_unique<JLPatchbayEditorTableWidget>(EditorTests::settings(), patchbay.get(), grid,
                                                          JLPatchbayEditorWidgetRole::RoleNotesTopBottom);
    // The extra width leaves empty viewport space right of the last column to click into.
    table->setMinimumWidth(400);
    showTable();
    const QRect cell = table->visualRect(table->model()->index(1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(table->getCurrentSelectedRange(false), Range(1, 1, 1, 1));
    // A click 100 pixels right of the cell hits no item and must keep the one-cell selection.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.right() + 100, cell.center().y()));
    QCOMPARE(table->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(table->getCurrentSelectedRange(false), Range(1, 1, 1, 1));
}

// Sideways wheel movement scrolls the table and is kept; upright movement is left to the parent.
void TestEditorTable::wheelScrollsSideways()
{
    makeMainTable();
    // Narrower than the four 40-pixel columns, so there is room to scroll sideways.
    table->setFixedWidth(90);
    showTable();
    QSignalSpy scrolled(table.get(), &JLPatchbayEditorTableWidget::hasScrolled);
    const QPointF position(10, 10);
    // A pure horizontal angle delta of one notch.
    QWheelEvent sideways(position, table->mapToGlobal(position), QPoint(), QPoint(-120, 0), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &sideways);
    QCOMPARE(scrolled.size(), 1);
    QVERIFY(sideways.isAccepted());
    QWheelEvent overHeader(position, table->mapToGlobal(position), QPoint(), QPoint(120, 0), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sideways movement over the horizontal header also scrolls and signals.
    QApplication::sendEvent(table->horizontalHeader(), &overHeader);
    QCOMPARE(scrolled.size(), 2);
    QWheelEvent upright(position, table->mapToGlobal(position), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &upright);
    // Vertical movement stays unaccepted, so it can reach the parent widget.
    QVERIFY(!upright.isAccepted());
}

void TestEditorTable::contextMenuOnlyOverItems()
{
    makeMainTable();
    table->setFixedWidth(400);
    showTable();
    QMenu menu;
    menu.addAction(QStringLiteral("Merge"));
    bool opened = false;
    // The menu closes itself right after it opens, so the event call that shows it can return.
    connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        opened = true;
        QTimer::singleShot(0, &menu, &QMenu::close);
    });
    auto rightClick = [this](const QPoint &position) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, table->viewport()->mapToGlobal(position));
        QApplication::sendEvent(table->viewport(), &event);
    };
    const QPoint onCell = table->visualRect(table->model()->index(6, 1)).center();
    // With no context menu set in the settings, a right click opens nothing.
    rightClick(onCell);
    QVERIFY(!opened);
    EditorTests::settings()->setMenuPatchbayEditorContext(&menu);
    // With the menu set, x = 300 lies past the four 40-pixel columns, where there is no item.
    rightClick(QPoint(300, onCell.y()));
    QVERIFY(!opened);
    rightClick(onCell);
    // The setting is cleared before the local menu is destroyed at the end of the test.
    EditorTests::settings()->setMenuPatchbayEditorContext(nullptr);
    QVERIFY(opened);
}

// Under the sanitizer build: neither the snapshot of a running edit nor its editor leaks or is
// deleted twice.
void TestEditorTable::destroyWhileEditing()
{
    makeMainTable();
    showTable();
    QLineEdit *editor = openEditor(0, 0);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("unfinished"));
    // The table is destroyed with its editor still open and the typed text not yet committed.
    table.reset();
    // The grid is owned by the patchbay and outlives the table, and the unfinished text never
    // reached it.
    QCOMPARE(textAt(0, 0), QStringLiteral("0,0"));
}

QTEST_MAIN(TestEditorTable)
#include "tst_editortable.moc"
