#include "jlpatchbaydata.h"

#include <utility>

namespace {

JLPatchbayCell *copyOfCell(const JLPatchbayCell *cell)
{
    return cell ? new JLPatchbayCell(*cell) : nullptr;
}

} // namespace

// The walks below follow the keys the maps hold rather than rows and cols, so a grid read with gaps
// is neither overrun nor left with cells nobody deletes.
JLPatchbayData::JLPatchbayData(const JLPatchbayData *source)
{
    if (!source)
        return;
    rows = source->rows;
    cols = source->cols;
    cells = source->cells;
    cloneCells();
    vBorders = source->vBorders;
    hBorders = source->hBorders;
}

void JLPatchbayData::cloneCells()
{
    for (auto &row : cells) {
        for (auto &cell : row)
            cell = copyOfCell(cell);
    }
}

void JLPatchbayData::deleteAllCells()
{
    for (const auto &row : std::as_const(cells)) {
        for (JLPatchbayCell *cell : row)
            delete cell;
    }
    cells.clear();
}
