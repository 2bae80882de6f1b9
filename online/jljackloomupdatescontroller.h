// Owns the thread of one update check. Lives on the GUI thread; the owner connects resultReady, emits
// checkForUpdates once and makes a new controller for the next check. The result arrives on the GUI thread.
// The destructor ends the thread and waits for it; a check still running then delivers nothing and skips
// the reading of its reply.
#ifndef JLJACKLOOMUPDATESCONTROLLER_H
#define JLJACKLOOMUPDATESCONTROLLER_H

#include "jljackloomserver.h"

#include <QObject>
#include <QString>
#include <QThread>

class JLJackloomSettings;

class JLJackloomUpdatesController : public QObject
{
    Q_OBJECT
public:
    JLJackloomUpdatesController(JLJackloomSettings *settings, QObject *parent);
    ~JLJackloomUpdatesController() override;

signals:
    void checkForUpdates();
    void resultReady(bool isUpdateAvailable, JLJackloomServer::JackloomCurrentVersion currentVersion, QString message);

public slots:
    void workerReady(bool isUpdateAvailable, JLJackloomServer::JackloomCurrentVersion currentVersion, QString message);

private:
    QThread m_workerThread;
    JLJackloomSettings *m_settings;
};

#endif // JLJACKLOOMUPDATESCONTROLLER_H
