// Numbers and images as the project file stores them. Everything here comes from a file anyone can
// write: what cannot be read, or is out of range, reads as 0 or as no image.
#include "jljackloomprojectxmlparser.h"

#include "jljackloomsettings.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace {

// Images are decoded only from the formats the program itself has ever stored or accepted.
const QList<QByteArray> acceptedImageFormats = {"png", "jpeg", "jpg", "gif", "bmp"};
constexpr int maxImageSide = 16384;
constexpr qint64 maxImagePixels = 64LL * 1024 * 1024;

} // namespace

bool JLJackloomProjectXMLParser::isAcceptableImageSize(const QSize &size)
{
    return size.isValid() && size.width() <= maxImageSide && size.height() <= maxImageSide
        && qint64(size.width()) * size.height() <= maxImagePixels;
}

int JLJackloomProjectXMLParser::readInteger(const QString &text)
{
    return text.toInt();
}

double JLJackloomProjectXMLParser::readReal(const QString &text)
{
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

int JLJackloomProjectXMLParser::readCount(const QString &text, qint64 max)
{
    const int count = readInteger(text);
    return count >= 0 && count <= max ? count : 0;
}

float JLJackloomProjectXMLParser::readLocaleReal(const QLocale &locale, const QString &text)
{
    bool ok = false;
    const float value = locale.toFloat(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

float JLJackloomProjectXMLParser::readLocaleReal(const QString &text) const
{
    return readLocaleReal(m_settings->locale, text);
}

int JLJackloomProjectXMLParser::readLocaleInteger(const QString &text) const
{
    return m_settings->locale.toInt(text);
}

QImage JLJackloomProjectXMLParser::readImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the header, before anything is decoded.
    if (!acceptedImageFormats.contains(reader.format()) || !isAcceptableImageSize(reader.size()))
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}
