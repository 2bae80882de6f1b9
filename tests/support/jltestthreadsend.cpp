#include "jltestthreadsend.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <thread>

namespace JLTest {

namespace {

// A thread still running its exit this long after its owner has gone is stuck, not slow.
constexpr auto waitLimit = std::chrono::seconds(60);

QString threadName(const QString &id)
{
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(id));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

// Qt's thread pools (the raster engine paints in one) keep an idle thread for 30 s before it ends; theirs
// is only drawing, never TLS, and waiting for them would add half a minute to every program.
bool isIdlePoolThread(const QString &id)
{
    return threadName(id) == QLatin1String("Thread (pooled)");
}

QSet<QString> threadsToWaitFor(const QSet<QString> &initial)
{
    QSet<QString> left = ThreadsEnd::threadIds() - initial;
    for (auto it = left.begin(); it != left.end();) {
        if (isIdlePoolThread(*it))
            it = left.erase(it);
        else
            ++it;
    }
    return left;
}

} // namespace

QSet<QString> ThreadsEnd::threadIds()
{
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.cbegin(), ids.cend());
}

ThreadsEnd::ThreadsEnd()
    : m_initial(threadIds())
{ }

ThreadsEnd::~ThreadsEnd()
{
    const auto deadline = std::chrono::steady_clock::now() + waitLimit;
    QSet<QString> left = threadsToWaitFor(m_initial);
    while (!left.isEmpty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        left = threadsToWaitFor(m_initial);
    }
    // Said on stderr so that a leak report that follows has its cause beside it.
    for (const QString &id : std::as_const(left))
        std::fprintf(stderr, "A thread did not end with the test program: %s (%s)\n", qPrintable(id),
                     qPrintable(threadName(id)));
}

} // namespace JLTest
