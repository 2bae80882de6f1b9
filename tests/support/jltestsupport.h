// Shared helpers for the Qt Test executables.
#ifndef JLTESTSUPPORT_H
#define JLTESTSUPPORT_H

#include "jltestwindowshowhook.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace JLTest {

// Path of a fixture under tests/data.
QString dataPath(const QString &relative);

// Runs a program with an argument list (no shell), feeding stdin; returns stdout, sets ok on exit code 0.
QByteArray runProgram(const QString &program, const QStringList &arguments, const QByteArray &input = {},
                      bool *ok = nullptr, QByteArray *standardError = nullptr);

// Hex text of bytes, as the openssl command line takes keys and IVs.
QString hex(const QByteArray &bytes);

// Closes every modal QMessageBox or QDialog that opens while it lives, recording what it showed.
// accept chooses between accepting and rejecting the dialog.
class ModalCatcher : public QObject
{
    Q_OBJECT
public:
    explicit ModalCatcher(bool accept = true, QObject *parent = nullptr);

    QStringList titles;
    QStringList texts;
    int count() const { return titles.size(); }

private:
    void catchModal(QWidget *window);

    bool m_accept;
    WindowShowHook m_hook;
};

} // namespace JLTest

#endif // JLTESTSUPPORT_H
