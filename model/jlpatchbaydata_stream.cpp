// The clipboard payload. The reader takes bytes that any program may have put under our MIME type,
// so every count is checked against the data that follows and every value against what a grid holds.
#include "jlgridblocks.h"
#include "jlgridlimits.h"
#include "jlpatchbaydata.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QtMath>

#include <algorithm>
#include <array>

namespace {

// The fewest bytes a cell record and an edge record take, to refuse counts the data cannot hold
// before anything is allocated for them.
constexpr qint64 minCellRecordBytes = 64;
constexpr qint64 minEdgeRecordBytes = 24;
// Pictures are decoded while reading; a few small compressed images must not grow into gigabytes.
constexpr qint64 maxImageBytesPerPayload = 256 * 1024 * 1024;
// A font record starts with its family and style names, 31 bytes of fixed fields, then the count
// of its family list. Qt reserves room for that count before reading the list, so it is checked first.
constexpr int fontFixedFieldBytes = 31;
constexpr qint64 maxFontHeadBytes = 64 * 1024;
constexpr quint32 maxFontFamilies = 64;
constexpr double maxBorderWidth = 16.0;
constexpr qreal maxFontSize = 1000.0;

using EdgeMap = QMap<int, QMap<int, JLPatchbayBorderStyle>>;

JLPatchbayBorderStyle edgeAt(const EdgeMap &edges, int row, int col)
{
    const auto rowIt = edges.constFind(row);
    return rowIt == edges.constEnd() ? JLPatchbayBorderStyle() : rowIt->value(col, JLPatchbayBorderStyle());
}

void writeCell(QDataStream &out, const JLPatchbayCell &cell)
{
    out << qint32(cell.rowSpan) << qint32(cell.colSpan) << cell.visible << cell.textColor << cell.backColor
        << cell.format << cell.value << cell.font << qint32(cell.alignment) << cell.wordWrap << cell.bracketLine
        << qint32(cell.bracketLineStyle) << qint32(cell.textOrientation) << cell.autoFitText;
}

void writeEdges(QDataStream &out, const JLPatchbayData &data, const EdgeMap &edges)
{
    for (int row = 0; row <= data.rows; ++row) {
        for (int col = 0; col <= data.cols; ++col) {
            const JLPatchbayBorderStyle edge = edgeAt(edges, row, col);
            out << edge.enabled << edge.width << edge.color << qint32(edge.penStyle);
        }
    }
}

template<typename T>
bool readField(QDataStream &in, T &value)
{
    in >> value;
    return in.status() == QDataStream::Ok;
}

// Lets a stream over bytes peeked from the device read them in the reader's form.
void takeForm(QDataStream &peek, const QDataStream &in)
{
    peek.setVersion(in.version());
    peek.setByteOrder(in.byteOrder());
}

bool fontFamilyCountIsSound(QDataStream &in)
{
    if (in.version() < QDataStream::Qt_5_13)
        return true;
    QDataStream peek(in.device()->peek(maxFontHeadBytes));
    takeForm(peek, in);
    QString family;
    QString styleName;
    quint32 count = 0;
    if (!readField(peek, family) || !readField(peek, styleName)
        || peek.skipRawData(fontFixedFieldBytes) != fontFixedFieldBytes || !readField(peek, count))
        return false;
    // Every family name takes at least its four-byte length.
    const qint64 remaining = in.device()->bytesAvailable() - peek.device()->pos();
    return count <= maxFontFamilies && qint64(count) * 4 <= remaining;
}

bool fontIsSound(const QFont &font)
{
    const qreal points = font.pointSizeF();
    const int pixels = font.pixelSize();
    const bool sizeSound = (qIsFinite(points) && points > 0 && points <= maxFontSize)
        || (points == -1 && pixels > 0 && pixels <= maxFontSize);
    // Qt's own writer cannot write a font without a family: the next copy of the pasted cell would fail.
    return sizeSound && !font.families().isEmpty() && font.weight() >= 1 && font.weight() <= 1000 && font.stretch() >= 0
        && font.stretch() <= 4000;
}

bool readFont(QDataStream &in, QFont &font)
{
    return fontFamilyCountIsSound(in) && readField(in, font) && fontIsSound(font);
}

// Colours are stored with their spec and raw components; only components that convert without
// undefined arithmetic are taken.
bool colorIsSound(const QColor &color)
{
    switch (color.spec()) {
    case QColor::Invalid:
    case QColor::Rgb:
    case QColor::Cmyk:
        return true;
    case QColor::Hsv:
        return color.hsvHueF() <= 1.0;
    case QColor::Hsl:
        return color.hslHueF() <= 1.0;
    case QColor::ExtendedRgb:
        return qIsFinite(color.redF()) && qIsFinite(color.greenF()) && qIsFinite(color.blueF())
            && qIsFinite(color.alphaF());
    }
    return false;
}

// A colour record starts with its kind (QColor::Spec) as one byte; a kind Qt does not know is refused
// before it reaches a QColor.
bool colorSpecIsKnown(QDataStream &in)
{
    QDataStream peek(in.device()->peek(1));
    takeForm(peek, in);
    qint8 spec = 0;
    return readField(peek, spec) && spec >= QColor::Invalid && spec <= QColor::ExtendedRgb;
}

bool readColor(QDataStream &in, QColor &color)
{
    return colorSpecIsKnown(in) && readField(in, color) && colorIsSound(color);
}

bool valueMatchesFormat(const QString &format, int typeId)
{
    if (typeId == QMetaType::UnknownType)
        return true;
    if (format == QLatin1String("text"))
        return typeId == QMetaType::QString;
    if (format == QLatin1String("ImageCell"))
        return typeId == QMetaType::QImage;
    return false;
}

// Only an empty value, a text or a picture is read: other types could nest without bound.
bool readValue(QDataStream &in, const QString &format, QVariant &value, qint64 &imageBytes)
{
    QDataStream peek(in.device()->peek(4));
    takeForm(peek, in);
    quint32 typeId = 0;
    if (!readField(peek, typeId) || !valueMatchesFormat(format, int(typeId)))
        return false;
    if (!readField(in, value) || value.typeId() != int(typeId) || !valueMatchesFormat(format, value.typeId()))
        return false;
    if (value.typeId() == QMetaType::QImage)
        imageBytes += value.value<QImage>().sizeInBytes();
    return imageBytes <= maxImageBytesPerPayload;
}

template<typename Enum>
Enum enumOrDefault(qint32 value, qint32 last, Enum fallback)
{
    return value >= 0 && value <= last ? Enum(value) : fallback;
}

bool readCell(QDataStream &in, JLPatchbayCell &cell, qint64 &imageBytes)
{
    qint32 rowSpan = 1;
    qint32 colSpan = 1;
    qint32 alignment = 0;
    qint32 bracketLineStyle = 0;
    qint32 textOrientation = 0;
    if (!readField(in, rowSpan) || !readField(in, colSpan) || !readField(in, cell.visible)
        || !readColor(in, cell.textColor) || !readColor(in, cell.backColor) || !readField(in, cell.format)
        || !readValue(in, cell.format, cell.value, imageBytes) || !readFont(in, cell.font) || !readField(in, alignment)
        || !readField(in, cell.wordWrap) || !readField(in, cell.bracketLine) || !readField(in, bracketLineStyle)
        || !readField(in, textOrientation) || !readField(in, cell.autoFitText))
        return false;
    // Spans are clipped to the grid once every cell is in.
    cell.rowSpan = std::max(rowSpan, 1);
    cell.colSpan = std::max(colSpan, 1);
    const Qt::Alignment known = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    const Qt::Alignment read = Qt::Alignment::fromInt(alignment);
    cell.alignment = (read & ~known) ? JLPatchbayCell().alignment : read;
    cell.bracketLineStyle
        = enumOrDefault(bracketLineStyle, qint32(JLPatchbayCellBracketLineStyle::bracketLineStraightUpDown),
                        JLPatchbayCellBracketLineStyle::bracketLineNone);
    cell.textOrientation = enumOrDefault(textOrientation, qint32(JLPatchbayCellOrientation::VerticalStackedRightToLeft),
                                         JLPatchbayCellOrientation::HorizontalLeftToRight);
    return true;
}

bool readEdge(QDataStream &in, JLPatchbayBorderStyle &edge)
{
    qint32 penStyle = 0;
    if (!readField(in, edge.enabled) || !readField(in, edge.width) || !readColor(in, edge.color)
        || !readField(in, penStyle))
        return false;
    if (!qIsFinite(edge.width) || edge.width < 0 || edge.width > maxBorderWidth)
        edge.width = JLPatchbayBorderStyle().width;
    edge.penStyle = enumOrDefault(penStyle, qint32(Qt::DashDotDotLine), Qt::SolidLine);
    return true;
}

bool shapeIsSound(QDataStream &in, qint32 rows, qint32 cols)
{
    if (rows < 1 || cols < 1 || !JLGridLimits::isAcceptableShape(rows, cols))
        return false;
    const qint64 edges = 2 * (qint64(rows) + 1) * (qint64(cols) + 1);
    const qint64 needed = qint64(rows) * cols * minCellRecordBytes + edges * minEdgeRecordBytes;
    return in.device() && in.device()->bytesAvailable() >= needed;
}

bool readCells(QDataStream &in, JLPatchbayData &data)
{
    qint64 imageBytes = 0;
    for (int row = 0; row < data.rows; ++row) {
        auto &rowCells = data.cells[row];
        for (int col = 0; col < data.cols; ++col) {
            auto *cell = new JLPatchbayCell;
            rowCells.insert(col, cell);
            if (!readCell(in, *cell, imageBytes))
                return false;
        }
    }
    return true;
}

// Both maps are written over rows 0 ... rows and columns 0 ... cols; only the grid's own edges are
// kept (vertical edges of rows below rows, horizontal edges of columns below cols).
bool readEdges(QDataStream &in, const JLPatchbayData &data, EdgeMap &edges, int rowEnd, int colEnd)
{
    for (int row = 0; row <= data.rows; ++row) {
        for (int col = 0; col <= data.cols; ++col) {
            JLPatchbayBorderStyle edge;
            if (!readEdge(in, edge))
                return false;
            if (row <= rowEnd && col <= colEnd)
                edges[row].insert(col, edge);
        }
    }
    return true;
}

bool readGrid(QDataStream &in, JLPatchbayData &data)
{
    qint32 rows = 0;
    qint32 cols = 0;
    if (!readField(in, rows) || !readField(in, cols) || !shapeIsSound(in, rows, cols))
        return false;
    data.rows = rows;
    data.cols = cols;
    if (!readCells(in, data) || !readEdges(in, data, data.vBorders, rows - 1, cols)
        || !readEdges(in, data, data.hBorders, rows, cols - 1))
        return false;
    JLGridBlocks::normaliseMergedBlocks(data);
    JLGridBlocks::disableEdgesInsideMergedBlocks(data);
    return true;
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const JLPatchbayData &data)
{
    stream << qint32(data.rows) << qint32(data.cols);
    if (data.rows > 0 && data.cols > 0) {
        const JLPatchbayCell defaultCell;
        for (int row = 0; row < data.rows; ++row) {
            const auto rowCells = data.cells.value(row);
            for (int col = 0; col < data.cols; ++col) {
                const JLPatchbayCell *cell = rowCells.value(col, nullptr);
                writeCell(stream, cell ? *cell : defaultCell);
            }
        }
    }
    writeEdges(stream, data, data.vBorders);
    writeEdges(stream, data, data.hBorders);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, JLPatchbayData &data)
{
    JLPatchbayData read;
    if (readGrid(stream, read)) {
        data = read;
        return stream;
    }
    read.deleteAllCells();
    data = JLPatchbayData();
    if (stream.status() == QDataStream::Ok)
        stream.setStatus(QDataStream::ReadCorruptData);
    return stream;
}
