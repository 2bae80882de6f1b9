// Copying one patchbay's label contents into another of possibly different shape: socket columns land
// on socket columns in order, border rows and gap columns are skipped on both sides.
#include "jljackloomproject.h"

#include "jlpatchbay.h"
#include "jlpatchbayeditor.h"
#include "jlpatchbayeditortablewidget.h"
#include "jlpatchbayproperties.h"
#include "jlpatchbaysnapshot.h"

#include <QUndoStack>

namespace {

// Shared state for one copy. The pointers are borrowed from the two patchbays and stay valid only
// during the patchbayCopyContents call that fills them; the grids are read for sizes and cells and
// are not changed here.
struct CopyWalk
{
    JLPatchbay *source;
    JLPatchbay *target;
    JLPatchbayEditorTableWidget *sourceTable;
    JLPatchbayEditorTableWidget *targetTable;
    const JLPatchbayData *sourceGrid;
    const JLPatchbayData *targetGrid;
};

// A merged block that would cover a target gap column or border row arrives as single cells that carry
// the anchor's formatting, its text in the first cell only.
void splitSnapshotBlock(JLPatchbayData &snapshot)
{
    // The block's top-left cell is its anchor; value on a missing row or column yields null, and
    // then the snapshot is left as it is.
    const JLPatchbayCell *anchor = snapshot.cells.value(0).value(0);
    if (!anchor)
        return;
    // A copy of the anchor is taken because the loop rewrites the anchor itself along with the
    // others.
    const JLPatchbayCell model = *anchor;
    for (auto row = snapshot.cells.begin(); row != snapshot.cells.end(); ++row) {
        for (auto column = row->begin(); column != row->end(); ++column) {
            JLPatchbayCell *cell = column.value();
            if (!cell)
                continue;
            cell->visible = true;
            cell->rowSpan = 1;
            cell->colSpan = 1;
            cell->font = model.font;
            cell->wordWrap = model.wordWrap;
            cell->textOrientation = model.textOrientation;
            cell->textColor = model.textColor;
            cell->backColor = model.backColor;
            cell->format = model.format;
            if (cell != anchor)
                cell->value = QString();
        }
    }
}

void copyCell(const CopyWalk &walk, int sourceRow, int sourceColumn, int targetRow, int targetColumn)
{
    const JLPatchbayCell *cell = walk.sourceGrid->cells.value(sourceRow).value(sourceColumn);
    // Cells hidden under a merged block are skipped; the block's anchor carries them over as one
    // range.
    if (!cell || !cell->visible)
        return;
    // Spans below 1 count as 1. A cell at row 2, column 3 with rowSpan 2 and colSpan 3 gives rows
    // 2 to 3 and columns 3 to 5 on each side.
    const int rowSpan = std::max(cell->rowSpan, 1);
    const int colSpan = std::max(cell->colSpan, 1);
    const QTableWidgetSelectionRange sourceRange(sourceRow, sourceColumn, sourceRow + rowSpan - 1,
                                                 sourceColumn + colSpan - 1);
    const QTableWidgetSelectionRange targetRange(targetRow, targetColumn, targetRow + rowSpan - 1,
                                                 targetColumn + colSpan - 1);
    // A block that would run past the target's edge is dropped whole rather than cut: with 8
    // target columns, a colSpan of 3 placed at column 6 ends at column 8 and is skipped.
    if (targetRange.bottomRow() >= walk.targetGrid->rows || targetRange.rightColumn() >= walk.targetGrid->cols)
        return;
    JLPatchbaySnapshot snapshot;
    QString text;
    QString html;
    walk.sourceTable->preparePatchbayPartialData(sourceRange, snapshot.grid(), false, text, html);
    const bool merged = rowSpan > 1 || colSpan >= 2;
    // Only a block of more than one cell that lands across a target gap or border is broken up;
    // single cells go over as they are.
    if (merged && walk.targetTable->isGapInSelection(targetRange))
        splitSnapshotBlock(snapshot.grid());
    walk.targetTable->setRangeData(targetRange, snapshot.grid(), true);
}

void copyRow(const CopyWalk &walk, int sourceRow, int targetRow)
{
    // The two column counters move separately. With a source gap at column 2 and a target gap at
    // column 1, source columns 0, 1, 3 land on target columns 0, 2, 3; once targetColumn passes
    // the target's width, copyCell's bounds check drops the rest.
    int targetColumn = 0;
    for (int sourceColumn = 0; sourceColumn < walk.sourceGrid->cols; ++sourceColumn) {
        if (walk.source->isGapColumn(sourceColumn))
            continue;
        while (targetColumn < walk.targetGrid->cols && walk.target->isGapColumn(targetColumn))
            ++targetColumn;
        copyCell(walk, sourceRow, sourceColumn, targetRow, targetColumn);
        ++targetColumn;
    }
}

void copyRows(const CopyWalk &walk)
{
    int sourceRow = 0;
    int targetRow = 0;
    // The walk ends only when the source rows run out; target rows that run out are caught by
    // copyCell's bounds check.
    while (true) {
        while (sourceRow < walk.sourceGrid->rows && walk.source->isBorderRow(sourceRow))
            ++sourceRow;
        while (targetRow < walk.targetGrid->rows && walk.target->isBorderRow(targetRow))
            ++targetRow;
        if (sourceRow >= walk.sourceGrid->rows)
            return;
        copyRow(walk, sourceRow, targetRow);
        ++sourceRow;
        ++targetRow;
    }
}

JLPatchbayEditorTableWidget *mainTableOf(JLPatchbay *patchbay)
{
    JLPatchbayEditor *editor = patchbay->editor();
    // A patchbay without an editor has no table, and the copy of cells is then skipped.
    return editor ? editor->getEditorFromPatchbayData(patchbay->properties()->patchbayData) : nullptr;
}

} // namespace

void JLJackloomProject::patchbayCopyContents(JLPatchbay *source, JLPatchbay *target)
{
    // A null patchbay or a copy onto itself changes nothing.
    if (!source || !target || source == target)
        return;
    // Names and socket details are copied before the tables are looked up, so they change even
    // when the cell copy is skipped for want of an editor.
    target->setPatchName(source->patchName());
    target->setPatchRackName(source->patchRackName());
    target->properties()->socketsDetails = source->properties()->socketsDetails;

    JLPatchbayEditorTableWidget *sourceTable = mainTableOf(source);
    JLPatchbayEditorTableWidget *targetTable = mainTableOf(target);
    if (!sourceTable || !targetTable)
        return;
    const CopyWalk walk {source,
                         target,
                         sourceTable,
                         targetTable,
                         source->properties()->patchbayData,
                         target->properties()->patchbayData};
    copyRows(walk);
    // The earlier steps of the target table describe contents that are gone; undoing one now would
    // write stale snapshots over the copy.
    if (auto *stack = targetTable->findChild<QUndoStack *>(QString(), Qt::FindDirectChildrenOnly))
        stack->clear();
    // Emitted only when the cells were copied; the early return above leaves the name changes
    // unannounced.
    emit patchbayUpdated(target);
}
