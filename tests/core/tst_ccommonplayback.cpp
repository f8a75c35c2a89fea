/*
 * Checks how CCommon turns record search, playback, saving, download and local file calls into
 * command records or direct module calls. The command rows go through runCommandRow, while the
 * direct rows are turned into text and compared with the log. A login is made once and shared, and
 * scripts and the direct-call log are reset before each row. The direct rows on a local file
 * depend on their order, because one row opens the file that the later ones use.
 */
#include "CoreOpsFixture.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QDateTime>
#include <QFile>

#include <cstring>
#include <memory>

class tst_CCommonPlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void playbackFamily_data();
    void playbackFamily();
    void directCalls_data();
    void directCalls();

private:
    // One session serves the whole class; initTestCase starts it and cleanupTestCase stops it.
    CoreOpsFixture f;
    // A window handle the module only keys its sessions by.
    const int h = 0x2a0001;
};

void tst_CCommonPlayback::initTestCase()
{
    f.start();
    QVERIFY(f.loginInstallation());
}

void tst_CCommonPlayback::cleanupTestCase()
{
    f.stop();
}

void tst_CCommonPlayback::init()
{
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearDirectCallLog();
}

// Search, play, pause, stop, close, sync, save and download: the channel goes
// into nArg1 for playback and into nArg2 for downloads, segments ride in
// szData, the save path in the first text.
void tst_CCommonPlayback::playbackFamily_data()
{
    addCommandColumns();
    CCommon *c = CCommon::instance();
    // Hides the member on purpose of capture: [=] then copies the number and does not hold this.
    const int h = this->h;

    // nArg3, llArg and szData stay cleared unless a row sets them, so a stray value in one of them
    // counts as a difference.
    auto rec = [](int code, int a1, int a2, int a4, int a5) {
        Kavo_Proto_t r = cleared(code);
        r.nArg1 = a1;
        r.nArg2 = a2;
        r.nArg4 = a4;
        r.nArg5 = a5;
        putBytes(r.szText1, "12");
        return r;
    };
    // The text has no zone and is read as local time, so the expected seconds follow the time zone
    // of the machine that runs the test.
    auto secs = [](const char *text) {
        return int32_t(QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                           .toSecsSinceEpoch());
    };

    // The first two arguments share nArg1 as high and low 16 bits: 1 * 65536 + 2 = 65538. Channel
    // 3 becomes nArg2 = 2, and the notice keeps that zero-based 2.
    Kavo_Proto_t search = rec(LM_RECORD_SEARCH, 65538, 2, secs("2024-05-01 08:00:00"),
                              secs("2024-05-01 10:30:00"));
    // The search text takes the second text field, because the first holds the device id.
    putBytes(search.szText2, QStringLiteral("门口").toUtf8());
    QTest::newRow("record search, types high and low")
        << Call([=]() {
               return c->SearchRecordFile(1, 2, 3, QStringLiteral("2024-05-01 08:00:00"),
                                          QStringLiteral("2024-05-01 10:30:00"), PtzCamera,
                                          QStringLiteral("门口"), 0);
           })
        << 0 << search << 0 << QByteArray() << int(LM_RECORD_SEARCH) << 1 << 2 << 0;
    // A start that cannot be parsed is sent as -1 and the call still returns 0, so the caller gets
    // no sign of the bad text. The valid end time is sent as usual.
    Kavo_Proto_t badTime = rec(LM_RECORD_SEARCH, 0, 0, -1, secs("2024-05-01 10:30:00"));
    // The last argument 2 arrives as llArg = 1, whereas the 0 in the row above leaves llArg
    // cleared.
    badTime.llArg = 1;
    QTest::newRow("unparsable start is still sent, all bits set")
        << Call([=]() {
               return c->SearchRecordFile(0, 0, 1, QStringLiteral("yesterday"),
                                          QStringLiteral("2024-05-01 10:30:00"), PtzCamera,
                                          QString(), 2);
           })
        << 0 << badTime << 0 << QByteArray() << int(LM_RECORD_SEARCH) << 1 << 0 << 0;

    // The caller's segment keeps what the search gave; the sent copy is 2, 1, 1.
    auto segment = std::make_shared<RecordAttribute>(RecordAttribute::forSpan(1714550400, 1714554000));
    // 9, 8 and 7 differ from the 2, 1, 1 that are sent, so a change to the caller's segment or an
    // unchanged copy would show.
    segment->nValue0 = 9;
    segment->nValue1 = 8;
    segment->nValue2 = 7;
    // Starts as a full copy, so everything but the three values below must reach the module as the
    // caller gave it.
    RecordAttribute sent = *segment;
    sent.nValue0 = 2;
    sent.nValue1 = 1;
    sent.nValue2 = 1;
    Kavo_Proto_t start = rec(LM_PLAYBACK_START, 1, 0, h, 0);
    // The struct travels as raw bytes, so its memory layout is part of the record.
    std::memcpy(start.szData, &sent, sizeof sent);
    // The lambda shares ownership of the segment, which keeps it alive until the row runs. If
    // StartPlayback altered the original, the result becomes -100 and no longer matches the
    // expected 0.
    QTest::newRow("playback start")
        << Call([=]() {
               const int r = c->StartPlayback(h, 2, PtzCamera, *segment, 0);
               return segment->nValue0 == 9 && segment->nValue2 == 7 ? r : -100;
           })
        << 0 << start << 0 << QByteArray() << int(LM_PLAYBACK_START) << 1 << 1 << h;
    // The channel comes first here and the window second, the reverse of StartPlayback. Channel 2
    // is sent as 1, and the notice has 0 in place of the window.
    QTest::newRow("playback pause") << Call([=]() { return c->PausePlayback(2, h, PtzCamera, 1); })
                                    << 0 << rec(LM_PLAYBACK_PAUSE, 1, 0, h, 1) << 1 << QByteArray()
                                    << int(LM_PLAYBACK_PAUSE) << 1 << 1 << 0;
    // The target time goes into nArg5 as epoch seconds; 1714551000 lies 600 seconds after the
    // start of the segment above.
    QTest::newRow("playback sync") << Call([=]() { return c->SyncPlayback(PtzCamera, h, 2, 1714551000); })
                                   << 0 << rec(LM_PLAYBACK_SYNC, 1, 0, h, 1714551000) << 0
                                   << QByteArray() << 0 << 0 << 0 << 0;
    // The last argument, 5, is sent in nArg5, while the 1 before it is expected nowhere in the
    // record.
    QTest::newRow("playback stop") << Call([=]() { return c->StopPlayback(PtzCamera, 2, h, 1, 5); })
                                   << 0 << rec(LM_PLAYBACK_STOP, 1, 0, h, 5) << 1 << QByteArray()
                                   << int(LM_PLAYBACK_STOP) << 1 << 1 << h;
    QTest::newRow("playback close") << Call([=]() { return c->ClosePlayback(PtzCamera, 2, h); })
                                    << 0 << rec(LM_PLAYBACK_CLOSE, 1, 0, h, 0) << 1 << QByteArray()
                                    << 0 << 0 << 0 << 0;

    const QString savePath = f.path(QStringLiteral("回放/save.mp4"));
    // Built from cleared() and not rec(), because saving names no device or channel: the window in
    // nArg4 identifies the playback and the first text is free for the path.
    Kavo_Proto_t save = cleared(LM_PLAYBACK_SAVE_START);
    save.nArg4 = h;
    save.nArg5 = 1;
    putBytes(save.szText1, QFile::encodeName(savePath));
    QTest::newRow("save start carries its path in the first text")
        << Call([=]() { c->StartPlaybackSave(h, 1, savePath); return 0; }) << 0 << save << 0
        << QByteArray() << 0 << 0 << 0 << 0;
    Kavo_Proto_t saveStop = cleared(LM_PLAYBACK_SAVE_STOP);
    saveStop.nArg4 = h;
    QTest::newRow("save stop") << Call([=]() { c->StopPlaybackSave(h); return 0; }) << 0
                               << saveStop << 0 << QByteArray() << 0 << 0 << 0 << 0;

    const QString downloadPath = f.path(QStringLiteral("下载/seg.mp4"));
    // Channel 2 becomes nArg2 = 1 and the last argument, 7, goes into nArg4. The device id takes
    // the first text, so the path moves to the second.
    Kavo_Proto_t download = rec(LM_DOWNLOAD_START, 0, 1, 7, 0);
    putBytes(download.szText2, QFile::encodeName(downloadPath));
    // The segment is sent exactly as given, with 9, 8 and 7 still in it; playback start replaces
    // those values.
    std::memcpy(download.szData, segment.get(), sizeof(RecordAttribute));
    QTest::newRow("download start")
        << Call([=]() { c->StartDownload(PtzCamera, 2, segment.get(), downloadPath, 7); return 0; })
        << 0 << download << 0 << QByteArray() << int(LM_DOWNLOAD_START) << 1 << 1 << 0;
    // Stopping repeats the device, channel and segment but neither the path nor the 7.
    Kavo_Proto_t stop = rec(LM_DOWNLOAD_STOP, 0, 1, 0, 0);
    std::memcpy(stop.szData, segment.get(), sizeof(RecordAttribute));
    QTest::newRow("download stop")
        << Call([=]() { c->StopDownload(PtzCamera, 2, segment.get()); return 0; }) << 0 << stop
        << 1 << QByteArray() << int(LM_DOWNLOAD_STOP) << 1 << 1 << 0;
    // A null segment must be caught before its bytes are copied, and no command may go out.
    QTest::newRow("download without a segment sends nothing")
        << Call([=]() { c->StartDownload(PtzCamera, 2, nullptr, downloadPath, 7); return 0; })
        << 0 << cleared(0) << 0 << QByteArray() << 0 << 0 << 0 << 0;
}

void tst_CCommonPlayback::playbackFamily()
{
    runCommandRow(f);
}

// Speed, stepping, window state and local files: direct calls keyed by the
// window, with the file path in the local code page.
void tst_CCommonPlayback::directCalls_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("logged");
    CCommon *c = CCommon::instance();
    const int h = this->h;
    const QString hs = QString::number(h);
    const QString file = f.path(QStringLiteral("本地.mp4"));

    // Capturing by reference is fine here because add is used only inside this function; the row
    // callables themselves capture by value.
    auto add = [&](const char *name, const Call &call, const QString &logged) {
        QTest::newRow(name) << call << logged;
    };
    add("faster", [=]() { return c->PlaybackFast(h); }, QStringLiteral("PlaybackFast(;%1)").arg(hs));
    add("slower", [=]() { return c->PlaybackSlow(h); }, QStringLiteral("PlaybackSlow(;%1)").arg(hs));
    add("normal", [=]() { return c->PlaybackNormal(h); }, QStringLiteral("PlaybackNormal(;%1)").arg(hs));
    add("step back", [=]() { return c->PlaybackStepFrame(h, 1); },
        QStringLiteral("PlaybackStepFrame(;%1,1)").arg(hs));
    // The first argument is logged unchanged as 2, and the six output slots are not logged. The
    // result of this row is not checked.
    add("window state", [=]() {
        int o[6] = {};
        return int(c->GetWindowPlayState(2, h, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]));
    }, QStringLiteral("GetWindowPlayState(;2,%1)").arg(hs));
    // Writes a one-byte file first so that there is something to open. The path is logged where
    // other calls have the device id. The rows below act on this file, so they must stay after it
    // and before the stop row.
    add("open local file", [=]() {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("x");
        out.close();
        return c->LocalPlayOpenFile(h, file, 0);
    }, QStringLiteral("LocalPlayOpenFile(%1;%2,0)").arg(file, hs));
    add("pause", [=]() { return c->LocalPlayPause(h); }, QStringLiteral("LocalPlayPause(;%1)").arg(hs));
    add("local faster", [=]() { return c->LocalPlayFast(h); }, QStringLiteral("LocalPlayFast(;%1)").arg(hs));
    add("local slower", [=]() { return c->LocalPlaySlow(h); }, QStringLiteral("LocalPlaySlow(;%1)").arg(hs));
    add("local normal", [=]() { return c->LocalPlayNormal(h); }, QStringLiteral("LocalPlayNormal(;%1)").arg(hs));
    add("local step", [=]() { return c->LocalPlayStepFrame(h, 0); },
        QStringLiteral("LocalPlayStepFrame(;%1,0)").arg(hs));
    // The position is a fraction that reaches the module in thousandths: 0.5 becomes 500.
    add("seek", [=]() { return c->LocalPlaySetPos(h, 0.5f); },
        QStringLiteral("LocalPlaySetPos(;%1,500)").arg(hs));
    // Reads back what the seek row set. The limit is 0.49 and not 0.5, which leaves room for
    // rounding.
    add("position", [=]() { return c->LocalPlayGetPos(h) >= 0.49 ? 0 : -1; },
        QStringLiteral("LocalPlayGetPos(;%1)").arg(hs));
    add("total time", [=]() { return c->LocalPlayGetTotalTime(h) > 0 ? 0 : -1; },
        QStringLiteral("LocalPlayGetTotalTime(;%1)").arg(hs));
    add("played time", [=]() { return c->LocalPlayGetPlayedTime(h) >= 0 ? 0 : -1; },
        QStringLiteral("LocalPlayGetPlayedTime(;%1)").arg(hs));
    // Has to stay last, since it ends the playback that the local rows share.
    add("stop local file", [=]() { return c->LocalPlayStop(h); },
        QStringLiteral("LocalPlayStop(;%1)").arg(hs));
}

void tst_CCommonPlayback::directCalls()
{
    QFETCH(Call, call);
    QFETCH(QString, logged);
    // Kept and not compared at once, because only the local file rows promise a result of 0.
    const int result = call();
    QStringList calls;
    for (const LogicMdlTest::DirectCallEntry &e : LogicMdlTest::directCallLog()) {
        QStringList args;
        for (qint64 a : e.args)
            args << QString::number(a);
        calls << QStringLiteral("%1(%2;%3)").arg(e.operation, e.devId, args.join(QLatin1Char(',')));
    }
    // Nothing is filtered out of the log here, so a device-state query from one of these calls
    // would fail its row.
    QCOMPARE(calls, QStringList(logged));
    // The local file rows act on the file that the open row opened.
    if (logged.startsWith(QLatin1String("Local")))
        QCOMPARE(result, 0);
}

// As the class lives in this source file, its moc output is included after it.
TAVREX_TEST_MAIN(tst_CCommonPlayback)
#include "tst_ccommonplayback.moc"
