/*
 * Declares the preview window tests, grouped as opening, preview and toolbar, which share the
 * settings pointer, a temporary folder and two project strings.
 */
#ifndef TST_PREVIEWWINDOW_H
#define TST_PREVIEWWINDOW_H

#include <QObject>
#include <QTemporaryDir>

class JLJackloomSettings;

class TestPreviewWindow : public QObject
{
    Q_OBJECT

public:
    explicit TestPreviewWindow(JLJackloomSettings *settings);

private slots:
    void initTestCase();

    // Opening
    void opensByEachRoad_data();
    void opensByEachRoad();
    void missingCommandLineFileOpensEmpty();
    void secondProjectReplacesFirst();
    void failedOpenShowsMessage_data();
    void failedOpenShowsMessage();

    // Preview
    void tickRebuildsPreview();
    void optionReachesItems_data();
    void optionReachesItems();
    void socketsOffDisablesSocketsLabels();
    void zoomButtonsSetTransform();
    void escapeDoesNotClose();
    void printRoadRunsPrintDialog();

    // Toolbar
    void toolbarRowsLineUp_data();
    void toolbarRowsLineUp();
    void longPatchbayNamesFitTheList();

private:
    JLJackloomSettings *settings;
    // A QTemporaryDir removes its folder when destroyed, so the folder's contents last as long as
    // this test object.
    QTemporaryDir folder;
    QString fullProject;
    QString otherProject;
};

#endif // TST_PREVIEWWINDOW_H
