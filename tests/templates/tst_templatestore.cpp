// The template store's own operations: legacy conversion, file names and stamps, and the record
// operations. Runs with a widget application, so the conversion shows its progress dialog.
#include "jljackloomsettings.h"
#include "jljackloomtemplates.h"
#include "jlpatchbaycell.h"
#include "jltestisolatedhome.h"
#include "jltestwindowshowhook.h"
#include "templatetesthelpers.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace TemplateTest;
using ServerDetails = JLJackloomServer::JackloomServerTemplatesListDetails;
using ServerMap = QMap<QUuid, ServerDetails>;

namespace {

// Carries milliseconds, so comparisons against file stamps also check that milliseconds are kept.
const QDateTime editDate(QDate(2021, 3, 4), QTime(5, 6, 7, 89));

// Three user templates of the legacy file; the last has neither make nor model.
const QList<Template> legacyTemplates {
    {QUuid::fromString(QStringLiteral("{6f1c2a3b-0d4e-4f5a-8b6c-7d8e9f0a1b2c}")), true, QStringLiteral("Behringer"),
     QStringLiteral("PX3000"), QStringLiteral("2020-01-02T03:04:05.000")},
    {QUuid::fromString(QStringLiteral("{a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d}")), true, QStringLiteral("Neutrik"),
     QStringLiteral("NYS-SPP"), QStringLiteral("2019-11-12T13:14:15.000")},
    {QUuid::fromString(QStringLiteral("{0a0b0c0d-1e1f-4a2b-9c3d-4e5f6a7b8c9d}")), true, QString(), QString(),
     QStringLiteral("2018-06-07T08:09:10.000")},
};

// True only for exactly one line, and only if that line matches the pattern.
bool sameLines(const QStringList &lines, const QRegularExpression &pattern)
{
    return lines.size() == 1 && pattern.match(lines.first()).hasMatch();
}

// Returns a new record that the caller or the store must release.
JLPatchbayProperties *makeRecord(const QUuid &id, bool custom, const QString &make, const QDateTime &date = editDate)
{
    auto *record = new JLPatchbayProperties;
    record->id = id;
    record->isCustom = custom;
    record->patchMake = make;
    record->dateLastEdit = date;
    return record;
}

} // namespace

class TestTemplateStore : public QObject
{
    Q_OBJECT

private:
    QString legacyPath() const { return m_settings->getUserTemplatesFilePath(); }
    QStringList customFiles() const;
    // Assigning the result to an existing pointer builds the new store before the old one is
    // destroyed.
    std::unique_ptr<JLJackloomTemplates> makeStore() { return std::make_unique<JLJackloomTemplates>(m_settings); }

    JLTest::IsolatedHome m_home;
    JLJackloomSettings *m_settings = nullptr;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Legacy conversion
    void legacyConversion();
    void legacyFileStays_data();
    void legacyFileStays();
    void abortKeepsLegacyFile();
    void failedWriteKeepsLegacyFile();

    // Files and stamps
    void createdTemplateFileAndDate();
    void failedCreateStillHoldsRecord();

    // Record operations
    void getTemplate();
    void deleteTemplate();
    void updateTemplateOfUnknownId();
    void changeTemplateCustomState_data();
    void changeTemplateCustomState();
    void generateListOutOfDateTemplates_data();
    void generateListOutOfDateTemplates();
};

void TestTemplateStore::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_settings = m_home.makeSettings(QStringLiteral("test-machine"), false);
    // Checks that all data lies inside the isolated home, so no real user folder is touched.
    QVERIFY(m_settings->folderAppData().startsWith(m_home.path()));
}

void TestTemplateStore::init()
{
    // Runs before each function and data row, so every row sees empty template folders.
    QVERIFY(freshDataFolder(m_settings));
}

void TestTemplateStore::cleanupTestCase()
{
    m_settings = nullptr;
    m_home.dropSettings();
}

QStringList TestTemplateStore::customFiles() const
{
    // Lists files only, sorted by name; the folders made to block writes are not listed.
    return QDir(m_settings->folderAppDataTemplatesCustom()).entryList(QDir::Files, QDir::Name);
}

void TestTemplateStore::legacyConversion()
{
    // A ".old" left by an earlier conversion must not block this one.
    QVERIFY(writeBytes(legacyPath() + QStringLiteral(".old"), "stale"));
    // Three templates enciphered into the legacy file.
    const QByteArray legacy = opensslEncipher(m_settings, templateDocument(legacyTemplates));
    QVERIFY(writeBytes(legacyPath(), legacy));

    CriticalLog log;
    // Constructing the store performs the conversion, and no critical line may result.
    auto store = makeStore();
    QVERIFY(log.lines().isEmpty());

    QStringList expectedFiles;
    for (const Template &t : legacyTemplates) {
        const QString name = fileName(t.id);
        // Converted file names must be all lower case.
        QCOMPARE(name, name.toLower());
        expectedFiles << name;
        bool ok = false;
        const QByteArray text = opensslDecipherFile(m_settings, customPath(m_settings, name), &ok);
        QVERIFY(ok);
        // The third template has no make, so only the other two are checked for their make
        // element.
        QVERIFY(text.contains(("<Make>" + t.make + "</Make>").toUtf8()) || t.make.isEmpty());
        const QDateTime date = QDateTime::fromString(t.dateLastEdit, Qt::ISODateWithMs);
        // Each file's modification time equals the template's dateLastEdit text, parsed with
        // milliseconds.
        QCOMPARE(QFileInfo(customPath(m_settings, name)).lastModified(), date);
    }
    expectedFiles.sort();
    QCOMPARE(customFiles(), expectedFiles);
    QVERIFY(!QFileInfo::exists(legacyPath()));
    // The ".old" file holds the exact legacy bytes, replacing the stale content.
    QCOMPARE(readBytes(legacyPath() + QStringLiteral(".old")), legacy);
    // Converted files are listed, not loaded.
    QCOMPARE(store->totalFactoryTemplates(), legacyTemplates.size());
    QVERIFY(store->listFactoryTemplates().isEmpty());

    // Nothing left to convert: a second store writes nothing.
    QVERIFY(QFile::remove(customPath(m_settings, expectedFiles.first())));
    // The legacy file is already gone, so the deleted converted file is not written again.
    store = makeStore();
    QCOMPARE(customFiles().size(), expectedFiles.size() - 1);
}

void TestTemplateStore::legacyFileStays_data()
{
    // logged says whether exactly one "buggered" critical line is expected.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("logged");
    const QByteArray good = opensslEncipher(m_settings, templateDocument(legacyTemplates));
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("not enciphered") << templateDocument(legacyTemplates) << true;
    QTest::newRow("truncated") << good.left(good.size() - 5) << true;
    // Deciphers correctly, but the text is not XML.
    QTest::newRow("not xml") << opensslEncipher(m_settings, "UserTemplates") << true;
    // Valid XML with no templates is not logged, yet the legacy file still stays.
    QTest::newRow("no templates") << opensslEncipher(m_settings, "<?xml version=\"1.0\"?>\n<UserTemplates/>\n")
                                  << false;
}

void TestTemplateStore::legacyFileStays()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, logged);
    QVERIFY(writeBytes(legacyPath(), contents));

    CriticalLog log;
    auto store = makeStore();
    if (logged)
        QVERIFY2(
            sameLines(log.lines(), QRegularExpression(QStringLiteral("^Legary user templates file buggered: \".+\"$"))),
            qPrintable(log.lines().join('\n')));
    else
        QVERIFY(log.lines().isEmpty());
    // In every row the legacy file keeps its bytes, no ".old" appears and no custom file is
    // written.
    QCOMPARE(readBytes(legacyPath()), contents);
    QVERIFY(!QFileInfo::exists(legacyPath() + QStringLiteral(".old")));
    QVERIFY(customFiles().isEmpty());
}

void TestTemplateStore::abortKeepsLegacyFile()
{
    const QByteArray legacy = opensslEncipher(m_settings, templateDocument(legacyTemplates));
    QVERIFY(writeBytes(legacyPath(), legacy));

    // Abort the moment the second template is announced: only the first has been written.
    QStringList labels;
    // Called for each shown window; only a progress dialog that has a bar is handled.
    auto hook = std::make_unique<JLTest::WindowShowHook>([&labels](QWidget *shown) {
        auto *dialog = qobject_cast<QProgressDialog *>(shown);
        auto *bar = dialog ? dialog->findChild<QProgressBar *>() : nullptr;
        if (!bar)
            return;
        // The dialog runs the queued answer from its own setValue, before it writes the second label.
        QObject::connect(bar, &QProgressBar::valueChanged, dialog, [&labels, dialog](int value) {
            // A value of 2 means the second template is being announced.
            if (value != 2)
                return;
            JLTest::answerLater(dialog, [&labels, dialog] {
                // The label is captured before cancelling, showing what the dialog displayed at
                // that moment.
                labels << dialog->labelText();
                dialog->cancel();
            });
        });
    });
    auto store = makeStore();
    // Removed after construction so later stores are not hooked.
    hook.reset();

    // The label still names the first template's make and model.
    QCOMPARE(labels, QStringList {QStringLiteral("Please wait...\n\nConverting user template: Behringer PX3000")});
    QCOMPARE(customFiles(), QStringList {fileName(legacyTemplates.first().id)});
    // After a cancel, the legacy file is intact and no ".old" exists.
    QCOMPARE(readBytes(legacyPath()), legacy);
    QVERIFY(!QFileInfo::exists(legacyPath() + QStringLiteral(".old")));

    // The next start converts again, over the file already written.
    store = makeStore();
    QCOMPARE(customFiles().size(), legacyTemplates.size());
    QCOMPARE(readBytes(legacyPath() + QStringLiteral(".old")), legacy);
}

void TestTemplateStore::failedWriteKeepsLegacyFile()
{
    const QByteArray legacy = opensslEncipher(m_settings, templateDocument(legacyTemplates));
    QVERIFY(writeBytes(legacyPath(), legacy));
    // A folder where the second template's file belongs makes that write fail.
    const QString blocked = customPath(m_settings, fileName(legacyTemplates.at(1).id));
    // A directory at the file's path makes writing that file fail.
    QVERIFY(QDir().mkpath(blocked));

    {
        // Scoped, so the log and this store end before the second store is made.
        CriticalLog log;
        auto store = makeStore();
        QCOMPARE(log.lines(), QStringList {QStringLiteral("Error creating user template \"%1\"").arg(blocked)});
    }
    QCOMPARE(readBytes(legacyPath()), legacy);
    QVERIFY(!QFileInfo::exists(legacyPath() + QStringLiteral(".old")));
    // The third template is still written, so conversion goes on past a failed write.
    QVERIFY(QFileInfo(customPath(m_settings, fileName(legacyTemplates.at(2).id))).isFile());

    QVERIFY(QDir(blocked).removeRecursively());
    // With the block removed, this store converts fully and removes the legacy file.
    auto store = makeStore();
    QCOMPARE(customFiles().size(), legacyTemplates.size());
    QVERIFY(!QFileInfo::exists(legacyPath()));
}

void TestTemplateStore::createdTemplateFileAndDate()
{
    auto store = makeStore();
    const QUuid id = QUuid::createUuid();
    // isCustom is false, so the file goes to the factory folder.
    QVERIFY(store->createTemplate(makeRecord(id, false, QStringLiteral("Factory"))));
    const QString path = factoryPath(m_settings, fileName(id));
    // The file's stamp equals the record's date, milliseconds included.
    QCOMPARE(QFileInfo(path).lastModified(), editDate);

    // The listing reads the stamp back, and a record loaded from the file carries it.
    store->generateListTemplatesFiles();
    // Returns new records that the caller owns, hence qDeleteAll below.
    const QList<JLPatchbayProperties *> loaded = store->loadFactoryTemplate(fileName(id));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first()->patchMake, QStringLiteral("Factory"));
    QCOMPARE(loaded.first()->dateLastEdit, editDate);
    qDeleteAll(loaded);

    // A record given with grids and cells is released whole when a new one replaces it (sanitizer build).
    auto *withGrid = makeRecord(id, false, QStringLiteral("Grid"));
    // A 1×1 grid holding one cell, all of which is released when the record is replaced.
    withGrid->patchbayData = new JLPatchbayData;
    withGrid->patchbayData->rows = withGrid->patchbayData->cols = 1;
    withGrid->patchbayData->cells[0][0] = new JLPatchbayCell;
    // Same id as the created record, so each update replaces the held record.
    QVERIFY(store->updateTemplate(withGrid));
    QVERIFY(store->updateTemplate(makeRecord(id, false, QStringLiteral("Plain"))));
    QCOMPARE(store->listFactoryTemplates().value(id)->patchMake, QStringLiteral("Plain"));
}

void TestTemplateStore::failedCreateStillHoldsRecord()
{
    auto store = makeStore();
    const QUuid id = QUuid::createUuid();
    const QString blocked = customPath(m_settings, fileName(id));
    QVERIFY(QDir().mkpath(blocked));
    CriticalLog log;
    JLPatchbayProperties *record = makeRecord(id, true, QStringLiteral("Blocked"));
    // The failure is reported by the return value and one critical line.
    QVERIFY(!store->createTemplate(record));
    QCOMPARE(log.lines(), QStringList {QStringLiteral("Error creating user template \"%1\"").arg(blocked)});
    // The store still holds the very pointer given, so the test does not release it.
    QCOMPARE(store->listFactoryTemplates().value(id), record);
    QVERIFY(QFileInfo(blocked).isDir());
}

void TestTemplateStore::getTemplate()
{
    auto store = makeStore();
    const QUuid id = QUuid::createUuid();
    JLPatchbayProperties *held = makeRecord(id, true, QStringLiteral("Held"));
    store->createTemplate(held);

    // The result is a separate copy that the caller owns.
    std::unique_ptr<JLPatchbayProperties> copy(store->getTemplate(id));
    QVERIFY(copy && copy.get() != held);
    QCOMPARE(copy->patchMake, QStringLiteral("Held"));
    // An unknown id still yields a non-null record, with a null id and an empty make.
    std::unique_ptr<JLPatchbayProperties> unknown(store->getTemplate(QUuid::createUuid()));
    QVERIFY(unknown);
    QVERIFY(unknown->id.isNull());
    QVERIFY(unknown->patchMake.isEmpty());
}

void TestTemplateStore::deleteTemplate()
{
    auto store = makeStore();
    const QUuid gone = QUuid::createUuid();
    store->createTemplate(makeRecord(gone, true, QStringLiteral("Gone")));
    QVERIFY(QFile::remove(customPath(m_settings, fileName(gone))));
    // A different object carrying only the id, so deletion looks the record up by id.
    std::unique_ptr<JLPatchbayProperties> request(makeRecord(gone, true, QString()));
    // Succeeds even though the file was already removed.
    QVERIFY(store->deleteTemplate(request.get()));
    QVERIFY(!store->listFactoryTemplates().contains(gone));

    // A file that cannot be removed keeps everything.
    const QUuid stuck = QUuid::createUuid();
    JLPatchbayProperties *held = makeRecord(stuck, true, QStringLiteral("Stuck"));
    store->createTemplate(held);
    const QString path = customPath(m_settings, fileName(stuck));
    QVERIFY(QFile::remove(path));
    // A non-empty directory at the file's path stops the file from being removed.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    QVERIFY(!store->deleteTemplate(held));
    QCOMPARE(store->listFactoryTemplates().value(stuck), held);

    // The held record itself may be the one given.
    QVERIFY(QDir(path).removeRecursively());
    // Passing the held pointer itself also works and empties the store.
    QVERIFY(store->deleteTemplate(held));
    QVERIFY(store->listFactoryTemplates().isEmpty());
}

void TestTemplateStore::updateTemplateOfUnknownId()
{
    auto store = makeStore();
    std::unique_ptr<JLPatchbayProperties> record(makeRecord(QUuid::createUuid(), true, QStringLiteral("New")));
    // Update does not create: it returns false, writes no file and holds nothing, and the record
    // stays with the test.
    QVERIFY(!store->updateTemplate(record.get()));
    QVERIFY(customFiles().isEmpty());
    QVERIFY(store->listFactoryTemplates().isEmpty());
}

void TestTemplateStore::changeTemplateCustomState_data()
{
    // custom is the record's current state, wanted is the requested state, and moved is the
    // expected return value.
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<bool>("sourceExists");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("moved");
    QTest::newRow("to custom") << false << true << true << false << true;
    QTest::newRow("to factory") << true << false << true << false << true;
    QTest::newRow("already custom") << true << true << true << false << false;
    QTest::newRow("already factory") << false << false << true << false << false;
    QTest::newRow("target taken") << false << true << true << true << false;
    QTest::newRow("no source") << true << false << false << false << false;
}

void TestTemplateStore::changeTemplateCustomState()
{
    QFETCH(bool, custom);
    QFETCH(bool, wanted);
    QFETCH(bool, sourceExists);
    QFETCH(bool, targetExists);
    QFETCH(bool, moved);
    auto store = makeStore();
    std::unique_ptr<JLPatchbayProperties> record(makeRecord(QUuid::createUuid(), custom, QStringLiteral("Move")));
    const QString name = fileName(record->id);
    // Source is the folder matching the record's current state; target is the other folder.
    const QString source = custom ? customPath(m_settings, name) : factoryPath(m_settings, name);
    const QString target = custom ? factoryPath(m_settings, name) : customPath(m_settings, name);
    if (sourceExists)
        QVERIFY(writeBytes(source, "source"));
    if (targetExists)
        QVERIFY(writeBytes(target, "target"));

    QCOMPARE(store->changeTemplateCustomState(record.get(), wanted), moved);
    if (moved) {
        QVERIFY(!QFileInfo::exists(source));
        // The target holds the source's bytes and the source is gone, so the file was moved.
        QCOMPARE(readBytes(target), QByteArray("source"));
    } else {
        // When nothing moved, the source is unchanged; with no source, the row expects empty
        // bytes.
        QCOMPARE(readBytes(source), sourceExists ? QByteArray("source") : QByteArray());
    }
    // The record's flag stays as given, even after a move.
    QCOMPARE(record->isCustom, custom);
}

void TestTemplateStore::generateListOutOfDateTemplates_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QDateTime>("serverDate");
    QTest::addColumn<bool>("outOfDate");
    // An id the store does not hold is always listed.
    QTest::newRow("not held") << false << editDate << true;
    QTest::newRow("equal") << true << editDate << false;
    QTest::newRow("server older") << true << editDate.addSecs(-1) << false;
    // One millisecond newer is enough to be listed, so milliseconds are compared.
    QTest::newRow("server newer") << true << editDate.addMSecs(1) << true;
}

void TestTemplateStore::generateListOutOfDateTemplates()
{
    QFETCH(bool, held);
    QFETCH(QDateTime, serverDate);
    QFETCH(bool, outOfDate);
    auto store = makeStore();
    const QUuid id = QUuid::createUuid();
    if (held)
        store->createTemplate(makeRecord(id, false, QStringLiteral("Local")));
    // One server entry with its date, make and model.
    const ServerMap server {{id, ServerDetails {serverDate, QStringLiteral("Server"), QStringLiteral("Model")}}};

    const ServerMap result = store->generateListOutOfDateTemplates(server);
    // Listed records carry the server's details, not the local ones.
    QCOMPARE(result.contains(id), outOfDate);
    if (outOfDate) {
        QCOMPARE(result.value(id).dateLastEdit, serverDate);
        QCOMPARE(result.value(id).patchMake, QStringLiteral("Server"));
    }
}

// Widget application main, so the conversion's progress dialog can be shown and hooked.
QTEST_MAIN(TestTemplateStore)
#include "tst_templatestore.moc"
