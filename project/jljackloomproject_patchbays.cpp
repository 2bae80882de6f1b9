/*
 * Keeps the project's ordered list of patchbays, m_patchbays, in step with each patchbay's 1-based
 * order number. Adding, removing and sorting change the list and then renumber part or all of it,
 * so that a patchbay's order number is its list index plus one. Moving up or down instead shifts
 * the two neighbours' numbers by one and swaps them, which keeps that rule if it held before. The
 * row-offset helpers sum rowsCount over the patchbays that come before a given one, so they depend
 * on that order. Added patchbays get the project as their Qt parent, and removed ones are
 * scheduled for deletion.
 */
#include "jljackloomproject.h"

#include "jlpatchbay.h"
#include "jlpatchbayeditor.h"
#include "jlpatchbayproperties.h"

#include <QDebug>

#include <algorithm>

namespace {

// Treats the sort kinds as a contiguous run of enum values from SortByPatchName to
// SortByHolesPerRow. A value cast from an integer outside that run makes patchbaySort skip
// sorting.
bool isKnownSortKind(const JLProjectPatchbaysSortType &kind)
{
    const int value = static_cast<int>(kind);
    return value >= static_cast<int>(JLProjectPatchbaysSortType::SortByPatchName)
        && value <= static_cast<int>(JLProjectPatchbaysSortType::SortByHolesPerRow);
}

// Strict less-than on the single field chosen by kind, as std::stable_sort needs. An unmatched
// kind returns false for every pair, so all elements compare equal and keep their order. Both
// property records are dereferenced, so neither may be null.
bool keyLess(const JLProjectPatchbaysSortType &kind, const JLPatchbayProperties *a, const JLPatchbayProperties *b)
{
    switch (kind) {
    case JLProjectPatchbaysSortType::SortByPatchName:
        return a->patchName < b->patchName;
    case JLProjectPatchbaysSortType::SortByRackName:
        return a->patchRackName < b->patchRackName;
    case JLProjectPatchbaysSortType::SortByMake:
        return a->patchMake < b->patchMake;
    case JLProjectPatchbaysSortType::SortByModel:
        return a->patchModel < b->patchModel;
    case JLProjectPatchbaysSortType::SortByType:
        return a->patchType < b->patchType;
    case JLProjectPatchbaysSortType::SortByRowsCount:
        return a->rowsCount < b->rowsCount;
    case JLProjectPatchbaysSortType::SortByHolesPerRow:
        return a->holesPerRow < b->holesPerRow;
    }
    return false;
}

} // namespace

// Returns the list by value: the caller gets its own list of the same patchbay pointers, and
// reordering it does not reorder the project.
QList<JLPatchbay *> JLJackloomProject::listPatchbays() const
{
    return m_patchbays;
}

// Adds up rowsCount for the leading patchbays and stops at the first whose order number is not
// lower than the target's, so the list must be in order-number order. Example: rows 4, 2, 6
// numbered 1, 2, 3; the third patchbay gets 4 + 2 = 6. A null patchbay gives 0.
int JLJackloomProject::getTotalNumberOfRowsUntilPatchbay(JLPatchbay *patchbay)
{
    if (!patchbay)
        return 0;
    int total = 0;
    for (JLPatchbay *entry : std::as_const(m_patchbays)) {
        if (entry->orderNumber() >= patchbay->orderNumber())
            break;
        total += entry->properties()->rowsCount;
    }
    return total;
}

// Computes every offset in one pass, each recorded before that patchbay's own rows are added.
// Example: rows 4, 2, 6 give 0, 4, 6. Unlike the single-patchbay version, a missing properties
// record counts as zero rows.
QHash<JLPatchbay *, int> JLJackloomProject::getTotalNumberOfRowsUntilEachPatchbay() const
{
    QHash<JLPatchbay *, int> rowsBefore;
    int total = 0;
    for (JLPatchbay *entry : std::as_const(m_patchbays)) {
        rowsBefore.insert(entry, total);
        total += entry->properties() ? entry->properties()->rowsCount : 0;
    }
    return rowsBefore;
}

// position is 1-based, and -1 means append. Valid values run from 1 to size + 1; anything else is
// logged and appended. Example: with 3 patchbays, position 5 appends with number 4.
void JLJackloomProject::patchbayAdd(JLPatchbay *patchbay, const int &position)
{
    if (!patchbay) {
        qWarning() << "Ignoring a request to add no patchbay to the project.";
        return;
    }
    // A newly added editor takes the project's current notes visibility instead of its own
    // default.
    if (patchbay->editor())
        patchbay->editor()->setNotesVisible(m_notesVisible);
    int place = position;
    // -1 is excluded from the range test so that it reaches the append branch without a warning.
    if (place != -1 && (place < 1 || place > m_patchbays.size() + 1)) {
        qWarning() << "Patchbay position" << position << "lies outside the project; appending it instead.";
        place = -1;
    }
    if (place == -1) {
        patchbay->setOrderNumber(m_patchbays.size() + 1);
        m_patchbays.append(patchbay);
    } else {
        patchbay->setOrderNumber(place);
        // The list index is one less than the order number. renumberFrom(place) starts at the
        // index just after the new entry, so only the patchbays that were pushed down are
        // renumbered. Example: inserting at position 2 puts it at index 1, and the old second
        // patchbay becomes number 3.
        m_patchbays.insert(place - 1, patchbay);
        renumberFrom(place);
    }
    // Reparenting puts the patchbay in the project's Qt object tree. UniqueConnection stops a
    // patchbay that is added twice from having its update slot connected twice.
    patchbay->setParent(this);
    connect(patchbay, &JLPatchbay::patchbayOrderNumberUpdated, this, &JLJackloomProject::patchbayUpdateInfo,
            Qt::UniqueConnection);
}

void JLJackloomProject::patchbayRemove(JLPatchbay *patchbay)
{
    if (!patchbay)
        return;
    releaseEditor(patchbay);
    // Closing a project takes the last patchbay again and again: searched from the back it is found at once.
    const int index = int(m_patchbays.lastIndexOf(patchbay));
    // A patchbay that is not in the list is left undeleted, although its editor has already been
    // released.
    if (index < 0)
        return;
    m_patchbays.removeAt(index);
    // Renumbers from the freed index, so only the patchbays that slid up change. Example: removing
    // index 1 of four leaves indexes 1 and 2 with numbers 2 and 3.
    renumberFrom(index);
    // Deletion waits for the event loop, so the pointer stays valid for the rest of the current
    // call chain.
    patchbay->deleteLater();
}

void JLJackloomProject::patchbaySort(const JLProjectPatchbaysSortType &kind, const Qt::SortOrder &order)
{
    if (isKnownSortKind(kind)) {
        const bool ascending = order == Qt::AscendingOrder;
        // Descending order swaps the arguments instead of negating the result. This keeps the
        // comparison strict, so equal keys stay in their previous relative order.
        std::stable_sort(m_patchbays.begin(), m_patchbays.end(), [&](JLPatchbay *a, JLPatchbay *b) {
            return ascending ? keyLess(kind, a->properties(), b->properties())
                             : keyLess(kind, b->properties(), a->properties());
        });
    }
    // Runs even when the kind was rejected, so order numbers are made to match list positions
    // either way.
    renumberFrom(0);
}

void JLJackloomProject::patchbayMoveUpPressed(JLPatchbay *patchbay)
{
    const int index = m_patchbays.indexOf(patchbay);
    // indexOf gives -1 for a patchbay that is not in the list. That case, and the first patchbay,
    // are left alone.
    if (index >= 1)
        swapWithNeighbour(index, index - 1, JLMoveDirection::MoveUp);
}

void JLJackloomProject::patchbayMoveDownPressed(JLPatchbay *patchbay)
{
    const int index = m_patchbays.indexOf(patchbay);
    // The last patchbay, or one not in the list, has no lower neighbour, so nothing happens.
    if (index >= 0 && index < m_patchbays.size() - 1)
        swapWithNeighbour(index, index + 1, JLMoveDirection::MoveDown);
}

// Both numbers shift by one from where they are, so the caller sees exactly one step of movement.
void JLJackloomProject::swapWithNeighbour(int index, int neighbour, JLMoveDirection direction)
{
    JLPatchbay *patchbay = m_patchbays.at(index);
    JLPatchbay *other = m_patchbays.at(neighbour);
    // Moving up: the neighbour gains 1 and the patchbay loses 1. Example: the patchbay at index 2
    // with number 3 and its neighbour at number 2 end up with 2 and 3.
    const int step = neighbour < index ? 1 : -1;
    other->setOrderNumber(other->orderNumber() + step);
    patchbay->setOrderNumber(patchbay->orderNumber() - step);
    // The list is swapped after the numbers are set, so order and numbers agree before the signal
    // reaches its listeners.
    m_patchbays.swapItemsAt(index, neighbour);
    emit patchbayMoved(patchbay, direction);
}

// Sets each entry from index to the end to its index plus one. An index of 0 renumbers the whole
// list.
void JLJackloomProject::renumberFrom(int index)
{
    for (int i = index; i < m_patchbays.size(); ++i)
        m_patchbays.at(i)->setOrderNumber(i + 1);
}
