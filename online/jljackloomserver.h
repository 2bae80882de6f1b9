// Client of the maker's web server. For now it only carries the update record.
#ifndef JLJACKLOOMSERVER_H
#define JLJACKLOOMSERVER_H

#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

class JLJackloomServer
{
public:
    // What the server says about the newest version of this edition. A default record means "nothing known":
    // its empty version compares lower than every real one. Copied by value across threads; the application
    // registers it as "JackloomCurrentVersion" for queued signals.
    struct JackloomCurrentVersion
    {
        QVersionNumber latestVersion;
        QUrl downloadUrl;
        QString filename;
    };
};

Q_DECLARE_METATYPE(JLJackloomServer::JackloomCurrentVersion)

#endif // JLJACKLOOMSERVER_H
