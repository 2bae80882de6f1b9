#include "jljackloomupdatescontroller.h"

#include "jljackloomupdatesworker.h"

JLJackloomUpdatesController::JLJackloomUpdatesController(JLJackloomSettings *settings, QObject *parent)
    : QObject(parent)
    , settings(settings)
{
    auto *worker = new JLJackloomUpdatesWorker(settings);
    worker->moveToThread(&workerThread);
    connect(&workerThread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &JLJackloomUpdatesController::checkForUpdates, worker, &JLJackloomUpdatesWorker::checkForUpdates);
    connect(worker, &JLJackloomUpdatesWorker::resultReady, this, &JLJackloomUpdatesController::workerReady);
    workerThread.start(QThread::InheritPriority);
}

JLJackloomUpdatesController::~JLJackloomUpdatesController()
{
    workerThread.quit();
    workerThread.wait();
}

void JLJackloomUpdatesController::workerReady(bool isUpdateAvailable,
                                              JLJackloomServer::JackloomCurrentVersion currentVersion, QString message)
{
    emit resultReady(isUpdateAvailable, currentVersion, message);
}
