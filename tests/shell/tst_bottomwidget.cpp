// The alarm status bar: alarms counted by plan level as the hub hands them
// out, the level statistics of the alarm store, and the hub's two switches
// kept in step on every bar.
#include "AlarmSubscribeManage.h"
#include "BottomWidget.h"
#include "CCommon.h"
#include "CoreText.h"
#include "EventPlanManage.h"
#include "GlobalDataCenter.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Types the subscription service always lets through, and the plan level the
// test's engine gives each; 153 matches no plan.
const QHash<int, int> kLevels = {{20, 0}, {21, 1}, {23, 2}, {155, 7}};

struct LookupCall
{
    int alarmType;
    int deviceId;
    int channel;
};

// An alarm as the logic module reports it; the message callback files it for
// the hub.
void raiseAlarm(int alarmType, const QString &devId, int channel = 1)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = alarmType;
    rec.nArg4 = channel - 1;
    writeFieldText(rec.szText1, devId);
    writeFieldText(rec.szText2, QStringLiteral("2026-01-05 10:00:00"));
    CCommon::onLogicMdlMessage(&rec, nullptr);
}

// One second of the hub.
// One turn of the hub, and the turn after it, in which the bars show what
// they counted.
void hubTick()
{
    QMetaObject::invokeMethod(MessageCenter::instance(), "onSlotDispatchAlarmMessage", Qt::DirectConnection);
    QCoreApplication::processEvents();
}

QString text(BottomWidget &bar, const char *name)
{
    return bar.findChild<QPushButton *>(QLatin1String(name))->text();
}

QList<int> counts(const BottomWidget &bar)
{
    return {bar.totalCount(), bar.alarmCount(), bar.importantCount(), bar.normalCount(), bar.noticeCount()};
}

} // namespace

class tst_BottomWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void countsAlarmsFromTheHubByLevel();
    void levelStatistics_data();
    void levelStatistics();
    void switchesStayInStepOnEveryBar();
    void countersEmitTheirSignals();
    void pauseRefreshInTheEventCentreForm();
    void everyBarTellsWhenAlarmsAreNotStored();
    void barsLeaveTheHubSafely();
    void countersFitTheirText_data();
    void countersFitTheirText();

private:
    std::unique_ptr<TempWorkDir> m_dir;
    QList<LookupCall> m_lookups;
};

void tst_BottomWidget::initTestCase()
{
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
}

void tst_BottomWidget::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    m_lookups.clear();
    BottomWidget::setPlanLevelLookup([this](int type, int device, int channel) {
        m_lookups.append({type, device, channel});
        return kLevels.value(type, -1);
    });
    CCommon::instance();
    GlobalDataCenter::instance();
}

void tst_BottomWidget::cleanup()
{
    BottomWidget::setPlanLevelLookup({});
    MessageCenter::release();
    CCommon::release();
    GlobalDataCenter::release();
    Theme::release();
    m_dir.reset();
}

void tst_BottomWidget::countsAlarmsFromTheHubByLevel()
{
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff));
    BottomWidget home;
    BottomWidget live;
    // Level 1 receivers get alarms with Pop Link off too.
    MessageCenter::instance()->setPopupStatus(false);

    QCOMPARE(text(home, "totalButton"), QStringLiteral("Total: 0"));
    QCOMPARE(text(home, "noticeButton"), QStringLiteral("Notice: 0"));
    QCOMPARE(text(home, "userButton"), QStringLiteral("Current User: admin"));
    QCOMPARE(home.height(), 58);

    raiseAlarm(20, QStringLiteral("7"), 3);
    raiseAlarm(21, QStringLiteral("7"));
    raiseAlarm(21, QStringLiteral("8"));
    raiseAlarm(23, QStringLiteral("9"));
    raiseAlarm(153, QStringLiteral("9")); // no plan: Notice
    raiseAlarm(155, QStringLiteral("9")); // an unknown level: Notice
    hubTick();

    for (BottomWidget *bar : {&home, &live}) {
        QCOMPARE(counts(*bar), (QList<int>{6, 1, 2, 1, 2}));
        QCOMPARE(text(*bar, "totalButton"), QStringLiteral("Total: 6"));
        QCOMPARE(text(*bar, "alarmButton"), QStringLiteral("Alarm: 1"));
        QCOMPARE(text(*bar, "importantButton"), QStringLiteral("Important: 2"));
        QCOMPARE(text(*bar, "normalButton"), QStringLiteral("Normal: 1"));
        QCOMPARE(text(*bar, "noticeButton"), QStringLiteral("Notice: 2"));
    }
    QCOMPARE(m_lookups.size(), 12);
    QCOMPARE(m_lookups[0].alarmType, 20);
    QCOMPARE(m_lookups[0].deviceId, 7);
    QCOMPARE(m_lookups[0].channel, 3);

    // No ceiling; a retranslation shows the counts as a count change does.
    for (int i = 0; i < 3; ++i)
        raiseAlarm(20, QStringLiteral("7"));
    hubTick();
    QCOMPARE(home.alarmCount(), 4);
    home.translateLanguage();
    QCOMPARE(text(home, "alarmButton"), QStringLiteral("Alarm: 4"));
    QCOMPARE(text(home, "totalButton"), QStringLiteral("Total: 9"));
}

// The alarm store's level changes: 4 Alarm, 3 Important, 2 Normal, 1 Notice,
// floored at 0; the total is always the sum, so it can part from the number
// of alarms the hub handed out.
void tst_BottomWidget::levelStatistics_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("change");
    QTest::addColumn<QList<int>>("after"); // total, alarm, important, normal, notice

    // Start: one Alarm, one Normal and two Notices from the hub.
    QTest::newRow("alarm up") << 4 << 3 << QList<int>{7, 4, 0, 1, 2};
    QTest::newRow("important up") << 3 << 1 << QList<int>{5, 1, 1, 1, 2};
    QTest::newRow("normal down") << 2 << -1 << QList<int>{3, 1, 0, 0, 2};
    QTest::newRow("normal below zero") << 2 << -5 << QList<int>{3, 1, 0, 0, 2};
    QTest::newRow("important from zero down") << 3 << -1 << QList<int>{4, 1, 0, 1, 2};
    QTest::newRow("notice down") << 1 << -1 << QList<int>{3, 1, 0, 1, 1};
    QTest::newRow("unknown level recounts only") << 0 << 5 << QList<int>{4, 1, 0, 1, 2};
}

void tst_BottomWidget::levelStatistics()
{
    QFETCH(int, level);
    QFETCH(int, change);
    QFETCH(QList<int>, after);
    BottomWidget bar;
    raiseAlarm(20, QStringLiteral("1"));
    raiseAlarm(23, QStringLiteral("1"));
    raiseAlarm(153, QStringLiteral("1"));
    raiseAlarm(153, QStringLiteral("2"));
    hubTick();
    QCOMPARE(counts(bar), (QList<int>{4, 1, 0, 1, 2}));

    emit CCommon::instance()->signalUpdateLevelStatistic(level, change);
    QCOMPARE(counts(bar), after);
    QCOMPARE(text(bar, "totalButton"), QStringLiteral("Total: %1").arg(after[0]));
}

// A switch flipped on one bar flips the hub once and shows on every bar,
// also on a bar whose Pop Link is hidden.
void tst_BottomWidget::switchesStayInStepOnEveryBar()
{
    MessageCenter *hub = MessageCenter::instance();
    QVERIFY(hub->popupStatus());
    QVERIFY(!hub->soundStatus());
    BottomWidget home;
    BottomWidget live;
    BottomWidget events;
    events.setPopLinkHidden(true);
    const QList<BottomWidget *> bars = {&home, &live, &events};
    auto soundIcons = [&bars] {
        QStringList icons;
        for (BottomWidget *bar : bars) {
            const QString style = bar->findChild<QPushButton *>(QStringLiteral("soundButton"))->styleSheet();
            icons << (style.contains(QLatin1String("close-sound")) ? "off" : "on");
        }
        return icons;
    };
    auto popLinks = [&bars] {
        QList<bool> checked;
        for (BottomWidget *bar : bars)
            checked << bar->findChild<QCheckBox *>(QStringLiteral("popLinkBox"))->isChecked();
        return checked;
    };
    QCOMPARE(soundIcons(), (QStringList{"off", "off", "off"}));
    QCOMPARE(popLinks(), (QList<bool>{true, true, true}));

    QSignalSpy shutSound(&home, &BottomWidget::onClickedShutSound);
    home.findChild<QPushButton *>(QStringLiteral("soundButton"))->click();
    QVERIFY(hub->soundStatus());
    QCOMPARE(shutSound.count(), 1);
    QCOMPARE(soundIcons(), (QStringList{"on", "on", "on"}));
    live.findChild<QPushButton *>(QStringLiteral("soundButton"))->click();
    QVERIFY(!hub->soundStatus());
    QCOMPARE(soundIcons(), (QStringList{"off", "off", "off"}));

    QSignalSpy shutPopup(&live, &BottomWidget::onClickedShutPopup);
    home.findChild<QCheckBox *>(QStringLiteral("popLinkBox"))->setChecked(false);
    QVERIFY(!hub->popupStatus());
    QCOMPARE(popLinks(), (QList<bool>{false, false, false}));
    QCOMPARE(shutPopup.count(), 1);
    events.findChild<QCheckBox *>(QStringLiteral("popLinkBox"))->setChecked(true);
    QVERIFY(hub->popupStatus());
    QCOMPARE(popLinks(), (QList<bool>{true, true, true}));

    // A bar built later starts from the hub's switches.
    hub->setPopupStatus(false);
    hub->setSoundStatus(true);
    BottomWidget late;
    QVERIFY(!late.findChild<QCheckBox *>(QStringLiteral("popLinkBox"))->isChecked());
    QVERIFY(!late.findChild<QPushButton *>(QStringLiteral("soundButton"))->styleSheet().contains("close-sound"));
}

void tst_BottomWidget::countersEmitTheirSignals()
{
    BottomWidget bar;
    const QList<QPair<const char *, void (BottomWidget::*)()>> buttons = {
        {"totalButton", &BottomWidget::onClickedTotal},
        {"alarmButton", &BottomWidget::onClickedAlarm},
        {"importantButton", &BottomWidget::onClickedImportant},
        {"normalButton", &BottomWidget::onClickedNormal},
        {"noticeButton", &BottomWidget::onClickedNotice},
    };
    QList<QSignalSpy *> spies;
    for (const auto &button : buttons)
        spies << new QSignalSpy(&bar, button.second);
    for (int i = 0; i < buttons.size(); ++i) {
        bar.findChild<QPushButton *>(QLatin1String(buttons[i].first))->click();
        for (int j = 0; j < spies.size(); ++j)
            QCOMPARE(spies[j]->count(), j <= i ? 1 : 0);
    }
    qDeleteAll(spies);

    auto *pause = bar.findChild<QPushButton *>(QStringLiteral("pauseButton"));
    QVERIFY(!pause->isEnabled());
    bar.setPaused(true);
    QVERIFY(pause->styleSheet().contains(QLatin1String("#53595d")));
    bar.setPaused(false);
    QVERIFY(pause->styleSheet().contains(QLatin1String("#404448")));
}

// The event centre's form of the bar: Pause refresh shows in place of Pop
// Link and can be clicked; the other pages' bars have Pop Link only.
void tst_BottomWidget::pauseRefreshInTheEventCentreForm()
{
    BottomWidget plain;
    BottomWidget events;
    events.setPopLinkHidden(true);
    plain.show();
    events.show();
    QVERIFY(!plain.pauseButton()->isVisible());
    QVERIFY(plain.findChild<QCheckBox *>(QStringLiteral("popLinkBox"))->isVisible());
    QVERIFY(events.pauseButton()->isVisible());
    QVERIFY(events.pauseButton()->isEnabled());
    QVERIFY(!events.findChild<QCheckBox *>(QStringLiteral("popLinkBox"))->isVisible());
    QSignalSpy pauses(&events, &BottomWidget::onClickedPauseRefresh);
    QTest::mouseClick(events.pauseButton(), Qt::LeftButton);
    QCOMPARE(pauses.count(), 1);
}

// While alarms cannot be stored every bar says so, plain text; a bar built
// meanwhile says it from the start.
void tst_BottomWidget::everyBarTellsWhenAlarmsAreNotStored()
{
    BottomWidget first;
    first.show();
    QVERIFY(!first.storeNoticeLabel()->isVisible());
    const QString notice = QStringLiteral("Alarms cannot be stored: <b>3</b> alarm(s) held in memory only");
    MessageCenter::instance()->setStoreNotice(notice);
    BottomWidget second;
    second.show();
    for (BottomWidget *bar : {&first, &second}) {
        QVERIFY(bar->storeNoticeLabel()->isVisible());
        QCOMPARE(bar->storeNoticeLabel()->text(), notice);
        QCOMPARE(bar->storeNoticeLabel()->textFormat(), Qt::PlainText);
    }
    MessageCenter::instance()->setStoreNotice(QString());
    QVERIFY(!first.storeNoticeLabel()->isVisible());
    QVERIFY(!second.storeNoticeLabel()->isVisible());
}

// A page that closes takes its bar out of the hub; a hub released first is
// not touched by the bars that outlive it.
void tst_BottomWidget::barsLeaveTheHubSafely()
{
    auto *closed = new BottomWidget;
    BottomWidget kept;
    delete closed;
    raiseAlarm(20, QStringLiteral("3"));
    hubTick();
    QCOMPARE(kept.totalCount(), 1);

    auto *outliving = new BottomWidget;
    MessageCenter::release();
    delete outliving;
    raiseAlarm(20, QStringLiteral("3"));
    hubTick(); // a new hub, without the bars of the old one
    QCOMPARE(kept.totalCount(), 1);
}

// "Important: 0" ran past the end of its 104-pixel button in the bar's
// font, and larger counts run further: every counter is as wide as its
// word and count need, and never narrower than 104.
void tst_BottomWidget::countersFitTheirText_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("button");
    QTest::newRow("Important: 0 at the start") << 0 << 0 << "importantButton";
    QTest::newRow("Important:123456") << 3 << 123456 << "importantButton";
    QTest::newRow("Notice:99999999") << 1 << 99999999 << "noticeButton";
}

void tst_BottomWidget::countersFitTheirText()
{
    QFETCH(int, level);
    QFETCH(int, count);
    QFETCH(QString, button);
    BottomWidget bar;
    if (level > 0)
        bar.onSlotLevelStatisticUpdate(level, count);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    for (const char *name : {"totalButton", "alarmButton", "importantButton", "normalButton", "noticeButton"}) {
        auto *counter = bar.findChild<QPushButton *>(QLatin1String(name));
        const int needed = counter->fontMetrics().horizontalAdvance(counter->text());
        QVERIFY2(counter->width() >= needed + 20, qPrintable(QStringLiteral("%1 \"%2\": %3 for %4")
                                                             .arg(QLatin1String(name), counter->text())
                                                             .arg(counter->width())
                                                             .arg(needed)));
        QVERIFY(counter->width() >= 104);
        QCOMPARE(counter->height(), 26);
    }
    QVERIFY(text(bar, qPrintable(button)).contains(QString::number(count)));
}

TAVREX_TEST_MAIN(tst_BottomWidget)
#include "tst_bottomwidget.moc"
