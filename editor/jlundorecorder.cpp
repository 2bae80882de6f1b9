/*
 * Brackets one in-place grid change for undo. Construction grows the range to whole merged blocks
 * and snapshots it. The first commit pushes one step onto the table's undo stack.
 */
#include "jlundorecorder.h"

#include "jlpatchbayeditortablewidget.h"
#include "jlundocommand.h"

#include <QUndoStack>

JLUndoRecorder::JLUndoRecorder(JLPatchbayEditorTableWidget *table, const QTableWidgetSelectionRange &range, bool noUndo)
    : m_table(table)
{
    if (noUndo)
        return;
    m_grown = table->growToBlocks(range);
    m_recording = JLPatchbayEditorTableWidget::isValidRange(m_grown);
    if (m_recording)
        m_before = table->takeSnapshot(m_grown);
}

void JLUndoRecorder::commit(const QString &text)
{
    if (!m_recording)
        return;
    // Cleared before the push, so any later commit on this recorder pushes nothing more.
    m_recording = false;
    JLPatchbaySnapshot after = m_table->takeSnapshot(m_grown);
    // Both snapshots are released into the step, which takes over their cells.
    m_table->m_undoStack->push(new JLUndoCommand(m_table, m_grown, m_before.release(), after.release(), text));
}

void JLUndoRecorder::commit(
    const std::function<QUndoCommand *(const QTableWidgetSelectionRange &, JLPatchbaySnapshot)> &makeStep)
{
    if (!m_recording)
        return;
    m_recording = false;
    m_table->m_undoStack->push(makeStep(m_grown, std::move(m_before)));
}
