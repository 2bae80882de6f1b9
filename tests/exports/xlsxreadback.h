// Reads a workbook back through openpyxl (tests/exports/readxlsx.py), independent of the writer.
#ifndef XLSXREADBACK_H
#define XLSXREADBACK_H

#include <QJsonObject>
#include <QString>
#include <QStringList>

class XlsxReadback
{
public:
    // Empty (and error set) when the reader fails.
    explicit XlsxReadback(const QString &path);

    bool isValid() const { return !m_sheets.isEmpty(); }
    QString error() const { return m_error; }
    QStringList sheetNames() const;
    // Cells by coordinate ("C5"): value, type, font, fill, wrap, alignment and the four borders.
    QJsonObject cells(const QString &sheet) const;
    QStringList merged(const QString &sheet) const;
    // Each picture's top-left corner as "row,column", both from 0.
    QStringList pictures(const QString &sheet) const;

private:
    QJsonObject sheet(const QString &name) const;

    QList<QJsonObject> m_sheets;
    QString m_error;
};

#endif // XLSXREADBACK_H
