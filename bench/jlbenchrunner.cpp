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
#include <vector>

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
    std::vector<Project> projects(size_t(m_options.sizes.size()));
    for (size_t index = 0; index < projects.size(); ++index) {
        Project &project = projects[index];
        project.size = m_options.sizes.at(qsizetype(index));
        project.folder = QDir(root).filePath(QStringLiteral("n%1").arg(project.size));
        if (!prepare(project))
            return 1;
    }
    for (int round = 1; round <= m_options.rounds; ++round) {
        progress(QStringLiteral("Timing round %1 of %2:").arg(round).arg(m_options.rounds));
        for (Project &project : projects) {
            if (!measureRound(project))
                return 1;
        }
    }
    // Every sample, not only the medians, stays beside the project for a closer look.
    QMap<int, JLBenchSamples> results;
    for (const Project &project : projects) {
        QFile file(QDir(project.folder).filePath(QStringLiteral("samples.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write(project.samples.toText().toUtf8());
        results.insert(project.size, project.samples);
    }
    const JLBenchReport report(results, m_options.rounds * m_options.repetitions, m_options.seed);
    QTextStream(stdout) << report.text();
    return 0;
}

// The project file, the reference tools' inputs and the memory figures, before any timing round.
bool JLBenchRunner::prepare(Project &project)
{
    project.path = QDir(project.folder).filePath(QStringLiteral("bench-%1.jlpx").arg(project.size));
    if (!QDir().mkpath(project.folder) || !generate(project))
        return false;
    project.reference = std::make_unique<JLBenchReference>(m_settings->getDecryptionKey().toHex(),
                                                           QDir(project.folder).filePath(QStringLiteral("reference")));
    if (!project.reference->prepare(project.path)) {
        progress(project.reference->error());
        return false;
    }
    project.samples.add(QStringLiteral("grid documents"), project.reference->gridDocumentCount());
    return measureMemory(project);
}

bool JLBenchRunner::generate(Project &project)
{
    progress(QStringLiteral("Writing a project of %1 patchbays...").arg(project.size));
    const JLBenchProjectGenerator generator(m_settings, m_options.seed);
    const qint64 textBytes = generator.writeProject(project.size, project.path);
    if (textBytes < 0) {
        progress(QStringLiteral("Could not write %1").arg(project.path));
        return false;
    }
    project.samples.add(QStringLiteral("file bytes"), double(QFileInfo(project.path).size()));
    return true;
}

// Memory is measured in a child that takes the road once: opening the same file again and again grows
// the heap, so only a first pass shows what one project needs. A user opens a project once, in a
// process whose heap has not grown yet, so its opening time is kept too, as the cold opening.
bool JLBenchRunner::measureMemory(Project &project)
{
    progress(QStringLiteral("  program road once, for its memory..."));
    JLBenchSamples once;
    if (!runChild(project, 1, once))
        return false;
    for (const QString &name : once.names()) {
        if (isMemorySample(name))
            project.samples.add(name, once.values(name).value(0));
    }
    project.samples.add(QStringLiteral("cold opening"), once.median(QStringLiteral("opening")));
    return true;
}

// One round on one project: the reference road and the program's road, each a few times.
bool JLBenchRunner::measureRound(Project &project)
{
    progress(QStringLiteral("  %1 patchbays: reference road (openssl, xmllint)...").arg(project.size));
    if (!project.reference->measure(m_options.repetitions, project.samples)) {
        progress(project.reference->error());
        return false;
    }
    progress(QStringLiteral("  %1 patchbays: program road %2 times (open, preview, PDF, workbook)...")
                 .arg(project.size)
                 .arg(m_options.repetitions));
    JLBenchSamples repeated;
    if (!runChild(project, m_options.repetitions, repeated))
        return false;
    // Its memory peaks are those of a grown heap; the figures of the single road stand.
    for (const QString &name : repeated.names()) {
        if (!isMemorySample(name)) {
            for (const double value : repeated.values(name))
                project.samples.add(name, value);
        }
    }
    return true;
}

bool JLBenchRunner::runChild(const Project &project, int repetitions, JLBenchSamples &samples)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), project.path, QStringLiteral("--folder"), project.folder,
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

// The peaks of each stage and what was resident at the start and after opening; the peak while opening
// over an open project needs a second opening, so it comes from the repeated road.
bool JLBenchRunner::isMemorySample(const QString &name)
{
    return name.startsWith(QLatin1String("peak ")) || name.startsWith(QLatin1String("resident "));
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
