// What the print dialog prints and how: modes, layout and drawing options, the patchbay list, the
// preview zoom and the page overlap. The rules tie the boxes together so that no combination the
// pagination cannot lay out can be chosen.
#include "dialogprojectprint.h"
#include "ui_dialogprojectprint.h"

#include "jlgraphicsprintmode.h"
#include "jljackloomproject.h"
#include "jlpatchbay.h"

#include <QListWidgetItem>
#include <QPrintPreviewWidget>
#include <QSignalBlocker>

namespace {

void setBox(QAbstractButton *box, bool checked, bool enabled)
{
    box->setChecked(checked);
    box->setEnabled(enabled);
}

} // namespace

void DialogProjectPrint::initOptions()
{
    initModeButton();
    if (printOptions.orientation == 0)
        ui->radioButtonOrientationPortrait->setChecked(true);
    else if (printOptions.orientation == 1)
        ui->radioButtonOrientationLandscape->setChecked(true);
    ui->checkBoxNoGaps->setChecked(printOptions.noGaps);
    on_checkBoxNoGaps_clicked();
    initOptionBoxes();
    on_checkBoxShowSockets_clicked();
}

void DialogProjectPrint::initModeButton()
{
    QRadioButton *button = nullptr;
    int rowIndex = -1;
    switch (static_cast<JLGraphicsPrintMode>(printOptions.mode)) {
    case JLGraphicsPrintMode::ModeSinglePatchbay:
        button = ui->radioButtonModeSinglePatchbay;
        break;
    case JLGraphicsPrintMode::ModeAllPatchbays:
        button = ui->radioButtonModeAllPatchbays;
        break;
    case JLGraphicsPrintMode::ModeSingleRow:
        button = ui->radioButtonModeSingleRow;
        rowIndex = 0;
        break;
    case JLGraphicsPrintMode::ModeOverview:
        button = ui->radioButtonModeOverview;
        break;
    }
    if (!button)
        return;
    const QSignalBlocker blocker(button);
    button->setChecked(true);
    printOptions.rowIndex = rowIndex;
}

// In this order: a box that changes runs its toggled slot, and Diagonally's rule must come first.
void DialogProjectPrint::initOptionBoxes()
{
    ui->checkBoxLayoutDiagonal->setChecked(printOptions.layoutDiagonal);
    ui->checkBoxShowTitle->setChecked(printOptions.showTitles);
    ui->checkBoxShowSockets->setChecked(printOptions.showSockets);
    ui->checkBoxShowSocketsLabels->setChecked(printOptions.showSocketsLabels);
    ui->checkBoxShowNormalling->setChecked(printOptions.showNormalling);
    ui->checkBoxShowNotes->setChecked(printOptions.showNotes);
    ui->checkBoxShowMainGuides->setChecked(printOptions.showMainGuides);
    ui->checkBoxShowSocketGuides->setChecked(printOptions.showSocketGuides);
    ui->checkBoxShowBorders->setChecked(printOptions.showBorders);
    ui->checkBoxShowEmptyFrame->setChecked(printOptions.showEmptyFrame);
}

void DialogProjectPrint::updateOptions()
{
    printOptions.layoutDiagonal = ui->checkBoxLayoutDiagonal->isChecked();
    printOptions.showTitles = ui->checkBoxShowTitle->isChecked();
    printOptions.showSockets = ui->checkBoxShowSockets->isChecked();
    printOptions.showSocketsLabels = ui->checkBoxShowSocketsLabels->isChecked();
    printOptions.showNormalling = ui->checkBoxShowNormalling->isChecked();
    printOptions.showNotes = ui->checkBoxShowNotes->isChecked();
    printOptions.showMainGuides = ui->checkBoxShowMainGuides->isChecked();
    printOptions.showSocketGuides = ui->checkBoxShowSocketGuides->isChecked();
    printOptions.showBorders = ui->checkBoxShowBorders->isChecked();
    printOptions.showEmptyFrame = ui->checkBoxShowEmptyFrame->isChecked();
    printOptions.noGaps = ui->checkBoxNoGaps->isChecked();
    const QList<QPair<QRadioButton *, JLGraphicsPrintMode>> modes {
        {ui->radioButtonModeSinglePatchbay, JLGraphicsPrintMode::ModeSinglePatchbay},
        {ui->radioButtonModeAllPatchbays, JLGraphicsPrintMode::ModeAllPatchbays},
        {ui->radioButtonModeSingleRow, JLGraphicsPrintMode::ModeSingleRow},
        {ui->radioButtonModeOverview, JLGraphicsPrintMode::ModeOverview}};
    for (const auto &mode : modes) {
        if (mode.first->isChecked()) {
            printOptions.mode = static_cast<int>(mode.second);
            break;
        }
    }
    printOptions.orientation = ui->radioButtonOrientationLandscape->isChecked() ? 1 : 0;
}

void DialogProjectPrint::initListPatchbays()
{
    if (!project)
        return;
    const QSignalBlocker blocker(ui->listWidgetPatchbays);
    const QList<JLPatchbay *> patchbays = project->listPatchbays();
    for (int index = 0; index < patchbays.size(); ++index) {
        JLPatchbay *patchbay = patchbays.at(index);
        auto *item
            = new QListWidgetItem(QStringLiteral("%1 - %2").arg(patchbay->orderNumber()).arg(patchbay->patchName()));
        item->setData(Qt::UserRole, index);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        ui->listWidgetPatchbays->addItem(item);
    }
    if (printOptions.mode == static_cast<int>(JLGraphicsPrintMode::ModeSinglePatchbay)
        || printOptions.mode == static_cast<int>(JLGraphicsPrintMode::ModeSingleRow))
        setListPatchbaySingleSelection();
}

void DialogProjectPrint::setListPatchbaySingleSelection()
{
    QListWidget *list = ui->listWidgetPatchbays;
    if (list->count() == 0)
        return;
    const QSignalBlocker blocker(list);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(Qt::Unchecked);
    list->item(0)->setCheckState(Qt::Checked);
}

void DialogProjectPrint::setListPatchbayAllSelection()
{
    QListWidget *list = ui->listWidgetPatchbays;
    if (list->count() == 0)
        return;
    const QSignalBlocker blocker(list);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(Qt::Checked);
}

bool DialogProjectPrint::isSingleSelectionMode() const
{
    return ui->radioButtonModeSinglePatchbay->isChecked() || ui->radioButtonModeSingleRow->isChecked();
}

void DialogProjectPrint::on_listWidgetPatchbays_itemChanged(QListWidgetItem *item)
{
    if (isSingleSelectionMode()) {
        QListWidget *list = ui->listWidgetPatchbays;
        const QSignalBlocker blocker(list);
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row) != item)
                list->item(row)->setCheckState(Qt::Unchecked);
        }
        if (item->checkState() == Qt::Unchecked)
            item->setCheckState(Qt::Checked);
    }
    refreshPreview();
}

void DialogProjectPrint::on_pushButtonPatchbaysSelectAll_clicked()
{
    if (isSingleSelectionMode())
        return;
    setListPatchbayAllSelection();
    refreshPreview();
}

void DialogProjectPrint::on_pushButtonPatchbaySelectSingle_clicked()
{
    if (ui->listWidgetPatchbays->count() == 0)
        return;
    setListPatchbaySingleSelection();
    refreshPreview();
}

void DialogProjectPrint::setDialogOptions(const bool &full)
{
    updatingOptions = true;
    setBox(ui->checkBoxShowTitle, full, full);
    setBox(ui->checkBoxShowSockets, full, full);
    setBox(ui->checkBoxShowSocketsLabels, full, full);
    setBox(ui->checkBoxShowNormalling, full, full);
    setBox(ui->checkBoxShowNotes, false, full);
    setBox(ui->checkBoxShowMainGuides, full, full);
    setBox(ui->checkBoxShowSocketGuides, false, full);
    ui->checkBoxNoGaps->setChecked(false);
    updatingOptions = false;
}

// Same Page first: unticking Diagonally runs its own rule, which reads the mode's Same Page.
void DialogProjectPrint::setSamePageAndDiagonal(bool samePageTicked, bool samePageEnabled, bool diagonalEnabled)
{
    setBox(ui->checkBoxSamePage, samePageTicked, samePageEnabled);
    setBox(ui->checkBoxLayoutDiagonal, false, diagonalEnabled);
}

void DialogProjectPrint::on_radioButtonModeSinglePatchbay_toggled(bool checked)
{
    if (!checked)
        return;
    printOptions.rowIndex = -1;
    setDialogOptions(true);
    setListPatchbaySingleSelection();
    setSamePageAndDiagonal(true, true, true);
    refreshPreview();
}

void DialogProjectPrint::on_radioButtonModeAllPatchbays_toggled(bool checked)
{
    if (!checked)
        return;
    printOptions.rowIndex = -1;
    setDialogOptions(true);
    setListPatchbayAllSelection();
    setSamePageAndDiagonal(false, false, true);
    refreshPreview();
}

void DialogProjectPrint::on_radioButtonModeSingleRow_toggled(bool checked)
{
    if (!checked) {
        // Label printing took the margins away; the other modes print within the margins shown.
        setPrinterPageMagins(false);
        return;
    }
    printOptions.rowIndex = 0;
    setDialogOptions(false);
    setListPatchbaySingleSelection();
    setSamePageAndDiagonal(false, false, false);
    refreshPreview();
}

void DialogProjectPrint::on_radioButtonModeOverview_toggled(bool checked)
{
    if (!checked)
        return;
    printOptions.rowIndex = -1;
    setDialogOptions(true);
    setListPatchbayAllSelection();
    ui->checkBoxShowMainGuides->setChecked(false);
    ui->checkBoxShowSocketGuides->setChecked(false);
    setSamePageAndDiagonal(false, false, true);
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxLayoutDiagonal_toggled(bool checked)
{
    if (checked) {
        setBox(ui->checkBoxSamePage, false, false);
        ui->checkBoxShowTitle->setChecked(false);
    } else if (ui->radioButtonModeSinglePatchbay->isChecked()) {
        setBox(ui->checkBoxSamePage, true, true);
    }
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxNoGaps_clicked()
{
    const bool noGaps = ui->checkBoxNoGaps->isChecked();
    for (QCheckBox *box : {ui->checkBoxShowTitle, ui->checkBoxShowSockets, ui->checkBoxShowSocketsLabels,
                           ui->checkBoxShowNormalling, ui->checkBoxShowNotes, ui->checkBoxShowSocketGuides})
        box->setEnabled(!noGaps);
    ui->checkBoxShowTitle->setChecked(false);
    ui->checkBoxShowSockets->setChecked(!noGaps);
    ui->checkBoxShowSocketsLabels->setChecked(ui->checkBoxShowSockets->isChecked());
    ui->checkBoxShowNormalling->setChecked(!noGaps);
    ui->checkBoxShowNotes->setChecked(false);
    ui->checkBoxShowSocketGuides->setChecked(false);
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowSockets_clicked()
{
    ui->checkBoxShowSocketsLabels->setEnabled(ui->checkBoxShowSockets->isChecked());
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxSamePage_clicked()
{
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowTitle_clicked()
{
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowSocketsLabels_clicked()
{
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowNormalling_clicked()
{
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowNotes_clicked()
{
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowMainGuides_clicked()
{
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowSocketGuides_clicked()
{
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowBorders_toggled(bool)
{
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowEmptyFrame_clicked()
{
    refreshPreview();
}

void DialogProjectPrint::on_radioButtonZoomActualSize_toggled(bool checked)
{
    if (checked && previewWidget)
        previewWidget->setZoomFactor(1.0);
}

void DialogProjectPrint::on_radioButtonZoomFitWidth_toggled(bool checked)
{
    if (checked && previewWidget)
        previewWidget->fitToWidth();
}

void DialogProjectPrint::on_radioButtonZoomFitAll_toggled(bool checked)
{
    if (checked && previewWidget)
        previewWidget->fitInView();
}

void DialogProjectPrint::on_horizontalSliderPageOverlap_valueChanged(int value)
{
    ui->labelPageOverlap->setText(QString::number(value * 10.0, 'g', 6) + QLatin1Char('%'));
    // A click on the groove or a key moves the handle without a release; the share shown must be the one used.
    if (!ui->horizontalSliderPageOverlap->isSliderDown())
        on_horizontalSliderPageOverlap_sliderReleased();
}

void DialogProjectPrint::on_horizontalSliderPageOverlap_sliderReleased()
{
    pageOverlap = ui->horizontalSliderPageOverlap->value() / -10.0 + 1.0;
    setPageEditingWidgetsEnabled(false);
    refreshPreview();
    setPageEditingWidgetsEnabled(true);
}
