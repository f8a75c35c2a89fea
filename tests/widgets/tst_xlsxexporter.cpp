// The one spreadsheet writer of the list pages: texts stay texts (never a
// formula), numbers stay numbers, a full sheet continues on the next one with
// the header again, and a workbook that could not be saved says so.
#include "TempWorkDir.h"
#include "XlsxExporter.h"
#include "XlsxSheet.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The first two tests write a workbook, close it and read it back through XlsxSheet, so they check
// the saved file and not what the exporter holds in memory. The third looks only at what close()
// and errorText() report and at what is left on disk.
class tst_XlsxExporter : public QObject
{
    Q_OBJECT
private slots:
    void textsStayTextsAndNumbersNumbers();
    void fullSheetsContinueOnTheNext_data();
    void fullSheetsContinueOnTheNext();
    void aFailedSaveIsReported_data();
    void aFailedSaveIsReported();
};

void tst_XlsxExporter::textsStayTextsAndNumbersNumbers()
{
    // Declared before the exporter, so it is destroyed after it: the folder object outlives the
    // one that writes into it.
    TempWorkDir dir;
    const QString path = dir.filePath(QStringLiteral("cells.xlsx"));
    XlsxExporter sheet(path);
    sheet.setColumnWidth(2, 20);
    sheet.setHeader({QStringLiteral("Order"), QStringLiteral("Text")}, 20);
    const char field[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}; // fills its field, no NUL
    // Three texts begin with characters a spreadsheet may take as the start of a formula, the
    // fourth needs XML escaping and characters outside ASCII, and the last is a null string.
    const QStringList texts = {QStringLiteral("=SUM(A1:A2)"), QStringLiteral("+1"), QStringLiteral("@cmd"),
                               QStringLiteral("通道一 & <b>"), QString()};
    // The header takes row 1, so text i lands in row i + 2: the five texts fill rows 2 to 6 and
    // the 99.5 row after them is row 7.
    for (int i = 0; i < texts.size(); ++i) {
        sheet.beginRow(16);
        sheet.addNumber(i + 1);
        sheet.addText(texts.at(i));
    }
    sheet.beginRow();
    sheet.addNumber(99.5);
    // The length has to go along, since nothing in the array marks its end.
    sheet.addText(field, int(sizeof field));
    QVERIFY2(sheet.close(), qPrintable(sheet.errorText()));
    QCOMPARE(sheet.sheetCount(), 1);

    const auto cells = XlsxSheet::cells(path, 1);
    QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("Order"));
    QCOMPARE(cells.value(QStringLiteral("B1")).value, QStringLiteral("Text"));
    for (int i = 0; i < texts.size(); ++i) {
        const QString row = QString::number(i + 2);
        const XlsxSheet::Cell order = cells.value(QStringLiteral("A") + row);
        QCOMPARE(order.type, QStringLiteral("n"));
        QCOMPARE(order.value, QString::number(i + 1));
        const XlsxSheet::Cell text = cells.value(QStringLiteral("B") + row);
        QVERIFY2(!text.formula, qPrintable(texts.at(i)));
        // An empty text is a blank cell.
        if (!texts.at(i).isEmpty())
            QVERIFY2(text.type == QLatin1String("inlineStr") || text.type == QLatin1String("s"), qPrintable(text.type));
        QCOMPARE(text.value, texts.at(i));
    }
    QCOMPARE(cells.value(QStringLiteral("A7")).value, QStringLiteral("99.5"));
    QCOMPARE(cells.value(QStringLiteral("B7")).value, QStringLiteral("abcdefgh"));
    QCOMPARE(XlsxSheet::sheetNames(path), QStringList{QStringLiteral("Sheet1")});
}

void tst_XlsxExporter::fullSheetsContinueOnTheNext_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("lastRows");
    // A sheet of limit rows holds the header and limit - 1 data rows.
    QTest::newRow("exactly full") << 5 << 4 << QList<int>{5};
    // Data rows 1 to 4 fill sheet rows 2 to 5; the fifth goes under the repeated header, so the
    // second sheet ends at row 2.
    QTest::newRow("one more") << 5 << 5 << QList<int>{5, 2};
    QTest::newRow("three sheets") << 5 << 9 << QList<int>{5, 5, 2};
}

void tst_XlsxExporter::fullSheetsContinueOnTheNext()
{
    QFETCH(int, limit);
    QFETCH(int, rows);
    QFETCH(QList<int>, lastRows);
    TempWorkDir dir;
    const QString path = dir.filePath(QStringLiteral("split.xlsx"));
    XlsxExporter sheet(path);
    // Lowered before anything is written, so the split shows after a few rows instead of about a
    // million.
    sheet.setSheetRowLimit(limit);
    sheet.setHeader({QStringLiteral("Order"), QStringLiteral("Mark")}, 20);
    for (int i = 1; i <= rows; ++i) {
        sheet.beginRow();
        sheet.addNumber(i);
        sheet.addText(QStringLiteral("row %1").arg(i));
    }
    QVERIFY(sheet.close());
    QCOMPARE(sheet.sheetCount(), lastRows.size());
    QStringList names;
    // Runs on across the sheets without a reset, so a row lost or repeated at a sheet change
    // breaks the later comparisons. For 5 rows with limit 5 it stands at 5 after the first sheet
    // and ends at 6.
    int next = 1;
    for (int s = 1; s <= lastRows.size(); ++s) {
        names << QStringLiteral("Sheet%1").arg(s);
        const auto cells = XlsxSheet::cells(path, s);
        QCOMPARE(XlsxSheet::lastRow(cells), lastRows.at(s - 1));
        QCOMPARE(cells.value(QStringLiteral("B1")).value, QStringLiteral("Mark"));
        for (int r = 2; r <= lastRows.at(s - 1); ++r, ++next)
            QCOMPARE(cells.value(QStringLiteral("B%1").arg(r)).value, QStringLiteral("row %1").arg(next));
    }
    QCOMPARE(next, rows + 1);
    QCOMPARE(XlsxSheet::sheetNames(path), names);
    // The real limit is the spreadsheet format's.
    QCOMPARE(XlsxExporter::kMaxSheetRows, 1048576);
}

void tst_XlsxExporter::aFailedSaveIsReported_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/x.xlsx");
    QTest::newRow("a folder in the way") << QStringLiteral("taken.xlsx");
}

void tst_XlsxExporter::aFailedSaveIsReported()
{
    QFETCH(QString, relative);
    TempWorkDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("taken.xlsx"));
    const QString path = dir.filePath(relative);
    XlsxExporter sheet(path);
    sheet.setHeader({QStringLiteral("Order")}, 20);
    sheet.beginRow();
    sheet.addNumber(1);
    QVERIFY(!sheet.close());
    QVERIFY(!sheet.errorText().isEmpty());
    // isFile() is false for a missing path and for a folder, so one check covers both cases and
    // fails if a partly written file stays behind.
    QVERIFY(!QFileInfo(path).isFile());
}

TAVREX_TEST_MAIN(tst_XlsxExporter)
#include "tst_xlsxexporter.moc"
