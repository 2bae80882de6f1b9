// How the upper and lower socket of a column are wired; marked in the main grid's first border row.
#ifndef JLPATCHBAYNORMALLINGTYPE_H
#define JLPATCHBAYNORMALLINGTYPE_H

enum class JLPatchbayNormallingType : int {
    NormallingFull = 0, // "↕"
    NormallingHalf = 1, // "↓"
    NormallingParallel = 2, // "ǁ"
    NormallingNone = 3, // no mark
};

#endif // JLPATCHBAYNORMALLINGTYPE_H
