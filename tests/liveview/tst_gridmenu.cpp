// The operations on one window of the video grid: every context-menu entry on
// a playing, a stopped and an offline window (enabling, texts and the command
// the module receives), the files snapshots and local recordings leave, the
// bind menu, the per-window bar, PTZ arrows, talkback, sound and volume.
#include "LiveGridFixture.h"

#include "CDevManager.h"
#include "GlobalDataCenter.h"
#include "IrRegularButton.h"
#include "LiveScreenManager.h"
#include "RecordAttribute.h"
#include "SingleCtrlBar.h"
#include "VolumeSlider.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>

#include <cstring>

namespace {

// The codes of the commands the module received since the log was cleared,
// in order; "" when none.
QString sentCodes()
{
    // Joined into one string so that a data row can state codes and order together: "203 201"
    // demands exactly these two, in this order.
    QStringList codes;
    for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog())
        codes << QString::number(e.record.nCode);
    return codes.join(QLatin1Char(' '));
}

// Sorted by name; a folder that does not exist gives an empty list, so a test may remove it
// beforehand.
QStringList filesIn(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// The window whose stream sound is open; 0 when none is.
int soundWindow()
{
    // The call fills seven values, of which two matter here: the handle counts only while state is
    // 1, whatever else it may hold.
    int kind = 0, out2 = 0, state = 0, devId = 0, way = 0, handle = 0, out7 = 0;
    CCommon::instance()->GetSoundStatus(&kind, &out2, &state, &devId, &way, &handle, &out7);
    return state == 1 ? handle : 0;
}

} // namespace

// The core, both logged-in devices and the host window serve the whole run, while each test gets a
// grid of its own from init(). A test usually drops a channel with play(), pumps until it plays,
// clears the command log and then checks which commands an operation sends. cleanup() has to end
// what is still running, because channels outlive the grid.
class tst_GridMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void contextMenuEntries_data();
    void contextMenuEntries();
    void snapshotAndRecordLeaveFiles();
    void idleWindowOffersStopAllWhileAnotherPlays();
    void menuOfferedByGridKind_data();
    void menuOfferedByGridKind();
    void bindMenuFollowsTheBindings();
    void replayOnAReplayingWindowReturnsToLive();
    void secondTalkbackIsRefused();
    void volumeSliderOpensAndClosesTheSound();
    void volumeSliderMovesTheSoundToAnotherWindowOfTheChannel();
    void folderLongerThanItsFieldIsRefused_data();
    void folderLongerThanItsFieldIsRefused();
    void ptzArrowsSendPressAndRelease();
    void streamSwitchOnNineWindowsShowsTheOtherStream();
    void perWindowBarButtonsSendTheirCommands_data();
    void perWindowBarButtonsSendTheirCommands();
    void overlaysFollowThePlayingWindow();
    void proportionOnlyForAPlayingWindow();
    void dropByPositionPlaysInTheWindowThere();

private:
    SingleScreen *play(int n, int devId, int way);
    bool pumpUntilPlaying(const QList<int> &windows);
    // Waits until the module answered every command sent so far and the core
    // handed the answers on.
    bool settle();
    QAction *action(QMenu *menu, const QString &key) const;

    CoreOpsFixture f;
    FakeAlarmSubscriptions m_subscriptions;
    // Parent of each test's grid; created in initTestCase() and deleted in cleanupTestCase().
    QWidget *m_host = nullptr;
    // Replaced for each test and null between tests.
    RealTimeScreen *m_grid = nullptr;
    // The folder the settings name for snapshots; m_clips is the one for recordings.
    QString m_shots;
    QString m_clips;
    // Texts of the message boxes since init(). Several tests compare the whole list, so an
    // unexpected box makes them fail as well.
    QStringList m_messages;
};

void tst_GridMenu::initTestCase()
{
    f.start(liveInstallation());
    QVERIFY(f.login(hallRecorder()));
    QVERIFY(f.login(gateCamera()));
    m_shots = f.path(QStringLiteral("shots"));
    m_clips = f.path(QStringLiteral("clips"));
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("FilePath/capturefile"), m_shots);
    config.setValue(QStringLiteral("FilePath/videofile"), m_clips);
    // Writes the entries to the ini file now instead of at some later turn of the event loop.
    config.sync();
    ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
    m_host = newShownHost(QSize(960, 720), true);
    // The tests compare widget positions and map points to the screen, so the window has to be up
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_GridMenu::cleanupTestCase()
{
    // The responder holds this and goes first. The host follows, then the managers, and the core
    // they worked with stops last.
    ZMessageBox::setResponder({});
    delete m_host;
    LiveScreenManager::release();
    CDevManager::release();
    f.stop();
}

void tst_GridMenu::init()
{
    // Takes back device states and stream settings that a test has scripted, such as the unusable
    // device of the offline rows.
    LogicMdlTest::resetScripts();
    LiveScreenManager::release();
    // Also clears the command log, so what a test finds there comes from its own actions.
    m_grid = newLiveGrid(m_host);
    f.seen.clear();
    m_messages.clear();
}

// Order matters: the scripts are reset, outstanding answers come in, and only then are windows,
// recordings, talkbacks and sound closed. The second settle() waits for the answers to those stops
// while the grid still exists.
void tst_GridMenu::cleanup()
{
    LogicMdlTest::resetScripts();
    QVERIFY(settle());
    m_grid->closeAllVideoSlot();
    // What a row left running on the channels ends here.
    CCommon *c = CCommon::instance();
    // Channels 1 and 2 of the camera are the ones the tests record or talk on; a test that uses
    // another channel for this needs a wider loop. Both streams are looked at because a recording
    // belongs to one of them.
    for (int way = 1; way <= 2; ++way) {
        for (int stream = 0; stream <= 1; ++stream) {
            int live = 0, playback = 0, recording = 0, talking = 0;
            c->GetChannelState(GateCamera, way, stream, &live, &playback, &recording, &talking);
            // Mind the argument order: this call takes channel, stream, device, whereas
            // GetChannelState() and StopTalk() take the device first.
            if (recording > 0)
                c->StopLocalRecord(way, stream, GateCamera, 1);
            if (talking > 0)
                c->StopTalk(GateCamera, way);
        }
    }
    c->CloseSound();
    QVERIFY(settle());
    delete m_grid;
    m_grid = nullptr;
    LiveScreenManager::release();
    // Comes after the second settle(), so the answers to the stops above do not stay in the log
    // for the next test.
    LogicMdlTest::clearDeliveryLog();
}

// Drops the channel on window n the way an operator drags it from the tree; way counts from 1. It
// returns before the video runs, so callers pump with pumpUntilPlaying(). A window number the grid
// does not have gives null and no drop.
SingleScreen *tst_GridMenu::play(int n, int devId, int way)
{
    SingleScreen *w = m_grid->getSingleScreen(n);
    if (w)
        dropText(w, dragText(0, devId, way, 1));
    return w;
}

bool tst_GridMenu::pumpUntilPlaying(const QList<int> &windows)
{
    return pumpUntilGridPlays(f, m_grid, windows);
}

// First waits, code by code, for as many answers as commands were logged. Then it pumps with a
// condition that is never met, just to let time pass for the core; that result is expected to be
// false and is overridden, so only a missing answer makes this fail.
bool tst_GridMenu::settle()
{
    // The commands whose answers are awaited. PTZ moves are not among them; a new command that
    // gets an answer has to be added here.
    static const int answered[] = {LM_REALPLAY_START, LM_REALPLAY_STOP, LM_LOCALREC_START, LM_LOCALREC_STOP,
                                   LM_REALPLAY_SNAPSHOT, LM_PLAYBACK_START, LM_PLAYBACK_STOP, LM_TALK_START,
                                   LM_TALK_STOP};
    for (int code : answered) {
        if (!LogicMdlTest::waitForDeliveries(LogicMdlTest::commandLog(code).size(), 5000, code))
            return false;
    }
    // The core hands on what was delivered at its next ticks.
    return f.pumpUntil([] { return false; }, 50) || true;
}

// Finds an entry by its place, since texts change with the state: "record" is the sixth action
// whether it reads "Open Record" or "Close Record". The two empty keys hold the places of the
// separators. The table fits the 12-action menu of the live page, not the shorter face-page menu
// or the bind menu.
QAction *tst_GridMenu::action(QMenu *menu, const QString &key) const
{
    const QList<QAction *> actions = menu->actions();
    static const QStringList keys{QStringLiteral("stop all"),  QStringLiteral("stop current"),
                                  QStringLiteral("switch"),    QString(),
                                  QStringLiteral("capture"),   QStringLiteral("record"),
                                  QStringLiteral("replay"),    QStringLiteral("platform"),
                                  QStringLiteral("zoom"),      QStringLiteral("talkback"),
                                  QString(),                   QStringLiteral("full screen")};
    const int index = keys.indexOf(key);
    // Null for an unknown key or a menu that is too short; callers that trigger the result
    // directly rely on the entry being there.
    return index >= 0 && index < actions.size() ? actions.at(index) : nullptr;
}

// --- the normal context menu, entry by entry ---------------------------------------

void tst_GridMenu::contextMenuEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");   // playing, stopped, offline
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");     // empty: not compared
    QTest::addColumn<QString>("commands");

    // One menu entry with what it sends in two states. The loop below makes three test rows of
    // each, the third for a window that is stopped.
    struct Row
    {
        const char *entry;
        const char *text;
        const char *playing;     // commands on a playing window
        const char *offline;     // the same window once its device is not usable
    };
    // A device that can no longer be used gets the stops (they need no usable
    // device) and nothing that opens something.
    const Row rows[] = {
        {"stop all", "Stop All Play", "203", "203"},
        {"stop current", "Stop Current Play", "203", "203"},
        {"switch", "Switch to Sub Stream", "203 201", "203"},
        {"capture", "Capture", "208", ""},
        {"record", "Open Record", "206", ""},
        {"replay", "Instant replay", "203 503", "203"},
        {"platform", "Open Platform", "", ""},
        {"zoom", "Open Electronic Amplification", "", ""},
        {"talkback", "Open Talkback", "701", ""},
        {"full screen", "Fullscreen", "", ""},
    };
    for (const Row &r : rows) {
        const QString entry = QString::fromLatin1(r.entry);
        QTest::addRow("%s on a playing window", r.entry)
            << entry << "playing" << true << QString::fromLatin1(r.text) << QString::fromLatin1(r.playing);
        // The entry stays enabled when the device is lost, but the second half of a pair is
        // dropped: "switch" sends "203 201" on a playing window and just "203" here, a stop with
        // no start after it.
        QTest::addRow("%s on an offline window", r.entry)
            << entry << "offline" << true << QString::fromLatin1(r.text) << QString::fromLatin1(r.offline);
        // On an idle window only the full screen stays, and "Stop All Play"
        // while nothing plays anywhere is off as well.
        const bool idleEnabled = entry == QLatin1String("full screen");
        // For a disabled entry the text is left empty and so not compared. No stopped row expects
        // a command, not even full screen, which is enabled.
        QTest::addRow("%s on a stopped window", r.entry)
            << entry << "stopped" << idleEnabled << (idleEnabled ? QString::fromLatin1(r.text) : QString())
            << QString();
    }
}

void tst_GridMenu::contextMenuEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(QString, commands);

    // For "stopped" nothing is dropped at all, so window 1 stays idle.
    if (window != QLatin1String("stopped")) {
        play(1, GateCamera, 2);
        QVERIFY(pumpUntilPlaying({1}));
    }
    // Only now, with the video running: the device has to be usable for the window to start
    // playing.
    if (window == QLatin1String("offline"))
        LogicMdlTest::setDeviceState(QString::number(GateCamera), 0);
    // Removes the start command of the drop, so that sentCodes() below lists the entry's own
    // commands.
    LogicMdlTest::clearCommandLog();

    QSignalSpy fullScreen(m_grid, &RealTimeScreen::fullScreenSignal);
    QMenu *menu = m_grid->prepareContextMenu();
    QVERIFY(menu);
    QCOMPARE(menu, m_grid->contextMenu());
    QAction *a = action(menu, entry);
    QVERIFY(a);
    QCOMPARE(a->isEnabled(), enabled);
    if (!text.isEmpty())
        QCOMPARE(a->text(), text);
    // Disabled entries are triggered as well, and their rows expect no command.
    a->trigger();
    QCOMPARE(sentCodes(), commands);
    if (entry == QLatin1String("full screen"))
        QCOMPARE(fullScreen.count(), 1);
    if (entry == QLatin1String("switch") && window == QLatin1String("playing")) {
        // The log was cleared before the trigger, so the first start is the one of the switch;
        // stream type 1 is the sub stream.
        const auto starts = LogicMdlTest::commandLog(LM_REALPLAY_START);
        QCOMPARE(starts.first().record.nArg1, 1);
    }
    // PTZ is switched on in the window and shown on the bar even for an offline device, and
    // neither sends a command.
    if (entry == QLatin1String("platform") && window != QLatin1String("stopped")) {
        QVERIFY(m_grid->getSingleScreen(1)->isPtzOn());
        QVERIFY(m_grid->ctrlBar()->isPtzOn());
    }
    if (entry == QLatin1String("zoom") && window != QLatin1String("stopped"))
        QVERIFY(m_grid->getSingleScreen(1)->isElectronicZoom());
}

// The menu's snapshot and local recording write real files into the folders
// the settings name; the texts then offer to close the recording.
void tst_GridMenu::snapshotAndRecordLeaveFiles()
{
    // Other tests take snapshots and recordings into the same folders; the counts of one file
    // below need them empty.
    QDir(m_shots).removeRecursively();
    QDir(m_clips).removeRecursively();
    play(1, GateCamera, 2);
    QVERIFY(pumpUntilPlaying({1}));

    action(m_grid->prepareContextMenu(), QStringLiteral("capture"))->trigger();
    // The flash lasts a moment only: it is looked at before any waiting.
    QVERIFY(m_grid->getSingleScreen(1)->isCaptureFlashShown());
    SeenNotice shot;
    QVERIFY(f.waitNotice(LM_REALPLAY_SNAPSHOT, &shot));
    QCOMPARE(shot.result, 1);
    // The name begins with the device number, 22 for the gate camera.
    const QStringList pictures = filesIn(m_shots, QStringLiteral("22_1_*.jpg"));
    QCOMPARE(pictures.size(), 1);
    // Loading the file proves that it holds a readable picture and does not merely exist.
    QImage picture(QDir(m_shots).filePath(pictures.first()));
    QVERIFY(!picture.isNull());
    QTRY_VERIFY(!m_grid->getSingleScreen(1)->isCaptureFlashShown());

    f.seen.clear();
    action(m_grid->prepareContextMenu(), QStringLiteral("record"))->trigger();
    QCOMPARE(QString::fromLocal8Bit(LogicMdlTest::commandLog(LM_LOCALREC_START).first().record.szText2), m_clips);
    // The window counts as recording only once the core has been pumped after the command.
    // Stopping differs: further down the flag is off right after the trigger, before the notice
    // arrives.
    QVERIFY(f.pumpUntil([this] { return m_grid->getSingleScreen(1)->isRecording(); }));
    QAction *record = action(m_grid->prepareContextMenu(), QStringLiteral("record"));
    QCOMPARE(record->text(), QStringLiteral("Close Record"));
    // Lets time pass for the module while the recording is open, ahead of the size check on the
    // clip.
    LogicMdlTest::advanceClock(5);
    // Drops the notices seen so far, so the wait for the stop cannot be met by an older one.
    f.seen.clear();
    record->trigger();
    QVERIFY(!m_grid->getSingleScreen(1)->isRecording());
    QVERIFY(f.waitNotice(LM_LOCALREC_STOP));
    const QStringList clips = filesIn(m_clips, QStringLiteral("22_1_*.dav"));
    QCOMPARE(clips.size(), 1);
    QVERIFY(QFileInfo(QDir(m_clips).filePath(clips.first())).size() > 128);
    QCOMPARE(action(m_grid->prepareContextMenu(), QStringLiteral("record"))->text(), QStringLiteral("Open Record"));
}

void tst_GridMenu::idleWindowOffersStopAllWhileAnotherPlays()
{
    play(3, GateCamera, 1);
    QVERIFY(pumpUntilPlaying({3}));
    // Selects the idle window 1 while window 3 plays; the menu is prepared for the selected
    // window, as the check of getSelectedWnd() confirms.
    m_grid->BindScreenCtrlBar(1);
    QMenu *menu = m_grid->prepareContextMenu();
    QCOMPARE(m_grid->getSelectedWnd(), 1);
    QStringList enabled;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator() && a->isEnabled())
            enabled << a->text();
    }
    QCOMPARE(enabled, (QStringList{"Stop All Play", "Fullscreen"}));
    LogicMdlTest::clearCommandLog();
    // The first action is "Stop All Play". It reaches window 3 although window 1 is selected, and
    // that window is idle at once, without pumping.
    menu->actions().first()->trigger();
    QCOMPARE(sentCodes(), QStringLiteral("203"));
    QCOMPARE(m_grid->getSingleScreen(3)->getPlayState(), int(SingleScreen::Idle));
}

// Which menu a right-click offers depends on the grid.
void tst_GridMenu::menuOfferedByGridKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("menu");          // normal, bind, none
    // The live page has ten entries and two separators, 12 in all; the face page lacks two of the
    // entries, which leaves 10.
    QTest::addColumn<int>("actions");           // of the menu, separators included
    QTest::newRow("live page") << "live" << "normal" << 12;
    QTest::newRow("face page: no stop all, no full screen") << "face" << "normal" << 10;
    QTest::newRow("plan-view editing") << "bind" << "bind" << 6;
    QTest::newRow("playback grid") << "playback" << "none" << 0;
    QTest::newRow("alarm pop-up") << "off" << "none" << 0;
}

void tst_GridMenu::menuOfferedByGridKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, menu);
    QFETCH(int, actions);
    // "live" has no branch: the grid stays as newLiveGrid() made it.
    if (kind == QLatin1String("face"))
        m_grid->setMonitorId(RealTimeScreen::kFacePage);
    else if (kind == QLatin1String("bind"))
        m_grid->setBindMode(true);
    else if (kind == QLatin1String("playback"))
        m_grid->setPlaybackGrid(true);
    else if (kind == QLatin1String("off"))
        m_grid->setContextMenuEnabled(false);

    QMenu *offered = m_grid->prepareContextMenu();
    if (menu == QLatin1String("none")) {
        // A grid that offers no menu returns null, so there is nothing to count or open.
        QVERIFY(!offered);
        return;
    }
    QCOMPARE(offered, menu == QLatin1String("bind") ? m_grid->bindMenu() : m_grid->contextMenu());
    QCOMPARE(offered->actions().size(), actions);
    // The right button's release opens it at the pointer.
    QTest::mouseRelease(m_grid, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_VERIFY(offered->isVisible());
    // Closes the popup again before cleanup() deletes the grid.
    offered->hide();
}

void tst_GridMenu::bindMenuFollowsTheBindings()
{
    m_grid->setBindMode(true);
    // In bind mode a drop both plays the channel and adds it to the window's bindings, which the
    // check of hasBinds() relies on.
    play(1, GateCamera, 1);
    QVERIFY(pumpUntilPlaying({1}));
    QVERIFY(m_grid->getSingleScreen(1)->hasBinds());

    QMenu *menu = m_grid->prepareContextMenu();
    // Read by position, because action() knows only the normal menu: 0 stops the window, 3 cancels
    // its bindings and 5 changes the stream.
    const QList<QAction *> a = menu->actions();
    QCOMPARE(a.at(0)->text(), QStringLiteral("Stop Current Play"));
    QVERIFY(a.at(0)->isEnabled());
    QVERIFY(a.at(1)->isEnabled());
    QVERIFY(a.at(3)->isEnabled());
    QVERIFY(a.at(4)->isEnabled());
    QCOMPARE(a.at(5)->text(), QStringLiteral("Change to Sub Stream"));

    // Changing the stream rebinds the window's entries to the new stream.
    LogicMdlTest::clearCommandLog();
    a.at(5)->trigger();
    QCOMPARE(sentCodes(), QStringLiteral("203 201"));
    QList<PLAYDATA> binds;
    m_grid->getSingleScreen(1)->getBindList(binds);
    // Still one entry, now with stream type 1: the change replaces the binding and does not add a
    // second one.
    QCOMPARE(binds.size(), 1);
    QCOMPARE(binds.first().nStreamType, 1);
    QVERIFY(pumpUntilPlaying({1}));

    QSignalSpy cancelled(m_grid, &RealTimeScreen::cancelBindSignal);
    a.at(3)->trigger();
    QCOMPARE(emittedOnce(cancelled), 1);
    QVERIFY(!m_grid->getSingleScreen(1)->hasBinds());
    menu = m_grid->prepareContextMenu();
    // With the bindings cancelled no entry may stay enabled; a failure prints the text of the one
    // that did.
    for (QAction *x : menu->actions()) {
        if (!x->isSeparator())
            QVERIFY2(!x->isEnabled(), qPrintable(x->text()));
    }
}

// A second click on "Instant replay" of a window that replays brings its
// live video back.
void tst_GridMenu::replayOnAReplayingWindowReturnsToLive()
{
    SingleScreen *w = play(1, GateCamera, 2);
    QVERIFY(pumpUntilPlaying({1}));
    action(m_grid->prepareContextMenu(), QStringLiteral("replay"))->trigger();
    const auto replays = LogicMdlTest::commandLog(LM_PLAYBACK_START);
    QCOMPARE(replays.size(), 1);
    RecordAttribute segment;
    // The segment travels as raw bytes in the command record. Copying it into a real object avoids
    // reading the buffer through a cast pointer; it relies on RecordAttribute being plain data.
    std::memcpy(&segment, replays.first().record.szData, sizeof segment);
    QCOMPARE(segment.nValue0, 2);
    QCOMPARE(segment.llEndTime - segment.llStartTime, qint64(60));
    // Both conditions are needed: a replaying window reports the same Playing state as a live one,
    // so the state alone would not show that the replay has begun.
    QVERIFY(f.pumpUntil([w] { return w->isPlaybackPlaying() && w->getPlayState() == SingleScreen::Playing; }));
    QVERIFY(w->playbackMode() == 1);
    QVERIFY(m_grid->ctrlBar()->isReplayOn());

    QAction *replay = action(m_grid->prepareContextMenu(), QStringLiteral("replay"));
    QCOMPARE(replay->text(), QStringLiteral("Close Playback"));
    // Recording is not offered during a replay, while a snapshot still is.
    QVERIFY(!action(m_grid->contextMenu(), QStringLiteral("record"))->isEnabled());
    QVERIFY(action(m_grid->contextMenu(), QStringLiteral("capture"))->isEnabled());
    LogicMdlTest::clearCommandLog();
    replay->trigger();
    // Ends the replay with a code of its own, not the 203 that stops live video, and then starts
    // the live stream again.
    QCOMPARE(sentCodes(), QStringLiteral("505 201"));
    QVERIFY(w->isLivePlaying());
    QVERIFY(pumpUntilPlaying({1}));
}

void tst_GridMenu::secondTalkbackIsRefused()
{
    play(1, GateCamera, 1);
    play(2, GateCamera, 2);
    QVERIFY(pumpUntilPlaying({1, 2}));
    action(m_grid->prepareContextMenu(), QStringLiteral("talkback"))->trigger();
    QVERIFY(f.pumpUntil([this] { return m_grid->isTalkbackOn(); }));
    const auto volumes = LogicMdlTest::directCallLog();
    bool volumeSet = false;
    // Opening the talkback must have set a volume of 100, the third argument of the call. value(2)
    // gives a default for calls with fewer arguments instead of failing, so the whole log can be
    // searched.
    for (const auto &call : volumes)
        volumeSet = volumeSet || (call.operation == QLatin1String("SetVolume") && call.args.value(2) == 100);
    QVERIFY(volumeSet);

    // The menu of the other window, then its bar button.
    m_grid->BindScreenCtrlBar(2);
    // Moves the bar to window 2 as well, so the click on its talk button below acts for that
    // window and not for the first.
    m_grid->showBarSet(2);
    LogicMdlTest::clearCommandLog();
    action(m_grid->prepareContextMenu(), QStringLiteral("talkback"))->trigger();
    m_grid->ctrlBar()->talkButton()->click();
    // Two attempts, one from the menu and one from the bar: no command goes out, and each leaves
    // one message.
    QCOMPARE(sentCodes(), QString());
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.at(0), QStringLiteral("The Talkback is already open, can't turn on the talk,Please shut off "
                                              "the original voice intercom!"));
    // The bar's message differs from the menu's only in the 27 blanks between its two halves,
    // built here so that their number can be read.
    QCOMPARE(m_messages.at(1), QStringLiteral("The Talkback is already open, can't turn on the talk,")
                                   + QString(27, QLatin1Char(' '))
                                   + QStringLiteral("Please shut off the original voice intercom!"));
    QVERIFY(!m_grid->ctrlBar()->isTalkOn());

    // Closing from the first window's menu.
    m_grid->BindScreenCtrlBar(1);
    QAction *talk = action(m_grid->prepareContextMenu(), QStringLiteral("talkback"));
    QCOMPARE(talk->text(), QStringLiteral("Close Talkback"));
    talk->trigger();
    QCOMPARE(sentCodes(), QStringLiteral("702"));
    // The talkback counts as closed only after the core has been pumped, not right after the
    // command was sent.
    QVERIFY(f.pumpUntil([this] { return !m_grid->isTalkbackOn(); }));
}

// The sound button opens the slider at the window's volume; a value opens the
// channel's sound, a change on another channel moves the sound there, 0
// closes it.
void tst_GridMenu::volumeSliderOpensAndClosesTheSound()
{
    SingleScreen *w1 = play(1, GateCamera, 1);
    SingleScreen *w2 = play(2, GateCamera, 2);
    QVERIFY(pumpUntilPlaying({1, 2}));
    VolumeSlider *slider = m_grid->volumeSlider();
    QSignalSpy closeVolume(m_grid, &RealTimeScreen::closeVolume);

    m_grid->BindScreenCtrlBar(1);
    m_grid->ctrlBar()->soundButton()->click();
    QVERIFY(!slider->isHidden());
    QCOMPARE(slider->value(), 0);
    QVERIFY(soundWindow() == 0);   // opening the slider is no change of the operator's
    // The first value above 0 opens the sound of window 1's channel. No closeVolume signal may
    // come with it, since no other sound was open.
    slider->setValue(60);
    QCOMPARE(soundWindow(), w1->getWinId());
    QVERIFY(w1->isAudioOn());
    QVERIFY(m_grid->ctrlBar()->isSoundOn());
    QCOMPARE(closeVolume.count(), 0);
    int volume = 0;
    CCommon::instance()->GetVolume(GateCamera, 1, w1->getWinId(), volume);
    QCOMPARE(volume, 60);

    // The slider of the other window moves the sound over.
    m_grid->BindScreenCtrlBar(2);
    // The slider is still open from window 1 here; after these two calls it has to be open for
    // window 2.
    m_grid->volumeCtrlSlot(true, 2);
    m_grid->volumeCtrlSlot(true, 2);
    QVERIFY(!slider->isHidden());
    slider->setValue(30);
    // Moving to another channel closes the old sound, hence exactly one signal. Window 1 loses its
    // audio state and window 2 gains it.
    QCOMPARE(closeVolume.count(), 1);
    QCOMPARE(soundWindow(), w2->getWinId());
    QVERIFY(!w1->isAudioOn());
    QVERIFY(w2->isAudioOn());

    slider->setValue(0);
    QCOMPARE(soundWindow(), 0);
    QVERIFY(!w2->isAudioOn());
    QVERIFY(!m_grid->ctrlBar()->isSoundOn());

    // While a talkback runs the slider offers no sound.
    action(m_grid->prepareContextMenu(), QStringLiteral("talkback"))->trigger();
    QVERIFY(f.pumpUntil([this] { return m_grid->isTalkbackOn(); }));
    // Hidden so that the next call is a request to open it; the running talkback must turn that
    // into a message.
    slider->hide();
    m_grid->volumeCtrlSlot(true, 2);
    QCOMPARE(m_messages, QStringList{QStringLiteral("The Talkback is already open, can't turn on the audio!")});
}

// One channel in two windows: the slider of the second window moves the sound
// there, at the slider's volume, and both windows show the channel's sound.
void tst_GridMenu::volumeSliderMovesTheSoundToAnotherWindowOfTheChannel()
{
    SingleScreen *w1 = play(1, GateCamera, 1);
    // The same channel 1 as in window 1, unlike the test before, where the windows show two
    // channels.
    SingleScreen *w2 = play(2, GateCamera, 1);
    QVERIFY(pumpUntilPlaying({1, 2}));
    VolumeSlider *slider = m_grid->volumeSlider();
    m_grid->BindScreenCtrlBar(1);
    m_grid->ctrlBar()->soundButton()->click();
    slider->setValue(60);
    QCOMPARE(soundWindow(), w1->getWinId());

    m_grid->BindScreenCtrlBar(2);
    m_grid->volumeCtrlSlot(true, 2);
    m_grid->volumeCtrlSlot(true, 2);
    QVERIFY(!slider->isHidden());
    slider->setValue(30);
    // The open sound names one window handle, now that of window 2. The audio state below belongs
    // to the channel, so both windows report it as on.
    QCOMPARE(soundWindow(), w2->getWinId());
    int volume = 0;
    CCommon::instance()->GetVolume(GateCamera, 1, w2->getWinId(), volume);
    QCOMPARE(volume, 30);
    QVERIFY(w1->isAudioOn());
    QVERIFY(w2->isAudioOn());
    QVERIFY(m_grid->ctrlBar()->isSoundOn());
}

void tst_GridMenu::folderLongerThanItsFieldIsRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    // Length of the whole path in UTF-8 bytes. The rows sit on both sides of the limit: 255 bytes
    // are sent as they are, 256 are refused.
    QTest::addColumn<int>("pathBytes");
    QTest::addColumn<bool>("refused");
    QTest::newRow("snapshot, the longest folder that fits") << "capture" << "FilePath/capturefile" << 255 << false;
    QTest::newRow("snapshot, one byte more") << "capture" << "FilePath/capturefile" << 256 << true;
    QTest::newRow("recording, the longest folder that fits") << "record" << "FilePath/videofile" << 255 << false;
    QTest::newRow("recording, one byte more") << "record" << "FilePath/videofile" << 256 << true;
}

// A snapshot or recording folder that does not fit its command field is
// refused with a message and nothing is sent (a cut path would name another
// folder); the longest one that fits is used as it stands.
void tst_GridMenu::folderLongerThanItsFieldIsRefused()
{
    QFETCH(QString, entry);
    QFETCH(QString, key);
    QFETCH(int, pathBytes);
    QFETCH(bool, refused);
    const QString base = f.path(QStringLiteral("long"));
    // Pads the name with "f" to the exact length: a base of 40 bytes plus the slash leaves 255 -
    // 41 = 214 letters. The base must be at least two bytes shorter than the target for a name to
    // remain.
    const QString folder = base + QLatin1Char('/') + QString(pathBytes - base.toUtf8().size() - 1, QLatin1Char('f'));
    QCOMPARE(folder.toUtf8().size(), pathBytes);
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    const QString before = config.value(key).toString();
    config.setValue(key, folder);
    config.sync();
    // Puts the old folder back however the test ends, by a failed check or by the early return of
    // the refused rows. Otherwise later tests would write to the long path.
    auto restore = qScopeGuard([&] {
        QSettings again(GlobalDataCenter::configPath(), QSettings::IniFormat);
        again.setValue(key, before);
        again.sync();
    });
    play(1, GateCamera, 2);
    QVERIFY(pumpUntilPlaying({1}));
    LogicMdlTest::clearCommandLog();

    action(m_grid->prepareContextMenu(), entry)->trigger();
    const int code = entry == QLatin1String("capture") ? LM_REALPLAY_SNAPSHOT : LM_LOCALREC_START;
    // A refusal leaves no trace but the message naming the folder: no command, no folder on disk
    // and no window marked as recording.
    if (refused) {
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().contains(folder));
        QVERIFY(LogicMdlTest::commandLog(code).isEmpty());
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!m_grid->getSingleScreen(1)->isRecording());
        return;
    }
    QVERIFY(m_messages.isEmpty());
    const auto sent = LogicMdlTest::commandLog(code);
    QCOMPARE(sent.size(), 1);
    // The full path arrives uncut in the command's text field.
    QCOMPARE(QString::fromLocal8Bit(sent.first().record.szText2), folder);
}

void tst_GridMenu::ptzArrowsSendPressAndRelease()
{
    SingleScreen *w = play(1, GateCamera, 3);
    QVERIFY(pumpUntilPlaying({1}));
    m_grid->BindScreenCtrlBar(1);
    m_grid->ctrlBar()->ptzButton()->click();
    QVERIFY(w->isPtzOn());
    QVERIFY(m_grid->ctrlBar()->isPtzOn());
    const QList<IrRegularButton *> arrows = m_grid->ptzArrows();
    QTRY_VERIFY(!arrows.first()->isHidden());
    // Placed around the window: left-up at (x + 1, y + 20), down at (x + W / 2, y + H - 55).
    QCOMPARE(arrows.at(0)->pos(), w->pos() + QPoint(1, 20));
    // The eighth and last arrow, "down", stands for the bottom edge; together with the first one
    // it checks both ends of the layout.
    QCOMPARE(arrows.at(7)->pos(), w->pos() + QPoint(w->width() / 2, w->height() - 55));

    LogicMdlTest::clearCommandLog();
    // left-up, left, left-down, right-up, right, right-down, up, down
    const int directions[] = {5, 3, 6, 7, 4, 8, 1, 2};
    // The release follows each press at once, so the log holds the two moves of one arrow side by
    // side.
    for (int i = 0; i < arrows.size(); ++i) {
        QTest::mousePress(arrows.at(i), Qt::LeftButton);
        QTest::mouseRelease(arrows.at(i), Qt::LeftButton);
    }
    const auto moves = LogicMdlTest::commandLog(LM_PTZ_CONTROL);
    // Eight arrows with a press and a release each. The pair of arrow i is at 2 * i and 2 * i + 1:
    // right-up, i = 3, has moves 6 and 7, both with direction 7.
    QCOMPARE(moves.size(), 16);
    for (int i = 0; i < 8; ++i) {
        for (int stop = 0; stop <= 1; ++stop) {
            const Kavo_Proto_t &r = moves.at(2 * i + stop).record;
            QCOMPARE(r.nArg1, directions[i]);
            // The channel counts from 0 in the command, so the dropped channel 3 is sent as 2.
            QCOMPARE(r.nArg2, 2);
            QCOMPARE(r.nArg4, CCommon::instance()->GetPtzSpeed(1));
            // 0 for the press that starts the move, 1 for the release that stops it.
            QCOMPARE(r.nArg5, stop);
        }
    }
    QCOMPARE(QByteArray(moves.first().record.szText1), QByteArray("22"));

    // Off again: the arrows go, and no move leaves for a window without PTZ.
    m_grid->ctrlBar()->ptzButton()->click();
    QVERIFY(!w->isPtzOn());
    QVERIFY(arrows.first()->isHidden());
    // Calls the slot directly, as the hidden arrows can no longer be clicked; the total stays at
    // the 16 moves from before.
    m_grid->upCtrlSlot(0);
    QCOMPARE(LogicMdlTest::commandLog(LM_PTZ_CONTROL).size(), 16);
}

// New drops on a 9-window split open sub streams; the switch still shows the
// other stream, main, in the window.
void tst_GridMenu::streamSwitchOnNineWindowsShowsTheOtherStream()
{
    m_grid->setScreenNum(9);
    SingleScreen *w = play(1, HallRecorder, 4);
    QVERIFY(pumpUntilPlaying({1}));
    // Stream type 1 is the sub stream, chosen because of the 9-window split; a drop on the
    // 4-window grid opens main.
    QCOMPARE(w->getPlayData().nStreamType, 1);
    QAction *sw = action(m_grid->prepareContextMenu(), QStringLiteral("switch"));
    QCOMPARE(sw->text(), QStringLiteral("Switch to Main Stream"));
    QCOMPARE(m_grid->barStreamKind(), 1);
    sw->trigger();
    // The log was not cleared after the drop, so its start comes first. The switch stops the old
    // stream before it starts the other one in the same window.
    QCOMPARE(liveCommandsOf(w->getWinId()), (QStringList{"start 21/4 sub", "stop 21/4 sub", "start 21/4 main"}));
    QVERIFY(pumpUntilPlaying({1}));
    QCOMPARE(action(m_grid->prepareContextMenu(), QStringLiteral("switch"))->text(),
             QStringLiteral("Switch to Sub Stream"));
}

// The per-window bar's buttons reach the same operations as the menu.
void tst_GridMenu::perWindowBarButtonsSendTheirCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("commands");
    QTest::newRow("record") << "record" << "206";
    QTest::newRow("capture") << "capture" << "208";
    QTest::newRow("instant replay") << "replay" << "203 503";
    QTest::newRow("talk") << "talk" << "701";
    // Zooming in is a matter of the window alone, so the click switches the mode without any
    // command.
    QTest::newRow("zoom: nothing until a rectangle is drawn") << "zoom" << "";
}

void tst_GridMenu::perWindowBarButtonsSendTheirCommands()
{
    QFETCH(QString, button);
    QFETCH(QString, commands);
    play(1, GateCamera, 2);
    QVERIFY(pumpUntilPlaying({1}));
    m_grid->BindScreenCtrlBar(1);
    SingleCtrlBar *bar = m_grid->ctrlBar();
    // Maps the name in the data row to its button. A name missing here would give a null pointer
    // at the click below, so a new row needs an entry as well.
    const QMap<QString, QPushButton *> buttons{{QStringLiteral("record"), bar->recordButton()},
                                               {QStringLiteral("capture"), bar->captureButton()},
                                               {QStringLiteral("replay"), bar->replayButton()},
                                               {QStringLiteral("talk"), bar->talkButton()},
                                               {QStringLiteral("zoom"), bar->zoomButton()}};
    LogicMdlTest::clearCommandLog();
    buttons.value(button)->click();
    QCOMPARE(sentCodes(), commands);
    if (button == QLatin1String("zoom")) {
        QVERIFY(m_grid->getSingleScreen(1)->isElectronicZoom());
        QVERIFY(bar->isZoomOn());
        // A second click leaves the zoom mode again.
        bar->zoomButton()->click();
        QVERIFY(!m_grid->getSingleScreen(1)->isElectronicZoom());
    }
}

// The bar, the close and maximise buttons and the stream label show on a
// playing window and never on an idle one.
void tst_GridMenu::overlaysFollowThePlayingWindow()
{
    // 64 * 1024 bytes are 524288 bits per second; divided by 1024 that is the 512Kb/s the label
    // shows further down.
    LogicMdlTest::setStreamBytesPerSecond(QString::number(GateCamera), -1, 64 * 1024);
    LogicMdlTest::setVideoSize(QString::number(GateCamera), -1, 1280, 720);
    SingleScreen *w = play(1, GateCamera, 1);
    QVERIFY(pumpUntilPlaying({1}));
    m_grid->BindScreenCtrlBar(1);

    m_grid->showBarSet(1);
    SingleCtrlBar *bar = m_grid->ctrlBar();
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->width(), w->width());
    // The bar lies along the window's bottom edge, as wide as the window itself.
    QCOMPARE(bar->pos(), QPoint(w->x(), w->y() + w->height() - bar->height()));
    m_grid->hideBarSet();
    QVERIFY(bar->isHidden());

    m_grid->showCloseAndMaxButtonSlot(1);
    // Both buttons keep a fixed distance from the window's right edge, maximise 25 pixels to the
    // left of close.
    QCOMPARE(m_grid->closeButton()->pos(), w->pos() + QPoint(w->width() - 27, 3));
    QCOMPARE(m_grid->maxButton()->pos(), w->pos() + QPoint(w->width() - 52, 3));
    QVERIFY(!m_grid->closeButton()->isHidden());
    m_grid->closeButton()->click();
    // The window is idle right after the click and the overlay hides with it, before any answer
    // has come in.
    QCOMPARE(w->getPlayState(), int(SingleScreen::Idle));
    QVERIFY(m_grid->closeButton()->isHidden());

    // Asking for the overlays on the window that has just become idle must show nothing.
    m_grid->showBarSet(1);
    m_grid->showCloseAndMaxButtonSlot(1);
    QVERIFY(bar->isHidden());
    QVERIFY(m_grid->closeButton()->isHidden());

    play(1, GateCamera, 1);
    QVERIFY(pumpUntilPlaying({1}));
    m_grid->onSlotShowFlux(1);
    QVERIFY(!m_grid->fluxLabel()->isHidden());
    QCOMPARE(m_grid->fluxLabel()->text(), QStringLiteral("Main: 512Kb/s ( 1280*720 )"));
    // Window number 0 hides the label.
    m_grid->onSlotShowFlux(0);
    QVERIFY(m_grid->fluxLabel()->isHidden());
}

void tst_GridMenu::proportionOnlyForAPlayingWindow()
{
    SingleScreen *w = m_grid->getSingleScreen(1);
    m_grid->selectWnd(1);
    m_grid->changeImgScalSlot(QStringLiteral("04:03"));
    // The selected window is idle, so the change is ignored and the proportion it started with
    // remains.
    QCOMPARE(w->getImgScal(), QStringLiteral("01:01"));
    play(1, GateCamera, 1);
    QVERIFY(pumpUntilPlaying({1}));
    m_grid->selectWnd(1);
    m_grid->changeImgScalSlot(QStringLiteral("04:03"));
    QCOMPARE(w->getImgScal(), QStringLiteral("04:03"));
    const QSizeF surface = w->surfaceSize();
    // At 4:3, width * 3 equals height * 4, as with 400 x 300. The margin allows for rounding: 401
    // x 300 is off by 3 and still passes.
    QVERIFY(qAbs(surface.width() * 3 - surface.height() * 4) < 4);
}

void tst_GridMenu::dropByPositionPlaysInTheWindowThere()
{
    SingleScreen *w3 = m_grid->getSingleScreen(3);
    // Until the layout has given the windows their size, the centre taken below would not be a
    // point inside window 3.
    QTRY_VERIFY(w3->width() > 100);
    m_grid->playDragTextAt(dragText(0, GateCamera, 4, 1), w3->mapToGlobal(w3->rect().center()));
    QCOMPARE(liveCommandsOf(w3->getWinId()), QStringList{"start 22/4 main"});
    QVERIFY(pumpUntilPlaying({3}));
    // Outside every window nothing plays.
    LogicMdlTest::clearCommandLog();
    // 50 pixels left of and above the grid's corner, so no window lies under the point and the
    // text must be dropped without a command.
    m_grid->playDragTextAt(dragText(0, GateCamera, 4, 1), m_grid->mapToGlobal(QPoint(-50, -50)));
    QCOMPARE(sentCodes(), QString());
}

TAVREX_TEST_MAIN(tst_GridMenu)
#include "tst_gridmenu.moc"
