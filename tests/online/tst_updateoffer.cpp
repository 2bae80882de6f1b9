// The preview window's side of updates against the local HTTPS server: the check at construction (none
// without a server), the boxes of its outcomes, the download handed to a recording desktop opener, and the
// About box with and without a server and template store.
#include "dialogabout.h"
#include "dialogjackloomdownload.h"
#include "dialogprojectpreview.h"
#include "jljackloomsettings.h"
#include "jljackloomtemplates.h"
#include "jljackloomupdatescontroller.h"
#include "jlplatform.h"
#include "jltesthttpsserver.h"
#include "jltestisolatedhome.h"
#include "jltestmessageboxanswerer.h"
#include "jltestsupport.h"
#include "jltestthreadsend.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Record = JLJackloomServer::JackloomCurrentVersion;
using JLTest::HttpRoute;

namespace {

// The installer's file name, served under "/dl/" and expected in the Downloads folder of the
// isolated home.
const QString installerName = QStringLiteral("JackloomViewer.dmg");
// 40 KiB of 'i' bytes, compared byte for byte with the downloaded file.
const QByteArray installerBytes = QByteArray(40 * 1024, 'i');

// An empty QUrl gives an empty DownloadUrlMac, for rows that never download anything.
QByteArray versionFile(const QByteArray &version, const QUrl &downloadFolder)
{
    return "<Jackloom><CurrentVersion><LatestVersion>" + version + "</LatestVersion><DownloadUrlMac>"
        + downloadFolder.toEncoded() + "</DownloadUrlMac><FilenameMac>" + installerName.toUtf8()
        + "</FilenameMac></CurrentVersion></Jackloom>";
}

// Takes the URLs that QDesktopServices hands to the https handler, so the tests can check them and
// no browser opens.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void openUrl(const QUrl &url) { urls << url; }
};

} // namespace

// Drives the preview window and About dialog against the local server, with message boxes answered
// automatically and the desktop opener replaced by a recorder.
class TestUpdateOffer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noServerNoCheck();
    void outcomeBoxes_data();
    void outcomeBoxes();
    void acceptedDownloadIsHandedToOpener_data();
    void acceptedDownloadIsHandedToOpener();
    void acceptedDownloadWithMissingFile();
    void windowClosedDuringCheck();
    void aboutFromHelpMenu();
    void aboutViewer_data();
    void aboutViewer();
    void aboutFullEdition();

private:
    // Without a server the base URL is an empty QUrl, which the window treats as no server; the
    // probe is always the server root.
    std::unique_ptr<JLJackloomSettings> settings(bool viewer = true, bool withServer = true);
    void offer(const QByteArray &version);
    // Makes the window and waits for the result of the check that its construction starts.
    std::unique_ptr<DialogProjectPreview> windowAfterCheck(JLJackloomSettings *s);
    QString downloads() const { return QDir(m_home.path()).filePath(QStringLiteral("Downloads")); }
    QString installerPath() const { return QDir(downloads()).filePath(installerName); }

    // Declared first, so it goes last: main returns only after the threads that did TLS have ended.
    const JLTest::ThreadsEnd m_threadsEnd;
    JLTest::IsolatedHome m_home;
    JLTest::HttpsServer m_server;
    // Paths the window asked the replaced desktop opener to open, in order.
    QStringList m_opened;
    // What the replaced opener returns, so the test can make the hand-off fail.
    bool m_openerSucceeds = true;
};

void TestUpdateOffer::initTestCase()
{
    QVERIFY(m_home.isValid());
    qRegisterMetaType<Record>("JackloomCurrentVersion");
    // Created up front, because installerPath lies inside this folder.
    QVERIFY(QDir().mkpath(downloads()));
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    m_server.setRoute(QStringLiteral("/"), HttpRoute::ok("<html>probe</html>", "text/html"));
    // Nothing is launched: the path is recorded and m_openerSucceeds decides success or failure.
    JLPlatform::setDesktopOpener([this](const QString &path) {
        m_opened << path;
        return m_openerSucceeds;
    });
}

void TestUpdateOffer::init()
{
    m_server.clearRequests();
    // Restores the plain installer route, since acceptedDownloadWithMissingFile replaces it with a
    // held one.
    m_server.setRoute(QStringLiteral("/dl/") + installerName, HttpRoute::ok(installerBytes));
    m_opened.clear();
    m_openerSucceeds = true;
    // A file left by an earlier test could otherwise pass the content checks.
    QFile::remove(installerPath());
}

void TestUpdateOffer::cleanup()
{
    // Leaves no queued deletions of one test to run inside the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<JLJackloomSettings> TestUpdateOffer::settings(bool viewer, bool withServer)
{
    return std::make_unique<JLJackloomSettings>(QString(), viewer, withServer ? m_server.url(QString()) : QUrl(),
                                                m_server.url());
}

void TestUpdateOffer::offer(const QByteArray &version)
{
    // The download folder points back at this server's "/dl/", so accepting the offer fetches the
    // route set in init.
    m_server.setRoute(QStringLiteral("/versionViewer.xml"),
                      HttpRoute::ok(versionFile(version, m_server.url(QStringLiteral("/dl/")))));
}

std::unique_ptr<DialogProjectPreview> TestUpdateOffer::windowAfterCheck(JLJackloomSettings *s)
{
    // Mutable storage, because the constructor takes char*[]; with argc 1 only the program name is
    // passed.
    char program[] = "jackloom-viewer";
    char *argv[] = {program, nullptr};
    auto window = std::make_unique<DialogProjectPreview>(s, nullptr, 1, argv);
    // Without a server there is no controller, and the null return fails the caller's QVERIFY.
    auto *controller = window->findChild<JLJackloomUpdatesController *>();
    if (!controller)
        return nullptr;
    // Connected after the window: by the time it fires the window has handled the result.
    QSignalSpy results(controller, &JLJackloomUpdatesController::resultReady);
    // A timeout also returns null, so a check that never finishes fails the test rather than
    // hanging it.
    if (!results.wait(60000))
        return nullptr;
    return window;
}

// The default build has no server: the window asks nobody anything.
void TestUpdateOffer::noServerNoCheck()
{
    // A viewer build with no server URL.
    const auto s = settings(true, false);
    JLTest::MessageBoxAnswerer boxes;
    char program[] = "jackloom-viewer";
    char *argv[] = {program, nullptr};
    DialogProjectPreview window(s.get(), nullptr, 1, argv);
    QVERIFY(!window.findChild<JLJackloomUpdatesController *>());
    // Lets any queued work run before checking that no request was sent and no box was shown.
    QCoreApplication::processEvents();
    QVERIFY(m_server.requests().isEmpty());
    QCOMPARE(boxes.count(), 0);
}

void TestUpdateOffer::outcomeBoxes_data()
{
    QTest::addColumn<HttpRoute>("versionRoute");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");

    // When the offered version equals the installed 1.2.0, the window shows no box at all.
    QTest::newRow("same version") << HttpRoute::ok(versionFile("1.2.0", QUrl())) << QStringList() << QStringList();
    QTest::newRow("check failed") << HttpRoute::status404() << QStringList({QStringLiteral("Check for Updates")})
                                  << QStringList({QStringLiteral(
                                         "Could not retrieve latest version information from the server.")});
    QTest::newRow("offer declined")
        << HttpRoute::ok(versionFile("1.3.0", QUrl())) << QStringList({QStringLiteral("Jackloom Update")})
        << QStringList({QStringLiteral("New version of Jackloom is available. Would you like to download it now?")});
}

void TestUpdateOffer::outcomeBoxes()
{
    QFETCH(HttpRoute, versionRoute);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);

    m_server.setRoute(QStringLiteral("/versionViewer.xml"), versionRoute);
    const auto s = settings();
    // Every box is answered No, so a declined offer never creates the download dialog or calls the
    // opener.
    JLTest::MessageBoxAnswerer boxes(QMessageBox::No);
    const auto window = windowAfterCheck(s.get());
    QVERIFY(window);
    QCOMPARE(boxes.titles, titles);
    QCOMPARE(boxes.texts, texts);
    // Only the probe and the version file were requested; nothing was downloaded.
    QCOMPARE(m_server.requestedPaths(),
             QStringList({QStringLiteral("GET /"), QStringLiteral("GET /versionViewer.xml")}));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!window->findChild<DialogJackloomDownload *>());
}

void TestUpdateOffer::acceptedDownloadIsHandedToOpener_data()
{
    QTest::addColumn<bool>("openerSucceeds");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("opened") << true << QStringList({QStringLiteral("Jackloom Update")});
    // When the opener fails, an Error box follows the offer box.
    QTest::newRow("opener failed") << false
                                   << QStringList({QStringLiteral("Jackloom Update"), QStringLiteral("Error")});
}

void TestUpdateOffer::acceptedDownloadIsHandedToOpener()
{
    QFETCH(bool, openerSucceeds);
    QFETCH(QStringList, titles);

    m_openerSucceeds = openerSucceeds;
    offer("1.3.0");
    const auto s = settings();
    JLTest::MessageBoxAnswerer boxes(QMessageBox::Yes);
    const auto window = windowAfterCheck(s.get());
    QVERIFY(window);
    QCOMPARE(boxes.titles, titles);
    // The opener gets the absolute path of the downloaded file, whether it then succeeds or not.
    QCOMPARE(m_opened, QStringList({QFileInfo(installerPath()).absoluteFilePath()}));
    QFile installer(installerPath());
    QVERIFY(installer.open(QIODevice::ReadOnly));
    QVERIFY(installer.readAll() == installerBytes);
    // The download repeats the probe before fetching the installer, so four requests are recorded
    // in this order.
    QCOMPARE(m_server.requestedPaths(),
             QStringList({QStringLiteral("GET /"), QStringLiteral("GET /versionViewer.xml"), QStringLiteral("GET /"),
                          QStringLiteral("GET /dl/") + installerName}));
}

void TestUpdateOffer::acceptedDownloadWithMissingFile()
{
    // 1.2.0 matches the installed version, so construction offers nothing and the only download is
    // the one started below.
    offer("1.2.0");
    const auto s = settings();
    const auto window = windowAfterCheck(s.get());
    QVERIFY(window);

    // The installer vanishes the moment the download dialog is accepted. The server holds the body back
    // until the dialog that asked for it is hooked, so the download cannot end first.
    HttpRoute held = HttpRoute::ok(installerBytes);
    // The server sends 1024 bytes and then holds the rest until releaseHeldBodies is called.
    held.end = HttpRoute::BodyEnd::Hold;
    held.stopAfterBytes = 1024;
    m_server.setRoute(QStringLiteral("/dl/") + installerName, held);
    bool hooked = false;
    // Serves as the connection's context, so the handler is disconnected when this test returns.
    QObject hooks;
    connect(&m_server, &JLTest::HttpsServer::requestReceived, &hooks, [&](const JLTest::HttpRequest &request) {
        auto *download = window->findChild<DialogJackloomDownload *>();
        // The probe that comes before the installer request, and any request made without the
        // dialog, are ignored.
        if (request.path != "/dl/" + installerName.toUtf8() || !download)
            return;
        hooked = true;
        // The dialog is the context, so removing its file runs only while that dialog exists.
        connect(download, &QDialog::accepted, download,
                [download] { QFile::remove(download->downloadingFile()->fileName()); });
        // Queued: the server answers this request after its signal returns.
        QMetaObject::invokeMethod(&m_server, &JLTest::HttpsServer::releaseHeldBodies, Qt::QueuedConnection);
    });
    JLTest::MessageBoxAnswerer boxes(QMessageBox::Yes);
    // Version, download folder and file name, in the record's member order.
    const Record update {QVersionNumber(1, 3, 0), m_server.url(QStringLiteral("/dl/")), installerName};
    // Invoked by name through the meta-object. The call returns only after the offer box and the
    // download have run, which is why hooked can be checked straight afterwards.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "handleUpdatesAvailable", Q_ARG(bool, true),
                                      Q_ARG(JLJackloomServer::JackloomCurrentVersion, update),
                                      Q_ARG(QString, QString())));
    QVERIFY(hooked);
    // The offer was answered Yes, and the missing file then raised the Error box.
    QCOMPARE(boxes.titles, QStringList({QStringLiteral("Jackloom Update"), QStringLiteral("Error")}));
    QCOMPARE(boxes.texts.last(),
             QStringLiteral("Error downloading update. Download process finished but local file could not be found."));
    QVERIFY(m_opened.isEmpty());
}

// The version file never ends: the window goes away mid-check, waits for the thread, and shows nothing.
void TestUpdateOffer::windowClosedDuringCheck()
{
    HttpRoute stalled = HttpRoute::ok(versionFile("9.0.0", QUrl()));
    stalled.end = HttpRoute::BodyEnd::Stall;
    // Sends 10 bytes of the version file and then never finishes it.
    stalled.stopAfterBytes = 10;
    m_server.setRoute(QStringLiteral("/versionViewer.xml"), stalled);
    const auto s = settings();
    JLTest::MessageBoxAnswerer boxes;
    QSignalSpy requests(&m_server, &JLTest::HttpsServer::requestReceived);
    char program[] = "jackloom-viewer";
    char *argv[] = {program, nullptr};
    // Built directly rather than through windowAfterCheck, because this check never produces a
    // result.
    auto window = std::make_unique<DialogProjectPreview>(s.get(), nullptr, 1, argv);
    QTRY_COMPARE_WITH_TIMEOUT(requests.size(), 2, 30000);
    // Destroys the window while its check is still in progress.
    window.reset();
    // Gives any late result a chance to show a box before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(boxes.count(), 0);
}

void TestUpdateOffer::aboutFromHelpMenu()
{
    const auto s = settings(true, false);
    char program[] = "jackloom-viewer";
    char *argv[] = {program, nullptr};
    DialogProjectPreview window(s.get(), nullptr, 1, argv);
    QAction *about = nullptr;
    // Looks for a "&Help" menu with at least one action and takes its first action as About.
    for (QAction *menu : window.findChild<QMenuBar *>()->actions()) {
        if (menu->text() == QStringLiteral("&Help") && menu->menu() && !menu->menu()->actions().isEmpty())
            about = menu->menu()->actions().first();
    }
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("&About Jackloom Viewer..."));
    // Records the titles of modal dialogs opened while it exists.
    JLTest::ModalCatcher catcher;
    about->trigger();
    QCOMPARE(catcher.titles, QStringList({QStringLiteral("About Jackloom Viewer")}));
}

void TestUpdateOffer::aboutViewer_data()
{
    QTest::addColumn<bool>("withServer");
    QTest::newRow("no server") << false;
    QTest::newRow("server") << true;
}

void TestUpdateOffer::aboutViewer()
{
    QFETCH(bool, withServer);
    const auto s = settings(true, withServer);
    // No template store is passed, and for the viewer the templates label and changelog button
    // stay hidden.
    DialogAbout about(s.get(), nullptr, nullptr);
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("About Jackloom Viewer"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("labelJackloom"))->text(),
             QStringLiteral("Jackloom Viewer v1.2.0"));
    QVERIFY(about.findChild<QLabel *>(QStringLiteral("labelTemplates"))->isHidden());
    QVERIFY(about.findChild<QPushButton *>(QStringLiteral("pushButtonChangelog"))->isHidden());
    auto *link = about.findChild<QLabel *>(QStringLiteral("label_4"));
    // The server link is shown only when the settings carry a server URL.
    QCOMPARE(link->isHidden(), !withServer);
    if (!withServer)
        return;
    QVERIFY(link->text().contains(QStringLiteral(">127.0.0.1<")));
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "openUrl");
    // The link is activated with an unrelated URL, yet the recorder gets the server root, so the
    // dialog opens its own address whatever the link's target.
    emit link->linkActivated(QStringLiteral("https://elsewhere.test/"));
    // Removed right away, so no later test sends https URLs to a recorder that no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.urls, QList<QUrl>({m_server.url(QString())}));
}

void TestUpdateOffer::aboutFullEdition()
{
    const auto s = settings(false, true);
    JLJackloomTemplates store(s.get());
    {
        // Scoped, so this dialog is gone before templates are added. Built before the factory
        // templates load, it shows the loading text.
        DialogAbout loading(s.get(), &store, nullptr);
        QCOMPARE(loading.windowTitle(), QStringLiteral("About Jackloom Pro"));
        QCOMPARE(loading.findChild<QLabel *>(QStringLiteral("labelTemplates"))->text(),
                 QStringLiteral("(Templates Haven't Finished Loading)"));
    }
    // Two non-custom records and one custom one, which later show as 2 factory and 1 custom.
    for (const bool custom : {false, false, true}) {
        auto *record = new JLPatchbayProperties;
        record->id = QUuid::createUuid();
        record->isCustom = custom;
        QVERIFY(store.createTemplate(record));
    }
    QSignalSpy ready(&store, &JLJackloomTemplates::factoryTemplatesReady);
    store.loadFactoryTemplates(true);
    // The dialog below is built only after factoryTemplatesReady has fired.
    QVERIFY(ready.wait(60000));
    DialogAbout loaded(s.get(), &store, nullptr);
    QCOMPARE(loaded.findChild<QLabel *>(QStringLiteral("labelTemplates"))->text(),
             QStringLiteral("Factory Templates: 2 | Custom Templates: 1"));
    auto *changelog = loaded.findChild<QPushButton *>(QStringLiteral("pushButtonChangelog"));
    // Shown first, because isVisible is true only once the dialog itself is shown.
    loaded.show();
    QVERIFY(changelog->isVisible());
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "openUrl");
    changelog->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The changelog button opens the server root through the https handler.
    QCOMPARE(recorder.urls, QList<QUrl>({m_server.url(QString())}));
    // Clicking the changelog leaves the About dialog open.
    QVERIFY(loaded.isVisible());
}

// QTEST_MAIN rather than the guiless form, because these tests create widgets.
QTEST_MAIN(TestUpdateOffer)
#include "tst_updateoffer.moc"
