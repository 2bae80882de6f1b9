// The cell delegate: what it paints into a known rectangle, and its in-place editor driven by keys.

#include "jlpatchbaydata.h"
#include "jlpatchbayeditorcell.h"
#include "jlpatchbayeditordelegate.h"
#include "jlpatchbaysnapshot.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// The cell is painted at L 10, T 10, R 89, B 29 (80 x 20) on a canvas of this colour.
const QColor canvas(0, 0, 255);
// QRect is inclusive, so right = 10 + 80 - 1 = 89 and bottom = 29; center() is (49, 19).
const QRect cellRect(10, 10, 80, 20);

// Makes the protected state() visible, so tests can ask whether an in-place editor is open.
class EditorTable : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;
    // True only while an editor is open on some cell.
    bool isEditing() const { return state() == EditingState; }
};

// A grid and a table of the same shape whose items hold cell values; cells white, text black.
struct Fixture
{
    // Each grid cell is a text cell with an 8-point DejaVu Sans font. The delegate is installed on
    // the table. Empty items are created and then filled from the grid by refreshItems.
    Fixture(int rows, int cols)
        : table(rows, cols)
    {
        grid.rows = rows;
        grid.cols = cols;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                auto *cell = new JLPatchbayCell;
                cell->format = QStringLiteral("text");
                cell->font = QFont(QStringLiteral("DejaVu Sans"), 8);
                grid.cells[r][c] = cell;
            }
        }
        // The delegate gets the grid and reads borders from it directly; the border tests set
        // vBorders and hBorders without refreshing the items.
        delegate = new JLPatchbayEditorDelegate(nullptr, &grid, &table, &table);
        table.setItemDelegate(delegate);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c)
                table.setItem(r, c, new QTableWidgetItem);
        }
        refreshItems();
    }

    // Returns the grid's record. Changes to its text, format or colours reach painting only after
    // refreshItems.
    JLPatchbayCell *cell(int r = 0, int c = 0) { return grid.cells[r][c]; }

    // Items follow the grid, as the cell table builds them.
    void refreshItems(JLPatchbayEditorCellType type = JLPatchbayEditorCellType::CellNormal)
    {
        for (int r = 0; r < grid.rows; ++r) {
            for (int c = 0; c < grid.cols; ++c) {
                if (!table.item(r, c))
                    continue;
                JLPatchbayEditorCell value = JLPatchbayEditorCell::fromPatchbayCell(&grid, *grid.cells[r][c]);
                value.setType(type);
                table.item(r, c)->setData(Qt::DisplayRole, QVariant::fromValue(value));
            }
        }
    }

    // Paints one cell onto a fresh 100 x 40 canvas with a bare style option. Any pixel outside
    // cellRect that stays canvas blue shows the delegate kept to the option's rectangle.
    QImage paint(int r = 0, int c = 0, QStyle::State state = QStyle::State_None)
    {
        QImage image(100, 40, QImage::Format_ARGB32);
        image.fill(canvas);
        QStyleOptionViewItem option;
        option.rect = cellRect;
        option.state = state;
        QPainter painter(&image);
        delegate->paint(&painter, option, table.model()->index(r, c));
        return image;
    }

    JLPatchbaySnapshot owned; // first, so that its cells outlive the table
    JLPatchbayData &grid = owned.grid();
    EditorTable table;
    JLPatchbayEditorDelegate *delegate = nullptr;
};

// The canvas test is needed because pure blue is dark too: qGray(0, 0, 255) = (0*11 + 0*16 +
// 255*5) / 32 = 39.
bool isDark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128 && image.pixelColor(x, y) != canvas;
}

// Bounding box of the dark pixels inside the cell.
QRect darkBounds(const QImage &image)
{
    // Starts as a null rectangle, and uniting with a null rectangle gives the other one. The first
    // dark pixel sets the box, and a cell with no dark pixel leaves it empty.
    QRect bounds;
    for (int y = cellRect.top(); y <= cellRect.bottom(); ++y) {
        for (int x = cellRect.left(); x <= cellRect.right(); ++x) {
            if (isDark(image, x, y))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// An enabled border of the given colour and width.
JLPatchbayBorderStyle border(const QColor &color, double width)
{
    JLPatchbayBorderStyle style;
    style.enabled = true;
    style.color = color;
    style.width = width;
    return style;
}

} // namespace

class TestEditorDelegate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fillsTheBackground();
    void gridLineWhereNoBorderIsSet();
    void drawsText_data();
    void drawsText();
    void bracketLineEnds_data();
    void bracketLineEnds();
    void bracketLineNeedsRoom();
    void parallelSymbols_data();
    void parallelSymbols();
    void imagesFitTheCell_data();
    void imagesFitTheCell();
    void bordersLandInsideTheCell_data();
    void bordersLandInsideTheCell();
    void rightEdgeOnlyInTheLastColumn();
    void coveredCellPaintsNothing();
    void focusTintNeedsBothTableFlags_data();
    void focusTintNeedsBothTableFlags();

    void arrowKeysLeaveTheEditorAtTheEnds();
    void upAndDownMoveExactlyOneCell_data();
    void upAndDownMoveExactlyOneCell();
    void homeAndEndStayInTheEditor();
    void returnCommitsTheText();
    void pictureSurvivesAnUntouchedEdit();
    void typingIntoAPictureCellMakesText();

private:
    QLineEdit *openEditor(Fixture &fixture, int row, int column);
    // Makes the cell a small green picture, shows the table and returns the picture.
    static QImage putPicture(Fixture &fixture, int row, int column);
};

void TestEditorDelegate::init()
{
    // Runs before each test; the pattern "." matches any message, so any warning during a test
    // fails it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}

void TestEditorDelegate::fillsTheBackground()
{
    Fixture fixture(1, 1);
    fixture.cell()->backColor = QColor(200, 10, 20);
    fixture.refreshItems();
    // (50, 20) lies inside the cell, away from the dotted edge.
    QCOMPARE(fixture.paint().pixelColor(50, 20), QColor(200, 10, 20));
    // Outside the option's rectangle nothing is touched.
    QCOMPARE(fixture.paint().pixelColor(5, 5), canvas);

    // A border-row cell paints its own light grey, ignoring the record's red back colour.
    fixture.refreshItems(JLPatchbayEditorCellType::CellBorderRow);
    QCOMPARE(fixture.paint().pixelColor(50, 20), QColor(249, 249, 249));
}

void TestEditorDelegate::gridLineWhereNoBorderIsSet()
{
    Fixture fixture(1, 1);
    const QImage image = fixture.paint();
    int grey = 0;
    int white = 0;
    // Walks the left edge column, x = 10, from y = 10 to 29.
    for (int y = cellRect.top(); y <= cellRect.bottom(); ++y) {
        const QColor pixel = image.pixelColor(cellRect.left(), y);
        grey += pixel == QColor(Qt::lightGray);
        white += pixel == QColor(Qt::white);
    }
    // Dotted: some pixels of the edge are grey, the gaps show the cell.
    QVERIFY(grey > 0);
    QVERIFY(white > 0);
    // The next column in is plain cell white, so the grid line is one pixel wide.
    QCOMPARE(image.pixelColor(cellRect.left() + 1, 20), QColor(Qt::white));
}

// Orientation 0 is upright and 2 turns the text. The "expected" word selects which shape check
// drawsText runs.
void TestEditorDelegate::drawsText_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("centred") << 0 << int(Qt::AlignHCenter | Qt::AlignVCenter) << "HH"
                             << "centre";
    QTest::newRow("left aligned") << 0 << int(Qt::AlignLeft) << "HH"
                                  << "left";
    // A bar on its side: the stacked "I" turned a quarter lies flat.
    QTest::newRow("upright bar") << 0 << int(Qt::AlignHCenter | Qt::AlignVCenter) << "I"
                                 << "tall";
    QTest::newRow("stacked bar") << 2 << int(Qt::AlignHCenter | Qt::AlignVCenter) << "I"
                                 << "wide";
}

void TestEditorDelegate::drawsText()
{
    QFETCH(int, orientation);
    QFETCH(int, alignment);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    Fixture fixture(1, 1);
    fixture.cell()->value = text;
    fixture.cell()->alignment = Qt::Alignment(alignment);
    fixture.cell()->textOrientation = JLPatchbayCellOrientation(orientation);
    fixture.refreshItems();
    const QRect bounds = darkBounds(fixture.paint());
    QVERIFY(!bounds.isEmpty());
    // Inset two pixels on every side.
    QVERIFY(cellRect.adjusted(2, 2, -2, -2).contains(bounds));
    if (expected == QLatin1String("centre"))
        QVERIFY(qAbs(bounds.center().x() - cellRect.center().x()) <= 2);
    else if (expected == QLatin1String("left"))
        QVERIFY(bounds.left() <= cellRect.left() + 4);
    else if (expected == QLatin1String("tall"))
        QVERIFY(bounds.height() > 3 * bounds.width());
    else
        QVERIFY(bounds.width() > 3 * bounds.height());
}

// For each style, whether a tick two pixels above or below each end of the line is dark. Styles 0
// and 1 both give a plain line because bracketLine is forced on.
void TestEditorDelegate::bracketLineEnds_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("leftUp");
    QTest::addColumn<bool>("leftDown");
    QTest::addColumn<bool>("rightUp");
    QTest::addColumn<bool>("rightDown");

    QTest::newRow("none") << 0 << false << false << false << false;
    QTest::newRow("straight") << 1 << false << false << false << false;
    QTest::newRow("up and down") << 2 << true << true << true << true;
    QTest::newRow("up") << 3 << true << false << true << false;
    QTest::newRow("down") << 4 << false << true << false << true;
    QTest::newRow("up, straight") << 5 << true << false << false << false;
    QTest::newRow("straight, up") << 6 << false << false << true << false;
    QTest::newRow("down, straight") << 7 << false << true << false << false;
    QTest::newRow("straight, down") << 8 << false << false << false << true;
    QTest::newRow("up and down, straight") << 9 << true << true << false << false;
    QTest::newRow("straight, up and down") << 10 << false << false << true << true;
}

void TestEditorDelegate::bracketLineEnds()
{
    QFETCH(int, style);
    QFETCH(bool, leftUp);
    QFETCH(bool, leftDown);
    QFETCH(bool, rightUp);
    QFETCH(bool, rightDown);

    Fixture fixture(1, 1);
    fixture.cell()->value = QStringLiteral("X");
    fixture.cell()->bracketLine = true;
    fixture.cell()->bracketLineStyle = JLPatchbayCellBracketLineStyle(style);
    fixture.refreshItems();
    const QImage image = fixture.paint();
    // The line runs at the middle row, from two pixels inside the left edge to one inside the right.
    const int cy = (cellRect.top() + cellRect.bottom()) / 2;
    const int leftEnd = cellRect.left() + 2;
    const int rightEnd = cellRect.right() - 1;
    QVERIFY(isDark(image, leftEnd, cy));
    // Points 10 pixels in from each end are dark too, so a continuous line is drawn and not only
    // end marks.
    QVERIFY(isDark(image, leftEnd + 10, cy));
    QVERIFY(isDark(image, rightEnd, cy));
    QVERIFY(isDark(image, rightEnd - 10, cy));
    QVERIFY(!isDark(image, rightEnd + 1, cy));
    // Ticks are sampled at y = 17 and y = 21, two rows off the line.
    QCOMPARE(isDark(image, leftEnd, cy - 2), leftUp);
    QCOMPARE(isDark(image, leftEnd, cy + 2), leftDown);
    QCOMPARE(isDark(image, rightEnd, cy - 2), rightUp);
    QCOMPARE(isDark(image, rightEnd, cy + 2), rightDown);
}

// Twelve W's fill the cell's width, so the delegate leaves out the bracket line: neither end point
// is dark.
void TestEditorDelegate::bracketLineNeedsRoom()
{
    Fixture fixture(1, 1);
    fixture.cell()->value = QStringLiteral("WWWWWWWWWWWW");
    fixture.cell()->bracketLine = true;
    fixture.refreshItems();
    const QImage image = fixture.paint();
    const int cy = (cellRect.top() + cellRect.bottom()) / 2;
    QVERIFY(!isDark(image, cellRect.left() + 2, cy));
    QVERIFY(!isDark(image, cellRect.right() - 1, cy));
}

void TestEditorDelegate::parallelSymbols_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("leftArm");
    QTest::addColumn<bool>("rightArm");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");

    // Box-drawing corners and tees are drawn as lines: each arm reaches a cell edge, left, right,
    // up or down, following the character's shape.
    QTest::newRow("top left") << "┌" << false << true << false << true;
    QTest::newRow("bottom left") << "└" << false << true << true << false;
    QTest::newRow("top tee") << "┬" << true << true << false << true;
    QTest::newRow("bottom tee") << "┴" << true << true << true << false;
    QTest::newRow("top right") << "┐" << true << false << false << true;
    QTest::newRow("bottom right") << "┘" << true << false << true << false;
}

void TestEditorDelegate::parallelSymbols()
{
    QFETCH(QString, text);
    QFETCH(bool, leftArm);
    QFETCH(bool, rightArm);
    QFETCH(bool, up);
    QFETCH(bool, down);

    Fixture fixture(1, 1);
    fixture.cell()->value = text;
    fixture.cell()->bracketLine = true; // a symbol never gets a bracket line
    fixture.refreshItems();
    const QImage image = fixture.paint();
    // cx = 10 + 40 = 50 and cy = 10 + 10 = 20, one more than cellRect.center().
    const int cx = cellRect.left() + cellRect.width() / 2;
    const int cy = cellRect.top() + cellRect.height() / 2;
    // Each horizontal arm is sampled near the cell edge (x = 11 or 88) and near the middle (x = 45
    // or 55), so it must span the half-width.
    QCOMPARE(isDark(image, cellRect.left() + 1, cy), leftArm);
    QCOMPARE(isDark(image, cx - 5, cy), leftArm);
    QCOMPARE(isDark(image, cellRect.right() - 1, cy), rightArm);
    QCOMPARE(isDark(image, cx + 5, cy), rightArm);
    // Vertical arms are sampled at y = 11 and y = 28, one pixel inside the top and bottom.
    QCOMPARE(isDark(image, cx, cellRect.top() + 1), up);
    QCOMPARE(isDark(image, cx, cellRect.bottom() - 1), down);
    // Lines only: nothing off the two lines, no glyph.
    QCOMPARE(isDark(image, cx + 3, cy + 3), false);
    QCOMPARE(isDark(image, cx - 3, cy - 3), false);
}

void TestEditorDelegate::imagesFitTheCell_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");

    // Centred on half of (L + R) = 49 and half of (T + B) = 19; the top row of the large one lies above
    // the cell and is clipped.
    QTest::newRow("too large: scaled, aspect kept") << QSize(100, 100) << QRect(QPoint(39, 10), QPoint(58, 28));
    // A 10 x 10 picture fits and keeps its size: x 44..53 and y 14..23 around (49, 19).
    QTest::newRow("small: unscaled") << QSize(10, 10) << QRect(QPoint(44, 14), QPoint(53, 23));
}

void TestEditorDelegate::imagesFitTheCell()
{
    QFETCH(QSize, size);
    QFETCH(QRect, expected);

    Fixture fixture(1, 1);
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    fixture.cell()->format = QStringLiteral("ImageCell");
    fixture.cell()->value = picture;
    fixture.refreshItems();
    QCOMPARE(darkBounds(fixture.paint()), expected);
}

void TestEditorDelegate::bordersLandInsideTheCell_data()
{
    QTest::addColumn<QString>("edge");
    QTest::addColumn<double>("width");

    // Eight rows: each edge at one and two pixels wide.
    for (const char *edge : {"left", "right", "top", "bottom"}) {
        QTest::addRow("%s thin", edge) << QString::fromLatin1(edge) << 1.0;
        QTest::addRow("%s bold", edge) << QString::fromLatin1(edge) << 2.0;
    }
}

void TestEditorDelegate::bordersLandInsideTheCell()
{
    QFETCH(QString, edge);
    QFETCH(double, width);

    Fixture fixture(1, 1);
    const QColor red(220, 0, 0);
    QPoint first; // the edge pixel at the middle of the edge
    QPoint inwards;
    // Borders are indexed by grid line. A cell's left edge is vBorders[row][col] and its right
    // edge vBorders[row][col + 1]; top is hBorders[row][col] and bottom hBorders[row + 1][col].
    if (edge == QLatin1String("left")) {
        fixture.grid.vBorders[0][0] = border(red, width);
        first = QPoint(cellRect.left(), 20);
        inwards = QPoint(1, 0);
    } else if (edge == QLatin1String("right")) {
        fixture.grid.vBorders[0][1] = border(red, width);
        first = QPoint(cellRect.right(), 20);
        inwards = QPoint(-1, 0);
    } else if (edge == QLatin1String("top")) {
        fixture.grid.hBorders[0][0] = border(red, width);
        first = QPoint(50, cellRect.top());
        inwards = QPoint(0, 1);
    } else {
        fixture.grid.hBorders[1][0] = border(red, width);
        first = QPoint(50, cellRect.bottom());
        inwards = QPoint(0, -1);
    }
    const QImage image = fixture.paint();
    // The edge pixel and the next width - 1 pixels inwards must be red, the one after white, and
    // the one just outside canvas blue. For a 2-pixel left border: x = 10 and 11 red, 12 white, 9
    // blue.
    const int pixels = int(width);
    for (int i = 0; i < pixels; ++i)
        QCOMPARE(image.pixelColor(first + inwards * i), red);
    QCOMPARE(image.pixelColor(first + inwards * pixels), QColor(Qt::white));
    QCOMPARE(image.pixelColor(first - inwards), canvas);
}

void TestEditorDelegate::rightEdgeOnlyInTheLastColumn()
{
    // Two columns; vBorders[0][1] is the shared line and vBorders[0][2] the outer right edge.
    Fixture fixture(1, 2);
    const QColor red(220, 0, 0);
    fixture.grid.vBorders[0][1] = border(red, 1.0);
    fixture.grid.vBorders[0][2] = border(red, 1.0);
    // The edge between the two cells belongs to the right-hand cell, as its left edge.
    QVERIFY(fixture.paint(0, 0).pixelColor(cellRect.right(), 20) != red);
    QCOMPARE(fixture.paint(0, 1).pixelColor(cellRect.left(), 20), red);
    // Column 1 is the last column, so it also draws its own right edge.
    QCOMPARE(fixture.paint(0, 1).pixelColor(cellRect.right(), 20), red);
}

void TestEditorDelegate::coveredCellPaintsNothing()
{
    // The anchor at (0, 0) spans both columns, and the covered cell gets a red background that
    // must not appear.
    Fixture fixture(1, 2);
    fixture.cell(0, 0)->colSpan = 2;
    fixture.cell(0, 1)->visible = false;
    fixture.cell(0, 1)->backColor = Qt::red;
    fixture.refreshItems();
    const QImage image = fixture.paint(0, 1);
    // Every pixel of the 100 x 40 canvas, not only the cell, must stay blue.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), canvas);
    }
}

// A selected cell is tinted only when the table's hasFocus and showFocusRect properties are both
// true.
void TestEditorDelegate::focusTintNeedsBothTableFlags_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hasFocus");
    QTest::addColumn<bool>("showFocusRect");
    QTest::addColumn<bool>("tinted");

    QTest::newRow("selected in the current table") << true << true << true << true;
    QTest::newRow("table not current") << true << false << true << false;
    QTest::newRow("focus marks hidden") << true << true << false << false;
    QTest::newRow("not selected") << false << true << true << false;
}

void TestEditorDelegate::focusTintNeedsBothTableFlags()
{
    QFETCH(bool, selected);
    QFETCH(bool, hasFocus);
    QFETCH(bool, showFocusRect);
    QFETCH(bool, tinted);

    Fixture fixture(1, 1);
    // Both flags are set as properties on the table, which is where the delegate looks for them.
    fixture.table.setProperty("hasFocus", hasFocus);
    fixture.table.setProperty("showFocusRect", showFocusRect);
    const QColor pixel = fixture.paint(0, 0, selected ? QStyle::State_Selected : QStyle::State_None).pixelColor(50, 20);
    // White under QColor(69, 83, 89, 35).
    const QColor tint(int(255 + (69 - 255) * 35 / 255.0), int(255 + (83 - 255) * 35 / 255.0),
                      int(255 + (89 - 255) * 35 / 255.0));
    if (tinted) {
        QVERIFY(qAbs(pixel.red() - tint.red()) <= 1);
        QVERIFY(qAbs(pixel.green() - tint.green()) <= 1);
        QVERIFY(qAbs(pixel.blue() - tint.blue()) <= 1);
    } else {
        QCOMPARE(pixel, QColor(Qt::white));
    }
}

QImage TestEditorDelegate::putPicture(Fixture &fixture, int row, int column)
{
    // A 4 x 4 green picture.
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    fixture.cell(row, column)->format = QStringLiteral("ImageCell");
    fixture.cell(row, column)->value = picture;
    fixture.refreshItems();
    fixture.table.show();
    return picture;
}

// Returns nullptr when the table cannot become the active window or the editor did not get focus;
// the callers' QVERIFY then fails the test.
QLineEdit *TestEditorDelegate::openEditor(Fixture &fixture, int row, int column)
{
    // A closed editor lingers until deferred deletion; the next one must be the only line edit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Key clicks need an active window with a focused editor, so the table is shown and activated
    // once.
    if (!fixture.table.isActiveWindow()) {
        fixture.table.show();
        QApplication::setActiveWindow(&fixture.table);
        if (!QTest::qWaitForWindowActive(&fixture.table))
            return nullptr;
    }
    fixture.table.setCurrentCell(row, column);
    fixture.table.editItem(fixture.table.item(row, column));
    // The editor is found as the line edit under the viewport, which is why a lingering closed one
    // must be deleted first.
    auto *editor = fixture.table.viewport()->findChild<QLineEdit *>();
    if (editor && !editor->hasFocus())
        return nullptr;
    return editor;
}

void TestEditorDelegate::arrowKeysLeaveTheEditorAtTheEnds()
{
    Fixture fixture(3, 3);
    fixture.table.show();
    // beginEditing carries the row and column of the opened cell as its first two arguments.
    QSignalSpy begin(fixture.delegate, &JLPatchbayEditorDelegate::beginEditing);
    QSignalSpy move(fixture.delegate, &JLPatchbayEditorDelegate::moveToNextCell);

    QLineEdit *editor = openEditor(fixture, 1, 1);
    QVERIFY(editor);
    QCOMPARE(begin.count(), 1);
    QCOMPARE(begin.at(0).at(0).toInt(), 1);
    QCOMPARE(begin.at(0).at(1).toInt(), 1);
    // The editor takes the cell's default centred alignment.
    QCOMPARE(editor->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::keyClicks(editor, QStringLiteral("AB"));
    // With the cursor at 1, the first Left only moves it to 0, and no move is signalled.
    editor->setCursorPosition(1);
    QTest::keyClick(editor, Qt::Key_Left);
    QCOMPARE(editor->cursorPosition(), 0);
    QVERIFY(move.isEmpty());
    // Left at position 0 leaves the editor: moveToNextCell(Key_Left) is emitted, "AB" is committed
    // to the item and editing ends.
    QTest::keyClick(editor, Qt::Key_Left);
    QCOMPARE(move.count(), 1);
    QCOMPARE(move.at(0).at(0).toInt(), int(Qt::Key_Left));
    QCOMPARE(fixture.table.item(1, 1)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().text(),
             QStringLiteral("AB"));
    QVERIFY(!fixture.table.isEditing());

    editor = openEditor(fixture, 1, 2);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("CD"));
    // After typing, the cursor is at the end, so a single Right leaves and commits "CD".
    QTest::keyClick(editor, Qt::Key_Right);
    QCOMPARE(move.count(), 2);
    QCOMPARE(move.at(1).at(0).toInt(), int(Qt::Key_Right));
    QCOMPARE(fixture.table.item(1, 2)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().text(),
             QStringLiteral("CD"));
}

void TestEditorDelegate::upAndDownMoveExactlyOneCell_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("cursor");

    // Up leaves even with the cursor inside the text, and Down with it at the start. From rows 2
    // and 0 one step lands on row 1; a second move would reach row 0 or 2.
    QTest::newRow("up, cursor inside") << int(Qt::Key_Up) << 2 << 1;
    QTest::newRow("down, cursor at the start") << int(Qt::Key_Down) << 0 << 0;
}

// The table moves the current cell on moveToNextCell; the key itself must not reach the table too.
void TestEditorDelegate::upAndDownMoveExactlyOneCell()
{
    QFETCH(int, key);
    QFETCH(int, startRow);
    QFETCH(int, cursor);

    Fixture fixture(3, 3);
    fixture.table.show();
    connect(fixture.delegate, &JLPatchbayEditorDelegate::moveToNextCell, &fixture.table, [&fixture](const int &k) {
        // The handler moves the current cell one row per signal, as the table does.
        const int row = fixture.table.currentRow() + (k == Qt::Key_Down ? 1 : -1);
        fixture.table.setCurrentCell(row, fixture.table.currentColumn());
    });
    QLineEdit *editor = openEditor(fixture, startRow, 1);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    editor->setCursorPosition(cursor);
    QTest::keyClick(editor, Qt::Key(key));
    QCOMPARE(fixture.table.currentRow(), 1);
    // The text is committed to the starting cell, not to the row moved to.
    QCOMPARE(fixture.table.item(startRow, 1)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>().text(),
             QStringLiteral("xyz"));
}

// Home and End only move the cursor. No signal is sent, editing continues and the current cell
// stays (1, 1).
void TestEditorDelegate::homeAndEndStayInTheEditor()
{
    Fixture fixture(3, 3);
    fixture.table.show();
    QSignalSpy move(fixture.delegate, &JLPatchbayEditorDelegate::moveToNextCell);
    QLineEdit *editor = openEditor(fixture, 1, 1);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Home);
    QCOMPARE(editor->cursorPosition(), 0);
    QTest::keyClick(editor, Qt::Key_End);
    QCOMPARE(editor->cursorPosition(), 3);
    QVERIFY(move.isEmpty());
    QVERIFY(fixture.table.isEditing());
    QCOMPARE(fixture.table.currentRow(), 1);
    QCOMPARE(fixture.table.currentColumn(), 1);
}

void TestEditorDelegate::returnCommitsTheText()
{
    Fixture fixture(2, 2);
    fixture.table.show();
    QSignalSpy changed(&fixture.table, &QTableWidget::cellChanged);
    QLineEdit *editor = openEditor(fixture, 0, 1);
    QVERIFY(editor);
    // A blank text cell opens with an empty editor.
    QCOMPARE(editor->text(), QString());
    QTest::keyClicks(editor, QStringLiteral("Gtr 1"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets queued work from closing the editor run before the signals are counted.
    QCoreApplication::processEvents();
    // Return commits exactly once and closes the editor.
    QCOMPARE(changed.count(), 1);
    const auto value = fixture.table.item(0, 1)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
    QCOMPARE(value.text(), QStringLiteral("Gtr 1"));
    QCOMPARE(value.dataType(), JLPatchbayEditorCellDataType::DataText);
    QVERIFY(!fixture.table.isEditing());
}

// Return on a picture cell with nothing typed leaves the picture: no cellChanged, and the image
// and DataImage are kept rather than replaced by empty text.
void TestEditorDelegate::pictureSurvivesAnUntouchedEdit()
{
    Fixture fixture(2, 2);
    const QImage picture = putPicture(fixture, 1, 0);
    QSignalSpy changed(&fixture.table, &QTableWidget::cellChanged);
    QLineEdit *editor = openEditor(fixture, 1, 0);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(changed.isEmpty());
    const auto value = fixture.table.item(1, 0)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
    QCOMPARE(value.dataType(), JLPatchbayEditorCellDataType::DataImage);
    QCOMPARE(value.image(), picture);
}

void TestEditorDelegate::typingIntoAPictureCellMakesText()
{
    Fixture fixture(2, 2);
    const QImage picture = putPicture(fixture, 1, 0);
    QLineEdit *editor = openEditor(fixture, 1, 0);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Bass"));
    // Up after typing commits the text, so the picture cell becomes a text cell holding "Bass".
    QTest::keyClick(editor, Qt::Key_Up);
    const auto value = fixture.table.item(1, 0)->data(Qt::DisplayRole).value<JLPatchbayEditorCell>();
    QCOMPARE(value.dataType(), JLPatchbayEditorCellDataType::DataText);
    QCOMPARE(value.text(), QStringLiteral("Bass"));
}

QTEST_MAIN(TestEditorDelegate)
#include "tst_editordelegate.moc"
