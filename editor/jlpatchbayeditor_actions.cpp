// The cell actions, parallel brackets and normalling marks of the editor: each reaches its table as
// one undo step.
#include "jlpatchbayeditor.h"

#include "jlpatchbaycellaction.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayeditortablewidget.h"
#include "jlpatchbaynormallingtype.h"

#include <QRegularExpression>

namespace {

// Passed as the tables' noUndo argument, so false lets each call below record its change for undo.
const bool withUndo = false; // the tables' noUndo flag

// Length of the last run of digits of the seed that stands after a non-digit or at the start and is
// followed by non-digits only; 0 when there is none.
int autoCompleteDigitWidth(const QString &seed)
{
    static const QRegularExpression lastDigits(QStringLiteral("(?<=\\D|^)\\d+(?=\\D*$)"));
    const QRegularExpressionMatch match = lastDigits.match(seed);
    return match.hasMatch() ? match.capturedLength() : 0;
}

} // namespace

// Shared path for the plain cell actions: the action, its arguments and the undo flag go unchanged
// to the current table. With no current table the command is dropped.
void JLPatchbayEditor::doAction(JLPatchbayCellAction action, const QVariant &first, const QVariant &second)
{
    if (!m_tableSelected)
        return;
    m_tableSelected->doSelectionAction(action, first, second, withUndo);
}

void JLPatchbayEditor::setSelectionFontFamily(const QString &family)
{
    doAction(JLPatchbayCellAction::FontFamily, family);
}

void JLPatchbayEditor::setSelectionFontSize(const float &size)
{
    // The float is wrapped with fromValue so the variant keeps float as its type.
    doAction(JLPatchbayCellAction::FontSize, QVariant::fromValue(size));
}

void JLPatchbayEditor::setSelectionFontAutoFit(const bool &on)
{
    doAction(JLPatchbayCellAction::FontAutoFit, on);
}

void JLPatchbayEditor::setSelectionFontBold(const bool &on)
{
    doAction(JLPatchbayCellAction::FontBold, on);
}

void JLPatchbayEditor::setSelectionFontItalic(const bool &on)
{
    doAction(JLPatchbayCellAction::FontItalic, on);
}

void JLPatchbayEditor::setSelectionFontUnderline(const bool &on)
{
    doAction(JLPatchbayCellAction::FontUnderline, on);
}

void JLPatchbayEditor::setSelectionFontStrikethrough(const bool &on)
{
    doAction(JLPatchbayCellAction::FontStrikethrough, on);
}

void JLPatchbayEditor::setSelectionFontCapitalise()
{
    doAction(JLPatchbayCellAction::Capitalise, QVariant());
}

void JLPatchbayEditor::setSelectionFontUppercase()
{
    doAction(JLPatchbayCellAction::Uppercase, QVariant());
}

void JLPatchbayEditor::setSelectionFontLowercase()
{
    doAction(JLPatchbayCellAction::Lowercase, QVariant());
}

void JLPatchbayEditor::setSelectionTextBracketLine(const bool &on)
{
    doAction(JLPatchbayCellAction::BracketLine, on);
}

void JLPatchbayEditor::setSelectionTextBracketLineStyle(const JLPatchbayCellBracketLineStyle &style)
{
    doAction(JLPatchbayCellAction::BracketLineStyle, QVariant::fromValue(style));
}

void JLPatchbayEditor::setSelectionTextOrientation(const JLPatchbayCellOrientation &orientation)
{
    doAction(JLPatchbayCellAction::TextOrientation, QVariant::fromValue(orientation));
}

void JLPatchbayEditor::setSelectionClearFormatting()
{
    doAction(JLPatchbayCellAction::ClearFormatting, QVariant());
}

void JLPatchbayEditor::setSelectionFontTextForeColor(const QColor &color)
{
    doAction(JLPatchbayCellAction::TextForeColor, color);
}

void JLPatchbayEditor::setSelectionFontTextBackColor(const QColor &color)
{
    doAction(JLPatchbayCellAction::TextBackColor, color);
}

void JLPatchbayEditor::setSelectionWordWrap(const bool &on)
{
    doAction(JLPatchbayCellAction::WordWrap, on);
}

void JLPatchbayEditor::setSelectionAutoNumber()
{
    doAction(JLPatchbayCellAction::AutoNumber, QVariant());
}

void JLPatchbayEditor::setSelectionAutoLetter()
{
    doAction(JLPatchbayCellAction::AutoLetter, QVariant());
}

void JLPatchbayEditor::setSelectionAutoComplete()
{
    if (!m_tableSelected)
        return;
    // The seed comes from the top-left cell of the first selected range only. With no selection
    // nothing happens.
    const QList<QTableWidgetSelectionRange> ranges = m_tableSelected->selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetItem *item = m_tableSelected->item(ranges.first().topRow(), ranges.first().leftColumn());
    // A missing item gives an empty seed and width 0. A display value of another type converts to
    // the default cell value, whose text is also empty.
    const QString seed = item ? item->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().text() : QString();
    // The seed text is the first argument and its trailing digit width is the second, so "Ch07"
    // passes width 2.
    doAction(JLPatchbayCellAction::AutoComplete, seed, autoCompleteDigitWidth(seed));
}

void JLPatchbayEditor::setSelectionAutoLR(const JLPatchbayCellAutoLRStyle &style)
{
    // The style is sent as its int value, not as the enum type.
    doAction(JLPatchbayCellAction::AutoLR, static_cast<int>(style));
}

void JLPatchbayEditor::setSelectionInsertImage(QImage image)
{
    doAction(JLPatchbayCellAction::InsertImage, image);
}

void JLPatchbayEditor::setSelectionText(QString text, QFont font)
{
    doAction(JLPatchbayCellAction::SetText, text, font);
}

// Parallel brackets and normalling bypass doAction and call dedicated table methods, which take no
// undo flag from here.
void JLPatchbayEditor::setSelectionParallel(const bool &bottom)
{
    if (m_tableSelected)
        m_tableSelected->setSelectionParallel(bottom);
}

void JLPatchbayEditor::setSelectionNormalling(const JLPatchbayNormallingType &type)
{
    // A current table is still required, so with none selected nothing changes, although the call
    // itself always goes to the main table.
    if (m_tableSelected)
        m_tablePatchbay->setSelectionNormalling(type);
}
