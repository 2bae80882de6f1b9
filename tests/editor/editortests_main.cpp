#include "editortests.h"

#include "jljackloomsettings.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

std::vector<std::function<QObject *()>> &factories()
{
    static std::vector<std::function<QObject *()>> list;
    return list;
}

JLJackloomSettings *runSettings = nullptr;

} // namespace

int EditorTests::registerTest(const std::function<QObject *()> &factory)
{
    factories().push_back(factory);
    return int(factories().size());
}

JLJackloomSettings *EditorTests::settings()
{
    return runSettings;
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    QStandardPaths::setTestModeEnabled(true);

    JLJackloomSettings settings(QString(), false);
    QApplication application(argc, argv);
    settings.listFontFamilies = QFontDatabase::families();
    runSettings = &settings;

    int failures = 0;
    for (const auto &factory : factories()) {
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
