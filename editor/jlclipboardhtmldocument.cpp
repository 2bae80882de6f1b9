/*
 * Imports clipboard HTML only after the size check and JLClipboardHtmlLimits pass. It finds the
 * outermost table around the first table cell, and answers every resource request with nothing.
 */
#include "jlclipboardhtmldocument.h"

#include "jlclipboardhtmllimits.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

JLClipboardHtmlDocument::JLClipboardHtmlDocument(QObject *parent)
    : QTextDocument(parent)
{ }

bool JLClipboardHtmlDocument::setClipboardHtml(const QString &html)
{
    // Clearing first means a refused import leaves the document empty instead of keeping earlier
    // content.
    clear();
    if (html.size() > maxHtmlCharacters || !JLClipboardHtmlLimits::keepsWithinLimits(html))
        return false;
    setHtml(html);
    return true;
}

QTextTable *JLClipboardHtmlDocument::firstTable() const
{
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        QTextTable *table = QTextCursor(block).currentTable();
        if (!table)
            continue;
        // Climbs parent frames while they are tables, so a table nested in a cell yields the table
        // that holds it.
        while (auto *outer = qobject_cast<QTextTable *>(table->parentFrame()))
            table = outer;
        return table;
    }
    return nullptr;
}

QVariant JLClipboardHtmlDocument::loadResource(int type, const QUrl &name)
{
    // An empty QVariant for every type and URL, so no picture or style sheet named by the HTML is
    // read.
    Q_UNUSED(type)
    Q_UNUSED(name)
    return QVariant();
}
