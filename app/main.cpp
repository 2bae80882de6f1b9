/*
 * Starts the program with Qt's own TLS support check as the probe.
 */
#include "jlviewerstartup.h"

#include <QSslSocket>

int main(int argc, char **argv)
{
    return JLViewerStartup::run(argc, argv, &QSslSocket::supportsSsl);
}
