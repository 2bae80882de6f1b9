// Edge lines on the selection: all edges, none, the outline, one side, or their colour.
#include "jlpatchbayeditortablewidget.h"

#include "jlundorecorder.h"

#include <algorithm>

// The spans come from the grid cell: a covered position has no outline of its own.
void JLPatchbayEditorTableWidget::setCellBorders(const int &row, const int &column, const JLPatchbayBorderStyle &top,
                                                 const JLPatchbayBorderStyle &left, const JLPatchbayBorderStyle &bottom,
                                                 const JLPatchbayBorderStyle &right)
{
    // Positions outside the table and missing grid cells change nothing.
    const JLPatchbayCell *cell = getCellAt(row, column);
    if (!cell || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return;
    // Spans are clamped to the rows and columns that remain, so a span reaching past the table
    // edge stops at it. Example: a visible cell at row 2, column 3 spanning 2 rows by 3 columns
    // sets vBorders[2..3][3], vBorders[2..3][6], hBorders[2][3..5] and hBorders[4][3..5].
    const int rowSpan = cell->visible ? std::clamp(cell->rowSpan, 1, rowCount() - row) : 1;
    const int colSpan = cell->visible ? std::clamp(cell->colSpan, 1, columnCount() - column) : 1;
    // The edge arrays are indexed by boundary, one more than cells along each axis. vBorders[r][c]
    // is the line left of column c, so the right edge of the last column sits at index
    // columnCount().
    for (int r = row; r < row + rowSpan; ++r) {
        m_data->vBorders[r][column] = left;
        m_data->vBorders[r][column + colSpan] = right;
    }
    for (int c = column; c < column + colSpan; ++c) {
        m_data->hBorders[row][c] = top;
        m_data->hBorders[row + rowSpan][c] = bottom;
    }
}

void JLPatchbayEditorTableWidget::writeSelectionEdges(
    const QString &undoText, bool recordStep, const std::function<void(const QTableWidgetSelectionRange &)> &write)
{
    // The selection is first grown by growToBlocks, and every writer below works on that grown
    // range.
    const QTableWidgetSelectionRange range = growToBlocks(getCurrentSelectedRange(false));
    if (!isValidRange(range))
        return;
    // recordStep is inverted because the recorder takes a noUndo flag. It is opened before write
    // and committed after the repaint request.
    JLUndoRecorder step(this, range, !recordStep);
    write(range);
    // Writing the edge arrays touches no item, so the viewport is asked to repaint here.
    viewport()->update();
    step.commit(undoText);
    emit editorUpdated(m_patchbay);
}

void JLPatchbayEditorTableWidget::setSelectionBorderAll(const JLPatchbayBorderStyle &style, const bool &noUndo)
{
    // Border rows, gap columns and covered cells are skipped. Each remaining visible cell, spans
    // included, gets a full outline through setCellBorders.
    writeSelectionEdges(tr("all borders"), !noUndo, [&](const QTableWidgetSelectionRange &range) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            if (isBorderRow(row))
                continue;
            for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
                const JLPatchbayCell *cell = getCellAt(row, column);
                if (m_gapColumns.contains(column) || !cell || !cell->visible)
                    continue;
                setCellBorders(row, column, style, style, style, style);
            }
        }
    });
}

void JLPatchbayEditorTableWidget::setSelectionBorderClear(const bool &noUndo)
{
    // Writes a default-constructed style to the same edges as setSelectionBorderAll, with the same
    // skips.
    setSelectionBorderAll(JLPatchbayBorderStyle(), noUndo);
}

void JLPatchbayEditorTableWidget::setSelectionBorderOutside(const JLPatchbayBorderStyle &style)
{
    // Passes true for recordStep, so this action has no noUndo option. No row or column is
    // skipped, so the outline also runs across border rows and gap columns.
    writeSelectionEdges(tr("outside border"), true, [&](const QTableWidgetSelectionRange &range) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            m_data->vBorders[row][range.leftColumn()] = style;
            m_data->vBorders[row][range.rightColumn() + 1] = style;
        }
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            m_data->hBorders[range.topRow()][column] = style;
            m_data->hBorders[range.bottomRow() + 1][column] = style;
        }
    });
}

void JLPatchbayEditorTableWidget::setSelectionBorderLeft(const JLPatchbayBorderStyle &style)
{
    writeSelectionEdges(tr("left border"), true, [&](const QTableWidgetSelectionRange &range) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            // Border rows keep their left edge.
            if (!isBorderRow(row))
                m_data->vBorders[row][range.leftColumn()] = style;
        }
    });
}

void JLPatchbayEditorTableWidget::setSelectionBorderRight(const JLPatchbayBorderStyle &style)
{
    writeSelectionEdges(tr("right border"), true, [&](const QTableWidgetSelectionRange &range) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            // Border rows keep their right edge.
            if (!isBorderRow(row))
                m_data->vBorders[row][range.rightColumn() + 1] = style;
        }
    });
}

void JLPatchbayEditorTableWidget::setSelectionBorderTop(const JLPatchbayBorderStyle &style)
{
    writeSelectionEdges(tr("top border"), true, [&](const QTableWidgetSelectionRange &range) {
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            // Gap columns keep their top edge.
            if (!m_gapColumns.contains(column))
                m_data->hBorders[range.topRow()][column] = style;
        }
    });
}

void JLPatchbayEditorTableWidget::setSelectionBorderBottom(const JLPatchbayBorderStyle &style)
{
    writeSelectionEdges(tr("bottom border"), true, [&](const QTableWidgetSelectionRange &range) {
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            // Gap columns keep their bottom edge.
            if (!m_gapColumns.contains(column))
                m_data->hBorders[range.bottomRow() + 1][column] = style;
        }
    });
}

// Only the colour changes: a disabled edge stays invisible until it is enabled.
void JLPatchbayEditorTableWidget::setSelectionBorderColor(const QColor &color)
{
    // All four edges of every selected position get the colour. Edges shared by neighbours are
    // simply written twice, and spans are not considered.
    writeSelectionEdges(tr("border color"), true, [&](const QTableWidgetSelectionRange &range) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
                m_data->hBorders[row][column].color = color;
                m_data->hBorders[row + 1][column].color = color;
                m_data->vBorders[row][column].color = color;
                m_data->vBorders[row][column + 1].color = color;
            }
        }
    });
}
