/*
 * Sends module reports through CCommon and looks at what comes out on the GUI side. A report
 * enters from the LogicMdlTest module or straight through CCommon::onLogicMdlMessage. It leaves as
 * a notice emitted by signalDeviceNotice while ProcessNotice runs, as an alarm fetched with
 * TakeAlarmNotices, or on both roads. init connects a recorder that copies each emitted notice
 * into m_seen, and cleanup releases CCommon again. Pump notices are kept alive by the delayed list
 * for a while after their emission, whereas alarms taken from the list belong to the test, which
 * must Release each one.
 */
#include "CCommon.h"
#include "CoreClock.h"
#include "CoreText.h"
#include "DeviceDBInfo.h"
#include "DEVICENOTICE.h"
#include "FakeCoreOwners.h"
#include "HeapInUse.h"
#include "KORNET_FACE_RESULT.h"
#include "KavoOwnership.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "NoticeConverter.h"
#include "NativeHandle.h"
#include "NoticeSlab.h"
#include "RawMessageQueue.h"
#include "RecordAttribute.h"
#include "RequesterTags.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Copies what a test wants to look at of each emitted notice.
struct PumpedNotice
{
    int kind = 0, result = 0, subKind = 0, channel = 0, window = 0, count = 0, param0 = 0;
    QString devId, text64;
    // Noted during the emission, because a block may be freed right after it while the notice
    // itself lives on.
    bool hadData = false;
    // The thread the recorder ran on, to be compared with the GUI thread.
    QThread *thread = nullptr;
    // No reference is taken: the pointer is good only as long as the delayed list, or somebody
    // else, still holds the notice.
    DEVICENOTICE *notice = nullptr;
};

// Clears the whole record first: the tests copy texts into its fields without a terminator and
// leave the fields they do not use alone.
Kavo_Proto_t record(int code)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    return rec;
}

// Device 44 going offline: 801, alarm type 22, state 1.
Kavo_Proto_t offlineAlarm()
{
    Kavo_Proto_t rec = record(LM_ALARM_STATUS);
    rec.nArg1 = 22;
    rec.nArg2 = 1;
    writeFieldText(rec.szText1, QStringLiteral("44"));
    return rec;
}

// An alarm as the module hands it over, with the blocks it points to.
struct ModuleAlarm
{
    // Its pBuffer and pAlarmInfo are meant to point into items and detail of this same struct.
    // They do not follow when the struct is copied or items changes, so attachBlocks has to be
    // called again then.
    Kavo_Proto_t rec;
    QByteArray items;
    KORNET_FACE_RESULT detail;
};

// Checks no length and writes no NUL. The bytes must fit the field, and a text shorter than the
// one already there leaves the old tail standing.
void putBytes(char *field, const QByteArray &bytes)
{
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// A face alarm of device 7 with two items and a detail, each byte its own.
ModuleAlarm faceAlarm()
{
    // Leaves pBuffer and pAlarmInfo unset: pointers to the blocks make sense only once the struct
    // has reached its final place with the caller.
    ModuleAlarm a;
    a.rec = record(LM_ALARM_EVENT);
    a.rec.nArg0 = 5;
    a.rec.nArg1 = 153;
    a.rec.nArg2 = 2;
    a.rec.nArg4 = 3;
    a.rec.nArg5 = 77;
    putBytes(a.rec.szText1, "7");
    putBytes(a.rec.szText2, "2026-12-14 10:00:00");
    putBytes(a.rec.szData, "/alarmpic/7.jpg");
    for (int i = 0; i < 2 * int(sizeof(ALARM_ITEM)); ++i)
        a.items.append(char(i + 1));
    auto *d = reinterpret_cast<unsigned char *>(&a.detail);
    // The bytes run 1, 14, 27 and so on modulo 256. As 13 is odd, no value repeats within 256
    // neighbours, so a shifted or partial copy shows up.
    for (size_t i = 0; i < sizeof a.detail; ++i)
        d[i] = static_cast<unsigned char>(i * 13 + 1);
    return a;
}

using AlarmCase = void (*)(ModuleAlarm &);

const QList<QPair<const char *, AlarmCase>> &alarmCases()
{
    // The lambdas capture nothing and so convert to plain function pointers. Each one edits the
    // alarm that faceAlarm made, and the position in the list is the number the test's rows carry.
    static const QList<QPair<const char *, AlarmCase>> cases = {
        {"face alarm", [](ModuleAlarm &) {}},
        {"device id of 255 bytes", [](ModuleAlarm &a) { putBytes(a.rec.szText1, QByteArray(255, 'd')); }},
        {"texts that fill their fields without a NUL",
         [](ModuleAlarm &a) {
             // Fills every byte of the three fields, so a reader that looks for a NUL alone would
             // run into the next field.
             std::memset(a.rec.szText1, '4', sizeof a.rec.szText1);
             std::memset(a.rec.szText2, 't', sizeof a.rec.szText2);
             std::memset(a.rec.szData, 'p', sizeof a.rec.szData);
         }},
        {"wide characters",
         [](ModuleAlarm &a) {
             putBytes(a.rec.szText1, QStringLiteral("摄像机-7").toUtf8());
             putBytes(a.rec.szText2, QStringLiteral("2026-12-14 10:00:00 星期一").toUtf8());
             putBytes(a.rec.szData, QStringLiteral("/alarmpic/Überwachung/图片.jpg").toUtf8());
         }},
        {"wide characters cut by the field's end",
         [](ModuleAlarm &a) {
             // The character takes three bytes in UTF-8, so 86 of them make 258. The cut goes by
             // bytes, not characters, and may leave part of a character at the end of the field.
             const QByteArray wide = QStringLiteral("图").toUtf8().repeated(86);
             putBytes(a.rec.szText1, wide.left(int(sizeof a.rec.szText1)));
             putBytes(a.rec.szData, wide.repeated(3).left(int(sizeof a.rec.szData)));
         }},
        {"empty texts",
         [](ModuleAlarm &a) {
             // Only the first byte is cleared. The rest of the old text still stands behind the
             // NUL and must not come through.
             a.rec.szText1[0] = a.rec.szText2[0] = a.rec.szData[0] = '\0';
         }},
        {"items without a block", [](ModuleAlarm &a) { a.items.clear(); }},
        {"more items than an alarm may claim",
         [](ModuleAlarm &a) {
             // Claims 500 items more than allowed, while the block holds exactly the allowed
             // number: going by the claim would read past its end.
             a.rec.nArg2 = LM_ALARM_MAX_ITEMS + 500;
             a.items = QByteArray(LM_ALARM_MAX_ITEMS * int(sizeof(ALARM_ITEM)), '\x5a');
         }},
        {"no items and no detail",
         [](ModuleAlarm &a) {
             a.rec.nArg2 = 0;
             a.items.clear();
             // The test reads this null back to learn that the case wants no detail, and keeps it
             // when it attaches the blocks again.
             a.rec.pAlarmInfo = nullptr;
         }},
        {"status alarm",
         [](ModuleAlarm &a) {
             a.rec.nCode = LM_ALARM_STATUS;
             // Type 20, unlike the offline type 22, is not also put on the pump's road, so the
             // alarm list alone has to carry it.
             a.rec.nArg1 = 20;
             a.rec.nArg2 = 1;
         }},
    };
    return cases;
}

// Points the record at its blocks, as the module's callback gets it.
void attachBlocks(ModuleAlarm &a, bool withDetail)
{
    // An empty array becomes a null pointer, the form in which a record has no block. The pointer
    // holds only until items is changed.
    a.rec.pBuffer = a.items.isEmpty() ? nullptr : a.items.data();
    a.rec.pAlarmInfo = withDetail ? &a.detail : nullptr;
}

} // namespace

class tst_NoticePump : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void liveStartReachesTheGuiThreadAndPaints();
    void reportsFromManyThreadsArriveInOrder();
    void alarmsCarryItemsAndDetailUnchanged();
    void alarmRecordsReusedWhileNoticesAreHeld();
    void queuedAlarmsConvertAsTheirRecords_data();
    void queuedAlarmsConvertAsTheirRecords();
    void burstNoticesDieOneByOne();
    void partlyFilledSlabsAreFreed();
    void alarmStatusRoads();
    void unsubscribedOfflineAlarmTakesNoRoad();
    void noticesLiveThirtySecondsAndDieOnce();
    void noticeFromTheLoginThreadOutlivesTheDelayedList();
    void receiversShareTheAttachment();
    void attachmentsWithoutConsumerAreFreed();
    void answersOfGoneRequestersAreDropped();
    void virtualMatrixSendsScenePlans_data();
    void virtualMatrixSendsScenePlans();
    void playTimes();
    void storePathsAreSetUp();

private:
    // Gives up after the timeout without failing the test, so the caller has to check the outcome
    // itself.
    void pumpUntil(const std::function<bool()> &done, int timeoutMs = 5000);
    LogicMdlTest::DeviceInfo loginFirst(const QString &kind, int devId);

    std::unique_ptr<TempWorkDir> m_dir;
    QList<PumpedNotice> m_seen;
    // One object serves all tests of the class, so a rule set in one test would still apply in the
    // next. Tests that set one reset it to null through a scope guard, which works on an early
    // return too.
    FakeAlarmSubscriptions m_subscriptions;
    FakeGateTerminals m_gates;
};

void tst_NoticePump::init()
{
    // Made before the first call to CCommon::instance(), since storePathsAreSetUp expects its
    // config.ini and folders in the current directory.
    m_dir = std::make_unique<TempWorkDir>();
    m_seen.clear();
    CCommon *common = CCommon::instance();
    // With this as the context object, a notice emitted on another thread is queued and recorded
    // on the test's own thread. The fields are copied because the test looks at them only later.
    connect(common, &CCommon::signalDeviceNotice, this, [this](void *p) {
        auto *n = static_cast<DEVICENOTICE *>(p);
        PumpedNotice s;
        s.kind = n->nKind;
        s.result = n->nResult;
        s.subKind = n->nSubKind;
        s.channel = n->nChannel;
        s.window = n->nWindow;
        s.count = n->nCount;
        s.param0 = n->nParam0;
        s.devId = n->strDevId;
        s.text64 = n->strText64;
        s.hadData = n->pData != nullptr;
        s.thread = QThread::currentThread();
        s.notice = n;
        m_seen.append(s);
    });
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearCommandLog();
}

void tst_NoticePump::cleanup()
{
    // Released before the directory it worked in is removed. The next init makes a new instance
    // and connects the recorder anew.
    CCommon::release();
    CoreClock::clearOverride();
    RequesterTags::reset();
    m_dir.reset();
}

void tst_NoticePump::pumpUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        // ProcessNotice alone is not enough: deliveries queued from other threads need the event
        // loop to run.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        CCommon::instance()->ProcessNotice();
    }
}

// Logs in the first module device of the given kind under devId and leaves m_seen empty, so that
// the test counts only its own notices. On failure it still returns, and the caller must ask
// QTest::currentTestFailed().
LogicMdlTest::DeviceInfo tst_NoticePump::loginFirst(const QString &kind, int devId)
{
    LogicMdlTest::DeviceInfo device;
    for (const auto &d : LogicMdlTest::devices()) {
        if (d.kind == kind) {
            device = d;
            break;
        }
    }
    Kavo_Proto_t rec = record(LM_DEVICE_LOGIN);
    rec.nArg1 = 1;
    rec.nArg2 = device.port;
    rec.nArg4 = device.protocol;
    rec.nArg5 = 1;
    writeFieldText(rec.szText1, device.address);
    const QByteArray user = device.user.toUtf8();
    const QByteArray pass = device.password.toUtf8();
    std::memcpy(rec.szText2, user.constData(), size_t(user.size()));
    // User and password share szText2, parted by a NUL: for a user name of 5 bytes the password
    // starts at offset 6.
    std::memcpy(rec.szText2 + user.size() + 1, pass.constData(), size_t(pass.size()));
    writeFieldText(rec.szData, QString::number(devId));
    CCommon::instance()->SendCommand(rec, 0);
    pumpUntil([this]() { return !m_seen.isEmpty(); });
    // QCOMPARE leaves the enclosing function with a bare return, which a function that returns a
    // value does not allow. The lambda takes that return; the size is compared first so that
    // first() never meets an empty list.
    [&]() {
        QCOMPARE(m_seen.size(), 1);
        QCOMPARE(m_seen.first().kind, int(LM_DEVICE_LOGIN));
        QCOMPARE(m_seen.first().result, 1);
        QCOMPARE(m_seen.first().devId, QString::number(devId));
    }();
    m_seen.clear();
    return device;
}

// The live road end to end: the command goes out through the core, the module
// answers on its own thread, the pump turns it into a notice on the GUI thread
// within two ticks, and the stand-in paints into the native window.
void tst_NoticePump::liveStartReachesTheGuiThreadAndPaints()
{
    loginFirst(QStringLiteral("encoder"), 12);
    if (QTest::currentTestFailed())
        return;

    QWidget video;
    video.setAttribute(Qt::WA_NativeWindow);
    video.resize(320, 240);
    video.show();
    QVERIFY(QTest::qWaitForWindowExposed(&video));
    // Taken once the window is shown: the number goes out with the command and identifies the
    // window in the answer and in the module's paint lists.
    const int hWnd = nativeHandleOf(&video);

    Kavo_Proto_t rec = record(LM_REALPLAY_START);
    // Commands count channels from 0 and the notice from 1, so 2 is expected back as 3.
    rec.nArg2 = 2; // channel 3
    rec.nArg4 = hWnd;
    writeFieldText(rec.szText1, QStringLiteral("12"));
    // Drops the login's entry, so that the log below tells only of the live start.
    LogicMdlTest::clearDeliveryLog();
    CCommon::instance()->SendCommand(rec, 0);

    QVERIFY(LogicMdlTest::waitForDeliveries(1, 5000, LM_REALPLAY_START));
    // The module's log may show the delivery slightly before the record is in the queue, so the
    // queue is waited for separately.
    QTRY_VERIFY(RawMessageQueue::count() > 0);
    CCommon::instance()->ProcessNotice();
    // A second tick is allowed, but no more: the notice has to be there after two.
    if (m_seen.isEmpty())
        CCommon::instance()->ProcessNotice();
    QCOMPARE(m_seen.size(), 1);
    const PumpedNotice seen = m_seen.first();
    QCOMPARE(seen.kind, int(LM_REALPLAY_START));
    QCOMPARE(seen.result, 1);
    QCOMPARE(seen.channel, 3);
    QCOMPARE(seen.window, hWnd);
    QCOMPARE(seen.devId, QStringLiteral("12"));
    QCOMPARE(seen.thread, QThread::currentThread());

    const auto deliveries = LogicMdlTest::deliveryLog();
    // The module answered on another thread, while the notice was received on this one, as checked
    // above.
    QVERIFY(deliveries.last().threadId != std::this_thread::get_id());

    QTRY_VERIFY(LogicMdlTest::paintedFrames(hWnd) > 1);
    // The window counts as painted once one sampled pixel differs from the corner pixel. Every
    // eighth pixel in both directions is looked at, and the grab is repeated until then or until
    // five seconds are over.
    QTRY_VERIFY_WITH_TIMEOUT([&video]() {
        const QImage shot = video.grab().toImage();
        const QRgb first = shot.pixel(0, 0);
        for (int y = 0; y < shot.height(); y += 8)
            for (int x = 0; x < shot.width(); x += 8)
                if (shot.pixel(x, y) != first)
                    return true;
        return false;
    }(), 5000);

    Kavo_Proto_t stop = record(LM_REALPLAY_STOP);
    stop.nArg2 = 2;
    stop.nArg4 = hWnd;
    writeFieldText(stop.szText1, QStringLiteral("12"));
    CCommon::instance()->SendCommand(stop, 1);
    // Waits until the module has let go of the window, which is destroyed when the test returns.
    QTRY_VERIFY(!LogicMdlTest::paintedHandles().contains(hWnd));
}

// Reports from several foreign threads at once: none lost, each thread's in
// the order it sent them.
void tst_NoticePump::reportsFromManyThreadsArriveInOrder()
{
    // 4 threads with 300 reports each make 1200 notices.
    const int threads = 4;
    const int perThread = 300;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t) {
        senders.emplace_back([t]() {
            for (int i = 0; i < perThread; ++i) {
                Kavo_Proto_t rec = record(LM_NOTICE_703);
                // nArg2 carries the running number and szText2 the sender. They come back as
                // nChannel and strText64; this code does not shift the channel, so counting starts
                // at 0.
                rec.nArg2 = i;
                std::snprintf(rec.szText2, sizeof rec.szText2, "%d", t);
                LogicMdlTest::deliverOnCallingThread(rec);
            }
        });
    }
    // The senders must have ended before the lambda's captures go away. All reports are handed in
    // by then, and the pump only has to work them off.
    for (auto &s : senders)
        s.join();
    pumpUntil([this]() { return m_seen.size() >= threads * perThread; });
    QCOMPARE(m_seen.size(), threads * perThread);
    QVector<int> next(threads, 0);
    for (const PumpedNotice &s : qAsConst(m_seen)) {
        const int t = s.text64.toInt();
        // Each sender has its own expected number. Reports of different threads may mix freely,
        // but a lost or swapped one breaks its sender's count at that point.
        QCOMPARE(s.channel, next[t]);
        ++next[t];
    }
}

void tst_NoticePump::alarmsCarryItemsAndDetailUnchanged()
{
    QByteArray items;
    // Three items of four int32 each, numbered 1000 to 1011, 48 bytes in all.
    for (int i = 0; i < 3 * 4; ++i) {
        const int32_t v = 1000 + i;
        items.append(reinterpret_cast<const char *>(&v), 4);
    }
    QByteArray detail(sizeof(KORNET_FACE_RESULT), '\0');
    for (int i = 0; i < detail.size(); ++i)
        detail[i] = char(i * 7);

    Kavo_Proto_t rec = record(LM_ALARM_EVENT);
    rec.nArg1 = 153;
    rec.nArg2 = 3;
    rec.nArg4 = 1;
    rec.nArg5 = 66;
    writeFieldText(rec.szText1, QStringLiteral("30"));
    writeFieldText(rec.szText2, QStringLiteral("2026-12-14 10:00:00"));
    writeFieldText(rec.szData, QStringLiteral("/alarmpic/a.jpg"));
    QVERIFY(LogicMdlTest::injectReport(rec, items, detail));

    // A type-2 alarm of an unsubscribed channel never reaches the list.
    Kavo_Proto_t dropped = rec;
    // Everything else equals the alarm above, so the type alone makes the difference.
    dropped.nArg1 = 2;
    QVERIFY(LogicMdlTest::injectReport(dropped, items, detail));

    QList<DEVICENOTICE *> alarms;
    QTRY_VERIFY([&]() {
        QList<DEVICENOTICE *> more;
        CCommon::instance()->TakeAlarmNotices(more);
        alarms += more;
        // Waits for both deliveries as well: with the first alarm alone, the dropped one might
        // simply not have arrived yet.
        return !alarms.isEmpty() && LogicMdlTest::deliveryLog().size() >= 2;
    }());
    // Takes once more, as an alarm may have come in between the last take and the check of the
    // delivery log. The unwanted second alarm would show here.
    QList<DEVICENOTICE *> more;
    CCommon::instance()->TakeAlarmNotices(more);
    alarms += more;
    QCOMPARE(alarms.size(), 1);
    DEVICENOTICE *n = alarms.first();
    QCOMPARE(n->nKind, int(LM_ALARM_EVENT));
    QCOMPARE(n->nSubKind, 153);
    // Alarms count channels from 1 in the notice: nArg4 was 1.
    QCOMPARE(n->nChannel, 2);
    QCOMPARE(n->nResult, 1);
    QCOMPARE(n->nExtra76, 66);
    QCOMPARE(n->strDevId, QStringLiteral("30"));
    QCOMPARE(n->strText52, QStringLiteral("2026-12-14 10:00:00"));
    QCOMPARE(n->strPicPath, QStringLiteral("/alarmpic/a.jpg"));
    QCOMPARE(n->nItemCount, 3);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(n->pItems), items.size()), items);
    QVERIFY(n->pAlarmInfo);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(n->pAlarmInfo), detail.size()), detail);
    // The list has handed over its only reference, so the Release below destroys the notice.
    QCOMPARE(n->refCount(), 1);
    n->Release();
    // An alarm event takes the alarm list's road only and leaves nothing for the pump.
    QCOMPARE(RawMessageQueue::count(), 0);
}

// The alarm list reuses its records and hands each one's detail copy to the
// notice, and a burst's notices share the strings of equal fields. Notices of
// an earlier burst still held keep their own fields and blocks while a later
// burst refills the same records; the subscription is asked with every
// alarm's own device, channel, type and time, however the device id is
// written.
void tst_NoticePump::alarmRecordsReusedWhileNoticesAreHeld()
{
    // The device id written in different ways: with leading zeros, a sign or a space, with nine
    // and ten digits, as no number at all, and empty. The notice must keep the text as it is,
    // while the subscription is asked with its number.
    const QStringList deviceTexts = {QStringLiteral("7"), QStringLiteral("0012"), QStringLiteral("+5"),
                                     QStringLiteral(" 9"), QStringLiteral("123456789"),
                                     QStringLiteral("1234567890"), QStringLiteral("abc"), QString(),
                                     QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33")};
    struct Asked
    {
        int device, channel, type;
        QString time;
    };
    QList<Asked> asked;
    // Notes every question before it answers, so refused alarms are recorded as well. Type 2 is
    // the one refused.
    m_subscriptions.rule = [&asked](int device, int channel, int type, const QString &time) {
        asked.append({device, channel, type, time});
        return type != 2;
    };
    // Declared after asked and therefore run before it is destroyed, so the rule never refers to a
    // list that is gone.
    const auto restore = qScopeGuard([this] { m_subscriptions.rule = nullptr; });

    struct Sent
    {
        QString device, time, picture;
        int channel, type, itemCount;
        char fill;
    };
    auto burst = [&](int first, int count) {
        QList<Sent> sent;
        for (int i = first; i < first + count; ++i) {
            // The steps differ for each field. Texts are picked by i * 7 modulo 11, which reaches
            // all of them, and seconds by i * 5 modulo 13, so equal ids and equal times recur in
            // changing pairs. Every fourth alarm is of type 2.
            Sent one{deviceTexts.at((i * 7) % deviceTexts.size()),
                     QStringLiteral("2026-12-14 10:00:%1").arg((i * 5) % 13, 2, 10, QLatin1Char('0')),
                     QStringLiteral("/alarmpic/%1.jpg").arg(i), i % 16, i % 4 == 3 ? 2 : 153, 1 + i % 3,
                     char(i)};
            Kavo_Proto_t rec = record(LM_ALARM_EVENT);
            rec.nArg1 = one.type;
            rec.nArg2 = one.itemCount;
            rec.nArg4 = one.channel;
            writeFieldText(rec.szText1, one.device);
            writeFieldText(rec.szText2, one.time);
            writeFieldText(rec.szData, one.picture);
            QByteArray items(one.itemCount * int(sizeof(ALARM_ITEM)), one.fill);
            KORNET_FACE_RESULT detail;
            std::memset(&detail, one.fill, sizeof detail);
            rec.pBuffer = items.data();
            rec.pAlarmInfo = &detail;
            // Calls the module's callback directly, on this thread, with blocks that live only for
            // this turn of the loop.
            CCommon::onLogicMdlMessage(&rec, nullptr);
            // The module's blocks are gone after the callback.
            items.fill('\xee');
            std::memset(&detail, 0xee, sizeof detail);
            // Only the alarms the rule lets through are expected back: 30 of the first 40, and 19
            // of the 25 sent later.
            if (one.type != 2)
                sent.append(one);
        }
        return sent;
    };
    // A failed comparison leaves only this lambda, which is why the test asks currentTestFailed()
    // after it.
    auto check = [](const QList<DEVICENOTICE *> &notices, const QList<Sent> &sent) {
        QCOMPARE(notices.size(), sent.size());
        for (int i = 0; i < sent.size(); ++i) {
            const DEVICENOTICE *n = notices.at(i);
            const Sent &one = sent.at(i);
            const QByteArray what = QStringLiteral("notice %1 of device \"%2\"").arg(i).arg(one.device).toUtf8();
            QVERIFY2(n->strDevId == one.device, what);
            QVERIFY2(n->strText52 == one.time, what);
            QVERIFY2(n->strPicPath == one.picture, what);
            QVERIFY2(n->nChannel == one.channel + 1 && n->nSubKind == one.type, what);
            QVERIFY2(n->nItemCount == one.itemCount, what);
            QVERIFY2(QByteArray(reinterpret_cast<const char *>(n->pItems), one.itemCount * int(sizeof(ALARM_ITEM)))
                         == QByteArray(one.itemCount * int(sizeof(ALARM_ITEM)), one.fill),
                     what);
            QVERIFY2(n->pAlarmInfo, what);
            QVERIFY2(QByteArray(reinterpret_cast<const char *>(n->pAlarmInfo), sizeof(KORNET_FACE_RESULT))
                         == QByteArray(sizeof(KORNET_FACE_RESULT), one.fill),
                     what);
            // One reference, the test's own: neither the list nor another notice of the burst
            // keeps one.
            QVERIFY2(n->refCount() == 1, what);
        }
    };

    QList<DEVICENOTICE *> held;
    const QList<Sent> first = burst(0, 40);
    CCommon::instance()->TakeAlarmNotices(held);
    // Releases on every way out, so a failed check does not turn up as a leak too.
    auto release = qScopeGuard([&held] {
        for (DEVICENOTICE *n : qAsConst(held))
            n->Release();
    });
    check(held, first);
    if (QTest::currentTestFailed())
        return;
    // All 40 were asked about, including the 10 that were refused.
    QCOMPARE(asked.size(), 40);
    for (int i = 0; i < asked.size(); ++i) {
        const Asked &a = asked.at(i);
        const QString device = deviceTexts.at((i * 7) % deviceTexts.size());
        // For i = 1 the text is the empty one, so the question must name device 0, channel 2, type
        // 153 and second 05. QString::toInt sets the measure: what is no number counts as 0.
        QVERIFY2(a.device == device.toInt() && a.channel == i % 16 + 1 && a.type == (i % 4 == 3 ? 2 : 153)
                     && a.time == QStringLiteral("2026-12-14 10:00:%1").arg((i * 5) % 13, 2, 10, QLatin1Char('0')),
                 qPrintable(QStringLiteral("alarm %1 of device \"%2\" asked as device %3").arg(i).arg(device).arg(a.device)));
    }

    QList<DEVICENOTICE *> later;
    // Numbers from 100 on, so pictures and fill bytes differ from those of the notices still held;
    // a record that was reused too early would show foreign data.
    const QList<Sent> second = burst(100, 25);
    CCommon::instance()->TakeAlarmNotices(later);
    auto releaseLater = qScopeGuard([&later] {
        for (DEVICENOTICE *n : qAsConst(later))
            n->Release();
    });
    check(later, second);
    if (QTest::currentTestFailed())
        return;
    // The real check: the first burst must read the same after the second has gone through the
    // list.
    check(held, first);
}

// An alarm waits for the alarm list in a compact form of its own; the notice
// made from it is the one made from the record itself, whatever its fields
// hold: texts up to their field's end, wide or cut characters, items beyond
// the limit or without a block, no detail.
void tst_NoticePump::queuedAlarmsConvertAsTheirRecords_data()
{
    QTest::addColumn<int>("which");
    for (int i = 0; i < alarmCases().size(); ++i)
        QTest::newRow(alarmCases().at(i).first) << i;
}

void tst_NoticePump::queuedAlarmsConvertAsTheirRecords()
{
    QFETCH(int, which);
    m_subscriptions.rule = [](int, int, int, const QString &) { return true; };
    const auto restore = qScopeGuard([this] { m_subscriptions.rule = nullptr; });
    ModuleAlarm a = faceAlarm();
    // Attached before the case runs, so that a case can take the detail away by setting pAlarmInfo
    // to null.
    attachBlocks(a, true);
    alarmCases().at(which).second(a);
    const bool withDetail = a.rec.pAlarmInfo != nullptr;
    // Attached again because the case may have replaced or emptied items, which leaves the earlier
    // pointer stale.
    attachBlocks(a, withDetail);

    auto *expected = new DEVICENOTICE;
    expected->AddRef();
    const auto releaseExpected = qScopeGuard([expected] { expected->Release(); });
    // The measure is made from the record itself, and before the callback, since the record and
    // its blocks are wiped afterwards.
    QVERIFY(NoticeConverter::convertAlarm(a.rec, a.items.size(), *expected));

    CCommon::onLogicMdlMessage(&a.rec, nullptr);
    // The module's blocks and fields are gone after the callback.
    a.items.fill('\xee');
    std::memset(&a.detail, 0xee, sizeof a.detail);
    std::memset(&a.rec, 0xee, sizeof a.rec);
    QList<DEVICENOTICE *> taken;
    CCommon::instance()->TakeAlarmNotices(taken);
    const auto release = qScopeGuard([&taken] {
        for (DEVICENOTICE *n : qAsConst(taken))
            n->Release();
    });
    QCOMPARE(taken.size(), 1);
    const DEVICENOTICE *n = taken.first();
    QCOMPARE(n->nKind, expected->nKind);
    QCOMPARE(n->nParam0, expected->nParam0);
    QCOMPARE(n->nResult, expected->nResult);
    QCOMPARE(n->nSubKind, expected->nSubKind);
    QCOMPARE(n->nChannel, expected->nChannel);
    QCOMPARE(n->nExtra76, expected->nExtra76);
    QCOMPARE(n->strDevId, expected->strDevId);
    // QString treats a null and an empty string as equal, so the comparison above would not tell
    // them apart.
    QCOMPARE(n->strDevId.isNull(), expected->strDevId.isNull());
    QCOMPARE(n->strText52, expected->strText52);
    QCOMPARE(n->strPicPath, expected->strPicPath);
    QCOMPARE(n->nItemCount, expected->nItemCount);
    const int itemBytes = expected->nItemCount * int(sizeof(ALARM_ITEM));
    // The length is 0 when there is no block, so nothing is read through a null pointer, and a
    // block on one side only still makes a difference.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(n->pItems), n->pItems ? itemBytes : 0),
             QByteArray(reinterpret_cast<const char *>(expected->pItems), expected->pItems ? itemBytes : 0));
    QCOMPARE(n->pAlarmInfo != nullptr, expected->pAlarmInfo != nullptr);
    if (expected->pAlarmInfo)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(n->pAlarmInfo), sizeof(KORNET_FACE_RESULT)),
                 QByteArray(reinterpret_cast<const char *>(expected->pAlarmInfo), sizeof(KORNET_FACE_RESULT)));
    QCOMPARE(n->refCount(), 1);
}

// A burst's notices share their memory, yet each dies alone on its last
// release, on whatever thread, exactly once: notices still held keep their
// fields and detail while the others of their burst are gone and later
// bursts reuse the memory.
void tst_NoticePump::burstNoticesDieOneByOne()
{
    m_subscriptions.rule = [](int, int, int, const QString &) { return true; };
    const auto restore = qScopeGuard([this] { m_subscriptions.rule = nullptr; });
    // Atomic because some notices are released, and so destroyed, on other threads.
    std::atomic<int> destroyed{0};
    auto burst = [&destroyed](int count, char fill) {
        for (int i = 0; i < count; ++i) {
            ModuleAlarm a = faceAlarm();
            // The NUL is added by hand, as putBytes writes none.
            putBytes(a.rec.szText1, QByteArray::number(1000 + i) + '\0');
            // Seven fill values in turn, so a notice that got its neighbour's detail is noticed.
            std::memset(&a.detail, fill + i % 7, sizeof a.detail);
            attachBlocks(a, true);
            CCommon::onLogicMdlMessage(&a.rec, nullptr);
        }
        QList<DEVICENOTICE *> taken;
        CCommon::instance()->TakeAlarmNotices(taken);
        // The direct connection counts on the releasing thread, at the moment of destruction, so
        // the number can be compared right after the release without an event loop.
        for (DEVICENOTICE *n : qAsConst(taken))
            QObject::connect(n, &QObject::destroyed, n, [&destroyed]() { ++destroyed; }, Qt::DirectConnection);
        return taken;
    };
    const QByteArray items = faceAlarm().items;
    auto intact = [&items](const DEVICENOTICE *n, int i, char fill) {
        return n->strDevId == QString::number(1000 + i) && n->nItemCount == 2
               && QByteArray(reinterpret_cast<const char *>(n->pItems), items.size()) == items && n->pAlarmInfo
               && QByteArray(reinterpret_cast<const char *>(n->pAlarmInfo), sizeof(KORNET_FACE_RESULT))
                      == QByteArray(sizeof(KORNET_FACE_RESULT), char(fill + i % 7));
    };

    const int count = 150;
    const QList<DEVICENOTICE *> first = burst(count, 'a');
    QCOMPARE(first.size(), count);
    QList<QPair<int, DEVICENOTICE *>> held;
    // Released from the last to the first, while every seventh is held: of 150 notices 22 stay and
    // 128 go.
    for (int i = count - 1; i >= 0; --i) {
        if (i % 7 == 0)
            held.append({i, first.at(i)});
        else
            first.at(i)->Release();
    }
    // Neither more nor fewer than those released: the held ones do not keep the rest of their
    // burst alive.
    QCOMPARE(destroyed.load(), count - held.size());

    const QList<DEVICENOTICE *> second = burst(count, 'A');
    QCOMPARE(second.size(), count);
    for (int i = 0; i < count; ++i)
        QVERIFY2(intact(second.at(i), i, 'A'), qPrintable(QStringLiteral("later notice %1").arg(i)));
    for (const auto &h : qAsConst(held))
        QVERIFY2(intact(h.second, h.first, 'a'), qPrintable(QStringLiteral("held notice %1").arg(h.first)));
    for (DEVICENOTICE *n : second)
        n->Release();
    QCOMPARE(destroyed.load(), 2 * count - held.size());

    // The last references of the first burst go on a foreign thread. With them all 300 notices so
    // far are destroyed.
    std::thread other([&held]() {
        for (const auto &h : qAsConst(held))
            h.second->Release();
    });
    other.join();
    QCOMPARE(destroyed.load(), 2 * count);

    // Alarms left out (every third device unsubscribed) give their details
    // back while the others' stay, across two bursts larger than the alarms
    // the list takes at once, both taken before either is let go.
    m_subscriptions.rule = [](int device, int, int, const QString &) { return device % 3 != 0; };
    const int large = 700;
    const QList<DEVICENOTICE *> third = burst(large, 'x');
    const QList<DEVICENOTICE *> fourth = burst(large, 'X');
    int kept = 0;
    // i counts the alarms sent and kept the notices received. Device 1002 (i = 2) is refused, so i
    // = 3 is found at position 2, but still with the id and fill value of i = 3.
    for (int i = 0; i < large; ++i) {
        if ((1000 + i) % 3 == 0)
            continue;
        QVERIFY(kept < third.size() && kept < fourth.size());
        QVERIFY2(intact(third.at(kept), i, 'x'), qPrintable(QStringLiteral("third burst, notice %1").arg(i)));
        QVERIFY2(intact(fourth.at(kept), i, 'X'), qPrintable(QStringLiteral("fourth burst, notice %1").arg(i)));
        ++kept;
    }
    QCOMPARE(third.size(), kept);
    QCOMPARE(fourth.size(), kept);
    std::thread releaser([&third]() {
        for (DEVICENOTICE *n : third)
            n->Release();
    });
    releaser.join();
    for (DEVICENOTICE *n : fourth)
        n->Release();
    // 467 of each 700 alarms pass the rule, so 934 notices come on top of the 300 before.
    QCOMPARE(destroyed.load(), 2 * count + 2 * kept);
}

// Small bursts fill a slab of notices only in part: each slab goes once its
// notices do, the slots it never handed out with it, so that memory comes
// back after many of them, not only when LeakSanitizer looks at the end.
void tst_NoticePump::partlyFilledSlabsAreFreed()
{
    m_subscriptions.rule = [](int, int, int, const QString &) { return true; };
    const auto restore = qScopeGuard([this] { m_subscriptions.rule = nullptr; });
    const int perBurst = 10;
    // Takes and releases ten notices at once, so nothing of a burst is held when it returns.
    auto burst = [perBurst]() {
        for (int i = 0; i < perBurst; ++i) {
            ModuleAlarm a = faceAlarm();
            attachBlocks(a, true);
            CCommon::onLogicMdlMessage(&a.rec, nullptr);
        }
        QList<DEVICENOTICE *> taken;
        CCommon::instance()->TakeAlarmNotices(taken);
        for (DEVICENOTICE *n : qAsConst(taken))
            n->Release();
        return taken.size();
    };
    // The first burst makes what every take keeps, its storage; the spare
    // slabs kept for the next burst are let go before each measure.
    QCOMPARE(burst(), perBurst);
    NoticeSlab::keepAtMost(0);
    const qint64 start = heapInUse();
    const int bursts = 40;
    for (int b = 0; b < bursts; ++b)
        QCOMPARE(burst(), perBurst);
    NoticeSlab::keepAtMost(0);
    const qint64 grown = heapInUse() - start;
    const qint64 slabBytes = NoticeSlab::kSlots * qint64(sizeof(DEVICENOTICE));
    // Some growth is allowed for, but less than two slabs. If each burst left its slab behind, 40
    // of them would be in use here.
    QVERIFY2(grown < 2 * slabBytes,
             qPrintable(QStringLiteral("%1 bytes more after %2 bursts, a slab of notices holds %3")
                            .arg(grown)
                            .arg(bursts)
                            .arg(slabBytes)));
}

// Device offline (801, type 22, state 1): an alarm notice at once, then the
// pump's notice with signalDeviceDown. Another type with state 1 stays on the
// alarm road only.
void tst_NoticePump::alarmStatusRoads()
{
    QSignalSpy down(CCommon::instance(), &CCommon::signalDeviceDown);
    const Kavo_Proto_t offline = offlineAlarm();
    LogicMdlTest::deliverOnCallingThread(offline);

    Kavo_Proto_t diskFull = offline;
    // Same device and state, only another type.
    diskFull.nArg1 = 20;
    LogicMdlTest::deliverOnCallingThread(diskFull);

    QList<DEVICENOTICE *> alarms;
    CCommon::instance()->TakeAlarmNotices(alarms);
    QCOMPARE(alarms.size(), 2);
    QCOMPARE(alarms.at(0)->nSubKind, 22);
    // The alarm road shifts the channel: nArg4 is 0 in the record and 1 in the notice.
    QCOMPARE(alarms.at(0)->nChannel, 1);
    QCOMPARE(alarms.at(1)->nSubKind, 20);
    for (DEVICENOTICE *n : qAsConst(alarms))
        n->Release();

    // Both went to the alarm list, but only the offline one was put in the pump's queue as well.
    QCOMPARE(RawMessageQueue::count(), 1);
    CCommon::instance()->ProcessNotice();
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.first().first().toInt(), 44);
    QCOMPARE(m_seen.size(), 1);
    QCOMPARE(m_seen.first().kind, int(LM_ALARM_STATUS));
    QCOMPARE(m_seen.first().subKind, 22);
}

// An offline alarm nobody subscribed to neither reaches the alarm list nor
// brings its device down through the pump, although both roads carry it.
void tst_NoticePump::unsubscribedOfflineAlarmTakesNoRoad()
{
    m_subscriptions.rule = [](int, int, int, const QString &) { return false; };
    const auto restore = qScopeGuard([this] { m_subscriptions.rule = nullptr; });
    QSignalSpy down(CCommon::instance(), &CCommon::signalDeviceDown);
    const Kavo_Proto_t offline = offlineAlarm();
    LogicMdlTest::deliverOnCallingThread(offline);

    QList<DEVICENOTICE *> alarms;
    CCommon::instance()->TakeAlarmNotices(alarms);
    QVERIFY(alarms.isEmpty());
    // Runs the pump before counting: a record that was queued after all would raise its signals
    // here.
    CCommon::instance()->ProcessNotice();
    QCOMPARE(down.count(), 0);
    QVERIFY(m_seen.isEmpty());
    QCOMPARE(RawMessageQueue::count(), 0);
}

// Every pump notice lives at least 30 s after its creation and is released
// exactly once after that. Its age runs on the monotonic clock: setting the
// wall clock back or forward neither frees it early nor keeps the later ones.
void tst_NoticePump::noticesLiveThirtySecondsAndDieOnce()
{
    // The wall clock counts seconds, the monotonic one milliseconds: below, 3600 is an hour on the
    // first and 30000 half a minute on the second.
    std::atomic<qint64> now{1000};
    std::atomic<qint64> steadyMs{5000000};
    CoreClock::setOverride([&now]() { return now.load(); });
    CoreClock::setMonotonicOverride([&steadyMs]() { return steadyMs.load(); });
    // Clears the override before steadyMs goes out of scope, as the guard is declared after it.
    auto restore = qScopeGuard([] { CoreClock::clearMonotonicOverride(); });

    auto deliver = [this]() {
        Kavo_Proto_t rec = record(LM_NOTICE_703);
        LogicMdlTest::deliverOnCallingThread(rec);
        CCommon::instance()->ProcessNotice();
        // The pointer is still good after the emission because the delayed list holds the notice.
        return m_seen.last().notice;
    };
    int destroyed = 0;
    auto watch = [&destroyed](DEVICENOTICE *n) {
        QObject::connect(n, &QObject::destroyed, n, [&destroyed]() { ++destroyed; }, Qt::DirectConnection);
    };
    watch(deliver());
    watch(deliver());
    CCommon *common = CCommon::instance();
    QCOMPARE(common->delayedNoticeCount(), 2);

    // Exactly 30 seconds old is not old enough: the notices go only one millisecond later.
    steadyMs += 30000;
    common->ReleaseDelayedNotices();
    QCOMPARE(destroyed, 0);
    steadyMs += 1;
    common->ReleaseDelayedNotices();
    QCOMPARE(destroyed, 2);
    // A second call finds nothing left, so no notice is released twice.
    common->ReleaseDelayedNotices();
    QCOMPARE(destroyed, 2);

    // The wall clock jumps forward an hour: nothing is freed early.
    watch(deliver());
    now += 3600;
    common->ReleaseDelayedNotices();
    QCOMPARE(destroyed, 2);
    // It goes back a day: a notice made then does not hold up the one before.
    steadyMs += 10000;
    now -= 86400;
    watch(deliver());
    // The third notice is now 30001 ms old and goes; the fourth was made 10000 ms after it, is
    // 20001 ms old and stays. Its earlier wall time plays no part.
    steadyMs += 20001;
    common->ReleaseDelayedNotices();
    QCOMPARE(destroyed, 3);
    QCOMPARE(common->delayedNoticeCount(), 1);
    // Brings the fourth notice to 30001 ms as well.
    steadyMs += 10000;
    common->ReleaseDelayedNotices();
    QCOMPARE(destroyed, 4);
    QCOMPARE(common->delayedNoticeCount(), 0);
}

// A gate login answers with a notice built on the device tables' login thread.
// Its delivery waits for the GUI thread; however long that takes (here the
// clocks move an hour on meanwhile), the delayed list letting go must not free
// it first. Before, the receiver read a freed notice.
void tst_NoticePump::noticeFromTheLoginThreadOutlivesTheDelayedList()
{
    std::atomic<qint64> now{100000};
    std::atomic<qint64> steadyMs{7000000};
    CoreClock::setOverride([&now]() { return now.load(); });
    CoreClock::setMonotonicOverride([&steadyMs]() { return steadyMs.load(); });
    auto restore = qScopeGuard([] { CoreClock::clearMonotonicOverride(); });

    CCommon *common = CCommon::instance();
    DeviceDBInfo gate;
    gate.deviceId = 61;
    gate.ip = QStringLiteral("127.0.0.61");
    gate.port = 8090;
    gate.devclass = 4;
    std::thread loginThread([common, gate]() { common->LoginDevice(gate, true); });
    // After the join the notice exists and is on the delayed list, while its delivery still waits
    // for this thread's event loop. Hence one delayed notice and an empty m_seen.
    loginThread.join();
    QCOMPARE(common->delayedNoticeCount(), 1);
    QVERIFY(m_seen.isEmpty());

    now += 3600;
    steadyMs += 3600 * 1000;
    // The delayed list drops its reference here, before the receiver has run. The waiting delivery
    // must therefore hold one of its own.
    common->ReleaseDelayedNotices();
    QCOMPARE(common->delayedNoticeCount(), 0);

    // Runs the event loop, which at last delivers the notice.
    QTRY_COMPARE(m_seen.size(), 1);
    const PumpedNotice &seen = m_seen.first();
    QCOMPARE(seen.kind, int(LM_DEVICE_LOGIN));
    QCOMPARE(seen.result, 1);
    QCOMPARE(seen.devId, QStringLiteral("61"));
    QCOMPARE(seen.thread, QThread::currentThread());
}

// Several pages read the same attachment (the download manager and the event
// video panel both read the progress block): each reads it whole, and it goes
// with the notice, not with a reader. The leak checker holds this test.
void tst_NoticePump::receiversShareTheAttachment()
{
    std::atomic<qint64> steadyMs{9000000};
    CoreClock::setMonotonicOverride([&steadyMs]() { return steadyMs.load(); });
    auto restore = qScopeGuard([] { CoreClock::clearMonotonicOverride(); });

    QList<QPair<qint64, qint64>> spans;
    auto readSpan = [&spans](void *p) {
        auto *n = static_cast<DEVICENOTICE *>(p);
        if (n->nKind != LM_DOWNLOAD_PROGRESS || !n->pData)
            return;
        RecordAttribute span;
        // Copies the span and leaves the block in the notice. A reader that took it out would
        // leave nothing for the next.
        std::memcpy(static_cast<void *>(&span), n->pData, sizeof span);
        spans.append(qMakePair(qint64(span.llStartTime), qint64(span.llEndTime)));
    };
    // Two receivers on the same signal. They are declared after spans, so their connections end
    // before the list they write to.
    QObject downloads, eventVideo;
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, &downloads, readSpan);
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, &eventVideo, readSpan);

    Kavo_Proto_t rec = record(LM_DOWNLOAD_PROGRESS);
    rec.nArg1 = 40;
    rec.nArg4 = 1700000000;
    rec.nArg5 = 1700003600;
    writeFieldText(rec.szText1, QStringLiteral("3"));
    LogicMdlTest::deliverOnCallingThread(rec);
    CCommon::instance()->ProcessNotice();

    QCOMPARE(m_seen.size(), 1);
    QVERIFY(m_seen.first().hadData);
    const auto expected = qMakePair(qint64(1700000000), qint64(1700003600));
    QCOMPARE(spans, (QList<QPair<qint64, qint64>>{expected, expected}));

    // QPointer becomes null when the object is destroyed, which shows the end of the notice
    // without touching it.
    QPointer<DEVICENOTICE> notice(m_seen.first().notice);
    // One millisecond past the keeping time; at the exact time the notice would still be held.
    steadyMs += CCommon::kNoticeKeepSecs * 1000 + 1;
    CCommon::instance()->ReleaseDelayedNotices();
    QVERIFY(notice.isNull());
}

// Blocks of reports that no page consumes live for the emission only, and
// codes without a row are dropped: the leak checker holds this test.
void tst_NoticePump::attachmentsWithoutConsumerAreFreed()
{
    void *seenData = nullptr;
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, [&seenData](void *p) {
        // Looks at pData while the signal is being emitted, to compare with the state afterwards.
        seenData = static_cast<DEVICENOTICE *>(p)->pData;
    });
    Kavo_Proto_t report = record(LM_NOTICE_1009);
    LogicMdlTest::deliverOnCallingThread(report, QByteArray(64, 'x'));
    Kavo_Proto_t live = record(LM_NOTICE_218);
    LogicMdlTest::deliverOnCallingThread(live, QByteArray(32, 'y'));
    Kavo_Proto_t unknown = record(4242);
    LogicMdlTest::deliverOnCallingThread(unknown, QByteArray(32, 'z'));
    CCommon::instance()->ProcessNotice();

    // Three reports went in and one came out: 218 is converted but not emitted, and 4242 has no
    // row. Their blocks must be freed all the same.
    QCOMPARE(m_seen.size(), 1);
    QCOMPARE(m_seen.first().kind, int(LM_NOTICE_1009));
    QVERIFY(seenData);
    // The notice is still on the delayed list, but its block has already gone with the emission.
    QVERIFY(!m_seen.first().notice->pData);
    QCOMPARE(RawMessageQueue::count(), 0);
}

void tst_NoticePump::answersOfGoneRequestersAreDropped()
{
    auto *gone = new QObject;
    const int goneTag = RequesterTags::tagFor(gone);
    delete gone;
    QObject alive;
    const int aliveTag = RequesterTags::tagFor(&alive);
    // A tag is not used again for a later object; otherwise it would receive the answers meant for
    // the deleted one.
    QVERIFY(goneTag != aliveTag);
    // Asking twice for the same object gives the same tag, so several commands of one requester
    // can be matched to it.
    QCOMPARE(RequesterTags::tagFor(&alive), aliveTag);
    QCOMPARE(RequesterTags::objectFor(aliveTag), &alive);

    Kavo_Proto_t rec = record(LM_DECODER_GET_NODES);
    rec.nArg2 = 2;
    rec.nArg0 = goneTag;
    // Both answers carry a block. That of the dropped one has to be freed by the pump, as no
    // receiver ever sees it.
    LogicMdlTest::deliverOnCallingThread(rec, QByteArray(40, 'n'));
    rec.nArg0 = aliveTag;
    LogicMdlTest::deliverOnCallingThread(rec, QByteArray(40, 'n'));
    CCommon::instance()->ProcessNotice();

    QCOMPARE(m_seen.size(), 1);
    QCOMPARE(m_seen.first().param0, aliveTag);
    QVERIFY(m_seen.first().hadData);
    // The addressed receiver takes the block out of the notice.
    FreeKavoNoticeData(LM_DECODER_GET_NODES, m_seen.first().notice->TakeData());
    // TakeData passes the ownership on: the notice has let go of the block and will not free it a
    // second time.
    QVERIFY(!m_seen.first().notice->pData);
}

void tst_NoticePump::virtualMatrixSendsScenePlans_data()
{
    QTest::addColumn<int>("moduleResult");
    QTest::addColumn<int>("screens");
    QTest::newRow("success with two screens") << 0 << 2;
    QTest::newRow("failure sends nothing") << -1 << 2;
    QTest::newRow("success without screens") << 0 << 0;
}

void tst_NoticePump::virtualMatrixSendsScenePlans()
{
    QFETCH(int, moduleResult);
    QFETCH(int, screens);
    // The module stays silent to the scene plans sent below, so m_seen holds the matrix answer
    // alone.
    LogicMdlTest::scriptSilence(LM_DECODER_SET_SCENE_PLAN, QString());

    // Room for two entries, both named, whatever the row's count says: with a count of 0 the names
    // are there but must not lead to a command.
    QByteArray block(260 + 2 * LM_VIRTUAL_MATRIX_ENTRY_SIZE, '\0');
    const int32_t count = screens;
    // The count is written at offset 256, directly before the first entry at 260.
    block.replace(256, 4, reinterpret_cast<const char *>(&count), 4);
    block.replace(260, 6, "Wall A", 6);
    block.replace(260 + LM_VIRTUAL_MATRIX_ENTRY_SIZE, 6, "Wall B", 6);

    QObject requester;
    Kavo_Proto_t rec = record(LM_DECODER_SET_VIRTUAL_MATRIX);
    rec.nArg0 = RequesterTags::tagFor(&requester);
    rec.nArg1 = moduleResult;
    writeFieldText(rec.szText1, QStringLiteral("501"));
    LogicMdlTest::deliverOnCallingThread(rec, block);
    CCommon::instance()->ProcessNotice();

    QCOMPARE(m_seen.size(), 1);
    QCOMPARE(m_seen.first().kind, int(LM_DECODER_SET_VIRTUAL_MATRIX));
    QVERIFY(!m_seen.first().hadData);

    const auto sent = LogicMdlTest::commandLog(LM_DECODER_SET_SCENE_PLAN);
    // One command for each screen, and none at all when the module reported a failure, although
    // the block lists two screens then as well.
    const int expected = moduleResult == 0 ? screens : 0;
    QCOMPARE(sent.size(), expected);
    const char *names[] = {"Wall A", "Wall B"};
    for (int i = 0; i < expected; ++i) {
        const Kavo_Proto_t &cmd = sent.at(i).record;
        QCOMPARE(readFieldText(cmd.szText1), QStringLiteral("501"));
        QCOMPARE(readFieldText(cmd.szText2), QString::fromLatin1(names[i]));
        QCOMPARE(cmd.nArg1, 1);
        QCOMPARE(cmd.nArg5, 1);
        QCOMPARE(cmd.nArg4, 0);
        // The command carries the requester's tag on, so that the answer to it finds the same
        // requester.
        QCOMPARE(cmd.nArg0, rec.nArg0);
        QVERIFY(cmd.pBuffer);
    }
}

void tst_NoticePump::playTimes()
{
    CCommon *common = CCommon::instance();
    // The handle travels in nArg4 and the time in nArg5.
    auto report = [](int handle, int time) {
        Kavo_Proto_t rec = record(LM_PLAYBACK_TIME);
        rec.nArg4 = handle;
        rec.nArg5 = time;
        LogicMdlTest::deliverOnCallingThread(rec);
    };
    // Handle 0 stands for no playback: the report is ignored, and the query below gives 0.
    report(0, 100);
    report(7, 0);
    report(7, 1700000000);
    report(7, 1700000005);
    QCOMPARE(common->GetPlaybackTime(0), 0);
    // The last report wins; a handle that never reported, such as 8, gives 0.
    QCOMPARE(common->GetPlaybackTime(7), 1700000005);
    QCOMPARE(common->GetPlaybackTime(8), 0);
    common->RemovePlayTime(7);
    QCOMPARE(common->GetPlaybackTime(7), 0);
    // Times are stored as the report comes in. They neither wait for the pump nor become notices.
    QCOMPARE(RawMessageQueue::count(), 0);
    QVERIFY(m_seen.isEmpty());
}

void tst_NoticePump::storePathsAreSetUp()
{
    // A relative name, so this reads the file in the test's working directory.
    QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
    const QString store = config.value(QStringLiteral("system/storepath")).toString();
    QCOMPARE(store, QDir::current().absolutePath());
    for (const char *folder : {"alarmpic", "alarmvideo", "intelcompare"})
        QVERIFY(QFileInfo(store + QLatin1Char('/') + QLatin1String(folder)).isDir());
    // The mask covers the read, write and execute bits of group and others. All must be off, so
    // only the owner can open the file.
    QCOMPARE(QFile::permissions(QStringLiteral("config.ini")) & 0x0077, QFileDevice::Permissions());
}

// The moc output follows the complete class, as Q_OBJECT is used in a .cpp file.
TAVREX_TEST_MAIN(tst_NoticePump)
#include "tst_noticepump.moc"
