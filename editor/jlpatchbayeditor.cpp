/*
 * Puts one patchbay on screen as five cell tables, one over each grid of its properties record:
 * the main table between top and bottom notes, with left and right notes beside them and a control
 * strip to the far left under an info bar. Signals from the tables, the info bar and the strip
 * come in here. Cell edits are written back into the record's grid. The table that has focus is
 * tracked and reported through selectionChanged, and the three stacked tables scroll together.
 * Actions on the patchbay as a whole are re-emitted with the edited patchbay attached for the
 * owner to carry out.
 */
#include "jlpatchbayeditor.h"

#include "dialogpatchbayrename.h"
#include "jlpatchbay.h"
#include "jlpatchbaycontrolwidget.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayeditortablewidget.h"
#include "jlpatchbayinfowidget.h"
#include "jlpatchbayproperties.h"

#include <QDialog>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

JLPatchbayEditor::JLPatchbayEditor(JLJackloomSettings *settings, JLPatchbay *patchbay, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_editedPatchbay(patchbay)
{
    m_layoutMain = new QVBoxLayout(this);
    m_layoutMiddle = new QHBoxLayout();
    m_layoutCentre = new QVBoxLayout();

    // The five tables are built over the record's grid pointers. Because gridOfTable reads the
    // same record again later, writes from editorCellChanged land in these grids.
    JLPatchbayProperties *record = m_editedPatchbay->properties();
    m_tablePatchbay = new JLPatchbayEditorTableWidget(settings, patchbay, record->patchbayData,
                                                      JLPatchbayEditorWidgetRole::RolePatchbay, this);
    m_tableNotesTop = new JLPatchbayEditorTableWidget(settings, patchbay, record->notesTopData,
                                                      JLPatchbayEditorWidgetRole::RoleNotesTopBottom, this);
    m_tableNotesBottom = new JLPatchbayEditorTableWidget(settings, patchbay, record->notesBottomData,
                                                         JLPatchbayEditorWidgetRole::RoleNotesTopBottom, this);
    m_tableNotesLeft = new JLPatchbayEditorTableWidget(settings, patchbay, record->notesLeftData,
                                                       JLPatchbayEditorWidgetRole::RoleNotesLeftRight, this);
    m_tableNotesRight = new JLPatchbayEditorTableWidget(settings, patchbay, record->notesRightData,
                                                        JLPatchbayEditorWidgetRole::RoleNotesLeftRight, this);
    m_notesAreVisible = true;

    setObjectName(QStringLiteral("patchbayEditor"));
    setStyleSheet(QStringLiteral("patchbayEditor { background-color: white; }"));
    setFocusPolicy(Qt::NoFocus);

    // buildLayouts creates the info widget and configures the two inner layouts, so it must run
    // before addTablesToLayouts fills them and before initEvents connects the info widget.
    buildLayouts();
    addTablesToLayouts();

    // A pad of 0 means the label has no room for that strip; the table stays in view, disabled.
    m_tableNotesLeft->setEnabled(record->mmLabelStripPadLeft != 0.0);
    m_tableNotesRight->setEnabled(record->mmLabelStripPadRight != 0.0);

    for (JLPatchbayEditorTableWidget *table : tablesInOrder())
        initTable(table);
    initEvents();
}

void JLPatchbayEditor::buildLayouts()
{
    JLPatchbayProperties *record = m_editedPatchbay->properties();
    m_layoutMain->setSpacing(0);
    m_layoutMain->setContentsMargins(0, 0, 0, 0);
    m_layoutMain->setSizeConstraint(QLayout::SetNoConstraint);
    m_infoWidget = new JLPatchbayInfoWidget(m_settings, record, this);
    m_layoutMain->addWidget(m_infoWidget);
    m_layoutMain->addLayout(m_layoutMiddle, 0);

    m_layoutCentre->setSpacing(0);
    m_layoutCentre->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize keeps the centre column at the size its three tables ask for, rather than
    // stretching them.
    m_layoutCentre->setSizeConstraint(QLayout::SetFixedSize);
    m_layoutMiddle->setSpacing(0);
    m_layoutMiddle->setContentsMargins(0, 0, 0, 0);
}

void JLPatchbayEditor::addTablesToLayouts()
{
    // The middle row reads left to right as: control strip, left notes, centre column (stretch
    // 100), right notes. The centre column reads top to bottom as: top notes, main table, bottom
    // notes.
    m_controlWidget = new JLPatchbayControlWidget(m_settings, m_editedPatchbay->properties(), this);
    m_layoutMiddle->addWidget(m_controlWidget);
    m_layoutMiddle->addWidget(m_tableNotesLeft, 0, Qt::AlignRight);
    m_layoutMiddle->addLayout(m_layoutCentre, 100);
    m_layoutMiddle->addWidget(m_tableNotesRight, 0, Qt::AlignLeft);
    m_layoutCentre->addWidget(m_tableNotesTop);
    m_layoutCentre->addWidget(m_tablePatchbay);
    m_layoutCentre->addWidget(m_tableNotesBottom);
}

// Main first: the order in which the current table is looked for.
QList<JLPatchbayEditorTableWidget *> JLPatchbayEditor::tablesInOrder() const
{
    return {m_tablePatchbay, m_tableNotesTop, m_tableNotesBottom, m_tableNotesLeft, m_tableNotesRight};
}

// Connects the cell-level signals of one table. initEvents adds that table's scroll, selection and
// focus-move signals, so every table gets both sets.
void JLPatchbayEditor::initTable(JLPatchbayEditorTableWidget *table)
{
    connect(table, &JLPatchbayEditorTableWidget::editorCellFinishedEditing, this,
            &JLPatchbayEditor::editorCellFinishedEditing);
    connect(table, &QTableWidget::cellChanged, this, &JLPatchbayEditor::editorCellChanged);
    connect(table, &JLPatchbayEditorTableWidget::receivedFocus, this, &JLPatchbayEditor::editorReceivedFocus);
    connect(table, &JLPatchbayEditorTableWidget::lostFocus, this, &JLPatchbayEditor::editorLostFocus);
    connect(table, &JLPatchbayEditorTableWidget::mouseRightClick, this, &JLPatchbayEditor::editorMouseRightClick);
}

void JLPatchbayEditor::initEvents()
{
    connect(m_infoWidget, &JLPatchbayInfoWidget::renameClicked, this, &JLPatchbayEditor::patchbayRenamePressed);
    connect(m_infoWidget, &JLPatchbayInfoWidget::duplicateClicked, this, &JLPatchbayEditor::patchbayDuplicatePressed);
    connect(m_infoWidget, &JLPatchbayInfoWidget::configureSocketsClicked, this,
            &JLPatchbayEditor::patchbayConfigureSocketsPressed);
    connect(m_infoWidget, &JLPatchbayInfoWidget::changeTemplateClicked, this,
            &JLPatchbayEditor::patchbayChangeTemplatePressed);
    connect(m_infoWidget, &JLPatchbayInfoWidget::editPropertiesClicked, this,
            &JLPatchbayEditor::patchbayEditPropertiesPressed);
    connect(m_controlWidget, &JLPatchbayControlWidget::patchbayMoveUpPressed, this,
            &JLPatchbayEditor::patchbayMoveUpPressed);
    connect(m_controlWidget, &JLPatchbayControlWidget::patchbayMoveDownPressed, this,
            &JLPatchbayEditor::patchbayMoveDownPressed);
    connect(m_controlWidget, &JLPatchbayControlWidget::patchbayDeletePressed, this,
            &JLPatchbayEditor::patchbayDeletePressed);
    for (JLPatchbayEditorTableWidget *table :
         {m_tableNotesTop, m_tablePatchbay, m_tableNotesBottom, m_tableNotesLeft, m_tableNotesRight})
        initEvents(table);
}

void JLPatchbayEditor::initEvents(JLPatchbayEditorTableWidget *table)
{
    connect(table, &JLPatchbayEditorTableWidget::hasScrolled, this, &JLPatchbayEditor::editorTableWidgetHasScrolled);
    connect(table, &JLPatchbayEditorTableWidget::selectionHasChanged, this,
            &JLPatchbayEditor::editorSelectionHasChanged);
    connect(table, &JLPatchbayEditorTableWidget::editorUpdated, this, &JLPatchbayEditor::patchbayUpdated);
    connect(table, &JLPatchbayEditorTableWidget::movePatchbayFocusUp, this, &JLPatchbayEditor::patchbayMoveFocusUp);
    connect(table, &JLPatchbayEditorTableWidget::movePatchbayFocusDown, this, &JLPatchbayEditor::patchbayMoveFocusDown);
    connect(table, &JLPatchbayEditorTableWidget::movePatchbayNotesFocusUp, this,
            &JLPatchbayEditor::patchbayMoveNotesFocusUp);
    connect(table, &JLPatchbayEditorTableWidget::movePatchbayNotesFocusDown, this,
            &JLPatchbayEditor::patchbayMoveNotesFocusDown);
    connect(table, &JLPatchbayEditorTableWidget::movePatchbayNotesFocusLeft, this,
            &JLPatchbayEditor::patchbayMoveNotesFocusLeft);
    connect(table, &JLPatchbayEditorTableWidget::movePatchbayNotesFocusRight, this,
            &JLPatchbayEditor::patchbayMoveNotesFocusRight);
}

void JLPatchbayEditor::initStyle() { }

JLPatchbay *JLPatchbayEditor::patchbay()
{
    return m_editedPatchbay;
}

JLPatchbayEditorTableWidget *JLPatchbayEditor::getTableSelected() const
{
    return m_tableSelected;
}

// Matches by pointer identity against the current record. A null grid, or one that belongs to no
// table here, gives nullptr.
JLPatchbayEditorTableWidget *JLPatchbayEditor::getEditorFromPatchbayData(JLPatchbayData *grid)
{
    if (!grid)
        return nullptr;
    for (JLPatchbayEditorTableWidget *table :
         {m_tableNotesBottom, m_tableNotesLeft, m_tableNotesRight, m_tableNotesTop, m_tablePatchbay}) {
        if (gridOfTable(table) == grid)
            return table;
    }
    return nullptr;
}

// Any table that is not one of the other four edits the right notes grid.
JLPatchbayData *JLPatchbayEditor::gridOfTable(const JLPatchbayEditorTableWidget *table) const
{
    const JLPatchbayProperties *record = m_editedPatchbay->properties();
    if (table == m_tablePatchbay)
        return record->patchbayData;
    if (table == m_tableNotesTop)
        return record->notesTopData;
    if (table == m_tableNotesBottom)
        return record->notesBottomData;
    if (table == m_tableNotesLeft)
        return record->notesLeftData;
    return record->notesRightData;
}

void JLPatchbayEditor::setFocusOnEditor()
{
    // Focuses the main table and puts its current cell at the top left with no range selected.
    m_tablePatchbay->setFocus(Qt::OtherFocusReason);
    m_tablePatchbay->clearSelection();
    m_tablePatchbay->setCurrentCell(0, 0);
}

void JLPatchbayEditor::setFocusVisible(const bool &shown)
{
    m_controlWidget->setFocus(shown);
    m_infoWidget->setFocus(shown);
    setShowCellFocusRect(shown);
}

// The flag is set as a dynamic property on all five tables.
void JLPatchbayEditor::setShowCellFocusRect(const bool &shown)
{
    for (JLPatchbayEditorTableWidget *table : tablesInOrder())
        table->setProperty("showFocusRect", shown);
}

void JLPatchbayEditor::setNotesVisible(bool visible)
{
    // Only the notes tables are hidden or shown; the main table always stays visible.
    m_notesAreVisible = visible;
    for (JLPatchbayEditorTableWidget *table :
         {m_tableNotesTop, m_tableNotesBottom, m_tableNotesLeft, m_tableNotesRight})
        table->setVisible(visible);
}

bool JLPatchbayEditor::notesVisible()
{
    return m_notesAreVisible;
}

void JLPatchbayEditor::setChangeTemplateEnabled(const bool &enabled)
{
    m_infoWidget->setChangeTemplateEnabled(enabled);
}

void JLPatchbayEditor::updatePropertiesInfo()
{
    m_infoWidget->updatePatchbayProperties(m_editedPatchbay->properties());
    m_controlWidget->updatePatchbayProperties(m_editedPatchbay->properties());
}

// Focus given to the editor itself is passed on to the last selected table, or to the main table
// if none was selected. The current cell is placed at (0,0) only when nothing is selected, so an
// existing selection survives.
void JLPatchbayEditor::focusInEvent(QFocusEvent *event)
{
    Q_UNUSED(event)
    if (!m_tableSelected)
        m_tableSelected = m_tablePatchbay;
    m_tableSelected->setFocus(Qt::OtherFocusReason);
    if (m_tableSelected->selectedRanges().isEmpty())
        m_tableSelected->setCurrentCell(0, 0);
    emit selectionChanged(this, m_tableSelected);
}

// The editor draws nothing itself; its child widgets paint themselves.
void JLPatchbayEditor::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
}

void JLPatchbayEditor::editorTableWidgetHasScrolled(int value)
{
    // Setting a bar to the value it already has emits nothing, so the three tables settle at once.
    for (JLPatchbayEditorTableWidget *table : {m_tableNotesTop, m_tablePatchbay, m_tableNotesBottom})
        table->horizontalScrollBar()->setValue(value);
}

void JLPatchbayEditor::editorSelectionHasChanged()
{
    // Every flag is cleared first, so at most one table carries hasFocus. The first focused table
    // in main-first order wins. If no table has focus, nullptr is stored and emitted.
    const QList<JLPatchbayEditorTableWidget *> tables = tablesInOrder();
    for (JLPatchbayEditorTableWidget *table : tables)
        table->setProperty("hasFocus", false);
    m_tableSelected = nullptr;
    for (JLPatchbayEditorTableWidget *table : tables) {
        if (table->hasFocus()) {
            m_tableSelected = table;
            break;
        }
    }
    if (m_tableSelected)
        m_tableSelected->setProperty("hasFocus", true);
    emit selectionChanged(this, m_tableSelected);
}

void JLPatchbayEditor::editorCellChanged(int row, int col)
{
    // The row and column only make sense for the sending table, so a signal from anything else is
    // ignored.
    auto *table = qobject_cast<JLPatchbayEditorTableWidget *>(sender());
    if (!table)
        return;
    QTableWidgetItem *item = table->item(row, col);
    JLPatchbayData *grid = gridOfTable(table);
    // When there is no item or no grid cell at that position, the method returns without writing
    // and without emitting patchbayUpdated.
    JLPatchbayCell *cell = (item && grid) ? grid->cells.value(row).value(col) : nullptr;
    if (!cell)
        return;
    // The item's display data holds a JLPatchbayEditorCell, which copies its content into the grid
    // cell before the patchbay is reported as updated.
    item->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().writeToPatchbayCell(*cell);
    emit patchbayUpdated(m_editedPatchbay);
}

void JLPatchbayEditor::editorReceivedFocus(JLPatchbayEditorTableWidget *tableWidget)
{
    Q_UNUSED(tableWidget)
}

void JLPatchbayEditor::editorLostFocus(JLPatchbayEditorTableWidget *tableWidget)
{
    Q_UNUSED(tableWidget)
}

void JLPatchbayEditor::editorMouseRightClick(JLPatchbayEditorTableWidget *tableWidget)
{
    Q_UNUSED(tableWidget)
}

void JLPatchbayEditor::patchbayRenamePressed()
{
    // The dialog starts from the current names. Cancelling changes nothing, and acceptance sets
    // both names before the info bar and the strip are refreshed.
    DialogPatchbayRename dialog(m_editedPatchbay->patchName(), m_editedPatchbay->patchRackName(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_editedPatchbay->setPatchName(dialog.patchName());
    m_editedPatchbay->setPatchRackName(dialog.rackName());
    updatePropertiesInfo();
}

void JLPatchbayEditor::patchbayDuplicatePressed()
{
    // These slots carry no work of their own: each re-emits the press with the edited patchbay, so
    // a receiver shared by many editors knows which patchbay the press was for.
    emit patchbayDuplicate(m_editedPatchbay);
}

void JLPatchbayEditor::patchbayMoveUpPressed()
{
    emit patchbayMoveUp(m_editedPatchbay);
}

void JLPatchbayEditor::patchbayMoveDownPressed()
{
    emit patchbayMoveDown(m_editedPatchbay);
}

void JLPatchbayEditor::patchbayDeletePressed()
{
    emit patchbayDelete(m_editedPatchbay);
}

void JLPatchbayEditor::patchbayConfigureSocketsPressed()
{
    emit patchbayConfigureSockets(m_editedPatchbay);
}

void JLPatchbayEditor::patchbayEditPropertiesPressed()
{
    emit patchbayEditProperties(m_editedPatchbay);
}

void JLPatchbayEditor::patchbayChangeTemplatePressed()
{
    emit patchbayChangeTemplate(m_editedPatchbay);
}
