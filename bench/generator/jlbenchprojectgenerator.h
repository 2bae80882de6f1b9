// Builds large, realistic projects and writes them as project files through the program's own writer
// and cipher: patchbays of mixed types with 1 to 3 rows, 16 to 48 holes and 1 to 3 label lines per
// strip, merged labels, borders, normalling marks, side, top and bottom notes, socket details and a
// few pictures.
//
// Every patchbay comes from a random sequence seeded with the generator's seed and its own index, so
// a seed always gives the same files and a project of N patchbays is the first N of a larger one.
// GUI thread only (the pictures are drawn with a QPainter).
#ifndef JLBENCHPROJECTGENERATOR_H
#define JLBENCHPROJECTGENERATOR_H

#include "jlpatchbaysockettype.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class JLJackloomProject;
class JLJackloomSettings;
class JLPatchbay;
class JLPatchbayCell;
class JLPatchbayData;
class JLPatchbayProperties;

class JLBenchProjectGenerator
{
public:
    JLBenchProjectGenerator(JLJackloomSettings *settings, quint32 seed);

    // The size of the project text in UTF-8 bytes, or -1 when the file could not be written.
    qint64 writeProject(int patchbayCount, const QString &path) const;
    // A new project without parent; the caller deletes it.
    JLJackloomProject *makeProject(int patchbayCount) const;

private:
    // One kind of panel found in studio racks; the hole width follows from the rack width.
    struct PanelKind
    {
        const char *type;
        const char *make;
        const char *model;
        int weight; // how often it turns up, out of the sum of all weights
        int holes[2]; // the hole counts it comes in
        double holeHeight;
        double holeDiameter;
        double pad;
        JLPatchbaySocketType sockets[3];
        bool mayDivide;
    };

    static const PanelKind &pickKind(QRandomGenerator &random);
    JLPatchbay *makePatchbay(int index) const;
    JLPatchbayProperties *makeRecord(const PanelKind &kind, int index, QRandomGenerator &random) const;
    static void setGeometry(JLPatchbayProperties *record, const PanelKind &kind, QRandomGenerator &random);
    static void fillSockets(JLPatchbayProperties *record, const PanelKind &kind, QRandomGenerator &random);
    static void fillVantorelLabels(JLPatchbayProperties *record, QRandomGenerator &random);
    static void addPicture(JLPatchbayProperties *record, int index);

    // Cell grids (jlbenchprojectgenerator_grids.cpp)
    static void fillGrids(JLPatchbayProperties *record, int index, QRandomGenerator &random);
    static void fillStripLine(JLPatchbayProperties *record, int gridRow, QRandomGenerator &random);
    static void fillGroup(JLPatchbayData *grid, int gridRow, int column, int width, QRandomGenerator &random);
    static void fillChannelLine(JLPatchbayProperties *record, int gridRow, QRandomGenerator &random);
    static void fillNormallingRow(JLPatchbayProperties *record, int gridRow, QRandomGenerator &random);
    static void fillSideNotes(JLPatchbayProperties *record, JLPatchbayData *grid, const QStringList &texts);
    static void fillTopBottomNotes(JLPatchbayData *grid, const QString &title, const QString &detail);
    static void addImageCell(JLPatchbayProperties *record);
    static void mergeAcross(JLPatchbayData *grid, int gridRow, int column, int width);
    static void mergeDown(JLPatchbayData *grid, int gridRow, int column, int height);
    static void setEdge(JLPatchbayData *grid, bool vertical, int row, int column, Qt::PenStyle style, double width);
    static QList<int> gapColumns(const JLPatchbayProperties *record);
    static QString pick(const QStringList &words, QRandomGenerator &random);

    JLJackloomSettings *m_settings;
    quint32 m_seed;
};

#endif // JLBENCHPROJECTGENERATOR_H
