// The device record search panel, driven through its widgets: channels
// checked in the organisation tree or a view of the view tree, a checked
// time span, the advanced conditions, Cut and Down with their right, the
// calendar pop-up, and the download manager it hosts.

#include "ContentTitleWidget.h"
#include "DeviceTree.h"
#include "DeviceVideoWidget.h"
#include "DownloadDetailWidget.h"
#include "DownloadFinishedWidget.h"
#include "DownloadFixture.h"
#include "HCalendarWidget.h"
#include "LogicMdlCode.h"
#include "MessageBoxRecorder.h"
#include "PushButton.h"
#include "RecordSearchCond.h"
#include "SqlLogDatabase.h"
#include "Theme.h"
#include "VideoDownloadWidget.h"
#include "ViewWidget.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <cstdint>
#include <limits>
#include <memory>

namespace {

// With the recorder's 24 channels this makes 40 to check, enough for the 36-channel search that
// passes and the 37-channel one that is refused.
constexpr int kYard = 30;       // a second device of 16 channels, in group 2
constexpr int kViewId = 7;
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// On its indicator: a radio button takes clicks on its indicator and text only.
void clickRadio(QRadioButton *radio)
{
    // A click without a point goes to the centre of the widget, which can lie to the right of a
    // short caption and miss the button. Six pixels from the left edge at half height lands on the
    // indicator.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
}

} // namespace

// Each check works on a panel built for it alone: Qt Test calls init() and cleanup() around every
// function and every data row, so widget state cannot leak from one to the next. The device
// tables, the log store, the signed-in user and Theme are set up once and outlive the panel, so a
// function that changes one of those has to put it back or rely on init(). Most checks set the
// widgets, click a button, then compare the emitted signals and the recorded message boxes.
class tst_DeviceVideoWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsWithTodayAndTheOrganisationTree();
    void channelSearch_data();
    void channelSearch();
    void conditionCarriesChannelsTimesAndEvent();
    void advancedConditions_data();
    void advancedConditions();
    void clearAndResetRestoreTheRule();
    void viewSearch_data();
    void viewSearch();
    void cutAndDownNeedTheRight();
    void downShowsAndHidesTheManager();
    void downWithNothingCutSaysWhatToDo_data();
    void downWithNothingCutSaysWhatToDo();
    void calendarEditsTheTimes();
    void timesPast2037AreRefused();
    void resetPanelReturnsToItsStart();
    void tasksReachTheManager();

private:
    void checkChannels(int count);
    void setSpan(const QDateTime &start, const QDateTime &end);

    // Started once for the whole class and stopped after the last function. m_panel uses its
    // devices and log store, so the panel must be gone before d.stop().
    DownloadFixture d;
    std::unique_ptr<DeviceVideoWidget> m_panel;
};

// The fixture has to start first, as it brings up the device tables that the yard is added to. Its
// loginAll() runs inside d.start(), before the yard is in the tables. The one view made here is
// what viewSearch and resetPanelReturnsToItsStart pick as top-level item 0.
void tst_DeviceVideoWidget::initTestCase()
{
    d.start();
    DeviceDBInfo yard = DevicesFixture::device(kYard, QStringLiteral("Yard"), 1, 16, 0);
    yard.myGroup = 2;
    DevicesFixture::add(yard);
    PlanViewDBInfo view;
    view.id = kViewId;
    view.planviewId = kViewId;
    view.name = QStringLiteral("Gate");
    view.wndNum = 4;
    view.switchValue = 0;
    CCommon::instance()->AddPlanView(view);
}

void tst_DeviceVideoWidget::cleanupTestCase()
{
    // downShowsAndHidesTheManager points Theme at a local window. A failed check there returns
    // before its own reset, so the pointer is cleared here again before the fixture goes down.
    Theme::instance()->setMainWindow(nullptr);
    d.stop();
}

void tst_DeviceVideoWidget::init()
{
    // cutAndDownNeedTheRight leaves a guest with few rights signed in; this gives the next
    // function the operator with all rights again.
    QVERIFY(DownloadFixture::signIn());
    m_panel = std::make_unique<DeviceVideoWidget>();
    m_panel->resize(260, 900);
    m_panel->show();
    // Many checks ask isVisible(), which is true only when the parents are shown as well, so the
    // panel has to be on screen before a test body runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void tst_DeviceVideoWidget::cleanup()
{
    m_panel.reset();
}

// Checks the first count channels over both devices, numbering from 1 on each. For count 37 the
// last i is 36, which gives yard channel 36 + 1 - 24 = 13. Counts above 40 would name yard
// channels that do not exist.
void tst_DeviceVideoWidget::checkChannels(int count)
{
    // The recorder's 24 channels first, then the yard's.
    for (int i = 0; i < count; ++i) {
        const bool recorder = i < DownloadFixture::kChannels;
        m_panel->orgTree()->setChannelChecked(recorder ? DownloadFixture::kRecorder : kYard,
                                              recorder ? i + 1 : i + 1 - DownloadFixture::kChannels, 1, true);
    }
}

// Sets the edits directly and checks nothing, so a test can also enter an end at or before the
// start and leave the refusal to the search.
void tst_DeviceVideoWidget::setSpan(const QDateTime &start, const QDateTime &end)
{
    m_panel->startEdit()->setDateTime(start);
    m_panel->endEdit()->setDateTime(end);
}

void tst_DeviceVideoWidget::startsWithTodayAndTheOrganisationTree()
{
    // The fixture's clock stands at 1710000000, which is 16:00 UTC on 9 March 2024. The date is
    // taken in local time because that instant is already 10 March in UTC+9, for example. Matching
    // it shows that the panel takes today from the test clock and not from the system's.
    const QDate today = QDateTime::fromSecsSinceEpoch(DownloadFixture::now()).date();
    QCOMPARE(m_panel->startEdit()->dateTime(), QDateTime(today, QTime(0, 0, 0)));
    QCOMPARE(m_panel->endEdit()->dateTime(), QDateTime(today, QTime(23, 59, 59)));
    QCOMPARE(m_panel->startEdit()->displayFormat(), kFormat);
    QCOMPARE(m_panel->treeMode(), 0);
    QVERIFY(m_panel->orgTree()->isVisible());
    QVERIFY(!m_panel->viewTree()->isVisible());
    QCOMPARE(m_panel->orgTree()->showType(), DeviceTreeShow::GroupsWithVideo);
    QVERIFY(m_panel->advancedBlock()->isVisible());
    QVERIFY(m_panel->eventRadio()->isChecked());
    // The amount edit is hidden, yet its text still goes into a search, as advancedConditions
    // shows.
    QVERIFY(!m_panel->amountEdit()->isVisible());
    QVERIFY(!m_panel->intelligentRadio()->isVisible());
    QVERIFY(!m_panel->calendar()->isVisible());
    QVERIFY(!m_panel->downloadManager()->isVisible());

    // Opening the view tree closes the organisation tree, and back.
    m_panel->orgTitle()->toggleButtonClicked();
    QCOMPARE(m_panel->treeMode(), 1);
    QVERIFY(m_panel->viewTree()->isVisible());
    QVERIFY(!m_panel->orgTree()->isVisible());
    m_panel->viewTitle()->toggleButtonClicked();
    QCOMPARE(m_panel->treeMode(), 0);
    QVERIFY(m_panel->orgTree()->isVisible());
}

// A channel search needs 1 to 36 channels and an end after the start; unlike
// a view search its span has no limit.
void tst_DeviceVideoWidget::channelSearch_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("spanSecs");
    QTest::addColumn<QString>("message");   // empty: searched

    // Each refused row breaks one rule only: here the span of an hour is valid, so the message can
    // come only from the missing channel.
    QTest::newRow("no channel") << 0 << 3600 << "Select channel,please!";
    QTest::newRow("one channel") << 1 << 3600 << "";
    QTest::newRow("36 channels") << 36 << 3600 << "";
    QTest::newRow("37 channels") << 37 << 3600 << "Unsupport great than 36 channels!";
    QTest::newRow("end at the start") << 1 << 0 << "End time must be greater than start time!";
    QTest::newRow("end before the start") << 1 << -60 << "End time must be greater than start time!";
    QTest::newRow("10 calendar days") << 2 << 10 * 86400 << "";
    QTest::newRow("1st to the 20th of a month") << 2 << 19 * 86400 + 3600 << "";
    // 3652 days from 1 March 2024 end on 1 March 2034, still inside the 32-bit time fields. The
    // span is 315532800 seconds, which fits the int column.
    QTest::newRow("ten years") << 2 << 3652 * 86400 << "";
}

// Clicks Search once per row. An empty message means the search must go out with as many channels
// as were checked; otherwise that one message must appear and no search signal may follow.
void tst_DeviceVideoWidget::channelSearch()
{
    QFETCH(int, channels);
    QFETCH(int, spanSecs);
    QFETCH(QString, message);

    checkChannels(channels);
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0, 0));
    setSpan(start, start.addSecs(spanSecs));
    QSignalSpy reset(m_panel.get(), &DeviceVideoWidget::signalResetTimelineHistory);
    QSignalSpy searched(m_panel.get(), &DeviceVideoWidget::onSignalSearchRecord);
    MessageBoxRecorder boxes;
    QTest::mouseClick(m_panel->searchButton(), Qt::LeftButton);
    // The time line history is reset on every press, for a refused search too, so this is checked
    // before the two outcomes part.
    QCOMPARE(reset.count(), 1);
    if (message.isEmpty()) {
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(searched.count(), 1);
        // The signal's argument is itself a QVariant holding the condition. value<QVariant>()
        // gives that variant whether or not the spy wrapped it again, and the second value() takes
        // the condition out.
        const auto cond = searched.first().first().value<QVariant>().value<RecordSearchCond>();
        QCOMPARE(cond.channelList.size(), channels);
        return;
    }
    QCOMPARE(boxes.texts, QStringList{message});
    QCOMPARE(searched.count(), 0);
    // Nothing the operator set is changed.
    QCOMPARE(m_panel->startEdit()->dateTime(), start);
}

// Calls buildSearchCond() directly instead of clicking, so its return value can be checked: 0
// means the condition was built and placed in out.
void tst_DeviceVideoWidget::conditionCarriesChannelsTimesAndEvent()
{
    m_panel->orgTree()->setChannelChecked(DownloadFixture::kRecorder, 3, 1, true);
    m_panel->orgTree()->setChannelChecked(kYard, 2, 1, true);
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0, 0));
    setSpan(start, start.addSecs(5400));
    QVariant out;
    QCOMPARE(m_panel->buildSearchCond(out), 0);
    const RecordSearchCond cond = out.value<RecordSearchCond>();
    QCOMPARE(cond.nSearchMode, 0);
    QCOMPARE(cond.channelList.size(), 2);
    // One channel from each device shows that every entry keeps its own device id and channel
    // number, with the recorder's entry ahead of the yard's.
    QCOMPARE(cond.channelList.at(0).myDevice, DownloadFixture::kRecorder);
    QCOMPARE(cond.channelList.at(0).waynum, 3);
    QCOMPARE(cond.channelList.at(1).myDevice, kYard);
    QCOMPARE(cond.tmStart, int32_t(start.toSecsSinceEpoch()));
    QCOMPARE(cond.tmEnd, int32_t(start.toSecsSinceEpoch() + 5400));
    QCOMPARE(cond.nReserved1, 1);
    QCOMPARE(cond.nSearchKind, 1);
    QCOMPARE(cond.nEventType, 0);
    // The event radio is checked by default, so no card is carried and the field is an empty C
    // string.
    QCOMPARE(cond.szCardNo[0], '\0');
}

// The event type counts whichever radio is checked; the card goes with the
// ATM search only, cut to 127 bytes; an ATM search needs a card.
void tst_DeviceVideoWidget::advancedConditions_data()
{
    QTest::addColumn<bool>("atm");
    QTest::addColumn<int>("eventIndex");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // The event type is not simply the combo index: in these rows index 0 gives 0, 1 gives 1, 2
    // gives 3 and 3 gives 5. For a row with a message this column and the ones after it are not
    // compared.
    QTest::addColumn<int>("eventType");
    QTest::addColumn<QByteArray>("cardNo");
    QTest::addColumn<int>("amountValue");

    // A card is entered although the event radio is checked; the expected empty cardNo proves that
    // it is left out.
    QTest::newRow("motion detect") << false << 2 << "6222" << "" << "" << 3 << QByteArray() << 0;
    QTest::newRow("ATM, no card") << true << 0 << "" << "" << "Card can't be empty!" << 0 << QByteArray() << 0;
    // 200 digits go in and 127 come out, followed by the zero byte that ends the string.
    QTest::newRow("ATM, long card") << true << 3 << QString(200, QLatin1Char('7')) << "250" << "" << 5
                                    << QByteArray(127, '7') << 250;
    // An amount that is no number does not stop the search; it is carried as 0.
    QTest::newRow("ATM, amount not a number") << true << 1 << "6222" << "a lot" << "" << 1 << QByteArray("6222")
                                              << 0;
}

void tst_DeviceVideoWidget::advancedConditions()
{
    QFETCH(bool, atm);
    QFETCH(int, eventIndex);
    QFETCH(QString, card);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(int, eventType);
    QFETCH(QByteArray, cardNo);
    QFETCH(int, amountValue);

    checkChannels(1);
    if (atm)
        clickRadio(m_panel->atmRadio());
    // Compared with atm in both directions, so the event row also proves that the ATM radio is off
    // unless clicked.
    QVERIFY(m_panel->atmRadio()->isChecked() == atm);
    m_panel->eventCombo()->setCurrentIndex(eventIndex);
    m_panel->cardEdit()->setText(card);
    m_panel->amountEdit()->setText(amount);
    QSignalSpy searched(m_panel.get(), &DeviceVideoWidget::onSignalSearchRecord);
    MessageBoxRecorder boxes;
    QTest::mouseClick(m_panel->searchButton(), Qt::LeftButton);
    if (!message.isEmpty()) {
        QCOMPARE(boxes.texts, QStringList{message});
        QCOMPARE(searched.count(), 0);
        return;
    }
    QCOMPARE(searched.count(), 1);
    const auto cond = searched.first().first().value<QVariant>().value<RecordSearchCond>();
    QCOMPARE(cond.nEventType, eventType);
    // QByteArray reads the field up to its first zero byte, so the long-card row also shows that
    // the cut text is still terminated.
    QCOMPARE(QByteArray(cond.szCardNo), cardNo);
    QCOMPARE(cond.nAmount, amountValue);
    QCOMPARE(cond.nRuleIndex, 0);
}

void tst_DeviceVideoWidget::clearAndResetRestoreTheRule()
{
    // Both buttons run on the same panel, so each pass first changes the radio, the combo and the
    // card again; otherwise the second button would be tested on fields already at their defaults.
    for (QPushButton *button : {m_panel->clearButton(), m_panel->resetButton()}) {
        clickRadio(m_panel->atmRadio());
        QVERIFY(m_panel->atmRadio()->isChecked());
        m_panel->eventCombo()->setCurrentIndex(3);
        m_panel->cardEdit()->setText(QStringLiteral("6222"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_panel->eventRadio()->isChecked());
        QCOMPARE(m_panel->eventCombo()->currentIndex(), 0);
        QVERIFY(m_panel->cardEdit()->text().isEmpty());
    }
    // Called directly rather than through a signal, it changes nothing.
    m_panel->cardEdit()->setText(QStringLiteral("6222"));
    m_panel->onClickResetRule();
    QCOMPARE(m_panel->cardEdit()->text(), QStringLiteral("6222"));
}

// A view search needs a view and at most 10 calendar days.
void tst_DeviceVideoWidget::viewSearch_data()
{
    QTest::addColumn<bool>("selectView");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message");

    QTest::newRow("no view") << false << 1 << "Select view,please!";
    // The span runs from 1 March 23:00 to 11 March 01:00, only 9 days and 2 hours of elapsed time,
    // but 10 by the calendar.
    QTest::newRow("10 days") << true << 10 << "";
    // Ends on 12 March at 01:00, which is 10 days and 2 hours later. Counted in whole elapsed days
    // that would be 10 and pass; the refusal shows that dates are counted.
    QTest::newRow("11 days") << true << 11 << "Time between start and stop must less than 10 days!";
    QTest::newRow("end before the start") << true << -1 << "End time must be greater than start time!!";
}

// Opening the view tree switches the Search button to the view rules. A good search is then
// announced by planviewDoubleClicked with the view's text, and onSignalSearchRecord stays silent
// in every row.
void tst_DeviceVideoWidget::viewSearch()
{
    QFETCH(bool, selectView);
    QFETCH(int, days);
    QFETCH(QString, message);

    m_panel->viewTitle()->toggleButtonClicked();
    QCOMPARE(m_panel->treeMode(), 1);
    if (selectView)
        m_panel->viewTree()->setCurrentItem(m_panel->viewTree()->topLevelItem(0));
    const QDateTime start(QDate(2024, 3, 1), QTime(23, 0, 0));
    // The late start and early end keep the calendar count one above the number of whole elapsed
    // days, which tells the two ways of counting apart.
    setSpan(start, QDateTime(start.date().addDays(days), QTime(1, 0, 0)));
    QSignalSpy views(m_panel.get(), &DeviceVideoWidget::planviewDoubleClicked);
    QSignalSpy searched(m_panel.get(), &DeviceVideoWidget::onSignalSearchRecord);
    MessageBoxRecorder boxes;
    QTest::mouseClick(m_panel->searchButton(), Qt::LeftButton);
    QCOMPARE(searched.count(), 0);
    if (message.isEmpty()) {
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(views.count(), 1);
        QCOMPARE(views.first().first().toString(), QStringLiteral("0000073"));
        return;
    }
    QCOMPARE(boxes.texts, QStringList{message});
    QCOMPARE(views.count(), 0);
}

// Cut toggles its state and text; without the download right Cut and Down
// only tell the operator.
void tst_DeviceVideoWidget::cutAndDownNeedTheRight()
{
    QSignalSpy cut(m_panel.get(), &DeviceVideoWidget::onSignalCutRecord);
    QTest::mouseClick(m_panel->cutButton(), Qt::LeftButton);
    QCOMPARE(m_panel->cutButton()->text(), QStringLiteral("CutOk"));
    QTest::mouseClick(m_panel->cutButton(), Qt::LeftButton);
    QCOMPARE(m_panel->cutButton()->text(), QStringLiteral("Cut"));
    QCOMPARE(cut.count(), 2);
    QCOMPARE(cut.at(0).first().toBool(), true);
    QCOMPARE(cut.at(1).first().toBool(), false);

    // Signs in as guest with the two lowest bits only, while the panel built under the operator
    // stays open. The refusals below therefore show that the right is looked up at the click.
    QVERIFY(DownloadFixture::signIn(0x1 | 0x2));
    QSignalSpy down(m_panel.get(), &DeviceVideoWidget::onSignalDownRecord);
    MessageBoxRecorder boxes;
    QTest::mouseClick(m_panel->cutButton(), Qt::LeftButton);
    QTest::mouseClick(m_panel->downButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, (QStringList{QStringLiteral("you have not the download right!"),
                                       QStringLiteral("you have not the download right!")}));
    // Still the two signals from the permitted clicks: a refused Cut neither emits nor changes its
    // state.
    QCOMPARE(cut.count(), 2);
    QCOMPARE(down.count(), 0);
    QVERIFY(!m_panel->cutState());
    QVERIFY(!m_panel->downloadManager()->isVisible());
}

// Down shows the download manager on its first tab, centred on the main
// window; pressed again it hides it.
void tst_DeviceVideoWidget::downShowsAndHidesTheManager()
{
    QWidget main;
    main.setGeometry(100, 80, 1200, 800);
    Theme::instance()->setMainWindow(&main);
    VideoDownloadWidget *manager = m_panel->downloadManager();
    // Down shows its hint instead of this list when nothing has been cut, so a task has to be
    // waiting first.
    TaskDownInfo task = DownloadFixture::task(2, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 600, 1);
    m_panel->newDownloadTask(task);
    // Runs on every way out of the function, including the early return of a failed QCOMPARE, so
    // the task is cancelled in each case.
    const auto dropped = qScopeGuard([manager] { manager->downloadingPage()->onSlotCancelAllDownTask(); });
    // Moves to the second tab first, so that index 0 below is the work of Down and not just the
    // initial tab.
    manager->setCurrentIndex(1);
    QSignalSpy down(m_panel.get(), &DeviceVideoWidget::onSignalDownRecord);
    QTest::mouseClick(m_panel->downButton(), Qt::LeftButton);
    QVERIFY(manager->isVisible());
    QCOMPARE(manager->currentIndex(), 0);
    // The window's centre is (100 + 600, 80 + 400) = (700, 480). Taking off half the manager's
    // size, 320 and 240, puts its corner at (380, 240).
    QCOMPARE(manager->pos(), QPoint(100 + 600 - 320, 80 + 400 - 240));
    QTest::mouseClick(m_panel->downButton(), Qt::LeftButton);
    QVERIFY(!manager->isVisible());
    // The signal goes out on both presses, for hiding as well as for showing.
    QCOMPARE(down.count(), 2);
    // The window is a local, so Theme has to let go of it before it is destroyed at the end of the
    // function.
    Theme::instance()->setMainWindow(nullptr);
}

// Down with no period cut opened an empty list at 0 % without a word: it
// says how a download is made, and opens only what was downloaded before.
void tst_DeviceVideoWidget::downWithNothingCutSaysWhatToDo_data()
{
    QTest::addColumn<bool>("downloadedBefore");
    QTest::newRow("nothing downloaded before") << false;
    QTest::newRow("a download before") << true;
}

// The hint is expected in both rows. What differs is whether the manager opens: only with an
// earlier download in the log store, and then on its second tab, which lists that one row.
void tst_DeviceVideoWidget::downWithNothingCutSaysWhatToDo()
{
    QFETCH(bool, downloadedBefore);
    if (downloadedBefore) {
        DownloadDBInfo before;
        qstrncpy(before.name, "cam2_0800", sizeof before.name);
        qstrncpy(before.time, "2024-03-01 09:00:00", sizeof before.time);
        before.devid = 1;
        before.chanid = 2;
        before.pos = 100;
        QVERIFY(SqlLogDatabase::instance()->insertDownload(before));
    }
    // The log store outlives the panel, so the inserted row is removed even after a failed check;
    // otherwise later functions would find an earlier download.
    const auto clean = qScopeGuard([] { SqlLogDatabase::instance()->deleteDownloads(DownloadDBInfo()); });
    VideoDownloadWidget *manager = m_panel->downloadManager();
    MessageBoxRecorder boxes;
    QTest::mouseClick(m_panel->downButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("No period has been cut to download: press Cut, drag over the "
                                                     "period on the time line, then press Down.")});
    QCOMPARE(manager->isVisible(), downloadedBefore);
    if (downloadedBefore) {
        QCOMPARE(manager->currentIndex(), 1);
        QCOMPARE(manager->downloadedPage()->table()->rowCount(), 1);
        manager->hide();
    }
}

void tst_DeviceVideoWidget::calendarEditsTheTimes()
{
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 30, 0));
    setSpan(start, start.addSecs(3600));
    QTest::mouseClick(m_panel->endCalendarButton(), Qt::LeftButton);
    QVERIFY(m_panel->calendar()->isVisible());
    // The pop-up shows the end time; its pick goes into the end edit.
    const QDateTime picked(QDate(2024, 3, 2), QTime(6, 15, 0));
    // Emitting the signal stands in for a pick in the pop-up. The panel must send it to the edit
    // whose button opened the calendar, here the end, and close the pop-up.
    emit m_panel->calendar()->clicked(picked);
    QCOMPARE(m_panel->endEdit()->dateTime(), picked);
    QCOMPARE(m_panel->startEdit()->dateTime(), start);
    QVERIFY(!m_panel->calendar()->isVisible());

    // Makes the start edit the target of the next pick. The press at (2, 2) then lands on the
    // panel outside the pop-up and closes it without a pick.
    QTest::mouseClick(m_panel->startCalendarButton(), Qt::LeftButton);
    QVERIFY(m_panel->calendar()->isVisible());
    QTest::mousePress(m_panel.get(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(!m_panel->calendar()->isVisible());
    // Called directly rather than through a signal, it opens nothing.
    m_panel->popCalenderStart();
    QVERIFY(!m_panel->calendar()->isVisible());

    // A time past what the search's 32-bit fields hold is refused.
    MessageBoxRecorder boxes;
    // The last second an int32_t holds is 2147483647, on 19 January 2038 in UTC, so a pick in 2040
    // does not fit. The start button was the last one used, which is why the start edit is the one
    // checked for being unchanged.
    emit m_panel->calendar()->clicked(QDateTime(QDate(2040, 1, 1), QTime(0, 0)));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Time is not a valid time!")});
    QCOMPARE(m_panel->startEdit()->dateTime(), start);
}

// The edits go no further than the search's 32-bit time fields hold: the
// last such second is taken and carried whole, a step past it is not taken.
void tst_DeviceVideoWidget::timesPast2037AreRefused()
{
    const QDateTime last = QDateTime::fromSecsSinceEpoch(std::numeric_limits<int32_t>::max());
    QDateTimeEdit *edit = m_panel->endEdit();
    // Begins one second short of the limit, so the first key press proves that the limit itself
    // can be reached and the second that it cannot be passed.
    edit->setDateTime(last.addSecs(-1));
    edit->setFocus();
    edit->setCurrentSection(QDateTimeEdit::SecondSection);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->dateTime(), last);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->dateTime(), last);
    // A step of a whole year is tried as well, since it would jump over the limit instead of
    // touching it.
    edit->setCurrentSection(QDateTimeEdit::YearSection);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->dateTime(), last);

    checkChannels(1);
    // A day before the end keeps the span valid, so the search goes out and the largest value can
    // be followed into tmEnd without wrapping.
    m_panel->startEdit()->setDateTime(last.addDays(-1));
    QSignalSpy searched(m_panel.get(), &DeviceVideoWidget::onSignalSearchRecord);
    MessageBoxRecorder boxes;
    QTest::mouseClick(m_panel->searchButton(), Qt::LeftButton);
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(searched.count(), 1);
    const auto cond = searched.first().first().value<QVariant>().value<RecordSearchCond>();
    QCOMPARE(cond.tmEnd, std::numeric_limits<int32_t>::max());
}

// Everything is moved away from its default first, since a reset that did nothing would otherwise
// pass.
void tst_DeviceVideoWidget::resetPanelReturnsToItsStart()
{
    checkChannels(3);
    m_panel->viewTitle()->toggleButtonClicked();
    m_panel->viewTree()->setCurrentItem(m_panel->viewTree()->topLevelItem(0));
    setSpan(QDateTime(QDate(2020, 1, 1), QTime(1, 0)), QDateTime(QDate(2020, 1, 2), QTime(1, 0)));
    clickRadio(m_panel->atmRadio());
    m_panel->cardEdit()->setText(QStringLiteral("6222"));
    m_panel->eventCombo()->setCurrentIndex(2);
    QTest::mouseClick(m_panel->cutButton(), Qt::LeftButton);

    m_panel->resetPanel();
    QList<ChannelDBInfo> checked;
    m_panel->orgTree()->getCheckedChannels(checked, true);
    QVERIFY(checked.isEmpty());
    // Clearing a Qt selection can leave the current item set, so either no current item or an
    // unselected one is accepted.
    QVERIFY(!m_panel->viewTree()->currentItem() || !m_panel->viewTree()->currentItem()->isSelected());
    const QDate today = QDateTime::fromSecsSinceEpoch(DownloadFixture::now()).date();
    QCOMPARE(m_panel->startEdit()->dateTime(), QDateTime(today, QTime(0, 0, 0)));
    QCOMPARE(m_panel->endEdit()->dateTime(), QDateTime(today, QTime(23, 59, 59)));
    QVERIFY(m_panel->eventRadio()->isChecked());
    QCOMPARE(m_panel->eventCombo()->currentIndex(), 0);
    QVERIFY(m_panel->cardEdit()->text().isEmpty());
    QCOMPARE(m_panel->treeMode(), 0);
    // Here a reset panel differs from a new one, which starts with the advanced block visible.
    QVERIFY(!m_panel->advancedBlock()->isVisible());
    QVERIFY(!m_panel->cutState());
    QCOMPARE(m_panel->cutButton()->text(), QStringLiteral("Cut"));
}

// Tasks handed to the panel reach its download manager, and its start
// request starts them.
void tst_DeviceVideoWidget::tasksReachTheManager()
{
    // The log is shared by the whole run; clearing it makes the count below cover this function's
    // commands only.
    LogicMdlTest::clearCommandLog();
    TaskDownInfo task = DownloadFixture::task(2, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 600, 1);
    // A nonzero state goes in so that the 0 read back shows newDownloadTask() resetting the
    // caller's own task through the reference.
    task.nState = 3;
    m_panel->newDownloadTask(task);
    QCOMPARE(task.nState, 0);
    QList<TaskDownInfo> tasks;
    m_panel->getDownloadTasks(tasks);
    QCOMPARE(tasks.size(), 1);
    m_panel->startDownloadTask();
    // No events are pumped in between, so the start command has to be sent within
    // startDownloadTask() itself, one for the one task.
    QCOMPARE(LogicMdlTest::commandLog(LM_DOWNLOAD_START).size(), 1);
    m_panel->downloadManager()->downloadingPage()->onSlotCancelAllDownTask();
}

// The class with Q_OBJECT is defined in this source and not in a header, so the code that moc
// generates for it has to be included below, after the class is complete.
TAVREX_TEST_MAIN(tst_DeviceVideoWidget)
#include "tst_devicevideowidget.moc"
