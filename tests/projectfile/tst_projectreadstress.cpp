// The reader parses and reads the patchbays on worker threads. A mixed project of 80 patchbays is read
// 50 times on every core, and each time every field of its records must match one read on a single
// core: a race between the workers would show as a record that differs or a crash (run it under the
// sanitizer build too). The reads come a few to a row, so that no function runs long under the sanitizers.
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbaydata.h"
#include "jlpatchbayproperties.h"
#include "jltestgeneratedproject.h"
#include "jltestisolatedhome.h"
#include "projectfiletesthelpers.h"

#include <QTest>
#include <QThread>

#include <sched.h>

#include <memory>

using namespace ProjectFileTest;

class TestProjectReadStress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readOnOneCoreAlone();
    void parallelReadsMatchOneCore_data();
    void parallelReadsMatchOneCore();

private:
    QByteArray readOnOneCore(const QString &text);

    static constexpr int m_patchbays = 80;
    JLTest::IsolatedHome m_home;
    JLJackloomSettings *m_settings = nullptr;
    QString m_text;
    QByteArray m_reference;
};

void TestProjectReadStress::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_settings = readerSettings(m_home);
    if (QThread::idealThreadCount() < 2)
        QSKIP("One core only: nothing runs in parallel here.");
    m_text = JLTest::generatedProjectText(m_settings, 20251216, m_patchbays);
}

// Qt counts the cores this thread may run on, so with one allowed the reader works alone.
QByteArray TestProjectReadStress::readOnOneCore(const QString &text)
{
    cpu_set_t all;
    if (sched_getaffinity(0, sizeof(all), &all) != 0)
        return QByteArray();
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof(one), &one) != 0)
        return QByteArray();
    const bool alone = QThread::idealThreadCount() == 1;
    const LoadedProject loaded = loadText(m_settings, text);
    sched_setaffinity(0, sizeof(all), &all);
    return alone ? recordFields(loaded) : QByteArray();
}

void TestProjectReadStress::readOnOneCoreAlone()
{
    m_reference = readOnOneCore(m_text);
    QVERIFY2(!m_reference.isEmpty(), "the reference read did not run on one core");
}

void TestProjectReadStress::parallelReadsMatchOneCore_data()
{
    // Fewer reads where a slow build must finish in time (JL_STRESS_READS); 50 otherwise.
    const int asked = qEnvironmentVariableIntValue("JL_STRESS_READS");
    const int reads = asked > 0 ? asked : 50;
    constexpr int readsPerRow = 3;
    QTest::addColumn<int>("count");
    for (int first = 1; first <= reads; first += readsPerRow) {
        const int count = qMin(readsPerRow, reads - first + 1);
        QTest::addRow("reads %d-%d", first, first + count - 1) << count;
    }
}

void TestProjectReadStress::parallelReadsMatchOneCore()
{
    QFETCH(int, count);
    if (m_reference.isEmpty())
        QSKIP("No reference read to compare with.");
    for (int read = 0; read < count; ++read) {
        const LoadedProject loaded = loadText(m_settings, m_text);
        QCOMPARE(loaded.patchbays.size(), size_t(m_patchbays));
        QVERIFY2(recordFields(loaded) == m_reference, qPrintable(QStringLiteral("read %1").arg(read + 1)));
    }
}

QTEST_MAIN(TestProjectReadStress)
#include "tst_projectreadstress.moc"
