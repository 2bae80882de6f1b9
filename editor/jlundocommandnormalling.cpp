/*
 * Records one normalling change: redo applies m_normalling to m_range again through the table, and
 * undo writes back the row snapshot of m_previousRange. The step is pushed after the change is
 * applied, so the first redo is skipped.
 */
#include "jlundocommandnormalling.h"

#include "jlpatchbayeditortablewidget.h"

#include <QCoreApplication>

#include <utility>

// The snapshot is move-only, so callers pass it with std::move, and this command becomes the only
// owner of its cells.
JLUndoCommandNormalling::JLUndoCommandNormalling(JLPatchbayEditorTableWidget *table,
                                                 const QTableWidgetSelectionRange &range,
                                                 const QTableWidgetSelectionRange &previousRange,
                                                 JLPatchbaySnapshot previousRow,
                                                 const JLPatchbayNormallingType &normalling)
    : m_table(table)
    , m_range(range)
    , m_previousRange(previousRange)
    , m_previousRow(std::move(previousRow))
    , m_normalling(normalling)
{
    setText(QCoreApplication::translate("JLUndoCommandNormalling", "change normalling"));
}

// The snapshot deletes its cells.
JLUndoCommandNormalling::~JLUndoCommandNormalling() = default;

// The table's shape never changes, but a step is only written back where it still fits.
void JLUndoCommandNormalling::undo()
{
    if (m_table->clipToTable(m_previousRange) == m_previousRange)
        m_table->restoreRangeSnapshot(m_previousRange, m_previousRow.grid());
}

void JLUndoCommandNormalling::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    m_table->setNormalling(m_range, m_normalling, true);
}
