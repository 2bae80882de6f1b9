/*
 * Builds seeded generated projects and their saved text; each call builds a fresh project with the
 * benchmark generator.
 */
#include "jltestgeneratedproject.h"

#include "jlbenchprojectgenerator.h"
#include "jljackloomproject.h"

namespace JLTest {

std::unique_ptr<JLJackloomProject> generatedProject(JLJackloomSettings *settings, quint32 seed, int patchbays)
{
    // The caller owns the returned project; the text variant discards it after saving.
    return std::unique_ptr<JLJackloomProject>(JLBenchProjectGenerator(settings, seed).makeProject(patchbays));
}

QString generatedProjectText(JLJackloomSettings *settings, quint32 seed, int patchbays)
{
    return generatedProject(settings, seed, patchbays)->saveProjectToXml();
}

} // namespace JLTest
