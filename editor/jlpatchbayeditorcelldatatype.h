// What a cell-table item carries: text or a picture.
#ifndef JLPATCHBAYEDITORCELLDATATYPE_H
#define JLPATCHBAYEDITORCELLDATATYPE_H

enum class JLPatchbayEditorCellDataType : int {
    DataText = 0,
    DataImage = 1,
};

#endif // JLPATCHBAYEDITORCELLDATATYPE_H
