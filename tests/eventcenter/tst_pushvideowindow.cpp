// The "Alarm Link" pop-up: which plan it shows by level, the grid it splits
// for the plan's linked channels, the play requests it sends, its details,
// closing and dragging, driven through its own widgets.

#include "LinkageFixture.h"

#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "PushDetails.h"
#include "PushVideoWindow.h"
#include "RealTimeMonitor.h"
#include "StoreText.h"
#include "TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

#include <algorithm>
#include <cstring>

using namespace LogicMdlTest;


namespace {

// The device is the fixture's encoder each time, so only the channel and its link bits vary. In
// link, 1 stands for live and 2 for record: 3 asks for both, and 0 links a channel that takes a
// window but does not play.
EPLinkChannelDBInfo pushLinked(int way, int link)
{
    return AlarmLinkageSetup::linkedChannel(LinkageFixture::Encoder, way, link);
}

// Saves one plan through the manager's edit data, as an editor would, and gives back its id. The
// id is read from the local copy filled by copyEditPlan(). A failed save gives -1, which is also
// what shownPlanId() says when no plan is shown.
int savePushPlan(const QString &name, int level, const QList<EPLinkChannelDBInfo> &links)
{
    EventPlanManage *m = EventPlanManage::instance();
    // The manager is a single shared instance. Clearing first keeps the channels of a plan saved
    // earlier in the same test out of this one.
    m->clearEditData();
    EventPlanDBInfo plan;
    m->copyEditPlan(plan);
    setStoreText(plan.Name, name);
    setStoreText(plan.Description, name + QStringLiteral(" description"));
    // The same alarm type that the tests pass to showPlanLink() and popUp() as 3, which the
    // details show as "Motion Detect".
    plan.AlarmType = 3;
    plan.Level = level;
    plan.Active = 1;
    m->setEditPlan(plan);
    m->setEditLinkChannels(links);
    return m->saveNewPlan() == 0 ? plan.ID : -1;
}

// Asks the manager on every call, so no pointer is kept from one test to the next. The tests that
// call this without any alarm having come still get a window, so asking is enough to have one; a
// test about whether it exists must use popupMade().
PushVideoWindow *popup()
{
    return dynamic_cast<PushVideoWindow *>(EventPlanManage::instance()->pushVideoWindow());
}

// The details are partly labels and partly a text box. A QLabel of that object name is tried
// first, then a QTextEdit, so the name must belong to one of the two.
QString label(const char *name)
{
    if (auto *l = popup()->findChild<QLabel *>(QLatin1String(name)))
        return l->text();
    return popup()->findChild<QTextEdit *>(QLatin1String(name))->toPlainText();
}

// Looks through the application's top-level windows without asking the manager, so the question
// itself cannot bring the pop-up into being.
bool popupMade()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](QWidget *w) { return qobject_cast<PushVideoWindow *>(w) != nullptr; });
}

} // namespace

// The linkage fixture is started before and stopped after each test and each data row. The last
// test expects no pop-up at its start although earlier tests and its own first row have one, so
// stopping the fixture has to take the window with it.
class tst_PushVideoWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void splitByLinkedChannels_data();
    void splitByLinkedChannels();
    void levelDecidesWhichPlanStays_data();
    void levelDecidesWhichPlanStays();
    void repeatedAlarmRefreshesOnlyTimeAndChannel();
    void floodOfTheShownPlanShowsItsLatestOnceATurn();
    void playsLiveLinksInTheirWindows();
    void closeButtonStopsAndForgets();
    void dragsWithTheLeftButton();
    void madeByTheFirstLinkage_data();
    void madeByTheFirstLinkage();

private:
    LinkageFixture f;
};

void tst_PushVideoWindow::initTestCase()
{
    // PLAYDATA travels as a signal argument. The spies can only record it and hand it back through
    // value<PLAYDATA>() when the type is registered.
    qRegisterMetaType<PLAYDATA>();
}

void tst_PushVideoWindow::init()
{
    f.start();
}

void tst_PushVideoWindow::cleanup()
{
    // Qt Test calls this after a failed check too, so a test that returns early still leaves
    // nothing behind for the next.
    f.stop();
}

void tst_PushVideoWindow::splitByLinkedChannels_data()
{
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("windows");
    // Pairs of linked channels and expected windows, set around the steps: 4 links still fit 4
    // windows and 5 go to 6, 9 fit 9 and 10 go to 16, 36 fit 36 and 37 go to 64.
    const int table[][2] = {{0, 4}, {1, 4}, {4, 4}, {5, 6}, {7, 8}, {9, 9}, {10, 16}, {17, 25}, {26, 36}, {36, 36},
                            {37, 64}, {64, 64}};
    for (const auto &r : table)
        QTest::newRow(qPrintable(QStringLiteral("%1 linked").arg(r[0]))) << r[0] << r[1];
}

void tst_PushVideoWindow::splitByLinkedChannels()
{
    QFETCH(int, links);
    QFETCH(int, windows);
    QCOMPARE(PushVideoWindow::splitForCount(links), windows);
    // The rows for 0 and 64 links check the bare count only. The 64-window grid is still built
    // once, by the row with 37 links.
    if (links == 0 || links > 37)
        return;
    QList<EPLinkChannelDBInfo> list;
    // Ways run 1, 2, 3, 4, 1 and so on, so five links name way 1 twice and still need five
    // windows: links are counted, not distinct channels. The link bits are 0, so no stream opens.
    for (int i = 0; i < links; ++i)
        list << pushLinked(1 + i % 4, 0);
    const int plan = savePushPlan(QStringLiteral("split"), 1, list);
    popup()->showPlanLink(plan, QStringLiteral("2024-01-03 10:05:00"), 3, QString());
    QCOMPARE(popup()->monitor()->getScreenNum(), windows);
}

// A lower level is more important: the shown plan gives way to one of the
// same or a lower level; after a close any plan is taken.
void tst_PushVideoWindow::levelDecidesWhichPlanStays_data()
{
    // Levels of the plan shown first and of the one that follows. In the last row -1 counts as
    // lower than 0, so a plan without a level replaces even the most important one.
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("normal, then important") << 2 << 1 << true;
    QTest::newRow("alarm, then normal") << 0 << 2 << false;
    QTest::newRow("same level") << 3 << 3 << true;
    QTest::newRow("next plan without a level") << 0 << -1 << true;
}

void tst_PushVideoWindow::levelDecidesWhichPlanStays()
{
    QFETCH(int, shown);
    QFETCH(int, next);
    QFETCH(bool, replaced);
    const int first = savePushPlan(QStringLiteral("first"), shown, {pushLinked(1, 1)});
    const int second = savePushPlan(QStringLiteral("second"), next, {pushLinked(2, 1)});
    // Watching starts before the first plan is shown. Each plan has one live link, so two requests
    // mean that both plans played and one means that the second was turned away.
    QSignalSpy plays(popup(), &PushVideoWindow::signalPvPlay);
    popup()->showPlanLink(first, QStringLiteral("2024-01-03 10:05:00"), 3, QStringLiteral("Gate dome-1"));
    popup()->showPlanLink(second, QStringLiteral("2024-01-03 10:06:00"), 3, QStringLiteral("Gate dome-2"));
    QCOMPARE(popup()->shownPlanId(), replaced ? second : first);
    QCOMPARE(plays.size(), replaced ? 2 : 1);
    QCOMPARE(label("planName"), replaced ? QStringLiteral("second") : QStringLiteral("first"));
    if (!replaced) {
        // The more important plan's video goes on playing.
        QCOMPARE(f.sent(LM_REALPLAY_STOP).size(), 0);
        // Window 1 belongs to the first plan's only link. It must still be playing, not merely be
        // without a stop command.
        QVERIFY(popup()->monitor()->getSingleScreen(1)->isPlaying());
    }
}

void tst_PushVideoWindow::repeatedAlarmRefreshesOnlyTimeAndChannel()
{
    const int plan = savePushPlan(QStringLiteral("Hall"), 1, {pushLinked(1, 1), pushLinked(2, 1)});
    popup()->showPlanLink(plan, QStringLiteral("2024-01-03 10:05:00"), 3, QStringLiteral("Gate dome-1"));
    // The spy and the cleared log come after the first showing, so what they hold is the doing of
    // the repeated alarm alone.
    QSignalSpy plays(popup(), &PushVideoWindow::signalPvPlay);
    clearCommandLog();
    // Time, type and source all differ from the first alarm. That way each label tells whether it
    // was written: the first and last change, while the event type stays as it was despite the 2.
    popup()->showPlanLink(plan, QStringLiteral("2024-01-03 10:09:00"), 2, QStringLiteral("Gate dome-3"));
    QCOMPARE(plays.size(), 0);
    QVERIFY(commandLog().isEmpty());
    QCOMPARE(label("time"), QStringLiteral("2024-01-03 10:09:00"));
    QCOMPARE(label("channel"), QStringLiteral("Gate dome-3"));
    QCOMPARE(label("eventType"), QStringLiteral("Motion Detect"));
    // The second window is looked at as well, since a rebuilt grid would have dropped its stream.
    QVERIFY(popup()->monitor()->getSingleScreen(2)->isPlaying());
}

// A flood of the shown plan's alarms sets the time and source once, when the
// turn that brought them ends, to the latest; it set both labels alarm by
// alarm. Another plan still takes the pop-up at once.
void tst_PushVideoWindow::floodOfTheShownPlanShowsItsLatestOnceATurn()
{
    const int plan = savePushPlan(QStringLiteral("Hall"), 1, {pushLinked(1, 1)});
    const int other = savePushPlan(QStringLiteral("Yard"), 1, {pushLinked(2, 1)});
    // The first alarm of a plan fills the details at once, which the check on the time just below
    // relies on. Only repeats of the shown plan wait.
    popup()->popUp(plan, QStringLiteral("2024-01-03 10:05:00"), 3, QStringLiteral("Gate dome-1"));
    QVERIFY(popup()->isVisible());
    QCOMPARE(label("time"), QStringLiteral("2024-01-03 10:05:00"));

    QSignalSpy plays(popup(), &PushVideoWindow::signalPvPlay);
    // Three repeats within one turn of the event loop: 10:06:01 from dome-2, 10:06:02 from dome-3
    // and 10:06:03 from dome-4.
    for (int second = 1; second <= 3; ++second)
        popup()->popUp(plan, QStringLiteral("2024-01-03 10:06:0%1").arg(second), 3,
                       QStringLiteral("Gate dome-%1").arg(1 + second));
    // No event has been delivered since the loop, so the labels must still show the first alarm.
    QCOMPARE(label("time"), QStringLiteral("2024-01-03 10:05:00"));
    QCOMPARE(label("channel"), QStringLiteral("Gate dome-1"));
    // Delivers only the queued calls addressed to the pop-up, which stands for the end of the
    // turn. The late update must therefore be a queued call on the window itself; one driven by a
    // timer would not run here.
    QCoreApplication::sendPostedEvents(popup(), QEvent::MetaCall);
    QCOMPARE(label("time"), QStringLiteral("2024-01-03 10:06:03"));
    QCOMPARE(label("channel"), QStringLiteral("Gate dome-4"));
    QCOMPARE(plays.size(), 0);

    // A latest alarm still due gives way to another plan taking the pop-up.
    popup()->popUp(plan, QStringLiteral("2024-01-03 10:07:00"), 3, QStringLiteral("Gate dome-1"));
    // Both plans have level 1, so the second may take over. It does so directly, while the update
    // for 10:07:00 is still queued.
    popup()->popUp(other, QStringLiteral("2024-01-03 10:08:00"), 3, QStringLiteral("Yard dome"));
    QCOMPARE(popup()->shownPlanId(), other);
    QCOMPARE(label("planName"), QStringLiteral("Yard"));
    // Runs whatever is still queued. If the update of the old plan were not dropped, it would
    // write 10:07:00 and "Gate dome-1" over the new plan's details.
    QCoreApplication::sendPostedEvents(popup(), QEvent::MetaCall);
    QCOMPARE(label("time"), QStringLiteral("2024-01-03 10:08:00"));
    QCOMPARE(label("channel"), QStringLiteral("Yard dome"));
}

// Only links with the live bit play, each in the window of its position,
// with the record bit as the flag; the others leave their window empty.
void tst_PushVideoWindow::playsLiveLinksInTheirWindows()
{
    // The link bits by position are 0, 1, 2, 3, 0. Positions 2 and 4 have the live bit, so two of
    // the five play, and five links split the grid into six windows.
    const int plan = savePushPlan(QStringLiteral("Yard"), 0,
                              {pushLinked(1, 0), pushLinked(2, 1), pushLinked(3, 2), pushLinked(4, 3), pushLinked(1, 0)});
    QSignalSpy plays(popup(), &PushVideoWindow::signalPvPlay);
    popup()->showPlanLink(plan, QStringLiteral("2024-01-03 10:05:00"), 3, QStringLiteral("Gate dome-4"));

    QCOMPARE(popup()->monitor()->getScreenNum(), 6);
    QCOMPARE(plays.size(), 2);
    // Requests come in the order of the links, so the first one is for position 2. Window numbers
    // start at 1, the same count that getSingleScreen() takes.
    const PLAYDATA second = plays.at(0).at(0).value<PLAYDATA>();
    QCOMPARE(second.nWndIndex, 2);
    QCOMPARE(second.nWayNum, 2);
    QCOMPARE(second.nDevId, int(LinkageFixture::Encoder));
    QCOMPARE(second.hWnd, 0);
    // Link value 1 has no record bit, so the flag is false; the 3 at position 4 has it and gives
    // true.
    QCOMPARE(plays.at(0).at(1).toBool(), false);
    const PLAYDATA fourth = plays.at(1).at(0).value<PLAYDATA>();
    QCOMPARE(fourth.nWndIndex, 4);
    QCOMPARE(plays.at(1).at(1).toBool(), true);

    // The grid opened the two channels in those windows.
    const QList<CommandLogEntry> starts = f.sent(LM_REALPLAY_START);
    QCOMPARE(starts.size(), 2);
    // The command counts channels from 0, so way 2 goes out as 1.
    QCOMPARE(starts.at(0).record.nArg2, 1);
    // The handle in the command ties the stream to its window. Comparing it catches a stream
    // opened in the next free window instead of the one of its position.
    QCOMPARE(starts.at(0).record.nArg4, popup()->monitor()->getSingleScreen(2)->getWinId());
    QCOMPARE(starts.at(1).record.nArg4, popup()->monitor()->getSingleScreen(4)->getWinId());
    QVERIFY(!popup()->monitor()->getSingleScreen(1)->isPlaying());
    QVERIFY(!popup()->monitor()->getSingleScreen(3)->isPlaying());

    QCOMPARE(label("planName"), QStringLiteral("Yard"));
    QCOMPARE(label("time"), QStringLiteral("2024-01-03 10:05:00"));
    QCOMPARE(label("channel"), QStringLiteral("Gate dome-4"));
    QCOMPARE(label("eventType"), QStringLiteral("Motion Detect"));
    QCOMPARE(label("description"), QStringLiteral("Yard description"));
}

void tst_PushVideoWindow::closeButtonStopsAndForgets()
{
    // Level 0 and then level 3 is a pair that would be refused while the first plan is shown. The
    // second being accepted at the end thus proves that closing forgets the level too.
    const int alarm = savePushPlan(QStringLiteral("Alarm"), 0, {pushLinked(1, 1)});
    const int note = savePushPlan(QStringLiteral("Note"), 3, {pushLinked(2, 1)});
    popup()->show();
    popup()->showPlanLink(alarm, QStringLiteral("2024-01-03 10:05:00"), 3, QString());
    QVERIFY(popup()->isVisible());
    // A stream still opening has nothing to stop yet.
    QVERIFY(f.pumpUntil([] { return popup()->monitor()->getSingleScreen(1)->getPlayState() == SingleScreen::Playing; }));

    // Asked for without a name, findChild() returns the first push button it meets, so the close
    // button has to be that one.
    auto *close = popup()->findChild<QPushButton *>();
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!popup()->isVisible());
    QCOMPARE(popup()->shownPlanId(), -1);
    // One link was playing, so closing sends exactly one stop.
    QCOMPARE(f.sent(LM_REALPLAY_STOP).size(), 1);

    popup()->showPlanLink(note, QStringLiteral("2024-01-03 10:06:00"), 3, QString());
    QCOMPARE(popup()->shownPlanId(), note);
}

void tst_PushVideoWindow::dragsWithTheLeftButton()
{
    PushVideoWindow *w = popup();
    w->show();
    // The window system may still place the window until it is exposed, so the starting position
    // is read only after that.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QPoint start = w->pos();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(400, 20));
    // Built by hand so that it states the held left button itself: the move is caused by no
    // button, but the left one is down.
    QMouseEvent move(QEvent::MouseMove, QPoint(450, 50), w->mapToGlobal(QPoint(450, 50)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    // The window moves by as much as the pointer: 450 - 400 = 50 across and 50 - 20 = 30 down.
    QCOMPARE(w->pos(), start + QPoint(50, 30));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(450, 50));
    // A move with no button held, after the release. The window must stay where the drag left it.
    QMouseEvent after(QEvent::MouseMove, QPoint(500, 80), w->mapToGlobal(QPoint(500, 80)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &after);
    QCOMPARE(w->pos(), start + QPoint(50, 30));
}

// Nothing makes the pop-up before an alarm's plan links channels; the first
// such alarm makes it and it shows and plays what one made beforehand would.
void tst_PushVideoWindow::madeByTheFirstLinkage_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("links");
    QTest::addColumn<bool>("made");
    // Only this row has both an active plan and linked channels. Each of the others lacks one of
    // the two, so a pop-up made too eagerly fails in a row of its own.
    QTest::newRow("plan linking two live channels") << true << 2 << true;
    QTest::newRow("plan linking no channel") << true << 0 << false;
    QTest::newRow("disabled plan") << false << 2 << false;
}

// Takes the whole way from a device notice to the pop-up, where the other tests call the window
// directly. The plan is built here because it also needs source channels, a schedule and a
// changeable active flag, which savePushPlan() does not set.
void tst_PushVideoWindow::madeByTheFirstLinkage()
{
    QFETCH(bool, active);
    QFETCH(int, links);
    QFETCH(bool, made);
    EventPlanManage *m = EventPlanManage::instance();
    EventPlanDBInfo plan;
    m->copyEditPlan(plan);
    setStoreText(plan.Name, QStringLiteral("Hall"));
    setStoreText(plan.Description, QStringLiteral("Hall description"));
    plan.AlarmType = 3;
    plan.Level = 1;
    plan.Active = active ? 1 : 0;
    // Each byte of the schedule is armed, so the alarm's time cannot be the reason why a row gets
    // no pop-up.
    std::memset(plan.Time, EventPlanDBInfo::kArmed, sizeof plan.Time);
    m->setEditPlan(plan);
    m->setEditChannels({AlarmLinkageSetup::sourceChannel(LinkageFixture::Encoder, 1, 3)});
    const QList<EPLinkChannelDBInfo> all = {pushLinked(1, EPLinkChannelDBInfo::kLive),
                                            pushLinked(2, EPLinkChannelDBInfo::kLive)};
    // mid(0, 2) keeps both channels and mid(0, 0) gives an empty list.
    m->setEditLinkChannels(all.mid(0, links));
    QCOMPARE(m->saveNewPlan(), 0);
    QVERIFY(!popupMade());

    auto *notice = new DEVICENOTICE;
    // The notice is counted by references. The test holds its own across dispatch() and gives it
    // back with Release() rather than delete, since others may hold the notice too.
    notice->AddRef();
    notice->nKind = LM_ALARM_EVENT;
    // Device, channel and kind have to agree with the source channel saved in the plan (the
    // encoder, 1, 3), or the alarm would not match it.
    notice->strDevId = QString::number(LinkageFixture::Encoder);
    notice->nChannel = 1;
    notice->nSubKind = 3;
    notice->strText52 = QStringLiteral("2024-01-03 10:05:00");
    m->dispatch(notice);
    notice->Release();
    // Checked right after dispatch() with no events run in between, so the window must be made
    // within the call.
    QCOMPARE(popupMade(), made);
    if (!made)
        return;

    QVERIFY(popup()->isVisible());
    QCOMPARE(popup()->shownPlanId(), plan.ID);
    QCOMPARE(popup()->monitor()->getScreenNum(), 4);
    const QList<CommandLogEntry> starts = f.sent(LM_REALPLAY_START);
    QCOMPARE(starts.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Ways 1 and 2 go out as 0 and 1 and land in windows 1 and 2.
        QCOMPARE(starts.at(i).record.nArg2, i);
        QCOMPARE(starts.at(i).record.nArg4, popup()->monitor()->getSingleScreen(i + 1)->getWinId());
    }
    // The notice carries only numbers for its source. The expected text is therefore read from the
    // device manager, as the channel's own name.
    ChannelDBInfo source;
    QVERIFY(CDevManager::instance()->GetChannel(LinkageFixture::Encoder, 1, 1, &source));
    QCOMPARE(label("planName"), QStringLiteral("Hall"));
    QCOMPARE(label("time"), QStringLiteral("2024-01-03 10:05:00"));
    QCOMPARE(label("channel"), source.name);
    QCOMPARE(label("eventType"), QStringLiteral("Motion Detect"));
    QCOMPARE(label("description"), QStringLiteral("Hall description"));
}

TAVREX_TEST_MAIN(tst_PushVideoWindow)
#include "tst_pushvideowindow.moc"
