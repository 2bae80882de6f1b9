// One builder for the patchbays the tests work on, made the way the program makes one from a template:
// the record is filled in, and the patchbay object gives it its grids.
#ifndef JLTESTPATCHBAY_H
#define JLTESTPATCHBAY_H

#include <QString>

#include <memory>

class JLJackloomSettings;
class JLPatchbay;
class JLPatchbayProperties;

namespace JLTest {

struct PatchbaySpec
{
    QString name;
    QString rack;
    QString make;
    QString model;
    QString type;
    int rows = 1;
    int split = 1;
    // One letter per layout column: 'S' a socket, 'G' a gap. The holes per row count the sockets.
    QString layout = QStringLiteral("SS");
    float columnWidth = 10.0f;
    // Empty and 0 leave the record's own defaults.
    QString fontName;
    float fontSize = 0.0f;
};

// A new record filled from spec, for tests that set more of it before building the patchbay.
JLPatchbayProperties *patchbayRecord(const PatchbaySpec &spec);
std::unique_ptr<JLPatchbay> makePatchbay(JLJackloomSettings *settings, const PatchbaySpec &spec);

} // namespace JLTest

#endif // JLTESTPATCHBAY_H
