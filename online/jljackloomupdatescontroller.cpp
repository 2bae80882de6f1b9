#include "jljackloomupdatescontroller.h"

#include "jljackloomupdatesworker.h"

JLJackloomUpdatesController::JLJackloomUpdatesController(JLJackloomSettings *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    auto *worker = new JLJackloomUpdatesWorker(settings);
    worker->moveToThread(&m_workerThread);
    connect(&m_workerThread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &JLJackloomUpdatesController::checkForUpdates, worker, &JLJackloomUpdatesWorker::checkForUpdates);
    connect(worker, &JLJackloomUpdatesWorker::resultReady, this, &JLJackloomUpdatesController::workerReady);
    m_workerThread.start(QThread::InheritPriority);
}

// The worker skips a parse once interruption is asked for, and the reply it may be parsing is capped, so
// the wait is short even when the server sends a hostile version file.
JLJackloomUpdatesController::~JLJackloomUpdatesController()
{
    m_workerThread.requestInterruption();
    m_workerThread.quit();
    m_workerThread.wait();
}

void JLJackloomUpdatesController::workerReady(bool isUpdateAvailable,
                                              JLJackloomServer::JackloomCurrentVersion currentVersion, QString message)
{
    emit resultReady(isUpdateAvailable, currentVersion, message);
}
