// Damaged and hostile project files: each ends in the reader's error or in a sane project, never a crash.
#include "jljackloomprojectxmlcreator.h"
#include "jljackloomprojectxmlparser.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jlpatchbaydata.h"
#include "jltestisolatedhome.h"
#include "projectfiletesthelpers.h"

#include <QDomDocument>
#include <QImage>
#include <QTest>

#include <climits>
#include <memory>
#include <vector>

using namespace ProjectFileTest;

namespace {

QString checkProject(const LoadedProject &project)
{
    for (const auto &patchbay : project.patchbays) {
        const JLPatchbayProperties *p = patchbay->properties();
        for (const JLPatchbayData *grid :
             {p->patchbayData, p->notesTopData, p->notesBottomData, p->notesLeftData, p->notesRightData}) {
            const QString broken = checkGridInvariants(*grid);
            if (!broken.isEmpty())
                return p->patchName + QStringLiteral(": ") + broken;
        }
    }
    return QString();
}

const JLPatchbayProperties *named(const LoadedProject &project, const QString &name)
{
    for (const auto &patchbay : project.patchbays) {
        if (patchbay->patchName() == name)
            return patchbay->properties();
    }
    return nullptr;
}

QSize shape(const JLPatchbayData *grid)
{
    return QSize(grid->cols, grid->rows);
}

} // namespace

class TestProjectFileRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Damaged and hostile files
    void malformedFiles_data();
    void malformedFiles();
    void hugeCountsAreRefused();
    void declaredSizesAreBoundedInAll_data();
    void declaredSizesAreBoundedInAll();
    void spansAndRunsAreClipped();
    void nonFiniteRealsReadAsZero();
    void badImagesReadAsNull();
    void errorOutParametersAreOptional();
    void declaredEncodingIsIgnored_data();
    void declaredEncodingIsIgnored();
    void readerLetsGoOfItsDocument();
    void writerSurvivesBadSpans();

private:
    JLTest::IsolatedHome m_home;
    JLJackloomSettings *m_settings = nullptr;
};

void TestProjectFileRobustness::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_settings = readerSettings(m_home);
}

void TestProjectFileRobustness::malformedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("patchbays");

    QTest::newRow("truncated") << "malformed_truncated.xml" << false << "Premature end of document." << 12 << 30 << 0;
    QTest::newRow("not XML") << "malformed_notxml.xml" << false << "Start tag expected." << 1 << 1 << 0;
    QTest::newRow("empty (a file that did not decipher)")
        << "malformed_empty.xml" << false << "Premature end of document." << 1 << 0 << 0;
    QTest::newRow("wrong root") << "malformed_wrongroot.xml" << true << "" << 0 << 0 << 0;
    QTest::newRow("huge counts") << "malformed_hugecounts.xml" << true << "" << 0 << 0 << 6;
    QTest::newRow("spans out of range") << "malformed_spans.xml" << true << "" << 0 << 0 << 1;
    QTest::newRow("non-finite reals") << "malformed_nonfinite.xml" << true << "" << 0 << 0 << 1;
    QTest::newRow("images that are not images") << "malformed_badimages.xml" << true << "" << 0 << 0 << 3;
}

void TestProjectFileRobustness::malformedFiles()
{
    QFETCH(QString, file);
    const LoadedProject project = loadFixture(m_settings, file);
    QTEST(project.valid, "valid");
    QTEST(project.errorMessage, "message");
    QTEST(project.errorLine, "line");
    QTEST(project.errorColumn, "column");
    QTEST(int(project.patchbays.size()), "patchbays");
    QCOMPARE(checkProject(project), QString());
    // Whatever was read can be written and read again.
    const LoadedProject again = loadText(m_settings, writeProject(m_settings, project));
    QVERIFY(again.valid);
    QCOMPARE(again.patchbays.size(), project.patchbays.size());
    QCOMPARE(checkProject(again), QString());
}

void TestProjectFileRobustness::hugeCountsAreRefused()
{
    const LoadedProject project = loadFixture(m_settings, QStringLiteral("malformed_hugecounts.xml"));

    const JLPatchbayProperties *rows = named(project, QStringLiteral("Rows"));
    QCOMPARE(rows->rowsCount, 0); // beyond the limit reads like an unreadable number
    QCOMPARE(rows->patchbayData->rows, -1);
    QCOMPARE(shape(rows->notesTopData), QSize(4, 2));

    const JLPatchbayProperties *holes = named(project, QStringLiteral("Holes"));
    QCOMPARE(holes->holesPerRow, 0);
    QVERIFY(holes->layoutDetails.isEmpty());
    QCOMPARE(holes->socketsDetails.size(), 2);
    QVERIFY(holes->socketsDetails.value(1).isEmpty());

    const JLPatchbayProperties *split = named(project, QStringLiteral("Split"));
    QCOMPARE(split->rowSplitInto, 0);
    QCOMPARE(shape(split->patchbayData), QSize(2, 2));

    QCOMPARE(named(project, QStringLiteral("Beyond int"))->rowsCount, 0);
    const JLPatchbayProperties *negative = named(project, QStringLiteral("Negative"));
    QCOMPARE(negative->rowsCount, 0);
    QCOMPARE(negative->holesPerRow, 0);
    QCOMPARE(negative->rowSplitInto, 0);

    // Each count is allowed, their product is not: the tall grids are refused, the short ones kept.
    const JLPatchbayProperties *product = named(project, QStringLiteral("Product"));
    QCOMPARE(product->rowsCount, 10000);
    QCOMPARE(product->layoutDetails.size(), 1000);
    QCOMPARE(shape(product->patchbayData), QSize(0, 0));
    QVERIFY(product->patchbayData->cells.isEmpty());
    QCOMPARE(shape(product->notesLeftData), QSize(0, 0));
    QCOMPARE(shape(product->notesTopData), QSize(1000, 2));
    QVERIFY(product->socketsDetails.isEmpty());
}

// Each patchbay of 10,000 rows of 10 holes keeps within the grid limits; forty of them in 2.8 KB ask for
// millions of cells. The file is refused on either road the reader takes, at the same patchbay every
// time (the whole document's road before it builds any); two such patchbays still read.
void TestProjectFileRobustness::declaredSizesAreBoundedInAll_data()
{
    QTest::addColumn<QString>("head"); // a document type declaration sends the text to the whole road
    QTest::addColumn<QString>("patchbay");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("beyond"); // the patchbay that passes the bound, 0 when none does
    QTest::addColumn<QSize>("shape"); // of the first patchbay's grid, when none does

    // 22 x 220,028 stays below five million, 23 x 220,028 does not.
    const QString full = QStringLiteral(R"(<Patchbay RowsCount="10000" HolesPerRow="10"><Properties/></Patchbay>)");
    // 999 rows of the 100 columns that only the layout text declares: 48 x 103,298 stays below, 49 x does not.
    const auto wide = [](const QString &column, int properties = 1) {
        const QString layout
            = QStringLiteral("<Properties><LayoutDetails>&lt;List>%1&lt;/List></LayoutDetails></Properties>")
                  .arg(column.repeated(100));
        return QStringLiteral(R"(<Patchbay RowsCount="1000" HolesPerRow="1">%1</Patchbay>)")
            .arg(layout.repeated(properties));
    };
    for (const QString &head : {QString(), QStringLiteral("<!DOCTYPE System>")}) {
        const char *road = head.isEmpty() ? "split" : "whole";
        QTest::addRow("forty full patchbays, %s", road) << head << full << 40 << 23 << QSize();
        QTest::addRow("two full patchbays, %s", road) << head << full << 2 << 0 << QSize(10, 9999);
        QTest::addRow("sixty wide layouts, %s", road)
            << head << wide(QStringLiteral("&lt;CellDetails/>")) << 60 << 49 << QSize();
        QTest::addRow("two wide layouts, %s", road)
            << head << wide(QStringLiteral("&lt;CellDetails/>")) << 2 << 0 << QSize(100, 999);
        QTest::addRow("sixty wide layouts in CDATA, %s", road)
            << head << wide(QStringLiteral("<![CDATA[<CellDetails/>]]>")) << 60 << 49 << QSize();
        QTest::addRow("sixty wide layouts, names by character references, %s", road)
            << head << wide(QStringLiteral("&lt;&#67;ell&#x44;etails/>")) << 60 << 49 << QSize();
        QTest::addRow("sixty wide layouts, names split by comments, %s", road)
            << head << wide(QStringLiteral("&lt;Cell<!-- -->Details/>")) << 60 << 49 << QSize();
        // Column tags in a comment of the layout give no columns: the split road's sum counts them, so
        // it leaves the text to the whole road, which reads it.
        QTest::addRow("sixty layouts whose columns are commented out, %s", road)
            << head << wide(QStringLiteral("&lt;!-- &lt;CellDetails/> -->")) << 60 << 0 << QSize(1, 999);
        QTest::addRow("thirty patchbays of two wide layouts, %s", road)
            << head << wide(QStringLiteral("&lt;CellDetails/>"), 2) << 30 << 25 << QSize();
    }
}

void TestProjectFileRobustness::declaredSizesAreBoundedInAll()
{
    QFETCH(QString, head);
    QFETCH(QString, patchbay);
    QFETCH(int, count);
    QFETCH(int, beyond);
    const QString prefix = head + QStringLiteral("<System Version=\"3.0\"><Patchbays>");
    const QString text = prefix + patchbay.repeated(count) + QStringLiteral("</Patchbays></System>");

    // Either road sums what every patchbay declares before it builds any, so a refused file costs
    // about as little as its text. The layouts spelt in odd ways catch a split road that sums less
    // than the whole document reads: it would build them all and accept the file.
    const LoadedProject project = loadText(m_settings, text);
    QCOMPARE(project.valid, beyond == 0);
    QCOMPARE(project.patchbays.size(), size_t(beyond == 0 ? count : 0));
    if (beyond == 0) {
        QVERIFY(project.errorMessage.isNull());
        QTEST(shape(project.patchbays.front()->properties()->patchbayData), "shape");
        return;
    }
    QVERIFY(project.errorMessage.contains(QStringLiteral("5000000 cells")));
    QCOMPARE(project.errorLine, 1);
    // Both roads name where the parser ends the start tag of the patchbay that passes the bound.
    const int column = int(prefix.size() + (beyond - 1) * patchbay.size() + patchbay.indexOf(u'>') + 1);
    QCOMPARE(project.errorColumn, column);
    const LoadedProject again = loadText(m_settings, text);
    QCOMPARE(again.errorMessage, project.errorMessage);
    QCOMPARE(again.errorColumn, project.errorColumn);
}

void TestProjectFileRobustness::spansAndRunsAreClipped()
{
    const LoadedProject project = loadFixture(m_settings, QStringLiteral("malformed_spans.xml"));
    const JLPatchbayData *grid = project.patchbays.at(0)->properties()->patchbayData;
    QCOMPARE(shape(grid), QSize(3, 3));
    QCOMPARE(checkGridInvariants(*grid), QString());

    const auto spans = [grid](int row, int col) {
        const JLPatchbayCell *c = cell(grid, row, col);
        return QSize(c->colSpan, c->rowSpan);
    };
    QCOMPARE(spans(0, 0), QSize(1, 1)); // spans -5 and 0
    QCOMPARE(spans(1, 0), QSize(1, 1)); // unreadable spans
    QCOMPARE(spans(0, 2), QSize(1, 3)); // reaches the last row exactly
    // The huge block is clipped to the grid and stops at the column the block above already covers.
    QCOMPARE(spans(1, 1), QSize(1, 2));
    QVERIFY(!cell(grid, 2, 1)->visible);
    QCOMPARE(cell(grid, 0, 0)->value.toString(), QStringLiteral("Negative"));

    // Runs are stored on the grid's own edges only.
    for (int row = 0; row < 3; ++row)
        QVERIFY(edge(grid, true, row, 0).enabled);
    for (int col = 0; col < 3; ++col)
        QVERIFY(edge(grid, false, 0, col).enabled);
    for (auto row = grid->vBorders.constBegin(); row != grid->vBorders.constEnd(); ++row) {
        QVERIFY(row.key() >= 0 && row.key() < grid->rows);
        for (int col : row->keys())
            QVERIFY(col >= 0 && col <= grid->cols);
    }
    for (auto row = grid->hBorders.constBegin(); row != grid->hBorders.constEnd(); ++row) {
        QVERIFY(row.key() >= 0 && row.key() <= grid->rows);
        for (int col : row->keys())
            QVERIFY(col >= 0 && col < grid->cols);
    }
}

void TestProjectFileRobustness::nonFiniteRealsReadAsZero()
{
    const LoadedProject project = loadFixture(m_settings, QStringLiteral("malformed_nonfinite.xml"));
    const JLPatchbayProperties *p = project.patchbays.at(0)->properties();
    for (double value :
         {p->mmLabelStripPadLeft, p->mmLabelStripPadRight, p->mmLabelHoleWidth, p->mmLabelHoleHeight, p->mmHoleDiameter,
          double(p->labelFontSize), double(p->holeFontSize), double(p->socketsRotateDegree)})
        QCOMPARE(value, 0.0);
    QCOMPARE(p->layoutDetails.size(), 2);
    QCOMPARE(p->layoutDetails.at(0).width, 0.0f);
    QCOMPARE(p->layoutDetails.at(1).width, 0.0f);
    QVERIFY(std::isfinite(p->patchbayTotalWidthMM()));
    // A size that is not a number leaves the cell at the grid-wide size.
    QCOMPARE(cell(p->patchbayData, 0, 0)->font.pointSizeF(), 8.0);
    QCOMPARE(cell(p->patchbayData, 0, 1)->font.pointSizeF(), 8.0);
}

void TestProjectFileRobustness::badImagesReadAsNull()
{
    // The bitmap is an image Qt can read; we refuse it for its format, not for its data.
    QVERIFY(!QImage::fromData(QByteArray::fromBase64("UDEKMiAyCjAgMQoxIDAK")).isNull());

    const LoadedProject project = loadFixture(m_settings, QStringLiteral("malformed_badimages.xml"));
    for (const char *name : {"Text", "Bitmap", "Huge"})
        QVERIFY2(named(project, QString::fromLatin1(name))->picture.isNull(), name);
    const JLPatchbayData *grid = named(project, QStringLiteral("Text"))->patchbayData;
    for (int col = 0; col < 5; ++col) {
        const JLPatchbayCell *c = cell(grid, 0, col);
        QCOMPARE(c->format, QStringLiteral("ImageCell"));
        QVERIFY2(c->value.value<QImage>().isNull(), qPrintable(QString::number(col)));
    }
    QCOMPARE(cell(grid, 0, 5)->value.value<QImage>().size(), QSize(2, 2));
}

void TestProjectFileRobustness::errorOutParametersAreOptional()
{
    JLJackloomProjectXMLParser broken(m_settings, QStringLiteral("<System><Patchbays>"));
    QVERIFY(!broken.isValid());
    QCOMPARE(broken.projectProperties().projectName, QString());
    QVERIFY(broken.patchbays().isEmpty());

    QString message = QStringLiteral("untouched");
    int line = -7;
    int column = -9;
    JLJackloomProjectXMLParser good(m_settings, QStringLiteral("<System SystemName=\"x\"/>"), &message, &line, &column);
    QVERIFY(good.isValid());
    QCOMPARE(message, QStringLiteral("untouched"));
    QCOMPARE(line, -7);
    QCOMPARE(column, -9);
    QCOMPARE(good.projectProperties().projectName, QStringLiteral("x"));
    QVERIFY(good.patchbays().isEmpty());
}

// The reader gets text that is already decoded, whatever its declaration says; it must read it as
// QDomDocument reads a string, errors and their places included.
void TestProjectFileRobustness::declaredEncodingIsIgnored_data()
{
    QTest::addColumn<QString>("text");
    const QString system = QStringLiteral("<System SystemName=\"Müller – Studio ✓\"/>");
    QTest::newRow("UTF-16 declared") << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n") + system;
    QTest::newRow("windows-1252, single quotes")
        << QStringLiteral("<?xml version='1.0' encoding = 'windows-1252' standalone='yes'?>") + system;
    QTest::newRow("mark and ISO-8859-1") << QChar(0xFEFF)
            + QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + system;
    QTest::newRow("no encoding") << QStringLiteral("<?xml version=\"1.0\"?>") + system;
    QTest::newRow("no declaration") << system;
    QTest::newRow("error after a declaration")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<System a=\"é\" a=\"2\"/>");
    QTest::newRow("truncated after a declaration")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<System SystemName=\"é\"><Patchbays>");
    QTest::newRow("unknown encoding") << QStringLiteral("<?xml version=\"1.0\" encoding=\"no-such-code\"?>") + system;
    QTest::newRow("declaration not at the start") << QStringLiteral(" <?xml version=\"1.0\"?>") + system;
}

void TestProjectFileRobustness::declaredEncodingIsIgnored()
{
    QFETCH(QString, text);
    QString expectedMessage;
    int expectedLine = 0;
    int expectedColumn = 0;
    QDomDocument document;
    const bool expectedValid = document.setContent(text, false, &expectedMessage, &expectedLine, &expectedColumn);

    QString message;
    int line = 0;
    int column = 0;
    JLJackloomProjectXMLParser reader(m_settings, text, &message, &line, &column);
    QCOMPARE(reader.isValid(), expectedValid);
    QCOMPARE(message, expectedMessage);
    QCOMPARE(line, expectedLine);
    QCOMPARE(column, expectedColumn);
    if (expectedValid)
        QCOMPARE(reader.projectProperties().projectName, QStringLiteral("Müller – Studio ✓"));
}

// Once the project has its records the document is let go; the reader itself stays usable.
void TestProjectFileRobustness::readerLetsGoOfItsDocument()
{
    JLJackloomProjectXMLParser reader(m_settings, readFixture(QStringLiteral("current_full.xml")));
    QCOMPARE(reader.projectProperties().versionNumber, QVersionNumber(3, 0));
    std::vector<std::unique_ptr<JLPatchbay>> patchbays;
    for (JLPatchbayProperties *record : reader.patchbays())
        patchbays.push_back(std::make_unique<JLPatchbay>(m_settings, record));
    QCOMPARE(patchbays.size(), size_t(2));
    QVERIFY(reader.patchbays().isEmpty());
    reader.releaseDocument();
    QVERIFY(reader.patchbays().isEmpty());
    QVERIFY(reader.isValid());

    // The grid document reader still works after the release.
    JLPatchbayData grid;
    grid.rows = 1;
    grid.cols = 1;
    grid.cells[0][0] = new JLPatchbayCell;
    reader.parseRGFData(&grid, QStringLiteral("<grid><cells><cell row=\"0\" col=\"0\">kept</cell></cells></grid>"));
    const QString value = grid.cells[0][0]->value.toString();
    grid.deleteAllCells();
    QCOMPARE(value, QStringLiteral("kept"));
}

void TestProjectFileRobustness::writerSurvivesBadSpans()
{
    // Spans that no reader produces, set in memory: the edge walk must still end.
    auto *properties = new JLPatchbayProperties;
    properties->rowsCount = 2;
    properties->rowSplitInto = 1;
    for (int i = 0; i < 3; ++i)
        properties->layoutDetails.append(JLPatchbayLayoutColumnDetails());
    LoadedProject project;
    project.patchbays.push_back(std::make_unique<JLPatchbay>(m_settings, properties));
    JLPatchbayData *grid = properties->patchbayData;
    QCOMPARE(shape(grid), QSize(3, 3));
    grid->cells[0][0]->rowSpan = 0;
    grid->cells[0][1]->colSpan = -4;
    grid->cells[1][1]->rowSpan = INT_MAX;
    grid->cells[1][1]->colSpan = INT_MAX;
    JLPatchbayBorderStyle on;
    on.enabled = true;
    for (int row = 0; row <= 3; ++row) {
        for (int col = 0; col <= 3; ++col) {
            grid->vBorders[row][col] = on;
            grid->hBorders[row][col] = on;
        }
    }
    const LoadedProject back = loadText(m_settings, writeProject(m_settings, project));
    QVERIFY(back.valid);
    QCOMPARE(checkProject(back), QString());
    const JLPatchbayData *read = back.patchbays.at(0)->properties()->patchbayData;
    QCOMPARE(cell(read, 1, 1)->rowSpan, 2);
    QCOMPARE(cell(read, 1, 1)->colSpan, 2);
}

QTEST_MAIN(TestProjectFileRobustness)
#include "tst_projectfile_robustness.moc"
