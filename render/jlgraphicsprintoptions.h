// How a patchbay's labels are drawn and laid out on paper. A plain value: every graphics item keeps its
// own copy, so changing the owner's record only shows once the items are rebuilt.
#ifndef JLGRAPHICSPRINTOPTIONS_H
#define JLGRAPHICSPRINTOPTIONS_H

#include "jlgraphicsprintmode.h"

#include <QFont>

class JLGraphicsPrintOptions
{
public:
    JLGraphicsPrintOptions();

    int mode = static_cast<int>(JLGraphicsPrintMode::ModeAllPatchbays);
    int orientation = 1; // Qt page orientation: 0 portrait, 1 landscape
    bool layoutDiagonal = false;
    bool showSockets = true;
    bool showSocketsLabels = true;
    bool showNormalling = true;
    bool showSocketGuides = false;
    bool showMainGuides = true;
    bool showTitles = false;
    QFont titleFont;
    bool showEmptyFrame = true;
    bool showNotes = false;
    bool showBorders = true;
    bool noGaps = false;
    int rowIndex = -1; // -1 draws every row; otherwise only that row, at the item's origin
};

#endif // JLGRAPHICSPRINTOPTIONS_H
