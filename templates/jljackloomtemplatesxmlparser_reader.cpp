// The template readers. Values go through the project reader's bounded readers, so a template from a
// file or from the server gets the same limits as a project.
#include "jljackloomtemplatesxmlparser.h"

#include "jlgridlimits.h"
#include "jljackloomprojectxmlparser.h"
#include "jljackloomsettings.h"
#include "jlpatchbayproperties.h"
#include "jlxmldepthlimit.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QImage>
#include <QtDebug>

#include <limits>

namespace {

// Every kept picture is scaled to this width in pixels, and its height follows the picture's
// aspect ratio.
constexpr int pictureWidth = 300;

using Reader = JLJackloomProjectXMLParser;

QDomElement firstElementNamed(const QDomDocument &document, const char *name)
{
    // Only the first element of that name counts, at any depth. When there is none, the result is
    // a null element: the callers' child loops then run zero times and give an empty result.
    return document.elementsByTagName(QString::fromLatin1(name)).item(0).toElement();
}

// An embedded document left empty is one that was never written, not a damaged one.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

std::optional<JLJackloomTemplatesXMLParser::XmlError>
JLJackloomTemplatesXMLParser::parseEmbedded(QDomDocument &document, const QString &text)
{
    // The line and column stay 0 unless the depth check or Qt's parser fills them.
    XmlError error;
    // Qt's parser crawls on deep nesting and expands entities without bound; no template comes near the
    // limit or declares an entity, so refuse before parsing.
    if (!JLXmlDepthLimit::accepts(QStringView(text), &error.message, &error.line, &error.column))
        return error;
    // The content is parsed with namespace processing off. On failure, setContent fills the
    // message, line and column of error.
    if (document.setContent(text, false, &error.message, &error.line, &error.column))
        return std::nullopt;
    return error;
}

// Each place is written only if the caller gave one. Earlier values are overwritten, so when
// several embedded documents fail, the last error met is the one reported.
void JLJackloomTemplatesXMLParser::report(const XmlError &error, const ErrorPlaces &places)
{
    if (places.message)
        *places.message = error.message;
    if (places.line)
        *places.line = error.line;
    if (places.column)
        *places.column = error.column;
}

QList<JLPatchbayProperties *> JLJackloomTemplatesXMLParser::parseTemplateXML(JLJackloomSettings *settings,
                                                                             const QString &text, QString *errorMessage,
                                                                             int *errorLine, int *errorColumn)
{
    QList<JLPatchbayProperties *> records;
    // The same places are handed down to every embedded document of every template. An error
    // anywhere in the text therefore ends up in the caller's out-parameters.
    const ErrorPlaces errors {errorMessage, errorLine, errorColumn};
    QDomDocument document;
    // If the text itself fails to parse, the result is an empty list with no partial records.
    if (const std::optional<XmlError> error = parseEmbedded(document, text)) {
        report(*error, errors);
        return records;
    }
    // elementsByTagName searches the whole tree, so Patchbays elements at any depth are found, in
    // document order.
    const QDomNodeList patchbays = document.elementsByTagName(QStringLiteral("Patchbays"));
    for (int index = 0; index < patchbays.size(); ++index)
        records.append(readTemplate(settings, patchbays.item(index).toElement(), errors));
    return records;
}

JLPatchbayProperties *JLJackloomTemplatesXMLParser::readTemplate(JLJackloomSettings *settings,
                                                                 const QDomElement &patchbays,
                                                                 const ErrorPlaces &errors)
{
    // The record starts from its type's defaults, and a field with no element keeps its default.
    auto *properties = new JLPatchbayProperties;
    // Children are read in document order. A repeated tag is read again, so for simple fields the
    // later element wins.
    for (QDomElement child = patchbays.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        readTemplateField(settings, properties, child, errors);
    // Socket details stay as read: a template without them has none, and the grids are built later.
    if (properties->layoutDetails.isEmpty())
        Reader::generateLayoutDetailsFromProperties(properties);
    return properties;
}

void JLJackloomTemplatesXMLParser::readTemplateField(JLJackloomSettings *settings, JLPatchbayProperties *properties,
                                                     const QDomElement &element, const ErrorPlaces &errors)
{
    // Numeric fields are tried first. readTemplateNumber returns false for every other tag, and
    // the name checks below handle those.
    if (readTemplateNumber(settings, properties, element))
        return;
    const QString name = element.tagName();
    const QString text = element.text();
    if (name == QLatin1String("id"))
        properties->id = QUuid::fromString(text);
    else if (name == QLatin1String("Factory"))
        properties->isCustom = text.toLower() == QLatin1String("false");
    else if (name == QLatin1String("Make"))
        properties->patchMake = text;
    else if (name == QLatin1String("Model"))
        properties->patchModel = text;
    else if (name == QLatin1String("Type"))
        properties->patchType = text;
    else if (name == QLatin1String("Picture"))
        properties->picture = readPicture(text);
    else if (name == QLatin1String("Divided"))
        properties->divided = text.toLower() == QLatin1String("true");
    else if (name == QLatin1String("labelFontName"))
        properties->labelFontName = text;
    else if (name == QLatin1String("Notes"))
        properties->notes = text;
    else if (name == QLatin1String("LayoutDetails") && !isBlank(text))
        properties->layoutDetails
            = parseTemplateLayoutDetailsXML(settings, text, errors.message, errors.line, errors.column);
    else if (name == QLatin1String("SocketsDetails") && !isBlank(text))
        properties->socketsDetails
            = parseTemplateSocketsDetailsXML(settings, text, errors.message, errors.line, errors.column);
    else if (name == QLatin1String("dateLastEdit"))
        properties->dateLastEdit = QDateTime::fromString(text, Qt::ISODateWithMs);
}

// The numeric children; false when the element is none of them.
bool JLJackloomTemplatesXMLParser::readTemplateNumber(JLJackloomSettings *settings, JLPatchbayProperties *properties,
                                                      const QDomElement &element)
{
    const QString name = element.tagName();
    const QString text = element.text();
    // The socket-pair distance is part of this table too, so it is read here although the writer
    // puts it after the layout details.
    for (const JLPatchbayProperties::LengthField &length : JLPatchbayProperties::labelStripLengthFields()) {
        if (name == QLatin1String(length.name)) {
            // Reals go through the project reader with the settings' locale, so a template gets
            // the same real checks as a project.
            properties->*length.field = Reader::readLocaleReal(settings->locale, text);
            return true;
        }
    }
    if (name == QLatin1String("labelFontSize"))
        properties->labelFontSize = Reader::readLocaleReal(settings->locale, text);
    else if (name == QLatin1String("holeFontSize"))
        properties->holeFontSize = Reader::readLocaleReal(settings->locale, text);
    else if (name == QLatin1String("RowsCount"))
        properties->rowsCount = Reader::readCount(text, JLGridLimits::maxRows);
    else if (name == QLatin1String("HolesPerRow"))
        properties->holesPerRow = Reader::readCount(text, JLGridLimits::maxCols);
    else if (name == QLatin1String("RowSplitInto"))
        properties->rowSplitInto = Reader::readCount(text, JLGridLimits::maxRows);
    else if (name == QLatin1String("Layout"))
        properties->layout = Reader::readInteger(text);
    else
        return false;
    return true;
}

// Pictures are shown 300 pixels wide. A picture whose enlarged copy would exceed the image limits is
// dropped rather than scaled into gigabytes.
QImage JLJackloomTemplatesXMLParser::readPicture(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLocal8Bit());
    // An empty element, or text that decodes to no bytes, gives a null picture.
    if (bytes.isEmpty())
        return QImage();
    const QImage image = Reader::readImage(bytes);
    // The width check keeps the division below from dividing by zero.
    if (image.isNull() || image.width() < 1)
        return QImage();
    // The height is computed in double and rounded to 64 bits. For example, a 600 x 400 image
    // gives 400 * 300 / 600 = 200, so the shown copy is 300 x 200. A 1 x 100000 image gives
    // 30000000.
    const qint64 height = qRound64(double(image.height()) * pictureWidth / image.width());
    // The height is checked against int before the narrowing cast. Then the size of the scaled
    // copy, not of the source, goes through the project reader's image-size check.
    if (height > std::numeric_limits<int>::max() || !Reader::isAcceptableImageSize(QSize(pictureWidth, int(height))))
        return QImage();
    // FastTransformation scales without smoothing.
    return image.scaledToWidth(pictureWidth, Qt::FastTransformation);
}

QList<JLPatchbayLayoutColumnDetails>
JLJackloomTemplatesXMLParser::parseTemplateLayoutDetailsXML(JLJackloomSettings *settings, const QString &text,
                                                            QString *errorMessage, int *errorLine, int *errorColumn)
{
    QList<JLPatchbayLayoutColumnDetails> columns;
    QDomDocument document;
    if (const std::optional<XmlError> error = parseEmbedded(document, text)) {
        report(*error, {errorMessage, errorLine, errorColumn});
        return columns;
    }
    const QDomElement list = firstElementNamed(document, "CellDetailsList");
    const QString columnName = QStringLiteral("CellDetails");
    // Only direct CellDetails children of the first CellDetailsList are read; other children are
    // skipped.
    for (QDomElement details = list.firstChildElement(columnName); !details.isNull();
         details = details.nextSiblingElement(columnName)) {
        // A layout is one grid's columns: more than a grid may have is a damaged file.
        if (columns.size() >= JLGridLimits::maxCols)
            return {};
        JLPatchbayLayoutColumnDetails column;
        // Type "socket" in any letter case makes a socket column. Any other value, or a missing
        // Type, makes a gap.
        const bool socket = details.attribute(QStringLiteral("Type")).toLower() == QLatin1String("socket");
        column.type = socket ? JLPatchbayLayoutColumnType::Socket : JLPatchbayLayoutColumnType::Gap;
        column.width = Reader::readLocaleReal(settings->locale, details.attribute(QStringLiteral("Width")));
        columns.append(column);
    }
    return columns;
}

QMap<int, QMap<int, JLPatchbaySocketDetails>>
JLJackloomTemplatesXMLParser::parseTemplateSocketsDetailsXML(JLJackloomSettings *settings, const QString &text,
                                                             QString *errorMessage, int *errorLine, int *errorColumn)
{
    QMap<int, QMap<int, JLPatchbaySocketDetails>> rows;
    QDomDocument document;
    if (const std::optional<XmlError> error = parseEmbedded(document, text)) {
        // Unlike the other readers, this one also logs its parse error before reporting it.
        qCritical() << "Line:" << error->line << "Column:" << error->column << "Error:" << error->message;
        report(*error, {errorMessage, errorLine, errorColumn});
        return rows;
    }
    const QDomElement root = firstElementNamed(document, "SocketsDetails");
    const QString rowName = QStringLiteral("RowDetails");
    const QString socketName = QStringLiteral("SocketDetails");
    // Only direct RowDetails children of the first SocketsDetails element are read.
    for (QDomElement rowDetails = root.firstChildElement(rowName); !rowDetails.isNull();
         rowDetails = rowDetails.nextSiblingElement(rowName)) {
        QMap<int, JLPatchbaySocketDetails> row;
        for (QDomElement socket = rowDetails.firstChildElement(socketName); !socket.isNull();
             socket = socket.nextSiblingElement(socketName)) {
            JLPatchbaySocketDetails details;
            details.socketType
                = settings->getPatchbaySocketTypeFromEnumName(socket.attribute(QStringLiteral("SocketType")));
            details.socketLabel = socket.attribute(QStringLiteral("SocketLabel"));
            // Sockets are keyed by their position in the row: the first gets 0, the next 1, and so
            // on.
            row.insert(int(row.size()), details);
        }
        // Rows are keyed by their num attribute. Two rows with the same num leave only the later
        // one, and a row without sockets is still inserted.
        rows.insert(Reader::readInteger(rowDetails.attribute(QStringLiteral("num"))), row);
    }
    return rows;
}
