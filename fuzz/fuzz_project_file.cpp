// libFuzzer target: the input is a project file as stored on disk, deciphered and then read.
#include "jlcryptography.h"
#include "jlfuzzharness.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    JLFuzz::settings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    JLFuzz::readProject(JLCryptography::decyptJackloom(file, JLFuzz::settings()));
    return 0;
}
