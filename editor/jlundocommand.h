// One undo step of a cell table: snapshots of a range before and after a change. The change is already
// made when the step is pushed, so the first redo does nothing. The command owns the cells of both
// snapshots and deletes them with itself.
#ifndef JLUNDOCOMMAND_H
#define JLUNDOCOMMAND_H

#include "jlpatchbaydata.h"
#include "jlpatchbaysnapshot.h"

#include <QTableWidgetSelectionRange>
#include <QUndoCommand>

class JLPatchbayEditorTableWidget;

class JLUndoCommand : public QUndoCommand
{
public:
    // Takes over the cells of before and after (shallow copies).
    JLUndoCommand(JLPatchbayEditorTableWidget *table, const QTableWidgetSelectionRange &range,
                  const JLPatchbayData &before, const JLPatchbayData &after, const QString &text);
    ~JLUndoCommand() override;

    void undo() override;
    void redo() override;

private:
    JLPatchbayEditorTableWidget *m_table = nullptr;
    QTableWidgetSelectionRange m_range;
    JLPatchbaySnapshot m_before;
    JLPatchbaySnapshot m_after;
    bool m_firstRedo = true;
};

#endif // JLUNDOCOMMAND_H
