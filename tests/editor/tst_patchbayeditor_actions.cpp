// The editor's cell actions, automatic completion and normalling marks: each reaches the right table.
#include "editortestsettings.h"
#include "patchbayeditorfixture.h"

#include "jlpatchbay.h"
#include "jlpatchbaycellautolrstyle.h"
#include "jlpatchbayeditor.h"
#include "jlpatchbayeditortablewidget.h"
#include "jlpatchbaynormallingtype.h"
#include "jlpatchbayproperties.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace PatchbayEditorFixture;

namespace {

// One table-driven case: the data row name, the editor call to run, the undo text the current
// table must then report, and an optional check of the resulting cell. A null check means only the
// undo text, the signal and the untouched main table are tested.
struct Command
{
    // Passed to QTest::newRow, so it becomes the visible name of the data row.
    const char *name;
    // Receives the editor under test after the test has focused the top notes table and selected
    // row 0, columns 0 and 1.
    std::function<void(JLPatchbayEditor *)> run;
    // Compared verbatim with the current table's undo text after the command runs, so it must
    // match the editor's string character for character.
    const char *undoText;
    // What the command leaves in the first selected grid cell, where the argument matters.
    std::function<bool(const JLPatchbayCell *)> check;
};

// The default border style with only enabled switched on. Each border command below gets this edge
// to apply.
JLPatchbayBorderStyle thinLine()
{
    JLPatchbayBorderStyle style;
    style.enabled = true;
    return style;
}

// A function-local static, built on the first call and returned by reference. The data function
// and every test row index into the same vector, so data row i is entry i here.
const std::vector<Command> &commands()
{
    using E = JLPatchbayEditor;
    static const std::vector<Command> list = {
        {"family", [](E *e) { e->setSelectionFontFamily(QStringLiteral("Arial")); }, "change font",
         [](const JLPatchbayCell *c) { return c->font.family() == QStringLiteral("Arial"); }},
        {"size", [](E *e) { e->setSelectionFontSize(11.5f); }, "change font size",
         [](const JLPatchbayCell *c) { return qFuzzyCompare(c->font.pointSizeF(), 11.5); }},
        {"auto fit", [](E *e) { e->setSelectionFontAutoFit(true); }, "change font auto fit",
         [](const JLPatchbayCell *c) { return c->autoFitText; }},
        {"bold", [](E *e) { e->setSelectionFontBold(true); }, "change font bold",
         [](const JLPatchbayCell *c) { return c->font.bold(); }},
        {"italic", [](E *e) { e->setSelectionFontItalic(true); }, "change font italic",
         [](const JLPatchbayCell *c) { return c->font.italic(); }},
        {"underline", [](E *e) { e->setSelectionFontUnderline(true); }, "change font underline",
         [](const JLPatchbayCell *c) { return c->font.underline(); }},
        {"strikethrough", [](E *e) { e->setSelectionFontStrikethrough(true); }, "change font strikethrough",
         [](const JLPatchbayCell *c) { return c->font.strikeOut(); }},
        {"capitalise", [](E *e) { e->setSelectionFontCapitalise(); }, "capitalize text", nullptr},
        {"uppercase", [](E *e) { e->setSelectionFontUppercase(); }, "uppercase text", nullptr},
        {"lowercase", [](E *e) { e->setSelectionFontLowercase(); }, "lowercase text", nullptr},
        {"bracket line", [](E *e) { e->setSelectionTextBracketLine(true); }, "bracket line",
         [](const JLPatchbayCell *c) { return c->bracketLine; }},
        {"bracket style",
         [](E *e) { e->setSelectionTextBracketLineStyle(JLPatchbayCellBracketLineStyle::bracketLineUpDown); },
         "bracket line style",
         [](const JLPatchbayCell *c) {
             return c->bracketLineStyle == JLPatchbayCellBracketLineStyle::bracketLineUpDown;
         }},
        {"orientation",
         [](E *e) { e->setSelectionTextOrientation(JLPatchbayCellOrientation::VerticalStackedLeftToRight); },
         "change text orientation",
         [](const JLPatchbayCell *c) {
             return c->textOrientation == JLPatchbayCellOrientation::VerticalStackedLeftToRight;
         }},
        {"clear formatting", [](E *e) { e->setSelectionClearFormatting(); }, "clear formatting", nullptr},
        {"text colour", [](E *e) { e->setSelectionFontTextForeColor(Qt::red); }, "change text color",
         [](const JLPatchbayCell *c) { return c->textColor == QColor(Qt::red); }},
        {"back colour", [](E *e) { e->setSelectionFontTextBackColor(Qt::yellow); }, "change text color",
         [](const JLPatchbayCell *c) { return c->backColor == QColor(Qt::yellow); }},
        {"wrap", [](E *e) { e->setSelectionWordWrap(true); }, "uppercase text",
         [](const JLPatchbayCell *c) { return c->wordWrap; }},
        {"auto number", [](E *e) { e->setSelectionAutoNumber(); }, "auto number", nullptr},
        {"auto letter", [](E *e) { e->setSelectionAutoLetter(); }, "auto letter", nullptr},
        {"auto L/R", [](E *e) { e->setSelectionAutoLR(JLPatchbayCellAutoLRStyle::AutoLRWord); }, "auto L/R",
         [](const JLPatchbayCell *c) { return c->value.toString() == QStringLiteral("Left"); }},
        {"image",
         [](E *e) {
             // A 4 by 4 image filled blue. The check afterwards looks only at the cell's format,
             // not at its pixels.
             QImage image(4, 4, QImage::Format_ARGB32);
             image.fill(Qt::blue);
             e->setSelectionInsertImage(image);
         },
         "insert image", [](const JLPatchbayCell *c) { return c->format == QStringLiteral("ImageCell"); }},
        {"text", [](E *e) { e->setSelectionText(QStringLiteral("Tx"), QFont()); }, "set text",
         [](const JLPatchbayCell *c) { return c->value.toString() == QStringLiteral("Tx"); }},
        {"parallel", [](E *e) { e->setSelectionParallel(false); }, "set parallel",
         [](const JLPatchbayCell *c) { return c->value.toString() == QStringLiteral("\u250C"); }},
        {"outside", [](E *e) { e->setSelectionBorderOutside(thinLine()); }, "outside border", nullptr},
        {"all", [](E *e) { e->setSelectionBorderAll(thinLine()); }, "all borders", nullptr},
        {"clear", [](E *e) { e->setSelectionBorderClear(); }, "all borders", nullptr},
        {"left", [](E *e) { e->setSelectionBorderLeft(thinLine()); }, "left border", nullptr},
        {"top", [](E *e) { e->setSelectionBorderTop(thinLine()); }, "top border", nullptr},
        {"right", [](E *e) { e->setSelectionBorderRight(thinLine()); }, "right border", nullptr},
        {"bottom", [](E *e) { e->setSelectionBorderBottom(thinLine()); }, "bottom border", nullptr},
        {"border colour", [](E *e) { e->setSelectionBorderColor(Qt::green); }, "border color", nullptr},
        {"merge", [](E *e) { e->cellsMerge(); }, "join cells", [](const JLPatchbayCell *c) { return c->colSpan == 2; }},
        {"split", [](E *e) { e->cellsSplit(); }, "split cells", nullptr},
    };
    return list;
}

} // namespace

// QtTest runs each private slot as a test function in declaration order after initTestCase. A slot
// ending in _data supplies the rows for the slot of the same name without that suffix.
class TestPatchbayEditorActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandsReachTheCurrentTable_data();
    void commandsReachTheCurrentTable();
    void autoCompleteSeedAndWidth_data();
    void autoCompleteSeedAndWidth();
    void commandsWithoutCurrentTableDoNothing();
    void normallingGoesToTheMainTable();

private:
    // Set in initTestCase from EditorTests::settings() and handed to every editor and patchbay
    // built here. This class never deletes it.
    JLJackloomSettings *m_settings = nullptr;
};

void TestPatchbayEditorActions::initTestCase()
{
    m_settings = EditorTests::settings();
    // Registers the JLPatchbay pointer type with Qt's meta-type system before any signal spy is
    // created, so signal arguments of that type can be recorded.
    qRegisterMetaType<JLPatchbay *>();
}

void TestPatchbayEditorActions::commandsReachTheCurrentTable_data()
{
    QTest::addColumn<int>("index");
    // One row per command, named after it and holding its index into commands().
    for (int i = 0; i < int(commands().size()); ++i)
        QTest::newRow(commands().at(i).name) << i;
}

// Each command lands on the current table (a notes table here) as one step of its own kind.
void TestPatchbayEditorActions::commandsReachTheCurrentTable()
{
    QFETCH(int, index);
    const Command &command = commands().at(index);
    ShownEditor shown(m_settings, 1.0, 1.0, QStringLiteral("SSSS"));
    // Focus and the editor's choice of current table depend on an active window. The test fails
    // here if the window never becomes active.
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    JLPatchbayEditorTableWidget *top = shown.table(Table::Top);
    top->setFocus(Qt::OtherFocusReason);
    // Focus reaches the editor through events, so QTRY_COMPARE polls until the top table is
    // reported as selected.
    QTRY_COMPARE(shown.editor->getTableSelected(), top);
    top->setCurrentCell(0, 0);
    // Two cells, (0,0) and (0,1). Merge needs this pair for its check of colSpan 2.
    top->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    // Created after all setup so that it counts only the signals the command itself emits.
    QSignalSpy updated(shown.editor, &JLPatchbayEditor::patchbayUpdated);
    command.run(shown.editor);
    // The command's step sits on the top table's own undo stack, with its own text.
    QCOMPARE(top->undoText(), QString::fromUtf8(command.undoText));
    QVERIFY(!updated.isEmpty());
    // The main table got no undo step, so the command reached only the current table.
    QVERIFY(!shown.table(Table::Main)->canUndo());
    if (command.check)
        QVERIFY(command.check(shown.patchbay->properties()->notesTopData->cells.value(0).value(0)));
}

void TestPatchbayEditorActions::autoCompleteSeedAndWidth_data()
{
    // Each row holds the text written into the first cell and the texts that automatic completion
    // must put into the next two cells.
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    // Only the digit run changes and its width is kept: 007 plus one gives 008, then 009, with
    // "CH-" and "B" unchanged.
    QTest::newRow("last digit run, padded") << "CH-007B"
                                            << "CH-008B"
                                            << "CH-009B";
    // Text without any digits gives nothing to count from, so both following cells are expected to
    // be empty.
    QTest::newRow("no digits") << "ABC"
                               << ""
                               << "";
    // The earlier run 12 is left alone. Only the final run 34 counts up, to 35 and then 36.
    QTest::newRow("only the last run counts") << "12AB34"
                                              << "12AB35"
                                              << "12AB36";
}

void TestPatchbayEditorActions::autoCompleteSeedAndWidth()
{
    QFETCH(QString, seed);
    QFETCH(QString, second);
    QFETCH(QString, third);
    ShownEditor shown(m_settings, 1.0, 1.0, QStringLiteral("SSSS"));
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    JLPatchbayData *grid = shown.patchbay->properties()->patchbayData;
    JLPatchbayEditorTableWidget *main = shown.table(Table::Main);
    main->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(shown.editor->getTableSelected(), main);
    main->setCurrentCell(0, 0);
    // At this point the selection is just the current cell (0,0), so only that cell receives the
    // seed.
    shown.editor->setSelectionText(seed, QFont());
    main->clearSelection();
    // The range now spans the seed cell and the two cells to fill, columns 0 to 2 of row 0.
    main->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 2), true);
    shown.editor->setSelectionAutoComplete();
    // The seed cell itself must come through the completion unchanged.
    QCOMPARE(cellText(grid, 0, 0), seed);
    QCOMPARE(cellText(grid, 0, 1), second);
    QCOMPARE(cellText(grid, 0, 2), third);
}

// The editor is built without a shown window and no table ever receives focus, so no table is
// current. Every command below, normalling included, must then change nothing.
void TestPatchbayEditorActions::commandsWithoutCurrentTableDoNothing()
{
    std::unique_ptr<JLPatchbay> patchbay = makePatchbay(m_settings, 1.0, 1.0);
    JLPatchbayEditor editor(m_settings, patchbay.get(), nullptr);
    JLPatchbayEditorTableWidget *main = editor.getEditorFromPatchbayData(patchbay->properties()->patchbayData);
    // A selection does exist on the main table. The commands must ignore it because no table is
    // current, not because nothing is selected.
    main->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    QSignalSpy updated(&editor, &JLPatchbayEditor::patchbayUpdated);
    editor.setSelectionFontBold(true);
    editor.setSelectionAutoComplete();
    editor.cellsMerge();
    editor.setSelectionNormalling(JLPatchbayNormallingType::NormallingFull);
    // No signal, no undo step, and neither the bold change nor the merge reached cell (0,0).
    QVERIFY(updated.isEmpty());
    QVERIFY(!main->canUndo());
    QVERIFY(!patchbay->properties()->patchbayData->cells.value(0).value(0)->font.bold());
    QCOMPARE(patchbay->properties()->patchbayData->cells.value(0).value(0)->colSpan, 1);
}

// Marks belong to the main grid's border row: a notes table being current must not receive them.
void TestPatchbayEditorActions::normallingGoesToTheMainTable()
{
    ShownEditor shown(m_settings, 1.0, 1.0);
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    JLPatchbayEditorTableWidget *main = shown.table(Table::Main);
    JLPatchbayEditorTableWidget *top = shown.table(Table::Top);
    // This selection on main row 0, columns 0 and 1, is made before focus moves to the top table,
    // and it stays on the main table afterwards.
    main->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    top->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(shown.editor->getTableSelected(), top);
    // The top table's own selection covers row 1, columns 0 to 3. The marks must ignore it.
    top->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 3), true);
    shown.editor->setSelectionNormalling(JLPatchbayNormallingType::NormallingHalf);
    JLPatchbayData *grid = shown.patchbay->properties()->patchbayData;
    // Marks land in main grid row 1 under the main selection's columns 0 and 1. Column 3 stays
    // empty even though the top selection covered it.
    QCOMPARE(cellText(grid, 1, 0), QStringLiteral("\u2193"));
    QCOMPARE(cellText(grid, 1, 1), QStringLiteral("\u2193"));
    QVERIFY(cellText(grid, 1, 3).isEmpty());
    // Row 1 of the top notes data stays empty in all four columns.
    for (int column = 0; column < 4; ++column)
        QVERIFY(cellText(shown.patchbay->properties()->notesTopData, 1, column).isEmpty());
}

// QTEST_MAIN supplies main(), which creates the application and runs the slots. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPatchbayEditorActions)
#include "tst_patchbayeditor_actions.moc"
