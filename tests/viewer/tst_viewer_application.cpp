/*
 * Tests the program's Application from inside a running instance and, for start-up failures, by
 * starting this same executable again as a child process with a mode flag that main checks first.
 * The in-process tests check the style sheet, message box sizes, the font list, queued delivery of
 * the update record by its registered name, and file-open events. One child mode runs the real
 * viewer start-up with a check that returns false and a window hook that prints and accepts the
 * first message box. The other modes build an Application and send an event whose handler throws.
 * The parent tests read the child's exit status and its stdout or stderr.
 */
#include "application.h"
#include "jljackloomserver.h"
#include "jljackloomsettings.h"
#include "jlplatform.h"
#include "jltestapplicationmain.h"
#include "jltestwindowshowhook.h"
#include "jlviewerstartup.h"

#include <QFileOpenEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QMetaType>
#include <QObject>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

// The name the update record travels under in queued calls.
using JackloomCurrentVersion = JLJackloomServer::JackloomCurrentVersion;

// Runs inside the Application object that main() made; the start-up failure paths run in child processes.
class TestApplication : public QObject
{
    Q_OBJECT

public:
    explicit TestApplication(JLJackloomSettings *settings);

    // Child process modes of this test program (see main()).
    static int runChildWithoutTls(int argc, char **argv);
    static int runChildThrowing(int argc, char **argv, bool standardException);

private slots:
    void styleSheetNamesInterfaceFont();
    void messageBoxesShowWholeText_data();
    void messageBoxesShowWholeText();
    void resourceFontsAreListed();
    void updateRecordCrossesQueuedByName();
    void fileOpenWithoutReceiverIsDropped();
    void withoutTlsShowsErrorAndExits();
    void exceptionInEventHandlerIsFatal_data();
    void exceptionInEventHandlerIsFatal();

public slots:
    // Receives a record by the name the application registered.
    void takeRecord(JackloomCurrentVersion record);

private:
    JLJackloomSettings *settings;
    // Filled by takeRecord; the queued test clears it first, so earlier records cannot satisfy its
    // count.
    QList<JLJackloomServer::JackloomCurrentVersion> receivedRecords;
};

namespace {

// Throws from its handler on a QEvent::User event, either a std::runtime_error or a bare int, so
// the child shows how each kind is reported.
class Thrower : public QObject
{
public:
    explicit Thrower(bool standardException)
        : standardException(standardException)
    { }

    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (standardException)
            throw std::runtime_error("cable snapped");
        // An int has no what(), so the data row expects this case to be reported as <unknown>.
        throw 42;
    }

private:
    bool standardException;
};

// Prints the first message box's title, text and buttons, then closes it.
void reportAndCloseMessageBox()
{
    // Parented to the application, which outlives every box.
    new JLTest::WindowShowHook(
        [](QWidget *window) {
            // The hook sees every window that is shown; any window that is not a message box is
            // ignored.
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box)
                return;
            // Title, text and button flags, one per line; a two-line box text takes two lines of
            // its own.
            std::printf("%s\n%s\n%d\n", qPrintable(box->windowTitle()), qPrintable(box->text()),
                        int(box->standardButtons()));
            // Stdout to a pipe is block-buffered, so flushing here keeps the report if the process
            // ends abruptly.
            std::fflush(stdout);
            // Accepting goes through answerLater rather than happening inside the show callback;
            // the box then closes and start-up continues.
            JLTest::answerLater(box, [box] { box->accept(); });
        },
        qApp);
}

// The child's settings object is never deleted, as in the program itself; leak checking would only
// report that.
QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Appends to any options already set, so a sanitizer build keeps its other settings.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    environment.insert("LSAN_OPTIONS", environment.value("LSAN_OPTIONS") + ":detect_leaks=0");
    return environment;
}

} // namespace

TestApplication::TestApplication(JLJackloomSettings *settings)
    : settings(settings)
{ }

int TestApplication::runChildWithoutTls(int argc, char **argv)
{
    // The parent expects the callback's false result to produce the error box and exit code 1; the
    // callback also installs the hook before the box appears.
    return JLViewerStartup::run(argc, argv, [] {
        reportAndCloseMessageBox();
        return false;
    });
}

int TestApplication::runChildThrowing(int argc, char **argv, bool standardException)
{
    JLJackloomSettings childSettings(QString(), true);
    // The Application must exist before the event is sent, because the parent expects its error
    // report on stderr.
    Application application(argc, argv, &childSettings);
    Thrower thrower(standardException);
    // The expected error text names this object.
    thrower.setObjectName("patchThrower");
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    // Returning 0 would fail the parent's check, which requires a crash or a non-zero exit.
    return 0;
}

void TestApplication::styleSheetNamesInterfaceFont()
{
    QCOMPARE(settings->getUiFontSize(), 13);
    const QString sheet = qApp->styleSheet();
    // The unit comes from the platform, so the same check holds for each platform's sheet.
    const QString size = QStringLiteral("font-size: 13") + JLPlatform::interfaceFontUnit();
    QVERIFY(sheet.startsWith("* { font-family: 'SF Pro Display'; " + size + "; font-weight: regular; } "));
    // Counts every rule that sets the interface size; adding or removing one changes the 15.
    QCOMPARE(sheet.count(size), 15);
    QVERIFY(sheet.contains("QComboBox {min-height: 23px;"));
    QVERIFY(sheet.contains("QComboBox::down-arrow { image: url(\":/icons/toolbar/splitButtonDown\"); }"
                           "QComboBox QAbstractItemView { color: #000000;"));
    QVERIFY(sheet.contains("border-bottom: 1px solid #282828;} QMessageBox QPushButton:default:pressed"));
    QVERIFY(sheet.endsWith("QProgressBar::chunk { background-color: #366fac; border-radius: 5px; } "));
}

void TestApplication::messageBoxesShowWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown format") << QStringLiteral(
        "Could not save \"/home/someone/Documents/Studio labels/preview.txt\".\n"
        "The file name does not end in a known image format.");
    QTest::newRow("missing folder") << QStringLiteral(
        "Could not save \"/home/someone/Documents/missing/preview.png\".\n"
        "Cannot open device for writing: No such file or directory");
    QTest::newRow("one long word") << QStringLiteral("Could not open /home/someone/Documents/"
                                                     "a-very-long-folder-name-without-any-blank-in-it/studio.jlpx");
}

// Under the program's style sheet every box is as large as its text: nothing is cut at the right or
// at the bottom.
void TestApplication::messageBoxesShowWholeText()
{
    QFETCH(QString, text);
    // A real box, styled by the sheet on qApp and shown so that its layout sets the label's size.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok);
    box.show();
    // The label's geometry is only final once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    const QRect room = label->contentsRect();
    // Wraps in the measurement only when the label wraps, so the text is laid out the way the
    // label lays it out.
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    // Height 100000 leaves the height open, so the result is the full wrapped height at the
    // label's width. A word too long to break comes back wider than the label.
    const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
             qPrintable(QStringLiteral("text %1 x %2 in a label of %3 x %4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())));
    // The box must also fit the screen, so it cannot pass the label check simply by growing past
    // it.
    QVERIFY(box.frameGeometry().width() <= box.screen()->availableGeometry().width());
}

void TestApplication::resourceFontsAreListed()
{
    // The three seven-segment faces are the resource folder's fonts, loaded first.
    for (int id = 0; id < 3; ++id) {
        // Font ids 0 to 2 are the first fonts added; each must hold exactly one family.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        QCOMPARE(families.size(), 1);
        QVERIFY(families.constFirst().startsWith("DSEG7"));
        QVERIFY(settings->listFontFamilies.contains(families.constFirst()));
    }
    // The settings list must equal the database's whole family list, in the same order.
    QCOMPARE(settings->listFontFamilies, QFontDatabase::families());
}

// A queued call copies its arguments by their type's registered name; without the application's
// registration the call cannot be queued at all.
void TestApplication::updateRecordCrossesQueuedByName()
{
    // Each field holds its own value, so each comparison below checks a single member.
    const JackloomCurrentVersion record {QVersionNumber(2, 0, 3), QUrl(QStringLiteral("https://jackloom.example/dl/")),
                                         QStringLiteral("Jackloom Viewer 2.0.3.dmg")};
    receivedRecords.clear();
    // The argument carries its type by name only; invokeMethod returns false if that name cannot
    // be queued.
    QVERIFY(QMetaObject::invokeMethod(this, "takeRecord", Qt::QueuedConnection,
                                      QGenericArgument("JackloomCurrentVersion", &record)));
    // Queued delivery waits for the event loop, so QTRY_COMPARE runs the loop until the slot has
    // run or the timeout passes.
    QTRY_COMPARE(receivedRecords.size(), 1);
    QCOMPARE(receivedRecords.first().latestVersion, record.latestVersion);
    QCOMPARE(receivedRecords.first().downloadUrl, record.downloadUrl);
    QCOMPARE(receivedRecords.first().filename, record.filename);
}

void TestApplication::takeRecord(JackloomCurrentVersion record)
{
    receivedRecords.append(record);
}

void TestApplication::fileOpenWithoutReceiverIsDropped()
{
    auto *application = static_cast<Application *>(qApp);
    // A file-open test that left a receiver set would make this check fail.
    QCOMPARE(application->fileOpenReceiver, nullptr);
    QFileOpenEvent event(QStringLiteral("/nonexistent/project.jlpx"));
    // true means the application reports the event handled even with nowhere to deliver it.
    QVERIFY(QCoreApplication::sendEvent(qApp, &event));
}

void TestApplication::withoutTlsShowsErrorAndExits()
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.start(QCoreApplication::applicationFilePath(), {"--child-without-tls"});
    // Allows a minute; a box that is never closed would otherwise hang the test until then.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    const QStringList report = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
    // Only the first four lines are compared; the empty entry after the final newline is ignored.
    QCOMPARE(report.mid(0, 4),
             QStringList({"Error", "No SSL support detected.", "Please contact Jackloom support.",
                          QString::number(int(QMessageBox::Ok))}));
}

void TestApplication::exceptionInEventHandlerIsFatal_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");
    // typeid names differ between compilers, so the expected text is built from them at run time.
    const QString tail = QStringLiteral(" sending event %1 to object patchThrower (%2)")
                             .arg(typeid(QEvent).name(), typeid(Thrower).name());
    QTest::newRow("std::exception") << "--child-throw-std"
                                    << "Error cable snapped" + tail;
    QTest::newRow("other exception") << "--child-throw-other"
                                     << "Error <unknown>" + tail;
}

void TestApplication::exceptionInEventHandlerIsFatal()
{
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.start(QCoreApplication::applicationFilePath(), {mode});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    // On failure the whole of stderr is shown, which helps when the type names do not match.
    QVERIFY2(errors.contains(expected), qPrintable(errors));
}

// The program is also the child process of the start-up failure tests, in the mode its first argument names.
int main(int argc, char **argv)
{
    // Child modes are checked before any test setup; any other first argument falls through to Qt
    // Test, so its options still work.
    if (argc > 1) {
        if (std::strcmp(argv[1], "--child-without-tls") == 0)
            return TestApplication::runChildWithoutTls(argc, argv);
        if (std::strcmp(argv[1], "--child-throw-std") == 0)
            return TestApplication::runChildThrowing(argc, argv, true);
        if (std::strcmp(argv[1], "--child-throw-other") == 0)
            return TestApplication::runChildThrowing(argc, argv, false);
    }
    // Records the source path that QFINDTESTDATA uses before the tests run.
    QTEST_SET_MAIN_SOURCE_PATH
    return JLTest::execWithApplication<TestApplication>(argc, argv);
}

#include "tst_viewer_application.moc"
