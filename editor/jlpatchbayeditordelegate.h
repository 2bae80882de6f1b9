// Item delegate of every cell table: lets the cell value paint each visible cell, draws the grid's
// borders over it (a dotted grid line where no border is set), tints selected cells of the focused
// table, and edits a cell in place with a centred line edit whose arrow keys can leave for the
// neighbouring cell. GUI thread only; the patchbay, the grid and the table are not owned.
#ifndef JLPATCHBAYEDITORDELEGATE_H
#define JLPATCHBAYEDITORDELEGATE_H

#include <QBrush>
#include <QPen>
#include <QStyledItemDelegate>

class JLPatchbay;
class JLPatchbayBorderStyle;
class JLPatchbayData;
class QTableWidget;

class JLPatchbayEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    JLPatchbayEditorDelegate(JLPatchbay *patchbay, JLPatchbayData *data, QTableWidget *tableWidget,
                             QObject *parent = nullptr);

    bool eventFilter(QObject *object, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    void drawBorder(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

public slots:
    void commitAndCloseEditor();

signals:
    void beginEditing(const int &row, const int &column) const;
    void moveToNextCell(const int &key);

private:
    bool leaveEditor(QWidget *editor, int key);
    void forgetEditor(QWidget *editor);
    void drawEdge(QPainter *painter, const JLPatchbayBorderStyle &style, const QPoint &from, const QPoint &to,
                  const QPoint &inwards) const;
    bool tableFlag(const char *name) const;

    JLPatchbay *m_patchbay = nullptr;
    JLPatchbayData *m_data = nullptr;
    QTableWidget *m_tableWidget = nullptr;
    QPen m_gridPen;
    QBrush m_focusBrush;
};

#endif // JLPATCHBAYEDITORDELEGATE_H
