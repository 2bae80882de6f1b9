// The update check against the local HTTPS server: its outcome table, the order of its two requests,
// one result per check on the GUI thread, and a controller destroyed while a request is outstanding.
#include "jljackloomsettings.h"
#include "jljackloomupdatescontroller.h"
#include "jltesthttpsserver.h"
#include "jltestisolatedhome.h"
#include "jltestthreadsend.h"

#include <QThread>
#include <QtTest>

#include <memory>

using Record = JLJackloomServer::JackloomCurrentVersion;

namespace {

// Builds a version document with the given LatestVersion and a fixed download folder and file
// name, which outcomes checks whenever a version was parsed.
QByteArray versionFile(const QByteArray &version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Jackloom><CurrentVersion>"
           "<LatestVersion>"
        + version
        + "</LatestVersion>"
          "<DownloadUrlMac>https://downloads.jackloom.test/viewer/</DownloadUrlMac>"
          "<FilenameMac>JackloomViewer.dmg</FilenameMac>"
          "</CurrentVersion></Jackloom>";
}

} // namespace

// Drives the update controller against the local server: the outcomes table covers versions,
// sizes, nesting and non-XML bodies, and the other tests cover a refused probe and a controller
// destroyed mid-download.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void outcomes_data();
    void outcomes();
    void refusedProbe();
    void destroyedDuringCheck();

private:
    std::unique_ptr<JLJackloomSettings> settings(bool viewer, const QUrl &probe);

    // Declared first, so it goes last: main returns only after the threads that did TLS have ended.
    const JLTest::ThreadsEnd m_threadsEnd;
    JLTest::IsolatedHome m_home;
    JLTest::HttpsServer m_server;
};

void TestUpdateCheck::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Registered under this name so that queued resultReady arguments can be held in a QVariant by
    // the spy and read back with value<Record>().
    qRegisterMetaType<Record>("JackloomCurrentVersion");
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    // "/" is the probe, which the check requests before the version file.
    m_server.setRoute(QStringLiteral("/"), JLTest::HttpRoute::ok("<html>probe</html>", "text/html"));
}

void TestUpdateCheck::init()
{
    // Without this, requestedPaths would still hold requests from earlier tests and the path
    // comparisons would fail.
    m_server.clearRequests();
}

// The server root is the base from which the version file path is derived: "/versionViewer.xml"
// for the viewer and "/version3.xml" otherwise, as the table rows expect.
std::unique_ptr<JLJackloomSettings> TestUpdateCheck::settings(bool viewer, const QUrl &probe)
{
    return std::make_unique<JLJackloomSettings>(QString(), viewer, m_server.url(QString()), probe);
}

void TestUpdateCheck::outcomes_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<QString>("versionPath");
    QTest::addColumn<JLTest::HttpRoute>("versionRoute");
    QTest::addColumn<bool>("isUpdateAvailable");
    QTest::addColumn<QVersionNumber>("latestVersion");
    QTest::addColumn<QString>("message");

    const QString viewerFile = QStringLiteral("/versionViewer.xml");
    const QString readFailed = QStringLiteral("Could not retrieve latest version information from the server.");
    using Route = JLTest::HttpRoute;
    // Rows read against an installed 1.2.0: "equal" gives no update, while "greater" and "smaller"
    // fall on either side of it.
    QTest::newRow("equal") << true << viewerFile << Route::ok(versionFile("1.2.0")) << false << QVersionNumber(1, 2, 0)
                           << QString();
    QTest::newRow("greater") << true << viewerFile << Route::ok(versionFile("1.3.0")) << true << QVersionNumber(1, 3, 0)
                             << QString();
    QTest::newRow("smaller") << true << viewerFile << Route::ok(versionFile("1.1.9")) << false
                             << QVersionNumber(1, 1, 9) << QString();
    // Segments compare as numbers, so 1.10.0 is newer than 1.2.0 even though it sorts lower as a
    // string.
    QTest::newRow("numeric segments") << true << viewerFile << Route::ok(versionFile("1.10.0")) << true
                                      << QVersionNumber(1, 10, 0) << QString();
    // 1.2 counts as equal to 1.2.0, so there is no update, yet latestVersion keeps its two
    // segments.
    QTest::newRow("shorter equal prefix")
        << true << viewerFile << Route::ok(versionFile("1.2")) << false << QVersionNumber(1, 2) << QString();
    // The "-beta" suffix is dropped and 1.3.0 is what gets compared and reported.
    QTest::newRow("suffix") << true << viewerFile << Route::ok(versionFile("1.3.0-beta")) << true
                            << QVersionNumber(1, 3, 0) << QString();
    QTest::newRow("not found") << true << viewerFile << Route::status404() << false << QVersionNumber() << readFailed;
    // 2 << 20 is 2 MiB of padding, far beyond the cap.
    QTest::newRow("oversized") << true << viewerFile << Route::ok(versionFile("1.3.0") + QByteArray(2 << 20, ' '))
                               << false << QVersionNumber() << readFailed;
    // 64 << 10 is 65536 bytes of padding alone, so the whole body is just over 64 KiB and the read
    // fails.
    QTest::newRow("over 64 KiB") << true << viewerFile << Route::ok(versionFile("1.3.0") + QByteArray(64 << 10, ' '))
                                 << false << QVersionNumber() << readFailed;
    // 60 << 10 is 61440 bytes, and with the short document added the body stays under 64 KiB, so
    // it still parses.
    QTest::newRow("large, under 64 KiB") << true << viewerFile
                                         << Route::ok(versionFile("1.3.0") + QByteArray(60 << 10, ' ')) << true
                                         << QVersionNumber(1, 3, 0) << QString();
    // Under the cap, and far beyond what the parser can take in reasonable time.
    const QByteArray deep = QByteArray("<Jackloom>") + QByteArray("<a>").repeated(9000)
        + QByteArray("</a>").repeated(9000) + "</Jackloom>";
    // 11 + 255 * 3 = 776, which is the ten columns of "<Jackloom>" plus 255 three-column "<a>"
    // tags, plus one. The message is appended to the read failure text after a space.
    QTest::newRow("nested too deep") << true << viewerFile << Route::ok(deep) << false << QVersionNumber()
                                     << readFailed
            + QStringLiteral(" Line 1, column %1: elements nested deeper than 256 levels").arg(11 + 255 * 3);
    // Unlike a 404 or an oversized body, a body with no usable version gives no update and no
    // message at all.
    QTest::newRow("not XML") << true << viewerFile << Route::ok("LatestVersion 9.9.9") << false << QVersionNumber()
                             << QString();
    QTest::newRow("no CurrentVersion") << true << viewerFile
                                       << Route::ok("<Jackloom><LatestVersion>9.0</LatestVersion></Jackloom>") << false
                                       << QVersionNumber() << QString();
    // A false viewer flag selects "/version3.xml", and the 3.0.42 file is offered as an update.
    QTest::newRow("full edition") << false << QStringLiteral("/version3.xml") << Route::ok(versionFile("3.0.42"))
                                  << true << QVersionNumber(3, 0, 42) << QString();
}

void TestUpdateCheck::outcomes()
{
    QFETCH(bool, viewer);
    QFETCH(QString, versionPath);
    QFETCH(JLTest::HttpRoute, versionRoute);
    QFETCH(bool, isUpdateAvailable);
    QFETCH(QVersionNumber, latestVersion);
    QFETCH(QString, message);

    // Clears the version route of the previous row, then puts back the probe, which clearRoutes
    // removed as well.
    m_server.clearRoutes();
    m_server.setRoute(QStringLiteral("/"), JLTest::HttpRoute::ok("<html>probe</html>", "text/html"));
    m_server.setRoute(versionPath, versionRoute);
    // The probe URL is the server root, so the probe hits the "/" route.
    const auto s = settings(viewer, m_server.url());
    JLJackloomUpdatesController controller(s.get(), nullptr);
    QThread *resultThread = nullptr;
    connect(&controller, &JLJackloomUpdatesController::resultReady, this,
            [&resultThread] { resultThread = QThread::currentThread(); });
    QSignalSpy results(&controller, &JLJackloomUpdatesController::resultReady);
    // checkForUpdates is a signal on the controller; emitting it starts the check.
    emit controller.checkForUpdates();
    QVERIFY(results.wait(30000));
    // Lets a second queued result arrive, if one is coming, before the count of one is checked.
    QCoreApplication::processEvents();
    QCOMPARE(results.size(), 1);
    QCOMPARE(resultThread, QThread::currentThread());

    const QList<QVariant> result = results.first();
    // resultReady carries, in order, the update flag, the version record and the message.
    const Record record = result.at(1).value<Record>();
    QCOMPARE(result.at(0).toBool(), isUpdateAvailable);
    QCOMPARE(record.latestVersion, latestVersion);
    QCOMPARE(result.at(2).toString(), message);
    // The download folder and file name are checked only when a version was parsed.
    if (!latestVersion.isNull()) {
        QCOMPARE(record.downloadUrl, QUrl(QStringLiteral("https://downloads.jackloom.test/viewer/")));
        QCOMPARE(record.filename, QStringLiteral("JackloomViewer.dmg"));
    }
    // Exactly two requests, probe first and then the version file.
    QCOMPARE(m_server.requestedPaths(), QStringList({QStringLiteral("GET /"), QStringLiteral("GET ") + versionPath}));
}

void TestUpdateCheck::refusedProbe()
{
    // Only the probe URL is refused. The version file is never fetched, which the empty request
    // list below confirms.
    const auto s = settings(true, JLTest::HttpsServer::refusedUrl());
    JLJackloomUpdatesController controller(s.get(), nullptr);
    QSignalSpy results(&controller, &JLJackloomUpdatesController::resultReady);
    emit controller.checkForUpdates();
    QVERIFY(results.wait(30000));
    QCOMPARE(results.first().at(0).toBool(), false);
    QVERIFY(results.first().at(1).value<Record>().latestVersion.isNull());
    QCOMPARE(results.first().at(2).toString(),
             QStringLiteral("Could not check for updates. No Internet connection detected. Error 1"));
    QVERIFY(m_server.requests().isEmpty());
}

// The version file never ends; destroying the controller must return, with nothing delivered.
void TestUpdateCheck::destroyedDuringCheck()
{
    JLTest::HttpRoute stalled = JLTest::HttpRoute::ok(versionFile("9.0.0"));
    stalled.end = JLTest::HttpRoute::BodyEnd::Stall;
    // The server sends the first 20 bytes and then neither ends the body nor closes the
    // connection.
    stalled.stopAfterBytes = 20;
    m_server.setRoute(QStringLiteral("/versionViewer.xml"), stalled);
    const auto s = settings(true, m_server.url());
    auto *controller = new JLJackloomUpdatesController(s.get(), nullptr);
    QSignalSpy results(controller, &JLJackloomUpdatesController::resultReady);
    QSignalSpy requested(&m_server, &JLTest::HttpsServer::requestReceived);
    emit controller->checkForUpdates();
    // Two requests, the probe and the version file, mean the check is now stuck inside the stalled
    // download.
    QTRY_COMPARE_WITH_TIMEOUT(requested.size(), 2, 30000);
    QCOMPARE(results.size(), 0);
    // The test passes only if this delete returns; the spy has already shown that no result
    // arrived.
    delete controller;
}

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
