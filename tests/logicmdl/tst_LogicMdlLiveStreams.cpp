// What tests script about live streams: answers for one window's commands,
// and the rate and picture size a stream reports. The channel state follows
// what was really opened.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "TestMain.h"

#include <QtTest>

using namespace LogicMdlTest;

namespace {
const QString kDevice = QStringLiteral("7");
constexpr int kLiveWindow = 6161;
constexpr int kOtherWindow = 6262;
}

class tst_LogicMdlLiveStreams : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowScriptAnswersOnlyThatWindow();
    void secondStartIntoAStreamingWindowIsRefused();
    void streamInfoIsAboutTheDeviceAsked();
    void streamFiguresFollowTheScript_data();
    void streamFiguresFollowTheScript();

private:
    // Opens channel (0-based) as stream type into hWnd; the reply's nArg1.
    int start(int hWnd, int channel, int type = 0);

    LogicMdlHarness *h = nullptr;
};

void tst_LogicMdlLiveStreams::init()
{
    resetScripts();
    h = new LogicMdlHarness;
    QCOMPARE(h->login(kDevice, QStringLiteral("127.0.0.64"), 8000, QStringLiteral("admin"),
                      QStringLiteral("admin123")),
             0);
}

void tst_LogicMdlLiveStreams::cleanup()
{
    delete h;
    resetScripts();
}

int tst_LogicMdlLiveStreams::start(int hWnd, int channel, int type)
{
    Kavo_Proto_t c = LogicMdlHarness::command(LM_REALPLAY_START, kDevice);
    c.nArg1 = type;
    c.nArg2 = channel;
    c.nArg4 = hWnd;
    const int before = h->received(LM_REALPLAY_START).size();
    h->send(c);
    if (!h->waitFor(LM_REALPLAY_START, before + 1))
        return 1;
    return h->last(LM_REALPLAY_START).record.nArg1;
}

int stop(LogicMdlHarness *h, int hWnd, int channel)
{
    Kavo_Proto_t c = LogicMdlHarness::command(LM_REALPLAY_STOP, kDevice);
    c.nArg2 = channel;
    c.nArg4 = hWnd;
    const int before = h->received(LM_REALPLAY_STOP).size();
    h->send(c);
    return h->waitFor(LM_REALPLAY_STOP, before + 1) ? 0 : 1;
}

// A refusal scripted for one window (once) wins over the device's script,
// leaves the other window alone and opens nothing; the next start works.
void tst_LogicMdlLiveStreams::windowScriptAnswersOnlyThatWindow()
{
    Script refuse;
    refuse.overrideResult = true;
    refuse.result = ErrBadChannel;
    refuse.times = 1;
    setWindowScript(LM_REALPLAY_START, kLiveWindow, refuse);
    scriptDelay(LM_REALPLAY_START, kDevice, 1);

    QCOMPARE(start(kLiveWindow, 1), int(ErrBadChannel));
    int open = -1;
    h->mdl()->GetChannelState(kDevice.toLatin1().constData(), 1, 0, &open, nullptr, nullptr, nullptr);
    QCOMPARE(open, 0);
    QCOMPARE(start(kOtherWindow, 2), 0);
    QCOMPARE(start(kLiveWindow, 1), 0);
    h->mdl()->GetChannelState(kDevice.toLatin1().constData(), 1, 0, &open, nullptr, nullptr, nullptr);
    QCOMPARE(open, 1);
}

// A window shows one stream: a second start into it is refused and the
// first stream goes on; once that is stopped the window takes another.
void tst_LogicMdlLiveStreams::secondStartIntoAStreamingWindowIsRefused()
{
    QCOMPARE(start(kLiveWindow, 1), 0);
    QCOMPARE(start(kLiveWindow, 2), int(ErrWindowBusy));
    int open1 = -1, open2 = -1;
    h->mdl()->GetChannelState("7", 1, 0, &open1, nullptr, nullptr, nullptr);
    h->mdl()->GetChannelState("7", 2, 0, &open2, nullptr, nullptr, nullptr);
    QCOMPARE(open1, 1);
    QCOMPARE(open2, 0);
    QCOMPARE(start(kLiveWindow, 1, 1), int(ErrWindowBusy));
    QCOMPARE(stop(h, kLiveWindow, 1), 0);
    QCOMPARE(start(kLiveWindow, 2), 0);
    h->mdl()->GetChannelState("7", 2, 0, &open2, nullptr, nullptr, nullptr);
    QCOMPARE(open2, 1);
}

// The stream figures belong to the device asked about: a window that shows
// another device's stream has none for this one.
void tst_LogicMdlLiveStreams::streamInfoIsAboutTheDeviceAsked()
{
    QCOMPARE(start(kLiveWindow, 3, 1), 0);
    int kind = -1, bytes = -1;
    QCOMPARE(h->mdl()->GetStreamInfo(kLiveWindow, "8", 3, &kind, &bytes), int(ErrNotFound));
    QCOMPARE(bytes, -1);
    QCOMPARE(h->mdl()->GetStreamInfo(kOtherWindow, "7", 3, &kind, &bytes), int(ErrNotFound));
    QCOMPARE(h->mdl()->GetStreamInfo(kLiveWindow, "7", 3, &kind, &bytes), 0);
    QCOMPARE(kind, 1);
    QVERIFY(bytes > 0);
}

void tst_LogicMdlLiveStreams::streamFiguresFollowTheScript_data()
{
    QTest::addColumn<int>("channelScripted");   // -2: none
    QTest::addColumn<int>("streamScripted");    // -1: both streams
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("ownRate");          // the module's own figure
    QTest::newRow("no script") << -2 << -1 << 0 << true;
    QTest::newRow("every channel brings no data") << -1 << -1 << 0 << false;
    QTest::newRow("this channel at 2000 bytes") << 3 << -1 << 2000 << false;
    QTest::newRow("another channel's script") << 2 << -1 << 0 << true;
    QTest::newRow("this channel's sub stream at 2000 bytes") << 3 << 1 << 2000 << false;
    QTest::newRow("this channel's main stream only") << 3 << 0 << 0 << true;
    QTest::newRow("every channel's sub stream") << -1 << 1 << 0 << false;
}

void tst_LogicMdlLiveStreams::streamFiguresFollowTheScript()
{
    QFETCH(int, channelScripted);
    QFETCH(int, streamScripted);
    QFETCH(int, rate);
    QFETCH(bool, ownRate);
    if (channelScripted > -2) {
        setStreamBytesPerSecond(kDevice, channelScripted, rate, streamScripted);
        if (!ownRate)
            setVideoSize(kDevice, channelScripted, 0, 0);
    }
    QCOMPARE(start(kLiveWindow, 3, 1), 0);
    int kind = -1, bytes = -1, width = -1, height = -1;
    QCOMPARE(h->mdl()->GetStreamInfo(kLiveWindow, "7", 3, &kind, &bytes), 0);
    QCOMPARE(kind, 1);
    int type = 1;
    QCOMPARE(h->mdl()->GetVideoSize(kLiveWindow, &type, &width, &height), 0);
    if (ownRate) {
        QVERIFY(bytes >= 64 * 1024);
        QCOMPARE(QSize(width, height), QSize(704, 576));
    } else {
        QCOMPARE(bytes, rate);
        QCOMPARE(QSize(width, height), QSize(0, 0));
    }
}

TAVREX_TEST_MAIN(tst_LogicMdlLiveStreams)
#include "tst_LogicMdlLiveStreams.moc"
