// Side notes of project files older than 3.0: the left and right notes were plain texts with a font,
// a colour and a wrap flag, stored as elements beside the notes grids.
#include "jljackloomprojectxmlparser.h"

#include "jlgriddocument.h"
#include "jljackloomcommon.h"
#include "jljackloomsettings.h"
#include "jlpatchbayproperties.h"

#include <QRegularExpression>

// Collects the padLeft and padRight child elements of node into two notes, then rebuilds both
// notes grids from them. A child with neither prefix is ignored, and a field given twice keeps its
// last value.
void JLJackloomProjectXMLParser::applyLegacySideNotes(JLPatchbayProperties *properties, const QDomNode &node)
{
    JLPatchbayLegacySideNote left;
    JLPatchbayLegacySideNote right;
    const QString leftPrefix = QStringLiteral("padLeft");
    const QString rightPrefix = QStringLiteral("padRight");
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name.startsWith(leftPrefix))
            readLegacySideNoteField(left, name.mid(leftPrefix.size()), child.text());
        else if (name.startsWith(rightPrefix))
            readLegacySideNoteField(right, name.mid(rightPrefix.size()), child.text());
    }
    // Both grids are reset here even when the file has no padLeft or padRight child at all.
    parseLegacyJackloomSideNotes(properties, properties->notesLeftData, left);
    parseLegacyJackloomSideNotes(properties, properties->notesRightData, right);
}

void JLJackloomProjectXMLParser::readLegacySideNoteField(JLPatchbayLegacySideNote &note, const QString &field,
                                                         const QString &text)
{
    // The field is the tag name without its prefix, so padLeftForeColor gives ForeColor. Unknown
    // fields are dropped, and WordWrap is false for any text but a case-insensitive "true".
    if (field == QLatin1String("Font"))
        note.font = convertCSharpFontStringToQFont(text);
    else if (field == QLatin1String("ForeColor"))
        note.foreColor = JLJackloomCommon::convertCSharp32BitIntStrToARGB(text);
    else if (field == QLatin1String("WordWrap"))
        note.wordWrap = text.toLower() == QLatin1String("true");
    else if (field == QLatin1String("Text"))
        note.text = text;
}

QFont JLJackloomProjectXMLParser::convertCSharpFontStringToQFont(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Exactly one comma is expected, name then size: "Arial, 9.75pt" splits into "Arial" and "
    // 9.75pt", whose first digit run gives QFont("Arial", 9). With no digits the size stays 8, and
    // a run too long for int gives 0.
    if (parts.size() != 2)
        return m_settings->getStyleDefaultFont();
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = digits.match(parts.at(1));
    int size = 8;
    if (match.hasMatch()) {
        bool fits = false;
        size = match.captured().toInt(&fits);
        if (!fits)
            size = 0;
    }
    return QFont(parts.at(0), size);
}

void JLJackloomProjectXMLParser::parseLegacyJackloomSideNotes(JLPatchbayProperties *properties, JLPatchbayData *data,
                                                              JLPatchbayLegacySideNote &note)
{
    // Every border is set to a default-constructed style: two vertical sides per row, and
    // rowsCount + 1 horizontal lines so there is one above the first row and one below the last.
    const JLPatchbayBorderStyle off;
    data->vBorders.clear();
    for (int row = 0; row < properties->rowsCount; ++row) {
        data->vBorders[row][0] = off;
        data->vBorders[row][1] = off;
    }
    data->hBorders.clear();
    for (int row = 0; row <= properties->rowsCount; ++row)
        data->hBorders[row][0] = off;
    initPatchbayCells(data);

    // An empty text or the literal "n/a" leaves the grid blank. Otherwise the whole note goes into
    // the top-left cell, if cellAt finds one.
    if (note.text.isEmpty() || note.text == QLatin1String("n/a"))
        return;
    JLPatchbayCell *cell = JLGridDocument::cellAt(*data, 0, 0);
    if (!cell)
        return;
    cell->font = note.font;
    cell->textColor = note.foreColor;
    cell->wordWrap = note.wordWrap;
    cell->value = note.text;
}
