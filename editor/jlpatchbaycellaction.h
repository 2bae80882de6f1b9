// The formatting and content commands that a cell table applies to its selection.
#ifndef JLPATCHBAYCELLACTION_H
#define JLPATCHBAYCELLACTION_H

enum class JLPatchbayCellAction : int {
    FontFamily = 0,
    FontSize = 1,
    FontBold = 2,
    FontItalic = 3,
    FontUnderline = 4,
    FontStrikethrough = 5,
    FontAutoFit = 6,
    Capitalise = 10,
    Uppercase = 11,
    Lowercase = 12,
    TextForeColor = 13,
    TextBackColor = 14,
    ClearFormatting = 15,
    WordWrap = 16,
    TextOrientation = 17,
    BracketLine = 18,
    BracketLineStyle = 19,
    AutoNumber = 20,
    AutoLetter = 21,
    AutoComplete = 22,
    AutoLR = 23,
    InsertImage = 24,
    SetText = 30,
    SetTextAndFont = 31,
};

#endif // JLPATCHBAYCELLACTION_H
