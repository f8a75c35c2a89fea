/*
 * Turns beginRow, addNumber and addText calls into a workbook through libxlsxwriter. Widths and
 * header are only stored until startSheet applies them, at the first row and again whenever a
 * sheet is full. A failed cell does not stop the export: note keeps the first error, and close
 * then removes the file and returns false. Cells have to be written row after row, because
 * constant-memory mode cannot go back to an earlier row.
 */
#include "XlsxExporter.h"

#include "WidgetsLog.h"

#include <QFile>

#include <xlsxwriter.h>

#include <cstring>

XlsxExporter::XlsxExporter(const QString &path)
    : m_path(QFile::encodeName(path))
{
    lxw_workbook_options options = {};
    // Rows go to disk as they are written, so a million rows cost no more
    // memory than one.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    m_workbook = workbook_new_opt(m_path.constData(), &options);
    if (!m_workbook)
        m_error = QStringLiteral("cannot start the workbook");
}

XlsxExporter::~XlsxExporter()
{
    if (!m_closed && m_workbook) {
        // An export abandoned half-way must not leave a file that looks whole.
        workbook_close(m_workbook);
        QFile::remove(QFile::decodeName(m_path));
    }
}

void XlsxExporter::setColumnWidth(int column, double width)
{
    // Kept 0-based, as the library counts: column 3 is stored as 2. Columns below 1 are ignored.
    if (column >= 1)
        m_widths.append({column - 1, width});
}

void XlsxExporter::setHeader(const QStringList &texts, double height)
{
    m_header = texts;
    m_headerHeight = height;
}

void XlsxExporter::setSheetRowLimit(int rows)
{
    // The lower bound of 2 leaves room for one data row under a header.
    m_rowLimit = qBound(2, rows, kMaxSheetRows);
}

void XlsxExporter::note(int lxwError, const char *what)
{
    // Only the first error is kept and logged, so a fault repeated in every cell gives one
    // message.
    if (lxwError == LXW_NO_ERROR || !m_error.isEmpty())
        return;
    m_error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(lxw_error(lxwError))));
    qCWarning(lcWidgets).noquote() << "spreadsheet export:" << m_error;
}

bool XlsxExporter::startSheet()
{
    if (!m_workbook)
        return false;
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    if (!m_sheet) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("cannot add sheet %1").arg(m_sheetCount + 1);
        return false;
    }
    ++m_sheetCount;
    for (const auto &width : qAsConst(m_widths))
        note(worksheet_set_column(m_sheet, lxw_col_t(width.first), lxw_col_t(width.first), width.second, nullptr),
             "column width");
    // beginRow steps forward before writing, so -1 puts the first row of a sheet without header at
    // 0.
    m_row = -1;
    if (!m_header.isEmpty()) {
        m_row = 0;
        if (m_headerHeight > 0)
            note(worksheet_set_row(m_sheet, 0, m_headerHeight, nullptr), "row height");
        for (int c = 0; c < m_header.size(); ++c)
            note(worksheet_write_string(m_sheet, 0, lxw_col_t(c), m_header.at(c).toUtf8().constData(), nullptr),
                 "header");
    }
    return true;
}

void XlsxExporter::beginRow(double height)
{
    if (m_closed)
        return;
    // With a limit of 2 and a header, m_row starts at 0 and the first data row takes row 1; the
    // next finds 1 + 1 >= 2 and opens a new sheet.
    if (!m_sheet || m_row + 1 >= m_rowLimit) {
        if (!startSheet()) {
            // Without a sheet the add calls do nothing; the next beginRow tries again, but m_error
            // already makes close fail.
            m_sheet = nullptr;
            return;
        }
    }
    ++m_row;
    m_column = 0;
    if (height > 0)
        note(worksheet_set_row(m_sheet, lxw_row_t(m_row), height, nullptr), "row height");
}

void XlsxExporter::addNumber(double value)
{
    if (!m_sheet || m_closed)
        return;
    note(worksheet_write_number(m_sheet, lxw_row_t(m_row), lxw_col_t(m_column++), value, nullptr), "cell");
}

void XlsxExporter::writeUtf8(const char *text)
{
    // worksheet_write_string never reads its text as a formula.
    note(worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(m_column++), text, nullptr), "cell");
}

void XlsxExporter::addText(const QString &text)
{
    if (!m_sheet || m_closed)
        return;
    m_scratch = text.toUtf8();
    writeUtf8(m_scratch.constData());
}

void XlsxExporter::addText(const char *utf8, int size)
{
    if (!m_sheet || m_closed)
        return;
    // A field that fills all its bytes has no terminator: "abcd" with size 4 is copied so that
    // QByteArray adds one, while "ab" followed by a NUL is passed on directly.
    const void *end = std::memchr(utf8, 0, size_t(size));
    if (end) {
        writeUtf8(utf8);
        return;
    }
    m_scratch = QByteArray(utf8, size);
    writeUtf8(m_scratch.constData());
}

bool XlsxExporter::close()
{
    if (m_closed)
        return m_error.isEmpty();
    m_closed = true;
    if (!m_workbook)
        return false;
    // A workbook needs a sheet even when nothing was written.
    if (m_sheetCount == 0)
        startSheet();
    // This call also frees the workbook with its sheets, so neither pointer may be used
    // afterwards.
    const lxw_error result = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    if (result != LXW_NO_ERROR) {
        // note would keep an earlier cell error; clearing it lets the save error be the one
        // reported.
        m_error.clear();
        note(result, "save");
        return false;
    }
    // Written, but without every cell: no file that looks whole.
    if (!m_error.isEmpty()) {
        QFile::remove(QFile::decodeName(m_path));
        return false;
    }
    return true;
}
