#include "jltestfiledialogdriver.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace JLTest {

namespace {

// Refusals in a row after which the dialog is given up on; each is one accept the dialog turned down.
constexpr int maxAttempts = 20;

} // namespace

FileDialogDriver::FileDialogDriver(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_hook([this](QWidget *window) { meet(window); })
{ }

void FileDialogDriver::meet(QWidget *window)
{
    if (auto *dialog = qobject_cast<QFileDialog *>(window)) {
        if (m_dialog)
            return;
        m_dialog = dialog;
        m_opened = true;
        m_attempts = 0;
        caption = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        later([this, dialog] { answer(dialog); });
    } else if (auto *box = qobject_cast<QMessageBox *>(window)) {
        if (m_dialog && box->parentWidget() == m_dialog) {
            boxes << box->text();
            QPointer<QMessageBox> guarded(box);
            later([this, guarded] {
                if (guarded)
                    answerBox(guarded);
            });
        }
    }
}

// Runs from the event loop, which is the dialog's own while it is open; nothing runs once the driver is gone.
void FileDialogDriver::later(const std::function<void()> &action)
{
    QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
}

void FileDialogDriver::answer(QFileDialog *dialog)
{
    if (dialog != m_dialog || !dialog->isVisible())
        return;
    if (m_path.isEmpty()) {
        dialog->reject();
        return;
    }
    if (++m_attempts > maxAttempts) {
        m_failure = QStringLiteral("the file dialog \"%1\" did not take %2 in %3 tries%4")
                        .arg(caption, m_path)
                        .arg(maxAttempts)
                        .arg(boxes.isEmpty() ? QString() : QStringLiteral("; it said: ") + boxes.last());
        dialog->reject();
        return;
    }
    // The dialog leaves its name field alone while that field has the focus.
    if (QWidget *focus = dialog->focusWidget())
        focus->clearFocus();
    dialog->selectFile(m_path);
    static_cast<QDialog *>(dialog)->accept();
    if (dialog->isVisible())
        later([this, dialog] { answer(dialog); });
}

void FileDialogDriver::answerBox(QMessageBox *box)
{
    if (!box->isVisible())
        return;
    QAbstractButton *button = box->button(QMessageBox::Yes);
    if (!button)
        button = box->defaultButton();
    if (button)
        button->click();
    else
        box->accept();
}

} // namespace JLTest
