// QTEST_MAIN for the tests that run inside the program's own application object (its resource fonts and
// style sheet), over a home of their own with a Documents folder and a Viewer settings object without a
// server, so no window under test ever starts an update check.
#ifndef JLTESTAPPLICATIONMAIN_H
#define JLTESTAPPLICATIONMAIN_H

#include "application.h"
#include "jljackloomsettings.h"
#include "jltestisolatedhome.h"

#include <QString>
#include <QTest>

#include <type_traits>

namespace JLTest {

// Runs the test class; one that takes the settings object gets it.
template<class Test>
int execWithApplication(int argc, char **argv)
{
    // The application object reads the interface font from the settings, so both come first.
    IsolatedHome home(IsolatedHome::Documents::Present);
    if (!home.isValid())
        return 1;
    JLJackloomSettings *settings = home.makeSettings(QString(), true, IsolatedHome::Server::None);
    Application application(argc, argv, settings);
    if constexpr (std::is_constructible_v<Test, JLJackloomSettings *>) {
        Test test(settings);
        return QTest::qExec(&test, argc, argv);
    } else {
        Test test;
        return QTest::qExec(&test, argc, argv);
    }
}

} // namespace JLTest

#define JL_TEST_MAIN_WITH_APPLICATION(TestObject)                                                                      \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return JLTest::execWithApplication<TestObject>(argc, argv);                                                    \
    }

#endif // JLTESTAPPLICATIONMAIN_H
