#include "jlplatform.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#ifndef Q_OS_MACOS
#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int touchTimeoutMs = 30000;
constexpr int openerTimeoutMs = 5000;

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

#ifdef Q_OS_MACOS
bool openWithSystem(const QString &absolutePath)
{
    return QProcess::startDetached(QStringLiteral("open"), {absolutePath}, QFileInfo(absolutePath).absolutePath());
}
#else
// The desktop's opener, xdg-open, as Qt's own openUrl runs it, but waited for: an opener that started
// and then failed (no program for the file) must not count as opened. Openers hand the file on and end;
// one still running after a few seconds is the program itself at work, so it has the file, and it is left
// running past us (a QProcess ends its program when deleted).
bool openWithSystem(const QString &absolutePath)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    auto *process = new QProcess;
    process->setWorkingDirectory(QFileInfo(absolutePath).absolutePath());
    // Nobody reads what it prints, so nothing may fill a pipe and stall it.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(opener, {absolutePath});
    if (!process->waitForStarted(openerTimeoutMs)) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(openerTimeoutMs) && process->state() == QProcess::Running)
        return true;
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}
#endif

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
