#include "jlplatform.h"

#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_MACOS
#include <QStringList>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int touchTimeoutMs = 30000;

// The form touch takes after -t; touch reads it as local time.
QString touchTimeStamp(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyyMMddHHmm.ss"));
}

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

} // namespace

void JLPlatform::touchFile(const QString &path, const QDateTime &when)
{
    QProcess touch;
    touch.start(QStringLiteral("touch"), {QStringLiteral("-t"), touchTimeStamp(when), path});
    touch.waitForFinished(touchTimeoutMs);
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

void JLPlatform::releaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
