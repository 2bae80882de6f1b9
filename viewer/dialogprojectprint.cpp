/*
 * A print dialog that builds a printer for the entry chosen in the printer list and shows a
 * preview of it. Entry 0 is a PDF writer; the rest are the system's printers. A change of printer
 * or page size replaces the printer with a new one, applies page size, orientation and margins,
 * and puts a new QPrintPreviewWidget in place of the old one. That widget asks generatePreview to
 * paint and reports its page count back to the page-range spin boxes. Every printer made is kept
 * in printers until deleteAllPrinters or the destructor deletes it.
 */
#include "dialogprojectprint.h"
#include "ui_dialogprojectprint.h"

#include "jlcomboboxdelegate.h"
#include "jlgraphicsitempatchbay.h"
#include "jljackloomcommon.h"
#include "jljackloomsettings.h"
#include "jlpathdialog.h"

#include <QGraphicsScene>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// Always the first printer entry: isPdfEntrySelected goes by index 0, not by this text.
const QString pdfPrinterName = QStringLiteral("Jackloom PDF Printer");
constexpr int comboItemHeight = 20;

// Gives every item of a combo box the box's current width and a height of comboItemHeight.
void setItemsSize(QComboBox *box)
{
    JLJackloomCommon::setQComboBoxItemsSize(box, QSize(box->width(), comboItemHeight));
}

} // namespace

DialogProjectPrint::DialogProjectPrint(JLJackloomSettings *settings, JLJackloomProject *project,
                                       const JLGraphicsPrintOptions &options, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogProjectPrint)
    , settings(settings)
    , project(project)
    , scene(new QGraphicsScene(this))
    , printOptions(options)
{
    ui->setupUi(this);
    // Turns the dialog into a window the user can minimize and maximize.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    initOptions();
    initListPatchbays();
    initPageInfo();
    ui->comboBoxDuplexMode->setItemDelegate(new JLComboBoxDelegate(this));
    // Item sizes come from each box's width, so this runs after setupUi has given the boxes their
    // size.
    for (QComboBox *box : {ui->comboBoxDuplexMode, ui->comboBoxPrinters, ui->comboBoxPageInfoUnits})
        setItemsSize(box);

    listPrinters();
    // Choosing the default size only builds the printer when it changed the current size.
    if (!previewWidget) {
        createNewPrinter();
        setPrinterPageSize(ui->comboBoxPageSize->currentText());
        createPrintPreviewWidget();
    }
}

// The preview is deleted before the printers it paints on.
DialogProjectPrint::~DialogProjectPrint()
{
    delete ui;
    delete previewWidget;
    qDeleteAll(printers);
}

JLGraphicsPrintOptions DialogProjectPrint::getPrintOptions() const
{
    return printOptions;
}

void DialogProjectPrint::listPrinters()
{
    const QSignalBlocker blocker(ui->comboBoxPrinters);
    ui->comboBoxPrinters->addItem(pdfPrinterName);
    ui->comboBoxPrinters->addItems(QPrinterInfo::availablePrinterNames());
    // Two or more entries mean at least one system printer besides the PDF entry.
    const bool hasRealPrinter = ui->comboBoxPrinters->count() >= 2;
    ui->pushButtonPrint->setEnabled(hasRealPrinter);
    if (hasRealPrinter) {
        // If the system's default printer is not in the list, the PDF entry stays current.
        const int index = ui->comboBoxPrinters->findText(QPrinterInfo::defaultPrinterName());
        if (index >= 0)
            ui->comboBoxPrinters->setCurrentIndex(index);
    }
    populatePageSizes(ui->comboBoxPrinters->currentText());
}

bool DialogProjectPrint::isPdfEntrySelected() const
{
    return ui->comboBoxPrinters->currentIndex() == 0;
}

QPageLayout::Orientation DialogProjectPrint::chosenOrientation() const
{
    return ui->radioButtonOrientationLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void DialogProjectPrint::populatePageSizes(const QString &printerName)
{
    QString defaultSize;
    {
        const QSignalBlocker blocker(ui->comboBoxPageSize);
        ui->comboBoxPageSize->clear();
        pageSizes.clear();
        // The PDF entry has no default page size, so defaultSize stays empty.
        if (isPdfEntrySelected()) {
            pageSizes = JLJackloomCommon::standardPageSizes();
        } else {
            const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
            // With an unknown printer the page-size combo stays empty and its item sizes are not
            // set.
            if (info.isNull())
                return;
            pageSizes = info.supportedPageSizes();
            defaultSize = info.defaultPageSize().name();
        }
        for (const QPageSize &size : std::as_const(pageSizes)) {
            // Invalid sizes are skipped, so combo rows and pageSizes need not line up.
            // setPrinterPageSize therefore looks a size up by name, not by index.
            if (size.isValid())
                ui->comboBoxPageSize->addItem(size.name());
        }
    }
    // Runs after the blocker is gone: if the index changes, currentTextChanged fires and the
    // printer and preview are rebuilt.
    if (!pageSizes.isEmpty()) {
        const int index = ui->comboBoxPageSize->findText(defaultSize);
        if (index >= 0)
            ui->comboBoxPageSize->setCurrentIndex(index);
    }
    setItemsSize(ui->comboBoxPageSize);
}

void DialogProjectPrint::on_comboBoxPrinters_currentTextChanged(const QString &name)
{
    // Printing is offered only for a system printer; the PDF entry uses the PDF button.
    ui->pushButtonPrint->setEnabled(!isPdfEntrySelected());
    populatePageSizes(name);
    populatePrinterConfiguration();
    createNewPrinter();
    setPrinterPageSize(ui->comboBoxPageSize->currentText());
    createPrintPreviewWidget();
}

void DialogProjectPrint::on_comboBoxPageSize_currentTextChanged(const QString &name)
{
    createNewPrinter();
    setPrinterPageSize(name);
    createPrintPreviewWidget();
}

void DialogProjectPrint::populatePrinterConfiguration()
{
    if (isPdfEntrySelected())
        return;
    const QPrinterInfo info = QPrinterInfo::printerInfo(ui->comboBoxPrinters->currentText());
    auto *model = qobject_cast<QStandardItemModel *>(ui->comboBoxDuplexMode->model());
    if (info.isNull() || !model)
        return;
    const QList<QPrinter::DuplexMode> supported = info.supportedDuplexModes();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        // The row number is cast to a duplex mode, so the combo's rows must be in the enum's
        // order. For example, row 1 is only enabled if the printer supports
        // QPrinter::DuplexLongSide.
        const bool enabled = supported.contains(static_cast<QPrinter::DuplexMode>(row));
        item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    }
    // Uses the same row-equals-enum mapping to select the printer's default duplex mode.
    ui->comboBoxDuplexMode->setCurrentIndex(info.defaultDuplexMode());
}

void DialogProjectPrint::on_comboBoxDuplexMode_currentIndexChanged(int index)
{
    // Before the first printer is built there is nothing to set.
    if (printer)
        printer->setDuplex(static_cast<QPrinter::DuplexMode>(index));
}

void DialogProjectPrint::createNewPrinter()
{
    const QString name = ui->comboBoxPrinters->currentText();
    if (name.isEmpty())
        return;
    // Only the preview is removed here; the old printer stays in printers, because the preview
    // deleted later may still use it.
    clearPreviewAndPrinter();
    if (isPdfEntrySelected()) {
        printer = new QPrinter(QPrinter::ScreenResolution);
        // The pseudo-printer is a PDF writer, never the system's default printer in disguise.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printers.append(printer);
        // The PDF writer has no page size of its own, so the chosen size is applied at once.
        setPrinterPageSize(ui->comboBoxPageSize->currentText());
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return;
        // ScreenResolution keeps the printer's resolution at the screen's, as for the PDF writer.
        printer = new QPrinter(info, QPrinter::ScreenResolution);
        printers.append(printer);
    }
    printer->setPageOrientation(chosenOrientation());
    updatePageOrientationIcon();
    setPrinterPageMagins(false);
}

void DialogProjectPrint::setPrinterPageSize(const QString &pageSizeName)
{
    if (!printer)
        return;
    const auto found = std::find_if(pageSizes.cbegin(), pageSizes.cend(),
                                    [&pageSizeName](const QPageSize &size) { return size.name() == pageSizeName; });
    // A name not in pageSizes leaves the printer's page size as it was.
    if (found == pageSizes.cend())
        return;
    printer->setPageSize(*found);
    printer->setPageOrientation(chosenOrientation());
    // Single-row mode uses the whole sheet: full-page mode with zero margins, so the label strip
    // can reach the paper's edges.
    if (ui->radioButtonModeSingleRow->isChecked()) {
        QPageLayout labelLayout(*found, printer->pageLayout().orientation(), QMarginsF(), QPageLayout::Point,
                                QMarginsF());
        labelLayout.setMode(QPageLayout::FullPageMode);
        printer->setPageLayout(labelLayout);
    }
    setMarginEditorsMaximum();
    setPageMinimumMargins();
    setPageMarginEditorsValues();
    updatePageInfo();
}

void DialogProjectPrint::createPrintPreviewWidget()
{
    if (!printer || ui->comboBoxPrinters->currentText().isEmpty())
        return;
    // The preview paints onto the current printer and takes its page size and orientation from it.
    previewWidget = new QPrintPreviewWidget(printer, ui->widgetPreviewContainer);
    previewWidget->setViewMode(QPrintPreviewWidget::SinglePageView);
    if (ui->radioButtonZoomActualSize->isChecked())
        previewWidget->setZoomFactor(1.0);
    else if (ui->radioButtonZoomFitWidth->isChecked())
        previewWidget->fitToWidth();
    else
        previewWidget->fitInView();
    // paintRequested asks generatePreview to draw the pages; previewChanged brings the page range
    // up to date.
    connect(previewWidget, &QPrintPreviewWidget::paintRequested, this, &DialogProjectPrint::generatePreview);
    connect(previewWidget, &QPrintPreviewWidget::previewChanged, this, &DialogProjectPrint::previewChanged);
    ui->verticalLayoutPreview->addWidget(previewWidget);
}

void DialogProjectPrint::clearPreviewAndPrinter()
{
    if (!previewWidget)
        return;
    // A widget on its way out must neither paint nor report a page count any more.
    disconnect(previewWidget, nullptr, this, nullptr);
    ui->verticalLayoutPreview->removeWidget(previewWidget);
    // deleteLater waits for the event loop, so the widget is hidden now to keep it off screen
    // until then.
    previewWidget->hide();
    previewWidget->deleteLater();
    previewWidget = nullptr;
}

void DialogProjectPrint::deleteAllPrinters()
{
    if (previewWidget) {
        disconnect(previewWidget, nullptr, this, nullptr);
        previewWidget->deleteLater();
        previewWidget = nullptr;
    }
    // Printers made by earlier rebuilds are deleted here too, not just the current one.
    qDeleteAll(printers);
    printers.clear();
    printer = nullptr;
}

void DialogProjectPrint::refreshPreview()
{
    if (!previewWidget || !printer)
        return;
    // Limits which pages the next preview update draws to the chosen range.
    printer->setFromTo(ui->spinBoxPageFrom->value(), ui->spinBoxPageTo->value());
    previewWidget->updatePreview();
}

void DialogProjectPrint::previewChanged()
{
    // Example: with 3 pages both spin boxes get the range 1–3, From shows 1 and To shows 3. With
    // no pages both ranges are 0–0.
    const int pages = previewWidget ? previewWidget->pageCount() : 0;
    const int first = pages > 0 ? 1 : 0;
    ui->spinBoxPageFrom->setRange(first, pages);
    ui->spinBoxPageFrom->setValue(first);
    ui->spinBoxPageTo->setRange(first, pages);
    ui->spinBoxPageTo->setValue(pages);
}

void DialogProjectPrint::on_spinBoxPageTo_valueChanged(int value)
{
    // Keeps From no higher than To. Example: with 5 pages and To set to 2, From can go up to 2
    // only.
    if (previewWidget)
        ui->spinBoxPageFrom->setMaximum(std::min(previewWidget->pageCount(), value));
}

void DialogProjectPrint::on_pushButtonPrint_clicked()
{
    if (!previewWidget || !printer)
        return;
    pageFrom = ui->spinBoxPageFrom->value();
    pageTo = ui->spinBoxPageTo->value();
    // The duplex row is cast straight to QPrinter::DuplexMode, as in populatePrinterConfiguration.
    printer->setDuplex(static_cast<QPrinter::DuplexMode>(ui->comboBoxDuplexMode->currentIndex()));
    QPrintDialog dialog(printer, this);
    dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    dialog.setFromTo(pageFrom, pageTo);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The system dialog may change the range; its result replaces the spin box values.
    pageFrom = dialog.fromPage();
    pageTo = dialog.toPage();
    generatePreview(printer);
    // After printing, the preview and all printers are released before the dialog closes.
    deleteAllPrinters();
    accept();
}

void DialogProjectPrint::on_pushButtonPrintToPDF_clicked()
{
    if (!previewWidget || !printer)
        return;
    const QString fileName = JLPathDialog::getSaveFileName(
        this, QStringLiteral("Save to PDF"), settings->folderDocuments(), QStringLiteral("PDF File (*.pdf)"));
    if (fileName.isEmpty())
        return;
    // Switches the current printer to PDF output even when a system printer is chosen, so the file
    // keeps that printer's page layout.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    pageFrom = ui->spinBoxPageFrom->value();
    pageTo = ui->spinBoxPageTo->value();
    generatePreview(printer);
    deleteAllPrinters();
    accept();
}

void DialogProjectPrint::on_pushButtonClose_clicked()
{
    reject();
}
