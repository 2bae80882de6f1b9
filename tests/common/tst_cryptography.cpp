// The data-file cipher, checked against the openssl command line.
#include "jlcryptography.h"
#include "jljackloomsettings.h"
#include "jltestisolatedhome.h"
#include "jltestsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/evp.h>

#include <memory>

namespace {

// While it lives, OpenSSL finds no cipher implementation, so every cipher call fails.
class CipherOutage
{
public:
    // Implicit fetches in the default library context then match no implementation. The destructor
    // resets the default query when the scope ends.
    CipherOutage() { EVP_set_default_properties(nullptr, "provider=jackloom-none"); }
    ~CipherOutage() { EVP_set_default_properties(nullptr, ""); }
};

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, which the callers compare with the
    // bytes they expect.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // The result is true only if the file opened and every byte was written, so a short write
    // counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestCryptography : public QObject
{
    Q_OBJECT

private:
    QStringList opensslCipherArguments() const;
    QByteArray opensslEncipher(const QByteArray &plainText);
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    void addTextRows();

    JLTest::IsolatedHome m_home;
    QTemporaryDir m_folder;
    JLJackloomSettings *m_settings = nullptr;

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Interoperability with openssl enc
    void opensslFileDeciphers_data();
    void opensslFileDeciphers();
    void encryptFileMatchesOpenssl_data();
    void encryptFileMatchesOpenssl();

    // Format and bad input
    void cipherTextLength_data();
    void cipherTextLength();
    void decryptFileOfBadFiles_data();
    void decryptFileOfBadFiles();
    void decipherWithWrongKey_data();
    void decipherWithWrongKey();

    // Failed writes and failed encryption
    void encryptFileRefusesPath_data();
    void encryptFileRefusesPath();
    void failedEncryptionKeepsExistingFile();
    void openSslErrorTextEmptiesQueue();

    void latin1ToUtf8_data();
    void latin1ToUtf8();
    void latin1ToUtf8MatchesQt();
};

void TestCryptography::initTestCase()
{
    QVERIFY(m_home.isValid() && m_folder.isValid());
    m_settings = m_home.makeSettings(QStringLiteral("test-machine"), true);
    // The key must be 16 bytes, the key size of the AES-128 cipher that the openssl arguments
    // name.
    QCOMPARE(m_settings->getDecryptionKey().size(), 16);
}

void TestCryptography::cleanupTestCase()
{
    m_settings = nullptr;
    m_home.dropSettings();
}

QStringList TestCryptography::opensslCipherArguments() const
{
    // The key is given to openssl in hex and used as both -K and -iv. openssl enc then works from
    // raw key bytes with no password derivation, and the byte comparisons require the code under
    // test to produce the same output.
    const QString key = JLTest::hex(m_settings->getDecryptionKey());
    return {QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"), key, QStringLiteral("-iv"), key};
}

QByteArray TestCryptography::opensslEncipher(const QByteArray &plainText)
{
    bool ok = false;
    // runProgram feeds plainText on standard input and reports success in ok. Any failure gives an
    // empty array, which every caller checks for.
    const QByteArray cipherText = JLTest::runProgram(
        QStringLiteral("openssl"), QStringList {QStringLiteral("enc")} + opensslCipherArguments(), plainText, &ok);
    return ok ? cipherText : QByteArray();
}

void TestCryptography::addTextRows()
{
    QTest::addColumn<QString>("text");
    // The rows cover an empty text, exactly one cipher block, a short document, multibyte UTF-8
    // with a combining accent, and a text many blocks long.
    QTest::newRow("empty") << QString();
    QTest::newRow("one block") << QStringLiteral("0123456789abcdef");
    QTest::newRow("xml") << QStringLiteral("<?xml version=\"1.0\"?>\n<JackloomProject version=\"3.0\"/>\n");
    QTest::newRow("non-ascii") << QStringLiteral("Grüße, Ærø – パッチベイ 🎛 \u00e9\u0301");
    QTest::newRow("long") << QStringLiteral("<Cell text=\"Snare Top\"/>\n").repeated(5000);
}

void TestCryptography::opensslFileDeciphers_data()
{
    addTextRows();
}

void TestCryptography::opensslFileDeciphers()
{
    QFETCH(QString, text);
    const QByteArray cipherText = opensslEncipher(text.toUtf8());
    // An empty cipher text can only mean that openssl failed, because padding turns even an empty
    // input into one block.
    QVERIFY(!cipherText.isEmpty());
    const QString path = filePath(QStringLiteral("from-openssl.jlpx"));
    QVERIFY(writeBytes(path, cipherText));

    const QString deciphered = JLCryptography::decryptFile(path, m_settings);
    // A null QString compares equal to an empty one, so without the isNull check a failed decipher
    // would pass the "empty" row.
    QVERIFY(!deciphered.isNull());
    QCOMPARE(deciphered, text);
}

void TestCryptography::encryptFileMatchesOpenssl_data()
{
    addTextRows();
}

void TestCryptography::encryptFileMatchesOpenssl()
{
    QFETCH(QString, text);
    const QString path = filePath(QStringLiteral("to-openssl.jlpx"));
    QVERIFY(JLCryptography::encryptFile(m_settings, path, text));

    bool ok = false;
    const QByteArray plainText
        = JLTest::runProgram(QStringLiteral("openssl"),
                             QStringList {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-in"), path}
                                 + opensslCipherArguments(),
                             {}, &ok);
    QVERIFY(ok);
    QCOMPARE(plainText, text.toUtf8());
    // Equal bytes show that the file is nothing but the padded cipher text, with no header or
    // other framing added.
    QCOMPARE(readBytes(path), opensslEncipher(text.toUtf8()));
    QCOMPARE(JLCryptography::decryptFile(path, m_settings), text);
}

void TestCryptography::cipherTextLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("fileSize");
    // The size is the UTF-8 length rounded up to the next multiple of 16, and padding always adds
    // at least one byte. So 0 and 15 bytes give 16, while 16 and 17 bytes give 32.
    QTest::newRow("empty text") << QString() << qint64(16);
    QTest::newRow("15 bytes") << QStringLiteral("0123456789abcde") << qint64(16);
    QTest::newRow("16 bytes") << QStringLiteral("0123456789abcdef") << qint64(32);
    // Eight é characters are 16 UTF-8 bytes, so the size depends on encoded bytes, not on
    // characters.
    QTest::newRow("16 utf-8 bytes in 8 characters") << QStringLiteral("éééééééé") << qint64(32);
    QTest::newRow("17 bytes") << QStringLiteral("0123456789abcdefg") << qint64(32);
}

void TestCryptography::cipherTextLength()
{
    QFETCH(QString, text);
    QFETCH(qint64, fileSize);
    const QString path = filePath(QStringLiteral("length.jlpx"));
    QVERIFY(JLCryptography::encryptFile(m_settings, path, text));
    QCOMPARE(QFileInfo(path).size(), fileSize);
}

void TestCryptography::decryptFileOfBadFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("expectNull");

    // The 37-byte text enciphers to 48 bytes. The truncated row is then 47 bytes and the long row
    // 49, neither a whole number of blocks.
    const QByteArray valid = opensslEncipher("<JackloomProject/> and some more text");
    // expectNull separates a path that cannot be read, which gives null text, from a file that was
    // read but does not decipher, which gives empty, non-null text.
    QTest::newRow("missing file") << QStringLiteral("missing.jlpx") << QByteArray() << true;
    QTest::newRow("folder") << QStringLiteral("a-folder") << QByteArray() << true;
    // QByteArray("") is empty but not null, so this row writes a 0-byte file, unlike the
    // missing-file row.
    QTest::newRow("0 bytes") << QStringLiteral("empty.jlpx") << QByteArray("") << false;
    QTest::newRow("one byte") << QStringLiteral("one.jlpx") << QByteArray("x") << false;
    QTest::newRow("truncated by one byte") << QStringLiteral("short.jlpx") << valid.left(valid.size() - 1) << false;
    QTest::newRow("one byte too many") << QStringLiteral("long.jlpx") << valid + 'x' << false;
    QTest::newRow("plain xml") << QStringLiteral("plain.jlpx") << QByteArray("<JackloomProject/>\n") << false;
}

void TestCryptography::decryptFileOfBadFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(bool, expectNull);
    const QString path = filePath(name);
    // The folder row makes a directory at the path. Rows with null contents write nothing, so the
    // path stays absent.
    if (name == QLatin1String("a-folder"))
        QVERIFY(QDir(m_folder.path()).mkpath(name));
    else if (!contents.isNull())
        QVERIFY(writeBytes(path, contents));

    const QString text = JLCryptography::decryptFile(path, m_settings);
    QCOMPARE(text.isNull(), expectNull);
    // Every bad input gives empty text, whether null or not.
    QVERIFY(text.isEmpty());
}

void TestCryptography::decipherWithWrongKey_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("other key") << QByteArray("0123456789abcdef");
    QTest::newRow("short key") << QByteArray("01234567");
    QTest::newRow("no key") << QByteArray();
}

void TestCryptography::decipherWithWrongKey()
{
    QFETCH(QByteArray, key);
    const QString text = QStringLiteral("<JackloomProject name=\"Studio A\"/>");
    const QByteArray cipherText = opensslEncipher(text.toUtf8());
    QVERIFY(!cipherText.isEmpty());
    // As a control, the key from the settings deciphers the same cipher text correctly.
    QCOMPARE(JLCryptography::decyptJackloom(cipherText, m_settings), text);

    // This overload takes the key and IV explicitly, and here both are the wrong bytes.
    const QString wrong = JLCryptography::decyptJackloom(cipherText, key, key);
    // For every wrong key, including a short or empty one, the test expects a non-null text that
    // differs from the original, not a null result.
    QVERIFY(!wrong.isNull());
    QVERIFY(wrong != text);
}

void TestCryptography::encryptFileRefusesPath_data()
{
    QTest::addColumn<QString>("path");
    // Each row names a path that cannot take a regular file: an existing folder, a file inside a
    // missing folder, and a place under /proc.
    QTest::newRow("path is a folder") << m_folder.path();
    QTest::newRow("folder missing") << filePath(QStringLiteral("no-such-folder/project.jlpx"));
    QTest::newRow("folder not writable") << QStringLiteral("/proc/jackloom-test.jlpx");
}

void TestCryptography::encryptFileRefusesPath()
{
    QFETCH(QString, path);
    // A failed write may neither replace nor remove what is at the path, so the folder row must
    // still be a folder afterwards.
    const bool wasFolder = QFileInfo(path).isDir();
    QVERIFY(!JLCryptography::encryptFile(m_settings, path, QStringLiteral("<JackloomProject/>")));
    QCOMPARE(QFileInfo(path).isDir(), wasFolder);
    QCOMPARE(QFileInfo(path).isFile(), false);
}

void TestCryptography::failedEncryptionKeepsExistingFile()
{
    const QString path = filePath(QStringLiteral("kept.jlpx"));
    const QByteArray original = opensslEncipher("<JackloomProject name=\"kept\"/>");
    QVERIFY(writeBytes(path, original));
    {
        // While the outage lives, enciphering and deciphering both fail.
        const CipherOutage outage;
        QVERIFY(!JLCryptography::encryptFile(m_settings, path, QStringLiteral("<JackloomProject/>")));
        const QString text = JLCryptography::decryptFile(path, m_settings);
        // A decipher failure on a readable file gives empty, non-null text.
        QVERIFY(!text.isNull() && text.isEmpty());
    }
    QCOMPARE(readBytes(path), original);
    // Only kept.jlpx may remain. Any other file matching kept*, hidden files included, would show
    // up in this list.
    QCOMPARE(QDir(m_folder.path()).entryList({QStringLiteral("kept*")}, QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("kept.jlpx")});
    QCOMPARE(JLCryptography::decryptFile(path, m_settings), QStringLiteral("<JackloomProject name=\"kept\"/>"));
}

void TestCryptography::openSslErrorTextEmptiesQueue()
{
    // Fetching an unknown cipher fails and leaves an error on OpenSSL's per-thread error queue.
    // EVP_CIPHER_free accepts the null result.
    EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, "JACKLOOM-NO-SUCH-CIPHER", nullptr));
    QVERIFY(!JLCryptography::getOpenSSLError().isEmpty());
    // The first call reads and clears the queue, so the second call right after it finds nothing.
    QCOMPARE(JLCryptography::getOpenSSLError(), QString());
}

void TestCryptography::latin1ToUtf8_data()
{
    QTest::addColumn<QByteArray>("latin1");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("ascii") << QByteArray("Patchbay 1") << QByteArray("Patchbay 1");
    // Each byte from 0x80 to 0xFF becomes two UTF-8 bytes. For example, 0xE9 (binary 11101001)
    // gives C3 and then 0x80 plus its low six bits, which is A9.
    QTest::newRow("e acute") << QByteArray("\xE9") << QByteArray("\xC3\xA9");
    QTest::newRow("lowest high byte") << QByteArray("\x80") << QByteArray("\xC2\x80");
    QTest::newRow("highest byte") << QByteArray("\xFF") << QByteArray("\xC3\xBF");
    QTest::newRow("mixed") << QByteArray("caf\xE9 \xD7 2") << QByteArray("caf\xC3\xA9 \xC3\x97 2");
}

void TestCryptography::latin1ToUtf8()
{
    QFETCH(QByteArray, latin1);
    QFETCH(QByteArray, utf8);
    QCOMPARE(QByteArray::fromStdString(JLCryptography::iso_8859_1_to_utf8(latin1.toStdString())), utf8);
}

void TestCryptography::latin1ToUtf8MatchesQt()
{
    QByteArray everyByte;
    // All 256 byte values, 0 included, are compared with Qt's own Latin-1 decoding. toStdString
    // keeps the embedded zero because it copies by size.
    for (int byte = 0; byte < 256; ++byte)
        everyByte.append(char(byte));
    const std::string converted = JLCryptography::iso_8859_1_to_utf8(everyByte.toStdString());
    QCOMPARE(QByteArray::fromStdString(converted), QString::fromLatin1(everyByte).toUtf8());
}

QTEST_MAIN(TestCryptography)
#include "tst_cryptography.moc"
