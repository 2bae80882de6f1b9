/*
 * Builds template files for the template tests. The XML has one Patchbays element per template and
 * is enciphered by the openssl command line with the settings' decryption key, then written into
 * the settings' data folders. CriticalLog swaps in a message handler that keeps critical messages
 * and passes the others to the handler it replaced.
 */
#include "templatetesthelpers.h"

#include "jljackloomsettings.h"
#include "jltestsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutexLocker>
#include <QThread>

namespace TemplateTest {

namespace {

QStringList opensslArguments(JLJackloomSettings *settings)
{
    // The same hex text of the key serves as both key and IV for AES-128-CBC.
    const QString key = JLTest::hex(settings->getDecryptionKey());
    return {
        QStringLiteral("enc"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"), key, QStringLiteral("-iv"), key};
}

QString pictureText()
{
    // A 600 by 400 single-colour PNG, base64-encoded, gives the Picture element a decodable image.
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(buffer.data().toBase64());
}

} // namespace

QString templateElement(const Template &t)
{
    // Made on the first call and reused afterwards.
    static const QString picture = pictureText();
    QString text = QStringLiteral("<Patchbays>\n <id>%1</id>\n <Factory>%2</Factory>\n <Make>%3</Make>\n"
                                  " <Model>%4</Model>\n <RowsCount>2</RowsCount>\n <HolesPerRow>24</HolesPerRow>\n"
                                  " <mmLabelHoleWidth>8.5</mmLabelHoleWidth>\n")
                       .arg(t.id.toString(QUuid::WithBraces).toUpper(),
                            t.custom ? QStringLiteral("false") : QStringLiteral("true"), t.make, t.model);
    if (t.withPicture)
        text += QStringLiteral(" <Picture>%1</Picture>\n").arg(picture);
    if (!t.dateLastEdit.isEmpty())
        text += QStringLiteral(" <dateLastEdit>%1</dateLastEdit>\n").arg(t.dateLastEdit);
    return text + QStringLiteral("</Patchbays>\n");
}

QByteArray templateDocument(const QList<Template> &templates)
{
    QString body;
    for (const Template &t : templates)
        body += templateElement(t);
    // Exactly one template stands as the root itself. Zero or several are wrapped in
    // UserTemplates, so an empty list gives an empty UserTemplates element.
    if (templates.size() != 1)
        body = QStringLiteral("<UserTemplates>\n") + body + QStringLiteral("</UserTemplates>\n");
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + body).toUtf8();
}

QByteArray opensslEncipher(JLJackloomSettings *settings, const QByteArray &plainText)
{
    bool ok = false;
    const QByteArray cipherText
        = JLTest::runProgram(QStringLiteral("openssl"), opensslArguments(settings), plainText, &ok);
    // A failed openssl run yields empty bytes, which writeTemplateFile treats as failure.
    return ok ? cipherText : QByteArray();
}

QByteArray opensslDecipherFile(JLJackloomSettings *settings, const QString &path, bool *ok)
{
    return JLTest::runProgram(
        QStringLiteral("openssl"),
        opensslArguments(settings) + QStringList {QStringLiteral("-d"), QStringLiteral("-in"), path}, {}, ok);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeTemplateFile(JLJackloomSettings *settings, const QString &path, const QList<Template> &templates)
{
    const QByteArray cipherText = opensslEncipher(settings, templateDocument(templates));
    return !cipherText.isEmpty() && writeBytes(path, cipherText);
}

bool setModificationTime(const QString &path, const QDateTime &when)
{
    QFile file(path);
    // Opened ReadWrite because setFileTime needs an open file. Without truncation the content is
    // left as it is.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

bool freshDataFolder(JLJackloomSettings *settings)
{
    QDir data(settings->folderAppData());
    // Removes the whole application data folder, then remakes the factory and custom template
    // folders. Any step failing returns false.
    return data.removeRecursively() && data.mkpath(settings->folderAppDataTemplates())
        && data.mkpath(settings->folderAppDataTemplatesCustom());
}

QString customPath(JLJackloomSettings *settings, const QString &name)
{
    return QDir(settings->folderAppDataTemplatesCustom()).filePath(name);
}

QString factoryPath(JLJackloomSettings *settings, const QString &name)
{
    return QDir(settings->folderAppDataTemplates()).filePath(name);
}

QString fileName(const QUuid &id)
{
    // Lower case and without braces, unlike the upper-case braced id inside the document.
    return id.toString(QUuid::WithoutBraces) + QStringLiteral(".dat");
}

CriticalLog *CriticalLog::current = nullptr;

CriticalLog::CriticalLog()
{
    // current points at the newest log, and previous keeps whichever handler was active when this
    // log was made.
    current = this;
    previous = qInstallMessageHandler(&CriticalLog::handler);
}

CriticalLog::~CriticalLog()
{
    qInstallMessageHandler(previous);
    current = nullptr;
}

QStringList CriticalLog::lines() const
{
    // The handler may run on any thread, so readers copy the list under the same mutex.
    QMutexLocker lock(&mutex);
    return collected;
}

QThread *CriticalLog::firstThread() const
{
    QMutexLocker lock(&mutex);
    return thread;
}

void CriticalLog::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg && current) {
        QMutexLocker lock(&current->mutex);
        // Remembers the thread of the first critical message, so a test can check where it was
        // raised.
        if (current->collected.isEmpty())
            current->thread = QThread::currentThread();
        current->collected << message;
        return;
    }
    // Messages of other types go to the handler that was installed before.
    if (current && current->previous)
        current->previous(type, context, message);
}

} // namespace TemplateTest
