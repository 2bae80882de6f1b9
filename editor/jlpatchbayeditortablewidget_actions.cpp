// Cell actions: one formatting or content command applied to every visible cell of the selection.
#include "jlpatchbayeditortablewidget.h"

#include "jljackloomcommon.h"
#include "jljackloomsettings.h"
#include "jlpatchbaycell.h"
#include "jlpatchbaycellautolrstyle.h"
#include "jlpatchbayeditorcell.h"
#include "jlundorecorder.h"

#include <QHash>
#include <QImage>
#include <QRegularExpression>

// One position of the selection while an action is applied to it. running is the count of ordinary
// visible cells of the row so far (this one included), pair the left/right pair number.
struct JLPatchbayEditorTableWidget::ActionCell
{
    // row and column locate the current position. leftColumn is the selection's first column,
    // which AutoComplete never writes.
    int row = 0;
    int column = 0;
    int leftColumn = 0;
    int running = 0;
    int pair = 0;
    // applyRowActions passes a cell here only when both item and cell are non-null. value is a
    // copy of the item's display data; the action edits it and applyRowActions stores it back
    // afterwards.
    QTableWidgetItem *item = nullptr;
    JLPatchbayCell *cell = nullptr;
    JLPatchbayEditorCell value;
};

namespace {

// Format name stored in the model by every text write. InsertImage stores a different format name.
const QString formatText = QStringLiteral("text");

// Lower case throughout, then the first character of every word (between single blanks) in title case.
QString capitalisedText(const QString &text)
{
    // Splitting on single blanks keeps runs of blanks: "mIXED  case" splits into "mixed", "",
    // "case". The empty part is skipped, and the join gives "Mixed  Case" with both blanks kept.
    QStringList parts = text.toLower().split(QLatin1Char(' '));
    for (QString &part : parts) {
        if (!part.isEmpty())
            part[0] = part.at(0).toTitleCase();
    }
    return parts.join(QLatin1Char(' '));
}

// The seed's last run of digits counted on: the cell with running count n gets the run's number + n - 1.
QString completedText(const QString &seed, int width, int running)
{
    // Matches a digit run that starts at the beginning or after a non-digit, and is followed only
    // by non-digits to the end. That makes it the last run: in "Mic 12 b" it is "12".
    static const QRegularExpression digitRun(QStringLiteral("(?<=\\D|^)\\d+(?=\\D*$)"));
    const QRegularExpressionMatch match = digitRun.match(seed);
    // A seed without digits is written unchanged into every cell.
    if (!match.hasMatch())
        return seed;
    // Example: seed "Mic 1", width 2 and running 3 give 1 - 1 + 3 = 3, padded to "03", so the cell
    // reads "Mic 03". A number longer than width is not cut.
    const qlonglong number = match.captured().toLongLong() - 1 + running;
    QString completed = seed;
    return completed.replace(match.capturedStart(), match.capturedLength(),
                             QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')));
}

QString leftRightMark(int style, int running, int pair)
{
    // Odd running counts are left and even ones right. Running 3 with pair 2 gives "L", "2L", "L2"
    // or "Left" by style; running 4 gives the right-hand forms of pair 2.
    const bool left = running % 2 == 1;
    const QString side = left ? QStringLiteral("L") : QStringLiteral("R");
    switch (JLPatchbayCellAutoLRStyle(style)) {
    case JLPatchbayCellAutoLRStyle::AutoLRLetter:
        return side;
    case JLPatchbayCellAutoLRStyle::AutoLRNumberLetter:
        return QString::number(pair) + side;
    case JLPatchbayCellAutoLRStyle::AutoLRLetterNumber:
        return side + QString::number(pair);
    case JLPatchbayCellAutoLRStyle::AutoLRWord:
        return left ? QStringLiteral("Left") : QStringLiteral("Right");
    }
    // Reached only for a style value outside the four handled, which leaves the cell's text empty.
    return QString();
}

// Enumeration values from a QVariant that name no value fall back to the first one.
JLPatchbayCellOrientation orientationFrom(const QVariant &value)
{
    const int orientation = value.toInt();
    return orientation >= 0 && orientation <= int(JLPatchbayCellOrientation::VerticalStackedRightToLeft)
        ? JLPatchbayCellOrientation(orientation)
        : JLPatchbayCellOrientation::HorizontalLeftToRight;
}

JLPatchbayCellBracketLineStyle bracketLineStyleFrom(const QVariant &value)
{
    const int style = value.toInt();
    return style >= 0 && style <= int(JLPatchbayCellBracketLineStyle::bracketLineStraightUpDown)
        ? JLPatchbayCellBracketLineStyle(style)
        : JLPatchbayCellBracketLineStyle::bracketLineNone;
}

void writeText(JLPatchbayCell &cell, JLPatchbayEditorCell &value, const QString &text)
{
    // Keeps both copies in step: value is what the table item displays, and cell is the patchbay
    // model.
    value.setDataType(JLPatchbayEditorCellDataType::DataText);
    value.setText(text);
    cell.format = formatText;
    cell.value = text;
}

} // namespace

QString JLPatchbayEditorTableWidget::undoCellActionText(const JLPatchbayCellAction &action) const
{
    // Marked here, translated when asked for, so that a language chosen later still applies.
    static const QHash<JLPatchbayCellAction, const char *> texts = {
        {JLPatchbayCellAction::FontFamily, QT_TR_NOOP("change font")},
        {JLPatchbayCellAction::FontSize, QT_TR_NOOP("change font size")},
        {JLPatchbayCellAction::FontBold, QT_TR_NOOP("change font bold")},
        {JLPatchbayCellAction::FontItalic, QT_TR_NOOP("change font italic")},
        {JLPatchbayCellAction::FontUnderline, QT_TR_NOOP("change font underline")},
        {JLPatchbayCellAction::FontStrikethrough, QT_TR_NOOP("change font strikethrough")},
        {JLPatchbayCellAction::FontAutoFit, QT_TR_NOOP("change font auto fit")},
        {JLPatchbayCellAction::Capitalise, QT_TR_NOOP("capitalize text")},
        {JLPatchbayCellAction::Uppercase, QT_TR_NOOP("uppercase text")},
        {JLPatchbayCellAction::Lowercase, QT_TR_NOOP("lowercase text")},
        {JLPatchbayCellAction::TextForeColor, QT_TR_NOOP("change text color")},
        {JLPatchbayCellAction::TextBackColor, QT_TR_NOOP("change text color")},
        {JLPatchbayCellAction::ClearFormatting, QT_TR_NOOP("clear formatting")},
        {JLPatchbayCellAction::WordWrap, QT_TR_NOOP("uppercase text")},
        {JLPatchbayCellAction::TextOrientation, QT_TR_NOOP("change text orientation")},
        {JLPatchbayCellAction::BracketLine, QT_TR_NOOP("bracket line")},
        {JLPatchbayCellAction::BracketLineStyle, QT_TR_NOOP("bracket line style")},
        {JLPatchbayCellAction::AutoNumber, QT_TR_NOOP("auto number")},
        {JLPatchbayCellAction::AutoLetter, QT_TR_NOOP("auto letter")},
        {JLPatchbayCellAction::AutoComplete, QT_TR_NOOP("auto complete")},
        {JLPatchbayCellAction::AutoLR, QT_TR_NOOP("auto L/R")},
        {JLPatchbayCellAction::InsertImage, QT_TR_NOOP("insert image")},
        {JLPatchbayCellAction::SetText, QT_TR_NOOP("set text")},
        {JLPatchbayCellAction::SetTextAndFont, QT_TR_NOOP("set text and font")},
    };
    // Actions missing from the table give an empty string, which is still passed to the undo
    // commit.
    const char *text = texts.value(action, nullptr);
    return text ? tr(text) : QString();
}

void JLPatchbayEditorTableWidget::doSelectionAction(JLPatchbayCellAction action, const QVariant &a1, const QVariant &a2,
                                                    const bool &noUndo)
{
    const QTableWidgetSelectionRange range = getCurrentSelectedRange(false);
    // An invalid selection returns here, before any undo step is opened.
    if (!isValidRange(range))
        return;
    // The recorder is opened over the range before any cell is touched, with noUndo passed on. It
    // is committed with the action's label only after every row is done.
    JLUndoRecorder step(this, range, noUndo);
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        // Border rows are skipped whole, so they neither change nor add to any running count.
        if (!isBorderRow(row))
            applyRowActions(action, a1, a2, range, row);
    }
    step.commit(undoCellActionText(action));
    emit editorUpdated(m_patchbay);
}

void JLPatchbayEditorTableWidget::applyRowActions(JLPatchbayCellAction action, const QVariant &a1, const QVariant &a2,
                                                  const QTableWidgetSelectionRange &range, int row)
{
    // One ActionCell serves the whole row. running and pair carry over from column to column,
    // while item, cell and value are replaced for each.
    ActionCell target;
    target.row = row;
    target.leftColumn = range.leftColumn();
    for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
        target.item = item(row, column);
        target.cell = getCellAt(row, column);
        // Missing items, missing grid cells and cells covered by a span are skipped without being
        // counted.
        if (!target.item || !target.cell || !target.cell->visible)
            continue;
        target.column = column;
        target.value = target.item->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
        // Only ordinary cells are counted, and pair goes up before each odd count: cells 1 and 2
        // share pair 1, cells 3 and 4 share pair 2. Other visible cells still get the action, with
        // the count of the last ordinary cell.
        if (target.value.type() == JLPatchbayEditorCellType::CellNormal) {
            if (target.running % 2 == 0)
                ++target.pair;
            ++target.running;
        }
        applyCellAction(action, a1, a2, target);
        // The edited display copy must be stored back. Without this, content actions would change
        // only the model, and the item would keep its old text.
        target.item->setData(Qt::DisplayRole, QVariant::fromValue(target.value));
    }
}

bool JLPatchbayEditorTableWidget::isGapColumn(int column) const
{
    // In the RoleNotesLeftRight role no column counts as a gap, so there the auto-fill actions
    // write every column.
    return m_role != JLPatchbayEditorWidgetRole::RoleNotesLeftRight && m_gapColumns.contains(column);
}

void JLPatchbayEditorTableWidget::applyCellAction(JLPatchbayCellAction action, const QVariant &a1, const QVariant &a2,
                                                  ActionCell &target)
{
    // Font attributes go to applyFontAction and cell format settings to applyFormatAction.
    // Everything else goes to applyContentAction, which ignores any action it does not list.
    switch (action) {
    case JLPatchbayCellAction::FontFamily:
    case JLPatchbayCellAction::FontSize:
    case JLPatchbayCellAction::FontBold:
    case JLPatchbayCellAction::FontItalic:
    case JLPatchbayCellAction::FontUnderline:
    case JLPatchbayCellAction::FontStrikethrough:
        applyFontAction(action, a1, target);
        break;
    case JLPatchbayCellAction::FontAutoFit:
    case JLPatchbayCellAction::TextForeColor:
    case JLPatchbayCellAction::TextBackColor:
    case JLPatchbayCellAction::ClearFormatting:
    case JLPatchbayCellAction::WordWrap:
    case JLPatchbayCellAction::TextOrientation:
    case JLPatchbayCellAction::BracketLine:
    case JLPatchbayCellAction::BracketLineStyle:
        applyFormatAction(action, a1, target);
        break;
    default:
        applyContentAction(action, a1, a2, target);
        break;
    }
}

void JLPatchbayEditorTableWidget::applyFontAction(JLPatchbayCellAction action, const QVariant &a1, ActionCell &target)
{
    // A reference into the model, so each change lands in the cell itself. The same font is then
    // copied to the item's FontRole so the view matches.
    QFont &font = target.cell->font;
    switch (action) {
    case JLPatchbayCellAction::FontFamily:
        font.setFamily(a1.toString());
        break;
    case JLPatchbayCellAction::FontSize:
        font.setPointSizeF(a1.toFloat());
        break;
    case JLPatchbayCellAction::FontBold:
        font.setWeight(a1.toBool() ? QFont::Bold : QFont::Normal);
        break;
    case JLPatchbayCellAction::FontItalic:
        font.setStyle(a1.toBool() ? QFont::StyleItalic : QFont::StyleNormal);
        break;
    case JLPatchbayCellAction::FontUnderline:
        font.setUnderline(a1.toBool());
        break;
    case JLPatchbayCellAction::FontStrikethrough:
        font.setStrikeOut(a1.toBool());
        break;
    default:
        // Returns before the FontRole write, so an unlisted action leaves the item untouched.
        return;
    }
    target.item->setData(Qt::FontRole, font);
}

void JLPatchbayEditorTableWidget::applyFormatAction(JLPatchbayCellAction action, const QVariant &a1, ActionCell &target)
{
    JLPatchbayCell &cell = *target.cell;
    switch (action) {
    case JLPatchbayCellAction::FontAutoFit:
        cell.autoFitText = a1.toBool();
        break;
    case JLPatchbayCellAction::TextForeColor:
        // The colour is stored in the model and shown through the item's foreground brush. A
        // QVariant holding no colour gives an invalid QColor.
        cell.textColor = a1.value<QColor>();
        target.item->setForeground(QBrush(cell.textColor));
        break;
    case JLPatchbayCellAction::TextBackColor:
        // Border-row cells keep their background.
        if (target.value.type() != JLPatchbayEditorCellType::CellBorderRow) {
            cell.backColor = a1.value<QColor>();
            target.item->setBackground(QBrush(cell.backColor));
        }
        break;
    case JLPatchbayCellAction::ClearFormatting:
        // Resets font, wrap, bracket line, orientation and both colours to fixed defaults. Only
        // the font is pushed to the item here, and autoFitText is left as it is.
        cell.font = m_settings->getStyleDefaultFont();
        cell.wordWrap = false;
        cell.bracketLine = false;
        cell.bracketLineStyle = JLPatchbayCellBracketLineStyle::bracketLineNone;
        cell.textOrientation = JLPatchbayCellOrientation::HorizontalLeftToRight;
        cell.textColor = QColor(Qt::black);
        cell.backColor = QColor(Qt::white);
        target.item->setData(Qt::FontRole, cell.font);
        break;
    case JLPatchbayCellAction::WordWrap:
        cell.wordWrap = a1.toBool();
        break;
    case JLPatchbayCellAction::TextOrientation:
        // Word wrap is switched off whenever an orientation or bracket line is set, and both
        // bracket actions also force horizontal text.
        cell.wordWrap = false;
        cell.textOrientation = orientationFrom(a1);
        break;
    case JLPatchbayCellAction::BracketLine:
        cell.wordWrap = false;
        cell.textOrientation = JLPatchbayCellOrientation::HorizontalLeftToRight;
        cell.bracketLine = a1.toBool();
        // Turning the line off also drops its style, so bracketLine and bracketLineStyle never
        // disagree.
        if (!cell.bracketLine)
            cell.bracketLineStyle = JLPatchbayCellBracketLineStyle::bracketLineNone;
        break;
    case JLPatchbayCellAction::BracketLineStyle:
        cell.wordWrap = false;
        cell.textOrientation = JLPatchbayCellOrientation::HorizontalLeftToRight;
        cell.bracketLineStyle = bracketLineStyleFrom(a1);
        // The flag follows the style: any style other than bracketLineNone switches the line on,
        // and bracketLineNone switches it off.
        cell.bracketLine = cell.bracketLineStyle != JLPatchbayCellBracketLineStyle::bracketLineNone;
        break;
    default:
        break;
    }
}

void JLPatchbayEditorTableWidget::applyContentAction(JLPatchbayCellAction action, const QVariant &a1,
                                                     const QVariant &a2, ActionCell &target)
{
    JLPatchbayCell &cell = *target.cell;
    JLPatchbayEditorCell &value = target.value;
    // Gap columns are left alone by the four auto-fill actions, but the other content actions
    // still write them.
    const bool gap = isGapColumn(target.column);
    const bool borderRow = value.type() == JLPatchbayEditorCellType::CellBorderRow;
    switch (action) {
    case JLPatchbayCellAction::Capitalise:
    case JLPatchbayCellAction::Uppercase:
    case JLPatchbayCellAction::Lowercase:
        // Empty text is left alone. Only the text changes; the cell's format string stays as it
        // was.
        if (!value.text().isEmpty()) {
            const QString text = action == JLPatchbayCellAction::Capitalise ? capitalisedText(value.text())
                : action == JLPatchbayCellAction::Uppercase                 ? value.text().toUpper()
                                                                            : value.text().toLower();
            value.setText(text);
            cell.value = text;
        }
        break;
    case JLPatchbayCellAction::AutoNumber:
        // The number is the running count: the third ordinary cell of the row gets "3", and a
        // non-ordinary cell right after it also gets "3".
        if (!gap)
            writeText(cell, value, QString::number(target.running));
        break;
    case JLPatchbayCellAction::AutoLetter:
        if (!gap)
            writeText(cell, value, JLJackloomCommon::getNamingLetter(target.running, true));
        break;
    case JLPatchbayCellAction::AutoComplete:
        // A width of zero or less does nothing. The leftmost selected column is never written,
        // though an ordinary cell there is still counted. With seed "Mic 1" and width 1, the
        // second ordinary cell reads "Mic 2".
        if (!gap && a2.toInt() > 0 && target.column > target.leftColumn)
            writeText(cell, value, completedText(a1.toString(), a2.toInt(), target.running));
        break;
    case JLPatchbayCellAction::AutoLR:
        // Border-row cells also stay unchanged.
        if (!gap && !borderRow)
            writeText(cell, value, leftRightMark(a1.toInt(), target.running, target.pair));
        break;
    case JLPatchbayCellAction::InsertImage:
        // The text is cleared, and the image becomes both the display data and the model's value
        // under the "ImageCell" format.
        value.setText(QString());
        value.setDataType(JLPatchbayEditorCellDataType::DataImage);
        value.setImage(a1.value<QImage>());
        cell.format = QStringLiteral("ImageCell");
        cell.value = value.image();
        break;
    case JLPatchbayCellAction::SetText:
    // Both actions write a1 as plain text here; neither uses a2.
    case JLPatchbayCellAction::SetTextAndFont:
        writeText(cell, value, a1.toString());
        break;
    default:
        break;
    }
}
