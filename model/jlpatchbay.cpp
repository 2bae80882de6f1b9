/*
 * Wraps one patchbay record and owns it from then on. Construction, or setProperties, builds each
 * of the five grids the record lacks, sized from its row count, row split and layout columns and
 * held to the grid limits, and then lists the main grid's border rows. Setters write straight into
 * the record and emit update signals. The destructor deletes every grid's cells and then the
 * record.
 */
#include "jlpatchbay.h"

#include "jlgridlimits.h"
#include "jljackloomsettings.h"

#include <cmath>
#include <limits>

namespace {

// Border codes returned by the conversion below; 0 means no border.
constexpr int excelBorderNone = 0;
constexpr int excelBorderThin = 1;
constexpr int excelBorderMedium = 2;
constexpr int excelBorderDashed = 3;
constexpr int excelBorderDotted = 4;

// Font sizes come from files: cut to whole points without letting a non-finite or huge value overflow.
int wholePoints(double size)
{
    // NaN or infinity gives 0.
    if (!std::isfinite(size))
        return 0;
    const double limit = std::numeric_limits<int>::max();
    // Clamped before the cast, so 1e12 becomes INT_MAX; the cast truncates, so 11.7 becomes 11.
    return int(qBound(-limit, size, limit));
}

void deleteGridCells(JLPatchbayData *grid)
{
    if (grid)
        grid->deleteAllCells();
}

} // namespace

JLPatchbay::JLPatchbay(JLJackloomSettings *settings, JLPatchbayProperties *properties, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_properties(properties)
{
    initPatchbayData();
    initPatchbayBorderRowsList();
}

JLPatchbay::~JLPatchbay()
{
    // A null record has no grids whose cells need freeing.
    if (!m_properties)
        return;
    // Each grid's cells are deleted before the record itself; null grids are skipped.
    deleteGridCells(m_properties->notesBottomData);
    deleteGridCells(m_properties->notesTopData);
    deleteGridCells(m_properties->notesLeftData);
    deleteGridCells(m_properties->notesRightData);
    deleteGridCells(m_properties->patchbayData);
    delete m_properties;
}

JLPatchbayProperties *JLPatchbay::properties() const
{
    return m_properties;
}

void JLPatchbay::setProperties(JLPatchbayProperties *properties)
{
    m_properties = properties;
    initPatchbayData();
    // Cleared because initPatchbayBorderRowsList only appends; without this, the new record's rows
    // would follow the old ones.
    m_borderRows.clear();
    initPatchbayBorderRowsList();
    emit patchbayUpdated(this);
}

JLPatchbayEditor *JLPatchbay::editor() const
{
    return m_editor;
}

void JLPatchbay::setEditor(JLPatchbayEditor *editor)
{
    m_editor = editor;
}

int JLPatchbay::orderNumber() const
{
    return m_properties->orderNumber;
}

void JLPatchbay::setOrderNumber(const int &orderNumber)
{
    m_properties->orderNumber = orderNumber;
    emit patchbayOrderNumberUpdated(this);
}

QString JLPatchbay::patchName() const
{
    return m_properties->patchName;
}

void JLPatchbay::setPatchName(const QString &name)
{
    m_properties->patchName = name;
    emit patchbayUpdated(this);
}

QString JLPatchbay::patchRackName() const
{
    return m_properties->patchRackName;
}

void JLPatchbay::setPatchRackName(const QString &name)
{
    m_properties->patchRackName = name;
    emit patchbayUpdated(this);
}

bool JLPatchbay::isBorderRow(const int &row) const
{
    return m_borderRows.contains(row);
}

bool JLPatchbay::isGapColumn(const int &column) const
{
    // A column outside layoutDetails, or any column when there is no record, is never a gap.
    if (!m_properties || column < 0 || column >= m_properties->layoutDetails.size())
        return false;
    return m_properties->layoutDetails.at(column).type == JLPatchbayLayoutColumnType::Gap;
}

void JLPatchbay::clearAllBorders()
{
    if (!m_properties)
        return;
    clearAllBorders(m_properties->patchbayData, JLPatchbayEditorWidgetRole::RolePatchbay);
    clearAllBorders(m_properties->notesTopData, JLPatchbayEditorWidgetRole::RoleNotesTopBottom);
    clearAllBorders(m_properties->notesBottomData, JLPatchbayEditorWidgetRole::RoleNotesTopBottom);
    clearAllBorders(m_properties->notesLeftData, JLPatchbayEditorWidgetRole::RoleNotesLeftRight);
    clearAllBorders(m_properties->notesRightData, JLPatchbayEditorWidgetRole::RoleNotesLeftRight);
}

// Every edge of every role lives in the same two maps, so the role changes nothing here.
void JLPatchbay::clearAllBorders(JLPatchbayData *grid, JLPatchbayEditorWidgetRole role)
{
    Q_UNUSED(role)
    if (!grid)
        return;
    grid->vBorders.clear();
    grid->hBorders.clear();
}

int JLPatchbay::convertPatchbayBorderStyleToExcel(JLJackloomSettings *settings, const JLPatchbayBorderStyle &style)
{
    Q_UNUSED(settings)
    if (!style.enabled)
        return excelBorderNone;
    switch (style.penStyle) {
    // Only widths of exactly 1.0 and 2.0 have a solid code, so a solid 1.5 gives none; pens other
    // than solid, dash and dot give none too.
    case Qt::SolidLine:
        if (style.width == 1.0)
            return excelBorderThin;
        if (style.width == 2.0)
            return excelBorderMedium;
        return excelBorderNone;
    case Qt::DashLine:
        return excelBorderDashed;
    case Qt::DotLine:
        return excelBorderDotted;
    default:
        return excelBorderNone;
    }
}

qint64 JLPatchbay::mainGridRows() const
{
    // Each of rowsCount rows takes rowSplitInto + 1 grid rows, less one at the end. A rowsCount of
    // 3 with rowSplitInto 1 gives 3*2-1 = 5, and a rowsCount of 0 gives -1. Taken in 64 bits so
    // that file values cannot overflow.
    return qint64(m_properties->rowsCount) * (qint64(m_properties->rowSplitInto) + 1) - 1;
}

qint64 JLPatchbay::layoutColumns() const
{
    return m_properties->layoutDetails.size();
}

// Built in this order so that the grids come into being as the editor lays them out, top to bottom.
void JLPatchbay::initPatchbayData()
{
    if (!m_properties)
        return;
    const qint64 rows = mainGridRows();
    const qint64 cols = layoutColumns();
    // Notes top and bottom are 2 rows by the layout width; left and right are 1 column by the main
    // rows. A main grid of -1 rows therefore gives side grids of -1 rows, which hold no cells.
    buildGridIfMissing(m_properties->notesTopData, 2, cols);
    buildGridIfMissing(m_properties->notesLeftData, rows, 1);
    buildGridIfMissing(m_properties->patchbayData, rows, cols);
    buildGridIfMissing(m_properties->notesRightData, rows, 1);
    buildGridIfMissing(m_properties->notesBottomData, 2, cols);
}

void JLPatchbay::buildGridIfMissing(JLPatchbayData *&grid, qint64 rows, qint64 cols)
{
    // A grid the record already has is kept untouched, whatever its shape.
    if (!grid)
        grid = newGrid(rows, cols);
}

JLPatchbayData *JLPatchbay::newGrid(qint64 rows, qint64 cols)
{
    auto *grid = new JLPatchbayData;
    // A shape past the limits leaves the new grid 0 by 0 with no cells. For example, 400 by 400 is
    // 160000 cells, which is over maxCells.
    if (JLGridLimits::isAcceptableShape(rows, cols)) {
        grid->rows = int(rows);
        grid->cols = int(cols);
        initPatchbayDataCells(grid);
    }
    return grid;
}

// Meant for new, empty grids; a shape beyond the limits is emptied rather than filled.
void JLPatchbay::initPatchbayDataCells(JLPatchbayData *grid)
{
    if (!grid || !m_properties)
        return;
    if (!JLGridLimits::isAcceptableShape(grid->rows, grid->cols)) {
        grid->rows = 0;
        grid->cols = 0;
        return;
    }
    // Shapes with 0 or -1 rows or columns pass the limits but get no cells.
    if (grid->rows < 1 || grid->cols < 1)
        return;
    // Built once and copied into each cell.
    const QFont font = defaultCellFont();
    for (int r = 0; r < grid->rows; ++r) {
        for (int c = 0; c < grid->cols; ++c) {
            auto *cell = new JLPatchbayCell;
            cell->font = font;
            // Every position gets its own new cell; the row map is created on its first use.
            grid->cells[r][c] = cell;
        }
    }
}

QFont JLPatchbay::defaultCellFont() const
{
    // The family and the size are overridden separately. Without settings, the record's label font
    // and size are used.
    const bool overrideFamily = m_settings && m_settings->getUiOverrideTemplateFont();
    const bool overrideSize = m_settings && m_settings->getUiOverrideTemplateFontSize();
    const QString family = overrideFamily ? m_settings->getUiDefaultTemplateFont() : m_properties->labelFontName;
    const double size = overrideSize ? m_settings->getUiDefaultTemplateFontSize() : m_properties->labelFontSize;
    // The size is cut to whole points, so 10.5 becomes 10.
    return QFont(family, wholePoints(size));
}

// Rows are listed only for a main grid we build, so each one lies inside it (and the list stays small).
void JLPatchbay::initPatchbayBorderRowsList()
{
    // A split of -1 would make the step 0, and a lower split a negative step.
    if (!m_properties || m_properties->rowSplitInto < 0)
        return;
    // The same check the main grid's build uses, so a refused grid gets no border rows.
    if (!JLGridLimits::isAcceptableShape(mainGridRows(), layoutColumns()))
        return;
    const int step = m_properties->rowSplitInto + 1;
    // The last grid row of each row except the final one. A rowsCount of 3 with rowSplitInto 1
    // gives step 2 and border rows 1 and 3.
    for (int i = 1; i < m_properties->rowsCount; ++i)
        m_borderRows.append(i * step - 1);
}
