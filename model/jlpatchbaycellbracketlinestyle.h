// End style of a cell's bracket line; whether the line is drawn at all is the cell's own flag.
#ifndef JLPATCHBAYCELLBRACKETLINESTYLE_H
#define JLPATCHBAYCELLBRACKETLINESTYLE_H

// Stored as a qint32 in the clipboard payload; its reader keeps 0 through
// bracketLineStraightUpDown and turns any other number into bracketLineNone.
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

// Which ends of a bracket line carry a tick, and whether each tick points up, down or both.
struct JLPatchbayCellBracketLineTicks
{
    // Order matters: forStyle's brace initialisers fill leftUp, leftDown, rightUp and rightDown in
    // this order.
    bool leftUp = false;
    bool leftDown = false;
    bool rightUp = false;
    bool rightDown = false;

    // A two-part name describes the left end and then the right end, where Straight means no tick
    // at that end; a one-part name such as Up applies to both ends. Example: bracketLineUpStraight
    // gives only leftUp.
    static constexpr JLPatchbayCellBracketLineTicks forStyle(JLPatchbayCellBracketLineStyle style)
    {
        switch (style) {
        case JLPatchbayCellBracketLineStyle::bracketLineUpDown:
            return {true, true, true, true};
        case JLPatchbayCellBracketLineStyle::bracketLineUp:
            return {true, false, true, false};
        case JLPatchbayCellBracketLineStyle::bracketLineDown:
            return {false, true, false, true};
        case JLPatchbayCellBracketLineStyle::bracketLineUpStraight:
            return {true, false, false, false};
        case JLPatchbayCellBracketLineStyle::bracketLineStraightUp:
            return {false, false, true, false};
        case JLPatchbayCellBracketLineStyle::bracketLineDownStraight:
            return {false, true, false, false};
        case JLPatchbayCellBracketLineStyle::bracketLineStraightDown:
            return {false, false, false, true};
        case JLPatchbayCellBracketLineStyle::bracketLineUpDownStraight:
            return {true, true, false, false};
        case JLPatchbayCellBracketLineStyle::bracketLineStraightUpDown:
            return {false, false, true, true};
        // Both draw a plain line with no ticks and fall through to the empty result.
        case JLPatchbayCellBracketLineStyle::bracketLineNone:
        case JLPatchbayCellBracketLineStyle::bracketLineStraight:
            break;
        }
        // Also reached by a number outside the enumeration, which gives no ticks.
        return {};
    }
};

#endif // JLPATCHBAYCELLBRACKETLINESTYLE_H
