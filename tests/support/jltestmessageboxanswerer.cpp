/*
 * Records each message box as it is shown and answers it. The window hook hands the box in, and
 * the click is queued so that it runs inside the box's own event loop.
 */
#include "jltestmessageboxanswerer.h"

#include <QAbstractButton>
#include <QPushButton>

namespace JLTest {

namespace {

void answerBox(QMessageBox *box, QMessageBox::StandardButton answer)
{
    // A box that was already closed by the time the queued call runs is left alone.
    if (!box->isVisible())
        return;
    QAbstractButton *button = box->button(answer);
    if (!button)
        button = box->escapeButton();
    if (!button)
        button = box->defaultButton();
    if (button)
        button->click();
    else
        box->close();
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer, QObject *parent)
    : QObject(parent)
    , m_hook([this, answer](QWidget *window) {
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            titles << box->windowTitle();
            texts << box->text();
            answerLater(box, [box, answer] { answerBox(box, answer); });
        }
    })
{ }

} // namespace JLTest
