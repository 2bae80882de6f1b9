// Collects the eight descriptive texts of a new or an open project; it checks nothing.
// Created on the stack, run with exec, read with projectProperties once accepted.
#ifndef DIALOGPROJECTPROPERTIES_H
#define DIALOGPROJECTPROPERTIES_H

#include "jljackloomprojectproperties.h"

#include <QDialog>
#include <QString>
#include <QVersionNumber>

namespace Ui {
class DialogProjectProperties;
}

class JLJackloomProject;
class JLJackloomSettings;

class DialogProjectProperties : public QDialog
{
    Q_OBJECT

public:
    DialogProjectProperties(JLJackloomSettings *settings, JLJackloomProject *project, QWidget *parent = nullptr);
    ~DialogProjectProperties() override;

    JLJackloomProjectProperties projectProperties() const;
    QString projectName() const;
    QString projectLocation() const;
    QString clientName() const;
    QString clientNumber() const;
    QString clientEmail() const;
    QString address() const;
    QString revision() const;
    QString notes() const;

private slots:
    void on_pushButtonCancel_clicked();
    void on_pushButtonOK_clicked();

private:
    void fillFromProject(const JLJackloomProject *project);

    Ui::DialogProjectProperties *m_ui;
    QVersionNumber m_versionNumber;
};

#endif // DIALOGPROJECTPROPERTIES_H
