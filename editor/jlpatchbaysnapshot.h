// A grid whose cells this object owns: a range snapshot of a cell table, or a grid read from the
// clipboard. The cells are deleted with the owner unless release() hands them on, to an undo command or
// to a caller that takes them. Move-only, so that exactly one holder ever deletes them.
#ifndef JLPATCHBAYSNAPSHOT_H
#define JLPATCHBAYSNAPSHOT_H

#include "jlpatchbaydata.h"

class JLPatchbaySnapshot
{
public:
    JLPatchbaySnapshot() = default;
    // Takes over the cells of grid (a shallow copy of it).
    explicit JLPatchbaySnapshot(const JLPatchbayData &grid);
    ~JLPatchbaySnapshot();

    JLPatchbaySnapshot(JLPatchbaySnapshot &&other) noexcept;
    JLPatchbaySnapshot &operator=(JLPatchbaySnapshot &&other) noexcept;
    JLPatchbaySnapshot(const JLPatchbaySnapshot &) = delete;
    JLPatchbaySnapshot &operator=(const JLPatchbaySnapshot &) = delete;

    const JLPatchbayData &grid() const { return m_owned; }
    // For readers that fill the grid in place: cells stored in it belong to this owner.
    JLPatchbayData &grid() { return m_owned; }
    // Hands the grid with its cells on and leaves this owner empty.
    JLPatchbayData release();

private:
    JLPatchbayData m_owned;
};

#endif // JLPATCHBAYSNAPSHOT_H
