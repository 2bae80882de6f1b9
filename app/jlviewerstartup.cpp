/*
 * Builds everything in order and returns the exit code. The TLS check waits until the application
 * object exists because the error box it shows needs one.
 */
#include "jlviewerstartup.h"

#include "application.h"
#include "dialogprojectpreview.h"
#include "jljackloomsettings.h"

#include <QMessageBox>

int JLViewerStartup::run(int argc, char **argv, TlsProbe tlsAvailable)
{
    // Lives to the end of the process: windows and workers read it until the very last moment.
    auto *settings = new JLJackloomSettings(QString(), true);
    // The settings must exist first, since this constructor writes the font family list into them.
    Application application(argc, argv, settings);
    if (!tlsAvailable()) {
        showNoTlsMessage();
        return 1;
    }
    DialogProjectPreview window(settings, nullptr, argc, argv, nullptr);
    window.show();
    // The window lives until exec() returns, so the pointer stays valid while events are
    // delivered.
    application.fileOpenReceiver = &window;
    return QApplication::exec();
}

void JLViewerStartup::showNoTlsMessage()
{
    QMessageBox::critical(
        nullptr, QCoreApplication::translate("JLViewerStartup", "Error"),
        QCoreApplication::translate("JLViewerStartup", "No SSL support detected.\nPlease contact Jackloom support."),
        QMessageBox::Ok, QMessageBox::NoButton);
}
