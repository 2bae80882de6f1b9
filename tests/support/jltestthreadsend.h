// Lets a test program end only after every thread it started has gone.
// QThread::wait() returns before the native thread has run its thread-local destructors, and Qt's threads are
// detached, so no one joins them. The ones that did TLS (the network manager's, an update check's worker) free
// OpenSSL's per-thread random generators in those destructors. If main returns meanwhile, OpenSSL's exit
// handler tears its thread-local keys down under the ending thread: the generators leak, or are freed twice.
// Make one the first member of a test class: it goes after every other member (the network managers, the
// server) and before main returns, and waits (bounded) until only the threads that lived when it was made
// are left, idle pool threads aside. Linux only; elsewhere it waits for nothing.
#ifndef JLTESTTHREADSEND_H
#define JLTESTTHREADSEND_H

#include <QSet>
#include <QString>

namespace JLTest {

class ThreadsEnd
{
public:
    ThreadsEnd();
    ~ThreadsEnd();
    ThreadsEnd(const ThreadsEnd &) = delete;
    ThreadsEnd &operator=(const ThreadsEnd &) = delete;

    // The process's thread ids as /proc lists them; empty where it does not.
    static QSet<QString> threadIds();

private:
    QSet<QString> m_initial;
};

} // namespace JLTest

#endif // JLTESTTHREADSEND_H
