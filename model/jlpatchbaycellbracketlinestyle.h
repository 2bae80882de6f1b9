// End style of a cell's bracket line; whether the line is drawn at all is the cell's own flag.
#ifndef JLPATCHBAYCELLBRACKETLINESTYLE_H
#define JLPATCHBAYCELLBRACKETLINESTYLE_H

enum class JLPatchbayCellBracketLineStyle : int {
    bracketLineNone = 0,
    bracketLineStraight = 1,
    bracketLineUpDown = 2,
    bracketLineUp = 3,
    bracketLineDown = 4,
    bracketLineUpStraight = 5,
    bracketLineStraightUp = 6,
    bracketLineDownStraight = 7,
    bracketLineStraightDown = 8,
    bracketLineUpDownStraight = 9,
    bracketLineStraightUpDown = 10,
};

#endif // JLPATCHBAYCELLBRACKETLINESTYLE_H
