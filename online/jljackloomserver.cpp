/*
 * Reads the server's version file and templates list from reply bytes fetched elsewhere, and posts
 * a template suggestion. Each reader decodes the bytes once with replyText, checks that same text
 * against JLXmlDepthLimit, then parses it with QDomDocument and walks the first element of the
 * wanted name; any failure yields a default record or an empty list. SubmitTemplate sends the
 * template XML as Base64 in a form body and blocks in a local event loop until the manager reports
 * the reply finished. No state is kept between calls.
 */
#include "jljackloomserver.h"

#include "jljackloomcommon.h"
#include "jljackloomsettings.h"
#include "jljackloomtemplatesxmlparser.h"
#include "jlxmldepthlimit.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

#include <memory>
#include <optional>

QString JLJackloomServer::replyText(const QByteArray &data)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(data, u'<');
    // With no byte-order mark and no telling first '<', the bytes are read as UTF-8.
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(data);
    // Bytes that are not text in that encoding make no document, as they would for the parser.
    return decoder.hasError() ? QString() : text;
}

bool JLJackloomServer::isReplyWithinDepthLimit(const QByteArray &data, QString *errorText)
{
    QString message;
    int line = 0;
    int column = 0;
    // On refusal the message, line and column that accepts fills in become errorText.
    if (JLXmlDepthLimit::accepts(QStringView(replyText(data)), &message, &line, &column))
        return true;
    if (errorText)
        *errorText = QCoreApplication::translate("JLJackloomServer", "Line %1, column %2: %3")
                         .arg(line)
                         .arg(column)
                         .arg(message);
    return false;
}

// Qt's parser crawls on deep nesting and expands entities without bound, so a reply is measured before it is
// parsed. Parsing the decoded text
// makes the parser ignore any encoding the reply declares: what was measured is what is read.
QDomElement JLJackloomServer::firstElementNamed(QDomDocument &document, const QByteArray &data, const QString &name)
{
    const QString text = replyText(data);
    // The || short-circuits, so setContent never sees text that failed the depth check; false
    // turns namespace processing off, so tag names match as written.
    if (!JLXmlDepthLimit::withinLimit(QStringView(text)) || !document.setContent(text, false))
        return QDomElement();
    // With no match, item(0) is a null node and toElement gives a null element, which callers test
    // with isNull.
    return document.elementsByTagName(name).item(0).toElement();
}

JLJackloomServer::JackloomCurrentVersion JLJackloomServer::parseJackloomVersionFile(const QByteArray &data)
{
    JackloomCurrentVersion version;
    QDomDocument document;
    const QDomElement current = firstElementNamed(document, data, QStringLiteral("CurrentVersion"));
    // A null element has no children, so the loop does not run and the default record comes back;
    // when a tag repeats, its last occurrence wins, and unknown tags are skipped.
    for (QDomElement child = current.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("LatestVersion"))
            version.latestVersion = QVersionNumber::fromString(child.text());
        else if (name == QLatin1String("DownloadUrlMac"))
            version.downloadUrl = QUrl(child.text(), QUrl::TolerantMode);
        else if (name == QLatin1String("FilenameMac"))
            version.filename = child.text();
    }
    return version;
}

JLJackloomServer::JackloomServerTemplatesList JLJackloomServer::parseJackloomTemplatesListFile(const QByteArray &data)
{
    JackloomServerTemplatesList list;
    QDomDocument document;
    const QDomElement templates = firstElementNamed(document, data, QStringLiteral("Templates"));
    if (templates.isNull())
        return list;
    list.downloadUrl = templates.attribute(QStringLiteral("downloadUrl"));
    const QString entryName = QStringLiteral("Template");
    // Only direct children named Template are read; deeper ones are ignored.
    for (QDomElement entry = templates.firstChildElement(entryName); !entry.isNull();
         entry = entry.nextSiblingElement(entryName)) {
        JackloomServerTemplatesListDetails details;
        // A missing or non-ISO date gives an invalid QDateTime rather than failing the entry.
        details.dateLastEdit = QDateTime::fromString(entry.attribute(QStringLiteral("dateLastEdit")), Qt::ISODate);
        details.patchMake = entry.attribute(QStringLiteral("patchMake"));
        details.patchModel = entry.attribute(QStringLiteral("patchModel"));
        // Entries with the same id overwrite one another, so the last one stays; every unreadable
        // id becomes the null QUuid and shares that one key.
        list.templates.insert(QUuid::fromString(entry.attribute(QStringLiteral("id"))), details);
    }
    return list;
}

QByteArray JLJackloomServer::formBody(const QList<QPair<QString, QString>> &fields)
{
    QByteArray body;
    for (const auto &[key, value] : fields) {
        // For fields (a, 1) and (b, "x y") the body is "a=1&b=x%20y".
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

bool JLJackloomServer::SubmitTemplate(JLJackloomSettings *settings, const JLPatchbayProperties *properties,
                                      QString &errorText)
{
    // Owned here so it outlives the reply, which is deleted just before return.
    const auto manager = std::make_unique<QNetworkAccessManager>();
    const QString xml = JLJackloomTemplatesXMLParser::createTemplateXML(settings, properties);
    const QByteArray body = formBody({
        {QStringLiteral("action"), QStringLiteral("suggestion2")},
        {QStringLiteral("machine_id"), settings->getHardwareId()},
        {QStringLiteral("template_data"), JLJackloomCommon::base64Encode(xml)},
    });
    QNetworkRequest request(settings->getUrlJackloomTemplatesSubmit());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));

    QEventLoop loop;
    QObject::connect(manager.get(), &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    QNetworkReply *reply = manager->post(request, body);
    // The loop runs only while the reply is unfinished; the manager's finished signal quits it.
    if (!reply->isFinished())
        loop.exec();
    // Only the error state counts; whatever the server wrote back is not read.
    const bool succeeded = reply->error() == QNetworkReply::NoError;
    if (!succeeded)
        errorText = reply->errorString();
    // The loop is done with both, and a caller's thread may have no event loop for deferred deletion.
    delete reply;
    return succeeded;
}
