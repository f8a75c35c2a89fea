/*
 * Calls CCommon's live view, snapshot, zoom, recording, talk and sound methods against a logged-in
 * test installation and compares what reached the module with expectations built by hand. The data
 * functions build rows of a callable plus the expected command record or direct-call text, and the
 * matching test functions run the callable and compare. The fixture and one native window are set
 * up once and shared, so the rows are built after the window handle exists. Scripts and the
 * direct-call log are reset before each row; the device-state test also clears the command log
 * itself.
 */
#include "CUS_RECT.h"
#include "CoreOpsFixture.h"
#include "LiveScreenManager.h"
#include "NativeHandle.h"
#include "PLAYDATA.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QFile>
#include <QWidget>

#include <cstring>

class tst_CCommonLive : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void liveFamily_data();
    void liveFamily();
    void directCalls_data();
    void directCalls();
    void soundStatusComesBackOneBased();
    void onlyNamedSendersNeedAUsableDevice_data();
    void onlyNamedSendersNeedAUsableDevice();

private:
    CoreOpsFixture f;
    // Owned here and without a parent, so cleanupTestCase has to delete it.
    QWidget *m_video = nullptr;
    // Number form of the widget's native handle; 0 means none was obtained, and initTestCase fails
    // on it.
    int m_hWnd = 0;
};

void tst_CCommonLive::initTestCase()
{
    // The fixture has to be running before the login, and a failed QVERIFY leaves this function at
    // once, so no test runs without a logged-in installation.
    f.start();
    QVERIFY(f.loginInstallation());
    m_video = new QWidget;
    // Gives the widget a native window of its own, so there is a handle to hand to the module.
    m_video->setAttribute(Qt::WA_NativeWindow);
    m_video->resize(320, 240);
    m_video->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_video));
    m_hWnd = nativeHandleOf(m_video);
    QVERIFY(m_hWnd != 0);
}

void tst_CCommonLive::cleanupTestCase()
{
    // If the login failed, m_video is still null and the delete does nothing. The fixture was
    // started first and is stopped last.
    delete m_video;
    LiveScreenManager::release();
    f.stop();
}

// QtTest runs this before each data row, not just once per test function. directCalls depends on
// that, because it compares the whole log with a single entry.
void tst_CCommonLive::init()
{
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearDirectCallLog();
}

// Every live sender: channel minus 1, the device id as text, the window
// handle, paths in the local code page (refused when they do not fit their
// field), the zoom rectangle as a 16-byte attachment, and the reply notices with
// the channel 1-based again.
void tst_CCommonLive::liveFamily_data()
{
    // The columns are the call, its return value, the expected record, a number, the attachment,
    // and four figures for the reply notice that begin with its code. Rows with no notice to
    // compare leave those four at 0.
    addCommandColumns();
    CCommon *c = CCommon::instance();
    // A local copy lets the [=] lambdas capture the number itself. They run after this function
    // has returned, so what they use must be held by value.
    const int h = m_hWnd;

    // Builds the expected record on top of a cleared one, so a field that is not set here must
    // also arrive cleared. "12" is the device id of PtzCamera, which these rows use throughout.
    auto live = [](int code, int a1, int a2, int a4, int a5) {
        Kavo_Proto_t r = cleared(code);
        r.nArg1 = a1;
        r.nArg2 = a2;
        r.nArg4 = a4;
        r.nArg5 = a5;
        putBytes(r.szText1, "12");
        return r;
    };
    PLAYDATA target;
    target.hWnd = h;

    // Channel 3 leaves as nArg2 = 2 and returns as 3 in the notice. The stream number 1 goes into
    // nArg1, and the final argument 5 is expected in none of the record's fields.
    QTest::newRow("start live, sub stream, channel 3")
        << Call([=]() { return c->StartRealPlay(target, 1, 3, PtzCamera, 0, 5); }) << 0
        << live(LM_REALPLAY_START, 1, 2, h, 0) << 0 << QByteArray() << int(LM_REALPLAY_START)
        << 1 << 3 << h;
    QTest::newRow("stop live")
        << Call([=]() { return c->StopRealPlay(h, 1, 3, PtzCamera, false); }) << 0
        << live(LM_REALPLAY_STOP, 1, 2, h, 0) << 1 << QByteArray() << int(LM_REALPLAY_STOP) << 1
        << 3 << h;

    // The space and the Chinese characters make a wrong conversion visible, which a plain ASCII
    // path would not do.
    const QString shot = f.path(QStringLiteral("抓图/快照 1.jpg"));
    // The channel is the first argument here and goes into nArg1, so 2 is sent as 1. The notice
    // also shows 1, not 2, and ends in 0 where the live start row has the window handle.
    Kavo_Proto_t snapshot = live(LM_REALPLAY_SNAPSHOT, 1, 0, h, 0);
    putBytes(snapshot.szText2, QFile::encodeName(shot));
    QTest::newRow("live snapshot, path in the local code page")
        << Call([=]() { return c->CapturePicture(2, 0, h, PtzCamera, shot); }) << 0 << snapshot
        << 0 << QByteArray() << int(LM_REALPLAY_SNAPSHOT) << 1 << 1 << 0;
    // Device and channel come in the opposite order to CapturePicture. The last argument, 1, lands
    // in nArg5, and this notice does carry the window handle.
    Kavo_Proto_t playbackShot = live(LM_PLAYBACK_SNAPSHOT, 1, 0, h, 1);
    putBytes(playbackShot.szText2, QFile::encodeName(shot));
    QTest::newRow("playback snapshot carries the stream type in nArg5")
        << Call([=]() { return c->CapturePlaybackPicture(PtzCamera, 2, h, shot, 1); }) << 0
        << playbackShot << 0 << QByteArray() << int(LM_PLAYBACK_SNAPSHOT) << 1 << 1 << h;

    // 127 two-byte characters and one more byte fill the field with its NUL.
    const QString fullPath = QString(127, QChar(0xe9)) + QLatin1Char('a');
    Kavo_Proto_t full = live(LM_REALPLAY_SNAPSHOT, 0, 0, h, 0);
    putBytes(full.szText2, fullPath.toUtf8());
    QTest::newRow("a path that just fits the field is sent whole")
        << Call([=]() { return c->CapturePicture(1, 0, h, PtzCamera, fullPath); }) << 0 << full
        << 0 << QByteArray() << 0 << 0 << 0 << 0;
    // 128 characters of two bytes make 256 bytes, or 257 with the NUL: one more than the path
    // above, which fills the field exactly.
    const QString longPath = QString(128, QChar(0xe9));
    // Expecting cleared(0), a record with command code 0, means that nothing may be sent. The
    // caller learns of the refusal from the return value alone.
    QTest::newRow("a snapshot path longer than the field is refused, never cut")
        << Call([=]() { return c->CapturePicture(1, 0, h, PtzCamera, longPath); }) << int(CCommon::kPathTooLong)
        << cleared(0) << 0 << QByteArray() << 0 << 0 << 0 << 0;
    QTest::newRow("a playback snapshot path longer than the field is refused")
        << Call([=]() { return c->CapturePlaybackPicture(PtzCamera, 1, h, longPath, 0); })
        << int(CCommon::kPathTooLong) << cleared(0) << 0 << QByteArray() << 0 << 0 << 0 << 0;
    // StartLocalRecord must apply the same length check as the two snapshot calls, since it also
    // puts its path into szText2.
    QTest::newRow("a recording path longer than the field is refused")
        << Call([=]() { return c->StartLocalRecord(1, 0, PtzCamera, longPath, 0, 0); })
        << int(CCommon::kPathTooLong) << cleared(0) << 0 << QByteArray() << 0 << 0 << 0 << 0;

    CUS_RECT rect;
    rect.left = 10;
    rect.top = 20;
    rect.right = 110;
    rect.bottom = 220;
    // Copies the raw memory of the struct, so the order and size of the CUS_RECT fields are part
    // of what is being tested. Changing them changes the attachment.
    const QByteArray rectBytes(reinterpret_cast<const char *>(&rect), sizeof rect);
    // Both window arguments are sent, in nArg4 and nArg5, while the coordinates travel only in the
    // attachment.
    QTest::newRow("live zoom on a rectangle; its reply is not emitted")
        << Call([=]() { return c->DigitalZoom(0, 1, PtzCamera, h, h, rect, 0, 0); }) << 0
        << live(LM_REALPLAY_ZOOM, 0, 1, h, h) << 1 << rectBytes << 0 << 0 << 0 << 0;
    // Switching zoom off sends 0 in nArg2 but still attaches the 16 rectangle bytes. Unlike the
    // live row, this one expects a notice with the window handle.
    QTest::newRow("playback zoom off")
        << Call([=]() { return c->DigitalZoom(1, 0, PtzCamera, h, h, rect, 1, 0); }) << 0
        << live(LM_PLAYBACK_ZOOM, 1, 0, h, h) << 1 << rectBytes << int(LM_PLAYBACK_ZOOM) << 1
        << 0 << h;

    const QString recording = f.path(QStringLiteral("录像/rec.mp4"));
    // StartLocalRecord takes no window, so nArg4 stays 0. Channel 1 is sent as nArg1 = 0 and the
    // notice gives 1 again.
    Kavo_Proto_t record = live(LM_LOCALREC_START, 0, 0, 0, 0);
    putBytes(record.szText2, QFile::encodeName(recording));
    QTest::newRow("local recording start")
        << Call([=]() { return c->StartLocalRecord(1, 0, PtzCamera, recording, 0, 0); }) << 0
        << record << 0 << QByteArray() << int(LM_LOCALREC_START) << 1 << 1 << 0;
    QTest::newRow("local recording stop")
        << Call([=]() { return c->StopLocalRecord(1, 1, PtzCamera, 1); }) << 0
        << live(LM_LOCALREC_STOP, 0, 0, 1, 0) << 1 << QByteArray() << int(LM_LOCALREC_STOP) << 1
        << 1 << 0;

    // For talk the channel is the last argument and goes into nArg2: 2 is sent as 1 and reported
    // as 2. Stopping has no middle argument, so its nArg1 is 0.
    QTest::newRow("talk start") << Call([=]() { return c->StartTalk(PtzCamera, 1, 2); }) << 0
                                << live(LM_TALK_START, 1, 1, 0, 0) << 0 << QByteArray()
                                << int(LM_TALK_START) << 1 << 2 << 0;
    QTest::newRow("talk stop") << Call([=]() { return c->StopTalk(PtzCamera, 2); }) << 0
                               << live(LM_TALK_STOP, 0, 1, 0, 0) << 0 << QByteArray()
                               << int(LM_TALK_STOP) << 1 << 2 << 0;
}

void tst_CCommonLive::liveFamily()
{
    runCommandRow(f);
}

// Direct interface calls: the device as decimal text, the channel 0-based
// except for the stream figures.
void tst_CCommonLive::directCalls_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("logged");
    CCommon *c = CCommon::instance();
    const int h = m_hWnd;
    const QString hs = QString::number(h);

    // The expected text has the form operation(device;arguments). Channel 2 is logged as 1,
    // followed by the window handle.
    QTest::newRow("open sound") << Call([=]() { return c->OpenSound(PtzCamera, 2, h); })
                                << QStringLiteral("OpenSound(12;1,%1)").arg(hs);
    QTest::newRow("set volume") << Call([=]() { return c->SetVolume(PtzCamera, 2, h, 60); })
                                << QStringLiteral("SetVolume(12;1,%1,60)").arg(hs);
    // The volume comes back through a reference, so the lambda turns it into a 0 or -1 result.
    // Starting at -1 makes an unwritten output fail, and 60 is the same value as in the row above.
    QTest::newRow("get volume") << Call([=]() {
        int volume = -1;
        c->GetVolume(PtzCamera, 2, h, volume);
        return volume == 60 ? 0 : -1;
    }) << QStringLiteral("GetVolume(12;1,%1)").arg(hs);
    // Channel 3 is logged as 3, after the window. The lambda returns 0 whatever happens, so this
    // row judges the logged call and not the figures.
    QTest::newRow("stream figures keep the channel")
        << Call([=]() {
               int type = -1, rate = -1;
               c->GetStreamInfo(h, PtzCamera, 3, &type, &rate);
               return 0;
           })
        << QStringLiteral("GetStreamInfo(12;%1,3)").arg(hs);
    // No device is involved, so the part before the semicolon is empty. The second argument, 1,
    // does not appear in the log.
    QTest::newRow("video size") << Call([=]() {
        int width = 0, height = 0;
        c->GetVideoSize(h, 1, &width, &height);
        return 0;
    }) << QStringLiteral("GetVideoSize(;%1)").arg(hs);
    // The last parameter is a pointer whose use depends on the third argument. With 1, just the
    // channel and that argument are logged; with 2, as in the next row, four qint32 values behind
    // the pointer follow, so the array must hold four.
    QTest::newRow("channel control, PTZ-link partner") << Call([=]() {
        int partner = -1;
        c->SwitchStream(PtzCamera, 3, 1, &partner);
        return 0;
    }) << QStringLiteral("SwitchStream(12;2,1)");
    QTest::newRow("channel control, PTZ-link rectangle") << Call([=]() {
        qint32 rect[4] = {10, 20, 4000, 3000};
        c->SwitchStream(PtzCamera, 1, 2, rect);
        return 0;
    }) << QStringLiteral("SwitchStream(12;0,2,10,20,4000,3000)");
    QTest::newRow("close sound") << Call([=]() { return c->CloseSound(); })
                                 << QStringLiteral("CloseSound(;)");
}

void tst_CCommonLive::directCalls()
{
    QFETCH(Call, call);
    QFETCH(QString, logged);
    QCOMPARE(call(), 0);
    QStringList calls;
    for (const LogicMdlTest::DirectCallEntry &e : LogicMdlTest::directCallLog()) {
        // The sound senders ask for the device state first, and that query is logged too. It is
        // dropped here so that a row needs to name only the operation it tests.
        if (e.operation == QLatin1String("GetDeviceState"))
            continue;
        QStringList args;
        for (qint64 a : e.args)
            args << QString::number(a);
        // The three-argument form of arg() fills the places in one pass, so a percent sign inside
        // a value is not taken for a placeholder.
        calls << QStringLiteral("%1(%2;%3)").arg(e.operation, e.devId, args.join(QLatin1Char(',')));
    }
    // Comparing whole lists means that a second, unexpected call fails the row as surely as a
    // missing one.
    QCOMPARE(calls, QStringList(logged));
}

void tst_CCommonLive::soundStatusComesBackOneBased()
{
    CCommon *c = CCommon::instance();
    // The three checked outputs start at -1, so a 0 in them proves that they were written.
    int out1 = 0, out2 = 0, state = -1, dev = -1, way = -1, out6 = 0, out7 = 0;
    // Earlier rows may have left a sound open, so the closed state is forced before it is checked.
    c->CloseSound();
    c->GetSoundStatus(&out1, &out2, &state, &dev, &way, &out6, &out7);
    QCOMPARE(state, 0);
    QCOMPARE(dev, 0);
    // With sound closed, way reads 1 and not 0, so it cannot tell open from closed; state does
    // that.
    QCOMPARE(way, 1);

    // Channel 4 must come back as 4 although it is sent zero-based. The Recorder id also differs
    // from the 0 that was reported while closed.
    QCOMPARE(c->OpenSound(Recorder, 4, m_hWnd), 0);
    c->GetSoundStatus(&out1, &out2, &state, &dev, &way, &out6, &out7);
    QCOMPARE(state, 1);
    QCOMPARE(dev, int(Recorder));
    QCOMPARE(way, 4);
    c->CloseSound();
}

// Only the senders that need a usable device ask for its state; they return
// -1 and send nothing when it is not 1. Every other sender sends regardless.
void tst_CCommonLive::onlyNamedSendersNeedAUsableDevice_data()
{
    QTest::addColumn<Call>("call");
    // True for a sender that must return -1 when the device is not usable.
    QTest::addColumn<bool>("gated");
    // A nonzero code makes the test look in the command log; 0 makes it look for the name in the
    // direct column among the direct calls.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("direct");
    CCommon *c = CCommon::instance();
    const int h = m_hWnd;
    PLAYDATA target;
    target.hWnd = h;
    const CUS_RECT rect;
    // The two times are 3600 seconds apart, a segment of one hour.
    const RecordAttribute segment = RecordAttribute::forSpan(1714550400, 1714554000);
    const QString path = f.path(QStringLiteral("gate.jpg"));
    const QString none;

    QTest::newRow("live start") << Call([=]() { return c->StartRealPlay(target, 0, 1, PtzCamera, 0, 0); })
                                << true << int(LM_REALPLAY_START) << none;
    QTest::newRow("snapshot") << Call([=]() { return c->CapturePicture(1, 0, h, PtzCamera, path); })
                              << true << int(LM_REALPLAY_SNAPSHOT) << none;
    QTest::newRow("playback snapshot") << Call([=]() { return c->CapturePlaybackPicture(PtzCamera, 1, h, path, 0); })
                                       << true << int(LM_PLAYBACK_SNAPSHOT) << none;
    QTest::newRow("digital zoom") << Call([=]() { return c->DigitalZoom(0, 1, PtzCamera, h, h, rect, 0, 0); })
                                  << true << int(LM_REALPLAY_ZOOM) << none;
    QTest::newRow("local recording start") << Call([=]() { return c->StartLocalRecord(1, 0, PtzCamera, path, 0, 0); })
                                           << true << int(LM_LOCALREC_START) << none;
    QTest::newRow("talk start") << Call([=]() { return c->StartTalk(PtzCamera, 1, 1); })
                                << true << int(LM_TALK_START) << none;
    QTest::newRow("open sound") << Call([=]() { return c->OpenSound(PtzCamera, 1, h); })
                                << true << 0 << QStringLiteral("OpenSound");
    QTest::newRow("set volume") << Call([=]() { return c->SetVolume(PtzCamera, 1, h, 5); })
                                << true << 0 << QStringLiteral("SetVolume");
    QTest::newRow("playback start") << Call([=]() { return c->StartPlayback(h, 1, PtzCamera, segment, 0); })
                                    << true << int(LM_PLAYBACK_START) << none;
    QTest::newRow("playback pause") << Call([=]() { return c->PausePlayback(1, h, PtzCamera, 1); })
                                    << true << int(LM_PLAYBACK_PAUSE) << none;
    // Playback stop needs a usable device, whereas playback close further down does not.
    QTest::newRow("playback stop") << Call([=]() { return c->StopPlayback(PtzCamera, 1, h, 1, 0); })
                                   << true << int(LM_PLAYBACK_STOP) << none;
    QTest::newRow("playback sync") << Call([=]() { return c->SyncPlayback(PtzCamera, h, 1, 1714550400); })
                                   << true << int(LM_PLAYBACK_SYNC) << none;

    // From here on the rows are ungated. Live view, recording and talk can therefore still be
    // stopped after the device has become unusable.
    QTest::newRow("live stop") << Call([=]() { return c->StopRealPlay(h, 0, 1, PtzCamera, true); })
                               << false << int(LM_REALPLAY_STOP) << none;
    QTest::newRow("local recording stop") << Call([=]() { return c->StopLocalRecord(1, 0, PtzCamera, 1); })
                                          << false << int(LM_LOCALREC_STOP) << none;
    QTest::newRow("talk stop") << Call([=]() { return c->StopTalk(PtzCamera, 1); })
                               << false << int(LM_TALK_STOP) << none;
    QTest::newRow("playback close") << Call([=]() { return c->ClosePlayback(PtzCamera, 1, h); })
                                    << false << int(LM_PLAYBACK_CLOSE) << none;
    QTest::newRow("record search") << Call([=]() {
        return c->SearchRecordFile(0, 0, 1, QStringLiteral("2024-05-01 08:00:00"),
                                   QStringLiteral("2024-05-01 09:00:00"), PtzCamera, QString(), 0);
    }) << false << int(LM_RECORD_SEARCH) << none;
    // The address is that of the lambda's own copy of segment, which is still alive when the row
    // runs. The returned 0 only satisfies the Call type, as results of ungated rows are not
    // checked.
    QTest::newRow("download") << Call([=]() { c->StartDownload(PtzCamera, 1, &segment, path, 0); return 0; })
                              << false << int(LM_DOWNLOAD_START) << none;
    QTest::newRow("ptz move") << Call([=]() { c->PtzMove(PtzCamera, 1, 1, 4, 1); return 0; })
                              << false << int(LM_PTZ_CONTROL) << none;
    QTest::newRow("stream sound close") << Call([=]() { c->CloseSound(); return 0; })
                                        << false << 0 << QStringLiteral("CloseSound");
}

void tst_CCommonLive::onlyNamedSendersNeedAUsableDevice()
{
    QFETCH(Call, call);
    QFETCH(bool, gated);
    QFETCH(int, code);
    QFETCH(QString, direct);
    // State 0 is not the usable state 1, so a gated sender has to give up before it sends.
    LogicMdlTest::setDeviceState(QString::number(PtzCamera), 0);
    LogicMdlTest::clearCommandLog();
    // Taken before the call, so the final comparison shows whether a refused start still
    // registered a stream.
    const QList<PLAYDATA> registered = LiveScreenManager::instance()->streams();

    const int result = call();
    bool reached = false;
    if (code != 0) {
        reached = LogicMdlTest::commandLog(code).size() == 1;
        // Also catches a command with the wrong code: reached is then false, but the log holds 1
        // entry where 0 is expected.
        QCOMPARE(LogicMdlTest::commandLog().size(), reached ? 1 : 0);
    } else {
        // The log may also hold the device-state query, so the operation is looked up by name; a
        // non-empty log proves nothing.
        for (const auto &e : LogicMdlTest::directCallLog())
            reached = reached || e.operation == direct;
    }
    if (gated) {
        QCOMPARE(result, -1);
        QVERIFY2(!reached, "a gated sender reached the module");
    } else {
        QVERIFY2(reached, "an ungated sender did not reach the module");
    }
    QCOMPARE(LiveScreenManager::instance()->streams().size(), registered.size());
}

// The class with Q_OBJECT is defined in this source file, so the moc output is included below,
// after the class it refers to.
TAVREX_TEST_MAIN(tst_CCommonLive)
#include "tst_ccommonlive.moc"
