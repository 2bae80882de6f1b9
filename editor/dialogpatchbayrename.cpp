#include "dialogpatchbayrename.h"
#include "ui_dialogpatchbayrename.h"

DialogPatchbayRename::DialogPatchbayRename(const QString &patchName, const QString &rackName, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogPatchbayRename)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    ui->lineEditPatchName->setText(patchName);
    ui->lineEditRackName->setText(rackName);
}

DialogPatchbayRename::~DialogPatchbayRename()
{
    delete ui;
}

QString DialogPatchbayRename::patchName() const
{
    return ui->lineEditPatchName->text().trimmed();
}

QString DialogPatchbayRename::rackName() const
{
    return ui->lineEditRackName->text().trimmed();
}

void DialogPatchbayRename::on_pushButtonCancel_clicked()
{
    reject();
}

void DialogPatchbayRename::on_pushButtonSave_clicked()
{
    accept();
}
