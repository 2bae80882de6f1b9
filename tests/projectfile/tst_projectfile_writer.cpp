// Writing project files and grid documents, and reading what was written.
#include "jljackloomproject.h"
#include "jljackloomprojectxmlcreator.h"
#include "jljackloomprojectxmlparser.h"
#include "jljackloomsettings.h"
#include "jlpatchbay.h"
#include "jltestgeneratedproject.h"
#include "jltestisolatedhome.h"
#include "jltestpatchbay.h"
#include "projectfiletesthelpers.h"

#include <QDomNamedNodeMap>
#include <QImage>
#include <QTest>

using namespace ProjectFileTest;

namespace {

// Includes text and other non-element nodes (as "#text" and similar), in document order, so the
// checks also catch stray text between elements.
QStringList childNames(const QDomNode &node)
{
    QStringList names;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        names << child.nodeName();
    return names;
}

// Each attribute becomes "name=value". The list is sorted so comparisons do not depend on the
// order the node map returns.
QStringList attributeList(const QDomElement &element)
{
    QStringList list;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        list << attributes.item(i).nodeName() + QLatin1Char('=') + attributes.item(i).nodeValue();
    list.sort();
    return list;
}

// Grid documents are stored as escaped text inside an element, so its text is parsed as a document
// of its own.
QDomDocument embedded(const QDomElement &element)
{
    return parse(element.text());
}

// A patchbay of one undivided row over the given layout.
std::unique_ptr<JLPatchbay> oneRowPatchbay(JLJackloomSettings *settings, const QString &layout)
{
    // Only the layout is set on the spec; everything else is whatever PatchbaySpec and
    // makePatchbay give.
    JLTest::PatchbaySpec spec;
    spec.layout = layout;
    return JLTest::makePatchbay(settings, spec);
}

// A grid of default cells, sized as the project reader sizes its grids.
std::unique_ptr<JLPatchbayData, void (*)(JLPatchbayData *)> makeGrid(int rows, int cols)
{
    // The deleter calls deleteAllCells before deleting the grid, matching the new that placed each
    // cell in the loop below.
    auto deleter = [](JLPatchbayData *grid) {
        grid->deleteAllCells();
        delete grid;
    };
    std::unique_ptr<JLPatchbayData, void (*)(JLPatchbayData *)> grid(new JLPatchbayData, deleter);
    grid->rows = rows;
    grid->cols = cols;
    // Fills every row and column position with a default cell, so a reader or writer that walks
    // the whole grid finds no empty slot.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col)
            grid->cells[row][col] = new JLPatchbayCell;
    }
    return grid;
}

// An enabled border. By default it is a solid line of width 1 in black; the callers change the
// style, width or colour to pick the written style name.
JLPatchbayBorderStyle border(Qt::PenStyle penStyle = Qt::SolidLine, double width = 1.0, QColor color = Qt::black)
{
    JLPatchbayBorderStyle style;
    style.enabled = true;
    style.penStyle = penStyle;
    style.width = width;
    style.color = color;
    return style;
}

QString gridText(JLJackloomSettings *settings, JLPatchbayData *grid, JLPatchbayProperties *properties = nullptr)
{
    // Stands in when no properties are passed. It lives until the function returns, so the pointer
    // handed to the creator stays valid for the call.
    JLPatchbayProperties empty;
    // A creator with default project properties and no patchbays, used only to write one grid
    // document, always with the RolePatchbay role.
    JLJackloomProjectXMLCreator creator(settings, JLJackloomProjectProperties(), {});
    return creator.createPatchbayDataRGFXml(properties ? properties : &empty, grid,
                                            JLPatchbayEditorWidgetRole::RolePatchbay);
}

void readGridText(JLJackloomSettings *settings, JLPatchbayData *grid, const QString &text)
{
    // The parser's own text is only a System element carrying Version 3.0; projectProperties reads
    // it before the grid text is passed to parseRGFData.
    JLJackloomProjectXMLParser parser(settings, QStringLiteral("<System Version=\"3.0\"/>"));
    parser.projectProperties();
    parser.parseRGFData(grid, text);
}

QList<QStringList> borderElements(const QDomDocument &grid, const QString &name)
{
    QList<QStringList> borders;
    // Elements come in document order, so the expected lists in writeGridBorderRuns also fix the
    // order the writer emits borders in.
    const QDomNodeList nodes = grid.elementsByTagName(name);
    for (int i = 0; i < nodes.count(); ++i)
        borders << attributeList(nodes.item(i).toElement());
    return borders;
}

// Two cell states the format cannot carry, which only hand-written files give: the default family (not
// written, so read back as the grid-wide "Calibri") and a bracket line without end style (read back with
// style 1). A project made in the program holds neither; give the fixtures' cells what it would hold.
void settleUnwritableValues(LoadedProject &project)
{
    // Walks the main grid and the four notes grids of each patchbay. It swaps the default family
    // for a named one and turns a bracket line with style None into Straight, so the first writing
    // already holds values that read back unchanged.
    for (const auto &patchbay : project.patchbays) {
        const JLPatchbayProperties *p = patchbay->properties();
        for (JLPatchbayData *grid :
             {p->patchbayData, p->notesTopData, p->notesBottomData, p->notesLeftData, p->notesRightData}) {
            for (auto &row : grid->cells) {
                for (JLPatchbayCell *c : row) {
                    if (c->font.family() == QLatin1String("SF Pro Display"))
                        c->font.setFamily(QStringLiteral("Carlito"));
                    if (c->bracketLine && c->bracketLineStyle == JLPatchbayCellBracketLineStyle::bracketLineNone)
                        c->bracketLineStyle = JLPatchbayCellBracketLineStyle::bracketLineStraight;
                }
            }
        }
    }
}

} // namespace

// Each slot writes through settings taken from an isolated home; initTestCase sets them before any
// slot runs.
class TestProjectFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Writing
    void writeDocumentStructure();
    void writeValueForms_data();
    void writeValueForms();
    void writePicture_data();
    void writePicture();
    void writeGridColumns_data();
    void writeGridColumns();
    void writeGridBorderRuns();
    void writeCellStyle_data();
    void writeCellStyle();
    void writeRemovesForbiddenCharacters();
    void writeEmptyProject();
    void roundTripIsStable_data();
    void roundTripIsStable();
    void roundTripKeepsValues();
    void socketRowNumberedOneKeepsItsLabels();
    void largeMixedProjectReadsBackExactly();

private:
    JLTest::IsolatedHome m_home;
    JLJackloomSettings *m_settings = nullptr;
};

void TestProjectFileWriter::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_settings = readerSettings(m_home);
}

void TestProjectFileWriter::writeDocumentStructure()
{
    LoadedProject project = loadFixture(m_settings, QStringLiteral("current_full.xml"));
    // The version is set to 2.5 before writing, yet System is checked below for Version=3.0: the
    // writer puts 3.0 whatever the project holds.
    project.properties.versionNumber = QVersionNumber(2, 5);
    const QString text = writeProject(m_settings, project);
    const QDomDocument doc = parse(text);

    QVERIFY(doc.firstChild().isProcessingInstruction());
    QCOMPARE(doc.firstChild().nodeName(), QStringLiteral("xml"));
    const QDomElement system = doc.documentElement();
    QCOMPARE(system.tagName(), QStringLiteral("System"));
    QCOMPARE(attributeList(system),
             QStringList({"ClientName=Ada <Lovelace>", "ContactAddress=1 Loom Road\nHackney",
                          "ContactEmail=ada@example.org", "ContactNumber=020 7946 0000", "Notes=Project \"notes\"",
                          "Revision=R2", "SystemLocation=London", "SystemName=Studio A & B", "Version=3.0"}));
    // System has a single child, Patchbays, with no text nodes around it.
    QCOMPARE(childNames(system), QStringList({"Patchbays"}));
    const QDomElement patchbay = system.firstChildElement().firstChildElement();
    QCOMPARE(childNames(system.firstChild()), QStringList({"Patchbay", "Patchbay"}));
    QCOMPARE(attributeList(patchbay),
             QStringList({"Divided=true", "HolesPerRow=4", "IsCustom=false", "OrderNumber=5", "PatchMake=Neutrik",
                          "PatchModel=NYS-SPP", "PatchName=Drums <1>", "PatchRackName=Rack 1", "PatchType=Jack",
                          "RowSplitInto=2", "RowsCount=2"}));
    // The last child is a text node: the main grid document written as escaped text right after
    // Metadata, as the next check shows in the raw text.
    QCOMPARE(childNames(patchbay), QStringList({"Properties", "Notes", "Metadata", "#text"}));
    // The main grid text follows the end tag of Metadata directly.
    QVERIFY(text.contains(QStringLiteral("</Metadata>&lt;?xml")));

    QCOMPARE(childNames(patchbay.firstChildElement(QStringLiteral("Properties"))),
             QStringList({"mmLabelStripPadLeft",
                          "mmLabelStripPadRight",
                          "mmLabelStripPadTop",
                          "mmLabelStripPadBottom",
                          "mmLabelHoleWidth",
                          "mmLabelHoleHeight",
                          "mmFromLabelStripToHole",
                          "mmHoleDiameter",
                          "mmDividerGap",
                          "mmPadBetweenRows",
                          "mmSocketsPairDistance",
                          "labelFontName",
                          "labelFontSize",
                          "holeFontSize",
                          "Notes",
                          "Layout",
                          "LayoutDetails",
                          "SocketsDetails",
                          "Picture",
                          "SocketsRotateDegree",
                          "VantorelLabels"}));
    QCOMPARE(childNames(patchbay.firstChildElement(QStringLiteral("Notes"))),
             QStringList({"notesTopRGF", "notesBottomRGF", "notesLeftRGF", "notesRightRGF"}));
    const QDomElement metadata = patchbay.firstChildElement(QStringLiteral("Metadata"));
    QCOMPARE(childNames(metadata), QStringList({"TopNotes", "BottomNotes", "LeftNotes", "RightNotes", "Patchbay"}));
    const QDomElement topNotes = metadata.firstChildElement(QStringLiteral("TopNotes"));
    // The TopNotes element of Metadata holds ten child nodes; the last of them is the cell at
    // column 4, row 1.
    QCOMPARE(topNotes.childNodes().count(), 10);
    const QDomElement lastCell = topNotes.lastChildElement();
    QCOMPARE(attributeList(lastCell), QStringList({"Col=4", "Row=1"}));
    // The text of textOrientation is itself a document with a declaration, read with embedded; its
    // value is compared exactly as written.
    const QDomDocument orientation = embedded(metadata.firstChildElement(QStringLiteral("Patchbay"))
                                                  .firstChildElement()
                                                  .firstChildElement(QStringLiteral("textOrientation")));
    QVERIFY(orientation.firstChild().isProcessingInstruction());
    QCOMPARE(orientation.documentElement().tagName(), QStringLiteral("CellTextOrientation"));
    QCOMPARE(orientation.documentElement().text(), QStringLiteral("VertitalStackedRightToLeft"));

    // Layout, sockets and labels have no declaration; grid documents have one.
    const QDomElement properties = patchbay.firstChildElement(QStringLiteral("Properties"));
    // The text of LayoutDetails, SocketsDetails and VantorelLabels starts with an element, never
    // with "<?"; the notes grids, by contrast, start with an XML declaration.
    for (const char *name : {"LayoutDetails", "SocketsDetails", "VantorelLabels"})
        QVERIFY(properties.firstChildElement(QString::fromLatin1(name)).text().startsWith(QLatin1Char('<')));
    QVERIFY(!properties.firstChildElement(QStringLiteral("LayoutDetails")).text().startsWith(QStringLiteral("<?")));
    QVERIFY(!properties.firstChildElement(QStringLiteral("SocketsDetails")).text().startsWith(QStringLiteral("<?")));
    QVERIFY(!properties.firstChildElement(QStringLiteral("VantorelLabels")).text().startsWith(QStringLiteral("<?")));
    QVERIFY(patchbay.firstChildElement(QStringLiteral("Notes"))
                .firstChildElement()
                .text()
                .startsWith(QStringLiteral("<?xml")));

    // The trailing text node is trimmed before parsing, because whitespace may surround the grid
    // document.
    const QDomDocument grid = parse(patchbay.lastChild().nodeValue().trimmed());
    const QDomElement root = grid.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("grid"));
    QCOMPARE(attributeList(root),
             QStringList({"xmlns:xsd=http://www.w3.org/2001/XMLSchema",
                          "xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance"}));
    QCOMPARE(childNames(root), QStringList({"head", "style", "rows", "cols", "v-borders", "h-borders", "cells"}));
    const QDomElement head = root.firstChildElement(QStringLiteral("head"));
    QCOMPARE(childNames(head),
             QStringList({"meta", "rows", "cols", "default-row-height", "default-col-width", "settings", "script"}));
    const QDomElement meta = head.firstChildElement(QStringLiteral("meta"));
    QCOMPARE(childNames(meta), QStringList({"culture", "editor", "core-ver"}));
    // The text of meta is its three children's texts concatenated: culture, editor and core-ver.
    QCOMPARE(meta.text(), QStringLiteral("en-GBReoGrid Core2.1.1.0"));
    // The fixture's main grid is 5 by 5, with default row height 20 and column width 70.
    QCOMPARE(head.firstChildElement(QStringLiteral("rows")).text(), QStringLiteral("5"));
    QCOMPARE(head.firstChildElement(QStringLiteral("cols")).text(), QStringLiteral("5"));
    QCOMPARE(head.firstChildElement(QStringLiteral("default-row-height")).text(), QStringLiteral("20"));
    QCOMPARE(head.firstChildElement(QStringLiteral("default-col-width")).text(), QStringLiteral("70"));
    const QDomElement settings = head.firstChildElement(QStringLiteral("settings"));
    QCOMPARE(attributeList(settings), QStringList({"meta=8999979012"}));
    QCOMPARE(
        childNames(settings),
        QStringList({"show-row-header", "show-col-header", "allow-adjust-row-height", "allow-adjust-column-width"}));
    QCOMPARE(settings.text(), QStringLiteral("falsefalsefalsefalse"));
    QCOMPARE(attributeList(root.firstChildElement(QStringLiteral("style"))),
             QStringList({"align=center", "bgcolor=#ffffff", "color=#000000", "font-size=8", "font=Calibri",
                          "text-wrap=no-wrap", "valign=middle"}));
    // 25 cells for a 5 by 5 grid: covered cells are written too, only without spans.
    QCOMPARE(root.firstChildElement(QStringLiteral("cells")).childNodes().count(), 25);
    // Spans only on the anchor of a merged block.
    const QDomElement merged = root.firstChildElement(QStringLiteral("cells")).childNodes().item(1).toElement();
    // Cells are listed row by row, so item 1 is row 0, column 1: the anchor of a 2 by 2 block,
    // with both spans. Item 2, which it covers, carries none.
    QCOMPARE(attributeList(merged), QStringList({"col=1", "colspan=2", "format=text", "row=0", "rowspan=2"}));
    const QDomElement covered = root.firstChildElement(QStringLiteral("cells")).childNodes().item(2).toElement();
    QCOMPARE(attributeList(covered), QStringList({"col=2", "format=text", "row=0"}));
}

void TestProjectFileWriter::writeValueForms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("attribute");
    QTest::addColumn<QString>("expected");

    // Each property gets a value that shows one formatting rule: decimals kept, thousands grouped
    // with a comma, six significant digits in exponent form, floats written at their short form
    // such as 8.3 and not their full binary expansion, and plain integers in attributes.
    QTest::newRow("real with decimals") << "mmLabelStripPadLeft" << false << "2.54";
    QTest::newRow("real from one thousand") << "mmLabelHoleWidth" << false << "1,234.5";
    QTest::newRow("real to six digits") << "mmHoleDiameter" << false << "1.23457E+06";
    QTest::newRow("double 0.1") << "mmDividerGap" << false << "0.1";
    QTest::newRow("float 8.3") << "labelFontSize" << false << "8.3";
    QTest::newRow("float 0.1") << "holeFontSize" << false << "0.1";
    QTest::newRow("negative float") << "SocketsRotateDegree" << false << "-45";
    // Layout is written as a child element with grouping ("1,234"); OrderNumber and HolesPerRow
    // are attributes and are written without grouping.
    QTest::newRow("locale integer") << "Layout" << false << "1,234";
    QTest::newRow("plain integer") << "OrderNumber" << true << "12345";
    QTest::newRow("plain integer, holes") << "HolesPerRow" << true << "1234";
    QTest::newRow("boolean true") << "Divided" << true << "true";
    QTest::newRow("boolean false") << "IsCustom" << true << "false";
    QTest::newRow("text") << "labelFontName" << false << "Liberation Sans";
}

void TestProjectFileWriter::writeValueForms()
{
    QFETCH(QString, name);
    QFETCH(bool, attribute);
    std::unique_ptr<JLPatchbay> patchbay = oneRowPatchbay(m_settings, QString());
    JLPatchbayProperties *p = patchbay->properties();
    p->mmLabelStripPadLeft = 2.54;
    p->mmLabelHoleWidth = 1234.5;
    p->mmHoleDiameter = 1234567.0;
    p->mmDividerGap = 0.1;
    p->labelFontSize = 8.3f;
    p->holeFontSize = 0.1f;
    p->socketsRotateDegree = -45.0f;
    p->layout = 1234;
    p->orderNumber = 12345;
    p->holesPerRow = 1234;
    p->divided = true;
    p->labelFontName = QStringLiteral("Liberation Sans");

    // A creator holding only this patchbay, so the first Patchbay element in the output is the one
    // set up above.
    JLJackloomProjectXMLCreator creator(m_settings, JLJackloomProjectProperties(), {patchbay.get()});
    const QDomElement element
        = parse(creator.getXml()).elementsByTagName(QStringLiteral("Patchbay")).item(0).toElement();
    // An attribute row reads the Patchbay element's attribute; any other row reads the text of the
    // named child of Properties.
    const QString value = attribute
        ? element.attribute(name)
        : element.firstChildElement(QStringLiteral("Properties")).firstChildElement(name).text();
    QTEST(value, "expected");
}

void TestProjectFileWriter::writePicture_data()
{
    QTest::addColumn<bool>("isCustom");
    QTest::addColumn<bool>("hasPicture");
    QTest::addColumn<bool>("written");

    QTest::newRow("custom with picture") << true << true << true;
    QTest::newRow("not custom") << false << true << false;
    QTest::newRow("custom without picture") << true << false << false;
}

void TestProjectFileWriter::writePicture()
{
    QFETCH(bool, isCustom);
    QFETCH(bool, hasPicture);
    QFETCH(bool, written);
    std::unique_ptr<JLPatchbay> patchbay = oneRowPatchbay(m_settings, QStringLiteral("S"));
    // A 3 by 2 image with one half-transparent pixel, so a round trip that lost alpha or a pixel
    // would not compare equal.
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    picture.setPixelColor(2, 1, QColor(1, 2, 3, 128));
    patchbay->properties()->isCustom = isCustom;
    if (hasPicture)
        patchbay->properties()->picture = picture;

    JLJackloomProjectXMLCreator creator(m_settings, JLJackloomProjectProperties(), {patchbay.get()});
    const QDomNodeList pictures = parse(creator.getXml()).elementsByTagName(QStringLiteral("Picture"));
    // A Picture element is written in every case; when nothing is written its text decodes to an
    // empty array.
    QCOMPARE(pictures.count(), 1);
    const QByteArray data = QByteArray::fromBase64(pictures.item(0).toElement().text().toLatin1());
    // Written only when the patchbay is custom and has a picture, as the three data rows lay out.
    QCOMPARE(!data.isEmpty(), written);
    if (!written)
        return;
    // The decoded bytes must start with the PNG signature.
    QVERIFY(data.startsWith("\x89PNG"));
    // Converted to ARGB32 so the comparison is against the same format the original was made in.
    const QImage back = QImage::fromData(data, "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(back, picture);
}

void TestProjectFileWriter::writeGridColumns_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("texts");

    // For the main grid, each S of the layout gets the next number and each G gets a single space.
    // Top and bottom notes number their S columns the same way. Side notes have one column of a
    // space whatever the layout, and an empty layout gives no columns.
    QTest::newRow("main grid") << 0 << "SSGS" << QStringList({"1", "2", " ", "3"});
    QTest::newRow("top and bottom notes") << 1 << "GSS" << QStringList({" ", "1", "2"});
    QTest::newRow("side notes") << 2 << "SSGS" << QStringList({" "});
    QTest::newRow("no layout columns") << 0 << "" << QStringList();
}

void TestProjectFileWriter::writeGridColumns()
{
    QFETCH(int, role);
    QFETCH(QString, layout);
    QFETCH(QStringList, texts);
    std::unique_ptr<JLPatchbay> patchbay = oneRowPatchbay(m_settings, layout);
    JLJackloomProjectXMLCreator creator(m_settings, JLJackloomProjectProperties(), {});
    const QString text = creator.createPatchbayDataRGFXml(patchbay->properties(), patchbay->properties()->patchbayData,
                                                          JLPatchbayEditorWidgetRole(role));
    const QDomNodeList cols = parse(text).documentElement().firstChildElement(QStringLiteral("cols")).childNodes();
    QCOMPARE(cols.count(), texts.size());
    for (int i = 0; i < cols.count(); ++i) {
        // Besides its index and text, each column carries a fixed width of 30 and last-width of
        // 70.
        const QStringList expected = {QStringLiteral("col=%1").arg(i), QStringLiteral("last-width=70"),
                                      QStringLiteral("text=") + texts.at(i), QStringLiteral("width=30")};
        QCOMPARE(attributeList(cols.item(i).toElement()), expected);
    }
}

void TestProjectFileWriter::writeGridBorderRuns()
{
    // A 4 by 3 grid whose cell at (0,0) spans three rows, so (1,0) and (2,0) are covered and
    // hidden.
    auto grid = makeGrid(4, 3);
    grid->cells[0][0]->rowSpan = 3;
    grid->cells[1][0]->visible = false;
    grid->cells[2][0]->visible = false;
    grid->vBorders[0][0] = border();
    grid->vBorders[1][0] = border(); // inside the run of the anchor's span: not looked at
    // Row 3 lies below the span, so its left border is written as a run of its own.
    grid->vBorders[3][0] = border();
    grid->vBorders[1][3] = border(Qt::SolidLine, 2.0, Qt::red);
    grid->vBorders[2][1] = border(Qt::DashLine);
    grid->hBorders[0][0] = border(Qt::SolidLine, 2.0);
    grid->hBorders[4][1] = border(Qt::DotLine);
    grid->hBorders[1][2] = border(Qt::DashDotLine, 2.0);

    // In the expected output, width 2 on a solid line gives BoldSolid, a dash gives Dashed, a dot
    // gives Dotted, and the dash-dot of width 2 comes out as Solid. Vertical borders are ordered
    // by column then row, horizontal ones by row.
    const QString text = gridText(m_settings, grid.get());
    const QDomDocument doc = parse(text);
    // The anchor's left border is written once, with rows=3, although vBorders[2][0] was never
    // set.
    const QList<QStringList> vertical = {
        {"col=0", "color=#000000", "pos=left", "row=0", "rows=3", "style=Solid"},
        {"col=0", "color=#000000", "pos=left", "row=3", "rows=1", "style=Solid"},
        {"col=1", "color=#000000", "pos=all", "row=2", "rows=1", "style=Dashed"},
        {"col=3", "color=#ff0000", "pos=right", "row=1", "rows=1", "style=BoldSolid"},
    };
    QCOMPARE(borderElements(doc, QStringLiteral("v-border")), vertical);
    const QList<QStringList> horizontal = {
        {"col=0", "color=#000000", "cols=1", "pos=top", "row=0", "style=BoldSolid"},
        {"col=2", "color=#000000", "cols=1", "pos=all", "row=1", "style=Solid"},
        {"col=1", "color=#000000", "cols=1", "pos=bottom", "row=4", "style=Dotted"},
    };
    QCOMPARE(borderElements(doc, QStringLiteral("h-border")), horizontal);

    // Reading it back enables the run on all three rows and keeps the outer edges where they were.
    auto back = makeGrid(4, 3);
    readGridText(m_settings, back.get(), text);
    // All four rows have their left edge enabled, including rows 1 and 2, which come only from the
    // three-row run.
    for (int row = 0; row < 4; ++row)
        QVERIFY(edge(back.get(), true, row, 0).enabled);
    QCOMPARE(edge(back.get(), true, 1, 3).width, 2.0);
    QCOMPARE(edge(back.get(), true, 1, 3).color, QColor(Qt::red));
    QCOMPARE(edge(back.get(), true, 2, 1).penStyle, Qt::DashLine);
    QCOMPARE(edge(back.get(), false, 4, 1).penStyle, Qt::DotLine);
    QCOMPARE(edge(back.get(), false, 0, 0).width, 2.0);
    QCOMPARE(cell(back.get(), 0, 0)->rowSpan, 3);
    QVERIFY(!cell(back.get(), 2, 0)->visible);
    // checkGridInvariants returns an empty string when the grid read back is consistent.
    QCOMPARE(checkGridInvariants(*back), QString());
}

void TestProjectFileWriter::writeCellStyle_data()
{
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<QColor>("backColor");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("flags"); // bold, italic, underline and strike-out together
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("bracketLine");
    QTest::addColumn<int>("bracketLineStyle");
    QTest::addColumn<bool>("autoFitText");
    QTest::addColumn<QStringList>("expected");

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QString family = QStringLiteral("SF Pro Display");
    // A default cell (black on white, the default family, size 8, no flags) writes only
    // autoFitText and font-size. Each later row changes one group of values to show what they add.
    QTest::newRow("default cell") << black << white << family << 8 << false << false << false << 0 << false
                                  << QStringList({"autoFitText=false", "font-size=8"});
    QTest::newRow("colours") << QColor(0x11, 0x22, 0x33) << QColor(0xff, 0xee, 0xdd) << family << 8 << false << false
                             << false << 0 << false
                             << QStringList({"autoFitText=false", "bgcolor=#ffeedd", "color=#112233", "font-size=8"});
    // With flags true, bold, italic, underline and strike-out are all set, so all four keys appear
    // together.
    QTest::newRow("font and flags") << black << white << "Carlito" << 11 << true << false << false << 0 << false
                                    << QStringList({"autoFitText=false", "bold=true", "font=Carlito", "font-size=11",
                                                    "italic=true", "strikethrough=true", "underline=true"});
    // Bracket style 4 is written by name as bracketLineDown. A bracket line with style 0 writes no
    // style key, and a style with no bracket line writes nothing for either.
    QTest::newRow("wrap, bracket line and fit")
        << black << white << family << 8 << false << true << true << 4 << true
        << QStringList({"autoFitText=true", "bracketLine=true", "bracketLineStyle=bracketLineDown", "font-size=8",
                        "text-wrap=word-break"});
    QTest::newRow("bracket line without end style")
        << black << white << family << 8 << false << false << true << 0 << false
        << QStringList({"autoFitText=false", "bracketLine=true", "font-size=8"});
    QTest::newRow("end style without bracket line") << black << white << family << 8 << false << false << false << 5
                                                    << false << QStringList({"autoFitText=false", "font-size=8"});
}

void TestProjectFileWriter::writeCellStyle()
{
    QFETCH(QColor, textColor);
    QFETCH(QColor, backColor);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(bool, flags);
    QFETCH(bool, wordWrap);
    QFETCH(bool, bracketLine);
    QFETCH(int, bracketLineStyle);
    QFETCH(bool, autoFitText);
    QFETCH(QStringList, expected);

    JLPatchbayCell cell;
    cell.textColor = textColor;
    cell.backColor = backColor;
    cell.font = QFont(family, pointSize);
    cell.font.setBold(flags);
    cell.font.setItalic(flags);
    cell.font.setUnderline(flags);
    cell.font.setStrikeOut(flags);
    cell.wordWrap = wordWrap;
    cell.bracketLine = bracketLine;
    cell.bracketLineStyle = JLPatchbayCellBracketLineStyle(bracketLineStyle);
    cell.autoFitText = autoFitText;

    JLJackloomProjectXMLCreator creator(m_settings, JLJackloomProjectProperties(), {});
    const QMap<QString, QString> style = creator.createPatchbayDataCellStyleMap(&cell);
    QStringList actual;
    // QMap iterates in ascending key order, so the expected lists are written sorted by key.
    for (auto it = style.constBegin(); it != style.constEnd(); ++it)
        actual << it.key() + QLatin1Char('=') + it.value();
    QCOMPARE(actual, expected);
}

void TestProjectFileWriter::writeRemovesForbiddenCharacters()
{
    std::unique_ptr<JLPatchbay> patchbay = oneRowPatchbay(m_settings, QStringLiteral("S"));
    JLPatchbayProperties *p = patchbay->properties();
    const QChar loneSurrogate(char16_t(0xD800));
    // Control characters, U+FFFE and a lone surrogate must be dropped; tab, line feed and carriage
    // return are allowed in XML and must stay.
    p->patchName = QStringLiteral("A\x01"
                                  "B\x0B"
                                  "C\tD\nE\rF")
        + QChar(0xFFFE) + loneSurrogate + QStringLiteral("G");
    p->notes = QString(QChar(0)) + QStringLiteral("notes\x1F");
    p->socketsDetails[0][0].socketLabel = QStringLiteral("label\x07");
    // The trailing character is outside the basic plane and is held as a surrogate pair, which the
    // removal must not treat as two lone surrogates.
    p->patchbayData->cells[0][0]->value = QStringLiteral("cell\x02text ") + QString::fromUtf8("\xF0\x9F\x8E\xB8");
    p->patchbayData->cells[0][0]->font.setFamily(QStringLiteral("Odd\x03"
                                                                "Family"));
    JLJackloomProjectProperties properties;
    properties.projectName = QStringLiteral("Project\x1B");

    LoadedProject source;
    source.properties = properties;
    source.patchbays.push_back(std::move(patchbay));
    // Written and read back through the full loader, so the check covers what a saved file
    // actually gives.
    const LoadedProject back = loadText(m_settings, writeProject(m_settings, source));
    QVERIFY(back.valid);
    QCOMPARE(back.properties.projectName, QStringLiteral("Project"));
    const JLPatchbayProperties *q = back.patchbays.at(0)->properties();
    QCOMPARE(q->patchName, QStringLiteral("ABC\tD\nE\rFG"));
    QCOMPARE(q->notes, QStringLiteral("notes"));
    // value() returns a default when a row or socket is missing, so a lost label fails the
    // comparison instead of indexing past the end.
    QCOMPARE(q->socketsDetails.value(0).value(0).socketLabel, QStringLiteral("label"));
    // Characters outside the basic plane are valid XML and stay.
    QCOMPARE(cell(q->patchbayData, 0, 0)->value.toString(),
             QStringLiteral("celltext ") + QString::fromUtf8("\xF0\x9F\x8E\xB8"));
    QCOMPARE(cell(q->patchbayData, 0, 0)->font.family(), QStringLiteral("OddFamily"));
}

void TestProjectFileWriter::writeEmptyProject()
{
    JLJackloomProjectProperties properties;
    // Set to 9.9, yet written as 3.0: the written version does not follow the project's version.
    properties.versionNumber = QVersionNumber(9, 9);
    JLJackloomProjectXMLCreator creator(m_settings, properties, {});
    const QDomElement system = parse(creator.getXml()).documentElement();
    QCOMPARE(system.attribute(QStringLiteral("Version")), QStringLiteral("3.0"));
    QCOMPARE(childNames(system), QStringList({"Patchbays"}));
    // Patchbays is written even with no patchbays, and it is then empty.
    QVERIFY(!system.firstChild().hasChildNodes());
}

void TestProjectFileWriter::roundTripIsStable_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"current_full.xml", "legacy_2_9.xml", "legacy_2_5.xml", "legacy_2_4.xml",
                             "legacy_noversion.xml", "oldform.xml", "malformed_wrongroot.xml", "malformed_spans.xml",
                             "malformed_nonfinite.xml", "malformed_badimages.xml"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void TestProjectFileWriter::roundTripIsStable()
{
    QFETCH(QString, file);
    // The fixture is read, its unwritable values settled, written, read again and written again.
    // The two writings must be identical, so one round already reaches a fixed point.
    LoadedProject first = loadFixture(m_settings, file);
    QVERIFY(first.valid);
    settleUnwritableValues(first);
    const QString written = writeProject(m_settings, first);
    const LoadedProject second = loadText(m_settings, written);
    QVERIFY(second.valid);
    QCOMPARE(second.patchbays.size(), first.patchbays.size());
    // compareXml returns an empty string when the two texts match.
    QCOMPARE(compareXml(written, writeProject(m_settings, second)), QString());
}

// Patchbays are read on several threads: every record must come back whole, unmixed and in file order.
void TestProjectFileWriter::largeMixedProjectReadsBackExactly()
{
    // A generated project with seed 7 and 10 patchbays, written through the project's own save
    // path.
    const std::unique_ptr<JLJackloomProject> generated = JLTest::generatedProject(m_settings, 7, 10);
    const QString written = generated->saveProjectToXml();
    // Loaded twice, so a single thread ordering that happens to come out right is not enough to
    // pass.
    for (int run = 0; run < 2; ++run) {
        const LoadedProject loaded = loadText(m_settings, written);
        QVERIFY(loaded.valid);
        QCOMPARE(loaded.patchbays.size(), size_t(generated->listPatchbays().size()));
        for (size_t index = 0; index < loaded.patchbays.size(); ++index) {
            // Names compared index by index check that the records come back in file order.
            QCOMPARE(loaded.patchbays.at(index)->properties()->patchName,
                     generated->listPatchbays().at(qsizetype(index))->properties()->patchName);
        }
        QCOMPARE(compareXml(written, writeProject(m_settings, loaded)), QString());
    }
}

// A hand-edited file whose 2-row patchbay has only its second row of labels, numbered 1: saving must keep
// them under row 1.
void TestProjectFileWriter::socketRowNumberedOneKeepsItsLabels()
{
    QString text = readFixture(QStringLiteral("current_full.xml"));
    // Removes the whole RowDetails element for row 0, from its start tag through its end tag and
    // the newline after it.
    const qsizetype rowZero = text.indexOf(QLatin1String(" <RowDetails num=\"0\">"));
    const QLatin1String rowEnd(" </RowDetails>\n");
    QVERIFY(rowZero > 0);
    // The length is the end tag's index plus its size, minus the start: everything up to and
    // including " </RowDetails>\n".
    text.remove(rowZero, text.indexOf(rowEnd, rowZero) + rowEnd.size() - rowZero);
    const LoadedProject first = loadText(m_settings, text);
    QVERIFY(first.valid);
    const JLPatchbayProperties *read = first.patchbays.front()->properties();
    QCOMPARE(read->rowsCount, 2);
    // After reading, only row 1 has socket details, while the patchbay still has 2 rows.
    QCOMPARE(read->socketsDetails.keys(), QList<int>({1}));

    const LoadedProject second = loadText(m_settings, writeProject(m_settings, first));
    QVERIFY(second.valid);
    const JLPatchbayProperties *reread = second.patchbays.front()->properties();
    QCOMPARE(reread->socketsDetails.keys(), QList<int>({1}));
    QStringList labels;
    for (const JLPatchbaySocketDetails &socket : reread->socketsDetails.value(1))
        labels << socket.socketLabel;
    // The four labels of row 1, including an empty one, come back in order under key 1.
    QCOMPARE(labels, QStringList({"Net", "", "Clock & sync", "Tie"}));
    // The third socket keeps its socket type through the save.
    QCOMPARE(reread->socketsDetails.value(1).value(2).socketType, JLPatchbaySocketType::BNC);
}

void TestProjectFileWriter::roundTripKeepsValues()
{
    const LoadedProject first = loadFixture(m_settings, QStringLiteral("current_full.xml"));
    const LoadedProject second = loadText(m_settings, writeProject(m_settings, first));
    QCOMPARE(second.properties.projectName, first.properties.projectName);
    QCOMPARE(second.properties.clientName, QStringLiteral("Ada <Lovelace>"));
    QCOMPARE(second.properties.address, QStringLiteral("1 Loom Road\nHackney"));
    // The version read back is 3.0, whatever the fixture declared.
    QCOMPARE(second.properties.versionNumber, QVersionNumber(3, 0));
    for (size_t i = 0; i < first.patchbays.size(); ++i) {
        const JLPatchbayProperties *a = first.patchbays.at(i)->properties();
        const JLPatchbayProperties *b = second.patchbays.at(i)->properties();
        QCOMPARE(b->patchName, a->patchName);
        QCOMPARE(b->mmLabelHoleWidth, a->mmLabelHoleWidth);
        QCOMPARE(b->labelFontSize, a->labelFontSize);
        QCOMPARE(b->vantorelLabels, a->vantorelLabels);
        QCOMPARE(b->picture.convertToFormat(QImage::Format_ARGB32), a->picture.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(b->layoutDetails.size(), a->layoutDetails.size());
        QCOMPARE(b->socketsDetails.value(0).value(1).socketType, a->socketsDetails.value(0).value(1).socketType);
        const JLPatchbayData *ga = a->patchbayData;
        const JLPatchbayData *gb = b->patchbayData;
        QCOMPARE(QSize(gb->cols, gb->rows), QSize(ga->cols, ga->rows));
        for (int row = 0; row < ga->rows; ++row) {
            for (int col = 0; col < ga->cols; ++col) {
                const JLPatchbayCell *ca = cell(ga, row, col);
                const JLPatchbayCell *cb = cell(gb, row, col);
                QCOMPARE(cb->value.toString(), ca->value.toString());
                // value<QImage> gives a null image for text cells, so this compares image cells
                // and text cells alike.
                QCOMPARE(cb->value.value<QImage>(), ca->value.value<QImage>());
                QCOMPARE(cb->rowSpan, ca->rowSpan);
                QCOMPARE(cb->visible, ca->visible);
                QCOMPARE(cb->textColor, ca->textColor);
                QCOMPARE(cb->font.bold(), ca->font.bold());
                QCOMPARE(cb->font.pointSize(), ca->font.pointSize());
                QCOMPARE(cb->textOrientation, ca->textOrientation);
                // A bracket line without end style comes back with style 1.
                const bool implied
                    = ca->bracketLine && ca->bracketLineStyle == JLPatchbayCellBracketLineStyle::bracketLineNone;
                // A bracket line with style None comes back as Straight; any other style must come
                // back unchanged.
                QCOMPARE(cb->bracketLineStyle,
                         implied ? JLPatchbayCellBracketLineStyle::bracketLineStraight : ca->bracketLineStyle);
                // The default family is not written; it comes back as the grid-wide "Calibri".
                const QString family = ca->font.family() == QLatin1String("SF Pro Display") ? QStringLiteral("Calibri")
                                                                                            : ca->font.family();
                QCOMPARE(cb->font.family(), family);
            }
        }
        // There are rows + 1 horizontal and cols + 1 vertical edge lines, so both loops run up to
        // and including rows and cols.
        for (int row = 0; row <= ga->rows; ++row) {
            for (int col = 0; col <= ga->cols; ++col) {
                QCOMPARE(edge(gb, true, row, col).enabled, edge(ga, true, row, col).enabled);
                QCOMPARE(edge(gb, false, row, col).enabled, edge(ga, false, row, col).enabled);
            }
        }
    }
}

QTEST_MAIN(TestProjectFileWriter)
#include "tst_projectfile_writer.moc"
