#pragma once

#include "PlaybackResults.h"
#include "RecordSearchCond.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QVariant>
#include <QWidget>

class DeviceVideoWidget;
class LocalInfoWidget;
class LazyPage;
class LocalVideoWidget;
class QLabel;
class QMovie;
class QStackedLayout;
class QVTimeLineWidget;
class RealTimeMonitor;
class TabWidget;
struct RecordAttribute;

// The body of the playback page: the video grid in its playback form above
// the time line (or the local file list), and the two search panels. Device
// searches fill the windows of the grid with the segments of the channels
// they name; the windows then play them back, alone or in step. The page
// keeps no play state: it asks the logic module before every action.
class PlaybackWidget : public QWidget
{
    Q_OBJECT
public:
    // A window's search ends without its last answer after so long.
    static constexpr qint64 kSearchTimeoutMs = 30000;
    // A playback whose time stands still for so long is stopped.
    static constexpr qint64 kStallMs = 31000;

    explicit PlaybackWidget(QWidget *parent = nullptr);
    ~PlaybackWidget() override;

    // The page, while there is one; the time line asks it which channel a
    // row plays.
    static PlaybackWidget *current();
    // Device id and 1-based channel of a window; both unchanged when the
    // window has no binding.
    void getWindowChannel(int *devId, int *channel, int window) const;
    int windowRecordCount(int window) const;
    // Reads and publishes the marks of one window's channel on day.
    void refreshMarks(int window, int devId, int channel, const QDate &day);

    RealTimeMonitor *monitor() const { return m_monitor; }
    QVTimeLineWidget *timeLine() const { return m_timeLine; }
    LocalInfoWidget *localInfo() const { return m_localInfo; }
    DeviceVideoWidget *devicePanel() const { return m_devicePanel; }
    // Made when its tab is first chosen, or asked for.
    LocalVideoWidget *localPanel();
    TabWidget *tabs() const { return m_tabs; }
    QLabel *busyIndicator() const { return m_busy; }
    const PlaybackResults &results() const { return m_results; }
    int pendingSearches() const { return m_pendingSearches; }
    bool cutMode() const { return m_cutMode; }
    QDateTime currentDay() const { return m_currentDay; }
    QDateTime selectedTime() const { return m_selectedTime; }
    QTimer *progressTimer() { return &m_progressTimer; }
    QTimer *searchWatchTimer() { return &m_searchWatch; }
    // Number the next cut task gets, minus one; it runs on across searches.
    static int cutTaskCount();

    // The resets of the page window (QueryRecordWidget::resetPlayback).
    void resetPage(bool stopAll);

signals:
    void refreshPlaybackRecord(int, QList<RecordAttribute *> &recordList);
    void resetTimeLineSearchLogInfo(int row);
    void resetTimeLineSearchLogInfo();
    void signalEnableCutTimeLine(bool bEnable);
    void signalRefreshMarkInfo(int row, QList<QDateTime> markList);
    void signalRateChanged(int rate);
    void freshPlaybackButtonStatus(long hwnd);

public slots:
    void tabCurrentChanged(int index);
    void onSlotWindowSelect(int index);
    void setSelectedRow(int index);
    void onSlotPageNextDay();
    void onSlotPagePrevDay();
    void onSlotSearchRecord(QVariant cond);
    void onSlotCutRecord(bool status);
    void onSlotDownRecord();
    void onSlotRefreshPlaybackRecord();
    void onSlotStartPlayback();
    void onSlotStartPlaybackByPos(int pos);
    void onSlotStartPlaybackByPos();
    void onSlotStopPlayback();
    void onSlotPausePlayback();
    void onSlotPlaybackNormal();
    void onSlotNextPlayback();
    void onSlotBackPlayback();
    void onSlotSpeedAddPlayback();
    void onSlotSpeedSubPlayback();
    void onSlotSynchPlayback();
    void onSlotVolumnChanged(int value);
    void onSlotStopAllPlayback();
    void synchStartAllPlayback(QDateTime time);
    void synchStartAllPlayback();
    void closeWndVideoPlaying(long hwnd);
    void stopTabAllWndVideoPlaying();
    void onSlotStopAllWndVideoPlaying();
    void onSlotCloseSoundStatus();
    void onSlotSelectedTime(QDateTime tm);
    void onSlotCutTimeLine(QDateTime tmStart, QDateTime tmStop);
    void onSlotNewMarkTime(int row, QDateTime time, bool bAdd);
    void resetWindowBindInfomation(int winId);
    void resetWindowBindInfomation();
    void resetWindowNoticeInfomation();
    void resetLocalSearchInfomation();
    void onSlotResetTimelineHistory();
    void onSlotHandleNoticeMessage(int index, int type, int num);
    void onSlotShowPlayWidgetControlBar();
    void onSlotHidePlayWidgetControlBar();
    void onSlotFreshPlaybackButtonStatus(long hwnd);
    void slotWndNumChanged(int count);
    void onSlotDeviceNotice(void *p);
    void onResetQueryObject(int devId, int chanId, int bitstream);
    void onResetQueryObject(int devId, int chanId);
    void onSlotHandleDeviceOffline(int devId, int state);
    void onSlotShowSelectedFileInfo(QString filePath);
    void onSlotCurrentSelectPlanviewId(int viewId);
    void onSlotPlanviewDoubleClicked(QString viewIdType);
    void onSlotUpdatePlayWidget();
    void onSlotTimeoutHideNoticeMessage();
    void onSlotPlaySeekingFunc(int pos);
    void onSlotPlayTimeUpdate();
    // Ends every window search that waited kSearchTimeoutMs for its last answer.
    void onSlotSearchWatch();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What GetWindowPlayState tells of a window.
    struct PlayState
    {
        int playing = 0;
        int paused = 0;
        int third = 0;
        int rate = 0;
        int sound = 0;
        int stream = 0;
        bool isOpen() const { return playing > 0 || paused > 0 || third > 0; }
    };

    void buildLayout();
    LocalVideoWidget *makeLocalPanel(QWidget *parent);
    void connectParts();
    bool onDeviceTab() const;
    int playKind() const;
    PlayState playState(int kind, int hWnd, int initialStream = 0) const;
    int selectedWindow() const;
    int selectedHandle() const;
    void setButtons(int playing, int paused, int third);
    void resetWindow(int window);
    void clearBackgrounds();
    void showBusy();
    void hideBusy();

    // Search.
    void channelSearch(const RecordSearchCond &cond);
    void searchWindowRecords(const RecordSearchCond &cond, int subStream);
    void sendSearch(const RecordSearchCond &cond, int window, int devId, int channel, int subStream);
    void onRecordSearchAnswer(void *notice);
    void endWindowSearch(int window, int devId, int channel);
    void emitDayLists(const PlaybackResults::Lists &lists);
    void pageDay(int days);

    // What the operator is told once the answers at hand are handled: once
    // per start or search, however many windows it concerns.
    enum Finding
    {
        RefusedStart = 1,
        UnansweredSearch = 2
    };
    void tellLater(Finding finding);

    // Playback.
    RecordAttribute playRequest(const QDateTime &start, const QDateTime &end) const;
    // The start of the window's first segment on day; invalid when none.
    QDateTime firstRecordedTime(int window, const QDate &day) const;
    void startDeviceWindow(int pos);
    void startLocalWindow();
    void changeSpeed(bool faster);
    void stepFrame(int back);
    void stopDeviceWindow(int window);
    void pauseDeviceWindow(int window);
    // Synchronous play runs on the device tab: pause, speed and stop act on
    // every window played in step, not only on the selected one.
    bool synchPlayOn() const;
    // The other windows of the search that are open.
    QList<int> synchronisedWindows() const;
    void stopLocalWindow();
    void afterStop(int window, int hWnd);
    void progressStep();
    void handlePlaybackNotice(int code, int result, int hWnd);

    RealTimeMonitor *m_monitor = nullptr;
    QVTimeLineWidget *m_timeLine = nullptr;
    LocalInfoWidget *m_localInfo = nullptr;
    QStackedLayout *m_bottom = nullptr;
    TabWidget *m_tabs = nullptr;
    DeviceVideoWidget *m_devicePanel = nullptr;
    LazyPage *m_localTab = nullptr;
    LocalVideoWidget *m_localPanel = nullptr;
    QLabel *m_busy = nullptr;
    QMovie *m_busyMovie = nullptr;

    PlaybackResults m_results;
    RecordSearchCond m_currentCond;
    QDateTime m_currentDay;
    QDateTime m_selectedTime;
    int m_pendingSearches = 0;

    bool m_cutMode = false;
    QDateTime m_cutStart;
    QDateTime m_cutEnd;
    qint64 m_lastPlayTime = 0;
    qint64 m_lastPlayChangeMs = 0;
    bool m_timePicked = false;
    QSize m_lastSize;
    // Device and channel of the local file each window plays, for its sound.
    QMap<int, QPair<int, int>> m_localChannels;

    QTimer m_progressTimer;
    QTimer m_searchWatch;
    int m_findings = 0;
    int m_told = 0;

    static QPointer<PlaybackWidget> s_page;
};
