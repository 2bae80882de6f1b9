// What a patchbay's declared sizes depend on, as the project reader finds it in a Patchbay element: used
// to check that the split's size outlines read as their pieces do (tests and the project text fuzzer).
#ifndef JLTESTDECLAREDSIZES_H
#define JLTESTDECLAREDSIZES_H

#include <QByteArray>
#include <QString>

namespace JLTest {

// The element's name and sorted attributes, and the text of each LayoutDetails child of each Properties
// child, in order; null when the text is not a document.
QString declaredSizesSignature(const QByteArray &patchbayText);

} // namespace JLTest

#endif // JLTESTDECLAREDSIZES_H
