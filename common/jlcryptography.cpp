/*
 * Wraps OpenSSL's AES-128-CBC with PKCS#7 padding to turn project files into text and back, taking
 * the key from JLJackloomSettings. Both directions go through runCipher, which checks sizes and
 * ciphers the whole buffer in one pass. Reading returns a null string when the file cannot be
 * opened and an empty one when it does not decipher, and writing replaces the file through
 * QSaveFile.
 */
#include "jlcryptography.h"

#include "jljackloomsettings.h"

#include <QFile>
#include <QSaveFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <cstdio>
#include <memory>

namespace {

constexpr int cipherBlockSize = 16;
constexpr int cipherKeySize = 16;

enum class CipherDirection { Decrypt = 0, Encrypt = 1 };

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

// OpenSSL reads exactly 16 bytes of key and IV and counts lengths in int.
bool cipherCanTake(const QByteArray &input, const QByteArray &key, const QByteArray &iv)
{
    // The bound keeps input.size() plus one block within int, so neither the buffer size nor the
    // cast below can overflow.
    return key.size() == cipherKeySize && iv.size() == cipherKeySize && input.size() <= INT_MAX - cipherBlockSize;
}

// Runs AES-128-CBC with PKCS#7 padding over the whole input at once; false on any failure.
bool runCipher(CipherDirection direction, const QByteArray &input, const QByteArray &key, const QByteArray &iv,
               QByteArray *output)
{
    output->clear();
    if (!cipherCanTake(input, key, iv))
        return false;
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        return false;
    // Encryption adds up to one block of padding, so input plus 16 bytes always fits. For example,
    // a 32-byte input encrypts to 48 bytes, while decryption strips the padding and the final
    // length shrinks the buffer.
    output->resize(input.size() + cipherBlockSize);
    auto *out = reinterpret_cast<unsigned char *>(output->data());
    EVP_CIPHER_CTX *cipher = context.get();
    const int encrypt = static_cast<int>(direction);
    int updateLength = 0;
    int finalLength = 0;
    const bool done = EVP_CipherInit_ex(cipher, EVP_aes_128_cbc(), nullptr, bytesOf(key), bytesOf(iv), encrypt) == 1
        && EVP_CipherUpdate(cipher, out, &updateLength, bytesOf(input), static_cast<int>(input.size())) == 1
        && EVP_CipherFinal_ex(cipher, out + updateLength, &finalLength) == 1;
    // On failure the output is left empty and never holds partial results.
    output->resize(done ? updateLength + finalLength : 0);
    return done;
}

// Callers tell "could not open" (null) from "did not decipher" (empty), so failures must not be null.
QString emptyText()
{
    return QString(QLatin1String(""));
}

QString textOfUtf8(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    // A null conversion result is replaced by the non-null empty text, so it cannot be mistaken
    // for "could not open".
    return text.isNull() ? emptyText() : text;
}

bool replaceFileWith(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QString JLCryptography::decyptJackloom(const QByteArray &data, const QByteArray &key, const QByteArray &iv)
{
    QByteArray plainText;
    if (runCipher(CipherDirection::Decrypt, data, key, iv, &plainText))
        return textOfUtf8(plainText);
    // A failed padding check is an ordinary outcome here; keep it out of later error reports.
    ERR_clear_error();
    return emptyText();
}

QString JLCryptography::decyptJackloom(const QByteArray &data, JLJackloomSettings *settings)
{
    const QByteArray key = settings->getDecryptionKey();
    return decyptJackloom(data, key, key);
}

QString JLCryptography::decryptFile(QString path, JLJackloomSettings *settings)
{
    QFile file(path);
    // This null string is the "could not open" signal, which callers keep apart from
    // decyptJackloom's empty result.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray contents = file.readAll();
    file.close();
    return decyptJackloom(contents, settings);
}

bool JLCryptography::encryptFile(JLJackloomSettings *settings, const QString &path, const QString &text)
{
    const QByteArray key = settings->getDecryptionKey();
    QByteArray cipherText;
    if (!runCipher(CipherDirection::Encrypt, text.toUtf8(), key, key, &cipherText)) {
        // Unlike decryption, a failed encryption reports the OpenSSL error queue on stderr, which
        // also empties the queue.
        ERR_print_errors_fp(stderr);
        return false;
    }
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed write leaves
    // the old file in place.
    return replaceFileWith(path, cipherText);
}

QString JLCryptography::getOpenSSLError()
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> buffer(BIO_new(BIO_s_mem()), &BIO_free);
    if (!buffer)
        return QString();
    // Drains the thread's error queue into the memory buffer. The data there is not terminated, so
    // its length is passed, and the text is copied before the buffer is freed.
    ERR_print_errors(buffer.get());
    char *messages = nullptr;
    const long length = BIO_get_mem_data(buffer.get(), &messages);
    return QString::fromUtf8(messages, length);
}

std::string JLCryptography::iso_8859_1_to_utf8(const std::string &s)
{
    std::string utf8;
    utf8.reserve(s.size() * 2);
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8.push_back(static_cast<char>(byte));
        } else {
            // Each byte from 0x80 upward becomes two bytes. For example, 0xE9 gives 0xC0 | 3 =
            // 0xC3, then 0x80 | 0x29 = 0xA9.
            utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return utf8;
}
