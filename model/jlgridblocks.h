// Merged-block repair shared by every reader that takes spans from outside (project files, the
// clipboard): spans are clipped to the grid and to the blocks placed before them, visibility is
// rebuilt from the spans, and no enabled edge is left inside a block.
#ifndef JLGRIDBLOCKS_H
#define JLGRIDBLOCKS_H

class JLPatchbayData;

namespace JLGridBlocks {

// Walking in row-major order, a cell covered by an earlier block is hidden with spans of 1; any other
// cell is visible and anchors its block, grown no further than its spans, the grid and earlier blocks.
void normaliseMergedBlocks(JLPatchbayData &data);

// Disables every edge entry that lies inside a merged block (entries are never added).
void disableEdgesInsideMergedBlocks(JLPatchbayData &data);

} // namespace JLGridBlocks

#endif // JLGRIDBLOCKS_H
