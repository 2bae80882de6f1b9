// The update record: its defaults and its trip across threads in a queued signal. Its registration by
// name is the application's, tested with the application object (tests/viewer).
#include "jljackloomserver.h"

#include <QThread>
#include <QtTest>

using Record = JLJackloomServer::JackloomCurrentVersion;

// Emits a record from whatever thread it lives on, then spoils its own copy.
class RecordSender : public QObject
{
    Q_OBJECT
public:
    void sendFromOwnThread(const Record &record)
    {
        QMetaObject::invokeMethod(this, [this, record] {
            Record sent = record;
            emit recordReady(sent);
            sent = Record();
        });
    }
signals:
    void recordReady(JLJackloomServer::JackloomCurrentVersion record);
};

class TestUpdateRecord : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordKnowsNothing();
    void queuedSignalCarriesCopy();
};

void TestUpdateRecord::defaultRecordKnowsNothing()
{
    const Record record;
    QVERIFY(record.latestVersion.isNull());
    QVERIFY(record.downloadUrl.isEmpty());
    QVERIFY(record.filename.isNull());
    QVERIFY(record.latestVersion < QVersionNumber(0));
}

void TestUpdateRecord::queuedSignalCarriesCopy()
{
    const Record record {QVersionNumber(1, 2, 1), QUrl(QStringLiteral("https://jackloom.example/download/")),
                         QStringLiteral("Jackloom Viewer 1.2.1.dmg")};
    QThread worker;
    RecordSender sender;
    sender.moveToThread(&worker);

    QList<Record> received;
    QThread *receivingThread = nullptr;
    connect(&sender, &RecordSender::recordReady, this, [&](const Record &arrived) {
        received << arrived;
        receivingThread = QThread::currentThread();
    });
    worker.start();
    sender.sendFromOwnThread(record);
    QTRY_COMPARE(received.size(), 1);
    worker.quit();
    QVERIFY(worker.wait());

    QCOMPARE(receivingThread, thread());
    QCOMPARE(received.first().latestVersion, record.latestVersion);
    QCOMPARE(received.first().downloadUrl, record.downloadUrl);
    QCOMPARE(received.first().filename, record.filename);
}

QTEST_GUILESS_MAIN(TestUpdateRecord)
#include "tst_updaterecord.moc"
