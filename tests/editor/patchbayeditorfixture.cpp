/*
 * Builds the editor widget tests' patchbay through the shared helper, maps each Table value to the
 * matching grid in the patchbay's properties, and shows a JLPatchbayEditor for that patchbay in a
 * window. ShownEditor makes the patchbay first, in its initialiser list, then the editor as a
 * child of its window. table() finds an editor table by passing the grid from gridOf to
 * getEditorFromPatchbayData.
 */
#include "patchbayeditorfixture.h"

#include "editortesthelpers.h"
#include "jlpatchbay.h"
#include "jlpatchbayeditor.h"
#include "jlpatchbayproperties.h"

#include <QVBoxLayout>

namespace PatchbayEditorFixture {

std::unique_ptr<JLPatchbay> makePatchbay(JLJackloomSettings *settings, double padLeft, double padRight,
                                         const QString &layout)
{
    // Two rows of sockets, each split into one label line; only the strip pads are set afterwards.
    std::unique_ptr<JLPatchbay> patchbay = EditorTestHelpers::makePatchbay(settings, 2, 1, layout);
    patchbay->properties()->mmLabelStripPadLeft = padLeft;
    patchbay->properties()->mmLabelStripPadRight = padRight;
    return patchbay;
}

JLPatchbayData *gridOf(JLPatchbay *patchbay, Table table)
{
    JLPatchbayProperties *record = patchbay->properties();
    switch (table) {
    case Table::Main:
        return record->patchbayData;
    case Table::Top:
        return record->notesTopData;
    case Table::Bottom:
        return record->notesBottomData;
    case Table::Left:
        return record->notesLeftData;
    case Table::Right:
        return record->notesRightData;
    case Table::None:
        break;
    }
    // Table::None, and any value outside the enumerators, give a null grid.
    return nullptr;
}

QString cellText(const JLPatchbayData *grid, int row, int column)
{
    const JLPatchbayCell *cell = grid->cells.value(row).value(column);
    // Gives a marker text instead of dereferencing null when the position has no cell, so failure
    // messages stay readable.
    return cell ? cell->value.toString() : QStringLiteral("<no cell>");
}

ShownEditor::ShownEditor(JLJackloomSettings *settings, double padLeft, double padRight, const QString &layout)
    : patchbay(makePatchbay(settings, padLeft, padRight, layout))
{
    // The window is the editor's parent, so the window deletes the editor.
    editor = new JLPatchbayEditor(settings, patchbay.get(), &window);
    auto *box = new QVBoxLayout(&window);
    box->addWidget(editor);
    window.show();
    window.activateWindow();
}

JLPatchbayEditorTableWidget *ShownEditor::table(Table which) const
{
    return editor->getEditorFromPatchbayData(gridOf(patchbay.get(), which));
}

} // namespace PatchbayEditorFixture
