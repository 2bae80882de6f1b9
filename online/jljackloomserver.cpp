#include "jljackloomserver.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

QDomElement JLJackloomServer::firstElementNamed(QDomDocument &document, const QByteArray &data, const QString &name)
{
    if (!document.setContent(data, false))
        return QDomElement();
    return document.elementsByTagName(name).item(0).toElement();
}

JLJackloomServer::JackloomCurrentVersion JLJackloomServer::parseJackloomVersionFile(const QByteArray &data)
{
    JackloomCurrentVersion version;
    QDomDocument document;
    const QDomElement current = firstElementNamed(document, data, QStringLiteral("CurrentVersion"));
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
    for (QDomElement entry = templates.firstChildElement(entryName); !entry.isNull();
         entry = entry.nextSiblingElement(entryName)) {
        JackloomServerTemplatesListDetails details;
        details.dateLastEdit = QDateTime::fromString(entry.attribute(QStringLiteral("dateLastEdit")), Qt::ISODate);
        details.patchMake = entry.attribute(QStringLiteral("patchMake"));
        details.patchModel = entry.attribute(QStringLiteral("patchModel"));
        list.templates.insert(QUuid::fromString(entry.attribute(QStringLiteral("id"))), details);
    }
    return list;
}
