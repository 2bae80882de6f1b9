/*
 * Gives a new cell text format and an 8-point font.
 */
#include "jlpatchbaycell.h"

JLPatchbayCell::JLPatchbayCell()
    : format(QStringLiteral("text"))
    , font(QStringLiteral("SF Pro Display"), 8)
{ }
