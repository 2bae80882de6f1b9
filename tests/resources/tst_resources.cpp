// The compiled-in artwork: every socket face, icon and image the program names loads and draws,
// and the seven-segment fonts load.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// Resource prefix of the socket faces; each face is opened by joining this prefix and a bare name,
// so the faces are stored under their names with no extension.
const QString socketFolder = QStringLiteral(":/patchbay/sockets");

// Names of every socket face exactly as they appear in the folder. Three tests read this list:
// each name must draw, must use only plain SVG, and the folder must hold these names and nothing
// else, so a face that is added or renamed needs its entry here too.
const QStringList socketArtwork = {"BlankingPanel",
                                   "Generic",
                                   "Bantam",
                                   "TSJack",
                                   "TRSJack",
                                   "XLRMale",
                                   "XLRFemale",
                                   "Combo",
                                   "MiniJack",
                                   "Speakon",
                                   "Phono",
                                   "BindingPost",
                                   "XLR4Male",
                                   "XLR4Female",
                                   "XLR5Male",
                                   "XLR5Female",
                                   "XLR6Male",
                                   "XLR6Female",
                                   "XLR7Male",
                                   "XLR7Female",
                                   "MIDI",
                                   "BNC",
                                   "VGA",
                                   "SVideo",
                                   "HDMI",
                                   "F",
                                   "DisplayPort",
                                   "DVI",
                                   "D9",
                                   "RJ45",
                                   "etherCONRJ45",
                                   "USBA",
                                   "USBB",
                                   "USBC",
                                   "USB3A",
                                   "USB3B",
                                   "Firewire400",
                                   "Firewire800",
                                   "PS2",
                                   "FiberLC",
                                   "FiberSC",
                                   "FiberST",
                                   "Toslink",
                                   "opticalCONDUO",
                                   "opticalCONQUAD",
                                   "opticalCONMTP12",
                                   "opticalCONMTP24",
                                   "PowerCONInlet",
                                   "PowerCONOutlet",
                                   "PowerCON32AInlet",
                                   "PowerCON32AOutlet",
                                   "Lemo",
                                   "Tourine25",
                                   "Tourine37",
                                   "EDAC20",
                                   "EDAC38",
                                   "EDAC56",
                                   "EDAC90",
                                   "EDAC120",
                                   "GenericGrey"};

// Resource path and the size the picture is shown at where a widget shows it unscaled.
struct Picture
{
    // Qt resource path of the picture, also used as the name of its data row.
    const char *path;
    // Pixel size the loaded pixmap must have; a picture stored at any other size fails
    // picturesLoad.
    QSize naturalSize;
};

// Every icon and image checked by picturesLoad; entries whose path ends in White or Black also
// feed the colour test.
const Picture pictures[] = {
    {":/icons/application/JackloomDocument64x64", QSize(64, 64)},
    {":/icons/general/checkmarkWhite", QSize(12, 12)},
    {":/icons/general/radioWhite", QSize(12, 12)},
    {":/icons/general/rightArrowBlack", QSize(16, 16)},
    {":/icons/toolbar/about", QSize(32, 32)},
    {":/icons/toolbar/cheveronDown", QSize(32, 32)},
    {":/icons/toolbar/cheveronDownWhite", QSize(32, 32)},
    {":/icons/toolbar/cheveronUp", QSize(32, 32)},
    {":/icons/toolbar/cheveronUpWhite", QSize(32, 32)},
    {":/icons/toolbar/closeX", QSize(32, 32)},
    {":/icons/toolbar/closeXWhite", QSize(32, 32)},
    {":/icons/toolbar/duplicate", QSize(32, 32)},
    {":/icons/toolbar/ethernetSocket", QSize(32, 32)},
    {":/icons/toolbar/exit", QSize(32, 32)},
    {":/icons/toolbar/filePDF", QSize(32, 32)},
    {":/icons/toolbar/filePNG", QSize(32, 32)},
    {":/icons/toolbar/fileXLS", QSize(32, 32)},
    {":/icons/toolbar/menu", QSize(32, 32)},
    {":/icons/toolbar/menuWhite", QSize(32, 32)},
    {":/icons/toolbar/openProject", QSize(32, 32)},
    {":/icons/toolbar/page", QSize(80, 80)},
    {":/icons/toolbar/pageLandscape", QSize(80, 80)},
    {":/icons/toolbar/print", QSize(32, 32)},
    {":/icons/toolbar/rename", QSize(32, 32)},
    {":/icons/toolbar/settingsFaders", QSize(32, 32)},
    {":/icons/toolbar/splitButtonDown", QSize(16, 16)},
    {":/icons/toolbar/templates", QSize(32, 32)},
    {":/images/logoJackloom", QSize(395, 124)},
};

// Draws the whole SVG, scaled into an image of the given size, and returns it with straight rather
// than premultiplied alpha.
QImage renderTransparent(QSvgRenderer &renderer, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Pixels the drawing never touches must read as alpha 0, because callers count visible pixels
    // and test the corners; a new QImage holds undefined bytes until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Ends the painter before the conversion, so all drawing has reached the image.
    painter.end();
    // Straight alpha lets qAlpha and QColor read the real colour of a half-covered pixel; in
    // premultiplied form a white rim pixel at half alpha would read as mid grey.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels with any coverage at all, faint anti-aliased edges included; an image with nothing
// drawn gives 0.
int visiblePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return count;
}

// Lightness range of the clearly visible pixels, ignoring the anti-aliased rim.
QPair<int, int> solidLightness(const QImage &image)
{
    // Starts at opposite ends of the 0 to 255 range so the first opaque pixel sets both bounds;
    // with no fully opaque pixel the pair stays {255, 0}.
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only fully opaque pixels count, since rim pixels blend with the transparent
            // background and would pull the range towards grey.
            if (qAlpha(pixel) == 255) {
                const int lightness = QColor(pixel).lightness();
                darkest = qMin(darkest, lightness);
                lightest = qMax(lightest, lightness);
            }
        }
    }
    return {darkest, lightest};
}

} // namespace

// QtTest runs each private slot as a test; a slot of the same name plus _data supplies its rows,
// and init runs before each test function.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void socketArtworkDraws_data();
    void socketArtworkDraws();
    void socketArtworkStaysPlainSvg_data();
    void socketArtworkStaysPlainSvg();
    void socketFolderHoldsExactlyTheArtwork();

    void picturesLoad_data();
    void picturesLoad();
    void whiteAndBlackVariantsKeepTheirColour_data();
    void whiteAndBlackVariantsKeepTheirColour();

    void segmentFontsLoad_data();
    void segmentFontsLoad();
};

// Runs before each test function, so every test starts with this rule in force.
void TestResources::init()
{
    // The SVG module only warns about what it cannot draw; here that is a fault.
    QTest::failOnWarning(QRegularExpression(".*"));
}

void TestResources::socketArtworkDraws_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : socketArtwork) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestResources::socketArtworkDraws()
{
    QFETCH(QString, name);
    // Opens the face by its bare name under the socket folder.
    QSvgRenderer renderer(socketFolder + '/' + name);
    QVERIFY(renderer.isValid());
    // The label draws the artwork into a square hole, so anything but a square would be distorted.
    QCOMPARE(renderer.viewBoxF().width(), renderer.viewBoxF().height());

    // At 64 by 64 the corner pixels checked below are (0, 0) and (63, 63).
    const QImage image = renderTransparent(renderer, QSize(64, 64));
    // A fifth of the square is 4096 / 5 = 819 pixels in integer division, so at least 820 must
    // show.
    QVERIFY2(visiblePixels(image) > 64 * 64 / 5, "the face covers too little of its square");
    // Both corners must stay clear, so no face fills its square right into the corners.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(63, 63)), 0);
}

void TestResources::socketArtworkStaysPlainSvg_data()
{
    // Reuses the same rows, one per face name.
    socketArtworkDraws_data();
}

void TestResources::socketArtworkStaysPlainSvg()
{
    QFETCH(QString, name);
    QFile file(socketFolder + '/' + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Style sheets, filters, text and linked files are either ignored by the renderer or differ per machine.
    for (const char *token : {"<style", "class=", "<filter", "<text", "<image", "href", "opacity", "Gradient"}) {
        // Plain substring search over the raw bytes, so "href" also catches xlink:href, "opacity"
        // catches fill-opacity and stroke-opacity, and "Gradient" catches linear and radial
        // gradients; the failing token is the message.
        QVERIFY2(!text.contains(token), token);
    }
}

void TestResources::socketFolderHoldsExactlyTheArtwork()
{
    // Lists files only, with no name filter, so any stray file in the folder shows up as a
    // difference.
    QStringList present = QDir(socketFolder).entryList(QDir::Files);
    QStringList expected = socketArtwork;
    // Sorting both sides makes only the set of names matter, not the order of socketArtwork.
    present.sort();
    expected.sort();
    QCOMPARE(present, expected);
}

void TestResources::picturesLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("naturalSize");
    for (const Picture &picture : pictures) {
        // The row name is the path itself, so a failure report names the resource.
        QTest::newRow(picture.path) << QString::fromLatin1(picture.path) << picture.naturalSize;
    }
}

void TestResources::picturesLoad()
{
    QFETCH(QString, path);
    QFETCH(QSize, naturalSize);

    // Loading straight from the path gives the picture at its stored size, which must equal the
    // size a widget shows unscaled.
    const QPixmap pixmap(path);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), naturalSize);
    // Converted to straight ARGB32 so visiblePixels reads alpha the same way whatever format the
    // pixmap arrived in.
    QVERIFY(visiblePixels(pixmap.toImage().convertToFormat(QImage::Format_ARGB32)) > 0);

    const QIcon icon(path);
    QVERIFY(!icon.isNull());
    // An icon of a missing file is not null either, so draw it.
    const QPixmap small = icon.pixmap(QSize(16, 16));
    // The icon must produce a real pixmap at the small size, not just exist.
    QVERIFY(!small.isNull());
    QVERIFY(visiblePixels(small.toImage().convertToFormat(QImage::Format_ARGB32)) > 0);
}

void TestResources::whiteAndBlackVariantsKeepTheirColour_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("white");
    // Picks pictures by the suffix of their path; the bool column is true for White and false for
    // Black.
    for (const Picture &picture : pictures) {
        const QString path = QString::fromLatin1(picture.path);
        if (path.endsWith("White") || path.endsWith("Black")) {
            QTest::newRow(picture.path) << path << path.endsWith("White");
        }
    }
}

void TestResources::whiteAndBlackVariantsKeepTheirColour()
{
    QFETCH(QString, path);
    QFETCH(bool, white);
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    // Drawn through QSvgRenderer, so each variant must be an SVG, and any warning it raises fails
    // the test through init.
    const QImage image = renderTransparent(renderer, QSize(64, 64));
    QVERIFY(visiblePixels(image) > 0);
    // Example: a white icon with one opaque grey pixel of lightness 200 gives darkest 200 and
    // fails, while its anti-aliased rim is skipped.
    const auto [darkest, lightest] = solidLightness(image);
    if (white) {
        // White: every fully opaque pixel has lightness 255.
        QCOMPARE(darkest, 255);
    } else {
        // Black: every fully opaque pixel has lightness 0.
        QCOMPARE(lightest, 0);
    }
}

void TestResources::segmentFontsLoad_data()
{
    QTest::addColumn<QString>("path");
    // Each row names a font resource; the row name is its file name.
    QTest::newRow("DSEG7Bold") << ":/fonts/DSEG7Bold";
    QTest::newRow("DSEG7MiniLight") << ":/fonts/DSEG7MiniLight";
    QTest::newRow("DSEG7Regular") << ":/fonts/DSEG7Regular";
}

void TestResources::segmentFontsLoad()
{
    QFETCH(QString, path);
    // Registers the font for this process; -1 means Qt could not read the resource as a font.
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id != -1);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    QVERIFY(!families.isEmpty());
    // Checks the family the font declares rather than the resource name, so a wrong font stored
    // under the right name still fails.
    QVERIFY(families.first().startsWith("DSEG7"));
}

// QTEST_MAIN creates the application object before any test runs; pixmaps, icons and application
// fonts need one.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
