// The rename dialog: its form, what it returns, and how it ends.

#include "dialogpatchbayrename.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Qt Test class: each private slot is one test function, and each slot ending in _data feeds table
// rows to the slot of the same name without the suffix.
class TestRenameDialog : public QObject
{
    Q_OBJECT

private slots:
    void showsTheNamesUntrimmed();
    void ends_data();
    void ends();
    void resultsAreTrimmed_data();
    void resultsAreTrimmed();
};

void TestRenameDialog::showsTheNamesUntrimmed()
{
    // Both names carry blanks at the ends, so the checks below prove the constructor shows them
    // unchanged; trimming is only expected of the results, in resultsAreTrimmed.
    DialogPatchbayRename dialog(QStringLiteral(" Drums "), QStringLiteral("Rack A  "));
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogPatchbayRename"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rename Patchbay"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPatchName"))->text(), QStringLiteral(" Drums "));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditRackName"))->text(), QStringLiteral("Rack A  "));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Patchbay Name"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_2"))->text(), QStringLiteral("Rack Name"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->text(), QStringLiteral("&Cancel"));
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSave"));
    QCOMPARE(save->text(), QStringLiteral("&Save"));
    // A QDialog presses its default push button on Return, and the "return" rows of ends rely on
    // this.
    QVERIFY(save->isDefault());
    QVERIFY(dialog.isModal());
    // The size is pinned to exact pixels, so any change to the form's geometry shows up here.
    QCOMPARE(dialog.size(), QSize(400, 163));
    // A title bar without window buttons: no way out but Save or Cancel.
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowTitleHint));
    // CustomizeWindowHint makes Qt show only the title-bar hints that are set, so the missing
    // close-button hint takes effect.
    QVERIFY(dialog.windowFlags().testFlag(Qt::CustomizeWindowHint));
}

// Columns: the line edit that gets a key (empty means a mouse click instead), the button name or
// key to use, and the QDialog result expected.
void TestRenameDialog::ends_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    QTest::newRow("save button") << ""
                                 << "pushButtonSave" << int(QDialog::Accepted);
    QTest::newRow("cancel button") << ""
                                   << "pushButtonCancel" << int(QDialog::Rejected);
    QTest::newRow("return in the name") << "lineEditPatchName"
                                        << "return" << int(QDialog::Accepted);
    QTest::newRow("return in the rack name") << "lineEditRackName"
                                             << "return" << int(QDialog::Accepted);
    // QDialog rejects on Escape even while a line edit has focus.
    QTest::newRow("escape") << "lineEditPatchName"
                            << "escape" << int(QDialog::Rejected);
}

void TestRenameDialog::ends()
{
    QFETCH(QString, field);
    QFETCH(QString, how);
    QFETCH(int, result);

    // The dialog is shown and made active before keys are sent, so the edit can hold focus as it
    // would for a user.
    DialogPatchbayRename dialog(QStringLiteral("Drums"), QStringLiteral("Rack A"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // -1 is neither Accepted (1) nor Rejected (0); without it the cancel row, which expects 0,
    // would also pass on a dialog that never ended.
    dialog.setResult(-1);
    if (field.isEmpty()) {
        QTest::mouseClick(dialog.findChild<QPushButton *>(how), Qt::LeftButton);
    } else {
        auto *edit = dialog.findChild<QLineEdit *>(field);
        edit->setFocus();
        QTest::keyClick(edit, how == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Escape);
    }
    QCOMPARE(dialog.result(), result);
    // Ending the dialog also hides it.
    QVERIFY(!dialog.isVisible());
}

void TestRenameDialog::resultsAreTrimmed_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedRack");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rack");

    // Tabs and spaces are cut from both ends, text of only blanks becomes empty, and blanks inside
    // the text stay.
    QTest::newRow("blanks around") << "  Drums 2 "
                                   << "\tRack B "
                                   << "Drums 2"
                                   << "Rack B";
    QTest::newRow("only blanks") << "   "
                                 << " \t "
                                 << ""
                                 << "";
    QTest::newRow("inner blanks kept") << "Over  Heads"
                                       << "A"
                                       << "Over  Heads"
                                       << "A";
}

void TestRenameDialog::resultsAreTrimmed()
{
    QFETCH(QString, typedName);
    QFETCH(QString, typedRack);
    QFETCH(QString, name);
    QFETCH(QString, rack);

    // The starting texts are cleared, so what comes back is only what keyClicks typed.
    DialogPatchbayRename dialog(QStringLiteral("old"), QStringLiteral("old rack"));
    auto *nameEdit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPatchName"));
    auto *rackEdit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditRackName"));
    nameEdit->clear();
    rackEdit->clear();
    QTest::keyClicks(nameEdit, typedName);
    QTest::keyClicks(rackEdit, typedRack);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.patchName(), name);
    QCOMPARE(dialog.rackName(), rack);
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because this
// Q_OBJECT class lives in the .cpp.
QTEST_MAIN(TestRenameDialog)
#include "tst_renamedialog.moc"
