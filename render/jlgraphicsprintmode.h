// Layout of a print job, as chosen in the print dialog. The values are stored with the print options
// and must not change (the overview is 10, not 3).
#ifndef JLGRAPHICSPRINTMODE_H
#define JLGRAPHICSPRINTMODE_H

enum class JLGraphicsPrintMode : int {
    ModeSinglePatchbay = 0,
    ModeAllPatchbays = 1,
    ModeSingleRow = 2,
    ModeOverview = 10,
};

#endif // JLGRAPHICSPRINTMODE_H
