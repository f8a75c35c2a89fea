// The record search condition the search panels hand to the playback page
// inside a QVariant.

#include "RecordSearchCond.h"
#include "TestMain.h"

#include <QDateTime>
#include <QVariant>
#include <QtTest>

#include <cstring>

// One test pins the values a fresh condition starts with, the other that a trip through QVariant
// gives an independent copy.
class tst_RecordSearchCond : public QObject
{
    Q_OBJECT
private slots:
    void newConditionSearchesNothing();
    void copiesTravelWithTheirChannelsAndCard();
};

void tst_RecordSearchCond::newConditionSearchesNothing()
{
    const RecordSearchCond cond;
    QVERIFY(cond.channelList.isEmpty());
    QCOMPARE(QDateTime::fromSecsSinceEpoch(cond.tmStart, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
             QStringLiteral("1970-01-01 00:00:00"));
    // Start and end are equal, so the fresh condition spans no time.
    QCOMPARE(cond.tmEnd, cond.tmStart);
    for (int v : {cond.nSearchMode, cond.nWindow, cond.nDevId, cond.nChannel, cond.nReserved1,
                  cond.nSearchKind, cond.nReserved3, cond.nEventType, cond.nAmount, cond.nRuleIndex})
        QCOMPARE(v, 0);
    // The full array is compared and not just the text up to the terminator, so stray bytes behind
    // an empty string would fail too.
    QCOMPARE(QByteArray(cond.szCardNo, sizeof cond.szCardNo), QByteArray(sizeof cond.szCardNo, '\0'));
}

void tst_RecordSearchCond::copiesTravelWithTheirChannelsAndCard()
{
    RecordSearchCond cond;
    ChannelDBInfo a;
    a.myDevice = 3;
    a.waynum = 2;
    a.name = QStringLiteral("Gate");
    // The two channels differ only in waynum, so that field shows whether the order in the list
    // survives.
    ChannelDBInfo b = a;
    b.waynum = 5;
    cond.channelList = {a, b};
    cond.tmStart = 1709280000;
    // 3600 seconds after the start, a span of one hour.
    cond.tmEnd = 1709283600;
    cond.nReserved1 = 1;
    cond.nEventType = 3;
    qstrncpy(cond.szCardNo, "6222 0000 1111", sizeof cond.szCardNo);
    cond.nAmount = 500;

    // fromValue stores a copy, so the changes made to cond further down must not reach it.
    const QVariant carried = QVariant::fromValue(cond);
    QCOMPARE(QByteArray(carried.typeName()), QByteArray("RecordSearchCond"));
    const RecordSearchCond copy = carried.value<RecordSearchCond>();
    QCOMPARE(copy.channelList.size(), 2);
    QCOMPARE(copy.channelList.at(1).waynum, 5);
    QCOMPARE(copy.channelList.at(0).name, QStringLiteral("Gate"));
    QCOMPARE(QByteArray(copy.szCardNo), QByteArray("6222 0000 1111"));
    QCOMPARE(copy.nAmount, 500);
    QCOMPARE(copy.tmEnd, 1709283600);
    // The copy is its own: changing the original leaves it alone.
    cond.channelList.clear();
    // Cutting the original's text at its first byte would empty the copy as well if the two shared
    // the array.
    cond.szCardNo[0] = '\0';
    QCOMPARE(copy.channelList.size(), 2);
    QCOMPARE(copy.szCardNo[0], '6');
}

TAVREX_TEST_MAIN(tst_RecordSearchCond)
#include "tst_recordsearchcond.moc"
