// The kept decoder state: which decoders are asked, what is kept of their
// answers, and which notices clear or refresh it.

#include "DEVICENOTICE.h"
#include "DecoderFixture.h"
#include "DecoderMonitorInfo.h"
#include "DecoderVirtualInfo.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

using Items = QList<NvdDataItem *>;

// Copies of what is kept of kind for decoder; the caller deletes them.
Items keptItems(NvdDataManager *m, int kind, int decoder)
{
    Items items;
    if (kind == LM_DECODER_GET_MONITOR_INFO)
        m->getMonitorInfo(items, decoder);
    else if (kind == LM_DECODER_GET_VIRTUAL_INFO)
        m->getVirtualInfo(items, decoder);
    else
        m->getNodeInfo(items, decoder);
    return items;
}

int itemCount(NvdDataManager *m, int kind, int decoder)
{
    Items items = keptItems(m, kind, decoder);
    const int n = items.size();
    qDeleteAll(items);
    return n;
}

// Hands a notice to the manager as the pump would.
void deliver(NvdDataManager *m, int kind, int result, int decoder)
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->nKind = kind;
    n->nResult = result;
    n->strDevId = QString::number(decoder);
    m->onSlotReceiveNoticeFunc(n);
    n->Release();
}

QStringList queried(int code)
{
    QStringList ids;
    for (const auto &e : LogicMdlTest::commandLog(code))
        ids << QString::fromLatin1(e.record.szText1);
    return ids;
}

} // namespace

class tst_NvdDataManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyDecoderIsAskedAndAnswersAreKept();
    void aNewAnswerReplacesTheOldOne();
    void failedAnswersKeepTheKeptOne_data();
    void failedAnswersKeepTheKeptOne();
    void answersForAnotherRequesterAreIgnored();
    void noticesRefreshOrClearByModel_data();
    void noticesRefreshOrClearByModel();
    void deviceChangesFollowTheLoginState();
    void silentAndLateDecoders();
    void outputsAreAskedForUntilAnswered_data();
    void outputsAreAskedForUntilAnswered();

private:
    DecoderFixture f;
    NvdDataManager *m = nullptr;

    bool waitStored(int kind, int decoder)
    {
        return f.pumpUntil([&]() { return itemCount(m, kind, decoder) > 0; });
    }
};

void tst_NvdDataManager::init()
{
    f.start();
    m = NvdDataManager::instance();
    QVERIFY(m);
    LogicMdlTest::clearCommandLog();
}

void tst_NvdDataManager::cleanup()
{
    LogicMdlTest::resetScripts();
    f.stop();
}

// Every decoder device is asked in ascending id, whatever its model; the
// camera is not. The stored blocks are the decoder's own answers.
void tst_NvdDataManager::everyDecoderIsAskedAndAnswersAreKept()
{
    QSignalSpy nodes(m, &NvdDataManager::signalRefreshNodeInfo);
    QSignalSpy monitors(m, &NvdDataManager::signalRefreshMonitorInfo);
    QSignalSpy virtuals(m, &NvdDataManager::signalRefreshVirtualInfo);
    m->requestDecoderInfo(0);
    const QStringList both{QStringLiteral("30"), QStringLiteral("31")};
    QCOMPARE(queried(LM_DECODER_GET_NODE_INFO), both);
    QCOMPARE(queried(LM_DECODER_GET_MONITOR_INFO), both);
    QCOMPARE(queried(LM_DECODER_GET_VIRTUAL_INFO), both);
    const auto first = LogicMdlTest::commandLog(LM_DECODER_GET_VIRTUAL_INFO).first();
    QCOMPARE(first.attachmentSize, int(DecoderVirtualInfo::kSize));
    QCOMPARE(first.record.nArg0, RequesterTags::tagFor(m));

    QVERIFY(f.pumpUntil([&]() { return virtuals.count() == 2 && monitors.count() == 2 && nodes.count() == 2; }));
    Items items;
    m->getMonitorInfo(items, 0);
    QCOMPARE(items.size(), 2);
    std::unique_ptr<NvdDataItem> master(items.first()->decoderId == DecoderMaster ? items.takeFirst() : items.takeLast());
    qDeleteAll(items);
    const DecoderMonitorInfo outputs(master->data);
    QCOMPARE(outputs.count(), 4);
    QCOMPARE(outputs.outputId(3), QStringLiteral("OUT-4"));
    QCOMPARE(outputs.state(0), 1);

    NvdDataItem *found = m->findVirtualInfo(QStringLiteral("30"));
    QVERIFY(found);
    const DecoderVirtualInfo screens(found->data);
    QCOMPARE(screens.count(), 1);
    QCOMPARE(screens.indexOf(QStringLiteral("VS-1")), 0);
    QCOMPARE(screens.memberCount(0), 4);
    QCOMPARE(screens.memberId(0, 1), QStringLiteral("OUT-2"));
    // Copies are deep: the caller's copy is not the stored block.
    Items copies;
    m->getVirtualInfo(copies, DecoderMaster);
    QCOMPARE(copies.size(), 1);
    QVERIFY(copies.first()->data != found->data);
    QCOMPARE(QByteArray(copies.first()->data, 4096), QByteArray(found->data, 4096));
    qDeleteAll(copies);

    QVERIFY(!m->findVirtualInfo(QStringLiteral("not a number")));
    QCOMPARE(itemCount(m, LM_DECODER_GET_MONITOR_INFO, 99), 0);
}

void tst_NvdDataManager::aNewAnswerReplacesTheOldOne()
{
    m->requestDecoderInfo(DecoderMaster);
    QVERIFY(waitStored(LM_DECODER_GET_VIRTUAL_INFO, DecoderMaster));
    QVERIFY(waitStored(LM_DECODER_GET_MONITOR_INFO, DecoderMaster));
    QSignalSpy monitors(m, &NvdDataManager::signalRefreshMonitorInfo);
    // A second answer arrives while the first is kept: the manager is asked
    // again directly, without the clearing of a new request.
    CCommon::instance()->DecoderGetMonitorInfo(AllocKavoBlock(DecoderMonitorInfo::kSize),
                                               QStringLiteral("30"), RequesterTags::tagFor(m), 0);
    QVERIFY(f.pumpUntil([&]() { return monitors.count() == 1; }));
    QCOMPARE(itemCount(m, LM_DECODER_GET_MONITOR_INFO, DecoderMaster), 1);
    QCOMPARE(itemCount(m, LM_DECODER_GET_MONITOR_INFO, 0), 1);
}

void tst_NvdDataManager::failedAnswersKeepTheKeptOne_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("nodes") << int(LM_DECODER_GET_NODE_INFO);
    QTest::newRow("monitors") << int(LM_DECODER_GET_MONITOR_INFO);
    QTest::newRow("virtual screens") << int(LM_DECODER_GET_VIRTUAL_INFO);
}

// A failed answer (decoder down, not logged in) hands back the zeroed request
// block; it must not replace what the decoder last told.
void tst_NvdDataManager::failedAnswersKeepTheKeptOne()
{
    QFETCH(int, kind);
    m->requestDecoderInfo(DecoderMaster);
    QVERIFY(waitStored(kind, DecoderMaster));
    const auto kept = [this, kind] {
        Items items = keptItems(m, kind, DecoderMaster);
        const QByteArray bytes = items.size() == 1 ? QByteArray(items.first()->data, items.first()->size) : QByteArray();
        qDeleteAll(items);
        return bytes;
    };
    const QByteArray before = kept();
    QVERIFY(!before.isEmpty());

    // The request block is marked, so that a kept copy of it would show.
    LogicMdlTest::scriptResult(kind, QStringLiteral("30"), -9997);
    f.core.seen.clear();
    CCommon *common = CCommon::instance();
    const QString id = QStringLiteral("30");
    const int tag = RequesterTags::tagFor(m);
    const auto marked = [](int size) {
        void *block = AllocKavoBlock(size_t(size));
        std::memset(block, 0x5a, size_t(size));
        return block;
    };
    if (kind == LM_DECODER_GET_MONITOR_INFO)
        common->DecoderGetMonitorInfo(marked(DecoderMonitorInfo::kSize), id, tag, 0);
    else if (kind == LM_DECODER_GET_VIRTUAL_INFO)
        common->DecoderGetVirtualInfo(0, marked(DecoderVirtualInfo::kSize), id, tag, 0);
    else
        common->DecoderGetNodeInfo(marked(NvdDataManager::kNodeInfoSize), id, tag, 0);
    SeenNotice answer;
    QVERIFY(f.core.waitNotice(kind, &answer));
    QVERIFY(answer.result != 1);
    QCOMPARE(kept(), before);
}

// The decoder node dialog asks on its own: its answer is not kept here.
void tst_NvdDataManager::answersForAnotherRequesterAreIgnored()
{
    QObject dialog;
    QSignalSpy nodes(m, &NvdDataManager::signalRefreshNodeInfo);
    f.core.seen.clear();
    CCommon::instance()->DecoderGetNodeInfo(AllocKavoBlock(NvdDataManager::kNodeInfoSize), QStringLiteral("30"),
                                            RequesterTags::tagFor(&dialog), 0);
    QVERIFY(f.core.waitNotice(LM_DECODER_GET_NODE_INFO));
    QCOMPARE(nodes.count(), 0);
    QCOMPARE(itemCount(m, LM_DECODER_GET_NODE_INFO, 0), 0);
}

// A login, a matrix push or a node (un)link of a master asks it again; the
// same of another model clears what is kept of it; failures change nothing.
void tst_NvdDataManager::noticesRefreshOrClearByModel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("decoder");
    QTest::addColumn<int>("queries");
    QTest::addColumn<bool>("keptAfter");
    QTest::newRow("master login") << int(LM_DEVICE_LOGIN) << 1 << int(DecoderMaster) << 1 << true;
    QTest::newRow("master matrix") << int(LM_DECODER_SET_VIRTUAL_MATRIX) << 1 << int(DecoderMaster) << 1 << true;
    QTest::newRow("master node link") << int(LM_DECODER_MODIFY_NODE) << 1 << int(DecoderMaster) << 1 << true;
    QTest::newRow("master login failed") << int(LM_DEVICE_LOGIN) << 0 << int(DecoderMaster) << 0 << true;
    QTest::newRow("other model login") << int(LM_DEVICE_LOGIN) << 1 << int(StandAloneDecoder) << 0 << false;
    QTest::newRow("unknown device") << int(LM_DEVICE_LOGIN) << 1 << 77 << 0 << true;
}

void tst_NvdDataManager::noticesRefreshOrClearByModel()
{
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(int, decoder);
    QFETCH(int, queries);
    QFETCH(bool, keptAfter);
    m->requestDecoderInfo(0);
    QVERIFY(waitStored(LM_DECODER_GET_VIRTUAL_INFO, DecoderMaster));
    QVERIFY(waitStored(LM_DECODER_GET_VIRTUAL_INFO, StandAloneDecoder));
    LogicMdlTest::clearCommandLog();
    deliver(m, kind, result, decoder);
    QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_GET_MONITOR_INFO).size(), queries);
    const int checked = decoder == 77 ? DecoderMaster : decoder;
    if (queries == 0)
        QCOMPARE(itemCount(m, LM_DECODER_GET_VIRTUAL_INFO, checked) > 0, keptAfter);
    else
        QVERIFY(waitStored(LM_DECODER_GET_VIRTUAL_INFO, checked));
}

// A master that goes offline loses what is kept of it; logged in again it is
// asked again. A stand-alone decoder's change asks nothing.
void tst_NvdDataManager::deviceChangesFollowTheLoginState()
{
    m->requestDecoderInfo(DecoderMaster);
    QVERIFY(waitStored(LM_DECODER_GET_VIRTUAL_INFO, DecoderMaster));
    LogicMdlTest::clearCommandLog();
    // The device manager hears the master's offline report.
    auto *offline = new DEVICENOTICE;
    offline->AddRef();
    offline->nKind = LM_ALARM_STATUS;
    offline->nSubKind = 22;
    offline->nResult = 1;
    offline->strDevId = QStringLiteral("30");
    QVERIFY(QMetaObject::invokeMethod(CDevManager::instance(), "SlotDeviceNotify", Qt::DirectConnection,
                                      Q_ARG(void *, offline)));
    offline->Release();
    QCOMPARE(itemCount(m, LM_DECODER_GET_VIRTUAL_INFO, DecoderMaster), 0);
    QVERIFY(LogicMdlTest::commandLog(LM_DECODER_GET_VIRTUAL_INFO).isEmpty());

    QVERIFY(f.core.login(CoreOpsFixture::device(DecoderMaster, QStringLiteral("127.0.0.80"), 8000, 2)));
    QVERIFY(waitStored(LM_DECODER_GET_VIRTUAL_INFO, DecoderMaster));

    LogicMdlTest::clearCommandLog();
    m->onSlotDeviceChanged(StandAloneDecoder, 1);
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
}

// A decoder that never answers one query leaves only that kind missing; a
// late answer is kept when it comes.
void tst_NvdDataManager::silentAndLateDecoders()
{
    LogicMdlTest::scriptSilence(LM_DECODER_GET_MONITOR_INFO, QStringLiteral("30"));
    LogicMdlTest::scriptDelay(LM_DECODER_GET_VIRTUAL_INFO, QStringLiteral("30"), 300);
    QSignalSpy virtuals(m, &NvdDataManager::signalRefreshVirtualInfo);
    m->requestDecoderInfo(DecoderMaster);
    QVERIFY(waitStored(LM_DECODER_GET_NODE_INFO, DecoderMaster));
    QVERIFY(waitStored(LM_DECODER_GET_VIRTUAL_INFO, DecoderMaster));
    QCOMPARE(virtuals.count(), 1);
    QCOMPARE(itemCount(m, LM_DECODER_GET_MONITOR_INFO, DecoderMaster), 0);
}

// Until a master answers the question for its outputs they are unknown, not
// missing: a TV-wall cell waits for the answer instead of dropping its
// binding. Any answer ends the wait, a failed one too, and so does going
// offline, after which nothing is asked.
void tst_NvdDataManager::outputsAreAskedForUntilAnswered_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("asking");
    QTest::newRow("no answer yet") << "silent" << true;
    QTest::newRow("answered") << "answer" << false;
    QTest::newRow("answered with a failure") << "failure" << false;
    QTest::newRow("gone offline") << "offline" << false;
}

void tst_NvdDataManager::outputsAreAskedForUntilAnswered()
{
    QFETCH(QString, then);
    QFETCH(bool, asking);
    const QString master = QString::number(DecoderMaster);
    QVERIFY(!m->isAskingMonitorInfo(DecoderMaster));
    if (then == QLatin1String("failure"))
        LogicMdlTest::scriptResult(LM_DECODER_GET_MONITOR_INFO, master, -9997);
    else if (then != QLatin1String("answer"))
        LogicMdlTest::scriptSilence(LM_DECODER_GET_MONITOR_INFO, master);
    f.core.seen.clear();
    m->requestDecoderInfo(DecoderMaster);
    QVERIFY(m->isAskingMonitorInfo(DecoderMaster));
    QVERIFY(!m->isAskingMonitorInfo(StandAloneDecoder));
    if (then == QLatin1String("answer")) {
        QVERIFY(waitStored(LM_DECODER_GET_MONITOR_INFO, DecoderMaster));
    } else if (then == QLatin1String("failure")) {
        SeenNotice answer;
        QVERIFY(f.core.waitNotice(LM_DECODER_GET_MONITOR_INFO, &answer));
        QVERIFY(answer.result != 1);
    } else {
        // The answers asked with it came; this one does not.
        QVERIFY(waitStored(LM_DECODER_GET_NODE_INFO, DecoderMaster));
        QVERIFY(waitStored(LM_DECODER_GET_VIRTUAL_INFO, DecoderMaster));
    }
    if (then == QLatin1String("offline")) {
        auto *offline = new DEVICENOTICE;
        offline->AddRef();
        offline->nKind = LM_ALARM_STATUS;
        offline->nSubKind = 22;
        offline->nResult = 1;
        offline->strDevId = master;
        QVERIFY(QMetaObject::invokeMethod(CDevManager::instance(), "SlotDeviceNotify", Qt::DirectConnection,
                                          Q_ARG(void *, offline)));
        offline->Release();
    }
    QCOMPARE(m->isAskingMonitorInfo(DecoderMaster), asking);
}

TAVREX_TEST_MAIN(tst_NvdDataManager)
#include "tst_nvddatamanager.moc"
