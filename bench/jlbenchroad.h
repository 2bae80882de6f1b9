// The program's own road on one project file, each stage timed several times in this process:
// deciphering, reading into a project, the preview window opening the file, rebuilding and painting the
// whole preview, the print dialog's preview and Save to PDF of every patchbay, and the workbook export.
// The windows are driven as a user would drive them (JLBenchDialogDriver answers the dialogs).
//
// Times are in milliseconds, memory in kibibytes; each stage also records the peak resident memory
// it reached. Meant to run alone in a process of its own, so the peaks of two files never mix.
#ifndef JLBENCHROAD_H
#define JLBENCHROAD_H

#include "jlbenchdialogdriver.h"
#include "jlbenchsamples.h"

#include <QString>
#include <QStringList>

#include <chrono>

class DialogProjectPreview;
class JLJackloomSettings;

class JLBenchRoad
{
public:
    JLBenchRoad(JLJackloomSettings *settings, const QString &projectPath, const QString &outputFolder, int repetitions);

    JLBenchSamples run();
    // What went wrong on the way (a message box, a file not written); empty after a clean run.
    QStringList problems() const;

private:
    using Clock = std::chrono::steady_clock;

    void timeOpening(JLBenchSamples &samples);
    void timeWindowOpen(DialogProjectPreview &window, JLBenchSamples &samples);
    void timePreview(DialogProjectPreview &window, JLBenchSamples &samples);
    double rebuildPreview(DialogProjectPreview &window);
    double paintWholePreview(DialogProjectPreview &window);
    void timePrintToPdf(DialogProjectPreview &window, JLBenchSamples &samples);
    void timeWorkbook(DialogProjectPreview &window, JLBenchSamples &samples);
    void recordOutput(const QString &path, const QString &name, JLBenchSamples &samples);
    void recordPeak(const QString &stage, JLBenchSamples &samples);
    QString outputPath(const QString &stage, int repetition, const QString &suffix) const;

    static double milliseconds(Clock::time_point from, Clock::time_point to);
    static void deleteDeferred();

    JLJackloomSettings *m_settings;
    QString m_projectPath;
    QString m_outputFolder;
    int m_repetitions;
    JLBenchDialogDriver m_driver;
    QStringList m_problems;
};

#endif // JLBENCHROAD_H
