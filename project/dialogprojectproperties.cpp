/*
 * Fills its fields from an existing project, or, when none is given, takes only the project-file
 * version from the settings, so a new project starts empty. The version is kept in a member rather
 * than a widget, so the user never sees or changes it and projectProperties hands it back as it
 * came in. projectProperties builds its result from whatever the widgets hold when it is called,
 * and the two button slots end the dialog through accept and reject.
 */
#include "dialogprojectproperties.h"
#include "ui_dialogprojectproperties.h"

#include "jljackloomproject.h"
#include "jljackloomsettings.h"

DialogProjectProperties::DialogProjectProperties(JLJackloomSettings *settings, JLJackloomProject *project,
                                                 QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogProjectProperties)
{
    m_ui->setupUi(this);
    // Only a title bar is asked for, with none of the usual window buttons, so the dialog is left
    // through its OK and Cancel buttons (or Escape, which QDialog treats as reject).
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // The size the form gave after setupUi becomes fixed, so the user cannot resize the laid-out
    // form.
    setFixedSize(size());
    // A null project means a new one; settings is dereferenced only in that branch, so it must be
    // valid when project is null.
    if (project)
        fillFromProject(project);
    else
        m_versionNumber = settings->versionProjectFile();
}

DialogProjectProperties::~DialogProjectProperties()
{
    delete m_ui;
}

void DialogProjectProperties::fillFromProject(const JLJackloomProject *project)
{
    // The version is taken from the project so an edit writes the file's own version back
    // unchanged.
    m_versionNumber = project->versionNumber();
    m_ui->lineEditProjectName->setText(project->projectName());
    m_ui->lineEditProjectLocation->setText(project->projectLocation());
    m_ui->lineEditClientName->setText(project->clientName());
    m_ui->lineEditClientNumber->setText(project->clientNumber());
    m_ui->lineEditClientEmail->setText(project->clientEmail());
    m_ui->textEditAddress->setPlainText(project->address());
    m_ui->lineEditRevision->setText(project->revision());
    m_ui->textEditNotes->setPlainText(project->notes());
}

JLJackloomProjectProperties DialogProjectProperties::projectProperties() const
{
    JLJackloomProjectProperties properties;
    properties.versionNumber = m_versionNumber;
    properties.projectName = projectName();
    properties.projectLocation = projectLocation();
    properties.clientName = clientName();
    properties.clientNumber = clientNumber();
    properties.clientEmail = clientEmail();
    properties.address = address();
    properties.revision = revision();
    properties.notes = notes();
    return properties;
}

QString DialogProjectProperties::projectName() const
{
    return m_ui->lineEditProjectName->text();
}

QString DialogProjectProperties::projectLocation() const
{
    return m_ui->lineEditProjectLocation->text();
}

QString DialogProjectProperties::clientName() const
{
    return m_ui->lineEditClientName->text();
}

QString DialogProjectProperties::clientNumber() const
{
    return m_ui->lineEditClientNumber->text();
}

QString DialogProjectProperties::clientEmail() const
{
    return m_ui->lineEditClientEmail->text();
}

QString DialogProjectProperties::address() const
{
    return m_ui->textEditAddress->toPlainText();
}

QString DialogProjectProperties::revision() const
{
    return m_ui->lineEditRevision->text();
}

QString DialogProjectProperties::notes() const
{
    return m_ui->textEditNotes->toPlainText();
}

void DialogProjectProperties::on_pushButtonCancel_clicked()
{
    // Reached through Qt's connect-by-name, which setupUi runs; renaming the button in the form
    // breaks the link silently.
    reject();
}

void DialogProjectProperties::on_pushButtonOK_clicked()
{
    accept();
}
