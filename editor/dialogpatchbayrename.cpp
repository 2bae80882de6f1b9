/*
 * Shows both names as given, returns them trimmed, and ends through its two buttons with reject or
 * accept. A caller should read the names after exec returns Accepted.
 */
#include "dialogpatchbayrename.h"
#include "ui_dialogpatchbayrename.h"

DialogPatchbayRename::DialogPatchbayRename(const QString &patchName, const QString &rackName, QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogPatchbayRename)
{
    m_ui->setupUi(this);
    // With CustomizeWindowHint and only the title hint, the title bar shows no close, minimise or
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_ui->lineEditPatchName->setText(patchName);
    m_ui->lineEditRackName->setText(rackName);
}

DialogPatchbayRename::~DialogPatchbayRename()
{
    // The generated Ui object is owned here. Its widgets have the dialog as parent and go with it.
    delete m_ui;
}

QString DialogPatchbayRename::patchName() const
{
    return m_ui->lineEditPatchName->text().trimmed();
}

QString DialogPatchbayRename::rackName() const
{
    return m_ui->lineEditRackName->text().trimmed();
}

void DialogPatchbayRename::on_pushButtonCancel_clicked()
{
    reject();
}

void DialogPatchbayRename::on_pushButtonSave_clicked()
{
    accept();
}
