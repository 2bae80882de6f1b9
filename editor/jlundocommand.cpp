#include "jlundocommand.h"

#include "jlpatchbayeditortablewidget.h"

JLUndoCommand::JLUndoCommand(JLPatchbayEditorTableWidget *table, const QTableWidgetSelectionRange &range,
                             const JLPatchbayData &before, const JLPatchbayData &after, const QString &text)
    : table(table)
    , range(range)
    , before(before)
    , after(after)
{
    setText(text);
}

// The snapshots delete their cells.
JLUndoCommand::~JLUndoCommand() = default;

// Both directions write the snapshot back exactly; writing it like a paste would skip covered cells,
// border rows and inner edges, and undo would not give the range back as it was.
void JLUndoCommand::undo()
{
    table->restoreRangeSnapshot(range, before.grid());
}

void JLUndoCommand::redo()
{
    if (firstRedo) {
        firstRedo = false;
        return;
    }
    table->restoreRangeSnapshot(range, after.grid());
}
