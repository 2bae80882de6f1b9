#include "dialogprojectproperties.h"
#include "ui_dialogprojectproperties.h"

#include "jljackloomproject.h"
#include "jljackloomsettings.h"

DialogProjectProperties::DialogProjectProperties(JLJackloomSettings *settings, JLJackloomProject *project,
                                                 QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogProjectProperties)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(size());
    if (project)
        fillFromProject(project);
    else
        m_versionNumber = settings->versionProjectFile();
}

DialogProjectProperties::~DialogProjectProperties()
{
    delete ui;
}

void DialogProjectProperties::fillFromProject(const JLJackloomProject *project)
{
    m_versionNumber = project->versionNumber();
    ui->lineEditProjectName->setText(project->projectName());
    ui->lineEditProjectLocation->setText(project->projectLocation());
    ui->lineEditClientName->setText(project->clientName());
    ui->lineEditClientNumber->setText(project->clientNumber());
    ui->lineEditClientEmail->setText(project->clientEmail());
    ui->textEditAddress->setPlainText(project->address());
    ui->lineEditRevision->setText(project->revision());
    ui->textEditNotes->setPlainText(project->notes());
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
    return ui->lineEditProjectName->text();
}

QString DialogProjectProperties::projectLocation() const
{
    return ui->lineEditProjectLocation->text();
}

QString DialogProjectProperties::clientName() const
{
    return ui->lineEditClientName->text();
}

QString DialogProjectProperties::clientNumber() const
{
    return ui->lineEditClientNumber->text();
}

QString DialogProjectProperties::clientEmail() const
{
    return ui->lineEditClientEmail->text();
}

QString DialogProjectProperties::address() const
{
    return ui->textEditAddress->toPlainText();
}

QString DialogProjectProperties::revision() const
{
    return ui->lineEditRevision->text();
}

QString DialogProjectProperties::notes() const
{
    return ui->textEditNotes->toPlainText();
}

void DialogProjectProperties::on_pushButtonCancel_clicked()
{
    reject();
}

void DialogProjectProperties::on_pushButtonOK_clicked()
{
    accept();
}
