// Starts as the viewer does, then tells what it sees: its arguments, its environment now, and whether
// its heap, once grown, is marked for huge pages ("hg" in the kernel's flags of the heap mapping).
#include "jllargepages.h"

#include <QFile>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    JLLargePages::restartOnLargePages(argv);
    for (int index = 1; index < argc; ++index)
        std::printf("argument=%s\n", argv[index]);
    const QByteArray tunables = qgetenv("GLIBC_TUNABLES");
    std::printf("tunables=%s\n", qEnvironmentVariableIsSet("GLIBC_TUNABLES") ? tunables.constData() : "(unset)");
    std::printf("marker=%s\n", qEnvironmentVariableIsSet("JACKLOOM_TUNABLES_BEFORE_RESTART") ? "set" : "(unset)");
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int index = 0; index < 16 * 1024; ++index) {
        blocks.emplace_back(new char[1024]);
        blocks.back()[0] = char(index);
    }
    bool hugePages = false;
    bool inHeap = false;
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : maps.readAll().split('\n')) {
            if (!line.isEmpty() && line.at(0) >= '0' && line.at(0) <= 'f' && line.contains('-'))
                inHeap = line.endsWith("[heap]");
            else if (inHeap && line.startsWith("VmFlags:") && line.split(' ').contains("hg"))
                hugePages = true;
        }
    }
    std::printf("heap-on-huge-pages=%s\n", hugePages ? "yes" : "no");
    return 0;
}
