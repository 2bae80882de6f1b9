#include "jlplatform.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#ifndef Q_OS_MACOS
#include <QDesktopServices>
#include <QUrl>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int touchTimeoutMs = 30000;

#ifdef Q_OS_MACOS
// The form touch takes after -t; touch reads it as local time.
QStringList touchTimeArguments(const QDateTime &when)
{
    return {QStringLiteral("-t"), when.toLocalTime().toString(QStringLiteral("yyyyMMddHHmm.ss"))};
}
#else
// GNU touch also takes an exact instant: it keeps the milliseconds that template dates carry, so a
// stamped date reads back equal, and it cannot be ambiguous in the hour when clocks go back.
QStringList touchTimeArguments(const QDateTime &when)
{
    return {QStringLiteral("-d"), QLatin1Char('@') + QString::number(when.toMSecsSinceEpoch() / 1000.0, 'f', 3)};
}
#endif

#ifdef Q_OS_MACOS
QString appleScriptString(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void runAppleScript(const QString &statement)
{
    QProcess::execute(QStringLiteral("/usr/bin/osascript"), {QStringLiteral("-e"), statement});
}

void revealInFinder(const QString &canonicalPath)
{
    runAppleScript(QStringLiteral("tell application \"Finder\" to reveal POSIX file ")
                   + appleScriptString(canonicalPath));
    runAppleScript(QStringLiteral("tell application \"Finder\" to activate"));
}
#else
// The desktop's opener cannot select a file, so it shows the folder that holds it.
void openContainingFolder(const QString &canonicalPath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(canonicalPath).absolutePath()));
}
#endif

bool openWithSystem(const QString &absolutePath)
{
#ifdef Q_OS_MACOS
    return QProcess::startDetached(QStringLiteral("open"), {absolutePath}, QFileInfo(absolutePath).absolutePath());
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
#endif
}

JLPlatform::DesktopOpener &desktopOpener()
{
    static JLPlatform::DesktopOpener opener;
    return opener;
}

} // namespace

void JLPlatform::touchFile(const QString &path, const QDateTime &when)
{
    // touch refuses a date it cannot read and leaves the file alone; so do we.
    if (!when.isValid())
        return;
    QProcess touch;
    touch.start(QStringLiteral("touch"), touchTimeArguments(when) << path);
    touch.waitForFinished(touchTimeoutMs);
}

QDateTime JLPlatform::fileTimeStamp(const QString &path)
{
#ifdef Q_OS_MACOS
    return QFileInfo(path).fileTime(QFileDevice::FileBirthTime);
#else
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
#endif
}

void JLPlatform::revealInFileManager(const QString &path)
{
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalPath.isEmpty())
        return;
#ifdef Q_OS_MACOS
    revealInFinder(canonicalPath);
#else
    openContainingFolder(canonicalPath);
#endif
}

QString JLPlatform::interfaceFontUnit()
{
#ifdef Q_OS_MACOS
    return QStringLiteral("pt");
#else
    return QStringLiteral("px");
#endif
}

bool JLPlatform::openWithDesktop(const QString &path)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    if (desktopOpener())
        return desktopOpener()(absolutePath);
    return openWithSystem(absolutePath);
}

void JLPlatform::setDesktopOpener(const DesktopOpener &opener)
{
    desktopOpener() = opener;
}

void JLPlatform::releaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
