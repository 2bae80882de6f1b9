// A small HTTPS server on 127.0.0.1 for tests of the program's network clients.
// start() makes a throw-away certificate with the openssl command line and adds it to the CA list of the
// process's default QSslConfiguration, so clients check TLS exactly as in the shipped program.
// Every answer ends with closing the connection. Lives and answers on the thread that created it:
// wait with QSignalSpy::wait or a modal exec so its sockets are served.
#ifndef JLTESTHTTPSSERVER_H
#define JLTESTHTTPSSERVER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class QSslServer;
class QSslSocket;

namespace JLTest {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One request as the server read it.
struct HttpRequest
{
    QByteArray method;
    QByteArray path; // path and query as sent, e.g. "/getTemplates.php?version=3.0.41"
    HttpHeaders headers;
    QByteArray body;

    // First header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
};

// How the server answers one path.
struct HttpRoute
{
    enum class BodyEnd {
        Complete, // the whole body, then the connection closes
        Drop, // close the connection after stopAfterBytes bytes of body
        Stall, // send stopAfterBytes bytes of body, then nothing more while the server lives
        Hold, // send stopAfterBytes bytes of body, the rest after releaseHeldBodies()
    };

    int status = 200;
    HttpHeaders headers;
    QByteArray body;
    // With false no Content-Length is sent and the body ends when the connection closes.
    bool sendContentLength = true;
    BodyEnd end = BodyEnd::Complete;
    qint64 stopAfterBytes = 0;
    // A slow body: pieces of chunkBytes every chunkIntervalMs. 0 sends the body at once.
    int chunkBytes = 0;
    int chunkIntervalMs = 0;

    static HttpRoute ok(const QByteArray &body, const QByteArray &contentType = "text/plain");
    static HttpRoute status404();
    static HttpRoute redirect(const QUrl &location, int status = 302);
};

class HttpsServer : public QObject
{
    Q_OBJECT
public:
    explicit HttpsServer(QObject *parent = nullptr);
    ~HttpsServer() override;

    // Makes the certificate, trusts it and listens on 127.0.0.1 at a free port. False with errorString() set.
    bool start();
    QString errorString() const { return m_error; }
    quint16 port() const;
    // "https://127.0.0.1:<port>" + path.
    QUrl url(const QString &path = QStringLiteral("/")) const;

    // Answers requests for path (without query it matches the path alone; with query only that exact target).
    // Unknown paths get 404.
    void setRoute(const QString &path, const HttpRoute &route);
    void clearRoutes();

    QList<HttpRequest> requests() const { return m_requests; }
    QStringList requestedPaths() const;
    void clearRequests() { m_requests.clear(); }

    // Sends the rest of every body held back by a Hold route, then closes those connections.
    void releaseHeldBodies();

    // An https address on 127.0.0.1 where nothing listens: connecting is refused.
    static QUrl refusedUrl(const QString &path = QStringLiteral("/"));

signals:
    void requestReceived(const JLTest::HttpRequest &request);

private:
    bool makeCertificate();
    void acceptConnections();
    void readRequest(QSslSocket *socket);
    void answer(QSslSocket *socket, const HttpRequest &request);
    HttpRoute routeFor(const QByteArray &target) const;
    void sendBody(QSslSocket *socket, const HttpRoute &route);
    void sendNextChunk(QSslSocket *socket, const QByteArray &rest, const HttpRoute &route);
    void finishBody(QSslSocket *socket, const HttpRoute &route);

    QSslServer *m_server = nullptr;
    QTemporaryDir m_folder;
    QByteArray m_certificatePem;
    QByteArray m_keyPem;
    QString m_error;
    QHash<QString, HttpRoute> m_routes;
    QList<HttpRequest> m_requests;
    QHash<QSslSocket *, QByteArray> m_buffers;
    QHash<QSslSocket *, QByteArray> m_held; // the rest of each held body
};

} // namespace JLTest

Q_DECLARE_METATYPE(JLTest::HttpRequest)
Q_DECLARE_METATYPE(JLTest::HttpRoute)

#endif // JLTESTHTTPSSERVER_H
