// The control strip and the info strip, driven through their widgets by object name.
#include "editortestsettings.h"

#include "jljackloomsettings.h"
#include "jlpatchbaycontrolwidget.h"
#include "jlpatchbayinfowidget.h"
#include "jlpatchbayproperties.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The control strip's button sheet while the strip is not focused; focusing it changes only the
// hover colour (see controlFocusLook).
const QString buttonSheet = QStringLiteral(
    "QToolButton { border: 0px; color: #2b2b2b; font-size: 12px; border-right: 1px solid #2b2b2b } "
    "QToolButton:hover { background-color: #bfbfbf; } QToolButton:pressed { background-color: #595959; } "
    "QToolButton:checked { background-color: #595959; color: #c2c2c2; } QToolButton[popupMode=\"1\"] { "
    "padding-right: 16px; } QToolButton::menu-arrow { padding-right: 2px; image: "
    "url(\":/icons/toolbar/splitButtonDown\"); } QToolButton::menu-button { border: 0px; width: 16px; }");
// The menu button's sheet before the info strip has ever been focused; after focus has been on and
// off it carries a top border instead (menuSheetTop).
const QString menuSheetPlain
    = QStringLiteral("QToolButton { } QToolButton[popupMode=\"2\"]:hover { background-color: #bfbfbf; } "
                     "QToolButton::menu-indicator { image: none; }");
const QString menuSheetTop = QStringLiteral(
    "QToolButton { border-top: 1px solid #2b2b2b } QToolButton[popupMode=\"2\"]:hover { background-color: "
    "#bfbfbf; } QToolButton::menu-indicator { image: none; }");
// Identical to menuSheetTop except for the hover colour used while the strip is focused.
const QString menuSheetFocused = QStringLiteral(
    "QToolButton { border-top: 1px solid #2b2b2b } QToolButton[popupMode=\"2\"]:hover { background-color: "
    "#BBD1EA; } QToolButton::menu-indicator { image: none; }");
const QString labelSheet
    = QStringLiteral("color: #cccbcc; border-right: 1px solid #ababab; padding-left: 6px; padding-right: 6px; "
                     "border-bottom: 1px solid #2b2b2b; border-top: 1px solid #2b2b2b");
// Compared with labelSheet, only the text colour and the right border colour change.
const QString labelSheetFocused
    = QStringLiteral("color: #ffffff; border-right: 1px solid #2b2b2b; padding-left: 6px; padding-right: 6px; "
                     "border-bottom: 1px solid #2b2b2b; border-top: 1px solid #2b2b2b");

// Compares 16x16 rasters. If the resource yields a null image the result is false, so a missing
// resource can never match by chance.
bool sameIcon(const QIcon &shown, const QString &resource)
{
    const QImage expected = QIcon(resource).pixmap(16, 16).toImage();
    return !expected.isNull() && shown.pixmap(16, 16).toImage() == expected;
}

// Returns null when no child of type T has that object name.
template<typename T>
T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// Pops the menu up before reading, so any enabling done when the menu opens is in place; lists
// enabled, non-separator actions by object name in menu order.
QStringList enabledActions(JLPatchbayInfoWidget &strip)
{
    auto *menu = child<QToolButton>(&strip, "buttonMenu")->menu();
    menu->popup(QPoint(0, 0));
    QStringList names;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled())
            names << action->objectName();
    }
    // Closes the menu again so the next call or check starts from a closed menu.
    menu->hide();
    return names;
}

} // namespace

class TestStrips : public QObject
{
    Q_OBJECT

private slots:
    void controlButtonsEmitTheirSignal_data();
    void controlButtonsEmitTheirSignal();
    void controlFocusLook();

    void infoLabelsShowTheRecord();
    void infoMenuCommandsEmitTheirSignal_data();
    void infoMenuCommandsEmitTheirSignal();
    void infoMenuEnablesByRecord_data();
    void infoMenuEnablesByRecord();
    void infoChangeTemplateFollowsTheSwitch();
    void infoDoubleClickAsksForRename_data();
    void infoDoubleClickAsksForRename();
    void infoFocusLook();
    void infoWithoutRecord();
};

// The signal column indexes the three spies in order: 0 move up, 1 move down, 2 delete.
void TestStrips::controlButtonsEmitTheirSignal_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("signal");
    QTest::newRow("up") << "buttonMoveUp" << 0;
    QTest::newRow("down") << "buttonMoveDown" << 1;
    QTest::newRow("delete") << "buttonDelete" << 2;
}

void TestStrips::controlButtonsEmitTheirSignal()
{
    QFETCH(QString, button);
    QFETCH(int, signal);
    JLPatchbayProperties record;
    JLPatchbayControlWidget strip(EditorTests::settings(), &record);
    QSignalSpy up(&strip, &JLPatchbayControlWidget::patchbayMoveUpPressed);
    QSignalSpy down(&strip, &JLPatchbayControlWidget::patchbayMoveDownPressed);
    QSignalSpy remove(&strip, &JLPatchbayControlWidget::patchbayDeletePressed);
    auto *toolButton = strip.findChild<QToolButton *>(button);
    QVERIFY(toolButton);
    QCOMPARE(toolButton->size(), QSize(20, 20));
    // The buttons never take keyboard focus when clicked.
    QCOMPARE(toolButton->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(toolButton, Qt::LeftButton);
    // Exactly one spy may fire, and it must be the clicked button's.
    QCOMPARE(up.count(), signal == 0 ? 1 : 0);
    QCOMPARE(down.count(), signal == 1 ? 1 : 0);
    QCOMPARE(remove.count(), signal == 2 ? 1 : 0);
}

void TestStrips::controlFocusLook()
{
    // Built without a record: the look is expected to work without one.
    JLPatchbayControlWidget strip(EditorTests::settings(), nullptr);
    QCOMPARE(strip.width(), 20);
    auto *up = child<QToolButton>(&strip, "buttonMoveUp");
    auto *down = child<QToolButton>(&strip, "buttonMoveDown");
    auto *remove = child<QToolButton>(&strip, "buttonDelete");
    const QString plainStrip = QStringLiteral("background-color: #2b2b2b; border-right: 1px solid #2b2b2b");
    // Pins the length of the literal, so an accidental edit to buttonSheet fails here with a clear
    // cause instead of as a long string mismatch.
    QCOMPARE(buttonSheet.size(), 462);
    QString focusedButtons = buttonSheet;
    // The focused sheet is the plain sheet with the hover colour swapped and nothing else changed.
    focusedButtons.replace(QStringLiteral("#bfbfbf"), QStringLiteral("#BBD1EA"));

    // QWidget has no setFocus(bool), so this is the strip's own method; the checks treat it as
    // switching the strip's look.
    strip.setFocus(false);
    QCOMPARE(strip.styleSheet(), plainStrip);
    QCOMPARE(up->styleSheet(), buttonSheet);
    QVERIFY(sameIcon(up->icon(), QStringLiteral(":/icons/toolbar/cheveronUp")));

    strip.setFocus(true);
    // Compared character for character, the double space included.
    QCOMPARE(strip.styleSheet(), QStringLiteral("background-color: #507DBC;  border-right: 1px solid #2b2b2b"));
    for (QToolButton *button : {up, down, remove})
        QCOMPARE(button->styleSheet(), focusedButtons);
    // Focus swaps each icon for its White variant; the unfocus below swaps them back.
    QVERIFY(sameIcon(up->icon(), QStringLiteral(":/icons/toolbar/cheveronUpWhite")));
    QVERIFY(sameIcon(down->icon(), QStringLiteral(":/icons/toolbar/cheveronDownWhite")));
    QVERIFY(sameIcon(remove->icon(), QStringLiteral(":/icons/toolbar/closeXWhite")));

    strip.setFocus(false);
    QCOMPARE(strip.styleSheet(), plainStrip);
    QCOMPARE(remove->styleSheet(), buttonSheet);
    QVERIFY(sameIcon(down->icon(), QStringLiteral(":/icons/toolbar/cheveronDown")));
    QVERIFY(sameIcon(remove->icon(), QStringLiteral(":/icons/toolbar/closeX")));
}

void TestStrips::infoLabelsShowTheRecord()
{
    JLPatchbayProperties record;
    record.orderNumber = 12;
    // The name holds markup and blanks at both ends, to check plain-text display and trimming.
    record.patchName = QStringLiteral("  <b>Drums</b> ");
    record.patchRackName = QStringLiteral("Rack A  ");
    record.patchMake = QStringLiteral(" Maker");
    record.patchModel = QStringLiteral("PX-48 ");
    record.patchType = QStringLiteral(" Normalled ");
    JLPatchbayInfoWidget strip(EditorTests::settings(), &record);
    auto text = [&strip](const char *name) { return child<QLabel>(&strip, name)->text(); };

    QCOMPARE(text("labelOrderNumber"), QStringLiteral("12"));
    // At construction the labels show the record's names untrimmed; the trimmed values only appear
    // after updatePatchbayProperties.
    QCOMPARE(text("labelPatchName"), record.patchName);
    QCOMPARE(text("labelRackName"), record.patchRackName);
    // PlainText shows "<b>" as literal characters instead of bold text.
    QCOMPARE(child<QLabel>(&strip, "labelPatchName")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(&strip, "labelPatchName")->toolTip(),
             QStringLiteral("Patchbay Name\n(Double-click to rename)"));

    record.orderNumber = 3;
    // The same record object is passed again; orderNumber changes from 12 to 3 to show the fields
    // are read afresh.
    strip.updatePatchbayProperties(&record);
    QCOMPARE(text("labelOrderNumber"), QStringLiteral("3"));
    QCOMPARE(text("labelPatchName"), QStringLiteral("<b>Drums</b>"));
    QCOMPARE(text("labelRackName"), QStringLiteral("Rack A"));
    QCOMPARE(text("labelMake"), QStringLiteral("Maker"));
    QCOMPARE(text("labelModel"), QStringLiteral("PX-48"));
    // Unlike make and model, the type label keeps its blanks after the update.
    QCOMPARE(text("labelType"), QStringLiteral(" Normalled "));
    // Covers every label in the strip, including those not checked above.
    for (QLabel *label : strip.findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestStrips::infoMenuCommandsEmitTheirSignal_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::newRow("rename") << "actionRename"
                            << "Rename...";
    QTest::newRow("duplicate") << "actionDuplicate"
                               << "Duplicate...";
    QTest::newRow("sockets") << "actionConfigureSockets"
                             << "Configure Sockets...";
    QTest::newRow("properties") << "actionEditProperties"
                                << "Edit Properties...";
    QTest::newRow("template") << "actionChangeTemplate"
                              << "Change Template...";
}

void TestStrips::infoMenuCommandsEmitTheirSignal()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    JLPatchbayProperties record;
    JLPatchbayInfoWidget strip(EditorTests::settings(), &record);
    // The spies follow the order of the list below, so index i pairs each spy with an action name.
    QList<std::shared_ptr<QSignalSpy>> spies {
        std::make_shared<QSignalSpy>(&strip, &JLPatchbayInfoWidget::renameClicked),
        std::make_shared<QSignalSpy>(&strip, &JLPatchbayInfoWidget::duplicateClicked),
        std::make_shared<QSignalSpy>(&strip, &JLPatchbayInfoWidget::configureSocketsClicked),
        std::make_shared<QSignalSpy>(&strip, &JLPatchbayInfoWidget::editPropertiesClicked),
        std::make_shared<QSignalSpy>(&strip, &JLPatchbayInfoWidget::changeTemplateClicked)};
    const QStringList order {"actionRename", "actionDuplicate", "actionConfigureSockets", "actionEditProperties",
                             "actionChangeTemplate"};
    auto *command = strip.findChild<QAction *>(action);
    QVERIFY(command);
    QCOMPARE(command->text(), text);
    QVERIFY(!command->icon().isNull());
    // Enabled by force, so the record's enable rules cannot keep the trigger from emitting.
    command->setEnabled(true);
    command->trigger();
    for (int i = 0; i < spies.size(); ++i)
        QCOMPARE(spies.at(i)->count(), order.at(i) == action ? 1 : 0);
}

// Rename and Duplicate are enabled for every record. Configure Sockets is enabled only for the
// exact type "Termination Panel": a different case or a trailing blank leaves it off. Edit
// Properties is enabled only for custom records.
void TestStrips::infoMenuEnablesByRecord_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QStringList>("enabled");

    const QStringList always {"actionRename", "actionDuplicate"};
    QTest::newRow("termination panel") << "Termination Panel" << false
                                       << (always + QStringList {"actionConfigureSockets"});
    QTest::newRow("other case") << "termination panel" << false << always;
    QTest::newRow("trailing blank") << "Termination Panel " << false << always;
    QTest::newRow("custom") << "Normalled" << true << (always + QStringList {"actionEditProperties"});
}

void TestStrips::infoMenuEnablesByRecord()
{
    QFETCH(QString, type);
    QFETCH(bool, custom);
    QFETCH(QStringList, enabled);
    JLPatchbayProperties record;
    record.patchType = type;
    record.isCustom = custom;
    JLPatchbayInfoWidget strip(EditorTests::settings(), &record);
    // A QStringList comparison, so menu order matters as well as the set of names.
    QCOMPARE(enabledActions(strip), enabled);
}

// Change Template follows setChangeTemplateEnabled rather than the record, and it starts disabled.
void TestStrips::infoChangeTemplateFollowsTheSwitch()
{
    JLPatchbayProperties record;
    JLPatchbayInfoWidget strip(EditorTests::settings(), &record);
    auto *change = strip.findChild<QAction *>(QStringLiteral("actionChangeTemplate"));
    QVERIFY(!change->isEnabled());
    // Opening the menu does not enable it.
    QVERIFY(!enabledActions(strip).contains(QStringLiteral("actionChangeTemplate")));
    strip.setChangeTemplateEnabled(true);
    QVERIFY(change->isEnabled());
    QVERIFY(enabledActions(strip).contains(QStringLiteral("actionChangeTemplate")));
    QVERIFY(enabledActions(strip).contains(QStringLiteral("actionChangeTemplate")));
    strip.setChangeTemplateEnabled(false);
    QVERIFY(!change->isEnabled());
}

void TestStrips::infoDoubleClickAsksForRename_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("renames");

    // Columns: the label clicked, the mouse button, double or single click, and how many rename
    // requests are expected.
    QTest::newRow("name, left double-click") << "labelPatchName" << int(Qt::LeftButton) << true << 1;
    QTest::newRow("rack, left double-click") << "labelRackName" << int(Qt::LeftButton) << true << 1;
    QTest::newRow("name, single click") << "labelPatchName" << int(Qt::LeftButton) << false << 0;
    QTest::newRow("name, right double-click") << "labelPatchName" << int(Qt::RightButton) << true << 0;
    // Only the name and rack labels ask for a rename; a left double-click on the make label does
    // not.
    QTest::newRow("make, left double-click") << "labelMake" << int(Qt::LeftButton) << true << 0;
}

void TestStrips::infoDoubleClickAsksForRename()
{
    QFETCH(QString, label);
    QFETCH(int, button);
    QFETCH(bool, twice);
    QFETCH(int, renames);
    JLPatchbayProperties record;
    JLPatchbayInfoWidget strip(EditorTests::settings(), &record);
    QSignalSpy rename(&strip, &JLPatchbayInfoWidget::renameClicked);
    auto *target = strip.findChild<QLabel *>(label);
    QVERIFY(target);
    if (twice)
        QTest::mouseDClick(target, Qt::MouseButton(button));
    else
        QTest::mouseClick(target, Qt::MouseButton(button));
    QCOMPARE(rename.count(), renames);
}

void TestStrips::infoFocusLook()
{
    JLPatchbayProperties record;
    JLPatchbayInfoWidget strip(EditorTests::settings(), &record);
    auto *menuButton = child<QToolButton>(&strip, "buttonMenu");
    // The strip is 20 pixels high.
    QCOMPARE(strip.height(), 20);
    // InstantPopup has the enum value 2, so the [popupMode="2"] hover rules in the menu sheets
    // apply to this button.
    QCOMPARE(menuButton->popupMode(), QToolButton::InstantPopup);

    // The first unfocus yields menuSheetPlain, without the top border.
    strip.setFocus(false);
    QCOMPARE(menuButton->styleSheet(), menuSheetPlain);
    QCOMPARE(strip.styleSheet(), QStringLiteral("background: #2b2b2b;"));

    strip.setFocus(true);
    QCOMPARE(strip.styleSheet(), QStringLiteral("background: #507DBC;"));
    QCOMPARE(menuButton->styleSheet(), menuSheetFocused);
    QVERIFY(sameIcon(menuButton->icon(), QStringLiteral(":/icons/toolbar/menuWhite")));
    for (QLabel *label : strip.findChildren<QLabel *>())
        QCOMPARE(label->styleSheet(), labelSheetFocused);

    strip.setFocus(false);
    // After focus has been on once, unfocusing gives the top-bordered sheet, not the plain one.
    QCOMPARE(menuButton->styleSheet(), menuSheetTop);
    QVERIFY(sameIcon(menuButton->icon(), QStringLiteral(":/icons/toolbar/menu")));
    for (QLabel *label : strip.findChildren<QLabel *>())
        QCOMPARE(label->styleSheet(), labelSheet);
}

// The editor may refresh a strip whose record has gone; the strip must neither crash nor show stale names.
void TestStrips::infoWithoutRecord()
{
    // Allocated on the heap so it can be deleted while the strip still holds the pointer it was
    // given. Type and custom flag would enable Configure Sockets and Edit Properties, so their
    // absence below shows the old record is no longer consulted.
    auto *record = new JLPatchbayProperties;
    record->patchName = QStringLiteral("Gone");
    record->patchType = QStringLiteral("Termination Panel");
    record->isCustom = true;
    JLPatchbayInfoWidget strip(EditorTests::settings(), record);
    // From here on the strip must not read the record it was built with; the next call hands it
    // nullptr.
    delete record;
    strip.updatePatchbayProperties(nullptr);
    QVERIFY(child<QLabel>(&strip, "labelPatchName")->text().isEmpty());
    // Only the two actions that every record enables remain.
    QCOMPARE(enabledActions(strip), (QStringList {"actionRename", "actionDuplicate"}));

    // A strip built without a record from the start shows empty labels.
    JLPatchbayInfoWidget empty(EditorTests::settings(), nullptr);
    QVERIFY(child<QLabel>(&empty, "labelOrderNumber")->text().isEmpty());
}

QTEST_MAIN(TestStrips)
#include "tst_strips.moc"
