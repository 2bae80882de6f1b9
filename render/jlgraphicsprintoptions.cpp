/*
 * Builds the print options with a 14-point title font; every other field keeps its in-class
 * default.
 */
#include "jlgraphicsprintoptions.h"

JLGraphicsPrintOptions::JLGraphicsPrintOptions()
{
    titleFont.setPointSize(14);
}
