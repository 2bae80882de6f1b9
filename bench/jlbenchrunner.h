// The whole benchmark as run from the command line: generates one project per size, times the
// reference road on each in this process and the program's road in child processes (so that each
// project's memory peak is its own), then prints the report. Progress goes to stderr, the
// report to stdout.
#ifndef JLBENCHRUNNER_H
#define JLBENCHRUNNER_H

#include "jlbenchsamples.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class JLJackloomSettings;

class JLBenchRunner
{
public:
    struct Options
    {
        QList<int> sizes {50, 200, 800};
        int repetitions = 5;
        quint32 seed = 20251216;
        QString folder; // where projects and outputs go; a temporary folder when empty
    };

    JLBenchRunner(JLJackloomSettings *settings, const Options &options);

    // The process exit code: 0 when every size was measured, whatever the targets say.
    int run();

private:
    bool measureSize(int size, const QString &folder, JLBenchSamples &samples);
    bool generate(int size, const QString &path, JLBenchSamples &samples);
    bool measureReference(const QString &projectPath, const QString &folder, JLBenchSamples &samples);
    bool measureRoad(const QString &projectPath, const QString &folder, JLBenchSamples &samples);
    bool runChild(const QString &projectPath, const QString &folder, int repetitions, JLBenchSamples &samples);
    static bool isMemorySample(const QString &name);
    static void reportChildOutput(const QByteArray &errors);
    static void progress(const QString &message);

    JLJackloomSettings *m_settings;
    Options m_options;
};

#endif // JLBENCHRUNNER_H
