/*
 * Loads project XML through the parser into patchbays owned by a LoadedProject, writes them back
 * through the XML creator, and turns a load into bytes so that two reads can be compared.
 * loadFixture reads text from the test data projects directory and passes it to loadText.
 * writeProject hands the creator the project's properties and the raw patchbay pointers from
 * list(). recordFields streams each patchbay's properties, layout, sockets, picture and five grids
 * through writeGrid, writeBorders and writeImage. checkGridInvariants first checks that the cell
 * map is dense, then uses checkBlock with a shared owner vector to prove that the visible cells'
 * spans tile the grid.
 */
#include "projectfiletesthelpers.h"

#include "jljackloomprojectxmlcreator.h"
#include "jljackloomprojectxmlparser.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbaydata.h"
#include "jlpatchbayproperties.h"
#include "jltestisolatedhome.h"
#include "jltestsupport.h"
#include "jltestxml.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QMap>

#include <vector>

namespace ProjectFileTest {

namespace {

void writeImage(QDataStream &out, const QImage &image)
{
    // Converting to ARGB32 makes equal pixels give equal bytes whatever format the image was
    // loaded in. The size goes first, so two images with the same bytes but different shapes still
    // differ.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The byte count comes from sizeInBytes, so any scanline padding is streamed as well.
    out << argb.size() << QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes());
}

void writeBorders(QDataStream &out, const QMap<int, QMap<int, JLPatchbayBorderStyle>> &borders)
{
    // QMap iterates in ascending key order, so the output depends only on the content and not on
    // the order of insertion.
    for (auto row = borders.cbegin(); row != borders.cend(); ++row) {
        for (auto edge = row->cbegin(); edge != row->cend(); ++edge) {
            // The colour is streamed as rgba so that alpha counts, and the pen style is cast to
            // int so that it can be streamed.
            out << row.key() << edge.key() << edge->enabled << edge->width << edge->color.rgba() << int(edge->penStyle);
        }
    }
}

void writeGrid(QDataStream &out, const JLPatchbayData *grid)
{
    // A presence flag keeps a missing grid apart from an empty one and keeps the stream aligned
    // for the grids written after it.
    out << (grid != nullptr);
    if (!grid)
        return;
    // The declared size is written from the fields, not from the map, so a mismatch between the
    // size and the stored cells changes the bytes.
    out << grid->rows << grid->cols;
    for (auto row = grid->cells.cbegin(); row != grid->cells.cend(); ++row) {
        for (auto place = row->cbegin(); place != row->cend(); ++place) {
            // Every stored cell pointer is dereferenced, so each entry in the map must be
            // non-null.
            const JLPatchbayCell *cell = *place;
            out << row.key() << place.key() << cell->rowSpan << cell->colSpan << cell->visible << cell->textColor.rgba()
                << cell->backColor.rgba() << cell->format << cell->font.toString() << int(cell->alignment)
                << cell->wordWrap << cell->bracketLine << int(cell->bracketLineStyle) << int(cell->textOrientation)
                << cell->autoFitText;
            // Image values are streamed as pixels, so image cells are compared by content rather
            // than through toString.
            if (cell->value.typeId() == QMetaType::QImage)
                writeImage(out, cell->value.value<QImage>());
            else
                out << cell->value.toString();
        }
    }
    // Vertical borders always come before horizontal ones, which keeps the stream layout the same
    // for every grid.
    writeBorders(out, grid->vBorders);
    writeBorders(out, grid->hBorders);
}

// Claims, in owner, the block spanned by the visible anchor at (row, col). owner is a row-major
// vector of rows*cols slots, with -1 meaning unclaimed. The function returns the first broken
// rule, or an empty string. Example: an anchor at (0,1) with spans 2 by 2 in a 5-column grid
// claims slots 1, 2, 6 and 7 and writes 1 into each.
QString checkBlock(const JLPatchbayData &grid, int row, int col, std::vector<int> &owner)
{
    // Not null here, because checkGridInvariants has already proved every position holds a cell
    // before it calls this.
    const JLPatchbayCell *anchor = cell(&grid, row, col);
    // Spans below 1 and blocks past the last row or column are rejected before any slot is
    // indexed, so the owner index below stays inside the vector. Example: row 4 with rowSpan 2 in
    // a 5-row grid gives 6 > 5.
    if (anchor->rowSpan < 1 || anchor->colSpan < 1 || row + anchor->rowSpan > grid.rows
        || col + anchor->colSpan > grid.cols)
        return QStringLiteral("block at (%1, %2) leaves the grid").arg(row).arg(col);
    for (int r = row; r < row + anchor->rowSpan; ++r) {
        for (int c = col; c < col + anchor->colSpan; ++c) {
            int &slot = owner[size_t(r) * size_t(grid.cols) + size_t(c)];
            // A slot already claimed by an earlier anchor means two blocks overlap.
            if (slot != -1)
                return QStringLiteral("blocks overlap at (%1, %2)").arg(r).arg(c);
            // The value stored is the anchor's row-major index; later checks only test it against
            // -1.
            slot = row * grid.cols + col;
            const JLPatchbayCell *covered = cell(&grid, r, c);
            const bool isAnchor = r == row && c == col;
            // Every cell in the block except the anchor must be hidden and must span exactly 1 by
            // 1.
            if (!isAnchor && (covered->visible || covered->rowSpan != 1 || covered->colSpan != 1))
                return QStringLiteral("covered cell (%1, %2) is visible or spans").arg(r).arg(c);
        }
    }
    return QString();
}

} // namespace

// Sets the same three families as TestProjectFile::initTestCase. The font rows in the reader tests
// rely on Carlito being in this list and NoSuchFontFamily not being in it.
JLJackloomSettings *readerSettings(JLTest::IsolatedHome &home)
{
    JLJackloomSettings *settings = home.makeSettings(QStringLiteral("test-machine"), true);
    settings->listFontFamilies
        = {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    return settings;
}

// Returns the patchbays in load order as raw pointers. The project keeps ownership, so the list is
// only usable while the project lives.
QList<JLPatchbay *> LoadedProject::list() const
{
    QList<JLPatchbay *> result;
    for (const auto &patchbay : patchbays)
        result.append(patchbay.get());
    return result;
}

// A missing or unopenable fixture gives an empty string instead of failing, so callers see it as
// empty text.
QString readFixture(const QString &name)
{
    QFile file(JLTest::dataPath(QStringLiteral("projects/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The bytes are always decoded as UTF-8, whatever encoding the XML declaration names.
    return QString::fromUtf8(file.readAll());
}

// The parser writes its error message, line and column straight into the project's fields through
// the pointers. Validity, properties and patchbays are kept even when the text is invalid, so
// tests can inspect a partial read.
LoadedProject loadText(JLJackloomSettings *settings, const QString &text)
{
    LoadedProject project;
    JLJackloomProjectXMLParser parser(settings, text, &project.errorMessage, &project.errorLine, &project.errorColumn);
    project.valid = parser.isValid();
    project.properties = parser.projectProperties();
    for (JLPatchbayProperties *record : parser.patchbays())
        project.patchbays.push_back(std::make_unique<JLPatchbay>(settings, record));
    return project;
}

LoadedProject loadFixture(JLJackloomSettings *settings, const QString &name)
{
    return loadText(settings, readFixture(name));
}

// The raw pointers from list() are only valid while project lives, so it must outlive this call.
QString writeProject(JLJackloomSettings *settings, const LoadedProject &project)
{
    return JLJackloomProjectXMLCreator(settings, project.properties, project.list()).getXml();
}

// The result of setContent is not checked, so callers get no sign of a parse failure beyond what
// the returned document holds.
QDomDocument parse(const QString &text)
{
    QDomDocument document;
    document.setContent(text);
    return document;
}

QString compareXml(const QString &left, const QString &right)
{
    return JLTest::compareXml(left, right);
}

// Every field that the reader fills, in a form two reads can be compared by.
QByteArray recordFields(const LoadedProject &project)
{
    // Patchbays are appended in load order, so two loads compare equal only if they hold the same
    // patchbays in the same order.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const auto &patchbay : project.patchbays) {
        const JLPatchbayProperties *p = patchbay->properties();
        // The field order here fixes the byte layout. A field the reader gains but that is not
        // added here will not show up when two reads are compared.
        out << p->orderNumber << p->patchName << p->patchMake << p->patchModel << p->patchRackName << p->patchType
            << p->rowsCount << p->holesPerRow << p->rowSplitInto << p->divided << p->isCustom << p->layout
            << p->mmLabelStripPadLeft << p->mmLabelStripPadRight << p->mmLabelStripPadTop << p->mmLabelStripPadBottom
            << p->mmLabelHoleWidth << p->mmLabelHoleHeight << p->mmFromLabelStripToHole << p->mmHoleDiameter
            << p->mmDividerGap << p->mmPadBetweenRows << p->mmSocketsPairDistance << p->labelFontName
            << p->labelFontSize << p->holeFontSize << p->socketsRotateDegree << p->notes << p->vantorelLabels;
        writeImage(out, p->picture);
        // Layout columns follow list order, and sockets follow ascending row and hole keys.
        for (const JLPatchbayLayoutColumnDetails &column : p->layoutDetails)
            out << int(column.type) << column.width;
        for (auto row = p->socketsDetails.cbegin(); row != p->socketsDetails.cend(); ++row) {
            for (auto socket = row->cbegin(); socket != row->cend(); ++socket)
                out << row.key() << socket.key() << int(socket->socketType) << socket->socketLabel;
        }
        // The five grids are always written in this order. A null grid contributes only its false
        // presence flag.
        for (const JLPatchbayData *grid :
             {p->patchbayData, p->notesTopData, p->notesBottomData, p->notesLeftData, p->notesRightData})
            writeGrid(out, grid);
    }
    return bytes;
}

QString checkGridInvariants(const JLPatchbayData &grid)
{
    // A grid with no rows or columns passes only when it holds no cells. Example: the oldform
    // fixture's grid of -1 rows has no cells and passes.
    if (grid.rows < 1 || grid.cols < 1)
        return grid.cells.isEmpty() ? QString() : QStringLiteral("an empty grid holds cells");
    // Together with the per-row lookup below, which needs every key from 0 to rows-1, an equal
    // count rules out any extra row keys.
    if (grid.cells.size() != grid.rows)
        return QStringLiteral("%1 rows of cells for %2 rows").arg(grid.cells.size()).arg(grid.rows);
    for (int row = 0; row < grid.rows; ++row) {
        const auto cells = grid.cells.constFind(row);
        // Each row must have exactly cols entries, and the loop below requires keys 0 to cols-1
        // with non-null cells, so no column key can fall outside the grid.
        if (cells == grid.cells.constEnd() || cells->size() != grid.cols)
            return QStringLiteral("row %1 is not dense").arg(row);
        for (int col = 0; col < grid.cols; ++col) {
            if (!cell(&grid, row, col))
                return QStringLiteral("no cell at (%1, %2)").arg(row).arg(col);
        }
    }
    // One slot per cell in row-major order; -1 marks a cell that no block has claimed yet.
    std::vector<int> owner(size_t(grid.rows) * size_t(grid.cols), -1);
    for (int row = 0; row < grid.rows; ++row) {
        for (int col = 0; col < grid.cols; ++col) {
            const JLPatchbayCell *current = cell(&grid, row, col);
            // Hidden cells are skipped here. Blocks only extend down and right from their anchor,
            // so a row-major scan reaches each anchor before the cells it covers.
            if (!current->visible)
                continue;
            const QString broken = checkBlock(grid, row, col, owner);
            if (!broken.isEmpty())
                return broken;
        }
    }
    // Any slot still unclaimed is a hidden cell that no block covers. i is the row-major index,
    // for example 7 in a 5-column grid is (1, 2).
    for (size_t i = 0; i < owner.size(); ++i) {
        if (owner[i] == -1)
            return QStringLiteral("cell %1 is hidden but in no block").arg(i);
    }
    return QString();
}

// Looks up the cell without inserting anything, and returns null when either the row or the column
// is missing.
JLPatchbayCell *cell(const JLPatchbayData *grid, int row, int col)
{
    const auto cells = grid->cells.constFind(row);
    return cells == grid->cells.constEnd() ? nullptr : cells->value(col, nullptr);
}

// vertical selects vBorders, otherwise hBorders. A missing entry gives a default-constructed
// style, so callers cannot tell an absent edge from a stored default one.
JLPatchbayBorderStyle edge(const JLPatchbayData *grid, bool vertical, int row, int col)
{
    const auto &edges = vertical ? grid->vBorders : grid->hBorders;
    const auto rowEdges = edges.constFind(row);
    return rowEdges == edges.constEnd() ? JLPatchbayBorderStyle() : rowEdges->value(col, JLPatchbayBorderStyle());
}

} // namespace ProjectFileTest
