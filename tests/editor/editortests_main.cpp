/*
 * Runs every registered editor test class in one process. Each class's factory is stored during
 * static initialisation through registerTest. main then makes a temporary home, one settings
 * object and the application, and builds, runs and deletes each test object in turn. argumentsFor
 * filters the command line per class, and the exit code is the sum of failures over the classes
 * that ran.
 */
#include "editortests.h"

#include "jljackloomsettings.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

std::vector<std::function<QObject *()>> &factories()
{
    // A function-local static, so the list exists when other files' static initialisers call
    // registerTest, whatever order they run in.
    static std::vector<std::function<QObject *()>> list;
    return list;
}

JLJackloomSettings *runSettings = nullptr;

// Test functions named on the command line go to the class that has them; a class with none of them
// sits out instead of failing on functions it does not know. Options and their values pass to all.
bool argumentsFor(const QObject *test, int argc, char **argv, QList<QByteArray> &arguments)
{
    static const QList<QByteArray> optionsWithValue {"-o",          "-maxwarnings", "-eventdelay", "-keydelay",
                                                     "-mousedelay", "-seed",        "-platform"};
    arguments = {QByteArray(argv[0])};
    bool named = false;
    bool mine = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith('-')) {
            arguments << argument;
            // The value is taken only when one follows the option.
            if (optionsWithValue.contains(argument) && i + 1 < argc)
                arguments << QByteArray(argv[++i]);
            continue;
        }
        named = true;
        // An argument such as "foo:row" is looked up as foo(). For example, with the arguments "-o
        // out.txt foo", a class that has foo() receives argv[0], -o, out.txt and foo, while a
        // class without it sits out.
        if (test->metaObject()->indexOfMethod(argument.split(':').first() + "()") >= 0) {
            arguments << argument;
            mine = true;
        }
    }
    return mine || !named;
}

} // namespace

int EditorTests::registerTest(const std::function<QObject *()> &factory)
{
    factories().push_back(factory);
    // Returns the new count so the registration macro can use the call to initialise a
    // namespace-scope constant.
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
    // HOME points into the temporary folder and the XDG overrides are cleared, so paths resolve
    // under that folder. This has to happen before the settings object is made.
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    QStandardPaths::setTestModeEnabled(true);

    JLJackloomSettings settings(QString(), false);
    QApplication application(argc, argv);
    // The font list is read only after the application exists, because QFontDatabase needs one.
    settings.listFontFamilies = QFontDatabase::families();
    runSettings = &settings;

    int failures = 0;
    for (const auto &factory : factories()) {
        std::unique_ptr<QObject> test(factory());
        QList<QByteArray> arguments;
        if (!argumentsFor(test.get(), argc, argv, arguments))
            continue;
        QStringList list;
        for (const QByteArray &argument : arguments)
            list << QString::fromLocal8Bit(argument);
        // qExec returns the number of failed test functions of the class, so failures accumulates
        // across classes.
        failures += QTest::qExec(test.get(), list);
    }
    return failures;
}
