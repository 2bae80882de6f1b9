/*
 * Builds the clipboard's HTML format: a header of character offsets, then the HTML with fragment
 * markers. The header is first written with eight zeros per offset so that its length is fixed.
 * The offsets are then measured and written over those zeros.
 */
#include "jljackloomcommon.h"

namespace {

const QLatin1String crlf("\r\n");
constexpr int offsetDigits = 8;

// Writes the offset over the eight zeros after its label; the text keeps its length.
void fillClipboardOffset(QString &framed, const QString &label, int offset)
{
    const qsizetype digitsAt = framed.indexOf(label) + label.size();
    // Pads to eight digits, so 97 becomes 00000097. The replacement has the same length only while
    // an offset fits in eight digits.
    framed.replace(digitsAt, offsetDigits, QStringLiteral("%1").arg(offset, offsetDigits, 10, QLatin1Char('0')));
}

QString clipboardHeader()
{
    QString header;
    for (const char *line :
         {"Version:0.9", "StartHTML:00000000", "EndHTML:00000000", "StartFragment:00000000", "EndFragment:00000000"})
        header += QLatin1String(line) + crlf;
    return header;
}

} // namespace

QString JLJackloomCommon::formatHtmlForClipboard(const QString &fragment)
{
    QString framed = clipboardHeader();
    // The header's five lines hold 11, 18, 16, 22 and 20 characters, each followed by CRLF, so the
    // HTML starts at 97.
    const int startHtml = int(framed.size());
    framed += QLatin1String("<html><body>") + crlf;
    const int startFragment = int(framed.size());
    framed += QLatin1String("<!--StartFragment -->") + crlf + fragment + crlf;
    const int endFragment = int(framed.size());
    framed += QLatin1String("<!--EndFragment-->") + crlf + QLatin1String("</body>") + crlf + QLatin1String("</html>");

    fillClipboardOffset(framed, QStringLiteral("StartHTML:"), startHtml);
    // Taken after the closing tags are appended. Filling offsets never changes the length, so this
    // total stays true.
    fillClipboardOffset(framed, QStringLiteral("EndHTML:"), int(framed.size()));
    fillClipboardOffset(framed, QStringLiteral("StartFragment:"), startFragment);
    fillClipboardOffset(framed, QStringLiteral("EndFragment:"), endFragment);
    return framed;
}
