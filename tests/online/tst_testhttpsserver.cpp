// The local HTTPS test server that the network tests share: trusted without switching any check off,
// and recording what it was sent.
#include "jltesthttpsserver.h"
#include "jltestthreadsend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtTest>

// Tests the shared server itself: a routed GET is answered and recorded, an unrouted POST is
// recorded with its query, body and headers, and the refused URL is refused.
class TestHttpsServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersAndRecords();
    void refusedAddressIsRefused();

private:
    QByteArray fetch(QNetworkReply *reply, QNetworkReply::NetworkError *error);

    // Declared first, so it goes last: main returns only after the threads that did TLS have ended.
    const JLTest::ThreadsEnd m_threadsEnd;
    JLTest::HttpsServer m_server;
    QNetworkAccessManager m_manager;
};

void TestHttpsServer::initTestCase()
{
    // A server that fails to start fails the whole test case, with the server's own error text as
    // the reason.
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
}

// Waits up to 30 seconds for the reply unless it has already finished, then hands back the error
// and the body read so far.
QByteArray TestHttpsServer::fetch(QNetworkReply *reply, QNetworkReply::NetworkError *error)
{
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(30000);
    *error = reply->error();
    const QByteArray body = reply->readAll();
    // Deferred so the reply is freed on a later event loop pass, not while it may still be in use
    // inside the manager.
    reply->deleteLater();
    return body;
}

void TestHttpsServer::answersAndRecords()
{
    m_server.setRoute(QStringLiteral("/hello"), JLTest::HttpRoute::ok("hello there"));
    // Starts as an error, so the NoError check below can only pass if the reply itself reports
    // success.
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    QCOMPARE(fetch(m_manager.get(QNetworkRequest(m_server.url(QStringLiteral("/hello")))), &error),
             QByteArray("hello there"));
    QCOMPARE(error, QNetworkReply::NoError);

    QNetworkRequest post(m_server.url(QStringLiteral("/form?x=1")));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    // No route exists for /form, so the server answers 404, which Qt reports as
    // ContentNotFoundError; the request is still recorded.
    fetch(m_manager.post(post, QByteArray("a=1&b=%2B")), &error);
    QCOMPARE(error, QNetworkReply::ContentNotFoundError);

    const QList<JLTest::HttpRequest> requests = m_server.requests();
    // Each entry is the method and the path with its query, in the order the requests arrived.
    QCOMPARE(m_server.requestedPaths(), QStringList({QStringLiteral("GET /hello"), QStringLiteral("POST /form?x=1")}));
    // The body is kept byte for byte: "%2B" stays encoded.
    QCOMPARE(requests.at(1).body, QByteArray("a=1&b=%2B"));
    // The lookup uses a lowercase name and still finds the header Qt sends as Content-Type.
    QCOMPARE(requests.at(1).header("content-type"), QByteArray("application/x-www-form-urlencoded"));
}

void TestHttpsServer::refusedAddressIsRefused()
{
    // Starts at NoError, so the check only passes if the reply reports the refusal itself.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    fetch(m_manager.get(QNetworkRequest(JLTest::HttpsServer::refusedUrl())), &error);
    QCOMPARE(error, QNetworkReply::ConnectionRefusedError);
}

QTEST_GUILESS_MAIN(TestHttpsServer)
#include "tst_testhttpsserver.moc"
