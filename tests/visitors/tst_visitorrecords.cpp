// "Access record": search by name, type and time through the page's own
// controls, paging, and the .xlsx exports read back with libzip.

#include "VisitorFixture.h"

#include "FileChooser.h"
#include "LayoutPushButton.h"
#include "PushButton.h"
#include "VisitorLogingQueryWidget.h"
#include "XlsxSheet.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

#include <memory>

using namespace VisitorTest;

namespace {

// Runs the "Access record" page against stored visits and compares its table, page numbers,
// messages and exported workbooks. Each case writes its visits with storeVisits(), sets the
// filters through search() as an operator would, and then reads the page back. The page and the
// recorded messages are shared by the cases, so init() empties the visits and resets the page
// before each one. Message boxes and the file chooser are answered by responders, the chooser with
// whatever chosenFile holds at that moment.
struct Row
{
    QString name;
    int passReason;
    QString reason;
};

// Rows at one-second steps back from an hour ago, newest first in that order.
void storeVisits(const QList<Row> &rows)
{
    QSqlDatabase db = QSqlDatabase::database(SqlVisitorDatabase::connectionName());
    // One transaction for the whole list: the export case stores 10,000 rows, which would
    // otherwise be committed one by one.
    db.transaction();
    QSqlQuery q(db);
    // Person id, sex and type are the same for every row. The four placeholders are name, pass
    // reason, visit reason and time, and the values below must be bound in that order.
    q.prepare(QStringLiteral("insert into vistorInfoTable(personId, name, sex, type, passReason, visitReason, "
                             "visitTime) values(1, ?, 0, 1, ?, ?, ?)"));
    // An hour back puts the visits well before the stop time that init() sets to now.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
    for (int i = 0; i < rows.size(); ++i) {
        q.addBindValue(rows.at(i).name);
        q.addBindValue(rows.at(i).passReason);
        q.addBindValue(rows.at(i).reason);
        // Row 0 is the newest and each further row one second older, so a newest-first table shows
        // the list in its given order. The last of 10,000 rows lies 9,999 seconds before the
        // first.
        q.addBindValue(start.addSecs(-i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        q.exec();
    }
    db.commit();
}

} // namespace

class tst_VisitorRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void searchFiltersByWholeNameAndType_data();
    void searchFiltersByWholeNameAndType();
    void pagingThroughAResult();
    void invalidPageNumbersAreRefused_data();
    void invalidPageNumbersAreRefused();
    void exportAllKeepsTextAsText();
    void exportPageUsesTheExportWords();
    void failedSaveIsReported();
    void timesShowWhole();

private:
    void search(const QString &name, int typeIndex);
    void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }

    CoreOpsFixture f;
    std::unique_ptr<VisitorLogingQueryWidget> page;
    QStringList messages;
    // Must be set before an export button is clicked; empty stands for a cancelled chooser.
    QString chosenFile;
    // The responders found at the start, put back by cleanupTestCase().
    ZMessageBox::Responder oldBox;
    FileChooser::Responder oldChooser;
};

void tst_VisitorRecords::initTestCase()
{
    f.start();
    SqlVisitorDatabase::instance();
    oldBox = ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
        messages << text;
        return int(ZMessageBox::Ok);
    });
    // Reads the member at each call, so a case changes the answer by assigning chosenFile alone.
    oldChooser = FileChooser::setResponder([this](const FileChooser::Request &) { return chosenFile; });
    page = std::make_unique<VisitorLogingQueryWidget>();
    page->resize(1200, 700);
    page->show();
}

// Runs before every case and before every data row of a case.
void tst_VisitorRecords::init()
{
    clearVisits();
    messages.clear();
    // search() types into this field without emptying it, so a name left over would run together
    // with the next one.
    page->nameEdit()->clear();
    page->setStopTimeNow();
}

void tst_VisitorRecords::cleanupTestCase()
{
    // The page is destroyed before the database it queries is released.
    page.reset();
    ZMessageBox::setResponder(oldBox);
    FileChooser::setResponder(oldChooser);
    SqlVisitorDatabase::release();
    f.stop();
}

// Works by keystrokes. The name is added to what the field holds, while Home first brings the type
// box to its top entry, so the choice doesn't depend on the last search: typeIndex 2 is Home, then
// Down twice. The pass reason searched for is typeIndex + 1.
void tst_VisitorRecords::search(const QString &name, int typeIndex)
{
    page->nameEdit()->setFocus();
    QTest::keyClicks(page->nameEdit(), name);
    page->typeBox()->setFocus();
    QTest::keyClick(page->typeBox(), Qt::Key_Home);
    for (int i = 0; i < typeIndex; ++i)
        QTest::keyClick(page->typeBox(), Qt::Key_Down);
    click(page->searchButton());
}

void tst_VisitorRecords::searchFiltersByWholeNameAndType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QStringList>("found");   // names in table order
    // Index 1 asks for pass reason 2, which Eve and the second Ann have; Eve was stored earlier in
    // the list and is therefore newer.
    QTest::newRow("one type only") << QString() << 1 << QStringList{"Eve", "Ann"};
    // Index 0 asks for reason 1. "Ann B" has that reason but another whole name, and the second
    // Ann has reason 2, so one row is left.
    QTest::newRow("whole name") << QStringLiteral("Ann") << 0 << QStringList{"Ann"};
    QTest::newRow("part of a name finds nothing") << QStringLiteral("An") << 0 << QStringList{};
    // Bob is stored, but with reason 4, while index 0 asks for reason 1: both filters must hold.
    QTest::newRow("name of another type") << QStringLiteral("Bob") << 0 << QStringList{};
    QTest::newRow("refused visits") << QString() << 3 << QStringList{"Bob"};
}

void tst_VisitorRecords::searchFiltersByWholeNameAndType()
{
    QFETCH(QString, name);
    QFETCH(int, typeIndex);
    QFETCH(QStringList, found);
    storeVisits({{"Ann", 1, "a"}, {"Eve", 2, "e"}, {"Bob", 4, "b"}, {"Ann", 2, "a2"}, {"Ann B", 1, "x"}});
    search(name, typeIndex);
    QStringList names;
    for (int r = 0; r < page->table()->rowCount(); ++r) {
        names << page->table()->item(r, 1)->text();
        QCOMPARE(page->table()->item(r, 0)->text(), QString::number(r + 1));
        // tableWord() takes the pass reason, which is one more than the index in the type box.
        QCOMPARE(page->table()->item(r, 2)->text(), VisitorLogingQueryWidget::tableWord(typeIndex + 1));
    }
    QCOMPARE(names, found);
    // The label counts pages, not visits: two visits found still give "1", and an empty result
    // gives "0".
    QCOMPARE(page->totalLabel()->text(), found.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    // The page number stays at 1 even when there are no pages.
    QCOMPARE(page->pageEdit()->text(), QStringLiteral("1"));
}

void tst_VisitorRecords::pagingThroughAResult()
{
    QList<Row> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({QStringLiteral("guest %1").arg(i), 1, QString()});
    storeVisits(rows);
    search(QString(), 0);
    // 120 visits at 50 to a page make 50 + 50 + 20, so three pages.
    QCOMPARE(page->totalLabel()->text(), QStringLiteral("3"));
    QCOMPARE(page->table()->rowCount(), 50);

    click(page->lastButton());
    QCOMPARE(page->table()->rowCount(), 20);
    // Two full pages come before this one, so its first row is the visit with index 2 * 50 = 100.
    QCOMPARE(page->table()->item(0, 1)->text(), QStringLiteral("guest 100"));
    // Row numbers start again on every page: the last row reads 20, not 120.
    QCOMPARE(page->table()->item(19, 0)->text(), QStringLiteral("20"));
    click(page->nextButton());   // on the last page: the last page again
    QCOMPARE(page->currentPage(), 3);
    QCOMPARE(page->table()->item(0, 1)->text(), QStringLiteral("guest 100"));
    click(page->prevButton());
    QCOMPARE(page->pageEdit()->text(), QStringLiteral("2"));
    QCOMPARE(page->table()->item(0, 1)->text(), QStringLiteral("guest 50"));
    click(page->firstButton());
    click(page->prevButton());   // on page 1: page 1 again
    QCOMPARE(page->currentPage(), 1);
    QCOMPARE(page->table()->item(0, 1)->text(), QStringLiteral("guest 0"));

    page->pageEdit()->clear();
    QTest::keyClicks(page->pageEdit(), QStringLiteral("2"));
    click(page->gotoButton());
    // The last row of page 2 is the visit with index 50 + 49 = 99.
    QCOMPARE(page->table()->item(49, 1)->text(), QStringLiteral("guest 99"));
    // Stepping past either end is not reported as an invalid page.
    QVERIFY(messages.isEmpty());

    // An empty result: the buttons only put the page back.
    clearVisits();
    click(page->searchButton());
    QCOMPARE(page->table()->rowCount(), 0);
    QCOMPARE(page->totalLabel()->text(), QStringLiteral("0"));
    // The casts give the list a single element type, which the range-based loop needs to deduce
    // it.
    for (QWidget *b : {static_cast<QWidget *>(page->firstButton()), static_cast<QWidget *>(page->lastButton()),
                       static_cast<QWidget *>(page->nextButton()), static_cast<QWidget *>(page->prevButton())}) {
        click(b);
        QCOMPARE(page->pageEdit()->text(), QStringLiteral("1"));
        QCOMPARE(page->table()->rowCount(), 0);
    }
}

void tst_VisitorRecords::invalidPageNumbersAreRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << QStringLiteral("0");
    // 120 visits make three pages, so 4 is the first number past the end.
    QTest::newRow("beyond the total") << QStringLiteral("4");
    QTest::newRow("empty") << QString();
}

void tst_VisitorRecords::invalidPageNumbersAreRefused()
{
    QFETCH(QString, typed);
    QList<Row> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({QStringLiteral("g%1").arg(i), 1, QString()});
    storeVisits(rows);
    search(QString(), 0);
    // Starting from page 2 tells a restored number from a plain reset to 1.
    click(page->nextButton());
    page->pageEdit()->clear();
    // setText() goes past any validator or input mask check on typing, so the page's own check has
    // to refuse the value.
    page->pageEdit()->setText(typed);
    click(page->gotoButton());
    QCOMPARE(messages, QStringList{QStringLiteral("Invalid page num!")});
    QCOMPARE(page->pageEdit()->text(), QStringLiteral("2"));
    QCOMPARE(page->currentPage(), 2);
}

// 10,000 rows in one workbook that opens; a name that looks like a formula
// stays a string.
void tst_VisitorRecords::exportAllKeepsTextAsText()
{
    QList<Row> rows;
    for (int i = 0; i < 10000; ++i)
        rows.append({i == 0 ? QStringLiteral("=1+1") : QStringLiteral("v%1").arg(i), 1,
                     i == 0 ? QStringLiteral("=SUM(A1:A9)") : QString()});
    storeVisits(rows);
    search(QString(), 0);
    QCOMPARE(page->resultCount(), 10000);
    // 10,000 visits at 50 to a page are 200 pages; the export must hold them all, not just the
    // page shown.
    QCOMPARE(page->totalLabel()->text(), QStringLiteral("200"));

    chosenFile = f.path(QStringLiteral("all"));
    click(page->exportAllButton());
    QCOMPARE(messages, QStringList{QStringLiteral("Succeed to export!")});
    const QString file = chosenFile + QStringLiteral(".xlsx");
    const QMap<QString, XlsxSheet::Cell> cells = XlsxSheet::cells(file, 1);
    // No heading row: the last row number equals the number of visits.
    QCOMPARE(XlsxSheet::lastRow(cells), 10000);
    const XlsxSheet::Cell name = cells.value(QStringLiteral("B1"));
    QCOMPARE(name.value, QStringLiteral("=1+1"));
    QVERIFY(!name.formula);
    // A workbook may hold a string in the shared table ("s") or in the cell itself ("inlineStr");
    // both are text.
    QVERIFY(name.type == QLatin1String("s") || name.type == QLatin1String("inlineStr"));
    // E1 is the visit reason, stored as "=SUM(A1:A9)", so that column is covered as well as the
    // name.
    QVERIFY(!cells.value(QStringLiteral("E1")).formula);
    QCOMPARE(cells.value(QStringLiteral("A1")).type, QStringLiteral("n"));
    // Unlike the table, the export numbers its rows straight through all pages.
    QCOMPARE(cells.value(QStringLiteral("A10000")).value, QStringLiteral("10000"));
    QCOMPARE(cells.value(QStringLiteral("C10000")).value, QStringLiteral("AutoRecog"));
    QCOMPARE(cells.value(QStringLiteral("B10000")).value, QStringLiteral("v9999"));
}

void tst_VisitorRecords::exportPageUsesTheExportWords()
{
    storeVisits({{"Out", 3, "r3"}, {"Rej", 4, "r4"}});
    // Index 2 asks for pass reason 3, which leaves "Out" as the only row to export.
    search(QString(), 2);
    chosenFile = f.path(QStringLiteral("page.xlsx"));
    click(page->exportButton());
    QCOMPARE(messages, QStringList{QStringLiteral("Succeed to export!")});
    // The chosen name gets ".xlsx" whatever it ends in.
    const QMap<QString, XlsxSheet::Cell> cells = XlsxSheet::cells(chosenFile + QStringLiteral(".xlsx"), 1);
    QCOMPARE(XlsxSheet::lastRow(cells), 1);
    QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("1"));
    QCOMPARE(cells.value(QStringLiteral("B1")).value, QStringLiteral("Out"));
    QCOMPARE(cells.value(QStringLiteral("C1")).value, QStringLiteral("OutsideVistor"));
    QCOMPARE(cells.value(QStringLiteral("E1")).value, QStringLiteral("r3"));

    messages.clear();
    // The second export goes to the same file. C1 held "OutsideVistor" before, so reading
    // "RejectPass" also proves that the file was replaced.
    search(QString(), 3);
    click(page->exportButton());
    QCOMPARE(XlsxSheet::cells(chosenFile + QStringLiteral(".xlsx"), 1).value(QStringLiteral("C1")).value,
             QStringLiteral("RejectPass"));
}

void tst_VisitorRecords::failedSaveIsReported()
{
    storeVisits({{"Ann", 1, QString()}});
    search(QString(), 0);
    // The folder does not exist, so the workbook cannot be written there.
    chosenFile = f.path(QStringLiteral("no/such/folder/x"));
    click(page->exportAllButton());
    QCOMPARE(messages.size(), 1);
    // Only the start of the message is fixed here; the whole text is printed if the check fails.
    QVERIFY2(messages.first().startsWith(QStringLiteral("Failed to export")), qPrintable(messages.first()));
    // A cancelled chooser: nothing at all.
    messages.clear();
    chosenFile.clear();
    click(page->exportAllButton());
    QVERIFY(messages.isEmpty());
}

// The start and stop times show every digit with their arrows, whatever the
// font the style gives them (the seconds were cut at the client's font).
void tst_VisitorRecords::timesShowWhole()
{
    // The page is shared with other cases. The guard below puts its font back even when a failing
    // check leaves the method early.
    const QFont before = page->font();
    QFont larger = before;
    larger.setPixelSize(15);
    page->setFont(larger);
    auto restore = qScopeGuard([this, before] { page->setFont(before); });
    // Lets the layout take up the new font before the widths are measured.
    QCoreApplication::processEvents();
    const QList<QDateTimeEdit *> edits = page->findChildren<QDateTimeEdit *>();
    QCOMPARE(edits.size(), 2);
    for (QDateTimeEdit *edit : edits) {
        // The size hint follows the font, so this comparison holds at any size; the fixed 145
        // pixels below are a floor besides it.
        QVERIFY2(edit->width() >= edit->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 px for a time that needs %2").arg(edit->width()).arg(edit->sizeHint().width())));
        QVERIFY(edit->width() >= 145);
    }
}

TAVREX_TEST_MAIN(tst_VisitorRecords)
#include "tst_visitorrecords.moc"
