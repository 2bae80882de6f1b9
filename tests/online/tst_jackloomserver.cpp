// The server client: the version-file and templates-list readers, and the template suggestion against the
// local HTTPS test server, whose form body is decoded by Python's form parser.
#include "jljackloomcommon.h"
#include "jljackloomserver.h"
#include "jljackloomsettings.h"
#include "jljackloomtemplatesxmlparser.h"
#include "jlpatchbayproperties.h"
#include "jltesthttpsserver.h"
#include "jltestisolatedhome.h"
#include "jltestsupport.h"
#include "jltestthreadsend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

namespace {

// Tests JLJackloomServer in two ways: its static parsers get raw reply bytes with no network, and
// SubmitTemplate posts to a local HTTPS server. The version-file and templates-list rows cover
// empty, truncated, non-XML and wrongly cased input, deep nesting, repeated entities, UTF-16 and
// duplicate ids, each paired with the fields expected back. isReplyWithinDepthLimit is checked for
// the exact line and column its refusal text names. The suggestion test decodes the posted form
// with python3 and parses the Base64 template XML back, so a wrongly encoded field shows up as a
// mismatch.
const char *const idA = "0f8fad5b-d9cb-469f-a165-70867728950e";
const char *const idB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// One entry of a templates list as comparable text: id|date with milliseconds|make|model.
QStringList entriesText(const JackloomServerTemplatesList &list)
{
    QStringList entries;
    for (auto it = list.templates.constBegin(); it != list.templates.constEnd(); ++it) {
        // Invalid dates print as "invalid", so a missing or malformed dateLastEdit shows in the
        // comparison. ISODateWithMs always keeps milliseconds and keeps the Z of a UTC date:
        // ".456Z" stays, and a date with no zone gets ".000".
        const QString date
            = it->dateLastEdit.isValid() ? it->dateLastEdit.toString(Qt::ISODateWithMs) : QStringLiteral("invalid");
        entries << it.key().toString(QUuid::WithoutBraces) + QLatin1Char('|') + date + QLatin1Char('|') + it->patchMake
                + QLatin1Char('|') + it->patchModel;
    }
    return entries;
}

// Elements nested depth levels deep, as in a hostile reply.
QByteArray nested(int depth)
{
    // nested(3) is "<a><a><a></a></a></a>", 21 bytes, and nested(40000) is 280,000 bytes.
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

// The text in UTF-16LE, with a byte-order mark.
QByteArray utf16(const QString &text)
{
    // Each character goes low byte first, so '<' becomes the bytes 3C 00.
    QByteArray bytes("\xff\xfe");
    for (const QChar c : text)
        bytes += char(c.unicode() & 0xff) + QByteArray(1, char(c.unicode() >> 8));
    return bytes;
}

// Joins the fields with '|' in the same order as entriesText, so expected and actual lists compare
// as plain strings. Make and model are read as UTF-8.
QString entry(const char *id, const char *date, const char *make, const char *model)
{
    return QStringList {QString::fromLatin1(id), QString::fromLatin1(date), QString::fromUtf8(make),
                        QString::fromUtf8(model)}
        .join(QLatin1Char('|'));
}

// A template whose text is long enough that its Base64 form holds '+' and '/'.
std::unique_ptr<JLPatchbayProperties> suggestedTemplate()
{
    // The model holds <, >, & and a double quote to exercise XML escaping. The notes hold
    // non-ASCII letters, %, + and & to exercise form and Base64 encoding.
    auto record = std::make_unique<JLPatchbayProperties>();
    record->id = QUuid::fromString(QLatin1String(idA));
    record->patchMake = QStringLiteral("Neutrik");
    record->patchModel = QStringLiteral("NYS-SPP-L1 <48> & \"TT\"");
    record->rowsCount = 2;
    record->holesPerRow = 24;
    // Three question marks in a row put one at every place of a Base64 group: its last six bits give '/'.
    record->notes = QStringLiteral("Grüße ± 100% a+b=c? d&e ???");
    // 2 rows of 24 holes give 48 sockets labelled "Ch 1/1" to "Ch 2/24"; the last label is checked
    // after the round trip.
    for (int row = 0; row < 2; ++row) {
        for (int hole = 0; hole < 24; ++hole) {
            record->socketsDetails[row][hole].socketType = JLPatchbaySocketType::JackTRS;
            record->socketsDetails[row][hole].socketLabel = QStringLiteral("Ch %1/%2").arg(row + 1).arg(hole + 1);
        }
    }
    return record;
}

// The fields of a form body in order, as Python's form parser decodes them.
QList<QPair<QString, QString>> decodedForm(const QByteArray &body, bool *ok)
{
    // decode('ascii') fails on any raw non-ASCII byte, strict_parsing on a malformed field, and
    // errors='strict' on percent-escapes that are not UTF-8. A failing script prints no JSON, so
    // the list comes back empty and the size check fails.
    const QString script = QStringLiteral(
        "import sys, json, urllib.parse\n"
        "body = sys.stdin.buffer.read().decode('ascii')\n"
        "pairs = urllib.parse.parse_qsl(body, keep_blank_values=True, strict_parsing=True, encoding='utf-8',"
        " errors='strict')\n"
        "print(json.dumps(pairs))\n");
    const QByteArray json
        = JLTest::runProgram(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script}, body, ok);
    QList<QPair<QString, QString>> fields;
    // parse_qsl yields (name, value) tuples, which json.dumps writes as two-element arrays.
    for (const QJsonValue &pair : QJsonDocument::fromJson(json).array())
        fields.append({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
    return fields;
}

} // namespace

class TestJackloomServer : public QObject
{
    Q_OBJECT

private:
    // The machine id holds +, /, =, & and a space, each of which changes meaning in a form body
    // unless it is percent-encoded.
    std::unique_ptr<JLJackloomSettings> settingsFor(const QUrl &serverRoot);

    // Declared first, so it goes last: main returns only after the threads that did TLS have ended.
    const JLTest::ThreadsEnd m_threadsEnd;
    JLTest::IsolatedHome m_home;
    JLTest::HttpsServer m_server;

private slots:
    void initTestCase();
    void versionFile_data();
    void versionFile();
    void templatesList_data();
    void templatesList();
    void depthRefusalNamesThePlace_data();
    void depthRefusalNamesThePlace();
    void suggestionSendsFormFields();
    void suggestionOutcomes_data();
    void suggestionOutcomes();
};

void TestJackloomServer::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
}

std::unique_ptr<JLJackloomSettings> TestJackloomServer::settingsFor(const QUrl &serverRoot)
{
    return std::make_unique<JLJackloomSettings>(QStringLiteral("HW+ID/7=x&y z"), false, serverRoot, m_server.url());
}

// filenameNull tells a missing FilenameMac, which is null, apart from an empty one. Every row that
// fails to parse expects all fields empty.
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
    // The parser drops the "-beta" suffix and keeps 1.3.0.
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
    // Only exact-case names count: the lower- and upper-case LatestVersion are skipped, and
    // filenamemac leaves the filename null.
    QTest::newRow("names matched with case")
        << QByteArray("<CurrentVersion><latestVersion>9.9</latestVersion><LATESTVERSION>8.8</LATESTVERSION>"
                      "<filenamemac>x.dmg</filenamemac><LatestVersion>1.1</LatestVersion></CurrentVersion>")
        << "1.1"
        << ""
        << "" << true;
    // A lowercase container is not found, so nothing is read.
    QTest::newRow("container name matched with case")
        << QByteArray("<currentversion><LatestVersion>1.1</LatestVersion></currentversion>") << ""
        << ""
        << "" << true;
    // 40,000 levels is far past the limit. The whole reply is refused, even though LatestVersion
    // comes before the nesting.
    const QByteArray deep
        = "<CurrentVersion><LatestVersion>9.9</LatestVersion><Extra>" + nested(40000) + "</Extra></CurrentVersion>";
    QTest::newRow("nested 40,000 deep") << deep << ""
                                        << ""
                                        << "" << true;
    // An internal subset is refused whatever it holds; here it holds only a comment with a quote
    // in it.
    QTest::newRow("a quote in a comment of an internal subset") << "<!DOCTYPE R [<!-- ' -->]>" + deep + "<!-- ' ]> -->"
                                                                << ""
                                                                << ""
                                                                << "" << true;
    // One 4,000-byte entity referenced 20,000 times would expand to 80,000,000 bytes; the reply is
    // refused instead.
    QTest::newRow("an entity referenced 20,000 times") << "<!DOCTYPE CurrentVersion [<!ENTITY e \""
            + QByteArray(4000, 'x') + "\">]><CurrentVersion><LatestVersion>9.9</LatestVersion><Extra>"
            + QByteArray("&e;").repeated(20000) + "</Extra></CurrentVersion>"
                                                       << ""
                                                       << ""
                                                       << "" << true;
    // CurrentVersion is level 1 and Extra level 2, so the 254 <a> elements reach exactly 256,
    // which is still accepted.
    QTest::newRow("nested to the limit") << QByteArray("<CurrentVersion><LatestVersion>9.9</LatestVersion><Extra>"
                                                       + nested(254) + "</Extra></CurrentVersion>")
                                         << "9.9"
                                         << ""
                                         << "" << true;
    // In UTF-16 the bytes of U+223C and U+2222 read as '<' and '"' to a byte scan, which would then skip
    // the nesting between them as one quoted attribute value.
    QTest::newRow("nested 40,000 deep in UTF-16, hidden from a byte scan")
        << utf16(QStringLiteral("<CurrentVersion><LatestVersion>9.9</LatestVersion><Extra>\u223c")
                 + QString::fromLatin1(nested(40000)) + QStringLiteral("\u2222</Extra></CurrentVersion>"))
        << ""
        << ""
        << "" << true;
    // The XML declaration line is dropped because its encoding="UTF-8" would contradict the UTF-16
    // bytes; the byte-order mark alone is enough to read the rest.
    QTest::newRow("UTF-16") << utf16(QString::fromLatin1(full.mid(full.indexOf('\n') + 1))) << "1.4.2"
                            << "https://jackloom.example/downloads/"
                            << "JackloomViewer-1.4.2.dmg" << false;
    // One byte that is not valid UTF-8 empties every field.
    QTest::newRow("not UTF-8") << QByteArray("<CurrentVersion><LatestVersion>1.0\xff</LatestVersion></CurrentVersion>")
                               << ""
                               << ""
                               << "" << true;
    // The first CurrentVersion in document order is used even when it is nested. Its LatestVersion
    // sits inside Inner, not directly under it, so the version stays empty. Of the two FilenameMac
    // elements the last wins, and the later CurrentVersion holding 6.0 is ignored.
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
    // The reply lists idB first, but idA comes first here, so the entries follow key order and not
    // reply order. The braces around idA's value are accepted.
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
    // The second element replaces the first whole: its make is empty rather than "First".
    QTest::newRow("duplicate id: last wins") << QByteArray("<Templates><Template id=\"") + idA
            + "\" patchMake=\"First\" patchModel=\"One\"/>"
              "<Template id=\""
            + idA + "\" patchModel=\"Two\"/></Templates>"
                                             << "" << QStringList {entry(idA, "invalid", "", "Two")};
    // Missing, malformed and empty ids all become the null UUID, so they collapse into one entry,
    // the last.
    QTest::newRow("missing or malformed ids: null UUID, last wins")
        << QByteArray("<Templates><Template patchMake=\"NoId\"/><Template id=\"not-a-uuid\" patchMake=\"Bad\"/>"
                      "<Template id=\"\" patchMake=\"Empty\"/></Templates>")
        << "" << QStringList {entry("00000000-0000-0000-0000-000000000000", "invalid", "Empty", "")};
    QTest::newRow("missing attributes and malformed date")
        << QByteArray("<Templates><Template id=\"") + idB + "\" dateLastEdit=\"yesterday\"/></Templates>"
        << "" << QStringList {entry(idB, "invalid", "", "")};
    // The depth refusal drops the whole list, downloadUrl included.
    QTest::newRow("nested 40,000 deep") << QByteArray("<Templates downloadUrl=\"u\"><Template id=\"") + idA
            + "\"/><Extra>" + nested(40000) + "</Extra></Templates>"
                                        << "" << QStringList();
    QTest::newRow("an entity referenced 20,000 times") << "<!DOCTYPE Templates [<!ENTITY e \"" + QByteArray(4000, 'x')
            + "\">]><Templates downloadUrl=\"u\"><Template id=\"" + idA + "\" patchMake=\""
            + QByteArray("&e;").repeated(20000) + "\"/></Templates>"
                                                       << "" << QStringList();
    // Templates is level 1 and Extra level 2, so 254 <a> elements make 256 levels, which is
    // accepted.
    QTest::newRow("nested to the limit") << QByteArray("<Templates downloadUrl=\"u\"><Template id=\"") + idA
            + "\"/><Extra>" + nested(254) + "</Extra></Templates>"
                                         << "u" << QStringList {entry(idA, "invalid", "", "")};
    // The Template inside Group is not a direct child and is skipped, and the second Templates
    // element is ignored.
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

// A row expecting "untouched" means the check passes and leaves the text as the test set it. Text
// that is not XML passes this check and is left for the parser to reject.
void TestJackloomServer::depthRefusalNamesThePlace_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("flat") << QByteArray("<CurrentVersion><LatestVersion>1.0</LatestVersion></CurrentVersion>")
                          << "untouched";
    QTest::newRow("not XML") << QByteArray("\x89PNG\r\n") << "untouched";
    // The 257th level opens with the 256th <a>, after the 11 characters of the first line and the root.
    QTest::newRow("nested 40,000 deep") << QByteArray(
        "<?xml?>\n<r>" + nested(40000)
        + "</r>") << QStringLiteral("Line 2, column %1: elements nested deeper than 256 levels").arg(4 + 255 * 3);
    QTest::newRow("internal subset") << QByteArray("<?xml version=\"1.0\"?>\n  <!DOCTYPE r [<!-- ' -->]><r/>")
                                     << QStringLiteral("Line 2, column 3: document type declarations with an internal "
                                                       "subset are not accepted");
}

void TestJackloomServer::depthRefusalNamesThePlace()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, errorText);
    QString text = QStringLiteral("untouched");
    // The return value must be true exactly when no refusal text is expected.
    QCOMPARE(JLJackloomServer::isReplyWithinDepthLimit(reply, &text), errorText == QLatin1String("untouched"));
    QCOMPARE(text, errorText);
}

void TestJackloomServer::suggestionSendsFormFields()
{
    m_server.clearRequests();
    m_server.setRoute(QStringLiteral("/suggested_template.php"), JLTest::HttpRoute::ok("thanks"));
    const auto settings = settingsFor(m_server.url());
    const auto record = suggestedTemplate();
    QString errorText = QStringLiteral("untouched");
    // Success leaves errorText as set before the call.
    QVERIFY(JLJackloomServer::SubmitTemplate(settings.get(), record.get(), errorText));
    QCOMPARE(errorText, QStringLiteral("untouched"));

    QCOMPARE(m_server.requests().size(), 1);
    const JLTest::HttpRequest request = m_server.requests().constFirst();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/suggested_template.php"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));

    bool ok = false;
    const QList<QPair<QString, QString>> fields = decodedForm(request.body, &ok);
    QVERIFY(ok);
    QCOMPARE(fields.size(), 3);
    QCOMPARE(fields.at(0), qMakePair(QStringLiteral("action"), QStringLiteral("suggestion2")));
    // The machine id decodes back exactly. A raw '+' would have decoded as a space and a raw '&'
    // would have split the field, so each was percent-encoded.
    QCOMPARE(fields.at(1), qMakePair(QStringLiteral("machine_id"), QStringLiteral("HW+ID/7=x&y z")));
    QCOMPARE(fields.at(2).first, QStringLiteral("template_data"));
    const QString data = fields.at(2).second;
    // The notes make the Base64 text contain '+' and '/', so their form encoding is really tested.
    QVERIFY(data.contains(QLatin1Char('+')) && data.contains(QLatin1Char('/')));
    const QString xml = JLJackloomCommon::base64Decode(data);
    // Checks that JLJackloomCommon's encode and decode round-trip the received XML unchanged.
    QCOMPARE(xml, JLJackloomCommon::base64Decode(JLJackloomCommon::base64Encode(xml)));
    QString message;
    int line = 0;
    int column = 0;
    // Parsing the sent XML back shows that the escaped model, the non-ASCII notes and the last
    // socket label all survived.
    const QList<JLPatchbayProperties *> sent
        = JLJackloomTemplatesXMLParser::parseTemplateXML(settings.get(), xml, &message, &line, &column);
    QCOMPARE(message, QString());
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first()->patchModel, record->patchModel);
    QCOMPARE(sent.first()->notes, record->notes);
    QCOMPARE(sent.first()->socketsDetails.value(1).value(23).socketLabel, QStringLiteral("Ch 2/24"));
    // parseTemplateXML returns heap objects that the caller must delete.
    qDeleteAll(sent);
}

void TestJackloomServer::suggestionOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("errorPart");
    // A 200 reply counts as success even when its body reads like an error, and errorText stays as
    // it was.
    QTest::newRow("200 with an error text as body") << 200 << false << true << "untouched";
    QTest::newRow("404") << 404 << false << false << "Not Found";
    QTest::newRow("500") << 500 << false << false << "Internal Server Error";
    // The status is unused here, because the settings point at an address that refuses
    // connections.
    QTest::newRow("connection refused") << 0 << true << false << "refused";
}

void TestJackloomServer::suggestionOutcomes()
{
    QFETCH(int, status);
    QFETCH(bool, refused);
    JLTest::HttpRoute route = JLTest::HttpRoute::ok("<error>template rejected</error>", "text/xml");
    route.status = status;
    m_server.setRoute(QStringLiteral("/suggested_template.php"), route);
    const auto settings = settingsFor(refused ? JLTest::HttpsServer::refusedUrl() : m_server.url());
    const auto record = suggestedTemplate();
    QString errorText = QStringLiteral("untouched");
    QTEST(JLJackloomServer::SubmitTemplate(settings.get(), record.get(), errorText), "succeeded");
    QFETCH(QString, errorPart);
    // The error only has to contain the expected part, compared without case.
    QVERIFY2(errorText.contains(errorPart, Qt::CaseInsensitive), qPrintable(errorText));
}

QTEST_GUILESS_MAIN(TestJackloomServer)
#include "tst_jackloomserver.moc"
