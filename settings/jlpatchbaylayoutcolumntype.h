// Kind of one layout column of a patchbay.
#ifndef JLPATCHBAYLAYOUTCOLUMNTYPE_H
#define JLPATCHBAYLAYOUTCOLUMNTYPE_H

enum class JLPatchbayLayoutColumnType : int {
    Socket = 0,
    Gap = 1,
};

#endif // JLPATCHBAYLAYOUTCOLUMNTYPE_H
