/*
 * Draws the socket layer of one patchbay strip, plus its normalling marks and the crop marks used
 * to cut strips out. On ordinary panels that layer is holes with their numbers; on termination
 * panels it is socket artwork with type labels. drawPatchbaySockets walks the layout columns left
 * to right and passes each one to drawPatchbaySocket, which skips gaps and advances both the
 * per-row column index and the running counter that the caller carries across rows. Positions are
 * worked out in millimetres from the record's measurements and turned into device units by
 * toDevice just before drawing. Each routine that changes the painter wraps its changes in save
 * and restore, so pen, font and transform return to the caller's state.
 */
#include "jlgraphicsitempatchbay.h"

#include "jljackloomcommon.h"
#include "jljackloomsettings.h"
#include "jlpatchbayproperties.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

// Patch type name whose holes are drawn as squares instead of circles.
const QString dataPanelType = QStringLiteral("Data");
// Crop marks run from 10 mm to 3 mm outside the edge they mark, so they end 3 mm short of it.
constexpr double cropMarkFarMM = 10.0;
constexpr double cropMarkNearMM = 3.0;
// Gap in millimetres between the bottom of a hole and the top of its label band.
constexpr double socketLabelDropMM = 1.0;

// Pads to at least two digits with a leading zero: 7 gives "07", 12 gives "12" and 123 stays
// "123".
QString zeroPadded(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QChar('0'));
}

// Takes a 1-based number; every caller here passes row + 1 or a project-wide equivalent.
QString rowLetter(int number)
{
    return JLJackloomCommon::getNamingLetter(number, false);
}

} // namespace

// counter is passed by reference and is left at the number after this row's last socket, so
// numbering carries on across rows when sockets are not numbered by row.
void JLGraphicsItemPatchbay::drawPatchbaySockets(QPainter *painter, const QStyleOptionGraphicsItem *option, int row,
                                                 int &counter, const QPointF &origin)
{
    if (!m_options.showSockets)
        return;
    painter->save();
    const JLPatchbayProperties &p = record();
    double x = origin.x() + p.mmLabelStripPadLeft;
    // Holes sit below the label strip, separated from it by mmFromLabelStripToHole.
    const double y = origin.y() + p.mmLabelHoleHeight + p.mmFromLabelStripToHole;
    // 1-based and restarted for every row. Gap columns do not advance it, because
    // drawPatchbaySocket returns before its increments.
    int columnIndex = 1;
    for (const JLPatchbayLayoutColumnDetails &column : p.layoutDetails) {
        drawPatchbaySocket(painter, option, QPointF(x, y), column, row, columnIndex, counter);
        // x advances by every column's width, gaps included, so each later socket stays in its own
        // column slot.
        x += double(column.width);
    }
    painter->restore();
}

void JLGraphicsItemPatchbay::drawPatchbaySocket(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                                const QPointF &position, const JLPatchbayLayoutColumnDetails &column,
                                                int row, int &columnIndex, int &counter)
{
    Q_UNUSED(option)
    if (column.type == JLPatchbayLayoutColumnType::Gap)
        return;
    // Gap columns have already returned here, so they neither draw anything nor use up a number.
    painter->save();
    const double holeD = record().mmHoleDiameter;
    const double width = double(column.width);
    // The two sockets of a stereo pair move towards each other.
    const double offset = columnIndex % 2 != 0 ? m_stereoOffsetMM : -m_stereoOffsetMM;
    // The hole is centred in the column and then shifted. With a 10 mm column, a 6 mm hole and an
    // offset of 0.5, odd socket 1 starts 2.5 mm in and even socket 2 starts 1.5 mm in.
    const QRectF hole(position.x() + (width - holeD) / 2 + offset, position.y(), holeD, holeD);
    // The number box spans the full column width at hole height and moves with the hole, so the
    // centred number is drawn over the hole.
    const QRectF numberBox(position.x() + offset, position.y(), width, holeD);
    // Worked out before the branch so that termination sockets show the same number inside their
    // label.
    const QString number = getSocketNumberLabel(row, columnIndex, counter);
    if (isTerminationPanel()) {
        drawTerminationSocket(painter, hole, row, columnIndex, number);
    } else {
        if (record().patchType == dataPanelType) {
            painter->setPen(m_penSockets);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(toDevice(hole));
        } else {
            drawSocketCircle(painter, hole);
        }
        painter->setFont(fontForDevice(m_fontHoles, painter->device()));
        painter->setPen(m_penSockets.color());
        painter->drawText(toDevice(numberBox), Qt::AlignHCenter | Qt::AlignVCenter, number);
    }
    painter->restore();
    // Both counters advance only after a socket has been drawn.
    ++columnIndex;
    ++counter;
}

// Termination panels show the socket's artwork and, below it, its type, number and label. A type
// without usable artwork is drawn as a plain circle, like a generic socket.
void JLGraphicsItemPatchbay::drawTerminationSocket(QPainter *painter, const QRectF &hole, int row, int columnIndex,
                                                   const QString &number)
{
    // columnIndex is 1-based while the details lists are 0-based. A row or column missing from the
    // details gives default-constructed details through value().
    const JLPatchbaySocketDetails details = record().socketsDetails.value(row).value(columnIndex - 1);
    // Generic sockets never look up artwork, so they always end up as a plain circle.
    QSvgRenderer *renderer = details.socketType == JLPatchbaySocketType::Generic
        ? nullptr
        : m_settings->getPatchbaySocketTypeSvgRenderer(details.socketType);
    QColor labelColor = m_penSockets.color();
    if (renderer && renderer->isValid()) {
        painter->save();
        const QRectF deviceHole = toDevice(hole);
        const double degrees = record().socketsRotateDegree;
        // Rotation turns the artwork about the centre of its own box: move the origin there,
        // rotate, then move back. Without the two translations it would turn about the device
        // origin and leave the hole.
        if (degrees != 0) {
            painter->translate(deviceHole.center());
            painter->rotate(degrees);
            painter->translate(-deviceHole.center());
        }
        renderer->render(painter, deviceHole);
        painter->restore();
        // Text under artwork is black; under a plain circle it keeps the socket pen's colour.
        labelColor = Qt::black;
    } else {
        drawSocketCircle(painter, hole);
    }
    // The artwork or circle is still drawn when labels are switched off.
    if (!m_options.showSocketsLabels)
        return;
    // With number "12" and label "Mic" the text is the type name, a line break, then "(12) Mic".
    // An empty label leaves just "(12)".
    QString label = m_settings->getPatchbaySocketTypeName(details.socketType) + QStringLiteral("\n(") + number
        + QStringLiteral(")");
    if (!details.socketLabel.isEmpty())
        label += QStringLiteral(" ") + details.socketLabel;
    drawSocketLabel(painter, hole, label, labelColor);
}

void JLGraphicsItemPatchbay::drawSocketCircle(QPainter *painter, const QRectF &hole)
{
    // Antialiasing is switched on inside save, so restore turns it off again for the caller.
    painter->save();
    painter->setPen(m_penSockets);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Qt arc angles are in sixteenths of a degree, so 360 * 16 is a full circle. With no brush set
    // it stays an outline.
    painter->drawArc(toDevice(hole), 0, 360 * 16);
    painter->restore();
}

// Centred under the socket, starting just below it. Type names and labels are mostly wider than the
// socket itself, so they are not cut at its edges.
void JLGraphicsItemPatchbay::drawSocketLabel(QPainter *painter, const QRectF &hole, const QString &text,
                                             const QColor &color)
{
    painter->save();
    // The band is as wide as the hole and m_socketLabelBandMM high. TextDontClip lets longer text
    // spill out sideways while staying centred on the hole.
    const QRectF box(hole.x(), hole.bottom() + socketLabelDropMM, hole.width(), m_socketLabelBandMM);
    painter->setFont(fontForDevice(m_fontSocketLabels, painter->device()));
    painter->setPen(color);
    painter->drawText(toDevice(box), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, text);
    painter->restore();
}

QString JLGraphicsItemPatchbay::getSocketNumberLabel(int row, int columnIndex, int counter) const
{
    // Without row numbering the running counter is shown, so numbers continue from one row to the
    // next.
    if (!m_settings->getNumberSocketsByRow())
        return QString::number(counter);
    // For row 0, column 3: OneToX gives "3", OneToXWithZero gives "03", and the letter formats put
    // the letter for row 1 in front. The project formats shift that row by m_rowsBefore.
    switch (m_settings->getSocketsNumberingFormat()) {
    case JLPatchbaySocketNumberingFormat::OneToX:
        return QString::number(columnIndex);
    case JLPatchbaySocketNumberingFormat::OneToXWithZero:
        return zeroPadded(columnIndex);
    case JLPatchbaySocketNumberingFormat::LetterPrefixOneToX:
        return rowLetter(row + 1) + QString::number(columnIndex);
    case JLPatchbaySocketNumberingFormat::LetterPrefixOneToXWithZero:
        return rowLetter(row + 1) + zeroPadded(columnIndex);
    case JLPatchbaySocketNumberingFormat::ProjectLetterPrefixOneToX:
        return rowLetter(m_rowsBefore + row + 1) + QString::number(columnIndex);
    case JLPatchbaySocketNumberingFormat::ProjectLetterPrefixOneToXWithZero:
        return rowLetter(m_rowsBefore + row + 1) + zeroPadded(columnIndex);
    }
    // Reached only for a format value outside the listed cases; the socket then shows no number.
    return QString();
}

// Crop marks at the four corners of a strip, from 10 mm to 3 mm outside it.
void JLGraphicsItemPatchbay::drawPatchbayMainCuttingGuides(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                                           const QPointF &origin)
{
    Q_UNUSED(option)
    painter->save();
    painter->setPen(m_penGuides);
    const double x = origin.x();
    const double y = origin.y();
    // The marks use the strip's total width but only the label strip's height, not the holes below
    // it.
    const double w = record().patchbayTotalWidthMM();
    const double h = record().mmLabelHoleHeight;
    // With an origin x of 20, the left marks run from 10 to 17; the right-hand marks mirror them
    // past x + w.
    painter->drawLine(toDevice(QLineF(x - cropMarkFarMM, y, x - cropMarkNearMM, y)));
    painter->drawLine(toDevice(QLineF(x - cropMarkFarMM, y + h, x - cropMarkNearMM, y + h)));
    painter->drawLine(toDevice(QLineF(x + w + cropMarkFarMM, y + h, x + w + cropMarkNearMM, y + h)));
    painter->drawLine(toDevice(QLineF(x + w + cropMarkFarMM, y, x + w + cropMarkNearMM, y)));
    painter->restore();
}

// The marks are the texts of the main grid's first border row, under the sockets of the first row.
void JLGraphicsItemPatchbay::drawPatchbayNormalling(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                                    const QPointF &origin)
{
    Q_UNUSED(option)
    const JLPatchbayProperties &p = record();
    // With no grid data there are no marks to draw.
    if (!p.patchbayData)
        return;
    painter->save();
    painter->setFont(fontForDevice(m_fontNormalling, painter->device()));
    painter->setPen(QColor(Qt::black));
    // The border row sits at index rowSplitInto among the grid's cell rows.
    const int borderRow = p.rowSplitInto;
    double y = origin.y() + p.mmLabelHoleHeight;
    // Marks go directly under the label strip, or under the holes when sockets are shown.
    if (m_options.showSockets)
        y += p.mmFromLabelStripToHole + p.mmHoleDiameter;
    double x = origin.x() + p.mmLabelStripPadLeft;
    for (int j = 0; j < p.layoutDetails.size(); ++j) {
        const double width = columnWidthMM(j);
        // value() gives a null cell for a missing row or column, and that column is skipped.
        const JLPatchbayCell *cell = p.patchbayData->cells.value(borderRow).value(j);
        if (cell && p.layoutDetails.at(j).type != JLPatchbayLayoutColumnType::Gap) {
            const QString mark = cell->value.toString();
            const QRectF box(x, y, width, m_normallingBandMM + p.mmFromLabelStripToHole);
            // An empty text draws nothing but still takes up its column.
            if (!mark.isEmpty())
                painter->drawText(toDevice(box), Qt::AlignHCenter | Qt::AlignVCenter, mark);
        }
        // x also advances past gap and skipped columns, keeping every mark under its own socket.
        x += width;
    }
    painter->restore();
}

// Short marks on every column boundary, above and below the rows.
void JLGraphicsItemPatchbay::drawPatchbaySocketsCuttingGuides(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                                              const QPointF &origin)
{
    Q_UNUSED(option)
    painter->save();
    painter->setPen(m_penGuides);
    const double top = origin.y();
    // bottom covers the height of all rows from rowsHeightMM, not just one strip.
    const double bottom = origin.y() + rowsHeightMM();
    const auto drawMarks = [&](double x) {
        painter->drawLine(toDevice(QLineF(x, top - cropMarkFarMM, x, top - cropMarkNearMM)));
        painter->drawLine(toDevice(QLineF(x, bottom + cropMarkFarMM, x, bottom + cropMarkNearMM)));
    };
    const int columns = record().layoutDetails.size();
    double x = origin.x() + record().mmLabelStripPadLeft;
    // n columns give n + 1 marks: one at the left of each column and one after the last. With
    // widths 10, 12 and 10 starting at x = 5, marks fall at 5, 15, 27 and 37. With no columns
    // nothing is drawn.
    for (int j = 0; j < columns; ++j) {
        drawMarks(x);
        x += columnWidthMM(j);
        if (j + 1 == columns)
            drawMarks(x);
    }
    painter->restore();
}
