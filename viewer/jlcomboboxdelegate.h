// Item delegate of the print dialog's duplex list: rows the printer cannot do are drawn greyed out,
// every row is 20 pixels high whatever the font.
#ifndef JLCOMBOBOXDELEGATE_H
#define JLCOMBOBOXDELEGATE_H

#include <QItemDelegate>

class JLComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit JLComboBoxDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif // JLCOMBOBOXDELEGATE_H
