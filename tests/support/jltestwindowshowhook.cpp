#include "jltestwindowshowhook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace JLTest {

WindowShowHook::WindowShowHook(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    QCoreApplication::instance()->installEventFilter(this);
}

// A hook that belongs to the application goes after the application has let go of its instance.
WindowShowHook::~WindowShowHook()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool WindowShowHook::eventFilter(QObject *watched, QEvent *event)
{
    // Children get a Show event with their window; only the window itself is news.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow())
            m_handler(widget);
    }
    return false;
}

void answerLater(QWidget *window, const std::function<void()> &action)
{
    QMetaObject::invokeMethod(window, action, Qt::QueuedConnection);
}

} // namespace JLTest
