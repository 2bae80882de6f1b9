// The cell tables' header view.
#include "editortestsettings.h"

#include "jlheaderview.h"
#include "jljackloomsettings.h"

#include <QTableWidget>
#include <QTest>

class TestHeaderView : public QObject
{
    Q_OBJECT

private slots:
    void takesTheInterfaceFont_data();
    void takesTheInterfaceFont();
};

// Each orientation gets its own data row, so the font check runs once for a horizontal header and
// once for a vertical one.
void TestHeaderView::takesTheInterfaceFont_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("horizontal") << Qt::Horizontal;
    QTest::newRow("vertical") << Qt::Vertical;
}

void TestHeaderView::takesTheInterfaceFont()
{
    QFETCH(Qt::Orientation, orientation);
    QTableWidget table(2, 3);
    // The table is passed as the header's parent, so the QObject tree deletes the header along
    // with the stack-allocated table.
    auto *header = new JLHeaderView(EditorTests::settings(), orientation, &table);
    if (orientation == Qt::Horizontal)
        table.setHorizontalHeader(header);
    else
        table.setVerticalHeader(header);
    QCOMPARE(header->orientation(), orientation);
    QCOMPARE(header->font(), EditorTests::settings()->getUiFont());
    // An absolute size is checked too, so two fonts that are equal only because both are left at
    // default cannot pass.
    QCOMPARE(header->font().pointSize(), 13);
    QCOMPARE(header->parentWidget(), &table);
}

QTEST_MAIN(TestHeaderView)
#include "tst_headerview.moc"
