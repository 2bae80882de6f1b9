/*
 * Answers modal dialogs during a benchmark so no user is needed. A 1 ms timer polls the active
 * modal widget and answers each new one once by its type. File dialogs get the expected save path,
 * message boxes are closed, and the print dialog gets fixed settings. Each answer is queued to run
 * after the poll returns. Call expectSave before the save dialog appears, and read the timestamps
 * and messages afterwards.
 */
#include "jlbenchdialogdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Often enough that waiting for the driver adds nothing worth measuring before a timed save.
constexpr int pollMilliseconds = 1;
// Far longer than any stage takes on the largest project.
constexpr std::chrono::minutes answeredDialogLimit(10);

void selectEntry(QComboBox *box, int index)
{
    // A null box, a negative index such as a findText miss, or the entry already current leaves
    // the box unchanged.
    if (box && index >= 0 && box->currentIndex() != index)
        box->setCurrentIndex(index);
}

} // namespace

JLBenchDialogDriver::JLBenchDialogDriver()
{
    m_timerId = startTimer(pollMilliseconds);
}

JLBenchDialogDriver::~JLBenchDialogDriver()
{
    killTimer(m_timerId);
}

void JLBenchDialogDriver::expectSave(const QString &path)
{
    m_savePath = path;
}

JLBenchDialogDriver::Clock::time_point JLBenchDialogDriver::printDialogSeenAt() const
{
    return m_printDialogSeenAt;
}

JLBenchDialogDriver::Clock::time_point JLBenchDialogDriver::saveAcceptedAt() const
{
    return m_saveAcceptedAt;
}

QStringList JLBenchDialogDriver::messages() const
{
    return m_messages;
}

void JLBenchDialogDriver::timerEvent(QTimerEvent *)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // An answered dialog is left alone until it has been open past the limit.
    if (modal == m_handled) {
        if (Clock::now() - m_handledAt > answeredDialogLimit)
            giveUpOn(modal);
        return;
    }
    // Recorded before the type tests, so a modal of any other kind is also ignored until the
    // limit.
    m_handled = modal;
    m_handledAt = Clock::now();
    if (auto *saveDialog = qobject_cast<QFileDialog *>(modal))
        answerSaveDialog(saveDialog);
    else if (auto *box = qobject_cast<QMessageBox *>(modal))
        closeMessageBox(box);
    else if (modal->objectName() == QLatin1String("DialogProjectPrint"))
        answerPrintDialog(modal);
}

// Every run prints on the same pseudo-printer and paper, whatever printers the machine has.
void JLBenchDialogDriver::answerPrintDialog(QWidget *dialog)
{
    m_printDialogSeenAt = Clock::now();
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPrinters"));
    // The first printer entry is always chosen.
    selectEntry(printers, 0);
    auto *pageSizes = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPageSize"));
    if (pageSizes)
        selectEntry(pageSizes, pageSizes->findText(QStringLiteral("A4")));
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonPrintToPDF"));
    // Queued, so the click runs after this poll has returned.
    if (save)
        QMetaObject::invokeMethod(save, &QAbstractButton::click, Qt::QueuedConnection);
}

void JLBenchDialogDriver::answerSaveDialog(QFileDialog *dialog)
{
    // selectFile leaves the name field alone while it has the focus.
    if (QWidget *focus = dialog->focusWidget())
        focus->clearFocus();
    dialog->selectFile(m_savePath);
    QMetaObject::invokeMethod(
        dialog,
        [this, dialog] {
            // The time is taken inside the queued call, just before the dialog is accepted.
            m_saveAcceptedAt = Clock::now();
            static_cast<QDialog *>(dialog)->accept();
        },
        Qt::QueuedConnection);
}

void JLBenchDialogDriver::closeMessageBox(QMessageBox *box)
{
    m_messages.append(box->windowTitle() + QStringLiteral(": ") + box->text());
    QMetaObject::invokeMethod(
        box,
        [box] {
            QAbstractButton *button = box->defaultButton();
            // A box without a default button is accepted instead.
            button ? button->click() : box->accept();
        },
        Qt::QueuedConnection);
}

void JLBenchDialogDriver::giveUpOn(QWidget *modal)
{
    m_messages.append(QStringLiteral("\"%1\" stayed open after it was answered").arg(modal->windowTitle()));
    // Cleared, so a dialog that survives reject or close is answered again on the next poll.
    m_handled = nullptr;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}
