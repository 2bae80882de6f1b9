// The Viewer's main window: opens a project file, lists its patchbays with a tick each, shows the
// ticked ones as label strips in a zoomable preview, prints and exports them.
//
// Ownership: the settings are not owned; the open project is owned and replaced projects are deleted
// later (deleteLater), since a project may still be on the call stack when a new one is opened.
// The preview items belong to the scene. GUI thread only.
#ifndef DIALOGPROJECTPREVIEW_H
#define DIALOGPROJECTPREVIEW_H

#include "jlgraphicsprintoptions.h"
#include "jljackloomserver.h"

#include <QDialog>
#include <QList>
#include <QString>

class JLGraphicsItemPatchbay;
class JLGraphicsView;
class JLJackloomProject;
class JLJackloomSettings;
class JLJackloomUpdatesController;
class JLPatchbay;
class JLPatchbayBorderStyle;
class JLPatchbayData;
class JLXlsxDocument;
class QAction;
class QCheckBox;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QGraphicsScene;
class QListWidgetItem;
class QMenu;
class QMenuBar;

namespace Ui {
class DialogProjectPreview;
}

class DialogProjectPreview : public QDialog
{
    Q_OBJECT

public:
    DialogProjectPreview(JLJackloomSettings *settings, JLJackloomProject *project, int argc, char **argv,
                         QWidget *parent = nullptr);
    ~DialogProjectPreview() override;

    void openProject(const QString &path);

protected:
    bool event(QEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void on_radioButtonZoomActualSize_toggled(bool checked);
    void on_radioButtonZoomFitAll_toggled(bool checked);
    void on_radioButtonZoomFitWidth_toggled(bool checked);
    void actionOpen_clicked();
    void actionPrint_clicked();
    void on_checkBoxShowTitles_clicked();
    void on_checkBoxShowSockets_clicked();
    void on_checkBoxShowSocketsLabels_clicked();
    void on_checkBoxShowNormalling_clicked();
    void on_checkBoxShowNotes_clicked();
    void on_checkBoxShowBorders_clicked();
    void on_checkBoxShowEmptyFrame_clicked();
    void on_listWidgetPatchbays_itemChanged(QListWidgetItem *item);

    // Update offer and About box (dialogprojectpreview_updates.cpp)
    void actionAbout_clicked();
    void handleUpdatesAvailable(bool isUpdateAvailable, JLJackloomServer::JackloomCurrentVersion currentVersion,
                                QString message);

    // Exports (dialogprojectpreview_export.cpp)
    void on_toolButtonExportImage_clicked();
    void on_toolButtonExportPDF_clicked();
    void on_toolButtonExportExcel_clicked();

private:
    void initWindowFlags();
    void initStandaloneViewer();
    void initMenuFile();
    void initView();
    void initOptions();
    void storeOption(bool &option, const QCheckBox *box);
    void initListPatchbays();
    void refreshPreview();
    void clearPreview();
    void applyZoom();
    void zoomActualSize();
    void zoomFitAll();
    void zoomFitWidth();
    void setProjectActionsEnabled(bool enabled);
    void replaceProject(const QString &path, QString text);
    void setMainWindowTitleProjectFile(const QString &path);
    void openProjectFromCommandLine(int argc, char **argv);

    // Update offer and About box (dialogprojectpreview_updates.cpp)
    void initMenuHelp();
    void startCheckForUpdatesThread();
    void stopCheckForUpdates();
    void downloadAndOpenInstaller(const JLJackloomServer::JackloomCurrentVersion &currentVersion);

    // Exports (dialogprojectpreview_export.cpp)
    void fillPatchbayDataToExcelDocument(JLXlsxDocument &document, JLPatchbayData *grid, const int &rowOffset,
                                         const int &columnOffset);
    int convertPatchbayBorderStyleToExcel(const JLPatchbayBorderStyle &style);

    Ui::DialogProjectPreview *m_ui;
    JLJackloomSettings *m_settings;
    JLJackloomProject *m_project;
    JLGraphicsView *m_view;
    QGraphicsScene *m_scene;
    QList<JLGraphicsItemPatchbay *> m_items;
    JLGraphicsPrintOptions m_options;
    QMenuBar *m_menuBar = nullptr;
    QMenu *m_menuFile = nullptr;
    QAction *m_actionOpen = nullptr;
    QAction *m_actionExportImage = nullptr;
    QAction *m_actionExportExcel = nullptr;
    QAction *m_actionExportPDF = nullptr;
    QAction *m_actionPrint = nullptr;
    QAction *m_actionQuit = nullptr;
    QMenu *m_menuHelp = nullptr;
    QAction *m_actionAbout = nullptr;
    JLJackloomUpdatesController *m_updatesController = nullptr;
};

#endif // DIALOGPROJECTPREVIEW_H
