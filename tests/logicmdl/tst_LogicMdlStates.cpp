// The direct state answers of the stand-in, as the live, playback and event
// pages read them before every action: the channel state, the window play
// state of every play kind, the volume of a window, and the alarm video the
// module keeps and plays into a window.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>

using namespace LogicMdlTest;

namespace {

// Windows are plain numbers here, and no real window is created. Two different ones are needed to
// show that state and sound belong to a window.
const int kStateWindow = 5151;
const int kStateOtherWindow = 5252;
const int kChannel = 2;                                  // 0-based
const qint64 kStateStart = 1700000000;

using Setup = std::function<void(LogicMdlHarness &h)>;

// Sends a command to device "7" and waits for its reply, or for a later
// fence reply when the code has none.
void run(LogicMdlHarness &h, int code, const std::function<void(Kavo_Proto_t &)> &fill)
{
    Kavo_Proto_t c = LogicMdlHarness::command(code, QStringLiteral("7"));
    fill(c);
    // Counted before anything is sent. Counted afterwards, a quick reply could already be
    // included, and the wait would ask for one reply too many.
    const int stops = h.received(LM_REALPLAY_STOP).size();
    h.send(c);
    // Replies leave in command order: a stop of no window answers after it.
    h.send(LogicMdlHarness::command(LM_REALPLAY_STOP, QStringLiteral("7")), 1);
    QVERIFY(h.waitFor(LM_REALPLAY_STOP, stops + 1));
}

void live(LogicMdlHarness &h, int channel, int kind, int hWnd = kStateWindow)
{
    // The fields differ by command: a live start has the stream kind in nArg1 and the channel in
    // nArg2, while a playback start has the channel in nArg1 and the kind in nArg5. The window is
    // in nArg4 for both.
    run(h, LM_REALPLAY_START, [=](Kavo_Proto_t &c) {
        c.nArg1 = kind;
        c.nArg2 = channel;
        c.nArg4 = hWnd;
    });
}

void playback(LogicMdlHarness &h, int channel, int kind, int hWnd = kStateWindow)
{
    const RecordAttribute seg = RecordAttribute::forSpan(kStateStart, kStateStart + 3600);
    run(h, LM_PLAYBACK_START, [=](Kavo_Proto_t &c) {
        c.nArg1 = channel;
        c.nArg4 = hWnd;
        c.nArg5 = kind;
        std::memcpy(c.szData, &seg, sizeof seg);
    });
}

void alarmVideo(LogicMdlHarness &h, int channel, int hWnd = kStateWindow)
{
    // Fifteen seconds of video. No stream kind is set, as an alarm video is addressed by channel
    // and window.
    const RecordAttribute seg = RecordAttribute::forSpan(kStateStart, kStateStart + 15);
    run(h, LM_ALARM_RECORD_START, [=](Kavo_Proto_t &c) {
        c.nArg1 = channel;
        c.nArg4 = hWnd;
        std::memcpy(c.szData, &seg, sizeof seg);
    });
}

QVector<int> channelState(LogicMdlHarness &h, int channel, int kind)
{
    // The four values are live, device playback, local recording and talkback, for one channel and
    // one stream kind (0 main, 1 sub). They start at -1, so a value the module leaves out does not
    // pass for a closed 0.
    QVector<int> v(4, -1);
    h.mdl()->GetChannelState("7", channel, kind, &v[0], &v[1], &v[2], &v[3]);
    return v;
}

// The stream kind starts preset, as the playback pages do.
QVector<int> windowState(LogicMdlHarness &h, int mode, int hWnd = kStateWindow)
{
    // The mode selects what is asked about: 0 live, 1 device playback, 2 local file, 3 alarm
    // video. A window playing one kind reports nothing open for the others.
    QVector<int> v(6, -1);
    v[5] = 7;
    h.mdl()->GetWindowPlayState(mode, hWnd, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    return v;
}

} // namespace


// The two large tables hold a function as a column: the test logs in device 7, runs the row's
// function to bring the module into some state and then compares the state answers. The helpers
// return after a fence reply, so the answers can be read directly after a setup. The local file
// made in initTestCase() is shared by the tests and is not changed by them.
class tst_LogicMdlStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void channelStateSaysWhatIsOpen_data();
    void channelStateSaysWhatIsOpen();
    void windowPlayStateOfEveryKind_data();
    void windowPlayStateOfEveryKind();
    void localSpeedStepsShowTheirValues_data();
    void localSpeedStepsShowTheirValues();
    void volumeOnlyWhileTheWindowSounds();
    void alarmVideoPlaysPausesAndStops();

private:
    QTemporaryDir m_dir;
    // Full path of the local file. The table rows build the same path from the current directory,
    // since their functions capture nothing, so the name here and the name there must stay equal.
    QString m_file;
};

void tst_LogicMdlStates::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_file = m_dir.filePath(QStringLiteral("7_2_20240101080000_20240101081000.dav"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content is no real video. The tests rely on the module opening such a file all the same
    // and showing it as playing.
    file.write("not a recording of the module");
}

void tst_LogicMdlStates::init()
{
    // Also removes the refusal that the row "refused talkback" scripts, which would otherwise
    // reach later talk commands.
    resetScripts();
}

// A page that asks before it opens, records, talks or stops reads these four
// values; each row opens (and maybe closes) something on channel 2 and asks
// for the main and the sub stream.
void tst_LogicMdlStates::channelStateSaysWhatIsOpen_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QVector<int>>("main");
    QTest::addColumn<QVector<int>>("sub");

    const QVector<int> none{0, 0, 0, 0};
    QTest::newRow("nothing open") << Setup([](LogicMdlHarness &) {}) << none << none;
    QTest::newRow("live main stream")
        << Setup([](LogicMdlHarness &h) { live(h, kChannel, 0); }) << QVector<int>{1, 0, 0, 0} << none;
    QTest::newRow("live sub stream")
        << Setup([](LogicMdlHarness &h) { live(h, kChannel, 1); }) << none << QVector<int>{1, 0, 0, 0};
    QTest::newRow("live stream of another channel")
        << Setup([](LogicMdlHarness &h) { live(h, kChannel + 1, 0); }) << none << none;
    QTest::newRow("live stream stopped") << Setup([](LogicMdlHarness &h) {
        live(h, kChannel, 0);
        // The stop names both the channel and the window that live() used to open the stream.
        run(h, LM_REALPLAY_STOP, [](Kavo_Proto_t &c) { c.nArg2 = kChannel; c.nArg4 = kStateWindow; });
    }) << none << none;
    QTest::newRow("device playback of the sub stream")
        << Setup([](LogicMdlHarness &h) { playback(h, kChannel, 1); }) << none << QVector<int>{0, 1, 0, 0};
    QTest::newRow("playback stopped from window 0, as the download page does")
        << Setup([](LogicMdlHarness &h) {
               playback(h, kChannel, 1);
               // nArg4 stays 0, so no window is named and the playback is found by its channel and
               // stream kind.
               run(h, LM_PLAYBACK_STOP, [](Kavo_Proto_t &c) { c.nArg1 = kChannel; c.nArg5 = 1; });
           }) << none << none;
    QTest::newRow("playback of the other stream survives a stop from window 0")
        << Setup([](LogicMdlHarness &h) {
               playback(h, kChannel, 0);
               // The main stream is playing while the stop names kind 1, so nothing matches and
               // the playback stays open.
               run(h, LM_PLAYBACK_STOP, [](Kavo_Proto_t &c) { c.nArg1 = kChannel; c.nArg5 = 1; });
           }) << QVector<int>{0, 1, 0, 0} << none;
    QTest::newRow("playback closed from window 0")
        << Setup([](LogicMdlHarness &h) {
               playback(h, kChannel, 0);
               // A close names the channel alone and ends the playback whatever window it was
               // started in.
               run(h, LM_PLAYBACK_CLOSE, [](Kavo_Proto_t &c) { c.nArg1 = kChannel; });
           }) << none << none;
    QTest::newRow("alarm video is no device playback")
        << Setup([](LogicMdlHarness &h) { alarmVideo(h, kChannel); }) << none << none;
    QTest::newRow("local recording of the main stream")
        << Setup([](LogicMdlHarness &h) {
               run(h, LM_LOCALREC_START, [](Kavo_Proto_t &c) {
                   c.nArg1 = kChannel;
                   std::strcpy(c.szText2, "video");
               });
           }) << QVector<int>{0, 0, 1, 0} << none;
    QTest::newRow("the sub stream's recording goes on when the main stream's stops")
        << Setup([](LogicMdlHarness &h) {
               // Both streams of one channel can be recorded at the same time. The stop below
               // leaves nArg4 at 0, which means the main stream, so the sub stream's recording
               // remains.
               for (int stream : {0, 1}) {
                   run(h, LM_LOCALREC_START, [stream](Kavo_Proto_t &c) {
                       c.nArg1 = kChannel;
                       c.nArg4 = stream;
                       std::strcpy(c.szText2, "video");
                   });
               }
               run(h, LM_LOCALREC_STOP, [](Kavo_Proto_t &c) { c.nArg1 = kChannel; });
           }) << none << QVector<int>{0, 0, 1, 0};
    QTest::newRow("a stop of the other stream stops nothing")
        << Setup([](LogicMdlHarness &h) {
               run(h, LM_LOCALREC_START, [](Kavo_Proto_t &c) {
                   c.nArg1 = kChannel;
                   std::strcpy(c.szText2, "video");
               });
               run(h, LM_LOCALREC_STOP, [](Kavo_Proto_t &c) { c.nArg1 = kChannel; c.nArg4 = 1; });
           }) << QVector<int>{0, 0, 1, 0} << none;
    QTest::newRow("local recording stopped") << Setup([](LogicMdlHarness &h) {
        run(h, LM_LOCALREC_START, [](Kavo_Proto_t &c) {
            c.nArg1 = kChannel;
            std::strcpy(c.szText2, "video");
        });
        run(h, LM_LOCALREC_STOP, [](Kavo_Proto_t &c) { c.nArg1 = kChannel; });
    }) << none << none;
    // Talkback belongs to the channel and not to a stream, so the flag is set in the main and in
    // the sub answer.
    QTest::newRow("talkback") << Setup([](LogicMdlHarness &h) {
        run(h, LM_TALK_START, [](Kavo_Proto_t &c) { c.nArg1 = 1; c.nArg2 = kChannel; });
    }) << QVector<int>{0, 0, 0, 1} << QVector<int>{0, 0, 0, 1};
    QTest::newRow("talkback stopped") << Setup([](LogicMdlHarness &h) {
        run(h, LM_TALK_START, [](Kavo_Proto_t &c) { c.nArg1 = 1; c.nArg2 = kChannel; });
        run(h, LM_TALK_STOP, [](Kavo_Proto_t &c) { c.nArg2 = kChannel; });
    }) << none << none;
    // A device that logs out or goes offline takes its streams with it.
    auto everything = [](LogicMdlHarness &h) {
        // The live main stream and the sub stream's playback use different windows, so both can be
        // open together. The recording belongs to the main stream and the talkback shows in both,
        // giving 1,0,1,1 and 0,1,0,1.
        live(h, kChannel, 0);
        playback(h, kChannel, 1, kStateOtherWindow);
        run(h, LM_LOCALREC_START, [](Kavo_Proto_t &c) {
            c.nArg1 = kChannel;
            std::strcpy(c.szText2, "video");
        });
        run(h, LM_TALK_START, [](Kavo_Proto_t &c) { c.nArg1 = 1; c.nArg2 = kChannel; });
    };
    QTest::newRow("all of it") << Setup(everything) << QVector<int>{1, 0, 1, 1}
                               << QVector<int>{0, 1, 0, 1};
    // Captured by value: the row functions run after this data function has returned, when the
    // local variable is gone.
    QTest::newRow("device logged out") << Setup([=](LogicMdlHarness &h) {
        everything(h);
        run(h, LM_DEVICE_LOGOUT, [](Kavo_Proto_t &c) { c.nArg1 = 1; std::strcpy(c.szText2, "7"); });
    }) << none << none;
    QTest::newRow("device gone offline") << Setup([=](LogicMdlHarness &h) {
        everything(h);
        // The report is awaited before the state is read, because the device's streams must have
        // ended by the time the client hears of it.
        QVERIFY(setDeviceOnline(QStringLiteral("7"), false));
        QVERIFY(h.waitFor(LM_ALARM_STATUS));
    }) << none << none;
    QTest::newRow("refused talkback") << Setup([](LogicMdlHarness &h) {
        // The script is set inside the setup because init() runs again before each row and would
        // wipe one set in the data function.
        scriptResult(LM_TALK_START, QString(), -1);
        run(h, LM_TALK_START, [](Kavo_Proto_t &c) { c.nArg1 = 1; c.nArg2 = kChannel; });
    }) << none << none;
}

void tst_LogicMdlStates::channelStateSaysWhatIsOpen()
{
    QFETCH(Setup, setup);
    QFETCH(QVector<int>, main);
    QFETCH(QVector<int>, sub);

    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    setup(h);
    // The main and the sub stream are both asked in each row, so a flag that shows up under the
    // wrong stream kind is caught as well.
    QCOMPARE(channelState(h, kChannel, 0), main);
    QCOMPARE(channelState(h, kChannel, 1), sub);
}

// out: open, paused, speed not normal, speed value, sound on this window,
// stream kind (preset 7, kept when nothing of the kind is open).
void tst_LogicMdlStates::windowPlayStateOfEveryKind_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<int>>("state");

    // With nothing of the asked kind open, the speed value is 0 and not the normal 25, and the 7
    // put in by windowState() is left alone.
    QTest::newRow("nothing open") << Setup([](LogicMdlHarness &) {}) << 1
                                  << QVector<int>{0, 0, 0, 0, 0, 7};
    QTest::newRow("live sub stream") << Setup([](LogicMdlHarness &h) { live(h, 0, 1); }) << 0
                                     << QVector<int>{1, 0, 0, 25, 0, 1};
    QTest::newRow("live window asked for a playback")
        << Setup([](LogicMdlHarness &h) { live(h, 0, 1); }) << 1 << QVector<int>{0, 0, 0, 0, 0, 7};
    QTest::newRow("playback of the sub stream")
        << Setup([](LogicMdlHarness &h) { playback(h, 0, 1); }) << 1
        << QVector<int>{1, 0, 0, 25, 0, 1};
    QTest::newRow("paused playback") << Setup([](LogicMdlHarness &h) {
        playback(h, 0, 0);
        // nArg5 = 1 asks for the pause. The speed stays at 25, so a paused playback still counts
        // as running at normal speed.
        run(h, LM_PLAYBACK_PAUSE, [](Kavo_Proto_t &c) { c.nArg4 = kStateWindow; c.nArg5 = 1; });
    }) << 1 << QVector<int>{1, 1, 0, 25, 0, 0};
    QTest::newRow("playback two steps faster") << Setup([](LogicMdlHarness &h) {
        playback(h, 0, 0);
        // Each step up adds 25: 25, 50, 75. The third value turns to 1 because the speed is no
        // longer normal.
        h.mdl()->PlaybackFast(kStateWindow);
        h.mdl()->PlaybackFast(kStateWindow);
    }) << 1 << QVector<int>{1, 0, 1, 75, 0, 0};
    QTest::newRow("playback one step slower") << Setup([](LogicMdlHarness &h) {
        playback(h, 0, 0);
        // A step down halves the value in whole numbers, so 25 becomes 12.
        h.mdl()->PlaybackSlow(kStateWindow);
    }) << 1 << QVector<int>{1, 0, 1, 12, 0, 0};
    QTest::newRow("playback faster, then normal") << Setup([](LogicMdlHarness &h) {
        playback(h, 0, 0);
        h.mdl()->PlaybackFast(kStateWindow);
        h.mdl()->PlaybackNormal(kStateWindow);
    }) << 1 << QVector<int>{1, 0, 0, 25, 0, 0};
    QTest::newRow("playback stepped a frame is paused") << Setup([](LogicMdlHarness &h) {
        playback(h, 0, 0);
        // Stepping a single frame leaves the playback paused, the same state as after a pause
        // command.
        h.mdl()->PlaybackStepFrame(kStateWindow, 0);
    }) << 1 << QVector<int>{1, 1, 0, 25, 0, 0};
    QTest::newRow("playback with its sound open") << Setup([](LogicMdlHarness &h) {
        playback(h, 0, 0);
        QCOMPARE(h.mdl()->OpenSound("7", 0, kStateWindow), 0);
    }) << 1 << QVector<int>{1, 0, 0, 25, 1, 0};
    QTest::newRow("sound open on another window") << Setup([](LogicMdlHarness &h) {
        playback(h, 0, 0);
        // The other window needs a stream of its own before its sound can be opened. The sound
        // flag of the playback window must stay 0.
        live(h, 1, 0, kStateOtherWindow);
        QCOMPARE(h.mdl()->OpenSound("7", 1, kStateOtherWindow), 0);
    }) << 1 << QVector<int>{1, 0, 0, 25, 0, 0};
    QTest::newRow("local file") << Setup([](LogicMdlHarness &h) {
        // The current directory is the temporary folder set in initTestCase(), which is where the
        // file lies.
        QCOMPARE(h.mdl()->LocalPlayOpenFile(kStateWindow, QFile::encodeName(QDir::current().filePath(
                     QStringLiteral("7_2_20240101080000_20240101081000.dav"))).constData(), 0), 0);
    }) << 2 << QVector<int>{1, 0, 0, 25, 0, 0};
    QTest::newRow("local file paused") << Setup([](LogicMdlHarness &h) {
        h.mdl()->LocalPlayOpenFile(kStateWindow, QFile::encodeName(QDir::current().filePath(
            QStringLiteral("7_2_20240101080000_20240101081000.dav"))).constData(), 0);
        h.mdl()->LocalPlayPause(kStateWindow);
    }) << 2 << QVector<int>{1, 1, 0, 25, 0, 0};
    QTest::newRow("local file stopped") << Setup([](LogicMdlHarness &h) {
        h.mdl()->LocalPlayOpenFile(kStateWindow, QFile::encodeName(QDir::current().filePath(
            QStringLiteral("7_2_20240101080000_20240101081000.dav"))).constData(), 0);
        h.mdl()->LocalPlayStop(kStateWindow);
    }) << 2 << QVector<int>{0, 0, 0, 0, 0, 7};
    QTest::newRow("alarm video") << Setup([](LogicMdlHarness &h) { alarmVideo(h, kChannel); }) << 3
                                 << QVector<int>{1, 0, 0, 25, 0, 0};
    // The same setup as in the row before, asked with mode 1: an alarm video must not be taken for
    // a device playback.
    QTest::newRow("alarm video asked for a device playback")
        << Setup([](LogicMdlHarness &h) { alarmVideo(h, kChannel); }) << 1
        << QVector<int>{0, 0, 0, 0, 0, 7};
    QTest::newRow("alarm video paused through its channel") << Setup([](LogicMdlHarness &h) {
        alarmVideo(h, kChannel);
        int pause = 1;
        // This pause is addressed by device and channel, not by window, yet it must show in the
        // state of the window that plays the video.
        QCOMPARE(h.mdl()->SetAlarmVideoLocalPause("7", kChannel, &pause), 0);
    }) << 3 << QVector<int>{1, 1, 0, 25, 0, 0};
    QTest::newRow("alarm video stopped") << Setup([](LogicMdlHarness &h) {
        alarmVideo(h, kChannel);
        run(h, LM_ALARM_RECORD_STOP, [](Kavo_Proto_t &c) { c.nArg1 = kChannel; c.nArg4 = kStateWindow; });
    }) << 3 << QVector<int>{0, 0, 0, 0, 0, 7};
}

void tst_LogicMdlStates::windowPlayStateOfEveryKind()
{
    QFETCH(Setup, setup);
    QFETCH(int, mode);
    QFETCH(QVector<int>, state);

    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    setup(h);
    QCOMPARE(windowState(h, mode), state);
}

// The control bar's label table reads these values; the module holds the
// speed at its slowest and fastest step.
void tst_LogicMdlStates::localSpeedStepsShowTheirValues_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("value");
    // Going down, the value is halved in whole numbers: 12, 6, 3, 1. Going up, it grows by 25: 50,
    // 75, 100, 125. The rows for 5 steps repeat the values for 4, which shows the two limits.
    // There is no row for 0, as the test expects the speed to differ from normal.
    const int rows[][2] = {{-5, 1}, {-4, 1}, {-3, 3}, {-2, 6}, {-1, 12},
                           {1, 50}, {2, 75}, {3, 100}, {4, 125}, {5, 125}};
    for (const auto &row : rows)
        QTest::addRow("%d steps", row[0]) << row[0] << row[1];
}

void tst_LogicMdlStates::localSpeedStepsShowTheirValues()
{
    QFETCH(int, steps);
    QFETCH(int, value);

    LogicMdlHarness h;
    // No login is made here, since a local file is played without a device.
    QCOMPARE(h.mdl()->LocalPlayOpenFile(kStateWindow, QFile::encodeName(m_file).constData(), 0), 0);
    // A step beyond the limit still returns 0; it changes nothing, so a caller cannot recognise
    // the limit by the result.
    for (int i = 0; i < qAbs(steps); ++i)
        QCOMPARE(steps > 0 ? h.mdl()->LocalPlayFast(kStateWindow) : h.mdl()->LocalPlaySlow(kStateWindow), 0);
    QCOMPARE(windowState(h, 2), (QVector<int>{1, 0, 1, value, 0, 0}));
    // One call leads back to 25 from any of the steps, without going through the values in
    // between.
    QCOMPARE(h.mdl()->LocalPlayNormal(kStateWindow), 0);
    QCOMPARE(windowState(h, 2), (QVector<int>{1, 0, 0, 25, 0, 0}));
}

// The volume slider of a player opens the sound when GetVolume says it is
// silent; a volume kept for a closed sound must not make it look open.
void tst_LogicMdlStates::volumeOnlyWhileTheWindowSounds()
{
    LogicMdlHarness h;
    ILogicMdl *m = h.mdl();
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    live(h, 0, 0);
    live(h, 1, 0, kStateOtherWindow);
    auto volumeOf = [m](int channel, int hWnd) {
        // Starts at -1, so a volume the module does not fill in cannot be mistaken for silence.
        int volume = -1;
        m->GetVolume("7", channel, hWnd, &volume);
        return volume;
    };

    QCOMPARE(volumeOf(0, kStateWindow), 0);
    // Setting a volume on a closed sound succeeds and is remembered, but the answer stays 0 until
    // the sound is opened. Then the kept 70 appears.
    QCOMPARE(m->SetVolume("7", 0, kStateWindow, 70), 0);
    QCOMPARE(volumeOf(0, kStateWindow), 0);
    QCOMPARE(m->OpenSound("7", 0, kStateWindow), 0);
    QCOMPARE(volumeOf(0, kStateWindow), 70);
    QCOMPARE(volumeOf(1, kStateOtherWindow), 0);

    // One sound at a time: opening another window's sound silences the first.
    QCOMPARE(m->OpenSound("7", 1, kStateOtherWindow), 0);
    QCOMPARE(volumeOf(0, kStateWindow), 0);
    // No volume was set for this window, so the test asks for a value above 0 and not for a
    // certain number.
    QVERIFY(volumeOf(1, kStateOtherWindow) > 0);
    // CloseSound() takes no window. As one sound at most is open, it closes whichever that is.
    QCOMPARE(m->CloseSound(), 0);
    QCOMPARE(volumeOf(1, kStateOtherWindow), 0);

    // Stopping the stream closes its sound.
    QCOMPARE(m->OpenSound("7", 0, kStateWindow), 0);
    // Channel 0 is meant by leaving nArg2 at 0. The sound has to end with its stream, or the
    // window would seem audible with nothing playing.
    run(h, LM_REALPLAY_STOP, [](Kavo_Proto_t &c) { c.nArg4 = kStateWindow; });
    QCOMPARE(volumeOf(0, kStateWindow), 0);
}

// The event's recorded page plays a device's kept alarm video: it watches
// the play time of its window, pauses it by channel and stops it with 810.
void tst_LogicMdlStates::alarmVideoPlaysPausesAndStops()
{
    LogicMdlHarness h;
    ILogicMdl *m = h.mdl();
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    alarmVideo(h, kChannel);
    // The reply can be read without a wait, because alarmVideo() returns after the fence reply
    // that follows it.
    const Kavo_Proto_t reply = h.last(LM_ALARM_RECORD_START).record;
    QCOMPARE(reply.nArg1, 0);
    QCOMPARE(reply.nArg2, kChannel);
    QCOMPARE(reply.nArg4, kStateWindow);

    // Collects the play times of this window in order of arrival. The calls below repeat it, so
    // each sees the reports that came in since.
    auto playTimes = [&h] {
        QList<qint64> times;
        for (const LogicMdlHarness::Received &r : h.received(LM_PLAYBACK_TIME)) {
            if (r.record.nArg4 == kStateWindow)
                times << r.record.nArg5;
        }
        return times;
    };
    // Two reports are required before first() and last() are used, since both need a list that is
    // not empty.
    QTRY_VERIFY(playTimes().size() >= 2);
    QVERIFY(playTimes().first() >= kStateStart && playTimes().last() <= kStateStart + 15);
    QTRY_VERIFY(playTimes().last() > playTimes().first());
    QVERIFY(h.last(LM_PLAYBACK_TIME).thread == reportThreadId());

    int pause = 1;
    QCOMPARE(m->SetAlarmVideoLocalPause("7", kChannel, &pause), 0);
    // No alarm video plays on the next channel, so the pause is refused there and the one that is
    // playing is not touched.
    QCOMPARE(m->SetAlarmVideoLocalPause("7", kChannel + 1, &pause), int(ErrNotFound));
    const int before = playTimes().size();
    // Reports go on during a pause and repeat the same time. Two more are awaited because the
    // first may have been made before the pause took hold: with 5 before, the 6th and 7th are
    // compared.
    QTRY_VERIFY(playTimes().size() >= before + 2);
    const QList<qint64> paused = playTimes();
    QCOMPARE(paused.last(), paused.at(paused.size() - 2));

    pause = 0;
    QCOMPARE(m->SetAlarmVideoLocalPause("7", kChannel, &pause), 0);
    // After resuming, the time must move past the value it stood at, which shows that the video
    // goes on playing.
    QTRY_VERIFY(playTimes().last() > paused.last());
    QCOMPARE(windowState(h, 3).mid(0, 2), (QVector<int>{1, 0}));

    run(h, LM_ALARM_RECORD_STOP, [](Kavo_Proto_t &c) { c.nArg1 = kChannel; c.nArg4 = kStateWindow; });
    QCOMPARE(windowState(h, 3).first(), 0);
    // After the stop the channel has no alarm video any more, so the call that worked before now
    // gives ErrNotFound.
    QCOMPARE(m->SetAlarmVideoLocalPause("7", kChannel, &pause), int(ErrNotFound));
}

TAVREX_TEST_MAIN(tst_LogicMdlStates)
#include "tst_LogicMdlStates.moc"
