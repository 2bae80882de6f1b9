// Normalling marks in the main grid's first border row, and parallel brackets across a selection.
#include "jlpatchbayeditortablewidget.h"

#include "jlpatchbay.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayparallelsymbol.h"
#include "jlpatchbayproperties.h"
#include "jlundocommandnormalling.h"
#include "jlundorecorder.h"

#include <utility>

namespace {

// Gives the mark text for each normalling type. NormallingNone, and any value the switch does not
// name, gives an empty string, so writing it clears the mark cell.
QString normallingMarkText(const JLPatchbayNormallingType &type)
{
    switch (type) {
    case JLPatchbayNormallingType::NormallingFull:
        return QStringLiteral("\u2195");
    case JLPatchbayNormallingType::NormallingHalf:
        return QStringLiteral("\u2193");
    case JLPatchbayNormallingType::NormallingParallel:
        return QStringLiteral("\u01C1");
    case JLPatchbayNormallingType::NormallingNone:
        break;
    }
    return QString();
}

} // namespace

// The first border row of the main grid, or -1 where there are no marks (another grid, or fewer than
// two rows of sockets).
int JLPatchbayEditorTableWidget::normallingRow() const
{
    // Only the patchbay-role grid has marks. A missing patchbay or missing properties gives -1
    // rather than being dereferenced.
    if (m_role != JLPatchbayEditorWidgetRole::RolePatchbay || !m_patchbay || !m_patchbay->properties())
        return -1;
    const JLPatchbayProperties *properties = m_patchbay->properties();
    const int row = properties->rowSplitInto;
    // The split row must be a border row inside the table, and there must be at least two socket
    // rows. For example, rowsCount 1 gives -1 whatever rowSplitInto holds.
    return properties->rowsCount >= 2 && isBorderRow(row) && row < rowCount() ? row : -1;
}

// The mark row over the range's columns inside the table; empty when there is none.
QTableWidgetSelectionRange JLPatchbayEditorTableWidget::normallingRange(const QTableWidgetSelectionRange &range) const
{
    const int row = normallingRow();
    if (row < 0 || !isValidRange(range))
        return QTableWidgetSelectionRange();
    // The range's own rows are ignored, so a selection anywhere writes in the mark row over its
    // columns. Clipping keeps a range wider than the table inside the table's columns.
    return clipToTable(QTableWidgetSelectionRange(row, range.leftColumn(), row, range.rightColumn()));
}

void JLPatchbayEditorTableWidget::writeCellText(int row, int column, const QString &text)
{
    QTableWidgetItem *cellItem = item(row, column);
    JLPatchbayCell *cell = getCellAt(row, column);
    if (!cellItem || !cell)
        return;
    // The item's display value and the grid cell are both set to the same text, so what the view
    // shows and the stored cell agree.
    JLPatchbayEditorCell value = cellItem->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
    value.setDataType(JLPatchbayEditorCellDataType::DataText);
    value.setText(text);
    cell->format = QStringLiteral("text");
    cell->value = text;
    cellItem->setData(Qt::DisplayRole, QVariant::fromValue(value));
}

void JLPatchbayEditorTableWidget::writeNormallingMark(int row, int column, const JLPatchbayNormallingType &type)
{
    // Gap columns never get a mark and keep what they hold.
    if (!isGapColumn(column))
        writeCellText(row, column, normallingMarkText(type));
}

void JLPatchbayEditorTableWidget::setSelectionNormalling(const JLPatchbayNormallingType &type)
{
    // Without a mark row nothing is written and no undo step is made.
    if (normallingRow() >= 0)
        setNormalling(getCurrentSelectedRange(false), type, false);
}

void JLPatchbayEditorTableWidget::setNormalling(const QTableWidgetSelectionRange &range,
                                                const JLPatchbayNormallingType &type, const bool &noUndo)
{
    const QTableWidgetSelectionRange marks = normallingRange(range);
    if (!isValidRange(marks))
        return;
    // The step covers only the mark row over the selection's columns, not the whole selection.
    JLUndoRecorder step(this, marks, noUndo);
    for (int column = marks.leftColumn(); column <= marks.rightColumn(); ++column)
        writeNormallingMark(marks.topRow(), column, type);
    // Redo writes the marks again rather than a snapshot after.
    step.commit([&](const QTableWidgetSelectionRange &previousRange, JLPatchbaySnapshot previousRow) {
        // The command gets the recorded range and row snapshot for undo, plus the mark range and
        // type.
        return new JLUndoCommandNormalling(this, marks, previousRange, std::move(previousRow), type);
    });
}

void JLPatchbayEditorTableWidget::setNormalling(const QTableWidgetSelectionRange &range,
                                                const QList<JLPatchbayNormallingType> &marks)
{
    const QTableWidgetSelectionRange written = normallingRange(range);
    if (!isValidRange(written))
        return;
    for (int column = written.leftColumn(); column <= written.rightColumn(); ++column) {
        // The index counts from the unclipped range's left column. For example, a range starting
        // at column -2 clipped to column 0 uses marks[2] at column 0. Columns with no entry in
        // marks are left unchanged, and no undo step is recorded here.
        const qsizetype index = column - range.leftColumn();
        if (index >= 0 && index < marks.size())
            writeNormallingMark(written.topRow(), column, marks.at(index));
    }
}

void JLPatchbayEditorTableWidget::writeParallelSymbol(int row, int column, const QString &symbol)
{
    const JLPatchbayCell *cell = getCellAt(row, column);
    // Covered cells and gap columns get no symbol.
    if (!isGapColumn(column) && cell && cell->visible)
        writeCellText(row, column, symbol);
}

void JLPatchbayEditorTableWidget::setSelectionParallel(const bool &bottom)
{
    const QTableWidgetSelectionRange range = getCurrentSelectedRange(false);
    if (!isValidRange(range))
        return;
    // The split runs with noUndo set, so it records no step of its own. The split and the symbols
    // are committed together as this one step.
    JLUndoRecorder step(this, range);
    doRangeSplit(range, true);
    emit editorUpdated(m_patchbay);
    // Symbols go only into the selection's top row: corner symbols at both ends, middle ones
    // between. In a one-column range the right symbol is written last and replaces the left one in
    // the same cell.
    const int row = range.topRow();
    using Symbol = JLPatchbayParallelSymbol;
    writeParallelSymbol(row, range.leftColumn(), bottom ? Symbol::bottomLeft() : Symbol::topLeft());
    writeParallelSymbol(row, range.rightColumn(), bottom ? Symbol::bottomRight() : Symbol::topRight());
    for (int column = range.leftColumn() + 1; column < range.rightColumn(); ++column)
        writeParallelSymbol(row, column, bottom ? Symbol::bottomMiddle() : Symbol::topMiddle());
    step.commit(tr("set parallel"));
    emit editorUpdated(m_patchbay);
}
