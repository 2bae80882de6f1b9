#include "jlundorecorder.h"

#include "jlpatchbayeditortablewidget.h"
#include "jlundocommand.h"

#include <QUndoStack>

JLUndoRecorder::JLUndoRecorder(JLPatchbayEditorTableWidget *table, const QTableWidgetSelectionRange &range, bool noUndo)
    : table(table)
{
    if (noUndo)
        return;
    grown = table->growToBlocks(range);
    recording = JLPatchbayEditorTableWidget::isValidRange(grown);
    if (recording)
        before = table->takeSnapshot(grown);
}

void JLUndoRecorder::commit(const QString &text)
{
    if (!recording)
        return;
    recording = false;
    JLPatchbaySnapshot after = table->takeSnapshot(grown);
    table->undoStack->push(new JLUndoCommand(table, grown, before.release(), after.release(), text));
}

void JLUndoRecorder::commit(
    const std::function<QUndoCommand *(const QTableWidgetSelectionRange &, JLPatchbaySnapshot)> &makeStep)
{
    if (!recording)
        return;
    recording = false;
    table->undoStack->push(makeStep(grown, std::move(before)));
}
