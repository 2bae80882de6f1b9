// The project's editor side: one editor per patchbay, the selection they report and the switches they share.
#include "jljackloomproject.h"

#include "jlpatchbay.h"
#include "jlpatchbayeditor.h"
#include "jlpatchbayeditortablewidget.h"

// A null patchbay yields null. The new editor starts with the project's current notes and
// change-template switches, so it matches the editors already open.
JLPatchbayEditor *JLJackloomProject::patchbayCreateEditorForPatchbay(JLPatchbay *patchbay)
{
    if (!patchbay)
        return nullptr;
    auto *editor = new JLPatchbayEditor(m_settings, patchbay, m_hiddenParent);
    editor->setNotesVisible(m_notesVisible);
    editor->setChangeTemplateEnabled(m_changeTemplateEnabled);
    patchbay->setEditor(editor);
    // A host that takes the editor over may delete it; the patchbay must not keep pointing at it.
    connect(editor, &QObject::destroyed, patchbay, [patchbay, editor]() {
        if (patchbay->editor() == editor)
            patchbay->setEditor(nullptr);
    });
    connectEditor(editor);
    return editor;
}

// Most editor signals are passed straight on as the project's own signals; moves and selection go
// through the project's slots first.
void JLJackloomProject::connectEditor(JLPatchbayEditor *editor)
{
    connect(editor, &JLPatchbayEditor::patchbayMoveUp, this, &JLJackloomProject::patchbayMoveUpPressed);
    connect(editor, &JLPatchbayEditor::patchbayMoveDown, this, &JLJackloomProject::patchbayMoveDownPressed);
    connect(editor, &JLPatchbayEditor::patchbayDelete, this, &JLJackloomProject::patchbayDeletePressed);
    connect(editor, &JLPatchbayEditor::patchbayDuplicate, this, &JLJackloomProject::patchbayDuplicatePressed);
    connect(editor, &JLPatchbayEditor::patchbayChangeTemplate, this, &JLJackloomProject::patchbayChangeTemplate);
    connect(editor, &JLPatchbayEditor::selectionChanged, this, &JLJackloomProject::patchbayEditorSelectionChanged);
    connect(editor, &JLPatchbayEditor::patchbayUpdated, this, &JLJackloomProject::patchbayUpdated);
    connect(editor, &JLPatchbayEditor::patchbayConfigureSockets, this, &JLJackloomProject::patchbayConfigureSockets);
    connect(editor, &JLPatchbayEditor::patchbayEditProperties, this, &JLJackloomProject::patchbayEditProperties);
    connect(editor, &JLPatchbayEditor::patchbayMoveFocusUp, this, &JLJackloomProject::patchbayMoveFocusUp);
    connect(editor, &JLPatchbayEditor::patchbayMoveFocusDown, this, &JLJackloomProject::patchbayMoveFocusDown);
    connect(editor, &JLPatchbayEditor::editorCellFinishedEditing, this, &JLJackloomProject::editorCellFinishedEditing);
}

// Schedules the patchbay's editor for deletion and forgets every pointer to it at once, so that no
// command can reach it (or the patchbay going with it) before the deferred delete runs.
void JLJackloomProject::releaseEditor(JLPatchbay *patchbay)
{
    JLPatchbayEditor *editor = patchbay->editor();
    if (!editor)
        return;
    // The QPointers clear only when the editor is really destroyed, which deleteLater postpones,
    // so the selection is dropped by hand here.
    if (m_selectedEditor == editor) {
        m_selectedEditor = nullptr;
        m_selectedTable = nullptr;
    }
    // Cuts every connection from the editor to the project, so a signal the editor sends before
    // its deferred delete never reaches the project.
    editor->disconnect(this);
    editor->deleteLater();
    // The destroyed handler set up at creation will then find the patchbay no longer pointing at
    // this editor and do nothing.
    patchbay->setEditor(nullptr);
}

JLPatchbayEditor *JLJackloomProject::selectedEditor()
{
    return m_selectedEditor;
}

JLPatchbayEditorTableWidget *JLJackloomProject::selectedTableWidget()
{
    return m_selectedTable;
}

bool JLJackloomProject::getNotesVisible()
{
    return m_notesVisible;
}

// The value is stored so editors made later start with it; patchbays that have no editor yet are
// passed over.
void JLJackloomProject::setNotesVisible(const bool &visible)
{
    m_notesVisible = visible;
    for (JLPatchbay *patchbay : std::as_const(m_patchbays)) {
        if (patchbay->editor())
            patchbay->editor()->setNotesVisible(visible);
    }
}

void JLJackloomProject::setChangeTemplateEnable(const bool &enabled)
{
    m_changeTemplateEnabled = enabled;
    for (JLPatchbay *patchbay : std::as_const(m_patchbays)) {
        if (patchbay->editor())
            patchbay->editor()->setChangeTemplateEnabled(enabled);
    }
}

void JLJackloomProject::patchbayUpdateInfo(JLPatchbay *patchbay)
{
    if (patchbay && patchbay->editor())
        patchbay->editor()->updatePropertiesInfo();
}

// Null values are stored too, and the guarded pointers turn null by themselves if the reported
// editor or table is later deleted.
void JLJackloomProject::patchbayEditorSelectionChanged(JLPatchbayEditor *editor,
                                                       JLPatchbayEditorTableWidget *tableWidget)
{
    m_selectedEditor = editor;
    m_selectedTable = tableWidget;
    emit patchbaySelectionChanged(editor, tableWidget);
}
