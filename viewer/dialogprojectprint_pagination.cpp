// One pagination pass: builds the pieces for the ticked patchbays, lets JLPrintPagination lay them out
// in millimetres and paints the pages. Pieces are built at the printer's own resolution and the
// millimetres are converted with that same resolution, so what is printed measures what the project
// says; the painter's origin already sits on the page margin, so nothing adds the margin again.
#include "dialogprojectprint.h"
#include "ui_dialogprojectprint.h"

#include "jlgraphicsitempatchbay.h"
#include "jljackloomproject.h"
#include "jlpatchbay.h"

#include <QGraphicsScene>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {

QRectF scaled(const QRectF &rect, double factor)
{
    return QRectF(rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor);
}

} // namespace

void DialogProjectPrint::generatePreview(QPrinter *target)
{
    if ((m_previewWidget && m_printer && !target->isValid()) || m_updatingOptions)
        return;
    if (m_ui->radioButtonModeSingleRow->isChecked()) {
        // Label printers report margins they do not need; only a full page takes zero margins.
        target->setFullPage(true);
        target->setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    }
    QPainter painter;
    if (!painter.begin(target)) {
        QMessageBox::critical(this, tr("Error"), tr("Error generating preview."), QMessageBox::Ok);
        return;
    }
    const double dotsPerInch = target->logicalDpiX();
    const double dotsPerMM = JLGraphicsItemPatchbay::pixelsPerMillimetre(dotsPerInch);
    const QRectF areaMM = paintAreaMM(target);

    updateOptions();
    clearPieces();
    const QList<JLGraphicsItemPatchbay *> pieces = measurePieces(dotsPerInch);
    const JLPrintPagination::Result layout
        = JLPrintPagination::paginate(paginationRequest(areaMM.size(), pieces, dotsPerMM));
    placePieces(layout, pieces, dotsPerInch, dotsPerMM);
    paintPages(painter, target, layout, areaMM.topLeft(), dotsPerMM);
    painter.end();
}

// In the painter's coordinates: a full page starts at the paper's corner, any other at the margin. Qt puts
// the painter's origin on the margin rounded to whole points and then to whole device pixels, a quarter of a
// millimetre off at screen resolution; the area starts where the margin really is.
QRectF DialogProjectPrint::paintAreaMM(QPrinter *target) const
{
    const QPageLayout layout = target->pageLayout();
    const double dotsPerMM = JLGraphicsItemPatchbay::pixelsPerMillimetre(target->resolution());
    const QPointF marginMM = layout.paintRect(QPageLayout::Millimeter).topLeft();
    const QPointF deviceOriginMM = QPointF(layout.paintRectPixels(target->resolution()).topLeft()) / dotsPerMM;
    QRectF area(marginMM - deviceOriginMM, layout.paintRect(QPageLayout::Millimeter).size());
    if (m_ui->checkBoxOverridePageMargins->isChecked())
        area.adjust(m_ui->doubleSpinBoxPageMarginLeft->value(), m_ui->doubleSpinBoxPageMarginTop->value(),
                    -m_ui->doubleSpinBoxPageMarginRight->value(), -m_ui->doubleSpinBoxPageMarginBottom->value());
    return area;
}

QList<JLPatchbay *> DialogProjectPrint::tickedPatchbays() const
{
    QList<JLPatchbay *> ticked;
    if (!m_project)
        return ticked;
    const QList<JLPatchbay *> patchbays = m_project->listPatchbays();
    for (int row = 0; row < m_ui->listWidgetPatchbays->count(); ++row) {
        const QListWidgetItem *item = m_ui->listWidgetPatchbays->item(row);
        const int index = item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked && index >= 0 && index < patchbays.size()
            && patchbays.at(index)->properties())
            ticked.append(patchbays.at(index));
    }
    return ticked;
}

JLGraphicsItemPatchbay *DialogProjectPrint::makePiece(JLPatchbay *patchbay, double dotsPerInch)
{
    return new JLGraphicsItemPatchbay(m_settings, patchbay, m_printOptions, dotsPerInch, m_rowsBefore.value(patchbay));
}

// One piece per ticked patchbay, or per row strip for label printers (leaving rowIndex at the last row).
QList<JLGraphicsItemPatchbay *> DialogProjectPrint::measurePieces(double dotsPerInch)
{
    QList<JLGraphicsItemPatchbay *> pieces;
    const bool labelPrinter = m_ui->radioButtonModeSingleRow->isChecked();
    m_rowsBefore = m_project ? m_project->getTotalNumberOfRowsUntilEachPatchbay() : QHash<JLPatchbay *, int>();
    for (JLPatchbay *patchbay : tickedPatchbays()) {
        if (!labelPrinter) {
            pieces.append(makePiece(patchbay, dotsPerInch));
            continue;
        }
        for (int row = 0; row < patchbay->properties()->rowsCount; ++row) {
            m_printOptions.rowIndex = row;
            pieces.append(makePiece(patchbay, dotsPerInch));
        }
    }
    return pieces;
}

JLPrintPagination::Request DialogProjectPrint::paginationRequest(const QSizeF &paintSizeMM,
                                                                 const QList<JLGraphicsItemPatchbay *> &pieces,
                                                                 double dotsPerMM) const
{
    JLPrintPagination::Request request;
    request.paintSizeMM = paintSizeMM;
    for (const JLGraphicsItemPatchbay *piece : pieces)
        request.piecesMM.append(scaled(piece->boundingRect(), 1.0 / dotsPerMM));
    request.labelPrinter = m_ui->radioButtonModeSingleRow->isChecked();
    request.samePage = m_ui->checkBoxSamePage->isChecked();
    request.noGaps = m_ui->checkBoxNoGaps->isChecked();
    request.diagonal = m_printOptions.layoutDiagonal;
    request.overview = m_ui->radioButtonModeOverview->isChecked();
    request.pageOverlap = m_pageOverlap;
    request.pageFrom = m_pageFrom;
    request.pageTo = m_pageTo;
    return request;
}

void DialogProjectPrint::clearPieces()
{
    for (JLGraphicsItemPatchbay *piece : std::as_const(m_previewItems)) {
        m_scene->removeItem(piece);
        delete piece;
    }
    m_previewItems.clear();
}

// A piece placed more than once (the slices of Same Page) gets a fresh item for every further slice.
void DialogProjectPrint::placePieces(const JLPrintPagination::Result &layout,
                                     const QList<JLGraphicsItemPatchbay *> &pieces, double dotsPerInch,
                                     double dotsPerMM)
{
    QList<bool> used(pieces.size(), false);
    for (const JLPrintPagination::Placement &placement : layout.placements) {
        JLGraphicsItemPatchbay *piece = pieces.at(placement.piece);
        if (used.at(placement.piece))
            piece = makePiece(piece->patchbay(), dotsPerInch);
        used[placement.piece] = true;
        piece->setPos(placement.positionMM * dotsPerMM);
        m_scene->addItem(piece);
        m_previewItems.append(piece);
    }
    for (int index = 0; index < pieces.size(); ++index) {
        if (!used.at(index))
            delete pieces.at(index);
    }
    m_scene->setSceneRect(scaled(layout.sceneRectMM, dotsPerMM));
}

void DialogProjectPrint::paintPages(QPainter &painter, QPrinter *target, const JLPrintPagination::Result &layout,
                                    const QPointF &originMM, double dotsPerMM)
{
    bool firstPage = true;
    for (const JLPrintPagination::Page &page : layout.pages) {
        if (!firstPage)
            target->newPage();
        firstPage = false;
        painter.save();
        if (page.rotationDegrees != 0.0) {
            painter.translate(page.shiftXMM * dotsPerMM, 0.0);
            painter.rotate(page.rotationDegrees);
        }
        m_scene->render(&painter, scaled(page.targetMM.translated(originMM), dotsPerMM),
                        scaled(page.sourceMM, dotsPerMM), Qt::KeepAspectRatio);
        painter.restore();
    }
}
