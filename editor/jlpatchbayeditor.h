// The editor of one patchbay: an info strip above a row made of the control strip, the left notes
// table, a centre column (top notes, main table, bottom notes) and the right notes table. Each table
// edits one grid of the patchbay's record in place; the editor mirrors every edited item into its grid,
// keeps track of the current table and relays the strips' and tables' requests as signals.
//
// Ownership: tables, strips and layouts are children of the editor; the patchbay and its grids are not
// owned and must outlive the editor (the project deletes the editor before the patchbay). GUI thread only.
#ifndef JLPATCHBAYEDITOR_H
#define JLPATCHBAYEDITOR_H

#include "jlpatchbayborderstyle.h"
#include "jlpatchbaycellbracketlinestyle.h"
#include "jlpatchbaycellorientation.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QWidget>

enum class JLPatchbayCellAction : int;
enum class JLPatchbayCellAutoLRStyle : int;
enum class JLPatchbayNormallingType : int;
class JLJackloomSettings;
class JLPatchbay;
class JLPatchbayControlWidget;
class JLPatchbayData;
class JLPatchbayEditorTableWidget;
class JLPatchbayInfoWidget;
class QHBoxLayout;
class QVBoxLayout;

class JLPatchbayEditor : public QWidget
{
    Q_OBJECT

public:
    JLPatchbayEditor(JLJackloomSettings *settings, JLPatchbay *patchbay, QWidget *parent = nullptr);

    JLPatchbay *patchbay();
    JLPatchbayEditorTableWidget *getTableSelected() const;
    // The table that edits that grid of the patchbay's record; null for any other grid.
    JLPatchbayEditorTableWidget *getEditorFromPatchbayData(JLPatchbayData *grid);

    void setFocusOnEditor();
    void setFocusVisible(const bool &shown);
    void setShowCellFocusRect(const bool &shown);
    void setNotesVisible(bool visible);
    bool notesVisible();
    void setChangeTemplateEnabled(const bool &enabled);
    void updatePropertiesInfo();

    // Selection commands: each reaches the current table (and does nothing while there is none) as one
    // undo step.
    void setSelectionFontFamily(const QString &family);
    void setSelectionFontSize(const float &size);
    void setSelectionFontAutoFit(const bool &on);
    void setSelectionFontBold(const bool &on);
    void setSelectionFontItalic(const bool &on);
    void setSelectionFontUnderline(const bool &on);
    void setSelectionFontStrikethrough(const bool &on);
    void setSelectionFontCapitalise();
    void setSelectionFontUppercase();
    void setSelectionFontLowercase();
    void setSelectionTextBracketLine(const bool &on);
    void setSelectionTextBracketLineStyle(const JLPatchbayCellBracketLineStyle &style);
    void setSelectionTextOrientation(const JLPatchbayCellOrientation &orientation);
    void setSelectionClearFormatting();
    void setSelectionFontTextForeColor(const QColor &color);
    void setSelectionFontTextBackColor(const QColor &color);
    void setSelectionWordWrap(const bool &on);
    void setSelectionAutoNumber();
    void setSelectionAutoLetter();
    void setSelectionAutoComplete();
    void setSelectionAutoLR(const JLPatchbayCellAutoLRStyle &style);
    void setSelectionInsertImage(QImage image);
    void setSelectionText(QString text, QFont font);
    void setSelectionParallel(const bool &bottom);
    // Normalling marks live in the main grid only, so this reaches the main table whichever table is current.
    void setSelectionNormalling(const JLPatchbayNormallingType &type);
    void setSelectionBorderOutside(const JLPatchbayBorderStyle &style);
    void setSelectionBorderAll(const JLPatchbayBorderStyle &style);
    void setSelectionBorderClear();
    void setSelectionBorderLeft(const JLPatchbayBorderStyle &style);
    void setSelectionBorderTop(const JLPatchbayBorderStyle &style);
    void setSelectionBorderRight(const JLPatchbayBorderStyle &style);
    void setSelectionBorderBottom(const JLPatchbayBorderStyle &style);
    void setSelectionBorderColor(const QColor &color);
    void cellsMerge();
    void cellsSplit();

    void initTable(JLPatchbayEditorTableWidget *table);
    void initEvents();
    void initEvents(JLPatchbayEditorTableWidget *table);
    void initStyle();

signals:
    void selectionChanged(JLPatchbayEditor *editor, JLPatchbayEditorTableWidget *tableWidget);
    void patchbayMoveUp(JLPatchbay *patchbay);
    void patchbayMoveDown(JLPatchbay *patchbay);
    void patchbayDuplicate(JLPatchbay *patchbay);
    void patchbayDelete(JLPatchbay *patchbay);
    void patchbayUpdated(JLPatchbay *patchbay);
    void patchbayConfigureSockets(JLPatchbay *patchbay);
    void patchbayChangeTemplate(JLPatchbay *patchbay);
    void patchbayEditProperties(JLPatchbay *patchbay);
    void patchbayMoveFocusUp(JLPatchbay *patchbay);
    void patchbayMoveFocusDown(JLPatchbay *patchbay);
    void editorCellFinishedEditing(JLPatchbay *patchbay, JLPatchbayEditorTableWidget *editor);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

public slots:
    void editorTableWidgetHasScrolled(int value);
    void editorSelectionHasChanged();
    void editorCellChanged(int row, int col);
    void editorReceivedFocus(JLPatchbayEditorTableWidget *tableWidget);
    void editorLostFocus(JLPatchbayEditorTableWidget *tableWidget);
    void editorMouseRightClick(JLPatchbayEditorTableWidget *tableWidget);
    void patchbayRenamePressed();
    void patchbayDuplicatePressed();
    void patchbayMoveUpPressed();
    void patchbayMoveDownPressed();
    void patchbayDeletePressed();
    void patchbayConfigureSocketsPressed();
    void patchbayEditPropertiesPressed();
    void patchbayChangeTemplatePressed();
    void patchbayMoveNotesFocusUp(JLPatchbay *patchbay);
    void patchbayMoveNotesFocusDown(JLPatchbay *patchbay);
    void patchbayMoveNotesFocusLeft(JLPatchbay *patchbay);
    void patchbayMoveNotesFocusRight(JLPatchbay *patchbay);

private:
    void buildLayouts();
    void addTablesToLayouts();
    QList<JLPatchbayEditorTableWidget *> tablesInOrder() const;
    JLPatchbayData *gridOfTable(const JLPatchbayEditorTableWidget *table) const;
    void doAction(JLPatchbayCellAction action, const QVariant &first, const QVariant &second = QVariant());
    void moveNotesFocusTo(JLPatchbayEditorTableWidget *target);

    JLJackloomSettings *m_settings = nullptr;
    JLPatchbay *m_editedPatchbay = nullptr;
    QVBoxLayout *m_layoutMain = nullptr;
    QHBoxLayout *m_layoutMiddle = nullptr;
    QVBoxLayout *m_layoutCentre = nullptr;
    JLPatchbayInfoWidget *m_infoWidget = nullptr;
    JLPatchbayControlWidget *m_controlWidget = nullptr;
    JLPatchbayEditorTableWidget *m_tableSelected = nullptr;
    JLPatchbayEditorTableWidget *m_tablePatchbay = nullptr;
    JLPatchbayEditorTableWidget *m_tableNotesTop = nullptr;
    JLPatchbayEditorTableWidget *m_tableNotesBottom = nullptr;
    JLPatchbayEditorTableWidget *m_tableNotesLeft = nullptr;
    JLPatchbayEditorTableWidget *m_tableNotesRight = nullptr;
    bool m_notesAreVisible = true;
};

#endif // JLPATCHBAYEDITOR_H
