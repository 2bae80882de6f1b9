/*
 * Runs one template load on a worker thread and relays each parsed record back on the owner's
 * thread. The constructor moves a worker to m_workerThread and wires its signals.
 * startLoadingTemplates reaches the worker across threads. Each record the worker emits passes
 * through templateProcessed here, which filters it and forwards it as resultTemplateProcessed.
 * loadingFinished becomes resultReady carrying the accumulated map. Records that no receiver took
 * are kept in m_listTemplatesUnclaimed and released by the destructor once the thread has stopped.
 */
#include "jljackloomtemplatesloadcontroller.h"

#include "jljackloomtemplatesloadworker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>

JLJackloomTemplatesLoadController::JLJackloomTemplatesLoadController(JLJackloomSettings *settings,
                                                                     const QMap<QString, QDateTime> &files,
                                                                     QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_listTemplatesFiles(files)
{
    auto *worker = new JLJackloomTemplatesLoadWorker(this->m_settings, m_listTemplatesFiles);
    worker->moveToThread(&m_workerThread);
    // The worker is deleted by its own thread's event loop as the thread finishes, so the
    // controller never deletes it directly.
    connect(&m_workerThread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &JLJackloomTemplatesLoadController::startLoadingTemplates, worker,
            &JLJackloomTemplatesLoadWorker::startLoadingTemplates);
    connect(worker, &JLJackloomTemplatesLoadWorker::templateProcessed, this,
            &JLJackloomTemplatesLoadController::templateProcessed);
    connect(worker, &JLJackloomTemplatesLoadWorker::loadingFinished, this,
            &JLJackloomTemplatesLoadController::workerReady);
    m_workerThread.start(QThread::InheritPriority);
}

JLJackloomTemplatesLoadController::~JLJackloomTemplatesLoadController()
{
    m_workerThread.requestInterruption();
    m_workerThread.quit();
    // wait() returns only after the thread has stopped, so nothing more can be posted once the
    // drain below runs.
    m_workerThread.wait();
    // Records the worker emitted are still queued for us; take them in, or they would be lost unreleased.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    for (JLPatchbayProperties *record : std::as_const(m_listTemplatesUnclaimed))
        releaseTemplate(record);
}

void JLJackloomTemplatesLoadController::releaseTemplate(JLPatchbayProperties *patchbayProperties)
{
    if (!patchbayProperties)
        return;
    for (JLPatchbayData *grid :
         {patchbayProperties->patchbayData, patchbayProperties->notesTopData, patchbayProperties->notesBottomData,
          patchbayProperties->notesLeftData, patchbayProperties->notesRightData}) {
        if (grid)
            grid->deleteAllCells();
    }
    delete patchbayProperties;
}

void JLJackloomTemplatesLoadController::workerReady()
{
    emit resultReady(m_listTemplates);
}

void JLJackloomTemplatesLoadController::templateProcessed(const QString &filename,
                                                          JLPatchbayProperties *patchbayProperties)
{
    const QUuid id = patchbayProperties->id;
    // A custom record whose identity this load already holds is dropped, and the earlier record is
    // kept.
    if (patchbayProperties->isCustom && m_listTemplates.contains(id)) {
        releaseTemplate(patchbayProperties);
        return;
    }
    // Only a record that nobody took is ours to release once it is replaced.
    releaseTemplate(m_listTemplatesUnclaimed.take(id));
    m_listTemplates.insert(id, patchbayProperties);
    // With no receiver connected, the emit below hands the record to no one, so the controller
    // keeps it for release.
    if (!hasResultReceiver())
        m_listTemplatesUnclaimed.insert(id, patchbayProperties);
    emit resultTemplateProcessed(filename, patchbayProperties);
}

bool JLJackloomTemplatesLoadController::hasResultReceiver() const
{
    // The signal's meta-method is resolved once and kept in a function-local static.
    static const QMetaMethod signal
        = QMetaMethod::fromSignal(&JLJackloomTemplatesLoadController::resultTemplateProcessed);
    return isSignalConnected(signal);
}
