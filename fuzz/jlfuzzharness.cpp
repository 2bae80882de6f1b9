#include "jlfuzzharness.h"

#include "jljackloomprojectxmlcreator.h"
#include "jljackloomprojectxmlparser.h"
#include "jljackloomserver.h"
#include "jljackloomsettings.h"
#include "jljackloomtemplatesxmlparser.h"
#include "jlpatchbay.h"
#include "jlpatchbayproperties.h"
#include "jlprojecttextsplit.h"
#include "jltestdeclaredsizes.h"
#include "jlxmldepthlimit.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QGuiApplication>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <vector>

namespace JLFuzz {

namespace {

// Returns the patchbays made from the text, or none when it is not XML.
std::vector<std::unique_ptr<JLPatchbay>> readPatchbays(const QString &text, JLJackloomProjectProperties *properties)
{
    std::vector<std::unique_ptr<JLPatchbay>> patchbays;
    JLJackloomProjectXMLParser parser(settings(), text);
    *properties = parser.projectProperties();
    for (JLPatchbayProperties *record : parser.patchbays())
        patchbays.push_back(std::make_unique<JLPatchbay>(settings(), record));
    return patchbays;
}

// Writing escapes each embedded grid document through QDom, whose cost grows with the square of the
// document's size; past this many cells a run would test Qt's serialiser, not our code.
constexpr qint64 maxCellsWritten = 500;

qint64 cellCount(const std::vector<std::unique_ptr<JLPatchbay>> &patchbays)
{
    qint64 count = 0;
    for (const auto &patchbay : patchbays) {
        const JLPatchbayProperties *p = patchbay->properties();
        for (const JLPatchbayData *grid :
             {p->patchbayData, p->notesTopData, p->notesBottomData, p->notesLeftData, p->notesRightData})
            count += grid ? qint64(std::max(grid->rows, 0)) * std::max(grid->cols, 0) : 0;
    }
    return count;
}

struct RoadResult
{
    bool valid = false;
    QString message;
    int line = 0;
    int column = 0;
    QStringList names;

    bool operator==(const RoadResult &other) const
    {
        return valid == other.valid && message == other.message && line == other.line && column == other.column
            && names == other.names;
    }
};

RoadResult readRoad(const QString &text)
{
    RoadResult result;
    JLJackloomProjectXMLParser parser(settings(), text, &result.message, &result.line, &result.column);
    result.valid = parser.isValid();
    parser.projectProperties();
    for (JLPatchbayProperties *record : parser.patchbays())
        result.names.append(JLPatchbay(settings(), record).patchName());
    return result;
}

// The patchbays the reader takes from a document: the Patchbay children of the first Patchbays in the
// first System.
RoadResult parseText(const QString &text)
{
    RoadResult result;
    if (!JLXmlDepthLimit::accepts(QStringView(text), &result.message, &result.line, &result.column))
        return result;
    QDomDocument document;
    result.valid = document.setContent(text, false, &result.message, &result.line, &result.column);
    // A text that does not parse gives no patchbays, whatever part of it the document holds.
    if (!result.valid)
        return result;
    const QDomElement system = document.elementsByTagName(QStringLiteral("System")).item(0).toElement();
    const QDomElement patchbays = system.elementsByTagName(QStringLiteral("Patchbays")).item(0).toElement();
    for (QDomNode node = patchbays.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement() && node.nodeName() == QLatin1String("Patchbay"))
            result.names.append(node.toElement().attribute(QStringLiteral("PatchName")));
    }
    return result;
}

// The bound on what declared sizes ask for is the reader's own, not the parser's: a text refused for it
// must parse.
bool sameAsText(const RoadResult &road, const RoadResult &text)
{
    if (!road.valid && road.message.startsWith(QLatin1String("The patchbays of this project ask for more than")))
        return text.valid;
    return road == text;
}

} // namespace

void compareProjectRoads(const QString &text)
{
    const RoadResult parsed = parseText(text);
    if (!sameAsText(readRoad(text), parsed))
        __builtin_trap();
    const qsizetype start = text.indexOf(QStringLiteral("<Patchbays"));
    const qsizetype end = text.indexOf(QLatin1Char('>'), start);
    if (start < 0 || end < 0)
        return;
    const QString whole = QString(text).insert(end + 1, QStringLiteral("<!---->"));
    if (!sameAsText(readRoad(whole), parseText(whole)))
        __builtin_trap();
}

void compareSizeOutlines(const QByteArray &bytes)
{
    const JLProjectTextSplit split(bytes);
    for (qsizetype i = 0; i < split.patchbays().size(); ++i) {
        const JLProjectTextSplit::Range range = split.patchbays().at(i);
        const QString piece = JLTest::declaredSizesSignature(bytes.mid(range.begin, range.end - range.begin));
        if (!piece.isNull() && JLTest::declaredSizesSignature(split.sizeOutlines().at(i)) != piece)
            __builtin_trap();
    }
}

JLJackloomSettings *settings()
{
    static JLJackloomSettings *instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "jl_fuzz";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        auto *created = new JLJackloomSettings(QStringLiteral("fuzz"), true);
        created->listFontFamilies = {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans")};
        return created;
    }();
    return instance;
}

void readProject(const QString &text)
{
    JLJackloomProjectProperties properties;
    const std::vector<std::unique_ptr<JLPatchbay>> patchbays = readPatchbays(text, &properties);
    if (cellCount(patchbays) > maxCellsWritten)
        return;
    QList<JLPatchbay *> list;
    for (const auto &patchbay : patchbays)
        list.append(patchbay.get());
    const QString written = JLJackloomProjectXMLCreator(settings(), properties, list).getXml();
    JLJackloomProjectProperties again;
    const std::vector<std::unique_ptr<JLPatchbay>> reread = readPatchbays(written, &again);
    // What we wrote must always read back, whatever we were given.
    if (reread.size() != patchbays.size())
        __builtin_trap();
}

void readTemplates(const QString &text)
{
    QString message;
    int line = 0;
    int column = 0;
    const QList<JLPatchbayProperties *> records
        = JLJackloomTemplatesXMLParser::parseTemplateXML(settings(), text, &message, &line, &column);
    for (JLPatchbayProperties *record : records) {
        const QString written = JLJackloomTemplatesXMLParser::createTemplateXML(settings(), record);
        QString rereadMessage;
        const QList<JLPatchbayProperties *> reread
            = JLJackloomTemplatesXMLParser::parseTemplateXML(settings(), written, &rereadMessage, &line, &column);
        // What we wrote must always read back as one template, without any error.
        if (reread.size() != 1 || !rereadMessage.isEmpty())
            __builtin_trap();
        qDeleteAll(reread);
    }
    qDeleteAll(records);
}

void readServerReplies(const QByteArray &bytes)
{
    const JLJackloomServer::JackloomCurrentVersion version = JLJackloomServer::parseJackloomVersionFile(bytes);
    const JackloomServerTemplatesList list = JLJackloomServer::parseJackloomTemplatesListFile(bytes);
    // An empty reply can only give what nothing known gives.
    if (bytes.isEmpty() && (!version.latestVersion.isNull() || !list.templates.isEmpty()))
        __builtin_trap();
}

} // namespace JLFuzz
