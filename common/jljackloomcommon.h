// Conversions and small helpers shared by every part of the program. Static functions only; no state.
#ifndef JLJACKLOOMCOMMON_H
#define JLJACKLOOMCOMMON_H

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <Qt>

class QComboBox;

class JLJackloomCommon
{
public:
    JLJackloomCommon() = default;

    static QString toTitleCase(const QString &text);
    // Bijective letters: 1 is A, 27 is AA; without the full alphabet I and O are left out.
    static QString getNamingLetter(const int &number, const bool &fullAlphabet);

    // The signed 32-bit ARGB form in which older files store colours.
    static QColor convertCSharp32BitIntStrToARGB(QString text);
    static int convertQColorToCSharp32ButInt(const QColor &color);

    static void setQComboBoxViewSizeToFit(const QComboBox *box);
    static void setQComboBoxItemsSize(QComboBox *box, const QSize &size);

    static QString intToHex(const long &value);
    static QString base64Encode(const QString &text);
    static QString base64Decode(const QString &text);

    // Frames an HTML fragment in the clipboard's numbered HTML format.
    static QString formatHtmlForClipboard(const QString &fragment);
    static QString getHtmlBorderStyleName(const Qt::PenStyle &style);

    static void setFileCreationDate(const QString &path, const QDateTime &when);
    static void showInGraphicalShell(const QString &path);

    static double convertMmToInches(const double &mm);
    static double convertInchesToMm(const double &inches);

    static QList<QPageSize> standardPageSizes();
    static QString fileHumanSize(const long long &bytes);
};

#endif // JLJACKLOOMCOMMON_H
