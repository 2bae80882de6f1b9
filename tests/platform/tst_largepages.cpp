// The restart on transparent huge pages: when it is useful, how the tunables text is built, and what a
// started program really gets.
#include "jllargepages.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#if defined(Q_OS_LINUX) && defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

// Each data-driven pair checks one piece on its own: usefulness and tunablesText call the
// library's functions with given text, while startedProgram runs the probe as a child process and
// reads back what a real start left it with.
class TestLargePages : public QObject
{
    Q_OBJECT

private slots:
    void usefulness_data();
    void usefulness();
    void tunablesText_data();
    void tunablesText();
    void startedProgram_data();
    void startedProgram();

private:
    // Works out from the running machine whether the probe should restart, so the expected heap
    // line holds on any kernel and glibc.
    static bool restartExpected(const QByteArray &tunables);
    // Returns the probe's output lines, or a single line starting "probe failed: " followed by its
    // error output.
    static QStringList probe(const QByteArray &tunables, bool setTunables);
};

void TestLargePages::usefulness_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("tunables");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("useful");
    // The kernel file marks the active choice with brackets and ends in a newline; rows give the
    // text as it is read. Only the madvise choice can lead to true here.
    const QByteArray madvise("always [madvise] never\n");
    QTest::newRow("madvise, nothing set") << madvise << QByteArray() << QByteArray("2.36") << true;
    QTest::newRow("madvise, other tunable")
        << madvise << QByteArray("glibc.malloc.check=0") << QByteArray("2.36") << true;
    // Any hugetlb value already in the tunables, one or zero, rules the restart out, so the user's
    // own choice stands.
    QTest::newRow("already asked for") << madvise << QByteArray("glibc.malloc.hugetlb=1") << QByteArray("2.36")
                                       << false;
    QTest::newRow("user turned it off") << madvise << QByteArray("glibc.malloc.hugetlb=0") << QByteArray("2.36")
                                        << false;
    QTest::newRow("always on anyway") << QByteArray("[always] madvise never\n") << QByteArray() << QByteArray("2.36")
                                      << false;
    QTest::newRow("never") << QByteArray("always madvise [never]\n") << QByteArray() << QByteArray("2.36") << false;
    // Empty mode text is what restartExpected passes when the kernel file cannot be opened.
    QTest::newRow("no such file") << QByteArray() << QByteArray() << QByteArray("2.36") << false;
    // Versions compare as numbers: 2.34 gives false, while 2.35 and 3.0 give true; text that is
    // not a version gives false.
    QTest::newRow("glibc without the tunable") << madvise << QByteArray() << QByteArray("2.34") << false;
    QTest::newRow("glibc 2.35") << madvise << QByteArray() << QByteArray("2.35") << true;
    QTest::newRow("glibc 3.0") << madvise << QByteArray() << QByteArray("3.0") << true;
    QTest::newRow("unreadable version") << madvise << QByteArray() << QByteArray("unknown") << false;
}

void TestLargePages::usefulness()
{
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, tunables);
    QFETCH(QByteArray, version);
    QFETCH(bool, useful);
    // The version goes in as a C string, the form gnu_get_libc_version returns.
    QCOMPARE(JLLargePages::isUseful(mode, tunables, version.constData()), useful);
}

void TestLargePages::tunablesText_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The hugetlb setting is appended last, after a colon; with nothing before it, it stands alone
    // with no leading colon.
    QTest::newRow("none") << QByteArray() << QByteArray("glibc.malloc.hugetlb=1");
    QTest::newRow("one") << QByteArray("glibc.malloc.check=0")
                         << QByteArray("glibc.malloc.check=0:glibc.malloc.hugetlb=1");
    QTest::newRow("two") << QByteArray("glibc.malloc.check=0:glibc.malloc.tcache_count=0")
                         << QByteArray("glibc.malloc.check=0:glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1");
}

void TestLargePages::tunablesText()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QCOMPARE(JLLargePages::tunablesWithLargePages(before), after);
}

bool TestLargePages::restartExpected(const QByteArray &tunables)
{
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    // A file that cannot be opened becomes empty text, which isUseful rejects (see the "no such
    // file" row).
    const QByteArray text = mode.open(QIODevice::ReadOnly) ? mode.readAll() : QByteArray();
    // Uses the running glibc's version, so the expectation follows the machine the checks run on.
    return JLLargePages::isUseful(text, tunables, gnu_get_libc_version());
#else
    // Off Linux, or without glibc, no restart is ever expected.
    Q_UNUSED(tunables);
    return false;
#endif
}

QStringList TestLargePages::probe(const QByteArray &tunables, bool setTunables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables are stripped from the inherited environment so that values from the calling
    // shell cannot leak into a row.
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    environment.remove(QStringLiteral("JACKLOOM_TUNABLES_BEFORE_RESTART"));
    // Set only on request, so the "unset" row leaves the variable absent rather than empty.
    if (setTunables)
        environment.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(tunables));
    QProcess process;
    process.setProcessEnvironment(environment);
    // An argument with a space and one with a non-ASCII character show whether arguments pass
    // through a restart unchanged.
    process.start(QStringLiteral(JL_LARGE_PAGES_PROBE), {QStringLiteral("a b"), QStringLiteral("--x=ü")});
    // Waits up to 30 seconds; a timeout or a non-zero exit becomes one line carrying the error
    // output, which then shows in the failed comparison.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QStringLiteral("probe failed: ") + QString::fromLocal8Bit(process.readAllStandardError())};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestLargePages::startedProgram_data()
{
    QTest::addColumn<QByteArray>("tunables");
    QTest::addColumn<bool>("setTunables");
    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("other tunable") << QByteArray("glibc.malloc.check=0") << true;
    QTest::newRow("user turned it off") << QByteArray("glibc.malloc.hugetlb=0") << true;
    QTest::newRow("user turned it on") << QByteArray("glibc.malloc.hugetlb=1") << true;
}

// A restarted program keeps its arguments, has its heap on huge pages, and hands the user's own
// environment on; a program that needs no restart sees its environment untouched.
void TestLargePages::startedProgram()
{
    QFETCH(QByteArray, tunables);
    QFETCH(bool, setTunables);
    const QStringList lines = probe(tunables, setTunables);
    // Whether or not it restarted, the probe is expected to see the tunables exactly as the row
    // set them and no marker at all.
    const QString now = setTunables ? QString::fromLatin1(tunables) : QStringLiteral("(unset)");
    QStringList expected {QStringLiteral("argument=a b"), QStringLiteral("argument=--x=ü"),
                          QStringLiteral("tunables=") + now, QStringLiteral("marker=(unset)")};
    // Huge pages come either from the restart or from the user's own hugetlb=1. Example: "user
    // turned it off" gives no restart, because the tunable is present, and has no "=1", so "no" is
    // expected.
    bool onHugePages = restartExpected(tunables) || tunables.contains("glibc.malloc.hugetlb=1");
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own allocator serves the heap there, and glibc's setting does not reach it.
    onHugePages = false;
#endif
    expected << QStringLiteral("heap-on-huge-pages=") + QLatin1String(onHugePages ? "yes" : "no");
    QCOMPARE(lines, expected);
}

QTEST_APPLESS_MAIN(TestLargePages)
#include "tst_largepages.moc"
