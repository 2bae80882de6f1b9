// Large mixed projects for the tests, from the benchmark's seeded generator: a seed always gives the same
// project, and a project of N patchbays is the first N of a larger one.
#ifndef JLTESTGENERATEDPROJECT_H
#define JLTESTGENERATEDPROJECT_H

#include <QString>
#include <QtGlobal>

#include <memory>

class JLJackloomProject;
class JLJackloomSettings;

namespace JLTest {

std::unique_ptr<JLJackloomProject> generatedProject(JLJackloomSettings *settings, quint32 seed, int patchbays);
// Its project text, as the writer saves it.
QString generatedProjectText(JLJackloomSettings *settings, quint32 seed, int patchbays);

} // namespace JLTest

#endif // JLTESTGENERATEDPROJECT_H
