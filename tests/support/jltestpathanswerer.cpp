/*
 * Installs an asker that records each request and returns the fixed path. The destructor installs
 * an empty asker.
 */
#include "jltestpathanswerer.h"

namespace JLTest {

PathAnswerer::PathAnswerer(const QString &path)
{
    JLPathDialog::setAsker([this, path](QWidget *, const JLPathDialog::Request &request) {
        requests << request;
        return path;
    });
}

PathAnswerer::~PathAnswerer()
{
    JLPathDialog::setAsker({});
}

} // namespace JLTest
