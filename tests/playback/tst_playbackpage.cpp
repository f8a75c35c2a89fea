// The playback page against the simulated installation: a device search of
// nine channels grows the grid and fills the time line where the channels
// recorded; picking a time plays every window with a recording there; sync
// brings the others to the selected window's time; a search whose last
// answer is lost ends after 30 s; marks outlive searches and restarts; a cut
// range becomes a download task; days page within the searched range.

#include "PlaybackPageFixture.h"

#include "HCalendarWidget.h"
#include "LocalInfoWidget.h"
#include "LocalTableWidget.h"
#include "LocalVideoWidget.h"
#include "MessageBoxRecorder.h"
#include "OperatorToolwidget.h"
#include "PlanViewDatabase.h"
#include "PushButton.h"
#include "RawMessageQueue.h"
#include "RealCtrlBar.h"
#include "RecordAttribute.h"
#include "RecordSearchCond.h"
#include "TabPushButton.h"
#include "TabWidget.h"
#include "TaskDownInfo.h"
#include "TestParts.h"
#include "ThreadCpuTime.h"
#include "VideoDownloadWidget.h"
#include "VideoProbe.h"
#include "ViewWidget.h"

#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>

#include <atomic>
#include <limits>

namespace {

// 2024-03-02 has an even Julian day: the recorder's channel 5 records all
// of it, its channel 6 (odd days) nothing.
const QDate kDay(2024, 3, 2);

QDateTime at(const QDate &day, int h, int m = 0, int s = 0)
{
    return QDateTime(day, QTime(h, m, s));
}

using Channels = QList<QPair<int, int>>;

// Four dome channels and five of the recorder: always (1), office hours (2),
// odd days (6), day shift (7) and none (8).
const Channels kNine{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 6}, {2, 7}, {2, 8}};

std::atomic<qint64> g_monotonic{0};

} // namespace

class tst_PlaybackPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openingMakesNoVideoWindowNorHiddenPanels();
    void nineChannelsFillTheGrid();
    void fourChannelsKeepTheMainStream();
    void pickedTimePlaysEveryWindowWithARecording();
    void syncBringsTheOthersToTheSelectedTime();
    void lostLastAnswerEndsAfterThirtySeconds();
    void daysPageWithinTheRange();
    void tenYearSearchKeepsThePageResponsive();
    void marksSurviveSearchAndRestart();
    void cutRangesBecomeDownloadTasks();
    void cutWithoutRecordsIsRefused();
    void cutOffClosesThePlaybackOfSmallSearches_data();
    void cutOffClosesThePlaybackOfSmallSearches();
    void stalledPlaybackStopsAfter31Seconds();
    void planViewSearchesEachChannelOnce();
    void pauseStepAndStop();
    void startWithoutAPickedTimeTakesTheFirstRecordedTime_data();
    void startWithoutAPickedTimeTakesTheFirstRecordedTime();
    void refusedStartTellsTheOperator();
    void closeNamesTheWindowItCloses_data();
    void closeNamesTheWindowItCloses();
    void synchronousPlayPausesChangesSpeedAndStopsTogether();
    void soundUsesTheWindowsChannel();
    void offlineDeviceDropsItsSegments();
    void resetReturnsToTheStart();
    void detachedWindowShowsItsTitleBar();
    void localFilesPlayInTheGrid();

private:
    PlaybackPageFixture p;
    // Answers a message no test asked for, so that a real box never blocks.
    std::unique_ptr<MessageBoxRecorder> m_unasked;
};

void tst_PlaybackPage::initTestCase()
{
    p.start();
    CoreClock::setMonotonicOverride([] { return g_monotonic.load(); });
}

void tst_PlaybackPage::cleanupTestCase()
{
    CoreClock::clearMonotonicOverride();
    p.stop();
}

void tst_PlaybackPage::init()
{
    g_monotonic = 1000000;
    LogicMdlTest::resetScripts();
    LogicMdlTest::resetRecordIndex();
    LogicMdlTest::resetPlayClock();
    SqlLogDatabase::instance()->clearAll();
    p.openPage();
    LogicMdlTest::clearCommandLog();
    LogicMdlTest::clearDirectCallLog();
    m_unasked = std::make_unique<MessageBoxRecorder>();
}

void tst_PlaybackPage::cleanup()
{
    if (p.page)
        p.page->resetPlayback(true);
    PlaybackPageFixture::pump([] { return true; });
    p.page.reset();
    const QStringList unasked = m_unasked->texts;
    m_unasked.reset();
    QVERIFY2(unasked.isEmpty(), qPrintable(unasked.join(QLatin1Char('|'))));
}

// Nine channels on a four-window grid: nine windows on the sub stream, each
// row with the segments the channel recorded that day (whole files, the
// first raised to the search start), "No record found!" where there are
// none, and the busy loop gone with the last answer.
// A window gets its native (X) window when it first plays; the local
// records' panel is made when its tab is first chosen, the calendar and the
// download manager when first popped up. Opening the page makes none.
void tst_PlaybackPage::openingMakesNoVideoWindowNorHiddenPanels()
{
    {
        PlaybackWidget fresh;
        RealTimeMonitor *grid = fresh.monitor();
        QVERIFY(grid->getScreenNum() > 0);
        for (int w = 1; w <= grid->getScreenNum(); ++w)
            QVERIFY2(grid->existingWndHwnd(w) == 0, qPrintable(QString::number(w)));
        // The device tree's rows wait for the page to be shown.
        QVERIFY(!fresh.devicePanel()->orgTree()->isBuilt());
    }
    QVERIFY(!p.body()->findChild<LocalVideoWidget *>());
    QVERIFY(!p.body()->findChild<HCalendarWidget *>());
    QVERIFY(!p.body()->findChild<VideoDownloadWidget *>());
    p.body()->tabs()->setCurrentIndex(1);
    emit p.body()->tabs()->currentChanged(1);
    LocalVideoWidget *local = p.body()->findChild<LocalVideoWidget *>();
    QVERIFY(local);
    QVERIFY(local->isVisible());
    QCOMPARE(p.body()->localPanel(), local);
}

void tst_PlaybackPage::nineChannelsFillTheGrid()
{
    p.check(kNine);
    QVERIFY(p.search(at(kDay, 0, 30), at(kDay, 23, 59, 59)));
    QVERIFY(!p.body()->busyIndicator()->isVisible());
    QCOMPARE(p.grid()->getScreenNum(), 9);
    QCOMPARE(p.body()->results().bindings().size(), 9);
    const QList<LogicMdlTest::CommandLogEntry> searches = PlaybackPageFixture::commands(LM_RECORD_SEARCH);
    QCOMPARE(searches.size(), 9);
    for (const auto &s : searches) {
        QCOMPARE(s.record.llArg, qint64(1));
        QCOMPARE(s.record.nArg1, 65536 * 0 + 1);
    }
    QCOMPARE(p.line()->currentDate(), kDay);
    // Each window's search was closed in the module once it ended.
    QCOMPARE(PlaybackPageFixture::commands(LM_PLAYBACK_CLOSE).size(), 9);

    for (const auto &c : kNine) {
        const int window = p.windowOf(c.first, c.second);
        QVERIFY2(window >= 1, "every channel has a window");
        const QString address = c.first == PlaybackPageFixture::kDome ? QStringLiteral("127.0.0.64")
                                                                      : QStringLiteral("127.0.0.65");
        const auto recorded = LogicMdlTest::recordedSegments(address, 8000, c.second - 1,
                                                             at(kDay, 0, 30).toSecsSinceEpoch(),
                                                             at(kDay, 23, 59, 59).toSecsSinceEpoch());
        const QList<TimeLineSegment> shown = p.bars()->segments(window);
        QCOMPARE(shown.size(), recorded.size());
        QCOMPARE(p.noticeShown(window), recorded.isEmpty());
        QCOMPARE(p.body()->results().binding(window).nStreamFlag, 1);
        if (!recorded.isEmpty() && recorded.first().first < at(kDay, 0, 30).toSecsSinceEpoch())
            QCOMPARE(shown.first().start.time(), QTime(0, 30));
    }
    QVERIFY(p.noticeShown(p.windowOf(2, 6)));
    QVERIFY(p.noticeShown(p.windowOf(2, 8)));
    QVERIFY(!p.noticeShown(p.windowOf(2, 2)));
}

void tst_PlaybackPage::fourChannelsKeepTheMainStream()
{
    p.check({{1, 1}, {1, 2}, {2, 1}, {2, 2}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    QCOMPARE(p.grid()->getScreenNum(), 4);
    for (const auto &s : PlaybackPageFixture::commands(LM_RECORD_SEARCH))
        QCOMPARE(s.record.llArg, qint64(0));
    for (const WindowBindInfo &b : p.body()->results().bindings())
        QCOMPARE(b.nStreamFlag, 0);
}

// 10:00 falls into a recording of seven of the nine channels: those windows
// play (503 with their own handles), the other two say "No record found!".
void tst_PlaybackPage::pickedTimePlaysEveryWindowWithARecording()
{
    p.check(kNine);
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    LogicMdlTest::clearCommandLog();
    p.pickTime(QTime(10, 0), 1);
    const QList<LogicMdlTest::CommandLogEntry> starts = PlaybackPageFixture::commands(LM_PLAYBACK_START);
    QCOMPARE(starts.size(), 7);
    QSet<int> handles;
    for (const auto &s : starts) {
        RecordAttribute request;
        std::memcpy(&request, s.record.szData, sizeof request);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(request.llStartTime).date(), kDay);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(request.llEndTime), at(kDay, 23, 59, 59));
        QCOMPARE(s.record.nArg5, 1);   // the sub stream of a nine-window grid
        handles << s.record.nArg4;
    }
    for (int window = 1; window <= 9; ++window) {
        const int channelWindow = window;
        const bool recorded = channelWindow != p.windowOf(2, 6) && channelWindow != p.windowOf(2, 8);
        QCOMPARE(handles.contains(p.grid()->getWndHwnd(window)), recorded);
        QCOMPARE(p.noticeShown(window), !recorded);
    }
    QVERIFY(PlaybackPageFixture::pump([&] {
        for (int window = 1; window <= 9; ++window) {
            if (handles.contains(p.grid()->getWndHwnd(window))
                && !p.grid()->getSingleScreen(window)->isPlaybackPlaying())
                return false;
        }
        return true;
    }));
    // The module's moving picture is in the first window.
    SingleScreen *first = p.grid()->getSingleScreen(1);
    QVERIFY(notBlank(first));
    QVERIFY(videoMoves(first));
}

// Sync: one 506 for every other playing window, each at the selected
// window's reported play time and with that window's own handle.
void tst_PlaybackPage::syncBringsTheOthersToTheSelectedTime()
{
    p.check({{1, 1}, {2, 1}, {2, 2}, {2, 8}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    p.pickTime(QTime(10, 0), 1);
    const int selectedWnd = p.grid()->getWndHwnd(1);
    QVERIFY(PlaybackPageFixture::pump([&] { return CCommon::instance()->GetPlaybackTime(selectedWnd) > 0; }));
    LogicMdlTest::setPlayClockFrozen(true);
    PlaybackPageFixture::pump([] { return true; });
    const qint64 played = CCommon::instance()->GetPlaybackTime(selectedWnd);
    LogicMdlTest::clearCommandLog();

    QTest::mouseClick(p.grid()->ctrlBar()->synchButton(), Qt::LeftButton);
    const QList<LogicMdlTest::CommandLogEntry> syncs = PlaybackPageFixture::commands(LM_PLAYBACK_SYNC);
    QCOMPARE(syncs.size(), 2);
    QSet<int> handles;
    for (const auto &s : syncs) {
        QCOMPARE(qint64(uint32_t(s.record.nArg5)), played);
        handles << s.record.nArg4;
    }
    QCOMPARE(handles, (QSet<int>{p.grid()->getWndHwnd(p.windowOf(2, 1)), p.grid()->getWndHwnd(p.windowOf(2, 2))}));
    QVERIFY(p.noticeShown(p.windowOf(2, 8)));
    QVERIFY(p.line()->body()->bars()->synchronous());
    LogicMdlTest::resetPlayClock();
}

// The recorder's last answer is lost: its window keeps waiting (and the busy
// loop runs) until 30 s of the clock have passed; then it ends as if the
// answer had come, and the page goes on.
void tst_PlaybackPage::lostLastAnswerEndsAfterThirtySeconds()
{
    LogicMdlTest::loseRecordSearchEnd(QString::number(PlaybackPageFixture::kRecorder));
    p.check({{1, 1}, {2, 2}});
    p.panel()->startEdit()->setDateTime(at(kDay, 0));
    p.panel()->endEdit()->setDateTime(at(kDay, 23, 59, 59));
    QTest::mouseClick(p.panel()->searchButton(), Qt::LeftButton);
    QVERIFY(PlaybackPageFixture::pump([&] { return p.body()->pendingSearches() == 1 && p.bars()->segments(2).size() == 10; }));
    QVERIFY(p.body()->busyIndicator()->isVisible());
    QVERIFY(p.body()->searchWatchTimer()->isActive());

    g_monotonic += PlaybackWidget::kSearchTimeoutMs - 1;
    QMetaObject::invokeMethod(p.body(), "onSlotSearchWatch");
    QCOMPARE(p.body()->pendingSearches(), 1);
    LogicMdlTest::clearCommandLog();
    g_monotonic += 1;
    MessageBoxRecorder boxes;
    QMetaObject::invokeMethod(p.body(), "onSlotSearchWatch");
    QCOMPARE(p.body()->pendingSearches(), 0);
    QVERIFY(PlaybackPageFixture::pump([&] { return !boxes.texts.isEmpty(); }));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("The device did not finish the record search; what it found is shown.")});
    QVERIFY(!p.body()->busyIndicator()->isVisible());
    QVERIFY(!p.body()->searchWatchTimer()->isActive());
    const auto closes = PlaybackPageFixture::commands(LM_PLAYBACK_CLOSE);
    QCOMPARE(closes.size(), 1);
    QCOMPARE(closes.first().record.nArg1, 1);   // channel 2, 0-based
    QVERIFY(!p.noticeShown(2));
    QCOMPARE(p.bars()->segments(2).size(), 10);

    // Usable: the next search runs and ends as usual.
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    QCOMPARE(p.bars()->segments(2).size(), 10);
}

// A range of three days on the recorder's odd-day channel: the first day
// shown is the first with a recording; paging stops at either end.
void tst_PlaybackPage::daysPageWithinTheRange()
{
    p.check({{2, 6}, {2, 1}});
    QVERIFY(p.search(at(kDay, 0), at(kDay.addDays(2), 23, 59, 59)));
    const int odd = p.windowOf(2, 6);
    QCOMPARE(p.line()->currentDate(), kDay);   // channel 1 records every day
    QTest::mouseClick(p.line()->toolbar()->prevDayButton(), Qt::LeftButton);
    QCOMPARE(p.line()->currentDate(), kDay);
    QTest::mouseClick(p.line()->toolbar()->nextDayButton(), Qt::LeftButton);
    QCOMPARE(p.line()->currentDate(), kDay.addDays(1));
    QCOMPARE(p.bars()->segments(odd).size(), 8);
    QTest::mouseClick(p.line()->toolbar()->nextDayButton(), Qt::LeftButton);
    QCOMPARE(p.line()->currentDate(), kDay.addDays(2));
    QVERIFY(p.bars()->segments(odd).isEmpty());
    QTest::mouseClick(p.line()->toolbar()->nextDayButton(), Qt::LeftButton);
    QCOMPARE(p.line()->currentDate(), kDay.addDays(2));
    QTest::mouseClick(p.line()->toolbar()->prevDayButton(), Qt::LeftButton);
    QTest::mouseClick(p.line()->toolbar()->prevDayButton(), Qt::LeftButton);
    QCOMPARE(p.line()->currentDate(), kDay);
}

// A channel search has no limit on its span: ten years of twelve channels
// (each answered with up to 500 segments, 16 an answer) fill the time line
// from their first day, and no turn of the GUI thread taking the answers in
// costs it more than 100 ms of its time.
void tst_PlaybackPage::tenYearSearchKeepsThePageResponsive()
{
    Channels twelve;
    for (int way = 1; way <= 4; ++way)
        twelve << qMakePair(int(PlaybackPageFixture::kDome), way);
    for (int way = 1; way <= 8; ++way)
        twelve << qMakePair(int(PlaybackPageFixture::kRecorder), way);
    p.check(twelve);
    const QDateTime from = at(kDay.addYears(-10), 0);
    const QDateTime to = at(kDay, 23, 59, 59);
    p.panel()->startEdit()->setDateTime(from);
    p.panel()->endEdit()->setDateTime(to);
    MessageBoxRecorder boxes;

    // The thread's own CPU time per turn: what the page costs it, however
    // loaded the machine is.
    auto threadMs = [] { return double(threadCpuNanoseconds()) / 1e6; };
    // An operator notices a stall of 100 ms. The sanitizers' own bookkeeping
    // about doubles what a turn costs; a span taken in at once costs several
    // times more than either bound.
#if defined(__SANITIZE_ADDRESS__)
    const double budget = 200.0;
#else
    const double budget = 100.0;
#endif
    // A busy machine slows even the thread's own time (shared caches and
    // cores), so a search over budget is tried again: a page that takes the
    // span in at once is over it every time.
    double best = std::numeric_limits<double>::max();
    for (int attempt = 1; attempt <= 3 && best >= budget; ++attempt) {
        // The click itself grows the grid to twelve windows, whatever the
        // span; the turns that take the answers in are what a long span
        // weighs on.
        QTest::mouseClick(p.panel()->searchButton(), Qt::LeftButton);
        double longest = 0;
        QElapsedTimer waited;
        waited.start();
        while (p.body()->pendingSearches() > 0 && waited.elapsed() < 60000) {
            const double before = threadMs();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            CCommon::instance()->ProcessNotice();
            longest = qMax(longest, threadMs() - before);
        }
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(p.body()->pendingSearches(), 0);
        QCOMPARE(p.body()->results().bindings().size(), 12);
        QVERIFY(p.body()->results().windowRecordCount(p.windowOf(PlaybackPageFixture::kRecorder, 1)) > 0);
        QCOMPARE(p.line()->currentDate(), from.date());
        qInfo("search %d: longest turn of the GUI thread: %.1f ms", attempt, longest);
        best = qMin(best, longest);
    }
    QVERIFY2(best < budget, qPrintable(QStringLiteral("%1 ms").arg(best)));
}

// A mark set through the time line's menu is stored, comes back with the
// next search and with a page built anew over a reopened store.
void tst_PlaybackPage::marksSurviveSearchAndRestart()
{
    p.check({{1, 1}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    QTest::mouseClick(p.line()->toolbar()->markButton(), Qt::LeftButton);
    const QPoint point = p.barPoint(QTime(11, 0), 1);
    QTest::mouseClick(p.bars(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(p.bars(), Qt::RightButton, Qt::NoModifier, point);
    p.bars()->markMenu()->hide();
    p.bars()->markMenu()->actions().first()->trigger();
    QCOMPARE(p.bars()->marks(1).size(), 1);
    const QTime marked = p.bars()->marks(1).first().time();
    QCOMPARE(p.bars()->marks(1).first().date(), kDay);

    // The same mark twice is stored once.
    p.bars()->markMenu()->actions().first()->trigger();
    QCOMPARE(p.bars()->marks(1).size(), 1);

    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    QCOMPARE(p.bars()->marks(1).size(), 1);

    p.page.reset();
    SqlLogDatabase::release();
    QVERIFY(SqlLogDatabase::instance()->isOpen());
    p.openPage();
    p.check({{1, 1}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    QCOMPARE(p.bars()->marks(1), QList<QDateTime>{QDateTime(kDay, marked)});

    // Removed through the menu, it is gone from the store.
    QTest::mouseClick(p.line()->toolbar()->markButton(), Qt::LeftButton);
    QTest::mouseClick(p.bars(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(p.bars(), Qt::RightButton, Qt::NoModifier, point);
    p.bars()->markMenu()->hide();
    p.bars()->markMenu()->actions().at(2)->trigger();
    QVERIFY(p.bars()->marks(1).isEmpty());
}

// Cut on a window with recordings, then two ranges: two tasks numbered one
// after the other, on the date the time line shows, for the window's channel.
void tst_PlaybackPage::cutRangesBecomeDownloadTasks()
{
    p.check({{2, 2}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    QTest::mouseClick(p.panel()->cutButton(), Qt::LeftButton);
    QVERIFY(p.body()->cutMode());
    QVERIFY(p.bars()->cutMode());
    const int before = PlaybackWidget::cutTaskCount();
    const QDate today = QDate::currentDate();
    emit p.line()->signalCutTimeLine(QDateTime(today, QTime(9, 0)), QDateTime(today, QTime(9, 30)));
    emit p.line()->signalCutTimeLine(QDateTime(today, QTime(12, 0)), QDateTime(today, QTime(12, 10)));
    // Outside the bars: no task, and the button reads "Cut" again.
    emit p.line()->signalCutTimeLine(QDateTime(today, QTime(19, 0)), QDateTime(today, QTime(19, 10)));
    QCOMPARE(p.panel()->cutButton()->text(), QStringLiteral("Cut"));

    QList<TaskDownInfo> tasks;
    p.panel()->getDownloadTasks(tasks);
    QCOMPARE(tasks.size(), 2);
    QCOMPARE(tasks.at(0).nTaskId, before + 1);
    QCOMPARE(tasks.at(1).nTaskId, before + 2);
    QCOMPARE(PlaybackWidget::cutTaskCount(), before + 2);
    QCOMPARE(tasks.at(0).nDevId, PlaybackPageFixture::kRecorder);
    QCOMPARE(tasks.at(0).nChannel, 2);
    QCOMPARE(tasks.at(0).tmStart, at(kDay, 9, 0));
    QCOMPARE(tasks.at(0).tmEnd, at(kDay, 9, 30));
    QCOMPARE(tasks.at(1).tmStart, at(kDay, 12, 0));
}

void tst_PlaybackPage::cutWithoutRecordsIsRefused()
{
    p.check({{2, 8}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    MessageBoxRecorder boxes;
    QTest::mouseClick(p.panel()->cutButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Channel has no records!")});
    QVERIFY(!p.body()->cutMode());
    QVERIFY(!p.bars()->cutMode());
    QCOMPARE(p.panel()->cutButton()->text(), QStringLiteral("Cut"));
}

// Switching cut mode off again closes the selected window's playback in the
// module after a search of at most four channels; a larger search keeps it.
void tst_PlaybackPage::cutOffClosesThePlaybackOfSmallSearches_data()
{
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<bool>("closed");
    QTest::newRow("one channel") << Channels{{2, 1}} << true;
    QTest::newRow("four channels") << Channels{{2, 1}, {1, 1}, {1, 2}, {1, 3}} << true;
    QTest::newRow("five channels") << Channels{{2, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 4}} << false;
}

void tst_PlaybackPage::cutOffClosesThePlaybackOfSmallSearches()
{
    QFETCH(Channels, channels);
    QFETCH(bool, closed);
    p.check(channels);
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    const int window = p.windowOf(2, 1);
    p.grid()->setSelectedWnd(window);
    p.line()->selectRow(window);
    QTest::mouseClick(p.panel()->cutButton(), Qt::LeftButton);
    QVERIFY(p.body()->cutMode());
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(p.panel()->cutButton(), Qt::LeftButton);
    QVERIFY(!p.body()->cutMode());
    QVERIFY(!p.bars()->cutMode());
    const auto stops = PlaybackPageFixture::commands(LM_PLAYBACK_STOP);
    const auto closes = PlaybackPageFixture::commands(LM_PLAYBACK_CLOSE);
    QCOMPARE(stops.size(), closed ? 1 : 0);
    QCOMPARE(closes.size(), closed ? 1 : 0);
    if (closed) {
        QCOMPARE(stops.first().record.nArg1, 0);   // channel 1, 0-based
        QCOMPARE(closes.first().record.nArg1, 0);
    }
}

// A playback whose reported time stands still is stopped once 31 s of the
// clock have passed since it last moved, not a tick before.
void tst_PlaybackPage::stalledPlaybackStopsAfter31Seconds()
{
    p.check({{2, 1}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    p.pickTime(QTime(10, 0), 1);
    const int hWnd = p.grid()->getWndHwnd(1);
    QVERIFY(PlaybackPageFixture::pump([&] { return CCommon::instance()->GetPlaybackTime(hWnd) > 0; }));
    LogicMdlTest::setPlayClockFrozen(true);
    auto thaw = qScopeGuard([] { LogicMdlTest::resetPlayClock(); });
    QMetaObject::invokeMethod(p.body(), "onSlotPlayTimeUpdate");
    LogicMdlTest::clearCommandLog();

    g_monotonic += PlaybackWidget::kStallMs - 1;
    QMetaObject::invokeMethod(p.body(), "onSlotPlayTimeUpdate");
    QVERIFY(PlaybackPageFixture::commands(LM_PLAYBACK_STOP).isEmpty());
    QCOMPARE(windowState(1, hWnd).open, 1);
    g_monotonic += 1;
    QMetaObject::invokeMethod(p.body(), "onSlotPlayTimeUpdate");
    const auto stops = PlaybackPageFixture::commands(LM_PLAYBACK_STOP);
    QVERIFY(!stops.isEmpty());
    QCOMPARE(stops.first().record.nArg4, hWnd);
    QVERIFY(PlaybackPageFixture::pump([&] { return windowState(1, hWnd).open == 0; }));
}

// A view that binds one channel to two windows, and two channels to one
// window, searches its first binding of each only.
void tst_PlaybackPage::planViewSearchesEachChannelOnce()
{
    PlanViewDatabase store;
    store.openDatabase();
    store.createTables();
    auto bind = [&store](int window, int dev, int way) {
        ChannelBindDBInfo b;
        b.planViewId = 7;
        b.wndIndex = window;
        b.deviceId = dev;
        b.waynum = way;
        store.addChannelBind(b);
    };
    bind(1, 1, 1);
    bind(2, 2, 2);
    bind(3, 1, 1);
    bind(2, 2, 3);
    p.panel()->ExpandViewList();
    p.panel()->startEdit()->setDateTime(at(kDay, 0));
    p.panel()->endEdit()->setDateTime(at(kDay, 23, 59, 59));
    emit p.panel()->planviewDoubleClicked(QStringLiteral("0000073"));
    QVERIFY(PlaybackPageFixture::pump([&] { return p.body()->pendingSearches() == 0; }));
    QCOMPARE(PlaybackPageFixture::commands(LM_RECORD_SEARCH).size(), 2);
    QCOMPARE(p.body()->results().bindings().keys(), (QList<int>{1, 2}));
    QCOMPARE(p.bars()->segments(2).size(), 10);
    store.deleteChannelBindsByPlanView(7);

    MessageBoxRecorder boxes;
    emit p.panel()->planviewDoubleClicked(QStringLiteral("0000083"));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("No channels found!")});
}

// Pause twice sends 504 twice (pause, resume); a frame step on an idle
// window is refused; stop sends 505 and 502 for the window.
void tst_PlaybackPage::pauseStepAndStop()
{
    p.check({{1, 1}, {1, 2}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    p.grid()->setSelectedWnd(2);
    MessageBoxRecorder boxes;
    QTest::mouseClick(p.grid()->ctrlBar()->frameForwardButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Not playing yet...")});

    p.grid()->setSelectedWnd(1);
    p.line()->selectRow(1);
    QTest::mouseClick(p.grid()->ctrlBar()->playButton(), Qt::LeftButton);
    const int hWnd = p.grid()->getWndHwnd(1);
    QVERIFY(PlaybackPageFixture::pump([&] { return windowState(1, hWnd).open > 0; }));
    QCOMPARE(PlaybackPageFixture::commands(LM_PLAYBACK_START).size(), 1);
    emit p.grid()->pausePlayback();
    emit p.grid()->pausePlayback();
    const auto pauses = PlaybackPageFixture::commands(LM_PLAYBACK_PAUSE);
    QCOMPARE(pauses.size(), 2);
    QCOMPARE(pauses.first().record.nArg4, hWnd);
    emit p.grid()->stopPlayback();
    const auto stops = PlaybackPageFixture::commands(LM_PLAYBACK_STOP);
    QVERIFY(!stops.isEmpty());
    QCOMPARE(stops.first().record.nArg4, hWnd);
    QVERIFY(!PlaybackPageFixture::commands(LM_PLAYBACK_CLOSE).isEmpty());
    QVERIFY(PlaybackPageFixture::pump([&] { return windowState(1, hWnd).open == 0; }));
}

void tst_PlaybackPage::startWithoutAPickedTimeTakesTheFirstRecordedTime_data()
{
    QTest::addColumn<QTime>("firstRecorded");
    QTest::addColumn<int>("zoomSteps");
    // A time between two pixels of the bars: read back from them it would
    // come out up to a pixel early, in the gap before the recording.
    QTest::newRow("not zoomed") << QTime(8, 0, 17) << 0;
    // Past 32,767 px the bars are not painted where the evening lies.
    QTest::newRow("zoomed past 32,767 px, an evening recording") << QTime(20, 0, 17) << 80;
}

// Play with no time picked starts at the first recorded time of the day as
// the search found it, however far the time line is zoomed in.
void tst_PlaybackPage::startWithoutAPickedTimeTakesTheFirstRecordedTime()
{
    QFETCH(QTime, firstRecorded);
    QFETCH(int, zoomSteps);
    const qint64 first = at(kDay, firstRecorded.hour(), firstRecorded.minute(), firstRecorded.second())
                             .toSecsSinceEpoch();
    LogicMdlTest::setRecordSegments(QStringLiteral("127.0.0.65"), 8000, 1,
                                    {{first, first + 1800}, {first + 3600, first + 5400}});
    p.check({{2, 2}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    for (int i = 0; i < zoomSteps; ++i)
        QTest::mouseClick(p.line()->toolbar()->zoomInButton(), Qt::LeftButton);
    if (zoomSteps > 0)
        QVERIFY(p.bars()->width() > 32767);

    p.grid()->setSelectedWnd(1);
    p.line()->selectRow(1);
    QTest::mouseClick(p.grid()->ctrlBar()->playButton(), Qt::LeftButton);
    const auto starts = PlaybackPageFixture::commands(LM_PLAYBACK_START);
    QCOMPARE(starts.size(), 1);
    RecordAttribute request;
    std::memcpy(&request, starts.first().record.szData, sizeof request);
    QCOMPARE(request.llStartTime, first);
    const int hWnd = p.grid()->getWndHwnd(1);
    QVERIFY(PlaybackPageFixture::pump([&] { return windowState(1, hWnd).open > 0; }));
    QVERIFY(m_unasked->texts.isEmpty());
}

// A start the device refuses is told once, however many windows it hit.
void tst_PlaybackPage::refusedStartTellsTheOperator()
{
    p.check({{2, 1}, {2, 2}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    LogicMdlTest::scriptResult(LM_PLAYBACK_START, QString::number(PlaybackPageFixture::kRecorder),
                               LogicMdlTest::ErrNotFound);
    MessageBoxRecorder boxes;
    LogicMdlTest::clearDeliveryLog();
    p.pickTime(QTime(10, 0), 1);
    QCOMPARE(PlaybackPageFixture::commands(LM_PLAYBACK_START).size(), 2);
    // Both refusals delivered and handled before the message is counted.
    QVERIFY(LogicMdlTest::waitForDeliveries(2, 5000, LM_PLAYBACK_START));
    QVERIFY(PlaybackPageFixture::pump([&] { return RawMessageQueue::count() == 0 && !boxes.texts.isEmpty(); }));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("The device refused to play the recording back!")});
    QVERIFY(!p.grid()->getSingleScreen(1)->isPlaybackPlaying());
}

void tst_PlaybackPage::closeNamesTheWindowItCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stop") << "stop";
    QTest::newRow("the window closed in the grid") << "window";
    QTest::newRow("stop all") << "all";
}

// A playback is closed (502) with the handle of its window, as the core
// documents: a 0 there would close the channel's playbacks everywhere.
void tst_PlaybackPage::closeNamesTheWindowItCloses()
{
    QFETCH(QString, how);
    p.check({{2, 1}, {2, 2}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    p.pickTime(QTime(10, 0), 1);
    const int first = p.grid()->getWndHwnd(1);
    const int second = p.grid()->getWndHwnd(2);
    QVERIFY(PlaybackPageFixture::pump([&] { return windowState(1, first).open > 0 && windowState(1, second).open > 0; }));
    LogicMdlTest::clearCommandLog();
    if (how == QLatin1String("stop"))
        QTest::mouseClick(p.grid()->ctrlBar()->stopButton(), Qt::LeftButton);
    else if (how == QLatin1String("window"))
        emit p.grid()->closeWndVideo(long(first));
    else
        QTest::mouseClick(p.grid()->ctrlBar()->stopAllButton(), Qt::LeftButton);
    QList<int> closed;
    for (const auto &c : PlaybackPageFixture::commands(LM_PLAYBACK_CLOSE))
        closed << c.record.nArg4;
    const QList<int> expected = how == QLatin1String("all") ? QList<int>{first, second} : QList<int>{first};
    QCOMPARE(closed, expected);
}

// With synchronous play on, pause, speed and stop act on every window played
// in step, and the speed box shows the speed ("3x" at 75).
void tst_PlaybackPage::synchronousPlayPausesChangesSpeedAndStopsTogether()
{
    p.check({{2, 1}, {2, 2}, {1, 1}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    p.pickTime(QTime(10, 0), 1);
    QList<int> handles;
    for (int window = 1; window <= 3; ++window)
        handles << p.grid()->getWndHwnd(window);
    auto all = [&handles](const std::function<bool(const State &)> &holds) {
        for (int h : handles) {
            if (!holds(windowState(1, h)))
                return false;
        }
        return true;
    };
    QVERIFY(PlaybackPageFixture::pump([&] { return all([](const State &s) { return s.open > 0; }); }));
    QVERIFY(PlaybackPageFixture::pump([&] { return CCommon::instance()->GetPlaybackTime(handles.first()) > 0; }));
    QTest::mouseClick(p.grid()->ctrlBar()->synchButton(), Qt::LeftButton);
    QVERIFY(p.bars()->synchronous());
    QVERIFY(PlaybackPageFixture::pump([&] { return all([](const State &s) { return s.open > 0; }); }));

    QTest::mouseClick(p.grid()->ctrlBar()->accelerateButton(), Qt::LeftButton);
    QTest::mouseClick(p.grid()->ctrlBar()->accelerateButton(), Qt::LeftButton);
    QVERIFY(all([](const State &s) { return s.speed == 75; }));
    QCOMPARE(p.grid()->ctrlBar()->speedLabel()->text(), QStringLiteral("3x"));
    QTest::mouseClick(p.grid()->ctrlBar()->decelerateButton(), Qt::LeftButton);
    QVERIFY(all([](const State &s) { return s.speed == 50; }));
    QCOMPARE(p.grid()->ctrlBar()->speedLabel()->text(), QStringLiteral("2x"));

    // Pause goes to the module as a command: its answer comes later.
    QTest::mouseClick(p.grid()->ctrlBar()->pauseButton(), Qt::LeftButton);
    QVERIFY(PlaybackPageFixture::pump([&] { return all([](const State &s) { return s.paused > 0; }); }));
    QCOMPARE(PlaybackPageFixture::commands(LM_PLAYBACK_PAUSE).size(), 3);
    QTest::mouseClick(p.grid()->ctrlBar()->playButton(), Qt::LeftButton);
    QVERIFY(PlaybackPageFixture::pump([&] { return all([](const State &s) { return s.paused == 0 && s.open > 0; }); }));
    QCOMPARE(PlaybackPageFixture::commands(LM_PLAYBACK_PAUSE).size(), 6);

    QTest::mouseClick(p.grid()->ctrlBar()->stopButton(), Qt::LeftButton);
    QVERIFY(PlaybackPageFixture::pump([&] { return all([](const State &s) { return s.open == 0; }); }));
    QVERIFY(!p.bars()->synchronous());
}

// Sound opens on the window's own device and channel, never device 0.
void tst_PlaybackPage::soundUsesTheWindowsChannel()
{
    p.check({{2, 1}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    p.pickTime(QTime(10, 0), 1);
    const int hWnd = p.grid()->getWndHwnd(1);
    QVERIFY(PlaybackPageFixture::pump([&] { return windowState(1, hWnd).open > 0; }));
    LogicMdlTest::clearDirectCallLog();
    emit p.grid()->volumeChanged(40);
    QCOMPARE(directCalls(QStringLiteral("OpenSound")), 1);
    QCOMPARE(directCalls(QStringLiteral("SetVolume")), 1);
    for (const auto &call : LogicMdlTest::directCallLog()) {
        if (call.operation == QLatin1String("OpenSound") || call.operation == QLatin1String("SetVolume")) {
            QCOMPARE(call.devId, QString::number(PlaybackPageFixture::kRecorder));
            QVERIFY(call.args.contains(qint64(hWnd)));
        }
    }
}

void tst_PlaybackPage::offlineDeviceDropsItsSegments()
{
    p.check({{1, 1}, {2, 1}});
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    const int recorderWindow = p.windowOf(2, 1);
    QVERIFY(!p.bars()->segments(recorderWindow).isEmpty());
    emit CDevManager::instance()->signalDeviceChange(PlaybackPageFixture::kRecorder, 2);
    QVERIFY(p.bars()->segments(recorderWindow).isEmpty());
    QCOMPARE(p.body()->windowRecordCount(recorderWindow), 0);
    QVERIFY(p.body()->results().hasBinding(recorderWindow));
    QVERIFY(!p.bars()->segments(p.windowOf(1, 1)).isEmpty());
}

void tst_PlaybackPage::resetReturnsToTheStart()
{
    p.check(kNine);
    QVERIFY(p.search(at(kDay, 0), at(kDay, 23, 59, 59)));
    QTest::mouseClick(p.panel()->cutButton(), Qt::LeftButton);
    p.page->resetPlayback(true);
    QCOMPARE(p.grid()->getScreenNum(), 4);
    QCOMPARE(p.grid()->getSelectedWnd(), 1);
    QVERIFY(p.body()->results().bindings().isEmpty());
    QVERIFY(!p.bars()->hasSegments());
    QVERIFY(!p.body()->cutMode());
    QCOMPARE(p.panel()->cutButton()->text(), QStringLiteral("Cut"));
    for (int window = 1; window <= 4; ++window)
        QVERIFY(!p.noticeShown(window));
}

void tst_PlaybackPage::detachedWindowShowsItsTitleBar()
{
    QueryRecordWidget *page = p.page.get();
    auto *bar = new QLabel(QStringLiteral("alarms"));
    page->setBottomWidget(bar);
    QVERIFY(page->closeButton()->isHidden());
    QVERIFY(bar->isHidden());
    page->setDetached();
    QVERIFY(page->isDetached());
    QVERIFY(!page->closeButton()->isHidden());
    QVERIFY(!bar->isHidden());
    QCOMPARE(page->closeButton()->geometry().right(), page->width() - 1);
    QCOMPARE(page->maxButton()->geometry().right() + 1, page->closeButton()->x());
    QCOMPARE(page->returnButton()->geometry().right() + 1, page->maxButton()->x());
    QCOMPARE(page->maxButton()->toolTip(), QStringLiteral("Max"));
    QSignalSpy back(page, &QueryRecordWidget::returnToWidget);
    QTest::mouseClick(page->returnButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    page->setDocked();
    QVERIFY(page->closeButton()->isHidden());
    QVERIFY(bar->isHidden());
    QSignalSpy closed(page, &QueryRecordWidget::closeWindow);
    page->closeClicked();
    QCOMPARE(closed.count(), 1);
}

// The local tab: the file list below the grid; a recording double-clicked
// plays in the selected window, a picture becomes its background; stop ends
// the file.
void tst_PlaybackPage::localFilesPlayInTheGrid()
{
    const QString folder = p.downloadFolder;
    const QString recording = QDir(folder).filePath(QStringLiteral("2_0_20240302100000_20240302101000.dav"));
    {
        QFile file(recording);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'r') + "          type:2");
    }
    TabPushButton *localTab = nullptr;
    for (TabPushButton *tab : p.body()->tabs()->findChildren<TabPushButton *>()) {
        if (tab->text() == QLatin1String("Local record"))
            localTab = tab;
    }
    QVERIFY(localTab);
    QTest::mouseClick(localTab, Qt::LeftButton);
    QCOMPARE(p.body()->tabs()->currentIndex(), 1);
    QVERIFY(p.body()->localInfo()->isVisible());
    QVERIFY(!p.line()->isVisible());

    RecordSearchCond cond;
    cond.nDevId = PlaybackPageFixture::kRecorder;
    cond.nChannel = 1;
    cond.tmStart = int32_t(QDateTime::currentDateTime().addSecs(-3600).toSecsSinceEpoch());
    cond.tmEnd = int32_t(QDateTime::currentDateTime().addSecs(3600).toSecsSinceEpoch());
    cond.nSearchKind = 1;
    emit p.body()->localPanel()->onSignalSearchRecord(QVariant::fromValue(cond));
    LocalTableWidget *table = p.body()->localInfo()->table();
    QCOMPARE(table->rowCount(), 1);

    const int hWnd = p.grid()->getWndHwnd(1);
    const QRect cell = table->visualItemRect(table->item(0, LocalTableWidget::NameColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(directCalls(QStringLiteral("LocalPlayOpenFile"), hWnd, 2), 1);
    QCOMPARE(windowState(2, hWnd).open, 1);
    QMetaObject::invokeMethod(p.body(), "onSlotPlayTimeUpdate");
    QCOMPARE(p.body()->progressTimer()->interval(), 1000);

    emit p.grid()->stopPlayback();
    QCOMPARE(directCalls(QStringLiteral("LocalPlayStop"), hWnd), 1);
    QCOMPARE(windowState(2, hWnd).open, 0);

    // Back on the device tab the time line is shown again.
    TabPushButton *deviceTab = nullptr;
    for (TabPushButton *tab : p.body()->tabs()->findChildren<TabPushButton *>()) {
        if (tab->text() == QLatin1String("Device record"))
            deviceTab = tab;
    }
    QTest::mouseClick(deviceTab, Qt::LeftButton);
    QVERIFY(p.line()->isVisible());
}

int main(int argc, char **argv)
{
    // The moving picture is checked on the X server when there is one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    tst_PlaybackPage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return TestParts::exec(&test, argc, argv);
}

#include "tst_playbackpage.moc"
