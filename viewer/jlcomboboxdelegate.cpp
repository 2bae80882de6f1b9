#include "jlcomboboxdelegate.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QColor>

namespace {

constexpr int rowHeight = 20;

// The popup's own style would draw a disabled row much like an enabled one on our dark sheet.
const QColor disabledText(QStringLiteral("#555555"));

} // namespace

JLComboBoxDelegate::JLComboBoxDelegate(QObject *parent)
    : QItemDelegate(parent)
{ }

void JLComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem look(option);
    if (!index.model() || !(index.model()->flags(index) & Qt::ItemIsEnabled)) {
        look.state &= ~QStyle::State_Enabled;
        look.palette.setBrush(QPalette::All, QPalette::Text, QBrush(disabledText));
    }
    QItemDelegate::paint(painter, look, index);
}

QSize JLComboBoxDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), rowHeight);
}
