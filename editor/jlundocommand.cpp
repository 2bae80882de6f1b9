#include "jlundocommand.h"

#include "jlpatchbayeditortablewidget.h"

JLUndoCommand::JLUndoCommand(JLPatchbayEditorTableWidget *table, const QTableWidgetSelectionRange &range,
                             const JLPatchbayData &before, const JLPatchbayData &after, const QString &text)
    : m_table(table)
    , m_range(range)
    , m_before(before)
    , m_after(after)
{
    setText(text);
}

// The snapshots delete their cells.
JLUndoCommand::~JLUndoCommand() = default;

// Both directions write the snapshot back exactly; writing it like a paste would skip covered cells,
// border rows and inner edges, and undo would not give the range back as it was.
void JLUndoCommand::undo()
{
    m_table->restoreRangeSnapshot(m_range, m_before.grid());
}

void JLUndoCommand::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    m_table->restoreRangeSnapshot(m_range, m_after.grid());
}
