// The three clipboard forms of a cell table's range: the own payload (a range snapshot in the grid's
// stream form), an HTML table and tab-separated plain text. Writers and the readers of clipboard
// contents, which come from any program and are checked and bounded here before the table uses them.
#ifndef JLPATCHBAYCLIPBOARDFORMS_H
#define JLPATCHBAYCLIPBOARDFORMS_H

#include <QByteArray>
#include <QStringList>

class JLPatchbayData;
class QLocale;

class JLPatchbayClipboardForms
{
public:
    static constexpr qsizetype maxPayloadBytes = 64 * 1024 * 1024;
    static constexpr qsizetype maxPlainTextCharacters = 1024 * 1024;

    JLPatchbayClipboardForms() = default;

    static QByteArray writePayload(const JLPatchbayData &snapshot);
    // True with a sound snapshot whose cells then belong to the caller; false leaves it empty (0 x 0).
    static bool readPayload(const QByteArray &payload, JLPatchbayData &snapshot);

    // The <td> element of the grid cell at (row, column); a border row's cell carries no edges, a cell
    // that holds no text (a picture) an empty element.
    static QString cellHtmlTdTag(const JLPatchbayData &grid, int row, int column, bool borderRow,
                                 const QLocale &locale);
    // The text/html form of the HTML table as this platform's clipboard takes it.
    static QString htmlForClipboard(const QString &table);
    // A snapshot of the first table of the HTML, cut to maxRows x maxCols: every position a new
    // visible cell with its text, colours and font, and its top edge. False (snapshot untouched)
    // when the HTML is refused, holds no table, or the cut leaves nothing.
    static bool readHtmlTable(const QString &html, int maxRows, int maxCols, JLPatchbayData &snapshot);

    // The lines of clipboard text, split at line breaks with empty lines kept, after taking off the one
    // line break that spreadsheets put after the last row. False when nothing is left or the text is
    // too long.
    static bool readPlainTextLines(const QString &text, QStringList &lines);
};

#endif // JLPATCHBAYCLIPBOARDFORMS_H
