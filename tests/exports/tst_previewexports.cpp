// The preview window's three exports driven through its tool buttons, the save dialog filled in by the
// test; what they write is read back with independent tools (PNG header bytes, pdfinfo, pdftotext,
// pdftoppm, openpyxl).
#include "dialogprojectpreview.h"
#include "jljackloomproject.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayproperties.h"
#include "jltestfiledialogdriver.h"
#include "jltestisolatedhome.h"
#include "jltestmessageboxanswerer.h"
#include "jltestpathanswerer.h"
#include "jltestsupport.h"
#include "xlsxreadback.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDirIterator>
#include <QGraphicsView>
#include <QImageWriter>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so one point is about 0.3528 mm; 72 pt gives 25.4 mm.
const double mmPerPoint = 25.4 / 72.0;

// Answers the window's request for a path with a chosen one (an empty path cancels) and closes every
// message box after it; once the export has run, collect() says what was asked and what each box showed.
class DialogDriver
{
public:
    // The path answerer replies with path to each path request, and the box answerer presses Yes
    // on each message box, for as long as the driver exists.
    explicit DialogDriver(const QString &path)
        : m_paths(path)
        , m_boxes(QMessageBox::Yes)
    { }

    // Reads the last path request. Its filter is split at Qt's ";;" separator, so "A (*.a);;B
    // (*.b)" gives two entries.
    void collect()
    {
        caption = m_paths.last().caption;
        filters = m_paths.last().filter.split(QStringLiteral(";;"));
        for (int i = 0; i < m_boxes.count(); ++i)
            boxes << m_boxes.titles.at(i) + QStringLiteral(": ") + m_boxes.texts.at(i);
    }

    QString caption;
    QStringList filters;
    QStringList boxes; // "title: text"

private:
    JLTest::PathAnswerer m_paths;
    JLTest::MessageBoxAnswerer m_boxes;
};

// One grid cell to set before the window is built: which grid, where, and what to change.
struct CellSetup
{
    QString grid; // "main", "top", "bottom", "left", "right"
    int row = 0;
    int column = 0;
    // Applied to the cell after the patchbay is made and before the window is built.
    std::function<void(JLPatchbayCell &)> change;
};

// One patchbay, by default 1 row of 4 socket columns, each 10 mm wide. Tests fill it in
// declaration order: name, rows, columns, columnWidth, padLeft, padRight, cells, borders.
struct BaySetup
{
    QString name;
    int rows = 1;
    int columns = 4;
    float columnWidth = 10.0f;
    double padLeft = 0.0;
    double padRight = 0.0;
    QList<CellSetup> cells;
    // Applied to the main grid only, after the cells; it may be left empty.
    std::function<void(JLPatchbayData &)> borders;
};

// Any name not listed below, "main" included, selects the main grid.
JLPatchbayData *gridNamed(JLPatchbayProperties &properties, const QString &name)
{
    if (name == QLatin1String("top"))
        return properties.notesTopData;
    if (name == QLatin1String("bottom"))
        return properties.notesBottomData;
    if (name == QLatin1String("left"))
        return properties.notesLeftData;
    if (name == QLatin1String("right"))
        return properties.notesRightData;
    return properties.patchbayData;
}

// A cell change that sets only the cell's value.
CellSetup text(const QString &grid, int row, int column, const QString &value)
{
    return {grid, row, column, [value](JLPatchbayCell &cell) { cell.value = value; }};
}

// In the order png, jpg, bmp, gif, which imageFormats_data picks by index.
QList<QByteArray> fileSignatures()
{
    return {QByteArray("\x89PNG"), QByteArray("\xFF\xD8\xFF"), QByteArray("BM"), QByteArray("GIF8")};
}

// Returns a null array when the file cannot be opened, so a missing file equals the null "before"
// of imageFailures.
QByteArray fileStart(const QString &path, int length)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(length) : QByteArray();
}

// Width and height from the PNG header: bytes 16 to 23, big-endian.
QSize pngHeaderSize(const QString &path)
{
    // The width and height fields end at byte 24; a shorter file gives an invalid size.
    const QByteArray header = fileStart(path, 24);
    if (header.size() < 24)
        return {};
    // Four bytes read big-endian: 00 00 01 90 gives 400.
    const auto number = [&header](int at) {
        return int(quint8(header[at]) << 24 | quint8(header[at + 1]) << 16 | quint8(header[at + 2]) << 8
                   | quint8(header[at + 3]));
    };
    return QSize(number(16), number(20));
}

// Parses pdfinfo's "Pages:" and "Page size: W x H pts" lines; a page of 595.28 pts is about 210
// mm. Missing lines parse as 0.
QSizeF pdfPageSizeMM(const QString &path, int *pages)
{
    bool ok = false;
    const QString info = QString::fromUtf8(JLTest::runProgram(QStringLiteral("pdfinfo"), {path}, {}, &ok));
    *pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) * mmPerPoint;
}

// pdftotext -bbox prints each word with its box in points ("-" sends the output to stdout); the
// centre is the mean of min and max. A word found twice keeps its last position.
QHash<QString, QPointF> pdfWordCentresMM(const QString &path)
{
    bool ok = false;
    const QString html = QString::fromUtf8(
        JLTest::runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}, {}, &ok));
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QHash<QString, QPointF> centres;
    for (const QRegularExpressionMatch &m : word.globalMatch(html)) {
        const QPointF centre((m.captured(1).toDouble() + m.captured(3).toDouble()) / 2.0,
                             (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2.0);
        centres.insert(m.captured(5), centre * mmPerPoint);
    }
    return centres;
}

// The box around every dark pixel, in pixels.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Pixels to millimetres: at 96 dpi one pixel is 25.4/96 ≈ 0.2646 mm, so 378 pixels are about 100
// mm.
QRectF scaled(const QRect &box, double mmPerPixel)
{
    return QRectF(box.x() * mmPerPixel, box.y() * mmPerPixel, box.width() * mmPerPixel, box.height() * mmPerPixel);
}

// The PDF's first page rasterised by poppler at ten dots per millimetre.
QRectF pdfInkBoxMM(const QString &pdf, const QString &folder)
{
    const QString stem = folder + QStringLiteral("/raster");
    bool ok = false;
    JLTest::runProgram(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                        QStringLiteral("-singlefile"), pdf, stem},
                       {}, &ok);
    const QImage image(stem + QStringLiteral(".pgm"));
    return ok && !image.isNull() ? scaled(inkBox(image), 0.1) : QRectF();
}

// Walks subfolders and includes hidden files; sorted, so two listings compare equal whatever the
// traversal order.
QStringList filesUnder(const QStringList &folders)
{
    QStringList files;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

// A missing coordinate or value gives an empty string, because an absent JSON value converts to
// "".
QString cellText(const QJsonObject &cells, const QString &coordinate)
{
    return cells.value(coordinate).toObject().value(QStringLiteral("value")).toString();
}

// Empty when the side has no border or no style.
QString borderStyle(const QJsonObject &cells, const QString &coordinate, const QString &side)
{
    return cells.value(coordinate).toObject().value(side).toObject().value(QStringLiteral("style")).toString();
}

} // namespace

// Needed so QList<CellSetup> can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<CellSetup>)

class TestPreviewExports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after each test row. The driver goes before the window whose dialogs it answered, and
    // the flush deletes any objects scheduled with deleteLater before the next row starts.
    void cleanup();

    // Image
    void imageFormats_data();
    void imageFormats();
    void imageFailures_data();
    void imageFailures();
    void studioPngKeepsEveryPixel();
    void saveDialogReplacesChosenFile();

    // PDF
    void pdfAtTrueSize();
    void pdfFailures_data();
    void pdfFailures();

    // Workbook
    void cancelledDialogsWriteNothing();
    void workbookSheetNames();
    void workbookWithoutTicks();
    void workbookLayout_data();
    void workbookLayout();
    void workbookCells();
    void workbookBadMerges_data();
    void workbookBadMerges();
    void workbookSaveFailure();

private:
    DialogProjectPreview *openWindow(const QList<BaySetup> &bays);
    DialogDriver *exportWith(const QString &button, const QString &path);
    // The scene rectangle of the window's first graphics view; image exports are expected to match
    // its size.
    QRectF sceneRect() const;
    double screenDpi() const;
    // Each test row writes into its own folder.
    QString outputPath(const QString &name) const;

    JLTest::IsolatedHome m_home;
    // Kept for the whole run; outputPath gives each row its own folder inside it.
    QTemporaryDir m_output;
    JLJackloomSettings *m_settings = nullptr;
    std::unique_ptr<DialogProjectPreview> m_window;
    std::unique_ptr<DialogDriver> m_driver;
};

void TestPreviewExports::initTestCase()
{
    QVERIFY(m_home.isValid() && m_output.isValid());
    // File dialogs then use Qt's own widgets, which FileDialogDriver can find and fill in.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The full edition: the window then starts no update check.
    m_settings = m_home.makeSettings(QStringLiteral("test"), false, JLTest::IsolatedHome::Server::None);
}

void TestPreviewExports::cleanup()
{
    m_driver.reset();
    m_window.reset();
    // Deletes objects queued with deleteLater now, instead of at some later event-loop pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The project becomes the window's child, so it goes with the window.
DialogProjectPreview *TestPreviewExports::openWindow(const QList<BaySetup> &bays)
{
    auto *project = new JLJackloomProject(m_settings);
    for (const BaySetup &setup : bays) {
        auto *properties = new JLPatchbayProperties;
        properties->patchName = setup.name;
        // Every bay is a Jack type with one split per row and only socket columns of the chosen
        // width.
        properties->patchType = QStringLiteral("Jack");
        properties->rowsCount = setup.rows;
        properties->rowSplitInto = 1;
        properties->holesPerRow = setup.columns;
        for (int column = 0; column < setup.columns; ++column) {
            JLPatchbayLayoutColumnDetails details;
            details.type = JLPatchbayLayoutColumnType::Socket;
            details.width = setup.columnWidth;
            properties->layoutDetails.append(details);
        }
        properties->mmLabelStripPadLeft = setup.padLeft;
        properties->mmLabelStripPadRight = setup.padRight;
        // The label hole width equals the column width, so ten 10 mm columns put the first and
        // last label centres 9 × 10 = 90 mm apart (see pdfAtTrueSize).
        properties->mmLabelHoleWidth = setup.columnWidth;
        properties->mmLabelHoleHeight = 10.0;
        properties->mmFromLabelStripToHole = 2.0;
        properties->mmHoleDiameter = 6.0;
        properties->labelFontName = QStringLiteral("Carlito");
        properties->labelFontSize = 8;
        properties->holeFontSize = 8;
        auto *patchbay = new JLPatchbay(m_settings, properties);
        // Each cell is reached through gridNamed on the properties and indexed [row][column].
        for (const CellSetup &cell : setup.cells)
            cell.change(*gridNamed(*properties, cell.grid)->cells[cell.row][cell.column]);
        if (setup.borders)
            setup.borders(*properties->patchbayData);
        project->patchbayAdd(patchbay, -1);
    }
    m_window = std::make_unique<DialogProjectPreview>(m_settings, project, 0, nullptr);
    // The window becomes the project's parent, so resetting m_window also deletes the project.
    project->setParent(m_window.get());
    return m_window.get();
}

// Clicks an export button; the driver answers its save dialog with path and closes the boxes after it.
DialogDriver *TestPreviewExports::exportWith(const QString &button, const QString &path)
{
    // The old driver goes first: it puts the file dialog back when it goes.
    m_driver.reset();
    // The driver exists before the click, so it answers the dialogs the export opens.
    m_driver = std::make_unique<DialogDriver>(path);
    auto *tool = m_window->findChild<QToolButton *>(button);
    // QVERIFY cannot be used in a function that returns a value, so a missing button stops the run
    // with qFatal.
    if (!tool)
        qFatal("no button %s", qPrintable(button));
    tool->click();
    // Called right after click, so the export and its dialogs are expected to have finished by the
    // time click returns.
    m_driver->collect();
    return m_driver.get();
}

QString TestPreviewExports::outputPath(const QString &name) const
{
    // The folder is the test name, a dash and the data tag with spaces as underscores, e.g.
    // "imageFormats-PNG_as_typed".
    const QString folder = m_output.filePath(QString::fromUtf8(QTest::currentTestFunction()) + QLatin1Char('-')
                                             + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_'));
    // Only this folder is created, so names such as "missing/preview.png" point into a folder that
    // does not exist.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QRectF TestPreviewExports::sceneRect() const
{
    return m_window->findChild<QGraphicsView *>()->sceneRect();
}

double TestPreviewExports::screenDpi() const
{
    return m_window->screen()->logicalDotsPerInch();
}

void TestPreviewExports::imageFormats_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("signature");

    QTest::newRow("png") << QStringLiteral("png") << fileSignatures().at(0);
    QTest::newRow("jpg") << QStringLiteral("jpg") << fileSignatures().at(1);
    QTest::newRow("bmp") << QStringLiteral("bmp") << fileSignatures().at(2);
    // An upper-case suffix must still produce a PNG file.
    QTest::newRow("PNG as typed") << QStringLiteral("PNG") << fileSignatures().at(0);
    if (QImageWriter::supportedImageFormats().contains("gif"))
        QTest::newRow("gif") << QStringLiteral("gif") << fileSignatures().at(3);
}

void TestPreviewExports::imageFormats()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, signature);

    // A single text cell, so the image holds something to draw.
    openWindow({{QStringLiteral("Main"), 1, 4, 10.0f, 0.0, 0.0, {text(QStringLiteral("main"), 0, 0, "A")}, {}}});
    const QString path = outputPath(QStringLiteral("preview.") + suffix);
    DialogDriver *driver = exportWith(QStringLiteral("toolButtonExportImage"), path);

    QCOMPARE(driver->caption, QStringLiteral("Save to Image..."));
    const QString gif = QImageWriter::supportedImageFormats().contains("gif") ? QStringLiteral(" *.gif") : QString();
    // With gif support the filter reads "Image File (*.png *.jpg *.gif *.bmp)".
    QCOMPARE(driver->filters, QStringList {QStringLiteral("Image File (*.png *.jpg%1 *.bmp)").arg(gif)});
    QCOMPARE(driver->boxes, QStringList());
    QCOMPARE(fileStart(path, signature.size()), signature);
    const QImage image(path);
    // One image pixel per scene unit.
    QCOMPARE(image.size(), sceneRect().toRect().size());
    // The corner pixel is near white and opaque, even for PNG, which could store transparency.
    QVERIFY(qGray(image.pixel(0, 0)) > 250 && qAlpha(image.pixel(0, 0)) == 255);
    if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        QCOMPARE(pngHeaderSize(path), sceneRect().toRect().size());
    QFile::remove(path);
}

// The example studio as the preview draws it at 96 dpi. The reference image was drawn before the
// painting was made to skip repeated work, so every pixel must still be the same; and the PNG is
// written compressed (quality 100 would store it raw), far smaller for the same pixels.
void TestPreviewExports::studioPngKeepsEveryPixel()
{
    const QString studio = QStringLiteral(JL_EXAMPLES_BUILD_DIR "/studio.jlpx");
    QVERIFY(QFileInfo::exists(studio));
    // A window with no project, then loaded from the file.
    m_window = std::make_unique<DialogProjectPreview>(m_settings, nullptr, 0, nullptr);
    m_window->openProject(studio);
    // The reference image was drawn at 96 dpi; on any other dpi the pixel comparison below would
    // be meaningless, so the test stops here.
    QCOMPARE(screenDpi(), 96.0);
    const QString path = outputPath(QStringLiteral("studio.png"));
    exportWith(QStringLiteral("toolButtonExportImage"), path);
    QCOMPARE(m_driver->boxes, QStringList());

    // Both images are converted to ARGB32, so pixel values are compared, not storage formats.
    const QImage exported = QImage(path).convertToFormat(QImage::Format_ARGB32);
    const QImage reference = QImage(JLTest::dataPath(QStringLiteral("render/studio-preview-96dpi.png")))
                                 .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!reference.isNull());
    QCOMPARE(exported.size(), reference.size());
    QVERIFY2(exported == reference, "the preview draws other pixels than before");

    QBuffer raw;
    raw.open(QIODevice::WriteOnly);
    QImageWriter uncompressed(&raw, "png");
    uncompressed.setQuality(100);
    QVERIFY(uncompressed.write(exported));
    // The written file must be under a fifth of the raw encoding: with 1,000,000 raw bytes, under
    // 200,000.
    QVERIFY2(QFileInfo(path).size() * 5 < raw.size(),
             qPrintable(QStringLiteral("%1 bytes written, %2 raw").arg(QFileInfo(path).size()).arg(raw.size())));
}

// The one export through Qt's own save dialog: its caption, folder and filter, the path typed into it,
// and its question before replacing a file, answered Yes.
void TestPreviewExports::saveDialogReplacesChosenFile()
{
    openWindow({{QStringLiteral("Main"), 1, 4, 10.0f, 0.0, 0.0, {text(QStringLiteral("main"), 0, 0, "A")}, {}}});
    const QString path = outputPath(QStringLiteral("chosen.png"));
    // A 3-byte file already at the path, so the dialog must ask before replacing it.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    // Without a DialogDriver no path answerer is installed, so the window's real Qt file dialog
    // opens and FileDialogDriver types the path into it.
    JLTest::MessageBoxAnswerer boxes(QMessageBox::Yes);
    JLTest::FileDialogDriver dialog(path);
    m_window->findChild<QToolButton *>(QStringLiteral("toolButtonExportImage"))->click();

    QVERIFY2(dialog.opened(), "no file dialog opened");
    QVERIFY2(dialog.failure().isEmpty(), qPrintable(dialog.failure()));
    QCOMPARE(dialog.caption, QStringLiteral("Save to Image..."));
    // The dialog is expected to open in the settings' documents folder.
    QCOMPARE(dialog.directory, QDir(m_settings->folderDocuments()).absolutePath());
    const QString gif = QImageWriter::supportedImageFormats().contains("gif") ? QStringLiteral(" *.gif") : QString();
    QCOMPARE(dialog.filters, QStringList {QStringLiteral("Image File (*.png *.jpg%1 *.bmp)").arg(gif)});
    // The one box expected is the file dialog's own question about the existing file.
    QCOMPARE(dialog.boxes.size(), 1);
    QVERIFY2(dialog.boxes.first().contains(QStringLiteral("already exists")), qPrintable(dialog.boxes.first()));
    QCOMPARE(boxes.count(), 1);
    // The file now starts with the PNG signature, so the 3-byte file was replaced.
    QCOMPARE(fileStart(path, 4), fileSignatures().at(0));
}

// Columns: whether a project is open, the file name and the start of the box text.
// Columns: whether a project is open, the file name and what the file held before (null: no file).
void TestPreviewExports::imageFailures_data()
{
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("before");

    // No suffix and an unknown suffix leave no format to write; the "keep me" file must survive
    // untouched; the missing folder makes the write fail; the empty preview has no project.
    QTest::newRow("no suffix") << true << QStringLiteral("preview") << QByteArray();
    QTest::newRow("unknown suffix") << true << QStringLiteral("preview.txt") << QByteArray();
    QTest::newRow("unknown suffix, file kept") << true << QStringLiteral("notes.txt") << QByteArray("keep me");
    QTest::newRow("missing folder") << true << QStringLiteral("missing/preview.png") << QByteArray();
    QTest::newRow("empty preview") << false << QStringLiteral("empty.png") << QByteArray();
}

void TestPreviewExports::imageFailures()
{
    QFETCH(bool, withProject);
    QFETCH(QString, name);
    QFETCH(QByteArray, before);

    if (withProject)
        openWindow({{QStringLiteral("Main"), 1, 4, 10.0f, 0.0, 0.0, {}, {}}});
    else
        m_window = std::make_unique<DialogProjectPreview>(m_settings, nullptr, 0, nullptr);
    const QString path = outputPath(name);
    // A null "before" means no file is created in advance; "keep me" is a non-null array.
    if (!before.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    }
    DialogDriver *driver = exportWith(QStringLiteral("toolButtonExportImage"), path);

    // Only boxes titled Error are counted, and there must be exactly one.
    const QStringList errors = driver->boxes.filter(QRegularExpression(QStringLiteral("^Error: ")));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(QStringLiteral("Error: Could not save")), qPrintable(errors.first()));
    // Reads up to 100 bytes: "keep me" (7 bytes) must still be there, or the result is null when
    // no file may exist.
    QCOMPARE(fileStart(path, 100), before);
    QCOMPARE(QFile::exists(path), !before.isNull());
}

// A strip of ten 10 mm columns: its first and last labels lie 90 mm apart on paper, the page is the
// scene at true size, and the page shows what the image export shows, in the same place.
void TestPreviewExports::pdfAtTrueSize()
{
    // One row of ten 10 mm columns, with "L" in column 0 and "R" in column 9.
    openWindow({{QStringLiteral("Main"),
                 1,
                 10,
                 10.0f,
                 0.0,
                 0.0,
                 {text(QStringLiteral("main"), 0, 0, "L"), text(QStringLiteral("main"), 0, 9, "R")},
                 {}}});
    const QString pdf = outputPath(QStringLiteral("strip.pdf"));
    DialogDriver *driver = exportWith(QStringLiteral("toolButtonExportPDF"), pdf);
    QCOMPARE(driver->caption, QStringLiteral("Save to PDF..."));
    QCOMPARE(driver->filters, QStringList {QStringLiteral("PDF File (*.pdf)")});
    QCOMPARE(driver->boxes, QStringList());

    int pages = 0;
    const QSizeF page = pdfPageSizeMM(pdf, &pages);
    QCOMPARE(pages, 1);
    // Scene pixels converted to millimetres at the screen dpi; at 96 dpi 378 pixels are 100 mm.
    // Each side may differ by under 0.25 mm.
    const QSizeF scene = sceneRect().size() * 25.4 / screenDpi();
    QVERIFY2(qAbs(page.width() - scene.width()) < 0.25 && qAbs(page.height() - scene.height()) < 0.25,
             qPrintable(QStringLiteral("page %1 x %2 mm, scene %3 x %4 mm")
                            .arg(page.width())
                            .arg(page.height())
                            .arg(scene.width())
                            .arg(scene.height())));

    const QHash<QString, QPointF> words = pdfWordCentresMM(pdf);
    QVERIFY2(words.contains(QStringLiteral("L")) && words.contains(QStringLiteral("R")),
             qPrintable(QStringList(words.keys()).join(u',')));
    // Nine columns of 10 mm separate the two centres, so they must lie 90 mm apart within 0.2 mm.
    QVERIFY2(qAbs(words.value(QStringLiteral("R")).x() - words.value(QStringLiteral("L")).x() - 90.0) < 0.2,
             qPrintable(QString::number(words.value(QStringLiteral("R")).x() - words.value(QStringLiteral("L")).x())));

    const QString png = outputPath(QStringLiteral("strip.png"));
    // The same preview exported as an image, to compare where the ink lies.
    exportWith(QStringLiteral("toolButtonExportImage"), png);
    // Image ink converted at the screen dpi, PDF ink at 0.1 mm per pixel; both end up in
    // millimetres.
    const QRectF imageInk = scaled(inkBox(QImage(png)), 25.4 / screenDpi());
    const QRectF pdfInk = pdfInkBoxMM(pdf, QFileInfo(pdf).path());
    QVERIFY2(!imageInk.isEmpty() && imageInk.left() > 1.0, "the image shows the guides inside its frame");
    // Each of the four edges must agree within 0.4 mm.
    const QList<double> differences {pdfInk.left() - imageInk.left(), pdfInk.top() - imageInk.top(),
                                     pdfInk.right() - imageInk.right(), pdfInk.bottom() - imageInk.bottom()};
    for (const double difference : differences)
        QVERIFY2(qAbs(difference) < 0.4,
                 qPrintable(QStringLiteral("ink pdf (%1, %2, %3, %4) image (%5, %6, %7, %8)")
                                .arg(pdfInk.left())
                                .arg(pdfInk.top())
                                .arg(pdfInk.right())
                                .arg(pdfInk.bottom())
                                .arg(imageInk.left())
                                .arg(imageInk.top())
                                .arg(imageInk.right())
                                .arg(imageInk.bottom())));
}

void TestPreviewExports::pdfFailures_data()
{
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<QString>("name");

    QTest::newRow("missing folder") << true << QStringLiteral("missing/strip.pdf");
    QTest::newRow("empty preview") << false << QStringLiteral("empty.pdf");
}

void TestPreviewExports::pdfFailures()
{
    QFETCH(bool, withProject);
    QFETCH(QString, name);

    if (withProject)
        openWindow({{QStringLiteral("Main"), 1, 4, 10.0f, 0.0, 0.0, {}, {}}});
    else
        m_window = std::make_unique<DialogProjectPreview>(m_settings, nullptr, 0, nullptr);
    const QString path = outputPath(name);
    DialogDriver *driver = exportWith(QStringLiteral("toolButtonExportPDF"), path);

    // Exactly this one box, and no file is created.
    QCOMPARE(driver->boxes, QStringList {QStringLiteral("Error: Error exporting to PDF.")});
    QVERIFY(!QFile::exists(path));
}

void TestPreviewExports::cancelledDialogsWriteNothing()
{
    openWindow({{QStringLiteral("Main"), 1, 4, 10.0f, 0.0, 0.0, {}, {}}});
    const QStringList before = filesUnder({m_home.path(), m_output.path(), QDir::currentPath()});
    for (const QString &button : {QStringLiteral("toolButtonExportImage"), QStringLiteral("toolButtonExportPDF"),
                                  QStringLiteral("toolButtonExportExcel")}) {
        // An empty path cancels each save dialog; a non-empty caption shows the dialog was still
        // requested.
        DialogDriver *driver = exportWith(button, QString());
        QVERIFY(!driver->caption.isEmpty());
        QCOMPARE(driver->boxes, QStringList());
    }
    // No file appeared or disappeared in the test home, the output folder or the working folder.
    QCOMPARE(filesUnder({m_home.path(), m_output.path(), QDir::currentPath()}), before);
}

// Forbidden characters become "_" (a run of them one "_"), long names are shortened, unticked
// patchbays get no sheet.
void TestPreviewExports::workbookSheetNames()
{
    // "Main: A/B" becomes "1 - Main_ A_B". The long name is cut to 31 characters in all, prefix
    // included. The run "?*\:," becomes a single "_", giving "5 - What_Now".
    openWindow({{QStringLiteral("Main: A/B"), 1, 2, 10.0f, 0.0, 0.0, {}, {}},
                {QStringLiteral("Rack [x]"), 1, 2, 10.0f, 0.0, 0.0, {}, {}},
                {QStringLiteral("Unticked"), 1, 2, 10.0f, 0.0, 0.0, {}, {}},
                {QStringLiteral("A patchbay with a rather long name"), 1, 2, 10.0f, 0.0, 0.0, {}, {}},
                {QStringLiteral("What?*\\:,Now"), 1, 2, 10.0f, 0.0, 0.0, {}, {}}});
    // Unticks the third bay; numbering keeps project positions, so the sheets skip 3.
    m_window->findChild<QListWidget *>(QStringLiteral("listWidgetPatchbays"))->item(2)->setCheckState(Qt::Unchecked);
    const QString path = outputPath(QStringLiteral("names.xlsx"));
    DialogDriver *driver = exportWith(QStringLiteral("toolButtonExportExcel"), path);
    QCOMPARE(driver->caption, QStringLiteral("Save to Excel..."));
    QCOMPARE(driver->filters, QStringList {QStringLiteral("Excel File (*.xlsx)")});
    QCOMPARE(driver->boxes, QStringList());

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    QCOMPARE(workbook.sheetNames(),
             (QStringList {QStringLiteral("1 - Main_ A_B"), QStringLiteral("2 - Rack _x_"),
                           QStringLiteral("4 - A patchbay with a rather lo"), QStringLiteral("5 - What_Now")}));
}

// Nothing ticked (or no project): the file holds only the format's one obligatory, empty sheet.
void TestPreviewExports::workbookWithoutTicks()
{
    openWindow({{QStringLiteral("Main"), 1, 2, 10.0f, 0.0, 0.0, {text(QStringLiteral("main"), 0, 0, "x")}, {}}});
    m_window->findChild<QListWidget *>(QStringLiteral("listWidgetPatchbays"))->item(0)->setCheckState(Qt::Unchecked);
    const QString path = outputPath(QStringLiteral("unticked.xlsx"));
    QCOMPARE(exportWith(QStringLiteral("toolButtonExportExcel"), path)->boxes, QStringList());

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    // One sheet named "Sheet1", holding no cells.
    QCOMPARE(workbook.sheetNames(), QStringList {QStringLiteral("Sheet1")});
    QCOMPARE(workbook.cells(QStringLiteral("Sheet1")), QJsonObject());
}

// Columns: whether notes are shown, and the text expected at each sheet cell (no other text anywhere).
// The patchbay has two rows of sockets (main grid of three rows), three columns and both notes columns.
void TestPreviewExports::workbookLayout_data()
{
    QTest::addColumn<bool>("showNotes");
    QTest::addColumn<QVariantMap>("expected");

    // With notes the top notes start at row 2 and the main grid at C5: main row r is sheet row 5 +
    // r, left notes in column B, right notes in F, bottom notes from row 9, with one blank row
    // between blocks. Without notes the main grid starts at C2.
    QTest::newRow("notes shown") << true << QVariantMap {{"C2", "T00"}, {"E3", "T12"}, {"B5", "L0"},  {"C5", "M00"},
                                                         {"E7", "M22"}, {"F7", "R2"},  {"C9", "B00"}, {"E10", "B12"}};
    QTest::newRow("notes hidden") << false << QVariantMap {{"B2", "L0"}, {"C2", "M00"}, {"E4", "M22"}, {"F4", "R2"}};
}

void TestPreviewExports::workbookLayout()
{
    QFETCH(bool, showNotes);
    QFETCH(QVariantMap, expected);

    const QString main = QStringLiteral("main");
    openWindow({{QStringLiteral("Layout"),
                 2,
                 3,
                 10.0f,
                 5.0,
                 5.0,
                 {text(QStringLiteral("top"), 0, 0, "T00"), text(QStringLiteral("top"), 1, 2, "T12"),
                  text(QStringLiteral("left"), 0, 0, "L0"), text(main, 0, 0, "M00"), text(main, 2, 2, "M22"),
                  text(QStringLiteral("right"), 2, 0, "R2"), text(QStringLiteral("bottom"), 0, 0, "B00"),
                  text(QStringLiteral("bottom"), 1, 2, "B12")},
                 {}}});
    auto *notes = m_window->findChild<QCheckBox *>(QStringLiteral("checkBoxShowNotes"));
    // Clicked only when the state differs, so the checkbox's own handler runs as it would for a
    // user.
    if (notes->isChecked() != showNotes)
        notes->click();
    const QString path = outputPath(QStringLiteral("layout.xlsx"));
    QCOMPARE(exportWith(QStringLiteral("toolButtonExportExcel"), path)->boxes, QStringList());

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    const QJsonObject cells = workbook.cells(QStringLiteral("1 - Layout"));
    QVariantMap texts;
    // Only non-empty values are kept; comparing whole maps means no extra text may appear
    // anywhere.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QString value = it.value().toObject().value(QStringLiteral("value")).toString();
        if (!value.isEmpty())
            texts.insert(it.key(), value);
    }
    QCOMPARE(texts, expected);
}

// A merged cell, a picture cell, formula-like text, cell formats and the four kinds of border, on a
// sheet without notes (main grid from C2).
void TestPreviewExports::workbookCells()
{
    QImage picture(30, 12, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const QString main = QStringLiteral("main");
    // Column 0 becomes C2 with a picture; column 1 ("Wide", span 2) becomes the D2:E2 merge that
    // covers the hidden column 2; column 3 is F2 with formula-like text and every format.
    const QList<CellSetup> cells {{main, 0, 0,
                                   [picture](JLPatchbayCell &cell) {
                                       cell.format = QStringLiteral("ImageCell");
                                       cell.value = picture;
                                   }},
                                  {main, 0, 1,
                                   [](JLPatchbayCell &cell) {
                                       cell.value = QStringLiteral("Wide");
                                       cell.colSpan = 2;
                                   }},
                                  {main, 0, 2, [](JLPatchbayCell &cell) { cell.visible = false; }},
                                  {main, 0, 3, [](JLPatchbayCell &cell) {
                                       cell.value = QStringLiteral("=1+2");
                                       cell.font = QFont(QStringLiteral("Liberation Sans"), 10);
                                       cell.font.setBold(true);
                                       cell.font.setItalic(true);
                                       cell.wordWrap = true;
                                       cell.backColor = QColor(0x33, 0x66, 0x99);
                                       cell.textColor = QColor(Qt::red);
                                   }}};
    const auto borders = [](JLPatchbayData &grid) {
        JLPatchbayBorderStyle dotted;
        dotted.enabled = true;
        dotted.penStyle = Qt::DotLine;
        JLPatchbayBorderStyle bold;
        bold.enabled = true;
        bold.width = 2.0;
        JLPatchbayBorderStyle thinRed;
        thinRed.enabled = true;
        thinRed.color = QColor(Qt::red);
        JLPatchbayBorderStyle dashed;
        dashed.enabled = true;
        dashed.penStyle = Qt::DashLine;
        JLPatchbayBorderStyle disabledDotted = dotted;
        disabledDotted.enabled = false;
        JLPatchbayBorderStyle wideSolid = bold;
        wideSolid.width = 3.0;
        // hBorders[0] lies above row 0 and hBorders[1] below it, and vBorders[0][c] is left of
        // column c. So F2 gets dotted top, 2-wide bottom, a disabled left and a red right; D2 gets
        // dashed top and a 3-wide bottom.
        grid.hBorders[0][3] = dotted;
        grid.hBorders[1][3] = bold;
        grid.vBorders[0][3] = disabledDotted;
        grid.vBorders[0][4] = thinRed;
        grid.hBorders[0][1] = dashed;
        grid.hBorders[1][1] = wideSolid;
    };
    openWindow({{QStringLiteral("Cells"), 1, 4, 10.0f, 0.0, 0.0, cells, borders}});
    const QString path = outputPath(QStringLiteral("cells.xlsx"));
    QCOMPARE(exportWith(QStringLiteral("toolButtonExportExcel"), path)->boxes, QStringList());

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    const QString sheet = QStringLiteral("1 - Cells");
    QCOMPARE(workbook.merged(sheet), QStringList {QStringLiteral("D2:E2")});
    QCOMPARE(workbook.pictures(sheet), QStringList {QStringLiteral("1,2")});
    const QJsonObject sheetCells = workbook.cells(sheet);
    QCOMPARE(cellText(sheetCells, QStringLiteral("D2")), QStringLiteral("Wide"));

    const QJsonObject formula = sheetCells.value(QStringLiteral("F2")).toObject();
    // Type "s": the text starting with "=" is stored as a string, not as a formula.
    QCOMPARE(formula.value(QStringLiteral("type")).toString(), QStringLiteral("s"));
    QCOMPARE(formula.value(QStringLiteral("value")).toString(), QStringLiteral("=1+2"));
    const QJsonObject font = formula.value(QStringLiteral("font")).toObject();
    QCOMPARE(font.value(QStringLiteral("name")).toString(), QStringLiteral("Liberation Sans"));
    QCOMPARE(font.value(QStringLiteral("size")).toDouble(), 10.0);
    QVERIFY(font.value(QStringLiteral("bold")).toBool());
    QVERIFY(font.value(QStringLiteral("italic")).toBool());
    // ARGB hex: QColor(0x33, 0x66, 0x99) reads back as FF336699.
    QCOMPARE(formula.value(QStringLiteral("fill")).toObject().value(QStringLiteral("color")).toString(),
             QStringLiteral("FF336699"));
    QVERIFY(formula.value(QStringLiteral("wrap")).toBool());
    // Centred both ways although the cell sets no alignment.
    QCOMPARE(formula.value(QStringLiteral("horizontal")).toString(), QStringLiteral("center"));
    QCOMPARE(formula.value(QStringLiteral("vertical")).toString(), QStringLiteral("center"));

    QCOMPARE(borderStyle(sheetCells, QStringLiteral("F2"), QStringLiteral("top")), QStringLiteral("dotted"));
    // Width 2 reads back as "medium", and the red pen of default width at 1196 as "thin".
    QCOMPARE(borderStyle(sheetCells, QStringLiteral("F2"), QStringLiteral("bottom")), QStringLiteral("medium"));
    QCOMPARE(borderStyle(sheetCells, QStringLiteral("F2"), QStringLiteral("left")), QString());
    QCOMPARE(borderStyle(sheetCells, QStringLiteral("F2"), QStringLiteral("right")), QStringLiteral("thin"));
    QCOMPARE(formula.value(QStringLiteral("right")).toObject().value(QStringLiteral("color")).toString(),
             QStringLiteral("FFFF0000"));
    QCOMPARE(borderStyle(sheetCells, QStringLiteral("D2"), QStringLiteral("top")), QStringLiteral("dashed"));
    // The test expects no bottom style on D2 for the 3-wide border.
    QCOMPARE(borderStyle(sheetCells, QStringLiteral("D2"), QStringLiteral("bottom")), QString());
    // D2 gets a white fill although no back colour was set on it.
    QCOMPARE(sheetCells.value(QStringLiteral("D2"))
                 .toObject()
                 .value(QStringLiteral("fill"))
                 .toObject()
                 .value(QStringLiteral("color"))
                 .toString(),
             QStringLiteral("FFFFFFFF"));
}

// Columns: the spans to set, the ranges merged in the file and the texts read back (the grid's filling
// stops at the failing merge, so "c3" is never written; the file is still saved). A text inside a merged
// range reads back as nothing.
void TestPreviewExports::workbookBadMerges_data()
{
    QTest::addColumn<QList<CellSetup>>("cells");
    QTest::addColumn<QStringList>("merged");
    QTest::addColumn<QStringList>("texts");

    const QString main = QStringLiteral("main");
    // Returns a cell change that sets both spans and the text.
    const auto spans = [](int rows, int columns, const QString &value) {
        return [rows, columns, value](JLPatchbayCell &cell) {
            cell.rowSpan = rows;
            cell.colSpan = columns;
            cell.value = value;
        };
    };
    // Column 2 with span 5 would reach column 6 of a 4-column grid: nothing is merged, "c2" is
    // written at E2, and "c3" never reaches F2.
    QTest::newRow("block leaves the grid")
        << QList<CellSetup> {{main, 0, 2, spans(1, 5, QStringLiteral("c2"))}, text(main, 0, 3, QStringLiteral("c3"))}
        << QStringList() << QStringList {QStringLiteral("c2")};
    // "c0" spans columns 0-1 and merges C2:D2; "c1" at column 1 overlaps it, so its merge fails
    // and its text, inside the merged range, reads as nothing.
    QTest::newRow("blocks overlap") << QList<CellSetup> {{main, 0, 0, spans(1, 2, QStringLiteral("c0"))},
                                                         {main, 0, 1, spans(1, 2, QStringLiteral("c1"))},
                                                         text(main, 0, 3, QStringLiteral("c3"))}
                                    << QStringList {QStringLiteral("C2:D2")} << QStringList {QStringLiteral("c0")};
}

void TestPreviewExports::workbookBadMerges()
{
    QFETCH(QList<CellSetup>, cells);
    QFETCH(QStringList, merged);
    QFETCH(QStringList, texts);

    openWindow({{QStringLiteral("Bad"), 1, 4, 10.0f, 0.0, 0.0, cells, {}}});
    const QString path = outputPath(QStringLiteral("bad.xlsx"));
    QCOMPARE(exportWith(QStringLiteral("toolButtonExportExcel"), path)->boxes,
             QStringList {QStringLiteral("Error: Could not merge Worksheet cells.")});

    const XlsxReadback workbook(path);
    QVERIFY2(workbook.isValid(), qPrintable(workbook.error()));
    QCOMPARE(workbook.merged(QStringLiteral("1 - Bad")), merged);
    QStringList written;
    const QJsonObject sheetCells = workbook.cells(QStringLiteral("1 - Bad"));
    // Only the four main-row cells C2 to F2 are read, in column order.
    for (const QString &coordinate :
         {QStringLiteral("C2"), QStringLiteral("D2"), QStringLiteral("E2"), QStringLiteral("F2")}) {
        if (!cellText(sheetCells, coordinate).isEmpty())
            written << cellText(sheetCells, coordinate);
    }
    QCOMPARE(written, texts);
}

void TestPreviewExports::workbookSaveFailure()
{
    openWindow({{QStringLiteral("Main"), 1, 2, 10.0f, 0.0, 0.0, {}, {}}});
    const QString path = outputPath(QStringLiteral("missing/book.xlsx"));
    DialogDriver *driver = exportWith(QStringLiteral("toolButtonExportExcel"), path);
    QCOMPARE(driver->boxes.size(), 1);
    QVERIFY2(driver->boxes.first().startsWith(QStringLiteral("Error: Could not save")),
             qPrintable(driver->boxes.first()));
    // The folder does not exist, so no file is created; the single box starts "Error: Could not
    // save".
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestPreviewExports)
#include "tst_previewexports.moc"
