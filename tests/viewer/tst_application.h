#ifndef TST_APPLICATION_H
#define TST_APPLICATION_H

#include <QObject>

class JLJackloomSettings;

// Runs inside the Application object that main() made; the start-up failure paths run in child processes.
class TestApplication : public QObject
{
    Q_OBJECT

public:
    explicit TestApplication(JLJackloomSettings *settings);

    // Child process modes of this test program (see main()).
    static int runChildWithoutTls(int argc, char **argv);
    static int runChildThrowing(int argc, char **argv, bool standardException);

private slots:
    void styleSheetNamesInterfaceFont();
    void resourceFontsAreListed();
    void updateRecordTypeIsRegistered();
    void fileOpenWithoutReceiverIsDropped();
    void withoutTlsShowsErrorAndExits();
    void exceptionInEventHandlerIsFatal_data();
    void exceptionInEventHandlerIsFatal();

private:
    JLJackloomSettings *settings;
};

#endif // TST_APPLICATION_H
