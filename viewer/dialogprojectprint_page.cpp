// Page margins, page information and orientation of the print dialog.
#include "dialogprojectprint.h"
#include "ui_dialogprojectprint.h"

#include "jljackloomcommon.h"

#include <QPixmap>
#include <QPrinter>

#include <cmath>

namespace {

const double pointsPerInch = 72.0;
// The margin editors show two decimals; a smaller difference is no change of the user's.
constexpr double marginResolutionMM = 0.005;

struct PageInfoUnit
{
    QPageLayout::Unit unit;
    double perMM;
    QString text;
};

PageInfoUnit pageInfoUnit(int index)
{
    if (index == 1)
        return {QPageLayout::Millimeter, 1.0, QStringLiteral("mm")};
    if (index == 2)
        return {QPageLayout::Inch, JLJackloomCommon::convertMmToInches(1.0), QStringLiteral("in")};
    return {QPageLayout::Point, JLJackloomCommon::convertMmToInches(pointsPerInch), QStringLiteral("pt")};
}

// The layout's minimum and maximum margins come in its own units, which need not be millimetres.
QPageLayout inMillimetres(QPageLayout layout)
{
    layout.setUnits(QPageLayout::Millimeter);
    return layout;
}

} // namespace

void DialogProjectPrint::initPageInfo()
{
    ui->comboBoxPageInfoUnits->addItems(
        {QStringLiteral("Points"), QStringLiteral("Millimeters"), QStringLiteral("Inches")});
    ui->comboBoxPageInfoUnits->setCurrentIndex(0);
    connect(ui->comboBoxPageInfoUnits, &QComboBox::currentTextChanged, this, &DialogProjectPrint::updatePageInfo);
}

void DialogProjectPrint::setMarginEditorsMaximum()
{
    const QMarginsF maximum = inMillimetres(printer->pageLayout()).maximumMargins();
    ui->doubleSpinBoxPageMarginLeft->setMaximum(maximum.left());
    ui->doubleSpinBoxPageMarginTop->setMaximum(maximum.top());
    ui->doubleSpinBoxPageMarginRight->setMaximum(maximum.right());
    ui->doubleSpinBoxPageMarginBottom->setMaximum(maximum.bottom());
}

void DialogProjectPrint::setPageMinimumMargins()
{
    if (!printer)
        return;
    const QMarginsF minimum = ui->checkBoxOverridePageMargins->isChecked()
        ? QMarginsF()
        : inMillimetres(printer->pageLayout()).minimumMargins();
    ui->doubleSpinBoxPageMarginLeft->setMinimum(minimum.left());
    ui->doubleSpinBoxPageMarginTop->setMinimum(minimum.top());
    ui->doubleSpinBoxPageMarginRight->setMinimum(minimum.right());
    ui->doubleSpinBoxPageMarginBottom->setMinimum(minimum.bottom());
    printer->setPageMargins(minimum, QPageLayout::Millimeter);
}

void DialogProjectPrint::setPageMarginEditorsValues()
{
    if (!printer)
        return;
    const QMarginsF margins = printer->pageLayout().margins(QPageLayout::Millimeter);
    ui->doubleSpinBoxPageMarginLeft->setValue(margins.left());
    ui->doubleSpinBoxPageMarginTop->setValue(margins.top());
    ui->doubleSpinBoxPageMarginRight->setValue(margins.right());
    ui->doubleSpinBoxPageMarginBottom->setValue(margins.bottom());
}

QMarginsF DialogProjectPrint::marginEditorsValues() const
{
    return QMarginsF(ui->doubleSpinBoxPageMarginLeft->value(), ui->doubleSpinBoxPageMarginTop->value(),
                     ui->doubleSpinBoxPageMarginRight->value(), ui->doubleSpinBoxPageMarginBottom->value());
}

void DialogProjectPrint::setPrinterPageMagins(const bool &refresh)
{
    if (!printer)
        return;
    if (!ui->checkBoxOverridePageMargins->isChecked()) {
        if (printer->fullPage())
            printer->setFullPage(false);
        printer->setPageMargins(marginEditorsValues(), QPageLayout::Millimeter);
    } else if (!printer->fullPage()) {
        printer->setFullPage(true);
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
             ui->doubleSpinBoxPageMarginTop, ui->doubleSpinBoxPageMarginLeft, ui->doubleSpinBoxPageMarginRight,
             ui->doubleSpinBoxPageMarginBottom, ui->horizontalSliderPageOverlap, ui->pushButtonResetMargins})
        widget->setEnabled(enabled);
}

void DialogProjectPrint::on_checkBoxOverridePageMargins_stateChanged(int)
{
    if (printer)
        printer->setFullPage(ui->checkBoxOverridePageMargins->isChecked());
    setPageMinimumMargins();
    setPageMarginEditorsValues();
    setPrinterPageMagins(true);
}

void DialogProjectPrint::marginEditingFinished(double editorValue, double printerMargin)
{
    if (std::abs(editorValue - printerMargin) >= marginResolutionMM)
        setPrinterPageMagins(true);
}

void DialogProjectPrint::on_doubleSpinBoxPageMarginTop_editingFinished()
{
    if (printer)
        marginEditingFinished(ui->doubleSpinBoxPageMarginTop->value(),
                              printer->pageLayout().margins(QPageLayout::Millimeter).top());
}

void DialogProjectPrint::on_doubleSpinBoxPageMarginLeft_editingFinished()
{
    if (printer)
        marginEditingFinished(ui->doubleSpinBoxPageMarginLeft->value(),
                              printer->pageLayout().margins(QPageLayout::Millimeter).left());
}

void DialogProjectPrint::on_doubleSpinBoxPageMarginRight_editingFinished()
{
    if (printer)
        marginEditingFinished(ui->doubleSpinBoxPageMarginRight->value(),
                              printer->pageLayout().margins(QPageLayout::Millimeter).right());
}

void DialogProjectPrint::on_doubleSpinBoxPageMarginBottom_editingFinished()
{
    if (printer)
        marginEditingFinished(ui->doubleSpinBoxPageMarginBottom->value(),
                              printer->pageLayout().margins(QPageLayout::Millimeter).bottom());
}

void DialogProjectPrint::on_pushButtonResetMargins_clicked()
{
    for (QDoubleSpinBox *editor : {ui->doubleSpinBoxPageMarginTop, ui->doubleSpinBoxPageMarginLeft,
                                   ui->doubleSpinBoxPageMarginRight, ui->doubleSpinBoxPageMarginBottom})
        editor->setValue(editor->minimum());
    setPrinterPageMagins(true);
}

QString DialogProjectPrint::pageInfoText(const QSizeF &size, const QString &unit) const
{
    return QStringLiteral("%1 x %2 %3")
        .arg(size.width(), 3, 'f', 2, QLatin1Char('0'))
        .arg(size.height(), 3, 'f', 2, QLatin1Char('0'))
        .arg(unit);
}

void DialogProjectPrint::updatePageInfo()
{
    if (!printer)
        return;
    const PageInfoUnit unit = pageInfoUnit(ui->comboBoxPageInfoUnits->currentIndex());
    const QPageLayout layout = printer->pageLayout();
    QSizeF printable = layout.paintRect(unit.unit).size();
    if (ui->checkBoxOverridePageMargins->isChecked()) {
        const QMarginsF margins = marginEditorsValues() * unit.perMM;
        printable -= QSizeF(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    ui->labelPageSize->setText(pageInfoText(layout.fullRect(unit.unit).size(), unit.text));
    ui->labelPagePrintable->setText(pageInfoText(printable, unit.text));
}

void DialogProjectPrint::updatePageOrientationIcon()
{
    const bool landscape = printer && printer->pageLayout().orientation() == QPageLayout::Landscape;
    ui->labelPageImage->setPixmap(
        QPixmap(landscape ? QStringLiteral(":/icons/toolbar/pageLandscape") : QStringLiteral(":/icons/toolbar/page")));
}

void DialogProjectPrint::on_radioButtonOrientationPortrait_toggled(bool checked)
{
    if (!checked || !printer)
        return;
    printer->setPageOrientation(QPageLayout::Portrait);
    updatePageOrientationIcon();
    updatePageInfo();
    refreshPreview();
}

void DialogProjectPrint::on_radioButtonOrientationLandscape_toggled(bool checked)
{
    if (!checked || !printer)
        return;
    printer->setPageOrientation(QPageLayout::Landscape);
    updatePageOrientationIcon();
    updatePageInfo();
    refreshPreview();
}
