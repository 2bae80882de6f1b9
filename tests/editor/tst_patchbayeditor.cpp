// The patchbay editor widget: its five tables, the current table, the notes focus moves, the scroll
// link of the centre column, the item-to-grid mirror and the selection commands.
#include "editortestsettings.h"
#include "patchbayeditorfixture.h"

#include "dialogpatchbayrename.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbayeditor.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayeditortablewidget.h"
#include "jlpatchbayproperties.h"
#include "jltestwindowshowhook.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace PatchbayEditorFixture;

class TestPatchbayEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void buildsFiveTablesOnTheFiveGrids();
    void notesTablesEnabledByPad_data();
    void notesTablesEnabledByPad();
    void notesFocusMoves_data();
    void notesFocusMoves();
    void centreColumnScrollsTogether();
    void typingIntoBottomNotesReachesItsGrid();
    void renameStoresTrimmedNames();

private:
    // Set once in initTestCase and reused by every test function.
    JLJackloomSettings *m_settings = nullptr;
};

void TestPatchbayEditor::initTestCase()
{
    m_settings = EditorTests::settings();
    // QSignalSpy arguments are read back through QVariant::value, which needs these pointer types
    // registered.
    qRegisterMetaType<JLPatchbay *>();
    qRegisterMetaType<JLPatchbayEditorTableWidget *>();
}

void TestPatchbayEditor::buildsFiveTablesOnTheFiveGrids()
{
    std::unique_ptr<JLPatchbay> patchbay = makePatchbay(m_settings, 1.0, 1.0);
    JLPatchbayEditor editor(m_settings, patchbay.get(), nullptr);
    QCOMPARE(editor.objectName(), QStringLiteral("patchbayEditor"));
    QCOMPARE(editor.patchbay(), patchbay.get());
    // Nothing has taken focus yet, so no table is current.
    QCOMPARE(editor.getTableSelected(), nullptr);
    QVERIFY(editor.notesVisible());
    const QList<Table> tables = {Table::Main, Table::Top, Table::Bottom, Table::Left, Table::Right};
    // A set catches two grids that map to the same widget: five lookups must give five distinct
    // pointers.
    QSet<JLPatchbayEditorTableWidget *> distinct;
    for (Table which : tables) {
        JLPatchbayEditorTableWidget *table = editor.getEditorFromPatchbayData(gridOf(patchbay.get(), which));
        QVERIFY(table);
        QCOMPARE(table->parent(), &editor);
        distinct.insert(table);
    }
    QCOMPARE(distinct.size(), tables.size());
    // Shapes come from the roles: the main grid has the border row, the side notes one column.
    JLPatchbayEditorTableWidget *main = editor.getEditorFromPatchbayData(patchbay->properties()->patchbayData);
    QCOMPARE(main->rowCount(), 3);
    QCOMPARE(main->columnCount(), 4);
    JLPatchbayEditorTableWidget *left = editor.getEditorFromPatchbayData(patchbay->properties()->notesLeftData);
    QCOMPARE(left->columnCount(), 1);
    // A grid that does not belong to this patchbay maps to no table.
    JLPatchbayData unrelated;
    QCOMPARE(editor.getEditorFromPatchbayData(&unrelated), nullptr);

    // Hiding the notes hides the four notes tables only; the main table stays shown.
    editor.setNotesVisible(false);
    QVERIFY(!editor.notesVisible());
    for (Table which : {Table::Top, Table::Bottom, Table::Left, Table::Right})
        QVERIFY(editor.getEditorFromPatchbayData(gridOf(patchbay.get(), which))->isHidden());
    QVERIFY(!main->isHidden());
}

void TestPatchbayEditor::notesTablesEnabledByPad_data()
{
    QTest::addColumn<double>("pad");
    QTest::addColumn<bool>("enabled");
    // Only a pad of exactly zero disables the side notes tables. A negative pad still enables
    // them, and both stay shown in every case.
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("half") << 0.5 << true;
    QTest::newRow("negative") << -1.0 << true;
}

void TestPatchbayEditor::notesTablesEnabledByPad()
{
    QFETCH(double, pad);
    QFETCH(bool, enabled);
    std::unique_ptr<JLPatchbay> patchbay = makePatchbay(m_settings, pad, pad);
    JLPatchbayEditor editor(m_settings, patchbay.get(), nullptr);
    for (Table which : {Table::Left, Table::Right}) {
        JLPatchbayEditorTableWidget *table = editor.getEditorFromPatchbayData(gridOf(patchbay.get(), which));
        QCOMPARE(table->isEnabled(), enabled);
        QVERIFY(!table->isHidden());
    }
}

void TestPatchbayEditor::notesFocusMoves_data()
{
    QTest::addColumn<double>("pad");
    QTest::addColumn<bool>("notesShown");
    QTest::addColumn<Table>("from");
    QTest::addColumn<QString>("move");
    QTest::addColumn<Table>("expected");

    // With no current table, moving up goes straight to the top notes.
    QTest::newRow("up from none") << 1.0 << true << Table::None << "up" << Table::Top;
    QTest::newRow("up from main") << 1.0 << true << Table::Main << "up" << Table::Top;
    // Top has nothing above it, so the focus stays there. The check below still expects a
    // selectionChanged signal and focus for this case.
    QTest::newRow("up from top stays") << 1.0 << true << Table::Top << "up" << Table::Top;
    QTest::newRow("up from bottom") << 1.0 << true << Table::Bottom << "up" << Table::Main;
    QTest::newRow("down from top") << 1.0 << true << Table::Top << "down" << Table::Main;
    QTest::newRow("down from main") << 1.0 << true << Table::Main << "down" << Table::Bottom;
    QTest::newRow("left from right") << 1.0 << true << Table::Right << "left" << Table::Main;
    QTest::newRow("left from main") << 0.5 << true << Table::Main << "left" << Table::Left;
    QTest::newRow("left, no pad") << 0.0 << true << Table::Main << "left" << Table::Main;
    // A negative pad keeps the focus on the main table, even though the left and right tables
    // count as enabled for that pad.
    QTest::newRow("left, negative pad") << -1.0 << true << Table::Main << "left" << Table::Main;
    QTest::newRow("right from left") << 1.0 << true << Table::Left << "right" << Table::Main;
    QTest::newRow("right from main") << 1.0 << true << Table::Main << "right" << Table::Right;
    QTest::newRow("right, no pad") << 0.0 << true << Table::Main << "right" << Table::Main;
    // With the notes hidden, every direction leaves the focus on the main table.
    for (const char *move : {"up", "down", "left", "right"})
        QTest::newRow(qPrintable(QStringLiteral("notes hidden, ") + QLatin1String(move)))
            << 1.0 << false << Table::Main << QString::fromLatin1(move) << Table::Main;
}

void TestPatchbayEditor::notesFocusMoves()
{
    QFETCH(double, pad);
    QFETCH(bool, notesShown);
    QFETCH(Table, from);
    QFETCH(QString, move);
    QFETCH(Table, expected);

    ShownEditor shown(m_settings, pad, pad);
    // The window must be active before setFocus can actually give a table focus.
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    shown.editor->setNotesVisible(notesShown);
    if (from != Table::None) {
        shown.table(from)->setFocus(Qt::OtherFocusReason);
        // Focus reaches the editor through events, so QTRY_COMPARE waits for the current table to
        // change.
        QTRY_COMPARE(shown.editor->getTableSelected(), shown.table(from));
    }
    // The spy is created after the starting focus is set, so only signals from the move itself are
    // counted.
    QSignalSpy changed(shown.editor, &JLPatchbayEditor::selectionChanged);
    JLPatchbay *patchbay = shown.patchbay.get();
    if (move == QLatin1String("up"))
        shown.editor->patchbayMoveNotesFocusUp(patchbay);
    else if (move == QLatin1String("down"))
        shown.editor->patchbayMoveNotesFocusDown(patchbay);
    else if (move == QLatin1String("left"))
        shown.editor->patchbayMoveNotesFocusLeft(patchbay);
    else
        shown.editor->patchbayMoveNotesFocusRight(patchbay);

    const bool moves = from != expected;
    QCOMPARE(shown.editor->getTableSelected(), shown.table(expected));
    // A real move, or the stay on Top, must emit selectionChanged with the new table as its second
    // argument and give that table focus. Any other stay, blocked by the pad or by hidden notes,
    // must emit nothing.
    if (moves || (from == Table::Top && expected == Table::Top)) {
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(1).value<JLPatchbayEditorTableWidget *>(), shown.table(expected));
        QTRY_VERIFY(shown.table(expected)->hasFocus());
    } else {
        QVERIFY(changed.isEmpty());
    }
}

void TestPatchbayEditor::centreColumnScrollsTogether()
{
    // Twenty-four columns in a 300 by 300 window force a horizontal scroll bar. QTRY waits for
    // layout to give it a usable range.
    ShownEditor shown(m_settings, 1.0, 1.0, QStringLiteral("SSSSSSSSSSGSSSSSSSSSSSSS"));
    shown.window.resize(300, 300);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QScrollBar *mainBar = shown.table(Table::Main)->horizontalScrollBar();
    QScrollBar *topBar = shown.table(Table::Top)->horizontalScrollBar();
    QScrollBar *bottomBar = shown.table(Table::Bottom)->horizontalScrollBar();
    QTRY_VERIFY(mainBar->maximum() > 3);
    mainBar->setValue(3);
    QCOMPARE(topBar->value(), 3);
    QCOMPARE(bottomBar->value(), 3);
    // Moving the bottom bar drives both other bars, so the link works from any of the three
    // tables, not only from the main one.
    bottomBar->setValue(2);
    QCOMPARE(mainBar->value(), 2);
    QCOMPARE(topBar->value(), 2);
}

void TestPatchbayEditor::typingIntoBottomNotesReachesItsGrid()
{
    ShownEditor shown(m_settings, 1.0, 1.0);
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    JLPatchbayEditorTableWidget *bottom = shown.table(Table::Bottom);
    bottom->setFocus(Qt::OtherFocusReason);
    bottom->setCurrentCell(1, 3);
    QSignalSpy updated(shown.editor, &JLPatchbayEditor::patchbayUpdated);
    // The first key goes to the table and the rest go to whatever widget then has focus, so the
    // typed text follows focus into any inline editor.
    QTest::keyClick(bottom, Qt::Key_H);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("i there"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The text must arrive at the same row and column of notesBottomData, stored with the "text"
    // format.
    QTRY_COMPARE(cellText(shown.patchbay->properties()->notesBottomData, 1, 3), QStringLiteral("hi there"));
    QCOMPARE(shown.patchbay->properties()->notesBottomData->cells.value(1).value(3)->format, QStringLiteral("text"));
    QVERIFY(!updated.isEmpty());
    // patchbayUpdated carries the edited patchbay as its first argument.
    QCOMPARE(updated.last().first().value<JLPatchbay *>(), shown.patchbay.get());
    // The top notes grid stays empty at the same coordinates, so the edit went only to the bottom
    // grid.
    QVERIFY(cellText(shown.patchbay->properties()->notesTopData, 1, 3).isEmpty());
}

void TestPatchbayEditor::renameStoresTrimmedNames()
{
    std::unique_ptr<JLPatchbay> patchbay = makePatchbay(m_settings, 1.0, 1.0);
    JLPatchbayEditor editor(m_settings, patchbay.get(), nullptr);
    QSignalSpy renamed(patchbay.get(), &JLPatchbay::patchbayUpdated);
    bool ran = false;
    // The hook runs for each widget that is shown, and ignores everything except the rename
    // dialog.
    JLTest::WindowShowHook hook([&ran](QWidget *shown) {
        auto *dialog = qobject_cast<DialogPatchbayRename *>(shown);
        if (!dialog)
            return;
        JLTest::answerLater(dialog, [&ran, dialog] {
            ran = true;
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEditPatchName"))->setText(QStringLiteral("  Drums  "));
            // Spaces and a tab around the names test trimming, while the inner space in "Rack 9"
            // must survive.
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEditRackName"))->setText(QStringLiteral("\tRack 9 "));
            dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
        });
    });
    editor.patchbayRenamePressed();
    // ran shows that the dialog appeared and was answered before patchbayRenamePressed returned.
    QVERIFY(ran);
    QCOMPARE(patchbay->patchName(), QStringLiteral("Drums"));
    QCOMPARE(patchbay->patchRackName(), QStringLiteral("Rack 9"));
    QVERIFY(!renamed.isEmpty());
}

QTEST_MAIN(TestPatchbayEditor)
#include "tst_patchbayeditor.moc"
