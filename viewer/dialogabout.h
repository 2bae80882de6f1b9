// The About box: the edition's name and version, a notice, a link to the maker's web site when the build
// has one, and in the full edition the template counts of the store, taken once when it opens.
#ifndef DIALOGABOUT_H
#define DIALOGABOUT_H

#include <QDialog>
#include <QString>

class JLJackloomSettings;
class JLJackloomTemplates;

namespace Ui {
class DialogAbout;
}

class DialogAbout : public QDialog
{
    Q_OBJECT
public:
    // templates may be null in the Viewer edition, which shows no template counts.
    DialogAbout(JLJackloomSettings *settings, JLJackloomTemplates *templates, QWidget *parent);
    ~DialogAbout() override;

private slots:
    void on_pushButtonOK_clicked();
    void on_pushButtonChangelog_clicked();
    void on_label_4_linkActivated(const QString &link);

private:
    void showWebsiteLink();
    void showTemplateCounts();
    void openWebsite();

    Ui::DialogAbout *m_ui;
    JLJackloomSettings *m_settings;
    JLJackloomTemplates *m_templates;
};

#endif // DIALOGABOUT_H
