// A cell table over one grid of a test patchbay, for the tests of the table's operations.
#ifndef CELLTABLEFIXTURE_H
#define CELLTABLEFIXTURE_H

#include "jlpatchbay.h"
#include "jlpatchbayeditortablewidget.h"

#include <QTableWidgetSelectionRange>

#include <functional>
#include <memory>

class CellTableFixture
{
public:
    // A patchbay as EditorTestHelpers::makePatchbay builds it, and a table of the given role over its
    // main grid (role 0), its top notes grid (role 1) or its left notes grid (role 2); prepare may fill
    // the grid before the table is built from it.
    void make(JLPatchbayEditorWidgetRole role, int rowsCount, int rowSplitInto, const QString &layout,
              const std::function<void(JLPatchbayData &)> &prepare = {});
    void reset();
    // Selects the range in one step (a cleared selection would bring the previous one back).
    void select(const QTableWidgetSelectionRange &range);
    JLPatchbayCell *cell(int row, int column) const;
    QString textAt(int row, int column) const;
    void setText(int row, int column, const QString &text);

    std::unique_ptr<JLPatchbay> patchbay;
    JLPatchbayData *grid = nullptr;
    std::unique_ptr<JLPatchbayEditorTableWidget> table;
};

#endif // CELLTABLEFIXTURE_H
