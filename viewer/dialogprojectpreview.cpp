/*
 * Builds the patchbay preview: a list of the project's patchbays with tick boxes, option boxes
 * that copy into one print-options record, and a graphics scene rebuilt from scratch whenever a
 * tick or an option changes. refreshPreview stacks one item for each ticked row, top to bottom,
 * and the zoom radio buttons scale the view over the resulting scene rectangle. As a top-level
 * window in the Viewer edition it also gets menus, accepts dropped files and opens the path given
 * on the command line. Embedded in a parent, it keeps its button box.
 */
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
    , m_ui(new Ui::DialogProjectPreview)
    , m_settings(settings)
    , m_project(project)
{
    m_ui->setupUi(this);
    // m_view must exist before initStandaloneViewer turns off drops on it, and the scene is filled
    // before applyZoom so the zoom fits the items.
    m_view = new JLGraphicsView(this);
    m_scene = new QGraphicsScene(this);
    initWindowFlags();
    setWindowState(Qt::WindowMaximized);
    initStandaloneViewer();
    initView();
    initOptions();
    initListPatchbays();
    refreshPreview();
    applyZoom();
    // Only the Viewer edition starts the update check and reads argv; otherwise argc and argv are
    // ignored.
    if (settings->isJackloomViewer()) {
        startCheckForUpdatesThread();
        openProjectFromCommandLine(argc, argv);
    }
}

DialogProjectPreview::~DialogProjectPreview()
{
    // Stops the update check before the UI is deleted.
    stopCheckForUpdates();
    delete m_ui;
}

void DialogProjectPreview::initWindowFlags()
{
    // A parented window is a dialog over its owner, while a top-level one gets the full set of
    // window buttons, full screen included.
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
    // Only a top-level window in the Viewer edition becomes the standalone viewer; an embedded
    // preview keeps its button box and gets no menu.
    if (parentWidget() || !m_settings->isJackloomViewer())
        return;
    setWindowTitle(m_settings->getJackloomName());
    setAcceptDrops(true);
    // Drops over the preview must fall through to the window; the view would take them otherwise.
    m_view->setAcceptDrops(false);
    m_view->viewport()->setAcceptDrops(false);
    // The menu bar takes the button box's place.
    m_ui->buttonBox->hide();
    m_menuBar = new QMenuBar(this);
    m_ui->verticalLayoutMain->setMenuBar(m_menuBar);
    initMenuFile();
    initMenuHelp();
}

void DialogProjectPreview::initMenuFile()
{
    m_menuFile = m_menuBar->addMenu(tr("&File"));
    m_actionOpen = m_menuFile->addAction(QIcon(":/icons/toolbar/openProject"), tr("&Open..."));
    m_actionOpen->setShortcut(QKeySequence::Open);
    connect(m_actionOpen, &QAction::triggered, this, &DialogProjectPreview::actionOpen_clicked);
    m_menuFile->addSeparator();
    m_actionExportImage = m_menuFile->addAction(QIcon(":/icons/toolbar/filePNG"), tr("Export to &Image..."));
    // The export menu items reuse the toolbar buttons' slots.
    connect(m_actionExportImage, &QAction::triggered, this, &DialogProjectPreview::on_toolButtonExportImage_clicked);
    m_actionExportExcel = m_menuFile->addAction(QIcon(":/icons/toolbar/fileXLS"), tr("Export to E&xcel..."));
    connect(m_actionExportExcel, &QAction::triggered, this, &DialogProjectPreview::on_toolButtonExportExcel_clicked);
    m_actionExportPDF = m_menuFile->addAction(QIcon(":/icons/toolbar/filePDF"), tr("&Export to PDF..."));
    connect(m_actionExportPDF, &QAction::triggered, this, &DialogProjectPreview::on_toolButtonExportPDF_clicked);
    m_menuFile->addSeparator();
    m_actionPrint = m_menuFile->addAction(QIcon(":/icons/toolbar/print"), tr("&Print..."));
    m_actionPrint->setShortcut(QKeySequence::Print);
    connect(m_actionPrint, &QAction::triggered, this, &DialogProjectPreview::actionPrint_clicked);
    m_menuFile->addSeparator();
    m_actionQuit = m_menuFile->addAction(QIcon(":/icons/toolbar/exit"), tr("&Quit"));
    m_actionQuit->setShortcut(QKeySequence::Quit);
    connect(m_actionQuit, &QAction::triggered, qApp, &QCoreApplication::quit);
    // The project actions stay disabled until a project is held.
    setProjectActionsEnabled(false);
}

void DialogProjectPreview::initView()
{
    m_view->setScene(m_scene);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setBackgroundBrush(QBrush(Qt::white, Qt::SolidPattern));
    m_view->setAttribute(Qt::WA_AcceptTouchEvents, false);
    m_view->setAttribute(Qt::WA_TouchPadAcceptSingleTouchEvents, false);
    m_ui->verticalLayoutPreview->addWidget(m_view);
}

// Only a project that is actually held can be printed or exported from the menu.
void DialogProjectPreview::setProjectActionsEnabled(bool enabled)
{
    // Skips null actions, so a call made without the menu does nothing.
    for (QAction *action : {m_actionExportImage, m_actionExportPDF, m_actionExportExcel, m_actionPrint}) {
        if (action)
            action->setEnabled(enabled);
    }
}

void DialogProjectPreview::initOptions()
{
    m_ui->checkBoxShowTitles->setChecked(m_options.showTitles);
    m_ui->checkBoxShowSockets->setChecked(m_options.showSockets);
    m_ui->checkBoxShowSocketsLabels->setChecked(m_options.showSocketsLabels);
    m_ui->checkBoxShowNotes->setChecked(m_options.showNotes);
    // The labels box starts enabled whatever Sockets shows; on_checkBoxShowSockets_clicked keeps
    // it in step from then on.
    m_ui->checkBoxShowSocketsLabels->setEnabled(true);
}

void DialogProjectPreview::storeOption(bool &option, const QCheckBox *box)
{
    // Copies the box into the options record and rebuilds, leaving the current zoom as it is.
    option = box->isChecked();
    refreshPreview();
}

void DialogProjectPreview::on_checkBoxShowTitles_clicked()
{
    storeOption(m_options.showTitles, m_ui->checkBoxShowTitles);
}

void DialogProjectPreview::on_checkBoxShowSockets_clicked()
{
    // Only the labels box's enabled state follows Sockets; its own option keeps its value.
    m_ui->checkBoxShowSocketsLabels->setEnabled(m_ui->checkBoxShowSockets->isChecked());
    storeOption(m_options.showSockets, m_ui->checkBoxShowSockets);
}

void DialogProjectPreview::on_checkBoxShowSocketsLabels_clicked()
{
    storeOption(m_options.showSocketsLabels, m_ui->checkBoxShowSocketsLabels);
}

void DialogProjectPreview::on_checkBoxShowNormalling_clicked()
{
    storeOption(m_options.showNormalling, m_ui->checkBoxShowNormalling);
}

void DialogProjectPreview::on_checkBoxShowNotes_clicked()
{
    storeOption(m_options.showNotes, m_ui->checkBoxShowNotes);
}

void DialogProjectPreview::on_checkBoxShowBorders_clicked()
{
    storeOption(m_options.showBorders, m_ui->checkBoxShowBorders);
}

void DialogProjectPreview::on_checkBoxShowEmptyFrame_clicked()
{
    storeOption(m_options.showEmptyFrame, m_ui->checkBoxShowEmptyFrame);
}

void DialogProjectPreview::initListPatchbays()
{
    m_ui->listWidgetPatchbays->clear();
    if (!m_project)
        return;
    const QList<JLPatchbay *> patchbays = m_project->listPatchbays();
    for (int i = 0; i < patchbays.size(); ++i) {
        // Filled before it joins the list, so building the list does not rebuild the preview each time.
        auto *item = new QListWidgetItem(QString::number(patchbays[i]->orderNumber()) + QStringLiteral(" - ")
                                         + patchbays[i]->patchName());
        // Stores the patchbay's index in listPatchbays, so refreshPreview can map a row back to
        // its patchbay.
        item->setData(Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every row starts ticked.
        item->setCheckState(Qt::Checked);
        m_ui->listWidgetPatchbays->addItem(item);
    }
}

void DialogProjectPreview::on_listWidgetPatchbays_itemChanged(QListWidgetItem *)
{
    // Any change to a row, not only its tick, rebuilds the whole preview.
    refreshPreview();
}

void DialogProjectPreview::clearPreview()
{
    for (JLGraphicsItemPatchbay *item : std::as_const(m_items)) {
        // Removed from the scene before deletion; m_items holds only the patchbay items this class
        // made.
        m_scene->removeItem(item);
        delete item;
    }
    m_items.clear();
}

void DialogProjectPreview::refreshPreview()
{
    clearPreview();
    if (!m_project)
        return;
    // Items are stacked from y 2 with a 10 mm gap; at 96 dpi the gap is about 37.8, so heights of
    // 300 and 200 give tops at 2 and 339.8.
    const double dpi = screen()->logicalDotsPerInch();
    const double gap = JLGraphicsItemPatchbay::pixelsPerMillimetre(dpi) * 10.0;
    double y = 2.0;
    const QList<JLPatchbay *> patchbays = m_project->listPatchbays();
    // Rows-before counts are fetched once for all patchbays instead of once for each item.
    const QHash<JLPatchbay *, int> rowsBefore = m_project->getTotalNumberOfRowsUntilEachPatchbay();
    for (int row = 0; row < m_ui->listWidgetPatchbays->count(); ++row) {
        const QListWidgetItem *entry = m_ui->listWidgetPatchbays->item(row);
        // An unticked row adds neither an item nor a gap.
        if (entry->checkState() != Qt::Checked)
            continue;
        JLPatchbay *patchbay = patchbays.at(entry->data(Qt::UserRole).toInt());
        auto *item = new JLGraphicsItemPatchbay(m_settings, patchbay, m_options, dpi, rowsBefore.value(patchbay));
        item->setPos(0.0, y);
        m_scene->addItem(item);
        m_items.append(item);
        y += item->boundingRect().height() + gap;
    }
    // Pads the items' bounds by 10 on each side; the zoom methods fit to this rectangle.
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-10.0, -10.0, 10.0, 10.0));
}

// After a rebuild the window started itself; option clicks and ticks leave the zoom alone.
void DialogProjectPreview::applyZoom()
{
    if (m_ui->radioButtonZoomActualSize->isChecked())
        zoomActualSize();
    else if (m_ui->radioButtonZoomFitAll->isChecked())
        zoomFitAll();
    else if (m_ui->radioButtonZoomFitWidth->isChecked())
        zoomFitWidth();
}

void DialogProjectPreview::zoomActualSize()
{
    m_view->resetTransform();
}

void DialogProjectPreview::zoomFitAll()
{
    // KeepAspectRatio uses one scale for both axes.
    m_view->fitInView(m_view->sceneRect(), Qt::KeepAspectRatio);
}

void DialogProjectPreview::zoomFitWidth()
{
    // A one-unit-high strip of the scene's full width is fitted, so with the aspect ratio kept,
    // the width alone sets the scale.
    m_view->fitInView(QRectF(0.0, 0.0, m_view->sceneRect().width(), 1.0), Qt::KeepAspectRatio);
}

void DialogProjectPreview::on_radioButtonZoomActualSize_toggled(bool checked)
{
    // toggled also fires for the button losing the check; only the button gaining it zooms.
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
