/*
 * Checks the decoder commands of CCommon through a running fixture. Most cases are data rows: a
 * call, the record and attached bytes it should send, and the values expected back. A second table
 * checks how window counts map to split codes, and the last test follows one node through linking
 * and unlinking. The fixture is started and logged in once, and the requester's tag is taken then,
 * because the expected records contain it.
 */
#include "CoreOpsFixture.h"
#include "NVD_LINK_PARAM.h"
#include "NVD_SPLIT_BLOCK.h"
#include "RequesterTags.h"
#include "TestMain.h"

#include <cstring>

namespace {

// A heap block as the callers hand it over, with a pattern to recognise it.
void *patterned(int size, char seed)
{
    // Only each 97th byte is written, and the others are expected to be zero as in patternBytes. A
    // block of 1600 bytes gets 17 marks, at 0, 97 and so on up to 1552, so a shortened or shifted
    // block shows. The block is handed to the call under test and not freed here.
    char *block = static_cast<char *>(AllocKavoBlock(size_t(size)));
    for (int i = 0; i < size; i += 97)
        block[i] = char(seed + i);
    return block;
}

// The expected twin of patterned(): step and formula must be the same in both, including the
// narrowing to char for larger offsets.
QByteArray patternBytes(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; i += 97)
        bytes[i] = char(seed + i);
    return bytes;
}

QByteArray splitBytes(int code, int window)
{
    NVD_SPLIT_BLOCK block;
    // The block is compared byte by byte, so the fields not set below and any padding must be
    // zero.
    std::memset(&block, 0, sizeof block);
    block.nSplitCode = code;
    block.nFullScreenWindow = window;
    return QByteArray(reinterpret_cast<const char *>(&block), sizeof block);
}

NVD_LINK_PARAM linkTo(const char *ip, int port)
{
    NVD_LINK_PARAM link;
    // Fields not assigned below go out as zero instead of stack contents.
    std::memset(&link, 0, sizeof link);
    std::strcpy(link.szIp, ip);
    link.nPort = port;
    link.nWebPort = 80;
    std::strcpy(link.szUser, "admin");
    return link;
}

// The command takes over a heap block, while the caller's struct stays available for comparing
// afterwards.
void *heapCopy(const NVD_LINK_PARAM &link)
{
    void *block = AllocKavoBlock(sizeof link);
    std::memcpy(block, &link, sizeof link);
    return block;
}

} // namespace

// Qt Test pairs each test with the function of the same name ending in _data, and runs
// initTestCase before and cleanupTestCase after all of them.
class tst_CCommonDecoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void decoderFamily_data();
    void decoderFamily();
    void splitCodes_data();
    void splitCodes();
    void nodeLinkTravelsAsARealBlock();

private:
    CoreOpsFixture f;
    QObject m_requester;
    // Zero until initTestCase sets it; the data rows copy it after that.
    int m_tag = 0;
};

void tst_CCommonDecoder::initTestCase()
{
    f.start();
    // If this fails in initTestCase, Qt Test runs none of the test functions, so they can rely on
    // a login.
    QVERIFY(f.loginInstallation());
    m_tag = RequesterTags::tagFor(&m_requester);
}

void tst_CCommonDecoder::cleanupTestCase()
{
    f.stop();
}

// The three decoder families: scene, split and decoding commands with the
// decoder id as UTF-8 text; the block-carrying commands with the caller's
// texts (cut to 254 bytes), the requester's tag and the caller's block; and
// the senders that skip a call without the block they need.
void tst_CCommonDecoder::decoderFamily_data()
{
    addCommandColumns();
    CCommon *c = CCommon::instance();
    // The calls run after this function has returned, so the lambdas capture by value. The local
    // copy gives them the tag itself instead of a pointer to the test object.
    const int tag = m_tag;

    // Expected record of the commands that carry no requester tag and no second text. The calls
    // pass DecoderMaster, and the record must show it as the text 30.
    auto first = [](int code, int sub, int a4, int a5) {
        Kavo_Proto_t r = cleared(code);
        r.nArg1 = sub;
        r.nArg4 = a4;
        r.nArg5 = a5;
        putBytes(r.szText1, "30");
        return r;
    };
    // Expected record of the commands with a requester: the tag goes into nArg0 and the caller's
    // second text into szText2.
    auto second = [tag](int code, int a1, int a4, int a5, const QByteArray &text2) {
        Kavo_Proto_t r = cleared(code);
        r.nArg0 = tag;
        r.nArg1 = a1;
        r.nArg4 = a4;
        r.nArg5 = a5;
        putBytes(r.szText1, "30");
        putBytes(r.szText2, text2);
        return r;
    };
    const QString dec = QStringLiteral("30");
    const QByteArray none;

    QTest::newRow("scene query") << Call([=]() { c->DecoderQueryScene(1, 2, DecoderMaster); return 0; })
                                 << 0 << first(LM_DECODER_QUERY_SCENE, 3, 1, 2) << 0 << none
                                 << int(LM_DECODER_QUERY_SCENE) << 1 << 0 << 3;
    // Shares its command code with the scene query; only the 4 instead of 3 in nArg1 tells the two
    // apart.
    QTest::newRow("screen query") << Call([=]() { c->DecoderQueryScreen(1, 0, DecoderMaster); return 0; })
                                  << 0 << first(LM_DECODER_QUERY_SCENE, 4, 1, 0) << 0 << none
                                  << int(LM_DECODER_QUERY_SCENE) << 1 << 0 << 4;
    // No layout has exactly 7 windows, so rounding up takes the one for 8, whose code is 5.
    QTest::newRow("split of 7 windows rounding up")
        << Call([=]() { c->DecoderSetSplit(1, 7, DecoderMaster, true); return 0; }) << 0
        << first(LM_DECODER_SET_SPLIT, 0, 1, 0) << 0 << splitBytes(5, 0)
        << int(LM_DECODER_SET_SPLIT) << 1 << 0 << 1;
    // Without rounding the code is 0, yet the command is still sent and the refusal comes back in
    // the result. Results are expected as 1 on success and as the error code plus one on a
    // refusal.
    QTest::newRow("split of 7 windows exact has no code and is refused")
        << Call([=]() { c->DecoderSetSplit(1, 7, DecoderMaster, false); return 0; }) << 0
        << first(LM_DECODER_SET_SPLIT, 0, 1, 0) << 0 << splitBytes(0, 0)
        << int(LM_DECODER_SET_SPLIT) << LogicMdlTest::ErrBadChannel + 1 << 0 << 1;
    // Full screen travels as a split command too, with split code 1 and the window number in the
    // block.
    QTest::newRow("full screen") << Call([=]() { c->DecoderSetFullScreen(2, 5, DecoderMaster); return 0; })
                                 << 0 << first(LM_DECODER_SET_SPLIT, 0, 2, 0) << 0 << splitBytes(1, 5)
                                 << int(LM_DECODER_SET_SPLIT) << 1 << 0 << 2;
    QTest::newRow("play on a window")
        << Call([=]() { c->DecoderPlayOnWindow(patterned(LM_SCENE_SCREEN_BLOCK_SIZE, 1), DecoderMaster, 3, 4); return 0; })
        << 0 << first(LM_DECODER_DECODE, 5, 3, 4) << 0 << patternBytes(LM_SCENE_SCREEN_BLOCK_SIZE, 1)
        << int(LM_DECODER_DECODE) << 1 << 0 << 0;
    QTest::newRow("stop one window") << Call([=]() { c->DecoderStopWindow(2, 3, DecoderMaster); return 0; })
                                     << 0 << first(LM_DECODER_DECODE, 7, 2, 3) << 0 << none
                                     << int(LM_DECODER_DECODE) << 1 << 0 << 0;
    // Same sub-command 7 as stopping one window, with -1 for both numbers to mean all of them.
    QTest::newRow("stop all windows") << Call([=]() { c->DecoderStopAll(DecoderMaster); return 0; })
                                      << 0 << first(LM_DECODER_DECODE, 7, -1, -1) << 0 << none
                                      << int(LM_DECODER_DECODE) << 1 << 0 << 0;

    // Four entries of 400 bytes: all 1600 bytes have to arrive, not only the first entry.
    QTest::newRow("node list") << Call([=]() { c->DecoderRefreshNodes(4, patterned(4 * 400, 2), dec, tag, 0); return 0; })
                               << 0 << second(LM_DECODER_GET_NODES, 4, 0, 0, none) << 0
                               << patternBytes(4 * 400, 2) << int(LM_DECODER_GET_NODES) << 1 << 0 << 0;
    // A skipped call is written as a record with code 0, no attachment and zeros for the rest.
    QTest::newRow("node list without a block is skipped")
        << Call([=]() { c->DecoderRefreshNodes(4, nullptr, dec, tag, 0); return 0; }) << 0
        << cleared(0) << 0 << none << 0 << 0 << 0 << 0;
    // Unlinking, kind 2, needs only the node id, so a null block does not stop it. This id was not
    // linked before, so the answer is the not-found error plus one.
    QTest::newRow("node unlink carries the node id")
        << Call([=]() { c->ModifyNVDecoder(2, nullptr, QStringLiteral("NODE-77"), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_MODIFY_NODE, 2, 0, 0, "NODE-77") << 0 << none
        << int(LM_DECODER_MODIFY_NODE) << LogicMdlTest::ErrNotFound + 1 << 0 << 0;
    // Linking, kind 1, needs the block, so the same null pointer means nothing is sent.
    QTest::newRow("node link without a request is skipped")
        << Call([=]() { c->ModifyNVDecoder(1, nullptr, QString(), dec, tag, 0); return 0; }) << 0
        << cleared(0) << 0 << none << 0 << 0 << 0 << 0;
    // An untouched block is expected to arrive as zeros in its full size. The 1 passed as the last
    // argument must turn up again after the record.
    QTest::newRow("node information")
        << Call([=]() { c->DecoderGetNodeInfo(AllocKavoBlock(LM_NODE_INFO_BLOCK_SIZE), dec, tag, 1); return 0; })
        << 0 << second(LM_DECODER_GET_NODE_INFO, 0, 0, 0, none) << 1
        << QByteArray(LM_NODE_INFO_BLOCK_SIZE, '\0') << int(LM_DECODER_GET_NODE_INFO) << 1 << 0 << 0;
    // This command has no block to require. The two Chinese characters take three bytes each in
    // UTF-8, so six bytes are expected in the second text.
    QTest::newRow("node position is never skipped")
        << Call([=]() { c->DecoderPositionNode(5, QStringLiteral("节点"), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_LOCATE_NODE, 0, 5, 0, QStringLiteral("节点").toUtf8()) << 0 << none
        << int(LM_DECODER_LOCATE_NODE) << 1 << 0 << 0;
    QTest::newRow("monitor information")
        << Call([=]() { c->DecoderGetMonitorInfo(AllocKavoBlock(LM_MONITOR_INFO_BLOCK_SIZE), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_GET_MONITOR_INFO, 0, 0, 0, none) << 0
        << QByteArray(LM_MONITOR_INFO_BLOCK_SIZE, '\0') << int(LM_DECODER_GET_MONITOR_INFO) << 1 << 0 << 0;
    QTest::newRow("TV-wall matrix")
        << Call([=]() { c->DecoderCreateTvWall(1, AllocKavoBlock(LM_VIRTUAL_INFO_BLOCK_SIZE), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_SET_VIRTUAL_MATRIX, 1, 0, 0, none) << 0
        << QByteArray(LM_VIRTUAL_INFO_BLOCK_SIZE, '\0') << int(LM_DECODER_SET_VIRTUAL_MATRIX) << 1 << 0 << 0;
    // A first argument of 0 is valid here and is sent as it is, unlike window 0 in the window
    // commands below.
    QTest::newRow("virtual screens")
        << Call([=]() { c->DecoderGetVirtualInfo(0, AllocKavoBlock(LM_VIRTUAL_INFO_BLOCK_SIZE), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_GET_VIRTUAL_INFO, 0, 0, 0, none) << 0
        << QByteArray(LM_VIRTUAL_INFO_BLOCK_SIZE, '\0') << int(LM_DECODER_GET_VIRTUAL_INFO) << 1 << 0 << 0;
    // The stand-in numbers free windows from 1024.
    QTest::newRow("open a free window")
        << Call([=]() { c->DecoderFreeWindow(1, patterned(16, 3), 2, 0, QStringLiteral("screen-1"), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_OPEN_FREE_WINDOW, 1, 2, 0, "screen-1") << 0 << patternBytes(16, 3)
        << int(LM_DECODER_OPEN_FREE_WINDOW) << 1 << 0 << 1024;
    // Kind 2 has to name a window, so 0 stops the call before anything is sent.
    QTest::newRow("closing window 0 is skipped")
        << Call([=]() { c->DecoderFreeWindow(2, nullptr, 0, 0, QStringLiteral("screen-1"), dec, tag, 0); return 0; })
        << 0 << cleared(0) << 0 << none << 0 << 0 << 0 << 0;
    // Kind 3 is sent with neither a block nor a window; the 5 goes into nArg5 and is expected back
    // as the last value.
    QTest::newRow("a change without a record is sent")
        << Call([=]() { c->DecoderFreeWindow(3, nullptr, 0, 5, QStringLiteral("screen-1"), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_OPEN_FREE_WINDOW, 3, 0, 5, "screen-1") << 0 << none
        << int(LM_DECODER_OPEN_FREE_WINDOW) << 1 << 0 << 5;
    QTest::newRow("window control of window 0 is skipped")
        << Call([=]() { c->DecoderWindowControl(0, QString(), dec, tag, 0); return 0; }) << 0
        << cleared(0) << 0 << none << 0 << 0 << 0 << 0;
    QTest::newRow("window control")
        << Call([=]() { c->DecoderWindowControl(7, QStringLiteral("screen-1"), dec, tag, 1); return 0; })
        << 0 << second(LM_DECODER_WINDOW_CONTROL, 0, 7, 0, "screen-1") << 1 << none << 0 << 0 << 0 << 0;
    // Callers count windows from 1 and the record counts from 0, so window 3 is expected as 2,
    // both in nArg4 and in the answer.
    QTest::newRow("window play sends the window 0-based")
        << Call([=]() { c->DecoderWindowPlay(1, 3, patterned(LM_WINDOW_PLAY_BLOCK_SIZE, 4), QStringLiteral("screen-1"), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_WINDOW_PLAY, 1, 2, 0, "screen-1") << 0
        << patternBytes(LM_WINDOW_PLAY_BLOCK_SIZE, 4) << int(LM_DECODER_WINDOW_PLAY) << 1 << 0 << 2;
    QTest::newRow("window play without a record is skipped")
        << Call([=]() { c->DecoderWindowPlay(1, 3, nullptr, QString(), dec, tag, 0); return 0; }) << 0
        << cleared(0) << 0 << none << 0 << 0 << 0 << 0;
    QTest::newRow("screen play")
        << Call([=]() { c->DecoderScreenPlay(2, AllocKavoBlock(LM_SCREEN_PLAY_BLOCK_SIZE), QStringLiteral("screen-1"), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_SCREEN_PLAY, 2, 0, 0, "screen-1") << 0
        << QByteArray(LM_SCREEN_PLAY_BLOCK_SIZE, '\0') << int(LM_DECODER_SCREEN_PLAY) << 1 << 0 << 0;
    // The second argument lands in nArg5 and the third in nArg4, so the call's 1, 0 is expected as
    // 0, 1.
    QTest::newRow("scene plan of kind 3 goes without a block")
        << Call([=]() { c->DecoderSetScenePlan(3, 1, 0, nullptr, QStringLiteral("screen-1"), dec, tag, 0); return 0; })
        << 0 << second(LM_DECODER_SET_SCENE_PLAN, 3, 0, 1, "screen-1") << 0 << none
        << int(LM_DECODER_SET_SCENE_PLAN) << 1 << 0 << 0;
    // Differs from the row above in the kind: 2 requires a block and 3 does not.
    QTest::newRow("scene plan of kind 2 without a block is skipped")
        << Call([=]() { c->DecoderSetScenePlan(2, 1, 0, nullptr, QString(), dec, tag, 0); return 0; })
        << 0 << cleared(0) << 0 << none << 0 << 0 << 0 << 0;

    const QString longText(300, QLatin1Char('x'));
    // The letter x is one byte in UTF-8, so 300 characters are 300 bytes and 254 of them remain.
    // The helper has put 30 into the first text, which the next line replaces with the cut text.
    Kavo_Proto_t cut = second(LM_DECODER_LOCATE_NODE, 0, 1, 0, QByteArray(254, 'x'));
    putBytes(cut.szText1, QByteArray(254, 'x'));
    QTest::newRow("texts of 300 characters arrive as 254 bytes and a NUL")
        << Call([=]() { c->DecoderPositionNode(1, longText, longText, tag, 0); return 0; }) << 0
        << cut << 0 << none << 0 << 0 << 0 << 0;
}

void tst_CCommonDecoder::decoderFamily()
{
    runCommandRow(f);
}

void tst_CCommonDecoder::splitCodes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("exact");
    QTest::addColumn<int>("roundedUp");
    // Columns are window count, exact code and rounded-up code. An exact code of 0 means there is
    // no such layout. Rounding up takes the next larger layout: 5 gets the code of 6, which is 3,
    // and 17 gets the code of 25, which is 12. At the ends, 0 and negative counts round up to code
    // 2, and 64, above the largest layout of 36, stays at 13.
    const int rows[][3] = {{-3, 0, 2}, {0, 0, 2}, {1, 1, 1}, {2, 0, 2}, {4, 2, 2}, {5, 0, 3},
                           {6, 3, 3}, {7, 0, 5}, {8, 5, 5}, {9, 6, 6}, {10, 0, 10}, {16, 10, 10},
                           {17, 0, 12}, {25, 12, 12}, {26, 0, 13}, {36, 13, 13}, {64, 0, 13}};
    for (const auto &r : rows)
        QTest::newRow(qPrintable(QStringLiteral("%1 windows").arg(r[0]))) << r[0] << r[1] << r[2];
}

void tst_CCommonDecoder::splitCodes()
{
    QFETCH(int, count);
    QFETCH(int, exact);
    QFETCH(int, roundedUp);
    // Both modes are checked for the same count; where the layout exists, they must agree.
    QCOMPARE(CCommon::SplitCodeForCount(count, false), exact);
    QCOMPARE(CCommon::SplitCodeForCount(count, true), roundedUp);
}

// A node link carries a real NVD_LINK_PARAM block, never an integer in the
// pointer field: the reply hands it on to the requester, who frees it, and
// the node id it got unlinks the node again.
void tst_CCommonDecoder::nodeLinkTravelsAsARealBlock()
{
    CCommon *c = CCommon::instance();
    const NVD_LINK_PARAM link = linkTo("127.0.0.90", 8000);
    // The data rows above use the same command, so old records and notices have to go before
    // exactly one can be expected.
    LogicMdlTest::clearCommandLog();
    f.seen.clear();
    c->ModifyNVDecoder(1, heapCopy(link), QString(), QStringLiteral("30"), m_tag, 0);

    // The log is read without waiting, so the command has to be logged by the time the call
    // returns.
    const auto sent = LogicMdlTest::commandLog(LM_DECODER_MODIFY_NODE);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().record.nArg1, 1);
    // Compares the whole struct as bytes; a pointer or a number sent in its place would differ in
    // size or content.
    QCOMPARE(sent.first().attachment, QByteArray(reinterpret_cast<const char *>(&link), sizeof link));

    SeenNotice linked;
    QVERIFY(f.waitNotice(LM_DECODER_MODIFY_NODE, &linked));
    QCOMPARE(linked.result, 1);
    QCOMPARE(linked.subKind, 1);
    // The tag comes back in the notice, which is how the answer is matched to its requester.
    QCOMPARE(linked.param0, m_tag);
    QCOMPARE(linked.devId, QStringLiteral("30"));
    QVERIFY(linked.hadData);
    // The rest of the id is chosen by the answering side, so only the prefix is fixed here.
    QVERIFY(linked.text64.startsWith(QLatin1String("NODE-")));

    // The link's notice has the same command code and would otherwise satisfy the next wait.
    f.seen.clear();
    // Uses the id from the link's answer, so success here also proves that the id was usable.
    c->ModifyNVDecoder(2, nullptr, linked.text64, QStringLiteral("30"), m_tag, 0);
    SeenNotice unlinked;
    QVERIFY(f.waitNotice(LM_DECODER_MODIFY_NODE, &unlinked));
    QCOMPARE(unlinked.result, 1);
    QCOMPARE(unlinked.subKind, 2);
    // No block was sent with the unlink, so none may come back for the requester to free.
    QVERIFY(!unlinked.hadData);
}

TAVREX_TEST_MAIN(tst_CCommonDecoder)
#include "tst_ccommondecoder.moc"
