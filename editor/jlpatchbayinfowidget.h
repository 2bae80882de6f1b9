// Info strip along the top of a patchbay editor: the patchbay menu, then the order number, name, rack
// name, make, model and type as labels. Double-clicking the name or rack name asks for a rename. It
// only emits signals; the editor acts on them. GUI thread only; the settings and the record are not
// owned, and a record that is gone (null) leaves the labels empty and the record's commands disabled.
#ifndef JLPATCHBAYINFOWIDGET_H
#define JLPATCHBAYINFOWIDGET_H

#include <QString>
#include <QWidget>

class JLJackloomSettings;
class JLPatchbayProperties;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;

class JLPatchbayInfoWidget : public QWidget
{
    Q_OBJECT
public:
    JLPatchbayInfoWidget(JLJackloomSettings *settings, JLPatchbayProperties *properties, QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Stores the record and shows it, the four names without surrounding blanks.
    void updatePatchbayProperties(JLPatchbayProperties *properties);
    // Switches between the focused and the plain look; the same value again changes nothing.
    void setFocus(const bool &on);
    void setChangeTemplateEnabled(const bool &on);

public slots:
    void menuAboutToShow();
    void menuAboutToClose();

signals:
    void renameClicked();
    void duplicateClicked();
    void configureSocketsClicked();
    void editPropertiesClicked();
    void changeTemplateClicked();

private:
    void buildMenu();
    void buildMenuButton();
    QLabel *addLabel(const QString &objectName, int width, Qt::Alignment alignment, const QString &toolTip);
    QAction *addAction(const QString &objectName, const QString &text, const QString &icon);
    void showRecord(bool trimmed);
    void applyLook();

    JLJackloomSettings *settings = nullptr;
    JLPatchbayProperties *properties = nullptr;
    QHBoxLayout *stripLayout = nullptr;
    QToolButton *buttonMenu = nullptr;
    QMenu *menu = nullptr;
    QAction *actionRename = nullptr;
    QAction *actionDuplicate = nullptr;
    QAction *actionConfigureSockets = nullptr;
    QAction *actionEditProperties = nullptr;
    QAction *actionChangeTemplate = nullptr;
    QLabel *labelOrderNumber = nullptr;
    QLabel *labelPatchName = nullptr;
    QLabel *labelRackName = nullptr;
    QLabel *labelMake = nullptr;
    QLabel *labelModel = nullptr;
    QLabel *labelType = nullptr;
    bool focused = false;
    bool changeTemplateEnabled = false;
    QString sheetStrip;
    QString sheetStripFocused;
    QString sheetLabelsFocused;
    QString sheetLabels;
    QWidget *spacer = nullptr;
};

#endif // JLPATCHBAYINFOWIDGET_H
