// Parallel brackets are written into cells as box-drawing characters, one per cell of the bracketed range,
// and drawn as lines from the cell's centre towards the edges the character names, so that neighbouring
// cells join up into one bracket.
#ifndef JLPATCHBAYPARALLELSYMBOL_H
#define JLPATCHBAYPARALLELSYMBOL_H

#include <QString>

struct JLPatchbayParallelSymbol
{
    // The bracket under the labels opens downwards at both ends; the one above them opens upwards.
    enum Code : char16_t {
        TopLeft = 0x250C,
        TopMiddle = 0x252C,
        TopRight = 0x2510,
        BottomLeft = 0x2514,
        BottomMiddle = 0x2534,
        BottomRight = 0x2518,
    };

    static QString topLeft() { return QString(QChar(char16_t(TopLeft))); }
    static QString topMiddle() { return QString(QChar(char16_t(TopMiddle))); }
    static QString topRight() { return QString(QChar(char16_t(TopRight))); }
    static QString bottomLeft() { return QString(QChar(char16_t(BottomLeft))); }
    static QString bottomMiddle() { return QString(QChar(char16_t(BottomMiddle))); }
    static QString bottomRight() { return QString(QChar(char16_t(BottomRight))); }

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
        case TopLeft:
            return {false, true, false, true};
        case TopMiddle:
            return {true, true, false, true};
        case TopRight:
            return {true, false, false, true};
        case BottomLeft:
            return {false, true, true, false};
        case BottomMiddle:
            return {true, true, true, false};
        case BottomRight:
            return {true, false, true, false};
        default:
            return {};
        }
    }

    static bool isParallelSymbol(const QString &text) { return arms(text).any(); }
};

#endif // JLPATCHBAYPARALLELSYMBOL_H
