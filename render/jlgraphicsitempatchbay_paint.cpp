/*
 * Paints one patchbay item from the top down. paint stacks the title, the top notes grid, the
 * label strips and the bottom notes grid, and carries a running y offset in millimetres.
 * drawPatchbay walks the strips and skips those far outside the painter's visible area. For each
 * strip it draws the frame, cells, borders, sockets and main guides, then draws the normalling
 * marks and socket guides once for the whole patchbay. Cell and edge rectangles are worked out in
 * millimetres and go through toDevice only when handed to the painter, and every border edge
 * passes through drawBorderEdge, which skips disabled styles.
 */
#include "jlgraphicsitempatchbay.h"

#include "jljackloomsettings.h"
#include "jlpatchbayproperties.h"

#include <QPainter>

void JLGraphicsItemPatchbay::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(widget)
    const JLPatchbayProperties &p = record();
    // Running top of the next block, in mm. For example, an 8 mm title gives 13 mm, and a top
    // notes grid then adds one strip height plus 5 mm.
    double y0 = 0.0;
    if (m_options.showTitles)
        y0 = drawPatchbayTitle(painter, option, QPointF(0, 0)) + titleGapMM;
    if (m_options.showNotes) {
        drawNotesCells(painter, option, p.notesTopData, QPointF(0, y0));
        // The top notes grid takes one strip height, mmLabelHoleHeight, whatever its content.
        y0 += p.mmLabelHoleHeight + notesGapMM;
    }
    drawPatchbay(painter, option, QPointF(0, y0));
    if (m_options.showNotes)
        drawNotesCells(painter, option, p.notesBottomData, QPointF(0, y0 + rowsHeightMM() + notesGapMM));
}

double JLGraphicsItemPatchbay::drawPatchbayTitle(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                                 const QPointF &origin)
{
    Q_UNUSED(option)
    painter->save();
    QRectF rect = getTitleRect(painter);
    // getTitleRect works in device units, so the origin in mm is scaled before the rectangle is
    // moved there.
    rect.moveTopLeft(origin * m_pixelsPerMM);
    painter->setFont(fontForDevice(m_options.titleFont, painter->device()));
    painter->setPen(m_settings->getGraphicsColorTitle());
    // The measured rectangle is a hinted estimate; scaled previews and glyph overhangs run past it.
    painter->drawText(rect, Qt::AlignLeft | Qt::TextDontClip, getTitle());
    painter->restore();
    // Returned in mm so that paint can add titleGapMM to it.
    return rect.height() / m_pixelsPerMM;
}

// The notes grids above and below the strips have two rows, laid out as the two label lines of a strip
// whatever the patchbay's own split.
void JLGraphicsItemPatchbay::drawNotesCells(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                            const JLPatchbayData *data, const QPointF &origin)
{
    Q_UNUSED(option)
    if (!data)
        return;
    constexpr int notesRows = 2;
    painter->save();
    for (int i = 0; i < notesRows; ++i) {
        double x = origin.x() + record().mmLabelStripPadLeft;
        int visibleIndex = 1;
        for (int j = 0; j < record().layoutDetails.size(); ++j) {
            const JLPatchbayCell *cell = data->cells.value(i).value(j);
            if (cell && cell->visible) {
                // The notes grid always has two lines, so cellRect gets notesRows as the line
                // count rather than the patchbay's rowSplitInto.
                const QRectF rect = cellRect(QPointF(x, origin.y()), i, j, cell->rowSpan, cell->colSpan, notesRows);
                drawPatchbayCell(painter, *cell, visibleIndex, rect);
                // Grid row and label line are both i, because each notes row is one line of its
                // own two-line grid.
                drawPatchbayCellBorder(painter, *data, i, i, j, rect, notesRows);
            } else if (cell) {
                ++visibleIndex;
            }
            // x advances past hidden and missing cells too, so the notes columns stay aligned with
            // the strip's columns.
            x += columnWidthMM(j);
        }
    }
    painter->restore();
}

// A single-row item (rowIndex set) is one strip high, so it draws the strip alone: no socket row and no
// normalling marks below it.
void JLGraphicsItemPatchbay::drawPatchbay(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                          const QPointF &origin)
{
    painter->save();
    const JLPatchbayProperties &p = record();
    // rowIndex -1 draws every row at its own offset. Any other value draws only that row, placed
    // at the item's origin.
    const bool everyRow = m_options.rowIndex == -1;
    const QRectF visible = visibleAreaMM(painter);
    // Gap columns carry no socket, so they are left out of the per-row socket count.
    const int socketsPerRow = p.layoutDetails.size() - p.layoutDetailsGapCount();
    int counter = 1;
    for (int r = 0; r < drawnRowsCount(); ++r) {
        if (!everyRow && m_options.rowIndex != r)
            continue;
        QPointF stripOrigin = origin;
        if (everyRow)
            stripOrigin.ry() += getPatchbayRowStartY(r);
        if (!mayShowRow(visible, stripOrigin.y())) {
            // A skipped row still advances the socket counter, so later rows are numbered as if
            // every row had been drawn. For example, 24 columns with 2 gaps add 22 per skipped
            // row.
            if (m_options.showSockets)
                counter += socketsPerRow;
            continue;
        }
        drawPatchbayLabelStripFrame(painter, option, stripOrigin);
        drawPatchbayCells(painter, option, r, stripOrigin);
        if (m_options.showBorders && p.patchbayData)
            drawPatchbayBorders(painter, *p.patchbayData, r, stripOrigin);
        if (everyRow)
            drawPatchbaySockets(painter, option, r, counter, stripOrigin);
        if (m_options.showMainGuides)
            drawPatchbayMainCuttingGuides(painter, option, stripOrigin);
    }
    // Normalling marks span the whole patchbay, so they are drawn once from the item's origin, and
    // only when there are at least two rows.
    if (everyRow && m_options.showNormalling && p.rowsCount >= 2)
        drawPatchbayNormalling(painter, option, origin);
    if (m_options.showSocketGuides)
        drawPatchbaySocketsCuttingGuides(painter, option, origin);
    painter->restore();
}

// The part of the item that the painter's device shows, in mm; unbounded when that cannot be told.
QRectF JLGraphicsItemPatchbay::visibleAreaMM(QPainter *painter) const
{
    // Covers any coordinate, so mayShowRow then accepts every row.
    const QRectF unbounded(-1e300, -1e300, 2e300, 2e300);
    const QPaintDevice *device = painter->device();
    bool invertible = false;
    // The inverse of the combined transform takes the device's pixel rectangle back into item
    // coordinates, which are still device units and not yet mm.
    const QTransform toItem = painter->combinedTransform().inverted(&invertible);
    if (!device || device->width() <= 0 || device->height() <= 0 || !invertible)
        return unbounded;
    QRectF area = toItem.mapRect(QRectF(0, 0, device->width(), device->height()));
    // A clip, such as the exposed region of a repaint, narrows the area further.
    if (painter->hasClipping())
        area &= painter->clipBoundingRect();
    // Divides by m_pixelsPerMM to bring the area into the same millimetres as the strip origins.
    return QRectF(area.topLeft() / m_pixelsPerMM, area.size() / m_pixelsPerMM);
}

// Rows far outside the device are skipped, so a patchbay of thousands of rows only costs what shows.
bool JLGraphicsItemPatchbay::mayShowRow(const QRectF &visibleMM, double stripTopMM) const
{
    // A strip is kept while it lies within one row pitch plus the guide margin of the visible
    // area, so sockets and guides that reach into view still draw. For example, a 20 mm pitch and
    // a 10 mm margin keep a strip whose top is 150 mm when the area starts at 125 mm. qAbs keeps
    // the reach positive whatever the sign of the pitch.
    const double reach = qAbs(rowPitchMM()) + m_guideMarginMM;
    return stripTopMM + reach >= visibleMM.top() && stripTopMM - reach <= visibleMM.bottom();
}

void JLGraphicsItemPatchbay::drawPatchbayLabelStripFrame(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                                         const QPointF &origin)
{
    Q_UNUSED(option)
    painter->save();
    const QRectF strip = toDevice(QRectF(origin, QSizeF(record().patchbayTotalWidthMM(), record().mmLabelHoleHeight)));
    const QLineF left(strip.bottomLeft(), strip.topLeft());
    const QLineF right(strip.topRight(), strip.bottomRight());
    // With an empty frame the whole outline is traced in the strip border pen. Otherwise only the
    // two ends are drawn, in the guide pen.
    if (m_options.showEmptyFrame) {
        painter->setPen(m_penStripBorder);
        painter->drawLine(QLineF(strip.topLeft(), strip.topRight()));
        painter->drawLine(right);
        painter->drawLine(QLineF(strip.bottomRight(), strip.bottomLeft()));
        painter->drawLine(left);
    } else {
        painter->setPen(m_penGuides);
        painter->drawLine(left);
        painter->drawLine(right);
    }
    painter->restore();
}

void JLGraphicsItemPatchbay::drawPatchbayCells(QPainter *painter, const QStyleOptionGraphicsItem *option, int row,
                                               const QPointF &origin)
{
    Q_UNUSED(option)
    painter->save();
    const JLPatchbayProperties &p = record();
    const int columns = p.layoutDetails.size();
    for (int s = 0; s < drawnSubRows(row); ++s) {
        // g is the line's row in the record's main grid. The loop only runs over the lines this
        // row actually draws.
        const int g = mainGridRow(row, s);
        // The left notes cell is placed as column -1, in the left pad area before the first
        // column.
        if (p.mmLabelStripPadLeft > 0)
            drawPatchbaySideCell(painter, p.notesLeftData, g, s, -1, 1, origin);
        double x = origin.x() + p.mmLabelStripPadLeft;
        int visibleIndex = 1;
        for (int j = 0; j < columns; ++j) {
            // Without patchbay data, only the side cells of the strip are drawn.
            const JLPatchbayCell *cell = p.patchbayData ? p.patchbayData->cells.value(g).value(j) : nullptr;
            if (cell && cell->visible)
                drawPatchbayCell(painter, *cell, visibleIndex,
                                 getPatchbayCellRect(QPointF(x, origin.y()), s, j, cell->rowSpan, cell->colSpan));
            else if (cell)
                ++visibleIndex;
            x += columnWidthMM(j);
        }
        // The right notes cell starts at x after the last column and gets the visibleIndex reached
        // by the end of the row.
        if (p.mmLabelStripPadRight > 0)
            drawPatchbaySideCell(painter, p.notesRightData, g, s, columns, visibleIndex, QPointF(x, origin.y()));
    }
    painter->restore();
}

// The left (column -1) or right (column = layout count) notes cell of one label line. A cell covered by a
// merged block is left to the block's anchor, which draws over it.
void JLGraphicsItemPatchbay::drawPatchbaySideCell(QPainter *painter, const JLPatchbayData *data, int gridRow,
                                                  int subRow, int column, int visibleIndex, const QPointF &origin)
{
    // Side grids keep one cell per row, at column 0. The column argument only positions the
    // rectangle.
    const JLPatchbayCell *cell = data ? data->cells.value(gridRow).value(0) : nullptr;
    if (!cell || !cell->visible)
        return;
    const QRectF rect = getPatchbayCellRect(origin, subRow, column, cell->rowSpan, cell->colSpan);
    drawPatchbayCell(painter, *cell, visibleIndex, rect);
    if (m_options.showBorders)
        drawPatchbayCellBorder(painter, *data, gridRow, subRow, 0, rect, record().rowSplitInto);
}

// Every grid position on its own, spans ignored: edges inside a merged block show only if enabled.
void JLGraphicsItemPatchbay::drawPatchbayBorders(QPainter *painter, const JLPatchbayData &data, int row,
                                                 const QPointF &origin)
{
    painter->save();
    const JLPatchbayProperties &p = record();
    // Each cell draws its top and left edges. The bottom edge is drawn only on the last label
    // line, from hBorders row g + 1, and the right edge only on the last column, from vBorders
    // column j + 1, so no shared edge is drawn twice.
    const int split = p.rowSplitInto;
    const int columns = p.layoutDetails.size();
    for (int s = 0; s < drawnSubRows(row); ++s) {
        const int g = mainGridRow(row, s);
        double x = origin.x() + p.mmLabelStripPadLeft;
        for (int j = 0; j < columns; ++j) {
            const QRectF rect = getPatchbayCellRect(QPointF(x, origin.y()), s, j, 1, 1);
            drawBorderEdge(painter, data.hBorders.value(g).value(j), QLineF(rect.topLeft(), rect.topRight()));
            if (s + 1 == split)
                drawBorderEdge(painter, data.hBorders.value(g + 1).value(j),
                               QLineF(rect.bottomLeft(), rect.bottomRight()));
            drawBorderEdge(painter, data.vBorders.value(g).value(j), QLineF(rect.topLeft(), rect.bottomLeft()));
            if (j + 1 == columns)
                drawBorderEdge(painter, data.vBorders.value(g).value(j + 1),
                               QLineF(rect.topRight(), rect.bottomRight()));
            x += columnWidthMM(j);
        }
    }
    painter->restore();
}

// subRows: the label lines of the grid's strip, so that the bottom edge is drawn on the last one only.
void JLGraphicsItemPatchbay::drawPatchbayCellBorder(QPainter *painter, const JLPatchbayData &data, int gridRow,
                                                    int subRow, int column, const QRectF &rect, int subRows)
{
    const JLPatchbayCell *cell = data.cells.value(gridRow).value(column);
    const int rowSpan = cell ? cell->rowSpan : 1;
    const int colSpan = cell ? cell->colSpan : 1;
    painter->save();
    drawBorderEdge(painter, data.hBorders.value(gridRow).value(column), QLineF(rect.topLeft(), rect.topRight()));
    // The bottom edge is drawn only when the cell's span reaches the last line, taken from row
    // gridRow + rowSpan. For example, subRow 0 with rowSpan 2 of 2 lines draws it, but rowSpan 1
    // does not.
    if (rowSpan + subRow == subRows)
        drawBorderEdge(painter, data.hBorders.value(gridRow + rowSpan).value(column),
                       QLineF(rect.bottomLeft(), rect.bottomRight()));
    drawBorderEdge(painter, data.vBorders.value(gridRow).value(column), QLineF(rect.topLeft(), rect.bottomLeft()));
    // The right edge likewise needs the span to reach data.cols, and is taken from vBorders column
    // column + colSpan.
    if (colSpan + column == data.cols)
        drawBorderEdge(painter, data.vBorders.value(gridRow).value(column + colSpan),
                       QLineF(rect.topRight(), rect.bottomRight()));
    painter->restore();
}

// A border of width 1.0 is one line unit (0.2 mm) thick.
void JLGraphicsItemPatchbay::drawBorderEdge(QPainter *painter, const JLPatchbayBorderStyle &style, const QLineF &lineMM)
{
    if (!style.enabled)
        return;
    // For example, a style width of 2.5 gives a 0.5 mm pen, converted to device units by
    // devicePen.
    painter->setPen(devicePen(style.color, style.width * m_lineUnitMM, style.penStyle));
    painter->drawLine(toDevice(lineMM));
}
