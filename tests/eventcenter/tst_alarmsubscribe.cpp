#include "AlarmSubscribeManage.h"
#include "EventPlanManage.h"

#include <QtTest>

namespace {
AlarmParameterDBInfo activeAt(int alarmType, int day, int quarter)
{
    AlarmParameterDBInfo p;
    p.alarmType = alarmType;
    p.schedule[(day - 1) * 96 + quarter] = char(AlarmParameterDBInfo::kActive);
    return p;
}
} // namespace

class tst_AlarmSubscribe : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void categories_data();
    void categories();
    void subscriptionTest_data();
    void subscriptionTest();
    void removeDeviceDropsItsSubscriptions();
};

void tst_AlarmSubscribe::init()
{
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    manage->setWeekdayProvider([]() { return 3; }); // Wednesday

    AlarmSubscribeDBInfo channel;
    channel.deviceId = 7;
    channel.way = 3;
    channel.type = 1;
    channel.state = 1;
    channel.parameters.insert(2, activeAt(2, 3, 40));      // video loss, 10:00-10:15
    channel.parameters.insert(100, activeAt(100, 3, 40));  // a whole category
    manage->saveSubscribe(1, channel);

    AlarmSubscribeDBInfo input;
    input.deviceId = 7;
    input.way = 3;
    input.type = 2;
    input.state = 1;
    input.parameters.insert(5, activeAt(5, 3, 41));
    manage->saveSubscribe(1, input);

    AlarmSubscribeDBInfo off = channel;
    off.deviceId = 8;
    off.state = 0;
    manage->saveSubscribe(2, off);
}

void tst_AlarmSubscribe::cleanup()
{
    AlarmSubscribeManage::release();
}

void tst_AlarmSubscribe::categories_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("category");
    const int table[][2] = {{0, 0}, {1, 0}, {2, 1}, {49, 1}, {50, 0}, {51, 50}, {75, 0}, {76, 75},
                            {100, 0}, {149, 100}, {150, 0}, {153, 150}, {181, 180}, {205, 200},
                            {206, 0}, {-3, 0}};
    for (const auto &r : table)
        QTest::newRow(qPrintable(QString("type %1").arg(r[0]))) << r[0] << r[1];
}

void tst_AlarmSubscribe::categories()
{
    QFETCH(int, type);
    QFETCH(int, category);
    QCOMPARE(EventPlanManage::alarmCategory(unsigned(type)), category);
}

void tst_AlarmSubscribe::subscriptionTest_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("passes");

    const QString inSlot = QStringLiteral("2026-12-14 10:05:00");
    QTest::newRow("device offline always passes") << 99 << 1 << 22 << inSlot << true;
    QTest::newRow("face match always passes") << 99 << 1 << 153 << inSlot << true;
    QTest::newRow("unsubscribed video loss dropped") << 99 << 1 << 2 << inSlot << false;
    QTest::newRow("exact type in its quarter") << 7 << 3 << 2 << inSlot << true;
    QTest::newRow("exact type outside its quarter") << 7 << 3 << 2 << "2026-12-14 10:15:00" << false;
    QTest::newRow("category entry passes its types") << 7 << 3 << 120 << inSlot << true;
    QTest::newRow("category code itself") << 7 << 3 << 100 << inSlot << true;
    QTest::newRow("other category dropped") << 7 << 3 << 60 << inSlot << false;
    QTest::newRow("input alarm needs the input subscription") << 7 << 3 << 5 << "2026-12-14 10:16:00" << true;
    QTest::newRow("input alarm not passed by the channel") << 7 << 3 << 5 << inSlot << false;
    QTest::newRow("switched-off subscription") << 8 << 3 << 2 << inSlot << false;
    QTest::newRow("unreadable time is midnight") << 7 << 3 << 2 << "garbage" << false;
}

void tst_AlarmSubscribe::subscriptionTest()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, alarmType);
    QFETCH(QString, time);
    QFETCH(bool, passes);
    QCOMPARE(AlarmSubscribeManage::instance()->isAlarmSubscribed(device, channel, alarmType, time), passes);
}

void tst_AlarmSubscribe::removeDeviceDropsItsSubscriptions()
{
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    QCOMPARE(manage->subscribeState(1, 7, 3, 1), 1);
    manage->removeDevice(7);
    QCOMPARE(manage->subscribeState(1, 7, 3, 1), -1);
    QVERIFY(!manage->isAlarmSubscribed(7, 3, 2, QStringLiteral("2026-12-14 10:05:00")));
    QCOMPARE(manage->subscribeState(2, 8, 3, 1), 0);
}

QTEST_MAIN(tst_AlarmSubscribe)
#include "tst_alarmsubscribe.moc"
