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
    QSet<QString> left = threadIds() - m_initial;
    while (!left.isEmpty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        left = threadIds() - m_initial;
    }
    // Said on stderr so that a leak report that follows has its cause beside it.
    for (const QString &id : std::as_const(left))
        std::fprintf(stderr, "A thread did not end with the test program: %s (%s)\n", qPrintable(id),
                     qPrintable(threadName(id)));
}

} // namespace JLTest
