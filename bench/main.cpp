// jackloom-bench: times the viewer's main road on large generated projects. See bench/CMakeLists.txt
// for how to run it; --help lists the options. With --child it measures one file and writes its
// samples to stdout (the parent runs it so, once per project).
#include "application.h"
#include "jlbenchroad.h"
#include "jlbenchrunner.h"
#include "jljackloomsettings.h"

#include <QCommandLineParser>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Splits on commas, skips empty parts and trims each part. A single non-number or value below 1
// rejects the whole list as empty, which main then reports. The result is sorted ascending with
// duplicates kept, so "800, 50" gives 50, 800.
QList<int> parseSizes(const QString &text)
{
    QList<int> sizes;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size < 1)
            return {};
        sizes.append(size);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// The --child value is the project file to measure. Samples go to stdout even when problems
// occurred, but the exit code is then 1, which the parent's runChild counts as a failed
// measurement.
int runChild(JLJackloomSettings *settings, const QCommandLineParser &parser, int repetitions)
{
    JLBenchRoad road(settings, parser.value(QStringLiteral("child")), parser.value(QStringLiteral("folder")),
                     repetitions);
    const JLBenchSamples samples = road.run();
    QTextStream(stdout) << samples.toText();
    for (const QString &problem : road.problems())
        std::fprintf(stderr, "problem: %s\n", problem.toLocal8Bit().constData());
    return road.problems().isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is chosen only when the caller has not picked one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never read or write the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    // Complete before the application object exists and destroyed after it, as the viewer needs.
    JLJackloomSettings settingsObject(QString(), true);
    JLJackloomSettings *settings = &settingsObject;
    // The application object takes the same settings, which outlive it because settingsObject is
    // declared first.
    Application application(argc, argv, settings);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times opening, preview, print to PDF and the workbook export "
                                                    "of large generated projects."));
    parser.addHelpOption();
    // Default-constructed options supply the rounds, repetitions and seed that --help shows, so
    // those stay in step with JLBenchRunner::Options.
    const JLBenchRunner::Options defaults;
    parser.addOptions({
        {QStringLiteral("sizes"), QStringLiteral("Patchbays per project, comma separated."), QStringLiteral("list"),
         QStringLiteral("50,200,800")},
        {QStringLiteral("rounds"), QStringLiteral("Timing rounds, each over every size in turn."),
         QStringLiteral("count"), QString::number(defaults.rounds)},
        {QStringLiteral("repetitions"),
         QStringLiteral("Runs of every stage in one round; the median of all rounds' runs counts."),
         QStringLiteral("count"), QString::number(defaults.repetitions)},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated projects."), QStringLiteral("number"),
         QString::number(defaults.seed)},
        {QStringLiteral("folder"), QStringLiteral("Keep projects and outputs in this folder."), QStringLiteral("path")},
        {QStringLiteral("child"), QStringLiteral("Measure this one project file (used by the benchmark itself)."),
         QStringLiteral("file")},
    });
    parser.process(application);

    // toInt yields 0 for text that is not a number, so such input fails the check below just as a
    // zero would.
    const int repetitions = parser.value(QStringLiteral("repetitions")).toInt();
    if (repetitions < 1) {
        std::fprintf(stderr, "--repetitions takes a count of 1 or more.\n");
        return 2;
    }
    // Child mode is decided before --rounds is read, so a child needs only a valid repetitions
    // count.
    if (parser.isSet(QStringLiteral("child")))
        return runChild(settings, parser, repetitions);
    const int rounds = parser.value(QStringLiteral("rounds")).toInt();
    if (rounds < 1) {
        std::fprintf(stderr, "--rounds takes a count of 1 or more.\n");
        return 2;
    }

    JLBenchRunner::Options options;
    options.sizes = parseSizes(parser.value(QStringLiteral("sizes")));
    options.rounds = rounds;
    options.repetitions = repetitions;
    options.seed = parser.value(QStringLiteral("seed")).toUInt();
    options.folder = parser.value(QStringLiteral("folder"));
    // Sizes are checked only after every option is filled in. An empty list means parseSizes
    // rejected the text.
    if (options.sizes.isEmpty()) {
        std::fprintf(stderr, "--sizes takes positive numbers separated by commas.\n");
        return 2;
    }
    // The runner's result becomes the process exit code: 0 once every size was measured, and 1 on
    // the first failure.
    return JLBenchRunner(settings, options).run();
}
