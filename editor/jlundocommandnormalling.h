// Undo step of writing normalling marks. The marks are texts in the main grid's first border row, and
// that row may hold other texts; the step therefore keeps the row's cells as they were (a snapshot of
// the mark row over the written columns, whose cells it owns) and gives them back exactly on undo.
#ifndef JLUNDOCOMMANDNORMALLING_H
#define JLUNDOCOMMANDNORMALLING_H

#include "jlpatchbaynormallingtype.h"
#include "jlpatchbaysnapshot.h"

#include <QTableWidgetSelectionRange>
#include <QUndoCommand>

class JLPatchbayEditorTableWidget;

class JLUndoCommandNormalling : public QUndoCommand
{
public:
    // range: the mark row over the written columns. previousRow: the snapshot before the change of
    // previousRange, that row grown to the merged blocks it touches.
    JLUndoCommandNormalling(JLPatchbayEditorTableWidget *table, const QTableWidgetSelectionRange &range,
                            const QTableWidgetSelectionRange &previousRange, JLPatchbaySnapshot previousRow,
                            const JLPatchbayNormallingType &normalling);
    ~JLUndoCommandNormalling() override;

    void undo() override;
    void redo() override;

private:
    JLPatchbayEditorTableWidget *m_table = nullptr;
    QTableWidgetSelectionRange m_range;
    QTableWidgetSelectionRange m_previousRange;
    JLPatchbaySnapshot m_previousRow;
    JLPatchbayNormallingType m_normalling = JLPatchbayNormallingType::NormallingNone;
    bool m_firstRedo = true;
};

#endif // JLUNDOCOMMANDNORMALLING_H
