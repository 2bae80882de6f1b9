/*
 * Builds an xlsx workbook with libxlsxwriter in a file under m_folder and copies it to the chosen
 * path on save. Sheets are added by name and one is selected. Writes, images and merges go to the
 * selected sheet, with 1-based rows and columns turned into the library's 0-based ones. Cell
 * formats are cached by a string key, so equal formats share one library format. A failing call
 * stores a message for errorString and returns false. After saveAs the workbook is closed and
 * every writing call fails.
 */
#include "jlxlsxdocument.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <xlsxwriter.h>

namespace {

// The longest sheet name the file format takes. Counted in UTF-16 units, which is never fewer than
// the UTF-8 characters the library counts.
constexpr int maxSheetNameLength = LXW_SHEETNAME_MAX;

QString shortened(const QString &name, int length)
{
    // Cuts in UTF-16 units and steps back one unit when the cut would split a surrogate pair. For
    // example, length 5 with a high surrogate at index 4 keeps 4 units. A negative length gives an
    // empty name.
    if (name.size() <= length)
        return name;
    int cut = qMax(length, 0);
    if (cut > 0 && name.at(cut - 1).isHighSurrogate())
        --cut;
    return name.left(cut);
}

// A sheet name may hold apostrophes, but not at either end.
QString withoutEdgeApostrophes(QString name)
{
    const QChar apostrophe(u'\'');
    const QChar replacement(u'_');
    // A name that is only an apostrophe becomes a single underscore.
    if (name.startsWith(apostrophe))
        name[0] = replacement;
    if (name.endsWith(apostrophe))
        name[name.size() - 1] = replacement;
    return name;
}

// libxlsxwriter reads 0 as "no colour", so black has a value of its own.
lxw_color_t workbookColor(const QColor &color)
{
    // Keeps only the RGB bits. Pure black masks to 0 and is swapped for the library's black.
    const lxw_color_t rgb = color.rgb() & LXW_COLOR_MASK;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

uint8_t workbookBorderStyle(int style)
{
    // Styles outside the library's range become no border.
    return style >= LXW_BORDER_NONE && style <= LXW_BORDER_SLANT_DASH_DOT ? uint8_t(style) : uint8_t(LXW_BORDER_NONE);
}

QString borderKey(const JLXlsxDocument::Border &border)
{
    return QStringLiteral("%1/%2").arg(border.style).arg(border.color.isValid() ? border.color.name() : QString());
}

QString formatKey(const JLXlsxDocument::CellFormat &format)
{
    const QString background = format.backgroundColor.isValid() ? format.backgroundColor.name() : QString();
    // Every field that workbookFormat applies is in the key, so an equal key always means an equal
    // library format.
    return QStringList {QString::number(int(format.alignment)),
                        format.font.toString(),
                        QString::number(format.textWrap),
                        background,
                        borderKey(format.top),
                        borderKey(format.bottom),
                        borderKey(format.left),
                        borderKey(format.right)}
        .join(u'|');
}

void applyAlignment(lxw_format *target, Qt::Alignment alignment)
{
    // The first matching horizontal flag wins, so Left with Right gives left. With no flag, the
    // library default stays.
    if (alignment & Qt::AlignLeft)
        format_set_align(target, LXW_ALIGN_LEFT);
    else if (alignment & Qt::AlignHCenter)
        format_set_align(target, LXW_ALIGN_CENTER);
    else if (alignment & Qt::AlignRight)
        format_set_align(target, LXW_ALIGN_RIGHT);
    else if (alignment & Qt::AlignJustify)
        format_set_align(target, LXW_ALIGN_JUSTIFY);

    if (alignment & Qt::AlignTop)
        format_set_align(target, LXW_ALIGN_VERTICAL_TOP);
    else if (alignment & Qt::AlignVCenter)
        format_set_align(target, LXW_ALIGN_VERTICAL_CENTER);
    else if (alignment & Qt::AlignBottom)
        format_set_align(target, LXW_ALIGN_VERTICAL_BOTTOM);
}

void applyFont(lxw_format *target, const QFont &font)
{
    if (!font.family().isEmpty())
        format_set_font_name(target, font.family().toUtf8().constData());
    // Fonts sized in pixels report a non-positive point size, and then the library's default size
    // stays.
    if (font.pointSizeF() > 0)
        format_set_font_size(target, font.pointSizeF());
    if (font.bold())
        format_set_bold(target);
    if (font.italic())
        format_set_italic(target);
    if (font.underline())
        format_set_underline(target, LXW_UNDERLINE_SINGLE);
    if (font.strikeOut())
        format_set_font_strikeout(target);
}

void applyBorders(lxw_format *target, const JLXlsxDocument::CellFormat &format)
{
    format_set_top(target, workbookBorderStyle(format.top.style));
    format_set_bottom(target, workbookBorderStyle(format.bottom.style));
    format_set_left(target, workbookBorderStyle(format.left.style));
    format_set_right(target, workbookBorderStyle(format.right.style));
    // Styles are always set, but colours only when valid.
    if (format.top.color.isValid())
        format_set_top_color(target, workbookColor(format.top.color));
    if (format.bottom.color.isValid())
        format_set_bottom_color(target, workbookColor(format.bottom.color));
    if (format.left.color.isValid())
        format_set_left_color(target, workbookColor(format.left.color));
    if (format.right.color.isValid())
        format_set_right_color(target, workbookColor(format.right.color));
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An empty array means failure, and insertImage reports it.
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

JLXlsxDocument::JLXlsxDocument()
{
    // Without a valid folder no workbook is made, so every later call fails as closed.
    if (!m_folder.isValid()) {
        m_error = m_folder.errorString();
        return;
    }
    m_workbookPath = m_folder.filePath(QStringLiteral("workbook.xlsx"));
    m_workbook = workbook_new(QFile::encodeName(m_workbookPath).constData());
    if (!m_workbook)
        m_error = QCoreApplication::translate("JLXlsxDocument", "Could not start a workbook.");
}

JLXlsxDocument::~JLXlsxDocument()
{
    // Only when saveAs has not already closed it. saveAs drops the pointer.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

QString JLXlsxDocument::availableSheetName(const QString &name) const
{
    QString candidate = withoutEdgeApostrophes(shortened(name, maxSheetNameLength));
    // If "Sheet" is taken, this tries "Sheet (2)", "Sheet (3)" and so on, case-insensitively. The
    // base is shortened so the suffix still fits the length limit.
    for (int number = 2; isSheetNameTaken(candidate); ++number) {
        const QString suffix = QStringLiteral(" (%1)").arg(number);
        candidate = withoutEdgeApostrophes(shortened(name, maxSheetNameLength - int(suffix.size())) + suffix);
    }
    return candidate;
}

bool JLXlsxDocument::addSheet(const QString &name)
{
    if (!m_workbook)
        return fail(QCoreApplication::translate("JLXlsxDocument", "The workbook is closed."));
    // Names differing only in case count as taken.
    if (name.isEmpty() || isSheetNameTaken(name))
        return fail(
            QCoreApplication::translate("JLXlsxDocument", "The sheet name \"%1\" is empty or taken.").arg(name));
    lxw_worksheet *worksheet = workbook_add_worksheet(m_workbook, name.toUtf8().constData());
    // The library can still refuse a name that passed the checks above, and then returns null.
    if (!worksheet)
        return fail(QCoreApplication::translate("JLXlsxDocument", "The sheet name \"%1\" is not allowed.").arg(name));
    Sheet sheet;
    sheet.name = name;
    sheet.worksheet = worksheet;
    m_sheets.append(sheet);
    return true;
}

bool JLXlsxDocument::selectSheet(const QString &name)
{
    for (int index = 0; index < m_sheets.size(); ++index) {
        if (m_sheets.at(index).name == name) {
            // m_current indexes m_sheets and stays set until saveAs resets it.
            m_current = index;
            return true;
        }
    }
    return fail(QCoreApplication::translate("JLXlsxDocument", "There is no sheet \"%1\".").arg(name));
}

QStringList JLXlsxDocument::sheetNames() const
{
    QStringList names;
    for (const Sheet &sheet : m_sheets)
        names.append(sheet.name);
    return names;
}

bool JLXlsxDocument::write(int row, int column, const QString &text, const CellFormat &format)
{
    if (!checkCell(row, column))
        return false;
    Sheet &sheet = m_sheets[m_current];
    const lxw_error error = worksheet_write_string(sheet.worksheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
                                                   text.toUtf8().constData(), workbookFormat(format));
    if (error != LXW_NO_ERROR)
        return failOn(error);
    // texts mirrors the strings written, for mergeCells. An empty text drops the entry.
    if (text.isEmpty())
        sheet.texts.remove({row, column});
    else
        sheet.texts.insert({row, column}, text);
    return true;
}

bool JLXlsxDocument::insertImage(int row, int column, const QImage &image)
{
    if (!checkCell(row, column))
        return false;
    const QByteArray png = image.isNull() ? QByteArray() : pngBytes(image);
    if (png.isEmpty())
        return fail(QCoreApplication::translate("JLXlsxDocument", "The picture cannot be stored."));
    const lxw_error error
        = worksheet_insert_image_buffer(m_sheets.at(m_current).worksheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
                                        reinterpret_cast<const unsigned char *>(png.constData()), size_t(png.size()));
    return error == LXW_NO_ERROR || failOn(error);
}

bool JLXlsxDocument::mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn, const CellFormat &format)
{
    if (!checkCell(firstRow, firstColumn))
        return false;
    // Both corners are inclusive, so a single cell is rejected.
    if (lastRow < firstRow || lastColumn < firstColumn || (lastRow == firstRow && lastColumn == firstColumn))
        return fail(QCoreApplication::translate("JLXlsxDocument", "A merged range needs two cells or more."));
    Sheet &sheet = m_sheets[m_current];
    // x is the column and y the row. intersects catches any shared cell with an earlier merge.
    const QRect range(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow));
    for (const QRect &merged : std::as_const(sheet.merges)) {
        if (merged.intersects(range))
            return fail(QCoreApplication::translate("JLXlsxDocument", "The range overlaps a merged range."));
    }
    // The library writes the range's first cell afresh, so it is handed the text already there.
    const QByteArray firstText = sheet.texts.value({firstRow, firstColumn}).toUtf8();
    const lxw_error error = worksheet_merge_range(sheet.worksheet, lxw_row_t(firstRow - 1), lxw_col_t(firstColumn - 1),
                                                  lxw_row_t(lastRow - 1), lxw_col_t(lastColumn - 1),
                                                  firstText.constData(), workbookFormat(format));
    if (error != LXW_NO_ERROR)
        return failOn(error);
    sheet.merges.append(range);
    return true;
}

bool JLXlsxDocument::saveAs(const QString &path)
{
    if (!m_workbook)
        return fail(QCoreApplication::translate("JLXlsxDocument", "The workbook is closed."));
    // Closing writes the file and also frees the workbook. The pointer and cached formats, which
    // belonged to it, are dropped before the error check, so nothing touches them again.
    const lxw_error error = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_current = -1;
    m_formats.clear();
    if (error != LXW_NO_ERROR)
        return failOn(error);
    return copyWorkbookTo(path);
}

QString JLXlsxDocument::errorString() const
{
    return m_error;
}

bool JLXlsxDocument::isSheetNameTaken(const QString &name) const
{
    for (const Sheet &sheet : m_sheets) {
        // Compared case-insensitively, the same way addSheet and availableSheetName compare.
        if (sheet.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool JLXlsxDocument::checkCell(int row, int column)
{
    if (!m_workbook)
        return fail(QCoreApplication::translate("JLXlsxDocument", "The workbook is closed."));
    if (m_current < 0)
        return fail(QCoreApplication::translate("JLXlsxDocument", "No sheet is selected."));
    if (row < 1 || column < 1)
        return fail(QCoreApplication::translate("JLXlsxDocument", "Rows and columns count from 1."));
    return true;
}

bool JLXlsxDocument::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool JLXlsxDocument::failOn(int error)
{
    // Turns the library's error code into its own message text.
    return fail(QString::fromUtf8(lxw_strerror(lxw_error(error))));
}

lxw_format *JLXlsxDocument::workbookFormat(const CellFormat &format)
{
    const QString key = formatKey(format);
    // A missing key yields a null pointer, so a new format is built and cached.
    lxw_format *known = m_formats.value(key);
    if (known)
        return known;
    lxw_format *created = workbook_add_format(m_workbook);
    applyAlignment(created, format.alignment);
    applyFont(created, format.font);
    if (format.textWrap)
        format_set_text_wrap(created);
    if (format.backgroundColor.isValid()) {
        format_set_pattern(created, LXW_PATTERN_SOLID);
        format_set_bg_color(created, workbookColor(format.backgroundColor));
    }
    applyBorders(created, format);
    m_formats.insert(key, created);
    return created;
}

bool JLXlsxDocument::copyWorkbookTo(const QString &path)
{
    QFile source(m_workbookPath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(source.errorString());
    // QSaveFile replaces the target only on commit, so a failed copy leaves any file already at
    // path as it was.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return fail(target.errorString());
    if (target.write(source.readAll()) < 0 || !target.commit())
        return fail(target.errorString());
    return true;
}
