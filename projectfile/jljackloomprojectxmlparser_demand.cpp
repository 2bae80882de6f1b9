// What a project's declared sizes ask the reader to build, summed over every patchbay before any is
// built. Each grid is bounded on its own (JLGridLimits), but a few bytes of RowsCount and HolesPerRow
// can ask for a full grid, so a short file of many such patchbays would take gigabytes.
#include "jljackloomprojectxmlparser.h"

#include "jlgridlimits.h"
#include "jlparallelfor.h"
#include "jlpatchbayproperties.h"

#include <QDomNodeList>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace {

qint64 gridCells(qint64 rows, qint64 cols)
{
    return rows > 0 && cols > 0 && JLGridLimits::isAcceptableShape(rows, cols) ? rows * cols : 0;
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
    const qint64 rows = qint64(sizes->rowsCount) * (qint64(sizes->rowSplitInto) + 1) - 1;
    const qint64 cols = sizes->layoutDetails.size();
    const qint64 sockets = JLGridLimits::isAcceptableShape(sizes->rowsCount, sizes->holesPerRow)
        ? qint64(std::max(sizes->rowsCount, 0)) * std::max(sizes->holesPerRow, 1)
        : 0;
    return gridCells(rows, cols) + 2 * gridCells(2, cols) + 2 * gridCells(rows, 1) + sockets;
}

// A piece of the split text: only the Patchbay's attributes and its Properties are read, with a stream
// reader that builds nothing.
qint64 JLJackloomProjectXMLParser::pieceDemand(QByteArrayView piece)
{
    QXmlStreamReader stream(QByteArray::fromRawData(piece.data(), piece.size()));
    stream.setNamespaceProcessing(false);
    if (!stream.readNextStartElement())
        return 0;
    JLPatchbayProperties sizes;
    const QXmlStreamAttributes attributes = stream.attributes();
    readDeclaredCounts(&sizes,
                       [&attributes](const char *name) { return attributes.value(QLatin1String(name)).toString(); });
    qint64 demand = 0;
    while (stream.readNextStartElement()) {
        if (stream.name() != QLatin1String("Properties")) {
            stream.skipCurrentElement();
            continue;
        }
        while (stream.readNextStartElement()) {
            if (stream.name() == QLatin1String("LayoutDetails"))
                readLayoutColumns(&sizes, stream.readElementText(QXmlStreamReader::IncludeChildElements));
            else
                stream.skipCurrentElement();
        }
        demand += propertiesDemand(&sizes);
    }
    return demand;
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

// The first piece at which the running sum in file order passes the bound, or -1. The pieces are read
// on the workers, but the sum is taken in file order, so the same file is always refused at the same
// patchbay.
qsizetype JLJackloomProjectXMLParser::firstPieceBeyondDemand(const QList<QByteArrayView> &pieces,
                                                             const QVersionNumber &fileVersion)
{
    const int workers = JLParallelFor::workerCount(pieces.size());
    std::vector<std::unique_ptr<JLJackloomProjectXMLParser>> readers;
    for (int worker = 0; worker < workers; ++worker)
        readers.emplace_back(new JLJackloomProjectXMLParser(m_settings, fileVersion));
    std::vector<qint64> demands(size_t(pieces.size()), 0);
    JLParallelFor::run(pieces.size(), workers, [&](int worker, qsizetype index) {
        demands[size_t(index)] = readers[size_t(worker)]->pieceDemand(pieces.at(index));
    });
    qint64 total = 0;
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        total += demands[size_t(index)];
        if (total > maxProjectDemand)
            return index;
    }
    return -1;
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
