// Calls a function for every window that is shown while it lives, from the window's Show event, so a test
// meets a dialog the moment it opens instead of looking for it now and then. The function runs inside
// show(), before a modal dialog's own event loop starts: answer the dialog with answerLater, which the
// dialog's loop then runs.
#ifndef JLTESTWINDOWSHOWHOOK_H
#define JLTESTWINDOWSHOWHOOK_H

#include <QObject>

#include <functional>

class QWidget;

namespace JLTest {

class WindowShowHook : public QObject
{
public:
    using Handler = std::function<void(QWidget *window)>;
    explicit WindowShowHook(Handler handler, QObject *parent = nullptr);
    ~WindowShowHook() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler m_handler;
};

// Runs action from the event loop, unless window has gone by then.
void answerLater(QWidget *window, const std::function<void()> &action);

} // namespace JLTest

#endif // JLTESTWINDOWSHOWHOOK_H
