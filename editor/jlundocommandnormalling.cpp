#include "jlundocommandnormalling.h"

#include "jlpatchbayeditortablewidget.h"

JLUndoCommandNormalling::JLUndoCommandNormalling(JLPatchbayEditorTableWidget *table,
                                                 const QTableWidgetSelectionRange &range,
                                                 const QTableWidgetSelectionRange &previousRange,
                                                 const JLPatchbayData &previousRow,
                                                 const JLPatchbayNormallingType &normalling)
    : table(table)
    , range(range)
    , previousRange(previousRange)
    , previousRow(previousRow)
    , normalling(normalling)
{
    setText(QStringLiteral("change normalling"));
}

JLUndoCommandNormalling::~JLUndoCommandNormalling()
{
    previousRow.deleteAllCells();
}

// The table's shape never changes, but a step is only written back where it still fits.
void JLUndoCommandNormalling::undo()
{
    if (table->clipToTable(previousRange) == previousRange)
        table->restoreRangeSnapshot(previousRange, previousRow);
}

void JLUndoCommandNormalling::redo()
{
    if (firstRedo) {
        firstRedo = false;
        return;
    }
    table->setNormalling(range, normalling, true);
}
