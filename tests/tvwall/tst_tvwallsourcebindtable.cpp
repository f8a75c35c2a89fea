// The source table of the selected TV-wall window: one row per bound source,
// at most 16, cleared when the TV walls change.

#include "CoreOpsFixture.h"
#include "DecoderWndBindInfo.h"
#include "TvWallSourceBindTable.h"
#include "TestMain.h"

#include <QHeaderView>
#include <QtTest>

#include <cstring>
#include <memory>

// Hands window blocks to the source table and reads back its cells, the block it keeps and its
// column widths. The fixture starts before the first test and stops after the last, so the tests
// share it, while each one builds its own table. A wall change is played by emitting the signal of
// the shared CCommon instance, with no direct call on the table.
class tst_TvWallSourceBindTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.start(); }
    void cleanupTestCase() { f.stop(); }
    void rows_data();
    void rows();
    void nullKeepsTheLastWindowAndWallChangesClear();
    void columnWidthsFollowTheTable();

private:
    CoreOpsFixture f;
};

// The expected row count is the source count held between 0 and 16: 3 stays 3, 40 becomes 16 and
// -2 becomes 0.
void tst_TvWallSourceBindTable::rows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("count past the list shows 16") << 40 << 16;
    QTest::newRow("negative count") << -2 << 0;
}

void tst_TvWallSourceBindTable::rows()
{
    QFETCH(int, count);
    QFETCH(int, rows);
    auto bind = std::make_unique<DecoderWndBindInfo>();
    std::memset(static_cast<void *>(bind.get()), 0, sizeof *bind);
    bind->nWindowNo = 7;
    bind->nSourceCount = count;
    // Every slot is filled whatever the count, so a table of three rows shows that the count, not
    // the content, limits it.
    for (int i = 0; i < DecoderWndBindInfo::kMaxSources; ++i) {
        std::strcpy(bind->sources[i].szAddress, "127.0.0.64");
        bind->sources[i].nChannel = i;
        bind->sources[i].nDwellSecs = 20 + i;
        bind->sources[i].nStreamType = i % 3;
    }
    TvWallSourceBindTable table;
    table.setBindData(bind.get());
    QCOMPARE(table.rowCount(), rows);
    // The block is kept even when the count yields no rows.
    QCOMPARE(table.bindData().nWindowNo, 7);
    // The cells checked below are in the row with index 2, which exists only from three rows up.
    if (rows < 3)
        return;
    // For index 2 the row number is 3, channel 2 is shown 1-based as 3, the dwell time is 20 + 2 =
    // 22, and stream type 2 % 3 = 2 reads Sub.
    const QStringList row2{QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("127.0.0.64:3"),
                           QStringLiteral("22"), QStringLiteral("Sub"), QString()};
    for (int c = 0; c < row2.size(); ++c) {
        QCOMPARE(table.item(2, c)->text(), row2.at(c));
        QCOMPARE(table.item(2, c)->textAlignment(), int(Qt::AlignCenter));
    }
    // Types 0 and 1 read Main and Sub, so with the row above both 1 and 2 are shown as Sub.
    QCOMPARE(table.item(0, 4)->text(), QStringLiteral("Main"));
    QCOMPARE(table.item(1, 4)->text(), QStringLiteral("Sub"));
}

void tst_TvWallSourceBindTable::nullKeepsTheLastWindowAndWallChangesClear()
{
    auto bind = std::make_unique<DecoderWndBindInfo>();
    std::memset(static_cast<void *>(bind.get()), 0, sizeof *bind);
    bind->nWindowNo = 2;
    bind->nSourceCount = 1;
    std::strcpy(bind->sources[0].szAddress, "127.0.0.65");
    TvWallSourceBindTable table;
    table.setBindData(bind.get());
    table.setBindData(nullptr);
    QCOMPARE(table.rowCount(), 1);
    // The channel was left at 0 by the zero fill and appears as 1.
    QCOMPARE(table.item(0, 2)->text(), QStringLiteral("127.0.0.65:1"));
    // The results are read straight after the emit, with no event loop in between, so the table
    // has to clear its rows and its kept block during the emit itself.
    emit CCommon::instance()->signalTvWallEnable();
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.bindData().nWindowNo, 0);
}

void tst_TvWallSourceBindTable::columnWidthsFollowTheTable()
{
    TvWallSourceBindTable table;
    QCOMPARE(table.columnCount(), 6);
    QCOMPARE(table.horizontalHeaderItem(5)->text(), QStringLiteral("Operate"));
    // The widths below are those expected at 620 pixels, so the size is set before the table is
    // shown.
    table.resize(620, 122);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(table.columnWidth(0), 50);
    QCOMPARE(table.columnWidth(2), 100);
    QCOMPARE(table.columnWidth(4), 50);
    QVERIFY(table.verticalHeader()->isHidden());
}

TAVREX_TEST_MAIN(tst_TvWallSourceBindTable)
#include "tst_tvwallsourcebindtable.moc"
