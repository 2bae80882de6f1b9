// The editable table of one cell grid of a patchbay (main label grid or one of the notes grids).
//
// The table edits its grid in place: every change is written into the grid's cells and border maps at
// once, and each change is one step on the table's own undo stack. Neither the settings, the patchbay
// nor the grid is owned; the grid must outlive the table. GUI thread only.
//
// Undo steps hold two snapshots of a range (JLPatchbayData with cells of their own, re-indexed from the
// range's top-left corner). Every operation records its step with a JLUndoRecorder, whose range covers
// whole merged blocks, so writing a snapshot back restores the range exactly.
#ifndef JLPATCHBAYEDITORTABLEWIDGET_H
#define JLPATCHBAYEDITORTABLEWIDGET_H

#include "jlpatchbayborderstyle.h"
#include "jlpatchbaycellaction.h"
#include "jlpatchbaydata.h"
#include "jlpatchbayeditorwidgetrole.h"
#include "jlpatchbaynormallingtype.h"
#include "jlpatchbaysnapshot.h"

#include <QAbstractItemDelegate>
#include <QList>
#include <QPair>
#include <QTableWidget>

#include <functional>
#include <memory>

class JLHeaderView;
class JLJackloomSettings;
class JLPatchbay;
class JLPatchbayCell;
class JLPatchbayEditorCell;
class JLPatchbayEditorDelegate;
class JLUndoRecorder;
class QHeaderView;
class QUndoStack;

class JLPatchbayEditorTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    JLPatchbayEditorTableWidget(JLJackloomSettings *settings, JLPatchbay *patchbay, JLPatchbayData *data,
                                JLPatchbayEditorWidgetRole role, QWidget *parent = nullptr);
    // Ends a running in-place edit without an undo step and deletes the cells of its snapshots.
    ~JLPatchbayEditorTableWidget() override;

    void setHeaderPolicy(QHeaderView *header);
    void initEditor();
    void initEvents();
    QTableWidgetItem *createTableWidgetItem(const int &row, const int &column);
    void resetWidgetSize();

    JLPatchbayCell *getCurrentCell() const;
    JLPatchbayCell *getCellAt(int row, int column) const;
    QTableWidgetSelectionRange getCurrentSelectedRange(bool fromSelection);
    bool isBorderRow(const int &row) const;
    bool isGapInSelection(const QTableWidgetSelectionRange &range) const;
    bool isGapInCurrentSelection();
    bool isGapOnlyInSelection(const QTableWidgetSelectionRange &range) const;
    bool isGapOnlyInSelection();
    bool checkRowsForBorderIntersection(const int &a, const int &b) const;
    bool checkColumnsForGapIntersection(const int &a, const int &b) const;
    QPair<int, int> getFirstCellInSpan(const int &row, const int &column) const;
    void getSelectedRowsAndColumnsCount(int &rows, int &columns) const;
    int countCells(const JLPatchbayData &grid, int &rows, int &cells) const;
    bool isAutoFitTextInSelection(const QTableWidgetSelectionRange &range) const;

    bool canUndo() const;
    bool canRedo() const;
    QString undoText() const;
    QString redoText() const;
    void undo();
    void redo();

    // Merge and split (jlpatchbayeditortablewidget_merge.cpp)
    void doSelectionMerge();
    void doSelectionSplit(const bool &noUndo);
    void doRangeSplit(const QTableWidgetSelectionRange &range, const bool &noUndo);

    // Borders (jlpatchbayeditortablewidget_borders.cpp)
    void setCellBorders(const int &row, const int &column, const JLPatchbayBorderStyle &top,
                        const JLPatchbayBorderStyle &left, const JLPatchbayBorderStyle &bottom,
                        const JLPatchbayBorderStyle &right);
    void setSelectionBorderAll(const JLPatchbayBorderStyle &style, const bool &noUndo);
    void setSelectionBorderClear(const bool &noUndo);
    void setSelectionBorderOutside(const JLPatchbayBorderStyle &style);
    void setSelectionBorderLeft(const JLPatchbayBorderStyle &style);
    void setSelectionBorderRight(const JLPatchbayBorderStyle &style);
    void setSelectionBorderTop(const JLPatchbayBorderStyle &style);
    void setSelectionBorderBottom(const JLPatchbayBorderStyle &style);
    void setSelectionBorderColor(const QColor &color);

    // Range snapshots, writing them back, deleting (jlpatchbayeditortablewidget_snapshot.cpp).
    // A snapshot's cells belong to whoever took it until it is handed to an undo command.
    void preparePatchbayPartialData(const QTableWidgetSelectionRange &range, JLPatchbayData &snapshot, bool withHtml,
                                    QString &text, QString &html);
    void setRangeData(const QTableWidgetSelectionRange &range, const JLPatchbayData &snapshot, const bool &noUndo);
    void setCellData(const int &row, const int &column, JLPatchbayCell *source, const JLPatchbayBorderStyle &top,
                     const JLPatchbayBorderStyle &left, const JLPatchbayBorderStyle &bottom,
                     const JLPatchbayBorderStyle &right);
    void setRangeFormatting(const QTableWidgetSelectionRange &range, const JLPatchbayData &snapshot);
    void setCellFormatting(const int &row, const int &column, JLPatchbayCell *source, const JLPatchbayBorderStyle &top,
                           const JLPatchbayBorderStyle &left, const JLPatchbayBorderStyle &bottom,
                           const JLPatchbayBorderStyle &right);
    void setSelectedRangeData(const JLPatchbayData &snapshot, const bool &noUndo);
    void setSelectedRangeFormatting(const JLPatchbayData &snapshot);
    void setDeleteRangeData(const QTableWidgetSelectionRange &range, const bool &noUndo);

signals:
    void hasScrolled(int value);
    void hasScrolledVertical(int value);
    void mouseRightClick(JLPatchbayEditorTableWidget *tableWidget);
    void selectionHasChanged();
    void editorCellFinishedEditing(JLPatchbay *patchbay, JLPatchbayEditorTableWidget *editor);
    void editorUpdated(JLPatchbay *patchbay);
    void receivedFocus(JLPatchbayEditorTableWidget *tableWidget);
    void lostFocus(JLPatchbayEditorTableWidget *tableWidget);
    void movePatchbayFocusUp(JLPatchbay *patchbay);
    void movePatchbayFocusDown(JLPatchbay *patchbay);
    void movePatchbayNotesFocusUp(JLPatchbay *patchbay);
    void movePatchbayNotesFocusDown(JLPatchbay *patchbay);
    void movePatchbayNotesFocusLeft(JLPatchbay *patchbay);
    void movePatchbayNotesFocusRight(JLPatchbay *patchbay);

public slots:
    void tableClicked(const QModelIndex &index);
    void tableSelectionChanged();
    void cellFinishedEditing(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    void cellBeginEditing(const int &row, const int &column);
    void moveToNextCell(const int &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class JLUndoRecorder;
    friend class JLUndoCommand;
    friend class JLUndoCommandNormalling;

    // Helpers of the operations, of the undo recorder and of the undo commands.

    // Writes a snapshot of exactly this range back as it was taken: every cell field, spans, items and
    // every edge of the range's cells. Undo and redo use it.
    void restoreRangeSnapshot(const QTableWidgetSelectionRange &range, const JLPatchbayData &snapshot);
    static bool isValidRange(const QTableWidgetSelectionRange &range);
    // The part of the range inside the table; an empty range when nothing is left.
    QTableWidgetSelectionRange clipToTable(const QTableWidgetSelectionRange &range) const;
    // The smallest range holding the range and every merged block that reaches into it.
    QTableWidgetSelectionRange growToBlocks(const QTableWidgetSelectionRange &range) const;
    // The range that writing this snapshot at this range changes (setRangeData, setRangeFormatting),
    // grown to the merged blocks it touches: the range of the undo step of such a write.
    QTableWidgetSelectionRange rangeWrittenBy(const QTableWidgetSelectionRange &range,
                                              const JLPatchbayData &snapshot) const;
    JLPatchbaySnapshot takeSnapshot(const QTableWidgetSelectionRange &range);
    // The item value that shows the grid cell at this position.
    JLPatchbayEditorCell cellValueAt(int row, int column) const;
    // Stores the value of the grid cell at this position in its item again.
    void refreshItem(int row, int column);

    void buildShape();
    void buildHeaderLabels();
    void completeGridCells();
    void buildItems();
    void syncViewSpans();
    void writeItemToGrid(int row, int column);
    void moveCurrentTo(int row, int column);
    void moveOnEnter();
    bool handleFocusKeys(QKeyEvent *event);
    QPair<int, int> anchorOf(int row, int column) const;
    QPair<int, int> resolvedTarget(int row, int column) const;
    void mergeRange(const QTableWidgetSelectionRange &range);
    void splitBlockAt(int row, int column);
    void writeSelectionEdges(const QString &undoText, bool recordStep,
                             const std::function<void(const QTableWidgetSelectionRange &)> &write);
    void writeCoveredCell(int row, int column);
    void coverSpan(int row, int column, int rowSpan, int colSpan);
    void restoreRangeEdges(const QTableWidgetSelectionRange &range, const JLPatchbayData &snapshot);
    void stepUndoStack(bool backwards);
    QTableWidgetSelectionRange blockWriteReach(int top, int left, const JLPatchbayData &snapshot) const;
    bool blockFitsRows(int row, int rowSpan) const;
    QPair<int, int> spanFitting(int row, int column, int rowSpan, int colSpan) const;
    bool fillFits(int row, int column, int rowSpan, int colSpan) const;
    void writeFill(const QTableWidgetSelectionRange &range, const JLPatchbayData &snapshot, bool formattingOnly);
    void writeBlocks(const QTableWidgetSelectionRange &target, const JLPatchbayData &snapshot, bool formattingOnly);
    void writeSnapshotCell(int row, int column, const JLPatchbayData &snapshot, int i, int j, bool formattingOnly);
    void writeOutlineEdges(int row, int column, const JLPatchbayData &snapshot, int i, int j);
    void writeInnerEdges(int row, int column, const JLPatchbayData &snapshot, int i, int j, int rows, int cols);

    JLJackloomSettings *m_settings = nullptr;
    JLPatchbay *m_patchbay = nullptr;
    JLPatchbayData *m_data = nullptr;
    JLPatchbayEditorWidgetRole m_role = JLPatchbayEditorWidgetRole::RolePatchbay;
    QList<int> m_borderRows;
    QList<int> m_gapColumns;
    JLPatchbayEditorDelegate *m_delegate = nullptr;
    QTableWidgetSelectionRange m_selectedRange = QTableWidgetSelectionRange();
    JLHeaderView *m_headerView = nullptr;
    QUndoStack *m_undoStack = nullptr;
    // The step of an in-place edit, from its start until its step is pushed or it is abandoned; the
    // second close that Qt sends after Return finds none.
    std::unique_ptr<JLUndoRecorder> m_editStep;

    // Cell actions, normalling marks and parallel brackets, clipboard
    // (jlpatchbayeditortablewidget_actions.cpp, _normalling.cpp, _clipboard.cpp).
public:
    void doSelectionAction(JLPatchbayCellAction action, const QVariant &a1, const QVariant &a2, const bool &noUndo);
    QString undoCellActionText(const JLPatchbayCellAction &action) const;

    // Marks act on the main grid's first border row only; the selected rows do not matter.
    void setSelectionNormalling(const JLPatchbayNormallingType &type);
    void setNormalling(const QTableWidgetSelectionRange &range, const JLPatchbayNormallingType &type,
                       const bool &noUndo);
    void setNormalling(const QTableWidgetSelectionRange &range, const QList<JLPatchbayNormallingType> &marks);
    void setSelectionParallel(const bool &bottom);

    // Own payload, HTML and plain text; pasting reads clipboard contents of any program as untrusted.
    void doClipboardCopy();
    void doClipboardCut();
    void doClipboardPaste();
    void doClipboardPasteUnformatted();
    void doClipboardPasteFormatting();
    QString createCellHtmlTdTag(const int &row, const int &column);

private:
    struct ActionCell;
    void applyCellAction(JLPatchbayCellAction action, const QVariant &a1, const QVariant &a2, ActionCell &target);
    void applyFontAction(JLPatchbayCellAction action, const QVariant &a1, ActionCell &target);
    void applyFormatAction(JLPatchbayCellAction action, const QVariant &a1, ActionCell &target);
    void applyContentAction(JLPatchbayCellAction action, const QVariant &a1, const QVariant &a2, ActionCell &target);
    void applyRowActions(JLPatchbayCellAction action, const QVariant &a1, const QVariant &a2,
                         const QTableWidgetSelectionRange &range, int row);
    bool isGapColumn(int column) const;
    int normallingRow() const;
    QTableWidgetSelectionRange normallingRange(const QTableWidgetSelectionRange &range) const;
    void writeCellText(int row, int column, const QString &text);
    void writeNormallingMark(int row, int column, const JLPatchbayNormallingType &type);
    void writeParallelSymbol(int row, int column, const QString &symbol);
    void appendClipboardForms(const QTableWidgetSelectionRange &range, QString &text, QString &html);
    void pasteSnapshot(const JLPatchbayData &snapshot, bool formattingOnly, const QString &undoText);
    void pasteSingleValue(const QTableWidgetSelectionRange &range, const QString &value);
    void pasteTextBlock(const QTableWidgetSelectionRange &range, const QStringList &lines);
};

#endif // JLPATCHBAYEDITORTABLEWIDGET_H
