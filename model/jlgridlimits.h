// Largest cell grid we are willing to build. Grid sizes come from project and template files that
// anyone can write, so every place that sizes a grid from numbers it has read asks here first.
//
// What refusing means, by the way a grid comes into being:
// - sizing a new grid from a patchbay's record (JLPatchbay): the grid is left empty, 0 x 0 with no cells;
// - a deep copy of a grid in memory: no check is needed, the copy holds exactly the cells the source holds;
// - readers of grid documents and project files: they refuse the grid the same way (empty, 0 x 0).
// Valid files stay far below these limits.
#ifndef JLGRIDLIMITS_H
#define JLGRIDLIMITS_H

#include <QtGlobal>

namespace JLGridLimits {

constexpr qint64 maxRows = 10000;
constexpr qint64 maxCols = 10000;
// A large studio patchbay has about a thousand cells; a hundred thousand keeps a hostile file's
// grid to tens of megabytes.
constexpr qint64 maxCells = 100000;
// A patchbay without rows of sockets has main and side grids of -1 rows; they hold no cells, so -1 is
// the one negative count we accept.
constexpr qint64 minCount = -1;

constexpr bool isAcceptableCount(qint64 count, qint64 max)
{
    return count >= minCount && count <= max;
}

// Sizes are taken in 64 bits so that the products of 32-bit file values cannot overflow before the check.
constexpr bool isAcceptableShape(qint64 rows, qint64 cols)
{
    if (!isAcceptableCount(rows, maxRows) || !isAcceptableCount(cols, maxCols))
        return false;
    return rows <= 0 || cols <= 0 || rows * cols <= maxCells;
}

} // namespace JLGridLimits

#endif // JLGRIDLIMITS_H
