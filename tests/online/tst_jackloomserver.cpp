// The server client: the version-file and templates-list readers.
#include "jljackloomserver.h"

#include <QtTest>

namespace {

const char *const idA = "0f8fad5b-d9cb-469f-a165-70867728950e";
const char *const idB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// One entry of a templates list as comparable text: id|date with milliseconds|make|model.
QStringList entriesText(const JackloomServerTemplatesList &list)
{
    QStringList entries;
    for (auto it = list.templates.constBegin(); it != list.templates.constEnd(); ++it) {
        const QString date
            = it->dateLastEdit.isValid() ? it->dateLastEdit.toString(Qt::ISODateWithMs) : QStringLiteral("invalid");
        entries << it.key().toString(QUuid::WithoutBraces) + QLatin1Char('|') + date + QLatin1Char('|') + it->patchMake
                + QLatin1Char('|') + it->patchModel;
    }
    return entries;
}

QString entry(const char *id, const char *date, const char *make, const char *model)
{
    return QStringList {QString::fromLatin1(id), QString::fromLatin1(date), QString::fromUtf8(make),
                        QString::fromUtf8(model)}
        .join(QLatin1Char('|'));
}

} // namespace

class TestJackloomServer : public QObject
{
    Q_OBJECT

private slots:
    void versionFile_data();
    void versionFile();
    void templatesList_data();
    void templatesList();
};

void TestJackloomServer::versionFile_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("filename");
    QTest::addColumn<bool>("filenameNull");

    const QByteArray full = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<CurrentVersion>\n"
                            " <LatestVersion>1.4.2</LatestVersion>\n"
                            " <DownloadUrlMac>https://jackloom.example/downloads/</DownloadUrlMac>\n"
                            " <FilenameMac>JackloomViewer-1.4.2.dmg</FilenameMac>\n"
                            "</CurrentVersion>\n";
    QTest::newRow("full") << full << "1.4.2"
                          << "https://jackloom.example/downloads/"
                          << "JackloomViewer-1.4.2.dmg" << false;
    QTest::newRow("empty") << QByteArray() << ""
                           << ""
                           << "" << true;
    QTest::newRow("truncated") << full.left(full.size() / 2) << ""
                               << ""
                               << "" << true;
    QTest::newRow("not XML") << QByteArray("<html><body>502 Bad Gateway") << ""
                             << ""
                             << "" << true;
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << ""
                            << ""
                            << "" << true;
    QTest::newRow("no CurrentVersion") << QByteArray("<Version><LatestVersion>2.0</LatestVersion></Version>") << ""
                                       << ""
                                       << "" << true;
    QTest::newRow("suffix ignored") << QByteArray("<CurrentVersion><LatestVersion>1.3.0-beta</LatestVersion>"
                                                  "</CurrentVersion>")
                                    << "1.3.0"
                                    << ""
                                    << "" << true;
    QTest::newRow("only LatestVersion") << QByteArray("<CurrentVersion><LatestVersion>2.1</LatestVersion>"
                                                      "</CurrentVersion>")
                                        << "2.1"
                                        << ""
                                        << "" << true;
    QTest::newRow("names matched with case")
        << QByteArray("<CurrentVersion><latestVersion>9.9</latestVersion><LATESTVERSION>8.8</LATESTVERSION>"
                      "<filenamemac>x.dmg</filenamemac><LatestVersion>1.1</LatestVersion></CurrentVersion>")
        << "1.1"
        << ""
        << "" << true;
    QTest::newRow("container name matched with case")
        << QByteArray("<currentversion><LatestVersion>1.1</LatestVersion></currentversion>") << ""
        << ""
        << "" << true;
    QTest::newRow("first CurrentVersion at any depth, direct children only")
        << QByteArray("<Reply><Edition><CurrentVersion><Inner><LatestVersion>7.0</LatestVersion></Inner>"
                      "<FilenameMac>a.dmg</FilenameMac><FilenameMac>b.dmg</FilenameMac></CurrentVersion>"
                      "</Edition><CurrentVersion><LatestVersion>6.0</LatestVersion></CurrentVersion></Reply>")
        << ""
        << ""
        << "b.dmg" << false;
}

void TestJackloomServer::versionFile()
{
    QFETCH(QByteArray, reply);
    const JLJackloomServer::JackloomCurrentVersion current = JLJackloomServer::parseJackloomVersionFile(reply);
    QTEST(current.latestVersion.toString(), "version");
    QTEST(current.downloadUrl.toString(), "url");
    QTEST(current.filename, "filename");
    QTEST(current.filename.isNull(), "filenameNull");
}

void TestJackloomServer::templatesList_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("downloadUrl");
    QTest::addColumn<QStringList>("entries");

    const QByteArray full = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<Templates downloadUrl=\"https://jackloom.example/templates/\">\n"
                                       " <Template id=\"")
        + idB
        + "\" dateLastEdit=\"2024-03-01T10:20:30.456Z\" patchMake=\"Samson\" patchModel=\"S-patch Plus\"/>\n"
          " <Template id=\"{"
        + idA
        + "}\" dateLastEdit=\"2023-11-05T08:00:00\" patchMake=\"Neutrik\" patchModel=\"NYS-SPP-L1\"/>\n"
          " <Note>ignored</Note>\n"
          "</Templates>\n";
    const QStringList fullEntries = {entry(idA, "2023-11-05T08:00:00.000", "Neutrik", "NYS-SPP-L1"),
                                     entry(idB, "2024-03-01T10:20:30.456Z", "Samson", "S-patch Plus")};
    QTest::newRow("full") << full << "https://jackloom.example/templates/" << fullEntries;
    QTest::newRow("empty") << QByteArray() << "" << QStringList();
    QTest::newRow("truncated") << full.left(full.size() - 40) << "" << QStringList();
    QTest::newRow("not XML") << QByteArray("{\"templates\": []}") << "" << QStringList();
    QTest::newRow("no Templates") << QByteArray("<List><Template id=\"") + idA + "\"/></List>"
                                  << "" << QStringList();
    QTest::newRow("names matched with case")
        << QByteArray("<Templates downloadUrl=\"u\"><template id=\"") + idA + "\" patchMake=\"m\"/></Templates>"
        << "u" << QStringList();
    QTest::newRow("duplicate id: last wins") << QByteArray("<Templates><Template id=\"") + idA
            + "\" patchMake=\"First\" patchModel=\"One\"/>"
              "<Template id=\""
            + idA + "\" patchModel=\"Two\"/></Templates>"
                                             << "" << QStringList {entry(idA, "invalid", "", "Two")};
    QTest::newRow("missing or malformed ids: null UUID, last wins")
        << QByteArray("<Templates><Template patchMake=\"NoId\"/><Template id=\"not-a-uuid\" patchMake=\"Bad\"/>"
                      "<Template id=\"\" patchMake=\"Empty\"/></Templates>")
        << "" << QStringList {entry("00000000-0000-0000-0000-000000000000", "invalid", "Empty", "")};
    QTest::newRow("missing attributes and malformed date")
        << QByteArray("<Templates><Template id=\"") + idB + "\" dateLastEdit=\"yesterday\"/></Templates>"
        << "" << QStringList {entry(idB, "invalid", "", "")};
    QTest::newRow("first Templates at any depth, direct children only")
        << QByteArray("<Reply><Templates downloadUrl=\"first\"><Group><Template id=\"") + idA
            + "\"/></Group><Template id=\"" + idB
            + "\" patchMake=\"Top\"/></Templates>"
              "<Templates downloadUrl=\"second\"/></Reply>"
        << "first" << QStringList {entry(idB, "invalid", "Top", "")};
}

void TestJackloomServer::templatesList()
{
    QFETCH(QByteArray, reply);
    const JackloomServerTemplatesList list = JLJackloomServer::parseJackloomTemplatesListFile(reply);
    QTEST(list.downloadUrl, "downloadUrl");
    QTEST(entriesText(list), "entries");
}

QTEST_GUILESS_MAIN(TestJackloomServer)
#include "tst_jackloomserver.moc"
