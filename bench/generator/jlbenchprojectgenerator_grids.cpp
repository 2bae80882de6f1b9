// The label grids of a generated patchbay: group labels merged across the first line of each strip,
// channel names on the lines below, normalling marks in the border rows between strips, side notes
// merged down each strip, and top and bottom notes on some panels.
#include "jlbenchprojectgenerator.h"

#include "jlpatchbaydata.h"
#include "jlpatchbayproperties.h"

#include <QImage>
#include <QPainter>

namespace {

// With 25 and 11, patchbays 11, 36, 61 and so on get a logo cell.
constexpr int imageCellEvery = 25;
constexpr int imageCellAt = 11;

const QStringList groupWords = {
    QStringLiteral("MIC PRE"),    QStringLiteral("LINE IN"),  QStringLiteral("TAPE RTN"), QStringLiteral("TAPE SEND"),
    QStringLiteral("AUX SEND"),   QStringLiteral("AUX RTN"),  QStringLiteral("INS SEND"), QStringLiteral("INS RTN"),
    QStringLiteral("COMP"),       QStringLiteral("EQ"),       QStringLiteral("REVERB"),   QStringLiteral("DELAY"),
    QStringLiteral("MONITOR"),    QStringLiteral("TIE LINE"), QStringLiteral("DAW OUT"),  QStringLiteral("DAW IN"),
    QStringLiteral("STEREO BUS"), QStringLiteral("MIX BUS"),  QStringLiteral("CUE"),      QStringLiteral("TALKBACK"),
    QStringLiteral("CAM"),        QStringLiteral("SDI"),      QStringLiteral("NET"),      QStringLiteral("SYNC")};

const QStringList channelWords
    = {QStringLiteral("KICK"), QStringLiteral("SN TOP"), QStringLiteral("SN BOT"),  QStringLiteral("HAT"),
       QStringLiteral("OH L"), QStringLiteral("OH R"),   QStringLiteral("BASS DI"), QStringLiteral("GTR"),
       QStringLiteral("KEYS"), QStringLiteral("LEAD"),   QStringLiteral("BV"),      QStringLiteral("ROOM")};

const QStringList normallingMarks
    = {QStringLiteral("N"), QStringLiteral("HN"), QStringLiteral(""), QStringLiteral("↕"), QStringLiteral("FN")};

const QList<QColor> labelColours = {QColor(Qt::white), QColor(0xff, 0xe0, 0xe0), QColor(0xe0, 0xf0, 0xff),
                                    QColor(0xe8, 0xff, 0xe0), QColor(0xff, 0xf4, 0xc0)};

// Group widths in holes; fillStripLine caps each at the room left before the next gap or the end.
const int groupWidths[] = {1, 2, 4, 8};

// Null for a null grid. A position outside the grid yields value()'s default, a null pointer, so
// callers test for null instead of checking bounds.
JLPatchbayCell *cellAt(JLPatchbayData *grid, int row, int column)
{
    return grid ? grid->cells.value(row).value(column) : nullptr;
}

} // namespace

// Each strip takes rowSplitInto label lines plus one border row. With 3 rows and a split of 2,
// strip 0 uses grid rows 0–1 with border row 2, and strip 1 uses rows 3–4 with border 5. Strip 2
// uses rows 6–7.
void JLBenchProjectGenerator::fillGrids(JLPatchbayProperties *record, int index, QRandomGenerator &random)
{
    const int split = record->rowSplitInto;
    for (int row = 0; row < record->rowsCount; ++row) {
        const int first = row * (split + 1);
        fillStripLine(record, first, random);
        for (int line = 1; line < split; ++line)
            fillChannelLine(record, first + line, random);
        // No border row follows the last strip.
        if (row + 1 < record->rowsCount)
            fillNormallingRow(record, first + split, random);
    }
    fillSideNotes(record, record->notesLeftData, {QStringLiteral("OUT"), QStringLiteral("IN")});
    fillSideNotes(record, record->notesRightData, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Three panels in ten get top and bottom notes.
    if (random.bounded(10) < 3) {
        fillTopBottomNotes(record->notesTopData, record->patchRackName + QStringLiteral(" · ") + record->patchName,
                           QStringLiteral("Top row: sources"));
        fillTopBottomNotes(record->notesBottomData, QStringLiteral("Rewired March 2025"), QStringLiteral("Rev C"));
    }
    if (index % imageCellEvery == imageCellAt)
        addImageCell(record);
}

// The first line of a strip: group labels over one to eight holes, never across the divider.
void JLBenchProjectGenerator::fillStripLine(JLPatchbayProperties *record, int gridRow, QRandomGenerator &random)
{
    // Group labels fill the runs of columns between gaps.
    const int columns = int(record->layoutDetails.size());
    QList<int> stops = gapColumns(record);
    // The column count acts as a final stop, so the run after the last gap is filled too.
    stops.append(columns);
    int column = 0;
    for (const int stop : std::as_const(stops)) {
        while (column < stop) {
            // qMin keeps a group inside its run. At column 6 with the next stop at 8, a drawn
            // width of 4 becomes 2.
            const int width = qMin(stop - column, groupWidths[random.bounded(4)]);
            fillGroup(record->patchbayData, gridRow, column, width, random);
            column += width;
        }
        // Steps over the gap column itself, so no group label lands on a gap.
        column = stop + 1;
    }
}

void JLBenchProjectGenerator::fillGroup(JLPatchbayData *grid, int gridRow, int column, int width,
                                        QRandomGenerator &random)
{
    JLPatchbayCell *anchor = cellAt(grid, gridRow, column);
    if (!anchor)
        return;
    // The group number is 1 to 32.
    anchor->value = QStringLiteral("%1 %2").arg(pick(groupWords, random)).arg(1 + random.bounded(32));
    anchor->font.setBold(random.bounded(2) == 0);
    anchor->backColor = labelColours.at(int(random.bounded(int(labelColours.size()))));
    anchor->autoFitText = random.bounded(10) == 0;
    anchor->wordWrap = random.bounded(10) == 0;
    // Bracket lines appear only on groups of four or more holes, one time in five, with a style
    // value from 1 to 10.
    if (width >= 4 && random.bounded(5) == 0) {
        anchor->bracketLine = true;
        anchor->bracketLineStyle = JLPatchbayCellBracketLineStyle(1 + random.bounded(10));
    }
    mergeAcross(grid, gridRow, column, width);
    const double edgeWidth = random.bounded(5) == 0 ? 2.0 : 1.0;
    // Vertical edges go at the group's two ends, column and column + width.
    setEdge(grid, true, gridRow, column, Qt::SolidLine, edgeWidth);
    setEdge(grid, true, gridRow, column + width, Qt::SolidLine, edgeWidth);
}

// A line under the group labels: one name per hole, with a dotted or solid rule above it.
void JLBenchProjectGenerator::fillChannelLine(JLPatchbayProperties *record, int gridRow, QRandomGenerator &random)
{
    JLPatchbayData *grid = record->patchbayData;
    const QList<int> gaps = gapColumns(record);
    // The naming style is chosen once per line: numbers, alternating L and R, or channel words.
    const int style = int(random.bounded(3));
    const Qt::PenStyle rule = random.bounded(3) == 0 ? Qt::DotLine : Qt::SolidLine;
    int channel = 1;
    for (int column = 0; column < record->layoutDetails.size(); ++column) {
        // The rule is set before the gap test, so it also runs across gap columns.
        setEdge(grid, false, gridRow, column, rule, 1.0);
        JLPatchbayCell *cell = cellAt(grid, gridRow, column);
        if (!cell || gaps.contains(column))
            continue;
        if (style == 0)
            cell->value = QString::number(channel);
        else if (style == 1)
            cell->value = channel % 2 != 0 ? QStringLiteral("L") : QStringLiteral("R");
        else
            cell->value = pick(channelWords, random);
        if (random.bounded(30) == 0)
            cell->textOrientation = JLPatchbayCellOrientation::VerticalStackedLeftToRight;
        // Counts only filled hole cells, so numbering skips gaps. With a gap at column 8, columns
        // 0–7 get channels 1–8 and column 9 gets channel 9.
        ++channel;
    }
}

// The marks in the border row below a strip, one mark for each run of eight holes.
void JLBenchProjectGenerator::fillNormallingRow(JLPatchbayProperties *record, int gridRow, QRandomGenerator &random)
{
    QString mark;
    for (int column = 0; column < record->layoutDetails.size(); ++column) {
        // A mark is drawn at columns 0, 8, 16 and so on, gaps included. The draw comes before the
        // null-cell test, so the draws do not depend on which cells exist.
        if (column % 8 == 0)
            mark = pick(normallingMarks, random);
        JLPatchbayCell *cell = cellAt(record->patchbayData, gridRow, column);
        if (!cell)
            continue;
        cell->value = mark;
        // HN marks are coloured red.
        if (mark == QLatin1String("HN"))
            cell->textColor = QColor(0xc0, 0x00, 0x00);
    }
}

// One text per strip, merged down over the strip's label lines.
void JLBenchProjectGenerator::fillSideNotes(JLPatchbayProperties *record, JLPatchbayData *grid,
                                            const QStringList &texts)
{
    const int split = record->rowSplitInto;
    for (int row = 0; row < record->rowsCount; ++row) {
        // Same row arithmetic as fillGrids, so the note sits on each strip's first label line.
        const int first = row * (split + 1);
        JLPatchbayCell *cell = cellAt(grid, first, 0);
        if (!cell)
            continue;
        // The texts repeat by strip: with OUT and IN, three strips read OUT, IN, OUT.
        cell->value = texts.at(row % texts.size());
        cell->font.setBold(true);
        // The merge covers the label lines only, not the border row. With one line per strip,
        // mergeDown does nothing.
        mergeDown(grid, first, 0, split);
    }
}

void JLBenchProjectGenerator::fillTopBottomNotes(JLPatchbayData *grid, const QString &title, const QString &detail)
{
    if (!grid || grid->rows < 2 || grid->cols < 2)
        return;
    // With 5 columns, the title spans all 5 in row 0. In row 1 the detail spans columns 0–1 and
    // the print note columns 2–4.
    const int half = grid->cols / 2;
    cellAt(grid, 0, 0)->value = title;
    mergeAcross(grid, 0, 0, grid->cols);
    cellAt(grid, 1, 0)->value = detail;
    mergeAcross(grid, 1, 0, half);
    cellAt(grid, 1, half)->value = QStringLiteral("Print at 100 %, cut on the marks");
    mergeAcross(grid, 1, half, grid->cols - half);
    // A dashed horizontal border runs along row 1 across every column.
    for (int column = 0; column < grid->cols; ++column)
        setEdge(grid, false, 1, column, Qt::DashLine, 1.0);
}

// A small logo on the last label line of the first strip.
void JLBenchProjectGenerator::addImageCell(JLPatchbayProperties *record)
{
    // rowSplitInto - 1 is the last label line of strip 0, e.g. row 1 with a split of 2.
    JLPatchbayCell *cell = cellAt(record->patchbayData, record->rowSplitInto - 1, 0);
    if (!cell)
        return;
    QImage logo(32, 32, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x36, 0x6f, 0xac));
    painter.drawEllipse(2, 2, 28, 28);
    painter.end();
    // The cell is marked as an image cell and takes the QImage as its value.
    cell->format = QStringLiteral("ImageCell");
    cell->value = logo;
}

void JLBenchProjectGenerator::mergeAcross(JLPatchbayData *grid, int gridRow, int column, int width)
{
    JLPatchbayCell *anchor = cellAt(grid, gridRow, column);
    // Widths below 2 leave the cell as it is. The anchor takes the span, and the covered cells are
    // hidden rather than removed.
    if (!anchor || width < 2)
        return;
    anchor->colSpan = width;
    for (int offset = 1; offset < width; ++offset) {
        if (JLPatchbayCell *covered = cellAt(grid, gridRow, column + offset))
            covered->visible = false;
    }
}

void JLBenchProjectGenerator::mergeDown(JLPatchbayData *grid, int gridRow, int column, int height)
{
    JLPatchbayCell *anchor = cellAt(grid, gridRow, column);
    if (!anchor || height < 2)
        return;
    // Mirrors mergeAcross down a column: rowSpan goes on the anchor and the covered cells are
    // hidden.
    anchor->rowSpan = height;
    for (int offset = 1; offset < height; ++offset) {
        if (JLPatchbayCell *covered = cellAt(grid, gridRow + offset, column))
            covered->visible = false;
    }
}

void JLBenchProjectGenerator::setEdge(JLPatchbayData *grid, bool vertical, int row, int column, Qt::PenStyle style,
                                      double width)
{
    // Stored in vBorders when vertical, else in hBorders, replacing any edge already at
    // [row][column].
    JLPatchbayBorderStyle edge;
    edge.enabled = true;
    edge.penStyle = style;
    edge.width = width;
    (vertical ? grid->vBorders : grid->hBorders)[row][column] = edge;
}

// Returns the gap columns in ascending order, or an empty list for a panel without gaps.
QList<int> JLBenchProjectGenerator::gapColumns(const JLPatchbayProperties *record)
{
    QList<int> gaps;
    for (int column = 0; column < record->layoutDetails.size(); ++column) {
        if (record->layoutDetails.at(column).type == JLPatchbayLayoutColumnType::Gap)
            gaps.append(column);
    }
    return gaps;
}
