// The editor tests share one executable: each test class registers itself, main runs them all with
// one application object and one settings object.
#ifndef EDITORTESTS_H
#define EDITORTESTS_H

#include <QObject>

#include <functional>

class JLJackloomSettings;

namespace EditorTests {

int registerTest(const std::function<QObject *()> &factory);
// The settings object of the run (Viewer flag clear, home in a temporary folder).
JLJackloomSettings *settings();

} // namespace EditorTests

#define JL_EDITOR_TEST(Class)                                                                                          \
    namespace {                                                                                                        \
    const int registered##Class = EditorTests::registerTest([] { return new Class; });                                 \
    }

#endif // EDITORTESTS_H
