/*
 * Implements the stateless helpers declared in the header: title casing, bijective letter naming,
 * conversions between colours and signed ints, hexadecimal and base64 text, millimetres and
 * inches, and a readable file size. The two file actions are handed straight on to JLPlatform.
 */
#include "jljackloomcommon.h"

#include "jlplatform.h"

#include <QByteArray>
#include <QStringList>

namespace {

// Both unit conversions use this one factor, so converting millimetres to inches and back returns
// the input, up to floating rounding.
constexpr double inchesPerMm = 0.03937007874;

QString titleCaseWord(const QString &word)
{
    if (word.isEmpty())
        return word;
    return word.left(1).toUpper() + word.mid(1).toLower();
}

} // namespace

QString JLJackloomCommon::toTitleCase(const QString &text)
{
    // Splitting on single spaces and keeping empty parts lets runs of spaces survive the join
    // unchanged; other white space stays inside a word, so "a\tb" becomes "A\tb".
    QStringList words = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    for (QString &word : words)
        word = titleCaseWord(word);
    return words.join(QLatin1Char(' '));
}

QString JLJackloomCommon::getNamingLetter(const int &number, const bool &fullAlphabet)
{
    const QString alphabet
        = fullAlphabet ? QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") : QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ");
    const int base = int(alphabet.size());
    QString letters;
    // Bijective base: with the full alphabet (base 26), 28 gives remainder 1, so B, then n = 27 /
    // 26 = 1, remainder 0, so A, giving AB. Without the full alphabet the base is 24. Zero or a
    // negative number gives an empty text.
    for (int n = number; n > 0;) {
        const int remainder = (n - 1) % base;
        letters.prepend(alphabet.at(remainder));
        n = (n - remainder) / base;
    }
    return letters;
}

QColor JLJackloomCommon::convertCSharp32BitIntStrToARGB(QString text)
{
    bool isNumber = false;
    // Text that is not a decimal int yields 0, which is transparent black. The alpha lives in the
    // sign bit, so -16777216 becomes opaque black.
    const int value = text.toInt(&isNumber, 10);
    return QColor::fromRgba(static_cast<QRgb>(isNumber ? value : 0));
}

int JLJackloomCommon::convertQColorToCSharp32ButInt(const QColor &color)
{
    // The unsigned ARGB is reinterpreted as signed, so every colour with alpha of 128 or more
    // comes out negative, the form convertCSharp32BitIntStrToARGB reads back.
    return static_cast<int>(color.rgba());
}

QString JLJackloomCommon::intToHex(const long &value)
{
    // Lower-case digits: 255 gives 0xff.
    return QStringLiteral("0x") + QString::number(value, 16);
}

QString JLJackloomCommon::base64Encode(const QString &text)
{
    // Encodes the UTF-8 bytes, so text outside Latin-1 survives the round trip through
    // base64Decode.
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString JLJackloomCommon::base64Decode(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

QString JLJackloomCommon::getHtmlBorderStyleName(const Qt::PenStyle &style)
{
    switch (style) {
    case Qt::NoPen:
        return QStringLiteral("none");
    case Qt::DashLine:
        return QStringLiteral("dashed");
    case Qt::DotLine:
        return QStringLiteral("dotted");
    // Every other pen style, custom dash patterns included, maps to solid.
    default:
        return QStringLiteral("solid");
    }
}

void JLJackloomCommon::setFileCreationDate(const QString &path, const QDateTime &when)
{
    JLPlatform::touchFile(path, when);
}

void JLJackloomCommon::showInGraphicalShell(const QString &path)
{
    JLPlatform::revealInFileManager(path);
}

double JLJackloomCommon::convertMmToInches(const double &mm)
{
    return mm * inchesPerMm;
}

double JLJackloomCommon::convertInchesToMm(const double &inches)
{
    return inches / inchesPerMm;
}

QString JLJackloomCommon::fileHumanSize(const long long &bytes)
{
    static const char *const units[] = {"KB", "MB", "GB", "TB"};
    float size = static_cast<float>(bytes);
    QString unit = QStringLiteral("bytes");
    // Example: 1536 bytes divides once, giving 1.50 KB. Below 1024 the unit stays "bytes" with two
    // decimals, as in 5.00 bytes. Sizes past the TB step stay in TB.
    if (bytes >= 1024) {
        for (const char *larger : units) {
            unit = QLatin1String(larger);
            size /= 1024;
            if (size < 1024)
                break;
        }
    }
    return QString::number(size, 'f', 2) + QLatin1Char(' ') + unit;
}
