// libFuzzer target: the input is a reply body of the maker's web server, read as a version file and as a
// templates list.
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
    JLFuzz::readServerReplies(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
