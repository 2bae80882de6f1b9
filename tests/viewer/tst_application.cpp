/*
 * Tests the program's Application from inside a running instance and, for start-up failures, by
 * starting this same executable again as a child process with a mode flag. The in-process tests
 * read the style sheet, font list, type registration and file-open handling through the shared
 * settings pointer and qApp. One child mode runs the real viewer start-up with a check that
 * returns false and a timer that prints and closes the resulting message box. The other modes
 * build an Application and send an event to an object whose handler throws. The parent tests then
 * check the child's exit status and its stdout or stderr.
 */
#include "tst_application.h"

#include "application.h"
#include "jljackloomserver.h"
#include "jljackloomsettings.h"
#include "jlplatform.h"
#include "jlviewerstartup.h"

#include <QFileOpenEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QMetaType>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <stdexcept>
#include <typeinfo>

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
        // Any other event is handled normally, so only the test's own event throws.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (standardException)
            throw std::runtime_error("cable snapped");
        // An int has no what(), so this row expects the report to read <unknown>.
        throw 42;
    }

private:
    bool standardException;
};

// Prints the first message box's title, text and buttons, then closes it.
void reportAndCloseMessageBox()
{
    // Parented to qApp, it polls every 20 ms because the modal box blocks the code that opened it.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // No modal box yet: try again on the next tick.
        if (!box)
            return;
        // The parent splits stdout at newlines, so a two-line box text takes two entries before
        // the button number.
        std::printf("%s\n%s\n%d\n", qPrintable(box->windowTitle()), qPrintable(box->text()),
                    int(box->standardButtons()));
        // Stdout to a pipe is block-buffered; flushing now keeps the report even if the process
        // ends abruptly.
        std::fflush(stdout);
        // Stopping first keeps a later box from being reported; accepting closes this one so
        // start-up can continue.
        timer->stop();
        box->accept();
    });
    timer->start(20);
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
    // The parent expects the callback's false result to produce the error box and exit code 1; it
    // also installs the reporter before that box appears.
    return JLViewerStartup::run(argc, argv, [] {
        reportAndCloseMessageBox();
        return false;
    });
}

int TestApplication::runChildThrowing(int argc, char **argv, bool standardException)
{
    JLJackloomSettings childSettings(QString(), true);
    Application application(argc, argv, &childSettings);
    Thrower thrower(standardException);
    // The expected error text names this object, so the name must match the data rows.
    thrower.setObjectName("patchThrower");
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    // Returning 0 would fail the parent's check, which requires a crash or a non-zero exit.
    return 0;
}

void TestApplication::styleSheetNamesInterfaceFont()
{
    // The string checks below assume size 13; this check reports a changed size directly.
    QCOMPARE(settings->getUiFontSize(), 13);
    const QString sheet = qApp->styleSheet();
    const QString size = QStringLiteral("font-size: 13") + JLPlatform::interfaceFontUnit();
    QVERIFY(sheet.startsWith("* { font-family: 'SF Pro Display'; " + size + "; font-weight: regular; } "));
    // Counts every rule that sets the interface size; adding or removing one changes the 15.
    QCOMPARE(sheet.count(size), 15);
    QVERIFY(sheet.contains("QComboBox {min-height: 23px;"));
    // The two literals join into one string, so the list view rule must directly follow the arrow
    // rule.
    QVERIFY(sheet.contains("QComboBox::down-arrow { image: url(\":/icons/toolbar/splitButtonDown\"); }"
                           "QComboBox QAbstractItemView { color: #000000;"));
    QVERIFY(sheet.contains("border-bottom: 1px solid #282828;} QMessageBox QPushButton:default:pressed"));
    QVERIFY(sheet.endsWith("QProgressBar::chunk { background-color: #366fac; border-radius: 5px; } "));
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
    QCOMPARE(settings->listFontFamilies, QFontDatabase::families());
}

void TestApplication::updateRecordTypeIsRegistered()
{
    // Looks the type up by its string name; an unregistered name gives an invalid QMetaType.
    const QMetaType type = QMetaType::fromName("JackloomCurrentVersion");
    QVERIFY(type.isValid());
    QCOMPARE(type.id(), QMetaType::fromType<JLJackloomServer::JackloomCurrentVersion>().id());
}

void TestApplication::fileOpenWithoutReceiverIsDropped()
{
    auto *application = static_cast<Application *>(qApp);
    QCOMPARE(application->fileOpenReceiver, nullptr);
    QFileOpenEvent event(QStringLiteral("/nonexistent/project.jlpx"));
    // true means the application reports the event handled even with no receiver set.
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
    // Only the first four lines are compared; anything after, such as the empty entry after the
    // last newline, is ignored.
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
    // Either a crash or a non-zero exit code counts as fatal.
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    QVERIFY2(errors.contains(expected), qPrintable(errors));
}
