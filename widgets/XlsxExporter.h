#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

struct lxw_workbook;
struct lxw_worksheet;

// Writes one .xlsx workbook row by row, for every page that exports a list.
// Texts always go into string cells (a text that starts with "=" stays text),
// numbers into number cells. A sheet holds at most kMaxSheetRows rows, the
// header row included; further rows continue on a new sheet that repeats the
// header. Nothing reaches the file before close(), which says whether it was
// written.
class XlsxExporter
{
public:
    static constexpr int kMaxSheetRows = 1048576;

    explicit XlsxExporter(const QString &path);
    ~XlsxExporter();
    XlsxExporter(const XlsxExporter &) = delete;
    XlsxExporter &operator=(const XlsxExporter &) = delete;

    // Columns are counted from 1, as the pages name them. Call before the first row.
    void setColumnWidth(int column, double width);
    // The first row of every sheet; call before the first row.
    void setHeader(const QStringList &texts, double height);
    // Rows a sheet may hold, header included (2 to kMaxSheetRows).
    void setSheetRowLimit(int rows);

    // Starts the next row; 0 keeps the default height.
    void beginRow(double height = 0);
    void addNumber(double value);
    void addText(const QString &text);
    // A NUL-terminated UTF-8 field of a record, at most size bytes.
    void addText(const char *utf8, int size);

    // Writes the file. False when anything went wrong; errorText() says what.
    bool close();
    QString errorText() const { return m_error; }
    int sheetCount() const { return m_sheetCount; }

private:
    bool startSheet();
    void note(int lxwError, const char *what);
    void writeUtf8(const char *text);

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QByteArray m_path;
    QVector<QPair<int, double>> m_widths;
    QStringList m_header;
    double m_headerHeight = 0;
    int m_rowLimit = kMaxSheetRows;
    int m_sheetCount = 0;
    int m_row = -1;         // 0-based row of the current sheet
    int m_column = 0;
    bool m_closed = false;
    QString m_error;
    QByteArray m_scratch;
};
