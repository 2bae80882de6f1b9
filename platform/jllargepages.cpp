#include "jllargepages.h"

#include <QFile>
#include <QList>
#include <QtGlobal>

#if defined(Q_OS_LINUX) && defined(__GLIBC__)
#include <gnu/libc-version.h>
#include <unistd.h>
#define JL_LARGE_PAGES_BY_TUNABLE 1
#endif

namespace {

const char tunableSetting[] = "glibc.malloc.hugetlb=1";
const char tunableName[] = "glibc.malloc.hugetlb";
// Set in the restarted process's environment: GLIBC_TUNABLES as the user had it, after "set:", or
// "unset". Its presence also says that the restart has happened.
const char restartMarker[] = "JACKLOOM_TUNABLES_BEFORE_RESTART";

// The tunable exists from glibc 2.35 on.
bool hasTunable(const char *version)
{
    const QList<QByteArray> parts = QByteArray(version).split('.');
    if (parts.size() < 2)
        return false;
    bool majorOk = false;
    bool minorOk = false;
    const int major = parts.at(0).toInt(&majorOk);
    const int minor = parts.at(1).toInt(&minorOk);
    return majorOk && minorOk && (major > 2 || (major == 2 && minor >= 35));
}

#ifdef JL_LARGE_PAGES_BY_TUNABLE
QByteArray transparentHugePageMode()
{
    QFile file(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void restoreTunables(const QByteArray &saved)
{
    if (saved.startsWith("set:"))
        qputenv("GLIBC_TUNABLES", saved.mid(4));
    else
        qunsetenv("GLIBC_TUNABLES");
    qunsetenv(restartMarker);
}
#endif

} // namespace

bool JLLargePages::isUseful(const QByteArray &thpMode, const QByteArray &tunables, const char *glibcVersion)
{
    // With "[always]" the heap is on huge pages already; with "[never]" it cannot be.
    return thpMode.contains("[madvise]") && !tunables.contains(tunableName) && hasTunable(glibcVersion);
}

QByteArray JLLargePages::tunablesWithLargePages(const QByteArray &tunables)
{
    return tunables.isEmpty() ? QByteArray(tunableSetting) : tunables + ':' + tunableSetting;
}

void JLLargePages::restartOnLargePages(char **argv)
{
#ifdef JL_LARGE_PAGES_BY_TUNABLE
    if (qEnvironmentVariableIsSet(restartMarker)) {
        restoreTunables(qgetenv(restartMarker));
        return;
    }
    const bool tunablesSet = qEnvironmentVariableIsSet("GLIBC_TUNABLES");
    const QByteArray tunables = qgetenv("GLIBC_TUNABLES");
    if (!argv || !argv[0] || !isUseful(transparentHugePageMode(), tunables, gnu_get_libc_version()))
        return;
    const QByteArray saved = tunablesSet ? QByteArray("set:") + tunables : QByteArray("unset");
    qputenv(restartMarker, saved);
    qputenv("GLIBC_TUNABLES", tunablesWithLargePages(tunables));
    execv("/proc/self/exe", argv);
    // Still here: the program goes on as it was started.
    restoreTunables(saved);
#else
    Q_UNUSED(argv);
#endif
}
