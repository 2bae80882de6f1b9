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

    JLJackloomSettings *m_settings = nullptr;
    JLPatchbayProperties *m_properties = nullptr;
    QHBoxLayout *m_stripLayout = nullptr;
    QToolButton *m_buttonMenu = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_actionRename = nullptr;
    QAction *m_actionDuplicate = nullptr;
    QAction *m_actionConfigureSockets = nullptr;
    QAction *m_actionEditProperties = nullptr;
    QAction *m_actionChangeTemplate = nullptr;
    QLabel *m_labelOrderNumber = nullptr;
    QLabel *m_labelPatchName = nullptr;
    QLabel *m_labelRackName = nullptr;
    QLabel *m_labelMake = nullptr;
    QLabel *m_labelModel = nullptr;
    QLabel *m_labelType = nullptr;
    bool m_focused = false;
    bool m_changeTemplateEnabled = false;
    QString m_sheetStrip;
    QString m_sheetStripFocused;
    QString m_sheetLabelsFocused;
    QString m_sheetLabels;
    QWidget *m_spacer = nullptr;
};

#endif // JLPATCHBAYINFOWIDGET_H
