// Answers every QMessageBox that opens while it lives, recording its title and text; other dialogs are
// left running, so a test can drive a dialog that shows boxes of its own.
#ifndef JLTESTMESSAGEBOXANSWERER_H
#define JLTESTMESSAGEBOXANSWERER_H

#include "jltestwindowshowhook.h"

#include <QMessageBox>
#include <QObject>
#include <QStringList>

namespace JLTest {

class MessageBoxAnswerer : public QObject
{
    Q_OBJECT
public:
    // answer: the button to click; a box without it gets its escape button, else its default button.
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok, QObject *parent = nullptr);

    QStringList titles;
    QStringList texts;
    int count() const { return titles.size(); }

private:
    WindowShowHook m_hook;
};

} // namespace JLTest

#endif // JLTESTMESSAGEBOXANSWERER_H
