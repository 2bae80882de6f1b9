// Direction of a cell's text.
#ifndef JLPATCHBAYCELLORIENTATION_H
#define JLPATCHBAYCELLORIENTATION_H

enum class JLPatchbayCellOrientation : int {
    HorizontalLeftToRight = 0,
    HorizontalRightToLeft = 1,
    VerticalStackedLeftToRight = 2,
    VerticalStackedRightToLeft = 3,
};

#endif // JLPATCHBAYCELLORIENTATION_H
