// Page margins, page information and orientation of the print dialog.
#include "dialogprojectprint.h"
#include "ui_dialogprojectprint.h"

#include "jljackloomcommon.h"

#include <QPixmap>
#include <QPrinter>

#include <cmath>

namespace {

// These are typographic points, 72 to the inch.
const double pointsPerInch = 72.0;
// The margin editors show two decimals; a smaller difference is no change of the user's.
constexpr double marginResolutionMM = 0.005;

// The unit asked of QPageLayout, the factor that turns the editors' millimetres into that unit,
// and the unit's suffix for the page labels.
struct PageInfoUnit
{
    QPageLayout::Unit unit;
    double perMM;
    QString text;
};

// The indexes follow the combo order set in initPageInfo: 0 is points, 1 millimetres, 2 inches.
// Any other index falls back to points.
PageInfoUnit pageInfoUnit(int index)
{
    if (index == 1)
        return {QPageLayout::Millimeter, 1.0, DialogProjectPrint::tr("mm")};
    if (index == 2)
        return {QPageLayout::Inch, JLJackloomCommon::convertMmToInches(1.0), DialogProjectPrint::tr("in")};
    return {QPageLayout::Point, JLJackloomCommon::convertMmToInches(pointsPerInch), DialogProjectPrint::tr("pt")};
}

// The layout's minimum and maximum margins come in its own units, which need not be millimetres.
QPageLayout inMillimetres(QPageLayout layout)
{
    layout.setUnits(QPageLayout::Millimeter);
    return layout;
}

} // namespace

// The order of the items must match pageInfoUnit's indexes. The connection is made after
// setCurrentIndex, so the initial selection does not call updatePageInfo.
void DialogProjectPrint::initPageInfo()
{
    m_ui->comboBoxPageInfoUnits->addItems({tr("Points"), tr("Millimeters"), tr("Inches")});
    m_ui->comboBoxPageInfoUnits->setCurrentIndex(0);
    connect(m_ui->comboBoxPageInfoUnits, &QComboBox::currentTextChanged, this, &DialogProjectPrint::updatePageInfo);
}

// The editors work in millimetres, so the layout is converted first. There is no null check here:
// m_printer must already be set.
void DialogProjectPrint::setMarginEditorsMaximum()
{
    const QMarginsF maximum = inMillimetres(m_printer->pageLayout()).maximumMargins();
    m_ui->doubleSpinBoxPageMarginLeft->setMaximum(maximum.left());
    m_ui->doubleSpinBoxPageMarginTop->setMaximum(maximum.top());
    m_ui->doubleSpinBoxPageMarginRight->setMaximum(maximum.right());
    m_ui->doubleSpinBoxPageMarginBottom->setMaximum(maximum.bottom());
}

// With Override ticked, the minimums and the printer's margins become zero. Otherwise the device
// minimums apply and the printer's margins are reset to them, which drops any edited values.
// Callers read them back with setPageMarginEditorsValues.
void DialogProjectPrint::setPageMinimumMargins()
{
    if (!m_printer)
        return;
    const QMarginsF minimum = m_ui->checkBoxOverridePageMargins->isChecked()
        ? QMarginsF()
        : inMillimetres(m_printer->pageLayout()).minimumMargins();
    m_ui->doubleSpinBoxPageMarginLeft->setMinimum(minimum.left());
    m_ui->doubleSpinBoxPageMarginTop->setMinimum(minimum.top());
    m_ui->doubleSpinBoxPageMarginRight->setMinimum(minimum.right());
    m_ui->doubleSpinBoxPageMarginBottom->setMinimum(minimum.bottom());
    m_printer->setPageMargins(minimum, QPageLayout::Millimeter);
}

void DialogProjectPrint::setPageMarginEditorsValues()
{
    if (!m_printer)
        return;
    // These are read in millimetres whatever unit the layout holds.
    const QMarginsF margins = m_printer->pageLayout().margins(QPageLayout::Millimeter);
    m_ui->doubleSpinBoxPageMarginLeft->setValue(margins.left());
    m_ui->doubleSpinBoxPageMarginTop->setValue(margins.top());
    m_ui->doubleSpinBoxPageMarginRight->setValue(margins.right());
    m_ui->doubleSpinBoxPageMarginBottom->setValue(margins.bottom());
}

QMarginsF DialogProjectPrint::marginEditorsValues() const
{
    return QMarginsF(m_ui->doubleSpinBoxPageMarginLeft->value(), m_ui->doubleSpinBoxPageMarginTop->value(),
                     m_ui->doubleSpinBoxPageMarginRight->value(), m_ui->doubleSpinBoxPageMarginBottom->value());
}

void DialogProjectPrint::setPrinterPageMagins(const bool &refresh)
{
    if (!m_printer)
        return;
    // Full page is left only when margins apply, because full-page printing would ignore the
    // margins set next.
    if (!m_ui->checkBoxOverridePageMargins->isChecked()) {
        if (m_printer->fullPage())
            m_printer->setFullPage(false);
        m_printer->setPageMargins(marginEditorsValues(), QPageLayout::Millimeter);
    } else if (!m_printer->fullPage()) {
        m_printer->setFullPage(true);
    }
    updatePageInfo();
    if (refresh) {
        setPageEditingWidgetsEnabled(false);
        refreshPreview();
        setPageEditingWidgetsEnabled(true);
    }
}

void DialogProjectPrint::setPageEditingWidgetsEnabled(const bool &enabled)
{
    for (QWidget *widget : std::initializer_list<QWidget *> {
             m_ui->doubleSpinBoxPageMarginTop, m_ui->doubleSpinBoxPageMarginLeft, m_ui->doubleSpinBoxPageMarginRight,
             m_ui->doubleSpinBoxPageMarginBottom, m_ui->horizontalSliderPageOverlap, m_ui->pushButtonResetMargins})
        widget->setEnabled(enabled);
}

// Full page is set first so the minimums read afterwards match it. Those minimums reset the
// printer's margins, the editors are refreshed from the printer, and finally the values are
// applied and the preview rebuilt.
void DialogProjectPrint::on_checkBoxOverridePageMargins_stateChanged(int)
{
    if (m_printer)
        m_printer->setFullPage(m_ui->checkBoxOverridePageMargins->isChecked());
    setPageMinimumMargins();
    setPageMarginEditorsValues();
    setPrinterPageMagins(true);
}

void DialogProjectPrint::marginEditingFinished(double editorValue, double printerMargin)
{
    // For example, an editor at 10.00 against a printer margin of 10.003 differs by 0.003, so
    // there is no rebuild. An editor at 10.01 against 10.00 differs by 0.01, which triggers one.
    if (std::abs(editorValue - printerMargin) >= marginResolutionMM)
        setPrinterPageMagins(true);
}

void DialogProjectPrint::on_doubleSpinBoxPageMarginTop_editingFinished()
{
    if (m_printer)
        marginEditingFinished(m_ui->doubleSpinBoxPageMarginTop->value(),
                              m_printer->pageLayout().margins(QPageLayout::Millimeter).top());
}

void DialogProjectPrint::on_doubleSpinBoxPageMarginLeft_editingFinished()
{
    if (m_printer)
        marginEditingFinished(m_ui->doubleSpinBoxPageMarginLeft->value(),
                              m_printer->pageLayout().margins(QPageLayout::Millimeter).left());
}

void DialogProjectPrint::on_doubleSpinBoxPageMarginRight_editingFinished()
{
    if (m_printer)
        marginEditingFinished(m_ui->doubleSpinBoxPageMarginRight->value(),
                              m_printer->pageLayout().margins(QPageLayout::Millimeter).right());
}

void DialogProjectPrint::on_doubleSpinBoxPageMarginBottom_editingFinished()
{
    if (m_printer)
        marginEditingFinished(m_ui->doubleSpinBoxPageMarginBottom->value(),
                              m_printer->pageLayout().margins(QPageLayout::Millimeter).bottom());
}

void DialogProjectPrint::on_pushButtonResetMargins_clicked()
{
    // Each editor drops to its minimum: zero with Override ticked, the device minimum otherwise.
    for (QDoubleSpinBox *editor : {m_ui->doubleSpinBoxPageMarginTop, m_ui->doubleSpinBoxPageMarginLeft,
                                   m_ui->doubleSpinBoxPageMarginRight, m_ui->doubleSpinBoxPageMarginBottom})
        editor->setValue(editor->minimum());
    setPrinterPageMagins(true);
}

QString DialogProjectPrint::pageInfoText(const QSizeF &size, const QString &unit) const
{
    // Both values get two decimals; 210 by 297 in millimetres becomes "210.00 x 297.00 mm".
    return QStringLiteral("%1 x %2 %3")
        .arg(size.width(), 3, 'f', 2, QLatin1Char('0'))
        .arg(size.height(), 3, 'f', 2, QLatin1Char('0'))
        .arg(unit);
}

void DialogProjectPrint::updatePageInfo()
{
    if (!m_printer)
        return;
    const PageInfoUnit unit = pageInfoUnit(m_ui->comboBoxPageInfoUnits->currentIndex());
    const QPageLayout layout = m_printer->pageLayout();
    // With Override ticked the printer is full page, so this is the whole sheet before the
    // editors' margins are subtracted below.
    QSizeF printable = layout.paintRect(unit.unit).size();
    if (m_ui->checkBoxOverridePageMargins->isChecked()) {
        // For example, on a 210 × 297 mm sheet with 10 mm on every side, the printable size comes
        // to 190.00 × 277.00 mm.
        const QMarginsF margins = marginEditorsValues() * unit.perMM;
        printable -= QSizeF(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    m_ui->labelPageSize->setText(pageInfoText(layout.fullRect(unit.unit).size(), unit.text));
    m_ui->labelPagePrintable->setText(pageInfoText(printable, unit.text));
}

void DialogProjectPrint::updatePageOrientationIcon()
{
    // Without a printer the portrait icon is shown.
    const bool landscape = m_printer && m_printer->pageLayout().orientation() == QPageLayout::Landscape;
    m_ui->labelPageImage->setPixmap(
        QPixmap(landscape ? QStringLiteral(":/icons/toolbar/pageLandscape") : QStringLiteral(":/icons/toolbar/page")));
}

void DialogProjectPrint::on_radioButtonOrientationPortrait_toggled(bool checked)
{
    // The unchecked half of the toggle pair is ignored, so each change of orientation is applied
    // once. With no printer the choice is only kept in the radio.
    if (!checked || !m_printer)
        return;
    m_printer->setPageOrientation(QPageLayout::Portrait);
    updatePageOrientationIcon();
    updatePageInfo();
    refreshPreview();
}

void DialogProjectPrint::on_radioButtonOrientationLandscape_toggled(bool checked)
{
    if (!checked || !m_printer)
        return;
    m_printer->setPageOrientation(QPageLayout::Landscape);
    updatePageOrientationIcon();
    updatePageInfo();
    refreshPreview();
}
