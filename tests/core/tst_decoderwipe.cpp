// Decoder answers whose blocks name devices with their passwords (a screen's
// windows, a scene plan, one window of a stand-alone decoder's scene): on
// every road the core lets go of such a block, the block is zeroed before
// it goes back to the heap.
//
// The test binary replaces the array allocation operators, so every block
// the core frees passes a look for the password first.

#include "CoreOpsFixture.h"

#include "RequesterTags.h"
#include "TestMain.h"

#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace {

const char kPassword[] = "Pw-7731-decoder";
// Blocks at least this large are decoder blocks; smaller ones are left alone.
constexpr size_t kWatchedSize = 30000;

std::atomic<bool> g_watching{false};
std::atomic<int> g_watchedFrees{0};
std::atomic<int> g_passwordFrees{0};

void look(void *block)
{
    if (!block || !g_watching.load())
        return;
    const size_t size = malloc_usable_size(block);
    if (size < kWatchedSize)
        return;
    ++g_watchedFrees;
    if (memmem(block, size, kPassword, sizeof kPassword - 1))
        ++g_passwordFrees;
}

} // namespace

void *operator new[](std::size_t size)
{
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return std::malloc(size ? size : 1);
}

void operator delete[](void *block) noexcept
{
    look(block);
    std::free(block);
}

void operator delete[](void *block, std::size_t) noexcept
{
    look(block);
    std::free(block);
}

namespace {

// A block of that size with the password at offset.
QByteArray blockWithPassword(int size, int passwordAt, std::initializer_list<std::pair<int, int32_t>> ints = {})
{
    QByteArray block(size, '\0');
    std::memcpy(block.data() + passwordAt, kPassword, sizeof kPassword - 1);
    for (const auto &value : ints)
        std::memcpy(block.data() + value.first, &value.second, sizeof value.second);
    return block;
}

// Offsets in a screen layout: window 0's first source's password.
constexpr int kLayoutPassword = 8 + 28 + 4 + 152;
// In a scene plan the layout starts at 24.
constexpr int kScenePlanLayoutAt = 24;
// In a window's source list: the first source's password.
constexpr int kBindPassword = 8 + 168;

} // namespace

class tst_DecoderWipe : public QObject
{
    Q_OBJECT
private slots:
    void blocksAreZeroedBeforeTheyAreFreed_data();
    void blocksAreZeroedBeforeTheyAreFreed();
};

void tst_DecoderWipe::blocksAreZeroedBeforeTheyAreFreed_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("subKind");
    QTest::addColumn<bool>("requesterGone");
    QTest::addColumn<QByteArray>("block");

    const int layout = LM_SCREEN_PLAY_BLOCK_SIZE;
    QTest::newRow("1015 windows of a screen whose requester is gone")
        << int(LM_DECODER_SCREEN_PLAY) << 2 << true << blockWithPassword(layout, kLayoutPassword, {{4, 1}});
    QTest::newRow("1015 windows of a screen that nobody takes")
        << int(LM_DECODER_SCREEN_PLAY) << 2 << false << blockWithPassword(layout, kLayoutPassword, {{4, 1}});
    QTest::newRow("1015 layout set without windows, sources left behind")
        << int(LM_DECODER_SCREEN_PLAY) << 1 << false << blockWithPassword(layout, kLayoutPassword, {{4, 0}});
    const int scene = LM_SCENE_PLAN_BLOCK_SIZE;
    QTest::newRow("1016 scene plan that holds no scene")
        << int(LM_DECODER_SET_SCENE_PLAN) << 1 << false
        << blockWithPassword(scene, kScenePlanLayoutAt + kLayoutPassword, {{20, 0}});
    QTest::newRow("1016 scene plan whose requester is gone")
        << int(LM_DECODER_SET_SCENE_PLAN) << 2 << true
        << blockWithPassword(scene, kScenePlanLayoutAt + kLayoutPassword, {{20, 1}});
    QTest::newRow("1001 one window of a decoder's scene")
        << int(LM_DECODER_QUERY_SCENE) << 4 << false
        << blockWithPassword(LM_SCENE_SCREEN_BLOCK_SIZE, kBindPassword, {{4, 1}});
}

void tst_DecoderWipe::blocksAreZeroedBeforeTheyAreFreed()
{
    QFETCH(int, code);
    QFETCH(int, subKind);
    QFETCH(bool, requesterGone);
    QFETCH(QByteArray, block);

    CoreOpsFixture f;
    f.start();
    int tag = 0;
    if (requesterGone) {
        auto *requester = new QObject;
        tag = RequesterTags::tagFor(requester);
        delete requester;
    }
    Kavo_Proto_t answer = cleared(code);
    answer.nArg0 = tag;
    answer.nArg2 = subKind;
    putBytes(answer.szText1, "30");
    putBytes(answer.szText2, "VS-1");
    QVERIFY(LogicMdlTest::deliverOnCallingThread(answer, block));

    g_watchedFrees = 0;
    g_passwordFrees = 0;
    g_watching = true;
    f.pumpUntil([&]() { return f.seen.size() > 0 || requesterGone; }, 2000);
    CCommon::instance()->ProcessNotice();
    // The core lets go of every notice it still holds when it goes.
    f.stop();
    g_watching = false;
    RequesterTags::reset();

    QVERIFY2(g_watchedFrees.load() >= 1, "the block was never freed");
    QCOMPARE(g_passwordFrees.load(), 0);
}

TAVREX_TEST_GUILESS_MAIN(tst_DecoderWipe)
#include "tst_decoderwipe.moc"
