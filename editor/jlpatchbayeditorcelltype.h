// Kind of a cell-table item: where it sits decides how it is painted and whether it can be edited.
#ifndef JLPATCHBAYEDITORCELLTYPE_H
#define JLPATCHBAYEDITORCELLTYPE_H

enum class JLPatchbayEditorCellType : int {
    CellNormal = 10,
    CellBorderRow = 11,
    CellGapColumn = 12,
};

#endif // JLPATCHBAYEDITORCELLTYPE_H
