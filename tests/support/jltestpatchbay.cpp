/*
 * Turns a PatchbaySpec into a new properties record on the heap and passes it, with the settings,
 * to a new patchbay.
 */
#include "jltestpatchbay.h"

#include "jlpatchbay.h"
#include "jlpatchbayproperties.h"

namespace JLTest {

JLPatchbayProperties *patchbayRecord(const PatchbaySpec &spec)
{
    auto *record = new JLPatchbayProperties;
    record->patchName = spec.name;
    record->patchRackName = spec.rack;
    record->patchMake = spec.make;
    record->patchModel = spec.model;
    record->patchType = spec.type;
    record->rowsCount = spec.rows;
    record->rowSplitInto = spec.split;
    // Each layout letter becomes one column of columnWidth, and any letter but 'G' counts as a
    // socket. So "SGS" gives three columns and two holes per row.
    for (const QChar letter : spec.layout) {
        const bool gap = letter == QLatin1Char('G');
        record->layoutDetails.append(
            {gap ? JLPatchbayLayoutColumnType::Gap : JLPatchbayLayoutColumnType::Socket, spec.columnWidth});
        if (!gap)
            ++record->holesPerRow;
    }
    if (!spec.fontName.isEmpty())
        record->labelFontName = spec.fontName;
    // Only a positive size replaces the record's default.
    if (spec.fontSize > 0.0f)
        record->labelFontSize = spec.fontSize;
    return record;
}

std::unique_ptr<JLPatchbay> makePatchbay(JLJackloomSettings *settings, const PatchbaySpec &spec)
{
    return std::make_unique<JLPatchbay>(settings, patchbayRecord(spec));
}

} // namespace JLTest
