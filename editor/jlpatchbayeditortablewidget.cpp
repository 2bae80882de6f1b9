/*
 * Builds and runs the editable table over one patchbay cell grid: the main label grid or a notes
 * grid, chosen by the role. The constructor creates the undo stack and the header, then runs
 * initEditor. initEditor sizes the table, records the border rows and gap columns, fills the
 * grid's missing cells, creates an item per position and copies the grid's spans onto the view.
 * Each item holds a JLPatchbayEditorCell value built by cellValueAt, and cellChanged writes edited
 * values back into the grid through writeItemToGrid. Selection helpers clip ranges to the table
 * and grow them to whole merged blocks by way of anchorOf. Undo and redo step the table's own
 * stack with signals blocked and then select the same range again.
 */
#include "jlpatchbayeditortablewidget.h"

#include "jlgridlimits.h"
#include "jlheaderview.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayeditordelegate.h"
#include "jlundorecorder.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QUndoStack>

#include <algorithm>

namespace {

// Height of the separator rows between the label rows. buildItems lowers the header's minimum
// section size so this height can be used.
constexpr int borderRowHeight = 16;
constexpr int defaultColumnWidth = 40;
constexpr int centredAlignment = 0x84;

// Rows of a main or side grid; a shape the grid limits refuse gives an empty table, as it gives the
// patchbay an empty grid.
qint64 sideRows(const JLPatchbayProperties *record)
{
    // Each patchbay row becomes rowSplitInto + 1 table rows, and the last row has no border row
    // after it. Example: rowsCount 2 and rowSplitInto 1 give 2 * 2 - 1 = 3 rows, with row 1 as the
    // border row. qint64 keeps the product from overflowing before the limit check.
    return qint64(record->rowsCount) * (qint64(record->rowSplitInto) + 1) - 1;
}

} // namespace

JLPatchbayEditorTableWidget::JLPatchbayEditorTableWidget(JLJackloomSettings *settings, JLPatchbay *patchbay,
                                                         JLPatchbayData *data, JLPatchbayEditorWidgetRole role,
                                                         QWidget *parent)
    : QTableWidget(parent)
    , m_settings(settings)
    , m_patchbay(patchbay)
    , m_data(data)
    , m_role(role)
{
    m_undoStack = new QUndoStack(this);
    // The left/right notes table is fixed both ways. The other tables expand sideways and keep a
    // fixed height.
    if (role == JLPatchbayEditorWidgetRole::RoleNotesLeftRight)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);

    // The custom header takes the settings. This table filters the header's events.
    m_headerView = new JLHeaderView(settings, horizontalHeader()->orientation(), this);
    m_headerView->installEventFilter(this);
    setHorizontalHeader(m_headerView);
    verticalHeader()->hide();
    setHeaderPolicy(horizontalHeader());

    // The items and the grid cells exist before the delegate is made and before resetWidgetSize
    // sums the row heights.
    initEditor();
    initEvents();

    // No parent; the destructor deletes the delegate itself.
    m_delegate = new JLPatchbayEditorDelegate(patchbay, data, this, nullptr);
    connect(m_delegate, &JLPatchbayEditorDelegate::beginEditing, this, &JLPatchbayEditorTableWidget::cellBeginEditing);
    // Connected before the view's own close handling: on Escape this slot must see the revert before
    // the view's close lets the line edit report a late, second close.
    connect(m_delegate, &QAbstractItemDelegate::closeEditor, this, &JLPatchbayEditorTableWidget::cellFinishedEditing);
    connect(m_delegate, &JLPatchbayEditorDelegate::moveToNextCell, this, &JLPatchbayEditorTableWidget::moveToNextCell);
    setItemDelegate(m_delegate);

    resetWidgetSize();
}

JLPatchbayEditorTableWidget::~JLPatchbayEditorTableWidget()
{
    // A running in-place edit closes while the base class tears the view down; nothing of it may reach
    // this object any more.
    m_delegate->disconnect(this);
    // The view stops using the delegate before it is deleted.
    setItemDelegate(nullptr);
    delete m_delegate;
    m_editStep.reset();
}

void JLPatchbayEditorTableWidget::setHeaderPolicy(QHeaderView *header)
{
    // Sections cannot be resized or moved. The header font takes the settings' UI font size.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setFont(QFont(header->font().family(), m_settings->getUiFontSize()));
}

// The order matters. buildShape fills m_borderRows and buildHeaderLabels fills m_gapColumns, and
// both lists are read by cellValueAt. The grid cells must exist before the items read them, and
// the items must exist before the spans are set.
void JLPatchbayEditorTableWidget::initEditor()
{
    setShowGrid(false);
    buildShape();
    buildHeaderLabels();
    completeGridCells();
    buildItems();
    syncViewSpans();
}

void JLPatchbayEditorTableWidget::buildShape()
{
    const JLPatchbayProperties *record = m_patchbay->properties();
    qint64 rows = sideRows(record);
    qint64 cols = record->layoutDetails.size();
    // Top/bottom notes always have 2 rows, and left/right notes always have 1 column. Columns
    // otherwise follow the layout's entries.
    if (m_role == JLPatchbayEditorWidgetRole::RoleNotesTopBottom)
        rows = 2;
    else if (m_role == JLPatchbayEditorWidgetRole::RoleNotesLeftRight)
        cols = 1;
    // A refused or non-positive shape gives a 0 x 0 table.
    if (!JLGridLimits::isAcceptableShape(rows, cols) || rows <= 0 || cols <= 0)
        rows = cols = 0;
    setRowCount(int(rows));
    setColumnCount(int(cols));
    // The top/bottom notes table records no border rows.
    if (m_role == JLPatchbayEditorWidgetRole::RoleNotesTopBottom)
        return;
    for (int i = 1; i < record->rowsCount; ++i) {
        // Example: rowsCount 3 and rowSplitInto 2 give 8 rows, with border rows at 1 * 3 - 1 = 2
        // and 2 * 3 - 1 = 5. The break covers a table emptied by a refused shape.
        const qint64 row = qint64(i) * (qint64(record->rowSplitInto) + 1) - 1;
        if (row >= rowCount())
            break;
        m_borderRows.append(int(row));
    }
}

void JLPatchbayEditorTableWidget::buildHeaderLabels()
{
    if (m_role == JLPatchbayEditorWidgetRole::RoleNotesLeftRight) {
        if (columnCount() > 0)
            setHorizontalHeaderLabels({tr("Notes")});
        return;
    }
    QStringList labels;
    int socket = 0;
    const auto &layout = m_patchbay->properties()->layoutDetails;
    // Here columnCount is either the layout's size or 0, so layout.at stays in range. Example: the
    // layout socket, gap, socket gives the labels "1", "" and "2", and m_gapColumns becomes {1}.
    for (int column = 0; column < columnCount(); ++column) {
        if (layout.at(column).type == JLPatchbayLayoutColumnType::Gap) {
            labels.append(QString());
            m_gapColumns.append(column);
        } else {
            labels.append(QString::number(++socket));
        }
    }
    setHorizontalHeaderLabels(labels);
}

// The table sizes and fills its grid: a cell at every position it shows.
void JLPatchbayEditorTableWidget::completeGridCells()
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (!getCellAt(row, column))
                m_data->cells[row][column] = new JLPatchbayCell;
        }
    }
    // The grid's recorded size only grows here and is never cut to the table.
    m_data->rows = std::max(m_data->rows, rowCount());
    m_data->cols = std::max(m_data->cols, columnCount());
}

void JLPatchbayEditorTableWidget::buildItems()
{
    // The style's smallest row may be taller than a border row.
    verticalHeader()->setMinimumSectionSize(std::min(verticalHeader()->minimumSectionSize(), borderRowHeight));
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column)
            setItem(row, column, createTableWidgetItem(row, column));
        // Border rows get the fixed short height; every other row keeps the style's height.
        if (isBorderRow(row))
            setRowHeight(row, borderRowHeight);
    }
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, defaultColumnWidth);
}

// The view's spans follow the grid's; spans are cut to the table, so a grid bigger than its table
// cannot make the view overlap.
void JLPatchbayEditorTableWidget::syncViewSpans()
{
    // Spans left from before are dropped first. Covered cells and 1 x 1 cells add no span.
    clearSpans();
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            const JLPatchbayCell *cell = getCellAt(row, column);
            if (!cell || !cell->visible || (cell->rowSpan <= 1 && cell->colSpan <= 1))
                continue;
            // Example: in 8 rows, a cell at row 6 with rowSpan 4 gets a view span of 2 rows.
            const int rows = std::clamp(cell->rowSpan, 1, rowCount() - row);
            const int cols = std::clamp(cell->colSpan, 1, columnCount() - column);
            if (rows > 1 || cols > 1)
                setSpan(row, column, rows, cols);
        }
    }
}

QTableWidgetItem *JLPatchbayEditorTableWidget::createTableWidgetItem(const int &row, const int &column)
{
    auto *item = new QTableWidgetItem(QTableWidgetItem::Type);
    item->setData(Qt::TextAlignmentRole, centredAlignment);
    item->setData(Qt::DisplayRole, QVariant::fromValue(cellValueAt(row, column)));
    // Border-row items cannot be edited, so the delegate never opens an editor there.
    if (isBorderRow(row))
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

JLPatchbayEditorCell JLPatchbayEditorTableWidget::cellValueAt(int row, int column) const
{
    // A position without a grid cell shows a blank value.
    JLPatchbayEditorCell value(m_data);
    if (const JLPatchbayCell *cell = getCellAt(row, column))
        value = JLPatchbayEditorCell::fromPatchbayCell(m_data, *cell);
    value.setType(JLPatchbayEditorCellType::CellNormal);
    // Gap columns show no text in every role except left/right notes. The border-row check comes
    // later, so a border row's type wins where both apply.
    if (m_role != JLPatchbayEditorWidgetRole::RoleNotesLeftRight && m_gapColumns.contains(column)) {
        value.setText(QString());
        value.setType(JLPatchbayEditorCellType::CellGapColumn);
        value.setDataType(JLPatchbayEditorCellDataType::DataText);
    }
    if (isBorderRow(row)) {
        value.setType(JLPatchbayEditorCellType::CellBorderRow);
        value.setDataType(JLPatchbayEditorCellDataType::DataText);
    }
    return value;
}

void JLPatchbayEditorTableWidget::refreshItem(int row, int column)
{
    QTableWidgetItem *cellItem = item(row, column);
    if (!cellItem) {
        setItem(row, column, createTableWidgetItem(row, column));
        return;
    }
    // Unless the table's signals are blocked, setData raises cellChanged, which writes the value
    // back into the grid through writeItemToGrid.
    cellItem->setData(Qt::DisplayRole, QVariant::fromValue(cellValueAt(row, column)));
}

void JLPatchbayEditorTableWidget::initEvents()
{
    // The scroll bar's value is passed on as the hasScrolled signal.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &JLPatchbayEditorTableWidget::hasScrolled);
    connect(this, &QTableWidget::itemSelectionChanged, this, &JLPatchbayEditorTableWidget::tableSelectionChanged);
    connect(this, &QTableWidget::clicked, this, &JLPatchbayEditorTableWidget::tableClicked);
    // The table writes what the user typed into its own grid, so the grid is right even where no
    // editor mirrors the items.
    connect(this, &QTableWidget::cellChanged, this, &JLPatchbayEditorTableWidget::writeItemToGrid);
}

void JLPatchbayEditorTableWidget::writeItemToGrid(int row, int column)
{
    const QTableWidgetItem *cellItem = item(row, column);
    JLPatchbayCell *cell = getCellAt(row, column);
    // Positions without an item or a grid cell, and items with a foreign value, leave the grid
    // unchanged.
    if (!cellItem || !cell)
        return;
    const QVariant stored = cellItem->data(Qt::DisplayRole);
    if (!stored.canConvert<JLPatchbayEditorCell>())
        return;
    stored.value<JLPatchbayEditorCell>().writeToPatchbayCell(*cell);
}

void JLPatchbayEditorTableWidget::resetWidgetSize()
{
    // Height is the header plus 4 (2 more for top/bottom notes), plus every row's height, plus one
    // scroll bar's extent. Only left/right notes fix their width: the column width times the
    // count, the vertical header's width, one pixel per column and 1 more.
    int height = horizontalHeader()->height() + 4;
    if (m_role == JLPatchbayEditorWidgetRole::RoleNotesTopBottom)
        height += 2;
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    height += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (m_role == JLPatchbayEditorWidgetRole::RoleNotesLeftRight) {
        const int width = columnWidth(0) * columnCount() + verticalHeader()->width() + columnCount() + 1;
        setFixedSize(width, height);
    } else {
        setFixedHeight(height);
    }
}

JLPatchbayCell *JLPatchbayEditorTableWidget::getCurrentCell() const
{
    const QTableWidgetItem *current = currentItem();
    if (!current)
        return nullptr;
    return getCellAt(current->row(), current->column());
}

JLPatchbayCell *JLPatchbayEditorTableWidget::getCellAt(int row, int column) const
{
    // value() never inserts, so positions outside the grid give null.
    return m_data->cells.value(row).value(column, nullptr);
}

bool JLPatchbayEditorTableWidget::isValidRange(const QTableWidgetSelectionRange &range)
{
    // False for a range with no rows or no columns, such as the inverted range that
    // getCurrentSelectedRange returns when nothing is selected.
    return range.bottomRow() - range.topRow() + 1 > 0 && range.rightColumn() - range.leftColumn() + 1 > 0;
}

QTableWidgetSelectionRange JLPatchbayEditorTableWidget::clipToTable(const QTableWidgetSelectionRange &range) const
{
    const int top = std::max(range.topRow(), 0);
    const int left = std::max(range.leftColumn(), 0);
    const int bottom = std::min(range.bottomRow(), rowCount() - 1);
    const int right = std::min(range.rightColumn(), columnCount() - 1);
    // Example: in a 5 x 4 table, rows -2..7 and columns 1..9 clip to rows 0..4 and columns 1..3.
    if (!isValidRange(range) || bottom < top || right < left)
        return QTableWidgetSelectionRange();
    return QTableWidgetSelectionRange(top, left, bottom, right);
}

// The anchor of the block that covers a position: covered cells are invisible, so the anchor is the
// nearest visible cell above and to the left whose spans reach the position.
QPair<int, int> JLPatchbayEditorTableWidget::anchorOf(int row, int column) const
{
    // A visible or missing cell is its own anchor. A covered cell with no block reaching it also
    // falls back to its own position.
    const JLPatchbayCell *cell = getCellAt(row, column);
    if (!cell || cell->visible)
        return {row, column};
    for (int r = row; r >= 0; --r) {
        for (int c = column; c >= 0; --c) {
            const JLPatchbayCell *candidate = getCellAt(r, c);
            if (candidate && candidate->visible && r + candidate->rowSpan > row && c + candidate->colSpan > column)
                return {r, c};
        }
    }
    return {row, column};
}

QTableWidgetSelectionRange JLPatchbayEditorTableWidget::growToBlocks(const QTableWidgetSelectionRange &range) const
{
    QTableWidgetSelectionRange grown = clipToTable(range);
    if (!isValidRange(grown))
        return grown;
    // Widening the range can pull in further blocks, so the range keeps growing until a pass
    // changes nothing. Example: a range of (2,2) alone, inside a 2 x 2 block anchored at (1,1),
    // grows to rows 1..2 and columns 1..2.
    bool changed = true;
    while (changed) {
        changed = false;
        int top = grown.topRow(), left = grown.leftColumn();
        int bottom = grown.bottomRow(), right = grown.rightColumn();
        for (int row = grown.topRow(); row <= grown.bottomRow(); ++row) {
            for (int column = grown.leftColumn(); column <= grown.rightColumn(); ++column) {
                const QPair<int, int> anchor = anchorOf(row, column);
                const JLPatchbayCell *cell = getCellAt(anchor.first, anchor.second);
                if (!cell)
                    continue;
                top = std::min(top, anchor.first);
                left = std::min(left, anchor.second);
                // A span below 1 counts as 1.
                bottom = std::max(bottom, anchor.first + std::max(cell->rowSpan, 1) - 1);
                right = std::max(right, anchor.second + std::max(cell->colSpan, 1) - 1);
            }
        }
        const QTableWidgetSelectionRange next = clipToTable(QTableWidgetSelectionRange(top, left, bottom, right));
        changed = next != grown;
        grown = next;
    }
    return grown;
}

QTableWidgetSelectionRange JLPatchbayEditorTableWidget::getCurrentSelectedRange(bool fromSelection)
{
    // The remembered range is used unless the caller asks for the live selection or nothing valid
    // is remembered.
    if (!fromSelection && isValidRange(m_selectedRange))
        return m_selectedRange;
    // The selection model's indexes: the view's own list leaves out the covered positions of a block,
    // so selecting only those would read as no selection.
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    if (indexes.isEmpty())
        return QTableWidgetSelectionRange(rowCount(), columnCount(), -1, -1);
    int top = rowCount(), left = columnCount(), bottom = -1, right = -1;
    for (const QModelIndex &index : indexes) {
        top = std::min(top, index.row());
        left = std::min(left, index.column());
        bottom = std::max(bottom, index.row());
        right = std::max(right, index.column());
    }
    // The bounding box of the selected positions is grown to whole blocks, so a partly selected
    // block counts in full.
    return growToBlocks(QTableWidgetSelectionRange(top, left, bottom, right));
}

bool JLPatchbayEditorTableWidget::isBorderRow(const int &row) const
{
    // The top/bottom notes table never has border rows.
    return m_role != JLPatchbayEditorWidgetRole::RoleNotesTopBottom && m_borderRows.contains(row);
}

bool JLPatchbayEditorTableWidget::isGapInSelection(const QTableWidgetSelectionRange &range) const
{
    // Border rows count for every role except top/bottom notes. Gap columns count for every role
    // except left/right notes.
    if (m_role != JLPatchbayEditorWidgetRole::RoleNotesTopBottom
        && checkRowsForBorderIntersection(range.topRow(), range.bottomRow()))
        return true;
    return m_role != JLPatchbayEditorWidgetRole::RoleNotesLeftRight
        && checkColumnsForGapIntersection(range.leftColumn(), range.rightColumn());
}

bool JLPatchbayEditorTableWidget::isGapInCurrentSelection()
{
    return isGapInSelection(getCurrentSelectedRange(false));
}

bool JLPatchbayEditorTableWidget::isGapOnlyInSelection(const QTableWidgetSelectionRange &range) const
{
    // Any border row makes the range not gap-only, and a range with no columns counts as gap-only.
    // Otherwise every column must be a gap column, so a table without gaps gives false.
    if (checkRowsForBorderIntersection(range.topRow(), range.bottomRow()))
        return false;
    if (range.rightColumn() - range.leftColumn() + 1 <= 0)
        return true;
    if (m_gapColumns.isEmpty())
        return false;
    for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
        if (!m_gapColumns.contains(column))
            return false;
    }
    return true;
}

bool JLPatchbayEditorTableWidget::isGapOnlyInSelection()
{
    return isGapOnlyInSelection(getCurrentSelectedRange(false));
}

bool JLPatchbayEditorTableWidget::checkRowsForBorderIntersection(const int &a, const int &b) const
{
    // The two bounds may come in either order.
    const int low = std::min(a, b), high = std::max(a, b);
    return std::any_of(m_borderRows.cbegin(), m_borderRows.cend(), [=](int row) { return row >= low && row <= high; });
}

bool JLPatchbayEditorTableWidget::checkColumnsForGapIntersection(const int &a, const int &b) const
{
    const int low = std::min(a, b), high = std::max(a, b);
    return std::any_of(m_gapColumns.cbegin(), m_gapColumns.cend(),
                       [=](int column) { return column >= low && column <= high; });
}

QPair<int, int> JLPatchbayEditorTableWidget::getFirstCellInSpan(const int &row, const int &column) const
{
    return anchorOf(row, column);
}

void JLPatchbayEditorTableWidget::getSelectedRowsAndColumnsCount(int &rows, int &columns) const
{
    QSet<int> rowSet, columnSet;
    // Uses the view's own list of selected positions, so a cell counts only once however many ways
    // it is selected.
    for (const QModelIndex &index : selectedIndexes()) {
        rowSet.insert(index.row());
        columnSet.insert(index.column());
    }
    rows = rowSet.size();
    columns = columnSet.size();
}

int JLPatchbayEditorTableWidget::countCells(const JLPatchbayData &grid, int &rows, int &cells) const
{
    rows = 0;
    cells = 0;
    // Counts only the rows and columns both recorded in the grid and stored in it. It returns the
    // cell count and also writes it to cells.
    const int rowEnd = std::min(grid.rows, int(grid.cells.size()));
    for (int row = 0; row < rowEnd; ++row) {
        ++rows;
        const auto rowCells = grid.cells.value(row);
        const int columnEnd = std::min(grid.cols, int(rowCells.size()));
        for (int column = 0; column < columnEnd; ++column) {
            const JLPatchbayCell *cell = rowCells.value(column, nullptr);
            if (cell && cell->visible)
                ++cells;
        }
    }
    return cells;
}

bool JLPatchbayEditorTableWidget::isAutoFitTextInSelection(const QTableWidgetSelectionRange &range) const
{
    // Any cell in the clipped range with auto-fit set makes this true.
    const QTableWidgetSelectionRange clipped = clipToTable(range);
    for (int row = clipped.topRow(); row <= clipped.bottomRow(); ++row) {
        for (int column = clipped.leftColumn(); column <= clipped.rightColumn(); ++column) {
            const JLPatchbayCell *cell = getCellAt(row, column);
            if (cell && cell->autoFitText)
                return true;
        }
    }
    return false;
}

bool JLPatchbayEditorTableWidget::canUndo() const
{
    return m_undoStack->canUndo();
}

bool JLPatchbayEditorTableWidget::canRedo() const
{
    return m_undoStack->canRedo();
}

QString JLPatchbayEditorTableWidget::undoText() const
{
    return m_undoStack->undoText();
}

QString JLPatchbayEditorTableWidget::redoText() const
{
    return m_undoStack->redoText();
}

void JLPatchbayEditorTableWidget::undo()
{
    // Both undo and redo go through stepUndoStack.
    stepUndoStack(true);
}

void JLPatchbayEditorTableWidget::redo()
{
    stepUndoStack(false);
}

// The commands write the grid themselves; with the table's signals blocked none of their item
// changes reaches a mirror. The range selected before is selected again, grown to the blocks the
// step left there.
void JLPatchbayEditorTableWidget::stepUndoStack(bool backwards)
{
    blockSignals(true);
    // The range is read before the step runs, because the step can change the spans there.
    const QTableWidgetSelectionRange remembered = getCurrentSelectedRange(false);
    if (backwards)
        m_undoStack->undo();
    else
        m_undoStack->redo();
    clearSelection();
    const QTableWidgetSelectionRange range = growToBlocks(remembered);
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column)
            selectionModel()->setCurrentIndex(model()->index(row, column), QItemSelectionModel::Select);
    }
    // An invalid range keeps the old remembered range.
    if (isValidRange(range))
        m_selectedRange = range;
    blockSignals(false);
    viewport()->update();
    // Emitted after unblocking so that listeners receive it.
    emit editorUpdated(m_patchbay);
}

JLPatchbaySnapshot JLPatchbayEditorTableWidget::takeSnapshot(const QTableWidgetSelectionRange &range)
{
    JLPatchbaySnapshot snapshot;
    QString text, html;
    // Fills only the snapshot's grid; the text and HTML forms are not built and are thrown away.
    preparePatchbayPartialData(range, snapshot.grid(), false, text, html);
    return snapshot;
}
