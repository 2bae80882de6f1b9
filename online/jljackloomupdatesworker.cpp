#include "jljackloomupdatesworker.h"

#include "jljackloomsettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

// The manager follows the application's proxy settings; no request chooses a proxy of its own.
JLJackloomUpdatesWorker::JLJackloomUpdatesWorker(JLJackloomSettings *settings)
    : QObject(nullptr)
    , settings(settings)
    , manager(new QNetworkAccessManager(this))
{ }

void JLJackloomUpdatesWorker::checkForUpdates()
{
    step1CheckForInternet();
}

void JLJackloomUpdatesWorker::step1CheckForInternet()
{
    connect(manager, &QNetworkAccessManager::finished, this, &JLJackloomUpdatesWorker::resultCheckForInternet);
    manager->get(QNetworkRequest(settings->getUrlConnectionTest()));
}

void JLJackloomUpdatesWorker::resultCheckForInternet(QNetworkReply *reply)
{
    disconnect(manager, &QNetworkAccessManager::finished, this, &JLJackloomUpdatesWorker::resultCheckForInternet);
    if (reply->error() != QNetworkReply::NoError) {
        message = tr("Could not check for updates. No Internet connection detected. Error ")
            + QString::number(static_cast<int>(reply->error()));
        done();
        return;
    }
    step3CheckForJackloomUpdate();
}

void JLJackloomUpdatesWorker::step3CheckForJackloomUpdate()
{
    connect(manager, &QNetworkAccessManager::finished, this, &JLJackloomUpdatesWorker::resultCheckForJackloomUpdate);
    manager->get(QNetworkRequest(settings->getUrlJackloomUpdates()));
}

void JLJackloomUpdatesWorker::resultCheckForJackloomUpdate(QNetworkReply *reply)
{
    disconnect(manager, &QNetworkAccessManager::finished, this, &JLJackloomUpdatesWorker::resultCheckForJackloomUpdate);
    if (reply->error() != QNetworkReply::NoError) {
        message = tr("Could not retrieve latest version information from the server.");
    } else {
        currentVersion = JLJackloomServer::parseJackloomVersionFile(reply->readAll());
        // Strictly newer only: 1.2 is lower than 1.2.0, and an unreadable file's empty version lower than all.
        if (QVersionNumber::compare(currentVersion.latestVersion, settings->versionJackloom()) > 0)
            isUpdateAvailable = true;
    }
    done();
}

void JLJackloomUpdatesWorker::done()
{
    emit resultReady(isUpdateAvailable, currentVersion, message);
}
