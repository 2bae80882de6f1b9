// The workbook writer on its own: sheet names, literal text, formats, merges and pictures, each read
// back from the saved file with openpyxl; and the calls it refuses.
#include "jlxlsxdocument.h"
#include "xlsxreadback.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Baseline format with only the font set, for tests whose checks are about something other than
// styling; formatsReadBack starts from it and adds a black fill.
JLXlsxDocument::CellFormat plainFormat()
{
    JLXlsxDocument::CellFormat format;
    format.font = QFont(QStringLiteral("Carlito"), 11);
    return format;
}

// Builds the letters a to z and repeats from a, so nameOfLength(27) is always the first 27
// characters of nameOfLength(40). This lets expected truncations be written as shorter calls; for
// example, length 28 gives the alphabet followed by "ab".
QString nameOfLength(int length)
{
    QString name;
    for (int index = 0; index < length; ++index)
        name.append(QChar(u'a' + index % 26));
    return name;
}

} // namespace

// Each private slot is one Qt Test case, and each _data slot feeds rows to the slot of the same
// name. All cases share one temporary output folder, so cases that reuse a file name such as
// literal.xlsx overwrite the previous row's file.
class TestXlsxDocument : public QObject
{
    Q_OBJECT

private slots:
    // Sheets
    void availableSheetName_data();
    void availableSheetName();
    void sheetNamesReadBack();
    void addSheetRefused_data();
    void addSheetRefused();

    // Cells
    void textStaysLiteral_data();
    void textStaysLiteral();
    void formatsReadBack();
    void mergeKeepsFirstText();
    void mergeRefused_data();
    void mergeRefused();
    void pictureAnchor();

    // Document state and saving
    void callsRefused();
    void saveFailure();

private:
    // Only joins the name onto the temporary folder and creates no subfolders, which saveFailure
    // relies on to get a path whose folders do not exist.
    QString outputPath(const QString &name) const { return m_output.filePath(name); }
    // Created with the test object and, by QTemporaryDir's default, removed with everything in it
    // when the object is destroyed.
    QTemporaryDir m_output;
};

// Columns: the sheets already added, the wanted name and the name the document offers.
void TestXlsxDocument::availableSheetName_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("expected");

    // Spaces, hyphens and underscores are allowed characters and pass through unchanged.
    QTest::newRow("kept") << QStringList() << QStringLiteral("1 - Main_ A_B") << QStringLiteral("1 - Main_ A_B");
    QTest::newRow("31 kept") << QStringList() << nameOfLength(31) << nameOfLength(31);
    // A name over 31 characters is cut to its first 31.
    QTest::newRow("40 shortened") << QStringList() << nameOfLength(40) << nameOfLength(31);
    QTest::newRow("duplicate") << QStringList {QStringLiteral("Rack")} << QStringLiteral("Rack")
                               << QStringLiteral("Rack (2)");
    // Clashes are found ignoring case, but the suffix is added to the wanted spelling, not to the
    // taken one.
    QTest::newRow("duplicate ignoring case")
        << QStringList {QStringLiteral("rack")} << QStringLiteral("RACK") << QStringLiteral("RACK (2)");
    // Numbering skips suffixes already taken: "Rack" and "Rack (2)" exist, so "Rack (3)" is
    // offered.
    QTest::newRow("next free number") << QStringList {QStringLiteral("Rack"), QStringLiteral("Rack (2)")}
                                      << QStringLiteral("Rack") << QStringLiteral("Rack (3)");
    // The 40-character name shortens to 31 and clashes with the taken one. The suffix " (2)" is 4
    // characters, so the base is cut to 27, giving 27 + 4 = 31.
    QTest::newRow("long duplicate shortened for the suffix")
        << QStringList {nameOfLength(31)} << nameOfLength(40) << nameOfLength(27) + QStringLiteral(" (2)");
    // Only an apostrophe at either end is replaced by an underscore; one inside the name is kept,
    // as the next rows show.
    QTest::newRow("apostrophe at the end")
        << QStringList() << QStringLiteral("1 - Guitars'") << QStringLiteral("1 - Guitars_");
    QTest::newRow("apostrophe at the start") << QStringList() << QStringLiteral("'Drums") << QStringLiteral("_Drums");
    QTest::newRow("apostrophe inside kept")
        << QStringList() << QStringLiteral("Bob's Rack") << QStringLiteral("Bob's Rack");
    // The 30 letters plus a surrogate pair plus "b" make 33 UTF-16 units. Cutting at 31 would
    // leave half the pair, so the whole pair is dropped and 30 letters remain, without the "b".
    QTest::newRow("surrogate pair not split")
        << QStringList() << nameOfLength(30) + QString::fromUtf8("\xF0\x9F\x8E\xB8") + QStringLiteral("b")
        << nameOfLength(30);
}

void TestXlsxDocument::availableSheetName()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, wanted);
    QFETCH(QString, expected);

    // The taken names are added first so that availableSheetName sees them. Adding the offered
    // name afterwards proves the document accepts its own offer.
    JLXlsxDocument document;
    for (const QString &name : taken)
        QVERIFY(document.addSheet(name));
    QCOMPARE(document.availableSheetName(wanted), expected);
    QVERIFY2(document.addSheet(expected), qPrintable(document.errorString()));
}

// Names the format is strict about, offered by the document and read back from the file.
void TestXlsxDocument::sheetNamesReadBack()
{
    // Two identical long names, a case-only clash, an apostrophe at the end and non-ASCII letters,
    // each offered against the sheets added before it.
    const QStringList wanted {nameOfLength(40),
                              nameOfLength(40),
                              QStringLiteral("Rack"),
                              QStringLiteral("RACK"),
                              QStringLiteral("Café 'Main'"),
                              QString::fromUtf8("Ünïcödé ✓")};
    JLXlsxDocument document;
    QStringList added;
    for (const QString &name : wanted) {
        // Each offer is made after the previous sheet is added, so the second 40-character name
        // clashes with the first and gets the " (2)" form.
        const QString available = document.availableSheetName(name);
        QVERIFY2(document.addSheet(available), qPrintable(document.errorString()));
        added << available;
    }
    // sheetNames reports the sheets in the order they were added.
    QCOMPARE(document.sheetNames(), added);
    const QString path = outputPath(QStringLiteral("names.xlsx"));
    QVERIFY2(document.saveAs(path), qPrintable(document.errorString()));

    // Opens the saved file independently of the writer, so the names checked are the ones actually
    // stored in the workbook.
    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    // "Café 'Main'" keeps its inner apostrophe and loses only the last one. "Ünïcödé ✓" has 9
    // characters and no clash, so it is stored unchanged.
    QCOMPARE(workbook.sheetNames(),
             (QStringList {nameOfLength(31), nameOfLength(27) + QStringLiteral(" (2)"), QStringLiteral("Rack"),
                           QStringLiteral("RACK (2)"), QStringLiteral("Café 'Main_"), QString::fromUtf8("Ünïcödé ✓")}));
}

void TestXlsxDocument::addSheetRefused_data()
{
    QTest::addColumn<QString>("name");

    // addSheet refuses these names outright, while availableSheetName would rewrite some of them.
    // The brackets and slash rows show which characters are forbidden.
    QTest::newRow("empty") << QString();
    QTest::newRow("slash") << QStringLiteral("A/B");
    QTest::newRow("brackets") << QStringLiteral("Rack [x]");
    QTest::newRow("32 characters") << nameOfLength(32);
    QTest::newRow("apostrophe at the end") << QStringLiteral("Rack'");
    // Clashes with the existing "First" ignoring case, so it is refused, even though
    // availableSheetName would offer "FIRST (2)".
    QTest::newRow("taken, other case") << QStringLiteral("FIRST");
}

void TestXlsxDocument::addSheetRefused()
{
    QFETCH(QString, name);

    JLXlsxDocument document;
    QVERIFY(document.addSheet(QStringLiteral("First")));
    // A refusal must set a message, must not create a sheet that can be selected, and must leave
    // the sheet list unchanged.
    QVERIFY(!document.addSheet(name));
    QVERIFY(!document.errorString().isEmpty());
    QVERIFY(!document.selectSheet(name));
    QCOMPARE(document.sheetNames(), QStringList {QStringLiteral("First")});
}

void TestXlsxDocument::textStaysLiteral_data()
{
    QTest::addColumn<QString>("text");

    // Text that a spreadsheet could treat as a formula, link, number or multi-line entry must be
    // stored exactly as a string.
    QTest::newRow("formula") << QStringLiteral("=1+2");
    QTest::newRow("formula with function") << QStringLiteral("=HYPERLINK(\"http://example.com\")");
    QTest::newRow("link") << QStringLiteral("http://example.com");
    QTest::newRow("number") << QStringLiteral("0123");
    QTest::newRow("plain") << QStringLiteral("Kick In");
    QTest::newRow("line break") << QStringLiteral("Snare\nTop");
}

void TestXlsxDocument::textStaysLiteral()
{
    QFETCH(QString, text);

    JLXlsxDocument document;
    QVERIFY(document.addSheet(QStringLiteral("Sheet")));
    QVERIFY(document.selectSheet(QStringLiteral("Sheet")));
    // Row first, then column, both one-based: row 2, column 3 is read back as C2.
    QVERIFY(document.write(2, 3, text, plainFormat()));
    const QString path = outputPath(QStringLiteral("literal.xlsx"));
    QVERIFY(document.saveAs(path));

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    const QJsonObject cell = workbook.cells(QStringLiteral("Sheet")).value(QStringLiteral("C2")).toObject();
    // The type "s" in the read-back is the string type, so the text was not turned into a formula
    // or a number.
    QCOMPARE(cell.value(QStringLiteral("type")).toString(), QStringLiteral("s"));
    QCOMPARE(cell.value(QStringLiteral("value")).toString(), text);
}

void TestXlsxDocument::formatsReadBack()
{
    JLXlsxDocument::CellFormat format;
    format.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    format.font = QFont(QStringLiteral("Liberation Sans"), 9);
    format.font.setBold(true);
    format.font.setItalic(true);
    format.font.setUnderline(true);
    format.font.setStrikeOut(true);
    format.textWrap = true;
    format.backgroundColor = QColor(0x12, 0x34, 0x56);
    // Pen widths 1 to 4 map to the border styles thin, medium, dashed and dotted, in the table
    // checked below.
    format.top = {1, QColor(Qt::black)};
    format.bottom = {2, QColor(Qt::red)};
    format.left = {3, QColor(0, 0, 255)};
    format.right = {4, QColor(Qt::white)};

    JLXlsxDocument::CellFormat plain = plainFormat();
    // A black fill checks that black is written as a real colour, FF000000, and is not mistaken
    // for no fill.
    plain.backgroundColor = QColor(Qt::black);

    JLXlsxDocument document;
    QVERIFY(document.addSheet(QStringLiteral("Formats")));
    QVERIFY(document.selectSheet(QStringLiteral("Formats")));
    QVERIFY(document.write(1, 1, QStringLiteral("Styled"), format));
    // An empty string with a format still writes a styled cell: B1 gets every style check, but no
    // value.
    QVERIFY(document.write(1, 2, QString(), format));
    QVERIFY(document.write(2, 1, QStringLiteral("Plain"), plain));
    const QString path = outputPath(QStringLiteral("formats.xlsx"));
    QVERIFY(document.saveAs(path));

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    const QJsonObject cells = workbook.cells(QStringLiteral("Formats"));
    // A1 and B1 carry the same format, so both go through the same checks.
    for (const QString &coordinate : {QStringLiteral("A1"), QStringLiteral("B1")}) {
        const QJsonObject cell = cells.value(coordinate).toObject();
        const QJsonObject font = cell.value(QStringLiteral("font")).toObject();
        QCOMPARE(font.value(QStringLiteral("name")).toString(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.value(QStringLiteral("size")).toDouble(), 9.0);
        QVERIFY(font.value(QStringLiteral("bold")).toBool());
        QVERIFY(font.value(QStringLiteral("italic")).toBool());
        QCOMPARE(font.value(QStringLiteral("underline")).toString(), QStringLiteral("single"));
        QVERIFY(font.value(QStringLiteral("strike")).toBool());
        QCOMPARE(cell.value(QStringLiteral("fill")).toObject().value(QStringLiteral("pattern")).toString(),
                 QStringLiteral("solid"));
        QCOMPARE(cell.value(QStringLiteral("fill")).toObject().value(QStringLiteral("color")).toString(),
                 QStringLiteral("FF123456"));
        QVERIFY(cell.value(QStringLiteral("wrap")).toBool());
        QCOMPARE(cell.value(QStringLiteral("horizontal")).toString(), QStringLiteral("center"));
        QCOMPARE(cell.value(QStringLiteral("vertical")).toString(), QStringLiteral("center"));
        const QList<QPair<QString, QPair<QString, QString>>> sides {
            {QStringLiteral("top"), {QStringLiteral("thin"), QStringLiteral("FF000000")}},
            {QStringLiteral("bottom"), {QStringLiteral("medium"), QStringLiteral("FFFF0000")}},
            {QStringLiteral("left"), {QStringLiteral("dashed"), QStringLiteral("FF0000FF")}},
            {QStringLiteral("right"), {QStringLiteral("dotted"), QStringLiteral("FFFFFFFF")}}};
        for (const auto &side : sides) {
            const QJsonObject border = cell.value(side.first).toObject();
            QCOMPARE(border.value(QStringLiteral("style")).toString(), side.second.first);
            QCOMPARE(border.value(QStringLiteral("color")).toString(), side.second.second);
        }
    }
    QVERIFY(cells.value(QStringLiteral("B1")).toObject().value(QStringLiteral("value")).isNull());

    const QJsonObject plainCell = cells.value(QStringLiteral("A2")).toObject();
    QCOMPARE(plainCell.value(QStringLiteral("fill")).toObject().value(QStringLiteral("color")).toString(),
             QStringLiteral("FF000000"));
    // The second cell's format must not inherit bold or borders from the first cell's format.
    QVERIFY(!plainCell.value(QStringLiteral("font")).toObject().value(QStringLiteral("bold")).toBool());
    QVERIFY(plainCell.value(QStringLiteral("top")).toObject().value(QStringLiteral("style")).isNull());
}

void TestXlsxDocument::mergeKeepsFirstText()
{
    JLXlsxDocument document;
    QVERIFY(document.addSheet(QStringLiteral("Merge")));
    QVERIFY(document.selectSheet(QStringLiteral("Merge")));
    // Text starting with "=" is written before the merge to check that the merge keeps the first
    // cell's text as a literal string.
    QVERIFY(document.write(2, 4, QStringLiteral("=Anchor"), plainFormat()));
    // Row 2, columns 4 to 5 read back as D2:E2, and rows 4 to 6, columns 1 to 2 as A4:B6. The
    // expected list is not in the order the merge calls were made.
    QVERIFY(document.mergeCells(2, 4, 2, 5, plainFormat()));
    QVERIFY(document.mergeCells(4, 1, 6, 2, plainFormat()));
    const QString path = outputPath(QStringLiteral("merge.xlsx"));
    QVERIFY(document.saveAs(path));

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    QCOMPARE(workbook.merged(QStringLiteral("Merge")),
             (QStringList {QStringLiteral("A4:B6"), QStringLiteral("D2:E2")}));
    const QJsonObject anchor = workbook.cells(QStringLiteral("Merge")).value(QStringLiteral("D2")).toObject();
    QCOMPARE(anchor.value(QStringLiteral("value")).toString(), QStringLiteral("=Anchor"));
    QCOMPARE(anchor.value(QStringLiteral("type")).toString(), QStringLiteral("s"));
}

// Columns: the range refused after B2:C3 is merged (first row, first column, last row, last column).
void TestXlsxDocument::mergeRefused_data()
{
    // Each row is one range to try after B2:C3: overlaps, covering or covered ranges, a single
    // cell, a last cell before the first cell, row 0, and cells past XFD (column 16384) or past
    // row 1048576.
    QTest::addColumn<QList<int>>("range");

    QTest::newRow("overlap at a corner") << QList<int> {3, 3, 4, 4};
    QTest::newRow("same range") << QList<int> {2, 2, 3, 3};
    QTest::newRow("inside") << QList<int> {2, 2, 2, 3};
    QTest::newRow("around") << QList<int> {1, 1, 5, 5};
    QTest::newRow("one cell") << QList<int> {8, 8, 8, 8};
    QTest::newRow("reversed") << QList<int> {8, 8, 7, 9};
    QTest::newRow("row 0") << QList<int> {0, 8, 1, 8};
    QTest::newRow("beyond the last column") << QList<int> {8, 16384, 8, 16385};
    QTest::newRow("beyond the last row") << QList<int> {1048576, 8, 1048577, 8};
}

void TestXlsxDocument::mergeRefused()
{
    QFETCH(QList<int>, range);

    JLXlsxDocument document;
    QVERIFY(document.addSheet(QStringLiteral("Merge")));
    QVERIFY(document.selectSheet(QStringLiteral("Merge")));
    QVERIFY(document.mergeCells(2, 2, 3, 3, plainFormat()));
    // The merge must fail and set a message. The save that follows shows that the refused merge
    // left nothing behind in the file.
    QVERIFY(!document.mergeCells(range.at(0), range.at(1), range.at(2), range.at(3), plainFormat()));
    QVERIFY(!document.errorString().isEmpty());
    const QString path = outputPath(QStringLiteral("refused.xlsx"));
    QVERIFY(document.saveAs(path));

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    QCOMPARE(workbook.merged(QStringLiteral("Merge")), QStringList {QStringLiteral("B2:C3")});
}

void TestXlsxDocument::pictureAnchor()
{
    // A 40 by 20 image filled with one colour, large enough to be a real picture.
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);

    JLXlsxDocument document;
    QVERIFY(document.addSheet(QStringLiteral("Pictures")));
    QVERIFY(document.selectSheet(QStringLiteral("Pictures")));
    // The one-based row and column are read back one lower: (3, 2) becomes "2,1" and (5, 7)
    // becomes "4,6".
    QVERIFY(document.insertImage(3, 2, picture));
    // An indexed-colour image is accepted as well as ARGB.
    QVERIFY(document.insertImage(5, 7, picture.convertToFormat(QImage::Format_Indexed8)));
    // A null image is refused.
    QVERIFY(!document.insertImage(1, 1, QImage()));
    const QString path = outputPath(QStringLiteral("pictures.xlsx"));
    QVERIFY(document.saveAs(path));

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    QCOMPARE(workbook.pictures(QStringLiteral("Pictures")),
             (QStringList {QStringLiteral("2,1"), QStringLiteral("4,6")}));
}

void TestXlsxDocument::callsRefused()
{
    JLXlsxDocument document;
    // Before any sheet exists and is selected, writing, inserting, merging and selecting all fail.
    QVERIFY(!document.write(1, 1, QStringLiteral("x"), plainFormat()));
    QVERIFY(!document.insertImage(1, 1, QImage(2, 2, QImage::Format_RGB32)));
    QVERIFY(!document.mergeCells(1, 1, 1, 2, plainFormat()));
    QVERIFY(!document.selectSheet(QStringLiteral("Missing")));

    QVERIFY(document.addSheet(QStringLiteral("Sheet")));
    QVERIFY(document.selectSheet(QStringLiteral("Sheet")));
    // Row or column 0 is out of range, as is row 1048577, one past the last row.
    QVERIFY(!document.write(0, 1, QStringLiteral("x"), plainFormat()));
    QVERIFY(!document.write(1, 0, QStringLiteral("x"), plainFormat()));
    QVERIFY(!document.write(1048577, 1, QStringLiteral("x"), plainFormat()));
    // 32767 characters is the cell text limit: one more is refused, while exactly the limit is
    // accepted.
    QVERIFY(!document.write(1, 1, QString(32768, u'x'), plainFormat()));
    QVERIFY(document.write(1, 1, QString(32767, u'x'), plainFormat()));

    // After the first successful save the document accepts no more writes, sheets or saves. The
    // second path must not even be created.
    QVERIFY(document.saveAs(outputPath(QStringLiteral("once.xlsx"))));
    QVERIFY(!document.write(1, 1, QStringLiteral("x"), plainFormat()));
    QVERIFY(!document.addSheet(QStringLiteral("Later")));
    QVERIFY(!document.saveAs(outputPath(QStringLiteral("twice.xlsx"))));
    QVERIFY(!QFile::exists(outputPath(QStringLiteral("twice.xlsx"))));
}

void TestXlsxDocument::saveFailure()
{
    JLXlsxDocument document;
    QVERIFY(document.addSheet(QStringLiteral("Sheet")));
    // The folders on this path do not exist under the temporary folder, so the save must fail,
    // report an error and leave no file behind.
    const QString path = outputPath(QStringLiteral("missing/folder/book.xlsx"));
    QVERIFY(!document.saveAs(path));
    QVERIFY(!document.errorString().isEmpty());
    QVERIFY(!QFile::exists(path));
}

// QTEST_MAIN supplies main. The moc include is needed because this Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(TestXlsxDocument)
#include "tst_xlsxdocument.moc"
