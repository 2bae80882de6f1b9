// The preview window's exports: a raster image and a one-page PDF of the whole preview, and a workbook
// with one sheet per ticked patchbay that carries the label grids as cells.
#include "dialogprojectpreview.h"
#include "ui_dialogprojectpreview.h"

#include "jlgraphicsitempatchbay.h"
#include "jlgraphicsview.h"
#include "jljackloomproject.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbaydata.h"
#include "jlpathdialog.h"
#include "jlxlsxdocument.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>

namespace {

// A grid of one patchbay and where its top-left corner goes on the sheet.
struct ExcelGrid
{
    JLPatchbayData *grid = nullptr;
    int rowOffset = 0;
    int columnOffset = 0;
};

// GIF is offered only where this Qt build can write it.
QString imageFileFilter()
{
    QStringList patterns {QStringLiteral("*.png"), QStringLiteral("*.jpg")};
    if (QImageWriter::supportedImageFormats().contains("gif"))
        patterns << QStringLiteral("*.gif");
    patterns << QStringLiteral("*.bmp");
    return DialogProjectPreview::tr("Image File (%1)").arg(patterns.join(u' '));
}

void showSaveError(QWidget *parent, const QString &path, const QString &reason)
{
    QMessageBox::critical(
        parent, DialogProjectPreview::tr("Error"),
        DialogProjectPreview::tr("Could not save \"%1\".\n%2").arg(QDir::toNativeSeparators(path), reason));
}

QImage renderedScene(QGraphicsScene *scene)
{
    const QRect rect = scene->sceneRect().toRect();
    const qreal ratio = qApp->devicePixelRatio();
    QImage image(qRound(rect.width() * ratio), qRound(rect.height() * ratio), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    scene->render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
    return image;
}

// The format is checked before the file is touched: the writer empties a chosen file before it finds
// out that it cannot write the format. Returns why nothing was written, or nothing.
QString writeImage(const QImage &image, const QString &path)
{
    if (image.isNull())
        return DialogProjectPreview::tr("The preview is empty.");
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        return DialogProjectPreview::tr("The file name does not end in a known image format.");
    QImageWriter writer(path, format);
    // Qt reads quality 100 as "no compression" for PNG, which is lossless anyway: it keeps its default.
    if (format != "png")
        writer.setQuality(100);
    return writer.write(image) ? QString() : writer.errorString();
}

QString excelSheetName(JLPatchbay *patchbay)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\*?/:,\\]\\[]+"));
    QString name = QString::number(patchbay->orderNumber()) + QStringLiteral(" - ") + patchbay->patchName();
    return name.replace(forbidden, QStringLiteral("_"));
}

// Top notes in rows 2-3, the main grid from row 5 in column 3 on, the left notes in column 2, the right
// notes right after the main grid, the bottom notes one empty row under it.
QList<ExcelGrid> excelGrids(const JLPatchbayProperties &properties, bool showNotes)
{
    const int column = 1;
    int row = 1;
    QList<ExcelGrid> grids;
    if (showNotes) {
        grids.append({properties.notesTopData, row, column + 1});
        row += 3;
    }
    if (properties.mmLabelStripPadLeft > 0)
        grids.append({properties.notesLeftData, row, column});
    grids.append({properties.patchbayData, row, column + 1});
    if (properties.mmLabelStripPadRight > 0)
        grids.append({properties.notesRightData, row, int(properties.layoutDetails.size()) + column + 1});
    if (showNotes) {
        row += int(properties.patchbayData ? properties.patchbayData->cells.size() : 0) + 1;
        grids.append({properties.notesBottomData, row, column + 1});
    }
    return grids;
}

JLXlsxDocument::CellFormat excelCellFormat(const JLPatchbayCell &cell)
{
    JLXlsxDocument::CellFormat format;
    format.alignment = Qt::AlignVCenter | Qt::AlignHCenter;
    format.font = cell.font;
    format.textWrap = cell.wordWrap;
    format.backgroundColor = cell.backColor;
    return format;
}

// A merged block must lie inside its grid; the file format cannot hold one that sticks out.
bool isBlockInsideGrid(const JLPatchbayData &grid, int row, int column, const JLPatchbayCell &cell)
{
    return cell.rowSpan >= 1 && cell.colSpan >= 1 && qint64(row) + cell.rowSpan <= grid.rows
        && qint64(column) + cell.colSpan <= grid.cols;
}

// Returns the message of a failed write, or nothing.
QString writeExcelCell(JLXlsxDocument &document, const JLPatchbayCell &cell, int row, int column,
                       const JLXlsxDocument::CellFormat &format)
{
    if (cell.format != QLatin1String("ImageCell")) {
        return document.write(row, column, cell.value.toString(), format)
            ? QString()
            : DialogProjectPreview::tr("Could not write data into Worksheet.");
    }
    return document.insertImage(row, column, cell.value.value<QImage>())
        ? QString()
        : DialogProjectPreview::tr("Could not insert an image into the Worksheet.");
}

// Merges the block anchored at grid cell (i, j), which lands at the sheet's row and column; returns the
// message of a failed merge, or nothing.
QString mergeExcelBlock(JLXlsxDocument &document, const JLPatchbayData &grid, int i, int j, int row, int column,
                        const JLXlsxDocument::CellFormat &format)
{
    const JLPatchbayCell &cell = *grid.cells.value(i).value(j);
    if (cell.rowSpan < 2 && cell.colSpan < 2)
        return {};
    if (!isBlockInsideGrid(grid, i, j, cell)
        || !document.mergeCells(row, column, row + cell.rowSpan - 1, column + cell.colSpan - 1, format))
        return DialogProjectPreview::tr("Could not merge Worksheet cells.");
    return {};
}

} // namespace

void DialogProjectPreview::on_toolButtonExportImage_clicked()
{
    const QString path
        = JLPathDialog::getSaveFileName(this, tr("Save to Image..."), settings->folderDocuments(), imageFileFilter());
    if (path.isEmpty())
        return;
    const QString failure = writeImage(renderedScene(scene), path);
    if (!failure.isEmpty())
        showSaveError(this, path, failure);
}

// The scene is in the screen's device units; the page and the target rectangle are converted through
// the screen's and the printer's resolutions, so the labels keep their size in millimetres.
void DialogProjectPreview::on_toolButtonExportPDF_clicked()
{
    const QString path = JLPathDialog::getSaveFileName(this, tr("Save to PDF..."), settings->folderDocuments(),
                                                       tr("PDF File (*.pdf)"));
    if (path.isEmpty())
        return;
    const QRectF source = view->sceneRect();
    const double screenDpi = screen()->logicalDotsPerInch();
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setFullPage(true);
    const QPageSize pageSize(source.size() / JLGraphicsItemPatchbay::pixelsPerMillimetre(screenDpi),
                             QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // An empty preview would make a page without size, which no reader opens.
    const bool laidOut
        = !source.isEmpty() && printer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!laidOut || !painter.begin(&printer)) {
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("Error exporting to PDF."));
        return;
    }
    const QRectF target(QPointF(0.0, 0.0), source.size() * printer.resolution() / screenDpi);
    scene->render(&painter, target, source, Qt::KeepAspectRatio);
    if (!painter.end())
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("Error exporting to PDF."));
}

void DialogProjectPreview::on_toolButtonExportExcel_clicked()
{
    const QString path = JLPathDialog::getSaveFileName(this, tr("Save to Excel..."), settings->folderDocuments(),
                                                       tr("Excel File (*.xlsx)"));
    if (path.isEmpty())
        return;
    JLXlsxDocument document;
    const QList<JLPatchbay *> patchbays = project ? project->listPatchbays() : QList<JLPatchbay *>();
    for (int row = 0; row < ui->listWidgetPatchbays->count(); ++row) {
        const QListWidgetItem *entry = ui->listWidgetPatchbays->item(row);
        JLPatchbay *patchbay = patchbays.value(entry->data(Qt::UserRole).toInt());
        if (entry->checkState() != Qt::Checked || !patchbay)
            continue;
        const QString name = document.availableSheetName(excelSheetName(patchbay));
        if (!document.addSheet(name)) {
            QMessageBox::critical(this, tr("Error"), tr("Could not create Worksheet."));
            return;
        }
        if (!document.selectSheet(name)) {
            QMessageBox::critical(this, tr("Error"), tr("Could not select Worksheet."));
            return;
        }
        if (!patchbay->properties())
            continue;
        for (const ExcelGrid &placed : excelGrids(*patchbay->properties(), options.showNotes))
            fillPatchbayDataToExcelDocument(document, placed.grid, placed.rowOffset, placed.columnOffset);
    }
    if (!document.saveAs(path))
        showSaveError(this, path, document.errorString());
}

void DialogProjectPreview::fillPatchbayDataToExcelDocument(JLXlsxDocument &document, JLPatchbayData *grid,
                                                           const int &rowOffset, const int &columnOffset)
{
    if (!grid || grid->rows <= 0 || grid->cols <= 0)
        return;
    const auto border = [this](const JLPatchbayBorderStyle &style) {
        return JLXlsxDocument::Border {convertPatchbayBorderStyleToExcel(style), style.color};
    };
    for (int i = 0; i < grid->rows; ++i) {
        for (int j = 0; j < grid->cols; ++j) {
            const JLPatchbayCell *cell = grid->cells.value(i).value(j);
            if (!cell)
                continue;
            JLXlsxDocument::CellFormat format = excelCellFormat(*cell);
            format.top = border(grid->hBorders.value(i).value(j));
            format.bottom = border(grid->hBorders.value(i + 1).value(j));
            format.left = border(grid->vBorders.value(i).value(j));
            format.right = border(grid->vBorders.value(i).value(j + 1));

            const int row = i + rowOffset + 1;
            const int column = j + columnOffset + 1;
            QString failure = writeExcelCell(document, *cell, row, column, format);
            if (failure.isEmpty())
                failure = mergeExcelBlock(document, *grid, i, j, row, column, format);
            if (!failure.isEmpty()) {
                QMessageBox::critical(this, tr("Error"), failure);
                return;
            }
        }
    }
}

int DialogProjectPreview::convertPatchbayBorderStyleToExcel(const JLPatchbayBorderStyle &style)
{
    return JLPatchbay::convertPatchbayBorderStyleToExcel(settings, style);
}
