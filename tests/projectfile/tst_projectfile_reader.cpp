// Reading current, old-form, legacy and enciphered project files.
#include "jlcryptography.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jltestisolatedhome.h"
#include "jltestsupport.h"
#include "projectfiletesthelpers.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace ProjectFileTest;

namespace {

// The fixture most reading tests share. Each test loads it again, so no test depends on the state
// another one leaves behind.
const QString currentFile = QStringLiteral("current_full.xml");

// Uses vector::at, so an index past the loaded patchbays throws instead of reading out of bounds.
JLPatchbayProperties *record(const LoadedProject &project, size_t index)
{
    return project.patchbays.at(index)->properties();
}

} // namespace

// Holds the reading slots. Its IsolatedHome is held by value, so the home exists as soon as the
// object is built; initTestCase only checks it and makes the settings over it.
class TestProjectFileReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Reading a current file
    void readProjectProperties();
    void readPatchbayRecord();
    void readLayoutAndSockets();
    void readMainGridCells_data();
    void readMainGridCells();
    void readMainGridFonts_data();
    void readMainGridFonts();
    void readMainGridEdges_data();
    void readMainGridEdges();
    void readNotesAndMetadata();
    void readCustomPatchbay();
    void readOldFormMarkup();
    void readEncipheredProject();

    // Legacy rules
    void legacyRules_data();
    void legacyRules();
    void legacyVersions_data();
    void legacyVersions();

private:
    // readerSettings makes the settings over this home.
    JLTest::IsolatedHome m_home;
    JLJackloomSettings *m_settings = nullptr;
};

void TestProjectFileReader::initTestCase()
{
    // A failed check in initTestCase stops every test in this class, so none of them runs without
    // a home.
    QVERIFY(m_home.isValid());
    m_settings = readerSettings(m_home);
}

// The expected values include &, <, > and quotes as well as a line break, so passing shows the
// reader unescaped markup and kept newlines.
void TestProjectFileReader::readProjectProperties()
{
    const LoadedProject project = loadFixture(m_settings, currentFile);
    QVERIFY(project.valid);
    QVERIFY(project.errorMessage.isEmpty());
    const JLJackloomProjectProperties &properties = project.properties;
    // Version 3.0 is at or above the point where legacyVersions expects no legacy conversion, so
    // the current fixture is read without legacy rules.
    QCOMPARE(properties.versionNumber, QVersionNumber(3, 0));
    QCOMPARE(properties.projectName, QStringLiteral("Studio A & B"));
    QCOMPARE(properties.projectLocation, QStringLiteral("London"));
    QCOMPARE(properties.clientName, QStringLiteral("Ada <Lovelace>"));
    QCOMPARE(properties.clientNumber, QStringLiteral("020 7946 0000"));
    QCOMPARE(properties.clientEmail, QStringLiteral("ada@example.org"));
    QCOMPARE(properties.address, QStringLiteral("1 Loom Road\nHackney"));
    QCOMPARE(properties.revision, QStringLiteral("R2"));
    QCOMPARE(properties.notes, QStringLiteral("Project \"notes\""));
}

void TestProjectFileReader::readPatchbayRecord()
{
    const LoadedProject project = loadFixture(m_settings, currentFile);
    QCOMPARE(project.patchbays.size(), size_t(2));
    const JLPatchbayProperties *p = record(project, 0);
    QCOMPARE(p->orderNumber, 5);
    QCOMPARE(p->patchMake, QStringLiteral("Neutrik"));
    QCOMPARE(p->patchModel, QStringLiteral("NYS-SPP"));
    QCOMPARE(p->patchName, QStringLiteral("Drums <1>"));
    QCOMPARE(p->patchRackName, QStringLiteral("Rack 1"));
    QCOMPARE(p->patchType, QStringLiteral("Jack"));
    QCOMPARE(p->rowsCount, 2);
    QCOMPARE(p->holesPerRow, 4);
    QCOMPARE(p->rowSplitInto, 2);
    QVERIFY(p->divided);
    QVERIFY(!p->isCustom);
    QCOMPARE(p->mmLabelStripPadLeft, 12.5);
    QCOMPARE(p->mmLabelStripPadRight, 11.5);
    QCOMPARE(p->mmLabelStripPadTop, 0.5);
    QCOMPARE(p->mmLabelStripPadBottom, 0.25);
    QCOMPARE(p->mmLabelHoleWidth, 1234.5); // "1,234.5": reals accept group separators
    QCOMPARE(p->mmLabelHoleHeight, 9.0);
    QCOMPARE(p->mmFromLabelStripToHole, double(2.54f)); // read at single precision
    QCOMPARE(p->mmHoleDiameter, double(6.35f));
    QCOMPARE(p->mmDividerGap, 5.5);
    QCOMPARE(p->mmPadBetweenRows, 3.0);
    QCOMPARE(p->mmSocketsPairDistance, 0.0);
    QCOMPARE(p->labelFontName, QStringLiteral("Carlito"));
    QCOMPARE(p->labelFontSize, 8.3f);
    QCOMPARE(p->holeFontSize, 6.0f);
    QCOMPARE(p->socketsRotateDegree, 90.0f);
    QCOMPARE(p->notes, QStringLiteral("Patch notes & more"));
    QCOMPARE(p->layout, 2);
    QVERIFY(p->picture.isNull());
    // Main grid: rowsCount x (rowSplitInto + 1) - 1 rows, one column per layout column.
    const QList<std::pair<JLPatchbayData *, QSize>> shapes = {
        {p->patchbayData, QSize(5, 5)},  {p->notesTopData, QSize(5, 2)},   {p->notesBottomData, QSize(5, 2)},
        {p->notesLeftData, QSize(1, 5)}, {p->notesRightData, QSize(1, 5)},
    };
    // Worked example for the main grid: rowsCount 2 with rowSplitInto 2 gives 2 x 3 - 1 = 5 rows,
    // and the 5 layout columns give 5 columns. The top and bottom notes share that width with 2
    // rows, and the left and right notes share the height with 1 column.
    for (const auto &[grid, shape] : shapes) {
        QCOMPARE(QSize(grid->cols, grid->rows), shape);
        // Every grid must also keep the invariants, not just have the right size.
        QCOMPARE(checkGridInvariants(*grid), QString());
    }
}

void TestProjectFileReader::readLayoutAndSockets()
{
    const LoadedProject project = loadFixture(m_settings, currentFile);
    const JLPatchbayProperties *p = record(project, 0);
    using Column = JLPatchbayLayoutColumnType;
    const QList<std::pair<Column, float>> columns = {{Column::Socket, 10.0f},
                                                     {Column::Socket, 10.5f},
                                                     {Column::Gap, 5.5f},
                                                     {Column::Socket, 10.0f},
                                                     {Column::Socket, 1001.0f}};
    // The sizes are compared first, so that at() in the loop stays in range.
    QCOMPARE(p->layoutDetails.size(), columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        QCOMPARE(p->layoutDetails.at(i).type, columns.at(i).first);
        QCOMPARE(p->layoutDetails.at(i).width, columns.at(i).second);
    }

    using Type = JLPatchbaySocketType;
    const QList<QList<std::pair<Type, QString>>> sockets = {
        {{Type::JackTRS, QStringLiteral("Kick")},
         {Type::XLR3Male, QStringLiteral("Snare")},
         {Type::XLR3Female, QString()},
         {Type::Generic, QStringLiteral("Hat")}},
        {{Type::EtherCONCAT6A, QStringLiteral("Net")},
         {Type::Generic, QString()},
         {Type::BNC, QStringLiteral("Clock & sync")},
         {Type::Bantam, QStringLiteral("Tie")}},
    };
    QCOMPARE(p->socketsDetails.size(), sockets.size());
    for (int row = 0; row < sockets.size(); ++row) {
        // value() gives an empty map for a missing row, so a missing row fails on size instead of
        // crashing.
        QCOMPARE(p->socketsDetails.value(row).size(), sockets.at(row).size());
        for (int hole = 0; hole < sockets.at(row).size(); ++hole) {
            QCOMPARE(p->socketsDetails.value(row).value(hole).socketType, sockets.at(row).at(hole).first);
            QCOMPARE(p->socketsDetails.value(row).value(hole).socketLabel, sockets.at(row).at(hole).second);
        }
    }

    // QMap equality also fails on any extra label, so this checks that only these two labels were
    // read.
    QMap<int, QMap<int, QString>> labels;
    labels[0][1] = QStringLiteral("V01");
    labels[1][3] = QStringLiteral("V13");
    QCOMPARE(p->vantorelLabels, labels);
}

// The rows trace a merged anchor at (0,1) spanning 2 by 2, which covers (0,2), (1,1) and (1,2).
// The orientation and bracket style columns hold the enums cast to int.
void TestProjectFileReader::readMainGridCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<int>("colSpan");
    QTest::addColumn<bool>("bracketLine");
    QTest::addColumn<int>("bracketLineStyle");
    QTest::addColumn<int>("orientation");

    QTest::newRow("plain cell, orientation from metadata") << 0 << 0 << "Kick" << true << 1 << 1 << false << 0 << 3;
    QTest::newRow("merged anchor") << 0 << 1 << "Merged" << true << 2 << 2 << false << 0 << 0;
    QTest::newRow("covered right of anchor") << 0 << 2 << "" << false << 1 << 1 << false << 0 << 0;
    QTest::newRow("covered below anchor") << 1 << 1 << "" << false << 1 << 1 << false << 0 << 0;
    QTest::newRow("covered diagonal") << 1 << 2 << "" << false << 1 << 1 << false << 0 << 0;
    QTest::newRow("non-ASCII text") << 0 << 4 << "Café ünïcode" << true << 1 << 1 << false << 0 << 0;
    // A bracket line given without a style is expected to read as style 1.
    QTest::newRow("bracket line without style") << 1 << 0 << "Bracket" << true << 1 << 1 << true << 1 << 0;
    QTest::newRow("bracket style in capitals") << 1 << 3 << "Up" << true << 1 << 1 << true << 3 << 0;
    QTest::newRow("bracket style by name") << 1 << 4 << "All" << true << 1 << 1 << true << 10 << 0;
    QTest::newRow("line break kept") << 3 << 1 << "Line one\nLine two" << true << 1 << 1 << false << 0 << 0;
    QTest::newRow("escaped markup") << 4 << 4 << "<tag> & \"quotes\"" << true << 1 << 1 << false << 0 << 0;
    QTest::newRow("bracket line from metadata only") << 4 << 0 << "" << true << 1 << 1 << true << 0 << 0;
    // (2,1) is not in the file, yet a default visible 1 by 1 cell is still expected there, because
    // the grid is filled densely.
    QTest::newRow("cell not in the document") << 2 << 1 << "" << true << 1 << 1 << false << 0 << 0;
}

void TestProjectFileReader::readMainGridCells()
{
    QFETCH(int, row);
    QFETCH(int, col);
    const LoadedProject project = loadFixture(m_settings, currentFile);
    const JLPatchbayCell *c = cell(record(project, 0)->patchbayData, row, col);
    QVERIFY(c);
    // Every row expects format "text", including the cell that is absent from the file.
    QCOMPARE(c->format, QStringLiteral("text"));
    // QTEST compares against the column of the current row that has the given name.
    QTEST(c->value.toString(), "text");
    QTEST(c->visible, "visible");
    QTEST(c->rowSpan, "rowSpan");
    QTEST(c->colSpan, "colSpan");
    QTEST(c->bracketLine, "bracketLine");
    QTEST(int(c->bracketLineStyle), "bracketLineStyle");
    QTEST(int(c->textOrientation), "orientation");
}

void TestProjectFileReader::readMainGridFonts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<QColor>("backColor");
    QTest::addColumn<bool>("autoFitText");

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QTest::newRow("cell style") << 0 << 0 << "Carlito" << 9.0 << true << false << false << false << false
                                << QColor(0x11, 0x22, 0x33) << QColor(0xff, 0xee, 0xdd) << true;
    // Cells without their own style take the grid-wide Calibri 8 with black text on white.
    QTest::newRow("grid-wide style") << 0 << 1 << "Calibri" << 8.0 << false << false << false << false << false << black
                                     << white << false;
    QTest::newRow("font flags and wrap") << 0 << 4 << "Calibri" << 8.0 << false << true << true << true << true << black
                                         << white << false;
    // The family is not in the settings' family list, so the size is expected to become the
    // integer 10.
    QTest::newRow("unknown family rebuilt at the integer size")
        << 2 << 0 << "NoSuchFontFamily" << 10.0 << false << false << false << false << false << black << white << false;
    // Carlito is in the settings' family list, so its fractional size 9.5 is kept.
    QTest::newRow("known family keeps its size")
        << 3 << 0 << "Carlito" << 9.5 << false << false << false << false << false << black << white << false;
    // An absent cell is expected to have SF Pro Display at 8 points, not the grid-wide Calibri.
    QTest::newRow("cell not in the document")
        << 2 << 1 << "SF Pro Display" << 8.0 << false << false << false << false << false << black << white << false;
}

void TestProjectFileReader::readMainGridFonts()
{
    QFETCH(int, row);
    QFETCH(int, col);
    const LoadedProject project = loadFixture(m_settings, currentFile);
    const JLPatchbayCell *c = cell(record(project, 0)->patchbayData, row, col);
    QVERIFY(c);
    QTEST(c->font.family(), "family");
    QTEST(c->font.pointSizeF(), "pointSize");
    QTEST(c->font.bold(), "bold");
    QTEST(c->font.italic(), "italic");
    QTEST(c->font.underline(), "underline");
    QTEST(c->font.strikeOut(), "strikeOut");
    QTEST(c->wordWrap, "wordWrap");
    QTEST(c->textColor, "textColor");
    QTEST(c->backColor, "backColor");
    QTEST(c->autoFitText, "autoFitText");
}

void TestProjectFileReader::readMainGridEdges_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("width");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("penStyle");

    const QColor black(Qt::black);
    // The left vertical run covers rows 0 and 1 only; the next row checks that it stops there.
    QTest::newRow("left run, first row") << true << 0 << 0 << true << 1.0 << black << 1;
    QTest::newRow("left run, second row") << true << 1 << 0 << true << 1.0 << black << 1;
    QTest::newRow("after the run") << true << 2 << 0 << false << 1.0 << black << 1;
    // Vertical edges have cols + 1 positions, so column 5 of this 5-column grid is the right outer
    // edge.
    QTest::newRow("right outer edge, bold") << true << 0 << 5 << true << 2.0 << QColor(Qt::red) << 1;
    // Edges inside the merged block at (0,1)-(1,2) are expected to be disabled.
    QTest::newRow("inside merged block (v)") << true << 0 << 2 << false << 1.0 << black << 1;
    QTest::newRow("inside merged block, second row (v)") << true << 1 << 2 << false << 1.0 << black << 1;
    QTest::newRow("dashed") << true << 3 << 2 << true << 1.0 << QColor(Qt::green) << 2;
    // Grey dotted lines stay enabled in a current file, unlike the legacy files where the old grid
    // grey is disabled.
    QTest::newRow("grey dotted in a current file") << true << 4 << 3 << true << 1.0 << QColor(192, 192, 192) << 3;
    QTest::newRow("top run start") << false << 0 << 0 << true << 1.0 << black << 1;
    QTest::newRow("top run end") << false << 0 << 4 << true << 1.0 << black << 1;
    QTest::newRow("inside merged block (h)") << false << 1 << 1 << false << 1.0 << black << 1;
    QTest::newRow("inside merged block, second column (h)") << false << 1 << 2 << false << 1.0 << black << 1;
    // Horizontal edges have rows + 1 positions. A bottom edge given on inner row 3 is expected at
    // position 4, and the row 3 case below checks that nothing stays at 3.
    QTest::newRow("bottom on inner row moves down") << false << 4 << 0 << true << 2.0 << QColor(0x12, 0x34, 0x56) << 1;
    QTest::newRow("bottom on inner row, run") << false << 4 << 1 << true << 2.0 << QColor(0x12, 0x34, 0x56) << 1;
    QTest::newRow("bottom on inner row, not at its own row") << false << 3 << 0 << false << 1.0 << black << 1;
    // Position 5 is the bottom outer edge of the 5-row grid.
    QTest::newRow("bottom outer edge stays") << false << 5 << 3 << true << 1.0 << black << 1;
}

void TestProjectFileReader::readMainGridEdges()
{
    QFETCH(bool, vertical);
    QFETCH(int, row);
    QFETCH(int, col);
    const LoadedProject project = loadFixture(m_settings, currentFile);
    // edge() gives a default style where no entry exists, so the disabled rows compare the stored
    // values and the default values alike.
    const JLPatchbayBorderStyle style = edge(record(project, 0)->patchbayData, vertical, row, col);
    QTEST(style.enabled, "enabled");
    QTEST(style.width, "width");
    QTEST(style.color, "color");
    QTEST(int(style.penStyle), "penStyle");
}

void TestProjectFileReader::readNotesAndMetadata()
{
    const LoadedProject project = loadFixture(m_settings, currentFile);
    const JLPatchbayProperties *p = record(project, 0);

    const JLPatchbayCell *topLeft = cell(p->notesTopData, 0, 0);
    QCOMPARE(topLeft->value.toString(), QStringLiteral("Top left"));
    QCOMPARE(topLeft->font.family(), QStringLiteral("Carlito"));
    QCOMPARE(topLeft->font.pointSize(), 10);
    QVERIFY(topLeft->font.bold());
    QCOMPARE(topLeft->textOrientation, JLPatchbayCellOrientation::HorizontalRightToLeft);
    QCOMPARE(cell(p->notesTopData, 1, 2)->textColor, QColor(Qt::blue));
    // Row 2 of the 2-row top notes grid is its bottom outer edge, and it is expected to be enabled
    // across all 5 columns.
    for (int col = 0; col < 5; ++col)
        QVERIFY(edge(p->notesTopData, false, 2, col).enabled);

    QCOMPARE(cell(p->notesBottomData, 1, 4)->value.toString(), QStringLiteral("Bottom"));
    const JLPatchbayCell *in = cell(p->notesLeftData, 0, 0);
    QCOMPARE(in->value.toString(), QStringLiteral("In"));
    QVERIFY(in->wordWrap);
    QCOMPARE(in->textOrientation, JLPatchbayCellOrientation::VerticalStackedLeftToRight);
    QCOMPARE(cell(p->notesRightData, 4, 0)->value.toString(), QStringLiteral("Out"));

    // A metadata cell beyond the grid is ignored, not added.
    QCOMPARE(p->patchbayData->cells.size(), 5);
    QCOMPARE(checkGridInvariants(*p->patchbayData), QString());
}

void TestProjectFileReader::readCustomPatchbay()
{
    const LoadedProject project = loadFixture(m_settings, currentFile);
    const JLPatchbayProperties *p = record(project, 1);
    QCOMPARE(p->orderNumber, 2);
    QVERIFY(p->divided); // "True"
    QVERIFY(p->isCustom); // "TRUE"
    QCOMPARE(p->labelFontName, QStringLiteral("Liberation Sans"));

    // No layout in the file: 5 holes divided give 2 sockets, a gap and 3 sockets.
    using Column = JLPatchbayLayoutColumnType;
    const QList<Column> types
        = {Column::Socket, Column::Socket, Column::Gap, Column::Socket, Column::Socket, Column::Socket};
    QCOMPARE(p->layoutDetails.size(), types.size());
    for (int i = 0; i < types.size(); ++i) {
        QCOMPARE(p->layoutDetails.at(i).type, types.at(i));
        // Widths are generated too: 8.0 for each socket column and 4.0 for the gap.
        QCOMPARE(p->layoutDetails.at(i).width, types.at(i) == Column::Gap ? 4.0f : 8.0f);
    }
    // No sockets in the file: one row of generic sockets without labels.
    QCOMPARE(p->socketsDetails.size(), 1);
    QCOMPARE(p->socketsDetails.value(0).size(), 5);
    for (const JLPatchbaySocketDetails &socket : p->socketsDetails.value(0)) {
        QCOMPARE(socket.socketType, JLPatchbaySocketType::Generic);
        QVERIFY(socket.socketLabel.isEmpty());
    }

    QCOMPARE(p->picture.size(), QSize(2, 2));
    QCOMPARE(p->picture.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(p->picture.pixelColor(1, 1), QColor(Qt::white));

    // Six columns, one for each generated layout column.
    QCOMPARE(QSize(p->patchbayData->cols, p->patchbayData->rows), QSize(6, 1));
    const JLPatchbayCell *image = cell(p->patchbayData, 0, 5);
    QCOMPARE(image->format, QStringLiteral("ImageCell"));
    // An image cell's value holds a QImage decoded from the file, so pixels can be checked
    // directly.
    const QImage value = image->value.value<QImage>();
    QCOMPARE(value.size(), QSize(3, 1));
    QCOMPARE(value.pixelColor(2, 0), QColor(70, 80, 90));
    // The first patchbay also has an image cell at (0,3), so image reading is checked in both
    // records.
    const JLPatchbayCell *firstImage = cell(record(project, 0)->patchbayData, 0, 3);
    QCOMPARE(firstImage->format, QStringLiteral("ImageCell"));
    QCOMPARE(firstImage->value.value<QImage>().pixelColor(0, 1), QColor(Qt::blue));
}

void TestProjectFileReader::readOldFormMarkup()
{
    const LoadedProject project = loadFixture(m_settings, QStringLiteral("oldform.xml"));
    QVERIFY(project.valid);
    // System inside another root, Patchbays nested deeper, a second Patchbays ignored.
    QCOMPARE(project.properties.projectName, QStringLiteral("Old forms"));
    // Three-part versions are read in full, patch number included.
    QCOMPARE(project.properties.versionNumber, QVersionNumber(3, 0, 41));
    QCOMPARE(project.patchbays.size(), size_t(3));

    const JLPatchbayProperties *p = record(project, 0);
    QVERIFY(p->divided);
    QVERIFY(p->isCustom);
    QCOMPARE(p->mmLabelHoleWidth, 1000.0);
    // The layout number is kept as read, even though its layout text gives no columns.
    QCOMPARE(p->layout, 1002);
    // A layout text that starts with a declaration yields no columns: the default layout is generated.
    QCOMPARE(p->layoutDetails.size(), 4);
    QCOMPARE(p->layoutDetails.at(1).type, JLPatchbayLayoutColumnType::Gap);
    QCOMPARE(p->layoutDetails.at(1).width, 7.25f);
    // The first generated column's width matches the 1000.0 read for mmLabelHoleWidth.
    QCOMPARE(p->layoutDetails.at(0).width, 1000.0f);
    // Two rows without num: the second replaces the first as row 0; a socket without type is generic.
    QCOMPARE(p->socketsDetails.size(), 1);
    QCOMPARE(p->socketsDetails.value(0).size(), 2);
    QCOMPARE(p->socketsDetails.value(0).value(0).socketType, JLPatchbaySocketType::XLR3Female);
    QCOMPARE(p->socketsDetails.value(0).value(0).socketLabel, QStringLiteral("second"));
    QCOMPARE(p->socketsDetails.value(0).value(1).socketType, JLPatchbaySocketType::Generic);
    // A label without row is ignored; row "x" reads as 0.
    QMap<int, QMap<int, QString>> labels;
    labels[0][1] = QStringLiteral("row x");
    QCOMPARE(p->vantorelLabels, labels);

    const JLPatchbayData *grid = p->patchbayData;
    QCOMPARE(QSize(grid->cols, grid->rows), QSize(4, 3));
    QCOMPARE(cell(grid, 0, 0)->format, QStringLiteral("text")); // body-type "CellBody" wins over format
    QCOMPARE(cell(grid, 0, 0)->value.toString(), QStringLiteral("Body type wins"));
    QCOMPARE(cell(grid, 0, 1)->format, QStringLiteral("text")); // empty format
    QCOMPARE(cell(grid, 2, 3)->format, QStringLiteral("Checkbox"));
    QVERIFY(cell(grid, 2, 3)->value.isNull());
    QVERIFY(edge(grid, false, 1, 0).enabled); // "bottom" on row 0 is stored at row 1
    QVERIFY(edge(grid, false, 1, 1).enabled);
    QVERIFY(!edge(grid, false, 0, 0).enabled);
    QVERIFY(!cell(grid, 1, 0)->bracketLine); // "True" is not "true"
    QVERIFY(cell(grid, 2, 0)->bracketLine);
    QCOMPARE(cell(grid, 2, 1)->textOrientation, JLPatchbayCellOrientation::HorizontalLeftToRight);

    // Grid text before Properties is lost when Properties sizes and fills the grids.
    const JLPatchbayProperties *gridFirst = record(project, 1);
    QCOMPARE(QSize(gridFirst->patchbayData->cols, gridFirst->patchbayData->rows), QSize(2, 1));
    QVERIFY(cell(gridFirst->patchbayData, 0, 0)->value.isNull());

    // Integers take no group separators: "1,000" rows read as 0, which gives a main grid of -1 rows.
    const JLPatchbayProperties *grouped = record(project, 2);
    QCOMPARE(grouped->rowsCount, 0);
    // Worked example: a rowsCount of 0 gives 0 x (split + 1) - 1 = -1 rows.
    QCOMPARE(grouped->patchbayData->rows, -1);
    // No cells, so checkGridInvariants would accept this grid through its empty-grid rule.
    QVERIFY(grouped->patchbayData->cells.isEmpty());
    QVERIFY(grouped->socketsDetails.isEmpty());
    // The top notes still get 2 row entries, even though the main grid has none.
    QCOMPARE(grouped->notesTopData->cells.size(), 2);
}

void TestProjectFileReader::legacyRules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("sideNotes");
    QTest::addColumn<bool>("greyDisabled");

    // Below 3.0 but above 2.5, side notes are converted but grey edges stay enabled.
    QTest::newRow("below 3.0") << "legacy_2_9.xml" << true << false;
    // 2.5 itself already counts as old enough for grey edges to be disabled.
    QTest::newRow("at 2.5") << "legacy_2_5.xml" << true << true;
    QTest::newRow("below 2.5") << "legacy_2_4.xml" << true << true;
    QTest::newRow("no version") << "legacy_noversion.xml" << true << true;
}

void TestProjectFileReader::legacyRules()
{
    QFETCH(QString, file);
    QFETCH(bool, sideNotes);
    QFETCH(bool, greyDisabled);
    // Each row loads a separate fixture that differs in its version attribute.
    const LoadedProject project = loadFixture(m_settings, file);
    QVERIFY(project.valid);
    QCOMPARE(project.patchbays.size(), size_t(1));
    const JLPatchbayProperties *p = record(project, 0);

    const JLPatchbayData *grid = p->patchbayData;
    QCOMPARE(cell(grid, 0, 0)->value.toString(), QStringLiteral("Café"));
    QCOMPARE(edge(grid, true, 0, 0).enabled, !greyDisabled); // #c0c0c0
    QCOMPARE(edge(grid, false, 0, 0).enabled, !greyDisabled); // #C0C0C0
    QCOMPARE(edge(grid, false, 0, 1).enabled, !greyDisabled);
    QVERIFY(edge(grid, true, 0, 1).enabled); // #c0c0c1 is not the old grid grey
    QVERIFY(edge(grid, false, 3, 0).enabled);

    QCOMPARE(cell(p->notesTopData, 0, 0)->value.toString(), QStringLiteral("Top"));
    const JLPatchbayCell *left = cell(p->notesLeftData, 0, 0);
    // Without side note conversion, the left notes keep the text the file's own grid gives them.
    if (!sideNotes) {
        QCOMPARE(left->value.toString(), QStringLiteral("Replaced"));
        return;
    }
    QCOMPARE(left->value.toString(), QStringLiteral("Left note"));
    QCOMPARE(left->font.family(), QStringLiteral("Calibri"));
    QCOMPARE(left->font.pointSize(), 9); // "9.75pt": the first run of digits
    QCOMPARE(left->textColor, QColor(255, 0, 0)); // -65536 is opaque red
    QVERIFY(left->wordWrap); // "TRUE"
    // Both converted side grids must keep the grid invariants and have all their vertical edges
    // disabled.
    for (const JLPatchbayData *side : {p->notesLeftData, p->notesRightData}) {
        QCOMPARE(checkGridInvariants(*side), QString());
        for (const auto &row : side->vBorders) {
            for (const JLPatchbayBorderStyle &style : row)
                QVERIFY(!style.enabled);
        }
        // The side grids are expected to get rowsCount vertical border rows and rowsCount + 1
        // horizontal border rows.
        QCOMPARE(side->vBorders.size(), p->rowsCount);
        QCOMPARE(side->hBorders.size(), p->rowsCount + 1);
    }
    // "n/a" leaves the right notes as default cells, its earlier grid content replaced.
    for (int row = 0; row < p->notesRightData->rows; ++row) {
        const JLPatchbayCell *right = cell(p->notesRightData, row, 0);
        QVERIFY(right->value.isNull());
        QCOMPARE(right->font.family(), QStringLiteral("SF Pro Display"));
    }
}

void TestProjectFileReader::legacyVersions_data()
{
    QTest::addColumn<QString>("versionAttribute");
    QTest::addColumn<bool>("sideNotes");
    QTest::addColumn<bool>("greyDisabled");

    // The versions bracket both thresholds. 2.5.1 is above 2.5, so it keeps grey edges. A missing
    // or unreadable version is treated like the oldest files. From 3.0 on, side notes are no
    // longer converted.
    QTest::newRow("2.9") << "Version=\"2.9\"" << true << false;
    QTest::newRow("2.5") << "Version=\"2.5\"" << true << true;
    QTest::newRow("2.5.1") << "Version=\"2.5.1\"" << true << false;
    QTest::newRow("2.4") << "Version=\"2.4\"" << true << true;
    QTest::newRow("missing") << "" << true << true;
    QTest::newRow("unreadable") << "Version=\"abc\"" << true << true;
    QTest::newRow("3.0") << "Version=\"3.0\"" << false << false;
    QTest::newRow("3.0.41") << "Version=\"3.0.41\"" << false << false;
}

void TestProjectFileReader::legacyVersions()
{
    QFETCH(QString, versionAttribute);
    QFETCH(bool, sideNotes);
    QFETCH(bool, greyDisabled);
    QString text = readFixture(QStringLiteral("legacy_2_9.xml"));
    // Only the version attribute changes between rows. The empty string removes the attribute
    // altogether for the missing case.
    text.replace(QStringLiteral("Version=\"2.9\""), versionAttribute);
    const LoadedProject project = loadText(m_settings, text);
    const JLPatchbayProperties *p = record(project, 0);
    QCOMPARE(cell(p->notesLeftData, 0, 0)->value.toString(),
             sideNotes ? QStringLiteral("Left note") : QStringLiteral("Replaced"));
    // With side note conversion, row 2 of the right notes is expected to be empty; otherwise it
    // keeps the file's own grid text.
    QCOMPARE(cell(p->notesRightData, 2, 0)->value.toString(), sideNotes ? QString() : QStringLiteral("Also replaced"));
    QCOMPARE(edge(p->patchbayData, true, 0, 0).enabled, !greyDisabled);
}

void TestProjectFileReader::readEncipheredProject()
{
    // The hex of the settings' decryption key serves as both the key and the IV for openssl enc.
    const QString key = JLTest::hex(m_settings->getDecryptionKey());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.jlpx"));
    bool ok = false;
    QByteArray error;
    // Needs the openssl program to run. ok and error report the outcome to the check below.
    JLTest::runProgram(QStringLiteral("openssl"),
                       {QStringLiteral("enc"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"), key,
                        QStringLiteral("-iv"), key, QStringLiteral("-in"),
                        JLTest::dataPath(QStringLiteral("projects/current_full.xml")), QStringLiteral("-out"), path},
                       {}, &ok, &error);
    QVERIFY2(ok, error.constData());

    const QString text = JLCryptography::decryptFile(path, m_settings);
    // The decrypted text must equal the plain fixture exactly before it is parsed.
    QCOMPARE(text, readFixture(QStringLiteral("current_full.xml")));
    const LoadedProject project = loadText(m_settings, text);
    QVERIFY(project.valid);
    QCOMPARE(project.properties.projectName, QStringLiteral("Studio A & B"));
    QCOMPARE(project.patchbays.size(), size_t(2));
    QCOMPARE(project.patchbays.at(0)->patchName(), QStringLiteral("Drums <1>"));
}

// The moc include at the end is needed because this .cpp file declares a Q_OBJECT class.
QTEST_MAIN(TestProjectFileReader)
#include "tst_projectfile_reader.moc"
