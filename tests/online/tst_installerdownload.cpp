// The installer download dialog against the local HTTPS server: complete downloads, failures that leave no
// partial file, Cancel, unsafe names and addresses from the server, and a refused HTTPS-to-HTTP redirect.
#include "dialogjackloomdownload.h"
#include "jljackloomsettings.h"
#include "jltesthttpsserver.h"
#include "jltestisolatedhome.h"
#include "jltestmessageboxanswerer.h"
#include "jltestthreadsend.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

#include <csignal>
#include <sys/resource.h>

using Record = JLJackloomServer::JackloomCurrentVersion;
using JLTest::HttpRoute;

namespace {

// Drives DialogJackloomDownload end to end against a local HTTPS server whose routes serve one
// fixed payload in several ways: whole, without a length, cut off, stalled, or redirected to plain
// HTTP. Each test builds settings with a probe URL, which the dialog requests before the
// installer, and a version record that points at one folder route. It then shows the dialog and
// waits for QDialog::finished. A MessageBoxAnswerer captures every message box, so the tests can
// compare titles and texts. init empties Downloads and the server's request log before each row,
// so file and request checks see only that row's work.
const QString installerName = QStringLiteral("JackloomViewer.dmg");

// A fixed seed gives the same 300 KiB body on every run, and random bytes make a truncated or
// shifted copy unlikely to compare equal. 300 * 1024 bytes is what the progress label shows as
// 300.00 KB.
QByteArray payload()
{
    // Uninitialized skips zero-filling, because the loop overwrites every byte.
    QByteArray bytes(300 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(17);
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// A missing or unreadable file gives an empty array, which never equals the non-empty payload, so
// the comparison fails instead of the test stopping.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns true only when the file opened, which truncates any existing file under WriteOnly, and
// every byte went out. Tests use it to plant an older installer that a download must replace, or
// on a failed probe must leave alone.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Every test shares one isolated home and one server, and initTestCase sets the server's routes
// once.
class TestInstallerDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void completes_data();
    void completes();
    void failures_data();
    void failures();
    void hostileFileNames_data();
    void hostileFileNames();
    void cancelRemovesPartialFile();
    void probeAnswerAfterCancelIsIgnored();
    void noDownloadsFolder();
    void shortWriteFails();

private:
    // The version is 1.3.0, which the status label shows as v1.3.0. The download URL is the server
    // address of folderPath, and the dialog appends the file name to it, as the requested paths
    // show.
    Record record(const QString &folderPath, const QString &filename = installerName) const;
    // The probe URL is the only part that varies. A refused address or a slow route exercises the
    // no-connection and cancel-during-probe paths.
    std::unique_ptr<JLJackloomSettings> settings(const QUrl &probe);
    // Shows the dialog and waits until it ends; returns its result, or -1 when it never ended.
    int run(DialogJackloomDownload &dialog);
    QString downloads() const { return QDir(m_home.path()).filePath(QStringLiteral("Downloads")); }
    QString installerPath() const { return QDir(downloads()).filePath(installerName); }

    // Declared first, so it goes last: main returns only after the threads that did TLS have ended.
    const JLTest::ThreadsEnd m_threadsEnd;
    JLTest::IsolatedHome m_home;
    JLTest::HttpsServer m_server;
    // Made once in initTestCase and served by every installer route, so every download compares
    // against the same bytes.
    QByteArray m_payload;
};

void TestInstallerDownload::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(QDir().mkpath(downloads()));
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    m_payload = payload();

    // The probe route; any answer will do, because only its success counts.
    m_server.setRoute(QStringLiteral("/"), HttpRoute::ok("<html>probe</html>", "text/html"));
    // 64 bytes in 16-byte chunks 150 ms apart keep the probe open for about half a second, long
    // enough to click Cancel while it is still running.
    HttpRoute slowProbe = HttpRoute::ok(QByteArray(64, 'p'), "text/html");
    slowProbe.chunkBytes = 16;
    slowProbe.chunkIntervalMs = 150;
    m_server.setRoute(QStringLiteral("/slowprobe"), slowProbe);
    m_server.setRoute(QStringLiteral("/dl/") + installerName, HttpRoute::ok(m_payload, "application/octet-stream"));
    // Without Content-Length the total is not known in advance, yet completes still expects the
    // final label 300.00 KB / 300.00 KB.
    HttpRoute noLength = HttpRoute::ok(m_payload, "application/octet-stream");
    noLength.sendContentLength = false;
    m_server.setRoute(QStringLiteral("/nolength/") + installerName, noLength);
    // Closes the connection after 100 KiB of the 300 KiB body, so the reply fails mid-body.
    HttpRoute dropped = HttpRoute::ok(m_payload, "application/octet-stream");
    dropped.end = HttpRoute::BodyEnd::Drop;
    dropped.stopAfterBytes = 100 * 1024;
    m_server.setRoute(QStringLiteral("/drop/") + installerName, dropped);
    // Copies the 100 KiB cut but keeps the connection open with no more data. The download then
    // never ends by itself, and cancelRemovesPartialFile waits for those 100 KiB to reach the
    // disk.
    HttpRoute stalled = dropped;
    stalled.end = HttpRoute::BodyEnd::Stall;
    m_server.setRoute(QStringLiteral("/stall/") + installerName, stalled);
    // Same host and path with the http scheme. The failures row expects no request for /dl/ after
    // the redirect, so this target is never fetched.
    QUrl insecure = m_server.url(QStringLiteral("/dl/") + installerName);
    insecure.setScheme(QStringLiteral("http"));
    m_server.setRoute(QStringLiteral("/redirect/") + installerName, HttpRoute::redirect(insecure));
}

// Recreating Downloads undoes noDownloadsFolder and removes installers left by earlier rows.
// Clearing the log makes requestedPaths exact for each row.
void TestInstallerDownload::init()
{
    m_server.clearRequests();
    QDir(downloads()).removeRecursively();
    QVERIFY(QDir().mkpath(downloads()));
}

Record TestInstallerDownload::record(const QString &folderPath, const QString &filename) const
{
    return {QVersionNumber(1, 3, 0), m_server.url(folderPath), filename};
}

std::unique_ptr<JLJackloomSettings> TestInstallerDownload::settings(const QUrl &probe)
{
    return std::make_unique<JLJackloomSettings>(QString(), true, m_server.url(QString()), probe);
}

// The first argument of finished is the dialog's result code. The -1 returned after 60 s equals
// neither Accepted nor Rejected, so a hang fails the caller's comparison.
int TestInstallerDownload::run(DialogJackloomDownload &dialog)
{
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    if (!finished.wait(60000))
        return -1;
    return finished.first().first().toInt();
}

void TestInstallerDownload::completes_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("with length") << QStringLiteral("/dl/");
    QTest::newRow("without length") << QStringLiteral("/nolength/");
}

// An older file already sits at the installer path. Success means that file now holds exactly the
// payload and no message box appeared.
void TestInstallerDownload::completes()
{
    QFETCH(QString, folder);
    QVERIFY(writeFile(installerPath(), "an older installer"));
    const auto s = settings(m_server.url());
    JLTest::MessageBoxAnswerer boxes;
    DialogJackloomDownload dialog(s.get(), record(folder), nullptr);
    QCOMPARE(run(dialog), int(QDialog::Accepted));
    QCOMPARE(boxes.titles, QStringList());
    QVERIFY(dialog.downloadingFile());
    // The dialog keeps its file object but must have closed it, so every byte is flushed before
    // the contents are read.
    QVERIFY(!dialog.downloadingFile()->isOpen());
    // Canonical paths make the comparison ignore symbolic links in the temporary home path.
    QCOMPARE(QFileInfo(dialog.downloadingFile()->fileName()).canonicalFilePath(),
             QFileInfo(installerPath()).canonicalFilePath());
    QVERIFY(readFile(installerPath()) == m_payload);
    // 307200 bytes / 1024 = 300.00, so the label counts in units of 1024 bytes.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelStatusDownloadProgress"))->text(),
             QStringLiteral("300.00 KB / 300.00 KB"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelStatus"))->text(),
             QStringLiteral("Downloading Jackloom v1.3.0..."));
    // Exactly one probe and one installer request, with no retry.
    QCOMPARE(m_server.requestedPaths(),
             QStringList({QStringLiteral("GET /"), QStringLiteral("GET ") + folder + installerName}));
}

// A refused probe starts nothing: the older file stays and the server logs no request. Every other
// row gets past the probe, so the older file must be gone, no partial file may remain, and the
// title is "Download Error". An empty text means the text is not checked.
void TestInstallerDownload::failures_data()
{
    QTest::addColumn<QUrl>("probe");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("olderFileKept");
    QTest::addColumn<QStringList>("requested");

    const QString get = QStringLiteral("GET ");
    const QUrl probe = m_server.url();
    QTest::newRow("probe refused") << JLTest::HttpsServer::refusedUrl() << QStringLiteral("/dl/")
                                   << QStringLiteral("Error") << QStringLiteral("No Internet connection detected.")
                                   << true << QStringList();
    QTest::newRow("not found") << probe << QStringLiteral("/missing/") << QStringLiteral("Download Error") << QString()
                               << false << QStringList({get + "/", get + "/missing/" + installerName});
    QTest::newRow("dropped mid-body") << probe << QStringLiteral("/drop/") << QStringLiteral("Download Error")
                                      << QString() << false << QStringList({get + "/", get + "/drop/" + installerName});
    QTest::newRow("redirect to http") << probe << QStringLiteral("/redirect/") << QStringLiteral("Download Error")
                                      << QString() << false
                                      << QStringList({get + "/", get + "/redirect/" + installerName});
}

void TestInstallerDownload::failures()
{
    QFETCH(QUrl, probe);
    QFETCH(QString, folder);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, olderFileKept);
    QFETCH(QStringList, requested);

    QVERIFY(writeFile(installerPath(), "an older installer"));
    const auto s = settings(probe);
    JLTest::MessageBoxAnswerer boxes;
    DialogJackloomDownload dialog(s.get(), record(folder), nullptr);
    QCOMPARE(run(dialog), int(QDialog::Rejected));
    QCOMPARE(boxes.titles, QStringList({title}));
    if (!text.isEmpty())
        QCOMPARE(boxes.texts.first(), text);
    QCOMPARE(QFile::exists(installerPath()), olderFileKept);
    // Counting all files catches a leftover partial or temporary file as well as the installer
    // itself.
    QCOMPARE(QDir(downloads()).entryList(QDir::Files).size(), olderFileKept ? 1 : 0);
    QVERIFY(!dialog.downloadingFile());
    QCOMPARE(m_server.requestedPaths(), requested);
}

// The first rows give names that are not a single plain file name in Downloads, and each must be
// refused before any file is made. The last two keep a valid name but give an http address or one
// with no host, and those are refused with "Download Error".
void TestInstallerDownload::hostileFileNames_data()
{
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("downloadFolder");
    QTest::addColumn<QString>("title");

    const QString folder = QStringLiteral("/dl/");
    QTest::newRow("empty") << QString() << folder << QStringLiteral("Error");
    QTest::newRow("parent") << QStringLiteral("../escaped.dmg") << folder << QStringLiteral("Error");
    QTest::newRow("dot dot") << QStringLiteral("..") << folder << QStringLiteral("Error");
    QTest::newRow("dot") << QStringLiteral(".") << folder << QStringLiteral("Error");
    QTest::newRow("sub folder") << QStringLiteral("sub/escaped.dmg") << folder << QStringLiteral("Error");
    QTest::newRow("backslash") << QStringLiteral("sub\\escaped.dmg") << folder << QStringLiteral("Error");
    QTest::newRow("absolute") << QStringLiteral("/tmp/escaped.dmg") << folder << QStringLiteral("Error");
    QTest::newRow("resource path") << QStringLiteral(":escaped.dmg") << folder << QStringLiteral("Error");
    QTest::newRow("line feed") << QStringLiteral("escaped\n.dmg") << folder << QStringLiteral("Error");
    QTest::newRow("control") << QStringLiteral("escaped\x01.dmg") << folder << QStringLiteral("Error");
    QTest::newRow("http address") << installerName << QStringLiteral("http://127.0.0.1/dl/")
                                  << QStringLiteral("Download Error");
    QTest::newRow("no host") << installerName << QStringLiteral("https:///dl/") << QStringLiteral("Download Error");
}

void TestInstallerDownload::hostileFileNames()
{
    QFETCH(QString, filename);
    QFETCH(QString, downloadFolder);
    QFETCH(QString, title);

    const auto s = settings(m_server.url());
    JLTest::MessageBoxAnswerer boxes;
    Record hostile = record(QString(), filename);
    // A folder that starts with '/' is a path on the test server; anything else is parsed as a
    // full URL exactly as written.
    hostile.downloadUrl = downloadFolder.startsWith(QLatin1Char('/')) ? m_server.url(downloadFolder)
                                                                      : QUrl(downloadFolder, QUrl::TolerantMode);
    DialogJackloomDownload dialog(s.get(), hostile, nullptr);
    QCOMPARE(run(dialog), int(QDialog::Rejected));
    QCOMPARE(boxes.titles, QStringList({title}));
    if (title == QLatin1String("Error"))
        QVERIFY(boxes.texts.first().startsWith(QStringLiteral("Could not create local file.\n")));
    // Nothing may appear in Downloads, beside it in the home, or at the absolute /tmp path.
    QCOMPARE(QDir(downloads()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(m_home.path()).entryList({QStringLiteral("escaped*")}), QStringList());
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/escaped.dmg")));
    // Only the probe reached the test server, so every refusal happened before an installer
    // request.
    QCOMPARE(m_server.requestedPaths(), QStringList({QStringLiteral("GET /")}));
}

// Uses the stall route so the download is certain to be mid-body when Cancel is clicked.
void TestInstallerDownload::cancelRemovesPartialFile()
{
    const auto s = settings(m_server.url());
    JLTest::MessageBoxAnswerer boxes;
    DialogJackloomDownload dialog(s.get(), record(QStringLiteral("/stall/")), nullptr);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // Waiting for the whole 100 KiB on disk proves the partial file exists before the cancel.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(installerPath()).size() >= 100 * 1024, 30000);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    // Checked at once with no wait, so the click must end the dialog synchronously. The file's
    // removal may come later, hence the retrying check below.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(installerPath()), 30000);
    QVERIFY(!dialog.downloadingFile());
    QCOMPARE(boxes.titles, QStringList());
}

// Cancel is clicked while the slow probe is still open. The test then waits for the probe reply
// and lets queued events run, so any late handling of it has happened. Acting on that answer would
// show up as a GET /dl/ request or a file in Downloads.
void TestInstallerDownload::probeAnswerAfterCancelIsIgnored()
{
    const auto s = settings(m_server.url(QStringLiteral("/slowprobe")));
    DialogJackloomDownload dialog(s.get(), record(QStringLiteral("/dl/")), nullptr);
    auto *manager = dialog.findChild<QNetworkAccessManager *>();
    QVERIFY(manager);
    QSignalSpy replies(manager, &QNetworkAccessManager::finished);
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QVERIFY(replies.wait(30000));
    QCoreApplication::processEvents();
    QCOMPARE(m_server.requestedPaths(), QStringList({QStringLiteral("GET /slowprobe")}));
    QCOMPARE(QDir(downloads()).entryList(QDir::Files), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// With Downloads removed, the settings report no downloads folder, and the dialog must refuse
// instead of writing to the file-system root or to the home.
void TestInstallerDownload::noDownloadsFolder()
{
    QVERIFY(QDir(downloads()).removeRecursively());
    const auto s = settings(m_server.url());
    QVERIFY(s->folderDownloads().isEmpty());
    JLTest::MessageBoxAnswerer boxes;
    DialogJackloomDownload dialog(s.get(), record(QStringLiteral("/dl/")), nullptr);
    QCOMPARE(run(dialog), int(QDialog::Rejected));
    QCOMPARE(boxes.titles, QStringList({QStringLiteral("Error")}));
    QVERIFY(boxes.texts.first().startsWith(QStringLiteral("Could not create local file.\n")));
    QVERIFY(!QFile::exists(QStringLiteral("/") + installerName));
    QVERIFY(!QFile::exists(QDir(m_home.path()).filePath(installerName)));
}

// A file size limit stands in for a full disk: the write that crosses it comes up short.
void TestInstallerDownload::shortWriteFails()
{
    // By default, exceeding the file size limit raises SIGXFSZ, which ends the process. Ignoring
    // the signal turns it into a failed or short write instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // A 64 KiB limit is below the 300 KiB payload, so the write that crosses it comes up short.
    rlimit small = previous;
    small.rlim_cur = 64 * 1024;
    const auto s = settings(m_server.url());
    JLTest::MessageBoxAnswerer boxes;
    DialogJackloomDownload dialog(s.get(), record(QStringLiteral("/dl/")), nullptr);
    // The limit covers only the run of the dialog. It is restored before any comparison, because a
    // failed QCOMPARE returns early and would leave the limit on the later tests.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = run(dialog);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &previous), 0);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(boxes.titles, QStringList({QStringLiteral("Error")}));
    QVERIFY(boxes.texts.first().startsWith(QStringLiteral("Could not write the installer to the local file.\n")));
    QVERIFY(!QFile::exists(installerPath()));
    QVERIFY(!dialog.downloadingFile());
}

QTEST_MAIN(TestInstallerDownload)
#include "tst_installerdownload.moc"
