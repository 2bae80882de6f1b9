// The template writer. The embedded layout and socket documents and the value forms are the project
// file's, so they come from the project writer.
#include "jljackloomtemplatesxmlparser.h"

#include "jljackloomprojectxmlcreator.h"
#include "jljackloomsettings.h"
#include "jlpatchbayproperties.h"

#include <QDomDocument>
#include <QDomElement>
#include <QImage>

JLJackloomTemplatesXMLParser::JLJackloomTemplatesXMLParser(JLJackloomSettings *settings)
    : settings(settings)
{ }

// Font sizes are written without group separators, whatever the locale.
QString JLJackloomTemplatesXMLParser::plainRealText(double value)
{
    // The 'g' format with precision 6 gives at most six significant digits and no group
    // separators. For example, 10.5 gives "10.5" and 1234567 gives "1.23457e+06".
    return QString::number(value, 'g', 6);
}

QString JLJackloomTemplatesXMLParser::createTemplateXML(JLJackloomSettings *settings,
                                                        const JLPatchbayProperties *properties)
{
    using Creator = JLJackloomProjectXMLCreator;
    // The creator is built with an empty project and no further data. Only its value formatting
    // and its layout and socket node writers are used here.
    const Creator creator(settings, JLJackloomProjectProperties(), {});
    QDomDocument doc = Creator::newDocumentWithDeclaration();
    QDomElement patchbays = doc.createElement(QStringLiteral("Patchbays"));
    doc.appendChild(patchbays);
    // add appends one text child to the Patchbays element, so the order of the calls below is the
    // order of the elements in the file.
    auto add = [&doc, &patchbays](const char *name, const QString &text) {
        patchbays.appendChild(Creator::textElement(doc, QString::fromLatin1(name), text));
    };
    const JLPatchbayProperties &record = *properties;

    add("id", record.id.toString(QUuid::WithoutBraces));
    // Factory holds the negation of isCustom. The reader sets isCustom only when this text is
    // "false".
    add("Factory", Creator::booleanText(!record.isCustom));
    add("Make", record.patchMake);
    add("Model", record.patchModel);
    add("Type", record.patchType);
    // A null picture is written as an empty element. The reader turns that back into a null image,
    // because an empty text decodes to no bytes.
    add("Picture", record.picture.isNull() ? QString() : Creator::pictureText(record.picture));
    add("RowsCount", QString::number(record.rowsCount));
    add("HolesPerRow", QString::number(record.holesPerRow));
    add("RowSplitInto", QString::number(record.rowSplitInto));
    add("Divided", Creator::booleanText(record.divided));
    // Every label-strip length but the socket-pair distance, which template files leave out.
    const QList<JLPatchbayProperties::LengthField> &lengths = JLPatchbayProperties::labelStripLengthFields();
    // mid(0, size - 1) depends on the socket-pair distance being the last entry of the field list.
    // That value is written later, after the layout details.
    for (const JLPatchbayProperties::LengthField &length : lengths.mid(0, lengths.size() - 1))
        add(length.name, creator.realText(record.*length.field));
    add("labelFontName", record.labelFontName);
    add("labelFontSize", plainRealText(record.labelFontSize));
    add("holeFontSize", plainRealText(record.holeFontSize));
    add("Notes", record.notes);
    add("Layout", QString::number(record.layout));
    patchbays.appendChild(creator.createPatchbayPropertiesLayoutDetailsNode(doc, record.layoutDetails));
    add("mmSocketsPairDistance", creator.realText(record.mmSocketsPairDistance));
    patchbays.appendChild(creator.createPatchbayPropertiesSocketsDetailsNode(doc, record.socketsDetails));
    // An invalid date gives an empty text, which the reader's ISODateWithMs parse turns back into
    // an invalid date.
    add("dateLastEdit", record.dateLastEdit.toString(Qt::ISODateWithMs));
    // The document is indented by one space per nesting level.
    return doc.toString(1);
}
