// Playing in the playback page's grid: starting a window or all of them at a
// time, bringing the others to the selected window's time, pause, speed,
// frames, stop, progress, sound and the module's answers.

#include "PlaybackWidget.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelWindowWidget.h"
#include "CoreClock.h"
#include "DEVICENOTICE.h"
#include "LocalFileIdentity.h"
#include "LocalInfoWidget.h"
#include "LogicMdlCode.h"
#include "PlaybackLog.h"
#include "QVTimeLineWidget.h"
#include "RealTimeMonitor.h"
#include "RecordAttribute.h"
#include "SingleScreen.h"
#include "SoundStatus.h"
#include "TabWidget.h"
#include "WindowLogInfoWidget.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// Plays recordings in a grid of windows, from devices or from local files, depending on the tab
// shown. A start resolves the selected window's binding or file and asks CCommon to play; the
// module's answers arrive later through onSlotDeviceNotice and correct the buttons and the window.
// Before acting, methods mostly ask playState (1 for device, 2 for local) instead of keeping their
// own record. Kept between calls are the picked time, the last play time with its moment of
// change, and the findings already told. In synchronous play, pause, speed and stop also reach the
// other open windows.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kTextFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Joins a day with a clock time by way of text, which drops the milliseconds: 2024-05-01 and
// 08:30:15.250 give 2024-05-01 08:30:15. An invalid day or time gives an invalid result.
QDateTime dayAt(const QDate &day, const QTime &time)
{
    return QDateTime::fromString(QStringLiteral("%1 %2").arg(day.toString(kDayFormat), time.toString(QStringLiteral("hh:mm:ss"))),
                                 kTextFormat);
}

bool readable(const QString &path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.isReadable();
}

} // namespace

RecordAttribute PlaybackWidget::playRequest(const QDateTime &start, const QDateTime &end) const
{
    return RecordAttribute::forSpan(start.toSecsSinceEpoch(), end.toSecsSinceEpoch());
}

// ---------------------------------------------------------------------------
// Start

void PlaybackWidget::onSlotStartPlayback()
{
    onSlotStartPlaybackByPos(0);
}

void PlaybackWidget::onSlotStartPlaybackByPos()
{
    onSlotStartPlaybackByPos(0);
}

// On the device tab pos is only a switch: below 1 playback begins at the day's first recording,
// from 1 on at the time line's chosen time. The local tab ignores it.
void PlaybackWidget::onSlotStartPlaybackByPos(int pos)
{
    const int hWnd = selectedHandle();
    if (selectedWindow() < 1 || hWnd < 1)
        return;
    if (onDeviceTab())
        startDeviceWindow(pos);
    else
        startLocalWindow();
}

// Starts the selected window from its device after three checks: the window has recordings, its
// key can be parsed, and the device is online. The start is only a request here;
// handlePlaybackNotice learns whether it was accepted.
void PlaybackWidget::startDeviceWindow(int pos)
{
    const int window = selectedWindow();
    const int hWnd = selectedHandle();
    if (windowRecordCount(window) < 1) {
        setButtons(0, 0, 0);
        m_monitor->showWndNotice(window, 1, true);
        return;
    }
    const WindowBindInfo b = m_results.binding(window);
    int devId = 0, channel = 0;
    if (b.strKey.isEmpty() || !PlaybackResults::parseRecordKey(b.strKey, &devId, &channel))
        return;
    // Starts at 0, so a device counts as offline unless the call reports otherwise.
    int online = 0;
    CCommon::instance()->GetDeviceState(devId, &online);
    if (online < 1) {
        ZMessageBox::showMessage(tr("Device is offline already..."), ZMessageBox::Ok);
        return;
    }
    // The module may still hold a playback of this channel that no window shows.
    const PlayState s = playState(1, hWnd);
    // Both streams are asked, as the leftover playback may run on either one; live and other only
    // take answers that are not needed here.
    int live = 0, mainPlayback = 0, subPlayback = 0, other = 0;
    CCommon::instance()->GetChannelState(devId, channel, 0, &live, &mainPlayback, &other, &other);
    CCommon::instance()->GetChannelState(devId, channel, 1, &live, &subPlayback, &other, &other);
    // The leftover is stopped only when this window itself is not playing, and before the new
    // start, so that the stop cannot hit the playback requested below.
    if ((mainPlayback > 0 || subPlayback > 0) && s.playing < 1)
        stopDeviceWindow(window);

    // A new start makes a refusal worth telling again; without this tellLater would stay silent
    // after the first one.
    m_told &= ~RefusedStart;
    const QDate day = m_currentDay.date();
    if (pos < 1) {
        // The first recorded time of the day from the search's own segments.
        const QDateTime first = firstRecordedTime(window, day);
        if (!first.isValid()) {
            setButtons(0, 0, 0);
            m_monitor->showWndNotice(window, 1, true);
            return;
        }
        m_selectedTime = first;
    } else {
        // The time line writes its chosen time into m_selectedTime, replacing the one kept from an
        // earlier pick.
        m_timeLine->onSlotGetTimeSelected(m_selectedTime);
    }
    // Only the clock time of m_selectedTime is used, set on the page's current day. A first
    // recording at 08:12:05 thus asks for 08:12:05 to 23:59:59 of that day.
    const QDateTime start = dayAt(day, m_selectedTime.time());
    const QDateTime end = dayAt(day, QTime(23, 59, 59));
    // Restarts the stall clock, so progressStep does not count the time before this start as
    // standing still.
    m_lastPlayChangeMs = CoreClock::monotonicMs();
    m_monitor->showWndNotice(window, 2, false);
    CCommon::instance()->StartPlayback(hWnd, channel, devId, playRequest(start, end), b.nStreamFlag);
    m_monitor->setWndPlaybackInfo(window, devId, channel, b.nStreamFlag);
    if (SingleScreen *screen = m_monitor->getSingleScreen(window))
        screen->layoutVideoSurface();
    m_monitor->setProgressValue(0);
    clearBackgrounds();
    emit freshPlaybackButtonStatus(hWnd);
}

// Scans all of the window's segments for the smallest start, so their order does not matter:
// starts of 500, 300 and 400 give 300. Without segments first stays -1 and the result is an
// invalid time, which the caller takes as no recordings.
QDateTime PlaybackWidget::firstRecordedTime(int window, const QDate &day) const
{
    qint64 first = -1;
    for (const RecordAttribute *segment : m_results.dayLists(day).value(window)) {
        if (first < 0 || segment->llStartTime < first)
            first = segment->llStartTime;
    }
    return first < 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(first);
}

// Plays the file chosen in the local list in the selected window. The file's trailer decides
// whether it is opened at all, and its name supplies the device and channel.
void PlaybackWidget::startLocalWindow()
{
    const int window = selectedWindow();
    const int hWnd = selectedHandle();
    // Comes before the checks, so the pause picture goes away even when no file can be played.
    m_monitor->onSlotPauseScreenShot(window, false);
    const QString path = m_localInfo->selectedFilePath();
    if (path.isEmpty() || !readable(path)) {
        ZMessageBox::showMessage(path.isEmpty() ? tr("Choose the file to display,please!") : tr("File is not exists!"),
                                 ZMessageBox::Ok);
        setButtons(0, 0, 0);
        return;
    }
    // A window that is already playing is left as it is. A caller that wants another file must
    // stop the window first, as onSlotShowSelectedFileInfo does.
    if (playState(2, hWnd).playing > 0)
        return;
    const QByteArray trailer = LocalFileIdentity::readTrailer(path);
    // A file is opened only if a colon stands within the first kTrailerSize bytes of the trailer.
    // Otherwise the open is skipped, while the progress and the buttons are still refreshed below.
    if (trailer.left(LocalFileIdentity::kTrailerSize).contains(':')) {
        const int type = LocalFileIdentity::fileType(trailer, 0);
        int devId = 0, channel = 0;
        LocalFileIdentity::channelOf(QFileInfo(path).completeBaseName(), &devId, &channel);
        CCommon::instance()->LocalPlayOpenFile(hWnd, path, type);
        // Kept for each window because local files have no binding; onSlotVolumnChanged needs the
        // pair to address the sound.
        m_localChannels.insert(window, qMakePair(devId, channel));
        m_monitor->setWndPlaybackInfo(window, devId, channel, 0);
        if (SingleScreen *screen = m_monitor->getSingleScreen(window))
            screen->layoutVideoSurface();
    }
    m_monitor->setProgressValue(0);
    clearBackgrounds();
    emit freshPlaybackButtonStatus(hWnd);
}

// ---------------------------------------------------------------------------
// Times picked on the time line, all windows at once, in step

void PlaybackWidget::onSlotSelectedTime(QDateTime tm)
{
    const int window = selectedWindow();
    if (window < 1)
        return;
    m_selectedTime = tm;
    // Must be set before the stop below: stopDeviceWindow hides the play line unless a time was
    // picked.
    m_timePicked = true;
    onSlotStopPlayback();
    if (m_cutMode) {
        // The position only has to be 1 or more, so that the start takes the time line's time and
        // not the first recording; qMax ensures that for times at or before the epoch. While
        // cutting, only the selected window is started.
        onSlotStartPlaybackByPos(int(qMax<qint64>(1, tm.toSecsSinceEpoch())));
    } else {
        synchStartAllPlayback(tm);
        if (playState(1, selectedHandle()).playing > 0)
            setButtons(1, 0, 0);
    }
    m_timeLine->setPlayTime(window, tm);
}

void PlaybackWidget::synchStartAllPlayback()
{
    synchStartAllPlayback(QDateTime());
}

// Starts the bound windows at one common time. An invalid time stands for midnight of the current
// day, and from a valid one only the clock time is used.
void PlaybackWidget::synchStartAllPlayback(QDateTime time)
{
    const int selected = selectedWindow();
    if (!onDeviceTab() || selected < 1)
        return;
    m_told &= ~RefusedStart;
    m_selectedTime = time.isValid() ? time : QDateTime(m_currentDay.date(), QTime(0, 0, 0));
    const QDate day = m_currentDay.date();
    const QDateTime start = dayAt(day, m_selectedTime.time());
    // One request serves all windows, so they share the same start and run to the end of the same
    // day.
    const RecordAttribute request = playRequest(start, dayAt(day, QTime(23, 59, 59)));
    int taken = 0;
    for (const WindowBindInfo &b : m_results.bindings()) {
        // Bindings are counted before they are checked, so skipped ones use up a place too: in a
        // grid of 4 with 9 bindings only the first 4 are looked at.
        if (++taken > m_monitor->getScreenNum())
            break;
        const int hWnd = m_monitor->getWndHwnd(b.nWindow);
        // Other windows that are already open play on undisturbed; only the selected one is
        // started again while open.
        if (playState(1, hWnd).isOpen() && b.nWindow != selected)
            continue;
        // The same time as both ends asks whether a recording covers that very moment.
        if (!m_timeLine->hasRecord(b.nWindow, start, start)) {
            m_monitor->showWndNotice(b.nWindow, 1, true);
            setButtons(0, 0, 0);
            continue;
        }
        m_monitor->showWndNotice(b.nWindow, 2, false);
        CCommon::instance()->StartPlayback(hWnd, b.nChannel, b.nDevId, request, b.nStreamFlag);
        m_monitor->setWndPlaybackInfo(b.nWindow, b.nDevId, b.nChannel, b.nStreamFlag);
        if (SingleScreen *screen = m_monitor->getSingleScreen(b.nWindow)) {
            screen->layoutVideoSurface();
            // Shown as playing before the module has answered; if the start is refused,
            // handlePlaybackNotice takes it back.
            screen->setPlaybackPlaying(true);
        }
    }
}

// Brings the other windows to the selected window's time. The selected one must have a recording
// at the picked time and be open, since the others take their time from it; it is not restarted
// itself. On the local tab only the time line's synchronous state is set.
void PlaybackWidget::onSlotSynchPlayback()
{
    if (!onDeviceTab()) {
        m_timeLine->setSynchronous(true);
        return;
    }
    const int selected = selectedWindow();
    const int selectedWnd = selectedHandle();
    const QDateTime t = dayAt(m_currentDay.date(), m_selectedTime.time());
    m_timeLine->scrollBarToValue(t);
    if (!m_timeLine->hasRecord(selected, t, t)) {
        ZMessageBox::showMessage(tr("No records exist!"), ZMessageBox::Ok);
        return;
    }
    if (!playState(1, selectedWnd).isOpen()) {
        ZMessageBox::showMessage(tr("No synch target exists!"), ZMessageBox::Ok);
        return;
    }
    m_told &= ~RefusedStart;
    // The selected window's play time, or the picked time before the module
    // reported one (a playback from 1970 would find no recording).
    auto targetTime = [selectedWnd, &t]() {
        // Asked anew on each call, because the selected window may play on while the loop works
        // through the others; a time read once would leave later windows behind.
        const qint64 played = CCommon::instance()->GetPlaybackTime(selectedWnd);
        return played > 0 ? played : t.toSecsSinceEpoch();
    };
    for (const WindowBindInfo &b : m_results.bindings()) {
        const int hWnd = m_monitor->getWndHwnd(b.nWindow);
        if (b.nWindow == selected || hWnd == selectedWnd)
            continue;
        const PlayState s = playState(1, hWnd);
        int live = 0, playback = 0, other = 0;
        CCommon::instance()->GetChannelState(b.nDevId, b.nChannel, s.stream, &live, &playback, &other, &other);
        // Whatever the channel still plays on this stream is stopped before the window gets its
        // new start. This happens even if the window then turns out to have no recording at that
        // time.
        if (playback > 0)
            CCommon::instance()->StopPlayback(b.nDevId, b.nChannel, 0, 1, s.stream);
        if (!m_timeLine->hasRecord(b.nWindow, t, t)) {
            m_monitor->showWndNotice(b.nWindow, 1, true);
            continue;
        }
        m_monitor->showWndNotice(b.nWindow, 2, false);
        // The end of the request follows the date of this time, not the page's day, so start and
        // end fall on the same day.
        const QDateTime played = QDateTime::fromSecsSinceEpoch(targetTime());
        CCommon::instance()->StartPlayback(hWnd, b.nChannel, b.nDevId,
                                           playRequest(played, dayAt(played.date(), QTime(23, 59, 59))),
                                           b.nStreamFlag);
        m_monitor->setWndPlaybackInfo(b.nWindow, b.nDevId, b.nChannel, b.nStreamFlag);
        if (SingleScreen *screen = m_monitor->getSingleScreen(b.nWindow))
            screen->setPlaybackPlaying(true);
        // A second reading, taken after the start, so that the time spent on starting is included:
        // if the start was asked for second 100 and the target has reached 102 by now, the window
        // is sent to 102.
        const int at = int(uint32_t(targetTime()));
        CCommon::instance()->SyncPlayback(b.nDevId, hWnd, b.nChannel, at);
    }
    m_timeLine->setSynchronous(true);
}

// ---------------------------------------------------------------------------
// Pause, speed, frames

bool PlaybackWidget::synchPlayOn() const
{
    // The time line's bars hold the state, so there is no second flag to keep in line. The tab is
    // tested as well, because onSlotSynchPlayback also sets the state on the local tab, where no
    // windows play in step.
    return onDeviceTab() && m_timeLine->body()->bars()->synchronous();
}

// Leaves out the selected window, which the callers handle themselves, as well as windows without
// a key or without an open playback.
QList<int> PlaybackWidget::synchronisedWindows() const
{
    QList<int> windows;
    for (const WindowBindInfo &b : m_results.bindings()) {
        if (!b.strKey.isEmpty() && b.nWindow != selectedWindow()
            && playState(1, m_monitor->getWndHwnd(b.nWindow)).isOpen())
            windows << b.nWindow;
    }
    return windows;
}

// The module's pause call is a toggle, so the state read beforehand decides how the screen, the
// pause picture and the buttons are set. In synchronous play the other windows are handled first,
// while the selected one still shows its old state.
void PlaybackWidget::onSlotPausePlayback()
{
    const int window = selectedWindow();
    const int hWnd = selectedHandle();
    if (window < 1 || hWnd < 1)
        return;
    if (synchPlayOn()) {
        // Windows played in step pause and resume together; each is only
        // toggled when it is not yet where the selected one goes.
        const bool pausing = playState(1, hWnd).paused < 1;
        for (int other : synchronisedWindows()) {
            // Selected window playing, so pausing is true: another with paused 0 matches and is
            // toggled, one with paused 1 is already there and left alone. When resuming, only the
            // paused ones match.
            if ((playState(1, m_monitor->getWndHwnd(other)).paused < 1) == pausing)
                pauseDeviceWindow(other);
        }
    }
    SingleScreen *screen = m_monitor->getSingleScreen(window);
    const bool device = onDeviceTab();
    // Stays at its defaults on the local tab, where nothing below reads it.
    WindowBindInfo b;
    if (device) {
        b = m_results.binding(window);
        if (b.strKey.isEmpty())
            return;
    }
    const PlayState s = playState(playKind(), hWnd);
    if (s.paused < 1) {
        if (device && screen)
            screen->setPlaybackPlaying(false);
        m_monitor->onSlotPauseScreenShot(window, true);
    } else {
        setButtons(1, 0, 0);
        m_monitor->onSlotPauseScreenShot(window, false);
        if (device) {
            if (screen)
                screen->setPlaybackPlaying(true);
            clearBackgrounds();
        }
    }
    if (device)
        CCommon::instance()->PausePlayback(b.nChannel, hWnd, b.nDevId, b.nStreamFlag);
    else
        CCommon::instance()->LocalPlayPause(hWnd);
    emit freshPlaybackButtonStatus(hWnd);
}

// Pause or resume of one other window of a synchronous play.
void PlaybackWidget::pauseDeviceWindow(int window)
{
    const WindowBindInfo b = m_results.binding(window);
    const int hWnd = m_monitor->getWndHwnd(window);
    SingleScreen *screen = m_monitor->getSingleScreen(window);
    // Read before the toggle, so it names the state the window is about to enter.
    const bool pausing = playState(1, hWnd).paused < 1;
    if (screen)
        screen->setPlaybackPlaying(!pausing);
    m_monitor->onSlotPauseScreenShot(window, pausing);
    CCommon::instance()->PausePlayback(b.nChannel, hWnd, b.nDevId, b.nStreamFlag);
}

void PlaybackWidget::onSlotPlaybackNormal()
{
    const int window = selectedWindow();
    const int hWnd = selectedHandle();
    if (!playState(playKind(), hWnd).isOpen()) {
        setButtons(0, 0, 0);
        return;
    }
    if (onDeviceTab()) {
        CCommon::instance()->PlaybackNormal(hWnd);
        if (SingleScreen *screen = m_monitor->getSingleScreen(window))
            screen->setPlaybackPlaying(true);
        if (synchPlayOn()) {
            for (int other : synchronisedWindows())
                CCommon::instance()->PlaybackNormal(m_monitor->getWndHwnd(other));
        }
        clearBackgrounds();
    } else {
        CCommon::instance()->LocalPlayNormal(hWnd);
    }
    // A frame step or a pause may have left the pause picture on, so it is taken away here on both
    // tabs.
    m_monitor->onSlotPauseScreenShot(window, false);
    emit freshPlaybackButtonStatus(hWnd);
    setButtons(1, 0, 0);
}

void PlaybackWidget::onSlotSpeedAddPlayback()
{
    changeSpeed(true);
}

void PlaybackWidget::onSlotSpeedSubPlayback()
{
    changeSpeed(false);
}

// Shared by both speed slots. Without an open playback it only resets the buttons. The selected
// handle heads the list, and synchronous play adds the others so that they do not drift apart.
void PlaybackWidget::changeSpeed(bool faster)
{
    const int hWnd = selectedHandle();
    if (!playState(playKind(), hWnd).isOpen()) {
        setButtons(0, 0, 0);
        return;
    }
    CCommon *common = CCommon::instance();
    if (onDeviceTab()) {
        QList<int> handles{hWnd};
        // Windows played in step change their speed together.
        if (synchPlayOn()) {
            for (int other : synchronisedWindows())
                handles << m_monitor->getWndHwnd(other);
        }
        // qAsConst keeps the loop from detaching the list, which a range loop over a non-const Qt
        // container may do.
        for (int handle : qAsConst(handles))
            faster ? common->PlaybackFast(handle) : common->PlaybackSlow(handle);
    } else {
        faster ? common->LocalPlayFast(hWnd) : common->LocalPlaySlow(hWnd);
    }
    emit freshPlaybackButtonStatus(hWnd);
}

void PlaybackWidget::onSlotNextPlayback()
{
    stepFrame(0);
}

void PlaybackWidget::onSlotBackPlayback()
{
    stepFrame(1);
}

// One frame forward (0) or back (1); the picture holds still after it.
void PlaybackWidget::stepFrame(int back)
{
    // Steps the selected window only, even in synchronous play; the other windows keep their
    // place.
    const int window = selectedWindow();
    const int hWnd = selectedHandle();
    if (!playState(playKind(), hWnd).isOpen()) {
        setButtons(0, 0, 0);
        if (onDeviceTab())
            ZMessageBox::showMessage(tr("Not playing yet..."), ZMessageBox::Ok);
        return;
    }
    if (onDeviceTab()) {
        CCommon::instance()->PlaybackStepFrame(hWnd, back);
        if (SingleScreen *screen = m_monitor->getSingleScreen(window))
            screen->setPlaybackPlaying(false);
    } else {
        CCommon::instance()->LocalPlayStepFrame(hWnd, back);
    }
    // Set on both tabs, so the held frame looks like a pause until play resumes.
    m_monitor->onSlotPauseScreenShot(window, true);
    emit freshPlaybackButtonStatus(hWnd);
}

// ---------------------------------------------------------------------------
// Stop

void PlaybackWidget::onSlotStopPlayback()
{
    // Both the test and the list are evaluated once, before the first stop. That order matters:
    // stopDeviceWindow switches the synchronous state off, so after one stop synchPlayOn would be
    // false and the rest would no longer be found.
    if (synchPlayOn()) {
        // Windows played in step stop together.
        for (int other : synchronisedWindows())
            stopDeviceWindow(other);
    }
    if (onDeviceTab())
        stopDeviceWindow(selectedWindow());
    else
        stopLocalWindow();
}

// Stops what the window plays and then what its channel still plays on the bound stream, even if
// no window shows it. The states are read at the top, before any stop changes them, and decide all
// later steps. Without a valid key nothing happens.
void PlaybackWidget::stopDeviceWindow(int window)
{
    const int hWnd = m_monitor->getWndHwnd(window);
    const WindowBindInfo b = m_results.binding(window);
    int devId = 0, channel = 0;
    if (b.strKey.isEmpty() || !PlaybackResults::parseRecordKey(b.strKey, &devId, &channel))
        return;
    const PlayState s = playState(1, hWnd, b.nStreamFlag);
    int live = 0, playback = 0, other = 0;
    CCommon::instance()->GetChannelState(devId, channel, b.nStreamFlag, &live, &playback, &other, &other);
    if (s.isOpen() && hWnd >= 1)
        CCommon::instance()->StopPlayback(devId, channel, hWnd, 1, s.stream);
    // With neither an open window nor a playing channel there is nothing to undo, so buttons,
    // notices and the synchronous state stay as they are.
    if (!s.isOpen() && playback <= 0)
        return;
    if (playback > 0) {
        // Sound is shared by the whole program, so it is closed only if it belongs to this very
        // device and channel; another window's sound goes on.
        const SoundStatus sound = SoundStatus::read();
        if (sound.devId == devId && sound.wayNum == channel && sound.isOpen())
            CCommon::instance()->CloseSound();
        // Handle 0 addresses the channel instead of one window, which reaches a playback that the
        // stop by handle above cannot.
        CCommon::instance()->StopPlayback(devId, channel, 0, 1, b.nStreamFlag);
    }
    // The close names the window (0 would close the channel's playbacks in
    // every window).
    if (hWnd >= 1)
        CCommon::instance()->ClosePlayback(devId, channel, hWnd);
    // After a pick on the time line the play line stays, as it marks the time from which the next
    // start begins.
    if (!m_timePicked)
        m_timeLine->setPlayLineVisible(false);
    m_timeLine->setSynchronous(false);
    // Comes from the state read before the stop, so it still tells whether this window had sound.
    if (s.sound > 0)
        CCommon::instance()->CloseSound();
    afterStop(window, hWnd);
}

void PlaybackWidget::stopLocalWindow()
{
    const int window = selectedWindow();
    const int hWnd = selectedHandle();
    // A failed read leaves the sound closed.
    const SoundStatus sound = SoundStatus::read();
    // Closes the sound only if it plays for this window's handle, so stopping one file does not
    // silence another.
    if (sound.state > 0 && sound.handle == hWnd)
        CCommon::instance()->CloseSound();
    CCommon::instance()->LocalPlayStop(hWnd);
    m_monitor->setProgressValue(0);
    m_monitor->onSlotPauseScreenShot(window, false);
    afterStop(window, hWnd);
}

// Common end of device and local stops. It also has the module forget the handle's play time, so
// that an ended playback leaves none behind for this window.
void PlaybackWidget::afterStop(int window, int hWnd)
{
    setButtons(0, 0, 0);
    resetWindow(window);
    clearBackgrounds();
    CCommon::instance()->RemovePlayTime(hWnd);
}

void PlaybackWidget::onSlotStopAllWndVideoPlaying()
{
    if (onDeviceTab()) {
        for (const WindowBindInfo &b : m_results.bindings()) {
            const int hWnd = m_monitor->getWndHwnd(b.nWindow);
            if (b.strKey.isEmpty())
                continue;
            const PlayState s = playState(1, hWnd);
            if (!s.isOpen())
                continue;
            if (s.sound > 0)
                CCommon::instance()->CloseSound();
            // Stop and close name the window's own handle, unlike the channel-wide stop with 0, so
            // each window is ended by its own turn in the loop.
            CCommon::instance()->StopPlayback(b.nDevId, b.nChannel, hWnd, 1, s.stream);
            CCommon::instance()->ClosePlayback(b.nDevId, b.nChannel, hWnd);
            resetWindow(b.nWindow);
        }
    } else {
        // Local files have no bindings to walk through, so the windows of the grid are tried by
        // number, starting from 1.
        for (int w = 1; w <= m_monitor->getScreenNum(); ++w) {
            clearBackgrounds();
            const int hWnd = m_monitor->getWndHwnd(w);
            const PlayState s = playState(2, hWnd);
            if (!s.isOpen())
                continue;
            if (s.sound > 0)
                CCommon::instance()->CloseSound();
            CCommon::instance()->LocalPlayStop(hWnd);
            resetWindow(w);
        }
    }
    // Done even if no window was open, so the page always ends with cleared buttons and no
    // synchronous play.
    setButtons(0, 0, 0);
    m_timeLine->setSynchronous(false);
}

void PlaybackWidget::onSlotStopAllPlayback()
{
    resetWindowNoticeInfomation();
    onSlotStopAllWndVideoPlaying();
    m_monitor->setProgressValue(0);
    clearBackgrounds();
    if (!m_timePicked)
        m_timeLine->setPlayLineVisible(false);
}

// What the other tab left playing, after the tab has switched.
void PlaybackWidget::stopTabAllWndVideoPlaying()
{
    const bool nowDevice = onDeviceTab();
    // The tab has already changed, so the kind to stop is the opposite of the one shown: with the
    // device tab in front, local files (2) are looked for.
    const int oldKind = nowDevice ? 2 : 1;
    for (int w = 1; w <= m_monitor->getScreenNum(); ++w) {
        // A window without a native window has never played; asking for its
        // handle would make one (an X window) for nothing.
        const int hWnd = m_monitor->existingWndHwnd(w);
        if (hWnd == 0)
            continue;
        const PlayState s = playState(oldKind, hWnd);
        if (!s.isOpen())
            continue;
        if (s.sound > 0)
            CCommon::instance()->CloseSound();
        if (nowDevice) {
            CCommon::instance()->LocalPlayStop(hWnd);
        } else if (m_results.hasBinding(w)) {
            // The stop needs the binding's device and channel. A window without a binding skips
            // this call but is still reset below.
            const WindowBindInfo b = m_results.binding(w);
            CCommon::instance()->StopPlayback(b.nDevId, b.nChannel, hWnd, 1, s.stream);
        }
        resetWindow(w);
    }
    setButtons(0, 0, 0);
    m_timeLine->setSynchronous(false);
    m_monitor->update();
}

// Ends the playback of one window, found by its native handle. An unknown handle, or on the device
// tab a window without a key, changes nothing.
void PlaybackWidget::closeWndVideoPlaying(long hwnd)
{
    const int hWnd = int(hwnd);
    const int window = m_monitor->getWndIndexByHwnd(hWnd);
    if (window < 1)
        return;
    // Declared outside the branches because the steps after them need the state as it was before
    // the stop: whether the window was open, and whether it had sound.
    PlayState s;
    if (onDeviceTab()) {
        const WindowBindInfo b = m_results.binding(window);
        if (b.strKey.isEmpty())
            return;
        s = playState(1, hWnd);
        if (s.isOpen()) {
            CCommon::instance()->StopPlayback(b.nDevId, b.nChannel, 0, 1, s.stream);
            CCommon::instance()->ClosePlayback(b.nDevId, b.nChannel, hWnd);
        }
    } else {
        s = playState(2, hWnd);
        if (s.isOpen()) {
            CCommon::instance()->LocalPlayStop(hWnd);
            if (SingleScreen *screen = m_monitor->getSingleScreen(window))
                screen->update();
        }
    }
    if (!s.isOpen())
        return;
    if (s.sound > 0)
        CCommon::instance()->CloseSound();
    m_timeLine->setSynchronous(false);
    if (SingleScreen *screen = m_monitor->getSingleScreen(window))
        screen->setPlaybackPlaying(false);
    // The buttons show the selected window, so closing another one must not clear them.
    if (hWnd == selectedHandle())
        setButtons(0, 0, 0);
}

// ---------------------------------------------------------------------------
// Progress, seeking, sound

void PlaybackWidget::onSlotPlayTimeUpdate()
{
    progressStep();
}

// Runs on each timer tick. For a local file it refreshes position, times and its own timer
// interval. For a device it moves the play line and ends a playback that stands still or has left
// the recordings.
void PlaybackWidget::progressStep()
{
    const int window = selectedWindow();
    const int hWnd = selectedHandle();
    if (!onDeviceTab()) {
        const PlayState s = playState(2, hWnd);
        // These values hold when no file is open: the display falls back to zero and the timer to
        // one tick per second.
        int interval = 1000, position = 0, played = 0, total = 0;
        if (s.isOpen()) {
            // The module gives the position as a fraction and the bar takes hundredths, so 0.5
            // becomes 50. The cast cuts off the rest: 0.258 becomes 25.
            position = int(CCommon::instance()->LocalPlayGetPos(hWnd) * 100);
            played = CCommon::instance()->LocalPlayGetPlayedTime(hWnd);
            total = CCommon::instance()->LocalPlayGetTotalTime(hWnd);
            // The higher the rate, the shorter the wait between updates: 100 and above gives 200
            // ms, 80 gives 300 ms, 60 gives 500 ms and 40 gives 1000 ms.
            interval = s.rate >= 100 ? 200 : s.rate >= 75 ? 300 : s.rate >= 50 ? 500 : 1000;
        }
        m_progressTimer.setInterval(interval);
        m_monitor->setProgressValue(position);
        m_monitor->setPlayTimeText(played);
        m_monitor->setTotalTimeText(total);
        return;
    }
    if (!playState(1, hWnd).isOpen())
        return;
    const qint64 played = CCommon::instance()->GetPlaybackTime(hWnd);
    // No play time has been reported yet. Leaving here also keeps a start that is still waiting
    // for its first time away from the stall check.
    if (played <= 0)
        return;
    const QDateTime playedAt = QDateTime::fromSecsSinceEpoch(played);
    QDateTime shown = m_selectedTime;
    m_timeLine->onSlotGetTimeSelected(shown);
    // The time line may show another day than the one being played; the play line is moved only
    // when both dates agree.
    if (playedAt.date() == shown.date())
        m_timeLine->setPlayTime(window, playedAt);
    const qint64 now = CoreClock::monotonicMs();
    // Any difference counts as progress, also a jump backwards. While the time stays at, say,
    // 5000, m_lastPlayChangeMs keeps the moment it was first seen, and the playback is stopped
    // once kStallMs have passed since then.
    const bool changed = played != m_lastPlayTime;
    if (changed) {
        m_lastPlayTime = played;
        m_lastPlayChangeMs = now;
    }
    DeviceDBInfo device;
    int devId = 0;
    PlaybackResults::parseRecordKey(m_results.binding(window).strKey, &devId, nullptr);
    CDevManager::instance()->GetDevice(devId, &device);
    // Devices with manufactory 6 are exempt from the stall check; for them only the check for
    // recordings below can end the playback. The monotonic clock keeps changes of the system time
    // from triggering a stop.
    if (device.manufactory != 6 && !changed && now - m_lastPlayChangeMs >= kStallMs) {
        qCInfo(lcPlayback) << "playback of window" << window << "stands still; stopped";
        onSlotStopPlayback();
        return;
    }
    // Reaching a time for which the window has no recording ends the playback, though the request
    // itself ran to the end of the day.
    if (!m_timeLine->hasRecord(window, playedAt, QDateTime()))
        onSlotStopPlayback();
}

void PlaybackWidget::onSlotPlaySeekingFunc(int pos)
{
    // Reverses the scaling in progressStep: 50 becomes 0.5. The cast comes before the division,
    // because whole-number division would turn every position from 0 to 99 into 0.
    CCommon::instance()->LocalPlaySetPos(selectedHandle(), float(pos) / 100);
}

void PlaybackWidget::onSlotVolumnChanged(int value)
{
    // While talkback is on, the slider leaves the playback sound untouched.
    if (m_monitor->isTalkbackOn())
        return;
    const int window = selectedWindow();
    const int hWnd = selectedHandle();
    // The window's own channel: the module refuses device 0.
    int devId = 0, channel = 0;
    if (onDeviceTab()) {
        getWindowChannel(&devId, &channel, window);
    } else {
        // A window without an entry yields 0 for both numbers, the default of value().
        devId = m_localChannels.value(window).first;
        channel = m_localChannels.value(window).second;
    }
    const PlayState s = playState(playKind(), hWnd);
    // Sound is opened or closed only when the slider crosses zero: from silent to 30 opens it,
    // from 30 to 0 closes it, and from 30 to 50 does neither and only sets the volume below.
    if (s.sound < 1 && value > 0)
        CCommon::instance()->OpenSound(devId, channel, hWnd);
    else if (s.sound > 0 && value < 1)
        CCommon::instance()->CloseSound();
    int volume = 0;
    CCommon::instance()->GetVolume(devId, channel, hWnd, volume);
    if (volume != value)
        CCommon::instance()->SetVolume(devId, channel, hWnd, value);
}

void PlaybackWidget::onSlotCloseSoundStatus()
{
}

// ---------------------------------------------------------------------------
// Local files shown in the grid

void PlaybackWidget::onSlotShowPlayWidgetControlBar()
{
    clearBackgrounds();
    m_localInfo->clearFileList();
    m_monitor->setPlaybackCtrlVisible(true, m_tabs->currentIndex());
}

void PlaybackWidget::onSlotHidePlayWidgetControlBar()
{
    // Playback ends before the list is cleared and the bar hidden, so no file plays on without its
    // controls.
    onSlotStopAllWndVideoPlaying();
    m_localInfo->clearFileList();
    m_monitor->setPlaybackCtrlVisible(false, m_tabs->currentIndex());
}

void PlaybackWidget::onSlotShowSelectedFileInfo(QString filePath)
{
    if (onDeviceTab())
        return;
    const QString path = filePath.isEmpty() ? m_localInfo->selectedFilePath() : filePath;
    if (!readable(path)) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    const QString suffix = QFileInfo(path).suffix();
    const int window = selectedWindow();
    // Pictures need no playback: they become the window's background. Of the other files only dav
    // goes on to be played.
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg") || suffix == QLatin1String("png")) {
        if (SingleScreen *screen = m_monitor->getSingleScreen(window)) {
            screen->setBackgroundPicture(path);
            screen->layoutVideoSurface();
        }
        return;
    }
    if (suffix != QLatin1String("dav"))
        return;
    // Needed because startLocalWindow does nothing in a window that is already playing.
    if (playState(2, selectedHandle()).isOpen())
        stopLocalWindow();
    onSlotStartPlaybackByPos(0);
    // Read again after the start, since the file may not have been opened; the buttons then show
    // what really happened.
    const PlayState s = playState(2, selectedHandle());
    setButtons(s.playing, s.paused, s.third);
}

// ---------------------------------------------------------------------------
// The module's answers

// One message for what a burst of answers or a watch tick found, once they
// are handled.
void PlaybackWidget::tellLater(Finding finding)
{
    // Told once already, so it stays quiet until a new start clears the bit in m_told.
    if (m_told & finding)
        return;
    // Pending bits mean that a timer is already waiting. Nine refused starts in a row therefore
    // set one bit, start one timer and show one message.
    const bool scheduled = m_findings != 0;
    m_findings |= finding;
    if (scheduled)
        return;
    // A zero timeout runs once control is back in the event loop, after the current answer is
    // handled. With this as context, Qt drops the call if the widget is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Taken over and cleared before a message appears, so that a new kind of finding arriving
        // while a box is open gets a timer of its own. The same kind is already in m_told by then
        // and is ignored.
        const int findings = m_findings;
        m_findings = 0;
        m_told |= findings;
        if (findings & RefusedStart)
            ZMessageBox::showMessage(tr("The device refused to play the recording back!"), ZMessageBox::Ok);
        if (findings & UnansweredSearch)
            ZMessageBox::showMessage(tr("The device did not finish the record search; what it found is shown."),
                                     ZMessageBox::Ok);
    });
}

void PlaybackWidget::onSlotDeviceNotice(void *p)
{
    auto *n = static_cast<DEVICENOTICE *>(p);
    if (!n)
        return;
    AddRefHolder<DEVICENOTICE> notice(n);
    switch (n->nKind) {
    case LM_RECORD_SEARCH:
        onRecordSearchAnswer(n);
        break;
    case LM_PLAYBACK_START:
    case LM_PLAYBACK_STOP:
    case LM_PLAYBACK_END:
        handlePlaybackNotice(n->nKind, n->nResult, n->nWindow);
        break;
    default:
        break;
    }
}

// Applies a start, stop or end answer to the window it names. An end is handled first and also
// without a screen; the other two need one. The buttons and the rate belong to the selected window
// and change only for it.
void PlaybackWidget::handlePlaybackNotice(int code, int result, int hWnd)
{
    SingleScreen *screen = hWnd != 0 ? m_monitor->getSingleScreenByHwnd(hWnd) : nullptr;
    // The test for 0 matters: without it an answer that names no window would match a page that
    // has no selected handle.
    const bool selected = hWnd != 0 && hWnd == selectedHandle();
    if (code == LM_PLAYBACK_END) {
        if (screen) {
            CCommon::instance()->LocalPlayStop(hWnd);
            screen->setPlaybackPlaying(false);
            screen->setElectronicZoom(false);
            screen->setAudioOn(false);
            screen->update();
        }
        if (selected) {
            setButtons(0, 0, 0);
            m_monitor->onSlotSetPlayRate(0);
            m_monitor->setProgressValue(0);
        }
        CCommon::instance()->ClearPlayTimes();
        return;
    }
    if (!screen)
        return;
    // Only a result of exactly 1 counts as started; any other value is handled as a refusal below.
    if (code == LM_PLAYBACK_START && result == 1) {
        screen->layoutVideoSurface();
        screen->setPlaybackPlaying(true);
        m_timeLine->setPlayLineVisible(true);
        if (selected) {
            setButtons(1, 0, 0);
            m_monitor->onSlotSetPlayRate(0);
        }
        return;
    }
    if (code == LM_PLAYBACK_START) {
        qCDebug(lcPlayback) << "playback start refused, result" << result;
        // Takes back the playing state that the synchronous starts set before the answer came.
        screen->setPlaybackPlaying(false);
        screen->setBackgroundPicture(QString());
        // Several windows may be refused at once, so the message is left to tellLater, which
        // gathers them.
        tellLater(RefusedStart);
    } else {
        // Reached for a stop answer: the play time is dropped, and the play line goes too unless
        // the user picked a time.
        CCommon::instance()->RemovePlayTime(hWnd);
        if (!m_timePicked)
            m_timeLine->setPlayLineVisible(false);
    }
    if (selected) {
        setButtons(0, 0, 0);
        m_monitor->onSlotSetPlayRate(0);
    }
}
