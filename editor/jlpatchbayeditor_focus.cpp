// Moving the keyboard focus between the five tables of one editor (Ctrl+Alt+arrows in a table).
#include "jlpatchbayeditor.h"

#include "jlpatchbay.h"
#include "jlpatchbayeditortablewidget.h"
#include "jlpatchbayproperties.h"

// Records target as current, gives it keyboard focus and reports it through selectionChanged.
// Target must not be null.
void JLPatchbayEditor::moveNotesFocusTo(JLPatchbayEditorTableWidget *target)
{
    m_tableSelected = target;
    target->setFocus(Qt::OtherFocusReason);
    emit selectionChanged(this, target);
}

void JLPatchbayEditor::patchbayMoveNotesFocusUp(JLPatchbay *patchbay)
{
    // Does nothing while notes are hidden. Up from the bottom notes returns to the main table;
    // from any other table it goes to the top notes.
    Q_UNUSED(patchbay)
    if (!m_notesAreVisible)
        return;
    moveNotesFocusTo(m_tableSelected == m_tableNotesBottom ? m_tablePatchbay : m_tableNotesTop);
}

void JLPatchbayEditor::patchbayMoveNotesFocusDown(JLPatchbay *patchbay)
{
    Q_UNUSED(patchbay)
    if (!m_notesAreVisible)
        return;
    moveNotesFocusTo(m_tableSelected == m_tableNotesTop ? m_tablePatchbay : m_tableNotesBottom);
}

void JLPatchbayEditor::patchbayMoveNotesFocusLeft(JLPatchbay *patchbay)
{
    // The left notes table is reachable only while the patchbay's left pad is above zero. A null
    // patchbay or a zero pad leaves focus unchanged. From the right notes this returns to the main
    // table.
    if (!m_notesAreVisible || !patchbay || patchbay->properties()->mmLabelStripPadLeft <= 0.0)
        return;
    moveNotesFocusTo(m_tableSelected == m_tableNotesRight ? m_tablePatchbay : m_tableNotesLeft);
}

void JLPatchbayEditor::patchbayMoveNotesFocusRight(JLPatchbay *patchbay)
{
    // Mirror of the left move: it needs a positive right pad, and from the left notes it returns
    // to the main table.
    if (!m_notesAreVisible || !patchbay || patchbay->properties()->mmLabelStripPadRight <= 0.0)
        return;
    moveNotesFocusTo(m_tableSelected == m_tableNotesLeft ? m_tablePatchbay : m_tableNotesRight);
}
