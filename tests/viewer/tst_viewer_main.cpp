// The viewer tests run inside the program's own application object. The same executable also serves
// as the child process of the start-up failure tests.
#include "application.h"
#include "jljackloomsettings.h"
#include "tst_application.h"
#include "tst_graphicsview.h"
#include "tst_previewwindow.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstring>

namespace {

int runChildMode(int argc, char **argv)
{
    if (std::strcmp(argv[1], "--child-without-tls") == 0)
        return TestApplication::runChildWithoutTls(argc, argv);
    if (std::strcmp(argv[1], "--child-throw-std") == 0)
        return TestApplication::runChildThrowing(argc, argv, true);
    if (std::strcmp(argv[1], "--child-throw-other") == 0)
        return TestApplication::runChildThrowing(argc, argv, false);
    return -1;
}

int runTests(int argc, char **argv)
{
    // Before the settings object looks anything up: a Documents folder of our own, everything else in test mode.
    QTemporaryDir home;
    if (!home.isValid() || !QDir(home.path()).mkpath("Documents"))
        return 1;
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    qunsetenv("XDG_CONFIG_HOME");
    QStandardPaths::setTestModeEnabled(true);

    // No server, whatever the build configures: the window tests must never start an update check.
    JLJackloomSettings settings(QString(), true, QUrl(), QUrl());
    Application application(argc, argv, &settings);
    int failures = 0;
    TestApplication applicationTests(&settings);
    failures += QTest::qExec(&applicationTests, argc, argv);
    TestGraphicsView viewTests;
    failures += QTest::qExec(&viewTests, argc, argv);
    TestPreviewWindow windowTests(&settings);
    failures += QTest::qExec(&windowTests, argc, argv);
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1) {
        const int child = runChildMode(argc, argv);
        if (child >= 0)
            return child;
    }
    return runTests(argc, argv);
}
