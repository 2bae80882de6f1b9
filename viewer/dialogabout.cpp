/*
 * Fills the About box from the settings: title, name and version, and a web site link, which hides
 * itself along with the changelog button when the settings give no address. In the Viewer edition
 * the constructor returns before counting templates and hides that label and the changelog button.
 * Otherwise the counts are read once here and are never refreshed.
 */
#include "dialogabout.h"
#include "ui_dialogabout.h"

#include "jljackloomsettings.h"
#include "jljackloomtemplates.h"

#include <QDesktopServices>
#include <QUrl>

DialogAbout::DialogAbout(JLJackloomSettings *settings, JLJackloomTemplates *templates, QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogAbout)
    , m_settings(settings)
    , m_templates(templates)
{
    m_ui->setupUi(this);
    // CustomizeWindowHint drops the default title-bar buttons, leaving only the title.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowTitle(tr("About ") + settings->getJackloomName());
    m_ui->labelJackloom->setText(settings->getJackloomName() + QStringLiteral(" v")
                                 + settings->versionJackloom().toString());
    showWebsiteLink();
    if (settings->isJackloomViewer()) {
        m_ui->labelTemplates->hide();
        m_ui->pushButtonChangelog->hide();
        return;
    }
    showTemplateCounts();
}

DialogAbout::~DialogAbout()
{
    delete m_ui;
}

// A build without a maker's server has no site to link to.
void DialogAbout::showWebsiteLink()
{
    const QUrl website = m_settings->getUrlJackloomWebsite();
    if (website.isEmpty()) {
        m_ui->label_4->hide();
        m_ui->pushButtonChangelog->hide();
        return;
    }
    // The link target and the shown host are both HTML-escaped, so characters such as & or < reach
    // the label as text, not markup.
    m_ui->label_4->setText(
        QStringLiteral("<p><a href=\"%1\"><span style=\"text-decoration: underline; color:#ffffff;\">%2</span></a></p>")
            .arg(website.toString(QUrl::FullyEncoded).toHtmlEscaped(), website.host().toHtmlEscaped()));
}

void DialogAbout::showTemplateCounts()
{
    if (!m_templates) {
        m_ui->labelTemplates->hide();
        return;
    }
    // Counts wait until loading is done, and the note shown in their place is not updated later.
    if (!m_templates->getFinishedLoading()) {
        m_ui->labelTemplates->setText(tr("(Templates Haven't Finished Loading)"));
        return;
    }
    int factory = 0;
    int custom = 0;
    const auto loaded = m_templates->listFactoryTemplates();
    // Splits the loaded records by isCustom; five records with two custom ones give "Factory
    // Templates: 3 | Custom Templates: 2".
    for (const JLPatchbayProperties *record : loaded) {
        if (record->isCustom)
            ++custom;
        else
            ++factory;
    }
    m_ui->labelTemplates->setText(tr("Factory Templates: ") + QString::number(factory) + tr(" | Custom Templates: ")
                                  + QString::number(custom));
}

void DialogAbout::on_pushButtonOK_clicked()
{
    accept();
}

void DialogAbout::on_pushButtonChangelog_clicked()
{
    openWebsite();
}

// The address always comes from the settings, whatever the label's link carries.
void DialogAbout::on_label_4_linkActivated(const QString &)
{
    openWebsite();
}

void DialogAbout::openWebsite()
{
    const QUrl website = m_settings->getUrlJackloomWebsite();
    // An empty address opens nothing.
    if (!website.isEmpty())
        QDesktopServices::openUrl(website);
}
