// Cut, copy and paste in three forms: the own payload (a range snapshot), an HTML table and plain text.
// Whatever the clipboard holds may come from any program: the readers in JLPatchbayClipboardForms
// check and bound it, and a form that does not read soundly pastes nothing and records no step.
#include "jlpatchbayeditortablewidget.h"

#include "jljackloomsettings.h"
#include "jlpatchbayclipboardforms.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbaysnapshot.h"
#include "jlundorecorder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalBlocker>

#include <algorithm>

QString JLPatchbayEditorTableWidget::createCellHtmlTdTag(const int &row, const int &column)
{
    return JLPatchbayClipboardForms::cellHtmlTdTag(*m_data, row, column, isBorderRow(row), m_settings->locale);
}

// The HTML table of the range's shown cells (a picture as an empty cell) and the tab-separated text of its
// text cells, row by row.
void JLPatchbayEditorTableWidget::appendClipboardForms(const QTableWidgetSelectionRange &range, QString &text,
                                                       QString &html)
{
    html += QStringLiteral("<table>");
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            // Covered positions give no element: the block's spans hold their place.
            const JLPatchbayCell *cell = getCellAt(row, column);
            if (cell && cell->visible)
                html += createCellHtmlTdTag(row, column);
            if (cell && cell->visible && cell->format == QLatin1String("text"))
                text += cell->value.toString();
            if (column != range.rightColumn())
                text += QLatin1Char('\t');
        }
        html += QStringLiteral("</tr>");
        if (row != range.bottomRow())
            text += QStringLiteral("\r\n");
    }
    html += QStringLiteral("</table>");
}

void JLPatchbayEditorTableWidget::doClipboardCopy()
{
    const QTableWidgetSelectionRange range = getCurrentSelectedRange(false);
    if (!isValidRange(range))
        return;
    JLPatchbaySnapshot snapshot;
    QString text;
    QString html;
    preparePatchbayPartialData(range, snapshot.grid(), true, text, html);
    const QString framed = JLPatchbayClipboardForms::htmlForClipboard(html);
    const QByteArray payload = JLPatchbayClipboardForms::writePayload(snapshot.grid());
    auto *mime = new QMimeData;
    mime->setData(m_settings->getJackloomClipboardMIMEType(), payload);
    mime->setHtml(framed);
    mime->setText(text);
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

void JLPatchbayEditorTableWidget::doClipboardCut()
{
    const QTableWidgetSelectionRange range = getCurrentSelectedRange(false);
    if (!isValidRange(range))
        return;
    JLUndoRecorder step(this, range);
    doClipboardCopy();
    doSelectionAction(JLPatchbayCellAction::ClearFormatting, QVariant(), QVariant(), true);
    doSelectionAction(JLPatchbayCellAction::SetText, QString(), QVariant(), true);
    setSelectionBorderAll(JLPatchbayBorderStyle(), true);
    step.commit(tr("cut"));
}

// Writes a snapshot read from the clipboard at the selection as one step.
void JLPatchbayEditorTableWidget::pasteSnapshot(const JLPatchbayData &snapshot, bool formattingOnly,
                                                const QString &undoText)
{
    const QTableWidgetSelectionRange selection = getCurrentSelectedRange(false);
    const QTableWidgetSelectionRange written = rangeWrittenBy(selection, snapshot);
    if (!isValidRange(written))
        return;
    JLUndoRecorder step(this, written);
    if (formattingOnly)
        setRangeFormatting(selection, snapshot);
    else
        setRangeData(selection, snapshot, true);
    step.commit(undoText);
}

// The own payload first, else the first table of the HTML, else plain text. A form that is there but
// does not read soundly pastes nothing; the next form is not tried.
void JLPatchbayEditorTableWidget::doClipboardPaste()
{
    {
        const QSignalBlocker blocker(this);
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        const QString ownType = m_settings->getJackloomClipboardMIMEType();
        JLPatchbaySnapshot snapshot;
        if (mime && mime->hasFormat(ownType)) {
            if (JLPatchbayClipboardForms::readPayload(mime->data(ownType), snapshot.grid()))
                pasteSnapshot(snapshot.grid(), false, tr("paste"));
        } else if (mime && mime->hasHtml()) {
            const QTableWidgetSelectionRange selection = clipToTable(getCurrentSelectedRange(false));
            if (isValidRange(selection)
                && JLPatchbayClipboardForms::readHtmlTable(mime->html(), rowCount() - selection.topRow(),
                                                           columnCount() - selection.leftColumn(), snapshot.grid()))
                pasteSnapshot(snapshot.grid(), false, tr("paste"));
        } else {
            doClipboardPasteUnformatted();
        }
    }
    emit editorUpdated(m_patchbay);
}

void JLPatchbayEditorTableWidget::doClipboardPasteUnformatted()
{
    {
        const QSignalBlocker blocker(this);
        const QTableWidgetSelectionRange range = getCurrentSelectedRange(false);
        QStringList lines;
        if (isValidRange(range)
            && JLPatchbayClipboardForms::readPlainTextLines(QGuiApplication::clipboard()->text(), lines)) {
            if (lines.size() == 1 && lines.constFirst().split(QLatin1Char('\t')).size() < 2)
                pasteSingleValue(range, lines.constFirst());
            else
                pasteTextBlock(range, lines);
        }
    }
    emit editorUpdated(m_patchbay);
}

// Covered cells of merged blocks keep their hidden text.
void JLPatchbayEditorTableWidget::pasteSingleValue(const QTableWidgetSelectionRange &range, const QString &value)
{
    JLUndoRecorder step(this, range);
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            const QTableWidgetItem *cellItem = item(row, column);
            const JLPatchbayCell *cell = getCellAt(row, column);
            if (cellItem && cell && cell->visible
                && cellItem->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().type()
                    == JLPatchbayEditorCellType::CellNormal)
                writeCellText(row, column, value);
        }
    }
    step.commit(tr("paste unformatted"));
}

// Lines and tab-separated parts from the selection's top-left corner, cut at the table's edges.
void JLPatchbayEditorTableWidget::pasteTextBlock(const QTableWidgetSelectionRange &range, const QStringList &lines)
{
    const int top = range.topRow(), left = range.leftColumn();
    const int rows = std::min<int>(int(lines.size()), rowCount() - top);
    QList<QStringList> parts;
    int widest = 0;
    for (int i = 0; i < rows; ++i) {
        parts.append(lines.at(i).split(QLatin1Char('\t')));
        widest = std::max<int>(widest, int(parts.last().size()));
    }
    const QTableWidgetSelectionRange target
        = growToBlocks(QTableWidgetSelectionRange(top, left, top + rows - 1, left + widest - 1));
    if (!isValidRange(target))
        return;
    JLUndoRecorder step(this, target);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < parts.at(i).size() && left + j < columnCount(); ++j) {
            const QTableWidgetItem *cellItem = item(top + i, left + j);
            const JLPatchbayCell *cell = getCellAt(top + i, left + j);
            if (cellItem && cell && cell->visible
                && cellItem->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().type()
                    == JLPatchbayEditorCellType::CellNormal)
                writeCellText(top + i, left + j, parts.at(i).at(j));
        }
    }
    step.commit(tr("paste unformatted"));
}

void JLPatchbayEditorTableWidget::doClipboardPasteFormatting()
{
    {
        const QSignalBlocker blocker(this);
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        const QString ownType = m_settings->getJackloomClipboardMIMEType();
        JLPatchbaySnapshot snapshot;
        if (mime && mime->hasFormat(ownType)
            && JLPatchbayClipboardForms::readPayload(mime->data(ownType), snapshot.grid()))
            pasteSnapshot(snapshot.grid(), true, tr("paste formatting"));
    }
    emit editorUpdated(m_patchbay);
}
