// One layout column of a patchbay: a socket column or a gap column, with its width in millimetres.
#ifndef JLPATCHBAYLAYOUTCOLUMNDETAILS_H
#define JLPATCHBAYLAYOUTCOLUMNDETAILS_H

#include "jlpatchbaylayoutcolumntype.h"

class JLPatchbayLayoutColumnDetails
{
public:
    JLPatchbayLayoutColumnType type = JLPatchbayLayoutColumnType::Socket;
    float width = 0.0f;
};

#endif // JLPATCHBAYLAYOUTCOLUMNDETAILS_H
