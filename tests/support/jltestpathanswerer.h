// Answers the windows' requests for a file path in place of the file dialog while it lives, with a chosen
// path (an empty one cancels), recording each request. Puts the dialog back when it goes.
#ifndef JLTESTPATHANSWERER_H
#define JLTESTPATHANSWERER_H

#include "jlpathdialog.h"

#include <QList>
#include <QString>

namespace JLTest {

class PathAnswerer
{
public:
    explicit PathAnswerer(const QString &path);
    ~PathAnswerer();
    PathAnswerer(const PathAnswerer &) = delete;
    PathAnswerer &operator=(const PathAnswerer &) = delete;

    QList<JLPathDialog::Request> requests;
    // The last request; a default one while none came.
    JLPathDialog::Request last() const { return requests.value(requests.size() - 1); }
};

} // namespace JLTest

#endif // JLTESTPATHANSWERER_H
