#include "dialogprojectpreview.h"
#include "ui_dialogprojectpreview.h"

#include "jlgraphicsitempatchbay.h"
#include "jlgraphicsview.h"
#include "jljackloomproject.h"
#include "jljackloomsettings.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsScene>
#include <QIcon>
#include <QKeySequence>
#include <QListWidgetItem>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

DialogProjectPreview::DialogProjectPreview(JLJackloomSettings *settings, JLJackloomProject *project, int argc,
                                           char **argv, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogProjectPreview)
    , settings(settings)
    , project(project)
{
    ui->setupUi(this);
    view = new JLGraphicsView(this);
    scene = new QGraphicsScene(this);
    initWindowFlags();
    setWindowState(Qt::WindowMaximized);
    initStandaloneViewer();
    initView();
    initOptions();
    initListPatchbays();
    refreshPreview();
    applyZoom();
    if (settings->isJackloomViewer()) {
        startCheckForUpdatesThread();
        openProjectFromCommandLine(argc, argv);
    }
}

DialogProjectPreview::~DialogProjectPreview()
{
    stopCheckForUpdates();
    delete ui;
}

void DialogProjectPreview::initWindowFlags()
{
    if (parentWidget()) {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowCloseButtonHint);
        return;
    }
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint);
}

void DialogProjectPreview::initStandaloneViewer()
{
    if (parentWidget() || !settings->isJackloomViewer())
        return;
    setWindowTitle(settings->getJackloomName());
    setAcceptDrops(true);
    // Drops over the preview must fall through to the window; the view would take them otherwise.
    view->setAcceptDrops(false);
    view->viewport()->setAcceptDrops(false);
    ui->buttonBox->hide();
    menuBar = new QMenuBar(this);
    ui->verticalLayoutMain->setMenuBar(menuBar);
    initMenuFile();
    initMenuHelp();
}

void DialogProjectPreview::initMenuFile()
{
    menuFile = menuBar->addMenu(tr("&File"));
    actionOpen = menuFile->addAction(QIcon(":/icons/toolbar/openProject"), tr("&Open..."));
    actionOpen->setShortcut(QKeySequence::Open);
    connect(actionOpen, &QAction::triggered, this, &DialogProjectPreview::actionOpen_clicked);
    menuFile->addSeparator();
    actionExportImage = menuFile->addAction(QIcon(":/icons/toolbar/filePNG"), tr("Export to &Image..."));
    connect(actionExportImage, &QAction::triggered, this, &DialogProjectPreview::on_toolButtonExportImage_clicked);
    actionExportExcel = menuFile->addAction(QIcon(":/icons/toolbar/fileXLS"), tr("Export to E&xcel..."));
    connect(actionExportExcel, &QAction::triggered, this, &DialogProjectPreview::on_toolButtonExportExcel_clicked);
    actionExportPDF = menuFile->addAction(QIcon(":/icons/toolbar/filePDF"), tr("&Export to PDF..."));
    connect(actionExportPDF, &QAction::triggered, this, &DialogProjectPreview::on_toolButtonExportPDF_clicked);
    menuFile->addSeparator();
    actionPrint = menuFile->addAction(QIcon(":/icons/toolbar/print"), tr("&Print..."));
    actionPrint->setShortcut(QKeySequence::Print);
    connect(actionPrint, &QAction::triggered, this, &DialogProjectPreview::actionPrint_clicked);
    menuFile->addSeparator();
    actionQuit = menuFile->addAction(QIcon(":/icons/toolbar/exit"), tr("&Quit"));
    actionQuit->setShortcut(QKeySequence::Quit);
    connect(actionQuit, &QAction::triggered, qApp, &QCoreApplication::quit);
    setProjectActionsEnabled(false);
}

void DialogProjectPreview::initView()
{
    view->setScene(scene);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setBackgroundBrush(QBrush(Qt::white, Qt::SolidPattern));
    view->setAttribute(Qt::WA_AcceptTouchEvents, false);
    view->setAttribute(Qt::WA_TouchPadAcceptSingleTouchEvents, false);
    ui->verticalLayoutPreview->addWidget(view);
}

// Only a project that is actually held can be printed or exported from the menu.
void DialogProjectPreview::setProjectActionsEnabled(bool enabled)
{
    for (QAction *action : {actionExportImage, actionExportPDF, actionExportExcel, actionPrint}) {
        if (action)
            action->setEnabled(enabled);
    }
}

void DialogProjectPreview::initOptions()
{
    ui->checkBoxShowTitles->setChecked(options.showTitles);
    ui->checkBoxShowSockets->setChecked(options.showSockets);
    ui->checkBoxShowSocketsLabels->setChecked(options.showSocketsLabels);
    ui->checkBoxShowNotes->setChecked(options.showNotes);
    ui->checkBoxShowSocketsLabels->setEnabled(true);
}

void DialogProjectPreview::storeOption(bool &option, const QCheckBox *box)
{
    option = box->isChecked();
    refreshPreview();
}

void DialogProjectPreview::on_checkBoxShowTitles_clicked()
{
    storeOption(options.showTitles, ui->checkBoxShowTitles);
}

void DialogProjectPreview::on_checkBoxShowSockets_clicked()
{
    ui->checkBoxShowSocketsLabels->setEnabled(ui->checkBoxShowSockets->isChecked());
    storeOption(options.showSockets, ui->checkBoxShowSockets);
}

void DialogProjectPreview::on_checkBoxShowSocketsLabels_clicked()
{
    storeOption(options.showSocketsLabels, ui->checkBoxShowSocketsLabels);
}

void DialogProjectPreview::on_checkBoxShowNormalling_clicked()
{
    storeOption(options.showNormalling, ui->checkBoxShowNormalling);
}

void DialogProjectPreview::on_checkBoxShowNotes_clicked()
{
    storeOption(options.showNotes, ui->checkBoxShowNotes);
}

void DialogProjectPreview::on_checkBoxShowBorders_clicked()
{
    storeOption(options.showBorders, ui->checkBoxShowBorders);
}

void DialogProjectPreview::on_checkBoxShowEmptyFrame_clicked()
{
    storeOption(options.showEmptyFrame, ui->checkBoxShowEmptyFrame);
}

void DialogProjectPreview::initListPatchbays()
{
    ui->listWidgetPatchbays->clear();
    if (!project)
        return;
    const QList<JLPatchbay *> patchbays = project->listPatchbays();
    for (int i = 0; i < patchbays.size(); ++i) {
        // Filled before it joins the list, so building the list does not rebuild the preview each time.
        auto *item = new QListWidgetItem(QString::number(patchbays[i]->orderNumber()) + QStringLiteral(" - ")
                                         + patchbays[i]->patchName());
        item->setData(Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        ui->listWidgetPatchbays->addItem(item);
    }
}

void DialogProjectPreview::on_listWidgetPatchbays_itemChanged(QListWidgetItem *)
{
    refreshPreview();
}

void DialogProjectPreview::clearPreview()
{
    for (JLGraphicsItemPatchbay *item : std::as_const(items)) {
        scene->removeItem(item);
        delete item;
    }
    items.clear();
}

void DialogProjectPreview::refreshPreview()
{
    clearPreview();
    if (!project)
        return;
    const double dpi = screen()->logicalDotsPerInch();
    const double gap = JLGraphicsItemPatchbay::pixelsPerMillimetre(dpi) * 10.0;
    double y = 2.0;
    const QList<JLPatchbay *> patchbays = project->listPatchbays();
    const QHash<JLPatchbay *, int> rowsBefore = project->getTotalNumberOfRowsUntilEachPatchbay();
    for (int row = 0; row < ui->listWidgetPatchbays->count(); ++row) {
        const QListWidgetItem *entry = ui->listWidgetPatchbays->item(row);
        if (entry->checkState() != Qt::Checked)
            continue;
        JLPatchbay *patchbay = patchbays.at(entry->data(Qt::UserRole).toInt());
        auto *item = new JLGraphicsItemPatchbay(settings, patchbay, options, dpi, rowsBefore.value(patchbay));
        item->setPos(0.0, y);
        scene->addItem(item);
        items.append(item);
        y += item->boundingRect().height() + gap;
    }
    scene->setSceneRect(scene->itemsBoundingRect().adjusted(-10.0, -10.0, 10.0, 10.0));
}

// After a rebuild the window started itself; option clicks and ticks leave the zoom alone.
void DialogProjectPreview::applyZoom()
{
    if (ui->radioButtonZoomActualSize->isChecked())
        zoomActualSize();
    else if (ui->radioButtonZoomFitAll->isChecked())
        zoomFitAll();
    else if (ui->radioButtonZoomFitWidth->isChecked())
        zoomFitWidth();
}

void DialogProjectPreview::zoomActualSize()
{
    view->resetTransform();
}

void DialogProjectPreview::zoomFitAll()
{
    view->fitInView(view->sceneRect(), Qt::KeepAspectRatio);
}

void DialogProjectPreview::zoomFitWidth()
{
    view->fitInView(QRectF(0.0, 0.0, view->sceneRect().width(), 1.0), Qt::KeepAspectRatio);
}

void DialogProjectPreview::on_radioButtonZoomActualSize_toggled(bool checked)
{
    if (checked)
        zoomActualSize();
}

void DialogProjectPreview::on_radioButtonZoomFitAll_toggled(bool checked)
{
    if (checked)
        zoomFitAll();
}

void DialogProjectPreview::on_radioButtonZoomFitWidth_toggled(bool checked)
{
    if (checked)
        zoomFitWidth();
}
