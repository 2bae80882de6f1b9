// A small .xlsx writer over libxlsxwriter: worksheets, text cells with formats, pictures and merged
// ranges. Rows and columns count from 1.
//
// libxlsxwriter writes the whole file when its workbook is closed, and only to the name it was
// created with. So the workbook is built in a private temporary folder and saveAs closes it and copies
// the file to the chosen path: file errors (a folder that cannot be written) surface in saveAs, and
// after saveAs the document is closed and every further call fails.
//
// Text always goes in as a literal string, never as a formula or a link. Merged ranges may not overlap:
// a merge that would overlap another one of the same sheet is refused.
//
// Not thread-safe; used on the GUI thread.
#ifndef JLXLSXDOCUMENT_H
#define JLXLSXDOCUMENT_H

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class JLXlsxDocument
{
public:
    struct Border
    {
        int style = 0; // libxlsxwriter border style number: 0 none, 1 thin, 2 medium, 3 dashed, 4 dotted, ...
        QColor color; // invalid: the sheet's automatic colour
    };

    // The look of a cell. libxlsxwriter keeps formats as objects of the workbook; the document makes
    // one per distinct CellFormat and reuses it.
    struct CellFormat
    {
        Qt::Alignment alignment; // horizontal and vertical flags; none: the sheet's general alignment
        QFont font; // family, point size, bold, italic, underline and strike-out are taken
        bool textWrap = false;
        QColor backgroundColor; // a solid fill; invalid: no fill
        Border top;
        Border bottom;
        Border left;
        Border right;
    };

    JLXlsxDocument();
    ~JLXlsxDocument();
    JLXlsxDocument(const JLXlsxDocument &) = delete;
    JLXlsxDocument &operator=(const JLXlsxDocument &) = delete;

    // The name the sheet rules of the file format leave of name: at most 31 characters, no apostrophe
    // at either end, and different (ignoring case) from the sheets already added, by a " (2)", " (3)"...
    // suffix. The characters that a sheet name may not hold are the caller's business.
    QString availableSheetName(const QString &name) const;

    // Fails on a name the format refuses (see availableSheetName) or that is already taken.
    bool addSheet(const QString &name);
    bool selectSheet(const QString &name);
    QStringList sheetNames() const;

    // These act on the selected sheet and fail without one.
    bool write(int row, int column, const QString &text, const CellFormat &format);
    // The picture goes in as PNG with its top-left corner at the cell.
    bool insertImage(int row, int column, const QImage &image);
    // The first cell keeps the text written there; every cell of the range gets the format.
    bool mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn, const CellFormat &format);

    bool saveAs(const QString &path);
    QString errorString() const;

private:
    struct Sheet
    {
        QString name;
        lxw_worksheet *worksheet = nullptr;
        QList<QRect> merges; // x is the column, y the row
        QHash<QPair<int, int>, QString> texts; // [row, column]
    };

    bool isSheetNameTaken(const QString &name) const;
    bool checkCell(int row, int column);
    bool fail(const QString &message);
    bool failOn(int error);
    lxw_format *workbookFormat(const CellFormat &format);
    bool copyWorkbookTo(const QString &path);

    QTemporaryDir m_folder;
    QString m_workbookPath;
    lxw_workbook *m_workbook = nullptr;
    QList<Sheet> m_sheets;
    int m_current = -1;
    QHash<QString, lxw_format *> m_formats;
    QString m_error;
};

#endif // JLXLSXDOCUMENT_H
