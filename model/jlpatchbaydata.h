// One cell grid: its shape, its cells and its edge lines.
//
// Ownership: the grid holds its cells by raw pointer and never deletes them on its own. Copying a grid
// by value is shallow and shares the cells; exactly one holder of shared cells calls deleteAllCells.
// A deep copy is made with the constructor that takes a source grid, or with cloneCells on a copy.
//
// Edges: vBorders[r][c] is the line left of cell (r, c), hBorders[r][c] the line above it; the right
// edge of a cell is vBorders[r][c + colSpan], its bottom edge hBorders[r + rowSpan][c]. A missing
// entry reads as a default, disabled JLPatchbayBorderStyle.
#ifndef JLPATCHBAYDATA_H
#define JLPATCHBAYDATA_H

#include "jlpatchbayborderstyle.h"
#include "jlpatchbaycell.h"

#include <QMap>

class QDataStream;

class JLPatchbayData
{
public:
    JLPatchbayData() = default;
    // Deep copy of source (new cells, independent border maps); null gives an empty grid.
    explicit JLPatchbayData(const JLPatchbayData *source);

    // Replaces every cell pointer by a pointer to a new copy of that cell; the old cells stay with
    // whichever grid shares them.
    void cloneCells();
    // Deletes every cell this grid holds and forgets the pointers; rows, cols and borders stay, and a
    // second call does nothing.
    void deleteAllCells();

    int rows = 0;
    int cols = 0;
    QMap<int, QMap<int, JLPatchbayCell *>> cells; // [row][column]
    QMap<int, QMap<int, JLPatchbayBorderStyle>> vBorders; // [row][column], column cols is the right outer edge
    QMap<int, QMap<int, JLPatchbayBorderStyle>> hBorders; // [row][column], row rows is the bottom outer edge
};

// The clipboard payload of a grid (a range snapshot): rows, cols, the cells row by row, then the vertical
// and the horizontal edges, in QDataStream's form of the stream's version and byte order.
QDataStream &operator<<(QDataStream &stream, const JLPatchbayData &data);
// Reads a payload as the writer wrote it into data, which is replaced without deleting cells it held.
// Anything that is not a sound grid of at least one row and one column (short or damaged data, bad
// counts, unknown value types, fonts
// or colours) leaves data empty (0 x 0, no cells) and the stream's status at ReadCorruptData or
// ReadPastEnd. Spans are clipped to the grid, visibility is rebuilt from them, and unknown enumeration
// values fall back to their defaults. A successful read's cells belong to the caller.
QDataStream &operator>>(QDataStream &stream, JLPatchbayData &data);

#endif // JLPATCHBAYDATA_H
