/*
 * Paints and edits the cells of one cell table. Each item's display role holds a
 * JLPatchbayEditorCell value. paint asks that value to draw itself, then draws the grid's borders
 * over it and tints the selection. createEditor makes a centred QLineEdit and installs this
 * delegate as its event filter. eventFilter turns arrow keys at the text's ends into leaveEditor,
 * which commits the edit, closes the editor and asks the table to move on. setEditorData and
 * setModelData carry the text between the line edit and a copy of the value. The constructor
 * connects closeEditor to forgetEditor so that an editor that has already closed cannot commit a
 * second time when it later loses focus.
 */
#include "jlpatchbayeditordelegate.h"

#include "jlpatchbaydata.h"
#include "jlpatchbayeditorcell.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>

namespace {

// True only when the item holds a JLPatchbayEditorCell. Every other item goes through the base
// class's painting and editing.
bool hasCellValue(const QVariant &display)
{
    return display.canConvert<JLPatchbayEditorCell>();
}

} // namespace

JLPatchbayEditorDelegate::JLPatchbayEditorDelegate(JLPatchbay *patchbay, JLPatchbayData *data,
                                                   QTableWidget *tableWidget, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_patchbay(patchbay)
    , m_data(data)
    , m_tableWidget(tableWidget)
    , m_gridPen(QBrush(Qt::lightGray, Qt::SolidPattern), 1.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin)
    , m_focusBrush(QColor(69, 83, 89, 35), Qt::SolidPattern)
{
    // Connected before the view's own slot: once an editor closes, whatever the road, its later
    // editingFinished (emitted when it loses the focus on the way out) must not commit it again.
    connect(this, &QAbstractItemDelegate::closeEditor, this, &JLPatchbayEditorDelegate::forgetEditor);
}

// Only key presses in a line edit are handled here. Every key that breaks out of the switch still
// goes to the base class, so typing and the base's own Escape and Tab handling work as usual.
bool JLPatchbayEditorDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *lineEdit = qobject_cast<QLineEdit *>(object);
    if (!lineEdit || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    switch (key) {
    case Qt::Key_Left:
        // Example: with the text "ab", Left with the cursor at 0 leaves the cell, and Right with
        // the cursor at 2 leaves it. With the cursor at 1, both keys just move the cursor.
        if (lineEdit->cursorPosition() == 0)
            leaveEditor(lineEdit, key);
        break;
    case Qt::Key_Right:
        if (lineEdit->cursorPosition() == lineEdit->text().size())
            leaveEditor(lineEdit, key);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Consumed: a line edit off macOS ignores these keys, so they would reach the table as well
        // and move the current cell a second time.
        return leaveEditor(lineEdit, key);
    // Returning true stops the key here, so Home and End only move the text cursor and never the
    // table's current cell.
    case Qt::Key_Home:
        lineEdit->setCursorPosition(0);
        event->accept();
        return true;
    case Qt::Key_End:
        lineEdit->setCursorPosition(lineEdit->text().size());
        event->accept();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The base class commits and closes on its own, telling the table to keep the edit; the line
        // edit's editingFinished must not close it a first time without that hint.
        forgetEditor(lineEdit);
        break;
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// Commit comes first so the typed text reaches the model before the editor goes. Emitting
// closeEditor also runs forgetEditor, so the editingFinished that follows cannot commit again. The
// move is asked for last, once the edit is closed. Returns true so a caller can consume the key.
bool JLPatchbayEditorDelegate::leaveEditor(QWidget *editor, int key)
{
    emit commitData(editor);
    emit closeEditor(editor);
    emit moveToNextCell(key);
    return true;
}

void JLPatchbayEditorDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // Missing grid or missing cell leaves cell null, and the item is still painted.
    const JLPatchbayCell *cell = m_data ? m_data->cells.value(index.row()).value(index.column(), nullptr) : nullptr;
    // Covered by a merged cell, which paints the whole block itself.
    if (cell && !cell->visible)
        return;
    painter->save();
    const QVariant display = index.data(Qt::DisplayRole);
    if (hasCellValue(display)) {
        // The value's painting stays inside option.rect. For a merged block that rect is the whole
        // block.
        painter->setClipRect(option.rect);
        display.value<JLPatchbayEditorCell>().paint(painter, option, index);
        drawBorder(painter, option, index);
        // tableFlag reads dynamic properties of the table, so the tint needs both properties set
        // true. An unset property reads as false.
        if (option.state.testFlag(QStyle::State_Selected) && tableFlag("hasFocus") && tableFlag("showFocusRect"))
            painter->fillRect(option.rect, m_focusBrush);
    } else {
        qDebug() << "What is this cell?!" << index.row() << index.column();
        QStyledItemDelegate::paint(painter, option, index);
    }
    painter->restore();
}

// Same size as the base class gives.
QSize JLPatchbayEditorDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QStyledItemDelegate::sizeHint(option, index);
}

QWidget *JLPatchbayEditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    // beginEditing is emitted on both branches, so the table starts its edit step whatever editor
    // is made.
    if (hasCellValue(index.data(Qt::DisplayRole))) {
        auto *lineEdit = new QLineEdit(parent);
        lineEdit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        // Losing focus or pressing Return emits editingFinished, which commits and closes.
        // forgetEditor cuts this connection once the editor has closed by another road.
        connect(lineEdit, &QLineEdit::editingFinished, this, &JLPatchbayEditorDelegate::commitAndCloseEditor);
        // createEditor is const, so the const_cast is needed to install this delegate as the
        // filter.
        lineEdit->installEventFilter(const_cast<JLPatchbayEditorDelegate *>(this));
        emit beginEditing(index.row(), index.column());
        return lineEdit;
    }
    emit beginEditing(index.row(), index.column());
    qDebug() << "NOT QLineEdit Editor created!" << index.row() << index.column();
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void JLPatchbayEditorDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    const QVariant display = index.data(Qt::DisplayRole);
    if (lineEdit && hasCellValue(display)) {
        lineEdit->setText(display.value<JLPatchbayEditorCell>().text());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// Stores a changed copy of the value under Qt::EditRole. Other editors and other items use the
// base class.
void JLPatchbayEditorDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    const QVariant display = index.data(Qt::DisplayRole);
    if (!lineEdit || !hasCellValue(display)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    JLPatchbayEditorCell value = display.value<JLPatchbayEditorCell>();
    // A picture cell opened and left without typing keeps its picture.
    if (value.dataType() == JLPatchbayEditorCellDataType::DataImage && lineEdit->text() == value.text())
        return;
    // Any typed text turns the cell into a text cell. A picture cell that gets new text loses its
    // picture.
    value.setText(lineEdit->text());
    value.setDataType(JLPatchbayEditorCellDataType::DataText);
    model->setData(index, QVariant::fromValue(value), Qt::EditRole);
}

// Slot for editingFinished; sender() tells which line edit finished.
void JLPatchbayEditorDelegate::commitAndCloseEditor()
{
    auto *lineEdit = qobject_cast<QLineEdit *>(sender());
    if (!lineEdit)
        return;
    emit commitData(lineEdit);
    emit closeEditor(lineEdit);
}

// After this, a late editingFinished from the closed line edit starts no second commit and close.
// Other editor types are left as they are.
void JLPatchbayEditorDelegate::forgetEditor(QWidget *editor)
{
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        disconnect(lineEdit, &QLineEdit::editingFinished, this, &JLPatchbayEditorDelegate::commitAndCloseEditor);
}

bool JLPatchbayEditorDelegate::tableFlag(const char *name) const
{
    return m_tableWidget && m_tableWidget->property(name).toBool();
}
