#include "jljackloomupdatesworker.h"

#include "jljackloomsettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

namespace {

// A version file is a few hundred bytes; a reply far beyond that is not one, and is not held in memory.
// The cap also bounds the time of the parse, for which the window's end may have to wait.
constexpr qint64 maxVersionFileBytes = 64 * 1024;

} // namespace

// The manager follows the application's proxy settings; no request chooses a proxy of its own.
JLJackloomUpdatesWorker::JLJackloomUpdatesWorker(JLJackloomSettings *settings)
    : QObject(nullptr)
    , m_settings(settings)
    , m_manager(new QNetworkAccessManager(this))
{ }

void JLJackloomUpdatesWorker::checkForUpdates()
{
    step1CheckForInternet();
}

void JLJackloomUpdatesWorker::step1CheckForInternet()
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &JLJackloomUpdatesWorker::resultCheckForInternet);
    m_manager->get(QNetworkRequest(m_settings->getUrlConnectionTest()));
}

void JLJackloomUpdatesWorker::resultCheckForInternet(QNetworkReply *reply)
{
    disconnect(m_manager, &QNetworkAccessManager::finished, this, &JLJackloomUpdatesWorker::resultCheckForInternet);
    if (reply->error() != QNetworkReply::NoError) {
        m_message = tr("Could not check for updates. No Internet connection detected. Error ")
            + QString::number(static_cast<int>(reply->error()));
        done();
        return;
    }
    step3CheckForJackloomUpdate();
}

void JLJackloomUpdatesWorker::step3CheckForJackloomUpdate()
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &JLJackloomUpdatesWorker::resultCheckForJackloomUpdate);
    QNetworkReply *reply = m_manager->get(QNetworkRequest(m_settings->getUrlJackloomUpdates()));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 bytesReceived, qint64) {
        if (bytesReceived > maxVersionFileBytes)
            reply->abort();
    });
}

void JLJackloomUpdatesWorker::resultCheckForJackloomUpdate(QNetworkReply *reply)
{
    disconnect(m_manager, &QNetworkAccessManager::finished, this,
               &JLJackloomUpdatesWorker::resultCheckForJackloomUpdate);
    // The controller is going away: nobody wants the answer, so its end waits for no parse.
    if (QThread::currentThread()->isInterruptionRequested())
        return;
    const bool received = reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= maxVersionFileBytes;
    const QByteArray data = received ? reply->readAll() : QByteArray();
    // A file nested too deep or declaring entities fails the check, with the place and the reason.
    QString depthError;
    if (!received || !JLJackloomServer::isReplyWithinDepthLimit(data, &depthError)) {
        m_message = tr("Could not retrieve latest version information from the server.");
        if (!depthError.isEmpty())
            m_message += QLatin1Char(' ') + depthError;
    } else {
        m_currentVersion = JLJackloomServer::parseJackloomVersionFile(data);
        // Strictly newer only: 1.2 is lower than 1.2.0, and an unreadable file's empty version lower than all.
        if (QVersionNumber::compare(m_currentVersion.latestVersion, m_settings->versionJackloom()) > 0)
            m_isUpdateAvailable = true;
    }
    done();
}

void JLJackloomUpdatesWorker::done()
{
    emit resultReady(m_isUpdateAvailable, m_currentVersion, m_message);
}
