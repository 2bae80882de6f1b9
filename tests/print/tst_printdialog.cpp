// The print dialog driven headless: mode and option rules, page set-up, the duplex list, and what
// comes out on paper, read back from the saved PDF (and, when the test queue exists, from a real
// print job).
#include "dialogprojectprint.h"
#include "jlcomboboxdelegate.h"
#include "jlgraphicsprintoptions.h"
#include "jljackloomproject.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayproperties.h"
#include "jltestfiledialogdriver.h"
#include "jltestisolatedhome.h"
#include "jltestpathanswerer.h"
#include "jltestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

// Lets QFETCH carry whole option sets as a data column.
Q_DECLARE_METATYPE(JLGraphicsPrintOptions)

namespace {

// Must match the name of an installed print queue; if it is absent, printThroughQueue is skipped.
const QString queueName = QStringLiteral("JackloomTestPDF");
// 25.4 mm per inch over 72 points per inch, so one point is about 0.353 mm.
const double mmPerPoint = 25.4 / 72.0;

// One patchbay built in code: its strip is the sum of its socket columns wide, without padding.
struct Bay
{
    // Rows of sockets; the default two matches what bay() gives.
    int rows = 2;
    // One width in millimetres per socket column; their sum is the strip's width, so the default
    // gives 100 mm.
    QList<float> columns {50.0f, 50.0f};
    QStringList texts; // text of the first strip's cells, left to right
};

// Lets data rows build shapes inline; bay(6), for example, gives six rows of two 50 mm columns.
Bay bay(int rows = 2, const QList<float> &columns = {50.0f, 50.0f}, const QStringList &texts = {})
{
    Bay made;
    made.rows = rows;
    made.columns = columns;
    made.texts = texts;
    return made;
}

// Tokens "name:Xe": X ticked or - unticked, e enabled or d disabled.
QString boxState(const QAbstractButton *box)
{
    // Example: a ticked, enabled "checkBoxShowTitle" becomes "ShowTitle:Xe". Because states()
    // builds the same tokens from the widgets, a list comparison shows every box that differs.
    return QStringLiteral("%1:%2%3").arg(
        box->objectName().remove(QStringLiteral("checkBox")).remove(QStringLiteral("radioButton")),
        box->isChecked() ? QStringLiteral("X") : QStringLiteral("-"),
        box->isEnabled() ? QStringLiteral("e") : QStringLiteral("d"));
}

// Both members stay zero when pdfinfo cannot be run.
struct PdfInfo
{
    int pages = 0;
    QSizeF pageSizeMM;
};

PdfInfo readPdfInfo(const QString &path)
{
    bool ok = false;
    const QString text = QString::fromUtf8(JLTest::runProgram(QStringLiteral("pdfinfo"), {path}, {}, &ok));
    PdfInfo info;
    if (!ok)
        return info;
    // pdfinfo prints the page size in points; A4 landscape reads about 841.89 x 595.28 pts, which
    // times mmPerPoint is about 297 x 210 mm.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(text);
    // A missing match captures empty text, which reads as zero.
    info.pages = pages.captured(1).toInt();
    info.pageSizeMM = QSizeF(size.captured(1).toDouble() * mmPerPoint, size.captured(2).toDouble() * mmPerPoint);
    return info;
}

// Word centres in millimetres from pdftotext -bbox, first page.
QHash<QString, QPointF> wordCentresMM(const QString &path)
{
    bool ok = false;
    // -bbox writes one word element per word with its box in points; -f 1 -l 1 limits it to the
    // first page, and "-" sends it to standard output.
    const QString html
        = QString::fromUtf8(JLTest::runProgram(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")},
                                               {}, &ok));
    QHash<QString, QPointF> centres;
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Each centre is the midpoint of the word's box; a word that occurs twice keeps the position
    // of its last occurrence.
    for (const QRegularExpressionMatch &m : word.globalMatch(html)) {
        const double x = (m.captured(1).toDouble() + m.captured(3).toDouble()) / 2.0;
        const double y = (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2.0;
        centres.insert(m.captured(5), QPointF(x, y) * mmPerPoint);
    }
    return centres;
}

// The box holding every dark pixel of the first page, in millimetres, rasterised at ten dots per millimetre.
QRectF inkBoxMM(const QString &pdf, const QString &folder)
{
    // With -singlefile and -gray, pdftoppm writes exactly stem + ".pgm".
    const QString stem = folder + QStringLiteral("/raster");
    bool ok = false;
    // 254 dots per inch divided by 25.4 mm per inch is exactly ten dots per millimetre, so a pixel
    // index divided by ten is millimetres.
    JLTest::runProgram(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"), QStringLiteral("-f"),
                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                        pdf, stem},
                       {}, &ok);
    const QImage image(stem + QStringLiteral(".pgm"));
    // A failed run, or an image that cannot be read, gives an empty rectangle.
    if (!ok || image.isNull())
        return QRectF();
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grey below 128 counts as ink. The box grows as the union of one-pixel rectangles,
            // and a page with no ink leaves it empty.
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    // Example: ink starting at pixel column 120 lies at 12.0 mm.
    return QRectF(box.x() / 10.0, box.y() / 10.0, box.width() / 10.0, box.height() / 10.0);
}

// Where the strip's outline crosses near its top-left corner, in millimetres: the centres of its left and top
// lines, read from the first page rasterised at forty dots per millimetre around the expected corner.
QPointF frameCornerMM(const QString &pdf, const QString &folder, const QPointF &expectedMM)
{
    // Forty dots per millimetre is 1016 dots per inch (40 x 25.4), the resolution passed below.
    constexpr double dotsPerMM = 40.0;
    constexpr int sideMM = 6;
    // The crop starts 2 mm before the expected corner, rounded down and clamped at zero. Example:
    // a corner at (12.7, 12.7) crops from (10, 10), covering 10 to 16 mm on each axis.
    const QPoint cropMM(qMax(0, qFloor(expectedMM.x()) - 2), qMax(0, qFloor(expectedMM.y()) - 2));
    const QString stem = folder + QStringLiteral("/corner");
    bool ok = false;
    // -x, -y, -W and -H are in pixels at the chosen resolution: a 10 mm offset is 400 pixels and
    // the 6 mm side is 240.
    JLTest::runProgram(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("1016"), QStringLiteral("-gray"), QStringLiteral("-f"),
                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"),
                        QString::number(cropMM.x() * dotsPerMM), QStringLiteral("-y"),
                        QString::number(cropMM.y() * dotsPerMM), QStringLiteral("-W"),
                        QString::number(sideMM * dotsPerMM), QStringLiteral("-H"), QString::number(sideMM * dotsPerMM),
                        QStringLiteral("-singlefile"), pdf, stem},
                       {}, &ok);
    const QImage image(stem + QStringLiteral(".pgm"));
    if (!ok || image.isNull())
        return QPointF(-1, -1);
    // The first dark run along a line through the strip, 3 mm from the expected corner.
    const auto firstRunCentre = [&](bool alongRow, int fixed) {
        // Scans one pixel row when alongRow is set, otherwise one column, at index fixed.
        const int length = alongRow ? image.width() : image.height();
        int first = -1;
        for (int i = 0; i < length; ++i) {
            const bool dark = qGray(alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i)) < 128;
            if (dark && first < 0)
                first = i;
            // A run ends at the first light pixel after it, and its midpoint is returned; a run
            // that reaches the image edge, or no dark pixel at all, gives -1.
            if (!dark && first >= 0)
                return (first + i) / 2.0;
        }
        return -1.0;
    };
    // The point 3 mm past the expected corner, in crop pixels. Example: corner (12, 8) crops from
    // (10, 6), so inside is (5, 5) mm, or (200, 200) pixels. The row through y = 200 meets the
    // left line first, and the column through x = 200 meets the top line first.
    const QPointF inside = (expectedMM + QPointF(3, 3) - QPointF(cropMM)) * dotsPerMM;
    // The row scan yields the left line's x and the column scan the top line's y; both go back to
    // millimetres and are shifted by the crop's offset.
    return QPointF(firstRunCentre(true, int(inside.y())), firstRunCentre(false, int(inside.x()))) / dotsPerMM
        + QPointF(cropMM);
}

} // namespace

// Needed for the QList<Bay> column of savedPdf_data.
Q_DECLARE_METATYPE(Bay)

class TestPrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // Opening
    void opensOnPdfPrinterWithPreview();
    void initialState_data();
    void initialState();

    // Modes and options
    void modeSwitch_data();
    void modeSwitch();
    void optionSequences_data();
    void optionSequences();
    void singleSelection();
    void overlapSlider();
    void blankPageWithoutPatchbays();

    // Page set-up
    void pageInfo_data();
    void pageInfo();
    void marginOverrideAndReset();
    void unchangedMarginDoesNotRefresh();
    void pageRangeBoxesFollowPreview();

    // Duplex list
    void duplexDelegate();

    // What comes out on paper
    void savedPdf_data();
    void savedPdf();
    void stripAtTrueSize_data();
    void stripAtTrueSize();
    void fileNameKeptAsGiven();
    void printThroughQueue();

private:
    // Projects stay in the projects list and are deleted in cleanup, so dialogs can hold on to
    // them for the whole test.
    JLJackloomProject *makeProject(const QList<Bay> &bays);
    std::unique_ptr<DialogProjectPrint> openDialog(JLJackloomProject *project,
                                                   const JLGraphicsPrintOptions &options = JLGraphicsPrintOptions(),
                                                   bool show = true);
    // Runs queued events so that rebuilt previews and deferred deletions have happened before
    // anything is read.
    static void settle();
    static QPrintPreviewWidget *preview(DialogProjectPrint &dialog);
    // The states of the boxes that "name:state" tokens name, as such tokens.
    static QStringList states(DialogProjectPrint &dialog, const QStringList &tokens);
    // Counts only fully checked items in the patchbay list.
    static int tickedRows(DialogProjectPrint &dialog);
    static void click(DialogProjectPrint &dialog, const QString &name);
    static void setMargins(DialogProjectPrint &dialog, const QMarginsF &margins);
    // Saves through Save to PDF with the path answered in place of the file dialog; empty when no path was asked.
    QString savePdf(DialogProjectPrint &dialog, const QString &name);
    QString pdfPath(const QString &name);

    // A missing object name stops the whole run at once with the name, rather than leading to a
    // null dereference later.
    template<typename T>
    static T *widget(DialogProjectPrint &dialog, const QString &name)
    {
        T *found = dialog.findChild<T *>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }

    // Keeps settings and the documents folder away from the user's own.
    JLTest::IsolatedHome home;
    QTemporaryDir output;
    JLJackloomSettings *settings = nullptr;
    QList<JLJackloomProject *> projects;
    // Numbers the output folders, so every saved PDF gets a fresh folder of its own.
    int saves = 0;
};

void TestPrintDialog::initTestCase()
{
    QVERIFY(home.isValid() && output.isValid());
    // Makes file dialogs Qt's widget-based ones instead of the platform's, so they are children of
    // this process.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    settings = home.makeSettings(QStringLiteral("test"), true, JLTest::IsolatedHome::Server::None);
    // Black strip outlines, so the rasterised strip can be measured edge to edge.
    settings->setGraphicsColorPatchbayStripBorder(Qt::black);
}

void TestPrintDialog::cleanup()
{
    // Dialogs are unique_ptr locals and are gone when a test slot returns, so their projects can
    // be deleted here; objects deleted later are then flushed before the next test.
    qDeleteAll(projects);
    projects.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

JLJackloomProject *TestPrintDialog::makeProject(const QList<Bay> &bays)
{
    auto *project = new JLJackloomProject(settings);
    for (int index = 0; index < bays.size(); ++index) {
        const Bay &shape = bays.at(index);
        auto *p = new JLPatchbayProperties;
        p->patchName = QStringLiteral("Bay %1").arg(index + 1);
        p->patchType = QStringLiteral("Jack");
        p->rowsCount = shape.rows;
        // One split per row, and one hole per column, each with its width from the Bay.
        p->rowSplitInto = 1;
        p->holesPerRow = shape.columns.size();
        for (const float width : shape.columns) {
            JLPatchbayLayoutColumnDetails column;
            column.width = width;
            p->layoutDetails.append(column);
        }
        p->mmLabelHoleHeight = 10.0;
        p->mmFromLabelStripToHole = 2.0;
        p->mmHoleDiameter = 6.0;
        // QList::value gives 0 for a bay without columns instead of reading out of range.
        p->mmLabelHoleWidth = shape.columns.value(0);
        p->labelFontName = QStringLiteral("Carlito");
        p->labelFontSize = 8;
        p->holeFontSize = 8;
        auto *patchbay = new JLPatchbay(settings, p);
        // Texts are written after the patchbay is built, into the first row's cells from the left.
        for (int column = 0; column < shape.texts.size(); ++column)
            p->patchbayData->cells[0][column]->value = shape.texts.at(column);
        project->patchbayAdd(patchbay, -1);
    }
    projects.append(project);
    return project;
}

std::unique_ptr<DialogProjectPrint> TestPrintDialog::openDialog(JLJackloomProject *project,
                                                                const JLGraphicsPrintOptions &options, bool show)
{
    // Options are handed in at construction, so initialState sees them before any pagination.
    auto dialog = std::make_unique<DialogProjectPrint>(settings, project, options);
    auto *printers = widget<QComboBox>(*dialog, QStringLiteral("comboBoxPrinters"));
    // Index 0 is the PDF entry (see opensOnPdfPrinterWithPreview), so every test starts there
    // whatever the current printer is.
    if (printers->currentIndex() != 0)
        printers->setCurrentIndex(0);
    // A hidden dialog is never paginated; initialState relies on this to read rowIndex unchanged.
    if (show)
        dialog->show();
    settle();
    return dialog;
}

// New preview widgets are shown, and so drawn, from the event loop.
void TestPrintDialog::settle()
{
    // Several rounds, so that events posted while handling earlier ones run as well.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QPrintPreviewWidget *TestPrintDialog::preview(DialogProjectPrint &dialog)
{
    QLayout *layout = widget<QWidget>(dialog, QStringLiteral("widgetPreviewContainer"))->layout();
    // Null unless the container holds exactly one widget that is a preview; after a save there is
    // none (see fileNameKeptAsGiven).
    return layout->count() == 1 ? qobject_cast<QPrintPreviewWidget *>(layout->itemAt(0)->widget()) : nullptr;
}

QStringList TestPrintDialog::states(DialogProjectPrint &dialog, const QStringList &tokens)
{
    QStringList result;
    for (const QString &token : tokens) {
        // Only the part before ':' is used, and "checkBox" is put in front of it, so tokens can
        // only name check boxes.
        const QString name = token.section(QLatin1Char(':'), 0, 0);
        result << boxState(widget<QAbstractButton>(dialog, QStringLiteral("checkBox") + name));
    }
    return result;
}

int TestPrintDialog::tickedRows(DialogProjectPrint &dialog)
{
    auto *list = widget<QListWidget>(dialog, QStringLiteral("listWidgetPatchbays"));
    int ticked = 0;
    for (int row = 0; row < list->count(); ++row)
        ticked += list->item(row)->checkState() == Qt::Checked ? 1 : 0;
    return ticked;
}

void TestPrintDialog::click(DialogProjectPrint &dialog, const QString &name)
{
    // Settles after the click, so that work the dialog queues in response has run before the
    // caller checks anything.
    widget<QAbstractButton>(dialog, name)->click();
    settle();
}

void TestPrintDialog::setMargins(DialogProjectPrint &dialog, const QMarginsF &margins)
{
    // Order matches QMarginsF's constructor: left, top, right, bottom.
    const QList<QPair<QString, double>> editors {{QStringLiteral("Left"), margins.left()},
                                                 {QStringLiteral("Top"), margins.top()},
                                                 {QStringLiteral("Right"), margins.right()},
                                                 {QStringLiteral("Bottom"), margins.bottom()}};
    for (const auto &editor : editors) {
        auto *box = widget<QDoubleSpinBox>(dialog, QStringLiteral("doubleSpinBoxPageMargin") + editor.first);
        box->setValue(editor.second);
        // setValue does not emit editingFinished, and the dialog acts on that signal (see
        // unchangedMarginDoesNotRefresh), so it is emitted by hand.
        emit box->editingFinished();
    }
    settle();
}

QString TestPrintDialog::pdfPath(const QString &name)
{
    // The first call makes folder "1", the next "2", so equal file names never collide and the
    // file dialog always starts in a folder it has not seen.
    const QString folder = output.filePath(QString::number(++saves));
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QString TestPrintDialog::savePdf(DialogProjectPrint &dialog, const QString &name)
{
    const QString path = pdfPath(name);
    JLTest::PathAnswerer answer(path);
    widget<QPushButton>(dialog, QStringLiteral("pushButtonPrintToPDF"))->click();
    settle();
    // Anything other than exactly one path request counts as no save, so two requests give an
    // empty result as well.
    return answer.requests.size() == 1 ? path : QString();
}

// ---- Opening

void TestPrintDialog::opensOnPdfPrinterWithPreview()
{
    auto dialog = openDialog(makeProject({bay()}));
    auto *printers = widget<QComboBox>(*dialog, QStringLiteral("comboBoxPrinters"));
    QCOMPARE(printers->itemText(0), QStringLiteral("Jackloom PDF Printer"));
    // The PDF entry comes first, followed by every printer the system lists.
    QCOMPARE(printers->count(), QPrinterInfo::availablePrinterNames().size() + 1);
    QCOMPARE(widget<QComboBox>(*dialog, QStringLiteral("comboBoxPageSize"))->currentText(), QStringLiteral("A4"));
    // Print is offered at opening whenever a real printer is listed, even with the PDF entry selected.
    QCOMPARE(widget<QPushButton>(*dialog, QStringLiteral("pushButtonPrint"))->isEnabled(), printers->count() >= 2);
    QVERIFY(preview(*dialog));
    // One two-row, 100 mm bay fits one page.
    QCOMPARE(preview(*dialog)->pageCount(), 1);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Jackloom - Print"));
    QVERIFY(qobject_cast<JLComboBoxDelegate *>(
        widget<QComboBox>(*dialog, QStringLiteral("comboBoxDuplexMode"))->itemDelegate()));
    // The default overlap is 20 %.
    QCOMPARE(widget<QLabel>(*dialog, QStringLiteral("labelPageOverlap"))->text(), QStringLiteral("20%"));
}

void TestPrintDialog::initialState_data()
{
    QTest::addColumn<JLGraphicsPrintOptions>("options");
    QTest::addColumn<QString>("modeButton");
    QTest::addColumn<QString>("orientationButton");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("ticked");
    QTest::addColumn<int>("rowIndex");

    const JLGraphicsPrintOptions defaults;
    // In all-patchbays mode SamePage is disabled and all three bays are ticked; rowIndex -1 means
    // no row is chosen.
    QTest::newRow("defaults") << defaults << "radioButtonModeAllPatchbays"
                              << "radioButtonOrientationLandscape"
                              << QStringList {"SamePage:-d",    "LayoutDiagonal:-e",    "ShowTitle:-e",
                                              "ShowSockets:Xe", "ShowSocketsLabels:Xe", "ShowNormalling:Xe",
                                              "ShowNotes:-e",   "ShowMainGuides:Xe",    "ShowSocketGuides:-e",
                                              "ShowBorders:Xe", "ShowEmptyFrame:Xe",    "NoGaps:-e"}
                              << 3 << -1;

    JLGraphicsPrintOptions label;
    // Mode values map to buttons as the rows show: 0 is a single patchbay, 2 a single row, 10 the
    // overview, and any other value falls back to all patchbays.
    label.mode = 2;
    QTest::newRow("label printer record")
        << label << "radioButtonModeSingleRow"
        << "radioButtonOrientationLandscape" << QStringList {"SamePage:-d", "LayoutDiagonal:-e", "ShowSockets:Xe"} << 1
        << 0;

    JLGraphicsPrintOptions single;
    single.mode = 0;
    single.orientation = 0;
    QTest::newRow("single patchbay, portrait")
        << single << "radioButtonModeSinglePatchbay"
        << "radioButtonOrientationPortrait" << QStringList {"SamePage:-d", "LayoutDiagonal:-e"} << 1 << -1;

    JLGraphicsPrintOptions overview;
    overview.mode = 10;
    overview.rowIndex = 4;
    // Overview gives back rowIndex -1 even though 4 was passed in.
    QTest::newRow("overview") << overview << "radioButtonModeOverview"
                              << "radioButtonOrientationLandscape" << QStringList {"SamePage:-d"} << 3 << -1;

    JLGraphicsPrintOptions unknown;
    unknown.mode = 3;
    unknown.rowIndex = 4;
    // Unlike the overview row, an unknown mode keeps the rowIndex of 4 that it was given.
    QTest::newRow("unknown mode ticks nothing new") << unknown << "radioButtonModeAllPatchbays"
                                                    << "radioButtonOrientationLandscape" << QStringList {} << 3 << 4;

    JLGraphicsPrintOptions noGaps;
    noGaps.noGaps = true;
    // Options that no gaps disables are passed in unticked; main guides stay ticked and enabled.
    noGaps.showSockets = false;
    noGaps.showSocketsLabels = false;
    noGaps.showNormalling = false;
    QTest::newRow("no gaps") << noGaps << "radioButtonModeAllPatchbays"
                             << "radioButtonOrientationLandscape"
                             << QStringList {"NoGaps:Xe",           "ShowTitle:-d",
                                             "ShowSockets:-d",      "ShowSocketsLabels:-d",
                                             "ShowNormalling:-d",   "ShowNotes:-d",
                                             "ShowSocketGuides:-d", "ShowMainGuides:Xe"}
                             << 3 << -1;

    JLGraphicsPrintOptions diagonal;
    diagonal.layoutDiagonal = true;
    // Titles given at opening stay ticked beside diagonal layout, while SamePage is disabled.
    diagonal.showTitles = true;
    QTest::newRow("diagonal") << diagonal << "radioButtonModeAllPatchbays"
                              << "radioButtonOrientationLandscape"
                              << QStringList {"LayoutDiagonal:Xe", "SamePage:-d", "ShowTitle:Xe"} << 3 << -1;
}

// Built without showing, so no pagination pass moves rowIndex.
void TestPrintDialog::initialState()
{
    QFETCH(JLGraphicsPrintOptions, options);
    QFETCH(QString, modeButton);
    QFETCH(QString, orientationButton);
    QFETCH(QStringList, expected);
    QFETCH(int, ticked);
    QFETCH(int, rowIndex);

    // The first bay has three rows; the other two have two.
    auto dialog = openDialog(makeProject({bay(3), bay(), bay()}), options, false);
    QVERIFY(widget<QRadioButton>(*dialog, modeButton)->isChecked());
    QVERIFY(widget<QRadioButton>(*dialog, orientationButton)->isChecked());
    QCOMPARE(states(*dialog, expected), expected);
    QCOMPARE(tickedRows(*dialog), ticked);
    QCOMPARE(dialog->getPrintOptions().rowIndex, rowIndex);
}

// ---- Modes and options

void TestPrintDialog::modeSwitch_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("ticked");
    QTest::addColumn<int>("rowIndex");
    QTest::addColumn<int>("mode");

    QTest::newRow("single patchbay") << QStringList {"radioButtonModeSinglePatchbay"}
                                     << QStringList {"SamePage:Xe",    "LayoutDiagonal:-e",    "ShowTitle:Xe",
                                                     "ShowSockets:Xe", "ShowSocketsLabels:Xe", "ShowNormalling:Xe",
                                                     "ShowNotes:-e",   "ShowMainGuides:Xe",    "ShowSocketGuides:-e",
                                                     "NoGaps:-e"}
                                     << 1 << -1 << 0;
    // Only the first bay is ticked; it has three rows, numbered 0 to 2, so the last one placed is
    // 2. Every display option is disabled except no gaps.
    QTest::newRow("label printer: the last row placed stays in rowIndex")
        << QStringList {"radioButtonModeSingleRow"}
        << QStringList {"SamePage:-d",          "LayoutDiagonal:-d", "ShowTitle:-d", "ShowSockets:-d",
                        "ShowSocketsLabels:-d", "ShowNormalling:-d", "ShowNotes:-d", "ShowMainGuides:-d",
                        "ShowSocketGuides:-d",  "NoGaps:-e"}
        << 1 << 2 << 2;
    QTest::newRow("project overview") << QStringList {"radioButtonModeOverview"}
                                      << QStringList {"SamePage:-d", "LayoutDiagonal:-e", "ShowTitle:Xe",
                                                      "ShowMainGuides:-e", "ShowSocketGuides:-e"}
                                      << 3 << -1 << 10;
    QTest::newRow("all patchbays after single")
        << QStringList {"radioButtonModeSinglePatchbay", "radioButtonModeAllPatchbays"}
        << QStringList {"SamePage:-d", "LayoutDiagonal:-e", "ShowMainGuides:Xe"} << 3 << -1 << 1;
    // Leaving label-printer mode enables and ticks again the options that mode had disabled.
    QTest::newRow("all patchbays after label printer")
        << QStringList {"radioButtonModeSingleRow", "radioButtonModeAllPatchbays"}
        << QStringList {"SamePage:-d", "LayoutDiagonal:-e", "ShowTitle:Xe", "ShowSockets:Xe", "ShowNormalling:Xe"} << 3
        << -1 << 1;
}

void TestPrintDialog::modeSwitch()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, expected);
    QFETCH(int, ticked);
    QFETCH(int, rowIndex);
    QFETCH(int, mode);

    // Shown, unlike initialState, so pagination runs after each click.
    auto dialog = openDialog(makeProject({bay(3), bay(), bay()}));
    for (const QString &name : clicks)
        click(*dialog, name);
    QCOMPARE(states(*dialog, expected), expected);
    QCOMPARE(tickedRows(*dialog), ticked);
    QCOMPARE(dialog->getPrintOptions().rowIndex, rowIndex);
    QCOMPARE(dialog->getPrintOptions().mode, mode);
}

void TestPrintDialog::optionSequences_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("expected");

    // Ticking diagonal after ticking titles clears the title box, whereas titles passed in at
    // opening stay ticked (see the "diagonal" row of initialState_data).
    QTest::newRow("diagonal with all patchbays") << QStringList {"checkBoxShowTitle", "checkBoxLayoutDiagonal"}
                                                 << QStringList {"LayoutDiagonal:Xe", "SamePage:-d", "ShowTitle:-e"};
    QTest::newRow("all, diagonal, single, all: same page stays off")
        << QStringList {"checkBoxLayoutDiagonal", "radioButtonModeSinglePatchbay", "radioButtonModeAllPatchbays"}
        << QStringList {"SamePage:-d", "LayoutDiagonal:-e"};
    // In single-patchbay mode, diagonal on then off ticks SamePage again but leaves titles
    // unticked.
    QTest::newRow("single, diagonal on and off: same page back, titles gone")
        << QStringList {"radioButtonModeSinglePatchbay", "checkBoxLayoutDiagonal", "checkBoxLayoutDiagonal"}
        << QStringList {"SamePage:Xe", "LayoutDiagonal:-e", "ShowTitle:-e"};
    QTest::newRow("no gaps on") << QStringList {"checkBoxNoGaps"}
                                << QStringList {"ShowTitle:-d",      "ShowSockets:-d", "ShowSocketsLabels:-d",
                                                "ShowNormalling:-d", "ShowNotes:-d",   "ShowSocketGuides:-d",
                                                "ShowMainGuides:Xe", "ShowBorders:Xe", "ShowEmptyFrame:Xe"};
    // Titles and notes ticked before no gaps are not restored when it goes off, while sockets,
    // labels and normalling come back ticked as they were by default.
    QTest::newRow("no gaps on and off") << QStringList {"checkBoxShowTitle", "checkBoxShowNotes", "checkBoxNoGaps",
                                                        "checkBoxNoGaps"}
                                        << QStringList {"ShowTitle:-e",      "ShowSockets:Xe", "ShowSocketsLabels:Xe",
                                                        "ShowNormalling:Xe", "ShowNotes:-e",   "ShowSocketGuides:-e"};
    QTest::newRow("sockets off disables their labels")
        << QStringList {"checkBoxShowSockets"} << QStringList {"ShowSockets:-e", "ShowSocketsLabels:Xd"};
}

void TestPrintDialog::optionSequences()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, expected);

    auto dialog = openDialog(makeProject({bay(), bay()}));
    for (const QString &name : clicks)
        click(*dialog, name);
    QCOMPARE(states(*dialog, expected), expected);
}

void TestPrintDialog::singleSelection()
{
    auto dialog = openDialog(makeProject({bay(), bay(), bay()}));
    click(*dialog, QStringLiteral("radioButtonModeSinglePatchbay"));
    auto *list = widget<QListWidget>(*dialog, QStringLiteral("listWidgetPatchbays"));
    // Items read "index - name" with a 1-based index, while UserRole holds the 0-based one.
    QCOMPARE(list->item(0)->text(), QStringLiteral("1 - Bay 1"));
    QCOMPARE(list->item(2)->data(Qt::UserRole).toInt(), 2);
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);

    // In single mode the list acts like radio buttons: ticking one item unticks the other.
    list->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);

    // The only ticked item cannot be unticked; the tick comes back.
    list->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);
    QCOMPARE(tickedRows(*dialog), 1);

    // Select all does nothing in single mode.
    click(*dialog, QStringLiteral("pushButtonPatchbaysSelectAll"));
    QCOMPARE(tickedRows(*dialog), 1);

    click(*dialog, QStringLiteral("radioButtonModeAllPatchbays"));
    QCOMPARE(tickedRows(*dialog), 3);
    // In all mode "select single" leaves only the first item ticked.
    click(*dialog, QStringLiteral("pushButtonPatchbaySelectSingle"));
    QCOMPARE(tickedRows(*dialog), 1);
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
}

// 480 mm of strip and 20 mm of cutting guides on A4 landscape without margins (297 mm): at 20 %
// overlap slices start at 0 and 203 mm, at 50 % at 0, 148.5 and 203 mm.
void TestPrintDialog::overlapSlider()
{
    auto dialog = openDialog(makeProject({bay(1, {240.0f, 240.0f})}));
    // Override starts from zero margins (see marginOverrideAndReset), so the whole 297 mm width is
    // used.
    click(*dialog, QStringLiteral("checkBoxOverridePageMargins"));
    QCOMPARE(preview(*dialog)->pageCount(), 2);

    auto *slider = widget<QSlider>(*dialog, QStringLiteral("horizontalSliderPageOverlap"));
    QSignalSpy passes(preview(*dialog), &QPrintPreviewWidget::paintRequested);
    // While the slider is held down, the label follows it but no new pass is drawn; one pass
    // follows on release.
    slider->setSliderDown(true);
    slider->setSliderPosition(5);
    QCOMPARE(widget<QLabel>(*dialog, QStringLiteral("labelPageOverlap"))->text(), QStringLiteral("50%"));
    QCOMPARE(passes.count(), 0);
    slider->setSliderDown(false);
    settle();
    QCOMPARE(passes.count(), 1);
    // At 50 % the extra slice gives three pages, as the opening note works out.
    QCOMPARE(preview(*dialog)->pageCount(), 3);
    QVERIFY(slider->isEnabled());

    // Moved without a drag (a key or a click on the groove), the share shown is the one used.
    slider->setValue(0);
    settle();
    QCOMPARE(widget<QLabel>(*dialog, QStringLiteral("labelPageOverlap"))->text(), QStringLiteral("0%"));
    QCOMPARE(preview(*dialog)->pageCount(), 2);
}

void TestPrintDialog::blankPageWithoutPatchbays()
{
    auto dialog = openDialog(makeProject({bay(), bay()}));
    auto *list = widget<QListWidget>(*dialog, QStringLiteral("listWidgetPatchbays"));
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Unchecked);
    settle();
    // With nothing ticked the preview still shows one blank page, and the last-page box follows it
    // to 1.
    QCOMPARE(preview(*dialog)->pageCount(), 1);
    QCOMPARE(widget<QSpinBox>(*dialog, QStringLiteral("spinBoxPageTo"))->value(), 1);

    // A null project is accepted: the list stays empty and one blank page is shown.
    auto withoutProject = openDialog(nullptr);
    QCOMPARE(widget<QListWidget>(*withoutProject, QStringLiteral("listWidgetPatchbays"))->count(), 0);
    QCOMPARE(preview(*withoutProject)->pageCount(), 1);
}

// ---- Page set-up

void TestPrintDialog::pageInfo_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QString>("printable");

    // Unit index 0 is points, 1 millimetres, 2 inches. The margins add 20 mm across and 25 mm
    // down, so A4 landscape has 297 - 20 = 277 by 210 - 25 = 185 mm printable.
    QTest::newRow("millimetres") << 1 << "radioButtonOrientationLandscape"
                                 << "297.00 x 210.00 mm"
                                 << "277.00 x 185.00 mm";
    QTest::newRow("millimetres, portrait") << 1 << "radioButtonOrientationPortrait"
                                           << "210.00 x 297.00 mm"
                                           << "190.00 x 272.00 mm";
    QTest::newRow("inches") << 2 << "radioButtonOrientationLandscape"
                            << "11.69 x 8.27 in"
                            << "10.90 x 7.29 in";
    // Page layouts keep points whole.
    QTest::newRow("points") << 0 << "radioButtonOrientationLandscape"
                            << "842.00 x 595.00 pt"
                            << "785.31 x 524.13 pt";
}

// With overridden margins of 10 mm left and right, 15 top and 10 bottom.
void TestPrintDialog::pageInfo()
{
    QFETCH(int, unit);
    QFETCH(QString, orientation);
    QFETCH(QString, pageSize);
    QFETCH(QString, printable);

    auto dialog = openDialog(makeProject({bay()}));
    click(*dialog, orientation);
    click(*dialog, QStringLiteral("checkBoxOverridePageMargins"));
    // Set after the override is ticked, because ticking it resets the editors to zero.
    setMargins(*dialog, QMarginsF(10, 15, 10, 10));
    widget<QComboBox>(*dialog, QStringLiteral("comboBoxPageInfoUnits"))->setCurrentIndex(unit);
    QCOMPARE(widget<QLabel>(*dialog, QStringLiteral("labelPageSize"))->text(), pageSize);
    QCOMPARE(widget<QLabel>(*dialog, QStringLiteral("labelPagePrintable"))->text(), printable);
}

void TestPrintDialog::marginOverrideAndReset()
{
    auto dialog = openDialog(makeProject({bay()}));
    auto *units = widget<QComboBox>(*dialog, QStringLiteral("comboBoxPageInfoUnits"));
    QCOMPARE(units->itemText(0), QStringLiteral("Points"));
    units->setCurrentIndex(1);
    auto *left = widget<QDoubleSpinBox>(*dialog, QStringLiteral("doubleSpinBoxPageMarginLeft"));
    auto *printable = widget<QLabel>(*dialog, QStringLiteral("labelPagePrintable"));

    // Without the override the printer takes the editors' margins.
    setMargins(*dialog, QMarginsF(12, 8, 5, 5));
    // 297 - 12 - 5 = 280 and 210 - 8 - 5 = 197.
    QCOMPARE(printable->text(), QStringLiteral("280.00 x 197.00 mm"));

    click(*dialog, QStringLiteral("checkBoxOverridePageMargins"));
    // Override lowers the editors' minimum to zero and sets them there, so the whole page is
    // printable.
    QCOMPARE(left->minimum(), 0.0);
    QCOMPARE(left->value(), 0.0);
    QCOMPARE(printable->text(), QStringLiteral("297.00 x 210.00 mm"));
    setMargins(*dialog, QMarginsF(20, 10, 5, 5));
    // 297 - 20 - 5 = 272 and 210 - 10 - 5 = 195.
    QCOMPARE(printable->text(), QStringLiteral("272.00 x 195.00 mm"));

    click(*dialog, QStringLiteral("pushButtonResetMargins"));
    QCOMPARE(left->value(), left->minimum());
    QCOMPARE(printable->text(), QStringLiteral("297.00 x 210.00 mm"));

    // Turning the override off after a reset leaves the editors usable and the zero margins in
    // place.
    click(*dialog, QStringLiteral("checkBoxOverridePageMargins"));
    QVERIFY(left->isEnabled());
    QCOMPARE(printable->text(), QStringLiteral("297.00 x 210.00 mm"));
}

void TestPrintDialog::unchangedMarginDoesNotRefresh()
{
    auto dialog = openDialog(makeProject({bay()}));
    setMargins(*dialog, QMarginsF(10, 10, 10, 10));
    auto *top = widget<QDoubleSpinBox>(*dialog, QStringLiteral("doubleSpinBoxPageMarginTop"));
    QSignalSpy passes(preview(*dialog), &QPrintPreviewWidget::paintRequested);
    // The same value again leads to no new paint pass; only a real change draws one.
    emit top->editingFinished();
    QCOMPARE(passes.count(), 0);
    top->setValue(12.5);
    emit top->editingFinished();
    QCOMPARE(passes.count(), 1);
}

// Six rows make a piece too tall to share an A4 landscape page with another.
void TestPrintDialog::pageRangeBoxesFollowPreview()
{
    auto dialog = openDialog(makeProject(QList<Bay>(5, bay(6))));
    auto *list = widget<QListWidget>(*dialog, QStringLiteral("listWidgetPatchbays"));
    auto *from = widget<QSpinBox>(*dialog, QStringLiteral("spinBoxPageFrom"));
    auto *to = widget<QSpinBox>(*dialog, QStringLiteral("spinBoxPageTo"));
    // Unticking three of the five bays leaves two pieces, one per page, and the last-page box
    // follows the page count.
    for (int row = 2; row < 5; ++row)
        list->item(row)->setCheckState(Qt::Unchecked);
    settle();
    QCOMPARE(preview(*dialog)->pageCount(), 2);
    QCOMPARE(to->value(), 2);

    click(*dialog, QStringLiteral("pushButtonPatchbaysSelectAll"));
    QCOMPARE(preview(*dialog)->pageCount(), 5);
    QCOMPARE(to->minimum(), 1);
    QCOMPARE(to->maximum(), 5);
    QCOMPARE(to->value(), 5);
    QCOMPARE(from->value(), 1);
    to->setValue(3);
    // The first-page box cannot go past the last-page box.
    QCOMPARE(from->maximum(), 3);
}

// ---- Duplex list

void TestPrintDialog::duplexDelegate()
{
    QStandardItemModel model;
    for (const QString &text : {QStringLiteral("Simplex (one side)"), QStringLiteral("Duplex - Long Side")})
        model.appendRow(new QStandardItem(text));
    // The second item is disabled, as the duplex list does for modes a printer lacks.
    model.item(1)->setFlags(model.item(1)->flags() & ~Qt::ItemIsEnabled);
    JLComboBoxDelegate delegate(nullptr);

    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 20);
    option.font = QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Black);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.state = QStyle::State_Enabled;
    // The height comes from the option's rectangle, not from the font: a 40 pt font still gives
    // 300 by 20.
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(300, 20));
    option.font.setPointSize(40);
    QCOMPARE(delegate.sizeHint(option, model.index(1, 0)), QSize(300, 20));
    option.font.setPointSize(14);

    // Anti-aliased edges hold every grey; the darkest pixel is the text colour itself.
    const auto darkest = [&](int row) {
        QImage image(300, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(row, 0));
        int minimum = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                minimum = std::min(minimum, qGray(image.pixel(x, y)));
        return minimum;
    };
    // Enabled text is drawn fully black, while the disabled item's darkest pixel is 0x55, lighter
    // than black.
    QCOMPARE(darkest(0), 0);
    QCOMPARE(darkest(1), 0x55);
}

// ---- What comes out on paper

void TestPrintDialog::savedPdf_data()
{
    QTest::addColumn<QList<Bay>>("bays");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QPoint>("range");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QSizeF>("sizeMM");

    // Pages come out landscape unless a row switches to portrait.
    const QSizeF a4Landscape(297.0, 210.0);
    // Override gives zero margins; main guides start ticked, so this click turns them off.
    QTest::newRow("500 mm patchbay, A4 landscape, 20 percent overlap")
        << QList<Bay> {bay(1, {250.0f, 250.0f})}
        << QStringList {"checkBoxOverridePageMargins", "checkBoxShowMainGuides"} << "A4" << QPoint() << 2
        << a4Landscape;
    // Only the first bay is ticked in this mode, and its three rows give three pages.
    QTest::newRow("label printer: a page per row strip")
        << QList<Bay> {bay(3), bay()} << QStringList {"radioButtonModeSingleRow"} << "A4" << QPoint() << 3
        << a4Landscape;
    // The overview puts four six-row bays on a single page.
    QTest::newRow("overview: one page") << QList<Bay>(4, bay(6)) << QStringList {"radioButtonModeOverview"} << "A4"
                                        << QPoint() << 1 << a4Landscape;
    QTest::newRow("page range 2 to 3 of 5")
        << QList<Bay>(5, bay(6)) << QStringList {} << "A4" << QPoint(2, 3) << 2 << a4Landscape;
    // Letter is 8.5 by 11 inches, that is 215.9 by 279.4 mm.
    QTest::newRow("letter, portrait") << QList<Bay> {bay()} << QStringList {"radioButtonOrientationPortrait"}
                                      << QPageSize(QPageSize::Letter).name() << QPoint() << 1 << QSizeF(215.9, 279.4);
    QTest::newRow("diagonal: a page per piece")
        << QList<Bay> {bay(), bay()} << QStringList {"checkBoxLayoutDiagonal"} << "A4" << QPoint() << 2 << a4Landscape;
}

void TestPrintDialog::savedPdf()
{
    QFETCH(QList<Bay>, bays);
    QFETCH(QStringList, clicks);
    QFETCH(QString, pageSize);
    QFETCH(QPoint, range);
    QFETCH(int, pages);
    QFETCH(QSizeF, sizeMM);

    auto dialog = openDialog(makeProject(bays));
    // The page size is chosen before the clicks, so that orientation and margin changes apply to
    // the new size.
    widget<QComboBox>(*dialog, QStringLiteral("comboBoxPageSize"))->setCurrentText(pageSize);
    settle();
    for (const QString &name : clicks)
        click(*dialog, name);
    // A null QPoint means no range is set. The last page is set first, because the first-page box
    // cannot go above it.
    if (!range.isNull()) {
        widget<QSpinBox>(*dialog, QStringLiteral("spinBoxPageTo"))->setValue(range.y());
        widget<QSpinBox>(*dialog, QStringLiteral("spinBoxPageFrom"))->setValue(range.x());
    }
    const QString path = savePdf(*dialog, QStringLiteral("saved.pdf"));
    QVERIFY(!path.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const PdfInfo info = readPdfInfo(path);
    QCOMPARE(info.pages, pages);
    // Half a millimetre allows for pdfinfo's rounding of the page size to hundredths of a point.
    QVERIFY2(std::abs(info.pageSizeMM.width() - sizeMM.width()) < 0.5
                 && std::abs(info.pageSizeMM.height() - sizeMM.height()) < 0.5,
             qPrintable(QStringLiteral("page %1 x %2 mm").arg(info.pageSizeMM.width()).arg(info.pageSizeMM.height())));
}

void TestPrintDialog::stripAtTrueSize_data()
{
    QTest::addColumn<bool>("override");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<bool>("labelPrinter");
    QTest::addColumn<QPointF>("originMM");

    // The strip is expected at the left and top margins.
    QTest::newRow("printer margins") << false << QMarginsF(12, 8, 10, 10) << false << QPointF(12, 8);
    QTest::newRow("printer margins of 10 mm") << false << QMarginsF(10, 10, 10, 10) << false << QPointF(10, 10);
    QTest::newRow("printer margins of half an inch")
        << false << QMarginsF(12.7, 12.7, 12.7, 12.7) << false << QPointF(12.7, 12.7);
    QTest::newRow("overridden margins") << true << QMarginsF(15, 20, 5, 5) << false << QPointF(15, 20);
    // Label-printer mode puts the strip at the page corner whatever the margins.
    QTest::newRow("label printer: no margins") << false << QMarginsF(12, 8, 10, 10) << true << QPointF(0, 0);
}

// A 100 mm strip of two 50 mm cells with centred words, no cutting guides: the strip starts at the
// margins (once, not twice) and its cells' centres lie 50 mm apart.
void TestPrintDialog::stripAtTrueSize()
{
    QFETCH(bool, override);
    QFETCH(QMarginsF, margins);
    QFETCH(bool, labelPrinter);
    QFETCH(QPointF, originMM);

    const Bay strip = bay(1, {50.0f, 50.0f}, {QStringLiteral("LEFTWORD"), QStringLiteral("RIGHTWORD")});
    auto dialog = openDialog(makeProject({strip}));
    // Guides and sockets are both ticked by default, so these clicks hide them and leave only the
    // strip and its words as ink.
    click(*dialog, QStringLiteral("checkBoxShowMainGuides"));
    click(*dialog, QStringLiteral("checkBoxShowSockets"));
    if (override)
        click(*dialog, QStringLiteral("checkBoxOverridePageMargins"));
    // Margins go in after the override click, because that click resets them to zero.
    setMargins(*dialog, margins);
    if (labelPrinter)
        click(*dialog, QStringLiteral("radioButtonModeSingleRow"));
    const QString path = savePdf(*dialog, QStringLiteral("strip.pdf"));
    QVERIFY(!path.isEmpty());

    const QRectF ink = inkBoxMM(path, output.path());
    const QString where = QStringLiteral("ink at %1, %2 mm, %3 mm wide").arg(ink.x()).arg(ink.y()).arg(ink.width());
    // 0.4 mm is four pixels at ten dots per millimetre.
    QVERIFY2(std::abs(ink.width() - 100.0) <= 0.4, qPrintable(where));
    QVERIFY2(std::abs(ink.x() - originMM.x()) <= 0.4, qPrintable(where));
    QVERIFY2(std::abs(ink.y() - originMM.y()) <= 0.4, qPrintable(where));
    // A finer check at forty dots per millimetre, where 0.1 mm is four pixels.
    const QPointF corner = frameCornerMM(path, output.path(), originMM);
    QVERIFY2(std::abs(corner.x() - originMM.x()) <= 0.1 && std::abs(corner.y() - originMM.y()) <= 0.1,
             qPrintable(QStringLiteral("strip corner at %1, %2 mm").arg(corner.x()).arg(corner.y())));

    const QHash<QString, QPointF> words = wordCentresMM(path);
    QVERIFY2(words.contains(QStringLiteral("LEFTWORD")) && words.contains(QStringLiteral("RIGHTWORD")),
             qPrintable(QStringList(words.keys()).join(QLatin1Char(' '))));
    // A word centred in the first 50 mm cell sits 25 mm right of the strip's left edge; the next
    // word sits one cell, 50 mm, further right.
    QVERIFY(std::abs(words.value(QStringLiteral("LEFTWORD")).x() - (originMM.x() + 25.0)) <= 0.5);
    QVERIFY(std::abs(words.value(QStringLiteral("RIGHTWORD")).x() - words.value(QStringLiteral("LEFTWORD")).x() - 50.0)
            <= 0.3);
}

// The one save through Qt's own file dialog: its caption, folder and filter, and a name typed without a
// suffix, which stays as typed. A fresh folder: the dialog remembers files it saw before.
void TestPrintDialog::fileNameKeptAsGiven()
{
    auto dialog = openDialog(makeProject({bay()}));
    const QString path = pdfPath(QStringLiteral("labels without suffix"));
    JLTest::FileDialogDriver fileDialog(path);
    widget<QPushButton>(*dialog, QStringLiteral("pushButtonPrintToPDF"))->click();
    settle();
    QVERIFY2(fileDialog.opened(), "no file dialog opened");
    QVERIFY2(fileDialog.failure().isEmpty(), qPrintable(fileDialog.failure()));
    QCOMPARE(fileDialog.caption, QStringLiteral("Save to PDF"));
    // The dialog opens in the documents folder from settings.
    QCOMPARE(fileDialog.directory, QDir(settings->folderDocuments()).absolutePath());
    QCOMPARE(fileDialog.filters, QStringList {QStringLiteral("PDF File (*.pdf)")});
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(QFileInfo::exists(path));
    // No ".pdf" is added to the typed name.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".pdf")));
    QCOMPARE(readPdfInfo(path).pages, 1);
    // After saving, the preview container no longer holds a preview.
    QVERIFY(!preview(*dialog));
}

// Needs the queue of scripts/cups-test-queue; its output folder is JACKLOOM_CUPS_PDF_OUT or the script's default.
void TestPrintDialog::printThroughQueue()
{
    if (!QPrinterInfo::availablePrinterNames().contains(queueName))
        QSKIP("the print queue JackloomTestPDF is not installed (scripts/cups-test-queue start)");
    const QString outDir
        = qEnvironmentVariable("JACKLOOM_CUPS_PDF_OUT", QStringLiteral("/var/spool/cups-pdf/JackloomTestPDF"));
    // Files present before printing are recorded, so the job's PDF can be told apart from them.
    const QStringList before = QDir(outDir).entryList({QStringLiteral("*.pdf")}, QDir::Files);

    auto dialog = openDialog(makeProject({bay(1, {250.0f, 250.0f})}));
    auto *printers = widget<QComboBox>(*dialog, QStringLiteral("comboBoxPrinters"));
    printers->setCurrentText(queueName);
    settle();
    QVERIFY(widget<QPushButton>(*dialog, QStringLiteral("pushButtonPrint"))->isEnabled());

    // The duplex list offers exactly what the queue supports.
    const QPrinterInfo info = QPrinterInfo::printerInfo(queueName);
    auto *duplex = widget<QComboBox>(*dialog, QStringLiteral("comboBoxDuplexMode"));
    auto *model = qobject_cast<QStandardItemModel *>(duplex->model());
    QVERIFY(model);
    // Row n of the model stands for QPrinter::DuplexMode n; it is enabled exactly when the queue
    // supports that mode.
    const auto checkDuplexItems = [&]() {
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(bool(model->item(row)->flags() & Qt::ItemIsEnabled),
                     info.supportedDuplexModes().contains(QPrinter::DuplexMode(row)));
    };
    checkDuplexItems();
    // Back on the PDF entry the list stays as the queue left it.
    printers->setCurrentIndex(0);
    settle();
    checkDuplexItems();
    // Back on the PDF entry, Print is disabled, although at opening it is enabled whenever a real
    // printer is listed.
    QVERIFY(!widget<QPushButton>(*dialog, QStringLiteral("pushButtonPrint"))->isEnabled());
    printers->setCurrentText(queueName);
    settle();

    widget<QComboBox>(*dialog, QStringLiteral("comboBoxPageSize"))->setCurrentText(QStringLiteral("A4"));
    settle();
    // In portrait the 500 mm strip needs at least two A4 pages.
    click(*dialog, QStringLiteral("radioButtonOrientationPortrait"));
    const int pages = preview(*dialog)->pageCount();
    QVERIFY(pages >= 2);

    JLTest::ModalCatcher catcher(true);
    click(*dialog, QStringLiteral("pushButtonPrint"));
    // At least one modal window must have been caught while printing.
    QVERIFY(catcher.count() >= 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    QString produced;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&]() {
            // Polls for up to 90 seconds for a new PDF that pdfinfo can read with at least one
            // page, so a file still being written is passed over; files come newest first.
            const QStringList now = QDir(outDir).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
            for (const QString &name : now) {
                if (!before.contains(name) && readPdfInfo(QDir(outDir).filePath(name)).pages > 0) {
                    produced = QDir(outDir).filePath(name);
                    return true;
                }
            }
            return false;
        }(),
        90000);
    const PdfInfo printed = readPdfInfo(produced);
    // The job must have exactly as many pages as the preview showed, on A4 portrait within 1 mm.
    QCOMPARE(printed.pages, pages);
    QVERIFY2(
        std::abs(printed.pageSizeMM.width() - 210.0) < 1.0 && std::abs(printed.pageSizeMM.height() - 297.0) < 1.0,
        qPrintable(QStringLiteral("page %1 x %2 mm").arg(printed.pageSizeMM.width()).arg(printed.pageSizeMM.height())));
    QFile::remove(produced);
}

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
