// What tests script about live streams: answers for one window's commands,
// and the rate and picture size a stream reports. The channel state follows
// what was really opened.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"

#include <QtTest>

using namespace LogicMdlTest;

namespace {
const QString kDevice = QStringLiteral("7");
constexpr int kWindow = 6161;
constexpr int kOtherWindow = 6262;
}

class tst_LogicMdlLiveStreams : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowScriptAnswersOnlyThatWindow();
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

// A refusal scripted for one window (once) wins over the device's script,
// leaves the other window alone and opens nothing; the next start works.
void tst_LogicMdlLiveStreams::windowScriptAnswersOnlyThatWindow()
{
    Script refuse;
    refuse.overrideResult = true;
    refuse.result = ErrBadChannel;
    refuse.times = 1;
    setWindowScript(LM_REALPLAY_START, kWindow, refuse);
    scriptDelay(LM_REALPLAY_START, kDevice, 1);

    QCOMPARE(start(kWindow, 1), int(ErrBadChannel));
    int open = -1;
    h->mdl()->GetChannelState(kDevice.toLatin1().constData(), 1, 0, &open, nullptr, nullptr, nullptr);
    QCOMPARE(open, 0);
    QCOMPARE(start(kOtherWindow, 2), 0);
    QCOMPARE(start(kWindow, 1), 0);
    h->mdl()->GetChannelState(kDevice.toLatin1().constData(), 1, 0, &open, nullptr, nullptr, nullptr);
    QCOMPARE(open, 1);
}

void tst_LogicMdlLiveStreams::streamFiguresFollowTheScript_data()
{
    QTest::addColumn<int>("channelScripted");   // -2: none
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("ownRate");          // the module's own figure
    QTest::newRow("no script") << -2 << 0 << true;
    QTest::newRow("every channel brings no data") << -1 << 0 << false;
    QTest::newRow("this channel at 2000 bytes") << 3 << 2000 << false;
    QTest::newRow("another channel's script") << 2 << 0 << true;
}

void tst_LogicMdlLiveStreams::streamFiguresFollowTheScript()
{
    QFETCH(int, channelScripted);
    QFETCH(int, rate);
    QFETCH(bool, ownRate);
    if (channelScripted > -2) {
        setStreamBytesPerSecond(kDevice, channelScripted, rate);
        setVideoSize(kDevice, channelScripted, 0, 0);
    }
    QCOMPARE(start(kWindow, 3, 1), 0);
    int kind = -1, bytes = -1, width = -1, height = -1;
    QCOMPARE(h->mdl()->GetStreamInfo(kWindow, "7", 3, &kind, &bytes), 0);
    QCOMPARE(kind, 1);
    int type = 1;
    QCOMPARE(h->mdl()->GetVideoSize(kWindow, &type, &width, &height), 0);
    if (ownRate) {
        QVERIFY(bytes >= 64 * 1024);
        QCOMPARE(QSize(width, height), QSize(704, 576));
    } else {
        QCOMPARE(bytes, rate);
        QCOMPARE(QSize(width, height), QSize(0, 0));
    }
}

QTEST_MAIN(tst_LogicMdlLiveStreams)
#include "tst_LogicMdlLiveStreams.moc"
