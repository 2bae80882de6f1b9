/*
 * Implements the patchbay record. Its copy constructor gives each existing grid new cells. Its
 * destructor frees the five grid objects but not their cells. It also provides the shared table of
 * label-strip lengths used when files are read and written, and millimetre sizes summed from the
 * layout columns and the label geometry.
 */
#include "jlpatchbayproperties.h"

namespace {

// The pointer constructor copies the cells and border maps; unlike cloneData, a null grid stays
// null instead of becoming an empty grid.
JLPatchbayData *deepCopyOrNull(const JLPatchbayData *grid)
{
    return grid ? new JLPatchbayData(grid) : nullptr;
}

} // namespace

// Only the label font name is set here; every other member keeps its declared default.
JLPatchbayProperties::JLPatchbayProperties()
    : labelFontName(QStringLiteral("Calibri"))
{ }

// A member left out of this list starts from its declared default in every copy.
JLPatchbayProperties::JLPatchbayProperties(const JLPatchbayProperties &other)
    : id(other.id)
    , orderNumber(other.orderNumber)
    , patchName(other.patchName)
    , patchMake(other.patchMake)
    , patchModel(other.patchModel)
    , patchRackName(other.patchRackName)
    , patchType(other.patchType)
    , dateLastEdit(other.dateLastEdit)
    , rowsCount(other.rowsCount)
    , holesPerRow(other.holesPerRow)
    , rowSplitInto(other.rowSplitInto)
    , divided(other.divided)
    , isCustom(other.isCustom)
    , layout(other.layout)
    , layoutDetails(other.layoutDetails)
    , socketsDetails(other.socketsDetails)
    , patchbayData(deepCopyOrNull(other.patchbayData))
    , notesTopData(deepCopyOrNull(other.notesTopData))
    , notesBottomData(deepCopyOrNull(other.notesBottomData))
    , notesLeftData(deepCopyOrNull(other.notesLeftData))
    , notesRightData(deepCopyOrNull(other.notesRightData))
    , mmLabelStripPadLeft(other.mmLabelStripPadLeft)
    , mmLabelStripPadRight(other.mmLabelStripPadRight)
    , mmLabelStripPadTop(other.mmLabelStripPadTop)
    , mmLabelStripPadBottom(other.mmLabelStripPadBottom)
    , mmLabelHoleWidth(other.mmLabelHoleWidth)
    , mmLabelHoleHeight(other.mmLabelHoleHeight)
    , mmFromLabelStripToHole(other.mmFromLabelStripToHole)
    , mmHoleDiameter(other.mmHoleDiameter)
    , mmDividerGap(other.mmDividerGap)
    , mmPadBetweenRows(other.mmPadBetweenRows)
    , mmSocketsPairDistance(other.mmSocketsPairDistance)
    , labelFontName(other.labelFontName)
    , labelFontSize(other.labelFontSize)
    , holeFontSize(other.holeFontSize)
    , socketsRotateDegree(other.socketsRotateDegree)
    , notes(other.notes)
    , picture(other.picture)
    , vantorelLabels(other.vantorelLabels)
{ }

// Delete on null does nothing, so a record with no grids, such as one read from a template, needs
// no check.
JLPatchbayProperties::~JLPatchbayProperties()
{
    delete patchbayData;
    delete notesTopData;
    delete notesBottomData;
    delete notesLeftData;
    delete notesRightData;
}

const QList<JLPatchbayProperties::LengthField> &JLPatchbayProperties::labelStripLengthFields()
{
    // A function-local static built on the first call; each entry's pointer to member is read or
    // written as record.*field.
    static const QList<LengthField> fields = {
        {"mmLabelStripPadLeft", &JLPatchbayProperties::mmLabelStripPadLeft},
        {"mmLabelStripPadRight", &JLPatchbayProperties::mmLabelStripPadRight},
        {"mmLabelStripPadTop", &JLPatchbayProperties::mmLabelStripPadTop},
        {"mmLabelStripPadBottom", &JLPatchbayProperties::mmLabelStripPadBottom},
        {"mmLabelHoleWidth", &JLPatchbayProperties::mmLabelHoleWidth},
        {"mmLabelHoleHeight", &JLPatchbayProperties::mmLabelHoleHeight},
        {"mmFromLabelStripToHole", &JLPatchbayProperties::mmFromLabelStripToHole},
        {"mmHoleDiameter", &JLPatchbayProperties::mmHoleDiameter},
        {"mmDividerGap", &JLPatchbayProperties::mmDividerGap},
        {"mmPadBetweenRows", &JLPatchbayProperties::mmPadBetweenRows},
        {"mmSocketsPairDistance", &JLPatchbayProperties::mmSocketsPairDistance},
    };
    return fields;
}

void JLPatchbayProperties::cloneData()
{
    // A null pointer yields a new empty 0 x 0 grid, so afterwards no grid pointer is null.
    patchbayData = new JLPatchbayData(patchbayData);
    notesTopData = new JLPatchbayData(notesTopData);
    notesBottomData = new JLPatchbayData(notesBottomData);
    notesLeftData = new JLPatchbayData(notesLeftData);
    notesRightData = new JLPatchbayData(notesRightData);
}

// The column widths are summed in single precision, as they are stored, before the pads are added.
float JLPatchbayProperties::layoutWidthSum() const
{
    float sum = 0.0f;
    for (const JLPatchbayLayoutColumnDetails &column : layoutDetails)
        sum += column.width;
    return sum;
}

double JLPatchbayProperties::patchbayTotalWidthMM() const
{
    // Example: pads of 5 and 5 with columns of 10.5 and 20 give 5 + 30.5 + 5 = 40.5 mm.
    return mmLabelStripPadLeft + double(layoutWidthSum()) + mmLabelStripPadRight;
}

double JLPatchbayProperties::layoutDetailsTotalWidthMM() const
{
    return double(layoutWidthSum());
}

double JLPatchbayProperties::patchbayTotalHeightMM() const
{
    // Each row of sockets is the label height plus the hole diameter, with the strip-to-hole
    // distance on both sides; the top and bottom pads, the divider gap and the pad between rows
    // are not added. Example: 2 rows, label 6, distance 1 and hole 6 give 2 * 14 = 28.
    return rowsCount * (mmLabelHoleHeight + mmFromLabelStripToHole + mmHoleDiameter + mmFromLabelStripToHole);
}

int JLPatchbayProperties::layoutDetailsGapCount() const
{
    int gaps = 0;
    for (const JLPatchbayLayoutColumnDetails &column : layoutDetails) {
        if (column.type == JLPatchbayLayoutColumnType::Gap)
            ++gaps;
    }
    return gaps;
}
