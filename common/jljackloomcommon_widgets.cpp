/*
 * Provides combo box sizing helpers and the page size list. One helper widens a combo's drop-down
 * to its widest item text. Another gives every item one size hint and makes the drop-down tall
 * enough for up to ten rows. The page size list puts the customary sizes first.
 */
#include "jljackloomcommon.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStandardItemModel>

#include <algorithm>

namespace {

constexpr int maximumVisibleComboItems = 10;
constexpr int comboViewFrame = 2;
constexpr int comboViewTextMargin = 20;

// The customary sizes first, A4 leading; every other size follows by identifier.
const QPageSize::PageSizeId leadingPageSizes[]
    = {QPageSize::A4,      QPageSize::B5,  QPageSize::Letter, QPageSize::Legal,  QPageSize::Executive,
       QPageSize::A0,      QPageSize::A1,  QPageSize::A2,     QPageSize::A3,     QPageSize::A5,
       QPageSize::A6,      QPageSize::A7,  QPageSize::A8,     QPageSize::A9,     QPageSize::B0,
       QPageSize::B1,      QPageSize::B10, QPageSize::B2,     QPageSize::B3,     QPageSize::B4,
       QPageSize::B6,      QPageSize::B7,  QPageSize::B8,     QPageSize::B9,     QPageSize::C5E,
       QPageSize::Comm10E, QPageSize::DLE, QPageSize::Folio,  QPageSize::Ledger, QPageSize::Tabloid,
       QPageSize::Custom,  QPageSize::A10};

} // namespace

void JLJackloomCommon::setQComboBoxViewSizeToFit(const QComboBox *box)
{
    // Only combos backed by a QStandardItemModel are measured; any other model leaves the view
    // unchanged.
    const auto *model = qobject_cast<const QStandardItemModel *>(box->model());
    if (!model)
        return;
    const QFontMetrics metrics(box->font());
    int widestText = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString text = model->index(row, 0).data(Qt::DisplayRole).toString();
        // Measures column 0 display text in the box's own font. The icon width is added once,
        // since all rows share one icon size.
        widestText = std::max(widestText, metrics.boundingRect(text).width());
    }
    box->view()->setFixedWidth(box->iconSize().width() + widestText + comboViewTextMargin);
}

void JLJackloomCommon::setQComboBoxItemsSize(QComboBox *box, const QSize &size)
{
    for (int index = 0; index < box->count(); ++index)
        box->setItemData(index, size, Qt::SizeHintRole);
    const int visibleItems = std::min(box->count(), maximumVisibleComboItems);
    // Example: with 24-pixel rows and 15 items, 10 rows show, so the minimum height is 24 × 10 + 2
    // = 242.
    box->view()->setMinimumHeight(size.height() * visibleItems + comboViewFrame);
}

QList<QPageSize> JLJackloomCommon::standardPageSizes()
{
    QList<QPageSize> sizes;
    for (const QPageSize::PageSizeId id : leadingPageSizes)
        sizes.append(QPageSize(id));
    // Identifiers after Custom are appended in numeric order up to LastPageSize. Those up to
    // Custom appear only as listed in leadingPageSizes.
    for (int id = QPageSize::Custom + 1; id <= QPageSize::LastPageSize; ++id)
        sizes.append(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
    return sizes;
}
