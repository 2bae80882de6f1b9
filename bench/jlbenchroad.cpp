#include "jlbenchroad.h"

#include "dialogprojectpreview.h"
#include "jlbenchmemory.h"
#include "jlcryptography.h"
#include "jljackloomproject.h"
#include "jlplatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QEvent>
#include <QFileInfo>

#include <memory>
#include <utility>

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

// Opening as the model does it, without a window: the cipher, then the reader building the project,
// the text handed over as the window hands it. The first opening also gives the peak and what stays
// resident while the project is open. A DOM parse of the whole text is timed too, for comparison with
// the reader, which parses the text in pieces; it is no part of the road, so its peak is not kept.
void JLBenchRoad::timeOpening(JLBenchSamples &samples)
{
    for (int repetition = 0; repetition < m_repetitions; ++repetition) {
        const Clock::time_point start = Clock::now();
        QString text = JLCryptography::decryptFile(m_projectPath, m_settings);
        const Clock::time_point deciphered = Clock::now();
        const qint64 textBytes = text.toUtf8().size();
        QString errorMessage;
        int errorLine = 0;
        int errorColumn = 0;
        auto project
            = std::make_unique<JLJackloomProject>(m_settings, std::move(text), &errorMessage, &errorLine, &errorColumn);
        const Clock::time_point opened = Clock::now();
        if (!errorMessage.isNull() || textBytes == 0) {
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
            deleteDeferred();
            samples.add(QStringLiteral("plaintext bytes"), double(textBytes));
            samples.add(QStringLiteral("patchbays"), double(project->listPatchbays().size()));
            samples.add(QStringLiteral("resident after opening"), double(JLBenchMemory::residentKiB()));
            recordPeak(QStringLiteral("opening"), samples);
        }
        project.reset();
        deleteDeferred();

        const QString again = JLCryptography::decryptFile(m_projectPath, m_settings);
        QDomDocument document;
        const Clock::time_point domStart = Clock::now();
        document.setContent(again, false);
        samples.add(QStringLiteral("dom"), milliseconds(domStart, Clock::now()));
    }
    // The comparison's heap goes back as the road's own does, so the stages after it start clean.
    JLPlatform::releaseFreeMemory();
    JLBenchMemory::resetPeak();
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
