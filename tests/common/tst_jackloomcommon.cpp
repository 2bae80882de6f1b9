// The shared conversions and helpers.
#include "jljackloomcommon.h"
#include "jlplatform.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QSet>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Stands in for the desktop's opener, so no file manager starts during the test.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL the handler receives, in arrival order, so the test can check both how many calls
    // came and what they carried.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by name, so the name must stay the same as the string given
    // to setUrlHandler in showInGraphicalShell.
    void openUrl(const QUrl &url) { urls << url; }
};

// QtTest runs each slot ending in _data first, then runs the slot of the same name once per row it
// added; QFETCH reads that row's columns.
class TestJackloomCommon : public QObject
{
    Q_OBJECT

private slots:
    // Text and numbers
    void toTitleCase_data();
    void toTitleCase();
    void getNamingLetter_data();
    void getNamingLetter();
    void colourToInt_data();
    void colourToInt();
    void intTextToColour_data();
    void intTextToColour();
    void intToHex_data();
    void intToHex();
    void base64_data();
    void base64();
    void unitConversions_data();
    void unitConversions();
    void fileHumanSize_data();
    void fileHumanSize();

    // Clipboard HTML
    void formatHtmlForClipboard_data();
    void formatHtmlForClipboard();
    void getHtmlBorderStyleName_data();
    void getHtmlBorderStyleName();

    // Widgets and page sizes
    void setQComboBoxItemsSize_data();
    void setQComboBoxItemsSize();
    void setQComboBoxViewSizeToFit();
    void standardPageSizes();

    // Outside programs
    void setFileCreationDate_data();
    void setFileCreationDate();
    void showInGraphicalShell();
};

// Only a space ends a word. Each word gets its first letter upper-cased and the rest lower-cased,
// while runs of spaces and spaces at either end stay as they are. A tab counts as part of the
// word, so "a\tb" becomes "A\tb".
void TestJackloomCommon::toTitleCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two blanks kept") << QStringLiteral("hELLO  wORLD") << QStringLiteral("Hello  World");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only blanks") << QStringLiteral("   ") << QStringLiteral("   ");
    QTest::newRow("single letter") << QStringLiteral("x") << QStringLiteral("X");
    QTest::newRow("leading and trailing blank") << QStringLiteral(" mic pre ") << QStringLiteral(" Mic Pre ");
    QTest::newRow("non-ascii") << QStringLiteral("éCOLE ÜBER") << QStringLiteral("École Über");
    QTest::newRow("tab is not a separator") << QStringLiteral("a\tb") << QStringLiteral("A\tb");
}

void TestJackloomCommon::toTitleCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(JLJackloomCommon::toTitleCase(text), expected);
}

void TestJackloomCommon::getNamingLetter_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("fullAlphabet");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full 1") << 1 << true << QStringLiteral("A");
    QTest::newRow("full 9") << 9 << true << QStringLiteral("I");
    QTest::newRow("full 26") << 26 << true << QStringLiteral("Z");
    QTest::newRow("full 27") << 27 << true << QStringLiteral("AA");
    QTest::newRow("full 52") << 52 << true << QStringLiteral("AZ");
    QTest::newRow("full 53") << 53 << true << QStringLiteral("BA");
    QTest::newRow("full 702") << 702 << true << QStringLiteral("ZZ");
    QTest::newRow("full 703") << 703 << true << QStringLiteral("AAA");
    QTest::newRow("full 0") << 0 << true << QString();
    QTest::newRow("full negative") << -5 << true << QString();
    QTest::newRow("short 9 skips I") << 9 << false << QStringLiteral("J");
    QTest::newRow("short 15 skips O") << 15 << false << QStringLiteral("Q");
    QTest::newRow("short 24") << 24 << false << QStringLiteral("Z");
    QTest::newRow("short 25") << 25 << false << QStringLiteral("AA");
    QTest::newRow("short 0") << 0 << false << QString();
}

void TestJackloomCommon::getNamingLetter()
{
    QFETCH(int, number);
    QFETCH(bool, fullAlphabet);
    QFETCH(QString, expected);
    QCOMPARE(JLJackloomCommon::getNamingLetter(number, fullAlphabet), expected);
}

// The colour packs as 0xAARRGGBB read as a signed 32-bit int, so every opaque colour is negative.
// Dark grey is 0xFFA9A9A9, which is 4289309097 unsigned and -5658199 signed.
void TestJackloomCommon::colourToInt_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("expected");
    QTest::newRow("dark grey") << QColor(0xA9, 0xA9, 0xA9) << -5658199;
    QTest::newRow("opaque black") << QColor(Qt::black) << -16777216;
    QTest::newRow("opaque white") << QColor(Qt::white) << -1;
    QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << 0;
    QTest::newRow("channels in order") << QColor(0x12, 0x34, 0x56, 0x78) << 0x78123456;
}

void TestJackloomCommon::colourToInt()
{
    QFETCH(QColor, colour);
    QFETCH(int, expected);
    QCOMPARE(JLJackloomCommon::convertQColorToCSharp32ButInt(colour), expected);
}

// These rows run the other way, from decimal text. Text that is not a decimal number within the
// signed 32-bit range gives transparent black, the same as "0"; this includes hexadecimal and
// empty text. The lowest int, 0x80000000, keeps only an alpha of 0x80.
void TestJackloomCommon::intTextToColour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    const QColor transparentBlack(0, 0, 0, 0);
    QTest::newRow("dark grey") << QStringLiteral("-5658199") << QColor(0xA9, 0xA9, 0xA9);
    QTest::newRow("opaque white") << QStringLiteral("-1") << QColor(Qt::white);
    QTest::newRow("lowest int") << QStringLiteral("-2147483648") << QColor(0, 0, 0, 0x80);
    QTest::newRow("channels in order") << QStringLiteral("2014458966") << QColor(0x12, 0x34, 0x56, 0x78);
    QTest::newRow("zero") << QStringLiteral("0") << transparentBlack;
    QTest::newRow("not a number") << QStringLiteral("abc") << transparentBlack;
    QTest::newRow("beyond signed 32 bits") << QStringLiteral("4294967295") << transparentBlack;
    QTest::newRow("one past int") << QStringLiteral("2147483648") << transparentBlack;
    QTest::newRow("hexadecimal") << QStringLiteral("0xFF00FF00") << transparentBlack;
    QTest::newRow("empty") << QString() << transparentBlack;
}

void TestJackloomCommon::intTextToColour()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    const QColor colour = JLJackloomCommon::convertCSharp32BitIntStrToARGB(text);
    // Checking the spec means a failed parse must still return a valid RGB colour rather than an
    // invalid QColor. Comparing rgba() then checks just the four 8-bit channels.
    QCOMPARE(colour.spec(), QColor::Rgb);
    QCOMPARE(colour.rgba(), expected.rgba());
}

// Lower-case digits follow "0x", with no padding.
void TestJackloomCommon::intToHex_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qlonglong(0) << QStringLiteral("0x0");
    QTest::newRow("byte") << qlonglong(255) << QStringLiteral("0xff");
    QTest::newRow("beyond 32 bits") << qlonglong(0x1ABCDEF01LL) << QStringLiteral("0x1abcdef01");
}

void TestJackloomCommon::intToHex()
{
    QFETCH(qlonglong, value);
    QFETCH(QString, expected);
    QCOMPARE(JLJackloomCommon::intToHex(static_cast<long>(value)), expected);
}

void TestJackloomCommon::base64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("padding") << QStringLiteral("ab") << QStringLiteral("YWI=");
    QTest::newRow("utf-8 bytes") << QStringLiteral("Grüße") << QStringLiteral("R3LDvMOfZQ==");
}

// Each row is checked both ways, so decoding must give back the exact text. The text goes through
// UTF-8, which makes "Grüße" seven bytes and so twelve characters ending in "==".
void TestJackloomCommon::base64()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(JLJackloomCommon::base64Encode(text), encoded);
    QCOMPARE(JLJackloomCommon::base64Decode(encoded), text);
}

void TestJackloomCommon::unitConversions_data()
{
    QTest::addColumn<double>("mm");
    QTest::addColumn<double>("inches");
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("one inch") << 25.4 << 0.999999999996;
    QTest::newRow("19 inch rack") << 482.6 << 18.999999999924;
    QTest::newRow("negative") << -100.0 << -3.937007874;
}

void TestJackloomCommon::unitConversions()
{
    QFETCH(double, mm);
    QFETCH(double, inches);
    QCOMPARE(JLJackloomCommon::convertMmToInches(mm), inches);
    // QCOMPARE compares doubles fuzzily, so converting those inch values back only has to land
    // within its tolerance of the millimetres.
    QCOMPARE(JLJackloomCommon::convertInchesToMm(inches), mm);
}

// Bytes are divided by 1024 while a larger unit is left, then printed with two decimals. 1048575
// bytes is 1023.999 KB and prints as "1024.00 KB", because the unit is chosen before rounding.
// 2^50 bytes stays in TB as "1024.00 TB", since there is no larger unit.
void TestJackloomCommon::fileHumanSize_data()
{
    QTest::addColumn<qlonglong>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << 0LL << QStringLiteral("0.00 bytes");
    QTest::newRow("1023") << 1023LL << QStringLiteral("1023.00 bytes");
    QTest::newRow("1024") << 1024LL << QStringLiteral("1.00 KB");
    QTest::newRow("1536") << 1536LL << QStringLiteral("1.50 KB");
    QTest::newRow("just under a megabyte") << 1048575LL << QStringLiteral("1024.00 KB");
    QTest::newRow("megabyte") << 1048576LL << QStringLiteral("1.00 MB");
    QTest::newRow("gigabyte") << 1073741824LL << QStringLiteral("1.00 GB");
    QTest::newRow("terabyte") << 1099511627776LL << QStringLiteral("1.00 TB");
    QTest::newRow("no unit after TB") << 1125899906842624LL << QStringLiteral("1024.00 TB");
}

void TestJackloomCommon::fileHumanSize()
{
    QFETCH(qlonglong, bytes);
    QFETCH(QString, expected);
    QCOMPARE(JLJackloomCommon::fileHumanSize(bytes), expected);
}

// The header fields are offsets into the whole string, and the header is always 97 characters: 13
// for "Version:0.9\r\n", then 20, 18, 24 and 22 for the four fields with their eight digits.
// "<html><body>\r\n" brings the start marker to 111. The marker and its line end add 23, so an
// eight-character fragment ends at 142. Its "\r\n" puts the end marker at 144, and the closing
// lines add 36 to reach 180.
void TestJackloomCommon::formatHtmlForClipboard_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<int>("startHtml");
    QTest::addColumn<int>("endHtml");
    QTest::addColumn<int>("startFragment");
    QTest::addColumn<int>("endFragment");
    QTest::newRow("eight ascii characters") << QStringLiteral("<b>x</b>") << 97 << 180 << 111 << 144;
    QTest::newRow("empty fragment") << QString() << 97 << 172 << 111 << 136;
    // Offsets count QString units: "ü" is one and the emoji is two, so this twelve-unit fragment
    // moves the end marker to 148.
    QTest::newRow("utf-16 units count") << QStringLiteral("<td>ü🎛</td>") << 97 << 184 << 111 << 148;
}

void TestJackloomCommon::formatHtmlForClipboard()
{
    QFETCH(QString, fragment);
    QFETCH(int, startHtml);
    QFETCH(int, endHtml);
    QFETCH(int, startFragment);
    QFETCH(int, endFragment);

    const QString framed = JLJackloomCommon::formatHtmlForClipboard(fragment);
    // Each offset is written as eight decimal digits padded with zeros, so the header length does
    // not change with the numbers.
    const auto header = [](int number) { return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')); };
    const QString expectedStart = QStringLiteral("Version:0.9\r\nStartHTML:") + header(startHtml)
        + QStringLiteral("\r\nEndHTML:") + header(endHtml) + QStringLiteral("\r\nStartFragment:")
        + header(startFragment) + QStringLiteral("\r\nEndFragment:") + header(endFragment)
        + QStringLiteral("\r\n<html><body>\r\n<!--StartFragment -->\r\n") + fragment
        + QStringLiteral("\r\n<!--EndFragment-->\r\n</body>\r\n</html>");
    QCOMPARE(framed, expectedStart);
    // EndHTML equals the string's length. Each start offset points at its tag or marker, not past
    // it.
    QCOMPARE(framed.size(), endHtml);
    QCOMPARE(framed.indexOf(QLatin1String("<html>")), startHtml);
    QCOMPARE(framed.indexOf(QLatin1String("<!--StartFragment -->")), startFragment);
    QCOMPARE(framed.indexOf(QLatin1String("<!--EndFragment-->")), endFragment);
}

// Only no pen, solid, dash and dot have their own CSS names; every other pen style in these rows
// comes out as "solid".
void TestJackloomCommon::getHtmlBorderStyleName_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no pen") << int(Qt::NoPen) << QStringLiteral("none");
    QTest::newRow("solid") << int(Qt::SolidLine) << QStringLiteral("solid");
    QTest::newRow("dash") << int(Qt::DashLine) << QStringLiteral("dashed");
    QTest::newRow("dot") << int(Qt::DotLine) << QStringLiteral("dotted");
    QTest::newRow("dash dot") << int(Qt::DashDotLine) << QStringLiteral("solid");
    QTest::newRow("dash dot dot") << int(Qt::DashDotDotLine) << QStringLiteral("solid");
    QTest::newRow("custom dash") << int(Qt::CustomDashLine) << QStringLiteral("solid");
}

void TestJackloomCommon::getHtmlBorderStyleName()
{
    QFETCH(int, style);
    QFETCH(QString, expected);
    QCOMPARE(JLJackloomCommon::getHtmlBorderStyleName(static_cast<Qt::PenStyle>(style)), expected);
}

// The view's minimum height fits at most ten items, plus 2. So 25 items of height 20 give 10 × 20
// + 2 = 202, 3 items give 62, and no items give 2.
void TestJackloomCommon::setQComboBoxItemsSize_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("minimumHeight");
    QTest::newRow("25 items, ten shown") << 25 << 20 << 202;
    QTest::newRow("3 items") << 3 << 20 << 62;
    QTest::newRow("exactly ten") << 10 << 30 << 302;
    QTest::newRow("no items") << 0 << 20 << 2;
}

void TestJackloomCommon::setQComboBoxItemsSize()
{
    QFETCH(int, items);
    QFETCH(int, itemHeight);
    QFETCH(int, minimumHeight);
    QComboBox box;
    for (int item = 0; item < items; ++item)
        box.addItem(QString::number(item));
    // Only the height drives the view's size, but every item gets this whole size as its size
    // hint.
    const QSize size(120, itemHeight);

    JLJackloomCommon::setQComboBoxItemsSize(&box, size);
    QCOMPARE(box.view()->minimumHeight(), minimumHeight);
    for (int item = 0; item < items; ++item)
        QCOMPARE(box.itemData(item, Qt::SizeHintRole).toSize(), size);
}

// The drop-down is pinned to one width: the icon width, plus the widest item text as the box's
// font measures it, plus 20.
void TestJackloomCommon::setQComboBoxViewSizeToFit()
{
    const QString widest = QStringLiteral("Bantam TT, 2 × 48, normalled");
    QComboBox box;
    box.addItems({QStringLiteral("A4"), widest, QStringLiteral("Letter")});
    JLJackloomCommon::setQComboBoxViewSizeToFit(&box);
    const int expected = box.iconSize().width() + QFontMetrics(box.font()).boundingRect(widest).width() + 20;
    QCOMPARE(box.view()->minimumWidth(), expected);
    QCOMPARE(box.view()->maximumWidth(), expected);

    // A box given its own QStringListModel keeps the view's maximum width as it was.
    QComboBox listBox;
    listBox.setModel(new QStringListModel({widest}, &listBox));
    const int maximumBefore = listBox.view()->maximumWidth();
    JLJackloomCommon::setQComboBoxViewSizeToFit(&listBox);
    QCOMPARE(listBox.view()->maximumWidth(), maximumBefore);
}

// The list holds 119 distinct ids. The first 32 are ids 0 to 31 in a fixed order, and from
// position 32 on each id equals its position, so together they cover ids 0 to 118 once each.
void TestJackloomCommon::standardPageSizes()
{
    const QList<QPageSize> sizes = JLJackloomCommon::standardPageSizes();
    QCOMPARE(sizes.size(), 119);
    QList<int> ids;
    for (const QPageSize &size : sizes)
        ids << int(size.id());

    const QList<int> leading = {7,  19, 0,  1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 14, 15,
                                24, 16, 17, 18, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 13};
    QCOMPARE(ids.mid(0, leading.size()), leading);
    QCOMPARE(sizes.first().id(), QPageSize::A4);
    QCOMPARE(sizes.at(5).id(), QPageSize::A0);
    for (int index = leading.size(); index < sizes.size(); ++index)
        QCOMPARE(ids.at(index), index);
    QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), 119);
}

// The rows cover local time, UTC and milliseconds. The last name holds a space, quotes, a dollar
// sign, brackets and a semicolon, all of which a shell would treat as syntax.
void TestJackloomCommon::setFileCreationDate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("when");
    QTest::newRow("local time") << QStringLiteral("template.dat") << QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    QTest::newRow("utc time") << QStringLiteral("utc.dat") << QDateTime(QDate(2019, 7, 31), QTime(23, 59, 58), Qt::UTC);
    QTest::newRow("milliseconds") << QStringLiteral("ms.dat") << QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5, 678));
    QTest::newRow("name a shell would split")
        << QStringLiteral("a b'c\"$(x);.dat") << QDateTime(QDate(2010, 12, 24), QTime(18, 0, 1));
}

void TestJackloomCommon::setFileCreationDate()
{
    QFETCH(QString, name);
    QFETCH(QDateTime, when);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    JLJackloomCommon::setFileCreationDate(path, when);
    // QDateTime equality compares instants, so the UTC row matches whatever zone the time is read
    // back in. The milliseconds row needs the stamp kept to the millisecond.
    QCOMPARE(QFileInfo(path).lastModified(), when);
    QCOMPARE(JLPlatform::fileTimeStamp(path), when);
    // A missing file gives an invalid time stamp.
    QVERIFY(!JLPlatform::fileTimeStamp(folder.filePath(QStringLiteral("missing.dat"))).isValid());
    // The folder must still hold only the file itself, so setting the date leaves no stray file
    // behind, whatever the name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {name});
}

void TestJackloomCommon::showInGraphicalShell()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("studio.jlpx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    UrlCatcher catcher;
    // Replacing the "file" handler catches what would otherwise go to the desktop opener.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "openUrl");
    JLJackloomCommon::showInGraphicalShell(path);
    JLJackloomCommon::showInGraphicalShell(folder.filePath(QStringLiteral("missing.jlpx")));
    // The handler is unset before catcher goes out of scope, so no later call reaches a destroyed
    // object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    const QString canonicalFolder = QFileInfo(folder.path()).canonicalFilePath();
    // Exactly one URL is expected: the folder holding the existing file, with its path in
    // canonical form. The missing file must open nothing.
    QCOMPARE(catcher.urls, QList<QUrl> {QUrl::fromLocalFile(canonicalFolder)});
}

// QTEST_MAIN is used rather than the GUI-less form, since the combo box tests build widgets.
QTEST_MAIN(TestJackloomCommon)
#include "tst_jackloomcommon.moc"
