// Small lookups shared by the grid document's writer and reader. They read a grid without adding
// entries to its maps, so writing a project never changes it and reading never grows it.
#ifndef JLGRIDDOCUMENT_H
#define JLGRIDDOCUMENT_H

#include "jlpatchbayborderstyle.h"
#include "jlpatchbaycell.h"
#include "jlpatchbaycellbracketlinestyle.h"
#include "jlpatchbaydata.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace JLGridDocument {

// The cell at (row, col), or null when the grid holds none there.
inline JLPatchbayCell *cellAt(const JLPatchbayData &data, qint64 row, qint64 col)
{
    if (row != int(row) || col != int(col))
        return nullptr;
    const auto rowIt = data.cells.constFind(int(row));
    if (rowIt == data.cells.constEnd())
        return nullptr;
    return rowIt->value(int(col), nullptr);
}

// The edge at (row, col); an edge without an entry is the default, disabled line.
inline JLPatchbayBorderStyle edgeAt(const QMap<int, QMap<int, JLPatchbayBorderStyle>> &edges, qint64 row, qint64 col)
{
    if (row != int(row) || col != int(col))
        return JLPatchbayBorderStyle();
    const auto rowIt = edges.constFind(int(row));
    if (rowIt == edges.constEnd())
        return JLPatchbayBorderStyle();
    return rowIt->value(int(col), JLPatchbayBorderStyle());
}

// File names of the bracket-line end styles 1 to 10, in value order.
inline const QStringList &bracketLineStyleNames()
{
    static const QStringList names = {
        QStringLiteral("bracketLineStraight"),
        QStringLiteral("bracketLineUpDown"),
        QStringLiteral("bracketLineUp"),
        QStringLiteral("bracketLineDown"),
        QStringLiteral("bracketLineUpStraight"),
        QStringLiteral("bracketLineStraightUp"),
        QStringLiteral("bracketLineDownStraight"),
        QStringLiteral("bracketLineStraightDown"),
        QStringLiteral("bracketLineUpDownStraight"),
        QStringLiteral("bracketLineStraightUpDown"),
    };
    return names;
}

} // namespace JLGridDocument

#endif // JLGRIDDOCUMENT_H
