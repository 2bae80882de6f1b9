#ifndef TST_APPLICATION_H
#define TST_APPLICATION_H

#include "jljackloomserver.h"

#include <QList>
#include <QObject>

class JLJackloomSettings;

// The name the update record travels under in queued calls.
using JackloomCurrentVersion = JLJackloomServer::JackloomCurrentVersion;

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
    void messageBoxesShowWholeText_data();
    void messageBoxesShowWholeText();
    void resourceFontsAreListed();
    void updateRecordCrossesQueuedByName();
    void fileOpenWithoutReceiverIsDropped();
    void withoutTlsShowsErrorAndExits();
    void exceptionInEventHandlerIsFatal_data();
    void exceptionInEventHandlerIsFatal();

public slots:
    // Receives a record by the name the application registered.
    void takeRecord(JackloomCurrentVersion record);

private:
    JLJackloomSettings *settings;
    QList<JLJackloomServer::JackloomCurrentVersion> receivedRecords;
};

#endif // TST_APPLICATION_H
