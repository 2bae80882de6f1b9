// The full edition's library of patchbay templates: the template files of the data folder ("Patchbays"
// for factory templates, "Custom" for the user's, one enciphered file per template named by its identity),
// loaded in the background into records keyed by identity.
//
// Threading: every operation runs on the GUI thread; each load runs on a thread of its own and its
// records reach the store through its controller.
//
// Ownership: the store owns every record it holds. Releasing one deletes the cells of each grid it has,
// then the record (JLJackloomTemplatesLoadController::releaseTemplate). Pointers handed out by
// listFactoryTemplates and the signals stay the store's and are valid until the store releases them: at
// the next loadFactoryTemplates, a deleteTemplate, createTemplate or updateTemplate of the same identity,
// or with the store. getTemplate and loadFactoryTemplate return new records owned by the caller.
// createTemplate always takes ownership of its record, even when the file could not be written;
// updateTemplate does the same for an identity the store holds, and refuses any other: a record it refuses
// stays the caller's.
#ifndef JLJACKLOOMTEMPLATES_H
#define JLJACKLOOMTEMPLATES_H

#include "jljackloomserver.h"
#include "jlpatchbayproperties.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUuid>

class JLJackloomSettings;
class JLJackloomTemplatesLoadController;

class JLJackloomTemplates : public QObject
{
    Q_OBJECT
public:
    // Converts a legacy user-templates file when one exists (with a progress dialog only when a
    // QApplication exists) and lists the template files; loads nothing yet.
    JLJackloomTemplates(JLJackloomSettings *settings, QObject *parent = nullptr);
    // Ends a running load (waiting for its thread) and releases every record.
    ~JLJackloomTemplates() override;

    void convertLegacyUserTemplatesFile();
    void generateListTemplatesFiles();
    void loadFactoryTemplates(const bool &regenerateListTemplatesFiles);

    // Template files listed (not templates).
    int totalFactoryTemplates() const;
    bool getFinishedLoading() const;
    QMap<QUuid, JLPatchbayProperties *> listFactoryTemplates() const;

    // Never null: a copy of the held template, or a default record for an unknown identity.
    JLPatchbayProperties *getTemplate(const QUuid &id);
    QMap<QUuid, JLJackloomServer::JackloomServerTemplatesListDetails> generateListOutOfDateTemplates(
        const QMap<QUuid, JLJackloomServer::JackloomServerTemplatesListDetails> &serverTemplates) const;
    QList<JLPatchbayProperties *> loadFactoryTemplate(const QString &path);

    bool createTemplate(JLPatchbayProperties *patchbayProperties);
    bool deleteTemplate(JLPatchbayProperties *patchbayProperties);
    bool updateTemplate(JLPatchbayProperties *patchbayProperties);
    bool changeTemplateCustomState(JLPatchbayProperties *patchbayProperties, const bool &custom);

signals:
    void factoryTemplatesLoadingStarted(const int &totalTemplates);
    void factoryTemplateProcessed(const QString &filename, JLPatchbayProperties *patchbayProperties);
    void factoryTemplatesReady(QMap<QUuid, JLPatchbayProperties *> listFactoryTemplates);

public slots:
    void workerFactoryTemplatesReady(QMap<QUuid, JLPatchbayProperties *> listFactoryTemplates);
    void workerFactoryTemplateProcessed(const QString &filename, JLPatchbayProperties *patchbayProperties);

private:
    QString templateFolder(const bool &custom) const;
    QString templateFilePath(const JLPatchbayProperties *patchbayProperties, const bool &custom) const;
    bool writeTemplateFile(JLPatchbayProperties *patchbayProperties, const QString &path);
    void listTemplateFolder(const QString &folder);
    void holdTemplate(JLPatchbayProperties *patchbayProperties);
    void releaseAllTemplates();
    void abandonLoad();

    // Legacy conversion steps
    QList<JLPatchbayProperties *> readLegacyUserTemplates();
    bool writeLegacyUserTemplates(const QList<JLPatchbayProperties *> &records);
    void retireLegacyUserTemplatesFile();

    JLJackloomSettings *m_settings;
    JLJackloomTemplatesLoadController *m_loadController = nullptr;
    QMap<QUuid, JLPatchbayProperties *> m_listTemplates;
    QMap<QString, QDateTime> m_listTemplatesFiles;
    bool m_finishedLoading = false;
    // Records a later one of the same identity replaced during a load. Their announcements may still be in
    // use, so they are released with the others, not at once.
    QList<JLPatchbayProperties *> m_listTemplatesReplaced;
};

#endif // JLJACKLOOMTEMPLATES_H
