/*
 * Implements the checks the editor tests run on patchbay grids. Each check returns the first
 * problem it finds as readable text, or an empty string when there is none, so the header's macros
 * can hand it to QVERIFY2. Grid comparison looks at the shape first, then every cell through
 * cellDifference, then vertical edges before horizontal ones through edgesDifference.
 * shownDifference reuses the same pieces but ignores the fields of hidden cells. The invariant
 * check runs in a fixed order: cell presence first, because blockProblem and viewProblem
 * dereference cells without a null check; then blocks, which fill a shared coverage count; then
 * coverage, edge keys and finally the optional view.
 */
#include "editortesthelpers.h"

#include "jlpatchbay.h"
#include "jlpatchbayeditortablewidget.h"
#include "jltestpatchbay.h"

#include <QTableView>

namespace {

// Formats a position for messages; at(2, 3) gives "(2, 3)".
QString at(int row, int column)
{
    return QStringLiteral("(%1, %2)").arg(row).arg(column);
}

// Compares field groups in a fixed order and reports only the first group that differs, so a cell
// whose span and value both differ reports just the span. An empty result means every compared
// field matches.
QString cellDifference(const JLPatchbayCell &a, const JLPatchbayCell &b)
{
    if (a.rowSpan != b.rowSpan || a.colSpan != b.colSpan)
        return QStringLiteral("spans %1x%2, expected %3x%4")
            .arg(a.rowSpan)
            .arg(a.colSpan)
            .arg(b.rowSpan)
            .arg(b.colSpan);
    if (a.visible != b.visible)
        return QStringLiteral("visible %1, expected %2").arg(a.visible).arg(b.visible);
    if (a.textColor != b.textColor || a.backColor != b.backColor)
        return QStringLiteral("colours %1/%2, expected %3/%4")
            .arg(a.textColor.name(), a.backColor.name(), b.textColor.name(), b.backColor.name());
    if (a.format != b.format)
        return QStringLiteral("format %1, expected %2").arg(a.format, b.format);
    // The type check comes first, so for example an int 1 and a double 1.0 count as different
    // values.
    if (a.value.metaType() != b.value.metaType() || a.value != b.value)
        return QStringLiteral("value %1, expected %2").arg(a.value.toString(), b.value.toString());
    // Fonts must agree both by operator== and by their description string, so a difference seen by
    // either counts.
    if (a.font != b.font || a.font.toString() != b.font.toString())
        return QStringLiteral("font %1, expected %2").arg(a.font.toString(), b.font.toString());
    if (a.alignment != b.alignment || a.wordWrap != b.wordWrap || a.autoFitText != b.autoFitText)
        return QStringLiteral("alignment, wrap or fit differ");
    if (a.bracketLine != b.bracketLine || a.bracketLineStyle != b.bracketLineStyle)
        return QStringLiteral("bracket line differs");
    if (a.textOrientation != b.textOrientation)
        return QStringLiteral("orientation differs");
    return QString();
}

using Edges = QMap<int, QMap<int, JLPatchbayBorderStyle>>;

// Only these four fields decide whether two edges are equal.
bool sameEdge(const JLPatchbayBorderStyle &a, const JLPatchbayBorderStyle &b)
{
    return a.enabled == b.enabled && a.width == b.width && a.color == b.color && a.penStyle == b.penStyle;
}

QString edgesDifference(const char *name, const Edges &a, const Edges &b)
{
    // Every key either map holds, compared with the default edge where the other has none.
    QList<QPair<int, int>> keys;
    // A key held by both maps is appended twice, which only repeats a comparison.
    for (const Edges *edges : {&a, &b}) {
        for (auto row = edges->cbegin(); row != edges->cend(); ++row) {
            for (auto column = row->cbegin(); column != row->cend(); ++column)
                keys.append({row.key(), column.key()});
        }
    }
    for (const auto &key : keys) {
        // QMap::value gives a default-constructed style for a missing row or column, so an absent
        // entry is compared as the default edge.
        const JLPatchbayBorderStyle left = a.value(key.first).value(key.second);
        const JLPatchbayBorderStyle right = b.value(key.first).value(key.second);
        if (!sameEdge(left, right)) {
            // Reports the map name, the position, and the enabled flag, width and colour of both
            // sides.
            return QStringLiteral("%1 %2: enabled %3 width %4 colour %5, expected enabled %6 width %7 colour %8")
                .arg(QLatin1String(name), at(key.first, key.second))
                .arg(left.enabled)
                .arg(left.width)
                .arg(left.color.name())
                .arg(right.enabled)
                .arg(right.width)
                .arg(right.color.name());
        }
    }
    return QString();
}

// Keys from 0 through rowEnd and columnEnd inclusive pass; the caller passes the last valid line
// index for each kind of edge.
QString edgeKeysProblem(const char *name, const Edges &edges, int rowEnd, int columnEnd)
{
    for (auto row = edges.cbegin(); row != edges.cend(); ++row) {
        for (auto column = row->cbegin(); column != row->cend(); ++column) {
            if (row.key() < 0 || row.key() > rowEnd || column.key() < 0 || column.key() > columnEnd)
                return QStringLiteral("%1 entry outside the grid's edges at %2")
                    .arg(QLatin1String(name), at(row.key(), column.key()));
        }
    }
    return QString();
}

// Checks the block anchored at a visible cell. The block must lie inside the grid, must not claim
// a position another block has claimed, and must cover only hidden 1x1 cells with no enabled edge
// inside it. coverage is shared across calls and counts how many blocks claim each position.
QString blockProblem(const JLPatchbayData &grid, int row, int column, QList<QList<int>> &coverage)
{
    const JLPatchbayCell *anchor = grid.cells.value(row).value(column);
    // Rejects spans below 1 and blocks that run past the grid. In a 3-row grid, an anchor at row 2
    // with rowSpan 2 ends at 2 + 2 = 4 > 3 and fails.
    if (anchor->rowSpan < 1 || anchor->colSpan < 1 || row + anchor->rowSpan > grid.rows
        || column + anchor->colSpan > grid.cols)
        return QStringLiteral("block at %1 leaves the grid").arg(at(row, column));
    for (int r = row; r < row + anchor->rowSpan; ++r) {
        for (int c = column; c < column + anchor->colSpan; ++c) {
            // The count is raised before the anchor is skipped, so the anchor counts as covered by
            // its own block. Any second block reaching a claimed position pushes its count to 2
            // and fails here.
            if (++coverage[r][c] > 1)
                return QStringLiteral("blocks overlap at %1").arg(at(r, c));
            if (r == row && c == column)
                continue;
            const JLPatchbayCell *cell = grid.cells.value(r).value(c);
            if (cell->visible || cell->rowSpan != 1 || cell->colSpan != 1)
                return QStringLiteral("covered cell %1 of block %2 is visible or spans").arg(at(r, c), at(row, column));
            // An entry at (r, c) in hBorders is the top edge of that cell, and in vBorders its
            // left edge. For a 2x2 block at (0, 0), this checks hBorders at (1, 0) and (1, 1), and
            // vBorders at (0, 1) and (1, 1).
            if (r > row && grid.hBorders.value(r).value(c).enabled)
                return QStringLiteral("enabled top edge inside block at %1").arg(at(r, c));
            if (c > column && grid.vBorders.value(r).value(c).enabled)
                return QStringLiteral("enabled left edge inside block at %1").arg(at(r, c));
        }
    }
    return QString();
}

// Compares the model's shape with the grid's, then the view's spans with the grid's at every
// visible cell; hidden cells are not compared.
QString viewProblem(const JLPatchbayData &grid, const QTableView *view)
{
    if (view->model()->rowCount() != grid.rows || view->model()->columnCount() != grid.cols)
        return QStringLiteral("view shape differs from the grid's");
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.cols; ++column) {
            const JLPatchbayCell *cell = grid.cells.value(row).value(column);
            if (!cell->visible)
                continue;
            if (view->rowSpan(row, column) != cell->rowSpan || view->columnSpan(row, column) != cell->colSpan)
                return QStringLiteral("view span %1x%2 at %3, grid %4x%5")
                    .arg(view->rowSpan(row, column))
                    .arg(view->columnSpan(row, column))
                    .arg(at(row, column))
                    .arg(cell->rowSpan)
                    .arg(cell->colSpan);
        }
    }
    return QString();
}

} // namespace

// Fills a shared test spec from the arguments plus a fixed label font, DejaVu Sans at 8 points, so
// every editor test builds on the same font.
std::unique_ptr<JLPatchbay> EditorTestHelpers::makePatchbay(JLJackloomSettings *settings, int rowsCount,
                                                            int rowSplitInto, const QString &layout)
{
    JLTest::PatchbaySpec spec;
    spec.rows = rowsCount;
    spec.split = rowSplitInto;
    spec.layout = layout;
    spec.fontName = QStringLiteral("DejaVu Sans");
    spec.fontSize = 8.0f;
    return JLTest::makePatchbay(settings, spec);
}

// The snapshot is built from the source's address; grid() returns the snapshot's grid.
EditorTestHelpers::GridCopy::GridCopy(const JLPatchbayData &source)
    : copy(JLPatchbayData(&source))
{ }

JLPatchbaySnapshot EditorTestHelpers::snapshotOf(JLPatchbayEditorTableWidget &table,
                                                 const QTableWidgetSelectionRange &range)
{
    // preparePatchbayPartialData also fills the text and HTML outputs, which are discarded here;
    // only the grid it writes into the snapshot is returned.
    JLPatchbaySnapshot snapshot;
    QString text, html;
    table.preparePatchbayPartialData(range, snapshot.grid(), false, text, html);
    return snapshot;
}

QString EditorTestHelpers::expectedShownText(const JLPatchbayEditorTableWidget &table, int row, int column)
{
    // Empty when the position has no cell, when its column meets a gap column, or when its format
    // is not exactly "text". Otherwise the result is the cell value as a string.
    const JLPatchbayCell *cell = table.getCellAt(row, column);
    if (!cell || table.checkColumnsForGapIntersection(column, column) || cell->format != QLatin1String("text"))
        return QString();
    return cell->value.toString();
}

QString EditorTestHelpers::gridDifference(const JLPatchbayData &actual, const JLPatchbayData &expected)
{
    // The shape is checked first, so the cell loop covers only positions that both grids have.
    if (actual.rows != expected.rows || actual.cols != expected.cols)
        return QStringLiteral("shape %1x%2, expected %3x%4")
            .arg(actual.rows)
            .arg(actual.cols)
            .arg(expected.rows)
            .arg(expected.cols);
    for (int row = 0; row < expected.rows; ++row) {
        for (int column = 0; column < expected.cols; ++column) {
            const JLPatchbayCell *a = actual.cells.value(row).value(column);
            const JLPatchbayCell *b = expected.cells.value(row).value(column);
            // A position missing on both sides counts as equal; a position missing on only one
            // side is reported.
            if (!a || !b) {
                if (a != b)
                    return QStringLiteral("cell %1 missing on one side").arg(at(row, column));
                continue;
            }
            const QString difference = cellDifference(*a, *b);
            if (!difference.isEmpty())
                return QStringLiteral("cell %1: %2").arg(at(row, column), difference);
        }
    }
    // Vertical edges are compared before horizontal ones, so when both differ only the vBorders
    // difference is reported.
    const QString vertical = edgesDifference("vBorders", actual.vBorders, expected.vBorders);
    return vertical.isEmpty() ? edgesDifference("hBorders", actual.hBorders, expected.hBorders) : vertical;
}

QString EditorTestHelpers::shownDifference(const JLPatchbayData &actual, const JLPatchbayData &expected)
{
    // With different shapes this defers to gridDifference, which reports the shape.
    if (actual.rows != expected.rows || actual.cols != expected.cols)
        return gridDifference(actual, expected);
    for (int row = 0; row < expected.rows; ++row) {
        for (int column = 0; column < expected.cols; ++column) {
            const JLPatchbayCell *a = actual.cells.value(row).value(column);
            const JLPatchbayCell *b = expected.cells.value(row).value(column);
            // One cell missing, or two cells of different visibility, give different pointers and
            // are reported; two missing cells give two null pointers and are skipped.
            if (!a || !b || a->visible != b->visible) {
                if (a != b)
                    return QStringLiteral("cell %1 shown on one side only").arg(at(row, column));
                continue;
            }
            // Two hidden cells are equal whatever their other fields hold; only two visible cells
            // go through cellDifference. Edges are then compared in full, as in gridDifference.
            const QString difference = a->visible ? cellDifference(*a, *b) : QString();
            if (!difference.isEmpty())
                return QStringLiteral("cell %1: %2").arg(at(row, column), difference);
        }
    }
    const QString vertical = edgesDifference("vBorders", actual.vBorders, expected.vBorders);
    return vertical.isEmpty() ? edgesDifference("hBorders", actual.hBorders, expected.hBorders) : vertical;
}

QString EditorTestHelpers::gridInvariantProblem(const JLPatchbayData &grid, const QTableView *view)
{
    // Every position starts at a count of zero. std::max keeps the sizes from going negative; with
    // a negative row or column count every loop below runs zero times.
    QList<QList<int>> coverage(std::max(grid.rows, 0), QList<int>(std::max(grid.cols, 0), 0));
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.cols; ++column) {
            // This pass must finish before the later passes, which dereference cells without a
            // null check.
            if (!grid.cells.value(row).value(column))
                return QStringLiteral("no cell at %1").arg(at(row, column));
        }
    }
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.cols; ++column) {
            // Only visible cells anchor blocks; a visible 1x1 cell is a block of its own.
            if (!grid.cells.value(row).value(column)->visible)
                continue;
            const QString problem = blockProblem(grid, row, column, coverage);
            if (!problem.isEmpty())
                return problem;
        }
    }
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.cols; ++column) {
            // After the block pass no count is above 1, because an overlap returns early. A count
            // of 0 can only be a hidden cell, since each visible cell counts itself.
            if (coverage[row][column] != 1)
                return QStringLiteral("hidden cell %1 belongs to no block").arg(at(row, column));
        }
    }
    // vBorders may hold rows 0 to rows-1 and columns 0 to cols, one more than the number of
    // columns; hBorders may hold rows 0 to rows and columns 0 to cols-1. For a 3x4 grid that
    // allows vBorders up to (2, 4) and hBorders up to (3, 3).
    QString problem = edgeKeysProblem("vBorders", grid.vBorders, grid.rows - 1, grid.cols);
    if (problem.isEmpty())
        problem = edgeKeysProblem("hBorders", grid.hBorders, grid.rows, grid.cols - 1);
    // The view is checked last, and only when one is given.
    if (problem.isEmpty() && view)
        problem = viewProblem(grid, view);
    return problem;
}

JLPatchbayBorderStyle EditorTestHelpers::lineStyle(double width, const QColor &color, Qt::PenStyle penStyle)
{
    // Fields other than these four keep the style's defaults.
    JLPatchbayBorderStyle style;
    style.enabled = true;
    style.width = width;
    style.color = color;
    style.penStyle = penStyle;
    return style;
}
