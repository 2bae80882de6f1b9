// Loading the template library on its own thread: which record wins, damaged files, dates, and the
// thread's life against the store's. Runs without a widget application, as tools do.
#include "jlcryptography.h"
#include "jljackloomsettings.h"
#include "jljackloomtemplates.h"
#include "jljackloomtemplatesloadcontroller.h"
#include "jltestisolatedhome.h"
#include "templatetesthelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/stat.h>

using namespace TemplateTest;

namespace {

// Bound in milliseconds, two minutes, on every wait for a signal or a first log line, so a hung
// load fails the test rather than blocking it.
constexpr int signalWaitMs = 120000;

// One file of a load: in the custom or the factory folder, with its templates or with raw bytes.
struct FixtureFile
{
    // Selects the folder through folderPath: customPath when true, factoryPath when false.
    bool customFolder = true;
    // File name only; folderPath joins it to the chosen folder.
    QString name;
    // When non-empty, the file is enciphered with openssl through writeTemplateFile and rawBytes
    // is not used.
    QList<Template> templates;
    QByteArray rawBytes; // written as they are when there are no templates
};

// Builds a fixed identity from n, padded with zeros to twelve digits, so uuid(7) ends in
// 000000000007; the same n always gives the same id, so tests can name files before writing them.
QUuid uuid(int n)
{
    return QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// "make@file" for each record, in the order given.
QStringList describe(const QList<QPair<QString, JLPatchbayProperties *>> &records)
{
    QStringList result;
    // Only the file part of the path is kept, so the expected lists do not depend on the isolated
    // home's location; each record is dereferenced, so none may be null or already freed.
    for (const auto &[path, record] : records)
        result << record->patchMake + QLatin1Char('@') + QFileInfo(path).fileName();
    return result;
}

} // namespace

// Registers the list as a metatype so it can serve as a QTest data column.
Q_DECLARE_METATYPE(QList<FixtureFile>)

class TestTemplatesLoad : public QObject
{
    Q_OBJECT

private:
    QString folderPath(const FixtureFile &file) const;
    // A failing QVERIFY inside this helper leaves only the helper; the calling test then goes on.
    void writeFiles(const QList<FixtureFile> &files);
    // Writes factory files for uuid(0) up to uuid(count - 1), with models M0, M1 and so on and no
    // date element.
    void writeManyTemplates(int count, const QString &make, bool withPicture);

    JLTest::IsolatedHome m_home;
    // Set in initTestCase and cleared before the home drops its settings.
    JLJackloomSettings *m_settings = nullptr;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void winnerRules_data();
    void winnerRules();
    void dateOfTemplatesWithoutOne();
    void convertThenLoadWithoutGui();

    void createDuringLoad();
    void backToBackLoads();
    void destroyStoreDuringLoad();
    void workerStopsBetweenFilesWhenAsked();
    void eventLoopRunsDuringLoad();
};

void TestTemplatesLoad::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_settings = m_home.makeSettings(QStringLiteral("test-machine"), false);
}

void TestTemplatesLoad::init()
{
    // QtTest runs init before every test function and every data row, so each row starts from an
    // empty data folder with both template folders present.
    QVERIFY(freshDataFolder(m_settings));
}

void TestTemplatesLoad::cleanupTestCase()
{
    // Cleared before dropSettings so no later code reaches the dropped settings object.
    m_settings = nullptr;
    m_home.dropSettings();
}

QString TestTemplatesLoad::folderPath(const FixtureFile &file) const
{
    return file.customFolder ? customPath(m_settings, file.name) : factoryPath(m_settings, file.name);
}

void TestTemplatesLoad::writeFiles(const QList<FixtureFile> &files)
{
    for (const FixtureFile &file : files) {
        // An empty template list selects the raw bytes, including an empty QByteArray, which
        // writes the zero-length file of the empty.dat row.
        if (file.templates.isEmpty())
            QVERIFY(writeBytes(folderPath(file), file.rawBytes));
        else
            QVERIFY(writeTemplateFile(m_settings, folderPath(file), file.templates));
    }
}

void TestTemplatesLoad::writeManyTemplates(int count, const QString &make, bool withPicture)
{
    // Many files: enciphered in process, since starting openssl for each would dominate the test's time.
    for (int n = 0; n < count; ++n) {
        // Fields in declaration order: id, custom false (so the file is factory), make, model, no
        // date text, and the picture flag.
        Template t {uuid(n), false, make, QStringLiteral("M%1").arg(n), QString(), withPicture};
        // encryptFile takes text, so the document is converted from UTF-8 first.
        QVERIFY(JLCryptography::encryptFile(m_settings, factoryPath(m_settings, fileName(t.id)),
                                            QString::fromUtf8(templateDocument({t}))));
    }
}

void TestTemplatesLoad::winnerRules_data()
{
    // announced lists "make@file" for each factoryTemplateProcessed signal in order; held lists
    // the sorted makes of the final map; damaged lists the sorted file names named in critical log
    // lines.
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QStringList>("damaged");

    const QUuid a = uuid(1);
    const QUuid b = uuid(2);
    const Template customA {a, true, QStringLiteral("customA"), QString(), QString()};
    const Template factoryA {a, false, QStringLiteral("factoryA"), QString(), QString()};
    const Template customA2 {a, true, QStringLiteral("customA2"), QString(), QString()};
    const Template factoryB {b, false, QStringLiteral("factoryB"), QString(), QString()};
    const Template factoryB2 {b, false, QStringLiteral("factoryB2"), QString(), QString()};
    // Enciphered once so the truncated row can cut its last three bytes.
    const QByteArray good = opensslEncipher(m_settings, templateDocument({factoryB}));

    // Both files are announced, custom first, and the factory record is the one held.
    QTest::newRow("custom and factory, same id")
        << QList<FixtureFile> {{true, fileName(a), {customA}, {}}, {false, fileName(a), {factoryA}, {}}}
        << QStringList {"customA@" + fileName(a), "factoryA@" + fileName(a)} << QStringList {"factoryA"}
        << QStringList();
    // b.dat is written before a.dat, yet only the a.dat record is announced; the losing custom
    // file is not announced at all.
    QTest::newRow("two customs, same id: first path wins")
        << QList<FixtureFile> {{true, "b.dat", {customA2}, {}}, {true, "a.dat", {customA}, {}}}
        << QStringList {"customA@a.dat"} << QStringList {"customA"} << QStringList();
    // A custom record after a factory one with the same id in the same file is neither announced
    // nor held.
    QTest::newRow("custom after factory in one file")
        << QList<FixtureFile> {{false, "x.dat", {factoryA, customA}, {}}} << QStringList {"factoryA@x.dat"}
        << QStringList {"factoryA"} << QStringList();
    // Both factory files are announced; the record from the later file, 2.dat, is held.
    QTest::newRow("two factories, same id: later wins")
        << QList<FixtureFile> {{false, "1.dat", {factoryB}, {}}, {false, "2.dat", {factoryB2}, {}}}
        << QStringList {"factoryB@1.dat", "factoryB2@2.dat"} << QStringList {"factoryB2"} << QStringList();
    // Held makes are compared after sorting, so only the announced list checks document order.
    QTest::newRow("several templates of one file, in document order")
        << QList<FixtureFile> {{false, "both.dat", {factoryB, customA}, {}}}
        << QStringList {"factoryB@both.dat", "customA@both.dat"} << QStringList {"customA", "factoryB"}
        << QStringList();
    // Empty, unenciphered and truncated files are each logged once; UPPER.DAT shows the extension
    // is matched regardless of case; ignored.txt is neither announced nor logged.
    QTest::newRow("damaged files among good ones")
        << QList<FixtureFile> {{true, "empty.dat", {}, QByteArray()},
                               {true, "good.dat", {customA}, {}},
                               {false, "plain.dat", {}, templateDocument({factoryB})},
                               {false, "truncated.dat", {}, good.left(good.size() - 3)},
                               {false, "UPPER.DAT", {factoryB2}, {}},
                               {false, "ignored.txt", {factoryB}, {}}}
        << QStringList {"customA@good.dat", "factoryB2@UPPER.DAT"} << QStringList {"customA", "factoryB2"}
        << QStringList {"empty.dat", "plain.dat", "truncated.dat"};
    // A hostile file nested 40,000 deep is refused like any damaged one, and the load goes on.
    const QByteArray deep = opensslEncipher(m_settings,
                                            "<Patchbays><Make>deep</Make><Notes>" + QByteArray("<a>").repeated(40000)
                                                + QByteArray("</a>").repeated(40000) + "</Notes></Patchbays>");
    // deep.dat is logged and good.dat is still announced and held.
    QTest::newRow("nested too deep among good ones")
        << QList<FixtureFile> {{false, "deep.dat", {}, deep}, {false, "good.dat", {factoryB}, {}}}
        << QStringList {"factoryB@good.dat"} << QStringList {"factoryB"} << QStringList {"deep.dat"};
    // With no files, ready must still arrive, because winnerRules waits for it.
    QTest::newRow("no files") << QList<FixtureFile>() << QStringList() << QStringList() << QStringList();
}

void TestTemplatesLoad::winnerRules()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(QStringList, announced);
    QFETCH(QStringList, held);
    QFETCH(QStringList, damaged);
    // Files are written before the log starts, so the log collects only lines from the store's
    // construction onward.
    writeFiles(files);

    CriticalLog log;
    JLJackloomTemplates store(m_settings);
    QSignalSpy started(&store, &JLJackloomTemplates::factoryTemplatesLoadingStarted);
    QSignalSpy ready(&store, &JLJackloomTemplates::factoryTemplatesReady);
    QList<QPair<QString, JLPatchbayProperties *>> processed;
    // Records are kept as pointers and read by describe after the load has ended, including
    // records that lost, so every announced record must still be alive at that point.
    connect(&store, &JLJackloomTemplates::factoryTemplateProcessed, this,
            [&processed](const QString &path, JLPatchbayProperties *record) {
                processed.append({path, record});
            });

    // The load runs on another thread, so the store must report that it is not finished right
    // after this call returns.
    store.loadFactoryTemplates(true);
    QVERIFY(!store.getFinishedLoading());
    QVERIFY(ready.wait(signalWaitMs));
    QVERIFY(store.getFinishedLoading());
    // The count announced at the start must equal the total the store reports.
    QCOMPARE(started.first().first().toInt(), store.totalFactoryTemplates());

    QCOMPARE(describe(processed), announced);
    // The map carried by ready must hold the same pointers the store lists.
    const auto final = ready.first().first().value<QMap<QUuid, JLPatchbayProperties *>>();
    QCOMPARE(final, store.listFactoryTemplates());
    QStringList heldMakes;
    // QMap iterates in id order, so the makes are sorted before comparing.
    for (const JLPatchbayProperties *record : final)
        heldMakes << record->patchMake;
    heldMakes.sort();
    QCOMPARE(heldMakes, held);

    QStringList damagedFiles;
    // Every critical line must have this form; any other line fails the row and is printed. The
    // captured path is reduced to its file name.
    const QRegularExpression line(QStringLiteral("^Template buggered: \"([^\"]+)\" \".+\"$"));
    for (const QString &text : log.lines()) {
        const QRegularExpressionMatch match = line.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        damagedFiles << QFileInfo(match.captured(1)).fileName();
    }
    damagedFiles.sort();
    QCOMPARE(damagedFiles, damaged);
}

void TestTemplatesLoad::dateOfTemplatesWithoutOne()
{
    const QDateTime stamp(QDate(2017, 8, 9), QTime(10, 11, 12));
    const QString dated = QStringLiteral("2022-02-03T04:05:06.789");
    // Three cases: a custom file without a date element, a custom file with one, and a factory
    // file without one.
    writeFiles({{true, "custom.dat", {{uuid(1), true, "custom", {}, {}}}, {}},
                {true, "dated.dat", {{uuid(2), true, "dated", {}, dated}}, {}},
                {false, "factory.dat", {{uuid(3), false, "factory", {}, {}}}, {}}});
    // All three files get the same 2017 stamp, so a record whose date equals it must have taken
    // the date from the file.
    for (const QString &path : {customPath(m_settings, "custom.dat"), customPath(m_settings, "dated.dat"),
                                factoryPath(m_settings, "factory.dat")})
        QVERIFY(setModificationTime(path, stamp));

    JLJackloomTemplates store(m_settings);
    QSignalSpy ready(&store, &JLJackloomTemplates::factoryTemplatesReady);
    store.loadFactoryTemplates(true);
    QVERIFY(ready.wait(signalWaitMs));
    const auto held = store.listFactoryTemplates();
    // The custom file without a date element takes the file's modification time.
    QCOMPARE(held.value(uuid(1))->dateLastEdit, stamp);
    QCOMPARE(held.value(uuid(2))->dateLastEdit, QDateTime::fromString(dated, Qt::ISODateWithMs));
    // The factory file without a date element gets a null date; its file time is not used.
    QVERIFY(held.value(uuid(3))->dateLastEdit.isNull());
}

void TestTemplatesLoad::convertThenLoadWithoutGui()
{
    // A legacy template shares its identity with a factory one; the custom folder is missing as well.
    const Template legacy {uuid(7), true, "legacy", "L1", "2016-05-06T07:08:09.000"};
    const Template shared {uuid(8), true, "legacyShared", "L2", "2016-05-06T07:08:09.000"};
    // Written to the legacy user templates path; uuid(8) is also used by the factory file below.
    QVERIFY(writeTemplateFile(m_settings, m_settings->getUserTemplatesFilePath(), {legacy, shared}));
    writeFiles({{false, fileName(uuid(8)), {{uuid(8), false, "factoryShared", {}, {}}}, {}}});

    // Constructing the store converts the legacy file, and the test's guiless main shows the
    // conversion needs no widgets.
    JLJackloomTemplates store(m_settings);
    // The legacy file is kept under the ".old" name after conversion.
    QVERIFY(QFileInfo::exists(m_settings->getUserTemplatesFilePath() + QStringLiteral(".old")));
    QSignalSpy ready(&store, &JLJackloomTemplates::factoryTemplatesReady);
    // The argument differs from the other loads; its effect is not inspected here.
    store.loadFactoryTemplates(false);
    QVERIFY(ready.wait(signalWaitMs));
    const auto held = store.listFactoryTemplates();
    // Keys come in QMap order; uuid(7) is the converted custom record.
    QCOMPARE(held.keys(), (QList<QUuid> {uuid(7), uuid(8)}));
    QCOMPARE(held.value(uuid(7))->patchMake, QStringLiteral("legacy"));
    QVERIFY(held.value(uuid(7))->isCustom);
    // For the shared id, the factory record is held over the converted custom one, matching the
    // first winnerRules row.
    QCOMPARE(held.value(uuid(8))->patchMake, QStringLiteral("factoryShared"));

    // Without the custom folder the factory templates are still listed.
    QVERIFY(QDir(m_settings->folderAppDataTemplatesCustom()).removeRecursively());
    // ready.wait waits for a new emission, so the entry left from the first load does not satisfy
    // it.
    store.loadFactoryTemplates(true);
    QVERIFY(ready.wait(signalWaitMs));
    QCOMPARE(store.listFactoryTemplates().keys(), QList<QUuid> {uuid(8)});
}

void TestTemplatesLoad::createDuringLoad()
{
    // A hundred files with pictures keep the load running long enough to create records while it
    // is still in progress.
    writeManyTemplates(100, QStringLiteral("file"), true);
    JLJackloomTemplates store(m_settings);
    QSignalSpy processed(&store, &JLJackloomTemplates::factoryTemplateProcessed);
    QSignalSpy ready(&store, &JLJackloomTemplates::factoryTemplatesReady);
    store.loadFactoryTemplates(true);
    // The first processed signal shows the load has started, and the empty ready spy shows it has
    // not yet finished.
    QVERIFY(processed.wait(signalWaitMs));
    QVERIFY(ready.isEmpty());

    // One record replaces a loaded one, another is new; the final map must not undo either.
    const QUuid loadedId = processed.first().at(1).value<JLPatchbayProperties *>()->id;
    auto *replacing = new JLPatchbayProperties;
    replacing->id = loadedId;
    replacing->patchMake = QStringLiteral("replacing");
    // Created on the test thread while the worker is still reading files.
    store.createTemplate(replacing);
    auto *added = new JLPatchbayProperties;
    added->id = QUuid::createUuid();
    added->patchMake = QStringLiteral("added");
    store.createTemplate(added);
    QVERIFY(ready.wait(signalWaitMs));

    const auto held = store.listFactoryTemplates();
    // One hundred loaded records, one of them replaced, plus one added record gives 101.
    QCOMPARE(held.value(loadedId), replacing);
    QCOMPARE(held.value(added->id), added);
    QCOMPARE(held.size(), 101);
    using TemplateMap = QMap<QUuid, JLPatchbayProperties *>;
    QCOMPARE(ready.first().first().value<TemplateMap>(), held);
}

void TestTemplatesLoad::backToBackLoads()
{
    constexpr int count = 40;
    // Files for uuid(0) to uuid(39) with make "first".
    writeManyTemplates(count, QStringLiteral("first"), false);
    JLJackloomTemplates store(m_settings);
    QSignalSpy ready(&store, &JLJackloomTemplates::factoryTemplatesReady);
    QStringList makes;
    connect(&store, &JLJackloomTemplates::factoryTemplateProcessed, this,
            [&makes](const QString &, JLPatchbayProperties *record) { makes << record->patchMake; });

    store.loadFactoryTemplates(true);
    // The first load's worker may read old or new files; none of its records may arrive.
    writeManyTemplates(count, QStringLiteral("second"), false);
    // No event loop has run since the first load began, so anything queued from it has not reached
    // the lambda yet; clearing leaves a clean start for the second load.
    makes.clear();
    // A second load is started before the first has reported anything.
    store.loadFactoryTemplates(false);
    QVERIFY(ready.wait(signalWaitMs));

    // Exactly 40 "second" records arrive, so nothing from the first load is delivered once the
    // second has begun.
    QCOMPARE(makes, QStringList(count, QStringLiteral("second")));
    // Only one ready signal arrives, from the second load.
    QCOMPARE(ready.size(), 1);
    const auto held = store.listFactoryTemplates();
    QCOMPARE(held.size(), count);
    for (const JLPatchbayProperties *record : held)
        QCOMPARE(record->patchMake, QStringLiteral("second"));
    // Let the earlier controller go by deferred deletion, as in the program.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the earlier controller is deleted, no further ready arrives within 200 ms.
    QVERIFY(!ready.wait(200));
}

void TestTemplatesLoad::destroyStoreDuringLoad()
{
    // 300 files with pictures keep the worker busy when the store is destroyed.
    writeManyTemplates(300, QStringLiteral("many"), true);
    auto store = std::make_unique<JLJackloomTemplates>(m_settings);
    QSignalSpy processed(store.get(), &JLJackloomTemplates::factoryTemplateProcessed);
    store->loadFactoryTemplates(true);
    // A processed record combined with an unfinished store means the worker is mid-load.
    QVERIFY(processed.wait(signalWaitMs));
    QVERIFY(!store->getFinishedLoading());
    // Returns once the worker has stopped; the sanitizer build reports any record left behind.
    store.reset();
}

void TestTemplatesLoad::workerStopsBetweenFilesWhenAsked()
{
    // The second file is a pipe: reading it holds the worker until a writer comes, which happens only
    // once the controller's destructor has asked the thread to end. The files after it must stay unread.
    const QString pipe = factoryPath(m_settings, QStringLiteral("b-pipe.dat"));
    // Opening a FIFO for reading blocks until some writer opens it, which is what holds the
    // worker.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QMap<QString, QDateTime> files;
    // Plain bytes that are not enciphered, so each file the worker reads leaves one critical line.
    for (const char *name : {"a-damaged.dat", "c-damaged.dat", "d-damaged.dat"}) {
        const QString path = factoryPath(m_settings, QString::fromLatin1(name));
        QVERIFY(writeBytes(path, "damaged"));
        files.insert(path, QDateTime());
    }
    // QMap orders by path, so the order is a-damaged, b-pipe, c-damaged, d-damaged.
    files.insert(pipe, QDateTime());

    CriticalLog log;
    // The controller is given the file map directly, with null dates, without a store.
    auto controller = std::make_unique<JLJackloomTemplatesLoadController>(m_settings, files);
    // Emitting the signal from the test starts the worker.
    emit controller->startLoadingTemplates();
    // The first log line comes from a-damaged.dat, read on the worker's thread.
    QTRY_VERIFY_WITH_TIMEOUT(log.firstThread(), signalWaitMs);
    QThread *workerThread = log.firstThread();
    QVERIFY(workerThread != QThread::currentThread());

    // Polls the worker's interruption flag, then opens the pipe for writing and closes it at once,
    // releasing the worker with nothing to read.
    std::thread writer([workerThread, pipe] {
        while (!workerThread->isInterruptionRequested())
            std::this_thread::yield();
        QFile end(pipe);
        end.open(QIODevice::WriteOnly);
    });
    // Destroying the controller sets the interruption request the writer is polling for.
    controller.reset();
    writer.join();

    QStringList read;
    for (const QString &line : log.lines())
        read << QFileInfo(line.section(QLatin1Char('"'), 1, 1)).fileName();
    // a-damaged.dat and the empty pipe are logged, but c and d are not, so the worker checks the
    // request between files.
    QCOMPARE(read, (QStringList {"a-damaged.dat", "b-pipe.dat"}));
}

void TestTemplatesLoad::eventLoopRunsDuringLoad()
{
    // The second file is a pipe: it holds the worker until the GUI thread's timer has ticked after the
    // first record arrived, and only then is it opened from the other side. A load that blocked the GUI
    // thread would see no tick, and the writer gives up after its bound.
    writeManyTemplates(300, QStringLiteral("many"), true);
    // All 300 files of the map, with null dates.
    QMap<QString, QDateTime> files;
    for (int n = 0; n < 300; ++n)
        files.insert(factoryPath(m_settings, fileName(uuid(n))), QDateTime());
    // Named from uuid(0)'s text so that, in the map's path order, it comes right after the first
    // file.
    const QString pipe = factoryPath(m_settings, uuid(0).toString(QUuid::WithoutBraces) + "x-pipe.dat");
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    files.insert(pipe, QDateTime());

    // The mutex guards ticks, ticksAtFirst and ticksAtLast, shared by the test thread's lambdas
    // and the writer thread; -1 means no record has been seen yet.
    std::mutex mutex;
    std::condition_variable changed;
    int ticks = 0;
    int ticksAtFirst = -1;
    int ticksAtLast = -1;
    QTimer timer;
    // Runs on the test thread each time its event loop turns.
    connect(&timer, &QTimer::timeout, this, [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        ++ticks;
        changed.notify_all();
    });
    CriticalLog log;
    JLJackloomTemplatesLoadController controller(m_settings, files);
    QSignalSpy ready(&controller, &JLJackloomTemplatesLoadController::resultReady);
    // Notes the tick count at the first record and at the latest one.
    connect(&controller, &JLJackloomTemplatesLoadController::resultTemplateProcessed, this,
            [&](const QString &, JLPatchbayProperties *) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (ticksAtFirst < 0)
                    ticksAtFirst = ticks;
                ticksAtLast = ticks;
            });
    std::thread writer([&] {
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Wakes once a tick has followed the first record, or after 30 s; it opens the pipe
            // either way, so the load can always finish.
            changed.wait_for(lock, std::chrono::seconds(30), [&] { return ticksAtFirst >= 0 && ticks > ticksAtFirst; });
        }
        QFile end(pipe);
        end.open(QIODevice::WriteOnly);
    });
    // A zero interval fires on each idle pass of the event loop.
    timer.start(0);
    // ready.wait below runs the event loop that delivers the timer and record signals.
    emit controller.startLoadingTemplates();
    const bool finished = ready.wait(signalWaitMs);
    // Joined before any check, so the thread is never still joinable when the function returns,
    // even when the wait failed.
    writer.join();
    QVERIFY(finished);
    const auto records = ready.first().first().value<QMap<QUuid, JLPatchbayProperties *>>();
    // No store takes this map, so the test hands each record to releaseTemplate itself.
    for (JLPatchbayProperties *record : records)
        JLJackloomTemplatesLoadController::releaseTemplate(record);
    QCOMPARE(records.size(), 300);
    // A tick between the first and the last record shows the test thread's loop kept running
    // during the load.
    QVERIFY2(ticksAtLast > ticksAtFirst, qPrintable(QStringLiteral("%1 %2").arg(ticksAtFirst).arg(ticksAtLast)));
}

// Guiless main: this suite runs without a widget application.
QTEST_GUILESS_MAIN(TestTemplatesLoad)
#include "tst_templatesload.moc"
