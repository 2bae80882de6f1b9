// libFuzzer target: the input is the deciphered text of a project file.
#include "jlfuzzharness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    JLFuzz::settings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    JLFuzz::readProject(text);
    JLFuzz::compareProjectRoads(text);
    JLFuzz::compareSizeOutlines(text.toUtf8());
    return 0;
}
