#include "jllargepages.h"
#include "jlviewerstartup.h"

#include <QSslSocket>

int main(int argc, char **argv)
{
    JLLargePages::restartOnLargePages(argv);
    return JLViewerStartup::run(argc, argv, &QSslSocket::supportsSsl);
}
