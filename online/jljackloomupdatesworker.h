// One update check on the check's own thread: a connection test, then the edition's version file.
// Made without parent on the GUI thread and moved to the thread of its controller, which deletes it when
// that thread ends. Reports once, through resultReady; it shows nothing itself.
#ifndef JLJACKLOOMUPDATESWORKER_H
#define JLJACKLOOMUPDATESWORKER_H

#include "jljackloomserver.h"

#include <QObject>
#include <QString>

class JLJackloomSettings;
class QNetworkAccessManager;
class QNetworkReply;

class JLJackloomUpdatesWorker : public QObject
{
    Q_OBJECT
public:
    explicit JLJackloomUpdatesWorker(JLJackloomSettings *settings);

signals:
    void resultReady(bool isUpdateAvailable, JLJackloomServer::JackloomCurrentVersion currentVersion, QString message);

public slots:
    void checkForUpdates();
    void resultCheckForInternet(QNetworkReply *reply);
    void resultCheckForJackloomUpdate(QNetworkReply *reply);

private:
    void step1CheckForInternet();
    void step3CheckForJackloomUpdate();
    void done();

    JLJackloomSettings *m_settings;
    QNetworkAccessManager *m_manager;
    QString m_message;
    JLJackloomServer::JackloomCurrentVersion m_currentVersion;
    bool m_isUpdateAvailable = false;
};

#endif // JLJACKLOOMUPDATESWORKER_H
