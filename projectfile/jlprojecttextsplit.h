// Finds in the UTF-8 text of a project file each Patchbay element of the Patchbays element that the
// reader reads (the first Patchbays inside the first System), and what lies outside them, in one pass
// that follows tags only: the patchbays' contents are not tokenized, so the split costs about a memchr
// over the text. Each piece can then be parsed on its own.
//
// The scan is correct for what XML allows inside a patchbay (comments, processing instructions, CDATA
// sections, ">" in attribute values). It refuses to split, and the caller reads the whole document,
// wherever a piece would not parse alone as it parses in place: a document type declaration (its
// entities), namespace declarations or xml: attributes on the elements around the patchbays, anything
// but white space between the patchbays, text that ends inside an element, a closing tag that does not
// match, or nesting deeper than the limit. It never judges whether the text is well-formed: the pieces'
// parsers do.
#ifndef JLPROJECTTEXTSPLIT_H
#define JLPROJECTTEXTSPLIT_H

#include "jlxmldepthlimit.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class JLProjectTextSplit
{
public:
    // A piece of the text: [begin, end).
    struct Range
    {
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    // The text must outlive the split.
    explicit JLProjectTextSplit(QByteArrayView text, int maxDepth = JLXmlDepthLimit::defaultMaxDepth);

    // Whether the text was split into at least one patchbay and what lies outside them.
    bool isSplit() const;
    // The Patchbay elements, whole, in document order.
    const QList<Range> &patchbays() const;
    // The text with the patchbays and the white space between them left out.
    QByteArray outside() const;
    // For each patchbay, what its declared sizes depend on, as a small document of its own: its start
    // tag and its Properties children holding only their LayoutDetails children, as they stand. Reading
    // it costs little next to the piece, and it tells what the piece would build before it is built.
    const QList<QByteArray> &sizeOutlines() const;

private:
    bool scan();
    bool scanOutside(qsizetype &at, bool *found);
    bool scanPatchbays(qsizetype &at);
    bool skipPatchbay(qsizetype &at, QByteArray &outline);
    enum class Step { Tag, Done, Broken };
    Step nextTag(qsizetype &at, qsizetype &open, qsizetype &close);
    bool skipMarkup(qsizetype &at);
    qsizetype tagEnd(qsizetype from) const;
    char charAt(qsizetype at) const;
    qsizetype skipPast(qsizetype from, const char *needle) const;
    bool startsWith(qsizetype at, const char *prefix) const;
    QByteArrayView tagName(qsizetype open) const;
    bool declaresContext(qsizetype open, qsizetype close) const;
    bool enter(bool selfClosing);

    QByteArrayView m_text;
    int m_maxDepth;
    int m_depth = 0;
    QList<Range> m_patchbays;
    QList<QByteArray> m_outlines;
    bool m_split = false;
};

#endif // JLPROJECTTEXTSPLIT_H
