#include "jltestsupport.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimerEvent>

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
    bool good = process.waitForStarted(30000);
    if (good) {
        process.write(input);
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
{
    m_timerId = startTimer(20);
}

ModalCatcher::~ModalCatcher()
{
    killTimer(m_timerId);
}

void ModalCatcher::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        poll();
}

void ModalCatcher::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    titles << modal->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        texts << box->text();
        if (m_accept && box->defaultButton())
            box->defaultButton()->click();
        else if (m_accept)
            box->accept();
        else
            box->reject();
        return;
    }
    texts << QString();
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        if (m_accept)
            dialog->accept();
        else
            dialog->reject();
        return;
    }
    modal->close();
}

} // namespace JLTest
