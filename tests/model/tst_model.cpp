// Cell grids, the patchbay record and the patchbay object: shapes, copies and who deletes what.
// The ownership cases are meant for the sanitizer build, where a leak or a double delete fails the run.
#include "jlgridlimits.h"
#include "jljackloomprojectproperties.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jltestisolatedhome.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

using Rows = QList<int>;

namespace {

// Layout text: one letter per layout column, S socket and G gap, each 10 mm wide.
QList<JLPatchbayLayoutColumnDetails> layoutFrom(const QString &text)
{
    QList<JLPatchbayLayoutColumnDetails> layout;
    for (QChar letter : text) {
        JLPatchbayLayoutColumnDetails column;
        // Any letter other than G, not only S, becomes a socket column.
        column.type = letter == QLatin1Char('G') ? JLPatchbayLayoutColumnType::Gap : JLPatchbayLayoutColumnType::Socket;
        column.width = 10.0f;
        layout.append(column);
    }
    return layout;
}

JLPatchbayProperties *makeRecord(int rowsCount, int rowSplitInto, const QString &layout)
{
    // Comes back with every grid pointer null; tests hand it to a JLPatchbay, wrap it in a
    // unique_ptr or free it with deleteRecordAndCells. The label font size 8.75 is what
    // defaultCellFont's "record" row expects to see as point size 8.
    auto *record = new JLPatchbayProperties;
    record->rowsCount = rowsCount;
    record->rowSplitInto = rowSplitInto;
    record->layoutDetails = layoutFrom(layout);
    record->labelFontName = QStringLiteral("DejaVu Sans");
    record->labelFontSize = 8.75f;
    return record;
}

// A grid filled the way an owner fills it: a cell at every position.
JLPatchbayData *makeDenseGrid(int rows, int cols)
{
    // The caller owns the grid and every cell; free them with deleteGridAndCells, or with
    // deleteAllCells on whichever copy holds the same cell pointers.
    auto *grid = new JLPatchbayData;
    grid->rows = rows;
    grid->cols = cols;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto *cell = new JLPatchbayCell;
            // Each cell holds its own position as text, so cell (1, 2) holds "1,2" and a test can
            // tell whose cell it reads after a copy.
            cell->value = QStringLiteral("%1,%2").arg(r).arg(c);
            grid->cells[r][c] = cell;
        }
    }
    return grid;
}

void deleteGridAndCells(JLPatchbayData *grid)
{
    // Cells go before the grid itself; a null grid skips this and reaches delete, which does
    // nothing with a null pointer.
    if (grid)
        grid->deleteAllCells();
    delete grid;
}

// What the patchbay object and the template store do before they delete a record.
void deleteRecordAndCells(JLPatchbayProperties *record)
{
    // Each of the five grid pointers is checked, so a record whose grids were never built, or only
    // partly, can be freed here too.
    for (JLPatchbayData *grid : {record->patchbayData, record->notesTopData, record->notesBottomData,
                                 record->notesLeftData, record->notesRightData}) {
        if (grid)
            grid->deleteAllCells();
    }
    delete record;
}

int cellCount(const JLPatchbayData &grid)
{
    int count = 0;
    // Sums the entries of each row map, so a position stored with a null pointer still counts; the
    // sparse grid below counts 3, two cells and one null.
    for (const auto &row : grid.cells)
        count += int(row.size());
    return count;
}

bool holdsDenseCells(const JLPatchbayData &grid)
{
    // A shape with rows or cols at zero or below must hold no entries; rows -1 and cols 2 expect 0
    // rather than -2.
    const int expected = grid.rows > 0 && grid.cols > 0 ? grid.rows * grid.cols : 0;
    if (cellCount(grid) != expected)
        return false;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            // Besides the count, every position inside the shape must hold a non-null cell, so the
            // right number of entries in the wrong places fails.
            if (!grid.cells.value(r).value(c))
                return false;
        }
    }
    return true;
}

struct Shape
{
    int rows;
    int cols;
};

void compareShape(const JLPatchbayData *grid, Shape expected)
{
    // A failing QVERIFY or QCOMPARE returns from this helper only; the failure is still recorded
    // and the calling test goes on with its next check.
    QVERIFY(grid);
    QCOMPARE(grid->rows, expected.rows);
    QCOMPARE(grid->cols, expected.cols);
    QVERIFY(holdsDenseCells(*grid));
}

Rows borderRowsOf(JLPatchbay &patchbay, int mainRows)
{
    Rows rows;
    // Probes two rows above the grid and one past its last row, so border rows reported outside
    // the grid show up too; mainRows 8 probes -2 to 9, and a negative mainRows is clamped to 0,
    // giving -2 to 1.
    for (int row = -2; row <= qMax(mainRows, 0) + 1; ++row) {
        if (patchbay.isBorderRow(row))
            rows.append(row);
    }
    return rows;
}

JLPatchbayBorderStyle border(bool enabled, double width, Qt::PenStyle penStyle)
{
    JLPatchbayBorderStyle style;
    style.enabled = enabled;
    style.width = width;
    style.penStyle = penStyle;
    return style;
}

} // namespace

// Lets QTest data columns and QFETCH carry these two types.
Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(JLPatchbayBorderStyle)

class TestModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Plain records
    void defaultRecords();
    void missingEdgeReadsAsDefault();
    void emptyGridOperationsDoNothing();

    // Grid copies and ownership
    void deepCopyKeepsEverything();
    void shallowCopySharesUntilCloned();
    void deleteAllCellsTwice();
    void gridWithGapsIsWalkedByKeys();
    void recordCopyIsDeep();
    void recordIsNotAssignable();
    void cloneDataGivesOwnGrids();
    void patchbayDeletesRecordAndCells();

    // Shapes, border rows and gap columns
    void acceptanceShape();
    void gridShapes_data();
    void gridShapes();
    void absurdShapesAreRefused_data();
    void absurdShapesAreRefused();
    void initCellsRefusesAbsurdShape();
    void gridLimits_data();
    void gridLimits();
    void existingGridIsKept();
    void defaultCellFont_data();
    void defaultCellFont();

    // Patchbay object
    void setPropertiesRebuildsGridsAndBorderRows();
    void settersEmitEveryTime();
    void clearAllBordersEmptiesEveryGrid();
    void excelBorderStyle_data();
    void excelBorderStyle();

    // Geometry sums
    void millimetreSums_data();
    void millimetreSums();

private:
    JLTest::IsolatedHome home;
    JLJackloomSettings *settings = nullptr;
};

void TestModel::initTestCase()
{
    // If this fails, QtTest skips the remaining tests of the case.
    QVERIFY(home.isValid());
    settings = home.makeSettings(QStringLiteral("test"), true);
    // Both overrides start off so new cells take the record's label font; defaultCellFont turns
    // them on per data row and off again.
    settings->setUiOverrideTemplateFont(false);
    settings->setUiOverrideTemplateFontSize(false);
}

void TestModel::defaultRecords()
{
    const JLPatchbayCell cell;
    QCOMPARE(cell.rowSpan, 1);
    QCOMPARE(cell.colSpan, 1);
    QVERIFY(cell.visible);
    QCOMPARE(cell.format, QStringLiteral("text"));
    QVERIFY(cell.value.isNull());
    // 0x84 is Qt::AlignHCenter combined with Qt::AlignVCenter.
    QCOMPARE(int(cell.alignment), 0x84);
    QCOMPARE(cell.font.family(), QStringLiteral("SF Pro Display"));
    QCOMPARE(cell.font.pointSize(), 8);
    QVERIFY(!cell.font.italic());
    QCOMPARE(cell.textColor, QColor(Qt::black));
    QCOMPARE(cell.backColor, QColor(Qt::white));
    QCOMPARE(cell.bracketLineStyle, JLPatchbayCellBracketLineStyle::bracketLineNone);
    QCOMPARE(cell.textOrientation, JLPatchbayCellOrientation::HorizontalLeftToRight);
    QVERIFY(!cell.wordWrap && !cell.bracketLine && !cell.autoFitText);

    const JLPatchbayProperties record;
    QCOMPARE(record.labelFontName, QStringLiteral("Calibri"));
    QVERIFY(record.id.isNull() && record.patchName.isEmpty() && record.patchType.isEmpty());
    QCOMPARE(record.rowsCount, 0);
    QCOMPARE(record.mmLabelHoleHeight, 0.0);
    QCOMPARE(record.labelFontSize, 0.0f);
    QVERIFY(record.layoutDetails.isEmpty() && record.socketsDetails.isEmpty());
    QVERIFY(!record.patchbayData && !record.notesTopData && !record.notesBottomData && !record.notesLeftData
            && !record.notesRightData);

    JLPatchbayProperties sockets;
    // A socket position never set must still read back as a Generic socket with an empty label.
    const JLPatchbaySocketDetails socket = sockets.socketsDetails[2][5];
    QCOMPARE(socket.socketType, JLPatchbaySocketType::Generic);
    QVERIFY(socket.socketLabel.isEmpty());

    const JLJackloomProjectProperties project;
    QVERIFY(project.versionNumber.isNull() && project.projectName.isEmpty() && project.notes.isEmpty());
}

void TestModel::missingEdgeReadsAsDefault()
{
    JLPatchbayData grid;
    // An edge never set reads back with default style: disabled, width 1, black and solid.
    const JLPatchbayBorderStyle edge = grid.vBorders[3][7];
    QVERIFY(!edge.enabled);
    QCOMPARE(edge.width, 1.0);
    QCOMPARE(edge.color, QColor(Qt::black));
    QCOMPARE(edge.penStyle, Qt::SolidLine);
}

void TestModel::emptyGridOperationsDoNothing()
{
    // Copy-constructing from a null source must give an empty 0 × 0 grid, and cloning or deleting
    // its cells must change nothing.
    JLPatchbayData grid(nullptr);
    QCOMPARE(grid.rows, 0);
    QCOMPARE(grid.cols, 0);
    grid.cloneCells();
    grid.deleteAllCells();
    QVERIFY(grid.cells.isEmpty() && grid.vBorders.isEmpty() && grid.hBorders.isEmpty());
}

// A 2 x 3 grid with a merged block, an image cell and its outer right and bottom edges set.
void TestModel::deepCopyKeepsEverything()
{
    JLPatchbayData *source = makeDenseGrid(2, 3);
    source->cells[0][0]->colSpan = 2;
    source->cells[0][1]->visible = false;
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    source->cells[1][2]->format = QStringLiteral("ImageCell");
    source->cells[1][2]->value = image;
    source->cells[1][0]->font = QFont(QStringLiteral("DejaVu Serif"), 11);
    // Index cols (3) and rows (2) lie one past the last cell, on the outer right and bottom edges,
    // so the copy must keep border entries outside the cell range.
    source->vBorders[0][source->cols] = border(true, 2.0, Qt::DashLine);
    source->hBorders[source->rows][1] = border(true, 1.0, Qt::DotLine);

    // The pointer constructor must copy deeply: the source and its cells are freed on the next
    // line, so any cell pointer the copy still shared would be read after being freed.
    const JLPatchbayData copy(source);
    deleteGridAndCells(source);

    QCOMPARE(copy.rows, 2);
    QCOMPARE(copy.cols, 3);
    QVERIFY(holdsDenseCells(copy));
    QCOMPARE(copy.cells[0][0]->colSpan, 2);
    QVERIFY(!copy.cells[0][1]->visible);
    QCOMPARE(copy.cells[0][2]->value.toString(), QStringLiteral("0,2"));
    QCOMPARE(copy.cells[1][2]->format, QStringLiteral("ImageCell"));
    QCOMPARE(copy.cells[1][2]->value.value<QImage>(), image);
    QCOMPARE(copy.cells[1][0]->font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(copy.vBorders[0][3].penStyle, Qt::DashLine);
    QCOMPARE(copy.vBorders[0][3].width, 2.0);
    QCOMPARE(copy.hBorders[2][1].penStyle, Qt::DotLine);
    QVERIFY(copy.hBorders[2][1].enabled);

    // The deep copy is const, so a plain copy shares its cell pointers and frees them; copy is not
    // read after this.
    JLPatchbayData owner = copy;
    owner.deleteAllCells();
}

void TestModel::shallowCopySharesUntilCloned()
{
    JLPatchbayData *original = makeDenseGrid(2, 2);
    // Copy construction copies the cell pointers, so both grids see the same cell objects and a
    // write through one shows in the other.
    JLPatchbayData copy = *original;
    QCOMPARE(copy.cells[1][1], original->cells[1][1]);

    original->cells[1][1]->value = QStringLiteral("changed");
    QCOMPARE(copy.cells[1][1]->value.toString(), QStringLiteral("changed"));

    // cloneCells gives copy cells of its own; after it, a write through original no longer reaches
    // copy.
    copy.cloneCells();
    original->cells[1][1]->value = QStringLiteral("again");
    QCOMPARE(copy.cells[1][1]->value.toString(), QStringLiteral("changed"));
    QVERIFY(holdsDenseCells(copy));

    // Assignment shares pointers the same way; assigned is never freed on its own because its
    // cells are copy's.
    JLPatchbayData assigned;
    assigned = copy;
    QCOMPARE(assigned.cells[0][1], copy.cells[0][1]);

    // Each distinct set of cells is freed once: copy's clones here, the original's through the
    // helper.
    copy.deleteAllCells();
    deleteGridAndCells(original);
}

void TestModel::deleteAllCellsTwice()
{
    JLPatchbayData *grid = makeDenseGrid(3, 2);
    grid->hBorders[1][1] = border(true, 1.0, Qt::SolidLine);
    // Frees the cells and empties the map but keeps rows, cols and borders, so a second call, and
    // cloneCells on the empty map, must do nothing.
    grid->deleteAllCells();
    QVERIFY(grid->cells.isEmpty());
    QCOMPARE(grid->rows, 3);
    QCOMPARE(grid->cols, 2);
    QVERIFY(grid->hBorders[1][1].enabled);
    grid->deleteAllCells();
    grid->cloneCells();
    QVERIFY(grid->cells.isEmpty());
    delete grid;
}

// A grid read with missing positions, a null entry and counts far above what it holds.
void TestModel::gridWithGapsIsWalkedByKeys()
{
    JLPatchbayData *sparse = new JLPatchbayData;
    sparse->rows = 5000;
    sparse->cols = 5000;
    sparse->cells[0][4] = new JLPatchbayCell;
    sparse->cells[3][0] = new JLPatchbayCell;
    sparse->cells[3][2] = nullptr;

    // Copying must follow the keys present rather than 5000 × 5000 positions, keep the null entry
    // null and give each real cell a new pointer.
    JLPatchbayData *copy = new JLPatchbayData(sparse);
    QCOMPARE(copy->cells.keys(), Rows({0, 3}));
    QCOMPARE(copy->cells[3].keys(), Rows({0, 2}));
    QVERIFY(copy->cells[0][4] && copy->cells[0][4] != sparse->cells[0][4]);
    QVERIFY(!copy->cells[3][2]);
    QCOMPARE(cellCount(*copy), 3);

    // cloneCells also walks keys; the count of 3 includes the null entry at row 3, column 2.
    JLPatchbayData shallow = *copy;
    shallow.cloneCells();
    QCOMPARE(cellCount(shallow), 3);
    QVERIFY(shallow.cells[3][0] != copy->cells[3][0]);
    shallow.deleteAllCells();
    // sparse still owns its two original cells, and deleteAllCells must pass over the null entry.
    deleteGridAndCells(sparse);
    deleteGridAndCells(copy);
}

void TestModel::recordCopyIsDeep()
{
    // This record never gets grids, so the unique_ptr's plain delete leaves no cells behind.
    std::unique_ptr<JLPatchbayProperties> withoutGrids(makeRecord(2, 1, QStringLiteral("SGS")));
    withoutGrids->patchName = QStringLiteral("Desk");
    withoutGrids->socketsDetails[1][2].socketLabel = QStringLiteral("Mic 3");
    withoutGrids->vantorelLabels[0][1] = QStringLiteral("V");
    withoutGrids->picture = QImage(2, 2, QImage::Format_RGB32);
    withoutGrids->mmDividerGap = 4.5;
    // A record without grids must copy its plain fields, nested maps and picture, and keep all
    // five grid pointers null.
    const JLPatchbayProperties plainCopy(*withoutGrids);
    QCOMPARE(plainCopy.patchName, QStringLiteral("Desk"));
    QCOMPARE(plainCopy.socketsDetails[1][2].socketLabel, QStringLiteral("Mic 3"));
    QCOMPARE(plainCopy.vantorelLabels[0][1], QStringLiteral("V"));
    QCOMPARE(plainCopy.picture.size(), QSize(2, 2));
    QCOMPARE(plainCopy.mmDividerGap, 4.5);
    QCOMPARE(plainCopy.layoutDetails.size(), 3);
    QVERIFY(!plainCopy.patchbayData && !plainCopy.notesTopData && !plainCopy.notesBottomData && !plainCopy.notesLeftData
            && !plainCopy.notesRightData);

    JLPatchbay source(settings, makeRecord(2, 1, QStringLiteral("SGS")));
    // Copying a record that has grids must give five new grid objects of the same shapes, each
    // with cells of its own.
    auto *copy = new JLPatchbayProperties(*source.properties());
    for (auto grids : {std::pair(copy->patchbayData, source.properties()->patchbayData),
                       std::pair(copy->notesTopData, source.properties()->notesTopData),
                       std::pair(copy->notesBottomData, source.properties()->notesBottomData),
                       std::pair(copy->notesLeftData, source.properties()->notesLeftData),
                       std::pair(copy->notesRightData, source.properties()->notesRightData)}) {
        QVERIFY(grids.first && grids.first != grids.second);
        QCOMPARE(grids.first->rows, grids.second->rows);
        QCOMPARE(grids.first->cols, grids.second->cols);
        QVERIFY(holdsDenseCells(*grids.first));
    }
    // A write through the copy's cell must leave the source's cell value null, showing the cells
    // are not shared.
    copy->patchbayData->cells[0][0]->value = QStringLiteral("copy only");
    QVERIFY(source.properties()->patchbayData->cells[0][0]->value.isNull());
    // The copy owns its grids; source's grids go with the JLPatchbay when it leaves scope.
    deleteRecordAndCells(copy);
}

void TestModel::recordIsNotAssignable()
{
    // Checked at compile time: records copy only by construction, where the deep copy happens,
    // while grids and project properties also assign.
    static_assert(std::is_copy_constructible_v<JLPatchbayProperties>);
    static_assert(!std::is_copy_assignable_v<JLPatchbayProperties>);
    static_assert(std::is_copy_assignable_v<JLPatchbayData>);
    static_assert(std::is_copy_assignable_v<JLJackloomProjectProperties>);
    JLJackloomProjectProperties first;
    first.projectName = QStringLiteral("Studio A");
    first.versionNumber = QVersionNumber(3, 0);
    JLJackloomProjectProperties second;
    second = first;
    QCOMPARE(second.projectName, QStringLiteral("Studio A"));
    QCOMPARE(second.versionNumber, QVersionNumber(3, 0));
}

// The record that shares its grid pointers keeps owning them; cloneData gives the other its own.
void TestModel::cloneDataGivesOwnGrids()
{
    JLPatchbayProperties empty;
    // On a record with null grid pointers, cloneData must create five empty 0 × 0 grids.
    empty.cloneData();
    for (JLPatchbayData *grid :
         {empty.patchbayData, empty.notesTopData, empty.notesBottomData, empty.notesLeftData, empty.notesRightData}) {
        QVERIFY(grid);
        QCOMPARE(grid->rows, 0);
        QCOMPARE(grid->cols, 0);
    }

    JLPatchbay owner(settings, makeRecord(3, 2, QStringLiteral("SSGS")));
    // sharing borrows two of owner's grids and leaves the other three null.
    auto *sharing = new JLPatchbayProperties;
    sharing->patchbayData = owner.properties()->patchbayData;
    sharing->notesTopData = owner.properties()->notesTopData;
    // cloneData replaces the borrowed pointers with copies, so freeing sharing below leaves
    // owner's grids intact; without it both records would free the same grids.
    sharing->cloneData();
    QVERIFY(sharing->patchbayData != owner.properties()->patchbayData);
    // 3 rows split into 2 give 3 × 3 − 1 = 8 main rows, as in acceptanceShape.
    QCOMPARE(sharing->patchbayData->rows, 8);
    QVERIFY(sharing->patchbayData->cells[7][3] != owner.properties()->patchbayData->cells[7][3]);
    // notesLeftData was null, so it comes back as a new empty grid.
    QCOMPARE(sharing->notesLeftData->rows, 0);
    deleteRecordAndCells(sharing);
}

void TestModel::patchbayDeletesRecordAndCells()
{
    // Deleting a patchbay must free its record, grids and cells, whether the grids were built from
    // the layout or handed in filled, and must accept no record at all; the sanitizer build
    // reports a leak or double delete.
    auto *fromTemplate = new JLPatchbay(settings, makeRecord(3, 2, QStringLiteral("SSGS")));
    QVERIFY(holdsDenseCells(*fromTemplate->properties()->patchbayData));
    delete fromTemplate;

    // Grids set on the record before construction are kept and later freed by the patchbay, with
    // no deleteAllCells from the test.
    auto *fromFile = makeRecord(1, 1, QStringLiteral("S"));
    fromFile->patchbayData = makeDenseGrid(1, 1);
    fromFile->notesTopData = makeDenseGrid(2, 1);
    delete new JLPatchbay(settings, fromFile);

    delete new JLPatchbay(settings, nullptr);
}

void TestModel::acceptanceShape()
{
    // The main grid has rowsCount × (rowSplitInto + 1) − 1 rows, here 3 × 3 − 1 = 8; top and
    // bottom notes get 2 rows, left and right notes 1 column.
    JLPatchbay patchbay(settings, makeRecord(3, 2, QStringLiteral("SSGS")));
    const JLPatchbayProperties *record = patchbay.properties();
    compareShape(record->patchbayData, {8, 4});
    compareShape(record->notesTopData, {2, 4});
    compareShape(record->notesBottomData, {2, 4});
    compareShape(record->notesLeftData, {8, 1});
    compareShape(record->notesRightData, {8, 1});
    // Border rows close each band of rowSplitInto + 1 rows except the last: 3 × 1 − 1 = 2 and 3 ×
    // 2 − 1 = 5.
    QCOMPARE(borderRowsOf(patchbay, 8), Rows({2, 5}));
    QVERIFY(patchbay.isGapColumn(2));
    QVERIFY(!patchbay.isGapColumn(1));
}

void TestModel::gridShapes_data()
{
    QTest::addColumn<int>("rowsCount");
    QTest::addColumn<int>("rowSplitInto");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("mainRows");
    QTest::addColumn<Rows>("borderRows");
    QTest::addColumn<Rows>("gapColumns");

    // With no rows the formula gives 0 × 3 − 1 = -1 main rows, which must hold no cells and show
    // no border rows.
    QTest::newRow("no rows") << 0 << 2 << "SS" << -1 << Rows() << Rows();
    QTest::newRow("one row") << 1 << 3 << "SGS" << 3 << Rows() << Rows({1});
    QTest::newRow("split 1, four rows") << 4 << 1 << "SSS" << 7 << Rows({1, 3, 5}) << Rows();
    // Split 0 makes each band one row, so 3 rows give 2 main rows and border rows 0 and 1.
    QTest::newRow("split 0") << 3 << 0 << "SGGS" << 2 << Rows({0, 1}) << Rows({1, 2});
    QTest::newRow("no layout") << 2 << 1 << "" << 3 << Rows({1}) << Rows();
    // Gap columns are the positions of G in the layout, here index 4.
    QTest::newRow("divided row") << 2 << 2 << "SSSSGSSSS" << 5 << Rows({2}) << Rows({4});
}

void TestModel::gridShapes()
{
    QFETCH(int, rowsCount);
    QFETCH(int, rowSplitInto);
    QFETCH(QString, layout);
    QFETCH(int, mainRows);
    QFETCH(Rows, borderRows);
    QFETCH(Rows, gapColumns);

    JLPatchbay patchbay(settings, makeRecord(rowsCount, rowSplitInto, layout));
    const JLPatchbayProperties *record = patchbay.properties();
    // The layout string sets the column count of the main grid and of the top and bottom notes.
    const int cols = int(layout.size());
    compareShape(record->patchbayData, {mainRows, cols});
    compareShape(record->notesTopData, {2, cols});
    compareShape(record->notesBottomData, {2, cols});
    compareShape(record->notesLeftData, {mainRows, 1});
    compareShape(record->notesRightData, {mainRows, 1});
    QCOMPARE(borderRowsOf(patchbay, mainRows), borderRows);

    Rows gaps;
    // Probes one column past each end so columns outside the layout must not report as gaps.
    for (int column = -1; column <= cols; ++column) {
        if (patchbay.isGapColumn(column))
            gaps.append(column);
    }
    QCOMPARE(gaps, gapColumns);
}

// Numbers as a hand-edited or damaged file may carry them.
void TestModel::absurdShapesAreRefused_data()
{
    QTest::addColumn<int>("rowsCount");
    QTest::addColumn<int>("rowSplitInto");
    QTest::addColumn<int>("layoutColumns");
    QTest::addColumn<Shape>("main");
    QTest::addColumn<Shape>("topBottom");
    QTest::addColumn<Shape>("leftRight");

    const int huge = std::numeric_limits<int>::max();
    // 20000 × 1 − 1 = 19999 rows is above the 10000-row limit of gridLimits, so main and side
    // grids are refused while top and bottom, 2 × 3, are built.
    QTest::newRow("too many rows") << 20000 << 0 << 3 << Shape {0, 0} << Shape {2, 3} << Shape {0, 0};
    // huge × (huge + 1) does not fit an int; the main and side grids must be refused rather than
    // built from a wrapped count.
    QTest::newRow("product overflows int") << huge << huge << 2 << Shape {0, 0} << Shape {2, 2} << Shape {0, 0};
    // 1999 × 1000 cells exceeds the 1000 × 100 that gridLimits accepts, so only the main grid is
    // refused; the side grids are 1999 × 1 each.
    QTest::newRow("too many cells") << 2000 << 0 << 1000 << Shape {0, 0} << Shape {2, 1000} << Shape {1999, 1};
    // 20000 columns refuse every grid spanning the layout, while the side grids, 2 × 1 − 1 = 1
    // row, stay.
    QTest::newRow("too many columns") << 2 << 0 << 20000 << Shape {0, 0} << Shape {0, 0} << Shape {1, 1};
    // -4 × 2 − 1 = -9 is below -1, so the main and side grids are refused.
    QTest::newRow("negative rows") << -4 << 1 << 2 << Shape {0, 0} << Shape {2, 2} << Shape {0, 0};
    // Split -1 gives huge × 0 − 1 = -1 rows, an accepted empty shape, so those grids keep rows -1
    // and hold no cells.
    QTest::newRow("negative split") << huge << -1 << 2 << Shape {-1, 2} << Shape {2, 2} << Shape {-1, 1};
}

void TestModel::absurdShapesAreRefused()
{
    QFETCH(int, rowsCount);
    QFETCH(int, rowSplitInto);
    QFETCH(int, layoutColumns);
    QFETCH(Shape, main);
    QFETCH(Shape, topBottom);
    QFETCH(Shape, leftRight);

    JLPatchbay patchbay(settings, makeRecord(rowsCount, rowSplitInto, QString(layoutColumns, QLatin1Char('S'))));
    const JLPatchbayProperties *record = patchbay.properties();
    compareShape(record->patchbayData, main);
    compareShape(record->notesTopData, topBottom);
    compareShape(record->notesBottomData, topBottom);
    compareShape(record->notesLeftData, leftRight);
    compareShape(record->notesRightData, leftRight);
    // Probing with mainRows 0 covers -2 to 1; none of these shapes may report a border row there.
    QCOMPARE(borderRowsOf(patchbay, 0), Rows());
}

void TestModel::initCellsRefusesAbsurdShape()
{
    JLPatchbay patchbay(settings, makeRecord(1, 1, QStringLiteral("S")));
    // These stack grids are not owned by the patchbay, so the test frees small's cells itself at
    // the end.
    JLPatchbayData tooTall;
    tooTall.rows = 20000;
    tooTall.cols = 1;
    // 20000 × 1 is over the row limit, so initialising must reset the shape to 0 × 0 and add no
    // cells.
    patchbay.initPatchbayDataCells(&tooTall);
    QCOMPARE(tooTall.rows, 0);
    QCOMPARE(tooTall.cols, 0);
    QVERIFY(tooTall.cells.isEmpty());

    JLPatchbayData small;
    small.rows = 2;
    small.cols = 3;
    patchbay.initPatchbayDataCells(&small);
    QVERIFY(holdsDenseCells(small));
    QCOMPARE(cellCount(small), 6);
    small.deleteAllCells();
}

void TestModel::gridLimits_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("cols");
    QTest::addColumn<bool>("acceptable");

    QTest::newRow("empty") << qint64(0) << qint64(0) << true;
    // -1 rows is what a record with no rows yields, as in gridShapes' "no rows", and must be
    // accepted.
    QTest::newRow("no rows of sockets") << qint64(-1) << qint64(40) << true;
    QTest::newRow("below -1") << qint64(-2) << qint64(1) << false;
    QTest::newRow("most rows") << qint64(10000) << qint64(10) << true;
    QTest::newRow("one row too many") << qint64(10001) << qint64(1) << false;
    QTest::newRow("one column too many") << qint64(1) << qint64(10001) << false;
    // 1000 × 100 = 100000 cells is the largest product accepted; one more row of 100 is refused.
    QTest::newRow("most cells") << qint64(1000) << qint64(100) << true;
    QTest::newRow("one row of cells too many") << qint64(1001) << qint64(100) << false;
    // 2^40 columns do not fit a 32-bit int, so the check takes qint64 and must see the count
    // whole.
    QTest::newRow("64-bit product") << qint64(1) << (qint64(1) << 40) << false;
}

void TestModel::gridLimits()
{
    QFETCH(qint64, rows);
    QFETCH(qint64, cols);
    QFETCH(bool, acceptable);
    QCOMPARE(JLGridLimits::isAcceptableShape(rows, cols), acceptable);
}

void TestModel::existingGridIsKept()
{
    auto *record = makeRecord(2, 1, QStringLiteral("SS"));
    JLPatchbayData *top = makeDenseGrid(2, 2);
    top->cells[1][1]->value = QStringLiteral("kept");
    record->notesTopData = top;

    // A grid already on the record must stay the same object with its contents, while the four
    // missing grids are built fresh with null cell values.
    JLPatchbay patchbay(settings, record);
    QCOMPARE(record->notesTopData, top);
    QCOMPARE(top->cells[1][1]->value.toString(), QStringLiteral("kept"));
    compareShape(record->patchbayData, {3, 2});
    compareShape(record->notesBottomData, {2, 2});
    compareShape(record->notesLeftData, {3, 1});
    compareShape(record->notesRightData, {3, 1});
    QVERIFY(record->patchbayData->cells[0][0]->value.isNull());
}

void TestModel::defaultCellFont_data()
{
    QTest::addColumn<bool>("overrideFamily");
    QTest::addColumn<bool>("overrideSize");
    QTest::addColumn<float>("labelFontSize");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");

    // These rows expect sizes truncated toward zero: 8.75 gives 8, 11.6 gives 11, 9.5 gives 9; the
    // family and size overrides act independently.
    QTest::newRow("record") << false << false << 8.75f << "DejaVu Sans" << 8;
    QTest::newRow("settings") << true << true << 8.75f << "Liberation Serif" << 11;
    QTest::newRow("settings family only") << true << false << 9.5f << "Liberation Serif" << 9;
    QTest::newRow("settings size only") << false << true << 9.5f << "DejaVu Sans" << 11;
    // Qt's own default size stands in for a size that is no size at all.
    QTest::newRow("not a number") << false << false << std::numeric_limits<float>::quiet_NaN() << "DejaVu Sans"
                                  << QFont(QStringLiteral("DejaVu Sans"), 0).pointSize();
}

void TestModel::defaultCellFont()
{
    QFETCH(bool, overrideFamily);
    QFETCH(bool, overrideSize);
    QFETCH(float, labelFontSize);
    QFETCH(QString, family);
    QFETCH(int, pointSize);

    settings->setUiOverrideTemplateFont(overrideFamily);
    settings->setUiDefaultTemplateFont(QStringLiteral("Liberation Serif"));
    settings->setUiOverrideTemplateFontSize(overrideSize);
    settings->setUiDefaultTemplateFontSize(11.6);
    auto *record = makeRecord(1, 1, QStringLiteral("SGS"));
    record->labelFontSize = labelFontSize;
    JLPatchbay patchbay(settings, record);
    // Overrides go off before any check, so a failing comparison cannot leave them on for the next
    // row or test.
    settings->setUiOverrideTemplateFont(false);
    settings->setUiOverrideTemplateFontSize(false);

    // The main grid, top notes and left notes must all carry the same default font in their first
    // cell.
    for (JLPatchbayData *grid : {record->patchbayData, record->notesTopData, record->notesLeftData}) {
        const QFont font = grid->cells[0][0]->font;
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSize(), pointSize);
        QVERIFY(!font.italic());
        QCOMPARE(font.weight(), QFont::Normal);
    }
}

void TestModel::setPropertiesRebuildsGridsAndBorderRows()
{
    JLPatchbay patchbay(settings, makeRecord(3, 2, QStringLiteral("SSGS")));
    QSignalSpy updated(&patchbay, &JLPatchbay::patchbayUpdated);
    JLPatchbayProperties *previous = patchbay.properties();

    JLPatchbayProperties *next = makeRecord(2, 1, QStringLiteral("SGS"));
    // setProperties must build grids for the new record and emit patchbayUpdated once.
    patchbay.setProperties(next);
    QCOMPARE(patchbay.properties(), next);
    QCOMPARE(updated.count(), 1);
    compareShape(next->patchbayData, {3, 3});
    compareShape(next->notesTopData, {2, 3});
    compareShape(next->notesRightData, {3, 1});
    // Probing up to 9 with the old row count shows the old border rows 2 and 5 are gone and only
    // row 1 of the new 3-row grid remains.
    QCOMPARE(borderRowsOf(patchbay, 8), Rows({1}));
    QVERIFY(patchbay.isGapColumn(1));
    QVERIFY(!patchbay.isGapColumn(2));

    // The test frees the replaced record itself, so setProperties must not delete it; a leak or
    // double delete would fail the sanitizer run.
    deleteRecordAndCells(previous);
}

void TestModel::settersEmitEveryTime()
{
    JLPatchbay patchbay(settings, makeRecord(1, 1, QStringLiteral("S")));
    QSignalSpy updated(&patchbay, &JLPatchbay::patchbayUpdated);
    QSignalSpy renumbered(&patchbay, &JLPatchbay::patchbayOrderNumberUpdated);

    patchbay.setPatchName(QStringLiteral("Desk"));
    // Setting the same name again must still emit; no unchanged-value check is expected.
    patchbay.setPatchName(QStringLiteral("Desk"));
    patchbay.setPatchRackName(QStringLiteral("Rack 1"));
    QCOMPARE(updated.count(), 3);
    // The signal carries the patchbay that changed.
    QCOMPARE(updated.at(0).at(0).value<JLPatchbay *>(), &patchbay);
    QCOMPARE(patchbay.patchName(), QStringLiteral("Desk"));
    QCOMPARE(patchbay.patchRackName(), QStringLiteral("Rack 1"));

    patchbay.setOrderNumber(4);
    patchbay.setOrderNumber(4);
    // Order numbers emit only patchbayOrderNumberUpdated, so patchbayUpdated stays at three.
    QCOMPARE(renumbered.count(), 2);
    QCOMPARE(patchbay.orderNumber(), 4);
    QCOMPARE(updated.count(), 3);
}

void TestModel::clearAllBordersEmptiesEveryGrid()
{
    JLPatchbay patchbay(settings, makeRecord(2, 1, QStringLiteral("SS")));
    JLPatchbayProperties *record = patchbay.properties();
    const QList<JLPatchbayData *> grids = {record->patchbayData, record->notesTopData, record->notesBottomData,
                                           record->notesLeftData, record->notesRightData};
    for (JLPatchbayData *grid : grids) {
        // Each grid gets borders on its outer right and bottom edges, outside the cell range.
        grid->vBorders[0][grid->cols] = border(true, 2.0, Qt::SolidLine);
        grid->hBorders[grid->rows][0] = border(true, 1.0, Qt::DashLine);
    }
    // Must empty both border maps of all five grids while leaving every cell in place.
    patchbay.clearAllBorders();
    for (JLPatchbayData *grid : grids) {
        QVERIFY(grid->vBorders.isEmpty());
        QVERIFY(grid->hBorders.isEmpty());
        QVERIFY(holdsDenseCells(*grid));
    }
}

void TestModel::excelBorderStyle_data()
{
    QTest::addColumn<JLPatchbayBorderStyle>("style");
    QTest::addColumn<int>("excel");

    // Only enabled styles give a nonzero code; solid lines depend on width, dashes do not, and pen
    // styles not listed give 0.
    QTest::newRow("disabled") << border(false, 1.0, Qt::SolidLine) << 0;
    QTest::newRow("disabled dashes") << border(false, 1.0, Qt::DashLine) << 0;
    QTest::newRow("thin") << border(true, 1.0, Qt::SolidLine) << 1;
    QTest::newRow("bold") << border(true, 2.0, Qt::SolidLine) << 2;
    QTest::newRow("solid 1.5") << border(true, 1.5, Qt::SolidLine) << 0;
    QTest::newRow("dashes thin") << border(true, 1.0, Qt::DashLine) << 3;
    QTest::newRow("dashes 1.5") << border(true, 1.5, Qt::DashLine) << 3;
    QTest::newRow("dots bold") << border(true, 2.0, Qt::DotLine) << 4;
    QTest::newRow("dash dot") << border(true, 1.0, Qt::DashDotLine) << 0;
    QTest::newRow("no pen") << border(true, 1.0, Qt::NoPen) << 0;
}

void TestModel::excelBorderStyle()
{
    QFETCH(JLPatchbayBorderStyle, style);
    QFETCH(int, excel);
    QCOMPARE(JLPatchbay::convertPatchbayBorderStyleToExcel(settings, style), excel);
}

void TestModel::millimetreSums_data()
{
    QTest::addColumn<QList<float>>("widths");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("rowsCount");
    QTest::addColumn<double>("totalWidth");
    QTest::addColumn<double>("layoutWidth");
    QTest::addColumn<double>("totalHeight");
    QTest::addColumn<int>("gaps");

    // Pads 3 and 4.25; row height 10 + 1.5 + 6 + 1.5 = 19.
    QTest::newRow("no layout") << QList<float>() << "" << 2 << 7.25 << 0.0 << 38.0 << 0;
    // Layout widths sum to 46.25; adding pads 3 and 4.25 gives 53.5, and three rows of 19 give 57.
    QTest::newRow("socket, socket, gap, socket")
        << QList<float>({10.5f, 20.25f, 5.0f, 10.5f}) << "SSGS" << 3 << 53.5 << 46.25 << 57.0 << 1;
    // A gap column still counts toward the layout width, so 12 plus pads gives 19.25, while no
    // rows give height 0.
    QTest::newRow("no rows") << QList<float>({12.0f}) << "G" << 0 << 19.25 << 12.0 << 0.0 << 1;
    // 0.1f + 0.2f summed in single precision is the float next above 0.3.
    QTest::newRow("single precision") << QList<float>({0.1f, 0.2f}) << "GG" << 1 << 7.550000011920929
                                      << 0.30000001192092896 << 19.0 << 2;
}

void TestModel::millimetreSums()
{
    QFETCH(QList<float>, widths);
    QFETCH(QString, kinds);
    QFETCH(int, rowsCount);
    QFETCH(double, totalWidth);
    QFETCH(double, layoutWidth);
    QFETCH(double, totalHeight);
    QFETCH(int, gaps);

    JLPatchbayProperties record;
    record.layoutDetails = layoutFrom(kinds);
    // Widths are set after layoutFrom, which gives every column 10, and each data row lists one
    // width per letter.
    for (int i = 0; i < widths.size(); ++i)
        record.layoutDetails[i].width = widths.at(i);
    record.rowsCount = rowsCount;
    record.mmLabelStripPadLeft = 3.0;
    record.mmLabelStripPadRight = 4.25;
    record.mmLabelHoleHeight = 10.0;
    record.mmFromLabelStripToHole = 1.5;
    record.mmHoleDiameter = 6.0;

    QCOMPARE(record.patchbayTotalWidthMM(), totalWidth);
    QCOMPARE(record.layoutDetailsTotalWidthMM(), layoutWidth);
    QCOMPARE(record.patchbayTotalHeightMM(), totalHeight);
    QCOMPARE(record.layoutDetailsGapCount(), gaps);
}

QTEST_MAIN(TestModel)
#include "tst_model.moc"
