#include "jljackloomtemplates.h"

#include "jlcryptography.h"
#include "jljackloomcommon.h"
#include "jljackloomsettings.h"
#include "jljackloomtemplatesloadcontroller.h"
#include "jljackloomtemplatesxmlparser.h"
#include "jlplatform.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString templateFileSuffix = QStringLiteral(".dat");

} // namespace

JLJackloomTemplates::JLJackloomTemplates(JLJackloomSettings *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    if (QFileInfo::exists(settings->getUserTemplatesFilePath()))
        convertLegacyUserTemplatesFile();
    generateListTemplatesFiles();
}

JLJackloomTemplates::~JLJackloomTemplates()
{
    // The current load and any earlier one not yet deleted: end their threads before the records go.
    const auto controllers = findChildren<JLJackloomTemplatesLoadController *>(Qt::FindDirectChildrenOnly);
    for (JLJackloomTemplatesLoadController *controller : controllers) {
        disconnect(controller, nullptr, this, nullptr);
        delete controller;
    }
    m_loadController = nullptr;
    releaseAllTemplates();
}

void JLJackloomTemplates::generateListTemplatesFiles()
{
    m_listTemplatesFiles.clear();
    // Custom first, then factory; a missing custom folder must not hide the factory templates.
    listTemplateFolder(m_settings->folderAppDataTemplatesCustom());
    listTemplateFolder(m_settings->folderAppDataTemplates());
}

void JLJackloomTemplates::listTemplateFolder(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList files = dir.entryInfoList({QLatin1Char('*') + templateFileSuffix}, QDir::Files);
    for (const QFileInfo &file : files)
        m_listTemplatesFiles.insert(file.absoluteFilePath(), JLPlatform::fileTimeStamp(file.absoluteFilePath()));
}

void JLJackloomTemplates::loadFactoryTemplates(const bool &regenerateListTemplatesFiles)
{
    m_finishedLoading = false;
    if (regenerateListTemplatesFiles)
        generateListTemplatesFiles();
    abandonLoad();
    releaseAllTemplates();

    m_loadController = new JLJackloomTemplatesLoadController(m_settings, m_listTemplatesFiles, this);
    connect(m_loadController, &JLJackloomTemplatesLoadController::resultTemplateProcessed, this,
            &JLJackloomTemplates::workerFactoryTemplateProcessed);
    connect(m_loadController, &JLJackloomTemplatesLoadController::resultReady, this,
            &JLJackloomTemplates::workerFactoryTemplatesReady);
    emit factoryTemplatesLoadingStarted(m_listTemplatesFiles.size());
    emit m_loadController->startLoadingTemplates();
}

void JLJackloomTemplates::abandonLoad()
{
    if (!m_loadController)
        return;
    // Its queued results point at records this store is about to release, or at records it will never
    // hold: they must not arrive here. Records nobody takes are released by the controller itself.
    disconnect(m_loadController, nullptr, this, nullptr);
    m_loadController->deleteLater();
    m_loadController = nullptr;
}

int JLJackloomTemplates::totalFactoryTemplates() const
{
    return m_listTemplatesFiles.size();
}

bool JLJackloomTemplates::getFinishedLoading() const
{
    return m_finishedLoading;
}

QMap<QUuid, JLPatchbayProperties *> JLJackloomTemplates::listFactoryTemplates() const
{
    return m_listTemplates;
}

void JLJackloomTemplates::workerFactoryTemplateProcessed(const QString &filename,
                                                         JLPatchbayProperties *patchbayProperties)
{
    JLPatchbayProperties *previous = m_listTemplates.value(patchbayProperties->id);
    if (previous && previous != patchbayProperties)
        m_listTemplatesReplaced.append(previous);
    m_listTemplates.insert(patchbayProperties->id, patchbayProperties);
    emit factoryTemplateProcessed(filename, patchbayProperties);
}

void JLJackloomTemplates::workerFactoryTemplatesReady(QMap<QUuid, JLPatchbayProperties *> listFactoryTemplates)
{
    // Every record of the final map has already arrived one by one. The store's own map also has what
    // was created or deleted during the load, so it stays; copying the final map over it would drop
    // records created meanwhile and bring back released ones.
    Q_UNUSED(listFactoryTemplates);
    m_finishedLoading = true;
    emit factoryTemplatesReady(m_listTemplates);
}

JLPatchbayProperties *JLJackloomTemplates::getTemplate(const QUuid &id)
{
    const JLPatchbayProperties *held = m_listTemplates.value(id);
    return held ? new JLPatchbayProperties(*held) : new JLPatchbayProperties;
}

QMap<QUuid, JLJackloomServer::JackloomServerTemplatesListDetails> JLJackloomTemplates::generateListOutOfDateTemplates(
    const QMap<QUuid, JLJackloomServer::JackloomServerTemplatesListDetails> &serverTemplates) const
{
    QMap<QUuid, JLJackloomServer::JackloomServerTemplatesListDetails> outOfDate;
    for (auto entry = serverTemplates.cbegin(); entry != serverTemplates.cend(); ++entry) {
        const JLPatchbayProperties *held = m_listTemplates.value(entry.key());
        if (!held || held->dateLastEdit < entry.value().dateLastEdit)
            outOfDate.insert(entry.key(), entry.value());
    }
    return outOfDate;
}

QList<JLPatchbayProperties *> JLJackloomTemplates::loadFactoryTemplate(const QString &path)
{
    const QString fullPath = QDir(m_settings->folderAppDataTemplates()).filePath(path);
    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    const QList<JLPatchbayProperties *> records = JLJackloomTemplatesXMLParser::parseTemplateXML(
        m_settings, JLCryptography::decryptFile(fullPath, m_settings), &errorMessage, &errorLine, &errorColumn);
    if (!errorMessage.isEmpty())
        qCritical() << "Template buggered:" << path << errorMessage;

    // The listing is keyed by full path, so a bare file name finds its file's stamp too.
    const QDateTime stamp = m_listTemplatesFiles.value(fullPath);
    for (JLPatchbayProperties *record : records)
        record->dateLastEdit = stamp;
    return records;
}

bool JLJackloomTemplates::createTemplate(JLPatchbayProperties *patchbayProperties)
{
    const bool written
        = writeTemplateFile(patchbayProperties, templateFilePath(patchbayProperties, patchbayProperties->isCustom));
    holdTemplate(patchbayProperties);
    return written;
}

bool JLJackloomTemplates::updateTemplate(JLPatchbayProperties *patchbayProperties)
{
    if (!m_listTemplates.contains(patchbayProperties->id))
        return false;
    return createTemplate(patchbayProperties);
}

bool JLJackloomTemplates::deleteTemplate(JLPatchbayProperties *patchbayProperties)
{
    const QUuid id = patchbayProperties->id;
    const QString path = templateFilePath(patchbayProperties, patchbayProperties->isCustom);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    // May be the caller's own pointer, which is then no longer valid.
    JLJackloomTemplatesLoadController::releaseTemplate(m_listTemplates.take(id));
    return true;
}

bool JLJackloomTemplates::changeTemplateCustomState(JLPatchbayProperties *patchbayProperties, const bool &custom)
{
    if (custom == patchbayProperties->isCustom)
        return false;
    const QString source = templateFilePath(patchbayProperties, patchbayProperties->isCustom);
    const QString target = templateFilePath(patchbayProperties, custom);
    if (!QFileInfo::exists(source) || QFileInfo::exists(target))
        return false;
    return QFile::rename(source, target);
}

QString JLJackloomTemplates::templateFolder(const bool &custom) const
{
    return custom ? m_settings->folderAppDataTemplatesCustom() : m_settings->folderAppDataTemplates();
}

QString JLJackloomTemplates::templateFilePath(const JLPatchbayProperties *patchbayProperties, const bool &custom) const
{
    return QDir(templateFolder(custom))
        .filePath(patchbayProperties->id.toString(QUuid::WithoutBraces) + templateFileSuffix);
}

bool JLJackloomTemplates::writeTemplateFile(JLPatchbayProperties *patchbayProperties, const QString &path)
{
    const bool written = JLCryptography::encryptFile(
        m_settings, path, JLJackloomTemplatesXMLParser::createTemplateXML(m_settings, patchbayProperties));
    if (!written)
        qCritical() << "Error creating user template" << path;
    // touch would make an empty, unreadable template where the write made no file at all.
    if (QFileInfo::exists(path))
        JLJackloomCommon::setFileCreationDate(path, patchbayProperties->dateLastEdit);
    return written;
}

void JLJackloomTemplates::holdTemplate(JLPatchbayProperties *patchbayProperties)
{
    const QUuid id = patchbayProperties->id;
    // The same record must never sit under two keys or in two lists, or it would be released twice.
    for (auto entry = m_listTemplates.begin(); entry != m_listTemplates.end();) {
        if (entry.value() == patchbayProperties && entry.key() != id)
            entry = m_listTemplates.erase(entry);
        else
            ++entry;
    }
    m_listTemplatesReplaced.removeAll(patchbayProperties);

    JLPatchbayProperties *previous = m_listTemplates.value(id);
    if (previous != patchbayProperties)
        JLJackloomTemplatesLoadController::releaseTemplate(previous);
    m_listTemplates.insert(id, patchbayProperties);
}

void JLJackloomTemplates::releaseAllTemplates()
{
    for (JLPatchbayProperties *record : std::as_const(m_listTemplates))
        JLJackloomTemplatesLoadController::releaseTemplate(record);
    m_listTemplates.clear();
    for (JLPatchbayProperties *record : std::as_const(m_listTemplatesReplaced))
        JLJackloomTemplatesLoadController::releaseTemplate(record);
    m_listTemplatesReplaced.clear();
}
