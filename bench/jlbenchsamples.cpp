/*
 * Keeps named series of doubles, with m_order remembering the order in which names first appeared
 * and m_values holding each series. toText and fromText turn the series into tab-separated text
 * and back, so a child process can hand its series to a parent, which then merges them or reads
 * their medians and maxima.
 */
#include "jlbenchsamples.h"

#include <algorithm>
#include <cmath>
#include <limits>

// A name enters m_order only with its first value, so later values extend its series without
// moving the name.
void JLBenchSamples::add(const QString &name, double value)
{
    if (!m_values.contains(name))
        m_order.append(name);
    m_values[name].append(value);
}

void JLBenchSamples::merge(const JLBenchSamples &other)
{
    for (const QString &name : other.m_order) {
        for (const double value : other.m_values.value(name))
            add(name, value);
    }
}

bool JLBenchSamples::contains(const QString &name) const
{
    return !m_values.value(name).isEmpty();
}

QList<double> JLBenchSamples::values(const QString &name) const
{
    return m_values.value(name);
}

// Sorts a copy, so the stored series keeps the order in which values were added. Example: 5, 1, 3,
// 2 sorts to 1, 2, 3, 5; the size 4 is even and middle is 2, giving (2 + 3) / 2 = 2.5.
double JLBenchSamples::median(const QString &name) const
{
    QList<double> sorted = m_values.value(name);
    if (sorted.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(sorted.begin(), sorted.end());
    const qsizetype middle = sorted.size() / 2;
    return sorted.size() % 2 != 0 ? sorted.at(middle) : (sorted.at(middle - 1) + sorted.at(middle)) / 2.0;
}

double JLBenchSamples::maximum(const QString &name) const
{
    const QList<double> series = m_values.value(name);
    if (series.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    return *std::max_element(series.cbegin(), series.cend());
}

QStringList JLBenchSamples::names() const
{
    return m_order;
}

QString JLBenchSamples::toText() const
{
    QString text;
    for (const QString &name : m_order) {
        QStringList numbers;
        for (const double value : m_values.value(name))
            numbers.append(QString::number(value, 'g', 12));
        text += name + QLatin1Char('\t') + numbers.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

JLBenchSamples JLBenchSamples::fromText(const QString &text)
{
    JLBenchSamples samples;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line with no tab is skipped, and so is one whose tab comes first and would give an
        // empty name.
        if (tab <= 0)
            continue;
        const QString name = line.left(tab);
        for (const QString &number : line.mid(tab + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const double value = number.toDouble(&ok);
            // Values that do not parse, are infinite or are NaN are dropped, and a name whose
            // values all drop never enters the result.
            if (ok && std::isfinite(value))
                samples.add(name, value);
        }
    }
    return samples;
}
