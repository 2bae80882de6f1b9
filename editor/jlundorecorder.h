// Records one undo step of a cell table around an operation that changes the grid in place: on entry the
// snapshot of the range grown to whole merged blocks, on commit the snapshot after and one step that
// takes over both. A range with nothing of the table in it, or noUndo (the operation is part of a larger
// step, or runs inside undo and redo), records nothing and commits nothing. A recorder that goes without
// a commit gives its snapshot's cells back.
#ifndef JLUNDORECORDER_H
#define JLUNDORECORDER_H

#include "jlpatchbaysnapshot.h"

#include <QTableWidgetSelectionRange>

#include <functional>

class JLPatchbayEditorTableWidget;
class QString;
class QUndoCommand;

class JLUndoRecorder
{
public:
    JLUndoRecorder(JLPatchbayEditorTableWidget *table, const QTableWidgetSelectionRange &range, bool noUndo = false);
    JLUndoRecorder(const JLUndoRecorder &) = delete;
    JLUndoRecorder &operator=(const JLUndoRecorder &) = delete;

    bool isRecording() const { return m_recording; }

    // Pushes a JLUndoCommand with the snapshots before and now.
    void commit(const QString &text);
    // Pushes the command that makeStep builds from the range and the snapshot before, for a step that is
    // redone by other means than a snapshot after.
    void commit(const std::function<QUndoCommand *(const QTableWidgetSelectionRange &, JLPatchbaySnapshot)> &makeStep);

private:
    JLPatchbayEditorTableWidget *m_table = nullptr;
    // The given range inside the table, grown to the blocks it touches: the range of the step.
    QTableWidgetSelectionRange m_grown;
    JLPatchbaySnapshot m_before;
    bool m_recording = false;
};

#endif // JLUNDORECORDER_H
