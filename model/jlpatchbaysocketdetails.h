// Type and printed label of one socket.
#ifndef JLPATCHBAYSOCKETDETAILS_H
#define JLPATCHBAYSOCKETDETAILS_H

#include "jlpatchbaysockettype.h"

#include <QString>

class JLPatchbaySocketDetails
{
public:
    JLPatchbaySocketType socketType = JLPatchbaySocketType::Generic;
    QString socketLabel;
};

#endif // JLPATCHBAYSOCKETDETAILS_H
