// Range snapshots, writing them back into the table, and deleting a range's text.
#include "jlpatchbayeditortablewidget.h"

#include "jlpatchbayeditorcell.h"
#include "jlundorecorder.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

JLPatchbayCell *snapshotCell(const JLPatchbayData &snapshot, int row, int column)
{
    return snapshot.cells.value(row).value(column, nullptr);
}

JLPatchbayBorderStyle snapshotEdge(const QMap<int, QMap<int, JLPatchbayBorderStyle>> &edges, int row, int column)
{
    return edges.value(row).value(column);
}

int atLeastOne(int span)
{
    return std::max(span, 1);
}

} // namespace

void JLPatchbayEditorTableWidget::preparePatchbayPartialData(const QTableWidgetSelectionRange &range,
                                                             JLPatchbayData &snapshot, bool withHtml, QString &text,
                                                             QString &html)
{
    if (!isValidRange(range))
        return;
    if (withHtml)
        appendClipboardForms(range, text, html);
    const int top = range.topRow(), left = range.leftColumn();
    snapshot.rows = range.rowCount();
    snapshot.cols = range.columnCount();
    for (int i = 0; i < snapshot.rows && top + i < rowCount(); ++i) {
        if (top + i < 0)
            continue;
        QMap<int, JLPatchbayCell *> rowCells;
        for (int j = 0; j < snapshot.cols && left + j < columnCount(); ++j) {
            if (const JLPatchbayCell *cell = left + j >= 0 ? getCellAt(top + i, left + j) : nullptr)
                rowCells.insert(j, new JLPatchbayCell(*cell));
        }
        snapshot.cells.insert(i, rowCells);
    }
    // One edge row and column more than cells, so that the right and bottom edges come along. Reading
    // without inserting keeps the grid's maps free of entries outside its edges.
    for (int i = 0; i <= snapshot.rows; ++i) {
        QMap<int, JLPatchbayBorderStyle> vertical, horizontal;
        for (int j = 0; j <= snapshot.cols; ++j) {
            vertical.insert(j, snapshotEdge(m_data->vBorders, top + i, left + j));
            horizontal.insert(j, snapshotEdge(m_data->hBorders, top + i, left + j));
        }
        snapshot.vBorders.insert(i, vertical);
        snapshot.hBorders.insert(i, horizontal);
    }
}

// The range a write of this snapshot changes: the target, or for a one-cell fill the range and the
// reach of the filled spans; grown to the blocks it touches, so that undo gives back whole blocks.
QTableWidgetSelectionRange JLPatchbayEditorTableWidget::rangeWrittenBy(const QTableWidgetSelectionRange &range,
                                                                       const JLPatchbayData &snapshot) const
{
    const QTableWidgetSelectionRange clipped = clipToTable(range);
    if (!isValidRange(clipped) || snapshot.rows <= 0 || snapshot.cols <= 0)
        return QTableWidgetSelectionRange();
    int rows = 0, visible = 0;
    countCells(snapshot, rows, visible);
    const int top = clipped.topRow(), left = clipped.leftColumn();
    if (visible == 1) {
        const JLPatchbayCell *cell = snapshotCell(snapshot, 0, 0);
        if (!cell)
            return QTableWidgetSelectionRange();
        return growToBlocks(QTableWidgetSelectionRange(top, left, clipped.bottomRow() + atLeastOne(cell->rowSpan) - 1,
                                                       clipped.rightColumn() + atLeastOne(cell->colSpan) - 1));
    }
    return growToBlocks(blockWriteReach(top, left, snapshot));
}

// The target of a block write and every position its blocks cover: a snapshot taken over a range that
// cuts a block carries spans past its own rows and columns, and the write gives them in full.
QTableWidgetSelectionRange JLPatchbayEditorTableWidget::blockWriteReach(int top, int left,
                                                                        const JLPatchbayData &snapshot) const
{
    int bottom = std::min(top + snapshot.rows, rowCount()) - 1;
    int right = std::min(left + snapshot.cols, columnCount()) - 1;
    for (int i = 0; i < snapshot.rows && top + i < rowCount(); ++i) {
        for (int j = 0; j < snapshot.cols && left + j < columnCount(); ++j) {
            const JLPatchbayCell *source = snapshotCell(snapshot, i, j);
            if (!source || !source->visible || !blockFitsRows(top + i, source->rowSpan))
                continue;
            const QPair<int, int> span = spanFitting(top + i, left + j, source->rowSpan, source->colSpan);
            bottom = std::max(bottom, top + i + span.first - 1);
            right = std::max(right, left + j + span.second - 1);
        }
    }
    return QTableWidgetSelectionRange(top, left, bottom, right);
}

// A block write leaves out a cell whose rows would cross a border row.
bool JLPatchbayEditorTableWidget::blockFitsRows(int row, int rowSpan) const
{
    return !checkRowsForBorderIntersection(row, row + atLeastOne(rowSpan) - 1);
}

// The span a cell written at (row, column) gets: 1 x 1 where it would cross a border row or a gap
// column, and never past the table's edges.
QPair<int, int> JLPatchbayEditorTableWidget::spanFitting(int row, int column, int rowSpan, int colSpan) const
{
    rowSpan = atLeastOne(rowSpan);
    colSpan = atLeastOne(colSpan);
    const bool rowsCut = checkRowsForBorderIntersection(row, row + rowSpan - 1);
    const bool columnsCut = m_role != JLPatchbayEditorWidgetRole::RoleNotesLeftRight
        && (m_gapColumns.contains(column) || checkColumnsForGapIntersection(column, column + colSpan - 1));
    if (rowsCut || columnsCut)
        return {1, 1};
    return {std::min(rowSpan, rowCount() - row), std::min(colSpan, columnCount() - column)};
}

bool JLPatchbayEditorTableWidget::fillFits(int row, int column, int rowSpan, int colSpan) const
{
    if (row + rowSpan > rowCount() || column + colSpan > columnCount())
        return false;
    if (checkRowsForBorderIntersection(row, row + rowSpan - 1))
        return false;
    const JLPatchbayCell *cell = getCellAt(row, column);
    return cell && cell->visible;
}

void JLPatchbayEditorTableWidget::writeFill(const QTableWidgetSelectionRange &range, const JLPatchbayData &snapshot,
                                            bool formattingOnly)
{
    const JLPatchbayCell *source = snapshotCell(snapshot, 0, 0);
    if (!source)
        return;
    const int rowSpan = atLeastOne(source->rowSpan), colSpan = atLeastOne(source->colSpan);
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            if (fillFits(row, column, rowSpan, colSpan))
                writeSnapshotCell(row, column, snapshot, 0, 0, formattingOnly);
        }
    }
}

// Covered cells of the snapshot are never written as cells of their own: the block's anchor covers
// their positions, or, where the block cannot be kept, they keep what the split left there.
void JLPatchbayEditorTableWidget::writeBlocks(const QTableWidgetSelectionRange &target, const JLPatchbayData &snapshot,
                                              bool formattingOnly)
{
    const int top = target.topRow(), left = target.leftColumn();
    for (int i = 0; i < snapshot.rows && top + i < rowCount(); ++i) {
        int j = 0;
        while (j < snapshot.cols && left + j < columnCount() && left + j < m_data->cols) {
            const JLPatchbayCell *source = snapshotCell(snapshot, i, j);
            const JLPatchbayCell *cell = getCellAt(top + i, left + j);
            if (!source || !source->visible || !cell || !cell->visible) {
                ++j;
                continue;
            }
            if (!blockFitsRows(top + i, source->rowSpan)) {
                // A border row keeps its cell, but the lines through it are part of the copied outline.
                if (isBorderRow(top + i) && source->rowSpan <= 1 && source->colSpan <= 1)
                    writeOutlineEdges(top + i, left + j, snapshot, i, j);
                ++j;
                continue;
            }
            writeSnapshotCell(top + i, left + j, snapshot, i, j, formattingOnly);
            j += formattingOnly ? 1 : atLeastOne(source->colSpan);
        }
    }
}

// The snapshot cell at (i, j) written at (row, column) with its anchor's four edges, then every edge
// position along the outline taken from the snapshot one by one: a block whose line changes along a
// side (a thick edge on one of its two rows) keeps it, as undo keeps it.
void JLPatchbayEditorTableWidget::writeSnapshotCell(int row, int column, const JLPatchbayData &snapshot, int i, int j,
                                                    bool formattingOnly)
{
    JLPatchbayCell *source = snapshotCell(snapshot, i, j);
    const int rowSpan = atLeastOne(source->rowSpan), colSpan = atLeastOne(source->colSpan);
    const JLPatchbayBorderStyle top = snapshotEdge(snapshot.hBorders, i, j);
    const JLPatchbayBorderStyle left = snapshotEdge(snapshot.vBorders, i, j);
    const JLPatchbayBorderStyle bottom = snapshotEdge(snapshot.hBorders, i + rowSpan, j);
    const JLPatchbayBorderStyle right = snapshotEdge(snapshot.vBorders, i, j + colSpan);
    if (formattingOnly)
        setCellFormatting(row, column, source, top, left, bottom, right);
    else
        setCellData(row, column, source, top, left, bottom, right);
    writeOutlineEdges(row, column, snapshot, i, j);
}

// Positions of the written block that the snapshot's block does not reach (a larger target block, or a
// snapshot that cuts its block) keep the anchor's edges.
void JLPatchbayEditorTableWidget::writeOutlineEdges(int row, int column, const JLPatchbayData &snapshot, int i, int j)
{
    const JLPatchbayCell *cell = getCellAt(row, column);
    const JLPatchbayCell *source = snapshotCell(snapshot, i, j);
    if (!cell || !cell->visible || !source)
        return;
    const int sourceRows = std::min(atLeastOne(source->rowSpan), snapshot.rows - i);
    const int sourceCols = std::min(atLeastOne(source->colSpan), snapshot.cols - j);
    const int rightAt = j + atLeastOne(source->colSpan), bottomAt = i + atLeastOne(source->rowSpan);
    const int rows = std::clamp(cell->rowSpan, 1, rowCount() - row);
    const int cols = std::clamp(cell->colSpan, 1, columnCount() - column);
    for (int p = 0; p < rows; ++p) {
        const int from = i + (p < sourceRows ? p : 0);
        m_data->vBorders[row + p][column] = snapshotEdge(snapshot.vBorders, from, j);
        m_data->vBorders[row + p][column + cols] = snapshotEdge(snapshot.vBorders, from, rightAt);
    }
    for (int q = 0; q < cols; ++q) {
        const int from = j + (q < sourceCols ? q : 0);
        m_data->hBorders[row][column + q] = snapshotEdge(snapshot.hBorders, i, from);
        m_data->hBorders[row + rows][column + q] = snapshotEdge(snapshot.hBorders, bottomAt, from);
    }
    writeInnerEdges(row, column, snapshot, i, j, std::min(rows, sourceRows), std::min(cols, sourceCols));
}

// The lines inside a block stay disabled; their width and colour come along for when they are enabled.
void JLPatchbayEditorTableWidget::writeInnerEdges(int row, int column, const JLPatchbayData &snapshot, int i, int j,
                                                  int rows, int cols)
{
    for (int p = 0; p < rows; ++p) {
        for (int q = 0; q < cols; ++q) {
            if (q > 0) {
                m_data->vBorders[row + p][column + q] = snapshotEdge(snapshot.vBorders, i + p, j + q);
                m_data->vBorders[row + p][column + q].enabled = false;
            }
            if (p > 0) {
                m_data->hBorders[row + p][column + q] = snapshotEdge(snapshot.hBorders, i + p, j + q);
                m_data->hBorders[row + p][column + q].enabled = false;
            }
        }
    }
}

// With noUndo false the whole write is one step; the split alone would undo only half of it.
void JLPatchbayEditorTableWidget::setRangeData(const QTableWidgetSelectionRange &range, const JLPatchbayData &snapshot,
                                               const bool &noUndo)
{
    const QTableWidgetSelectionRange written = rangeWrittenBy(range, snapshot);
    if (!isValidRange(written))
        return;
    JLUndoRecorder step(this, written, noUndo);
    doRangeSplit(written, true);
    int rows = 0, visible = 0;
    countCells(snapshot, rows, visible);
    const QTableWidgetSelectionRange clipped = clipToTable(range);
    if (visible == 1)
        writeFill(clipped, snapshot, false);
    else
        writeBlocks(clipped, snapshot, false);
    syncViewSpans();
    step.commit(tr("paste"));
}

void JLPatchbayEditorTableWidget::setCellData(const int &row, const int &column, JLPatchbayCell *source,
                                              const JLPatchbayBorderStyle &top, const JLPatchbayBorderStyle &left,
                                              const JLPatchbayBorderStyle &bottom, const JLPatchbayBorderStyle &right)
{
    const QTableWidgetItem *cellItem = item(row, column);
    JLPatchbayCell *target = getCellAt(row, column);
    if (!cellItem || !target || !source || !target->visible)
        return;
    if (source->rowSpan != target->rowSpan || source->colSpan != target->colSpan) {
        if (target->rowSpan > 1 || target->colSpan > 1)
            splitBlockAt(row, column);
        coverSpan(row, column, source->rowSpan, source->colSpan);
        syncViewSpans();
    }
    const JLPatchbayEditorCell value = cellItem->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
    target->format = source->format;
    target->font = source->font;
    target->wordWrap = source->wordWrap;
    target->textColor = source->textColor;
    target->value = source->value;
    target->bracketLine = source->bracketLine;
    target->bracketLineStyle = source->bracketLineStyle;
    target->textOrientation = source->textOrientation;
    target->autoFitText = source->autoFitText;
    if (value.type() == JLPatchbayEditorCellType::CellNormal)
        target->backColor = source->backColor;
    refreshItem(row, column);
    setCellBorders(row, column, top, left, bottom, right);
}

// Gives the cell at (row, column) the new span, cut at border rows, gap columns and the table's edges,
// and hides the positions it covers.
void JLPatchbayEditorTableWidget::coverSpan(int row, int column, int rowSpan, int colSpan)
{
    const QPair<int, int> span = spanFitting(row, column, rowSpan, colSpan);
    JLPatchbayCell *anchor = getCellAt(row, column);
    anchor->rowSpan = span.first;
    anchor->colSpan = span.second;
    for (int r = row; r < row + span.first; ++r) {
        for (int c = column; c < column + span.second; ++c) {
            if (r != row || c != column)
                writeCoveredCell(r, c);
        }
    }
}

void JLPatchbayEditorTableWidget::writeCoveredCell(int row, int column)
{
    JLPatchbayCell *cell = getCellAt(row, column);
    if (!cell)
        return;
    if (cell->visible && (cell->rowSpan > 1 || cell->colSpan > 1))
        splitBlockAt(row, column);
    cell->visible = false;
    cell->format = QStringLiteral("text");
    cell->value = QStringLiteral("");
    cell->rowSpan = 1;
    cell->colSpan = 1;
    cell->bracketLine = false;
    cell->bracketLineStyle = JLPatchbayCellBracketLineStyle::bracketLineNone;
    cell->autoFitText = false;
    m_data->vBorders[row][column].enabled = false;
    m_data->hBorders[row][column].enabled = false;
    refreshItem(row, column);
}

void JLPatchbayEditorTableWidget::setRangeFormatting(const QTableWidgetSelectionRange &range,
                                                     const JLPatchbayData &snapshot)
{
    const QTableWidgetSelectionRange clipped = clipToTable(range);
    if (!isValidRange(clipped) || snapshot.rows <= 0 || snapshot.cols <= 0)
        return;
    int rows = 0, visible = 0;
    countCells(snapshot, rows, visible);
    if (visible == 1)
        writeFill(clipped, snapshot, true);
    else
        writeBlocks(clipped, snapshot, true);
}

void JLPatchbayEditorTableWidget::setCellFormatting(const int &row, const int &column, JLPatchbayCell *source,
                                                    const JLPatchbayBorderStyle &top, const JLPatchbayBorderStyle &left,
                                                    const JLPatchbayBorderStyle &bottom,
                                                    const JLPatchbayBorderStyle &right)
{
    QTableWidgetItem *cellItem = item(row, column);
    JLPatchbayCell *target = getCellAt(row, column);
    if (!cellItem || !target || !source || !target->visible)
        return;
    const QVariant stored = cellItem->data(Qt::DisplayRole);
    target->font = source->font;
    target->wordWrap = source->wordWrap;
    target->textColor = source->textColor;
    target->textOrientation = source->textOrientation;
    if (stored.value<JLPatchbayEditorCell>().type() == JLPatchbayEditorCellType::CellNormal)
        target->backColor = source->backColor;
    cellItem->setData(Qt::DisplayRole, stored);
    setCellBorders(row, column, top, left, bottom, right);
}

void JLPatchbayEditorTableWidget::setSelectedRangeData(const JLPatchbayData &snapshot, const bool &noUndo)
{
    setRangeData(getCurrentSelectedRange(false), snapshot, noUndo);
}

void JLPatchbayEditorTableWidget::setSelectedRangeFormatting(const JLPatchbayData &snapshot)
{
    setRangeFormatting(getCurrentSelectedRange(false), snapshot);
}

// The grid is written here as well as through the item, so a delete is complete while the table's
// signals are blocked.
void JLPatchbayEditorTableWidget::setDeleteRangeData(const QTableWidgetSelectionRange &range, const bool &noUndo)
{
    const QTableWidgetSelectionRange grown = growToBlocks(range);
    if (!isValidRange(grown))
        return;
    JLUndoRecorder step(this, grown, noUndo);
    for (int row = grown.topRow(); row <= grown.bottomRow(); ++row) {
        for (int column = grown.leftColumn(); column <= grown.rightColumn(); ++column) {
            QTableWidgetItem *cellItem = item(row, column);
            if (!cellItem)
                continue;
            JLPatchbayEditorCell value = cellItem->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
            if (value.type() != JLPatchbayEditorCellType::CellBorderRow) {
                value.setText(QString());
                value.setDataType(JLPatchbayEditorCellDataType::DataText);
                if (JLPatchbayCell *cell = getCellAt(row, column))
                    value.writeToPatchbayCell(*cell);
                cellItem->setData(Qt::DisplayRole, QVariant::fromValue(value));
            }
            emit cellChanged(row, column);
        }
    }
    step.commit(tr("delete"));
}

void JLPatchbayEditorTableWidget::restoreRangeSnapshot(const QTableWidgetSelectionRange &range,
                                                       const JLPatchbayData &snapshot)
{
    if (!isValidRange(range))
        return;
    const QSignalBlocker blocker(this);
    const int top = range.topRow(), left = range.leftColumn();
    for (int i = 0; i < snapshot.rows && top + i < rowCount(); ++i) {
        for (int j = 0; j < snapshot.cols && left + j < columnCount(); ++j) {
            const JLPatchbayCell *source = snapshotCell(snapshot, i, j);
            JLPatchbayCell *target = getCellAt(top + i, left + j);
            if (!source || !target)
                continue;
            *target = *source;
            refreshItem(top + i, left + j);
        }
    }
    restoreRangeEdges(range, snapshot);
    syncViewSpans();
    viewport()->update();
}

// Every edge of the range's cells: vertical edges of its rows up to its right outer edge, horizontal
// edges of its columns down to its bottom outer edge; never an entry outside the grid's edges.
void JLPatchbayEditorTableWidget::restoreRangeEdges(const QTableWidgetSelectionRange &range,
                                                    const JLPatchbayData &snapshot)
{
    const int top = range.topRow(), left = range.leftColumn();
    for (int i = 0; i <= snapshot.rows; ++i) {
        for (int j = 0; j <= snapshot.cols; ++j) {
            const int row = top + i, column = left + j;
            if (i < snapshot.rows && row < rowCount() && column <= columnCount())
                m_data->vBorders[row][column] = snapshotEdge(snapshot.vBorders, i, j);
            if (j < snapshot.cols && row <= rowCount() && column < columnCount())
                m_data->hBorders[row][column] = snapshotEdge(snapshot.hBorders, i, j);
        }
    }
}
