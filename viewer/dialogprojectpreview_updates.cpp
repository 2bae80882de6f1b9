// The preview window's update offer, installer hand-over and About box.
#include "dialogabout.h"
#include "dialogjackloomdownload.h"
#include "dialogprojectpreview.h"
#include "jljackloomsettings.h"
#include "jljackloomupdatescontroller.h"
#include "jlplatform.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

void DialogProjectPreview::initMenuHelp()
{
    m_menuHelp = m_menuBar->addMenu(tr("&Help"));
    m_actionAbout = m_menuHelp->addAction(QIcon(":/icons/toolbar/about"), tr("&About Jackloom Viewer..."));
    m_actionAbout->setShortcut(QKeySequence::HelpContents);
    connect(m_actionAbout, &QAction::triggered, this, &DialogProjectPreview::actionAbout_clicked);
}

// A build without a maker's server has nothing to ask. Only one check runs at a time: the previous
// controller is disconnected and ended (its destructor waits for its thread) before the next starts.
void DialogProjectPreview::startCheckForUpdatesThread()
{
    if (m_settings->getUrlJackloomUpdates().isEmpty())
        return;
    stopCheckForUpdates();
    m_updatesController = new JLJackloomUpdatesController(m_settings, this);
    connect(m_updatesController, &JLJackloomUpdatesController::resultReady, this,
            &DialogProjectPreview::handleUpdatesAvailable);
    emit m_updatesController->checkForUpdates();
}

// A window that goes away during a check waits for the check's thread and receives nothing.
void DialogProjectPreview::stopCheckForUpdates()
{
    if (!m_updatesController)
        return;
    disconnect(m_updatesController, nullptr, this, nullptr);
    delete m_updatesController;
    m_updatesController = nullptr;
}

void DialogProjectPreview::handleUpdatesAvailable(bool isUpdateAvailable,
                                                  JLJackloomServer::JackloomCurrentVersion currentVersion,
                                                  QString message)
{
    if (!isUpdateAvailable) {
        if (!message.isEmpty())
            QMessageBox::information(this, tr("Check for Updates"), message);
        return;
    }
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("Jackloom Update"), tr("New version of Jackloom is available. Would you like to download it now?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    downloadAndOpenInstaller(currentVersion);
}

// The installer goes to the desktop's opener; we never run it ourselves. Only a hand-over that
// succeeded ends the application.
void DialogProjectPreview::downloadAndOpenInstaller(const JLJackloomServer::JackloomCurrentVersion &currentVersion)
{
    auto *download = new DialogJackloomDownload(m_settings, currentVersion, this);
    const int result = download->exec();
    const QString path = download->downloadingFile() ? download->downloadingFile()->fileName() : QString();
    download->deleteLater();
    if (result != QDialog::Accepted)
        return;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        QMessageBox::critical(
            this, tr("Error"),
            tr("Error downloading update. Download process finished but local file could not be found."));
        return;
    }
    if (!JLPlatform::openWithDesktop(path)) {
        QMessageBox::critical(this, tr("Error"),
                              tr("The downloaded installer could not be opened.") + QLatin1Char('\n') + path);
        return;
    }
    QCoreApplication::quit();
}

void DialogProjectPreview::actionAbout_clicked()
{
    DialogAbout about(m_settings, nullptr, this);
    about.exec();
}
