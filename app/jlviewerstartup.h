// The Viewer's start-up, in the order everything else relies on: settings, application object, TLS
// check, main window, event loop. main() passes the real TLS probe.
#ifndef JLVIEWERSTARTUP_H
#define JLVIEWERSTARTUP_H

class JLViewerStartup
{
public:
    using TlsProbe = bool (*)();

    // Returns the process exit code: the event loop's result, or 1 without TLS.
    static int run(int argc, char **argv, TlsProbe tlsAvailable);

private:
    static void showNoTlsMessage();
};

#endif // JLVIEWERSTARTUP_H
