/*
 * Builds the Markdown report from per-size samples keyed by project size in patchbays. Every
 * figure is a median over repetitions, read through median, except the whole-road peak, which
 * takes maxima. Times are set against the reference road of the same size. Growth compares the two
 * largest sizes only. Targets turn these ratios and times into met or missed verdicts. A table
 * cell shows a dash wherever a value is NaN or a ratio is not finite.
 */
#include "jlbenchreport.h"

#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cmath>
#include <limits>

namespace {

// The sum of the reference tools' times per repetition; it is the denominator of every "× ref"
// figure.
const QString referenceKey = QStringLiteral("ref road");
// The size at which absolute time targets are checked, and the point from which the memory targets
// apply and the stricter opening limit starts.
constexpr int targetSize = 200;
// Opening no slower than the reference road; small projects have some room for fixed costs.
constexpr double openingLimit = 1.0;
constexpr double smallOpeningLimit = 1.2;
// 4.5 for four times the patchbays: near-linear, with room for what does not scale down.
constexpr double growthAllowance = 4.5 / 4.0;
// Tighter than the general allowance: with sizes 200 and 800 the opening may grow at most 4.2/4 ×
// 4 = 4.2 times.
constexpr double openingGrowthAllowance = 4.2 / 4.0;
// The most the open project's resident memory may be, as a multiple of the text size.
constexpr double residentLimit = 4.0;
constexpr double openingPeakLimit = 6.0;
// The most the preview at 200 patchbays may take, as a share of the reference road.
constexpr double previewShareLimit = 0.8;
constexpr double kibPerMib = 1024.0;

QString firstLineValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(key))
            return text.section(QLatin1Char(':'), 1).trimmed();
    }
    return QString();
}

QString mebibytes(double kib)
{
    // 3072 KiB gives "3.0"; NaN, the value for a figure that is missing, gives a dash.
    return std::isnan(kib) ? QStringLiteral("–") : QString::number(kib / kibPerMib, 'f', 1);
}

} // namespace

JLBenchReport::JLBenchReport(const QMap<int, JLBenchSamples> &results, int repetitions, quint32 seed)
    : m_results(results)
    , m_sizes(results.keys())
    , m_repetitions(repetitions)
    , m_seed(seed)
{ }

QString JLBenchReport::text() const
{
    return QStringLiteral("## Jackloom Viewer benchmark\n\n") + machineDescription() + QStringLiteral("\n\n")
        + QStringLiteral("Projects generated with seed %1; every time is the median of %2 runs, in milliseconds. "
                         "\"× ref\" is a time over the reference road on the same file (openssl enc -d, then "
                         "xmllint --noout on the text and on its grid documents); a growth in bold is steeper "
                         "than the target allows.\n\n")
              .arg(m_seed)
              .arg(m_repetitions)
        + projectsTable() + QStringLiteral("\n") + timesTable() + QStringLiteral("\n") + memoryTable()
        + QStringLiteral("\n") + targetsTable();
}

QString JLBenchReport::machineDescription()
{
    const QString cpu = firstLineValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"));
    // MemTotal is in KiB: the first token, for example 16777216, becomes 16.0 GiB after the two
    // divisions below.
    const double memoryKiB = firstLineValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal"))
                                 .section(QLatin1Char(' '), 0, 0)
                                 .toDouble();
    // Other work on the machine slows every stage; the load averages say how much there was.
    QFile loadFile(QStringLiteral("/proc/loadavg"));
    // The first three fields of loadavg are the 1, 5 and 15 minute averages.
    const QString load = loadFile.open(QIODevice::ReadOnly)
        ? QString::fromLatin1(loadFile.readAll()).section(QLatin1Char(' '), 0, 2)
        : QStringLiteral("unknown");
    return QStringLiteral("Machine: %1 cores (nproc), %2, %3 GiB memory; %4, kernel %5; Qt %6; build %7. "
                          "Load average (1, 5, 15 min) when the run ended: %8.")
        .arg(QThread::idealThreadCount())
        .arg(cpu.isEmpty() ? QStringLiteral("unknown processor") : cpu)
        .arg(memoryKiB / kibPerMib / kibPerMib, 0, 'f', 1)
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion(), QString::fromLatin1(qVersion()),
             QStringLiteral(JACKLOOM_BENCH_BUILD_TYPE), load);
}

QString JLBenchReport::projectsTable() const
{
    QString table
        = QStringLiteral("| project | file (KiB) | text (KiB) | grid documents | PDF (KiB) | workbook (KiB) |\n"
                         "|---|---:|---:|---:|---:|---:|\n");
    // Sizes are medians in bytes shown in whole KiB; the grid document count is shown as its
    // median.
    for (const int size : m_sizes) {
        table += QStringLiteral("| %1 patchbays | %2 | %3 | %4 | %5 | %6 |\n")
                     .arg(size)
                     .arg(median(size, QStringLiteral("file bytes")) / 1024.0, 0, 'f', 0)
                     .arg(median(size, QStringLiteral("plaintext bytes")) / 1024.0, 0, 'f', 0)
                     .arg(median(size, QStringLiteral("grid documents")))
                     .arg(median(size, QStringLiteral("pdf bytes")) / 1024.0, 0, 'f', 0)
                     .arg(median(size, QStringLiteral("xlsx bytes")) / 1024.0, 0, 'f', 0);
    }
    return table;
}

QString JLBenchReport::timesTable() const
{
    QString header = QStringLiteral("| stage |");
    QString rule = QStringLiteral("|---|");
    for (const int size : m_sizes) {
        // Each size gets two columns: its time and that time over the reference road.
        header += QStringLiteral(" %1 | × ref |").arg(size);
        rule += QStringLiteral("---:|---:|");
    }
    if (hasGrowth()) {
        // The growth column names the two largest sizes, for example "800 / 200".
        header += QStringLiteral(" %1 / %2 |").arg(m_sizes.last()).arg(m_sizes.at(m_sizes.size() - 2));
        rule += QStringLiteral("---:|");
    }
    QString table = header + QLatin1Char('\n') + rule + QLatin1Char('\n');
    for (const Stage &stage : referenceStages())
        table += timesRow(stage);
    for (const Stage &stage : roadStages())
        table += timesRow(stage);
    return table;
}

QString JLBenchReport::timesRow(const Stage &stage) const
{
    const QString key = QString::fromLatin1(stage.key);
    QString row = QStringLiteral("| %1 |").arg(QString::fromUtf8(stage.label));
    for (const int size : m_sizes) {
        const double value = median(size, key);
        // Each ratio divides by the reference road of the same size, so a missing reference shows
        // as a dash rather than a number.
        row += QStringLiteral(" %1 | %2 |").arg(milliseconds(value), ratio(value / median(size, referenceKey)));
    }
    if (hasGrowth()) {
        const double value = growth(key);
        // Reference rows are never marked; with sizes 200 and 800 a road stage is bold above 4.5.
        const bool tooSteep = !key.startsWith(QLatin1String("ref ")) && value > growthLimit();
        row += tooSteep ? QStringLiteral(" **%1** |").arg(ratio(value)) : QStringLiteral(" %1 |").arg(ratio(value));
    }
    return row + QLatin1Char('\n');
}

QString JLBenchReport::memoryTable() const
{
    // Each row pairs a label with a function that computes one cell per size, so the header and
    // every row share the same size loop.
    const QList<MemoryRow> rows = {
        {"| project text |", [this](int size) { return mebibytes(textKiB(size)); }},
        {"| resident after start-up |",
         [this](int size) { return mebibytes(median(size, QStringLiteral("resident start"))); }},
        {"| resident after opening (project open; text, document and reader's heap let go) |",
         [this](int size) { return mebibytes(median(size, QStringLiteral("resident after opening"))); }},
        {"| of which the open project (over start-up) |", [this](int size) { return mebibytes(projectKiB(size)); }},
        {"| open project / text size |", [this](int size) { return ratio(projectKiB(size) / textKiB(size)); }},
        {"| resident after File > Open (window, project and preview) |",
         [this](int size) { return mebibytes(median(size, QStringLiteral("resident after File > Open"))); }},
        {"| peak while opening (decipher, reader and project) |",
         [this](int size) { return mebibytes(median(size, QStringLiteral("peak opening"))); }},
        {"| peak while opening / text size |",
         [this](int size) { return ratio(median(size, QStringLiteral("peak opening")) / textKiB(size)); }},
        {"| peak over the whole road |", [this](int size) { return mebibytes(wholeRoadPeakKiB(size)); }},
        {"| peak while opening it again over itself |",
         [this](int size) { return mebibytes(median(size, QStringLiteral("reopen peak"))); }},
    };
    QString header = QStringLiteral("| memory (MiB) |");
    QString rule = QStringLiteral("|---|");
    for (const int size : m_sizes) {
        header += QStringLiteral(" %1 |").arg(size);
        rule += QStringLiteral("---:|");
    }
    QString table = header + QLatin1Char('\n') + rule + QLatin1Char('\n');
    for (const MemoryRow &row : rows) {
        table += QString::fromUtf8(row.label);
        for (const int size : m_sizes)
            table += QStringLiteral(" %1 |").arg(row.value(size));
        table += QLatin1Char('\n');
    }
    return table;
}

QString JLBenchReport::targetsTable() const
{
    // Targets that do not apply return empty strings, and so add no row.
    return QStringLiteral("| target | measured | verdict |\n|---|---|---|\n") + openingTarget() + openingGrowthTarget()
        + growthTarget()
        + timeLimitTarget("preview", QStringLiteral("preview of 200 patchbays built and painted in under 1 s"), 1000.0)
        + previewShareTarget() + timeLimitTarget("pdf", QStringLiteral("PDF of all 200 patchbays in under 5 s"), 5000.0)
        + timeLimitTarget("workbook", QStringLiteral("workbook of 200 patchbays in under 3 s"), 3000.0)
        + residentTarget() + openingPeakTarget();
}

QString JLBenchReport::openingTarget() const
{
    QStringList figures;
    bool met = true;
    for (const int size : m_sizes) {
        // The limit depends on each size: 100 patchbays may take 1.2 × the reference, 200 and more
        // only 1.0 ×; a NaN ratio fails the comparison and so misses the target.
        const double value = median(size, QStringLiteral("opening")) / median(size, referenceKey);
        met = met && value <= (size < targetSize ? smallOpeningLimit : openingLimit);
        figures.append(QStringLiteral("%1: %2 ×").arg(size).arg(ratio(value)));
    }
    return QStringLiteral("| opening at most %1 × the reference road (%2 × below 200 patchbays) | %3 | %4 |\n")
        .arg(ratio(openingLimit), ratio(smallOpeningLimit), figures.join(QStringLiteral(", ")), verdict(met));
}

QString JLBenchReport::openingGrowthTarget() const
{
    if (!hasGrowth())
        return QString();
    // With sizes 200 and 800 the limit is 4.2/4 × 800/200 = 4.2.
    const double limit = openingGrowthAllowance * double(m_sizes.last()) / double(m_sizes.at(m_sizes.size() - 2));
    const double value = growth(QStringLiteral("opening"));
    return QStringLiteral("| opening at %1 at most %2 × its time at %3 | %4 × | %5 |\n")
        .arg(m_sizes.last())
        .arg(ratio(limit))
        .arg(m_sizes.at(m_sizes.size() - 2))
        .arg(ratio(value), verdict(value <= limit));
}

QString JLBenchReport::growthTarget() const
{
    if (!hasGrowth())
        return QString();
    QString worst;
    double worstGrowth = 0.0;
    // Only road stages compete; a NaN growth never beats the running maximum.
    for (const Stage &stage : roadStages()) {
        const double value = growth(QString::fromLatin1(stage.key));
        if (value > worstGrowth) {
            worstGrowth = value;
            worst = QString::fromUtf8(stage.label);
        }
    }
    return QStringLiteral("| every stage at %1 at most %2 × its time at %3 | worst: %4, %5 × | %6 |\n")
        .arg(m_sizes.last())
        .arg(ratio(growthLimit()))
        .arg(m_sizes.at(m_sizes.size() - 2))
        .arg(worst, ratio(worstGrowth), verdict(worstGrowth <= growthLimit()));
}

QString JLBenchReport::timeLimitTarget(const char *key, const QString &what, double limitMilliseconds) const
{
    // Absolute limits are checked at 200 patchbays alone, and only when that size was run.
    if (!m_results.contains(targetSize))
        return QString();
    const double value = median(targetSize, QString::fromLatin1(key));
    // The limit is strict: exactly 1000 ms misses the preview target.
    return QStringLiteral("| %1 | %2 ms | %3 |\n").arg(what, milliseconds(value), verdict(value < limitMilliseconds));
}

QString JLBenchReport::previewShareTarget() const
{
    if (!m_results.contains(targetSize))
        return QString();
    const double share = median(targetSize, QStringLiteral("preview")) / median(targetSize, referenceKey);
    return QStringLiteral("| preview of 200 patchbays at most %1 × the reference road | %2 × | %3 |\n")
        .arg(ratio(previewShareLimit), ratio(share), verdict(share <= previewShareLimit));
}

// What the open project keeps: resident after opening over resident after start-up, for 200 patchbays
// and more (the smaller projects are dwarfed by the program's own start-up heap).
QString JLBenchReport::residentTarget() const
{
    QStringList figures;
    bool met = true;
    for (const int size : m_sizes) {
        // Smaller projects are left out of this target.
        if (size < targetSize)
            continue;
        const double share = projectKiB(size) / textKiB(size);
        met = met && share <= residentLimit;
        figures.append(QStringLiteral("%1: %2 ×").arg(size).arg(ratio(share)));
    }
    // No row at all when no size reaches 200.
    if (figures.isEmpty())
        return QString();
    return QStringLiteral("| open project resident at most %1 × the text (200 patchbays and more) | %2 | %3 |\n")
        .arg(ratio(residentLimit), figures.join(QStringLiteral(", ")), verdict(met));
}

QString JLBenchReport::openingPeakTarget() const
{
    QStringList figures;
    bool met = true;
    for (const int size : m_sizes) {
        if (size < targetSize)
            continue;
        // The peak is measured in KiB, like the text, so the ratio has no unit.
        const double share = median(size, QStringLiteral("peak opening")) / textKiB(size);
        met = met && share <= openingPeakLimit;
        figures.append(QStringLiteral("%1: %2 ×").arg(size).arg(ratio(share)));
    }
    if (figures.isEmpty())
        return QString();
    return QStringLiteral("| peak while opening at most %1 × the text (200 patchbays and more) | %2 | %3 |\n")
        .arg(ratio(openingPeakLimit), figures.join(QStringLiteral(", ")), verdict(met));
}

double JLBenchReport::textKiB(int size) const
{
    return median(size, QStringLiteral("plaintext bytes")) / 1024.0;
}

double JLBenchReport::projectKiB(int size) const
{
    // A difference of two medians, not the median of per-run differences.
    return median(size, QStringLiteral("resident after opening")) - median(size, QStringLiteral("resident start"));
}

double JLBenchReport::median(int size, const QString &key) const
{
    // A size not in the map gives a default-constructed JLBenchSamples.
    return m_results.value(size).median(key);
}

// The largest of the stages' peaks: each stage starts its own peak from what is resident.
double JLBenchReport::wholeRoadPeakKiB(int size) const
{
    const JLBenchSamples samples = m_results.value(size);
    // NaN until a peak sample is found, so a size with no peaks shows a dash.
    double peak = std::numeric_limits<double>::quiet_NaN();
    for (const QString &name : samples.names()) {
        if (name.startsWith(QLatin1String("peak ")))
            peak = std::isnan(peak) ? samples.maximum(name) : qMax(peak, samples.maximum(name));
    }
    return peak;
}

double JLBenchReport::growth(const QString &key) const
{
    // The largest size over the next largest; with two sizes, the only pair.
    return median(m_sizes.last(), key) / median(m_sizes.at(m_sizes.size() - 2), key);
}

double JLBenchReport::growthLimit() const
{
    // Scales the allowance by the size ratio: for 200 and 800 this gives 1.125 × 4 = 4.5.
    return growthAllowance * double(m_sizes.last()) / double(m_sizes.at(m_sizes.size() - 2));
}

bool JLBenchReport::hasGrowth() const
{
    return m_sizes.size() >= 2;
}

const QList<JLBenchReport::Stage> &JLBenchReport::referenceStages()
{
    // The keys are the sample names that JLBenchReference::measure adds.
    static const QList<Stage> stages = {
        {"ref openssl", "reference: openssl enc -d"},
        {"ref xmllint text", "reference: xmllint --noout, text"},
        {"ref xmllint grids", "reference: xmllint --noout, grid documents"},
        {"ref road", "**reference road**"},
    };
    return stages;
}

const QList<JLBenchReport::Stage> &JLBenchReport::roadStages()
{
    // The keys must match the sample names that the road records; a key that was never recorded
    // shows as missing.
    static const QList<Stage> stages = {
        {"decipher", "decipher (file to text)"},
        {"parse", "read into a project"},
        {"opening", "**opening** (decipher + read)"},
        {"dom", "for comparison: DOM parse of the whole text"},
        {"cold opening", "opening, once in a fresh process"},
        {"window open", "File > Open in the preview window"},
        {"preview build", "preview: build the items"},
        {"preview paint", "preview: paint all of it at 96 dpi"},
        {"preview", "**preview** (build + paint)"},
        {"print preview", "print dialog: open and paginate its preview"},
        {"pdf", "**PDF of all patchbays** (paginate, paint, write)"},
        {"workbook", "**workbook** (.xlsx of all patchbays)"},
    };
    return stages;
}

QString JLBenchReport::milliseconds(double value)
{
    if (std::isnan(value))
        return QStringLiteral("–");
    // One decimal below 100 ms and none above: 12.34 gives "12.3", 1234.4 gives "1234".
    return QString::number(value, 'f', value < 100.0 ? 1 : 0);
}

QString JLBenchReport::ratio(double value)
{
    // A division by zero gives infinity, and 0/0 gives NaN; both show as a dash.
    return std::isfinite(value) ? QString::number(value, 'f', 2) : QStringLiteral("–");
}

QString JLBenchReport::verdict(bool met)
{
    // Bold marks a missed target in the Markdown.
    return met ? QStringLiteral("met") : QStringLiteral("**missed**");
}
