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
    , settings(settings)
    , editedPatchbay(patchbay)
{
    layoutMain = new QVBoxLayout(this);
    layoutMiddle = new QHBoxLayout();
    layoutCentre = new QVBoxLayout();

    JLPatchbayProperties *record = editedPatchbay->properties();
    tablePatchbay = new JLPatchbayEditorTableWidget(settings, patchbay, record->patchbayData,
                                                    JLPatchbayEditorWidgetRole::RolePatchbay, this);
    tableNotesTop = new JLPatchbayEditorTableWidget(settings, patchbay, record->notesTopData,
                                                    JLPatchbayEditorWidgetRole::RoleNotesTopBottom, this);
    tableNotesBottom = new JLPatchbayEditorTableWidget(settings, patchbay, record->notesBottomData,
                                                       JLPatchbayEditorWidgetRole::RoleNotesTopBottom, this);
    tableNotesLeft = new JLPatchbayEditorTableWidget(settings, patchbay, record->notesLeftData,
                                                     JLPatchbayEditorWidgetRole::RoleNotesLeftRight, this);
    tableNotesRight = new JLPatchbayEditorTableWidget(settings, patchbay, record->notesRightData,
                                                      JLPatchbayEditorWidgetRole::RoleNotesLeftRight, this);
    notesAreVisible = true;

    setObjectName(QStringLiteral("patchbayEditor"));
    setStyleSheet(QStringLiteral("patchbayEditor { background-color: white; }"));
    setFocusPolicy(Qt::NoFocus);

    buildLayouts();
    addTablesToLayouts();

    // A pad of 0 means the label has no room for that strip; the table stays in view, disabled.
    tableNotesLeft->setEnabled(record->mmLabelStripPadLeft != 0.0);
    tableNotesRight->setEnabled(record->mmLabelStripPadRight != 0.0);

    for (JLPatchbayEditorTableWidget *table : tablesInOrder())
        initTable(table);
    initEvents();
}

void JLPatchbayEditor::buildLayouts()
{
    JLPatchbayProperties *record = editedPatchbay->properties();
    layoutMain->setSpacing(0);
    layoutMain->setContentsMargins(0, 0, 0, 0);
    layoutMain->setSizeConstraint(QLayout::SetNoConstraint);
    infoWidget = new JLPatchbayInfoWidget(settings, record, this);
    layoutMain->addWidget(infoWidget);
    layoutMain->addLayout(layoutMiddle, 0);

    layoutCentre->setSpacing(0);
    layoutCentre->setContentsMargins(0, 0, 0, 0);
    layoutCentre->setSizeConstraint(QLayout::SetFixedSize);
    layoutMiddle->setSpacing(0);
    layoutMiddle->setContentsMargins(0, 0, 0, 0);
}

void JLPatchbayEditor::addTablesToLayouts()
{
    controlWidget = new JLPatchbayControlWidget(settings, editedPatchbay->properties(), this);
    layoutMiddle->addWidget(controlWidget);
    layoutMiddle->addWidget(tableNotesLeft, 0, Qt::AlignRight);
    layoutMiddle->addLayout(layoutCentre, 100);
    layoutMiddle->addWidget(tableNotesRight, 0, Qt::AlignLeft);
    layoutCentre->addWidget(tableNotesTop);
    layoutCentre->addWidget(tablePatchbay);
    layoutCentre->addWidget(tableNotesBottom);
}

// Main first: the order in which the current table is looked for.
QList<JLPatchbayEditorTableWidget *> JLPatchbayEditor::tablesInOrder() const
{
    return {tablePatchbay, tableNotesTop, tableNotesBottom, tableNotesLeft, tableNotesRight};
}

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
    connect(infoWidget, &JLPatchbayInfoWidget::renameClicked, this, &JLPatchbayEditor::patchbayRenamePressed);
    connect(infoWidget, &JLPatchbayInfoWidget::duplicateClicked, this, &JLPatchbayEditor::patchbayDuplicatePressed);
    connect(infoWidget, &JLPatchbayInfoWidget::configureSocketsClicked, this,
            &JLPatchbayEditor::patchbayConfigureSocketsPressed);
    connect(infoWidget, &JLPatchbayInfoWidget::changeTemplateClicked, this,
            &JLPatchbayEditor::patchbayChangeTemplatePressed);
    connect(infoWidget, &JLPatchbayInfoWidget::editPropertiesClicked, this,
            &JLPatchbayEditor::patchbayEditPropertiesPressed);
    connect(controlWidget, &JLPatchbayControlWidget::patchbayMoveUpPressed, this,
            &JLPatchbayEditor::patchbayMoveUpPressed);
    connect(controlWidget, &JLPatchbayControlWidget::patchbayMoveDownPressed, this,
            &JLPatchbayEditor::patchbayMoveDownPressed);
    connect(controlWidget, &JLPatchbayControlWidget::patchbayDeletePressed, this,
            &JLPatchbayEditor::patchbayDeletePressed);
    for (JLPatchbayEditorTableWidget *table :
         {tableNotesTop, tablePatchbay, tableNotesBottom, tableNotesLeft, tableNotesRight})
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
    return editedPatchbay;
}

JLPatchbayEditorTableWidget *JLPatchbayEditor::getTableSelected() const
{
    return tableSelected;
}

JLPatchbayEditorTableWidget *JLPatchbayEditor::getEditorFromPatchbayData(JLPatchbayData *grid)
{
    if (!grid)
        return nullptr;
    for (JLPatchbayEditorTableWidget *table :
         {tableNotesBottom, tableNotesLeft, tableNotesRight, tableNotesTop, tablePatchbay}) {
        if (gridOfTable(table) == grid)
            return table;
    }
    return nullptr;
}

// Any table that is not one of the other four edits the right notes grid.
JLPatchbayData *JLPatchbayEditor::gridOfTable(const JLPatchbayEditorTableWidget *table) const
{
    const JLPatchbayProperties *record = editedPatchbay->properties();
    if (table == tablePatchbay)
        return record->patchbayData;
    if (table == tableNotesTop)
        return record->notesTopData;
    if (table == tableNotesBottom)
        return record->notesBottomData;
    if (table == tableNotesLeft)
        return record->notesLeftData;
    return record->notesRightData;
}

void JLPatchbayEditor::setFocusOnEditor()
{
    tablePatchbay->setFocus(Qt::OtherFocusReason);
    tablePatchbay->clearSelection();
    tablePatchbay->setCurrentCell(0, 0);
}

void JLPatchbayEditor::setFocusVisible(const bool &shown)
{
    controlWidget->setFocus(shown);
    infoWidget->setFocus(shown);
    setShowCellFocusRect(shown);
}

void JLPatchbayEditor::setShowCellFocusRect(const bool &shown)
{
    for (JLPatchbayEditorTableWidget *table : tablesInOrder())
        table->setProperty("showFocusRect", shown);
}

void JLPatchbayEditor::setNotesVisible(bool visible)
{
    notesAreVisible = visible;
    for (JLPatchbayEditorTableWidget *table : {tableNotesTop, tableNotesBottom, tableNotesLeft, tableNotesRight})
        table->setVisible(visible);
}

bool JLPatchbayEditor::notesVisible()
{
    return notesAreVisible;
}

void JLPatchbayEditor::setChangeTemplateEnabled(const bool &enabled)
{
    infoWidget->setChangeTemplateEnabled(enabled);
}

void JLPatchbayEditor::updatePropertiesInfo()
{
    infoWidget->updatePatchbayProperties(editedPatchbay->properties());
    controlWidget->updatePatchbayProperties(editedPatchbay->properties());
}

void JLPatchbayEditor::focusInEvent(QFocusEvent *event)
{
    Q_UNUSED(event)
    if (!tableSelected)
        tableSelected = tablePatchbay;
    tableSelected->setFocus(Qt::OtherFocusReason);
    if (tableSelected->selectedRanges().isEmpty())
        tableSelected->setCurrentCell(0, 0);
    emit selectionChanged(this, tableSelected);
}

void JLPatchbayEditor::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
}

void JLPatchbayEditor::editorTableWidgetHasScrolled(int value)
{
    // Setting a bar to the value it already has emits nothing, so the three tables settle at once.
    for (JLPatchbayEditorTableWidget *table : {tableNotesTop, tablePatchbay, tableNotesBottom})
        table->horizontalScrollBar()->setValue(value);
}

void JLPatchbayEditor::editorSelectionHasChanged()
{
    const QList<JLPatchbayEditorTableWidget *> tables = tablesInOrder();
    for (JLPatchbayEditorTableWidget *table : tables)
        table->setProperty("hasFocus", false);
    tableSelected = nullptr;
    for (JLPatchbayEditorTableWidget *table : tables) {
        if (table->hasFocus()) {
            tableSelected = table;
            break;
        }
    }
    if (tableSelected)
        tableSelected->setProperty("hasFocus", true);
    emit selectionChanged(this, tableSelected);
}

void JLPatchbayEditor::editorCellChanged(int row, int col)
{
    auto *table = qobject_cast<JLPatchbayEditorTableWidget *>(sender());
    if (!table)
        return;
    QTableWidgetItem *item = table->item(row, col);
    JLPatchbayData *grid = gridOfTable(table);
    JLPatchbayCell *cell = (item && grid) ? grid->cells.value(row).value(col) : nullptr;
    if (!cell)
        return;
    item->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().writeToPatchbayCell(*cell);
    emit patchbayUpdated(editedPatchbay);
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
    DialogPatchbayRename dialog(editedPatchbay->patchName(), editedPatchbay->patchRackName(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    editedPatchbay->setPatchName(dialog.patchName());
    editedPatchbay->setPatchRackName(dialog.rackName());
    updatePropertiesInfo();
}

void JLPatchbayEditor::patchbayDuplicatePressed()
{
    emit patchbayDuplicate(editedPatchbay);
}

void JLPatchbayEditor::patchbayMoveUpPressed()
{
    emit patchbayMoveUp(editedPatchbay);
}

void JLPatchbayEditor::patchbayMoveDownPressed()
{
    emit patchbayMoveDown(editedPatchbay);
}

void JLPatchbayEditor::patchbayDeletePressed()
{
    emit patchbayDelete(editedPatchbay);
}

void JLPatchbayEditor::patchbayConfigureSocketsPressed()
{
    emit patchbayConfigureSockets(editedPatchbay);
}

void JLPatchbayEditor::patchbayEditPropertiesPressed()
{
    emit patchbayEditProperties(editedPatchbay);
}

void JLPatchbayEditor::patchbayChangeTemplatePressed()
{
    emit patchbayChangeTemplate(editedPatchbay);
}
