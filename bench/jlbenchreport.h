// The benchmark's report as Markdown: the machine, the projects, a table of median times per stage and
// project size with each time's ratio to the reference road on the same file and its growth between
// the two largest sizes, the memory peaks, and whether each target is met.
#ifndef JLBENCHREPORT_H
#define JLBENCHREPORT_H

#include "jlbenchsamples.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class JLBenchReport
{
public:
    JLBenchReport(const QMap<int, JLBenchSamples> &results, int repetitions, quint32 seed);

    QString text() const;
    static QString machineDescription();

private:
    struct Stage
    {
        const char *key;
        const char *label;
    };
    struct MemoryRow
    {
        const char *label;
        std::function<QString(int)> value;
    };

    QString projectsTable() const;
    QString timesTable() const;
    QString timesRow(const Stage &stage) const;
    QString memoryTable() const;
    QString targetsTable() const;
    QString openingTarget() const;
    QString growthTarget() const;
    QString openingGrowthTarget() const;
    QString timeLimitTarget(const char *key, const QString &what, double limitMilliseconds) const;
    QString previewShareTarget() const;
    QString residentTarget() const;
    QString openingPeakTarget() const;

    double median(int size, const QString &key) const;
    double wholeRoadPeakKiB(int size) const;
    double textKiB(int size) const;
    double projectKiB(int size) const;
    double growth(const QString &key) const;
    double growthLimit() const;
    bool hasGrowth() const;

    static const QList<Stage> &referenceStages();
    static const QList<Stage> &roadStages();
    static QString milliseconds(double value);
    static QString ratio(double value);
    static QString verdict(bool met);

    QMap<int, JLBenchSamples> m_results;
    QList<int> m_sizes; // ascending
    int m_repetitions;
    quint32 m_seed;
};

#endif // JLBENCHREPORT_H
