// What a project's declared sizes ask the reader to build, summed over its patchbays before any is
// built. The whole document's road sums what its elements ask for. The pieces' road sums at most what
// each asks for, read from the outlines the split keeps (JLProjectTextSplit::sizeOutlines) with a stream
// reader and a count of column tags, which costs a small part of parsing the layouts; past the bound
// the text goes down the whole document's road, which refuses it or reads it. Each grid is bounded on
// its own (JLGridLimits), but a few bytes of RowsCount and HolesPerRow can ask for a full grid, so a
// short file of many such patchbays would take gigabytes.
#include "jljackloomprojectxmlparser.h"

#include "jlgridlimits.h"
#include "jlpatchbayproperties.h"

#include <QDomNodeList>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

qint64 gridCells(qint64 rows, qint64 cols)
{
    return rows > 0 && cols > 0 && JLGridLimits::isAcceptableShape(rows, cols) ? rows * cols : 0;
}

// The most cells a grid of these rows and of at most that many columns may have.
qint64 gridCellsAtMost(qint64 rows, qint64 maxColumns)
{
    if (rows <= 0 || maxColumns <= 0 || rows > JLGridLimits::maxRows)
        return 0;
    return rows * std::min({maxColumns, JLGridLimits::maxCols, JLGridLimits::maxCells / rows});
}

// Start tags of CellDetails elements in a layout text, wherever they stand: at least as many as the
// columns the text gives.
qint64 columnTagCount(const QString &text)
{
    const QString tag = QStringLiteral("<CellDetails");
    qint64 count = 0;
    for (qsizetype at = text.indexOf(tag); at >= 0; at = text.indexOf(tag, at + tag.size())) {
        const qsizetype next = at + tag.size();
        count += next < text.size() && (text.at(next).isSpace() || text.at(next) == u'/' || text.at(next) == u'>');
    }
    return count;
}

qint64 patchbayRows(const JLPatchbayProperties &sizes)
{
    return qint64(sizes.rowsCount) * (qint64(sizes.rowSplitInto) + 1) - 1;
}

qint64 generatedSockets(const JLPatchbayProperties &sizes)
{
    return JLGridLimits::isAcceptableShape(sizes.rowsCount, sizes.holesPerRow)
        ? qint64(std::max(sizes.rowsCount, 0)) * std::max(sizes.holesPerRow, 1)
        : 0;
}

} // namespace

// The counts and switches of a Patchbay element's attributes that sizes depend on.
void JLJackloomProjectXMLParser::readDeclaredCounts(JLPatchbayProperties *sizes,
                                                    const std::function<QString(const char *)> &attribute)
{
    sizes->rowsCount = readCount(attribute("RowsCount"), JLGridLimits::maxRows);
    sizes->holesPerRow = readCount(attribute("HolesPerRow"), JLGridLimits::maxCols);
    sizes->rowSplitInto = readCount(attribute("RowSplitInto"), JLGridLimits::maxRows);
    sizes->divided = attribute("Divided").toUpper() == QLatin1String("TRUE");
}

// Cells of the five grids one Properties element sizes, and the sockets it may generate, as
// parsePatchbayProperties() builds them. Sockets are counted even where the file gives its own: the
// sum stays an upper bound without reading the socket documents twice.
qint64 JLJackloomProjectXMLParser::propertiesDemand(JLPatchbayProperties *sizes)
{
    if (sizes->layoutDetails.isEmpty())
        generateLayoutDetailsFromProperties(sizes);
    const qint64 rows = patchbayRows(*sizes);
    const qint64 cols = sizes->layoutDetails.size();
    return gridCells(rows, cols) + 2 * gridCells(2, cols) + 2 * gridCells(rows, 1) + generatedSockets(*sizes);
}

qint64 JLJackloomProjectXMLParser::elementDemand(const QDomElement &patchbay)
{
    JLPatchbayProperties sizes;
    readDeclaredCounts(&sizes, [&patchbay](const char *name) { return patchbay.attribute(QString::fromLatin1(name)); });
    qint64 demand = 0;
    const QString layoutName = QStringLiteral("LayoutDetails");
    for (QDomElement properties = patchbay.firstChildElement(QStringLiteral("Properties")); !properties.isNull();
         properties = properties.nextSiblingElement(QStringLiteral("Properties"))) {
        for (QDomElement layout = properties.firstChildElement(layoutName); !layout.isNull();
             layout = layout.nextSiblingElement(layoutName))
            readLayoutColumns(&sizes, layout.text());
        demand += propertiesDemand(&sizes);
    }
    return demand;
}

// At least what elementDemand() gives for the patchbay the outline stands for, without parsing its
// layouts: each Properties element's grids have the generated columns, or at most as many as the column
// tags of any layout text read so far (a layout that does not parse leaves the generated ones). -1 when
// the outline does not parse.
qint64 JLJackloomProjectXMLParser::outlineDemandAtMost(const QByteArray &outline)
{
    QXmlStreamReader stream(outline);
    stream.setNamespaceProcessing(false);
    if (!stream.readNextStartElement())
        return -1;
    JLPatchbayProperties sizes;
    const QXmlStreamAttributes attributes = stream.attributes();
    readDeclaredCounts(
        &sizes, [&attributes](const char *name) { return attributes.value(QString::fromLatin1(name)).toString(); });
    generateLayoutDetailsFromProperties(&sizes);
    const qint64 rows = patchbayRows(sizes);
    const qint64 fixed = 2 * gridCells(rows, 1) + generatedSockets(sizes);
    qint64 columns = sizes.layoutDetails.size();
    qint64 demand = 0;
    while (stream.readNextStartElement()) {
        if (stream.name() != QLatin1String("Properties")) {
            stream.skipCurrentElement();
            continue;
        }
        while (stream.readNextStartElement()) {
            if (stream.name() == QLatin1String("LayoutDetails"))
                columns
                    = std::max(columns, columnTagCount(stream.readElementText(QXmlStreamReader::IncludeChildElements)));
            else
                stream.skipCurrentElement();
        }
        demand += gridCellsAtMost(rows, columns) + 2 * gridCellsAtMost(2, columns) + fixed;
    }
    return stream.hasError() ? -1 : demand;
}

QDomElement JLJackloomProjectXMLParser::firstElementBeyondDemand()
{
    qint64 total = 0;
    for (QDomElement patchbay = m_patchbaysElement.firstChildElement(QStringLiteral("Patchbay")); !patchbay.isNull();
         patchbay = patchbay.nextSiblingElement(QStringLiteral("Patchbay"))) {
        total += elementDemand(patchbay);
        if (total > maxProjectDemand)
            return patchbay;
    }
    return QDomElement();
}

QString JLJackloomProjectXMLParser::demandErrorMessage()
{
    return QStringLiteral("The patchbays of this project ask for more than %1 cells and sockets in all; "
                          "the file is damaged.")
        .arg(maxProjectDemand);
}
