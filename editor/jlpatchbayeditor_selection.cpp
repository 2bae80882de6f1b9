// Border, merge and split commands of the editor: each reaches the current table as one undo step.
#include "jlpatchbayeditor.h"

#include "jlpatchbayeditortablewidget.h"

namespace {

// Given as the tables' noUndo argument, so false asks the table to record the change for undo.
// Only the all, clear and split calls take this flag; the other border calls and merge take no
// undo argument from here.
const bool withUndo = false; // the tables' noUndo flag

} // namespace

// Every command here does nothing while no table is current.
void JLPatchbayEditor::setSelectionBorderOutside(const JLPatchbayBorderStyle &style)
{
    if (m_tableSelected)
        m_tableSelected->setSelectionBorderOutside(style);
}

void JLPatchbayEditor::setSelectionBorderAll(const JLPatchbayBorderStyle &style)
{
    if (m_tableSelected)
        m_tableSelected->setSelectionBorderAll(style, withUndo);
}

void JLPatchbayEditor::setSelectionBorderClear()
{
    if (m_tableSelected)
        m_tableSelected->setSelectionBorderClear(withUndo);
}

void JLPatchbayEditor::setSelectionBorderLeft(const JLPatchbayBorderStyle &style)
{
    if (m_tableSelected)
        m_tableSelected->setSelectionBorderLeft(style);
}

void JLPatchbayEditor::setSelectionBorderTop(const JLPatchbayBorderStyle &style)
{
    if (m_tableSelected)
        m_tableSelected->setSelectionBorderTop(style);
}

void JLPatchbayEditor::setSelectionBorderRight(const JLPatchbayBorderStyle &style)
{
    if (m_tableSelected)
        m_tableSelected->setSelectionBorderRight(style);
}

void JLPatchbayEditor::setSelectionBorderBottom(const JLPatchbayBorderStyle &style)
{
    if (m_tableSelected)
        m_tableSelected->setSelectionBorderBottom(style);
}

void JLPatchbayEditor::setSelectionBorderColor(const QColor &color)
{
    if (m_tableSelected)
        m_tableSelected->setSelectionBorderColor(color);
}

void JLPatchbayEditor::cellsMerge()
{
    if (m_tableSelected)
        m_tableSelected->doSelectionMerge();
}

void JLPatchbayEditor::cellsSplit()
{
    if (m_tableSelected)
        m_tableSelected->doSelectionSplit(withUndo);
}
