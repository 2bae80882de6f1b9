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

// setChecked runs before setEnabled, so a box can be ticked or unticked even while it is being
// disabled. A tick that really changes emits toggled but never clicked.
void setBox(QAbstractButton *box, bool checked, bool enabled)
{
    box->setChecked(checked);
    box->setEnabled(enabled);
}

} // namespace

// The mode comes first and with its signals blocked, so its slot cannot overwrite the stored
// options. An orientation other than 0 or 1 leaves the radios as they are. setChecked emits no
// clicked signal, so the No Gaps and Show Sockets rules are called by hand. initOptionBoxes then
// puts back the ticks that the No Gaps rule forced, and the final call enables the labels box to
// match Show Sockets.
void DialogProjectPrint::initOptions()
{
    initModeButton();
    if (m_printOptions.orientation == 0)
        m_ui->radioButtonOrientationPortrait->setChecked(true);
    else if (m_printOptions.orientation == 1)
        m_ui->radioButtonOrientationLandscape->setChecked(true);
    m_ui->checkBoxNoGaps->setChecked(m_printOptions.noGaps);
    on_checkBoxNoGaps_clicked();
    initOptionBoxes();
    on_checkBoxShowSockets_clicked();
}

// Single Row is the only mode that starts at row 0. A value that names no mode leaves every radio
// and rowIndex untouched.
void DialogProjectPrint::initModeButton()
{
    QRadioButton *button = nullptr;
    int rowIndex = -1;
    switch (static_cast<JLGraphicsPrintMode>(m_printOptions.mode)) {
    case JLGraphicsPrintMode::ModeSinglePatchbay:
        button = m_ui->radioButtonModeSinglePatchbay;
        break;
    case JLGraphicsPrintMode::ModeAllPatchbays:
        button = m_ui->radioButtonModeAllPatchbays;
        break;
    case JLGraphicsPrintMode::ModeSingleRow:
        button = m_ui->radioButtonModeSingleRow;
        rowIndex = 0;
        break;
    case JLGraphicsPrintMode::ModeOverview:
        button = m_ui->radioButtonModeOverview;
        break;
    }
    if (!button)
        return;
    // Blocked so the mode's toggled slot does not run. That slot would reset the drawing boxes and
    // the patchbay list before the stored options are applied.
    const QSignalBlocker blocker(button);
    button->setChecked(true);
    m_printOptions.rowIndex = rowIndex;
}

// In this order: a box that changes runs its toggled slot, and Diagonally's rule must come first.
void DialogProjectPrint::initOptionBoxes()
{
    // Only Diagonal and Show Borders react to setChecked here, through their toggled slots; the
    // clicked slots stay silent. Since Title is set after Diagonal, the stored Title tick wins
    // over Diagonal's unticking.
    m_ui->checkBoxLayoutDiagonal->setChecked(m_printOptions.layoutDiagonal);
    m_ui->checkBoxShowTitle->setChecked(m_printOptions.showTitles);
    m_ui->checkBoxShowSockets->setChecked(m_printOptions.showSockets);
    m_ui->checkBoxShowSocketsLabels->setChecked(m_printOptions.showSocketsLabels);
    m_ui->checkBoxShowNormalling->setChecked(m_printOptions.showNormalling);
    m_ui->checkBoxShowNotes->setChecked(m_printOptions.showNotes);
    m_ui->checkBoxShowMainGuides->setChecked(m_printOptions.showMainGuides);
    m_ui->checkBoxShowSocketGuides->setChecked(m_printOptions.showSocketGuides);
    m_ui->checkBoxShowBorders->setChecked(m_printOptions.showBorders);
    m_ui->checkBoxShowEmptyFrame->setChecked(m_printOptions.showEmptyFrame);
}

// This is the inverse of initOptions and initOptionBoxes. If no mode radio is checked, mode keeps
// its previous value.
void DialogProjectPrint::updateOptions()
{
    m_printOptions.layoutDiagonal = m_ui->checkBoxLayoutDiagonal->isChecked();
    m_printOptions.showTitles = m_ui->checkBoxShowTitle->isChecked();
    m_printOptions.showSockets = m_ui->checkBoxShowSockets->isChecked();
    m_printOptions.showSocketsLabels = m_ui->checkBoxShowSocketsLabels->isChecked();
    m_printOptions.showNormalling = m_ui->checkBoxShowNormalling->isChecked();
    m_printOptions.showNotes = m_ui->checkBoxShowNotes->isChecked();
    m_printOptions.showMainGuides = m_ui->checkBoxShowMainGuides->isChecked();
    m_printOptions.showSocketGuides = m_ui->checkBoxShowSocketGuides->isChecked();
    m_printOptions.showBorders = m_ui->checkBoxShowBorders->isChecked();
    m_printOptions.showEmptyFrame = m_ui->checkBoxShowEmptyFrame->isChecked();
    m_printOptions.noGaps = m_ui->checkBoxNoGaps->isChecked();
    const QList<QPair<QRadioButton *, JLGraphicsPrintMode>> modes {
        {m_ui->radioButtonModeSinglePatchbay, JLGraphicsPrintMode::ModeSinglePatchbay},
        {m_ui->radioButtonModeAllPatchbays, JLGraphicsPrintMode::ModeAllPatchbays},
        {m_ui->radioButtonModeSingleRow, JLGraphicsPrintMode::ModeSingleRow},
        {m_ui->radioButtonModeOverview, JLGraphicsPrintMode::ModeOverview}};
    for (const auto &mode : modes) {
        if (mode.first->isChecked()) {
            m_printOptions.mode = static_cast<int>(mode.second);
            break;
        }
    }
    // This uses the same 0/1 mapping that initOptions reads back.
    m_printOptions.orientation = m_ui->radioButtonOrientationLandscape->isChecked() ? 1 : 0;
}

// A null project leaves the list empty. Signals are blocked so that adding the items fires no
// itemChanged and no refresh per row.
void DialogProjectPrint::initListPatchbays()
{
    if (!m_project)
        return;
    const QSignalBlocker blocker(m_ui->listWidgetPatchbays);
    const QList<JLPatchbay *> patchbays = m_project->listPatchbays();
    for (int index = 0; index < patchbays.size(); ++index) {
        JLPatchbay *patchbay = patchbays.at(index);
        auto *item
            = new QListWidgetItem(QStringLiteral("%1 - %2").arg(patchbay->orderNumber()).arg(patchbay->patchName()));
        // The row remembers its position in listPatchbays(), not its order number.
        item->setData(Qt::UserRole, index);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        m_ui->listWidgetPatchbays->addItem(item);
    }
    // Every row starts ticked; the single-selection modes then cut the selection down to the first
    // row.
    if (m_printOptions.mode == static_cast<int>(JLGraphicsPrintMode::ModeSinglePatchbay)
        || m_printOptions.mode == static_cast<int>(JLGraphicsPrintMode::ModeSingleRow))
        setListPatchbaySingleSelection();
}

// Whatever was ticked before, only the first row stays ticked. An empty list is left alone.
// Signals are blocked, so the caller must refresh the preview itself.
void DialogProjectPrint::setListPatchbaySingleSelection()
{
    QListWidget *list = m_ui->listWidgetPatchbays;
    if (list->count() == 0)
        return;
    const QSignalBlocker blocker(list);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(Qt::Unchecked);
    list->item(0)->setCheckState(Qt::Checked);
}

void DialogProjectPrint::setListPatchbayAllSelection()
{
    QListWidget *list = m_ui->listWidgetPatchbays;
    if (list->count() == 0)
        return;
    const QSignalBlocker blocker(list);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(Qt::Checked);
}

bool DialogProjectPrint::isSingleSelectionMode() const
{
    return m_ui->radioButtonModeSinglePatchbay->isChecked() || m_ui->radioButtonModeSingleRow->isChecked();
}

// In the single modes the list acts like a group of radios. Ticking a row unticks all the others,
// and unticking the only ticked row ticks it again. Signals are blocked during this so the changes
// do not re-enter this slot. In the other modes every row may be unticked, which leaves nothing
// ticked to print.
void DialogProjectPrint::on_listWidgetPatchbays_itemChanged(QListWidgetItem *item)
{
    if (isSingleSelectionMode()) {
        QListWidget *list = m_ui->listWidgetPatchbays;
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
    // Select All is ignored in single modes so that it cannot break the one-row rule.
    if (isSingleSelectionMode())
        return;
    setListPatchbayAllSelection();
    refreshPreview();
}

// This works in every mode, so it also narrows a multi-patchbay mode to the first row.
void DialogProjectPrint::on_pushButtonPatchbaySelectSingle_clicked()
{
    if (m_ui->listWidgetPatchbays->count() == 0)
        return;
    setListPatchbaySingleSelection();
    refreshPreview();
}

// With a true argument, Notes and Socket Guides are enabled but unticked. With a false one, all
// seven boxes are unticked and disabled. Because setChecked emits no clicked signal, No Gaps' own
// rule does not run here and the enabling set here stands.
void DialogProjectPrint::setDialogOptions(const bool &full)
{
    m_updatingOptions = true;
    setBox(m_ui->checkBoxShowTitle, full, full);
    setBox(m_ui->checkBoxShowSockets, full, full);
    setBox(m_ui->checkBoxShowSocketsLabels, full, full);
    setBox(m_ui->checkBoxShowNormalling, full, full);
    setBox(m_ui->checkBoxShowNotes, false, full);
    setBox(m_ui->checkBoxShowMainGuides, full, full);
    setBox(m_ui->checkBoxShowSocketGuides, false, full);
    m_ui->checkBoxNoGaps->setChecked(false);
    m_updatingOptions = false;
}

// Same Page first: unticking Diagonally runs its own rule, which reads the mode's Same Page.
void DialogProjectPrint::setSamePageAndDiagonal(bool samePageTicked, bool samePageEnabled, bool diagonalEnabled)
{
    // If Diagonal was ticked, unticking it runs its toggled slot. In Single Patchbay mode that
    // slot ticks and enables Same Page again.
    setBox(m_ui->checkBoxSamePage, samePageTicked, samePageEnabled);
    setBox(m_ui->checkBoxLayoutDiagonal, false, diagonalEnabled);
}

void DialogProjectPrint::on_radioButtonModeSinglePatchbay_toggled(bool checked)
{
    if (!checked)
        return;
    m_printOptions.rowIndex = -1;
    setDialogOptions(true);
    setListPatchbaySingleSelection();
    // Same Page starts ticked and can be changed, and Diagonal stays available.
    setSamePageAndDiagonal(true, true, true);
    refreshPreview();
}

void DialogProjectPrint::on_radioButtonModeAllPatchbays_toggled(bool checked)
{
    if (!checked)
        return;
    m_printOptions.rowIndex = -1;
    setDialogOptions(true);
    setListPatchbayAllSelection();
    // Same Page is unticked and locked off; Diagonal can still be ticked.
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
    m_printOptions.rowIndex = 0;
    // Single Row prints without any drawing options and keeps rowIndex at 0. Both Same Page and
    // Diagonal are locked off.
    setDialogOptions(false);
    setListPatchbaySingleSelection();
    setSamePageAndDiagonal(false, false, false);
    refreshPreview();
}

void DialogProjectPrint::on_radioButtonModeOverview_toggled(bool checked)
{
    if (!checked)
        return;
    m_printOptions.rowIndex = -1;
    setDialogOptions(true);
    setListPatchbayAllSelection();
    // Overview starts from the full option set but drops both kinds of guides.
    m_ui->checkBoxShowMainGuides->setChecked(false);
    m_ui->checkBoxShowSocketGuides->setChecked(false);
    setSamePageAndDiagonal(false, false, true);
    refreshPreview();
}

// Ticking Diagonal clears and locks Same Page and unticks Title. Unticking it frees Same Page
// again only in Single Patchbay mode; other modes leave Same Page as the mode set it.
void DialogProjectPrint::on_checkBoxLayoutDiagonal_toggled(bool checked)
{
    if (checked) {
        setBox(m_ui->checkBoxSamePage, false, false);
        m_ui->checkBoxShowTitle->setChecked(false);
    } else if (m_ui->radioButtonModeSinglePatchbay->isChecked()) {
        setBox(m_ui->checkBoxSamePage, true, true);
    }
    refreshPreview();
}

// Ticked, this locks and unticks Title, Sockets, Labels, Normalling, Notes and Socket Guides.
// Unticked, it unlocks them and ticks Sockets, Labels and Normalling again, while Title, Notes and
// Socket Guides stay unticked. Main Guides, Borders and Empty Frame are never touched.
void DialogProjectPrint::on_checkBoxNoGaps_clicked()
{
    const bool noGaps = m_ui->checkBoxNoGaps->isChecked();
    for (QCheckBox *box : {m_ui->checkBoxShowTitle, m_ui->checkBoxShowSockets, m_ui->checkBoxShowSocketsLabels,
                           m_ui->checkBoxShowNormalling, m_ui->checkBoxShowNotes, m_ui->checkBoxShowSocketGuides})
        box->setEnabled(!noGaps);
    m_ui->checkBoxShowTitle->setChecked(false);
    m_ui->checkBoxShowSockets->setChecked(!noGaps);
    // Labels follow Sockets, so they are never ticked while Sockets is unticked.
    m_ui->checkBoxShowSocketsLabels->setChecked(m_ui->checkBoxShowSockets->isChecked());
    m_ui->checkBoxShowNormalling->setChecked(!noGaps);
    m_ui->checkBoxShowNotes->setChecked(false);
    m_ui->checkBoxShowSocketGuides->setChecked(false);
    refreshPreview();
}

void DialogProjectPrint::on_checkBoxShowSockets_clicked()
{
    // Only the labels box's enabled state changes; its tick is kept while Sockets is off.
    m_ui->checkBoxShowSocketsLabels->setEnabled(m_ui->checkBoxShowSockets->isChecked());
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

// Before the preview widget exists, the zoom radios change nothing.
void DialogProjectPrint::on_radioButtonZoomActualSize_toggled(bool checked)
{
    if (checked && m_previewWidget)
        m_previewWidget->setZoomFactor(1.0);
}

void DialogProjectPrint::on_radioButtonZoomFitWidth_toggled(bool checked)
{
    if (checked && m_previewWidget)
        m_previewWidget->fitToWidth();
}

void DialogProjectPrint::on_radioButtonZoomFitAll_toggled(bool checked)
{
    if (checked && m_previewWidget)
        m_previewWidget->fitInView();
}

void DialogProjectPrint::on_horizontalSliderPageOverlap_valueChanged(int value)
{
    // For example, a slider value of 3 shows "30%".
    m_ui->labelPageOverlap->setText(QString::number(value * 10.0, 'g', 6) + QLatin1Char('%'));
    // A click on the groove or a key moves the handle without a release; the share shown must be the one used.
    if (!m_ui->horizontalSliderPageOverlap->isSliderDown())
        on_horizontalSliderPageOverlap_sliderReleased();
}

void DialogProjectPrint::on_horizontalSliderPageOverlap_sliderReleased()
{
    // Slider value 3 gives 3 / −10 + 1 = 0.7.
    m_pageOverlap = m_ui->horizontalSliderPageOverlap->value() / -10.0 + 1.0;
    setPageEditingWidgetsEnabled(false);
    refreshPreview();
    setPageEditingWidgetsEnabled(true);
}
