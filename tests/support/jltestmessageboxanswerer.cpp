#include "jltestmessageboxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimerEvent>

namespace JLTest {

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer, QObject *parent)
    : QObject(parent)
    , m_answer(answer)
{
    m_timerId = startTimer(20);
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    killTimer(m_timerId);
}

void MessageBoxAnswerer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        answerOpenBoxes();
}

void MessageBoxAnswerer::answerOpenBoxes()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box || !box->isVisible())
            continue;
        titles << box->windowTitle();
        texts << box->text();
        QAbstractButton *button = box->button(m_answer);
        if (!button)
            button = box->escapeButton();
        if (!button)
            button = box->defaultButton();
        if (button)
            button->click();
        else
            box->close();
    }
}

} // namespace JLTest
