// Moving the keyboard focus between the five tables of one editor (Ctrl+Alt+arrows in a table).
#include "jlpatchbayeditor.h"

#include "jlpatchbay.h"
#include "jlpatchbayeditortablewidget.h"
#include "jlpatchbayproperties.h"

void JLPatchbayEditor::moveNotesFocusTo(JLPatchbayEditorTableWidget *target)
{
    tableSelected = target;
    target->setFocus(Qt::OtherFocusReason);
    emit selectionChanged(this, target);
}

void JLPatchbayEditor::patchbayMoveNotesFocusUp(JLPatchbay *patchbay)
{
    Q_UNUSED(patchbay)
    if (!notesAreVisible)
        return;
    moveNotesFocusTo(tableSelected == tableNotesBottom ? tablePatchbay : tableNotesTop);
}

void JLPatchbayEditor::patchbayMoveNotesFocusDown(JLPatchbay *patchbay)
{
    Q_UNUSED(patchbay)
    if (!notesAreVisible)
        return;
    moveNotesFocusTo(tableSelected == tableNotesTop ? tablePatchbay : tableNotesBottom);
}

void JLPatchbayEditor::patchbayMoveNotesFocusLeft(JLPatchbay *patchbay)
{
    if (!notesAreVisible || !patchbay || patchbay->properties()->mmLabelStripPadLeft <= 0.0)
        return;
    moveNotesFocusTo(tableSelected == tableNotesRight ? tablePatchbay : tableNotesLeft);
}

void JLPatchbayEditor::patchbayMoveNotesFocusRight(JLPatchbay *patchbay)
{
    if (!notesAreVisible || !patchbay || patchbay->properties()->mmLabelStripPadRight <= 0.0)
        return;
    moveNotesFocusTo(tableSelected == tableNotesLeft ? tablePatchbay : tableNotesRight);
}
