// Form of the left/right marks that the AutoLR cell action writes.
#ifndef JLPATCHBAYCELLAUTOLRSTYLE_H
#define JLPATCHBAYCELLAUTOLRSTYLE_H

enum class JLPatchbayCellAutoLRStyle : int {
    AutoLRLetter = 0, // L, R
    AutoLRNumberLetter = 1, // 1L, 1R, 2L
    AutoLRLetterNumber = 2, // L1, R1, L2
    AutoLRWord = 3, // Left, Right
};

#endif // JLPATCHBAYCELLAUTOLRSTYLE_H
