#include "jlbenchroad.h"

#include "dialogprojectpreview.h"
#include "jlbenchmemory.h"
#include "jlcryptography.h"
#include "jljackloomproject.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QEvent>
#include <QFileInfo>

#include <memory>

JLBenchRoad::JLBenchRoad(JLJackloomSettings *settings, const QString &projectPath, const QString &outputFolder,
                         int repetitions)
    : m_settings(settings)
    , m_projectPath(projectPath)
    , m_outputFolder(outputFolder)
    , m_repetitions(qMax(1, repetitions))
{ }

JLBenchSamples JLBenchRoad::run()
{
    JLBenchSamples samples;
    samples.add(QStringLiteral("resident start"), double(JLBenchMemory::residentKiB()));
    JLBenchMemory::resetPeak();
    timeOpening(samples);
    recordPeak(QStringLiteral("opening"), samples);

    char programName[] = "jackloom-bench";
    char *arguments[] = {programName, nullptr};
    DialogProjectPreview window(m_settings, nullptr, 1, arguments);
    window.show();
    QCoreApplication::processEvents();
    recordPeak(QStringLiteral("window"), samples);

    timeWindowOpen(window, samples);
    timePreview(window, samples);
    recordPeak(QStringLiteral("preview"), samples);
    timePrintToPdf(window, samples);
    recordPeak(QStringLiteral("pdf"), samples);
    timeWorkbook(window, samples);
    recordPeak(QStringLiteral("workbook"), samples);
    m_problems += m_driver.messages();
    return samples;
}

QStringList JLBenchRoad::problems() const
{
    return m_problems;
}

// Opening as the model does it, without a window: the cipher, then the reader building the project.
// The DOM parse alone is timed too, to show how much of the reading it accounts for.
void JLBenchRoad::timeOpening(JLBenchSamples &samples)
{
    for (int repetition = 0; repetition < m_repetitions; ++repetition) {
        const Clock::time_point start = Clock::now();
        const QString text = JLCryptography::decryptFile(m_projectPath, m_settings);
        const Clock::time_point deciphered = Clock::now();
        QString errorMessage;
        int errorLine = 0;
        int errorColumn = 0;
        auto project = std::make_unique<JLJackloomProject>(m_settings, text, &errorMessage, &errorLine, &errorColumn);
        const Clock::time_point opened = Clock::now();
        if (!errorMessage.isNull() || text.isEmpty()) {
            m_problems.append(QStringLiteral("The project did not open: %1:%2: %3")
                                  .arg(errorLine)
                                  .arg(errorColumn)
                                  .arg(errorMessage));
            return;
        }
        samples.add(QStringLiteral("decipher"), milliseconds(start, deciphered));
        samples.add(QStringLiteral("parse"), milliseconds(deciphered, opened));
        samples.add(QStringLiteral("opening"), milliseconds(start, opened));
        if (repetition == 0) {
            samples.add(QStringLiteral("plaintext bytes"), double(text.toUtf8().size()));
            samples.add(QStringLiteral("patchbays"), double(project->listPatchbays().size()));
        }
        project.reset();
        deleteDeferred();

        QDomDocument document;
        const Clock::time_point domStart = Clock::now();
        document.setContent(text, false);
        samples.add(QStringLiteral("dom"), milliseconds(domStart, Clock::now()));
    }
}

double JLBenchRoad::milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Replaced projects and removed patchbays go with deleteLater; let them go now, between two runs.
void JLBenchRoad::deleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void JLBenchRoad::recordPeak(const QString &stage, JLBenchSamples &samples)
{
    samples.add(QStringLiteral("peak ") + stage, double(JLBenchMemory::peakKiB()));
    JLBenchMemory::resetPeak();
}

QString JLBenchRoad::outputPath(const QString &stage, int repetition, const QString &suffix) const
{
    return QDir(m_outputFolder)
        .filePath(QStringLiteral("%1-%2-%3.%4")
                      .arg(QFileInfo(m_projectPath).completeBaseName(), stage)
                      .arg(repetition)
                      .arg(suffix));
}

// Keeps the size of what was written and removes it, so that long runs do not fill the disk.
void JLBenchRoad::recordOutput(const QString &path, const QString &name, JLBenchSamples &samples)
{
    const QFileInfo file(path);
    if (!file.exists() || file.size() == 0) {
        m_problems.append(QStringLiteral("Nothing was written to %1").arg(path));
        return;
    }
    samples.add(name, double(file.size()));
    QFile::remove(path);
}
