// The playback page's record searches: by checked channels and by plan view,
// their answers, the day the time line shows and paging through the days.

#include "PlaybackWidget.h"

#include "CCommon.h"
#include "CoreClock.h"
#include "DEVICENOTICE.h"
#include "DeviceVideoWidget.h"
#include "LocalInfoWidget.h"
#include "PlanViewDatabase.h"
#include "PlaybackLog.h"
#include "QVTimeLineWidget.h"
#include "RealTimeMonitor.h"
#include "RecordAttribute.h"
#include "ZMessageBox.h"

#include <QTextCodec>
#include <QTimer>

#include <cstring>

namespace {

const QString kTextFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// The module's search type for the condition's event kind; an ATM card
// number makes it a card search.
int searchType(const RecordSearchCond &cond)
{
    // Tested before the event kind, so a condition with a card number gives 5 whatever its kind
    // is.
    if (cond.szCardNo[0] != '\0')
        return 5;
    // The two numberings differ: kind 1 becomes 3 and kind 5 becomes 1. A kind with no case here,
    // such as 2 or 4, becomes 0.
    switch (cond.nEventType) {
    case 1: return 3;
    case 3: return 2;
    case 5: return 1;
    default: return 0;
    }
}

QDateTime timeOf(int32_t secs)
{
    // The result is in local time, so the dates taken from it follow this computer's time zone.
    return QDateTime::fromSecsSinceEpoch(secs);
}

// A long search comes in many answers, often many in one turn of the pump:
// the page shows them once per turn of the event loop, not once per answer.
const QString &refreshTimerName()
{
    static const QString name = QStringLiteral("answerRefresh");
    return name;
}

void refreshOnNextTurn(PlaybackWidget *page)
{
    // The timer is found by its name among the page's own children, so it is made once, at the
    // first answer, and goes when the page goes.
    auto *timer = page->findChild<QTimer *>(refreshTimerName(), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(page);
        timer->setObjectName(refreshTimerName());
        timer->setSingleShot(true);
        // An interval of 0 fires as soon as the events already queued have been handled.
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, page, &PlaybackWidget::onSlotRefreshPlaybackRecord);
    }
    // A timer that already runs is left alone: ten answers in one turn lead to one refresh.
    if (!timer->isActive())
        timer->start();
}

// A refresh made now makes the one waiting for the next turn needless.
void cancelRefresh(PlaybackWidget *page)
{
    // There is no timer until a first refresh was put off, so finding none is normal here.
    if (auto *timer = page->findChild<QTimer *>(refreshTimerName(), Qt::FindDirectChildrenOnly))
        timer->stop();
}

} // namespace

void PlaybackWidget::onSlotSearchRecord(QVariant value)
{
    const RecordSearchCond cond = value.value<RecordSearchCond>();
    // Off the device tab the search goes to the local files. Nothing is sent to a device, and
    // m_currentCond keeps the last device search.
    if (!onDeviceTab()) {
        onSlotStopAllWndVideoPlaying();
        clearBackgrounds();
        m_localInfo->searchLocalRecords(value);
        return;
    }
    showBusy();
    // Kept because later steps read the range from it: the answers, the refresh and paging through
    // the days.
    m_currentCond = cond;
    m_timeLine->setMarkMode(false);
    if (cond.nSearchMode == 0)
        channelSearch(cond);
    // With an empty channel list no search went out, so no answer would come to take the busy sign
    // down.
    if (m_pendingSearches < 1)
        hideBusy();
}

void PlaybackWidget::channelSearch(const RecordSearchCond &cond)
{
    const int count = cond.channelList.size();
    // Set before the first search goes out, since endWindowSearch counts it down once for each
    // window that ends.
    m_pendingSearches = count;
    // The grid only grows here: 6 channels enlarge a grid of 4, while 2 channels leave a grid of 9
    // as it is.
    if (m_monitor->getScreenNum() < count)
        m_monitor->setScreenNum(count);
    // Read again after the grid may have grown. The grid decides, not the number of channels: 2
    // channels on a grid of 9 still use stream 1.
    const int subStream = m_monitor->getScreenNum() > 4 ? 1 : 0;
    for (int i = 1; i <= count; ++i) {
        // Windows count from 1 and the list from 0, so the first checked channel goes to window 1.
        const ChannelDBInfo &channel = cond.channelList.at(i - 1);
        // The module may still hold a playback of the channel from before.
        int live = 0, playback = 0, recording = 0, talk = 0;
        CCommon::instance()->GetChannelState(channel.myDevice, channel.waynum, subStream, &live, &playback,
                                             &recording, &talk);
        if (playback > 0)
            CCommon::instance()->StopPlayback(channel.myDevice, channel.waynum, 0, 1, subStream);
        sendSearch(cond, i, channel.myDevice, channel.waynum, subStream);
    }
}

void PlaybackWidget::sendSearch(const RecordSearchCond &cond, int window, int devId, int channel, int subStream)
{
    // Takes out only this one bit; whatever else m_told holds stays.
    m_told &= ~UnansweredSearch;
    const QString key = PlaybackResults::recordKey(devId, channel, window);
    const QDateTime start = timeOf(cond.tmStart);
    const QDateTime end = timeOf(cond.tmEnd);
    // The length is bounded by the array, so a card number that fills it without a closing null is
    // not read past its end. The bytes are taken to be in the system's local encoding.
    const QString card = QTextCodec::codecForLocale()->toUnicode(
        cond.szCardNo, int(strnlen(cond.szCardNo, sizeof cond.szCardNo)));
    CCommon::instance()->SearchRecordFile(searchType(cond), 1, channel, start.toString(kTextFormat),
                                          end.toString(kTextFormat), devId, card, subStream);
    refreshMarks(window, devId, channel, start.date());

    // An answer names only a device and a channel. This binding ties them to the window, and its
    // key is the one under which the segments are filed.
    WindowBindInfo binding;
    binding.nWindow = window;
    binding.nDevId = devId;
    binding.nChannel = channel;
    binding.nStreamFlag = subStream;
    binding.nSearchDone = 0;
    binding.day = start.date();
    binding.tmStart = start;
    binding.tmEnd = end;
    binding.strKey = key;
    // The time of sending stands in for a last answer, so a search that gets no answer at all can
    // become overdue too.
    binding.lastAnswerMs = CoreClock::monotonicMs();
    m_results.bind(binding);

    // Several windows are searched in a row; only the selected one sets the day shown.
    if (window == selectedWindow()) {
        m_currentDay = start;
        m_timeLine->setDateText(start.toString(kDayFormat));
    }
}

void PlaybackWidget::onSlotPlanviewDoubleClicked(QString viewIdType)
{
    // The text holds the view's id in its first six characters and its type in the last: "0000123"
    // is view 12 of type 3. Fewer than seven characters would make the type part of the id.
    if (viewIdType.size() < 7 || !viewIdType.endsWith(QLatin1Char('3')))
        return;
    const int viewId = viewIdType.left(6).toInt();
    PlanViewDatabase store;
    store.openDatabase();
    QList<ChannelBindDBInfo> binds;
    store.getChannelBinds(viewId, binds);
    if (binds.isEmpty()) {
        emit resetTimeLineSearchLogInfo(0);
        ZMessageBox::showMessage(tr("No channels found!"), ZMessageBox::Ok);
        return;
    }
    // The first bind of a window or of a channel wins. If channel 2 of device 5 is bound to
    // windows 1 and 3, only window 1 is kept, because an answer carries no window and could not
    // tell the two apart.
    QList<ChannelBindDBInfo> kept;
    for (const ChannelBindDBInfo &bind : qAsConst(binds)) {
        const bool taken = std::any_of(kept.cbegin(), kept.cend(), [&bind](const ChannelBindDBInfo &k) {
            return k.wndIndex == bind.wndIndex || (k.deviceId == bind.deviceId && k.waynum == bind.waynum);
        });
        if (!taken)
            kept << bind;
    }
    QVariant value;
    // Giving up here leaves the page untouched, as playback and bindings are cleared only further
    // down.
    if (m_devicePanel->buildSearchCond(value) != 0)
        return;
    showBusy();
    m_timeLine->setMarkMode(false);
    onSlotStopAllWndVideoPlaying();
    resetWindowBindInfomation(0);
    // Counts the kept binds, not the ones read: a dropped duplicate sends no search and would
    // leave the page waiting for it.
    m_pendingSearches = kept.size();
    // Here the number of searches decides, not the grid: 4 binds use stream 0, 5 use stream 1.
    const int subStream = kept.size() > 4 ? 1 : 0;
    for (const ChannelBindDBInfo &bind : qAsConst(kept)) {
        // A fresh copy for each window, so they share the panel's time range and filters and
        // differ only in window, device and channel.
        RecordSearchCond cond = value.value<RecordSearchCond>();
        cond.nSearchMode = 1;
        cond.nWindow = bind.wndIndex;
        cond.nDevId = bind.deviceId;
        cond.nChannel = bind.waynum;
        searchWindowRecords(cond, subStream);
    }
}

void PlaybackWidget::searchWindowRecords(const RecordSearchCond &cond, int subStream)
{
    if (!onDeviceTab()) {
        clearBackgrounds();
        m_localInfo->searchLocalRecords(QVariant::fromValue(cond));
        return;
    }
    // Called once per window, so the last one's condition stays. Its time range is the same as the
    // others', and the day functions need just that.
    m_currentCond = cond;
    if (cond.nSearchMode == 1)
        sendSearch(cond, cond.nWindow, cond.nDevId, cond.nChannel, subStream);
}

// ---------------------------------------------------------------------------
// Answers

void PlaybackWidget::onRecordSearchAnswer(void *p)
{
    auto *n = static_cast<DEVICENOTICE *>(p);
    const int devId = n->strDevId.toInt();
    // The notice counts channels from 0, the page from 1: nChannel 4 is channel 5 here.
    const int channel = n->nChannel + 1;
    const int window = m_results.waitingWindow(devId, channel);
    // An answer with segments is never the last one; one with no count or no data ends the search.
    if (n->nCount >= 1 && n->pData) {
        m_results.addSegments(PlaybackResults::recordKey(devId, channel, window),
                              static_cast<const RecordAttribute *>(n->pData), n->nCount, m_currentCond.tmStart);
        // Each answer starts the wait anew, so a long search is not given up while its answers
        // keep coming.
        m_results.touch(window, CoreClock::monotonicMs());
        refreshOnNextTurn(this);
        return;
    }
    endWindowSearch(window, devId, channel);
}

// The window's search has ended: by its last answer, or because that never came.
void PlaybackWidget::endWindowSearch(int window, int devId, int channel)
{
    // Only a window that still waited counts: a late end of a search that
    // was given up, or of one before a reset, leaves the others waiting.
    if (window > 0) {
        m_results.setSearchDone(window);
        // With 3 searches pending, the first two ends leave 2 and 1, and the third takes the busy
        // sign down. Setting 0 afterwards keeps the count from going negative.
        if (--m_pendingSearches < 1) {
            hideBusy();
            m_pendingSearches = 0;
        }
    }
    // Ends the module's search of the channel.
    CCommon::instance()->ClosePlayback(devId, channel, 0);
    // Windows whose searches end together are shown together; the last one
    // shows everything at once.
    if (m_pendingSearches > 0) {
        refreshOnNextTurn(this);
    } else {
        cancelRefresh(this);
        onSlotRefreshPlaybackRecord();
    }
    const int found = m_results.segmentCount(PlaybackResults::recordKey(devId, channel, window));
    m_monitor->showWndNotice(window, 1, found < 1);
}

void PlaybackWidget::onSlotSearchWatch()
{
    // The list is complete before the loop starts, since endWindowSearch changes the results it
    // was taken from.
    const QList<int> overdue = m_results.overdueWindows(CoreClock::monotonicMs(), kSearchTimeoutMs);
    for (int window : overdue) {
        const WindowBindInfo b = m_results.binding(window);
        qCInfo(lcPlayback) << "record search of window" << window << "got no last answer; given up";
        endWindowSearch(window, b.nDevId, b.nChannel);
    }
    // One message covers all the windows given up in this pass.
    if (!overdue.isEmpty())
        tellLater(UnansweredSearch);
}

// ---------------------------------------------------------------------------
// Days

void PlaybackWidget::onSlotRefreshPlaybackRecord()
{
    const QDate first = timeOf(m_currentCond.tmStart).date();
    const QDate last = timeOf(m_currentCond.tmEnd).date();
    PlaybackResults::Lists lists;
    // Finds the first day in the range that has segments and fills lists for it, so a search whose
    // first days are empty opens on a day with something to show.
    const QDate day = m_results.firstDayWithSegments(first, last, &lists);
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it) {
        const bool empty = it.value().isEmpty();
        m_monitor->showWndNotice(it.key(), empty ? 1 : 2, empty);
    }
    // Without any segments in the range the label and the current day stay as they are. Otherwise
    // only the date changes: 08:00 on the 1st becomes 08:00 on the 3rd.
    if (day.isValid()) {
        m_timeLine->setDateText(day.toString(kDayFormat));
        m_currentDay.setDate(day);
    }
    emitDayLists(lists);
}

void PlaybackWidget::emitDayLists(const PlaybackResults::Lists &lists)
{
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it) {
        // Copies the list of pointers, not the segments, so the receivers work on the same
        // RecordAttribute objects.
        QList<RecordAttribute *> list = it.value();
        emit refreshPlaybackRecord(it.key(), list);
    }
}

void PlaybackWidget::onSlotPageNextDay()
{
    pageDay(1);
}

void PlaybackWidget::onSlotPagePrevDay()
{
    pageDay(-1);
}

// One day on or back, never past the searched range.
void PlaybackWidget::pageDay(int days)
{
    const QDateTime start = timeOf(m_currentCond.tmStart);
    const QDateTime end = timeOf(m_currentCond.tmEnd);
    // Whole dates are compared: once the last day is shown there is no further step, even if the
    // current time is before the end of the range.
    if (days > 0 && m_currentDay.date() >= end.date())
        return;
    if (days < 0 && m_currentDay.date() <= start.date()) {
        qCDebug(lcPlayback) << "no day before" << m_currentDay.date();
        return;
    }
    emit resetTimeLineSearchLogInfo(0);
    m_timeLine->setMarkMode(false);
    const QDateTime next = m_currentDay.addDays(days);
    // Keeps the time inside the range. For a search from the 1st 08:00 to the 3rd 06:00, a step on
    // from the 2nd 08:00 would give the 3rd 08:00 and is cut to 06:00. Two steps back from there
    // would give the 1st 06:00, which becomes 08:00.
    if (days > 0)
        m_currentDay = next < end ? next : end;
    else
        m_currentDay = start < next ? next : start;
    const QDate day = m_currentDay.date();
    m_timeLine->setDateText(day.toString(kDayFormat));
    // The marks are fetched anew for the day now shown; a key that does not parse is passed over.
    for (const QString &key : m_results.keys()) {
        int devId = 0, channel = 0, window = 0;
        if (PlaybackResults::parseRecordKey(key, &devId, &channel, &window))
            refreshMarks(window, devId, channel, day);
    }
    emitDayLists(m_results.dayListsWithSegments(day));
    onSlotStopAllWndVideoPlaying();
}
