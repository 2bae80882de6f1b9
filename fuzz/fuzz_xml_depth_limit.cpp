// libFuzzer target: the depth guard's verdict against the nesting QXmlStreamReader, which does not recurse,
// finds in the same text. What the guard lets through never goes deeper than the limit or declares an
// entity before the parser stops; a document that parses whole within the limit and without a document
// type declaration is let through. A small limit lets short inputs reach it.
#include "jlxmldepthlimit.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int maxDepth = 6;

struct StreamDepth
{
    int deepest = 0;
    bool complete = false;
    bool declaresEntities = false;
    bool hasDocumentType = false;
};

StreamDepth streamDepth(const QString &text)
{
    StreamDepth result;
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            result.deepest = std::max(result.deepest, ++depth);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            result.hasDocumentType = true;
            result.declaresEntities = !reader.entityDeclarations().isEmpty();
            break;
        default:
            break;
        }
    }
    result.complete = !reader.hasError();
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray utf8 = text.toUtf8();
    const bool accepted = JLXmlDepthLimit::withinLimit(QStringView(text), maxDepth);
    // Both forms of the text get the same verdict.
    if (accepted != JLXmlDepthLimit::withinLimit(QByteArrayView(utf8), maxDepth))
        __builtin_trap();
    const StreamDepth stream = streamDepth(text);
    if (accepted && (stream.deepest > maxDepth || stream.declaresEntities))
        __builtin_trap();
    if (!accepted && stream.complete && stream.deepest <= maxDepth && !stream.hasDocumentType)
        __builtin_trap();
    return 0;
}
