// Small modal dialog that renames a patchbay: its name and rack name, both returned trimmed.
// Created on the stack, run with exec, read once accepted.
#ifndef DIALOGPATCHBAYRENAME_H
#define DIALOGPATCHBAYRENAME_H

#include <QDialog>
#include <QString>

namespace Ui {
class DialogPatchbayRename;
}

class DialogPatchbayRename : public QDialog
{
    Q_OBJECT

public:
    // The fields show both names as they are; only the results are trimmed.
    DialogPatchbayRename(const QString &patchName, const QString &rackName, QWidget *parent = nullptr);
    ~DialogPatchbayRename() override;

    QString patchName() const;
    QString rackName() const;

private slots:
    void on_pushButtonCancel_clicked();
    void on_pushButtonSave_clicked();

private:
    Ui::DialogPatchbayRename *m_ui;
};

#endif // DIALOGPATCHBAYRENAME_H
