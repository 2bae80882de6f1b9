// Helpers of the project file tests: loading fixtures into patchbays, writing them back, and comparing
// XML by its parsed structure (attribute order carries no meaning, embedded documents are compared parsed).
#ifndef PROJECTFILETESTHELPERS_H
#define PROJECTFILETESTHELPERS_H

#include "jljackloomprojectproperties.h"

#include <QDomDocument>
#include <QString>

#include <memory>
#include <vector>

class JLJackloomSettings;
class JLPatchbay;
class JLPatchbayData;
class JLPatchbayCell;
class JLPatchbayBorderStyle;

namespace JLTest {
class IsolatedHome;
}

namespace ProjectFileTest {

// The settings object the reader is checked with, made over home: its font rule tests family names
// against listFontFamilies, which the application object fills in the program.
JLJackloomSettings *readerSettings(JLTest::IsolatedHome &home);

struct LoadedProject
{
    bool valid = false;
    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    JLJackloomProjectProperties properties;
    std::vector<std::unique_ptr<JLPatchbay>> patchbays;

    QList<JLPatchbay *> list() const;
};

QString readFixture(const QString &name);
LoadedProject loadText(JLJackloomSettings *settings, const QString &text);
LoadedProject loadFixture(JLJackloomSettings *settings, const QString &name);
QString writeProject(JLJackloomSettings *settings, const LoadedProject &project);

// Every field that the reader fills, in a form two reads can be compared by.
QByteArray recordFields(const LoadedProject &project);

// Empty when equal, else where the two differ.
QString compareXml(const QString &left, const QString &right);
QDomDocument parse(const QString &text);

// Empty when the grid keeps every invariant of a grid (dense cells, blocks inside the grid that do not
// overlap, covered cells hidden with spans of 1), else the first broken one.
QString checkGridInvariants(const JLPatchbayData &grid);

JLPatchbayCell *cell(const JLPatchbayData *grid, int row, int col);
JLPatchbayBorderStyle edge(const JLPatchbayData *grid, bool vertical, int row, int col);

} // namespace ProjectFileTest

#endif // PROJECTFILETESTHELPERS_H
