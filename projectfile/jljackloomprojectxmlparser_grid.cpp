// The grid document reader. It fills a grid that the project reader has already sized; positions,
// spans and border runs from the document are clipped to that grid, so a hostile document can neither
// grow it nor leave it with overlapping or out-of-grid merged blocks.
#include "jljackloomprojectxmlparser.h"

#include "jlgridblocks.h"
#include "jlgriddocument.h"
#include "jljackloomsettings.h"

#include <QImage>

#include <algorithm>

// Children of the grid element are read in document order, and a style element changes the
// defaults only for the cells elements that follow it, so cells read before any style start from a
// new JLPatchbayCell's font and colours.
void JLJackloomProjectXMLParser::parseRGFData(JLPatchbayData *data, const QString &text)
{
    QDomDocument document;
    // A null grid, or a text that does not parse as a document, leaves the grid exactly as it was,
    // and no edges are switched off.
    if (!data || !parseEmbeddedDocument(document, text.trimmed()))
        return;
    JLPatchbayCell defaultCell;
    // Without a grid root element this is a null element, so the loop reads nothing.
    const QDomElement grid = document.firstChildElement(QStringLiteral("grid"));
    for (QDomElement child = grid.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("style")) {
            // Only the style's font and text colour become defaults; the word wrap it reads is
            // dropped here, and the default back colour never changes.
            const JLPatchbayCell style = parseRGFStyle(child);
            defaultCell.font = style.font;
            defaultCell.textColor = style.textColor;
        } else if (name == QLatin1String("v-borders")) {
            parseRGFDataVBorder(data, child);
        } else if (name == QLatin1String("h-borders")) {
            parseRGFDataHBorder(data, child);
        } else if (name == QLatin1String("cells")) {
            parseRGFDataCells(data, child, defaultCell);
        }
    }
    // This runs after every child, so edges inside merged blocks are switched off whatever the
    // order of the borders and cells elements, and a border the document sets inside a block does
    // not survive.
    JLGridBlocks::disableEdgesInsideMergedBlocks(*data);
}

JLPatchbayCell JLJackloomProjectXMLParser::parseRGFStyle(const QDomElement &style)
{
    JLPatchbayCell cell;
    // A colour attribute that QColor cannot read gives an invalid colour, not black; black is only
    // for a missing attribute.
    cell.textColor = style.hasAttribute(QStringLiteral("color")) ? QColor(style.attribute(QStringLiteral("color")))
                                                                 : QColor(Qt::black);
    if (style.hasAttribute(QStringLiteral("font")))
        cell.font
            = QFont(style.attribute(QStringLiteral("font")), readInteger(style.attribute(QStringLiteral("font-size"))));
    else
        cell.font = m_settings->getStyleDefaultFont();
    // Word wrap turns on only for the exact value word-break; any other value turns it off, and a
    // missing attribute leaves the default.
    if (style.hasAttribute(QStringLiteral("text-wrap")))
        cell.wordWrap = style.attribute(QStringLiteral("text-wrap")) == QLatin1String("word-break");
    return cell;
}

void JLJackloomProjectXMLParser::parseRGFDataVBorder(JLPatchbayData *data, const QDomElement &borders)
{
    const QString borderName = QStringLiteral("v-border");
    for (QDomElement border = borders.firstChildElement(borderName); !border.isNull();
         border = border.nextSiblingElement(borderName)) {
        const qint64 row = readInteger(border.attribute(QStringLiteral("row")));
        const qint64 col = readInteger(border.attribute(QStringLiteral("col")));
        const qint64 rows = readInteger(border.attribute(QStringLiteral("rows")));
        // Vertical edges exist on the grid's rows, at columns 0 to cols.
        if (col < 0 || col > data->cols)
            continue;
        const JLPatchbayBorderStyle style = readBorderStyle(border);
        // The run is clipped to the grid. Row 2 with rows 3 on a grid of 4 rows sets edges on rows
        // 2 and 3. Row -2 with rows 3 sets only row 0. A rows of 0 or less sets nothing.
        const qint64 last = std::min<qint64>(row + rows, data->rows);
        for (qint64 edgeRow = std::max<qint64>(row, 0); edgeRow < last; ++edgeRow)
            data->vBorders[int(edgeRow)][int(col)] = style;
    }
}

void JLJackloomProjectXMLParser::parseRGFDataHBorder(JLPatchbayData *data, const QDomElement &borders)
{
    const QString borderName = QStringLiteral("h-border");
    for (QDomElement border = borders.firstChildElement(borderName); !border.isNull();
         border = border.nextSiblingElement(borderName)) {
        qint64 row = readInteger(border.attribute(QStringLiteral("row")));
        const qint64 col = readInteger(border.attribute(QStringLiteral("col")));
        const qint64 cols = readInteger(border.attribute(QStringLiteral("cols")));
        // A bottom edge of row r is the top edge of row r + 1, so row 2 with pos bottom sets edge
        // row 3. A row already equal to the grid's rows stays where it is rather than being pushed
        // out of range.
        if (border.attribute(QStringLiteral("pos")) == QLatin1String("bottom") && row != data->rows)
            ++row;
        // Horizontal edges exist at rows 0 to rows, on the grid's columns.
        if (row < 0 || row > data->rows)
            continue;
        const JLPatchbayBorderStyle style = readBorderStyle(border);
        // The run is clipped like the vertical runs: col 5 with cols 10 on a grid of 8 columns
        // sets columns 5 to 7.
        const qint64 last = std::min<qint64>(col + cols, data->cols);
        for (qint64 edgeCol = std::max<qint64>(col, 0); edgeCol < last; ++edgeCol)
            data->hBorders[int(row)][int(edgeCol)] = style;
    }
}

JLPatchbayBorderStyle JLJackloomProjectXMLParser::readBorderStyle(const QDomElement &border) const
{
    JLPatchbayBorderStyle style;
    style.enabled = true;
    style.color = border.hasAttribute(QStringLiteral("color")) ? QColor(border.attribute(QStringLiteral("color")))
                                                               : QColor(Qt::black);
    const QString kind = border.attribute(QStringLiteral("style"));
    if (kind == QLatin1String("Dotted")) {
        style.penStyle = Qt::DotLine;
    } else if (kind == QLatin1String("Dashed")) {
        style.penStyle = Qt::DashLine;
    } else {
        style.penStyle = Qt::SolidLine;
        // Any other style name, whether missing or unknown, draws a solid line. Only BoldSolid
        // gets width 2, and dotted or dashed lines keep the style's default width.
        style.width = kind == QLatin1String("BoldSolid") ? 2.0 : 1.0;
    }
    // Up to the legacy version, grey (192, 192, 192) edges are not label borders.
    if (isLegacyBorderVersion() && style.color.isValid() && style.color.rgba() == qRgb(192, 192, 192))
        style.enabled = false;
    return style;
}

void JLJackloomProjectXMLParser::parseRGFDataCells(JLPatchbayData *data, const QDomElement &cells,
                                                   const JLPatchbayCell &defaultCell)
{
    const QString cellName = QStringLiteral("cell");
    for (QDomElement element = cells.firstChildElement(cellName); !element.isNull();
         element = element.nextSiblingElement(cellName)) {
        const int row = readInteger(element.attribute(QStringLiteral("row")));
        const int col = readInteger(element.attribute(QStringLiteral("col")));
        // A position outside the grid, or one without a cell, is skipped, so the document can
        // neither add cells nor write past the grid.
        JLPatchbayCell *cell = JLGridDocument::cellAt(*data, row, col);
        if (!cell || row < 0 || row >= data->rows || col < 0 || col >= data->cols)
            continue;
        // Each cell starts from the defaults of the last style element read so far, which replace
        // the font and colours it had before. A later cell element at the same position reads over
        // the earlier one.
        cell->font = defaultCell.font;
        cell->textColor = defaultCell.textColor;
        cell->backColor = defaultCell.backColor;
        readCellSpans(data, cell, row, col, element);
        readCellValue(cell, element);
        const QString styleName = QStringLiteral("style");
        // Several style elements apply in order, so an attribute in a later one wins.
        for (QDomElement style = element.firstChildElement(styleName); !style.isNull();
             style = style.nextSiblingElement(styleName))
            applyCellStyle(cell, style);
        // The font is shared only after every style is applied, so the stored copy is the cell's
        // final font.
        shareFont(cell->font);
    }
    // Spans were clipped only to the grid's edges, not against one another, so overlapping blocks
    // are settled here once every cell is in place.
    JLGridBlocks::normaliseMergedBlocks(*data);
}

// A grid holds a few fonts over thousands of cells; cells with equal fonts share one, rather than each
// keeping a copy of its own. The memory is bounded, so a grid of ever new fonts keeps copies as before.
void JLJackloomProjectXMLParser::shareFont(QFont &font)
{
    // The resolve mask is part of the key because QFont's equality ignores it. The first cell with
    // a given font and mask supplies the copy that later cells take.
    const SharedFontKey key {font, font.resolveMask()};
    const auto found = m_sharedFonts.constFind(key);
    if (found != m_sharedFonts.constEnd())
        font = found->font;
    else if (m_sharedFonts.size() < maxSharedFonts)
        m_sharedFonts.insert(key, key);
}

bool JLJackloomProjectXMLParser::SharedFontKey::operator==(const SharedFontKey &other) const
{
    // Fonts that compare equal but were set with different explicit properties stay apart, so
    // sharing never changes a cell's resolve mask.
    return resolveMask == other.resolveMask && font == other.font;
}

void JLJackloomProjectXMLParser::readCellSpans(const JLPatchbayData *data, JLPatchbayCell *cell, int row, int col,
                                               const QDomElement &element)
{
    // A missing attribute means a span of 1, and an unreadable one reads as 0 and is raised to 1.
    // Room is the count of cells from this position to the grid's edge: rowspan 5 at row 8 of a
    // 10-row grid gives 2.
    auto span = [&element](const QString &name, int room) {
        const qint64 value = element.hasAttribute(name) ? readInteger(element.attribute(name)) : 1;
        return int(std::clamp<qint64>(value, 1, std::max(room, 1)));
    };
    cell->rowSpan = span(QStringLiteral("rowspan"), data->rows - row);
    cell->colSpan = span(QStringLiteral("colspan"), data->cols - col);
}

void JLJackloomProjectXMLParser::readCellValue(JLPatchbayCell *cell, const QDomElement &element)
{
    const QString bodyType = QStringLiteral("body-type");
    // The body-type attribute wins whenever it is present, even when empty, and an empty value
    // reads as text. An unknown format is kept as read and leaves the cell's value untouched.
    QString format = element.attribute(element.hasAttribute(bodyType) ? bodyType : QStringLiteral("format"));
    // A format kept as read would share the parsed piece's string, and one such string per cell keeps
    // pages of the freed piece in use; the common formats become literals instead.
    if (format.isEmpty() || format == QLatin1String("CellBody") || format == QLatin1String("text"))
        format = QStringLiteral("text");
    else if (format == QLatin1String("ImageCell"))
        format = QStringLiteral("ImageCell");
    cell->format = format;
    if (format == QLatin1String("text")) {
        QString text = element.text();
        // Texts of files older than 2.5 make one more trip through the local 8-bit encoding.
        if (isBelowVersion(m_settings->getVersionLegacyProjectFile()))
            text = QString::fromUtf8(text.toLocal8Bit());
        cell->value = text;
    } else if (format == QLatin1String("ImageCell")) {
        const QString text = element.text();
        // Only what follows the last comma is decoded, so any prefix ending in a comma is dropped.
        // Without a comma, lastIndexOf gives -1 and the whole text is decoded.
        const QString data = text.mid(text.lastIndexOf(QLatin1Char(',')) + 1);
        cell->value = readImage(QByteArray::fromBase64(data.toLatin1()));
    }
}

void JLJackloomProjectXMLParser::applyCellStyle(JLPatchbayCell *cell, const QDomElement &style)
{
    // Only the exact lowercase value true turns the flag on. Any other value present turns it off,
    // and an absent attribute keeps the current value.
    if (style.hasAttribute(QStringLiteral("autoFitText")))
        cell->autoFitText = style.attribute(QStringLiteral("autoFitText")) == QLatin1String("true");
    if (style.hasAttribute(QStringLiteral("text-wrap")))
        cell->wordWrap = style.attribute(QStringLiteral("text-wrap")) == QLatin1String("word-break");
    if (style.hasAttribute(QStringLiteral("color")))
        cell->textColor = QColor(style.attribute(QStringLiteral("color")));
    if (style.hasAttribute(QStringLiteral("bgcolor")))
        cell->backColor = QColor(style.attribute(QStringLiteral("bgcolor")));
    applyCellFontStyle(cell, style);
    // Unlike the other attributes, this is set by every style element, so a later style without
    // bracketLine clears one set earlier.
    cell->bracketLine = style.attribute(QStringLiteral("bracketLine")) == QLatin1String("true");
    // Availability is checked after the font attributes, so the family tested is the final one.
    // The bracket line style comes after bracketLine because a missing style name is derived from
    // it.
    applyFontAvailability(cell);
    applyBracketLineStyle(cell, style);
}

void JLJackloomProjectXMLParser::applyCellFontStyle(JLPatchbayCell *cell, const QDomElement &style)
{
    QFont &font = cell->font;
    // An absent attribute keeps the font's current setting; a present one counts as true only for
    // the exact value true.
    auto flag = [&style](const char *name, bool current) {
        const QString attribute = QString::fromLatin1(name);
        return style.hasAttribute(attribute) ? style.attribute(attribute) == QLatin1String("true") : current;
    };
    if (style.hasAttribute(QStringLiteral("font")))
        font.setFamily(style.attribute(QStringLiteral("font")));
    if (style.hasAttribute(QStringLiteral("font-size"))) {
        // A size of 0 (unreadable) is one the font would ignore anyway.
        const double size = readReal(style.attribute(QStringLiteral("font-size")));
        // Negative sizes are skipped, as well as 0.
        if (size > 0)
            font.setPointSizeF(size);
    }
    // A weight above 500 counts as bold: with no bold attribute, a DemiBold (600) font becomes
    // Bold and a Medium (500) one becomes Normal.
    font.setWeight(flag("bold", font.weight() > 500) ? QFont::Bold : QFont::Normal);
    font.setStyle(flag("italic", font.style() != QFont::StyleNormal) ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(flag("underline", font.underline()));
    font.setStrikeOut(flag("strikethrough", font.strikeOut()));
}

void JLJackloomProjectXMLParser::applyFontAvailability(JLPatchbayCell *cell)
{
    const QFont &font = cell->font;
    const QString family = font.family();
    // A worker looks in its own copy of the families; the reader on the caller's thread asks the
    // settings each time.
    if (m_fontFamilies ? m_fontFamilies->contains(family) : m_settings->listFontFamilies.contains(family))
        return;
    // A family that is not listed is replaced by its QFont::substitute, which is the family itself
    // when there is none. The new font carries only the whole-number point size, weight, italic,
    // underline and strike-out.
    QFont rebuilt(QFont::substitute(font.family()), font.pointSize(), font.weight(), font.italic());
    rebuilt.setUnderline(font.underline());
    rebuilt.setStrikeOut(font.strikeOut());
    cell->font = rebuilt;
}

void JLJackloomProjectXMLParser::applyBracketLineStyle(JLPatchbayCell *cell, const QDomElement &style)
{
    const QString attribute = QStringLiteral("bracketLineStyle");
    if (!style.hasAttribute(attribute)) {
        cell->bracketLineStyle = cell->bracketLine ? JLPatchbayCellBracketLineStyle::bracketLineStraight
                                                   : JLPatchbayCellBracketLineStyle::bracketLineNone;
        return;
    }
    const QStringList &names = JLGridDocument::bracketLineStyleNames();
    // The name at index i maps to enum value i + 1, compared without case. A name that matches
    // none leaves the cell's earlier style.
    for (int index = 0; index < names.size(); ++index) {
        if (names.at(index).compare(style.attribute(attribute), Qt::CaseInsensitive) == 0)
            cell->bracketLineStyle = JLPatchbayCellBracketLineStyle(index + 1);
    }
}

bool JLJackloomProjectXMLParser::isLegacyBorderVersion() const
{
    // This includes the legacy version itself, unlike the cell-text rule, which takes only
    // versions below it. m_fileVersion is what projectProperties() reads, so that call must come
    // before the grids are read.
    return QVersionNumber::compare(m_fileVersion, m_settings->getVersionLegacyProjectFile()) <= 0;
}
