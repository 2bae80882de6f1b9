/*
 * Runs the combined project file suite, whose shared settings are made once over a temporary home.
 * initTestCase points HOME at a fresh temporary directory and enables the standard-paths test mode
 * before it builds the settings, and cleanupTestCase deletes them. readEncipheredProject enciphers
 * the full fixture with the openssl tool and checks that decryptFile gives back the plain text.
 */
#include "tst_projectfile.h"

#include "jlcryptography.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jltestsupport.h"
#include "projectfiletesthelpers.h"

#include <QStandardPaths>
#include <QTest>

using namespace ProjectFileTest;

void TestProjectFile::initTestCase()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // HOME is changed before the settings object is built, so that anything it resolves against
    // HOME falls inside the temporary directory.
    qputenv("HOME", m_home->path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    m_settings = new JLJackloomSettings(QStringLiteral("test-machine"), true);
    // The grid reader's font rule tests family names against this list; the application object fills it.
    m_settings->listFontFamilies
        = {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

void TestProjectFile::cleanupTestCase()
{
    delete m_settings;
    m_settings = nullptr;
}

void TestProjectFile::readEncipheredProject()
{
    // The hex of the settings' decryption key is passed to openssl as both the key and the IV.
    const QString key = JLTest::hex(m_settings->getDecryptionKey());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.jlpx"));
    bool ok = false;
    QByteArray error;
    JLTest::runProgram(QStringLiteral("openssl"),
                       {QStringLiteral("enc"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"), key,
                        QStringLiteral("-iv"), key, QStringLiteral("-in"),
                        JLTest::dataPath(QStringLiteral("projects/current_full.xml")), QStringLiteral("-out"), path},
                       {}, &ok, &error);
    // A missing openssl tool or a failing run stops the test and shows the tool's error output.
    QVERIFY2(ok, error.constData());

    const QString text = JLCryptography::decryptFile(path, m_settings);
    QCOMPARE(text, readFixture(QStringLiteral("current_full.xml")));
    const LoadedProject project = loadText(m_settings, text);
    QVERIFY(project.valid);
    QCOMPARE(project.properties.projectName, QStringLiteral("Studio A & B"));
    QCOMPARE(project.patchbays.size(), size_t(2));
    QCOMPARE(project.patchbays.at(0)->patchName(), QStringLiteral("Drums <1>"));
}

QTEST_MAIN(TestProjectFile)
