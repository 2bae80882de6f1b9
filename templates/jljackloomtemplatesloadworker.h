// Reads the template files of one load on the load's own thread (see JLJackloomTemplatesLoadController).
//
// Threading: lives on the controller's thread and touches nothing of the GUI thread but the settings
// object's fixed members. Every record it emits is new and no longer touched by it once emitted.
#ifndef JLJACKLOOMTEMPLATESLOADWORKER_H
#define JLJACKLOOMTEMPLATESLOADWORKER_H

#include "jlpatchbayproperties.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

class JLJackloomSettings;

class JLJackloomTemplatesLoadWorker : public QObject
{
    Q_OBJECT
public:
    JLJackloomTemplatesLoadWorker(JLJackloomSettings *settings, const QMap<QString, QDateTime> &files,
                                  QObject *parent = nullptr);
    ~JLJackloomTemplatesLoadWorker() override;

    // Emits one templateProcessed per template the file holds; a file that gives none is logged.
    void step1DecryptFile(const QString &path, const QDateTime &birthTime);
    void done();

signals:
    void templateProcessed(const QString &filename, JLPatchbayProperties *patchbayProperties);
    void loadingFinished();

public slots:
    // Reads the files in path order. Stops between files once its thread is asked to end.
    void startLoadingTemplates();

private:
    JLJackloomSettings *m_settings;
    QMap<QString, QDateTime> m_listTemplatesFiles;
};

#endif // JLJACKLOOMTEMPLATESLOADWORKER_H
