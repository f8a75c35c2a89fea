// The decoder blocks' conversions: sources between window lists and window
// records, pixel and decoder coordinates, compact layouts, and the source
// lists of windows.

#include "DecoderBlocks.h"
#include "DeviceDBInfo.h"
#include "TestMain.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The block comes back with its own deleter, so each test's blocks go through wipeAndFree even
// when a failed QCOMPARE returns early. The tests count on a new block starting zeroed: they
// append to it without first setting its count.
template <class T>
std::unique_ptr<T, void (*)(T *)> decoderBlock()
{
    return {DecoderBlocks::newBlock<T>(), [](T *b) { DecoderBlocks::wipeAndFree(b); }};
}

// Clears the whole entry first, so fields not set here are zero. strcpy copies without a bound, so
// address has to fit szAddress together with its terminating zero.
DecoderSourceEntry source(const char *address, int port, int channel, int stream = 1, int dwell = 30)
{
    DecoderSourceEntry e;
    std::memset(static_cast<void *>(&e), 0, sizeof e);
    std::strcpy(e.szAddress, address);
    e.nPort = port;
    e.nChannel = channel;
    e.nStreamType = stream;
    e.nDwellSecs = dwell;
    e.nProtocol = 2;
    std::strcpy(e.szUser, "admin");
    std::strcpy(e.szPassword, "secret");
    return e;
}

// Makes one a bind of exactly one source. It is wiped before e is copied in, so e must not refer
// to a source inside one.
void single(DecoderWndBindInfo &one, int window, const DecoderSourceEntry &e)
{
    std::memset(static_cast<void *>(&one), 0, sizeof one);
    one.nWindowNo = window;
    one.nSourceCount = 1;
    one.sources[0] = e;
}

} // namespace

class tst_DecoderBlocks : public QObject
{
    Q_OBJECT
private slots:
    void sourcesSurviveTheRoundTrip_data();
    void sourcesSurviveTheRoundTrip();
    void textsAreCutToTheirFields();
    void coordinates_data();
    void coordinates();
    void layoutsStayCompact();
    void windowSourceLists();
    void protocols_data();
    void protocols();
};

// A source moved into a window record and back keeps every field; only the
// conversions that send a drop write the main stream.
void tst_DecoderBlocks::sourcesSurviveTheRoundTrip_data()
{
    // Column names and types must match the QFETCH lines of the test, which look the values up by
    // name at run time.
    QTest::addColumn<bool>("keepStream");
    QTest::addColumn<int>("expectedStream");
    QTest::newRow("stream copied") << true << 2;
    QTest::newRow("stream written main") << false << 0;
}

void tst_DecoderBlocks::sourcesSurviveTheRoundTrip()
{
    QFETCH(bool, keepStream);
    QFETCH(int, expectedStream);
    auto bind = decoderBlock<DecoderWndBindInfo>();
    bind->nWindowNo = 3;
    bind->nSourceCount = 2;
    // The two sources differ in address, port, channel and dwell time, so an entry taken from the
    // wrong index shows up. Both use stream 2, which is neither the main stream 0 nor the helper's
    // default 1.
    bind->sources[0] = source("127.0.0.64", 8000, 1, 2, 45);
    bind->sources[1] = source("127.0.0.65", 8001, 7, 2, 20);
    auto sources = decoderBlock<DecoderWindowSources>();
    DecoderBlocks::bindToWindowSources(*bind, *sources, keepStream);
    QCOMPARE(sources->nCount, 2);
    QCOMPARE(sources->sources[1].nChannel, 7);
    QCOMPARE(sources->sources[1].nStreamType, expectedStream);
    QCOMPARE(QByteArray(sources->sources[0].szPassword), QByteArray("secret"));

    auto window = decoderBlock<DecoderWindowRecord>();
    // The record has id 2, and the bind made from it must carry window number 3, one more than the
    // id.
    window->nWindowId = 2;
    window->sources = *sources;
    auto one = decoderBlock<DecoderWndBindInfo>();
    DecoderBlocks::sourceToBind(*window, 0, *one);
    QCOMPARE(one->nWindowNo, 3);
    QCOMPARE(one->nSourceCount, 1);
    const DecoderSourceEntry &back = one->sources[0];
    QCOMPARE(back.nChannel, 1);
    QCOMPARE(back.nStreamType, expectedStream);
    QCOMPARE(back.nDwellSecs, 45);
    QCOMPARE(back.nProtocol, 2);
    QCOMPARE(back.nPort, 8000);
    QCOMPARE(QByteArray(back.szAddress), QByteArray("127.0.0.64"));
    QCOMPARE(QByteArray(back.szUser), QByteArray("admin"));
}

// A list claiming more than 16 sources sends 16; texts from an operator are
// cut to the field, never past it.
void tst_DecoderBlocks::textsAreCutToTheirFields()
{
    auto bind = decoderBlock<DecoderWndBindInfo>();
    // Only the count is set; the entries stay empty, as the limit on the count is all this part
    // checks.
    bind->nSourceCount = 40;
    auto sources = decoderBlock<DecoderWindowSources>();
    DecoderBlocks::bindToWindowSources(*bind, *sources, true);
    QCOMPARE(sources->nCount, 16);

    DeviceDBInfo d;
    d.ip = QStringLiteral("127.0.0.9");
    d.port = 37777;
    d.user = QStringLiteral("a-user-name-longer-than-its-field");
    d.passwd = QStringLiteral("a-password-longer-than-16");
    const DecoderSourceEntry e = DecoderBlocks::sourceOf(d, 3, 1);
    // Fifteen characters remain of the 33 in the user name and the 25 in the password, and the
    // sixteenth byte is the terminating zero.
    QCOMPARE(QByteArray(e.szUser), QByteArray("a-user-name-lon"));
    QCOMPARE(QByteArray(e.szPassword), QByteArray("a-password-long"));
    // No line here sets a dwell time, so 20 seconds is the default a source made from a device
    // gets.
    QCOMPARE(e.nDwellSecs, 20);
    QCOMPARE(e.nStreamType, 0);
    QCOMPARE(e.nChannel, 3);
}

void tst_DecoderBlocks::coordinates_data()
{
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");       // left, top, right, bottom in decoder units
    QTest::addColumn<QRect>("decoder");
    QTest::addColumn<QRect>("back");
    // Builds the rectangle from its corners, both inclusive, so right() and bottom() give back
    // exactly the numbers passed in.
    auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
    // The area spans 8192 units, as both its edges count: 399 * 8192 / 800 is 4085.76, cut to
    // 4085, and 299 * 8192 / 600 is cut to 4082. Going back, 4085 * 800 / 8192 is 398.9, cut to
    // 398, so the far edges lose a pixel.
    QTest::newRow("whole wall") << r(0, 0, 399, 299) << QSize(800, 600) << r(0, 0, 8191, 8191)
                                << r(0, 0, 4085, 4082) << r(0, 0, 398, 298);
    // An area that does not start at 0 shifts the result: 100 * 4096 / 400 is 1024, plus the left
    // edge 4096 gives 5120. The right edge is 2037 + 4096 = 6133.
    QTest::newRow("right half") << r(100, 0, 199, 99) << QSize(400, 200) << r(4096, 0, 8191, 8191)
                                << r(5120, 0, 6133, 4055) << r(100, 0, 198, 98);
    QTest::newRow("whole screen") << r(0, 0, 639, 479) << QSize(640, 480) << r(0, 0, 8191, 8191)
                                  << r(0, 0, 8179, 8174) << r(0, 0, 638, 478);
}

void tst_DecoderBlocks::coordinates()
{
    QFETCH(QRect, pixels);
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(QRect, decoder);
    QFETCH(QRect, back);
    const DecoderRect a{area.left(), area.top(), area.right(), area.bottom()};
    const DecoderRect d = DecoderBlocks::pixelToDecoder(pixels, size, a);
    QCOMPARE(QRect(QPoint(d.left, d.top), QPoint(d.right, d.bottom)), decoder);
    // Converts the computed d rather than the table's value, so the expected pixels include the
    // rounding of both directions.
    QCOMPARE(DecoderBlocks::decoderToPixel(d, size, a), back);
}

// Closing the first of three windows leaves the second and third, in order;
// a full layout takes no more windows.
void tst_DecoderBlocks::layoutsStayCompact()
{
    auto layout = decoderBlock<DecoderScreenLayout>();
    const DecoderRect rect{10, 20, 30, 40};
    for (int id : {1024, 1025, 1026})
        QVERIFY(DecoderBlocks::appendWindow(*layout, id, true, &rect));
    QVERIFY(DecoderBlocks::removeWindow(*layout, 1024));
    QCOMPARE(layout->nWindowCount, 2);
    QCOMPARE(layout->windows[0].nWindowId, 1025);
    QCOMPARE(layout->windows[1].nWindowId, 1026);
    // The coordinates must move down together with the id, not just the id.
    QCOMPARE(layout->windows[1].bottom, 40);
    // The slot freed at the end is cleared, so no stale copy of window 1026 stays behind the
    // count.
    QCOMPARE(layout->windows[2].nWindowId, 0);
    QVERIFY(!DecoderBlocks::removeWindow(*layout, 1024));

    // Only the count is raised, without filling the windows, so the refusal has to come from the
    // count.
    layout->nWindowCount = DecoderScreenLayout::kMaxWindows;
    QVERIFY(!DecoderBlocks::appendWindow(*layout, 2000, true, nullptr));
    QCOMPARE(layout->nWindowCount, DecoderScreenLayout::kMaxWindows);
}

// One channel of one device is bound once; a 17th source is refused; a new
// source takes the first free slot.
void tst_DecoderBlocks::windowSourceLists()
{
    auto list = decoderBlock<DecoderWndBindInfo>();
    auto one = decoderBlock<DecoderWndBindInfo>();
    single(*one, 5, source("127.0.0.64", 8000, 0));
    QVERIFY(DecoderBlocks::addSource(*list, *one));
    QVERIFY(!DecoderBlocks::addSource(*list, *one));
    QCOMPARE(list->nSourceCount, 1);
    QCOMPARE(list->nWindowNo, 5);
    // Same address and channel but another port: this counts as a different device and is
    // accepted.
    single(*one, 5, source("127.0.0.64", 8001, 0));
    QVERIFY(DecoderBlocks::addSource(*list, *one));
    // Two sources are already in the list, so channels 1 to 14 fill slots 2 to 15 and channels 15
    // to 19 are refused. The result is ignored because both outcomes occur in this loop.
    for (int channel = 1; channel < 20; ++channel) {
        single(*one, 5, source("127.0.0.64", 8000, channel));
        DecoderBlocks::addSource(*list, *one);
    }
    QCOMPARE(list->nSourceCount, 16);
    QCOMPARE(list->sources[15].nChannel, 14);
    single(*one, 5, DecoderSourceEntry());
    one->nSourceCount = 0;
    QVERIFY(!DecoderBlocks::addSource(*list, *one));
}

void tst_DecoderBlocks::protocols_data()
{
    QTest::addColumn<int>("manufactory");
    QTest::addColumn<int>("groupDrop");
    QTest::addColumn<int>("single");
    // The two lookups differ for codes they do not support: for code 4 a group drop falls back to
    // 0, the value of the own protocol, while the single lookup answers -1. Code 2 has a value
    // only for the group drop.
    QTest::newRow("own protocol") << 1 << 0 << 0;
    QTest::newRow("DH") << 2 << 1 << -1;
    QTest::newRow("ONVIF") << 6 << 2 << 2;
    QTest::newRow("unknown") << 4 << 0 << -1;
}

void tst_DecoderBlocks::protocols()
{
    QFETCH(int, manufactory);
    QFETCH(int, groupDrop);
    // This local variable hides the helper function single() for the rest of the method.
    QFETCH(int, single);
    QCOMPARE(DecoderBlocks::protocolForGroupDrop(manufactory), groupDrop);
    QCOMPARE(DecoderBlocks::protocolForSingle(manufactory), single);
}

TAVREX_TEST_MAIN(tst_DecoderBlocks)
#include "tst_decoderblocks.moc"
