// One patchbay drawn as printable labels: title, notes grids, one label strip per row of sockets with
// its socket row, normalling marks and cutting guides. Shared by the preview and the print pages.
//
// Every length is kept in millimetres and multiplied by m_pixelsPerMM only when handed to the painter,
// and fonts are measured and drawn at the item's own resolution, so an item measures the same in
// millimetres on any screen, printer or export.
//
// Not owned: the settings and the patchbay, which must outlive the item. The item only reads the
// patchbay's record; it is built, painted and deleted on the GUI thread.
#ifndef JLGRAPHICSITEMPATCHBAY_H
#define JLGRAPHICSITEMPATCHBAY_H

#include "jlgraphicsprintoptions.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsItem>
#include <QImage>
#include <QPen>
#include <QRectF>

class JLJackloomSettings;
class JLPatchbay;
class JLPatchbayBorderStyle;
class JLPatchbayCell;
class JLPatchbayData;
class JLPatchbayLayoutColumnDetails;
class JLPatchbayProperties;
class QPaintDevice;

class JLGraphicsItemPatchbay : public QGraphicsItem
{
public:
    JLGraphicsItemPatchbay(JLJackloomSettings *settings, JLPatchbay *patchbay, const JLGraphicsPrintOptions &options,
                           double dotsPerInch, const int &rowsBefore);
    ~JLGraphicsItemPatchbay() override;

    // Device units per millimetre at a resolution: the one conversion every placement of items shares.
    static double pixelsPerMillimetre(double dotsPerInch);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Geometry, in millimetres unless said otherwise.
    QRectF getPatchbayTotalHeightInMM(QPainter *painter);
    double getPatchbayRowStartY(int row) const;
    QRectF getPatchbayCellRect(const QPointF &origin, const int &subRow, const int &column, const int &rowSpan,
                               const int &colSpan) const;
    QString getTitle() const;
    // In device units.
    QRectF getTitleRect(QPainter *painter) const;
    QString getSocketNumberLabel(int row, int columnIndex, int counter) const;
    double getMaximumFontSize(QPainter *painter, const QRectF &rect, const QFont &font, const QString &text,
                              bool wordWrap) const;
    JLPatchbay *patchbay();

private:
    // Space under the title and around the notes grids.
    static constexpr double titleGapMM = 5.0;
    static constexpr double notesGapMM = 5.0;

    // Geometry helpers (jlgraphicsitempatchbay.cpp)
    const JLPatchbayProperties &record() const;
    bool isTerminationPanel() const;
    int drawnRowsCount() const;
    int drawnSubRows(int row) const;
    int mainGridRow(int row, int subRow) const;
    void measureNormallingBand(QPainter *painter);
    double rowPitchMM() const;
    double rowsExtentMM(int rows) const;
    double titleHeightMM() const;
    double rowsHeightMM() const;
    double columnWidthMM(int column) const;
    double columnsWidthMM(int column, int colSpan) const;
    QRectF cellRect(const QPointF &origin, int subRow, int column, int rowSpan, int colSpan, int subRows) const;
    QRectF computeBounds() const;
    double dotsPerInch() const;
    QImage measuringDevice() const;
    QFont fontForDevice(const QFont &font, const QPaintDevice *device) const;
    QPen devicePen(const QColor &color, double widthMM, Qt::PenStyle style) const;
    QRectF toDevice(const QRectF &rectMM) const;
    QLineF toDevice(const QLineF &lineMM) const;

    // Title, notes, strips and borders (jlgraphicsitempatchbay_paint.cpp)
    double drawPatchbayTitle(QPainter *painter, const QStyleOptionGraphicsItem *option, const QPointF &origin);
    void drawNotesCells(QPainter *painter, const QStyleOptionGraphicsItem *option, const JLPatchbayData *data,
                        const QPointF &origin);
    void drawPatchbay(QPainter *painter, const QStyleOptionGraphicsItem *option, const QPointF &origin);
    QRectF visibleAreaMM(QPainter *painter) const;
    bool mayShowRow(const QRectF &visibleMM, double stripTopMM) const;
    void drawPatchbayLabelStripFrame(QPainter *painter, const QStyleOptionGraphicsItem *option, const QPointF &origin);
    void drawPatchbayCells(QPainter *painter, const QStyleOptionGraphicsItem *option, int row, const QPointF &origin);
    void drawPatchbaySideCell(QPainter *painter, const JLPatchbayData *data, int gridRow, int subRow, int column,
                              int visibleIndex, const QPointF &origin);
    void drawPatchbayBorders(QPainter *painter, const JLPatchbayData &data, int row, const QPointF &origin);
    void drawPatchbayCellBorder(QPainter *painter, const JLPatchbayData &data, int gridRow, int subRow, int column,
                                const QRectF &rect, int subRows);
    void drawBorderEdge(QPainter *painter, const JLPatchbayBorderStyle &style, const QLineF &lineMM);

    // One cell (jlgraphicsitempatchbay_cell.cpp)
    void drawPatchbayCell(QPainter *painter, const JLPatchbayCell &cell, int visibleIndex, const QRectF &rect);
    void drawPatchbayCellPicture(QPainter *painter, const QImage &image, const QRectF &deviceRect);
    void drawPatchbayCellText(QPainter *painter, const JLPatchbayCell &cell, int visibleIndex,
                              const QRectF &deviceRect);
    QRectF stereoTextRect(const QRectF &deviceRect, int visibleIndex, int colSpan) const;
    void drawPatchbayCellBracketLine(QPainter *painter, const JLPatchbayCell &cell, const QString &text,
                                     const QFont &font, const QRectF &rect);
    double searchMaximumFontSize(const QPaintDevice *device, const QRectF &rect, const QFont &font, const QString &text,
                                 bool wordWrap) const;
    bool textFits(const QPaintDevice *device, const QRectF &rect, QFont font, double pointSize, const QString &text,
                  bool wordWrap) const;

    // Sockets, numbering, normalling and guides (jlgraphicsitempatchbay_sockets.cpp)
    void drawPatchbaySockets(QPainter *painter, const QStyleOptionGraphicsItem *option, int row, int &counter,
                             const QPointF &origin);
    void drawPatchbaySocket(QPainter *painter, const QStyleOptionGraphicsItem *option, const QPointF &position,
                            const JLPatchbayLayoutColumnDetails &column, int row, int &columnIndex, int &counter);
    void drawTerminationSocket(QPainter *painter, const QRectF &hole, int row, int columnIndex, const QString &number);
    void drawSocketCircle(QPainter *painter, const QRectF &hole);
    void drawSocketLabel(QPainter *painter, const QRectF &hole, const QString &text, const QColor &color);
    void drawPatchbayMainCuttingGuides(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                       const QPointF &origin);
    void drawPatchbayNormalling(QPainter *painter, const QStyleOptionGraphicsItem *option, const QPointF &origin);
    void drawPatchbaySocketsCuttingGuides(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                          const QPointF &origin);

    JLJackloomSettings *m_settings;
    JLPatchbay *m_patchbay;
    JLGraphicsPrintOptions m_options;
    double m_pixelsPerMM;
    int m_rowsBefore;
    double m_totalHeightMM = 0.0;
    QRectF m_bounds;
    QPen m_penStripBorder;
    QBrush m_brushBackground;
    QPen m_penSockets;
    QPen m_penGuides;
    QFont m_fontHoles;
    QFont m_fontSocketLabels;
    QFont m_fontNormalling;
    double m_lineUnitMM = double(0.2f);
    double m_cellPenMM = double(0.1f);
    QBrush m_brushSockets;
    double m_stereoOffsetMM = 0.0;
    double m_normallingBandMM = 0.0;
    double m_socketLabelBandNominalMM = 7.0;
    double m_socketLabelBandMM = 0.0;
    double m_notesBandMM = 0.0;
    double m_guideMarginMM = 10.0;
};

#endif // JLGRAPHICSITEMPATCHBAY_H
