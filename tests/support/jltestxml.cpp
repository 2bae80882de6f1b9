/*
 * Compares two XML texts by walking their parsed trees in step and returning the path of the first
 * difference, e.g. "/a[0]/b[2]: attributes differ", where each index is the child's position. Node
 * type and name must match and attributes are compared as maps, so their order is ignored.
 * Children must match in count and order, and text that parses as XML is compared as a tree.
 */
#include "jltestxml.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QMap>

namespace JLTest {

namespace {

// Declared ahead because it and compareTexts call each other.
QString compareNodes(const QDomNode &left, const QDomNode &right, const QString &path);

QMap<QString, QString> attributes(const QDomElement &element)
{
    QMap<QString, QString> map;
    const QDomNamedNodeMap nodes = element.attributes();
    for (int i = 0; i < nodes.count(); ++i)
        map.insert(nodes.item(i).nodeName(), nodes.item(i).nodeValue());
    return map;
}

// Embedded documents are texts; two of them are equal when they parse to equal trees.
QString compareTexts(const QString &left, const QString &right, const QString &path)
{
    QDomDocument leftDocument;
    QDomDocument rightDocument;
    // Only the left text is checked for a leading '<'. If either side fails to parse, the texts
    // are compared as plain strings, and a mismatch shows at most 80 characters of each.
    if (left.trimmed().startsWith(QLatin1Char('<')) && leftDocument.setContent(left.trimmed())
        && rightDocument.setContent(right.trimmed()))
        return compareNodes(leftDocument, rightDocument, path + QStringLiteral("{embedded}"));
    return left == right ? QString()
                         : path + QStringLiteral(": text \"%1\" != \"%2\"").arg(left.left(80), right.left(80));
}

QString compareNodes(const QDomNode &left, const QDomNode &right, const QString &path)
{
    if (left.nodeType() != right.nodeType() || left.nodeName() != right.nodeName())
        return path + QStringLiteral(": node %1 != %2").arg(left.nodeName(), right.nodeName());
    if (left.isText())
        return compareTexts(left.nodeValue(), right.nodeValue(), path);
    if (left.isProcessingInstruction() && left.nodeValue() != right.nodeValue())
        return path + QStringLiteral(": instruction differs");
    // QMap keeps its keys sorted by name, so attributes given in a different order still compare
    // equal.
    if (left.isElement() && attributes(left.toElement()) != attributes(right.toElement()))
        return path + QStringLiteral(": attributes differ");
    const QDomNodeList leftChildren = left.childNodes();
    const QDomNodeList rightChildren = right.childNodes();
    if (leftChildren.count() != rightChildren.count())
        return path + QStringLiteral(": %1 children != %2").arg(leftChildren.count()).arg(rightChildren.count());
    for (int i = 0; i < leftChildren.count(); ++i) {
        const QString childPath = path + QLatin1Char('/') + leftChildren.item(i).nodeName() + QLatin1Char('[')
            + QString::number(i) + QLatin1Char(']');
        // Stops at the first differing child, so only one difference is ever reported.
        const QString difference = compareNodes(leftChildren.item(i), rightChildren.item(i), childPath);
        if (!difference.isEmpty())
            return difference;
    }
    return QString();
}
} // namespace

QString compareXml(const QString &left, const QString &right)
{
    QDomDocument leftDocument;
    QDomDocument rightDocument;
    // Either text failing to parse gives "not well-formed", without saying which one.
    if (!leftDocument.setContent(left) || !rightDocument.setContent(right))
        return QStringLiteral("not well-formed");
    return compareNodes(leftDocument, rightDocument, QString());
}

} // namespace JLTest
