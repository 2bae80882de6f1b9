// Client of the maker's web server: the records of its answers, the readers of the version file and of
// the templates list, and the sender of a template suggestion.
//
// Threading: every operation is static and keeps no state, so each may run on any thread. The readers
// are given the bytes of a reply that someone else fetched; they make no request themselves.
#ifndef JLJACKLOOMSERVER_H
#define JLJACKLOOMSERVER_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVersionNumber>

class JLJackloomSettings;
class JLPatchbayProperties;
class QDomDocument;
class QDomElement;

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

    // The server's entry for one template.
    struct JackloomServerTemplatesListDetails
    {
        QDateTime dateLastEdit;
        QString patchMake;
        QString patchModel;
    };

    // The templates list: where the template files lie, and one entry per template identity.
    struct JackloomServerTemplatesList
    {
        QString downloadUrl;
        QMap<QUuid, JackloomServerTemplatesListDetails> templates;
    };

    JLJackloomServer() = default;

    // Damaged or foreign replies give the default record or an empty list; nothing is reported.
    static JackloomCurrentVersion parseJackloomVersionFile(const QByteArray &data);
    static JackloomServerTemplatesList parseJackloomTemplatesListFile(const QByteArray &data);

    // False when the reply nests elements deeper than the readers accept or declares an internal subset
    // (they then give nothing), with the line, column and reason in errorText, which is left alone otherwise. Lets a
    // caller tell such a reply from one that only lacks the expected elements.
    static bool isReplyWithinDepthLimit(const QByteArray &data, QString *errorText = nullptr);

    // Posts the template to the maker's suggestion address and waits for the answer in a nested event loop
    // on the calling thread (no time limit). True when the request ended without a network error, HTTP
    // error statuses included; otherwise false with the error in errorText, which is left alone on success.
    static bool SubmitTemplate(JLJackloomSettings *settings, const JLPatchbayProperties *properties,
                               QString &errorText);

private:
    // An application/x-www-form-urlencoded body: every character outside the unreserved ones is
    // percent-escaped, so Base64's '+' and '/' reach the server as they were sent.
    static QByteArray formBody(const QList<QPair<QString, QString>> &fields);
    // The reply as text, decoded once so that the depth guard scans exactly what the parser reads: UTF-8
    // unless a byte-order mark or the first '<' shows UTF-16 or UTF-32; empty when the bytes are not text.
    static QString replyText(const QByteArray &data);
    // The first element of that name anywhere in the reply; null when the reply is not XML, is nested too
    // deep or has none.
    static QDomElement firstElementNamed(QDomDocument &document, const QByteArray &data, const QString &name);
};

using JackloomServerTemplatesList = JLJackloomServer::JackloomServerTemplatesList;

Q_DECLARE_METATYPE(JLJackloomServer::JackloomCurrentVersion)

#endif // JLJACKLOOMSERVER_H
