/*
 * Reads this process's memory figures from the kernel's status file by key, and resets the peak by
 * writing to the clear_refs control file.
 */
#include "jlbenchmemory.h"

#include <QFile>

qint64 JLBenchMemory::residentKiB()
{
    return statusField("VmRSS:");
}

qint64 JLBenchMemory::peakKiB()
{
    return statusField("VmHWM:");
}

bool JLBenchMemory::resetPeak()
{
    QFile control(QStringLiteral("/proc/self/clear_refs"));
    return control.open(QIODevice::WriteOnly) && control.write("5") == 1;
}

// Lines look like "VmHWM:	  123456 kB".
qint64 JLBenchMemory::statusField(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key(name);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
