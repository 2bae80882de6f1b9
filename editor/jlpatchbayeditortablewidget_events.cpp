// Selection, keyboard, mouse, wheel and focus of the cell table, and its in-place editing.
#include "jlpatchbayeditortablewidget.h"

#include "jlheaderview.h"
#include "jljackloomsettings.h"
#include "jlundorecorder.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

void JLPatchbayEditorTableWidget::tableClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
}

void JLPatchbayEditorTableWidget::tableSelectionChanged()
{
    if (selectionModel()->hasSelection()) {
        m_selectedRange = getCurrentSelectedRange(true);
    } else if (isValidRange(m_selectedRange)) {
        // Clicking into empty space must not leave the operations without a range.
        setRangeSelected(m_selectedRange, true);
    } else {
        m_selectedRange = getCurrentSelectedRange(true);
    }
    emit selectionHasChanged();
}

void JLPatchbayEditorTableWidget::moveCurrentTo(int row, int column)
{
    selectionModel()->setCurrentIndex(model()->index(row, column), QItemSelectionModel::ClearAndSelect);
}

void JLPatchbayEditorTableWidget::moveToNextCell(const int &key)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int row = current.row();
    int column = current.column();
    switch (key) {
    case Qt::Key_Left:
        column = std::max(column - 1, 0);
        break;
    case Qt::Key_Up:
        row = std::max(row - 1, 0);
        break;
    case Qt::Key_Right:
        column = std::min(column + 1, columnCount() - 1);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, rowCount() - 1);
        break;
    default:
        moveCurrentTo(row, column);
        return;
    }
    const QPair<int, int> anchor = anchorOf(row, column);
    moveCurrentTo(anchor.first, anchor.second);
}

// Return moves past the current block, right or down as the settings say; at the table's edge it stays.
void JLPatchbayEditorTableWidget::moveOnEnter()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const QPair<int, int> block = anchorOf(current.row(), current.column());
    const JLPatchbayCell *cell = getCellAt(block.first, block.second);
    const int rowSpan = cell ? std::max(cell->rowSpan, 1) : 1;
    const int colSpan = cell ? std::max(cell->colSpan, 1) : 1;
    int row = block.first;
    int column = block.second;
    if (m_settings->getUiEnterMovesSelection()) {
        if (column + colSpan < columnCount())
            column += colSpan;
    } else if (row + rowSpan < rowCount()) {
        row += rowSpan;
    }
    const QPair<int, int> target = anchorOf(row, column);
    moveCurrentTo(target.first, target.second);
}

bool JLPatchbayEditorTableWidget::handleFocusKeys(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    if (modifiers == Qt::ControlModifier) {
        if (event->key() == Qt::Key_Up) {
            emit movePatchbayFocusUp(m_patchbay);
            return true;
        }
        if (event->key() == Qt::Key_Down) {
            emit movePatchbayFocusDown(m_patchbay);
            return true;
        }
        return false;
    }
    if (modifiers != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
        emit movePatchbayNotesFocusUp(m_patchbay);
        return true;
    case Qt::Key_Down:
        emit movePatchbayNotesFocusDown(m_patchbay);
        return true;
    case Qt::Key_Left:
        emit movePatchbayNotesFocusLeft(m_patchbay);
        return true;
    case Qt::Key_Right:
        emit movePatchbayNotesFocusRight(m_patchbay);
        return true;
    default:
        return false;
    }
}

void JLPatchbayEditorTableWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        if (state() == QAbstractItemView::EditingState)
            QTableWidget::keyPressEvent(event);
        else
            moveOnEnter();
        return;
    }
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        setDeleteRangeData(getCurrentSelectedRange(false), false);
        return;
    }
    if (handleFocusKeys(event))
        return;
    if (event->matches(QKeySequence::Undo)) {
        undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redo();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void JLPatchbayEditorTableWidget::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (delta.x() != 0) {
        QCoreApplication::sendEvent(horizontalScrollBar(), event);
        if (delta.y() != 0)
            event->ignore();
        return;
    }
    // Vertical wheel movement scrolls whatever holds the tables.
    event->ignore();
}

bool JLPatchbayEditorTableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QTableWidget::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (watched == m_headerView) {
        // Handled as if it came to the cells; a scroll area's own event() leaves wheel events alone.
        wheelEvent(wheel);
        wheel->accept();
        return false;
    }
    if (wheel->angleDelta().x() == 0 || wheel->angleDelta().y() != 0)
        wheel->ignore();
    return false;
}

void JLPatchbayEditorTableWidget::mousePressEvent(QMouseEvent *event)
{
    QTableWidget::mousePressEvent(event);
}

void JLPatchbayEditorTableWidget::focusInEvent(QFocusEvent *event)
{
    emit receivedFocus(this);
    emit selectionHasChanged();
    QTableWidget::focusInEvent(event);
}

void JLPatchbayEditorTableWidget::focusOutEvent(QFocusEvent *event)
{
    emit lostFocus(this);
    QTableWidget::focusOutEvent(event);
}

void JLPatchbayEditorTableWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_settings->getMenuPatchbayEditorContext();
    if (itemAt(event->pos()) && menu)
        menu->exec(event->globalPos());
}

// In-place editing: one step from the start of an edit to its end. An edit that ends without a step, or
// a new edit that starts, drops the step it held.
void JLPatchbayEditorTableWidget::cellBeginEditing(const int &row, const int &column)
{
    m_editStep = std::make_unique<JLUndoRecorder>(this, QTableWidgetSelectionRange(row, column, row, column));
    if (!m_editStep->isRecording())
        m_editStep.reset();
}

// Whatever closes the editor, the first close ends the edit: Return (whose queued second close then
// finds nothing open), Tab, an arrow key, focus loss. Escape reverts and records nothing.
void JLPatchbayEditorTableWidget::cellFinishedEditing(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    Q_UNUSED(editor)
    if (!m_editStep)
        return;
    const std::unique_ptr<JLUndoRecorder> step = std::move(m_editStep);
    if (hint == QAbstractItemDelegate::RevertModelCache)
        return;
    step->commit(tr("edit cell"));
    emit editorCellFinishedEditing(m_patchbay, this);
    emit editorUpdated(m_patchbay);
}
