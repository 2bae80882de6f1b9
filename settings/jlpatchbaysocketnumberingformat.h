// How the graphics item numbers the sockets of a row.
#ifndef JLPATCHBAYSOCKETNUMBERINGFORMAT_H
#define JLPATCHBAYSOCKETNUMBERINGFORMAT_H

#include <QHashFunctions>

enum class JLPatchbaySocketNumberingFormat : int {
    OneToX = 0,
    OneToXWithZero = 1,
    LetterPrefixOneToX = 2,
    LetterPrefixOneToXWithZero = 3,
    ProjectLetterPrefixOneToX = 4,
    ProjectLetterPrefixOneToXWithZero = 5,
};

inline size_t qHash(JLPatchbaySocketNumberingFormat format, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(format), seed);
}

#endif // JLPATCHBAYSOCKETNUMBERINGFORMAT_H
