// The cell value: from a grid cell into a table item and back, through the item's QVariant.

#include "jlpatchbaydata.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbaysnapshot.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// Registers JLPatchbayCell with Qt's meta-type system so QTest can carry whole cells as a data
// column in roundTripKeepsEveryField_data.
Q_DECLARE_METATYPE(JLPatchbayCell)

namespace {

// A 7 x 5 ARGB32 picture with a half-transparent green fill and one red pixel at (3, 2), so the
// image comparison catches lost alpha or moved pixels, not only a changed size.
QImage picture()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    image.setPixelColor(3, 2, Qt::red);
    return image;
}

// Builds a cell whose format is "text"; every other field keeps the JLPatchbayCell default.
JLPatchbayCell textCell(const QVariant &value)
{
    JLPatchbayCell cell;
    cell.format = QStringLiteral("text");
    cell.value = value;
    return cell;
}

// Compares field by field so a failure names the field. A failing QCOMPARE returns only from this
// helper, but the test is already marked failed.
void compareCells(const JLPatchbayCell &actual, const JLPatchbayCell &expected)
{
    QCOMPARE(actual.rowSpan, expected.rowSpan);
    QCOMPARE(actual.colSpan, expected.colSpan);
    QCOMPARE(actual.visible, expected.visible);
    QCOMPARE(actual.textColor, expected.textColor);
    QCOMPARE(actual.textColor.isValid(), expected.textColor.isValid());
    QCOMPARE(actual.backColor, expected.backColor);
    QCOMPARE(actual.format, expected.format);
    // An image cell must come back with a real QImage in its variant, equal pixel for pixel.
    if (expected.format == QStringLiteral("ImageCell")) {
        QCOMPARE(actual.value.metaType(), QMetaType::fromType<QImage>());
        QCOMPARE(actual.value.value<QImage>(), expected.value.value<QImage>());
    } else {
        // A text cell always comes back holding a QString; a never-set value comes back as empty text.
        QCOMPARE(actual.value.metaType(), QMetaType::fromType<QString>());
        QCOMPARE(actual.value.toString(), expected.value.toString());
    }
    QCOMPARE(actual.font, expected.font);
    // The string form checks the same font a second time and prints both descriptions when they
    // differ.
    QCOMPARE(actual.font.toString(), expected.font.toString());
    QCOMPARE(actual.alignment, expected.alignment);
    QCOMPARE(actual.wordWrap, expected.wordWrap);
    QCOMPARE(actual.bracketLine, expected.bracketLine);
    QCOMPARE(actual.bracketLineStyle, expected.bracketLineStyle);
    QCOMPARE(actual.textOrientation, expected.textOrientation);
    QCOMPARE(actual.autoFitText, expected.autoFitText);
}

} // namespace

class TestEditorCell : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryField_data();
    void roundTripKeepsEveryField();
    void otherFormatsGiveAnEmptyTextItem();
    void otherVariantGivesDefaultValue();
    void storingAnEqualValueStillReportsTheChange();
};

void TestEditorCell::roundTripKeepsEveryField_data()
{
    QTest::addColumn<JLPatchbayCell>("cell");
    QTest::addColumn<int>("dataType");

    // A default-constructed cell must still yield a text value, and compareCells then expects an
    // empty QString back.
    QTest::newRow("default cell") << JLPatchbayCell() << int(JLPatchbayEditorCellDataType::DataText);
    QTest::newRow("empty text") << textCell(QString()) << int(JLPatchbayEditorCellDataType::DataText);

    // Mixed line endings, a tab, accented letters and a box-drawing character must all pass
    // through unchanged.
    JLPatchbayCell lines = textCell(QStringLiteral("IN 1\nOUT 1\r\n\tfar ünïcödé ┬"));
    lines.wordWrap = true;
    lines.textOrientation = JLPatchbayCellOrientation::VerticalStackedLeftToRight;
    QTest::newRow("line breaks, wrap, stacked") << lines << int(JLPatchbayEditorCellDataType::DataText);

    JLPatchbayCell styled = textCell(QStringLiteral("Drums"));
    styled.font = QFont(QStringLiteral("DejaVu Sans"), 11);
    styled.font.setBold(true);
    styled.font.setItalic(true);
    styled.font.setUnderline(true);
    styled.font.setStrikeOut(true);
    styled.textColor = QColor(12, 34, 56, 78);
    // An invalid back colour must stay invalid after the round trip.
    styled.backColor = QColor();
    styled.alignment = Qt::AlignLeft | Qt::AlignTop;
    styled.textOrientation = JLPatchbayCellOrientation::VerticalStackedRightToLeft;
    styled.autoFitText = true;
    QTest::newRow("font, colours, invalid back colour, alignment")
        << styled << int(JLPatchbayEditorCellDataType::DataText);

    // Eleven rows for styles 0 to 10, each cast from the int. bracketLine is false only for style
    // 0, so both the flag and every style value are carried through.
    for (int style = 0; style <= 10; ++style) {
        JLPatchbayCell bracket = textCell(QStringLiteral("KEYS"));
        bracket.bracketLine = style != 0;
        bracket.bracketLineStyle = JLPatchbayCellBracketLineStyle(style);
        bracket.textOrientation = JLPatchbayCellOrientation::HorizontalRightToLeft;
        QTest::addRow("bracket style %d", style) << bracket << int(JLPatchbayEditorCellDataType::DataText);
    }

    JLPatchbayCell merged = textCell(QStringLiteral("Merged"));
    merged.rowSpan = 2;
    merged.colSpan = 3;
    QTest::newRow("merged anchor") << merged << int(JLPatchbayEditorCellDataType::DataText);
    JLPatchbayCell covered = textCell(QString());
    // A hidden cell with empty text, as a cell covered by a merged anchor.
    covered.visible = false;
    QTest::newRow("covered cell") << covered << int(JLPatchbayEditorCellDataType::DataText);

    JLPatchbayCell image;
    image.format = QStringLiteral("ImageCell");
    image.value = picture();
    image.backColor = QColor(1, 2, 3);
    // This is the only row that expects DataImage; the format "ImageCell" selects it.
    QTest::newRow("picture") << image << int(JLPatchbayEditorCellDataType::DataImage);
}

// Grid cell -> value -> item's display role -> value -> grid cell, the road of an edit mirrored back.
void TestEditorCell::roundTripKeepsEveryField()
{
    QFETCH(JLPatchbayCell, cell);
    QFETCH(int, dataType);

    JLPatchbaySnapshot owned;
    JLPatchbayData &grid = owned.grid();
    grid.rows = 1;
    grid.cols = 1;
    auto *record = new JLPatchbayCell(cell);
    grid.cells[0][0] = record;

    // The value is built from the grid's own record, with the grid passed alongside it.
    const JLPatchbayEditorCell value = JLPatchbayEditorCell::fromPatchbayCell(&grid, *record);
    QCOMPARE(int(value.dataType()), dataType);
    QCOMPARE(value.type(), JLPatchbayEditorCellType::CellNormal);

    QTableWidget table(1, 1);
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, QVariant::fromValue(value));
    table.setItem(0, 0, item);

    const QVariant stored = table.item(0, 0)->data(Qt::DisplayRole);
    // canConvert confirms the variant still holds the custom meta-type after passing through the
    // item.
    QVERIFY(stored.canConvert<JLPatchbayEditorCell>());
    const JLPatchbayEditorCell back = stored.value<JLPatchbayEditorCell>();
    QCOMPARE(back.text(), value.text());
    QCOMPARE(back.image(), value.image());
    QCOMPARE(back.dataType(), value.dataType());

    // Written back into a fresh record and into the grid's own one: both must equal the original.
    JLPatchbayCell fresh(cell);
    // The record starts with a wrong format and an int value, so writeToPatchbayCell must
    // overwrite both. Its other fields already equal the original's.
    fresh.format = QStringLiteral("something else");
    fresh.value = QVariant(42);
    back.writeToPatchbayCell(fresh);
    compareCells(fresh, cell);
    // Writing into the grid's own record must also leave it equal to the original.
    back.writeToPatchbayCell(*record);
    compareCells(*record, cell);
}

void TestEditorCell::otherFormatsGiveAnEmptyTextItem()
{
    JLPatchbayCell cell;
    // "Text" with a capital T is not the format "text", so the stored value is dropped: empty text
    // and a null image. A null grid pointer is accepted.
    cell.format = QStringLiteral("Text");
    cell.value = QStringLiteral("hidden");
    const JLPatchbayEditorCell value = JLPatchbayEditorCell::fromPatchbayCell(nullptr, cell);
    QCOMPARE(value.dataType(), JLPatchbayEditorCellDataType::DataText);
    QVERIFY(value.text().isEmpty());
    QVERIFY(value.image().isNull());
}

void TestEditorCell::otherVariantGivesDefaultValue()
{
    // The meta-type is registered under the plain class name.
    QCOMPARE(QByteArray(QMetaType::fromType<JLPatchbayEditorCell>().name()), QByteArray("JLPatchbayEditorCell"));
    // A QVariant holding a QString cannot be converted, so value<T>() gives a default-constructed
    // editor cell.
    const JLPatchbayEditorCell value = QVariant(QStringLiteral("plain")).value<JLPatchbayEditorCell>();
    QVERIFY(value.text().isEmpty());
    QCOMPARE(value.type(), JLPatchbayEditorCellType::CellNormal);
    QCOMPARE(value.dataType(), JLPatchbayEditorCellDataType::DataText);
    QVERIFY(!value.textColor().isValid());
    // The default size hint, 80 x 20, matches cellRect in the delegate test.
    QCOMPARE(value.sizeHint(), QSize(80, 20));
}

// The table mirrors every stored value into the grid; an unchanged copy must still be announced.
void TestEditorCell::storingAnEqualValueStillReportsTheChange()
{
    JLPatchbayData grid;
    // The value is built with the grid pointer, as the table's cells are.
    JLPatchbayEditorCell value(&grid);
    value.setText(QStringLiteral("same"));
    QTableWidget table(1, 1);
    table.setItem(0, 0, new QTableWidgetItem);
    table.item(0, 0)->setData(Qt::DisplayRole, QVariant::fromValue(value));
    QSignalSpy changed(&table, &QTableWidget::cellChanged);
    // QTableWidgetItem stores EditRole as DisplayRole and skips a value that compares equal to the
    // stored one. One cellChanged therefore shows the two copies are not treated as equal.
    table.item(0, 0)->setData(Qt::EditRole, QVariant::fromValue(value));
    QCOMPARE(changed.count(), 1);
}

QTEST_MAIN(TestEditorCell)
#include "tst_editorcell.moc"
