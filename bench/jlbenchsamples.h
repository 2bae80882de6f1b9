// Named series of measured values (milliseconds, or kibibytes for memory), kept in the order they were
// first added, with their medians. A child process hands its series to the parent as plain text lines.
#ifndef JLBENCHSAMPLES_H
#define JLBENCHSAMPLES_H

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class JLBenchSamples
{
public:
    void add(const QString &name, double value);
    void merge(const JLBenchSamples &other);

    bool contains(const QString &name) const;
    QList<double> values(const QString &name) const;
    // NaN when the series is empty or unknown.
    double median(const QString &name) const;
    double maximum(const QString &name) const;
    QStringList names() const;

    // One line per series: its name, a tab, then the values separated by blanks.
    QString toText() const;
    static JLBenchSamples fromText(const QString &text);

private:
    QStringList m_order;
    QMap<QString, QList<double>> m_values;
};

#endif // JLBENCHSAMPLES_H
