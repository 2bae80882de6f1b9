// Border, merge and split commands of the editor: each reaches the current table as one undo step.
#include "jlpatchbayeditor.h"

#include "jlpatchbayeditortablewidget.h"

namespace {

const bool withUndo = false; // the tables' noUndo flag

} // namespace

void JLPatchbayEditor::setSelectionBorderOutside(const JLPatchbayBorderStyle &style)
{
    if (tableSelected)
        tableSelected->setSelectionBorderOutside(style);
}

void JLPatchbayEditor::setSelectionBorderAll(const JLPatchbayBorderStyle &style)
{
    if (tableSelected)
        tableSelected->setSelectionBorderAll(style, withUndo);
}

void JLPatchbayEditor::setSelectionBorderClear()
{
    if (tableSelected)
        tableSelected->setSelectionBorderClear(withUndo);
}

void JLPatchbayEditor::setSelectionBorderLeft(const JLPatchbayBorderStyle &style)
{
    if (tableSelected)
        tableSelected->setSelectionBorderLeft(style);
}

void JLPatchbayEditor::setSelectionBorderTop(const JLPatchbayBorderStyle &style)
{
    if (tableSelected)
        tableSelected->setSelectionBorderTop(style);
}

void JLPatchbayEditor::setSelectionBorderRight(const JLPatchbayBorderStyle &style)
{
    if (tableSelected)
        tableSelected->setSelectionBorderRight(style);
}

void JLPatchbayEditor::setSelectionBorderBottom(const JLPatchbayBorderStyle &style)
{
    if (tableSelected)
        tableSelected->setSelectionBorderBottom(style);
}

void JLPatchbayEditor::setSelectionBorderColor(const QColor &color)
{
    if (tableSelected)
        tableSelected->setSelectionBorderColor(color);
}

void JLPatchbayEditor::cellsMerge()
{
    if (tableSelected)
        tableSelected->doSelectionMerge();
}

void JLPatchbayEditor::cellsSplit()
{
    if (tableSelected)
        tableSelected->doSelectionSplit(withUndo);
}
