/*
 * Builds a test patchbay and a cell table over one of its grids, then lets tests select ranges and
 * read or write cell text. make must come first, since every other member goes through grid and
 * table. cell returns null for a position that does not exist, and textAt and setText need a cell
 * that does.
 */
#include "celltablefixture.h"

#include "editortesthelpers.h"
#include "editortestsettings.h"

#include "jlpatchbayproperties.h"

void CellTableFixture::make(JLPatchbayEditorWidgetRole role, int rowsCount, int rowSplitInto, const QString &layout,
                            const std::function<void(JLPatchbayData &)> &prepare)
{
    // A second make first drops the table and patchbay of the first.
    reset();
    patchbay = EditorTestHelpers::makePatchbay(EditorTests::settings(), rowsCount, rowSplitInto, layout);
    JLPatchbayProperties *properties = patchbay->properties();
    // Any role other than the patchbay or the top notes uses the left notes grid.
    grid = role == JLPatchbayEditorWidgetRole::RolePatchbay      ? properties->patchbayData
        : role == JLPatchbayEditorWidgetRole::RoleNotesTopBottom ? properties->notesTopData
                                                                 : properties->notesLeftData;
    // prepare runs before the table is built, so the table's items show its changes.
    if (prepare)
        prepare(*grid);
    table = std::make_unique<JLPatchbayEditorTableWidget>(EditorTests::settings(), patchbay.get(), grid, role);
}

void CellTableFixture::reset()
{
    // The table is built over the patchbay and one of its grids, so it is destroyed before them.
    table.reset();
    patchbay.reset();
    grid = nullptr;
}

void CellTableFixture::select(const QTableWidgetSelectionRange &range)
{
    const QItemSelection selection(table->model()->index(range.topRow(), range.leftColumn()),
                                   table->model()->index(range.bottomRow(), range.rightColumn()));
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

JLPatchbayCell *CellTableFixture::cell(int row, int column) const
{
    // value() gives an empty row for a missing row and nullptr for a missing column, so an
    // out-of-range position yields null instead of failing.
    return grid->cells.value(row).value(column, nullptr);
}

QString CellTableFixture::textAt(int row, int column) const
{
    return cell(row, column)->value.toString();
}

// Through the item, as an in-place edit would, so the item shows the text too.
void CellTableFixture::setText(int row, int column, const QString &text)
{
    cell(row, column)->format = QStringLiteral("text");
    cell(row, column)->value = text;
    // A fresh item built from the cell replaces the table's current one at that position.
    table->setItem(row, column, table->createTableWidgetItem(row, column));
}
