// Model-based random tests of the cell table. Random sequences of edits, with undo and redo between
// them, each checked against deep copies of the grid taken after every step; and random copy and paste
// of the own clipboard form between two tables of one shape, checked edge by edge. The seeds are fixed;
// JL_RANDOM_EDIT_SEQUENCES sets the number of sequences (and of round trips) for a long local run.
#include "celltablefixture.h"
#include "editortesthelpers.h"
#include "editortestsettings.h"

#include "jljackloomproject.h"
#include "jljackloomsettings.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayproperties.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <vector>

using EditorTestHelpers::GridCopy;
using Range = QTableWidgetSelectionRange;

namespace {

int runCount(int fallback)
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("JL_RANDOM_EDIT_SEQUENCES", &ok);
    return ok && count > 0 ? count : fallback;
}

int between(QRandomGenerator &random, int low, int high)
{
    return low + int(random.bounded(high - low + 1));
}

Range randomRange(QRandomGenerator &random, int rows, int cols)
{
    const int top = between(random, 0, rows - 1), left = between(random, 0, cols - 1);
    return Range(top, left, between(random, top, std::min(rows - 1, top + 3)),
                 between(random, left, std::min(cols - 1, left + 3)));
}

JLPatchbayBorderStyle randomEdge(QRandomGenerator &random)
{
    if (random.bounded(10) < 6)
        return JLPatchbayBorderStyle();
    static const QList<QColor> colours = {Qt::black, Qt::red, Qt::blue, Qt::darkGreen};
    static const QList<Qt::PenStyle> pens = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    return EditorTestHelpers::lineStyle(random.bounded(2) ? 1.0 : 2.0, colours.at(int(random.bounded(4))),
                                        pens.at(int(random.bounded(3))));
}

// Whether every position of the block is a plain single cell, so that a block can go there.
bool blockIsFree(const JLPatchbayData &grid, const Range &block)
{
    for (int row = block.topRow(); row <= block.bottomRow(); ++row) {
        for (int column = block.leftColumn(); column <= block.rightColumn(); ++column) {
            const JLPatchbayCell *cell = grid.cells.value(row).value(column);
            if (!cell || !cell->visible || cell->rowSpan > 1 || cell->colSpan > 1)
                return false;
        }
    }
    return true;
}

void placeBlock(JLPatchbayData &grid, const Range &block)
{
    JLPatchbayCell *anchor = grid.cells[block.topRow()][block.leftColumn()];
    anchor->rowSpan = block.rowCount();
    anchor->colSpan = block.columnCount();
    for (int row = block.topRow(); row <= block.bottomRow(); ++row) {
        for (int column = block.leftColumn(); column <= block.rightColumn(); ++column) {
            if (row != block.topRow() || column != block.leftColumn())
                grid.cells[row][column]->visible = false;
            if (column != block.leftColumn())
                grid.vBorders[row][column] = JLPatchbayBorderStyle();
            if (row != block.topRow())
                grid.hBorders[row][column] = JLPatchbayBorderStyle();
        }
    }
}

// Random contents of the kind a label grid holds: texts, a few pictures, colours, fonts and sizes,
// edges anywhere, and merged blocks; blocks cross border rows and gap columns only when allowed, as
// the merge command itself does not check them.
void decorate(JLPatchbayData &grid, QRandomGenerator &random, const std::function<bool(const Range &)> &allowed)
{
    static const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")};
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.cols; ++column) {
            JLPatchbayCell *cell = grid.cells[row][column];
            cell->value = QStringLiteral("v%1").arg(random.bounded(1000));
            if (random.bounded(12) == 0) {
                QImage picture(3, 2, QImage::Format_ARGB32);
                picture.fill(QColor::fromRgb(random.generate()));
                cell->format = QStringLiteral("ImageCell");
                cell->value = picture;
            }
            cell->backColor = QColor::fromRgb(random.generate() | 0xff000000);
            cell->textColor = random.bounded(2) ? QColor(Qt::black) : QColor(Qt::darkRed);
            cell->font
                = QFont(families.at(int(random.bounded(2))), between(random, 6, 14), random.bounded(2) ? 700 : 400);
            cell->wordWrap = random.bounded(4) == 0;
        }
    }
    for (int row = 0; row <= grid.rows; ++row) {
        for (int column = 0; column <= grid.cols; ++column) {
            if (row < grid.rows)
                grid.vBorders[row][column] = randomEdge(random);
            if (column < grid.cols)
                grid.hBorders[row][column] = randomEdge(random);
        }
    }
    for (int tries = 0; tries < grid.rows * grid.cols / 3; ++tries) {
        const int top = between(random, 0, grid.rows - 1), left = between(random, 0, grid.cols - 1);
        const Range block(top, left, std::min(grid.rows - 1, top + between(random, 0, 2)),
                          std::min(grid.cols - 1, left + between(random, 0, 2)));
        if ((block.rowCount() > 1 || block.columnCount() > 1) && blockIsFree(grid, block) && allowed(block))
            placeBlock(grid, block);
    }
}

// The states a sequence has been through, as deep copies: the model that undo and redo must match.
class History
{
public:
    void reset(const JLPatchbayData &grid)
    {
        states.clear();
        states.push_back(std::make_unique<GridCopy>(grid));
        index = 0;
    }
    void record(const JLPatchbayData &grid)
    {
        states.resize(size_t(index) + 1);
        states.push_back(std::make_unique<GridCopy>(grid));
        ++index;
    }
    const JLPatchbayData &current() const { return states.at(size_t(index))->grid(); }

    std::vector<std::unique_ptr<GridCopy>> states;
    int index = 0;
};

// Where a grid lives: a patchbay built for the test, or one of the example studio's.
struct TableSource
{
    QString layout; // empty: the example studio's patchbay number `studioIndex`
    int role = 0;
    int rowsCount = 1;
    int rowSplitInto = 1;
    int studioIndex = 0;
};

// What a paste onto a table of the same shape reproduces: every edge, the blocks, and the cells, except
// that border-row cells stay as they were and gap-column cells keep their background.
QString pastedDifference(const JLPatchbayData &actual, const JLPatchbayData &expected,
                         const JLPatchbayEditorTableWidget &table, const Range &range)
{
    const GridCopy copy(expected);
    JLPatchbayData comparable = copy.grid(); // shares the copy's cells
    for (int row = 0; row < comparable.rows; ++row) {
        for (int column = 0; column < comparable.cols; ++column) {
            JLPatchbayCell *cell = comparable.cells[row][column];
            const JLPatchbayCell *pasted = actual.cells.value(row).value(column);
            const int tableRow = range.topRow() + row, tableColumn = range.leftColumn() + column;
            if (!pasted)
                continue;
            if (table.isBorderRow(tableRow))
                *cell = *pasted;
            else if (table.isGapInSelection(Range(tableRow, tableColumn, tableRow, tableColumn)))
                cell->backColor = pasted->backColor;
        }
    }
    // The snapshot's last edge row and column hold the edges of the cells below and right of the range.
    for (int column = 0; column <= comparable.cols; ++column)
        comparable.vBorders[comparable.rows][column] = actual.vBorders.value(comparable.rows).value(column);
    for (int row = 0; row <= comparable.rows; ++row)
        comparable.hBorders[row][comparable.cols] = actual.hBorders.value(row).value(comparable.cols);
    return EditorTestHelpers::shownDifference(actual, comparable);
}

} // namespace

Q_DECLARE_METATYPE(TableSource)

class TestRandomEdits : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<JLJackloomProject> studio;
    CellTableFixture fixture;
    std::unique_ptr<JLPatchbayEditorTableWidget> studioTable;
    JLPatchbayEditorTableWidget *table = nullptr;
    JLPatchbayData *grid = nullptr;
    History history;
    QString trace;

    void makeTable(const TableSource &source, QRandomGenerator &random);
    QUndoStack *undoStack() const { return table->findChild<QUndoStack *>(); }
    void select(const Range &range);
    void applyRandomEdit(QRandomGenerator &random);
    void applyClipboardEdit(QRandomGenerator &random, const Range &selection);
    void applyBorderEdit(QRandomGenerator &random);
    void applyCellAction(QRandomGenerator &random);
    QString stepAndCheck(bool backwards);
    QString problemWithCurrentState() const;
    QString runSequence(const TableSource &source, quint32 seed);

private slots:
    void initTestCase();
    void cleanup();
    void undoAndRedoRestoreEveryState_data();
    void undoAndRedoRestoreEveryState();
    void ownCopyAndPasteKeepEveryEdge_data();
    void ownCopyAndPasteKeepEveryEdge();
};

void TestRandomEdits::initTestCase()
{
    QFile file(QStringLiteral(JL_TEST_DATA_DIR "/../../examples/studio.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString message;
    studio = std::make_unique<JLJackloomProject>(EditorTests::settings(), QString::fromUtf8(file.readAll()), &message,
                                                 nullptr, nullptr);
    QVERIFY2(studio->listPatchbays().size() >= 3, qPrintable(message));
}

void TestRandomEdits::cleanup()
{
    studioTable.reset();
    fixture.reset();
    table = nullptr;
    grid = nullptr;
    history.states.clear();
    QGuiApplication::clipboard()->clear();
}

// A fresh table each time: built patchbays are decorated at random, the studio's grids are taken as
// they are (the edits of one sequence are undone before the next starts).
void TestRandomEdits::makeTable(const TableSource &source, QRandomGenerator &random)
{
    studioTable.reset();
    if (source.layout.isEmpty()) {
        JLPatchbay *patchbay = studio->listPatchbays().at(source.studioIndex);
        grid = patchbay->properties()->patchbayData;
        studioTable = std::make_unique<JLPatchbayEditorTableWidget>(EditorTests::settings(), patchbay, grid,
                                                                    JLPatchbayEditorWidgetRole::RolePatchbay);
        table = studioTable.get();
        return;
    }
    fixture.make(JLPatchbayEditorWidgetRole(source.role), source.rowsCount, source.rowSplitInto, source.layout,
                 [&random](JLPatchbayData &data) { decorate(data, random, [](const Range &) { return true; }); });
    table = fixture.table.get();
    grid = fixture.grid;
}

void TestRandomEdits::select(const Range &range)
{
    const QItemSelection selection(table->model()->index(range.topRow(), range.leftColumn()),
                                   table->model()->index(range.bottomRow(), range.rightColumn()));
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TestRandomEdits::applyClipboardEdit(QRandomGenerator &random, const Range &selection)
{
    select(randomRange(random, grid->rows, grid->cols));
    table->doClipboardCopy();
    select(selection);
    switch (random.bounded(5)) {
    case 0:
        table->doClipboardPaste();
        break;
    case 1:
        table->doClipboardPasteFormatting();
        break;
    case 2:
        table->doClipboardPasteUnformatted();
        break;
    case 3: {
        auto *html = new QMimeData;
        html->setHtml(QGuiApplication::clipboard()->mimeData()->html());
        QGuiApplication::clipboard()->setMimeData(html);
        table->doClipboardPaste();
        break;
    }
    default:
        table->doClipboardCut();
        break;
    }
}

void TestRandomEdits::applyBorderEdit(QRandomGenerator &random)
{
    const JLPatchbayBorderStyle style = EditorTestHelpers::lineStyle(2.0, Qt::magenta, Qt::DashLine);
    switch (random.bounded(8)) {
    case 0:
        return table->setSelectionBorderAll(style, false);
    case 1:
        return table->setSelectionBorderClear(false);
    case 2:
        return table->setSelectionBorderOutside(style);
    case 3:
        return table->setSelectionBorderLeft(style);
    case 4:
        return table->setSelectionBorderRight(style);
    case 5:
        return table->setSelectionBorderTop(style);
    case 6:
        return table->setSelectionBorderBottom(style);
    default:
        return table->setSelectionBorderColor(Qt::cyan);
    }
}

void TestRandomEdits::applyCellAction(QRandomGenerator &random)
{
    static const QList<QPair<JLPatchbayCellAction, QVariant>> actions = {
        {JLPatchbayCellAction::FontBold, true},
        {JLPatchbayCellAction::FontSize, 12.5},
        {JLPatchbayCellAction::TextBackColor, QColor(Qt::yellow)},
        {JLPatchbayCellAction::ClearFormatting, QVariant()},
        {JLPatchbayCellAction::WordWrap, true},
        {JLPatchbayCellAction::Uppercase, QVariant()},
        {JLPatchbayCellAction::AutoNumber, 1},
        {JLPatchbayCellAction::SetText, QStringLiteral("set")},
    };
    const auto &action = actions.at(int(random.bounded(int(actions.size()))));
    table->doSelectionAction(action.first, action.second, QVariant(), false);
}

// One edit of the selection or of a range, chosen at random; writes of snapshots come from ranges that
// may cut merged blocks.
void TestRandomEdits::applyRandomEdit(QRandomGenerator &random)
{
    const Range selection = randomRange(random, grid->rows, grid->cols);
    const int kind = int(random.bounded(9));
    trace += QStringLiteral(" %1@(%2,%3,%4,%5)")
                 .arg(kind)
                 .arg(selection.topRow())
                 .arg(selection.leftColumn())
                 .arg(selection.bottomRow())
                 .arg(selection.rightColumn());
    select(selection);
    switch (kind) {
    case 0:
        return table->doSelectionMerge();
    case 1:
        return table->doSelectionSplit(false);
    case 2:
    case 3: {
        // A snapshot of a range as it is, not grown to whole blocks; one cell of it fills the range.
        const Range source = kind == 2
            ? randomRange(random, grid->rows, grid->cols)
            : Range(selection.topRow(), selection.leftColumn(), selection.topRow(), selection.leftColumn());
        const JLPatchbaySnapshot snapshot = EditorTestHelpers::snapshotOf(*table, source);
        table->setRangeData(randomRange(random, grid->rows, grid->cols), snapshot.grid(), false);
        return;
    }
    case 4:
        return applyClipboardEdit(random, selection);
    case 5:
        return table->setDeleteRangeData(table->getCurrentSelectedRange(false), false);
    case 6:
        return applyBorderEdit(random);
    case 7:
        return applyCellAction(random);
    default:
        if (random.bounded(2))
            return table->setSelectionNormalling(JLPatchbayNormallingType(random.bounded(4)));
        return table->setSelectionParallel(random.bounded(2));
    }
}

// Every field of every cell and every edge as the model holds it, the grid's rules, and items that
// show their cells.
QString TestRandomEdits::problemWithCurrentState() const
{
    QString problem = EditorTestHelpers::gridDifference(*grid, history.current());
    if (problem.isEmpty())
        problem = EditorTestHelpers::gridInvariantProblem(*grid, table);
    for (int row = 0; problem.isEmpty() && row < grid->rows; ++row) {
        for (int column = 0; problem.isEmpty() && column < grid->cols; ++column) {
            // Gap-column items are left out: text set on them by a cell action shows until the item is
            // rebuilt, which is a matter of the actions, not of undo.
            const auto shown = table->item(row, column)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
            if (shown.type() == JLPatchbayEditorCellType::CellNormal
                && shown.text() != EditorTestHelpers::expectedShownText(*table, row, column))
                problem = QStringLiteral("item (%1, %2) shows %3").arg(row).arg(column).arg(shown.text());
        }
    }
    return problem;
}

QString TestRandomEdits::stepAndCheck(bool backwards)
{
    trace += backwards ? QStringLiteral(" undo") : QStringLiteral(" redo");
    if (backwards) {
        table->undo();
        --history.index;
    } else {
        table->redo();
        ++history.index;
    }
    return problemWithCurrentState();
}

// One sequence of 20 to 120 steps; then everything is undone and redone again, state by state.
QString TestRandomEdits::runSequence(const TableSource &source, quint32 seed)
{
    QRandomGenerator random(seed);
    makeTable(source, random);
    history.reset(*grid);
    trace.clear();
    const int steps = between(random, 20, 120);
    for (int step = 0; step < steps; ++step) {
        const int choice = int(random.bounded(10));
        QString problem;
        if (choice == 0 && undoStack()->canUndo()) {
            problem = stepAndCheck(true);
        } else if (choice == 1 && undoStack()->canRedo()) {
            problem = stepAndCheck(false);
        } else {
            const int before = undoStack()->index();
            applyRandomEdit(random);
            const int added = undoStack()->index() - before;
            if (added > 1)
                problem = QStringLiteral("one edit recorded %1 steps").arg(added);
            else if (added == 1)
                history.record(*grid);
            if (problem.isEmpty())
                problem = problemWithCurrentState();
        }
        if (!problem.isEmpty())
            return problem;
    }
    while (undoStack()->canUndo()) {
        if (const QString problem = stepAndCheck(true); !problem.isEmpty())
            return problem;
    }
    while (undoStack()->canRedo()) {
        if (const QString problem = stepAndCheck(false); !problem.isEmpty())
            return problem;
    }
    // Leave the studio's grid as it was found for the next sequence.
    while (undoStack()->canUndo())
        table->undo();
    return QString();
}

void TestRandomEdits::undoAndRedoRestoreEveryState_data()
{
    QTest::addColumn<TableSource>("source");
    QTest::addColumn<int>("sequences");
    const int total = runCount(16);
    QTest::newRow("main grid, border rows and a gap") << TableSource {QStringLiteral("SSGS"), 0, 3, 2} << total / 4;
    QTest::newRow("main grid, one row of sockets") << TableSource {QStringLiteral("SSSGSS"), 0, 1, 3} << total / 8;
    QTest::newRow("top notes") << TableSource {QStringLiteral("SGSS"), 1, 2, 1} << total / 8;
    QTest::newRow("left notes") << TableSource {QStringLiteral("SS"), 2, 3, 2} << total / 8;
    // The example studio's grids are the largest: half as many sequences keep each row a few seconds long.
    for (int index = 0; index < 3; ++index)
        QTest::addRow("example studio, patchbay %d", index + 1)
            << TableSource {QString(), 0, 0, 0, index} << total / 16;
}

void TestRandomEdits::undoAndRedoRestoreEveryState()
{
    QFETCH(TableSource, source);
    QFETCH(int, sequences);
    for (int sequence = 0; sequence < std::max(sequences, 1); ++sequence) {
        const quint32 seed = 26000 + quint32(sequence);
        const QString problem = runSequence(source, seed);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("seed %1: %2 after%3").arg(seed).arg(problem, trace)));
    }
}

void TestRandomEdits::ownCopyAndPasteKeepEveryEdge_data()
{
    QTest::addColumn<TableSource>("source");
    QTest::addColumn<int>("roundTrips");
    const int total = runCount(48);
    QTest::newRow("main grid, border rows and a gap") << TableSource {QStringLiteral("SSGS"), 0, 3, 2} << total / 2;
    QTest::newRow("main grid, one row of sockets") << TableSource {QStringLiteral("SSSGSS"), 0, 1, 3} << total / 4;
    QTest::newRow("top notes") << TableSource {QStringLiteral("SGSS"), 1, 2, 1} << total / 4;
}

// Copy a random range of one table and paste it at the same place into another table of the same shape
// with other contents: the range then shows the same cells and every edge of the copy. Blocks keep out
// of border rows and gap columns here, as the editor's merge command does for its host.
void TestRandomEdits::ownCopyAndPasteKeepEveryEdge()
{
    QFETCH(TableSource, source);
    QFETCH(int, roundTrips);
    for (int trip = 0; trip < std::max(roundTrips, 1); ++trip) {
        const quint32 seed = 126000 + quint32(trip);
        QRandomGenerator random(seed);
        CellTableFixture shape;
        shape.make(JLPatchbayEditorWidgetRole(source.role), source.rowsCount, source.rowSplitInto, source.layout);
        const auto keepsOutOfGaps = [&shape](const Range &block) { return !shape.table->isGapInSelection(block); };
        CellTableFixture from;
        from.make(JLPatchbayEditorWidgetRole(source.role), source.rowsCount, source.rowSplitInto, source.layout,
                  [&](JLPatchbayData &data) { decorate(data, random, keepsOutOfGaps); });
        fixture.make(JLPatchbayEditorWidgetRole(source.role), source.rowsCount, source.rowSplitInto, source.layout,
                     [&](JLPatchbayData &data) { decorate(data, random, [](const Range &) { return true; }); });
        // One cell alone is pasted as a fill, and fills leave border rows alone: such a copy is no round trip.
        Range copied;
        do {
            from.select(randomRange(random, from.grid->rows, from.grid->cols));
            copied = from.table->getCurrentSelectedRange(false);
        } while (copied.rowCount() == 1 && copied.columnCount() == 1 && from.table->isBorderRow(copied.topRow()));
        from.table->doClipboardCopy();
        // A block of the target that covers the corner from outside would move the paste to its anchor.
        const Range corner(copied.topRow(), copied.leftColumn(), copied.topRow(), copied.leftColumn());
        fixture.table->doRangeSplit(corner, true);
        fixture.select(corner);
        fixture.table->doClipboardPaste();
        const JLPatchbaySnapshot expected = EditorTestHelpers::snapshotOf(*from.table, copied);
        const JLPatchbaySnapshot actual = EditorTestHelpers::snapshotOf(*fixture.table, copied);
        const QString difference = pastedDifference(actual.grid(), expected.grid(), *fixture.table, copied);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, range (%2, %3, %4, %5): %6")
                                .arg(seed)
                                .arg(copied.topRow())
                                .arg(copied.leftColumn())
                                .arg(copied.bottomRow())
                                .arg(copied.rightColumn())
                                .arg(difference)));
        JL_VERIFY_GRID_INVARIANTS(*fixture.grid, fixture.table.get());
    }
}

QTEST_MAIN(TestRandomEdits)
#include "tst_randomedits.moc"
