// The value held in the display role of every cell-table item: which grid the item belongs to, what
// kind of item it is and the text or picture the in-place editor works on. Painting reads the rest
// from the grid's cell record at the item's position.
//
// Deliberately without operator==: QTableWidgetItem::setData skips values that compare equal, and the
// table relies on every store announcing the cell as changed.
#ifndef JLPATCHBAYEDITORCELL_H
#define JLPATCHBAYEDITORCELL_H

#include "jlpatchbayeditorcelldatatype.h"
#include "jlpatchbayeditorcelltype.h"

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>

class JLPatchbayCell;
class JLPatchbayData;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

class JLPatchbayEditorCell
{
public:
    // The grid is not owned; it outlives every item of its table. A value taken out of a QVariant of
    // another type is this default: no grid.
    explicit JLPatchbayEditorCell(JLPatchbayData *grid = nullptr);

    // Value of the item that shows one grid cell: text cells carry their text, image cells their
    // picture, any other format nothing.
    static JLPatchbayEditorCell fromPatchbayCell(JLPatchbayData *grid, const JLPatchbayCell &cell);
    // Writes an edited value back into the grid's cell record: format and content only.
    void writeToPatchbayCell(JLPatchbayCell &cell) const;

    QString text() const;
    void setText(const QString &text);
    QImage image() const;
    void setImage(const QImage &image);
    JLPatchbayEditorCellType type() const;
    void setType(const JLPatchbayEditorCellType &type);
    JLPatchbayEditorCellDataType dataType() const;
    void setDataType(const JLPatchbayEditorCellDataType &dataType);
    QColor textColor() const;
    void setTextColor(const QColor &color);

    QSize sizeHint() const;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void drawParallelSymbolLine(QPainter *painter, const QStyleOptionViewItem &option,
                                const JLPatchbayCell *cell) const;
    void drawBracketLine(QPainter *painter, const QStyleOptionViewItem &option, const JLPatchbayCell *cell) const;

private:
    void paintText(QPainter *painter, const QStyleOptionViewItem &option, const JLPatchbayCell *cell) const;
    void paintImage(QPainter *painter, const QRect &rect, const JLPatchbayCell *cell) const;

    JLPatchbayData *m_cellData = nullptr;
    QString m_cellText;
    QImage m_cellImage;
    QColor m_borderRowBackground = QColor(249, 249, 249);
    JLPatchbayEditorCellDataType m_cellDataType = JLPatchbayEditorCellDataType::DataText;
    JLPatchbayEditorCellType m_cellType = JLPatchbayEditorCellType::CellNormal;
    QColor m_cellTextColor;
};

Q_DECLARE_METATYPE(JLPatchbayEditorCell)

#endif // JLPATCHBAYEDITORCELL_H
