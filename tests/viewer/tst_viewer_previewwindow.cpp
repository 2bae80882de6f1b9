/*
 * Drives the standalone viewer window through its slots, events and child widgets, and checks what
 * it shows: the patchbay list, the graphics items in the preview scene, the window title and which
 * project actions are enabled. Each test builds its own window with makeWindow, passing a project
 * path as the command-line argument when the file must be open from the start. Tests then open
 * files by dialog, drop or file-open event, click boxes and buttons, and compare the result
 * against a reference project parsed straight from the fixture's plain text. initTestCase must run
 * first, because it enciphers the two fixtures into the temporary folder that later tests read.
 * The test-support catchers and answerers intercept modal boxes and dialogs, so no test waits on a
 * user.
 */
#include "application.h"
#include "dialogprojectpreview.h"
#include "dialogprojectprint.h"
#include "jlcryptography.h"
#include "jlgraphicsitempatchbay.h"
#include "jlgraphicsview.h"
#include "jljackloomproject.h"
#include "jljackloomsettings.h"
#include "jlpathdialog.h"
#include "jltestapplicationmain.h"
#include "jltestfiledialogdriver.h"
#include "jltestmessageboxanswerer.h"
#include "jltestpathanswerer.h"
#include "jltestsupport.h"
#include "viewertesthelpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileOpenEvent>
#include <QGraphicsScene>
#include <QListWidget>
#include <QMimeData>
#include <QObject>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

class TestPreviewWindow : public QObject
{
    Q_OBJECT

public:
    // Every window, reference project and enciphered fixture uses these settings, so they must
    // outlive the test object.
    explicit TestPreviewWindow(JLJackloomSettings *settings);

private slots:
    void initTestCase();

    // Opening
    void opensByEachRoad_data();
    void opensByEachRoad();
    void missingCommandLineFileOpensEmpty();
    void secondProjectReplacesFirst();
    void failedOpenShowsMessage_data();
    void failedOpenShowsMessage();

    // Preview
    void tickRebuildsPreview();
    void optionReachesItems_data();
    void optionReachesItems();
    void socketsOffDisablesSocketsLabels();
    void zoomButtonsSetTransform();
    void escapeDoesNotClose();
    void printRoadRunsPrintDialog();

    // Toolbar
    void toolbarRowsLineUp_data();
    void toolbarRowsLineUp();
    void longPatchbayNamesFitTheList();

private:
    JLJackloomSettings *settings;
    // Holds the enciphered fixtures and any file a test writes; its files stay until the test
    // object is destroyed, and initTestCase checks that it was created.
    QTemporaryDir folder;
    // Paths of the enciphered current_full and oldform fixtures, filled by initTestCase; a path
    // stays empty if enciphering failed.
    QString fullProject;
    QString otherProject;
};

using namespace JLViewerTest;

namespace {

const QString viewerName = QStringLiteral("Jackloom Viewer");
const QString couldNotOpen = QStringLiteral("Could not open Jackloom file.");

// A null argument stands for no command-line path, giving argc 1 and argv holding only the program
// name, while any other string, even an empty one, gives argc 2. The byte arrays behind argv live
// until this function returns, which covers the constructor call.
std::unique_ptr<DialogProjectPreview> makeWindow(JLJackloomSettings *settings, const QString &argument = QString())
{
    QByteArray program("jackloom-viewer");
    QByteArray path = argument.toUtf8();
    char *argv[] = {program.data(), path.data(), nullptr};
    return std::make_unique<DialogProjectPreview>(settings, nullptr, argument.isNull() ? 1 : 2, argv, nullptr);
}

// Reads every row of the window's patchbay list in list order, ticked or not.
QStringList listTexts(DialogProjectPreview &window)
{
    QStringList texts;
    auto *list = window.findChild<QListWidget *>("listWidgetPatchbays");
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Builds the texts the window should list, in the same "order - name" form, from a project parsed
// directly from the fixture's plain text instead of the enciphered file; a patchbay numbered 3
// named Custom gives "3 - Custom".
QStringList expectedListTexts(JLJackloomSettings *settings, const QString &fixture)
{
    JLJackloomProject reference(settings, projectFixtureText(fixture), nullptr, nullptr, nullptr);
    QStringList texts;
    for (JLPatchbay *patchbay : reference.listPatchbays())
        texts << QString::number(patchbay->orderNumber()) + " - " + patchbay->patchName();
    return texts;
}

// Matches the action's full text, mnemonic ampersand included, and returns null when no action has
// that text.
QAction *menuAction(DialogProjectPreview &window, const QString &text)
{
    const QList<QAction *> actions = window.findChildren<QAction *>();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Export to Image, Export to Excel, Export to PDF and Print, which need a project.
QList<bool> projectActionStates(DialogProjectPreview &window)
{
    QList<bool> states;
    for (const char *name : {"Export to &Image...", "Export to E&xcel...", "&Export to PDF...", "&Print..."})
        states << menuAction(window, name)->isEnabled();
    return states;
}

// Four flags, all equal to enabled, in the order projectActionStates reads the actions.
QList<bool> allProjectActions(bool enabled)
{
    return QList<bool>(4, enabled);
}

// What the window must say for text that the XML reader rejects.
QString xmlErrorText(const QString &text)
{
    // Parses the same text with namespace processing off, so the expected message is couldNotOpen,
    // a newline, then "line,column: " and the reader's own message.
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    document.setContent(text, false, &message, &line, &column);
    return couldNotOpen + "\n" + QString::number(line) + "," + QString::number(column) + ": " + message;
}

// Opens path in the window by the named road; "command line" matches no branch because makeWindow
// already passed the path. A QVERIFY or QCOMPARE here returns only from this helper, so callers
// check QTest::currentTestFailed before going on.
void openByRoad(DialogProjectPreview &window, const QString &road, const QString &path, JLJackloomSettings *settings)
{
    if (road == "file-open event") {
        // Points the application's file-open forwarding at this window for one event, and clears
        // it right after so the field never keeps pointing at a window this test destroys.
        auto *application = static_cast<Application *>(qApp);
        application->fileOpenReceiver = &window;
        QFileOpenEvent event(path);
        const bool handled = QCoreApplication::sendEvent(qApp, &event);
        application->fileOpenReceiver = nullptr;
        QVERIFY(handled);
    } else if (road == "drop") {
        // The drop carries the path as a single local-file URL.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // Qt hands a drop only to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
        QVERIFY(event.isAccepted());
        QCOMPARE(event.dropAction(), Qt::CopyAction);
    } else if (road == "File > Open") {
        // The answerer records each path-dialog request and answers it with path; the checks
        // require exactly one Open request with the expected caption, the documents folder and the
        // .jlpx filter.
        JLTest::PathAnswerer answer(path);
        QVERIFY(QMetaObject::invokeMethod(&window, "actionOpen_clicked"));
        QCOMPARE(answer.requests.size(), 1);
        QCOMPARE(answer.last().mode, JLPathDialog::Mode::Open);
        QCOMPARE(answer.last().caption, QStringLiteral("Open Jackloom Project"));
        QCOMPARE(answer.last().folder, settings->folderDocuments());
        QCOMPARE(answer.last().filter, QStringLiteral("Jackloom Project File (*.jlpx)"));
    } else if (road == "File > Open, file dialog") {
        // The one road through Qt's own dialog: the caption, folder and filter it shows, and the path typed.
        JLTest::FileDialogDriver dialog(path);
        QVERIFY(QMetaObject::invokeMethod(&window, "actionOpen_clicked"));
        QVERIFY2(dialog.opened(), "no file dialog opened");
        QVERIFY2(dialog.failure().isEmpty(), qPrintable(dialog.failure()));
        QCOMPARE(dialog.caption, QStringLiteral("Open Jackloom Project"));
        // The dialog reports an absolute directory, so the settings folder is made absolute before
        // comparing.
        QCOMPARE(dialog.directory, QDir(settings->folderDocuments()).absolutePath());
        QCOMPARE(dialog.filters, QStringList {"Jackloom Project File (*.jlpx)"});
    }
}

} // namespace

TestPreviewWindow::TestPreviewWindow(JLJackloomSettings *settings)
    : settings(settings)
{ }

// Every later test depends on these two files, and on current_full holding two patchbays, which is
// the count the preview tests compare against.
void TestPreviewWindow::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY(!settings->folderDocuments().isEmpty());
    fullProject = encipherProjectFixture(settings, "current_full", folder.path());
    otherProject = encipherProjectFixture(settings, "oldform", folder.path());
    QVERIFY(!fullProject.isEmpty());
    QVERIFY(!otherProject.isEmpty());
    QCOMPARE(expectedListTexts(settings, "current_full").size(), 2);
}

void TestPreviewWindow::opensByEachRoad_data()
{
    // One row for each way a file can reach the window; the row's value is the road argument that
    // openByRoad reads.
    QTest::addColumn<QString>("road");
    QTest::newRow("command line") << "command line";
    QTest::newRow("file-open event") << "file-open event";
    QTest::newRow("drop") << "drop";
    QTest::newRow("File > Open") << "File > Open";
    QTest::newRow("File > Open, file dialog") << "File > Open, file dialog";
}

void TestPreviewWindow::opensByEachRoad()
{
    QFETCH(QString, road);
    // The file dialog's road answers its own dialog; a catcher of every modal would close it first.
    std::optional<JLTest::ModalCatcher> modals;
    // Exactly one of the two is emplaced, so the empty-titles check below reads whichever exists.
    std::optional<JLTest::MessageBoxAnswerer> boxes;
    if (road == "File > Open, file dialog")
        boxes.emplace();
    else
        modals.emplace();
    auto window = makeWindow(settings, road == "command line" ? fullProject : QString());
    // Before opening, the project actions are enabled only on the command-line road, where the
    // constructor has already opened the file.
    QCOMPARE(projectActionStates(*window), allProjectActions(road == "command line"));
    openByRoad(*window, road, fullProject, settings);
    // A failure inside openByRoad only leaves that helper; stop here instead of checking a window
    // that never opened a file.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(modals ? modals->titles : boxes->titles, QStringList());
    QCOMPARE(listTexts(*window), expectedListTexts(settings, "current_full"));
    QCOMPARE(previewItems(*window).size(), 2);
    // The title is the file's base name, a dash and the viewer name, while the window file path
    // keeps the full path.
    QCOMPARE(window->windowTitle(), "current_full - " + viewerName);
    QCOMPARE(window->windowFilePath(), fullProject);
    QCOMPARE(projectActionStates(*window), allProjectActions(true));
}

void TestPreviewWindow::missingCommandLineFileOpensEmpty()
{
    // A missing file given on the command line leaves the window empty and shows no box, unlike
    // openProject on a missing path, which shows an error in the unreadable row of
    // failedOpenShowsMessage.
    JLTest::ModalCatcher messages;
    auto window = makeWindow(settings, folder.filePath("nowhere.jlpx"));
    QCOMPARE(messages.count(), 0);
    QVERIFY(listTexts(*window).isEmpty());
    QVERIFY(previewItems(*window).isEmpty());
    QCOMPARE(window->windowTitle(), viewerName);
    QCOMPARE(projectActionStates(*window), allProjectActions(false));
}

void TestPreviewWindow::secondProjectReplacesFirst()
{
    auto window = makeWindow(settings, fullProject);
    // The drop road also checks that both the drag entry and the drop are accepted before the list
    // is compared.
    openByRoad(*window, "drop", otherProject, settings);
    QCOMPARE(listTexts(*window), expectedListTexts(settings, "oldform"));
    // Every row starts ticked, so each list row should have one preview item.
    QCOMPARE(previewItems(*window).size(), listTexts(*window).size());
    QCOMPARE(window->windowTitle(), "oldform - " + viewerName);
}

void TestPreviewWindow::failedOpenShowsMessage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("keepsProject");

    // A missing file gives the bare message and leaves the open project in place; the malformed
    // fixtures below give the XML reader's position and message and leave the window empty.
    QTest::newRow("unreadable") << folder.filePath("missing.jlpx") << couldNotOpen << true;
    // Each malformed fixture is enciphered like a real project, so the failure comes from the XML
    // inside, and the expected text is rebuilt by parsing the same plain fixture.
    for (const QString name : {"malformed_notxml", "malformed_truncated", "malformed_empty"}) {
        QTest::newRow(qPrintable(name)) << encipherProjectFixture(settings, name, folder.path())
                                        << xmlErrorText(projectFixtureText(name)) << false;
    }
    // Plain text that was never enciphered deciphers to nothing, which the XML reader rejects.
    const QString plain = folder.filePath("plain.jlpx");
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<System/>");
    file.close();
    QTest::newRow("not enciphered") << plain << xmlErrorText(QString()) << false;
}

void TestPreviewWindow::failedOpenShowsMessage()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(bool, keepsProject);
    auto window = makeWindow(settings, fullProject);
    // Created after the window is built, so only boxes raised by openProject are counted.
    JLTest::ModalCatcher messages;
    window->openProject(path);
    // Exactly one box, titled Error, whose text is the expected message.
    QCOMPARE(messages.titles, QStringList {"Error"});
    QCOMPARE(messages.texts, QStringList {message});
    // A window left without a project names no file.
    QCOMPARE(window->windowTitle(), keepsProject ? "current_full - " + viewerName : viewerName);
    QCOMPARE(listTexts(*window).size(), keepsProject ? 2 : 0);
    QCOMPARE(previewItems(*window).size(), keepsProject ? 2 : 0);
    QCOMPARE(projectActionStates(*window), allProjectActions(keepsProject));
}

void TestPreviewWindow::tickRebuildsPreview()
{
    auto window = makeWindow(settings, fullProject);
    const QList<JLGraphicsItemPatchbay *> both = previewItems(*window);
    QCOMPARE(both.size(), 2);
    // Mirrors the window's ten-millimetre spacing at the screen's logical dpi: at 96 dpi, 96 /
    // 25.4 * 10 is about 37.8 pixels, so the second item's top is 2 plus the first item's height
    // plus 37.8.
    const double gap = window->screen()->logicalDotsPerInch() / double(25.4f) * 10.0;
    QCOMPARE(both[0]->pos(), QPointF(0.0, 2.0));
    QCOMPARE(both[1]->pos(), QPointF(0.0, 2.0 + both[0]->boundingRect().height() + gap));
    const double secondHeight = both[1]->boundingRect().height();

    auto *list = window->findChild<QListWidget *>("listWidgetPatchbays");
    // Unticking emits itemChanged, which rebuilds the scene; the remaining patchbay moves up to
    // the first slot at y 2, with its height unchanged.
    list->item(0)->setCheckState(Qt::Unchecked);
    const QList<JLGraphicsItemPatchbay *> second = previewItems(*window);
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0]->pos(), QPointF(0.0, 2.0));
    QCOMPARE(second[0]->boundingRect().height(), secondHeight);
    // The scene rectangle is the remaining item's bounds padded by 10 on each side.
    QCOMPARE(window->findChild<JLGraphicsView *>()->scene()->sceneRect(),
             second[0]->sceneBoundingRect().adjusted(-10, -10, 10, 10));

    // With both rows unticked the scene holds no patchbay items, and ticking both brings back two.
    list->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(previewItems(*window).isEmpty());
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(previewItems(*window).size(), 2);
}

namespace {
// Pointers to the option fields, indexed by the field column of optionReachesItems_data, so the
// order here must match those rows.
bool JLGraphicsPrintOptions::*const optionFields[] = {
    &JLGraphicsPrintOptions::showTitles,        &JLGraphicsPrintOptions::showSockets,
    &JLGraphicsPrintOptions::showSocketsLabels, &JLGraphicsPrintOptions::showNormalling,
    &JLGraphicsPrintOptions::showNotes,         &JLGraphicsPrintOptions::showBorders,
    &JLGraphicsPrintOptions::showEmptyFrame,
};
}

void TestPreviewWindow::optionReachesItems_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("visibleInFixture");
    QTest::newRow("titles") << "checkBoxShowTitles" << 0 << true;
    QTest::newRow("sockets") << "checkBoxShowSockets" << 1 << true;
    // A row marked false skips the final check that the first item's picture changed.
    QTest::newRow("sockets labels") << "checkBoxShowSocketsLabels" << 2 << false;
    QTest::newRow("normalling") << "checkBoxShowNormalling" << 3 << true;
    QTest::newRow("notes") << "checkBoxShowNotes" << 4 << true;
    QTest::newRow("borders") << "checkBoxShowBorders" << 5 << true;
    QTest::newRow("empty frame") << "checkBoxShowEmptyFrame" << 6 << true;
}

// Each box changes its option in the window's record, and the rebuilt items draw exactly what items
// made with that record draw.
void TestPreviewWindow::optionReachesItems()
{
    QFETCH(QString, box);
    QFETCH(int, field);
    QFETCH(bool, visibleInFixture);
    auto window = makeWindow(settings, fullProject);
    const QList<JLGraphicsItemPatchbay *> before = previewItems(*window);
    // Picture of the first item with default options, compared after the click.
    const QImage firstBefore = renderItem(before[0]);

    auto *checkBox = window->findChild<QCheckBox *>(box);
    JLGraphicsPrintOptions expected;
    // The box starts at the value a freshly made options record holds.
    QCOMPARE(checkBox->isChecked(), expected.*optionFields[field]);
    checkBox->click();
    expected.*optionFields[field] = checkBox->isChecked();
    // The click must have flipped the box away from that default.
    QCOMPARE(checkBox->isChecked(), !(JLGraphicsPrintOptions().*optionFields[field]));

    // Items made here from the reference project, with the expected options and the window's dpi,
    // set the expected pictures. Comparing by index works because previewItems sorts by y and
    // every row is ticked, so both lists run in project order.
    JLJackloomProject reference(settings, projectFixtureText("current_full"), nullptr, nullptr, nullptr);
    const QList<JLGraphicsItemPatchbay *> after = previewItems(*window);
    QCOMPARE(after.size(), reference.listPatchbays().size());
    const double dpi = window->screen()->logicalDotsPerInch();
    for (int i = 0; i < after.size(); ++i) {
        JLPatchbay *patchbay = reference.listPatchbays().at(i);
        JLGraphicsItemPatchbay made(settings, patchbay, expected, dpi,
                                    reference.getTotalNumberOfRowsUntilPatchbay(patchbay));
        QCOMPARE(renderItem(after[i]), renderItem(&made));
    }
    // Only options that show in this fixture must change the first item's picture.
    if (visibleInFixture)
        QVERIFY(renderItem(after[0]) != firstBefore);
}

void TestPreviewWindow::socketsOffDisablesSocketsLabels()
{
    auto window = makeWindow(settings, fullProject);
    auto *sockets = window->findChild<QCheckBox *>("checkBoxShowSockets");
    auto *labels = window->findChild<QCheckBox *>("checkBoxShowSocketsLabels");
    // The labels box tracks the Sockets box on each click.
    QVERIFY(labels->isEnabled());
    sockets->click();
    QVERIFY(!labels->isEnabled());
    sockets->click();
    QVERIFY(labels->isEnabled());
    // Opening again enables it whatever Sockets shows.
    sockets->click();
    window->openProject(fullProject);
    QVERIFY(labels->isEnabled());
}

void TestPreviewWindow::zoomButtonsSetTransform()
{
    auto window = makeWindow(settings, fullProject);
    // Shown and exposed so the viewport has its real size for the zoom arithmetic.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    JLGraphicsView *view = previewView(*window);
    const QRectF scene = view->sceneRect();
    const QSize viewport = view->viewport()->size();

    window->findChild<QRadioButton *>("radioButtonZoomFitAll")->click();
    // The fit-all scale is the smaller of the two ratios; a viewport of 800 by 600 and a scene of
    // 400 by 1200 give min(2, 0.5) = 0.5. fitInView leaves a small margin, so the scale is allowed
    // to sit up to 5 percent under it.
    const double fitAll = qMin(viewport.width() / scene.width(), viewport.height() / scene.height());
    QVERIFY(view->transform().m11() <= fitAll);
    QVERIFY(view->transform().m11() > fitAll * 0.95);
    // Equal horizontal and vertical scales show that the aspect ratio was kept.
    QCOMPARE(view->transform().m11(), view->transform().m22());

    window->findChild<QRadioButton *>("radioButtonZoomFitWidth")->click();
    // A one-unit-high strip of the full scene width must map to nearly the viewport's width.
    const QRect mapped = view->mapFromScene(QRectF(0.0, 0.0, scene.width(), 1.0)).boundingRect();
    QVERIFY(mapped.width() <= view->viewport()->width());
    QVERIFY(mapped.width() > view->viewport()->width() * 0.95);

    window->findChild<QRadioButton *>("radioButtonZoomActualSize")->click();
    QVERIFY(view->transform().isIdentity());

    // Opening applies the checked zoom again.
    window->findChild<QRadioButton *>("radioButtonZoomFitAll")->click();
    // The transform is reset by hand, so only a zoom reapplied by openProject can make it
    // non-identity again.
    view->resetTransform();
    window->openProject(fullProject);
    QVERIFY(!view->transform().isIdentity());
}

void TestPreviewWindow::escapeDoesNotClose()
{
    auto window = makeWindow(settings, fullProject);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // QDialog rejects on Escape by default; the spy shows that neither key press makes the window
    // emit finished.
    QSignalSpy finished(window.get(), &QDialog::finished);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::keyClick(window->findChild<QListWidget *>("listWidgetPatchbays"), Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QCOMPARE(finished.count(), 0);
    QVERIFY(!previewItems(*window).isEmpty());
}

void TestPreviewWindow::printRoadRunsPrintDialog()
{
    {
        // The block scope destroys the empty window and its catcher before the second part;
        // without a project, the print action opens no modal at all.
        auto empty = makeWindow(settings);
        JLTest::ModalCatcher none(false);
        QVERIFY(QMetaObject::invokeMethod(empty.get(), "actionPrint_clicked"));
        QCOMPARE(none.count(), 0);
    }
    // In the dialog: label printing (its pagination leaves rowIndex on a row) and no titles; then Cancel.
    auto window = makeWindow(settings, fullProject);
    JLGraphicsPrintOptions chosen;
    bool seen = false;
    // Reacts only to the first print dialog shown; seen keeps a second one from being answered.
    JLTest::WindowShowHook hook([&](QWidget *shown) {
        auto *dialog = qobject_cast<DialogProjectPrint *>(shown);
        if (!dialog || seen)
            return;
        seen = true;
        // answerLater runs the clicks once the dialog is up, and the options are read from the
        // dialog before Cancel.
        JLTest::answerLater(dialog, [&chosen, dialog] {
            dialog->findChild<QRadioButton *>("radioButtonModeSingleRow")->click();
            dialog->findChild<QCheckBox *>("checkBoxShowTitle")->click();
            chosen = dialog->getPrintOptions();
            dialog->reject();
        });
    });
    QVERIFY(QMetaObject::invokeMethod(window.get(), "actionPrint_clicked"));
    QVERIFY(seen);
    QVERIFY(chosen.rowIndex >= 0);
    QVERIFY(!chosen.showTitles);
    // After Cancel, no dialog is left among the window's children.
    QVERIFY(window->findChildren<QDialog *>().isEmpty());

    // The next rebuild draws with the dialog's options, every row again.
    auto *list = window->findChild<QListWidget *>("listWidgetPatchbays");
    // Unticking and reticking forces a rebuild with the window's current options.
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(0)->setCheckState(Qt::Checked);
    // rowIndex goes back to -1 so the expected record matches the all-rows options the rebuild
    // should use.
    chosen.rowIndex = -1;
    const QList<JLGraphicsItemPatchbay *> items = previewItems(*window);
    QCOMPARE(items.size(), 2);
    const double dpi = window->screen()->logicalDotsPerInch();
    for (JLGraphicsItemPatchbay *item : items) {
        // Each expected item uses the chosen options, the window's dpi and zero rows before it;
        // only bounding rectangles are compared.
        const JLGraphicsItemPatchbay expected(settings, item->patchbay(), chosen, dpi, 0);
        QCOMPARE(item->boundingRect(), expected.boundingRect());
    }
}

void TestPreviewWindow::toolbarRowsLineUp_data()
{
    // Each row names one button from each column, and those buttons must share a top edge.
    QTest::addColumn<QStringList>("row");
    QTest::newRow("first") << QStringList {"checkBoxShowTitles", "checkBoxShowNotes", "radioButtonZoomActualSize"};
    QTest::newRow("second") << QStringList {"checkBoxShowSockets", "checkBoxShowBorders", "radioButtonZoomFitWidth"};
    QTest::newRow("third") << QStringList {"checkBoxShowSocketsLabels", "checkBoxShowEmptyFrame",
                                           "radioButtonZoomFitAll"};
}

// The two option columns and the zoom column read as the rows of one table.
void TestPreviewWindow::toolbarRowsLineUp()
{
    QFETCH(QStringList, row);
    auto window = makeWindow(settings, fullProject);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QList<int> tops;
    for (const QString &name : std::as_const(row))
        tops << window->findChild<QAbstractButton *>(name)->mapTo(window.get(), QPoint()).y();
    // Expects every top to equal the first; {40, 40, 40} passes and {40, 41, 40} fails.
    QCOMPARE(tops, QList<int>(row.size(), tops.first()));
}

namespace {
// Whether text is drawn in the last few pixel columns of the list, on the item's line.
bool textReachesRightEdge(QListWidget *list, QListWidgetItem *item)
{
    // Grabs the viewport as drawn and clips the item's line to the image, so the scan stays inside
    // it.
    const QImage image = list->viewport()->grab().toImage();
    const QRect line = list->visualItemRect(item).intersected(QRect(QPoint(), image.size()));
    for (int y = line.top(); y <= line.bottom(); ++y) {
        // Scans the last four pixel columns on each line of the item; a pixel whose gray level is
        // above 160 counts as drawn text.
        for (int x = image.width() - 4; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 160)
                return true;
        }
    }
    return false;
}
} // namespace

// The list is only 160 pixels wide: a long name is shortened inside it, not cut off at its edge.
void TestPreviewWindow::longPatchbayNamesFitTheList()
{
    // Forty wide letters make a name far wider than the list.
    const QString longName = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    QString text = projectFixtureText("current_full");
    QVERIFY(text.contains("PatchName=\"Custom\""));
    // The fixture must contain the Custom name attribute, which is replaced here and enciphered
    // into a new project file.
    text.replace("PatchName=\"Custom\"", "PatchName=\"" + longName + "\"");
    const QString path = folder.filePath("longname.jlpx");
    QVERIFY(JLCryptography::encryptFile(settings, path, text));

    auto window = makeWindow(settings, path);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *list = window->findChild<QListWidget *>("listWidgetPatchbays");
    // Rows read "number - name", so the item is found by its ending.
    const QList<QListWidgetItem *> found = list->findItems(longName, Qt::MatchEndsWith);
    QCOMPARE(found.size(), 1);
    // The full text is wider than the viewport, so only shortening can keep the right edge clear.
    QVERIFY(list->fontMetrics().horizontalAdvance(found.first()->text()) > list->viewport()->width());
    QVERIFY(!textReachesRightEdge(list, found.first()));
}

JL_TEST_MAIN_WITH_APPLICATION(TestPreviewWindow)
#include "tst_viewer_previewwindow.moc"
