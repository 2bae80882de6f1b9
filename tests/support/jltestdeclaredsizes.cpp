/*
 * Reduces a patchbay's text to one signature string, so two texts that declare sizes alike compare
 * equal. The root's name and its sorted attributes come first, then each direct Properties child
 * with the text of its direct LayoutDetails children. For example, <Patchbay b="2"
 * a="1"><Properties><LayoutDetails>x</LayoutDetails></Properties></Patchbay> gives "Patchbay|a=1
 * b=2|Properties|LayoutDetails x".
 */
#include "jltestdeclaredsizes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QStringList>

namespace JLTest {

QString declaredSizesSignature(const QByteArray &patchbayText)
{
    QDomDocument document;
    // Namespace processing is off, so attribute names keep their prefixes as written.
    if (!document.setContent(patchbayText, false))
        return QString();
    const QDomElement patchbay = document.documentElement();
    QStringList attributes;
    const QDomNamedNodeMap map = patchbay.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.append(map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue());
    // Sorting makes the signature independent of the order the attributes were written in.
    attributes.sort();
    QStringList parts {patchbay.tagName(), attributes.join(QLatin1Char(' '))};
    const QString propertiesName = QStringLiteral("Properties");
    const QString layoutName = QStringLiteral("LayoutDetails");
    for (QDomElement properties = patchbay.firstChildElement(propertiesName); !properties.isNull();
         properties = properties.nextSiblingElement(propertiesName)) {
        parts.append(propertiesName);
        for (QDomElement layout = properties.firstChildElement(layoutName); !layout.isNull();
             layout = layout.nextSiblingElement(layoutName))
            parts.append(layoutName + QLatin1Char(' ') + layout.text());
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace JLTest
