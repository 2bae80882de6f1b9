// Writes the seed corpus of the deciphering target: each fixture enciphered with the build's key,
// through the program's own cipher. Usage: jl_fuzz_seed <output folder> <fixture>...
#include "jlcryptography.h"
#include "jlfuzzharness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <fixture>...\n", argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral(".")))
        return 1;
    for (int i = 2; i < argc; ++i) {
        QFile fixture(QString::fromLocal8Bit(argv[i]));
        if (!fixture.open(QIODevice::ReadOnly))
            return 1;
        const QString target = output.filePath(QFileInfo(fixture).completeBaseName() + QStringLiteral(".jlpx"));
        if (!JLCryptography::encryptFile(JLFuzz::settings(), target, QString::fromUtf8(fixture.readAll())))
            return 1;
    }
    return 0;
}
