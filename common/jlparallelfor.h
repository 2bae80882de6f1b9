// Runs one piece of work per index on a few threads (the caller's included) and returns when all are
// done. Indexes are handed out one at a time, so pieces of very different sizes still share out evenly.
// The body gets the worker's number as well, so each thread can use state of its own.
#ifndef JLPARALLELFOR_H
#define JLPARALLELFOR_H

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace JLParallelFor {

// How many workers run() uses for count pieces: one per core, never more than the pieces.
inline int workerCount(qsizetype count)
{
    return int(std::clamp<qsizetype>(QThread::idealThreadCount(), 1, std::max<qsizetype>(count, 1)));
}

// Calls body(worker, index) once for every index in [0, count), with worker in [0, workers).
template<typename Body>
void run(qsizetype count, int workers, Body body)
{
    std::atomic<qsizetype> next {0};
    auto drain = [&next, &body, count](int worker) {
        for (qsizetype index = next.fetch_add(1); index < count; index = next.fetch_add(1))
            body(worker, index);
    };
    if (workers <= 1 || count <= 1) {
        drain(0);
        return;
    }
    QThreadPool pool;
    pool.setMaxThreadCount(workers - 1);
    for (int worker = 1; worker < workers; ++worker)
        pool.start([&drain, worker] { drain(worker); });
    drain(0);
    pool.waitForDone();
}

} // namespace JLParallelFor

#endif // JLPARALLELFOR_H
