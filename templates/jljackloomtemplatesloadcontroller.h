// One background load of the template library: owns the load's thread and worker, and decides which of
// the worker's records are kept when several share one identity (a factory template replaces an earlier
// one; of custom templates the first in path order wins).
//
// Threading: lives on the GUI thread. Records arrive from the worker by queued signals, in the order the
// worker emitted them; the worker no longer touches a record once it has emitted it.
//
// Ownership: a record announced through resultTemplateProcessed to a connected receiver belongs to that
// receiver (the store). A refused custom duplicate is released here. A record accepted while nobody is
// connected (the store has given up this load) stays the controller's: it is released when a later record
// of its identity replaces it, or at the latest by the destructor, which also takes in the records still
// on their way from the worker. The maps handed out by resultReady point at records owned as above.
#ifndef JLJACKLOOMTEMPLATESLOADCONTROLLER_H
#define JLJACKLOOMTEMPLATESLOADCONTROLLER_H

#include "jlpatchbayproperties.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QThread>
#include <QUuid>

class JLJackloomSettings;

class JLJackloomTemplatesLoadController : public QObject
{
    Q_OBJECT
public:
    JLJackloomTemplatesLoadController(JLJackloomSettings *settings, const QMap<QString, QDateTime> &files,
                                      QObject *parent = nullptr);
    // Asks the thread to end, waits for it without a time limit, then releases the records it still owns.
    ~JLJackloomTemplatesLoadController() override;

    // Releases a template record: first the cells of each grid it has, then the record and its grids.
    static void releaseTemplate(JLPatchbayProperties *patchbayProperties);

signals:
    void startLoadingTemplates();
    void resultTemplateProcessed(const QString &filename, JLPatchbayProperties *patchbayProperties);
    void resultReady(QMap<QUuid, JLPatchbayProperties *> listFactoryTemplates);

public slots:
    void workerReady();
    void templateProcessed(const QString &filename, JLPatchbayProperties *patchbayProperties);

private:
    bool hasResultReceiver() const;

    QThread m_workerThread;
    JLJackloomSettings *m_settings;
    QMap<QString, QDateTime> m_listTemplatesFiles;
    QMap<QUuid, JLPatchbayProperties *> m_listTemplates;
    // Accepted records that no receiver took, by identity (a subset of m_listTemplates).
    QMap<QUuid, JLPatchbayProperties *> m_listTemplatesUnclaimed;
};

#endif // JLJACKLOOMTEMPLATESLOADCONTROLLER_H
