// What a project's declared sizes ask the reader to build: the whole document's road sums every patchbay
// before it builds any; the pieces' road keeps a running sum as its workers build, so the patchbays below
// the bound are built before it stops (the whole document's road then says where). Each grid is bounded
// on its own (JLGridLimits), but a few bytes of RowsCount and HolesPerRow can ask for a full grid, so a
// short file of many such patchbays would take gigabytes.
#include "jljackloomprojectxmlparser.h"

#include "jlgridlimits.h"
#include "jlpatchbayproperties.h"

#include <QDomNodeList>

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
