// The nesting guard in front of the DOM parser: exact on what XML allows, quick on hostile depth.
#include "jlxmldepthlimit.h"

#include <QDomDocument>
#include <QtTest>

namespace {

// Builds a single chain of depth nested "a" elements around inner; nested(2) is "<a><a></a></a>".
// Each opening tag is three characters, which the column checks below rely on.
QString nested(int depth, const QString &inner = QString())
{
    return QString("<a>").repeated(depth) + inner + QString("</a>").repeated(depth);
}

} // namespace

class TestXmlDepthLimit : public QObject
{
    Q_OBJECT

private slots:
    void judgesDepth_data();
    void judgesDepth();
    void reportsWhereItWentTooDeep();
    void hostileDepthStopsAtTheLimit();
    void internalSubsetIsRefused_data();
    void internalSubsetIsRefused();
};

// Depth counts open elements, with the root at 1 and a self-closing element as a level of its own,
// so "<r><a><b/></a></r>" is 3 deep. Tag-like text inside comments, CDATA, processing
// instructions, attribute values, escaped text or a DOCTYPE literal adds nothing. Opening tags
// count even when never closed.
void TestXmlDepthLimit::judgesDepth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxDepth");
    QTest::addColumn<bool>("within");

    QTest::newRow("flat") << "<?xml version=\"1.0\"?><r><a/><b></b><c x='1'/></r>" << 2 << true;
    QTest::newRow("at the limit") << nested(5) << 5 << true;
    QTest::newRow("one past") << nested(6) << 5 << false;
    QTest::newRow("siblings do not add up")
        << QString("<r>") + QString("<a><b/></a>").repeated(50) + "</r>" << 3 << true;
    QTest::newRow("an empty element at the limit") << "<r><a><b/></a></r>" << 3 << true;
    QTest::newRow("an empty element one past") << "<r><a><b/></a></r>" << 2 << false;
    QTest::newRow("self-closing with spaces") << "<r><a x=\"1\" /><a/ ></r>" << 2 << true;
    QTest::newRow("'>' and '/>' inside attribute values") << "<r><a x=\"/>\" y='>'><b/></a></r>" << 3 << true;
    QTest::newRow("tags inside a comment") << "<r><!-- <a><a><a><a> --></r>" << 1 << true;
    QTest::newRow("tags inside CDATA") << "<r><![CDATA[<a><a><a><a>]]></r>" << 1 << true;
    QTest::newRow("tags inside a processing instruction") << "<r><?pi <a><a><a> ?></r>" << 1 << true;
    QTest::newRow("document type without an internal subset")
        << "<!DOCTYPE r SYSTEM \"x[>.dtd\"><r><a/></r>" << 2 << true;
    QTest::newRow("document type with an internal subset")
        << "<!DOCTYPE r [ <!ELEMENT r ANY> <!ATTLIST r x CDATA \"<>\"> ]><r/>" << 1 << false;
    QTest::newRow("escaped document in text") << "<r>&lt;a&gt;&lt;a&gt;&lt;a&gt;</r>" << 1 << true;
    QTest::newRow("unclosed nesting still counts") << QString("<r>") + QString("<a>").repeated(10) << 5 << false;
    QTest::newRow("empty") << QString() << 1 << true;
}

void TestXmlDepthLimit::judgesDepth()
{
    QFETCH(QString, text);
    QFETCH(int, maxDepth);
    QFETCH(bool, within);

    // The text and its UTF-8 bytes must get the same verdict.
    QCOMPARE(JLXmlDepthLimit::withinLimit(QStringView(text), maxDepth), within);
    const QByteArray utf8 = text.toUtf8();
    QCOMPARE(JLXmlDepthLimit::withinLimit(QByteArrayView(utf8), maxDepth), within);

    // Where the guard lets a document through, the parser must agree it is no deeper than the limit.
    QDomDocument document;
    // This check runs only when the guard passes and the DOM also parses; a row the DOM rejects
    // proves nothing here.
    if (within && document.setContent(text)) {
        int deepest = 0;
        // The document node is depth 0, so the root element is 1, the same counting the guard
        // uses.
        std::function<void(const QDomNode &, int)> walk = [&](const QDomNode &node, int depth) {
            for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
                if (child.isElement()) {
                    deepest = std::max(deepest, depth + 1);
                    walk(child, depth + 1);
                }
            }
        };
        walk(document, 0);
        QVERIFY(deepest <= maxDepth);
    }
}

void TestXmlDepthLimit::reportsWhereItWentTooDeep()
{
    const QString text = "<r>\n  <a>\n    <b><c/></b>\n  </a>\n</r>";
    int line = 0;
    int column = 0;
    QVERIFY(!JLXmlDepthLimit::withinLimit(QStringView(text), 2, &line, &column));
    QCOMPARE(line, 3);
    QCOMPARE(column, 5);
    // At a limit of 4 this three-level document passes.
    QVERIFY(JLXmlDepthLimit::withinLimit(QStringView(text), 4, &line, &column));
    QCOMPARE(JLXmlDepthLimit::errorMessage(256), QStringLiteral("elements nested deeper than 256 levels"));
}

void TestXmlDepthLimit::hostileDepthStopsAtTheLimit()
{
    // 40,000 levels keep Qt's DOM parser busy for seconds; the guard stops at the 257th.
    const QString text = nested(40000);
    int line = 0;
    int column = 0;
    QVERIFY(!JLXmlDepthLimit::withinLimit(QStringView(text), JLXmlDepthLimit::defaultMaxDepth, &line, &column));
    QCOMPARE(line, 1);
    // Column 769 is the '<' of the 257th "<a>", so the guard stops there instead of scanning all
    // 40,000 levels.
    QCOMPARE(column, 256 * 3 + 1);
    // The byte form with default arguments refuses the document too.
    QVERIFY(!JLXmlDepthLimit::withinLimit(QByteArrayView(text.toUtf8())));
}

// An internal subset declares entities (a few kilobytes of references expand to hundreds of megabytes) and
// has a syntax of its own, where a quote in a comment once hid the whole document from the guard.
void TestXmlDepthLimit::internalSubsetIsRefused_data()
{
    // Each row expects the position of the '<' that opens the DOCTYPE.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    QTest::newRow("quote in a comment, 140,000 deep")
        << "<!DOCTYPE R [<!-- ' -->]>" + nested(140000) + "<!-- ' ]> -->" << 1 << 1;
    QTest::newRow("entity referenced 20,000 times") << "<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY e \""
            + QString(4000, QLatin1Char('x')) + "\">]>\n<R>" + QStringLiteral("&e;").repeated(20000)
            + "</R>" << 2 << 1;
    QTest::newRow("after a comment and a literal")
        << "<!-- <!DOCTYPE x> -->\n  <!DOCTYPE R PUBLIC \"-//x//y\" 'a>b' [ ]><R/>" << 2 << 3;
    // A DOCTYPE that comes after an element is refused too.
    QTest::newRow("after deep but allowed nesting") << "<r>\n<!DOCTYPE R []><r/></r>" << 2 << 1;
}

void TestXmlDepthLimit::internalSubsetIsRefused()
{
    QFETCH(QString, text);
    QString message;
    int line = 0;
    int column = 0;
    // accepts reports both the reason and where it found it.
    QVERIFY(!JLXmlDepthLimit::accepts(QStringView(text), &message, &line, &column));
    QCOMPARE(message, JLXmlDepthLimit::internalSubsetMessage());
    QTEST(line, "line");
    QTEST(column, "column");
    const QByteArray utf8 = text.toUtf8();
    // For the byte form only the verdict and the message are checked, not the position.
    QVERIFY(!JLXmlDepthLimit::accepts(QByteArrayView(utf8), &message, &line, &column));
    QCOMPARE(message, JLXmlDepthLimit::internalSubsetMessage());
    // The depth check alone also refuses these documents.
    QVERIFY(!JLXmlDepthLimit::withinLimit(QStringView(text)));
}

QTEST_GUILESS_MAIN(TestXmlDepthLimit)
#include "tst_xmldepthlimit.moc"
