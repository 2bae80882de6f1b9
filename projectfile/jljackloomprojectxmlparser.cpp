/*
 * Turns a project XML text into project properties and a list of heap-allocated patchbay records.
 * The text constructor encodes the text as UTF-8 bytes and blanks a declared encoding where that
 * keeps the meaning. It then tries readPieces, and falls back to readWholeDocument, which checks
 * nesting, builds a DOM, finds the System and Patchbays elements and refuses a document whose
 * demand passes the bound. patchbays() hands over records already built, or else builds them from
 * the DOM, removing each Patchbay element once its record exists. Embedded layout, socket, label,
 * orientation and bracket-line texts are parsed as small documents under the same depth limit, and
 * orientation and bracket-line results are cached per distinct text. m_fileVersion decides whether
 * legacy side notes apply, and on the DOM path only the second constructor or projectProperties
 * sets it, so projectProperties must run before patchbays for that choice to see the file's
 * version.
 */
#include "jljackloomprojectxmlparser.h"

#include "jlgriddocument.h"
#include "jlgridlimits.h"
#include "jljackloomsettings.h"
#include "jlpatchbayproperties.h"
#include "jlplatform.h"
#include "jlxmldepthlimit.h"

#include <QBuffer>
#include <QDomNodeList>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cctype>
#include <optional>
#include <utility>

namespace {

// Takes the shape as 64-bit so a product such as the one in sizePatchbayGrids is checked before it
// is narrowed to int; a refused shape zeroes both sides, and initPatchbayCells then makes no
// cells.
void setGridShape(JLPatchbayData *data, qint64 rows, qint64 cols)
{
    // A refused shape leaves the grid empty rather than asking for more cells than memory holds.
    const bool acceptable = JLGridLimits::isAcceptableShape(rows, cols);
    data->rows = acceptable ? int(rows) : 0;
    data->cols = acceptable ? int(cols) : 0;
}

// Only the four characters XML counts as white space; std::isspace would also accept form feed and
// vertical tab.
bool isDeclarationSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Byte offsets into the declaration: begin is the first letter of the name, valueBegin is just
// past the opening quote, and end is just past the closing quote, so the value is valueBegin to
// end - 1 and begin to end is the whole pair.
struct PseudoAttribute
{
    QByteArray name;
    qsizetype begin = 0;
    qsizetype valueBegin = 0;
    qsizetype end = 0;
};

// The pseudo-attributes of the XML declaration at from, in order; nullopt when the declaration is not a
// plain run of name="value" pairs.
std::optional<QList<PseudoAttribute>> readDeclaration(const QByteArray &bytes, qsizetype from)
{
    QList<PseudoAttribute> attributes;
    // Skips the five bytes of "<?xml"; the caller has already checked that they are there and that
    // a space follows.
    qsizetype at = from + 5;
    for (;;) {
        const qsizetype spaceStart = at;
        while (at < bytes.size() && isDeclarationSpace(bytes.at(at)))
            ++at;
        // Reaching "?>", with or without space before it, ends the list; this is the only way out
        // that returns attributes.
        if (bytes.mid(at, 2) == "?>")
            return attributes;
        // Each pair must follow at least one space, so version="1.0"encoding="x" is refused here.
        if (at == spaceStart)
            return std::nullopt;
        PseudoAttribute attribute;
        attribute.begin = at;
        // The name is letters only; a pair that begins with "=" gets an empty name, which the
        // caller's order check refuses.
        while (at < bytes.size() && std::isalpha(uchar(bytes.at(at))))
            ++at;
        attribute.name = bytes.mid(attribute.begin, at - attribute.begin);
        while (at < bytes.size() && isDeclarationSpace(bytes.at(at)))
            ++at;
        if (at >= bytes.size() || bytes.at(at) != '=')
            return std::nullopt;
        for (++at; at < bytes.size() && isDeclarationSpace(bytes.at(at));)
            ++at;
        if (at >= bytes.size() || (bytes.at(at) != '"' && bytes.at(at) != '\''))
            return std::nullopt;
        attribute.valueBegin = at + 1;
        // The closing quote must match the opening one, so a double-quoted value may hold a single
        // quote; with no closing quote the declaration is refused.
        const qsizetype quote = bytes.indexOf(bytes.at(at), at + 1);
        if (quote < 0)
            return std::nullopt;
        // end points past the closing quote and the scan resumes there, so the next step checks
        // for space or "?>".
        attribute.end = at = quote + 1;
        attributes.append(attribute);
    }
}

// The text is already decoded, so whatever encoding its XML declaration names does not apply: Qt
// ignores it in a string, but would follow it on a device. Blanking the encoding pseudo-attribute
// (spaces, so lines and columns stay where they were) leaves the bytes to be read as UTF-8. That holds
// for a declaration of version, then at most one well-named encoding, then at most one standalone; on
// any other the device would not read it as a string does (it follows the last of two encodings, and a
// blanked encoding would hide one written after standalone), so false: the bytes must be read as text.
bool blankDeclaredEncoding(QByteArray &bytes)
{
    // The pattern of an XML encoding name: a letter, then letters, digits, '.', '_' or '-'.
    static const QRegularExpression encodingName(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
    // A device guesses the encoding from the first four bytes: with fewer it reports an early end where a
    // string reports the fault, and NULs among them make it take UTF-8 for UTF-16 or UTF-32.
    if (bytes.size() < 4 || bytes.first(4).contains('\0'))
        return false;
    // A leading UTF-8 byte order mark, which toUtf8 writes for a text starting with U+FEFF, is
    // stepped over so the declaration is found after it.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Without "<?xml" plus a space there is no declaration to blank, so the bytes can be read as
    // they are; "<?xmlfoo" counts as none, and 'x' stands in when the bytes end right after
    // "<?xml".
    if (bytes.mid(start, 5) != "<?xml" || !isDeclarationSpace(bytes.size() > start + 5 ? bytes.at(start + 5) : 'x'))
        return true;
    const std::optional<QList<PseudoAttribute>> attributes = readDeclaration(bytes, start);
    if (!attributes)
        return false;
    // The order is checked by index: each name must come later in this list than the one before,
    // and the first must be version. version then standalone gives 0, 2 and passes; encoding first
    // gives 1 with nothing before it and fails; two encodings give 1, 1 and fail; an unknown name
    // gives -1 and fails.
    static const QByteArrayList order = {"version", "encoding", "standalone"};
    qsizetype previous = -1;
    const PseudoAttribute *encoding = nullptr;
    for (const PseudoAttribute &attribute : *attributes) {
        const qsizetype index = order.indexOf(attribute.name);
        if (index <= previous || (previous < 0 && index != 0))
            return false;
        // Points into *attributes, which lives until this function returns.
        if (index == 1)
            encoding = &attribute;
        previous = index;
    }
    if (!encoding)
        return true;
    // The value without its quotes: from valueBegin up to, but not including, the closing quote at
    // end - 1.
    const QByteArray name = bytes.mid(encoding->valueBegin, encoding->end - 1 - encoding->valueBegin);
    if (!encodingName.match(QString::fromLatin1(name)).hasMatch())
        return false;
    // The whole pair is overwritten with the same number of spaces, so every later offset, line
    // and column is unchanged; the pattern check above ensures the value holds no newline to lose.
    bytes.replace(encoding->begin, encoding->end - encoding->begin, QByteArray(encoding->end - encoding->begin, ' '));
    return true;
}

// The parser counts columns in characters, the depth guard in the bytes it was given.
int characterColumn(const QByteArray &bytes, int line, int byteColumn)
{
    qsizetype lineStart = 0;
    for (int current = 1; current < line && lineStart >= 0; ++current) {
        lineStart = bytes.indexOf('\n', lineStart);
        lineStart = lineStart < 0 ? -1 : lineStart + 1;
    }
    // With no such line, or no column, the byte column is returned unchanged.
    if (lineStart < 0 || byteColumn < 1)
        return byteColumn;
    // Decodes the bytes before the column and counts UTF-16 units. On the line "é<a", the byte
    // column 4 of 'a' covers the three bytes of "é<", which decode to 2 units, giving column 3.
    return int(QString::fromUtf8(bytes.constData() + lineStart, byteColumn - 1).size()) + 1;
}

} // namespace

JLJackloomProjectXMLParser::JLJackloomProjectXMLParser(JLJackloomSettings *settings, QString text,
                                                       QString *errorMessage, int *errorLine, int *errorColumn)
    : m_settings(settings)
{
    // The pieces are read from UTF-8 bytes, a device Qt decodes piece by piece, and the text itself is
    // let go at once: kept, it would be a second copy beside the growing records.
    QByteArray bytes = text.toUtf8();
    text = QString();
    // False means the declaration cannot be blanked, and then readPieces is skipped and the
    // whole-document read decodes the bytes as text.
    const bool readAsBytes = blankDeclaredEncoding(bytes);
    // readWholeDocument runs only when the piece read was skipped or failed; it reads the same
    // bytes and is the one road that fills the error outputs.
    m_valid = (readAsBytes && readPieces(bytes))
        || readWholeDocument(bytes, readAsBytes, errorMessage, errorLine, errorColumn);
}

// Reads nothing itself: it holds the file version for isBelowVersion and the settings' font family
// list as a set.
JLJackloomProjectXMLParser::JLJackloomProjectXMLParser(JLJackloomSettings *settings, const QVersionNumber &fileVersion)
    : m_settings(settings)
    , m_fileVersion(fileVersion)
    , m_fontFamilies(QSet<QString>(settings->listFontFamilies.cbegin(), settings->listFontFamilies.cend()))
{ }

JLJackloomProjectXMLParser::~JLJackloomProjectXMLParser()
{
    // Frees only the records nobody took: patchbays() empties m_records when it hands them out, so
    // from then on the caller owns them.
    deleteRecords(m_records);
}

// The road for whatever the split does not handle, and the one that reports a fault: the nesting is
// checked first (the parser would crawl through a deep text for minutes), then the text is parsed whole.
bool JLJackloomProjectXMLParser::readWholeDocument(const QByteArray &bytes, bool readAsBytes, QString *errorMessage,
                                                   int *errorLine, int *errorColumn)
{
    QString message;
    int line = 0;
    int column = 0;
    bool parsed = JLXmlDepthLimit::accepts(QByteArrayView(bytes), &message, &line, &column);
    if (!parsed) {
        column = characterColumn(bytes, line, column);
    } else if (!readAsBytes) {
        // Parsing the decoded string makes Qt ignore the declared encoding that could not be
        // blanked.
        parsed = m_document.setContent(QString::fromUtf8(bytes), false, &message, &line, &column);
    } else {
        // Read through a device, whose Qt decoding relies on the blanked declaration to take the
        // bytes as UTF-8.
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        QXmlStreamReader stream(&device);
        stream.setNamespaceProcessing(false);
        parsed = m_document.setContent(&stream, false, &message, &line, &column);
    }
    if (parsed) {
        // Runs before the demand check, so System and Patchbays are found for every parsed
        // document.
        findElements();
        // Refused as a damaged file is: no patchbays, the message at the patchbay that passes the bound.
        const QDomElement beyond = firstElementBeyondDemand();
        if (!beyond.isNull()) {
            parsed = false;
            message = demandErrorMessage();
            line = beyond.lineNumber();
            column = beyond.columnNumber();
            // Drops the DOM and nulls the Patchbays element, so a later patchbays() call finds no
            // Patchbay children and returns an empty list.
            releaseDocument();
        }
    }
    // Each output is written only when it is non-null and only on failure, so a caller's values
    // are left alone on success.
    if (!parsed) {
        if (errorMessage)
            *errorMessage = message;
        if (errorLine)
            *errorLine = line;
        if (errorColumn)
            *errorColumn = column;
        return false;
    }
    return true;
}

void JLJackloomProjectXMLParser::findElements()
{
    // elementsByTagName searches all descendants in document order, so this is the first System
    // anywhere and the first Patchbays anywhere below it; when either is missing it stays null and
    // the readers return empty results.
    m_systemElement = m_document.elementsByTagName(QStringLiteral("System")).item(0).toElement();
    if (!m_systemElement.isNull())
        m_patchbaysElement = m_systemElement.elementsByTagName(QStringLiteral("Patchbays")).item(0).toElement();
}

bool JLJackloomProjectXMLParser::isValid() const
{
    return m_valid;
}

JLJackloomProjectProperties JLJackloomProjectXMLParser::projectProperties()
{
    JLJackloomProjectProperties properties;
    if (m_systemElement.isNull())
        return properties;
    const QDomElement &system = m_systemElement;
    // The version replaces m_fileVersion only when the attribute exists, so a version given to the
    // second constructor survives a file without one. Missing text attributes read as empty
    // strings.
    if (system.hasAttribute(QStringLiteral("Version"))) {
        properties.versionNumber = QVersionNumber::fromString(system.attribute(QStringLiteral("Version")));
        m_fileVersion = properties.versionNumber;
    }
    properties.projectName = system.attribute(QStringLiteral("SystemName"));
    properties.projectLocation = system.attribute(QStringLiteral("SystemLocation"));
    properties.clientName = system.attribute(QStringLiteral("ClientName"));
    properties.clientNumber = system.attribute(QStringLiteral("ContactNumber"));
    properties.clientEmail = system.attribute(QStringLiteral("ContactEmail"));
    properties.address = system.attribute(QStringLiteral("ContactAddress"));
    properties.revision = system.attribute(QStringLiteral("Revision"));
    properties.notes = system.attribute(QStringLiteral("Notes"));
    return properties;
}

QList<JLPatchbayProperties *> JLJackloomProjectXMLParser::patchbays()
{
    // Records built ahead are handed over once; the exchange leaves m_records empty, so the
    // destructor will not delete what the caller now owns.
    if (!m_records.isEmpty())
        return std::exchange(m_records, {});
    // The records returned are the caller's to free, and deleteRecords frees each grid's cells
    // before the record itself. Because each Patchbay element is removed as it is read, a second
    // call on the DOM path returns an empty list.
    return readDocumentPatchbays();
}

// A document parsed whole is read on this thread: Qt's DOM is reentrant, not thread-safe. Each element
// leaves the document once its record is made, so the records grow into the room the document gives up.
QList<JLPatchbayProperties *> JLJackloomProjectXMLParser::readDocumentPatchbays()
{
    QList<QDomNode> nodes;
    // The Patchbay children are collected first, because removing one while walking nextSibling
    // would lose the place.
    for (QDomNode node = m_patchbaysElement.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement() && node.nodeName() == QLatin1String("Patchbay"))
            nodes.append(node);
    }
    QList<JLPatchbayProperties *> records;
    records.reserve(nodes.size());
    for (qsizetype index = 0; index < nodes.size(); ++index) {
        auto *properties = new JLPatchbayProperties;
        // The record is complete before its element is removed, so parsing never touches a removed
        // node.
        parsePatchbay(properties, nodes.at(index));
        records.append(properties);
        // The last handle goes with the element, and with it the element's subtree.
        m_patchbaysElement.removeChild(nodes.at(index));
        // The list's handle is cleared too, so no reference keeps the removed subtree alive.
        nodes[index] = QDomNode();
        // Returns freed heap to the system after every patchbaysBetweenReleases records: with a
        // value of n, after the n-th, the 2n-th and so on.
        if ((index + 1) % patchbaysBetweenReleases == 0)
            JLPlatform::releaseFreeMemory();
    }
    return records;
}

void JLJackloomProjectXMLParser::deleteRecords(const QList<JLPatchbayProperties *> &records)
{
    // Null entries are skipped; for the rest, the cells of each grid are deleted through
    // deleteAllCells before the record is deleted.
    for (JLPatchbayProperties *record : records) {
        if (!record)
            continue;
        for (JLPatchbayData *data : {record->patchbayData, record->notesTopData, record->notesBottomData,
                                     record->notesLeftData, record->notesRightData}) {
            if (data)
                data->deleteAllCells();
        }
        delete record;
    }
}

// Embedded documents get the same bound on nesting as the text; one past it reads as one that does not
// parse.
bool JLJackloomProjectXMLParser::parseEmbeddedDocument(QDomDocument &document, const QString &text)
{
    // The depth check runs first, so an over-deep text never reaches setContent; a failure of
    // either leaves the caller treating the text as absent.
    return JLXmlDepthLimit::withinLimit(QStringView(text)) && document.setContent(text);
}

void JLJackloomProjectXMLParser::releaseDocument()
{
    m_systemElement = QDomElement();
    m_patchbaysElement = QDomElement();
    m_document = QDomDocument();
    // The metadata caches and shared fonts are cleared with the document, so nothing read from it
    // is kept afterwards.
    m_orientationTexts.clear();
    m_bracketLineTexts.clear();
    m_sharedFonts.clear();
}

void JLJackloomProjectXMLParser::parsePatchbay(JLPatchbayProperties *properties, const QDomNode &patchbay)
{
    // The attributes come first because that step allocates the five grids that the children fill.
    parsePatchbayAttributes(properties, patchbay);
    // Children are handled in document order, and a Properties child resizes and blanks all five
    // grids, so grid content read from an earlier text or Notes child is replaced with blank
    // cells.
    for (QDomNode child = patchbay.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QString name = child.nodeName();
        // Text placed directly under Patchbay is the main grid's RGF data; each text node is
        // parsed in turn.
        if (child.isText())
            parseRGFData(properties->patchbayData, child.nodeValue());
        else if (!child.isElement())
            continue;
        else if (name == QLatin1String("Properties"))
            parsePatchbayProperties(properties, child);
        else if (name == QLatin1String("Notes"))
            parsePatchbayNotes(properties, child);
        else if (name == QLatin1String("Metadata"))
            parsePatchbayMetadata(properties, child);
    }
}

void JLJackloomProjectXMLParser::parsePatchbayAttributes(JLPatchbayProperties *properties, const QDomNode &node)
{
    const QDomElement element = node.toElement();
    auto attribute = [&element](const char *name) { return element.attribute(QString::fromLatin1(name)); };
    // Case-insensitive: "true" and "True" count, while any other text or a missing attribute is
    // false.
    auto isTrue = [&](const char *name) { return attribute(name).toUpper() == QLatin1String("TRUE"); };

    properties->orderNumber = readInteger(attribute("OrderNumber"));
    properties->patchMake = attribute("PatchMake");
    properties->patchModel = attribute("PatchModel");
    properties->patchName = attribute("PatchName");
    properties->patchRackName = attribute("PatchRackName");
    properties->patchType = attribute("PatchType");
    // Each count is read with its grid bound, rows for row counts and columns for holes.
    properties->rowsCount = readCount(attribute("RowsCount"), JLGridLimits::maxRows);
    properties->holesPerRow = readCount(attribute("HolesPerRow"), JLGridLimits::maxCols);
    properties->rowSplitInto = readCount(attribute("RowSplitInto"), JLGridLimits::maxRows);
    properties->divided = isTrue("Divided");
    properties->isCustom = isTrue("IsCustom");

    // Every record gets five fresh grids, so the parse steps that follow can write into them
    // without null checks.
    properties->patchbayData = new JLPatchbayData;
    properties->notesTopData = new JLPatchbayData;
    properties->notesBottomData = new JLPatchbayData;
    properties->notesLeftData = new JLPatchbayData;
    properties->notesRightData = new JLPatchbayData;
}

void JLJackloomProjectXMLParser::parsePatchbayProperties(JLPatchbayProperties *properties, const QDomNode &node)
{
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        parsePatchbayProperty(properties, child);
    // The fallbacks apply only when no LayoutDetails or SocketsDetails yielded anything. For
    // example, with 2 rows, 24 holes and no SocketsDetails, the record gets 2 rows of 24 generic
    // sockets.
    if (properties->layoutDetails.isEmpty())
        generateLayoutDetailsFromProperties(properties);
    if (properties->socketsDetails.isEmpty())
        properties->socketsDetails = generateGenericSocketDetails(properties->rowsCount, properties->holesPerRow);
    // The grids are sized last, from the final number of layout columns.
    sizePatchbayGrids(properties);
}

void JLJackloomProjectXMLParser::parsePatchbayProperty(JLPatchbayProperties *properties, const QDomElement &element)
{
    // A table of member pointers: one element's text is read as a number into whichever float
    // member its tag name picks.
    static const std::pair<const char *, float JLPatchbayProperties::*> sizes[] = {
        {"labelFontSize", &JLPatchbayProperties::labelFontSize},
        {"holeFontSize", &JLPatchbayProperties::holeFontSize},
        {"SocketsRotateDegree", &JLPatchbayProperties::socketsRotateDegree},
    };
    const QString name = element.tagName();
    // A tag name is tested against the length fields and the size table and then the chain below,
    // each check independent of the others.
    for (const JLPatchbayProperties::LengthField &length : JLPatchbayProperties::labelStripLengthFields()) {
        if (name == QLatin1String(length.name))
            properties->*length.field = readLocaleReal(element.text());
    }
    for (const auto &[sizeName, field] : sizes) {
        if (name == QLatin1String(sizeName))
            properties->*field = readLocaleReal(element.text());
    }
    if (name == QLatin1String("labelFontName"))
        properties->labelFontName = element.text();
    else if (name == QLatin1String("Notes"))
        properties->notes = element.text();
    else if (name == QLatin1String("Layout"))
        properties->layout = readLocaleInteger(element.text());
    else if (name == QLatin1String("LayoutDetails"))
        parsePatchbayColumnLayoutDetails(properties, element);
    else if (name == QLatin1String("SocketsDetails"))
        parsePatchbaySocketDetails(properties, element);
    else if (name == QLatin1String("Picture") && !element.text().isEmpty())
        properties->picture = readImage(QByteArray::fromBase64(element.text().toLocal8Bit()));
    else if (name == QLatin1String("VantorelLabels"))
        parsePatchbayVantorelLabels(properties, element);
}

void JLJackloomProjectXMLParser::parsePatchbayColumnLayoutDetails(JLPatchbayProperties *properties,
                                                                  const QDomElement &element)
{
    readLayoutColumns(properties, element.text());
}

void JLJackloomProjectXMLParser::readLayoutColumns(JLPatchbayProperties *properties, const QString &text)
{
    // Cleared first, so an embedded text that fails to parse, or has too many columns, leaves no
    // columns and parsePatchbayProperties then generates them.
    properties->layoutDetails.clear();
    QDomDocument document;
    if (!parseEmbeddedDocument(document, text))
        return;
    // Only the first node counts: a layout text that starts with a declaration yields no columns.
    const QDomNode list = document.firstChild();
    const QString columnName = QStringLiteral("CellDetails");
    for (QDomElement details = list.firstChildElement(columnName); !details.isNull();
         details = details.nextSiblingElement(columnName)) {
        // Past maxCols columns the whole list is dropped rather than cut short, so a layout with
        // maxCols + 1 columns falls back to the generated one.
        if (properties->layoutDetails.size() >= JLGridLimits::maxCols) {
            properties->layoutDetails.clear();
            return;
        }
        JLPatchbayLayoutColumnDetails column;
        // A missing Type means a socket; a Type with any other text than "Socket" makes a gap.
        const bool gap = details.hasAttribute(QStringLiteral("Type"))
            && details.attribute(QStringLiteral("Type")) != QLatin1String("Socket");
        column.type = gap ? JLPatchbayLayoutColumnType::Gap : JLPatchbayLayoutColumnType::Socket;
        column.width = readLocaleReal(details.attribute(QStringLiteral("Width")));
        properties->layoutDetails.append(column);
    }
}

void JLJackloomProjectXMLParser::parsePatchbaySocketDetails(JLPatchbayProperties *properties,
                                                            const QDomElement &element)
{
    QDomDocument document;
    if (!parseEmbeddedDocument(document, element.text()))
        return;
    const QString rootName = QStringLiteral("SocketsDetails");
    const QString rowName = QStringLiteral("RowDetails");
    const QString socketName = QStringLiteral("SocketDetails");
    // Rows from every SocketsDetails root are merged into one map keyed by the row's num, so a
    // repeated num replaces the earlier row.
    for (QDomElement root = document.firstChildElement(rootName); !root.isNull();
         root = root.nextSiblingElement(rootName)) {
        for (QDomElement rowDetails = root.firstChildElement(rowName); !rowDetails.isNull();
             rowDetails = rowDetails.nextSiblingElement(rowName)) {
            QMap<int, JLPatchbaySocketDetails> row;
            for (QDomElement socket = rowDetails.firstChildElement(socketName); !socket.isNull();
                 socket = socket.nextSiblingElement(socketName)) {
                JLPatchbaySocketDetails details;
                details.socketType = m_settings->getPatchbaySocketTypeFromEnumName(
                    socket.attribute(QStringLiteral("SocketType"), QStringLiteral("Generic")));
                details.socketLabel = socket.attribute(QStringLiteral("SocketLabel"));
                // Sockets are keyed by their position in the row, 0, 1, 2 and so on, whatever
                // their attributes say.
                row.insert(int(row.size()), details);
            }
            properties->socketsDetails.insert(readInteger(rowDetails.attribute(QStringLiteral("num"))), row);
        }
    }
}

void JLJackloomProjectXMLParser::parsePatchbayVantorelLabels(JLPatchbayProperties *properties,
                                                             const QDomElement &element)
{
    QDomDocument document;
    if (!parseEmbeddedDocument(document, element.text()))
        return;
    const QString rootName = QStringLiteral("VantorelLabels");
    const QString labelName = QStringLiteral("VantorelLabel");
    // A missing row or col attribute gives -1, which the check below refuses; for a repeated
    // position, the later label wins.
    auto position = [](const QDomElement &label, const QString &name) {
        return label.hasAttribute(name) ? readInteger(label.attribute(name)) : -1;
    };
    for (QDomElement root = document.firstChildElement(rootName); !root.isNull();
         root = root.nextSiblingElement(rootName)) {
        for (QDomElement label = root.firstChildElement(labelName); !label.isNull();
             label = label.nextSiblingElement(labelName)) {
            const int row = position(label, QStringLiteral("row"));
            const int col = position(label, QStringLiteral("col"));
            if (row >= 0 && col >= 0)
                properties->vantorelLabels[row][col] = label.attribute(QStringLiteral("label"));
        }
    }
}

void JLJackloomProjectXMLParser::generateLayoutDetailsFromProperties(JLPatchbayProperties *properties)
{
    const int holes = properties->holesPerRow;
    // A divided panel gets one extra column, a gap at holes / 2. With 24 holes that is 25 columns,
    // the gap at index 12 and 12 sockets on each side; with 5 holes it is 6 columns, the gap at
    // index 2, 2 sockets before it and 3 after.
    const qint64 count = properties->divided ? qint64(holes) + 1 : qint64(holes);
    // Counted in 64 bits so holes + 1 cannot overflow; past the limit the layout stays empty and
    // the grids get zero columns.
    if (count > JLGridLimits::maxCols)
        return;
    for (qint64 index = 0; index < count; ++index) {
        JLPatchbayLayoutColumnDetails column;
        if (properties->divided && index == holes / 2) {
            column.type = JLPatchbayLayoutColumnType::Gap;
            column.width = float(properties->mmDividerGap);
        } else {
            column.type = JLPatchbayLayoutColumnType::Socket;
            column.width = float(properties->mmLabelHoleWidth);
        }
        properties->layoutDetails.append(column);
    }
}

QMap<int, QMap<int, JLPatchbaySocketDetails>> JLJackloomProjectXMLParser::generateGenericSocketDetails(int rows,
                                                                                                       int holes)
{
    QMap<int, QMap<int, JLPatchbaySocketDetails>> sockets;
    // As many sockets as a grid may have cells, no more.
    if (!JLGridLimits::isAcceptableShape(rows, holes))
        return sockets;
    for (int row = 0; row < rows; ++row) {
        QMap<int, JLPatchbaySocketDetails> &socketRow = sockets[row];
        for (int hole = 0; hole < holes; ++hole)
            socketRow.insert(hole, JLPatchbaySocketDetails());
    }
    return sockets;
}

void JLJackloomProjectXMLParser::sizePatchbayGrids(JLPatchbayProperties *properties)
{
    // Each patch row is followed by rowSplitInto split rows, less one at the end: rowsCount 2 with
    // rowSplitInto 1 gives 2 * 2 - 1 = 3 rows. A rowsCount of 0 gives -1, and the grid then gets
    // no cells.
    const qint64 rows = qint64(properties->rowsCount) * (qint64(properties->rowSplitInto) + 1) - 1;
    const qint64 cols = properties->layoutDetails.size();
    setGridShape(properties->patchbayData, rows, cols);
    // The top and bottom notes are two rows wide across the layout's columns; the left and right
    // notes are one column down the patchbay's rows.
    setGridShape(properties->notesTopData, 2, cols);
    setGridShape(properties->notesBottomData, 2, cols);
    setGridShape(properties->notesLeftData, rows, 1);
    setGridShape(properties->notesRightData, rows, 1);
    for (JLPatchbayData *data : {properties->patchbayData, properties->notesTopData, properties->notesBottomData,
                                 properties->notesLeftData, properties->notesRightData})
        initPatchbayCells(data);
}

void JLJackloomProjectXMLParser::initPatchbayCells(JLPatchbayData *data)
{
    // Cells replaced here belong to this reader's record and nobody else: delete them, not just forget them.
    data->deleteAllCells();
    // A grid with no rows or no columns is left empty once its old cells are gone.
    if (data->rows < 1 || data->cols < 1)
        return;
    // Copies of one default cell share its font and format until a cell changes them.
    const JLPatchbayCell defaultCell;
    for (int row = 0; row < data->rows; ++row) {
        // Each row is a map from column to its own heap cell, made with operator[] so the row
        // exists before its cells are inserted.
        QMap<int, JLPatchbayCell *> &cells = data->cells[row];
        for (int col = 0; col < data->cols; ++col)
            cells.insert(col, new JLPatchbayCell(defaultCell));
    }
}

void JLJackloomProjectXMLParser::parsePatchbayNotes(JLPatchbayProperties *properties, const QDomNode &node)
{
    const std::pair<const char *, JLPatchbayData *> grids[] = {
        {"notesTopRGF", properties->notesTopData},
        {"notesBottomRGF", properties->notesBottomData},
        {"notesLeftRGF", properties->notesLeftData},
        {"notesRightRGF", properties->notesRightData},
    };
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        for (const auto &[name, data] : grids) {
            // Each child whose tag names one of the four note grids is parsed into that grid; a
            // repeated tag is parsed again into the same grid.
            if (child.tagName() == QLatin1String(name))
                parseRGFData(data, child.text());
        }
    }
    // Legacy side notes are applied only for files below version 3.0, as m_fileVersion records it.
    if (isBelowVersion(QVersionNumber(3, 0)))
        applyLegacySideNotes(properties, node);
}

void JLJackloomProjectXMLParser::parsePatchbayMetadata(JLPatchbayProperties *properties, const QDomNode &node)
{
    const std::pair<const char *, JLPatchbayData *> grids[] = {
        {"TopNotes", properties->notesTopData},       {"Patchbay", properties->patchbayData},
        {"BottomNotes", properties->notesBottomData}, {"LeftNotes", properties->notesLeftData},
        {"RightNotes", properties->notesRightData},
    };
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        for (const auto &[name, data] : grids) {
            // Each child routes by tag name to its grid, with Patchbay meaning the main grid.
            if (child.tagName() == QLatin1String(name))
                parsePatchbayMetadataData(data, child);
        }
    }
}

void JLJackloomProjectXMLParser::parsePatchbayMetadataData(JLPatchbayData *data, const QDomNode &node)
{
    const QString cellName = QStringLiteral("Cell");
    for (QDomElement element = node.firstChildElement(cellName); !element.isNull();
         element = element.nextSiblingElement(cellName)) {
        const int row = readInteger(element.attribute(QStringLiteral("Row")));
        const int col = readInteger(element.attribute(QStringLiteral("Col")));
        // Cells that cellAt does not find are skipped, so out-of-range Row and Col values change
        // nothing.
        if (JLPatchbayCell *cell = JLGridDocument::cellAt(*data, row, col))
            parseMetadataCell(cell, element);
    }
}

void JLJackloomProjectXMLParser::parseMetadataCell(JLPatchbayCell *cell, const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        // An orientation or bracket-line text that is unknown or does not parse leaves the cell's
        // current value.
        if (name == QLatin1String("textOrientation")) {
            if (const std::optional<JLPatchbayCellOrientation> orientation = knownOrientation(child.text()))
                cell->textOrientation = *orientation;
        } else if (name == QLatin1String("textBracketLine")) {
            if (const std::optional<bool> bracketLine = knownBracketLine(child.text()))
                cell->bracketLine = *bracketLine;
        }
    }
}

// Files repeat the same few orientation and bracket-line documents for every cell; each distinct text is
// parsed once. The memory is bounded, so a file of ever new texts is parsed text by text as before.
std::optional<JLPatchbayCellOrientation> JLJackloomProjectXMLParser::knownOrientation(const QString &text)
{
    const auto found = m_orientationTexts.constFind(text);
    if (found != m_orientationTexts.constEnd())
        return *found;
    const std::optional<JLPatchbayCellOrientation> orientation = readOrientationDocument(text);
    // Failures are remembered too, as nullopt, so a bad text is not parsed again. Once the cache
    // is full, new texts are parsed every time while texts already stored keep being served.
    if (m_orientationTexts.size() < maxRememberedMetadataTexts)
        m_orientationTexts.insert(text, orientation);
    return orientation;
}

std::optional<bool> JLJackloomProjectXMLParser::knownBracketLine(const QString &text)
{
    const auto found = m_bracketLineTexts.constFind(text);
    if (found != m_bracketLineTexts.constEnd())
        return *found;
    const std::optional<bool> bracketLine = readBracketLineDocument(text);
    // The same bounded cache as for orientations, kept separately for bracket-line texts.
    if (m_bracketLineTexts.size() < maxRememberedMetadataTexts)
        m_bracketLineTexts.insert(text, bracketLine);
    return bracketLine;
}

// The last of the four names that a CellTextOrientation element holds; none when nothing matches.
std::optional<JLPatchbayCellOrientation> JLJackloomProjectXMLParser::readOrientationDocument(const QString &text)
{
    std::optional<JLPatchbayCellOrientation> orientation;
    QDomDocument document;
    if (!parseEmbeddedDocument(document, text))
        return orientation;
    const QString rootName = QStringLiteral("CellTextOrientation");
    for (QDomElement root = document.firstChildElement(rootName); !root.isNull();
         root = root.nextSiblingElement(rootName)) {
        // Compares the element's whole text with the settings' name for each value from 0 up to
        // VerticalStackedRightToLeft, so the enum's values must run without gaps from 0.
        for (int value = 0; value <= int(JLPatchbayCellOrientation::VerticalStackedRightToLeft); ++value) {
            const auto candidate = JLPatchbayCellOrientation(value);
            if (root.text() == m_settings->getPatchbayCellTextOrientationName(candidate))
                orientation = candidate;
        }
    }
    return orientation;
}

std::optional<bool> JLJackloomProjectXMLParser::readBracketLineDocument(const QString &text)
{
    std::optional<bool> bracketLine;
    QDomDocument document;
    if (!parseEmbeddedDocument(document, text))
        return bracketLine;
    const QString rootName = QStringLiteral("CellTextBracketLine");
    for (QDomElement root = document.firstChildElement(rootName); !root.isNull();
         root = root.nextSiblingElement(rootName))
        bracketLine = root.text() == QLatin1String("true");
    return bracketLine;
}

bool JLJackloomProjectXMLParser::isBelowVersion(const QVersionNumber &version) const
{
    // True only when the file's version sorts strictly before the given one; an equal version does
    // not count as below.
    return QVersionNumber::compare(m_fileVersion, version) < 0;
}
