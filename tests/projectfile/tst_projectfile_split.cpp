// The project text read in pieces: where the split cuts, where it refuses, that the pieces give the same
// records as the whole document, and that a damaged text reports what the whole document's parse reports.
#include "jljackloomproject.h"
#include "jljackloomprojectxmlparser.h"
#include "jlpatchbay.h"
#include "jlprojecttextsplit.h"
#include "jltestdeclaredsizes.h"
#include "jltestgeneratedproject.h"
#include "jltestisolatedhome.h"
#include "jlxmldepthlimit.h"
#include "projectfiletesthelpers.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QTest>

#include <memory>

using namespace ProjectFileTest;

namespace {

constexpr quint32 generatorSeed = 11;

// Turns a split into one string that a data row can hold: "refused" when isSplit is false,
// otherwise each patchbay range cut from the UTF-8 bytes, joined by '|', then " outside " and the
// outside text. The ranges are byte offsets, so they are cut from the encoded bytes and not from
// the QString. For "two patchbays" this gives the first patchbay, '|', the second, then " outside
// " and the rest of the document.
QString pieces(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The bytes stay alive for the whole function, so the ranges can still be cut from them after
    // the split is built.
    const JLProjectTextSplit split(bytes);
    if (!split.isSplit())
        return QStringLiteral("refused");
    QStringList texts;
    for (const JLProjectTextSplit::Range &range : split.patchbays())
        texts.append(QString::fromUtf8(bytes.mid(range.begin, range.end - range.begin)));
    return texts.join(QLatin1Char('|')) + QStringLiteral(" outside ") + QString::fromUtf8(split.outside());
}

// A comment between the patchbays: the split refuses it, so the same content is read as one document.
QString wholeDocumentVariant(const QString &text)
{
    // Inserts a comment just after the first "<Patchbays ...>" start tag, so the comment lies
    // among the patchbays and the split refuses the text. Returns an empty QString when either
    // "<Patchbays" or the '>' after it is missing. For example, "<System><Patchbays><Patchbay/>"
    // becomes "<System><Patchbays><!-- read whole --><Patchbay/>".
    const qsizetype start = text.indexOf(QStringLiteral("<Patchbays"));
    const qsizetype end = text.indexOf(QLatin1Char('>'), start);
    QString variant = text;
    return start < 0 || end < 0 ? QString() : variant.insert(end + 1, QStringLiteral("<!-- read whole -->"));
}

} // namespace

// Every slot reads through settings taken from an isolated home. QtTest runs initTestCase first,
// so m_settings is set before any test uses it.
class TestProjectFileSplit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Reading in pieces
    void textSplit_data();
    void textSplit();
    void textSplitNestingLimit();
    void sizeOutlinesReadAsTheirPieces_data();
    void sizeOutlinesReadAsTheirPieces();
    void piecesReadAsTheWholeDocument_data();
    void piecesReadAsTheWholeDocument();
    void damagedTextsReportAsTheWholeDocument_data();
    void damagedTextsReportAsTheWholeDocument();
    void hostileGridDocumentsAreNotRead_data();
    void hostileGridDocumentsAreNotRead();
    void declarationsReadAsTheText_data();
    void declarationsReadAsTheText();

private:
    JLTest::IsolatedHome m_home;
    JLJackloomSettings *m_settings = nullptr;
};

void TestProjectFileSplit::initTestCase()
{
    // A failing check here ends initTestCase, and QtTest then skips every other slot, so no test
    // runs with null settings.
    QVERIFY(m_home.isValid());
    m_settings = readerSettings(m_home);
}

void TestProjectFileSplit::textSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The expected pieces come from cutting this string at its newline. The "\n " between the two
    // patchbays shows up neither in a piece nor in the outside text, while the whitespace before
    // the first patchbay and after the last one stays outside.
    const QString two = QStringLiteral("<Patchbay a=\"1\"/>\n <Patchbay><b/></Patchbay>");
    QTest::newRow("two patchbays") << QStringLiteral("<?xml version=\"1.0\"?><System V=\"3\"><Patchbays>\n ") + two
            + QStringLiteral("\n</Patchbays></System>")
                                   << two.section(QLatin1Char('\n'), 0, 0)
            + QStringLiteral("|<Patchbay><b/></Patchbay>")
            + QStringLiteral(" outside <?xml version=\"1.0\"?><System V=\"3\"><Patchbays>\n \n</Patchbays></System>");
    // Only the outermost Patchbay under Patchbays becomes a piece; Patchbay elements nested inside
    // it stay part of that piece.
    QTest::newRow("a Patchbay inside a patchbay")
        << QStringLiteral("<System><Patchbays><Patchbay><M><Patchbay/><Patchbay>x</Patchbay></M></Patchbay>"
                          "</Patchbays></System>")
        << QStringLiteral("<Patchbay><M><Patchbay/><Patchbay>x</Patchbay></M></Patchbay>"
                          " outside <System><Patchbays></Patchbays></System>");
    // A "</Patchbay>", '<' or '>' inside an attribute value, a comment, a CDATA section or a
    // processing instruction must not end the piece; only the real end tag does.
    QTest::newRow("markup that hides tags")
        << QStringLiteral("<System><Patchbays><Patchbay n=\"a>b</Patchbay>\" m='<'><!-- </Patchbay> -->"
                          "<![CDATA[</Patchbay>]]><?pi </Patchbay> ?></Patchbay></Patchbays></System>")
        << QStringLiteral("<Patchbay n=\"a>b</Patchbay>\" m='<'><!-- </Patchbay> --><![CDATA[</Patchbay>]]>"
                          "<?pi </Patchbay> ?></Patchbay> outside <System><Patchbays></Patchbays></System>");
    // The pieces come from the first Patchbays found inside the first System, even one nested
    // under X. A Patchbays before System, and the later one directly under System, both stay whole
    // in the outside text.
    QTest::newRow("the Patchbays inside the first System")
        << QStringLiteral("<R><Patchbays><Patchbay/></Patchbays><System><X><Patchbays><Patchbay k=\"2\"/></Patchbays>"
                          "</X><Patchbays><Patchbay/></Patchbays></System></R>")
        << QStringLiteral("<Patchbay k=\"2\"/> outside <R><Patchbays><Patchbay/></Patchbays><System><X><Patchbays>"
                          "</Patchbays></X><Patchbays><Patchbay/></Patchbays></System></R>");
    // Anything other than whitespace between patchbays (a comment, text or another element)
    // refuses the split, as the next two rows also show.
    QTest::newRow("comment between patchbays")
        << QStringLiteral("<System><Patchbays><Patchbay/><!-- c --><Patchbay/></Patchbays></System>") << "refused";
    QTest::newRow("text between patchbays")
        << QStringLiteral("<System><Patchbays><Patchbay/>x<Patchbay/></Patchbays></System>") << "refused";
    QTest::newRow("another element between patchbays")
        << QStringLiteral("<System><Patchbays><Patchbay/><Other/></Patchbays></System>") << "refused";
    // A document type declaration refuses the split, even though the rest of the text is ordinary.
    QTest::newRow("document type") << QStringLiteral(
        "<!DOCTYPE System [<!ENTITY e \"x\">]><System><Patchbays><Patchbay>&e;</Patchbay>"
        "</Patchbays></System>") << "refused";
    // A namespace declaration on System, or an xml:space attribute on Patchbays (even one after a
    // line break), refuses the split.
    QTest::newRow("namespace on System") << QStringLiteral(
        "<System xmlns:p=\"urn:p\"><Patchbays><Patchbay/></Patchbays></System>")
                                         << "refused";
    QTest::newRow("xml:space on Patchbays")
        << QStringLiteral("<System><Patchbays\n xml:space=\"preserve\"><Patchbay/></Patchbays></System>") << "refused";
    // Only a real attribute counts: "xmlns" inside an attribute value does not refuse the split.
    QTest::newRow("xmlns only in a value")
        << QStringLiteral("<System Notes=\" xmlns=1\"><Patchbays><Patchbay/></Patchbays></System>")
        << QStringLiteral("<Patchbay/> outside <System Notes=\" xmlns=1\"><Patchbays></Patchbays></System>");
    // These rows are refused on structure: an empty Patchbays, a root other than System, text cut
    // inside a patchbay, a mismatched end tag, and a System that is never closed.
    QTest::newRow("no patchbays") << QStringLiteral("<System><Patchbays/></System>") << "refused";
    QTest::newRow("no System") << QStringLiteral("<Root><Patchbays><Patchbay/></Patchbays></Root>") << "refused";
    QTest::newRow("cut in a patchbay") << QStringLiteral("<System><Patchbays><Patchbay><a>") << "refused";
    QTest::newRow("wrong end tag") << QStringLiteral("<System><Patchbays><Patchbay><a></Patchbays></System>")
                                   << "refused";
    QTest::newRow("unclosed at the end") << QStringLiteral("<System><Patchbays><Patchbay/></Patchbays>") << "refused";
    // 254 levels of <a> inside the patchbay is one level past what textSplitNestingLimit shows to
    // be allowed, so the split refuses it.
    QTest::newRow("too deep in a patchbay")
        << QStringLiteral("<System><Patchbays><Patchbay>") + QStringLiteral("<a>").repeated(254)
            + QStringLiteral("</a>").repeated(254) + QStringLiteral("</Patchbay></Patchbays></System>")
        << "refused";
}

void TestProjectFileSplit::textSplit()
{
    QFETCH(QString, text);
    // QTEST fetches the "expected" column and compares it with the rendered split.
    QTEST(pieces(text), "expected");
}

void TestProjectFileSplit::sizeOutlinesReadAsTheirPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("share"); // the most the outlines may hold of their pieces, in percent

    // Wraps the patchbay markup in the least text the split accepts: a System holding a Patchbays
    // element.
    const auto project = [](const QString &patchbays) {
        return QStringLiteral("<System><Patchbays>") + patchbays + QStringLiteral("</Patchbays></System>");
    };
    // The hand-written rows allow up to 100 percent, so they only check that the outline and its
    // piece agree. The generated row, whose pieces hold whole grid documents, must outline to at
    // most 5 percent.
    QTest::newRow("layouts among other properties") << project(QStringLiteral(
        R"(<Patchbay RowsCount="2" HolesPerRow="3" Divided="true"><Notes>n</Notes><Properties>)"
        R"(<labelFontName>Carlito</labelFontName><LayoutDetails>&lt;L>&lt;CellDetails Width="8"/>&lt;/L>)"
        R"(</LayoutDetails><SocketsDetails>&lt;SocketsDetails/></SocketsDetails></Properties></Patchbay>)"))
                                                    << 100;
    // LayoutDetails elements sit under Notes, under an extra element, and under a prefixed
    // p:Properties, next to direct children of Properties. The outline must count the same ones
    // that the piece does.
    QTest::newRow("only children count") << project(
        QStringLiteral("<Patchbay><Notes><Properties><LayoutDetails>a</LayoutDetails></Properties></Notes>"
                       "<Properties><X><LayoutDetails>b</LayoutDetails></X><LayoutDetails>c</LayoutDetails>"
                       "</Properties><p:Properties><LayoutDetails>d</LayoutDetails></p:Properties></Patchbay>"))
                                         << 100;
    // Repeated and empty Properties and LayoutDetails elements, plus a '>' inside a single-quoted
    // attribute, must give the same signature as the piece.
    QTest::newRow("two of each, one empty")
        << project(QStringLiteral("<Patchbay><Properties><LayoutDetails>a</LayoutDetails><LayoutDetails/></Properties>"
                                  "<Properties/><Properties><LayoutDetails k='>'>b</LayoutDetails></Properties>"
                                  "</Patchbay>"))
        << 100;
    // Comments, CDATA sections, processing instructions, and entity and character references
    // inside and around the layouts must read in the outline as they read in the piece.
    QTest::newRow("markup inside and around layouts") << project(QStringLiteral(
        R"(<Patchbay a="1 > 0" b='&#x41;&amp;'>)"
        "<!-- <Properties><LayoutDetails>x</LayoutDetails> -->"
        "<Properties><![CDATA[<LayoutDetails>y</LayoutDetails>]]><LayoutDetails>&lt;<![CDATA[</LayoutDetails>]]>"
        "<?pi </LayoutDetails> ?><i>in</i><!-- </Properties> -->&#67;</LayoutDetails></Properties></Patchbay>"))
                                                      << 100;
    // Patchbays with no Properties still get one outline each, since the test requires one outline
    // per piece.
    QTest::newRow("patchbays with nothing to outline")
        << project(QStringLiteral(R"(<Patchbay RowsCount="4"/><Patchbay><Notes/></Patchbay>)")) << 100;
    QTest::newRow("generated, 12 patchbays") << JLTest::generatedProjectText(m_settings, generatorSeed, 12) << 5;
}

// Each outline reads as its piece does for every name and text the sizes depend on, and holds little else.
void TestProjectFileSplit::sizeOutlinesReadAsTheirPieces()
{
    QFETCH(QString, text);
    QFETCH(int, share);
    const QByteArray bytes = text.toUtf8();
    const JLProjectTextSplit split(bytes);
    QVERIFY(split.isSplit());
    // Outlines and pieces are paired by index, so there must be exactly one outline per patchbay
    // range, in the same order.
    QCOMPARE(split.sizeOutlines().size(), split.patchbays().size());
    qsizetype outlines = 0;
    qsizetype pieces = 0;
    for (qsizetype i = 0; i < split.patchbays().size(); ++i) {
        const JLProjectTextSplit::Range range = split.patchbays().at(i);
        const QByteArray outline = split.sizeOutlines().at(i);
        const QString piece = JLTest::declaredSizesSignature(bytes.mid(range.begin, range.end - range.begin));
        // A null signature on both sides would compare as equal, so the piece must first give a
        // real one.
        QVERIFY(!piece.isNull());
        QCOMPARE(JLTest::declaredSizesSignature(outline), piece);
        outlines += outline.size();
        pieces += range.end - range.begin;
    }
    // Checks outlines / pieces <= share / 100 using integers only, without dividing. With 100,000
    // bytes of pieces and a share of 5, the outlines may hold at most 5,000 bytes. On failure, the
    // message shows both counts.
    QVERIFY2(outlines * 100 <= pieces * share, qPrintable(QStringLiteral("%1 of %2").arg(outlines).arg(pieces)));
}

// The limit is the one of the whole text: 253 levels inside a patchbay at depth 3 are allowed.
void TestProjectFileSplit::textSplitNestingLimit()
{
    // System, Patchbays and Patchbay take depths 1 to 3, so the innermost <a> sits at depth 3 +
    // 253 = 256. The text must pass both the depth limit and the split.
    const QString deepest = QStringLiteral("<System><Patchbays><Patchbay>") + QStringLiteral("<a>").repeated(253)
        + QStringLiteral("</a>").repeated(253) + QStringLiteral("</Patchbay></Patchbays></System>");
    QVERIFY(JLXmlDepthLimit::withinLimit(QStringView(deepest)));
    QVERIFY(JLProjectTextSplit(deepest.toUtf8()).isSplit());
    // "<Patchbay>" and "</Patchbay>" do not match the Patchbays tags, so each replace adds one <a>
    // just inside the patchbay, giving 254 levels. Both the depth limit and the split must now
    // refuse it.
    const QString deeper = QString(deepest)
                               .replace(QStringLiteral("<Patchbay>"), QStringLiteral("<Patchbay><a>"))
                               .replace(QStringLiteral("</Patchbay>"), QStringLiteral("</a></Patchbay>"));
    QVERIFY(!JLXmlDepthLimit::withinLimit(QStringView(deeper)));
    QVERIFY(!JLProjectTextSplit(deeper.toUtf8()).isSplit());
    // An empty element counts as one level down for both.
    const QString emptyBelow = QString(deepest).insert(deepest.indexOf(QStringLiteral("</a>")), QStringLiteral("<e/>"));
    QVERIFY(!JLXmlDepthLimit::withinLimit(QStringView(emptyBelow)));
    QVERIFY(!JLProjectTextSplit(emptyBelow.toUtf8()).isSplit());
}

void TestProjectFileSplit::piecesReadAsTheWholeDocument_data()
{
    QTest::addColumn<QString>("text");
    // The fixtures include malformed ones that still load. Each of them must be one the split
    // accepts, as the test checks.
    for (const char *name :
         {"current_full.xml", "legacy_2_9.xml", "legacy_2_5.xml", "legacy_2_4.xml", "legacy_noversion.xml",
          "malformed_hugecounts.xml", "malformed_spans.xml", "malformed_badimages.xml"})
        QTest::newRow(name) << readFixture(QString::fromLatin1(name));
    QTest::newRow("generated, 12 patchbays") << JLTest::generatedProjectText(m_settings, generatorSeed, 12);
}

void TestProjectFileSplit::piecesReadAsTheWholeDocument()
{
    QFETCH(QString, text);
    // Two roads to the same content: the text as given goes through the split, and its variant,
    // with a comment after the Patchbays start tag, is read as one document.
    const QString whole = wholeDocumentVariant(text);
    // These two checks make sure each road really is the one taken, so the comparisons below
    // compare split reading against whole-document reading.
    QVERIFY(JLProjectTextSplit(text.toUtf8()).isSplit());
    QVERIFY(!JLProjectTextSplit(whole.toUtf8()).isSplit());

    const LoadedProject fromPieces = loadText(m_settings, text);
    const LoadedProject fromWhole = loadText(m_settings, whole);
    QVERIFY(fromPieces.valid);
    QVERIFY(fromWhole.valid);
    // Without at least one patchbay, the record comparison below would pass with nothing compared.
    QVERIFY(!fromPieces.patchbays.empty());
    QCOMPARE(fromPieces.properties.versionNumber, fromWhole.properties.versionNumber);
    QCOMPARE(fromPieces.properties.projectName, fromWhole.properties.projectName);
    QCOMPARE(fromPieces.properties.notes, fromWhole.properties.notes);
    QCOMPARE(fromPieces.patchbays.size(), fromWhole.patchbays.size());
    QVERIFY(recordFields(fromPieces) == recordFields(fromWhole));
}

// Whatever the fault, the box shows what the parser of the whole text says, at the same line and column;
// only a text nested too deep is refused before the parser, at the tag that goes too deep.
void TestProjectFileSplit::damagedTextsReportAsTheWholeDocument_data()
{
    QTest::addColumn<QString>("text");
    // The generated project has 3 patchbays, so "second" below finds a patchbay that has another
    // one before it and after it.
    const QString good = JLTest::generatedProjectText(m_settings, generatorSeed, 3);
    // The second search starts one character past the first "<Patchbay ", so it finds the next
    // patchbay's start.
    const qsizetype second = good.indexOf(QStringLiteral("<Patchbay "), good.indexOf(QStringLiteral("<Patchbay ")) + 1);
    const qsizetype cell = good.indexOf(QStringLiteral("<Cell "), second);
    const qsizetype grid = good.indexOf(QStringLiteral("&lt;cell "), second);
    // 11 is the length of "</Patchbay>", so lastEnd falls just after the last patchbay's end tag.
    const qsizetype lastEnd = good.lastIndexOf(QStringLiteral("</Patchbay>")) + 11;
    // If lastIndexOf found nothing, lastEnd would be -1 + 11 = 10; the check > 11 rules that out,
    // as the other checks rule out a failed indexOf.
    QVERIFY(second > 0 && cell > 0 && grid > 0 && lastEnd > 11);
    // Points just past the first quote after the first cell, so cutting there leaves an attribute
    // value open.
    const qsizetype attribute = good.indexOf(QLatin1Char('"'), cell) + 1;

    // cell + 3 keeps "<Ce", so the text ends inside a start tag; cutting at grid + 6 keeps
    // "&lt;ce" of an escaped grid document.
    QTest::newRow("cut in a tag") << good.left(cell + 3);
    QTest::newRow("cut in an attribute") << good.left(attribute);
    QTest::newRow("cut in a grid document") << good.left(grid + 6);
    // Everything through the last patchbay survives, so Patchbays and System are left unclosed.
    QTest::newRow("cut after the last patchbay") << good.left(lastEnd);
    // "</Metadata>" and "</Metadatx>" are both 11 characters, so the replacement keeps the rest of
    // the text at the same offsets.
    QTest::newRow("wrong closing tag") << QString(good).replace(good.indexOf(QStringLiteral("</Metadata>"), second), 11,
                                                                QStringLiteral("</Metadatx>"));
    // Both insertions go into the escaped grid text. "&#1;" refers to a character XML does not
    // allow, and "&nbsp;" is not defined without a document type.
    QTest::newRow("bad character reference") << QString(good).insert(grid, QStringLiteral("&#1;"));
    QTest::newRow("undefined entity") << QString(good).insert(grid, QStringLiteral("&nbsp;"));
    // A raw '<', '&' and a control character placed in front of a cell element.
    QTest::newRow("garbage in a patchbay") << QString(good).insert(cell, QStringLiteral("<<&>>\x01"));
    // Replaces the 10 characters of "<Patchbay " with a start tag that already carries PatchName,
    // placed in front of the second patchbay's own attributes.
    QTest::newRow("repeated attribute") << QString(good).replace(second, 10,
                                                                 QStringLiteral("<Patchbay PatchName=\"x\" "));
    QTest::newRow("garbage after the root") << good + QStringLiteral("<System/>");
    // Inputs of zero to four characters, and start tags cut short, check the error position on
    // texts too short to hold any tag.
    QTest::newRow("empty file") << QString();
    QTest::newRow("not XML") << QStringLiteral("Salted__\x7f\x12garbage");
    QTest::newRow("two letters") << QStringLiteral("Th");
    QTest::newRow("one letter") << QStringLiteral("T");
    QTest::newRow("three letters") << QStringLiteral("Thx");
    QTest::newRow("four letters") << QStringLiteral("Thxy");
    QTest::newRow("a start tag cut short") << QStringLiteral("<Sy");
    QTest::newRow("a start tag cut a little later") << QStringLiteral("<Sys");
    // The non-ASCII patch name comes before the tag that goes too deep, so both reports must count
    // the column the same way over it.
    QTest::newRow("a patchbay nested 40,000 deep")
        << QStringLiteral("<System Version=\"3.0\">\n<Patchbays>\n<Patchbay PatchName=\"Grüße ✓\">")
            + QStringLiteral("<Notes>").repeated(40000) + QStringLiteral("</Notes>").repeated(40000)
            + QStringLiteral("</Patchbay>\n</Patchbays>\n</System>\n");
    QTest::newRow("a quote in a comment of an internal subset, 140,000 deep")
        << QStringLiteral("<!DOCTYPE R [<!-- ' -->]>\n<System Version=\"3.0\"><Patchbays><Patchbay>")
            + QStringLiteral("<Notes>").repeated(140000) + QStringLiteral("</Notes>").repeated(140000)
            + QStringLiteral("</Patchbay></Patchbays></System><!-- ' ]> -->");
    // Expanded, this would be 4,000 characters times 20,000 references, that is 80,000,000
    // characters.
    QTest::newRow("an entity referenced 20,000 times")
        << QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE System [<!ENTITY e \"%1\">]>\n<System Version=\"3.0\">"
                          "<Patchbays><Patchbay PatchName=\"a\">%2</Patchbay></Patchbays></System>")
               .arg(QString(4000, QLatin1Char('x')), QStringLiteral("&e;").repeated(20000));
}

// A grid document is read with the same guard as the text: one that declares an internal subset is not
// read, and the rest of the project is.
void TestProjectFileSplit::hostileGridDocumentsAreNotRead_data()
{
    // Each grid text declares an internal subset: one with a quote inside a comment ahead of
    // 140,000 levels, the other with an entity referenced 20,000 times.
    QTest::addColumn<QString>("grid");
    QTest::newRow("a quote in a comment of an internal subset, 140,000 deep")
        << QStringLiteral("<!DOCTYPE R [<!-- ' -->]>") + QStringLiteral("<a>").repeated(140000)
            + QStringLiteral("</a>").repeated(140000) + QStringLiteral("<!-- ' ]> -->");
    QTest::newRow("an entity referenced 20,000 times")
        << QStringLiteral("<!DOCTYPE R [<!ENTITY e \"%1\">]><R>%2</R>")
               .arg(QString(4000, QLatin1Char('x')), QStringLiteral("&e;").repeated(20000));
}

void TestProjectFileSplit::hostileGridDocumentsAreNotRead()
{
    QFETCH(QString, grid);
    // The grid sits in a CDATA section, so the project text is well-formed and shallow; only the
    // grid document carries the document type.
    const QString text = QStringLiteral("<System Version=\"3.0\"><Patchbays><Patchbay PatchName=\"kept\"><![CDATA[")
        + grid + QStringLiteral("]]></Patchbay></Patchbays></System>");
    const LoadedProject project = loadText(m_settings, text);
    QVERIFY(project.valid);
    QCOMPARE(project.patchbays.size(), size_t(1));
    // The patchbay is still loaded with its name, so refusing the grid document does not drop the
    // rest of the project.
    QCOMPARE(project.patchbays.front()->patchName(), QStringLiteral("kept"));
}

// Every road gives what QDomDocument::setContent gives for the text: the split, the whole document (sent
// there by a comment between the patchbays), and the parse of the text itself, whatever the declaration.
void TestProjectFileSplit::declarationsReadAsTheText_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::newRow("two encodings, the second Latin-1")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"ISO-8859-1\"?>");
    QTest::newRow("two encodings, the second UTF-16")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-16\"?>");
    QTest::newRow("standalone before the encoding")
        << QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>");
    QTest::newRow("encoding before the version") << QStringLiteral("<?xml encoding=\"UTF-8\" version=\"1.0\"?>");
    QTest::newRow("two versions") << QStringLiteral("<?xml version=\"1.0\" version=\"1.0\"?>");
    QTest::newRow("two standalones") << QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\" standalone=\"no\"?>");
    QTest::newRow("Latin-1") << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    QTest::newRow("UTF-16") << QStringLiteral("<?xml version='1.0' encoding = 'UTF-16' standalone='no' ?>");
    QTest::newRow("unknown encoding") << QStringLiteral("<?xml version=\"1.0\" encoding=\"no-such-encoding\"?>");
    QTest::newRow("bad encoding name") << QStringLiteral("<?xml version=\"1.0\" encoding=\"8bit\"?>");
    QTest::newRow("unknown pseudo-attribute") << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" x=\"1\"?>");
    QTest::newRow("unclosed") << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8");
    QTest::newRow("byte-order mark and two encodings")
        << QStringLiteral("\uFEFF<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"ISO-8859-1\"?>");
    QTest::newRow("byte-order mark") << QStringLiteral("\uFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QTest::newRow("none") << QString();
    // NULs among the first bytes would make a device take UTF-8 for UTF-16 or UTF-32.
    QTest::newRow("NULs after the opening angle")
        << QString::fromUtf8("<\0\0\0~ version=\"1.0\" encoding=\"UTF-8\"?>", 38);
    QTest::newRow("a NUL first") << QString::fromUtf8("\0<", 2);
}

void TestProjectFileSplit::declarationsReadAsTheText()
{
    QFETCH(QString, declaration);
    // The two patch names are non-ASCII, so reading with a wrong encoding shows up as different
    // names.
    const QString text = declaration
        + QStringLiteral("<System Version=\"3.0\"><Patchbays><Patchbay PatchName=\"\u00e9\"/>"
                         "<Patchbay PatchName=\"\u2713\"/></Patchbays></System>");
    QString message;
    int line = 0;
    int column = 0;
    QDomDocument document;
    // The reference result: QDomDocument parses the QString with namespace processing off, and
    // gives the message, line and column the loader must repeat.
    const bool parsed = document.setContent(text, false, &message, &line, &column);
    QStringList names;
    // When the parse fails, the document is empty and names stays empty, which is what the loader
    // must then give too.
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("Patchbay"));
    for (int index = 0; index < elements.size(); ++index)
        names.append(elements.item(index).toElement().attribute(QStringLiteral("PatchName")));

    // The text as given takes the split when it qualifies; the variant with a comment after the
    // Patchbays start tag is read as one document. Both must match the reference.
    for (const QString &road : {text, wholeDocumentVariant(text)}) {
        const LoadedProject project = loadText(m_settings, road);
        QCOMPARE(project.valid, parsed);
        QStringList read;
        for (const std::unique_ptr<JLPatchbay> &patchbay : project.patchbays)
            read.append(patchbay->patchName());
        QCOMPARE(read, names);
        // Error details are compared only on failure; on success the loader's error fields are not
        // checked.
        if (!parsed) {
            QCOMPARE(project.errorMessage, message);
            QCOMPARE(project.errorLine, line);
            QCOMPARE(project.errorColumn, column);
        }
    }
}

void TestProjectFileSplit::damagedTextsReportAsTheWholeDocument()
{
    QFETCH(QString, text);
    QString expectedMessage;
    int expectedLine = 0;
    int expectedColumn = 0;
    // If the depth guard accepts the text, the expected error is whatever QDomDocument reports,
    // and the parse must fail. Otherwise the guard has already filled in the message and position
    // of the tag that goes too deep.
    if (JLXmlDepthLimit::accepts(QStringView(text), &expectedMessage, &expectedLine, &expectedColumn)) {
        QDomDocument document;
        QVERIFY(!document.setContent(text, false, &expectedMessage, &expectedLine, &expectedColumn));
    }

    const LoadedProject project = loadText(m_settings, text);
    QVERIFY(!project.valid);
    QCOMPARE(project.errorMessage, expectedMessage);
    QCOMPARE(project.errorLine, expectedLine);
    QCOMPARE(project.errorColumn, expectedColumn);
    // A failed load must keep no patchbays, not even those read before the fault.
    QVERIFY(project.patchbays.empty());
}

QTEST_MAIN(TestProjectFileSplit)
#include "tst_projectfile_split.moc"
