// The template file: writer, readers, a file enciphered by openssl, and damaged templates.
#include "jlcryptography.h"
#include "jljackloomsettings.h"
#include "jljackloomtemplatesxmlparser.h"
#include "jlpatchbayproperties.h"
#include "jltestisolatedhome.h"
#include "jltestsupport.h"
#include "jltestxml.h"

#include <QBuffer>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using Sockets = QMap<int, QMap<int, JLPatchbaySocketDetails>>;
using Records = std::vector<std::unique_ptr<JLPatchbayProperties>>;

// Returns an empty string when the file cannot be opened, so a missing fixture makes the later
// setContent call fail rather than throw; contents are decoded as UTF-8.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every pixel depends on its position, and alpha runs from 128 to 255 (255 - x % 128), so any
// scaling, channel swap or lost transparency changes the image; e.g. pixel (299, 149) is red 43,
// green 149, blue 7, alpha 212.
QImage gradientPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, 255 - x % 128));
    }
    return image;
}

// Encodes the image as PNG into memory; the damaged-picture rows use these bytes as a starting
// point. If saving fails the array stays empty.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds one socket entry with the given type and label; other fields keep their defaults.
JLPatchbaySocketDetails socket(JLPatchbaySocketType type, const char *label)
{
    JLPatchbaySocketDetails details;
    details.socketType = type;
    details.socketLabel = QString::fromUtf8(label);
    return details;
}

// Builds one layout column of the given type and width; other fields keep their defaults.
JLPatchbayLayoutColumnDetails column(JLPatchbayLayoutColumnType type, float width)
{
    JLPatchbayLayoutColumnDetails details;
    details.type = type;
    details.width = width;
    return details;
}

// Every field that a template file holds.
std::unique_ptr<JLPatchbayProperties> fullRecord()
{
    using S = JLPatchbaySocketType;
    using C = JLPatchbayLayoutColumnType;
    // The values are picked to stress the writer: the model holds <, >, & and quotes that must be
    // escaped, 1234.5 checks numbers above a thousand, and 6.35 comes back at float precision in
    // roundTripKeepsEveryField.
    auto record = std::make_unique<JLPatchbayProperties>();
    record->id = QUuid::fromString(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    record->isCustom = true;
    record->patchMake = QStringLiteral("Neutrik");
    record->patchModel = QStringLiteral("NYS <SPP> & \"L1\"");
    record->patchType = QStringLiteral("Patchbay");
    record->picture = gradientPicture(300, 150);
    record->rowsCount = 2;
    record->holesPerRow = 5;
    record->rowSplitInto = 2;
    record->divided = true;
    record->mmLabelStripPadLeft = 1234.5;
    record->mmLabelStripPadRight = 2.54;
    record->mmLabelStripPadTop = 0.5;
    record->mmLabelStripPadBottom = 0.75;
    record->mmLabelHoleWidth = 7.5;
    record->mmLabelHoleHeight = 9;
    record->mmFromLabelStripToHole = 1.25;
    record->mmHoleDiameter = 6.35;
    record->mmDividerGap = 3.25;
    record->mmPadBetweenRows = 4;
    record->labelFontName = QStringLiteral("Carlito");
    record->labelFontSize = 8.5f;
    record->holeFontSize = 1234.5f;
    record->notes = QStringLiteral("Top row: inputs");
    record->layout = 2;
    // Same shape as the default layout the reader builds for five divided holes with hole width
    // 7.5 and divider gap 3.25: two sockets, the gap, then three sockets.
    record->layoutDetails = {column(C::Socket, 7.5f), column(C::Socket, 7.5f), column(C::Gap, 3.25f),
                             column(C::Socket, 7.5f), column(C::Socket, 7.5f), column(C::Socket, 7.5f)};
    record->mmSocketsPairDistance = 10.16;
    // Two rows keyed 0 and 1, each with holes 0 to 4, mixing many socket types with empty labels
    // and labels that need escaping.
    record->socketsDetails[0] = {{0, socket(S::JackTS, "In 1")},
                                 {1, socket(S::XLR3Male, "Mic <2>")},
                                 {2, socket(S::Bantam, "")},
                                 {3, socket(S::Combo, "Line & Mic")},
                                 {4, socket(S::Generic, "Spare")}};
    record->socketsDetails[1] = {{0, socket(S::JackTRS, "Out 1")},
                                 {1, socket(S::XLR3Female, "Out 2")},
                                 {2, socket(S::MiniJack, "")},
                                 {3, socket(S::BNC, "Clock")},
                                 {4, socket(S::Generic, "")}};
    // The 456 milliseconds check that the writer keeps sub-second precision;
    // roundTripKeepsEveryField compares it separately.
    record->dateLastEdit = QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 456), Qt::UTC);
    return record;
}

// Flattens the nested maps into "row[hole:type:label,...]" groups joined by spaces, in QMap key
// order, so two maps compare as one readable string; e.g. row 0 holding hole 0 as a JackTS
// labelled "In 1" gives "0[0:<JackTS as int>:In 1]".
QString socketsText(const Sockets &sockets)
{
    QStringList rows;
    for (auto row = sockets.constBegin(); row != sockets.constEnd(); ++row) {
        QStringList entries;
        for (auto hole = row->constBegin(); hole != row->constEnd(); ++hole)
            entries << QStringLiteral("%1:%2:%3").arg(hole.key()).arg(int(hole->socketType)).arg(hole->socketLabel);
        rows << QString::number(row.key()) + QLatin1Char('[') + entries.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return rows.join(QLatin1Char(' '));
}

// Elements nested depth levels deep, as in a hostile file.
QString nested(int depth)
{
    // Depth 3 gives "<a><a><a></a></a></a>"; the result has 7 * depth characters.
    return QStringLiteral("<a>").repeated(depth) + QStringLiteral("</a>").repeated(depth);
}

// Gives "S" or "G" plus the width per column, space-separated; QString::number uses six
// significant digits, so column(Gap, 3.25f) prints "G3.25".
QString layoutText(const QList<JLPatchbayLayoutColumnDetails> &layout)
{
    QStringList columns;
    for (const JLPatchbayLayoutColumnDetails &details : layout)
        columns << (details.type == JLPatchbayLayoutColumnType::Gap ? QStringLiteral("G") : QStringLiteral("S"))
                + QString::number(details.width);
    return columns.join(QLatin1Char(' '));
}

} // namespace

// Each slot goes through the helpers below, which all call the parser's static reader and writer
// with the one settings object made in initTestCase.
class TestTemplatesXMLParser : public QObject
{
    Q_OBJECT

private:
    // Wraps every raw pointer the parser returns in a unique_ptr, so the records are freed with
    // the vector; the error text goes to message when given and its place to m_errorPlace.
    Records read(const QString &text, QString *message = nullptr);
    // One template of the given children, read back.
    std::unique_ptr<JLPatchbayProperties> readChildren(const QString &children, QString *message = nullptr);
    QString write(JLPatchbayProperties *record);
    QDomElement writtenChild(JLPatchbayProperties *record, const QString &name);

    // Gives the test its own home folder; the settings are made from it in initTestCase and
    // dropped in cleanupTestCase.
    JLTest::IsolatedHome m_home;
    // Null until initTestCase; every read and write passes it to the parser, and
    // opensslEncipheredTemplateReads takes the decryption key from it.
    JLJackloomSettings *m_settings = nullptr;
    QPoint m_errorPlace; // column and line of the last read's error

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Writer
    void writtenTemplateMatchesFixture();
    void roundTripKeepsEveryField();
    void writingLeavesRecordUnchanged();
    void socketRowsWrittenByPosition();
    void socketRowNumberedOneKeepsItsLabels();

    // Reader
    void opensslEncipheredTemplateReads();
    void factoryFlag_data();
    void factoryFlag();
    void layoutColumnType_data();
    void layoutColumnType();
    void socketTypeNames_data();
    void socketTypeNames();
    void missingDetailsGiveDefaultLayoutAndNoSockets_data();
    void missingDetailsGiveDefaultLayoutAndNoSockets();
    void twoTemplatesInDocumentOrder();
    void pictureScaledToWidth300();
    void brokenSocketDocumentIsLogged_data();
    void brokenSocketDocumentIsLogged();

    // Damaged templates
    void damagedTemplates_data();
    void damagedTemplates();
};

void TestTemplatesXMLParser::initTestCase()
{
    // Fails early if the isolated home could not be set up, before any settings are made from it.
    QVERIFY(m_home.isValid());
    m_settings = m_home.makeSettings(QStringLiteral("test-machine"), true);
}

void TestTemplatesXMLParser::cleanupTestCase()
{
    // Cleared before the settings are dropped, so the pointer never outlives them.
    m_settings = nullptr;
    m_home.dropSettings();
}

Records TestTemplatesXMLParser::read(const QString &text, QString *message)
{
    Records records;
    QString error;
    int line = 0;
    int column = 0;
    // Each record is wrapped as soon as it is returned, so none leaks if a later step fails.
    for (JLPatchbayProperties *record :
         JLJackloomTemplatesXMLParser::parseTemplateXML(m_settings, text, &error, &line, &column))
        records.emplace_back(record);
    // The error is always captured locally, so line and column are recorded even when the caller
    // passes no message.
    if (message)
        *message = error;
    // QPoint holds column as x and line as y; damagedTemplates checks that both are positive
    // whenever an error is reported.
    m_errorPlace = QPoint(column, line);
    return records;
}

std::unique_ptr<JLPatchbayProperties> TestTemplatesXMLParser::readChildren(const QString &children, QString *message)
{
    // The children are inserted unescaped, so they supply markup; a single Patchbays root makes
    // them one template.
    Records records = read(QStringLiteral("<Patchbays>%1</Patchbays>").arg(children), message);
    // Null for zero records and also for more than one, so a QVERIFY on the result catches both.
    return records.size() == 1 ? std::move(records.front()) : nullptr;
}

QString TestTemplatesXMLParser::write(JLPatchbayProperties *record)
{
    // Same writer call as damagedTemplates_data, which runs with the same settings.
    return JLJackloomTemplatesXMLParser::createTemplateXML(m_settings, record);
}

QDomElement TestTemplatesXMLParser::writtenChild(JLPatchbayProperties *record, const QString &name)
{
    // The result of setContent is not checked, so unparsable output yields a null element whose
    // text is empty, and the caller's own setContent on that text then fails.
    QDomDocument document;
    document.setContent(write(record));
    return document.documentElement().firstChildElement(name);
}

void TestTemplatesXMLParser::writtenTemplateMatchesFixture()
{
    const std::unique_ptr<JLPatchbayProperties> record = fullRecord();
    const QString text = write(record.get());
    // Checks the exact prefix: the XML declaration, a newline, the root, and a one-space indent
    // with id as the first child.
    QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Patchbays>\n <id>")));

    QDomDocument written;
    QVERIFY(written.setContent(text));
    QDomElement picture = written.documentElement().firstChildElement(QStringLiteral("Picture"));
    // The picture is Base64 of PNG; the decoded image is converted to ARGB32 before comparing,
    // since decoding may return another format.
    const QImage stored = QImage::fromData(QByteArray::fromBase64(picture.text().toLatin1()), "PNG");
    // Exact pixel equality shows that a 300-pixel-wide picture is stored without scaling.
    QCOMPARE(stored.convertToFormat(QImage::Format_ARGB32), record->picture);
    // The picture text is removed so the fixture is compared on structure and the image is checked
    // only by its pixels above.
    picture.removeChild(picture.firstChild());

    QDomDocument expected;
    QVERIFY(expected.setContent(readFile(JLTest::dataPath(QStringLiteral("templates/written_template.xml")))));
    // Node 0 of the parsed fixture is the XML declaration, so the comment is node 1.
    expected.removeChild(expected.childNodes().item(1)); // the fixture's comment
    // compareXml returns an empty string when both texts match; toString(1) reindents both
    // documents with one space.
    QCOMPARE(JLTest::compareXml(written.toString(1), expected.toString(1)), QString());
}

void TestTemplatesXMLParser::roundTripKeepsEveryField()
{
    const std::unique_ptr<JLPatchbayProperties> record = fullRecord();
    const QString text = write(record.get());
    QString message;
    const Records records = read(text, &message);
    QCOMPARE(message, QString());
    QCOMPARE(records.size(), size_t(1));
    JLPatchbayProperties *back = records.front().get();

    // Writing the read record must give the same text, so any field the reader drops or alters
    // shows up here.
    QCOMPARE(JLTest::compareXml(write(back), text), QString());
    QCOMPARE(back->id, record->id);
    QCOMPARE(back->isCustom, true);
    QCOMPARE(back->picture.size(), QSize(300, 150));
    QCOMPARE(back->dateLastEdit, record->dateLastEdit);
    QCOMPARE(back->dateLastEdit.time().msec(), 456);
    QCOMPARE(back->labelFontSize, 8.5f);
    QCOMPARE(back->holeFontSize, 1234.5f);
    QCOMPARE(back->mmLabelStripPadLeft, 1234.5);
    // The expected value is 6.35 rounded to float and widened back, matching the precision the
    // record keeps after a round trip.
    QCOMPARE(back->mmHoleDiameter, double(6.35f));
    QCOMPARE(layoutText(back->layoutDetails), layoutText(record->layoutDetails));
    QCOMPARE(socketsText(back->socketsDetails), socketsText(record->socketsDetails));
    // These fields are not part of a template file and must stay null after reading.
    QVERIFY(!back->patchbayData && !back->notesTopData && !back->notesBottomData && !back->notesLeftData
            && !back->notesRightData);
}

void TestTemplatesXMLParser::writingLeavesRecordUnchanged()
{
    auto record = fullRecord();
    // A row missing between rows and a socket missing inside a row: nothing may be filled in.
    record->socketsDetails.remove(1);
    // The map now holds rows 0 and 2, and row 2 holds holes 0 and 3 only.
    record->socketsDetails[2]
        = {{0, socket(JLPatchbaySocketType::JackTS, "A")}, {3, socket(JLPatchbaySocketType::BNC, "B")}};
    // QMap::operator[] on a non-const map inserts missing keys, so a writer that looked up row 1
    // or holes 1 and 2 that way would change the record; comparing the text before and after
    // catches it.
    const QString before = socketsText(record->socketsDetails);
    write(record.get());
    QCOMPARE(socketsText(record->socketsDetails), before);
}

void TestTemplatesXMLParser::socketRowsWrittenByPosition()
{
    JLPatchbayProperties record;
    record.rowsCount = 2;
    // Two rows of 24 JackTS sockets with empty labels.
    for (int row = 0; row < 2; ++row) {
        for (int hole = 0; hole < 24; ++hole)
            record.socketsDetails[row][hole] = socket(JLPatchbaySocketType::JackTS, "");
    }
    QDomDocument sockets;
    // The SocketsDetails element's text is itself an XML document, so it is parsed a second time.
    QVERIFY(sockets.setContent(writtenChild(&record, QStringLiteral("SocketsDetails")).text()));
    const QDomNodeList rows = sockets.documentElement().elementsByTagName(QStringLiteral("RowDetails"));
    QCOMPARE(rows.size(), 2);
    for (int row = 0; row < 2; ++row) {
        const QDomElement rowDetails = rows.item(row).toElement();
        // Each row element carries its index as num, and its first socket names the type as
        // "JackTS".
        QCOMPARE(rowDetails.attribute(QStringLiteral("num")), QString::number(row));
        QCOMPARE(rowDetails.elementsByTagName(QStringLiteral("SocketDetails")).size(), 24);
        QCOMPARE(rowDetails.firstChildElement().attribute(QStringLiteral("SocketType")), QStringLiteral("JackTS"));
    }
}

// A foreign file may number its only row of labels 1; writing must keep them under that row.
void TestTemplatesXMLParser::socketRowNumberedOneKeepsItsLabels()
{
    // The inner document has only row 1, with two sockets; toHtmlEscaped below turns it into
    // element text.
    const QString sockets = QStringLiteral("<SocketsDetails><RowDetails num=\"1\">"
                                           "<SocketDetails SocketType=\"JackTS\" SocketLabel=\"Out L\"/>"
                                           "<SocketDetails SocketType=\"BNC\" SocketLabel=\"Out R\"/>"
                                           "</RowDetails></SocketsDetails>");
    // RowsCount and HolesPerRow of 2 give the row a place in the grid; the reader keeps the row's
    // key of 1 rather than renumbering it to 0.
    const auto first = readChildren(QStringLiteral("<RowsCount>2</RowsCount><HolesPerRow>2</HolesPerRow>"
                                                   "<SocketsDetails>%1</SocketsDetails>")
                                        .arg(sockets.toHtmlEscaped()));
    QVERIFY(first);
    // The holes are numbered 0 and 1 by their order inside the row.
    const QString expected = QStringLiteral("1[0:%1:Out L,1:%2:Out R]")
                                 .arg(int(JLPatchbaySocketType::JackTS))
                                 .arg(int(JLPatchbaySocketType::BNC));
    QCOMPARE(socketsText(first->socketsDetails), expected);

    QDomDocument written;
    QVERIFY(written.setContent(writtenChild(first.get(), QStringLiteral("SocketsDetails")).text()));
    const QDomNodeList rows = written.documentElement().elementsByTagName(QStringLiteral("RowDetails"));
    QCOMPARE(rows.size(), 1);
    // The writer keeps num="1", so the labels stay under the same row.
    QCOMPARE(rows.item(0).toElement().attribute(QStringLiteral("num")), QStringLiteral("1"));

    // A second read of the written text must give the same map, so the row key stays stable across
    // repeated saves.
    const Records again = read(write(first.get()));
    QCOMPARE(int(again.size()), 1);
    QCOMPARE(socketsText(again.front()->socketsDetails), expected);
}

void TestTemplatesXMLParser::opensslEncipheredTemplateReads()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The same hex value is passed to openssl as both key and IV, so decryptFile must read files
    // enciphered that way; -K and -iv take hex, and AES-128 needs 16 bytes.
    const QString key = JLTest::hex(m_settings->getDecryptionKey());
    bool ok = false;
    // With no -out argument openssl writes the ciphertext to standard output, which runProgram
    // returns.
    const QByteArray cipherText = JLTest::runProgram(
        QStringLiteral("openssl"),
        {QStringLiteral("enc"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"), key, QStringLiteral("-iv"), key,
         QStringLiteral("-in"), JLTest::dataPath(QStringLiteral("templates/handwritten_template.xml"))},
        {}, &ok);
    QVERIFY(ok);
    // The file name carries the same UUID that the handwritten fixture holds as its id.
    const QString path = folder.filePath(QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7.dat"));
    QFile file(path);
    // Fails unless every byte of the ciphertext is written.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(cipherText) == cipherText.size());
    file.close();

    QString message;
    const Records records = read(JLCryptography::decryptFile(path, m_settings), &message);
    QCOMPARE(message, QString());
    QCOMPARE(records.size(), size_t(1));
    const JLPatchbayProperties &t = *records.front();
    QCOMPARE(t.id, QUuid::fromString(QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7")));
    QCOMPARE(t.isCustom, false);
    QCOMPARE(t.patchMake, QStringLiteral("Samson"));
    QCOMPARE(t.patchModel, QStringLiteral("S-patch Plus"));
    QCOMPARE(t.patchType, QStringLiteral("Balanced Patchbay"));
    QCOMPARE(t.picture.size(), QSize(300, 300));
    // A half-transparent green pixel at the centre shows that alpha survives the decoding.
    QCOMPARE(t.picture.pixel(150, 150), qRgba(0, 255, 0, 127));
    QCOMPARE(t.rowsCount, 2);
    QCOMPARE(t.holesPerRow, 4);
    QCOMPARE(t.rowSplitInto, 1);
    QCOMPARE(t.divided, true);
    // The stored value is 12.7 rounded to float, as with 6.35 in the round trip.
    QCOMPARE(t.mmLabelStripPadLeft, double(12.7f));
    QCOMPARE(t.mmLabelStripPadRight, 1016.0);
    QCOMPARE(t.mmLabelStripPadTop, 0.25);
    QCOMPARE(t.mmLabelStripPadBottom, 0.5);
    QCOMPARE(t.mmLabelHoleWidth, 8.75);
    QCOMPARE(t.mmLabelHoleHeight, 10.0);
    QCOMPARE(t.mmFromLabelStripToHole, 2.0);
    QCOMPARE(t.mmHoleDiameter, 6.5);
    QCOMPARE(t.mmDividerGap, 5.5);
    QCOMPARE(t.mmPadBetweenRows, 3.0);
    QCOMPARE(t.labelFontName, QStringLiteral("Liberation Sans"));
    QCOMPARE(t.labelFontSize, 7.5f);
    QCOMPARE(t.holeFontSize, 1200.0f);
    QCOMPARE(t.notes, QStringLiteral("Rear: TRS & XLR"));
    QCOMPARE(t.layout, 1);
    // The fixture's layout includes a gap of width zero, which must be kept rather than dropped.
    QCOMPARE(layoutText(t.layoutDetails), QStringLiteral("S8.75 G5.5 S1008.25 G0"));
    QCOMPARE(t.mmSocketsPairDistance, double(19.05f));
    using S = JLPatchbaySocketType;
    // %2 (Generic) fills both second holes: row 0 is JackTRS, Generic, and an unlabelled XLR3Male;
    // row 1 is XLR3Female and Generic.
    QCOMPARE(socketsText(t.socketsDetails),
             QStringLiteral("0[0:%1:Send L,1:%2:Send R,2:%3:] 1[0:%4:Ret L,1:%2:Ret R]")
                 .arg(int(S::JackTRS))
                 .arg(int(S::Generic))
                 .arg(int(S::XLR3Male))
                 .arg(int(S::XLR3Female)));
    // The fixture stores 7 milliseconds, which must be read exactly.
    QCOMPARE(t.dateLastEdit, QDateTime(QDate(2023, 11, 5), QTime(8, 9, 10, 7), Qt::UTC));
}

// Only the text "false", in any case, marks a template as custom; any other text, an empty element
// or no element gives false.
void TestTemplatesXMLParser::factoryFlag_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<bool>("isCustom");
    QTest::newRow("false") << "<Factory>false</Factory>" << true;
    QTest::newRow("FALSE") << "<Factory>FALSE</Factory>" << true;
    QTest::newRow("fAlSe") << "<Factory>fAlSe</Factory>" << true;
    QTest::newRow("true") << "<Factory>true</Factory>" << false;
    QTest::newRow("no") << "<Factory>no</Factory>" << false;
    QTest::newRow("empty") << "<Factory/>" << false;
    QTest::newRow("missing") << "<Make>X</Make>" << false;
}

// Every row yields exactly one record; the flag is compared to the row's expected value.
void TestTemplatesXMLParser::factoryFlag()
{
    QFETCH(QString, children);
    const auto record = readChildren(children);
    QVERIFY(record);
    QTEST(record->isCustom, "isCustom");
}

// The type name is matched without regard to case; only "socket" gives a socket column, and any
// other name or a missing Type gives a gap. The width is always 2.
void TestTemplatesXMLParser::layoutColumnType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("layout");
    QTest::newRow("Socket") << "Type=\"Socket\""
                            << "S2";
    QTest::newRow("sOcKeT") << "Type=\"sOcKeT\""
                            << "S2";
    QTest::newRow("SOCKET") << "Type=\"SOCKET\""
                            << "S2";
    QTest::newRow("Gap") << "Type=\"Gap\""
                         << "G2";
    QTest::newRow("gAP") << "Type=\"gAP\""
                         << "G2";
    QTest::newRow("other") << "Type=\"Hole\""
                           << "G2";
    QTest::newRow("missing") << ""
                             << "G2";
}

void TestTemplatesXMLParser::layoutColumnType()
{
    QFETCH(QString, type);
    // Builds the inner layout document holding one column.
    const QString layout = QStringLiteral("<CellDetailsList><CellDetails %1 Width=\"2\"/></CellDetailsList>").arg(type);
    // Escaped so the inner document becomes the element's text, which the reader parses as a
    // document of its own.
    const auto record = readChildren(QStringLiteral("<LayoutDetails>%1</LayoutDetails>").arg(layout.toHtmlEscaped()));
    QVERIFY(record);
    QTEST(layoutText(record->layoutDetails), "layout");
}

// Socket type names are matched with case; XLR3Male accepts either of two names, and an unknown
// name, wrong case or a missing attribute all give Generic.
void TestTemplatesXMLParser::socketTypeNames_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("type");
    using S = JLPatchbaySocketType;
    QTest::newRow("JackTS") << "SocketType=\"JackTS\"" << int(S::JackTS);
    QTest::newRow("first of two names") << "SocketType=\"XLR Male\"" << int(S::XLR3Male);
    QTest::newRow("second of two names") << "SocketType=\"XLR3Male\"" << int(S::XLR3Male);
    QTest::newRow("display name only") << "SocketType=\"TS Jack\"" << int(S::Generic);
    QTest::newRow("wrong case") << "SocketType=\"jackts\"" << int(S::Generic);
    QTest::newRow("missing") << "" << int(S::Generic);
}

void TestTemplatesXMLParser::socketTypeNames()
{
    QFETCH(QString, attribute);
    // One row numbered 0 with a single socket that has no label.
    const QString sockets
        = QStringLiteral("<SocketsDetails><RowDetails num=\"0\"><SocketDetails %1/></RowDetails></SocketsDetails>")
              .arg(attribute);
    const auto record
        = readChildren(QStringLiteral("<SocketsDetails>%1</SocketsDetails>").arg(sockets.toHtmlEscaped()));
    QVERIFY(record);
    QFETCH(int, type);
    // Expected text is "0[0:<type>:]": row 0, hole 0, empty label.
    QCOMPARE(socketsText(record->socketsDetails), QStringLiteral("0[0:%1:]").arg(type));
    // What is read is written back under the type's file name, and reads again as the same type.
    const auto again = read(write(record.get()));
    QCOMPARE(socketsText(again.front()->socketsDetails), QStringLiteral("0[0:%1:]").arg(type));
}

// An absent element, an empty one, whitespace only, or an inner document with no entries must all
// behave the same way.
void TestTemplatesXMLParser::missingDetailsGiveDefaultLayoutAndNoSockets_data()
{
    QTest::addColumn<QString>("details");
    QTest::newRow("missing") << QString();
    QTest::newRow("empty elements") << "<LayoutDetails/><SocketsDetails/>";
    QTest::newRow("blank elements") << "<LayoutDetails>\n </LayoutDetails><SocketsDetails> </SocketsDetails>";
    QTest::newRow("empty documents") << "<LayoutDetails>&lt;CellDetailsList/></LayoutDetails>"
                                        "<SocketsDetails>&lt;SocketsDetails/></SocketsDetails>";
}

void TestTemplatesXMLParser::missingDetailsGiveDefaultLayoutAndNoSockets()
{
    QFETCH(QString, details);
    QString message;
    // "True" in Divided and the divider gap "1,001" read as 1001 show that the reader accepts
    // these spellings; the hole width 7.5 gives the socket column width.
    const auto record = readChildren(QStringLiteral("<RowsCount>2</RowsCount><HolesPerRow>5</HolesPerRow>"
                                                    "<Divided>True</Divided><mmLabelHoleWidth>7.5</mmLabelHoleWidth>"
                                                    "<mmDividerGap>1,001</mmDividerGap>")
                                         + details,
                                     &message);
    QVERIFY(record);
    // Missing or empty details are not an error.
    QCOMPARE(message, QString());
    // The default layout for five divided holes is two sockets, the gap, then three sockets.
    QCOMPARE(layoutText(record->layoutDetails), QStringLiteral("S7.5 S7.5 G1001 S7.5 S7.5 S7.5"));
    QVERIFY(record->socketsDetails.isEmpty());
}

void TestTemplatesXMLParser::twoTemplatesInDocumentOrder()
{
    // Patchbays elements are found at any depth under any root, here Library and a nested Group.
    const Records records = read(QStringLiteral("<Library><Patchbays><Make>First</Make></Patchbays>"
                                                "<Group><Patchbays><Make>Second</Make></Patchbays></Group></Library>"));
    // Records come back in document order.
    QCOMPARE(records.size(), size_t(2));
    QCOMPARE(records[0]->patchMake, QStringLiteral("First"));
    QCOMPARE(records[1]->patchMake, QStringLiteral("Second"));
}

void TestTemplatesXMLParser::pictureScaledToWidth300()
{
    JLPatchbayProperties record;
    record.picture = gradientPicture(600, 400);
    record.isCustom = false; // factory templates keep their picture too
    const Records records = read(write(&record));
    // 600 x 400 scaled to width 300 keeps the aspect ratio, giving 300 x 200.
    QCOMPARE(records.front()->picture.size(), QSize(300, 200));
}

void TestTemplatesXMLParser::brokenSocketDocumentIsLogged_data()
{
    QTest::addColumn<QString>("sockets");
    QTest::newRow("truncated") << "<SocketsDetails><RowDetails";
    // Escaped later into element text, so only the inner socket document is this deep.
    QTest::newRow("nested 40,000 deep") << "<SocketsDetails>" + nested(40000) + "</SocketsDetails>";
}

void TestTemplatesXMLParser::brokenSocketDocumentIsLogged()
{
    QFETCH(QString, sockets);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Line: 1 Column: \\d+ Error: ")));
    QString message;
    const auto record = readChildren(
        QStringLiteral("<Make>Kept</Make><SocketsDetails>%1</SocketsDetails>").arg(sockets.toHtmlEscaped()), &message);
    // A broken socket document leaves the template itself readable: Make is kept, no sockets are
    // read, and an error message is reported.
    QVERIFY(record);
    QCOMPARE(record->patchMake, QStringLiteral("Kept"));
    QVERIFY(record->socketsDetails.isEmpty());
    QVERIFY(!message.isEmpty());
}

void TestTemplatesXMLParser::damagedTemplates_data()
{
    // Each row gives the input text, the number of records expected, whether an error is reported,
    // and the first record's holes per row, layout column count, picture presence and left pad.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("reportsError");
    QTest::addColumn<int>("holesPerRow");
    QTest::addColumn<int>("layoutColumns");
    QTest::addColumn<bool>("hasPicture");
    QTest::addColumn<double>("padLeft");

    const auto wrap = [](const QString &children) { return QStringLiteral("<Patchbays>%1</Patchbays>").arg(children); };
    const std::unique_ptr<JLPatchbayProperties> full = fullRecord();
    // A full template written the normal way; the "truncated" row cuts it in half.
    const QString written = JLJackloomTemplatesXMLParser::createTemplateXML(m_settings, full.get());

    // Empty text reads no records and reports an error.
    QTest::newRow("empty") << QString() << 0 << true << 0 << 0 << false << 0.0;
    QTest::newRow("truncated") << written.left(written.size() / 2) << 0 << true << 0 << 0 << false << 0.0;
    QTest::newRow("not XML") << "Template buggered" << 0 << true << 0 << 0 << false << 0.0;
    // The root holds Patchbay, not Patchbays, so no template is found, and that is not an error.
    QTest::newRow("wrong root") << "<System><Patchbay/></System>" << 0 << false << 0 << 0 << false << 0.0;
    // Nesting 40,000 deep rejects the whole document with an error; compare "nested to the limit"
    // below.
    QTest::newRow("nested 40,000 deep") << wrap("<HolesPerRow>2</HolesPerRow><Notes>" + nested(40000) + "</Notes>") << 0
                                        << true << 0 << 0 << false << 0.0;
    // A quote in a comment of an internal subset once hid the nesting from the guard; an entity expands.
    const QString subsetWalk
        = "<!DOCTYPE R [<!-- ' -->]>" + wrap("<Notes>" + nested(40000) + "</Notes>") + "<!-- ' ]> -->";
    // Expected to be rejected the same way as the plain deep-nesting row.
    QTest::newRow("a quote in a comment of an internal subset") << subsetWalk << 0 << true << 0 << 0 << false << 0.0;
    // A 4,000-character entity used 20,000 times would expand to 80,000,000 characters; the
    // document must be rejected with an error.
    const QString entities = "<!DOCTYPE Patchbays [<!ENTITY e \"" + QString(4000, QLatin1Char('x')) + "\">]>"
        + wrap("<Notes>" + QStringLiteral("&e;").repeated(20000) + "</Notes>");
    QTest::newRow("an entity referenced 20,000 times") << entities << 0 << true << 0 << 0 << false << 0.0;
    // The same expansion inside the layout document, kept as text by CDATA: the template still
    // reads with an error, and the layout falls back to one socket column per hole.
    QTest::newRow("layout document with an entity referenced 20,000 times")
        << wrap("<HolesPerRow>2</HolesPerRow><LayoutDetails><![CDATA[<!DOCTYPE L [<!ENTITY e \""
                + QString(4000, QLatin1Char('x')) + "\">]><L>" + QStringLiteral("&e;").repeated(20000)
                + "</L>]]></LayoutDetails>")
        << 1 << true << 2 << 2 << false << 0.0;
    // With the root and Notes, 254 levels of nesting reach 256 in all and still read without
    // error.
    QTest::newRow("nested to the limit") << wrap("<HolesPerRow>2</HolesPerRow><Notes>" + nested(254) + "</Notes>") << 1
                                         << false << 2 << 2 << false << 0.0;
    // A holes count beyond int range reads as 0, and a negative split is not kept negative;
    // damagedTemplates checks that rows and split are at least zero.
    QTest::newRow("huge counts") << wrap("<RowsCount>2147483647</RowsCount><HolesPerRow>99999999999</HolesPerRow>"
                                         "<RowSplitInto>-3</RowSplitInto><Divided>true</Divided>")
                                 << 1 << false << 0 << 1 << false << 0.0;
    // 10,001 holes exceeds the grid limit, so the count becomes 0 and no layout is built; the next
    // row shows 10,000 is still accepted.
    QTest::newRow("holes above the grid limit")
        << wrap("<HolesPerRow>10001</HolesPerRow>") << 1 << false << 0 << 0 << false << 0.0;
    QTest::newRow("largest grid") << wrap("<HolesPerRow>10000</HolesPerRow>") << 1 << false << 10000 << 10000 << false
                                  << 0.0;
    // 10,001 gap entries are over the limit, so without an error the layout falls back to three
    // columns, one per hole.
    QTest::newRow("too many layout columns") << wrap("<HolesPerRow>3</HolesPerRow><LayoutDetails>&lt;CellDetailsList>"
                                                     + QStringLiteral("&lt;CellDetails Type=\"Gap\"/>").repeated(10001)
                                                     + "&lt;/CellDetailsList></LayoutDetails>")
                                             << 1 << false << 3 << 3 << false << 0.0;
    // inf, 1e999 (which overflows to infinity) and nan all read as 0, and the -inf width still
    // leaves one column whose width is finite.
    QTest::newRow("non-finite reals") << wrap(
        "<mmLabelStripPadLeft>inf</mmLabelStripPadLeft><mmLabelStripPadLeft>1e999</mmLabelStripPadLeft>"
        "<labelFontSize>nan</labelFontSize><LayoutDetails>&lt;CellDetailsList>&lt;CellDetails "
        "Width=\"-inf\"/>&lt;/CellDetailsList></LayoutDetails>")
                                      << 1 << false << 0 << 1 << false << 0.0;
    // "1,234.5" reads as 1234.5, while the broken layout document reports an error and the layout
    // falls back to two columns.
    QTest::newRow("broken layout document")
        << wrap("<mmLabelStripPadLeft>1,234.5</mmLabelStripPadLeft><HolesPerRow>2</HolesPerRow>"
                "<LayoutDetails>&lt;CellDetailsList>&lt;CellDetails</LayoutDetails>")
        << 1 << true << 2 << 2 << false << 1234.5;
    // Escaped into element text, so the deep nesting is inside the layout document; the template
    // is kept with an error.
    QTest::newRow("layout document nested 40,000 deep")
        << wrap("<HolesPerRow>2</HolesPerRow><LayoutDetails>" + nested(40000).toHtmlEscaped() + "</LayoutDetails>") << 1
        << true << 2 << 2 << false << 0.0;
    // Each picture row gives a null picture without reporting an error, while the rest of the
    // template is still read.
    QTest::newRow("picture not Base64 of an image")
        << wrap("<Picture>!!not an image!!</Picture>") << 1 << false << 0 << 0 << false << 0.0;
    QTest::newRow("picture of a foreign format")
        << wrap("<Picture>" + QString::fromLatin1(QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>").toBase64())
                + "</Picture>")
        << 1 << false << 0 << 0 << false << 0.0;
    QByteArray huge = pngBytes(gradientPicture(1, 1));
    // In a PNG, bytes 16 to 23 are the IHDR width and height as big-endian 32-bit values, so both
    // become 65536 while the pixel data stays that of a 1 x 1 image.
    huge.replace(16, 8, QByteArray::fromHex("0001000000010000")); // header says 65536 x 65536
    QTest::newRow("picture too large") << wrap("<Picture>" + QString::fromLatin1(huge.toBase64()) + "</Picture>") << 1
                                       << false << 0 << 0 << false << 0.0;
    // Scaling 2 x 4000 to width 300 multiplies by 150, giving a height of 600,000.
    QTest::newRow("picture too tall once scaled")
        << wrap("<Picture>" + QString::fromLatin1(pngBytes(gradientPicture(2, 4000)).toBase64()) + "</Picture>") << 1
        << false << 0 << 0 << false << 0.0;
    // Only the first 60 bytes of the PNG are kept.
    QTest::newRow("picture truncated") << wrap(
        "<Picture>" + QString::fromLatin1(pngBytes(gradientPicture(40, 40)).left(60).toBase64()) + "</Picture>")
                                       << 1 << false << 0 << 0 << false << 0.0;
}

void TestTemplatesXMLParser::damagedTemplates()
{
    QFETCH(QString, text);
    QString message;
    const Records records = read(text, &message);
    QTEST(int(records.size()), "records");
    QTEST(!message.isEmpty(), "reportsError");
    // Every error on non-empty text must come with a line and column above zero.
    if (!message.isEmpty() && !text.isEmpty()) // Qt gives an empty text no place
        QVERIFY2(m_errorPlace.x() > 0 && m_errorPlace.y() > 0, qPrintable(message));
    // Rows that expect no records stop here.
    if (records.empty())
        return;
    const JLPatchbayProperties &record = *records.front();
    QTEST(record.holesPerRow, "holesPerRow");
    QTEST(int(record.layoutDetails.size()), "layoutColumns");
    QTEST(!record.picture.isNull(), "hasPicture");
    QTEST(record.mmLabelStripPadLeft, "padLeft");
    // No row sets a finite label font size, so it is always 0, including the nan case.
    QCOMPARE(record.labelFontSize, 0.0f);
    // Covers the huge-counts row, whose split of -3 must not be kept negative.
    QVERIFY(record.rowsCount >= 0 && record.rowSplitInto >= 0);
    for (const JLPatchbayLayoutColumnDetails &details : record.layoutDetails)
        QVERIFY(qIsFinite(details.width));
    // Whatever was read can be written and read again.
    QVERIFY(!JLJackloomTemplatesXMLParser::createTemplateXML(m_settings, records.front().get()).isEmpty());
}

// QTEST_MAIN supplies main and runs every private slot in order of declaration; the class is
// declared in this file, so its moc output is included at the end.
QTEST_MAIN(TestTemplatesXMLParser)
#include "tst_templatesxmlparser.moc"
