// A rich-text document for HTML that other programs put on the clipboard. Qt's HTML import reads
// style sheets and pictures that the HTML names from local files, and it slows down with the square of
// the nesting depth and of the cells that column spans make; clipboard HTML may come from anyone, so
// this document loads no resources at all and refuses HTML beyond its size limit or beyond the limits of
// JLClipboardHtmlLimits before importing it.
#ifndef JLCLIPBOARDHTMLDOCUMENT_H
#define JLCLIPBOARDHTMLDOCUMENT_H

#include <QTextDocument>

class QTextTable;

class JLClipboardHtmlDocument : public QTextDocument
{
    Q_OBJECT

public:
    static constexpr qsizetype maxHtmlCharacters = 1024 * 1024;

    explicit JLClipboardHtmlDocument(QObject *parent = nullptr);

    // Imports the HTML when it keeps within the limits; false leaves the document empty.
    bool setClipboardHtml(const QString &html);
    // The first table of the document, wherever it starts (text before it is skipped); the outermost
    // table when the first one is nested. Null when there is none.
    QTextTable *firstTable() const;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

#endif // JLCLIPBOARDHTMLDOCUMENT_H
