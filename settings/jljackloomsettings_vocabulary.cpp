// The fixed vocabularies: socket types, numbering formats, orientations, column and layout kinds,
// patchbay types. Filled once by the constructor, read-only afterwards.
#include "jljackloomsettings.h"

#include <QSvgRenderer>

#include <array>

namespace {

using T = JLPatchbaySocketType;

// One row per socket type ties together the enum value, the name shown to the user, the names used
// in files and the artwork. initListSocketTypes and the lookups below all walk this one table, and
// every enumerator currently has exactly one of the 63 rows. A type without a row would get no
// display name and no renderer, and would be written as "Generic".
struct SocketTypeRow
{
    // findSocketTypeRow stops at the first row with this value, so a later row repeating a type
    // would never be used for writing.
    JLPatchbaySocketType type;
    // Also the key of the reverse lookup in getPatchbaySocketType, so display names must differ
    // between rows for that lookup to be exact.
    const char *displayName;
    // The first file name is the one we write; the second, where there is one, is only read.
    std::array<const char *, 2> fileNames;
    // Base name of an SVG resource under ":/patchbay/sockets/". Several rows share one drawing,
    // and each still gets its own renderer.
    const char *artwork;
};

// clang-format off
const SocketTypeRow socketTypeRows[] = {
    {T::BlankingPanel, "Blanking Panel", {"BlankingPanel", nullptr}, "BlankingPanel"},
    {T::Generic, "Generic", {"Generic", nullptr}, "Generic"},
    {T::Bantam, "Bantam", {"Bantam", nullptr}, "Bantam"},
    {T::JackTS, "TS Jack", {"JackTS", nullptr}, "TSJack"},
    {T::JackTRS, "TRS Jack", {"JackTRS", nullptr}, "TRSJack"},
    {T::XLR3Male, "XLR Male", {"XLR Male", "XLR3Male"}, "XLRMale"},
    {T::XLR3Female, "XLR Female", {"XLR Female", "XLR3Female"}, "XLRFemale"},
    {T::Combo, "Combo XLR/Jack", {"Combo", nullptr}, "Combo"},
    {T::MiniJack, "Mini Jack", {"MiniJack", nullptr}, "MiniJack"},
    {T::Speakon2Pole, "Speakon 2 Pole", {"Speakon2Pole", nullptr}, "Speakon"},
    {T::Speakon4Pole, "Speakon 4 Pole", {"Speakon4Pole", nullptr}, "Speakon"},
    {T::Phono, "Phono", {"Phono", nullptr}, "Phono"},
    {T::BindingPost, "Binding Post", {"BindingPost", nullptr}, "BindingPost"},
    {T::XLR4Male, "XLR 4 Male", {"XLR4Male", nullptr}, "XLR4Male"},
    {T::XLR4Female, "XLR 4 Female", {"XLR4Female", nullptr}, "XLR4Female"},
    {T::XLR5Male, "XLR 5 Male", {"XLR5Male", nullptr}, "XLR5Male"},
    {T::XLR5Female, "XLR 5 Female", {"XLR5Female", nullptr}, "XLR5Female"},
    {T::XLR6Male, "XLR 6 Male", {"XLR6Male", nullptr}, "XLR6Male"},
    {T::XLR6Female, "XLR 6 Female", {"XLR6Female", nullptr}, "XLR6Female"},
    {T::XLR7Male, "XLR 7 Male", {"XLR7Male", nullptr}, "XLR7Male"},
    {T::XLR7Female, "XLR 7 Female", {"XLR7Female", nullptr}, "XLR7Female"},
    {T::MIDI, "MIDI", {"MIDI", nullptr}, "MIDI"},
    {T::BNC, "BNC", {"BNC", nullptr}, "BNC"},
    {T::VGA, "VGA", {"VGA", nullptr}, "VGA"},
    {T::SVideo, "SVideo", {"SVideo", nullptr}, "SVideo"},
    {T::HDMI, "HDMI", {"HDMI", nullptr}, "HDMI"},
    {T::F, "F Type", {"F", nullptr}, "F"},
    {T::DisplayPort, "DisplayPort", {"DisplayPort", nullptr}, "DisplayPort"},
    {T::DVI, "DVI", {"DVI", nullptr}, "DVI"},
    {T::D9, "Dsub 9", {"D9", nullptr}, "D9"},
    {T::RJ45, "RJ45", {"RJ45", nullptr}, "RJ45"},
    {T::EtherCONRJ45, "etherCON RJ45", {"EtherCONRJ45", nullptr}, "etherCONRJ45"},
    {T::EtherCONCAT5E, "etherCON CAT5E", {"EtherCONCAT5E", nullptr}, "etherCONRJ45"},
    {T::EtherCONCAT6, "etherCON CAT6", {"EtherCONCAT6", nullptr}, "etherCONRJ45"},
    {T::EtherCONCAT6A, "etherCON CAT6E", {"EtherCONCAT6A", nullptr}, "etherCONRJ45"},
    {T::USBA, "USB Type A", {"USBA", nullptr}, "USBA"},
    {T::USBB, "USB Type B", {"USBB", nullptr}, "USBB"},
    {T::USBC, "USB Type C", {"USBC", nullptr}, "USBC"},
    {T::USB3A, "USB3 Type A", {"USB3A", nullptr}, "USB3A"},
    {T::USB3B, "USB3 Type B", {"USB3B", nullptr}, "USB3B"},
    {T::Firewire400, "Firewire 400", {"Firewire400", nullptr}, "Firewire400"},
    {T::Firewire800, "Firewire 800", {"Firewire800", nullptr}, "Firewire800"},
    {T::PS2, "PS/2", {"PS2", nullptr}, "PS2"},
    {T::FiberLC, "Fiber LC", {"FiberLC", nullptr}, "FiberLC"},
    {T::FiberSC, "Fiber SC", {"FiberSC", nullptr}, "FiberSC"},
    {T::FiberST, "Fiber ST", {"FiberST", nullptr}, "FiberST"},
    {T::Toslink, "Toslink", {"Toslink", nullptr}, "Toslink"},
    {T::opticalCONDUO, "opticalCON DUO", {"opticalCONDUO", nullptr}, "opticalCONDUO"},
    {T::opticalCONQUAD, "opticalCON QUAD", {"opticalCONQUAD", nullptr}, "opticalCONQUAD"},
    {T::opticalCONMTP12, "opticalCON MTP 12", {"opticalCONMTP12", nullptr}, "opticalCONMTP12"},
    {T::opticalCONMTP24, "opticalCON MTP 24", {"opticalCONMTP24", nullptr}, "opticalCONMTP24"},
    {T::PowerCON16AInlet, "powerCON 16 In", {"PowerCON16AInlet", nullptr}, "PowerCONInlet"},
    {T::PowerCON16AOutlet, "powerCON 16 Out", {"PowerCON16AOutlet", nullptr}, "PowerCONOutlet"},
    {T::PowerCON32AInlet, "powerCON 32 In", {"PowerCON32AInlet", nullptr}, "PowerCON32AInlet"},
    {T::PowerCON32AOutlet, "powerCON 32 Out", {"PowerCON32AOutlet", nullptr}, "PowerCON32AOutlet"},
    {T::Lemo, "Lemo", {"Lemo", nullptr}, "Lemo"},
    {T::Tourine25, "Tourine 25", {"Tourine25", nullptr}, "Tourine25"},
    {T::Tourine37, "Tourine 37", {"Tourine37", nullptr}, "Tourine37"},
    {T::EDAC20, "EDAC 20", {"EDAC20", nullptr}, "EDAC20"},
    {T::EDAC38, "EDAC 38", {"EDAC38", nullptr}, "EDAC38"},
    {T::EDAC56, "EDAC 56", {"EDAC56", nullptr}, "EDAC56"},
    {T::EDAC90, "EDAC 90", {"EDAC90", nullptr}, "EDAC90"},
    {T::EDAC120, "EDAC 120", {"EDAC120", nullptr}, "EDAC120"},
};
// clang-format on

const SocketTypeRow *findSocketTypeRow(JLPatchbaySocketType type)
{
    // A linear scan in table order over 63 rows that returns the first match.
    for (const SocketTypeRow &row : socketTypeRows) {
        if (row.type == type)
            return &row;
    }
    // Reached only for a value with no row, such as an int cast to the enum from outside the
    // declared list. getPatchbaySocketTypeEnumName turns this into "Generic".
    return nullptr;
}

// Indexed by the int value of JLPatchbayCellOrientation (0 to 3), so the entries must stay in enum
// order.
const char *const orientationNames[] = {
    "HorizontalLeftToRight",
    "HorizontalRightToLeft",
    "VerticalStackedLeftToRight",
    "VertitalStackedRightToLeft",
};

} // namespace

void JLJackloomSettings::initListPatchbayTypes()
{
    // Assignment replaces any earlier list, so a second call does not duplicate entries.
    // getPatchbayTypesList returns this order.
    m_patchbayTypes = QStringList {QStringLiteral("Bantam"),
                                   QStringLiteral("Data"),
                                   QStringLiteral("Fiber"),
                                   QStringLiteral("GPO / B Gauge"),
                                   QStringLiteral("Jack"),
                                   QStringLiteral("Other"),
                                   QStringLiteral("Termination Panel"),
                                   QStringLiteral("Trompeter"),
                                   QStringLiteral("MIDI"),
                                   QStringLiteral("Video")};
}

void JLJackloomSettings::initNumberingFormatNames()
{
    using F = JLPatchbaySocketNumberingFormat;
    // Assignment replaces the whole map. Its keys are exactly what numberingFormatName returns, so
    // editing a key changes the text written for that format.
    m_numberingFormatNames = {
        {QStringLiteral("OneToX"), F::OneToX},
        {QStringLiteral("OneToXWithZero"), F::OneToXWithZero},
        {QStringLiteral("LetterPrefixOneToX"), F::LetterPrefixOneToX},
        {QStringLiteral("LetterPrefoxOneToXWithZero"), F::LetterPrefixOneToXWithZero},
        {QStringLiteral("ProjectLetterPrefixOneToX"), F::ProjectLetterPrefixOneToX},
        {QStringLiteral("ProjectLetterPrefixOneToXWithZero"), F::ProjectLetterPrefixOneToXWithZero},
    };
}

void JLJackloomSettings::initListSocketTypes()
{
    for (const SocketTypeRow &row : socketTypeRows) {
        m_socketTypeNames.insert(row.type, QString::fromLatin1(row.displayName));
        // Both slots are visited, and a null second slot is skipped. For example, the XLR3Male row
        // adds "XLR Male" and "XLR3Male", both mapping to XLR3Male.
        for (const char *fileName : row.fileNames) {
            if (fileName)
                m_socketTypeFileNames.insert(QString::fromLatin1(fileName), row.type);
        }
        // For example, artwork "TSJack" gives ":/patchbay/sockets/TSJack".
        const QString resource = QStringLiteral(":/patchbay/sockets/") + QString::fromLatin1(row.artwork);
        // A missing resource still yields a renderer object, only one whose isValid() is false, so
        // every type in the table gets a non-null renderer.
        m_socketTypeRenderers.insert(row.type, new QSvgRenderer(resource));
    }
}

void JLJackloomSettings::initListPatchbayTypeNames()
{
    // Appends, so each call adds three more entries to the list getPatchbayLayoutTypeNames
    // returns.
    m_layoutTypeNames << QStringLiteral("Mono Spaced") << QStringLiteral("Stereo Spaced") << QStringLiteral("Custom");
}

void JLJackloomSettings::initListColumnLayoutTypeNames()
{
    // The positions must match JLPatchbayLayoutColumnType: index 0 is "Socket" and 1 is "Gap",
    // which getPatchbayLayoutDetailsColumnTypeName relies on.
    m_columnTypeNames << QStringLiteral("Socket") << QStringLiteral("Gap");
}

QStringList JLJackloomSettings::getPatchbayTypesList() const
{
    return m_patchbayTypes;
}

QStringList JLJackloomSettings::getPatchbayLayoutTypeNames() const
{
    return m_layoutTypeNames;
}

QString JLJackloomSettings::getPatchbayLayoutDetailsColumnTypeName(const JLPatchbayLayoutColumnType &type) const
{
    // QList::value gives an empty QString for an index outside the list, so a cast value such as 2
    // yields no name rather than reading past the end.
    return m_columnTypeNames.value(static_cast<int>(type));
}

QString JLJackloomSettings::getPatchbayCellTextOrientationName(const JLPatchbayCellOrientation &orientation) const
{
    const int index = static_cast<int>(orientation);
    // For example, an orientation cast from 4 fails the size check (4 entries) and returns an
    // empty QString.
    if (index < 0 || index >= int(std::size(orientationNames)))
        return QString();
    return QString::fromLatin1(orientationNames[index]);
}

// Listed in table order, so menus look the same on every run.
QStringList JLJackloomSettings::getPatchbaySocketTypeNames() const
{
    QStringList names;
    // Built from the table rather than by iterating m_socketTypeNames, whose own order would not
    // follow the table. Before initListSocketTypes has run, each entry is an empty name.
    for (const SocketTypeRow &row : socketTypeRows)
        names << m_socketTypeNames.value(row.type);
    return names;
}

QString JLJackloomSettings::getPatchbaySocketTypeName(JLPatchbaySocketType type) const
{
    return m_socketTypeNames.value(type);
}

JLPatchbaySocketType JLJackloomSettings::getPatchbaySocketType(const QString &displayName) const
{
    // An exact, case-sensitive match on the display name: "TS Jack" gives JackTS, while "TS jack"
    // or any unknown name gives Generic.
    return m_socketTypeNames.key(displayName, JLPatchbaySocketType::Generic);
}

JLPatchbaySocketType JLJackloomSettings::getPatchbaySocketTypeFromEnumName(const QString &fileName) const
{
    // Accepts the written name and the read-only alias alike, so "XLR3Female" and "XLR Female"
    // both give XLR3Female. Anything else gives Generic.
    return m_socketTypeFileNames.value(fileName, JLPatchbaySocketType::Generic);
}

// Always the first file name of the type, so a saved project does not change from run to run.
QString JLJackloomSettings::getPatchbaySocketTypeEnumName(JLPatchbaySocketType type) const
{
    // Looked up in the table, not by searching m_socketTypeFileNames, since that map holds two
    // names for some types and a reverse search could return the read-only one.
    const SocketTypeRow *row = findSocketTypeRow(type);
    return row ? QString::fromLatin1(row->fileNames[0]) : QStringLiteral("Generic");
}

QSvgRenderer *JLJackloomSettings::getPatchbaySocketTypeSvgRenderer(JLPatchbaySocketType type) const
{
    // Null only for a type with no row in the table, or before initListSocketTypes has run.
    return m_socketTypeRenderers.value(type);
}

QString JLJackloomSettings::numberingFormatName(JLPatchbaySocketNumberingFormat format) const
{
    // A reverse search of the map. A format missing from it is written as "OneToX".
    return m_numberingFormatNames.key(format, QStringLiteral("OneToX"));
}
