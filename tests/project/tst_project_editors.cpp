// The project's editor side: one editor per patchbay, edits reaching the grids and the saved text,
// the shared switches, copying contents between patchbays, removal of a selected editor, focus moves.
#include "jljackloomproject.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayeditor.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayeditortablewidget.h"
#include "jlpatchbayproperties.h"
#include "jltestisolatedhome.h"
#include "jltestpatchbay.h"
#include "jltestsupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Reads projects/<name>.xml from the test data directory as UTF-8 and returns the whole text. If
// the file cannot be opened it returns a null QString, so the project constructor is handed an
// empty project text.
QString fixtureText(const QString &name)
{
    QFile file(JLTest::dataPath(QStringLiteral("projects/%1.xml").arg(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A patchbay in the rack "<name> rack", labelled in Carlito 8; layout as JLTest::PatchbaySpec takes it.
JLPatchbay *namedPatchbay(JLJackloomSettings *settings, const QString &name, int rows, int split, const QString &layout)
{
    JLTest::PatchbaySpec spec;
    spec.name = name;
    spec.rack = name + QStringLiteral(" rack");
    spec.rows = rows;
    spec.split = split;
    spec.layout = layout;
    spec.fontName = QStringLiteral("Carlito");
    spec.fontSize = 8;
    return JLTest::makePatchbay(settings, spec).release();
}

// QList-style value() returns a default for an index out of range. A row or column past the grid
// therefore yields a null pointer instead of asserting, and callers that dereference the result
// must stay inside the grid.
JLPatchbayCell *cellAt(JLPatchbay *patchbay, int row, int column)
{
    return patchbay->properties()->patchbayData->cells.value(row).value(column);
}

// Writes the grid model directly and does not go through a table. That makes it usable before any
// editor exists, and the editors later built for the patchbay start from this content.
void setCellText(JLPatchbay *patchbay, int row, int column, const QString &text)
{
    JLPatchbayCell *cell = cellAt(patchbay, row, column);
    cell->format = QStringLiteral("text");
    cell->value = text;
}

// Asks the patchbay's editor for the table bound to its main grid data. The patchbay must already
// have an editor, because editor() is dereferenced without a check.
JLPatchbayEditorTableWidget *mainTable(JLPatchbay *patchbay)
{
    return patchbay->editor()->getEditorFromPatchbayData(patchbay->properties()->patchbayData);
}

// Writes a text into a table item the way the in-place editor does; the editor mirrors it into the grid.
void typeIntoItem(JLPatchbayEditorTableWidget *table, int row, int column, const QString &text)
{
    QTableWidgetItem *item = table->item(row, column);
    // QVariant::value returns a copy. Changing it alone alters nothing; only the setData call
    // below stores it and lets the editor see the change.
    auto value = item->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
    value.setText(text);
    value.setDataType(JLPatchbayEditorCellDataType::DataText);
    item->setData(Qt::DisplayRole, QVariant::fromValue(value));
}

// Makes the range the table's only selection (clearing alone would bring the last selection back).
void selectOnly(JLPatchbayEditorTableWidget *table, const QTableWidgetSelectionRange &range)
{
    // Order matters here. Moving the current cell first replaces the old selection with the
    // top-left cell, and only then is the whole range added to it.
    table->setCurrentCell(range.topRow(), range.leftColumn());
    table->setRangeSelected(range, true);
}

} // namespace

// Shares one isolated home and one settings object across all test functions. Each function builds
// its own project, patchbays and editors from those settings.
class TestProjectEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void editsThroughTablesReachTheSavedText();
    void switchesReachEveryEditor();
    void stripCommandsReachTheProject_data();
    void stripCommandsReachTheProject();
    void copyContentsBetweenShapes();
    void copyWithoutEditorsTakesNamesOnly();
    void removingTheSelectedEditorClearsTheSelection();
    void focusMovesBetweenEditors();

private:
    JLTest::IsolatedHome m_home;
    // Set once in initTestCase and handed to every project and patchbay built by the tests.
    JLJackloomSettings *m_settings = nullptr;
};

void TestProjectEditors::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_settings = m_home.makeSettings(QStringLiteral("test-hardware"), false);
    // Carlito is in the list because namedPatchbay labels every patchbay in that font.
    m_settings->listFontFamilies = {QStringLiteral("Calibri"), QStringLiteral("Carlito"), QStringLiteral("Arial")};
    // QSignalSpy stores signal arguments as QVariant, and value<JLPatchbay *>() reads them back.
    // Both need these types registered. This includes JLMoveDirection for the string-form spy on
    // patchbayMoved.
    qRegisterMetaType<JLPatchbay *>();
    qRegisterMetaType<JLPatchbayEditor *>();
    qRegisterMetaType<JLMoveDirection>();
    qRegisterMetaType<JLPatchbayEditorTableWidget *>();
}

// Loads a fixture with two patchbays and checks the editor link in both directions, then edits and
// merges through the first table. It copies the first patchbay into the second, saves, and rereads
// the saved text to see that every change survived.
void TestProjectEditors::editsThroughTablesReachTheSavedText()
{
    JLJackloomProject project(m_settings, fixtureText(QStringLiteral("current_full")), nullptr, nullptr, nullptr);
    const QList<JLPatchbay *> patchbays = project.listPatchbays();
    QCOMPARE(patchbays.size(), 2);
    for (JLPatchbay *patchbay : patchbays) {
        JLPatchbayEditor *editor = project.patchbayCreateEditorForPatchbay(patchbay);
        QCOMPARE(patchbay->editor(), editor);
        QCOMPARE(editor->patchbay(), patchbay);
        QVERIFY(mainTable(patchbay));
    }
    JLPatchbayData unrelated;
    // Data that belongs to no part of the patchbay maps to no table.
    QCOMPARE(patchbays.first()->editor()->getEditorFromPatchbayData(&unrelated), nullptr);

    JLPatchbay *first = patchbays.first();
    JLPatchbayEditorTableWidget *table = mainTable(first);
    QSignalSpy updated(&project, &JLJackloomProject::patchbayUpdated);
    // The text holds XML special characters, so the reread below also checks that saving escapes
    // them and loading restores them.
    typeIntoItem(table, 3, 3, QStringLiteral("Edited <&>"));
    QVERIFY(!updated.isEmpty());
    QCOMPARE(updated.last().first().value<JLPatchbay *>(), first);
    QCOMPARE(cellAt(first, 3, 3)->value.toString(), QStringLiteral("Edited <&>"));

    selectOnly(table, QTableWidgetSelectionRange(3, 3, 3, 4));
    // Cleared so the next check sees only signals caused by the merge, not those from the typing.
    updated.clear();
    table->doSelectionMerge();
    QVERIFY(!updated.isEmpty());
    // The merge of row 3, columns 3 to 4 gives the top-left cell a span of two. The reread shows
    // the covered cell at column 4 as hidden.
    QCOMPARE(cellAt(first, 3, 3)->colSpan, 2);

    JLPatchbay *second = patchbays.at(1);
    project.patchbayCopyContents(first, second);
    QCOMPARE(cellAt(second, 0, 0)->value.toString(), QStringLiteral("Kick"));

    const QString saved = project.saveProjectToXml();
    QString error;
    JLJackloomProject reread(m_settings, saved, &error, nullptr, nullptr);
    // A null error string means the saved text parsed. Otherwise the message is printed with the
    // failure.
    QVERIFY2(error.isNull(), qPrintable(error));
    JLPatchbay *again = reread.listPatchbays().value(0);
    QVERIFY(again);
    QCOMPARE(cellAt(again, 3, 3)->value.toString(), QStringLiteral("Edited <&>"));
    QCOMPARE(cellAt(again, 3, 3)->colSpan, 2);
    QVERIFY(!cellAt(again, 3, 4)->visible);
    // This cell was never touched by the test, so its fixture content must also come through the
    // save and reload unchanged.
    QCOMPARE(cellAt(again, 0, 1)->value.toString(), QStringLiteral("Merged"));
    JLPatchbay *secondAgain = reread.listPatchbays().value(1);
    QVERIFY(secondAgain);
    QCOMPARE(secondAgain->patchName(), first->patchName());
    QCOMPARE(cellAt(secondAgain, 0, 0)->value.toString(), QStringLiteral("Kick"));
}

// Turns the notes and change-template switches on at project level and checks that each existing
// editor follows them. It then checks how editors created afterwards, or brought in with a
// patchbay, take the switches.
void TestProjectEditors::switchesReachEveryEditor()
{
    JLJackloomProject project(m_settings);
    project.patchbayAdd(namedPatchbay(m_settings, QStringLiteral("One"), 2, 1, QStringLiteral("SSGS")), -1);
    project.patchbayAdd(namedPatchbay(m_settings, QStringLiteral("Two"), 1, 1, QStringLiteral("SS")), -1);
    // Both the project and a fresh editor start with the notes hidden.
    QVERIFY(!project.getNotesVisible());
    QList<JLPatchbayEditor *> editors;
    for (JLPatchbay *patchbay : project.listPatchbays())
        editors << project.patchbayCreateEditorForPatchbay(patchbay);
    QVERIFY(!editors.first()->notesVisible());

    project.setNotesVisible(true);
    project.setChangeTemplateEnable(true);
    QVERIFY(project.getNotesVisible());
    for (JLPatchbayEditor *editor : std::as_const(editors)) {
        QVERIFY(editor->notesVisible());
        // Visible relative to the editor, not on screen, because no window is shown in this test.
        QVERIFY(editor->getEditorFromPatchbayData(editor->patchbay()->properties()->notesTopData)->isVisibleTo(editor));
        QAction *change = nullptr;
        // Searches by visible text. If several actions share the text, the last match is kept.
        for (QAction *action : editor->findChildren<QAction *>()) {
            if (action->text() == QStringLiteral("Change Template..."))
                change = action;
        }
        QVERIFY(change);
        QVERIFY(change->isEnabled());
    }

    // An editor made later takes the switches as they stand; one brought in with its patchbay takes the notes switch.
    project.setNotesVisible(false);
    JLPatchbay *third = namedPatchbay(m_settings, QStringLiteral("Three"), 1, 1, QStringLiteral("SS"));
    project.patchbayAdd(third, -1);
    QVERIFY(!project.patchbayCreateEditorForPatchbay(third)->notesVisible());

    JLPatchbay *fourth = namedPatchbay(m_settings, QStringLiteral("Four"), 1, 1, QStringLiteral("SS"));
    // The editor is created while the patchbay is outside the project and is switched on by hand.
    // Adding the patchbay then applies the project's current notes switch, which is off.
    JLPatchbayEditor *fourthEditor = project.patchbayCreateEditorForPatchbay(fourth);
    fourthEditor->setNotesVisible(true);
    project.patchbayAdd(fourth, 1);
    QVERIFY(!fourthEditor->notesVisible());
}

// Each row names a strip control by object name and the project signal that should relay it. The
// signal is written as the normalized signature the string form of QSignalSpy expects.
void TestProjectEditors::stripCommandsReachTheProject_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("projectSignal");
    QTest::newRow("move down") << "buttonMoveDown" << QByteArray("patchbayMoved(JLPatchbay*,JLMoveDirection)");
    QTest::newRow("delete") << "buttonDelete" << QByteArray("patchbayDeletePressed(JLPatchbay*)");
    QTest::newRow("duplicate") << "actionDuplicate" << QByteArray("patchbayDuplicatePressed(JLPatchbay*)");
    QTest::newRow("sockets") << "actionConfigureSockets" << QByteArray("patchbayConfigureSockets(JLPatchbay*)");
    QTest::newRow("properties") << "actionEditProperties" << QByteArray("patchbayEditProperties(JLPatchbay*)");
    QTest::newRow("template") << "actionChangeTemplate" << QByteArray("patchbayChangeTemplate(JLPatchbay*)");
}

void TestProjectEditors::stripCommandsReachTheProject()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, projectSignal);
    JLJackloomProject project(m_settings);
    project.setChangeTemplateEnable(true);
    for (const QString &name : {QStringLiteral("One"), QStringLiteral("Two")})
        project.patchbayAdd(namedPatchbay(m_settings, name, 1, 1, QStringLiteral("SS")), -1);
    JLPatchbay *first = project.listPatchbays().first();
    JLPatchbayEditor *editor = project.patchbayCreateEditorForPatchbay(first);
    // The prefix "2" is what Qt's SIGNAL() macro puts before a signature. This lets the data table
    // choose the signal by name, and isValid fails if the project has no such signal.
    QSignalSpy relayed(&project, QByteArray("2" + projectSignal).constData());
    QVERIFY(relayed.isValid());
    // The name is tried as a tool button first and then as an action, so every control in the data
    // table must be one or the other.
    if (auto *button = editor->findChild<QToolButton *>(control))
        button->click();
    else
        editor->findChild<QAction *>(control)->trigger();
    // One press relays exactly once, carrying the patchbay whose strip was used.
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(relayed.first().first().value<JLPatchbay *>(), first);
    // The strip follows the patchbay's number (moved down it is 2).
    QCOMPARE(editor->findChild<QLabel *>(QStringLiteral("labelOrderNumber"))->text(),
             QString::number(first->orderNumber()));
    // The order number is the one-based position in the project list. The equality holds for every
    // row, including delete, so pressing delete only emits and leaves the patchbay listed.
    QCOMPARE(project.listPatchbays().indexOf(first) + 1, first->orderNumber());
}

// Source: rows 2 split 1 (border row 1), columns S S G S S. Target: rows 2 split 2 (border row 2),
// columns S G S S S. Row 0 of the source lands on row 0, row 2 on row 1; socket columns pair up in
// order. The block D (columns 0-1) would cover the target's gap column and arrives split; the block G
// (the third and fourth sockets) fits and stays merged.
void TestProjectEditors::copyContentsBetweenShapes()
{
    JLJackloomProject project(m_settings);
    JLPatchbay *source = namedPatchbay(m_settings, QStringLiteral("Source"), 2, 1, QStringLiteral("SSGSS"));
    JLPatchbay *target = namedPatchbay(m_settings, QStringLiteral("Target"), 2, 2, QStringLiteral("SGSSS"));
    // Set before the patchbay joins the project, so the check after the copy shows that socket
    // labels travel with the contents.
    source->properties()->socketsDetails[0][0].socketLabel = QStringLiteral("Kick");
    project.patchbayAdd(source, -1);
    project.patchbayAdd(target, -1);
    setCellText(source, 0, 0, QStringLiteral("A"));
    setCellText(source, 0, 1, QStringLiteral("B"));
    setCellText(source, 0, 3, QStringLiteral("C"));
    setCellText(source, 0, 4, QStringLiteral("E"));
    setCellText(source, 2, 0, QStringLiteral("D"));
    // This cell ends up under D's merge, and its text does not reach the target.
    setCellText(source, 2, 1, QStringLiteral("hidden"));
    setCellText(source, 2, 3, QStringLiteral("G"));
    // After the copy, the red colour shows on the target's gap cell at (1, 1), which the split D
    // block would have covered. That cell holds no text.
    cellAt(source, 2, 0)->textColor = QColor(Qt::red);
    project.patchbayCreateEditorForPatchbay(source);
    project.patchbayCreateEditorForPatchbay(target);
    JLPatchbayEditorTableWidget *sourceTable = mainTable(source);
    selectOnly(sourceTable, QTableWidgetSelectionRange(2, 0, 2, 1));
    sourceTable->doSelectionMerge();
    selectOnly(sourceTable, QTableWidgetSelectionRange(2, 3, 2, 4));
    sourceTable->doSelectionMerge();
    // The merged source block now spans columns 0 and 1. The hidden cell beneath it is part of the
    // merge.
    QCOMPARE(cellAt(source, 2, 0)->colSpan, 2);

    // A step recorded on the target before the copy refers to contents the copy replaces.
    JLPatchbayEditorTableWidget *targetTable = mainTable(target);
    // Gives the target's table an undo history of a typed text and a 2x2 merge over rows 3 to 4
    // and columns 3 to 4.
    typeIntoItem(targetTable, 3, 3, QStringLiteral("old"));
    selectOnly(targetTable, QTableWidgetSelectionRange(3, 3, 4, 4));
    targetTable->doSelectionMerge();
    QVERIFY(targetTable->canUndo());

    QSignalSpy updated(&project, &JLJackloomProject::patchbayUpdated);
    project.patchbayCopyContents(source, target);
    QVERIFY(!updated.isEmpty());
    QCOMPARE(updated.last().first().value<JLPatchbay *>(), target);
    // The copy also takes the source's patch name and rack name.
    QCOMPARE(target->patchName(), QStringLiteral("Source"));
    QCOMPARE(target->patchRackName(), QStringLiteral("Source rack"));
    QCOMPARE(target->properties()->socketsDetails.value(0).value(0).socketLabel, QStringLiteral("Kick"));

    // Reads the text of a target cell. The coordinates must be inside the grid, since the cell
    // pointer is dereferenced.
    const auto textAt = [target](int row, int column) { return cellAt(target, row, column)->value.toString(); };
    QCOMPARE(textAt(0, 0), QStringLiteral("A"));
    QCOMPARE(textAt(0, 2), QStringLiteral("B"));
    QCOMPARE(textAt(0, 3), QStringLiteral("C"));
    QCOMPARE(textAt(0, 4), QStringLiteral("E"));
    QCOMPARE(textAt(1, 0), QStringLiteral("D"));
    QCOMPARE(cellAt(target, 1, 0)->colSpan, 1);
    QCOMPARE(cellAt(target, 1, 1)->textColor, QColor(Qt::red));
    QCOMPARE(textAt(1, 1), QString());
    QCOMPARE(textAt(1, 2), QString()); // the second socket column, covered in the source
    QCOMPARE(textAt(1, 3), QStringLiteral("G"));
    QCOMPARE(cellAt(target, 1, 3)->colSpan, 2);
    QVERIFY(!cellAt(target, 1, 4)->visible);
    QCOMPARE(textAt(2, 0), QString()); // the border row stays as it was

    // The old steps went with the old contents: undo now leaves the copy alone.
    QVERIFY(!targetTable->canUndo());
    // Undo with an empty history is called anyway, to prove it changes neither the copied cells
    // nor the target's own row 3.
    targetTable->undo();
    QCOMPARE(textAt(1, 3), QStringLiteral("G"));
    QCOMPARE(cellAt(target, 1, 3)->colSpan, 2);
    QCOMPARE(textAt(0, 0), QStringLiteral("A"));
    // Rows 3 and 4 still carry "old" and the 2x2 merge, so the copy left them in place while their
    // undo steps were dropped.
    QCOMPARE(cellAt(target, 3, 3)->rowSpan, 2);
    QCOMPARE(textAt(3, 3), QStringLiteral("old"));
}

// Copies into a target that has no editor. The name arrives and the patchbay reports its own
// update, but the project signal stays silent and the grid cell stays empty.
void TestProjectEditors::copyWithoutEditorsTakesNamesOnly()
{
    JLJackloomProject project(m_settings);
    JLPatchbay *source = namedPatchbay(m_settings, QStringLiteral("Source"), 1, 1, QStringLiteral("SS"));
    JLPatchbay *target = namedPatchbay(m_settings, QStringLiteral("Target"), 1, 1, QStringLiteral("SS"));
    project.patchbayAdd(source, -1);
    project.patchbayAdd(target, -1);
    setCellText(source, 0, 0, QStringLiteral("A"));
    project.patchbayCreateEditorForPatchbay(source);
    // The patchbay's own signal is spied apart from the project's, to tell the two update paths
    // apart.
    QSignalSpy targetUpdated(target, &JLPatchbay::patchbayUpdated);
    QSignalSpy projectUpdated(&project, &JLJackloomProject::patchbayUpdated);
    project.patchbayCopyContents(source, target);
    QCOMPARE(target->patchName(), QStringLiteral("Source"));
    QVERIFY(!targetUpdated.isEmpty());
    QVERIFY(projectUpdated.isEmpty());
    QVERIFY(cellAt(target, 0, 0)->value.toString().isEmpty());
}

void TestProjectEditors::removingTheSelectedEditorClearsTheSelection()
{
    // Held in a unique_ptr so the project can be destroyed partway through and its effect on the
    // host window checked.
    auto project = std::make_unique<JLJackloomProject>(m_settings, fixtureText(QStringLiteral("current_full")), nullptr,
                                                       nullptr, nullptr);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // QPointer turns null when an editor is deleted, which lets the test watch the editors go
    // away.
    QList<QPointer<JLPatchbayEditor>> editors;
    for (JLPatchbay *patchbay : project->listPatchbays()) {
        editors << project->patchbayCreateEditorForPatchbay(patchbay);
        layout->addWidget(editors.last());
    }
    window.show();
    // The window must be active, or the focus changes that report a selection never happen.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    JLPatchbay *second = project->listPatchbays().at(1);
    QSignalSpy selection(project.get(), &JLJackloomProject::patchbaySelectionChanged);
    editors.at(1)->setFocusOnEditor();
    // Focus arrives through the event loop, so the check retries until the project reports the
    // editor.
    QTRY_COMPARE(project->selectedEditor(), editors.at(1).data());
    QVERIFY(project->selectedTableWidget());
    QCOMPARE(project->selectedTableWidget(), mainTable(second));
    QVERIFY(!selection.isEmpty());

    project->patchbayRemove(second);
    QCOMPARE(project->selectedEditor(), nullptr);
    QCOMPARE(project->selectedTableWidget(), nullptr);
    QCOMPARE(second->editor(), nullptr);
    // The editor may only disappear once events are processed, so this check retries, unlike the
    // unlinking checks above it.
    QTRY_VERIFY(editors.at(1).isNull());

    // Commands go where the project points: nowhere, until another editor reports a selection.
    JLPatchbayBorderStyle line;
    line.enabled = true;
    // Guarded because nothing is selected now. Commands sent through the project reach no editor
    // until focus moves again.
    if (JLPatchbayEditor *editor = project->selectedEditor())
        editor->setSelectionBorderAll(line);
    editors.at(0)->setFocusOnEditor();
    QTRY_COMPARE(project->selectedEditor(), editors.at(0).data());
    project->selectedEditor()->setSelectionBorderAll(line);
    // The border applied through the newly selected first editor lands on the top edge of the
    // first patchbay's grid.
    QVERIFY(project->listPatchbays().at(0)->properties()->patchbayData->hBorders.value(0).value(0).enabled);

    // Destroying the project takes the remaining editor out of the host window at once.
    project.reset();
    // Checked without retrying: the editor must be gone as soon as the project is.
    QVERIFY(editors.at(0).isNull());
}

// Stacks three editors in a shown window and wires the project's focus-move signals to a host-side
// handler. Ctrl+Down and Ctrl+Up on the focused table then walk the selection between editors and
// stop at either end.
void TestProjectEditors::focusMovesBetweenEditors()
{
    JLJackloomProject project(m_settings);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    for (const QString &name : {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}) {
        JLPatchbay *patchbay = namedPatchbay(m_settings, name, 2, 1, QStringLiteral("SSGS"));
        project.patchbayAdd(patchbay, -1);
        layout->addWidget(project.patchbayCreateEditorForPatchbay(patchbay));
    }
    // The host's part: give the next or previous editor the focus when a table asks for it.
    const QList<JLPatchbay *> patchbays = project.listPatchbays();
    // A step that would leave the list is ignored. From the third editor, +1 gives index 3 of 3,
    // so the focus stays where it is.
    const auto moveBy = [&patchbays](JLPatchbay *from, int step) {
        const int index = patchbays.indexOf(from) + step;
        if (index >= 0 && index < patchbays.size())
            patchbays.at(index)->editor()->setFocusOnEditor();
    };
    // The window is the context object, so both connections end when the window is destroyed,
    // before the lambda's captures go out of scope.
    connect(&project, &JLJackloomProject::patchbayMoveFocusDown, &window,
            [&moveBy](JLPatchbay *from) { moveBy(from, 1); });
    connect(&project, &JLJackloomProject::patchbayMoveFocusUp, &window,
            [&moveBy](JLPatchbay *from) { moveBy(from, -1); });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    patchbays.at(0)->editor()->setFocusOnEditor();
    QTRY_COMPARE(project.selectedEditor(), patchbays.at(0)->editor());
    // After setFocusOnEditor the focus widget is the editor's main table, as the check on the
    // second editor confirms.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    QTRY_COMPARE(project.selectedEditor(), patchbays.at(1)->editor());
    QCOMPARE(QApplication::focusWidget(), mainTable(patchbays.at(1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    QTRY_COMPARE(project.selectedEditor(), patchbays.at(2)->editor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    // Checked at once rather than retried, since no move is expected from the last editor.
    QCOMPARE(project.selectedEditor(), patchbays.at(2)->editor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    QTRY_COMPARE(project.selectedEditor(), patchbays.at(1)->editor());
    // Ctrl+Shift+Up is no focus move.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(project.selectedEditor(), patchbays.at(1)->editor());
}

// QTEST_MAIN creates the QApplication the widget tests need. The .moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestProjectEditors)
#include "tst_project_editors.moc"
