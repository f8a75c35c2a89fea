// The check of a TV wall's stored structure against what its master decoder
// reports: every stored virtual screen must be one of the decoder's with the
// same rectangle, and every bound output must lie within its screen.

#include "DecoderVirtualInfo.h"
#include "TvWallSceneCheck.h"
#include "TestMain.h"

#include <QtTest>

#include <cstring>

namespace {

// Writes virtual screens into a raw decoder answer block, builds the stored rows and bindings
// beside it, and runs the scene check over both once per data row. The data method supplies the
// decoder's screens, the wall's rows, the bindings and the two expected results. The test method
// turns the screens into a block and compares the outcome. Rectangles go left, top, right, bottom
// on both sides, so the two descriptions can be read against each other.
struct Output
{
    const char *id;
    int left, top, right, bottom;
};

struct Screen
{
    const char *id;
    int left, top, right, bottom;
    QList<Output> outputs;
};

// Copying the bytes lets the offset be unaligned and stores the value in the machine's own byte
// order. The offset is not checked, so the four bytes must lie inside the block.
void putInt(QByteArray &block, int at, int value)
{
    std::memcpy(block.data() + at, &value, sizeof value);
}

// A virtual-screen answer of the decoder.
QByteArray infoOf(const QList<Screen> &screens)
{
    // Zero filling leaves each field not written below at 0 and each copied name followed by
    // zeros.
    QByteArray block(DecoderVirtualInfo::kSize, '\0');
    putInt(block, DecoderVirtualInfo::kCountAt, screens.size());
    for (int s = 0; s < screens.size(); ++s) {
        const int at = DecoderVirtualInfo::kScreensAt + s * DecoderVirtualInfo::kScreenSize;
        std::strcpy(block.data() + at, screens[s].id);
        const int rect[] = {screens[s].left, screens[s].top, screens[s].right, screens[s].bottom};
        // The four edges lie one int apart, at 176, 180, 184 and 188 from the start of the
        // screen's entry.
        for (int i = 0; i < 4; ++i)
            putInt(block, at + 176 + 4 * i, rect[i]);
        putInt(block, at + 500, screens[s].outputs.size());
        for (int m = 0; m < screens[s].outputs.size(); ++m) {
            const Output &o = screens[s].outputs[m];
            // The offset counts from the start of the block, as the screen's own offset is already
            // in it. The rectangle follows 48 bytes later, so an output name must fit there with
            // its terminator or be overwritten.
            const int mat = at + DecoderVirtualInfo::kMembersAt + m * DecoderVirtualInfo::kMemberSize;
            std::strcpy(block.data() + mat, o.id);
            const int orect[] = {o.left, o.top, o.right, o.bottom};
            for (int i = 0; i < 4; ++i)
                putInt(block, mat + 48 + 4 * i, orect[i]);
        }
    }
    return block;
}

VirtualScreenDBInfo row(const char *id, int left, int top, int right, int bottom)
{
    VirtualScreenDBInfo r;
    std::strcpy(r.screenID, id);
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

// A binding holds names only, so the output's rectangle can come only from the decoder's block.
DecodingDBInfo binding(const char *screen, const char *output)
{
    DecodingDBInfo d;
    std::strcpy(d.screenID, screen);
    std::strcpy(d.decodeid, output);
    return d;
}

// The two screens split the wall without overlap: the left one ends at 4095 and the right one
// starts at 4096. Each output fills its screen exactly.
const Screen kLeft{"VS-1", 0, 0, 4095, 8191, {{"OUT-1", 0, 0, 4095, 8191}}};
const Screen kRight{"VS-2", 4096, 0, 8191, 8191, {{"OUT-2", 4096, 0, 8191, 8191}}};

} // namespace

using Screens = QList<Screen>;
using Rows = QList<VirtualScreenDBInfo>;
using Bindings = QList<DecodingDBInfo>;
// Test columns carry their values in QVariant, which needs these list types known to the meta-type
// system.
Q_DECLARE_METATYPE(Screens)
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Bindings)

class tst_TvWallSceneCheck : public QObject
{
    Q_OBJECT
private slots:
    void compare_data();
    void compare();
};

void tst_TvWallSceneCheck::compare_data()
{
    QTest::addColumn<Screens>("decoder");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Bindings>("bindings");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<int>("sameMonitor");

    const Rows both{row("VS-1", 0, 0, 4095, 8191), row("VS-2", 4096, 0, 8191, 8191)};
    const Bindings bound{binding("VS-1", "OUT-1"), binding("VS-2", "OUT-2")};
    QTest::newRow("wall and decoder agree") << Screens{kLeft, kRight} << both << bound << true << 2;
    // VS-2 is missing from the decoder, so OUT-2 has no screen to lie in and only OUT-1 is
    // counted.
    QTest::newRow("a stored screen the decoder lacks") << Screens{kLeft} << both << bound << false << 1;
    // VS-2 starts at 4000 instead of 4096, so its rectangle differs from the stored one. OUT-2
    // still lies inside it, which is why both outputs count although the wall does not match.
    QTest::newRow("a screen of another size") << Screens{kLeft, {"VS-2", 4000, 0, 8191, 8191, kRight.outputs}} << both
                                             << bound << false << 2;
    // Equal screens are not enough for a match: with nothing bound the result is still false.
    QTest::newRow("no output bound") << Screens{kLeft, kRight} << both << Bindings{} << false << 0;
    QTest::newRow("a bound output the decoder does not place") << Screens{kLeft, kRight} << both
                                                               << Bindings{binding("VS-1", "OUT-7")} << false << 0;
    // The first output lies partly outside its screen: the check ends there,
    // whatever the later bindings say.
    QTest::newRow("an output partly outside its screen")
        << Screens{{"VS-1", 0, 0, 4095, 8191, {{"OUT-1", 0, 0, 5000, 8191}}}, kRight} << both << bound << false << 0;
    // OUT-1 shares all four edges with its screen and OUT-3 touches the top left corner. Both
    // count, so edges are inclusive, and one screen may hold several bound outputs.
    QTest::newRow("outputs on the screen's edges") << Screens{{"VS-1", 0, 0, 4095, 8191,
                                                               {{"OUT-1", 0, 0, 4095, 8191}, {"OUT-3", 0, 0, 10, 10}}}}
                                                   << Rows{row("VS-1", 0, 0, 4095, 8191)}
                                                   << Bindings{binding("VS-1", "OUT-1"), binding("VS-1", "OUT-3")}
                                                   << true << 2;
}

void tst_TvWallSceneCheck::compare()
{
    QFETCH(Screens, decoder);
    QFETCH(Rows, rows);
    QFETCH(Bindings, bindings);
    QFETCH(bool, matches);
    QFETCH(int, sameMonitor);
    // The block stays in a named local because the check receives a bare pointer into it.
    const QByteArray info = infoOf(decoder);
    const TvWallSceneCheck check = TvWallSceneCheck::compare({info.constData()}, rows, bindings);
    QCOMPARE(check.matches(rows.size()), matches);
    QCOMPARE(check.sameMonitor, sameMonitor);
}

TAVREX_TEST_GUILESS_MAIN(tst_TvWallSceneCheck)
#include "tst_tvwallscenecheck.moc"
