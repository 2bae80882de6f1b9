// The installer's hand-over to the desktop's opener, with a stand-in xdg-open first on the PATH that
// records its arguments and ends with a chosen exit status.
#include "jlplatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// PATH is pointed at a private folder where installOpener writes a shell script named xdg-open, so
// openWithDesktop can reach only that script.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void openerExitStatusDecides_data();
    void openerExitStatusDecides();
    void noOpenerIsAFailure();

private:
    void installOpener(int exitStatus);
    // The script writes the arguments it got into this file, one per line.
    QString recordPath() const { return m_folder.filePath(QStringLiteral("arguments.txt")); }

    QTemporaryDir m_folder;
    QTemporaryDir m_bin;
};

void TestPlatform::initTestCase()
{
    QVERIFY(m_folder.isValid() && m_bin.isValid());
    // PATH holds nothing but the temporary folder, so with no script installed no opener can be
    // found at all.
    qputenv("PATH", QFile::encodeName(m_bin.path()));
}

void TestPlatform::cleanup()
{
    // Both files are removed after each test so that no row reads an earlier row's record or runs
    // its script.
    QFile::remove(recordPath());
    QFile::remove(QDir(m_bin.path()).filePath(QStringLiteral("xdg-open")));
}

void TestPlatform::installOpener(int exitStatus)
{
    QFile opener(QDir(m_bin.path()).filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // The script prints each argument on its own line into the record, whose path is single-quoted
    // for the shell, then exits with the chosen status.
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(recordPath()) + "'\nexit "
                 + QByteArray::number(exitStatus) + "\n");
    opener.close();
    // Without owner execute permission the script could not be started.
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestPlatform::openerExitStatusDecides_data()
{
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<bool>("opened");
    QTest::newRow("opened") << 0 << true;
    // Any non-zero status counts as not opened.
    QTest::newRow("no program for the file") << 4 << false;
}

// The opener gets the file's absolute path as its only argument; only its success counts as opened.
void TestPlatform::openerExitStatusDecides()
{
    QFETCH(int, exitStatus);
    QFETCH(bool, opened);
    installOpener(exitStatus);
    const QString installer = m_folder.filePath(QStringLiteral("Jackloom Viewer.dmg"));
    QFile file(installer);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A relative path goes in, so the record shows whether it was made absolute.
    const QString relative = QDir::current().relativeFilePath(installer);

    QCOMPARE(JLPlatform::openWithDesktop(relative), opened);
    QFile record(recordPath());
    QVERIFY(record.open(QIODevice::ReadOnly));
    // A single line means exactly one argument arrived; the space in the file name did not split
    // it.
    QCOMPARE(QString::fromUtf8(record.readAll()), QFileInfo(installer).absoluteFilePath() + QLatin1Char('\n'));
}

void TestPlatform::noOpenerIsAFailure()
{
    // There is no xdg-open on PATH here, so the call must return false; the file need not exist.
    QVERIFY(!JLPlatform::openWithDesktop(m_folder.filePath(QStringLiteral("setup.dmg"))));
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
