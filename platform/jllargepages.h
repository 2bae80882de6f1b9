// A large project's document tree takes a gigabyte and more of small heap blocks. On Linux, glibc puts
// its heap on transparent huge pages only when told so as the process starts (its malloc.hugetlb
// tunable); page faults then drop by orders of magnitude and building the tree of an 800-patchbay
// project took well under half the time. restartOnLargePages() starts the program again, once, with
// that setting where it helps; the restarted program puts the environment back as it was, so the
// programs it starts in turn see nothing of it. Elsewhere it does nothing.
#ifndef JLLARGEPAGES_H
#define JLLARGEPAGES_H

#include <QByteArray>

class JLLargePages
{
public:
    // The first call of main(), before any thread or Qt object exists. Returns whenever the program
    // goes on in this process: the restart is not needed, not possible, already done, or failed.
    static void restartOnLargePages(char **argv);

    // The pieces of the decision, apart for the tests. thpMode: the text of the kernel's
    // transparent_hugepage/enabled file; tunables: GLIBC_TUNABLES as it is (null when unset).
    static bool isUseful(const QByteArray &thpMode, const QByteArray &tunables, const char *glibcVersion);
    static QByteArray tunablesWithLargePages(const QByteArray &tunables);
};

#endif // JLLARGEPAGES_H
