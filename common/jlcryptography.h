// Whole-file AES-128-CBC for project and template files. Static functions only; each call makes its own
// cipher context, so any thread may use them.
#ifndef JLCRYPTOGRAPHY_H
#define JLCRYPTOGRAPHY_H

#include <QByteArray>
#include <QString>

#include <string>

class JLJackloomSettings;

class JLCryptography
{
public:
    JLCryptography() = default;

    // The deciphered text, or an empty (never null) text on any failure.
    static QString decyptJackloom(const QByteArray &data, const QByteArray &key, const QByteArray &iv);
    static QString decyptJackloom(const QByteArray &data, JLJackloomSettings *settings);
    // A null text when the file cannot be opened; otherwise what decyptJackloom makes of it.
    static QString decryptFile(QString path, JLJackloomSettings *settings);
    // True only when the whole ciphertext has replaced the file; on failure an existing file is untouched.
    static bool encryptFile(JLJackloomSettings *settings, const QString &path, const QString &text);
    static QString getOpenSSLError();
    static std::string iso_8859_1_to_utf8(const std::string &s);
};

#endif // JLCRYPTOGRAPHY_H
