// The print dialog: printers and a PDF pseudo-printer, page set-up, print modes and options, a live
// preview of the ticked patchbays, and the Print and Save to PDF actions.
//
// Ownership: the settings and the project are not owned and must outlive the dialog. Every printer
// the dialog makes stays in `m_printers` until deleteAllPrinters, so a preview widget never paints on
// a deleted printer. GUI thread only.
#ifndef DIALOGPROJECTPRINT_H
#define DIALOGPROJECTPRINT_H

#include "jlgraphicsprintoptions.h"
#include "jlprintpagination.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPageSize>

class JLGraphicsItemPatchbay;
class JLJackloomProject;
class JLJackloomSettings;
class JLPatchbay;
class QGraphicsScene;
class QListWidgetItem;
class QPainter;
class QPrintPreviewWidget;
class QPrinter;

namespace Ui {
class DialogProjectPrint;
}

class DialogProjectPrint : public QDialog
{
    Q_OBJECT

public:
    DialogProjectPrint(JLJackloomSettings *settings, JLJackloomProject *project, const JLGraphicsPrintOptions &options,
                       QWidget *parent = nullptr);
    ~DialogProjectPrint() override;

    JLGraphicsPrintOptions getPrintOptions() const;

private slots:
    // Printers, page set-up, preview and the print actions (dialogprojectprint.cpp, _page.cpp)
    void on_comboBoxPrinters_currentTextChanged(const QString &name);
    void on_comboBoxPageSize_currentTextChanged(const QString &name);
    void generatePreview(QPrinter *printer);
    void previewChanged();
    void on_radioButtonOrientationPortrait_toggled(bool checked);
    void on_radioButtonOrientationLandscape_toggled(bool checked);
    void on_spinBoxPageTo_valueChanged(int value);
    void on_checkBoxOverridePageMargins_stateChanged(int state);
    void on_doubleSpinBoxPageMarginTop_editingFinished();
    void on_doubleSpinBoxPageMarginLeft_editingFinished();
    void on_doubleSpinBoxPageMarginRight_editingFinished();
    void on_doubleSpinBoxPageMarginBottom_editingFinished();
    void on_pushButtonResetMargins_clicked();
    void on_comboBoxDuplexMode_currentIndexChanged(int index);
    void on_pushButtonClose_clicked();
    void on_pushButtonPrint_clicked();
    void on_pushButtonPrintToPDF_clicked();

    // Modes, options, patchbay list, zoom and page overlap (dialogprojectprint_options.cpp)
    void on_checkBoxLayoutDiagonal_toggled(bool checked);
    void on_radioButtonModeSinglePatchbay_toggled(bool checked);
    void on_radioButtonModeAllPatchbays_toggled(bool checked);
    void on_radioButtonModeSingleRow_toggled(bool checked);
    void on_radioButtonModeOverview_toggled(bool checked);
    void on_checkBoxSamePage_clicked();
    void on_checkBoxShowTitle_clicked();
    void on_checkBoxShowSockets_clicked();
    void on_checkBoxShowSocketsLabels_clicked();
    void on_checkBoxShowNormalling_clicked();
    void on_checkBoxShowNotes_clicked();
    void on_checkBoxShowMainGuides_clicked();
    void on_checkBoxShowSocketGuides_clicked();
    void on_checkBoxShowBorders_toggled(bool checked);
    void on_checkBoxShowEmptyFrame_clicked();
    void on_checkBoxNoGaps_clicked();
    void on_radioButtonZoomActualSize_toggled(bool checked);
    void on_radioButtonZoomFitWidth_toggled(bool checked);
    void on_radioButtonZoomFitAll_toggled(bool checked);
    void on_listWidgetPatchbays_itemChanged(QListWidgetItem *item);
    void on_pushButtonPatchbaysSelectAll_clicked();
    void on_pushButtonPatchbaySelectSingle_clicked();
    void on_horizontalSliderPageOverlap_sliderReleased();
    void on_horizontalSliderPageOverlap_valueChanged(int value);

private:
    // Printers and preview (dialogprojectprint.cpp)
    void listPrinters();
    void populatePageSizes(const QString &printerName);
    void populatePrinterConfiguration();
    void createNewPrinter();
    void setPrinterPageSize(const QString &pageSizeName);
    void createPrintPreviewWidget();
    void clearPreviewAndPrinter();
    void deleteAllPrinters();
    void refreshPreview();
    bool isPdfEntrySelected() const;
    QPageLayout::Orientation chosenOrientation() const;

    // Margins and page information (dialogprojectprint_page.cpp)
    void initPageInfo();
    // With Override unticked, the margin editors' values go to the printer as millimetres. With it
    // ticked, the printer goes full page and the editors only shrink the printable size that
    // updatePageInfo shows. A true argument also rebuilds the preview.
    void setPrinterPageMagins(const bool &refresh);
    // Switches the four margin editors, the overlap slider and Reset Margins together. It brackets
    // refreshPreview so none of them can be used while the pages are rebuilt.
    void setPageEditingWidgetsEnabled(const bool &enabled);
    void setPageMinimumMargins();
    void setPageMarginEditorsValues();
    void updatePageInfo();
    void updatePageOrientationIcon();
    void setMarginEditorsMaximum();
    QMarginsF marginEditorsValues() const;
    // Rebuilds only when an edited margin differs from the printer's by at least the editors'
    // resolution.
    void marginEditingFinished(double editorValue, double printerMargin);
    QString pageInfoText(const QSizeF &size, const QString &unit) const;

    // Modes and options (dialogprojectprint_options.cpp)
    void initOptions();
    void initListPatchbays();
    void updateOptions();
    // A true argument ticks and enables the drawing boxes; a false one unticks and disables them.
    // Either way No Gaps ends up unticked.
    void setDialogOptions(const bool &full);
    void setListPatchbaySingleSelection();
    void setListPatchbayAllSelection();
    void initModeButton();
    void initOptionBoxes();
    bool isSingleSelectionMode() const;
    // Diagonal is always unticked here; only whether it can be ticked again depends on the
    // arguments.
    void setSamePageAndDiagonal(bool samePageTicked, bool samePageEnabled, bool diagonalEnabled);

    // Pagination and painting (dialogprojectprint_pagination.cpp)
    QRectF paintAreaMM(QPrinter *target) const;
    QList<JLPatchbay *> tickedPatchbays() const;
    JLGraphicsItemPatchbay *makePiece(JLPatchbay *patchbay, double dotsPerInch);
    QList<JLGraphicsItemPatchbay *> measurePieces(double dotsPerInch);
    JLPrintPagination::Request paginationRequest(const QSizeF &paintSizeMM,
                                                 const QList<JLGraphicsItemPatchbay *> &pieces, double dotsPerMM) const;
    void clearPieces();
    void placePieces(const JLPrintPagination::Result &layout, const QList<JLGraphicsItemPatchbay *> &pieces,
                     double dotsPerInch, double dotsPerMM);
    void paintPages(QPainter &painter, QPrinter *target, const JLPrintPagination::Result &layout,
                    const QPointF &originMM, double dotsPerMM);

    Ui::DialogProjectPrint *m_ui;
    JLJackloomSettings *m_settings;
    JLJackloomProject *m_project;
    // The printer the preview and the print actions use, or null before one is made. The page and
    // option methods return early on null, except setMarginEditorsMaximum, which needs it set.
    QPrinter *m_printer = nullptr;
    // Every printer created so far, kept until deleteAllPrinters so that m_printer can be swapped
    // without freeing a printer that a preview widget still paints on.
    QList<QPrinter *> m_printers;
    QPrintPreviewWidget *m_previewWidget = nullptr;
    QList<QPageSize> m_pageSizes;
    QGraphicsScene *m_scene;
    // Patchbay items built for the preview pages; clearPieces empties them before a new layout is
    // made.
    QList<JLGraphicsItemPatchbay *> m_previewItems;
    // The options being edited. Mode holds a JLGraphicsPrintMode cast to int, orientation is 0 for
    // portrait and 1 for landscape, and rowIndex is 0 in Single Row mode and -1 in every other
    // mode.
    JLGraphicsPrintOptions m_printOptions;
    // Raised only while setDialogOptions ticks and enables the drawing boxes as a batch.
    bool m_updatingOptions = false;
    // The overlap slider sets this to 1 − value/10 while its label shows value × 10 percent. A
    // slider value of 2 therefore reads "20%" and stores 0.8.
    double m_pageOverlap = double(0.8f);
    int m_pageFrom = 0;
    int m_pageTo = 0;
    QHash<JLPatchbay *, int> m_rowsBefore; // rows of the patchbays before each one, counted by measurePieces
};

#endif // DIALOGPROJECTPRINT_H
