/*
 * A local HTTPS server for tests that serves one request per connection from routes set by path.
 * It keeps a record of every request it answers. start() makes a throwaway certificate, trusts it
 * process-wide for clients, and listens on a free loopback port. Each accepted socket buffers
 * bytes until the headers and a Content-Length body are complete, then gets an answer from its
 * route. The answer can be sent whole, in timed chunks, cut short and left open, or held until
 * releaseHeldBodies().
 */
#include "jltesthttpsserver.h"

#include "jltestsupport.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <utility>

namespace JLTest {

namespace {

// Requests larger than this are not something our clients send; the connection is dropped.
constexpr qsizetype maxRequestBytes = 16 * 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    // Codes not listed still get a reason phrase, the word "Status".
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

HttpHeaders parseHeaderLines(const QList<QByteArray> &lines)
{
    HttpHeaders headers;
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        // A colon at position 0, or no colon at all, drops the line.
        if (colon > 0)
            headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

QByteArray bodyToSend(const HttpRoute &route)
{
    // Any other ending sends only the first stopAfterBytes bytes: for a 10-byte body with
    // stopAfterBytes 4, the client gets 4.
    if (route.end == HttpRoute::BodyEnd::Complete)
        return route.body;
    return route.body.left(route.stopAfterBytes);
}

} // namespace

QByteArray HttpRequest::header(const QByteArray &name) const
{
    // The first header whose name matches, ignoring case, wins; an empty array means the header is
    // absent.
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

HttpRoute HttpRoute::ok(const QByteArray &body, const QByteArray &contentType)
{
    HttpRoute route;
    route.body = body;
    route.headers.append({"Content-Type", contentType});
    return route;
}

HttpRoute HttpRoute::status404()
{
    // The 404 route keeps ok()'s body and Content-Type and changes only the status.
    HttpRoute route = ok("not here");
    route.status = 404;
    return route;
}

HttpRoute HttpRoute::redirect(const QUrl &location, int status)
{
    HttpRoute route;
    route.status = status;
    // A redirect carries no body, only the Location header.
    route.headers.append({"Location", location.toEncoded()});
    return route;
}

HttpsServer::HttpsServer(QObject *parent)
    : QObject(parent)
{
    // Registering the type lets requestReceived carry an HttpRequest through queued connections
    // and signal spies.
    qRegisterMetaType<JLTest::HttpRequest>();
}

HttpsServer::~HttpsServer() = default;

bool HttpsServer::makeCertificate()
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString keyPath = m_folder.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = m_folder.filePath(QStringLiteral("certificate.pem"));
    // The check below treats a failed run and missing output files alike, reporting the program's
    // error output.
    bool ok = false;
    QByteArray standardError;
    runProgram(QStringLiteral("openssl"),
               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath, QStringLiteral("-days"),
                QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")},
               {}, &ok, &standardError);
    QFile key(keyPath);
    QFile certificate(certificatePath);
    if (!ok || !key.open(QIODevice::ReadOnly) || !certificate.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("openssl req failed: ") + QString::fromLocal8Bit(standardError);
        return false;
    }
    m_keyPem = key.readAll();
    m_certificatePem = certificate.readAll();
    return true;
}

bool HttpsServer::start()
{
    if (!makeCertificate())
        return false;
    // The key was made on an elliptic curve, so it must be read as an Ec key.
    const QSslCertificate certificate(m_certificatePem, QSsl::Pem);
    const QSslKey key(m_keyPem, QSsl::Ec, QSsl::Pem);
    if (certificate.isNull() || key.isNull()) {
        m_error = QStringLiteral("the test certificate or key could not be read");
        return false;
    }

    // The clients' side: trust this certificate like any other authority.
    QSslConfiguration clientDefaults = QSslConfiguration::defaultConfiguration();
    clientDefaults.addCaCertificate(certificate);
    // The server configuration below is read after this change, so it also carries the added
    // authority.
    QSslConfiguration::setDefaultConfiguration(clientDefaults);

    QSslConfiguration serverConfiguration = QSslConfiguration::defaultConfiguration();
    serverConfiguration.setLocalCertificate(certificate);
    serverConfiguration.setPrivateKey(key);
    m_server = new QSslServer(this);
    m_server->setSslConfiguration(serverConfiguration);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &HttpsServer::acceptConnections);
    // Port 0 lets the system pick a free port; port() reports it, and reports 0 before start().
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

quint16 HttpsServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QUrl HttpsServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path));
}

void HttpsServer::setRoute(const QString &path, const HttpRoute &route)
{
    m_routes.insert(path, route);
}

void HttpsServer::clearRoutes()
{
    m_routes.clear();
}

QStringList HttpsServer::requestedPaths() const
{
    QStringList paths;
    for (const HttpRequest &request : m_requests)
        paths << QString::fromLatin1(request.method + ' ' + request.path);
    return paths;
}

void HttpsServer::releaseHeldBodies()
{
    // The map is emptied before iterating, so a disconnected handler that removes its socket
    // touches the empty member, not the copy being walked.
    const QHash<QSslSocket *, QByteArray> held = std::exchange(m_held, {});
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        // The rest of the body follows the part already sent, then the connection closes.
        it.key()->write(it.value());
        it.key()->disconnectFromHost();
    }
}

QUrl HttpsServer::refusedUrl(const QString &path)
{
    // Take a free port and let it go again: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    // After closing, nothing listens on that port, so a connection there is refused.
    probe.close();
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path));
}

void HttpsServer::acceptConnections()
{
    while (m_server->hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server->nextPendingConnection());
        if (!socket)
            continue;
        // Parenting to the server frees any socket still open when the server goes.
        socket->setParent(this);
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_held.remove(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would otherwise wait for more traffic.
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void HttpsServer::readRequest(QSslSocket *socket)
{
    auto buffer = m_buffers.find(socket);
    if (buffer == m_buffers.end()) {
        // The socket already answered its one request, so later bytes are read and thrown away.
        socket->readAll();
        return;
    }
    buffer->append(socket->readAll());
    if (buffer->size() > maxRequestBytes) {
        m_buffers.erase(buffer);
        socket->abort();
        return;
    }
    const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
    // Headers are incomplete; the next readyRead appends more and tries again.
    if (headerEnd < 0)
        return;
    // Splitting on '\n' and trimming also strips the '\r' of each line.
    QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
    for (QByteArray &line : lines)
        line = line.trimmed();
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    HttpRequest request;
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    request.headers = parseHeaderLines(lines);
    // A missing or unreadable Content-Length counts as 0, so the request is complete once its
    // headers end.
    const qint64 bodyLength = request.header("Content-Length").toLongLong();
    // The four bytes skipped are the blank line that ends the headers.
    if (buffer->size() - headerEnd - 4 < bodyLength)
        return;
    request.body = buffer->mid(headerEnd + 4, bodyLength);
    // One request per connection: anything further is ignored.
    m_buffers.erase(buffer);
    m_requests.append(request);
    emit requestReceived(request);
    answer(socket, request);
}

HttpRoute HttpsServer::routeFor(const QByteArray &target) const
{
    const QString text = QString::fromLatin1(target);
    // An exact match on the full target comes first; otherwise the query is dropped, so "/a?b=1"
    // falls back to the route for "/a", and then to a 404.
    if (m_routes.contains(text))
        return m_routes.value(text);
    const QString path = text.section(QLatin1Char('?'), 0, 0);
    return m_routes.value(path, HttpRoute::status404());
}

void HttpsServer::answer(QSslSocket *socket, const HttpRequest &request)
{
    const HttpRoute route = routeFor(request.path);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    for (const auto &header : route.headers)
        head += header.first + ": " + header.second + "\r\n";
    if (route.sendContentLength)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    sendBody(socket, route);
}

void HttpsServer::sendBody(QSslSocket *socket, const HttpRoute &route)
{
    const QByteArray body = bodyToSend(route);
    // A chunk size of 0 or less sends the body in one write.
    if (route.chunkBytes <= 0) {
        socket->write(body);
        finishBody(socket, route);
        return;
    }
    sendNextChunk(socket, body, route);
}

void HttpsServer::sendNextChunk(QSslSocket *socket, const QByteArray &rest, const HttpRoute &route)
{
    // With chunkBytes 3 and 7 bytes left, 3 go now, then 3, then the last 1, each after the
    // interval.
    socket->write(rest.left(route.chunkBytes));
    const QByteArray remaining = rest.mid(route.chunkBytes);
    // An empty rest also ends at once, so an empty body still reaches finishBody.
    if (remaining.isEmpty()) {
        finishBody(socket, route);
        return;
    }
    // The socket is the timer's context: a client that hangs up ends the slow body.
    QTimer::singleShot(route.chunkIntervalMs, socket,
                       [this, socket, remaining, route] { sendNextChunk(socket, remaining, route); });
}

void HttpsServer::finishBody(QSslSocket *socket, const HttpRoute &route)
{
    // A stalled body leaves the connection open with nothing more sent.
    if (route.end == HttpRoute::BodyEnd::Stall)
        return;
    if (route.end == HttpRoute::BodyEnd::Hold) {
        // The held part is everything the first write left out; releaseHeldBodies() sends it
        // later.
        m_held.insert(socket, route.body.mid(route.stopAfterBytes));
        return;
    }
    // Closes once everything written has left; without Content-Length this ends the body.
    socket->disconnectFromHost();
}

} // namespace JLTest
