// One edge line of a cell grid. An edge with no entry in a grid's border maps reads as this default.
#ifndef JLPATCHBAYBORDERSTYLE_H
#define JLPATCHBAYBORDERSTYLE_H

#include <QColor>

class JLPatchbayBorderStyle
{
public:
    bool enabled = false;
    double width = 1.0; // 1.0 thin, 2.0 bold
    QColor color = QColor(Qt::black);
    Qt::PenStyle penStyle = Qt::SolidLine; // solid, dashes or dots
};

#endif // JLPATCHBAYBORDERSTYLE_H
