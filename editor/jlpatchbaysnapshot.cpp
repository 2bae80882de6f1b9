#include "jlpatchbaysnapshot.h"

#include <utility>

JLPatchbaySnapshot::JLPatchbaySnapshot(const JLPatchbayData &grid)
    : owned(grid)
{ }

JLPatchbaySnapshot::~JLPatchbaySnapshot()
{
    owned.deleteAllCells();
}

JLPatchbaySnapshot::JLPatchbaySnapshot(JLPatchbaySnapshot &&other) noexcept
    : owned(other.release())
{ }

JLPatchbaySnapshot &JLPatchbaySnapshot::operator=(JLPatchbaySnapshot &&other) noexcept
{
    if (this != &other) {
        owned.deleteAllCells();
        owned = other.release();
    }
    return *this;
}

JLPatchbayData JLPatchbaySnapshot::release()
{
    return std::exchange(owned, JLPatchbayData());
}
