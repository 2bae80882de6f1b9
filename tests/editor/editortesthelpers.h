// Helpers shared by the cell-table tests: patchbays of a given shape, deep copies of grids, a deep grid
// comparison and the grid invariant checker that every operation test runs after each step.
#ifndef EDITORTESTHELPERS_H
#define EDITORTESTHELPERS_H

#include "jlpatchbaydata.h"
#include "jlpatchbaysnapshot.h"

#include <QTableWidgetSelectionRange>

#include <QString>

#include <memory>

class JLJackloomSettings;
class JLPatchbay;
class JLPatchbayEditorTableWidget;
class QTableView;

namespace EditorTestHelpers {

// The shared test patchbay with rowsCount rows of sockets split into rowSplitInto label lines, one layout
// column per letter of layout (S a socket column, G a gap column) and labels in DejaVu Sans 8.
std::unique_ptr<JLPatchbay> makePatchbay(JLJackloomSettings *settings, int rowsCount, int rowSplitInto,
                                         const QString &layout);

// A deep copy of a grid that deletes its cells when it goes.
class GridCopy
{
public:
    explicit GridCopy(const JLPatchbayData &source);
    const JLPatchbayData &grid() const { return copy.grid(); }

private:
    JLPatchbaySnapshot copy;
};

// The table's snapshot of a range, as copying takes it.
JLPatchbaySnapshot snapshotOf(JLPatchbayEditorTableWidget &table, const QTableWidgetSelectionRange &range);

// The text the item at this position should show for its grid cell: the cell's text, nothing for a
// picture or a format the table does not know, and nothing in a gap column.
QString expectedShownText(const JLPatchbayEditorTableWidget &table, int row, int column);

// An enabled edge of the given width, colour and line.
JLPatchbayBorderStyle lineStyle(double width, const QColor &color, Qt::PenStyle penStyle = Qt::SolidLine);

// First difference between two grids, or an empty text when they are equal: shape, every field of
// every cell, and every edge (an edge without an entry equals the default edge).
QString gridDifference(const JLPatchbayData &actual, const JLPatchbayData &expected);

// As gridDifference, but for what the grids show: hidden cells are compared by their visibility only.
QString shownDifference(const JLPatchbayData &actual, const JLPatchbayData &expected);

// First broken rule, or an empty text: a cell at every position; blocks inside the grid, not
// overlapping, their covered cells hidden with spans of 1 and no enabled edge inside; every hidden cell
// covered by a block; edge entries only at the grid's edges. With a view also: its shape is the grid's
// and its spans equal the grid's.
QString gridInvariantProblem(const JLPatchbayData &grid, const QTableView *view = nullptr);

} // namespace EditorTestHelpers

#define JL_VERIFY_GRID_INVARIANTS(grid, view)                                                                          \
    do {                                                                                                               \
        const QString problem = EditorTestHelpers::gridInvariantProblem(grid, view);                                   \
        QVERIFY2(problem.isEmpty(), qPrintable(problem));                                                              \
    } while (false)

#define JL_COMPARE_GRIDS(actual, expected)                                                                             \
    do {                                                                                                               \
        const QString difference = EditorTestHelpers::gridDifference(actual, expected);                                \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                                        \
    } while (false)

#define JL_COMPARE_SHOWN(actual, expected)                                                                             \
    do {                                                                                                               \
        const QString difference = EditorTestHelpers::shownDifference(actual, expected);                               \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                                        \
    } while (false)

#endif // EDITORTESTHELPERS_H
