/*
 * Reads the template files of one load in path order on the load's thread. For each file it
 * deciphers the text, parses it into new records and emits each record on its own through
 * templateProcessed. startLoadingTemplates drives the loop and checks for an interruption request
 * before each file. step1DecryptFile handles one file, and loadingFinished closes the load.
 */
#include "jljackloomtemplatesloadworker.h"

#include "jlcryptography.h"
#include "jljackloomtemplatesxmlparser.h"

#include <QDebug>
#include <QThread>

JLJackloomTemplatesLoadWorker::JLJackloomTemplatesLoadWorker(JLJackloomSettings *settings,
                                                             const QMap<QString, QDateTime> &files, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_listTemplatesFiles(files)
{ }

JLJackloomTemplatesLoadWorker::~JLJackloomTemplatesLoadWorker() = default;

void JLJackloomTemplatesLoadWorker::startLoadingTemplates()
{
    for (auto file = m_listTemplatesFiles.cbegin(); file != m_listTemplatesFiles.cend(); ++file) {
        // A newer load has replaced this one, or the store is going away: nobody wants the rest.
        if (QThread::currentThread()->isInterruptionRequested())
            break;
        step1DecryptFile(file.key(), file.value());
    }
    // loadingFinished is emitted whether the loop reached the last file or stopped early on an
    // interruption request.
    emit loadingFinished();
}

void JLJackloomTemplatesLoadWorker::step1DecryptFile(const QString &path, const QDateTime &birthTime)
{
    const QString text = JLCryptography::decryptFile(path, m_settings);
    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    const QList<JLPatchbayProperties *> records
        = JLJackloomTemplatesXMLParser::parseTemplateXML(m_settings, text, &errorMessage, &errorLine, &errorColumn);
    // A text that parses but holds no Patchbays element gives no records and no message, so only a
    // real parse error is logged.
    if (records.isEmpty() && !errorMessage.isEmpty())
        qCritical() << "Template buggered:" << path << errorMessage;

    for (JLPatchbayProperties *record : records) {
        // A user's template without a date takes its file's; factory templates keep a missing date.
        if (record->isCustom && !record->dateLastEdit.isValid())
            record->dateLastEdit = birthTime;
        // Records are emitted in the order the parser returned them, which is their document order
        // within the file.
        emit templateProcessed(path, record);
    }
}

void JLJackloomTemplatesLoadWorker::done()
{
    emit loadingFinished();
}
