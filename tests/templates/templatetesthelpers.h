// Shared fixtures of the template store tests: hand-written template text enciphered with the openssl
// command line, a fresh data folder per test, and the critical log lines of every thread.
#ifndef TEMPLATETESTHELPERS_H
#define TEMPLATETESTHELPERS_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUuid>

class JLJackloomSettings;
class QThread;

namespace TemplateTest {

struct Template
{
    QUuid id;
    bool custom = true;
    QString make;
    QString model;
    QString dateLastEdit; // text of the dateLastEdit element; none when empty
    bool withPicture = false;
};

// One Patchbays element as a person would write it. The identity is written in upper case with braces.
QString templateElement(const Template &t);
// A whole file: one template as the document element, several inside a wrapping element.
QByteArray templateDocument(const QList<Template> &templates);

QByteArray opensslEncipher(JLJackloomSettings *settings, const QByteArray &plainText);
QByteArray opensslDecipherFile(JLJackloomSettings *settings, const QString &path, bool *ok);
bool writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
// Enciphers the document with openssl and writes it.
bool writeTemplateFile(JLJackloomSettings *settings, const QString &path, const QList<Template> &templates);
bool setModificationTime(const QString &path, const QDateTime &when);

// Empties the data folder and makes the two template folders again.
bool freshDataFolder(JLJackloomSettings *settings);
QString customPath(JLJackloomSettings *settings, const QString &name);
QString factoryPath(JLJackloomSettings *settings, const QString &name);
QString fileName(const QUuid &id);

// Collects critical log lines of every thread while it lives; other messages go on as before.
class CriticalLog
{
public:
    CriticalLog();
    ~CriticalLog();
    QStringList lines() const;
    // The thread that wrote the first line; null before any.
    QThread *firstThread() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    static CriticalLog *current;
    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    QStringList collected;
    QThread *thread = nullptr;
};

} // namespace TemplateTest

#endif // TEMPLATETESTHELPERS_H
