// Complete description of one patchbay: names, rows of sockets, layout, sockets, label geometry in
// millimetres, fonts, notes, picture and its five cell grids.
//
// Ownership: the record owns its five grids and deletes them, but not their cells; whoever deletes a
// record first calls JLPatchbayData::deleteAllCells on each of its grids. A record read from a template
// has no grids (all null).
#ifndef JLPATCHBAYPROPERTIES_H
#define JLPATCHBAYPROPERTIES_H

#include "jlpatchbaydata.h"
#include "jlpatchbaylayoutcolumndetails.h"
#include "jlpatchbaysocketdetails.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

class JLPatchbayProperties
{
public:
    JLPatchbayProperties();
    // Deep copy: each grid of other that exists is copied with new cells; a null grid stays null.
    JLPatchbayProperties(const JLPatchbayProperties &other);
    // Not assignable: the grids it would drop may be shared by pointer with another record (see
    // cloneData), so there is no owner we could safely delete them for. Copy-construct instead.
    JLPatchbayProperties &operator=(const JLPatchbayProperties &) = delete;
    ~JLPatchbayProperties();

    // Points each grid pointer at a new deep copy of its grid (a null one at a new empty grid). The
    // previous grids are not deleted: they belong to the record this one shared them with.
    void cloneData();

    // A label-strip length and the element that holds it in the project and template files.
    struct LengthField
    {
        const char *name;
        double JLPatchbayProperties::*field;
    };
    // The label strip's lengths in the order the files list them; the socket-pair distance comes last.
    static const QList<LengthField> &labelStripLengthFields();

    double patchbayTotalWidthMM() const;
    double layoutDetailsTotalWidthMM() const;
    double patchbayTotalHeightMM() const;
    int layoutDetailsGapCount() const;

    QUuid id;
    int orderNumber = 0;
    QString patchName;
    QString patchMake;
    QString patchModel;
    QString patchRackName;
    QString patchType;
    QDateTime dateLastEdit;
    int rowsCount = 0;
    int holesPerRow = 0;
    int rowSplitInto = 0;
    bool divided = false;
    bool isCustom = false;
    int layout = 0;
    QList<JLPatchbayLayoutColumnDetails> layoutDetails;
    QMap<int, QMap<int, JLPatchbaySocketDetails>> socketsDetails; // [row of sockets][socket in the row]
    JLPatchbayData *patchbayData = nullptr;
    JLPatchbayData *notesTopData = nullptr;
    JLPatchbayData *notesBottomData = nullptr;
    JLPatchbayData *notesLeftData = nullptr;
    JLPatchbayData *notesRightData = nullptr;
    double mmLabelStripPadLeft = 0.0;
    double mmLabelStripPadRight = 0.0;
    double mmLabelStripPadTop = 0.0;
    double mmLabelStripPadBottom = 0.0;
    double mmLabelHoleWidth = 0.0;
    double mmLabelHoleHeight = 0.0;
    double mmFromLabelStripToHole = 0.0;
    double mmHoleDiameter = 0.0;
    double mmDividerGap = 0.0;
    double mmPadBetweenRows = 0.0;
    double mmSocketsPairDistance = 0.0;
    QString labelFontName;
    float labelFontSize = 0.0f;
    float holeFontSize = 0.0f;
    float socketsRotateDegree = 0.0f;
    QString notes;
    QImage picture;
    QMap<int, QMap<int, QString>> vantorelLabels; // [row][column]

private:
    float layoutWidthSum() const;
};

#endif // JLPATCHBAYPROPERTIES_H
