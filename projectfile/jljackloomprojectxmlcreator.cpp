/*
 * Builds the project file as a single XML text. A System element holds the project properties and
 * contains a Patchbays element with one Patchbay element per patchbay, in list order. Each
 * Patchbay has scalar attributes, then Properties, Notes and Metadata children, then its main grid
 * as a bare text node. Several children carry a complete nested XML document serialized to text
 * (layout details, sockets, labels, each grid, each cell's orientation), which the outer document
 * escapes as character data. User text is filtered through xmlSafeText, and real numbers are
 * formatted with the settings locale.
 */
#include "jljackloomprojectxmlcreator.h"

#include "jlgriddocument.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayproperties.h"

#include <QBuffer>
#include <QDomProcessingInstruction>
#include <QDomText>
#include <QImage>

#include <utility>

namespace {

// The character ranges of the XML 1.0 Char production: tab, LF, CR, and the ranges that leave out
// control characters, surrogates, U+FFFE and U+FFFF.
bool isXmlCharacter(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Drops characters that XML cannot carry before storing the text. QDom escapes quotes and markup
// characters when it serializes.
void setTextAttribute(QDomElement &element, const QString &name, const QString &text)
{
    element.setAttribute(name, JLJackloomProjectXMLCreator::xmlSafeText(text));
}

} // namespace

// The properties and the list are taken by value and moved in, so later changes to the caller's
// copies are not seen. The settings pointer is only borrowed and must stay valid while the writer
// is used.
JLJackloomProjectXMLCreator::JLJackloomProjectXMLCreator(JLJackloomSettings *settings,
                                                         JLJackloomProjectProperties projectProperties,
                                                         QList<JLPatchbay *> patchbays)
    : m_settings(settings)
    , m_projectProperties(std::move(projectProperties))
    , m_patchbays(std::move(patchbays))
{ }

QString JLJackloomProjectXMLCreator::getXml() const
{
    // The declaration comes first, then the single System root with Patchbays inside it.
    // toString(1) indents each level by one space.
    QDomDocument doc = newDocumentWithDeclaration();
    QDomElement system = createSystemNode(doc);
    doc.appendChild(system);
    system.appendChild(createPatchbaysNode(doc));
    return doc.toString(1);
}

QDomElement JLJackloomProjectXMLCreator::createSystemNode(QDomDocument &doc) const
{
    QDomElement system = doc.createElement(QStringLiteral("System"));
    // The format version comes from the settings and is not filtered, unlike the user-entered
    // fields below it.
    system.setAttribute(QStringLiteral("Version"), m_settings->versionProjectFile().toString());
    setTextAttribute(system, QStringLiteral("SystemName"), m_projectProperties.projectName);
    setTextAttribute(system, QStringLiteral("SystemLocation"), m_projectProperties.projectLocation);
    setTextAttribute(system, QStringLiteral("ClientName"), m_projectProperties.clientName);
    setTextAttribute(system, QStringLiteral("ContactAddress"), m_projectProperties.address);
    setTextAttribute(system, QStringLiteral("ContactNumber"), m_projectProperties.clientNumber);
    setTextAttribute(system, QStringLiteral("ContactEmail"), m_projectProperties.clientEmail);
    setTextAttribute(system, QStringLiteral("Revision"), m_projectProperties.revision);
    setTextAttribute(system, QStringLiteral("Notes"), m_projectProperties.notes);
    return system;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbaysNode(QDomDocument &doc) const
{
    QDomElement patchbays = doc.createElement(QStringLiteral("Patchbays"));
    for (JLPatchbay *patchbay : m_patchbays)
        patchbays.appendChild(createPatchbayNode(doc, patchbay));
    return patchbays;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayNode(QDomDocument &doc, JLPatchbay *patchbay) const
{
    // The properties record is dereferenced without a check, so every patchbay passed in must have
    // one. OrderNumber is read from this record, not from the JLPatchbay object.
    JLPatchbayProperties *properties = patchbay->properties();
    QDomElement element = doc.createElement(QStringLiteral("Patchbay"));
    element.setAttribute(QStringLiteral("OrderNumber"), properties->orderNumber);
    setTextAttribute(element, QStringLiteral("PatchMake"), properties->patchMake);
    setTextAttribute(element, QStringLiteral("PatchModel"), properties->patchModel);
    setTextAttribute(element, QStringLiteral("PatchName"), properties->patchName);
    setTextAttribute(element, QStringLiteral("PatchRackName"), properties->patchRackName);
    setTextAttribute(element, QStringLiteral("PatchType"), properties->patchType);
    element.setAttribute(QStringLiteral("RowsCount"), properties->rowsCount);
    element.setAttribute(QStringLiteral("HolesPerRow"), properties->holesPerRow);
    element.setAttribute(QStringLiteral("RowSplitInto"), properties->rowSplitInto);
    // Booleans are written as the literals true and false, whatever the locale.
    element.setAttribute(QStringLiteral("Divided"), booleanText(properties->divided));
    element.setAttribute(QStringLiteral("IsCustom"), booleanText(properties->isCustom));

    // Child order is fixed: Properties, Notes, Metadata, then the grid text appended below.
    element.appendChild(createPatchbayPropertiesNode(doc, properties));
    element.appendChild(createPatchbayNotesNode(doc, properties));
    element.appendChild(createPatchbayMetadataNode(doc, properties));
    // The main grid follows Metadata as a bare text node, as every reader of the format expects.
    element.appendChild(doc.createTextNode(
        createPatchbayDataRGFXml(properties, properties->patchbayData, JLPatchbayEditorWidgetRole::RolePatchbay)));
    return element;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayPropertiesNode(QDomDocument &doc,
                                                                      JLPatchbayProperties *properties) const
{
    QDomElement element = doc.createElement(QStringLiteral("Properties"));
    // Each entry pairs an element name with a pointer to a double member of the properties record.
    // properties->*length.field reads that member, and realText formats it.
    for (const JLPatchbayProperties::LengthField &length : JLPatchbayProperties::labelStripLengthFields())
        element.appendChild(textElement(doc, QString::fromLatin1(length.name), realText(properties->*length.field)));
    element.appendChild(textElement(doc, QStringLiteral("labelFontName"), properties->labelFontName));
    element.appendChild(textElement(doc, QStringLiteral("labelFontSize"), realText(properties->labelFontSize)));
    element.appendChild(textElement(doc, QStringLiteral("holeFontSize"), realText(properties->holeFontSize)));
    element.appendChild(textElement(doc, QStringLiteral("Notes"), properties->notes));
    element.appendChild(textElement(doc, QStringLiteral("Layout"), m_settings->locale.toString(properties->layout)));
    element.appendChild(createPatchbayPropertiesLayoutDetailsNode(doc, properties->layoutDetails));
    element.appendChild(createPatchbayPropertiesSocketsDetailsNode(doc, properties->socketsDetails));
    // The picture is stored only for custom patchbays that have an image. Otherwise the element's
    // text is empty, and textElement then leaves it with no text node.
    const bool withPicture = properties->isCustom && !properties->picture.isNull();
    element.appendChild(
        textElement(doc, QStringLiteral("Picture"), withPicture ? pictureText(properties->picture) : QString()));
    element.appendChild(
        textElement(doc, QStringLiteral("SocketsRotateDegree"), realText(properties->socketsRotateDegree)));
    element.appendChild(createPatchbayPropertiesVantorelLabelsNode(doc, properties->vantorelLabels));
    return element;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayPropertiesLayoutDetailsNode(
    QDomDocument &doc, const QList<JLPatchbayLayoutColumnDetails> &layoutDetails) const
{
    // Built as a separate document without a declaration, then stored as the text of
    // LayoutDetails. This produces one CellDetails entry per column, giving its type name and
    // width.
    QDomDocument layout;
    QDomElement list = layout.createElement(QStringLiteral("CellDetailsList"));
    layout.appendChild(list);
    for (const JLPatchbayLayoutColumnDetails &column : layoutDetails) {
        QDomElement details = layout.createElement(QStringLiteral("CellDetails"));
        details.setAttribute(QStringLiteral("Type"), m_settings->getPatchbayLayoutDetailsColumnTypeName(column.type));
        details.setAttribute(QStringLiteral("Width"), realText(column.width));
        list.appendChild(details);
    }
    return textElement(doc, QStringLiteral("LayoutDetails"), layout.toString(1));
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayPropertiesSocketsDetailsNode(
    QDomDocument &doc, const QMap<int, QMap<int, JLPatchbaySocketDetails>> &socketsDetails) const
{
    QDomDocument sockets;
    QDomElement root = sockets.createElement(QStringLiteral("SocketsDetails"));
    sockets.appendChild(root);
    // Each row under its own key: the program's rows are 0 to n - 1, but a foreign file may number
    // them otherwise, and renumbering would move its labels to rows it does not have.
    for (auto row = socketsDetails.cbegin(); row != socketsDetails.cend(); ++row) {
        QDomElement rowDetails = sockets.createElement(QStringLiteral("RowDetails"));
        rowDetails.setAttribute(QStringLiteral("num"), row.key());
        // Column keys are not written. Sockets are listed in ascending column-key order, so a
        // socket's place within its row is its only position.
        for (const JLPatchbaySocketDetails &socket : row.value()) {
            QDomElement details = sockets.createElement(QStringLiteral("SocketDetails"));
            details.setAttribute(QStringLiteral("SocketType"),
                                 m_settings->getPatchbaySocketTypeEnumName(socket.socketType));
            setTextAttribute(details, QStringLiteral("SocketLabel"), socket.socketLabel);
            rowDetails.appendChild(details);
        }
        root.appendChild(rowDetails);
    }
    return textElement(doc, QStringLiteral("SocketsDetails"), sockets.toString(1));
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayPropertiesVantorelLabelsNode(
    QDomDocument &doc, const QMap<int, QMap<int, QString>> &labels) const
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("VantorelLabels"));
    document.appendChild(root);
    // Unlike sockets, each label writes both its row key and its column key, so sparse positions
    // survive.
    for (auto row = labels.constBegin(); row != labels.constEnd(); ++row) {
        for (auto col = row->constBegin(); col != row->constEnd(); ++col) {
            QDomElement label = document.createElement(QStringLiteral("VantorelLabel"));
            label.setAttribute(QStringLiteral("row"), row.key());
            label.setAttribute(QStringLiteral("col"), col.key());
            setTextAttribute(label, QStringLiteral("label"), col.value());
            root.appendChild(label);
        }
    }
    return textElement(doc, QStringLiteral("VantorelLabels"), document.toString(1));
}

// Top and bottom grids share one role and left and right share another. The grid writer uses the
// role to choose the column headers, and left and right get a single blank column.
QDomElement JLJackloomProjectXMLCreator::createPatchbayNotesNode(QDomDocument &doc,
                                                                 JLPatchbayProperties *properties) const
{
    using Role = JLPatchbayEditorWidgetRole;
    QDomElement notes = doc.createElement(QStringLiteral("Notes"));
    notes.appendChild(createPatchbayDataRGFNode(doc, QStringLiteral("notesTopRGF"), properties,
                                                properties->notesTopData, Role::RoleNotesTopBottom));
    notes.appendChild(createPatchbayDataRGFNode(doc, QStringLiteral("notesBottomRGF"), properties,
                                                properties->notesBottomData, Role::RoleNotesTopBottom));
    notes.appendChild(createPatchbayDataRGFNode(doc, QStringLiteral("notesLeftRGF"), properties,
                                                properties->notesLeftData, Role::RoleNotesLeftRight));
    notes.appendChild(createPatchbayDataRGFNode(doc, QStringLiteral("notesRightRGF"), properties,
                                                properties->notesRightData, Role::RoleNotesLeftRight));
    return notes;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayDataRGFNode(QDomDocument &doc, const QString &name,
                                                                   JLPatchbayProperties *properties,
                                                                   JLPatchbayData *data,
                                                                   const JLPatchbayEditorWidgetRole &role) const
{
    // The whole grid document becomes escaped text content of the named element.
    return textElement(doc, name, createPatchbayDataRGFXml(properties, data, role));
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayMetadataNode(QDomDocument &doc,
                                                                    JLPatchbayProperties *properties) const
{
    // Holds the text orientation of every cell for each of the five grids, under the names
    // TopNotes through Patchbay.
    QDomElement metadata = doc.createElement(QStringLiteral("Metadata"));
    metadata.appendChild(
        createPatchbayMetadataPatchbayDataNode(doc, QStringLiteral("TopNotes"), properties->notesTopData));
    metadata.appendChild(
        createPatchbayMetadataPatchbayDataNode(doc, QStringLiteral("BottomNotes"), properties->notesBottomData));
    metadata.appendChild(
        createPatchbayMetadataPatchbayDataNode(doc, QStringLiteral("LeftNotes"), properties->notesLeftData));
    metadata.appendChild(
        createPatchbayMetadataPatchbayDataNode(doc, QStringLiteral("RightNotes"), properties->notesRightData));
    metadata.appendChild(
        createPatchbayMetadataPatchbayDataNode(doc, QStringLiteral("Patchbay"), properties->patchbayData));
    return metadata;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayMetadataPatchbayDataNode(QDomDocument &doc, const QString &name,
                                                                                JLPatchbayData *data) const
{
    QDomElement element = doc.createElement(name);
    // A null grid still produces the named element, left empty.
    if (!data)
        return element;
    // Only cells that exist inside rows by cols are written, in row-major order. cellAt reads
    // without inserting, so this leaves the grid's maps unchanged.
    for (int row = 0; row < data->rows; ++row) {
        for (int col = 0; col < data->cols; ++col) {
            const JLPatchbayCell *cell = JLGridDocument::cellAt(*data, row, col);
            if (!cell)
                continue;
            QDomElement cellElement = doc.createElement(QStringLiteral("Cell"));
            cellElement.setAttribute(QStringLiteral("Row"), row);
            cellElement.setAttribute(QStringLiteral("Col"), col);
            cellElement.appendChild(createPatchbayMetadataPatchbayDataTextOrientationNode(doc, cell->textOrientation));
            element.appendChild(cellElement);
        }
    }
    return element;
}

QDomElement JLJackloomProjectXMLCreator::createPatchbayMetadataPatchbayDataTextOrientationNode(
    QDomDocument &doc, const JLPatchbayCellOrientation &orientation) const
{
    // Each orientation is a small document with its own XML declaration, serialized into the
    // element's text. Every cell therefore carries a nested declaration.
    QDomDocument document = newDocumentWithDeclaration();
    document.appendChild(textElement(document, QStringLiteral("CellTextOrientation"),
                                     m_settings->getPatchbayCellTextOrientationName(orientation)));
    return textElement(doc, QStringLiteral("textOrientation"), document.toString(1));
}

QDomElement
JLJackloomProjectXMLCreator::createPatchbayMetadataPatchbayDataTextBracketLineNode(QDomDocument &doc,
                                                                                   const bool &bracketLine) const
{
    QDomDocument document = newDocumentWithDeclaration();
    document.appendChild(textElement(document, QStringLiteral("CellTextBracketLine"), booleanText(bracketLine)));
    return textElement(doc, QStringLiteral("textBracketLine"), document.toString(1));
}

// Walks UTF-16 code units. A valid high and low surrogate pair is copied whole, because every
// supplementary code point is allowed. A lone surrogate, or a unit outside the XML ranges, is
// dropped. Example: "a", U+0001, "b" becomes "ab".
QString JLJackloomProjectXMLCreator::xmlSafeText(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        // The pair test runs before the isSurrogate test; otherwise the high half of a valid pair
        // would be discarded.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            safe.append(unit);
            safe.append(text.at(++i));
        } else if (!unit.isSurrogate() && isXmlCharacter(unit.unicode())) {
            safe.append(unit);
        }
    }
    return safe;
}

// Uses up to six significant digits in 'g' form, so 1.23456789 becomes "1.23457". The decimal
// separator and digit grouping follow the settings locale.
QString JLJackloomProjectXMLCreator::realText(double value) const
{
    return m_settings->locale.toString(value, 'g', 6);
}

QString JLJackloomProjectXMLCreator::booleanText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Encodes the image as PNG into an in-memory buffer at the default quality (-1), then base64
// encodes it. The base64 text is pure ASCII, so Latin-1 conversion loses nothing.
QString JLJackloomProjectXMLCreator::pictureText(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", -1);
    return QString::fromLatin1(buffer.data().toBase64());
}

// QDom writes the declaration as a processing instruction named xml. This instruction must be the
// document's first child.
QDomDocument JLJackloomProjectXMLCreator::newDocumentWithDeclaration()
{
    QDomDocument doc;
    doc.appendChild(
        doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    return doc;
}

// Text that is empty after filtering produces an element with no text node, such as <Notes/>.
QDomElement JLJackloomProjectXMLCreator::textElement(QDomDocument &doc, const QString &name, const QString &text)
{
    QDomElement element = doc.createElement(name);
    const QString safe = xmlSafeText(text);
    if (!safe.isEmpty())
        element.appendChild(doc.createTextNode(safe));
    return element;
}
