/*
 * Test helpers: fixture paths under a build-time data folder, a child-process runner, hex text,
 * and a catcher that closes modal windows through the window-show hook.
 */
#include "jltestsupport.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

namespace JLTest {

QString dataPath(const QString &relative)
{
    return QStringLiteral(JL_TEST_DATA_DIR) + QLatin1Char('/') + relative;
}

QByteArray runProgram(const QString &program, const QStringList &arguments, const QByteArray &input, bool *ok,
                      QByteArray *standardError)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 30 s for the start and 120 s for the exit. A timeout, a crash or a nonzero exit
    // code leaves good false, but whatever output was read is still returned.
    bool good = process.waitForStarted(30000);
    if (good) {
        process.write(input);
        // Closing stdin ends the input, so a program that reads until end of file can finish.
        process.closeWriteChannel();
        good = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
    if (ok)
        *ok = good;
    if (standardError)
        *standardError = process.readAllStandardError();
    return process.readAllStandardOutput();
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

ModalCatcher::ModalCatcher(bool accept, QObject *parent)
    : QObject(parent)
    , m_accept(accept)
    , m_hook([this](QWidget *window) { catchModal(window); })
{ }

namespace {

void closeModal(QWidget *modal, bool accept)
{
    if (!modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // When accepting, clicking the default button makes the box report that button as its
        // result.
        if (accept && box->defaultButton())
            box->defaultButton()->click();
        else if (accept)
            box->accept();
        else
            box->reject();
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    } else {
        modal->close();
    }
}

} // namespace

void ModalCatcher::catchModal(QWidget *window)
{
    if (!window->isModal())
        return;
    // Only modal windows get here. A window that is not a message box adds an empty text, so
    // titles and texts stay index-aligned.
    titles << window->windowTitle();
    auto *box = qobject_cast<QMessageBox *>(window);
    texts << (box ? box->text() : QString());
    answerLater(window, [window, accept = m_accept] { closeModal(window, accept); });
}

} // namespace JLTest
