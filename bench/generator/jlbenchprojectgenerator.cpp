/*
 * Generates reproducible test projects for benchmarks. writeProject builds a project with
 * makeProject, serialises it with the project's own XML writer and encrypts the text to a file.
 * Each patchbay draws from its own random generator in a fixed order: panel kind, geometry,
 * sockets, extra labels and picture, then the label grids once the patchbay exists. Reordering any
 * of these draws changes what a given seed produces.
 */
#include "jlbenchprojectgenerator.h"

#include "jlcryptography.h"
#include "jljackloomproject.h"
#include "jljackloomprojectxmlparser.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayproperties.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

using T = JLPatchbaySocketType;

// Label strips of a 19-inch panel are about this wide, whatever the number of holes.
constexpr double rackLabelWidthMM = 424.0;
// With 40 and 3, the patchbays at indices 3, 43, 83 and so on get a picture.
constexpr int pictureEvery = 40;
constexpr int pictureAt = 3;

const QStringList instrumentWords
    = {QStringLiteral("KICK"), QStringLiteral("SNARE"), QStringLiteral("HAT"),  QStringLiteral("TOM"),
       QStringLiteral("OH L"), QStringLiteral("OH R"),  QStringLiteral("BASS"), QStringLiteral("GTR"),
       QStringLiteral("KEYS"), QStringLiteral("VOX"),   QStringLiteral("BV"),   QStringLiteral("RM L"),
       QStringLiteral("RM R"), QStringLiteral("TB"),    QStringLiteral("CLICK")};

const QStringList panelWords
    = {QStringLiteral("Console I/O"), QStringLiteral("Outboard"),     QStringLiteral("Tape & DAW"),
       QStringLiteral("Tie Lines"),   QStringLiteral("Live Room"),    QStringLiteral("Monitoring"),
       QStringLiteral("Network"),     QStringLiteral("Video <Sync>"), QStringLiteral("Keys Desk"),
       QStringLiteral("Machine Room")};

} // namespace

JLBenchProjectGenerator::JLBenchProjectGenerator(JLJackloomSettings *settings, quint32 seed)
    : m_settings(settings)
    , m_seed(seed)
{ }

qint64 JLBenchProjectGenerator::writeProject(int patchbayCount, const QString &path) const
{
    // The unique_ptr deletes the project on both return paths.
    const std::unique_ptr<JLJackloomProject> project(makeProject(patchbayCount));
    const QString text = project->saveProjectToXml();
    if (!JLCryptography::encryptFile(m_settings, path, text))
        return -1;
    // The count is of the plain XML text in UTF-8, not of the encrypted file on disk.
    return text.toUtf8().size();
}

JLJackloomProject *JLBenchProjectGenerator::makeProject(int patchbayCount) const
{
    JLJackloomProjectProperties properties;
    properties.projectName = QStringLiteral("Harbourside Studios – %1 panels").arg(patchbayCount);
    properties.projectLocation = QStringLiteral("Control Rooms A to D, Bristol");
    properties.clientName = QStringLiteral("Harbourside Studios Ltd");
    properties.clientNumber = QStringLiteral("+44 117 496 0321");
    properties.clientEmail = QStringLiteral("bookings@harbourside-studios.example");
    properties.address = QStringLiteral("Unit 4, Wharf Lane\nBristol BS1 6XX");
    properties.revision = QStringLiteral("Rev C");
    properties.notes = QStringLiteral("Print on white 160 g/m² card and cut along the crop marks.");
    auto *project = new JLJackloomProject(m_settings, properties);
    for (int index = 0; index < patchbayCount; ++index)
        project->patchbayAdd(makePatchbay(index), -1);
    return project;
}

// Picks a kind with probability weight over total. The weights sum to 100. A draw of 42 passes
// Bantam (42 ≥ 30, leaving 12) and lands on Jack (12 < 25). The table is static, so the returned
// reference stays valid.
const JLBenchProjectGenerator::PanelKind &JLBenchProjectGenerator::pickKind(QRandomGenerator &random)
{
    // clang-format off
    static const PanelKind kinds[] = {
        {"Bantam", "Neutrik", "NPPA-TT-SV", 30, {48, 48}, 10.0, 4.4, 9.0, {T::Bantam, T::Bantam, T::Bantam}, false},
        {"Jack", "Neutrik", "NYS-SPP-L1", 25, {24, 48}, 10.0, 9.5, 8.0, {T::JackTRS, T::JackTS, T::JackTRS}, true},
        {"Termination Panel", "In-house", "2U D-series", 10, {16, 24}, 7.0, 22.0, 10.0,
         {T::XLR3Female, T::XLR3Male, T::EtherCONRJ45}, false},
        {"Data", "Generic", "Cat6A keystone", 10, {24, 48}, 7.0, 11.0, 6.0, {T::RJ45, T::RJ45, T::RJ45}, false},
        {"Video", "Canare", "BNC jackfield", 10, {16, 32}, 12.0, 14.0, 10.0, {T::BNC, T::BNC, T::BNC}, false},
        {"MIDI", "Generic", "DIN half-rack", 5, {16, 16}, 7.0, 10.0, 6.0, {T::MIDI, T::MIDI, T::MIDI}, false},
        {"Fiber", "Generic", "LC duplex panel", 10, {24, 48}, 7.0, 10.0, 6.0, {T::FiberLC, T::FiberSC, T::FiberLC},
         false},
    };
    // clang-format on
    int total = 0;
    for (const PanelKind &kind : kinds)
        total += kind.weight;
    int draw = int(random.bounded(total));
    for (const PanelKind &kind : kinds) {
        if (draw < kind.weight)
            return kind;
        draw -= kind.weight;
    }
    // Only reached if the loop runs out, which cannot happen while draw starts below the total.
    return kinds[0];
}

JLPatchbay *JLBenchProjectGenerator::makePatchbay(int index) const
{
    // Two seed words give each patchbay its own sequence, untouched by how many numbers earlier
    // patchbays consumed.
    const quint32 seeds[] = {m_seed, quint32(index)};
    QRandomGenerator random(seeds, 2);
    const PanelKind &kind = pickKind(random);
    JLPatchbayProperties *record = makeRecord(kind, index, random);
    // The patchbay builds the five grids from the record's shape, each cell in the label font.
    auto *patchbay = new JLPatchbay(m_settings, record);
    fillGrids(record, index, random);
    return patchbay;
}

JLPatchbayProperties *JLBenchProjectGenerator::makeRecord(const PanelKind &kind, int index,
                                                          QRandomGenerator &random) const
{
    auto *record = new JLPatchbayProperties;
    // The index, zero-padded to twelve digits, fills the last group. Index 7 gives
    // {00000000-0000-4000-8000-000000000007}, so ids are unique and stable per index.
    record->id = QUuid::fromString(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(index, 12, 10, QChar('0')));
    record->patchName = QStringLiteral("%1 %2").arg(pick(panelWords, random)).arg(index + 1);
    record->patchMake = QString::fromLatin1(kind.make);
    record->patchModel = QString::fromLatin1(kind.model);
    // Twelve patchbays share a rack letter: indices 0 to 11 get Rack A and 12 to 23 Rack B. Index
    // 312 wraps back to A.
    record->patchRackName = QStringLiteral("Rack %1").arg(QChar(u'A' + (index / 12) % 26));
    record->patchType = QString::fromLatin1(kind.type);
    setGeometry(record, kind, random);
    // Called once the geometry is set. fillStripLine and fillChannelLine later walk the
    // layoutDetails columns this produces, gaps included.
    JLJackloomProjectXMLParser::generateLayoutDetailsFromProperties(record);
    fillSockets(record, kind, random);
    fillVantorelLabels(record, random);
    if (index % pictureEvery == pictureAt)
        addPicture(record, index);
    return record;
}

void JLBenchProjectGenerator::setGeometry(JLPatchbayProperties *record, const PanelKind &kind, QRandomGenerator &random)
{
    // bounded(2) picks one of the kind's two hole counts. Rows and label lines per strip each come
    // out as 1, 2 or 3.
    const int holes = kind.holes[random.bounded(2)];
    record->holesPerRow = holes;
    record->rowsCount = 1 + int(random.bounded(3));
    record->rowSplitInto = 1 + int(random.bounded(3));
    record->divided = kind.mayDivide && random.bounded(2) == 0;
    // Hole width is rounded down to 0.1 mm: 424 / 48 = 8.83 gives 8.8, and 424 / 24 = 17.67 gives
    // 17.6.
    record->mmLabelHoleWidth = std::floor(rackLabelWidthMM / holes * 10.0) / 10.0;
    record->mmLabelHoleHeight = kind.holeHeight;
    record->mmFromLabelStripToHole = 2.5;
    record->mmHoleDiameter = kind.holeDiameter;
    record->mmLabelStripPadLeft = kind.pad;
    record->mmLabelStripPadRight = kind.pad;
    // Only divided panels get a divider gap.
    record->mmDividerGap = record->divided ? 8.0 : 0.0;
    record->mmPadBetweenRows = 4.0;
    record->labelFontName = QStringLiteral("Calibri");
    // Gives 6, 7 or 8.
    record->labelFontSize = float(6 + random.bounded(3));
    record->holeFontSize = 6.0f;
    // Now and then a stereo panel, whose pairs sit closer together.
    if (random.bounded(7) == 0) {
        record->layout = 1;
        // For a hole width of 8.8 mm, the pair distance is 3.52 mm.
        record->mmSocketsPairDistance = record->mmLabelHoleWidth * 0.4;
    }
    record->notes = QStringLiteral("Half-normalled top to bottom; tie lines run to the live room wall box.");
}

void JLBenchProjectGenerator::fillSockets(JLPatchbayProperties *record, const PanelKind &kind, QRandomGenerator &random)
{
    // Only termination panels get socket labels, such as "KICK 1" for hole 0.
    const bool labelled = record->patchType == QLatin1String("Termination Panel");
    for (int row = 0; row < record->rowsCount; ++row) {
        // Taken by reference, so the inserts below land in the record; holes are keyed from 0.
        QMap<int, JLPatchbaySocketDetails> &sockets = record->socketsDetails[row];
        for (int hole = 0; hole < record->holesPerRow; ++hole) {
            JLPatchbaySocketDetails details;
            details.socketType = kind.sockets[random.bounded(3)];
            if (labelled)
                details.socketLabel = QStringLiteral("%1 %2").arg(pick(instrumentWords, random)).arg(hole + 1);
            sockets.insert(hole, details);
        }
    }
}

void JLBenchProjectGenerator::fillVantorelLabels(JLPatchbayProperties *record, QRandomGenerator &random)
{
    // One panel in five gets these labels; the others consume just this one draw.
    if (random.bounded(5) != 0)
        return;
    for (int row = 0; row < record->rowsCount; ++row) {
        // Four labels per strip row, each a random instrument word.
        for (int column = 0; column < 4; ++column)
            record->vantorelLabels[row][column] = pick(instrumentWords, random);
    }
}

// A maker's logo: the only thing a custom panel stores besides its geometry.
void JLBenchProjectGenerator::addPicture(JLPatchbayProperties *record, int index)
{
    // The panel is flagged custom along with getting its picture.
    record->isCustom = true;
    QImage picture(240, 80, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 240, 80);
    gradient.setColorAt(0.0, QColor(0x36, 0x6f, 0xac));
    gradient.setColorAt(1.0, QColor(0xff, 0xff, 0xff));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Custom panel %1").arg(index + 1));
    painter.end();
    record->picture = picture;
}

// Uniform pick; the list must not be empty.
QString JLBenchProjectGenerator::pick(const QStringList &words, QRandomGenerator &random)
{
    return words.at(int(random.bounded(int(words.size()))));
}
