// Resident memory of this process, from /proc/self/status, in kibibytes (0 where it cannot be read).
// The peak can be reset (Linux 4.0 and later), so each stage of the road gets a peak of its own; where
// it cannot, the peaks only add up, and the largest of them is still the peak of the whole road.
#ifndef JLBENCHMEMORY_H
#define JLBENCHMEMORY_H

#include <QtGlobal>

class JLBenchMemory
{
public:
    static qint64 residentKiB();
    static qint64 peakKiB();
    // Sets the peak back to what is resident now; false where the kernel does not allow it.
    static bool resetPeak();

private:
    static qint64 statusField(const char *name);
};

#endif // JLBENCHMEMORY_H
