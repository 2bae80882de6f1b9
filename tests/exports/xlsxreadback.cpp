/*
 * Runs the readxlsx.py script under python3 on a workbook, parses its JSON output once in the
 * constructor and keeps one object per sheet. The query methods all find their sheet through the
 * private sheet(), which returns an empty object for an unknown name, so cells, merged and
 * pictures then give empty results instead of failing.
 */
#include "xlsxreadback.h"

#include "jltestsupport.h"

#include <QJsonArray>
#include <QJsonDocument>

XlsxReadback::XlsxReadback(const QString &path)
{
    bool ok = false;
    QByteArray standardError;
    const QByteArray output
        = JLTest::runProgram(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral(JL_EXPORTS_TEST_DIR "/readxlsx.py"), path}, {}, &ok, &standardError);
    // On failure the script's standard error becomes the error text and no sheets are stored, so
    // isValid reports false.
    if (!ok) {
        m_error = QString::fromUtf8(standardError);
        return;
    }
    // Output that is not a JSON object, or has no "sheets" array, gives an empty array here:
    // isValid is false while error stays empty.
    const QJsonArray sheets = QJsonDocument::fromJson(output).object().value(QStringLiteral("sheets")).toArray();
    for (const QJsonValue &sheet : sheets)
        m_sheets.append(sheet.toObject());
}

QStringList XlsxReadback::sheetNames() const
{
    QStringList names;
    for (const QJsonObject &sheet : m_sheets)
        names.append(sheet.value(QStringLiteral("name")).toString());
    return names;
}

QJsonObject XlsxReadback::cells(const QString &sheetName) const
{
    return sheet(sheetName).value(QStringLiteral("cells")).toObject();
}

QStringList XlsxReadback::merged(const QString &sheetName) const
{
    QStringList ranges;
    for (const QJsonValue &range : sheet(sheetName).value(QStringLiteral("merged")).toArray())
        ranges.append(range.toString());
    return ranges;
}

QStringList XlsxReadback::pictures(const QString &sheetName) const
{
    QStringList corners;
    for (const QJsonValue &corner : sheet(sheetName).value(QStringLiteral("pictures")).toArray()) {
        const QJsonArray rowColumn = corner.toArray();
        // Each entry is a two-element [row, column] array, so [4, 1] becomes "4,1".
        corners.append(QStringLiteral("%1,%2").arg(rowColumn.at(0).toInt()).arg(rowColumn.at(1).toInt()));
    }
    return corners;
}

QJsonObject XlsxReadback::sheet(const QString &name) const
{
    // Linear scan; with duplicate names the first match wins.
    for (const QJsonObject &sheet : m_sheets) {
        if (sheet.value(QStringLiteral("name")).toString() == name)
            return sheet;
    }
    return {};
}
