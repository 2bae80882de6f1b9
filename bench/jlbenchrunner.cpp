#include "jlbenchrunner.h"

#include "jlbenchprojectgenerator.h"
#include "jlbenchreference.h"
#include "jlbenchreport.h"
#include "jljackloomsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Enough of a child's warnings to see what they are about.
constexpr int shownWarningLines = 8;

} // namespace

JLBenchRunner::JLBenchRunner(JLJackloomSettings *settings, const Options &options)
    : m_settings(settings)
    , m_options(options)
{ }

int JLBenchRunner::run()
{
    if (QLatin1String(JACKLOOM_BENCH_BUILD_TYPE) == QLatin1String("Debug"))
        progress(QStringLiteral("This is a Debug build: its times say little about the program. Configure with "
                                "-DCMAKE_BUILD_TYPE=RelWithDebInfo or Release."));
    QTemporaryDir temporary;
    const QString root = m_options.folder.isEmpty() ? temporary.path() : m_options.folder;
    if (root.isEmpty() || !QDir().mkpath(root)) {
        progress(QStringLiteral("Cannot create a working folder."));
        return 1;
    }
    QMap<int, JLBenchSamples> results;
    for (const int size : std::as_const(m_options.sizes)) {
        const QString folder = QDir(root).filePath(QStringLiteral("n%1").arg(size));
        JLBenchSamples samples;
        if (!QDir().mkpath(folder) || !measureSize(size, folder, samples))
            return 1;
        results.insert(size, samples);
    }
    const JLBenchReport report(results, m_options.repetitions, m_options.seed);
    QTextStream(stdout) << report.text();
    return 0;
}

// Every sample, not only the medians, stays beside the project for a closer look.
bool JLBenchRunner::measureSize(int size, const QString &folder, JLBenchSamples &samples)
{
    const QString projectPath = QDir(folder).filePath(QStringLiteral("bench-%1.jlpx").arg(size));
    if (!generate(size, projectPath, samples) || !measureReference(projectPath, folder, samples)
        || !measureRoad(projectPath, folder, samples))
        return false;
    QFile file(QDir(folder).filePath(QStringLiteral("samples.txt")));
    if (file.open(QIODevice::WriteOnly))
        file.write(samples.toText().toUtf8());
    return true;
}

bool JLBenchRunner::generate(int size, const QString &path, JLBenchSamples &samples)
{
    progress(QStringLiteral("Writing a project of %1 patchbays...").arg(size));
    const JLBenchProjectGenerator generator(m_settings, m_options.seed);
    const qint64 textBytes = generator.writeProject(size, path);
    if (textBytes < 0) {
        progress(QStringLiteral("Could not write %1").arg(path));
        return false;
    }
    samples.add(QStringLiteral("file bytes"), double(QFileInfo(path).size()));
    return true;
}

bool JLBenchRunner::measureReference(const QString &projectPath, const QString &folder, JLBenchSamples &samples)
{
    progress(QStringLiteral("  reference road (openssl, xmllint)..."));
    JLBenchReference reference(m_settings->getDecryptionKey().toHex(),
                               QDir(folder).filePath(QStringLiteral("reference")));
    if (!reference.prepare(projectPath) || !reference.measure(m_options.repetitions, samples)) {
        progress(reference.error());
        return false;
    }
    samples.add(QStringLiteral("grid documents"), reference.gridDocumentCount());
    return true;
}

// The child is this program again, measuring one file and writing its samples to stdout. Memory is
// measured in a child that takes the road once: opening the same file again and again grows the heap,
// so only a first pass shows what one project needs. The times come from a second child.
bool JLBenchRunner::measureRoad(const QString &projectPath, const QString &folder, JLBenchSamples &samples)
{
    progress(QStringLiteral("  program road once, for its memory..."));
    JLBenchSamples once;
    if (!runChild(projectPath, folder, 1, once))
        return false;
    progress(QStringLiteral("  program road %1 times (open, preview, PDF, workbook)...").arg(m_options.repetitions));
    JLBenchSamples repeated;
    if (!runChild(projectPath, folder, m_options.repetitions, repeated))
        return false;
    for (const QString &name : once.names()) {
        if (isMemorySample(name))
            samples.add(name, once.values(name).value(0));
    }
    // A user opens a project once, in a process whose heap has not grown yet: the slowest of the runs.
    samples.add(QStringLiteral("cold opening"), once.median(QStringLiteral("opening")));
    for (const QString &name : repeated.names()) {
        if (!isMemorySample(name)) {
            for (const double value : repeated.values(name))
                samples.add(name, value);
        }
    }
    return true;
}

bool JLBenchRunner::runChild(const QString &projectPath, const QString &folder, int repetitions,
                             JLBenchSamples &samples)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), projectPath, QStringLiteral("--folder"), folder,
                 QStringLiteral("--repetitions"), QString::number(repetitions)});
    const bool finished = child.waitForFinished(-1);
    const QByteArray errors = child.readAllStandardError();
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        progress(QStringLiteral("The measuring process failed:"));
        progress(QString::fromLocal8Bit(errors));
        return false;
    }
    reportChildOutput(errors);
    progress(QStringLiteral("    done in %1 s").arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    samples = JLBenchSamples::fromText(QString::fromUtf8(child.readAllStandardOutput()));
    return true;
}

// The peaks of each stage and what was resident at the start; the peak while opening over an open
// project needs a second opening, so it comes from the repeated road.
bool JLBenchRunner::isMemorySample(const QString &name)
{
    return name.startsWith(QLatin1String("peak ")) || name == QLatin1String("resident start");
}

// Warnings on the road are worth a look, but thousands of the same line are not.
void JLBenchRunner::reportChildOutput(const QByteArray &errors)
{
    QStringList distinct;
    const QList<QByteArray> lines = errors.split('\n');
    for (const QByteArray &line : lines) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (!text.isEmpty() && !distinct.contains(text))
            distinct.append(text);
    }
    if (distinct.isEmpty())
        return;
    progress(QStringLiteral("    the road wrote %1 warning lines (%2 distinct), among them:")
                 .arg(lines.size() - 1)
                 .arg(distinct.size()));
    for (const QString &text : distinct.mid(0, shownWarningLines))
        progress(QStringLiteral("      ") + text);
}

void JLBenchRunner::progress(const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}
