// The whole benchmark as run from the command line: generates one project per size, times the
// reference road on each in this process and the program's road in child processes (so that each
// project's memory peak is its own), then prints the report. Progress goes to stderr, the
// report to stdout.
//
// The timing runs come in rounds, each of which takes every size in turn, so a slow spell of the
// machine falls on all sizes alike instead of on whichever size happened to be measured then.
#ifndef JLBENCHRUNNER_H
#define JLBENCHRUNNER_H

#include "jlbenchreference.h"
#include "jlbenchsamples.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class JLJackloomSettings;

class JLBenchRunner
{
public:
    struct Options
    {
        QList<int> sizes {50, 200, 800};
        int rounds = 2; // timing rounds over all sizes
        int repetitions = 3; // runs of every stage in one round
        quint32 seed = 20251216;
        QString folder; // where projects and outputs go; a temporary folder when empty
    };

    JLBenchRunner(JLJackloomSettings *settings, const Options &options);

    // The process exit code: 0 when every size was measured, whatever the targets say.
    int run();

private:
    // One project and what is measured on it.
    struct Project
    {
        int size = 0;
        QString folder;
        QString path;
        std::unique_ptr<JLBenchReference> reference;
        JLBenchSamples samples;
    };

    bool prepare(Project &project);
    bool generate(Project &project);
    bool measureMemory(Project &project);
    bool measureRound(Project &project);
    bool runChild(const Project &project, int repetitions, JLBenchSamples &samples);
    static bool isMemorySample(const QString &name);
    static void reportChildOutput(const QByteArray &errors);
    static void progress(const QString &message);

    JLJackloomSettings *m_settings;
    Options m_options;
};

#endif // JLBENCHRUNNER_H
