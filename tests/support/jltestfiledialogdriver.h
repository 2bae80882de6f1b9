// Drives Qt's own file dialog as a user would: when the next QFileDialog opens it records how the dialog
// was set up, types the path into it and accepts it, or cancels it for an empty path. The dialog may
// refuse an answer (a name it cannot use, or one typed while its name field held the focus); the driver
// answers again until the dialog has closed, and after a few refusals cancels it and says why in
// failure(), so a test fails with a message and never waits on a dialog nobody answers.
// Boxes the dialog itself opens (file not found, replace the file?) are answered Yes or OK and recorded.
#ifndef JLTESTFILEDIALOGDRIVER_H
#define JLTESTFILEDIALOGDRIVER_H

#include "jltestwindowshowhook.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QFileDialog;
class QMessageBox;

namespace JLTest {

class FileDialogDriver : public QObject
{
    Q_OBJECT
public:
    explicit FileDialogDriver(const QString &path, QObject *parent = nullptr);

    // How the dialog was set up; empty while none has opened.
    QString caption;
    QString directory;
    QStringList filters;
    // Texts of the boxes the dialog showed.
    QStringList boxes;

    bool opened() const { return m_opened; }
    // Why the dialog did not take the answer; empty when it did (or when no dialog opened).
    QString failure() const { return m_failure; }

private:
    void meet(QWidget *window);
    void later(const std::function<void()> &action);
    void answer(QFileDialog *dialog);
    void answerBox(QMessageBox *box);

    QString m_path;
    bool m_opened = false;
    int m_attempts = 0;
    QString m_failure;
    QPointer<QFileDialog> m_dialog;
    WindowShowHook m_hook;
};

} // namespace JLTest

#endif // JLTESTFILEDIALOGDRIVER_H
