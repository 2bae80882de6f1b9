// The project text read in pieces: one small document for what lies outside the patchbays, and one per
// patchbay, parsed and read on the worker threads. Any fault sends the caller to the whole document,
// which reports it as the parser sees it.
#include "jljackloomprojectxmlparser.h"

#include "jlparallelfor.h"
#include "jlpatchbayproperties.h"
#include "jlprojecttextsplit.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <atomic>
#include <memory>
#include <vector>

namespace {

bool parseBytes(QDomDocument &document, const QByteArray &bytes)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader stream(&device);
    stream.setNamespaceProcessing(false);
    return document.setContent(&stream, false);
}

} // namespace

bool JLJackloomProjectXMLParser::readPieces(const QByteArray &bytes)
{
    const JLProjectTextSplit split(bytes);
    if (!split.isSplit() || !parseBytes(m_document, split.outside()))
        return false;
    findElements();
    QList<QByteArrayView> pieces;
    for (const JLProjectTextSplit::Range &range : split.patchbays())
        pieces.append(QByteArrayView(bytes).sliced(range.begin, range.end - range.begin));
    // The split and the document agree on which Patchbays holds the patchbays; this is a last guard.
    if (m_patchbaysElement.isNull() || m_patchbaysElement.hasChildNodes()) {
        releaseDocument();
        return false;
    }
    const QString versionName = QStringLiteral("Version");
    const QVersionNumber fileVersion = m_systemElement.hasAttribute(versionName)
        ? QVersionNumber::fromString(m_systemElement.attribute(versionName))
        : QVersionNumber();
    m_records = readPatchbayPieces(pieces, split.sizeOutlines(), fileVersion);
    if (m_records.isEmpty())
        releaseDocument();
    return !m_records.isEmpty();
}

// Each worker has a reader of its own (its memory of metadata texts included) and parses each of its
// patchbays into a document of its own, which goes as soon as the record is read. Empty when the sizes
// the pieces declare pass the project's bound (nothing is built then), or when a piece does not parse
// (the rest of the pieces are then left alone); the whole-document road then says where and why.
QList<JLPatchbayProperties *> JLJackloomProjectXMLParser::readPatchbayPieces(const QList<QByteArrayView> &pieces,
                                                                             const QList<QByteArray> &outlines,
                                                                             const QVersionNumber &fileVersion)
{
    if (!outlinesWithinDemand(outlines))
        return {};
    const int workers = JLParallelFor::workerCount(pieces.size());
    std::vector<std::unique_ptr<JLJackloomProjectXMLParser>> readers;
    for (int worker = 0; worker < workers; ++worker)
        readers.emplace_back(new JLJackloomProjectXMLParser(m_settings, fileVersion));
    QList<JLPatchbayProperties *> records(pieces.size(), nullptr);
    JLPatchbayProperties **places = records.data();
    std::atomic<bool> failed {false};
    JLParallelFor::run(pieces.size(), workers, [&](int worker, qsizetype index) {
        if (failed.load(std::memory_order_relaxed))
            return;
        const QByteArrayView piece = pieces.at(index);
        QDomDocument document;
        if (!document.setContent(QByteArray::fromRawData(piece.data(), piece.size()), false)) {
            failed.store(true, std::memory_order_relaxed);
            return;
        }
        auto *properties = new JLPatchbayProperties;
        readers[size_t(worker)]->parsePatchbay(properties, document.documentElement());
        places[index] = properties;
    });
    if (failed.load()) {
        deleteRecords(records);
        return {};
    }
    return records;
}

// Whether the patchbays' outlines ask for no more than the project's bound in all. An outline that
// does not parse counts as beyond it: its piece would not parse either. Read on this thread: a few
// microseconds each, less than a pool of workers takes to start.
bool JLJackloomProjectXMLParser::outlinesWithinDemand(const QList<QByteArray> &outlines)
{
    qint64 total = 0;
    for (const QByteArray &outline : outlines) {
        const qint64 demand = outlineDemandAtMost(outline);
        total += demand;
        if (demand < 0 || total > maxProjectDemand)
            return false;
    }
    return true;
}
