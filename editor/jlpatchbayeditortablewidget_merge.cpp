// Merging a range into one block and splitting blocks back into single cells.
#include "jlpatchbayeditortablewidget.h"

#include "jlundorecorder.h"

#include <algorithm>

void JLPatchbayEditorTableWidget::doSelectionMerge()
{
    const QTableWidgetSelectionRange range = growToBlocks(getCurrentSelectedRange(false));
    if (!isValidRange(range))
        return;
    JLUndoRecorder step(this, range);
    blockSignals(true);
    doRangeSplit(range, true);
    mergeRange(range);
    syncViewSpans();
    blockSignals(false);
    clearSelection();
    setCurrentCell(range.topRow(), range.leftColumn());
    step.commit(tr("join cells"));
    emit editorUpdated(m_patchbay);
}

// The covered cells keep their contents, hidden; the edges inside the block are switched off and the
// block's outline stays.
void JLPatchbayEditorTableWidget::mergeRange(const QTableWidgetSelectionRange &range)
{
    const int top = range.topRow(), left = range.leftColumn();
    for (int row = top; row <= range.bottomRow(); ++row) {
        for (int column = left; column <= range.rightColumn(); ++column) {
            JLPatchbayCell *cell = getCellAt(row, column);
            if (!cell)
                continue;
            if (row == top && column == left) {
                cell->visible = true;
                cell->rowSpan = range.rowCount();
                cell->colSpan = range.columnCount();
                continue;
            }
            cell->visible = false;
            cell->rowSpan = 1;
            cell->colSpan = 1;
            if (row != top)
                m_data->hBorders[row][column].enabled = false;
            if (column != left)
                m_data->vBorders[row][column].enabled = false;
        }
    }
}

void JLPatchbayEditorTableWidget::doSelectionSplit(const bool &noUndo)
{
    const QTableWidgetSelectionRange range = getCurrentSelectedRange(false);
    if (!isValidRange(clipToTable(range)))
        return;
    doRangeSplit(range, noUndo);
    emit editorUpdated(m_patchbay);
}

// Splits every block that reaches into the range, also one whose anchor lies outside it: a block cut
// in two by the range would leave covered cells without their anchor.
void JLPatchbayEditorTableWidget::doRangeSplit(const QTableWidgetSelectionRange &range, const bool &noUndo)
{
    const QTableWidgetSelectionRange grown = growToBlocks(range);
    if (!isValidRange(grown))
        return;
    JLUndoRecorder step(this, grown, noUndo);
    for (int row = grown.topRow(); row <= grown.bottomRow(); ++row) {
        for (int column = grown.leftColumn(); column <= grown.rightColumn(); ++column) {
            const JLPatchbayCell *cell = getCellAt(row, column);
            if (cell && cell->visible && (cell->rowSpan > 1 || cell->colSpan > 1))
                splitBlockAt(row, column);
        }
    }
    syncViewSpans();
    clearSelection();
    setCurrentCell(grown.topRow(), grown.leftColumn());
    step.commit(tr("split cells"));
}

// The freed cells become empty text cells in the anchor's look; the vertical edges of the block's rows
// are reset from its left edge to its right edge, its horizontal edges stay.
void JLPatchbayEditorTableWidget::splitBlockAt(int row, int column)
{
    JLPatchbayCell *anchor = getCellAt(row, column);
    const int rowEnd = std::min(row + anchor->rowSpan, rowCount());
    const int columnEnd = std::min(column + anchor->colSpan, columnCount());
    anchor->rowSpan = 1;
    anchor->colSpan = 1;
    for (int r = row; r < rowEnd; ++r) {
        for (int c = column; c < columnEnd; ++c) {
            JLPatchbayCell *cell = getCellAt(r, c);
            if (!cell || (r == row && c == column))
                continue;
            cell->visible = true;
            cell->rowSpan = 1;
            cell->colSpan = 1;
            cell->font = anchor->font;
            cell->wordWrap = anchor->wordWrap;
            cell->textOrientation = anchor->textOrientation;
            cell->textColor = anchor->textColor;
            cell->backColor = anchor->backColor;
            cell->format = QStringLiteral("text");
            cell->value = QStringLiteral("");
            setItem(r, c, createTableWidgetItem(r, c));
        }
        for (int c = column; c <= columnEnd; ++c)
            m_data->vBorders[r][c] = JLPatchbayBorderStyle();
    }
}
