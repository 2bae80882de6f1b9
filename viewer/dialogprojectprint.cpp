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

const QString pdfPrinterName = QStringLiteral("Jackloom PDF Printer");
constexpr int comboItemHeight = 20;

void setItemsSize(QComboBox *box)
{
    JLJackloomCommon::setQComboBoxItemsSize(box, QSize(box->width(), comboItemHeight));
}

} // namespace

DialogProjectPrint::DialogProjectPrint(JLJackloomSettings *settings, JLJackloomProject *project,
                                       const JLGraphicsPrintOptions &options, QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogProjectPrint)
    , m_settings(settings)
    , m_project(project)
    , m_scene(new QGraphicsScene(this))
    , m_printOptions(options)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    initOptions();
    initListPatchbays();
    initPageInfo();
    m_ui->comboBoxDuplexMode->setItemDelegate(new JLComboBoxDelegate(this));
    for (QComboBox *box : {m_ui->comboBoxDuplexMode, m_ui->comboBoxPrinters, m_ui->comboBoxPageInfoUnits})
        setItemsSize(box);

    listPrinters();
    // Choosing the default size only builds the printer when it changed the current size.
    if (!m_previewWidget) {
        createNewPrinter();
        setPrinterPageSize(m_ui->comboBoxPageSize->currentText());
        createPrintPreviewWidget();
    }
}

DialogProjectPrint::~DialogProjectPrint()
{
    delete m_ui;
    delete m_previewWidget;
    qDeleteAll(m_printers);
}

JLGraphicsPrintOptions DialogProjectPrint::getPrintOptions() const
{
    return m_printOptions;
}

void DialogProjectPrint::listPrinters()
{
    const QSignalBlocker blocker(m_ui->comboBoxPrinters);
    m_ui->comboBoxPrinters->addItem(pdfPrinterName);
    m_ui->comboBoxPrinters->addItems(QPrinterInfo::availablePrinterNames());
    const bool hasRealPrinter = m_ui->comboBoxPrinters->count() >= 2;
    m_ui->pushButtonPrint->setEnabled(hasRealPrinter);
    if (hasRealPrinter) {
        const int index = m_ui->comboBoxPrinters->findText(QPrinterInfo::defaultPrinterName());
        if (index >= 0)
            m_ui->comboBoxPrinters->setCurrentIndex(index);
    }
    populatePageSizes(m_ui->comboBoxPrinters->currentText());
}

bool DialogProjectPrint::isPdfEntrySelected() const
{
    return m_ui->comboBoxPrinters->currentIndex() == 0;
}

QPageLayout::Orientation DialogProjectPrint::chosenOrientation() const
{
    return m_ui->radioButtonOrientationLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void DialogProjectPrint::populatePageSizes(const QString &printerName)
{
    QString defaultSize;
    {
        const QSignalBlocker blocker(m_ui->comboBoxPageSize);
        m_ui->comboBoxPageSize->clear();
        m_pageSizes.clear();
        if (isPdfEntrySelected()) {
            m_pageSizes = JLJackloomCommon::standardPageSizes();
        } else {
            const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
            if (info.isNull())
                return;
            m_pageSizes = info.supportedPageSizes();
            defaultSize = info.defaultPageSize().name();
        }
        for (const QPageSize &size : std::as_const(m_pageSizes)) {
            if (size.isValid())
                m_ui->comboBoxPageSize->addItem(size.name());
        }
    }
    if (!m_pageSizes.isEmpty()) {
        const int index = m_ui->comboBoxPageSize->findText(defaultSize);
        if (index >= 0)
            m_ui->comboBoxPageSize->setCurrentIndex(index);
    }
    setItemsSize(m_ui->comboBoxPageSize);
}

void DialogProjectPrint::on_comboBoxPrinters_currentTextChanged(const QString &name)
{
    m_ui->pushButtonPrint->setEnabled(!isPdfEntrySelected());
    populatePageSizes(name);
    populatePrinterConfiguration();
    createNewPrinter();
    setPrinterPageSize(m_ui->comboBoxPageSize->currentText());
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
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_ui->comboBoxPrinters->currentText());
    auto *model = qobject_cast<QStandardItemModel *>(m_ui->comboBoxDuplexMode->model());
    if (info.isNull() || !model)
        return;
    const QList<QPrinter::DuplexMode> supported = info.supportedDuplexModes();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        const bool enabled = supported.contains(static_cast<QPrinter::DuplexMode>(row));
        item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    }
    m_ui->comboBoxDuplexMode->setCurrentIndex(info.defaultDuplexMode());
}

void DialogProjectPrint::on_comboBoxDuplexMode_currentIndexChanged(int index)
{
    if (m_printer)
        m_printer->setDuplex(static_cast<QPrinter::DuplexMode>(index));
}

void DialogProjectPrint::createNewPrinter()
{
    const QString name = m_ui->comboBoxPrinters->currentText();
    if (name.isEmpty())
        return;
    clearPreviewAndPrinter();
    if (isPdfEntrySelected()) {
        m_printer = new QPrinter(QPrinter::ScreenResolution);
        // The pseudo-printer is a PDF writer, never the system's default printer in disguise.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printers.append(m_printer);
        setPrinterPageSize(m_ui->comboBoxPageSize->currentText());
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return;
        m_printer = new QPrinter(info, QPrinter::ScreenResolution);
        m_printers.append(m_printer);
    }
    m_printer->setPageOrientation(chosenOrientation());
    updatePageOrientationIcon();
    setPrinterPageMagins(false);
}

void DialogProjectPrint::setPrinterPageSize(const QString &pageSizeName)
{
    if (!m_printer)
        return;
    const auto found = std::find_if(m_pageSizes.cbegin(), m_pageSizes.cend(),
                                    [&pageSizeName](const QPageSize &size) { return size.name() == pageSizeName; });
    if (found == m_pageSizes.cend())
        return;
    m_printer->setPageSize(*found);
    m_printer->setPageOrientation(chosenOrientation());
    if (m_ui->radioButtonModeSingleRow->isChecked()) {
        QPageLayout labelLayout(*found, m_printer->pageLayout().orientation(), QMarginsF(), QPageLayout::Point,
                                QMarginsF());
        labelLayout.setMode(QPageLayout::FullPageMode);
        m_printer->setPageLayout(labelLayout);
    }
    setMarginEditorsMaximum();
    setPageMinimumMargins();
    setPageMarginEditorsValues();
    updatePageInfo();
}

void DialogProjectPrint::createPrintPreviewWidget()
{
    if (!m_printer || m_ui->comboBoxPrinters->currentText().isEmpty())
        return;
    m_previewWidget = new QPrintPreviewWidget(m_printer, m_ui->widgetPreviewContainer);
    m_previewWidget->setViewMode(QPrintPreviewWidget::SinglePageView);
    if (m_ui->radioButtonZoomActualSize->isChecked())
        m_previewWidget->setZoomFactor(1.0);
    else if (m_ui->radioButtonZoomFitWidth->isChecked())
        m_previewWidget->fitToWidth();
    else
        m_previewWidget->fitInView();
    connect(m_previewWidget, &QPrintPreviewWidget::paintRequested, this, &DialogProjectPrint::generatePreview);
    connect(m_previewWidget, &QPrintPreviewWidget::previewChanged, this, &DialogProjectPrint::previewChanged);
    m_ui->verticalLayoutPreview->addWidget(m_previewWidget);
}

void DialogProjectPrint::clearPreviewAndPrinter()
{
    if (!m_previewWidget)
        return;
    // A widget on its way out must neither paint nor report a page count any more.
    disconnect(m_previewWidget, nullptr, this, nullptr);
    m_ui->verticalLayoutPreview->removeWidget(m_previewWidget);
    m_previewWidget->hide();
    m_previewWidget->deleteLater();
    m_previewWidget = nullptr;
}

void DialogProjectPrint::deleteAllPrinters()
{
    if (m_previewWidget) {
        disconnect(m_previewWidget, nullptr, this, nullptr);
        m_previewWidget->deleteLater();
        m_previewWidget = nullptr;
    }
    qDeleteAll(m_printers);
    m_printers.clear();
    m_printer = nullptr;
}

void DialogProjectPrint::refreshPreview()
{
    if (!m_previewWidget || !m_printer)
        return;
    m_printer->setFromTo(m_ui->spinBoxPageFrom->value(), m_ui->spinBoxPageTo->value());
    m_previewWidget->updatePreview();
}

void DialogProjectPrint::previewChanged()
{
    const int pages = m_previewWidget ? m_previewWidget->pageCount() : 0;
    const int first = pages > 0 ? 1 : 0;
    m_ui->spinBoxPageFrom->setRange(first, pages);
    m_ui->spinBoxPageFrom->setValue(first);
    m_ui->spinBoxPageTo->setRange(first, pages);
    m_ui->spinBoxPageTo->setValue(pages);
}

void DialogProjectPrint::on_spinBoxPageTo_valueChanged(int value)
{
    if (m_previewWidget)
        m_ui->spinBoxPageFrom->setMaximum(std::min(m_previewWidget->pageCount(), value));
}

void DialogProjectPrint::on_pushButtonPrint_clicked()
{
    if (!m_previewWidget || !m_printer)
        return;
    m_pageFrom = m_ui->spinBoxPageFrom->value();
    m_pageTo = m_ui->spinBoxPageTo->value();
    m_printer->setDuplex(static_cast<QPrinter::DuplexMode>(m_ui->comboBoxDuplexMode->currentIndex()));
    QPrintDialog dialog(m_printer, this);
    dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    dialog.setFromTo(m_pageFrom, m_pageTo);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pageFrom = dialog.fromPage();
    m_pageTo = dialog.toPage();
    generatePreview(m_printer);
    deleteAllPrinters();
    accept();
}

void DialogProjectPrint::on_pushButtonPrintToPDF_clicked()
{
    if (!m_previewWidget || !m_printer)
        return;
    const QString fileName
        = JLPathDialog::getSaveFileName(this, tr("Save to PDF"), m_settings->folderDocuments(), tr("PDF File (*.pdf)"));
    if (fileName.isEmpty())
        return;
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(fileName);
    m_pageFrom = m_ui->spinBoxPageFrom->value();
    m_pageTo = m_ui->spinBoxPageTo->value();
    generatePreview(m_printer);
    deleteAllPrinters();
    accept();
}

void DialogProjectPrint::on_pushButtonClose_clicked()
{
    reject();
}
