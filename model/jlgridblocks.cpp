/*
 * Repairs merged-cell spans taken from outside the program. One row-major walk marks each position
 * a block covers, so a cell anchors a block only where no earlier block reaches, and its spans are
 * cut to what is still free. A second pass then disables the stored edge entries that lie inside
 * each visible block. That pass reads spans and visibility as they stand, so it finds the true
 * inside of each block only after the first pass has run.
 */
#include "jlgridblocks.h"

#include "jlpatchbaydata.h"

#include <algorithm>
#include <vector>

namespace {

JLPatchbayCell *cellAt(const JLPatchbayData &data, int row, int col)
{
    const auto rowIt = data.cells.constFind(row);
    // A missing row or column gives null; constFind and the const value lookup add no empty row to
    // the map.
    return rowIt == data.cells.constEnd() ? nullptr : rowIt->value(col, nullptr);
}

void disableEdge(QMap<int, QMap<int, JLPatchbayBorderStyle>> &edges, int row, int col)
{
    // Only an existing entry is changed; an absent row or column adds nothing.
    const auto rowIt = edges.find(row);
    if (rowIt == edges.end())
        return;
    const auto colIt = rowIt->find(col);
    if (colIt != rowIt->end())
        colIt->enabled = false;
}

// Positions already covered by a merged block, for the block walk in row-major order.
class CoveredCells
{
public:
    // Holds one flag per position, rows times cols, counted in size_t so the product cannot
    // overflow int.
    CoveredCells(int rows, int cols)
        : m_cols(cols)
        , m_covered(size_t(rows) * size_t(cols), false)
    { }
    bool at(int row, int col) const { return m_covered[index(row, col)]; }
    void cover(int row, int col) { m_covered[index(row, col)] = true; }
    // True when none of the count positions from col in this row is covered; the caller keeps col
    // + count inside the grid.
    bool rowRunFree(int row, int col, int count) const
    {
        for (int offset = 0; offset < count; ++offset) {
            if (at(row, col + offset))
                return false;
        }
        return true;
    }

private:
    size_t index(int row, int col) const { return size_t(row) * size_t(m_cols) + size_t(col); }
    int m_cols;
    std::vector<bool> m_covered;
};

// Grows a block from its anchor no further than its spans, the grid and the blocks placed before it.
void placeBlock(JLPatchbayCell *anchor, int row, int col, int rows, int cols, CoveredCells &covered)
{
    // Example: an anchor at (0,0) with colSpan 3, where (0,2) is already covered, stops at colSpan
    // 2. A further row is taken only if both of its positions are free.
    int colSpan = 1;
    while (colSpan < anchor->colSpan && col + colSpan < cols && !covered.at(row, col + colSpan))
        ++colSpan;
    int rowSpan = 1;
    while (rowSpan < anchor->rowSpan && row + rowSpan < rows && covered.rowRunFree(row + rowSpan, col, colSpan))
        ++rowSpan;
    // The clipped spans are written back, each at least 1.
    anchor->colSpan = colSpan;
    anchor->rowSpan = rowSpan;
    for (int r = row; r < row + rowSpan; ++r) {
        for (int c = col; c < col + colSpan; ++c)
            covered.cover(r, c);
    }
}

} // namespace

void JLGridBlocks::normaliseMergedBlocks(JLPatchbayData &data)
{
    // Grids with 0 or -1 rows or columns have nothing to walk.
    if (data.rows < 1 || data.cols < 1)
        return;
    CoveredCells covered(data.rows, data.cols);
    for (int row = 0; row < data.rows; ++row) {
        for (int col = 0; col < data.cols; ++col) {
            JLPatchbayCell *cell = cellAt(data, row, col);
            if (!cell)
                continue;
            // A covered cell is hidden and reset to 1 by 1, so a stray span on it cannot reach
            // past its own cell.
            cell->visible = !covered.at(row, col);
            if (cell->visible) {
                placeBlock(cell, row, col, data.rows, data.cols, covered);
            } else {
                cell->rowSpan = 1;
                cell->colSpan = 1;
            }
        }
    }
}

void JLGridBlocks::disableEdgesInsideMergedBlocks(JLPatchbayData &data)
{
    for (int row = 0; row < data.rows; ++row) {
        for (int col = 0; col < data.cols; ++col) {
            const JLPatchbayCell *cell = cellAt(data, row, col);
            // Only visible anchors of blocks larger than one cell have edges inside them.
            if (!cell || !cell->visible || (cell->rowSpan <= 1 && cell->colSpan < 2))
                continue;
            // Clipped to the grid again, because spans are used here as stored.
            const int rowEnd = std::min(row + cell->rowSpan, data.rows);
            const int colEnd = std::min(col + cell->colSpan, data.cols);
            // Only keys past the block's first row (hBorders) and first column (vBorders) are
            // touched, so the outline keys stay as they are. A 2 by 2 block at (0,0) disables
            // hBorders (1,0) and (1,1), and vBorders (0,1) and (1,1).
            for (int inner = row + 1; inner < rowEnd; ++inner) {
                for (int c = col; c < colEnd; ++c)
                    disableEdge(data.hBorders, inner, c);
            }
            for (int r = row; r < rowEnd; ++r) {
                for (int inner = col + 1; inner < colEnd; ++inner)
                    disableEdge(data.vBorders, r, inner);
            }
        }
    }
}
