// Socket types of a patchbay. The numbers are stored in no file (files use the names of the
// settings' tables), but they are part of the clipboard snapshot and must not change.
#ifndef JLPATCHBAYSOCKETTYPE_H
#define JLPATCHBAYSOCKETTYPE_H

#include <QHashFunctions>

enum class JLPatchbaySocketType : int {
    BlankingPanel = 0,
    Generic = 1,
    Bantam = 100,
    JackTS = 101,
    JackTRS = 102,
    XLR3Male = 103,
    XLR3Female = 104,
    Combo = 105,
    MiniJack = 106,
    Speakon2Pole = 107,
    Phono = 108,
    BindingPost = 109,
    XLR4Male = 110,
    XLR4Female = 111,
    XLR5Male = 112,
    XLR5Female = 113,
    XLR6Male = 114,
    XLR6Female = 115,
    XLR7Male = 116,
    XLR7Female = 117,
    Speakon4Pole = 118,
    MIDI = 120,
    BNC = 200,
    VGA = 201,
    SVideo = 202,
    HDMI = 204,
    F = 205,
    DisplayPort = 206,
    DVI = 207,
    D9 = 300,
    RJ45 = 301,
    USBA = 400,
    USBB = 401,
    USB3A = 402,
    USB3B = 403,
    Firewire400 = 404,
    Firewire800 = 405,
    PS2 = 406,
    USBC = 407,
    EtherCONRJ45 = 408,
    EtherCONCAT5E = 409,
    EtherCONCAT6 = 410,
    EtherCONCAT6A = 411,
    FiberLC = 500,
    FiberSC = 501,
    FiberST = 502,
    Toslink = 503,
    opticalCONDUO = 504,
    opticalCONQUAD = 505,
    opticalCONMTP12 = 506,
    opticalCONMTP24 = 507,
    PowerCON16AInlet = 600,
    PowerCON16AOutlet = 601,
    PowerCON32AInlet = 602,
    PowerCON32AOutlet = 603,
    Lemo = 700,
    Tourine25 = 701,
    Tourine37 = 702,
    EDAC20 = 703,
    EDAC38 = 704,
    EDAC56 = 705,
    EDAC90 = 706,
    EDAC120 = 707,
};

inline size_t qHash(JLPatchbaySocketType type, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(type), seed);
}

#endif // JLPATCHBAYSOCKETTYPE_H
