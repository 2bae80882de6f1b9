// One cell of a label grid. Held by raw pointer in a JLPatchbayData; copied member by member.
#ifndef JLPATCHBAYCELL_H
#define JLPATCHBAYCELL_H

#include "jlpatchbaycellbracketlinestyle.h"
#include "jlpatchbaycellorientation.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>

class JLPatchbayCell
{
public:
    JLPatchbayCell();

    int rowSpan = 1; // spans above 1 only on the anchor of a merged block
    int colSpan = 1;
    bool visible = true; // false for the covered cells of a merged block
    QColor textColor = QColor(Qt::black);
    QColor backColor = QColor(Qt::white);
    QString format; // "text" or "ImageCell"
    QVariant value; // QString for text cells, QImage for image cells
    QFont font;
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    bool wordWrap = false;
    bool bracketLine = false;
    JLPatchbayCellBracketLineStyle bracketLineStyle = JLPatchbayCellBracketLineStyle::bracketLineNone;
    JLPatchbayCellOrientation textOrientation = JLPatchbayCellOrientation::HorizontalLeftToRight;
    bool autoFitText = false;
};

#endif // JLPATCHBAYCELL_H
