/*
 * Owns one grid's cells. The destructor and move-assignment delete the held cells, and each move
 * takes the grid through release(), which leaves the source holding an empty default grid.
 */
#include "jlpatchbaysnapshot.h"

#include <utility>

JLPatchbaySnapshot::JLPatchbaySnapshot(const JLPatchbayData &grid)
    : m_owned(grid)
{ }

JLPatchbaySnapshot::~JLPatchbaySnapshot()
{
    m_owned.deleteAllCells();
}

JLPatchbaySnapshot::JLPatchbaySnapshot(JLPatchbaySnapshot &&other) noexcept
    : m_owned(other.release())
{ }

JLPatchbaySnapshot &JLPatchbaySnapshot::operator=(JLPatchbaySnapshot &&other) noexcept
{
    if (this != &other) {
        m_owned.deleteAllCells();
        m_owned = other.release();
    }
    return *this;
}

JLPatchbayData JLPatchbaySnapshot::release()
{
    return std::exchange(m_owned, JLPatchbayData());
}
