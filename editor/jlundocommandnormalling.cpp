#include "jlundocommandnormalling.h"

#include "jlpatchbayeditortablewidget.h"

#include <utility>

JLUndoCommandNormalling::JLUndoCommandNormalling(JLPatchbayEditorTableWidget *table,
                                                 const QTableWidgetSelectionRange &range,
                                                 const QTableWidgetSelectionRange &previousRange,
                                                 JLPatchbaySnapshot previousRow,
                                                 const JLPatchbayNormallingType &normalling)
    : table(table)
    , range(range)
    , previousRange(previousRange)
    , previousRow(std::move(previousRow))
    , normalling(normalling)
{
    setText(QStringLiteral("change normalling"));
}

// The snapshot deletes its cells.
JLUndoCommandNormalling::~JLUndoCommandNormalling() = default;

// The table's shape never changes, but a step is only written back where it still fits.
void JLUndoCommandNormalling::undo()
{
    if (table->clipToTable(previousRange) == previousRange)
        table->restoreRangeSnapshot(previousRange, previousRow.grid());
}

void JLUndoCommandNormalling::redo()
{
    if (firstRedo) {
        firstRedo = false;
        return;
    }
    table->setNormalling(range, normalling, true);
}
