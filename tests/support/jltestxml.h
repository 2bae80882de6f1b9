// XML comparison for tests: by parsed structure, since attribute order carries no meaning, and with
// embedded documents (element text that is itself XML) compared parsed as well.
#ifndef JLTESTXML_H
#define JLTESTXML_H

#include <QString>

namespace JLTest {

// Empty when equal, else where the two differ.
QString compareXml(const QString &left, const QString &right);

} // namespace JLTest

#endif // JLTESTXML_H
