// Parallel brackets are written into cells as box-drawing characters, one per cell of the bracketed range,
// and drawn as lines from the cell's centre towards the edges the character names, so that neighbouring
// cells join up into one bracket.
#ifndef JLPATCHBAYPARALLELSYMBOL_H
#define JLPATCHBAYPARALLELSYMBOL_H

#include <QString>

struct JLPatchbayParallelSymbol
{
    // The bracket under the labels opens downwards at both ends; the one above them opens upwards.
    static QString topLeft() { return QStringLiteral("\u250C"); }
    static QString topMiddle() { return QStringLiteral("\u252C"); }
    static QString topRight() { return QStringLiteral("\u2510"); }
    static QString bottomLeft() { return QStringLiteral("\u2514"); }
    static QString bottomMiddle() { return QStringLiteral("\u2534"); }
    static QString bottomRight() { return QStringLiteral("\u2518"); }

    // The edges a symbol reaches from the centre; all false for any other text.
    struct Arms
    {
        bool left = false;
        bool right = false;
        bool up = false;
        bool down = false;

        bool any() const { return left || right || up || down; }
    };

    static Arms arms(const QString &text)
    {
        if (text.size() != 1)
            return {};
        switch (text.at(0).unicode()) {
        case 0x250C:
            return {false, true, false, true};
        case 0x252C:
            return {true, true, false, true};
        case 0x2510:
            return {true, false, false, true};
        case 0x2514:
            return {false, true, true, false};
        case 0x2534:
            return {true, true, true, false};
        case 0x2518:
            return {true, false, true, false};
        default:
            return {};
        }
    }

    static bool isParallelSymbol(const QString &text) { return arms(text).any(); }
};

#endif // JLPATCHBAYPARALLELSYMBOL_H
