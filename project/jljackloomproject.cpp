#include "jljackloomproject.h"

#include "dialogprojectproperties.h"
#include "jljackloomprojectxmlcreator.h"
#include "jljackloomprojectxmlparser.h"
#include "jljackloomsettings.h"
#include "jlpatchbayeditor.h"
#include "jlplatform.h"

#include <QSet>
#include <QWidget>

#include <utility>

JLJackloomProject::JLJackloomProject(JLJackloomSettings *settings, QObject *parent)
    : QObject(parent)
    , m_hiddenParent(new QWidget)
    , m_settings(settings)
{
    m_properties.versionNumber = m_settings->versionProjectFile();
}

JLJackloomProject::JLJackloomProject(JLJackloomSettings *settings, JLJackloomProjectProperties properties,
                                     QObject *parent)
    : QObject(parent)
    , m_hiddenParent(new QWidget)
    , m_settings(settings)
    , m_properties(std::move(properties))
{
    // A project made here is written in today's format, whatever version the caller handed over.
    m_properties.versionNumber = m_settings->versionProjectFile();
}

JLJackloomProject::JLJackloomProject(JLJackloomSettings *settings, QString projectText, QString *errorMessage,
                                     int *errorLine, int *errorColumn, QObject *parent)
    : QObject(parent)
    , m_hiddenParent(new QWidget)
    , m_settings(settings)
{
    readProjectText(std::move(projectText), errorMessage, errorLine, errorColumn);
}

JLJackloomProject::~JLJackloomProject()
{
    m_reader.reset();
    // An editor a host has taken out of the hidden widget would outlive its patchbay by a deferred
    // delete; it goes now, while its grids still exist.
    for (JLPatchbay *patchbay : std::as_const(m_patchbays))
        delete patchbay->editor();
    // The patchbays are our children and go with us, first to last, as they did after closeProject().
    // A deferred delete for each would make Qt search its whole queue of posted events once per
    // patchbay when we go, which is quadratic in their number.
    m_patchbays.clear();
    // Editors still under the hidden widget go with it, before the patchbays they edit (our children).
    delete m_hiddenParent;
}

// Only the records are needed once they are read: the text (twice its UTF-8 size) goes to the reader,
// which lets it go before it builds the document, the document (ten times) goes once the records are
// wrapped, and the heap they took is handed back to the system rather than kept for allocations to come.
void JLJackloomProject::readProjectText(QString projectText, QString *errorMessage, int *errorLine, int *errorColumn)
{
    m_reader = std::make_unique<JLJackloomProjectXMLParser>(m_settings, std::move(projectText), errorMessage, errorLine,
                                                            errorColumn);
    // The reader's own verdict: the error out-parameters are optional, so they cannot tell us.
    if (m_reader->isValid()) {
        // The file's own version stays; the patchbays are numbered by their place in the file.
        m_properties = m_reader->projectProperties();
        const QList<JLPatchbayProperties *> records = m_reader->patchbays();
        for (JLPatchbayProperties *record : records)
            patchbayAdd(new JLPatchbay(m_settings, record, nullptr), -1);
    }
    m_reader->releaseDocument();
    JLPlatform::releaseFreeMemory();
}

void JLJackloomProject::closeProject()
{
    orderChildrenLastFirst();
    while (!m_patchbays.isEmpty())
        patchbayRemove(m_patchbays.last());
}

// Qt finds a child it deletes by a search from the front of its parent's children, and closing
// deletes the patchbays last first: in the order they were added, that is one whole search per
// patchbay. Put in the order they will go, each is found at once. They stay our children throughout,
// so a project deleted before the deferred deletes run still takes them with it.
void JLJackloomProject::orderChildrenLastFirst()
{
    if (m_patchbays.size() < 2)
        return;
    const QSet<QObject *> listed(m_patchbays.cbegin(), m_patchbays.cend());
    QSet<QObject *> detached;
    const QObjectList before = children();
    for (QObject *child : before) {
        if (listed.contains(child)) {
            child->setParent(nullptr);
            detached.insert(child);
        }
    }
    for (auto it = m_patchbays.crbegin(); it != m_patchbays.crend(); ++it) {
        if (detached.contains(*it))
            (*it)->setParent(this);
    }
}

JLJackloomProjectProperties JLJackloomProject::projectProperties() const
{
    return m_properties;
}

void JLJackloomProject::setProjectProperties(const JLJackloomProjectProperties &properties)
{
    m_properties = properties;
}

QVersionNumber JLJackloomProject::versionNumber() const
{
    return m_properties.versionNumber;
}

QString JLJackloomProject::projectName() const
{
    return m_properties.projectName;
}

void JLJackloomProject::setProjectName(const QString &projectName)
{
    m_properties.projectName = projectName;
}

QString JLJackloomProject::projectLocation() const
{
    return m_properties.projectLocation;
}

void JLJackloomProject::setProjectLocation(const QString &projectLocation)
{
    m_properties.projectLocation = projectLocation;
}

QString JLJackloomProject::clientName() const
{
    return m_properties.clientName;
}

void JLJackloomProject::setClientName(const QString &clientName)
{
    m_properties.clientName = clientName;
}

QString JLJackloomProject::clientNumber() const
{
    return m_properties.clientNumber;
}

void JLJackloomProject::setClientNumber(const QString &clientNumber)
{
    m_properties.clientNumber = clientNumber;
}

QString JLJackloomProject::clientEmail() const
{
    return m_properties.clientEmail;
}

void JLJackloomProject::setClientEmail(const QString &clientEmail)
{
    m_properties.clientEmail = clientEmail;
}

QString JLJackloomProject::address() const
{
    return m_properties.address;
}

void JLJackloomProject::setAddress(const QString &address)
{
    m_properties.address = address;
}

QString JLJackloomProject::revision() const
{
    return m_properties.revision;
}

void JLJackloomProject::setRevision(const QString &revision)
{
    m_properties.revision = revision;
}

QString JLJackloomProject::notes() const
{
    return m_properties.notes;
}

void JLJackloomProject::setNotes(const QString &notes)
{
    m_properties.notes = notes;
}

JLJackloomProject *JLJackloomProject::newProjectDialogStatic(JLJackloomSettings *settings, QWidget *parent)
{
    DialogProjectProperties dialog(settings, nullptr, parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return new JLJackloomProject(settings, dialog.projectProperties(), parent);
}

bool JLJackloomProject::newProjectDialog(QWidget *parent)
{
    JLJackloomProject *project = newProjectDialogStatic(m_settings, parent);
    if (!project)
        return false;
    setProjectProperties(project->projectProperties());
    project->deleteLater();
    return true;
}

bool JLJackloomProject::editProjectDialog(QWidget *parent)
{
    DialogProjectProperties dialog(m_settings, this, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setProjectProperties(dialog.projectProperties());
    return true;
}

QString JLJackloomProject::saveProjectToXml() const
{
    const JLJackloomProjectXMLCreator creator(m_settings, m_properties, m_patchbays);
    return creator.getXml();
}
