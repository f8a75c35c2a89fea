/*
 * Feeds hand-built Kavo_Proto_t records to NoticeConverter and compares the DEVICENOTICE and
 * NoticeActions that come back, with no pump or module running. convert_data supplies a table of
 * records with their expected notices, and convert plays each row; the other tests look at single
 * codes, at counts read from blocks and at blocks shorter than their layout. Ownership is the
 * thread through them: a block belongs to the record until the conversion clears rec.pBuffer, and
 * from then on it is either freed or held by the notice. The tests take a reference with AddRef
 * before converting and give it back with Release at the end, which also ends a block the notice
 * still holds.
 */
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "NoticeConverter.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QtTest>

#include <cstring>

namespace {

// What becomes of the record's block. HandedOn: the notice holds the very same pointer and the
// record's is null. Copy: the notice holds another block and the record keeps its own. Freed: both
// are null. Left: the notice has nothing and the record still points to the block. None checks the
// same as Freed, for rows that send no block.
enum class Attach { None, HandedOn, Copy, Freed, Left };

// The record fields of one row. A row starts from in = {} and sets only what matters to it, so the
// rest stays zero or empty.
struct Input
{
    int code = 0;
    int arg0 = 0, arg1 = 0, arg2 = 0, arg3 = 0, arg4 = 0, arg5 = 0, arg6 = 0;
    qint64 llArg = 0;
    // The default "17" pairs with the default devId in Expect: a row that names neither still
    // checks that the device id comes over from szText1.
    QByteArray text1 = "17", text2, data;
    QByteArray buffer; // empty: no attachment
};

// The notice a row expects. Fields a row does not set are compared too, so a value that lands in
// the wrong field fails the row.
struct Expect
{
    int subKind = 0, result = 0, channel = 0, window = 0, extra60 = 0, count = 0, extra48 = 0;
    QString devId = QStringLiteral("17"), text24, text52, text64, picPath;
    bool emitted = true;
    Attach attach = Attach::None;
    QByteArray dataBytes; // checked for Copy and HandedOn when not empty
};

// Lays the values out as raw int32 in the machine's own byte order and pads with zeros up to size.
// ints({2}, 132) gives 4 bytes of value and 128 zero bytes; a size below the values' own length
// cuts nothing.
QByteArray ints(std::initializer_list<int32_t> values, int size = 0)
{
    QByteArray b(reinterpret_cast<const char *>(values.begin()), int(values.size() * sizeof(int32_t)));
    if (size > b.size())
        b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

// Writes no terminator: the field must have been cleared before, or old bytes follow a shorter
// text. A text longer than the field is cut and fills it to the last byte.
void setField(char *field, int size, const QByteArray &text)
{
    std::memcpy(field, text.constData(), size_t(qMin(size, text.size())));
}

} // namespace

// QTest::addColumn and QFETCH need both types known to the meta-type system. The macro specializes
// a Qt template, so it has to stand at global scope, outside the unnamed namespace, and before the
// first use.
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Expect)

class tst_NoticeConverter : public QObject
{
    Q_OBJECT
private slots:
    void convert_data();
    void convert();
    void faceReportsCountTheirItems();
    void countsAreClampedToTheirBlock_data();
    void countsAreClampedToTheirBlock();
    void blocksAreReadWithinTheirSize_data();
    void blocksAreReadWithinTheirSize();
    void deviceSearchFlags();
    void alarmStatusSignals_data();
    void alarmStatusSignals();
    void alarmPictureDownload();
    void splitWindowCounts_data();
    void splitWindowCounts();
    void transferProgressNamesItsTask_data();
    void transferProgressNamesItsTask();
};

// Some rows deliberately go on from the row before and change one or two fields, for example both
// 1015 rows. When inserting a row between such a pair, start the next one from {} or it inherits
// the wrong values.
void tst_NoticeConverter::convert_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<Expect>("out");

    auto row = [](const char *name, Input in, Expect out) { QTest::newRow(name) << in << out; };
    Input in;
    Expect out;

    // Live video: channels come back 1-based, the window from nArg5.
    in = {}; in.code = 201; in.arg2 = 3; in.arg5 = 12345;
    out = {}; out.subKind = 201; out.result = 1; out.channel = 4; out.window = 12345;
    row("201 live start", in, out);
    in = {}; in.code = 203; in.arg1 = -2; in.arg2 = 0; in.arg5 = 9;
    // For this code the result is nArg1 plus one: -2 comes back as -1, and the default 0 of the
    // other rows as 1. So 1 means success here, while the module itself reports 0.
    out = {}; out.subKind = 203; out.result = -1; out.channel = 1; out.window = 9;
    row("203 failed stop", in, out);
    in = {}; in.code = 208; in.arg2 = 3;
    out = {}; out.subKind = 208; out.result = 1; out.channel = 3;
    row("208 snapshot keeps channel", in, out);
    in = {}; in.code = 218; in.buffer = QByteArray(40, 'x');
    // Even a report that is never emitted has to give up its block, otherwise nobody would free
    // it. The device id stays empty although szText1 holds "17".
    out = {}; out.subKind = 218; out.result = 1; out.devId.clear(); out.emitted = false; out.attach = Attach::Freed;
    row("218 freed, not emitted", in, out);
    in = {}; in.code = 219; in.arg2 = 1; in.arg4 = 77; in.buffer = QByteArray(16, 'r');
    out = {}; out.subKind = 1; out.result = 1; out.window = 77; out.extra60 = 1; out.emitted = false; out.attach = Attach::Freed;
    row("219 zoom freed", in, out);

    // Logins: result stays negative on error, 0 means success.
    in = {}; in.code = 401; in.arg1 = 0; in.arg3 = 5; in.arg4 = 8; in.arg5 = 2; in.llArg = 0x100000007LL;
    in.text1 = "127.0.10.5"; in.text2 = "SN-1"; in.data = "42";
    // The device id is taken from szData and szText2 goes to strText24; the address in szText1
    // must not end up as the id.
    out = {}; out.subKind = 401; out.result = 1; out.devId = "42"; out.text24 = "SN-1"; out.channel = 8; out.extra60 = 2;
    row("401 success", in, out);
    in.arg1 = -9998;
    // An error code passes unchanged, unlike in row 203: adding one would turn -9998 into -9997.
    out.result = -9998;
    row("401 wrong password", in, out);
    in = {}; in.code = 403; in.text1 = ""; in.text2 = "42";
    out = {}; out.subKind = 403; out.result = 1; out.devId = "42";
    row("403 device id from second text", in, out);
    in = {}; in.code = 408; in.arg2 = 3; in.arg4 = 4;
    // szText1 still holds "17" here, but this code leaves the device id empty.
    out = {}; out.subKind = 0; out.result = 1; out.window = 3; out.extra60 = 4; out.devId.clear();
    row("408", in, out);

    // Playback and downloads.
    RecordAttribute seg = RecordAttribute::forSpan(100, 200);
    QByteArray segs = QByteArray(reinterpret_cast<const char *>(&seg), sizeof seg).repeated(2);
    in = {}; in.code = 501; in.arg2 = 2; in.arg6 = 2; in.buffer = segs;
    // nSubKind is 1010 although nKind stays 501. The notice gets a copy of the segments, so the
    // record's block remains the caller's to free.
    out = {}; out.subKind = 1010; out.result = 1; out.channel = 2; out.count = 2; out.attach = Attach::Copy; out.dataBytes = segs;
    row("501 copies its segments", in, out);
    in.arg6 = 0;
    // With a count of 0 the same block is not looked at: it stays in the record and the notice
    // carries no data.
    out.count = 0; out.attach = Attach::Left; out.dataBytes.clear();
    row("501 without items ignores the buffer", in, out);
    in = {}; in.code = 503; in.arg2 = 1; in.arg4 = 55;
    out = {}; out.subKind = 503; out.result = 1; out.channel = 1; out.window = 55;
    row("503", in, out);
    in = {}; in.code = 510; in.arg2 = 1; in.text2 = "/d/a.dav"; in.data = QByteArray(reinterpret_cast<const char *>(&seg), sizeof seg);
    // There is no pBuffer in this row: the segment sits in szData itself, so the notice needs a
    // block of its own. Copy holds because pData is set while the original is null.
    out = {}; out.subKind = 510; out.result = 1; out.channel = 1; out.text64 = "/d/a.dav"; out.attach = Attach::Copy; out.dataBytes = in.data;
    row("510 copies the segment of szData", in, out);
    RecordAttribute prog;
    // nArg4 is a 32-bit value and the start time a 64-bit one, so -5 has to arrive as -5 and not
    // as 4294967291.
    prog.llStartTime = -5;
    prog.llEndTime = 2000000000;
    in = {}; in.code = 512; in.arg1 = 40; in.arg2 = 0; in.arg4 = -5; in.arg5 = 2000000000; in.text2 = "/d/b.dav";
    // nArg1 shows up twice: 40 unchanged in nExtra60, and 41 in nResult, which is nArg1 plus one.
    out = {}; out.subKind = 512; out.result = 41; out.extra60 = 40; out.text64 = "/d/b.dav"; out.attach = Attach::Copy;
    out.dataBytes = QByteArray(reinterpret_cast<const char *>(&prog), sizeof prog);
    row("512 progress builds a sign-extended span", in, out);
    in = {}; in.code = 515; in.arg2 = 1; in.arg4 = 8; in.arg5 = 9; in.buffer = QByteArray(16, 'z');
    out = {}; out.subKind = 1; out.result = 1; out.window = 8; out.extra60 = 9; out.attach = Attach::Freed;
    row("515 zoom freed and emitted", in, out);
    in = {}; in.code = 516; in.arg4 = 8; in.data = "end";
    out = {}; out.subKind = 516; out.result = 1; out.window = 8; out.text64 = "end"; out.devId.clear();
    row("516", in, out);

    // PTZ and talk.
    in = {}; in.code = 601; in.arg2 = 2; in.arg4 = 3; in.arg5 = 4;
    out = {}; out.subKind = 601; out.result = 1; out.channel = 2; out.window = 3; out.extra60 = 4;
    row("601", in, out);
    in = {}; in.code = 604; in.arg4 = 6;
    // The channel comes from nArg4 here and is not shifted: 6 stays 6.
    out = {}; out.subKind = 604; out.result = 1; out.channel = 6; out.emitted = false;
    row("604 not emitted", in, out);
    in = {}; in.code = 701; in.arg2 = 0;
    out = {}; out.subKind = 701; out.result = 1; out.channel = 1;
    row("701", in, out);
    in = {}; in.code = 809; in.arg2 = 0; in.arg4 = 3;
    out = {}; out.subKind = 809; out.result = 1; out.channel = 1; out.window = 3; out.emitted = false;
    row("809 not emitted", in, out);

    // Face-family reports.
    in = {}; in.code = 908; in.arg2 = 2; in.arg4 = 77; in.text2 = "2026-01-01 10:00:00"; in.data = "/p.jpg";
    // nArg4 is turned into decimal text, 77 becoming "77" in strText64.
    out = {}; out.subKind = 908; out.result = 1; out.channel = 2; out.text64 = "77"; out.text52 = "2026-01-01 10:00:00"; out.picPath = "/p.jpg";
    row("908", in, out);
    in = {}; in.code = 916; in.arg2 = 3; in.arg4 = 4; in.arg5 = 5; in.llArg = 0x200000006LL; in.text2 = "t";
    // Only the low 32 bits of llArg reach nExtra60: 0x200000006 gives 6.
    out = {}; out.subKind = 916; out.result = 1; out.extra48 = 3; out.window = 5; out.extra60 = 6; out.text64 = "4"; out.text24 = "t";
    row("916", in, out);
    in = {}; in.code = 920; in.arg2 = 1; in.arg4 = 2; in.arg5 = 3; in.llArg = 9876543210LL;
    // The id is llArg in full. It is larger than 32 bits can hold; cut to them, 9876543210 would
    // read 1286608618.
    out = {}; out.subKind = 920; out.result = 1; out.count = 1; out.window = 2; out.extra60 = 3; out.devId = "9876543210";
    row("920 64-bit id", in, out);
    in = {}; in.code = 922; in.arg1 = 0; in.arg4 = 5; in.arg5 = 10;
    // nResult is nArg1 as it stands, so a progress report with 0 keeps 0 where most rows above
    // turn it into 1.
    out = {}; out.subKind = 922; out.result = 0; out.window = 5; out.extra60 = 10;
    row("922 progress keeps result 0", in, out);

    // Decoders.
    in = {}; in.code = 1001; in.arg2 = 3; in.buffer = ints({5});
    // The block's first int is a split code, which is translated to its window count: 5 gives 8,
    // as in splitWindowCounts_data. The block is only read, so it stays with the record.
    out = {}; out.subKind = 0; out.result = 1; out.window = 3; out.extra60 = 8; out.attach = Attach::Left;
    row("1001 split 5 has 8 windows", in, out);
    in.buffer = ints({14});
    out.extra60 = 0;
    row("1001 unknown split code", in, out);
    in = {}; in.code = 1001; in.arg2 = 4; in.buffer = ints({1, 2, 3}, LM_SCENE_SCREEN_BLOCK_SIZE);
    // With nArg2 at 4 the same code carries a whole screen block instead of a split code, and the
    // notice gets a copy of it.
    out = {}; out.subKind = 0; out.result = 1; out.window = 4; out.attach = Attach::Copy;
    out.dataBytes = ints({1, 2, 3}, LM_SCENE_SCREEN_BLOCK_SIZE);
    row("1001 screen block copied", in, out);
    in = {}; in.code = 1001; in.arg2 = 4;
    // Without a block the receiver still gets one of full size, all zeros, so it can read its
    // layout without asking first. out is carried over from the row above, except for the bytes.
    out.dataBytes = QByteArray(LM_SCENE_SCREEN_BLOCK_SIZE, '\0');
    row("1001 screen without block is zero-filled", in, out);
    in = {}; in.code = 1002; in.arg4 = 2; in.buffer = ints({2}, 132);
    out = {}; out.subKind = 0; out.result = 1; out.window = 2; out.attach = Attach::Freed;
    row("1002 carries the decoder id", in, out);
    in = {}; in.code = 1003; in.arg2 = 5; in.buffer = QByteArray(LM_WINDOW_BIND_BLOCK_SIZE, 'd');
    out = {}; out.subKind = 0; out.result = 1; out.extra48 = 5; out.attach = Attach::Freed;
    row("1003 play frees its block", in, out);
    in = {}; in.code = 1003; in.arg2 = 6; in.buffer = QByteArray(LM_POLLING_PLAN_BLOCK_SIZE, 'p');
    out = {}; out.subKind = 0; out.result = 1; out.extra48 = 6; out.attach = Attach::Freed;
    row("1003 polling frees its block", in, out);
    in = {}; in.code = 1004; in.arg2 = 3; in.buffer = QByteArray(30, 'n');
    out = {}; out.subKind = 1004; out.result = 1; out.count = 3; out.attach = Attach::HandedOn;
    row("1004 nodes handed on", in, out);
    in = {}; in.code = 1007; in.arg4 = 6; in.text2 = "pos";
    out = {}; out.subKind = 6; out.result = 1; out.text64 = "pos";
    row("1007", in, out);
    in = {}; in.code = 1012; in.arg2 = 1; in.arg4 = 2; in.arg5 = 3; in.text2 = "w"; in.buffer = QByteArray(8, 'w');
    out = {}; out.subKind = 1; out.result = 1; out.window = 3; out.extra60 = 2; out.text64 = "w"; out.attach = Attach::HandedOn;
    row("1012", in, out);
    in = {}; in.code = 1015; in.arg2 = 1; in.buffer = ints({9, 0}, LM_SCREEN_PLAY_BLOCK_SIZE);
    // The second int decides. With 0 there the block is of no use to a receiver and is freed; the
    // next row puts 4 in the same place and the block is handed on.
    out = {}; out.subKind = 1; out.result = 1; out.attach = Attach::Freed;
    row("1015 empty screen result freed", in, out);
    in.buffer = ints({9, 4}, LM_SCREEN_PLAY_BLOCK_SIZE);
    out.attach = Attach::HandedOn;
    row("1015 screen result handed on", in, out);
    in = {}; in.code = 1016; in.arg2 = 1; in.buffer = ints({0, 0, 0, 0, 0, 0}, LM_SCENE_PLAN_BLOCK_SIZE);
    // For kind 1 a block whose leading ints are all zero is freed. The next row sends the same
    // bytes as kind 2, and there the block is handed on without regard to them.
    out = {}; out.subKind = 1; out.result = 1; out.attach = Attach::Freed;
    row("1016 plan without result freed", in, out);
    in.arg2 = 2;
    out.subKind = 2; out.attach = Attach::HandedOn;
    row("1016 other kind handed on", in, out);

    // Codes without a row: nothing emitted.
    in = {}; in.code = 413;
    // The device id is expected even though nothing is emitted: it keeps the default "17".
    out = {}; out.result = 1; out.emitted = false;
    row("413 no reply read", in, out);
    in = {}; in.code = 4242;
    out = {}; out.result = 1; out.emitted = false;
    row("unknown code", in, out);
}

// Builds the record from the row, converts it, then checks the fields first and the fate of the
// block after them.
void tst_NoticeConverter::convert()
{
    QFETCH(Input, in);
    QFETCH(Expect, out);

    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = in.code;
    rec.nArg0 = in.arg0;
    rec.nArg1 = in.arg1;
    rec.nArg2 = in.arg2;
    rec.nArg3 = in.arg3;
    rec.nArg4 = in.arg4;
    rec.nArg5 = in.arg5;
    rec.nArg6 = in.arg6;
    rec.llArg = in.llArg;
    setField(rec.szText1, sizeof rec.szText1, in.text1);
    setField(rec.szText2, sizeof rec.szText2, in.text2);
    setField(rec.szData, sizeof rec.szData, in.data);
    // Stays null when the row sends no block, which lets the Copy and Left checks below compare
    // against it in either case.
    void *original = nullptr;
    if (!in.buffer.isEmpty()) {
        original = AllocKavoBlock(size_t(in.buffer.size()));
        std::memcpy(original, in.buffer.constData(), size_t(in.buffer.size()));
        rec.pBuffer = original;
    }

    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    // This overload is given no block size, so in.buffer's length does not limit a count: the 1004
    // row keeps its 3 nodes with 30 bytes.
    const NoticeActions act = NoticeConverter::convert(rec, *notice);

    QCOMPARE(act.emitNotice, out.emitted);
    // The unknown code 4242 is left out of this check; for the other codes nKind must be set even
    // when nothing is emitted, as for 413.
    if (out.emitted || in.code < 4000)
        QCOMPARE(notice->nKind, in.code);
    QCOMPARE(notice->nSubKind, out.subKind);
    QCOMPARE(notice->nResult, out.result);
    QCOMPARE(notice->nChannel, out.channel);
    QCOMPARE(notice->nWindow, out.window);
    QCOMPARE(notice->nExtra60, out.extra60);
    QCOMPARE(notice->nExtra48, out.extra48);
    QCOMPARE(notice->nCount, out.count);
    QCOMPARE(notice->strDevId, out.devId);
    QCOMPARE(notice->strText24, out.text24);
    QCOMPARE(notice->strText52, out.text52);
    QCOMPARE(notice->strText64, out.text64);
    QCOMPARE(notice->strPicPath, out.picPath);
    if (in.code == 401) {
        // llArg was 0x100000007, of which the low 32 bits are kept. The two fields after it both
        // take nArg3, the only 5 in that record.
        QCOMPARE(notice->nExtra28, 7);
        QCOMPARE(notice->nPicLen, 5);
        QCOMPARE(notice->nParam3, 5);
    }

    switch (out.attach) {
    case Attach::None:
        QVERIFY(!notice->pData);
        QVERIFY(!rec.pBuffer);
        break;
    case Attach::HandedOn:
        QVERIFY(notice->pData == original);
        QVERIFY(!rec.pBuffer);
        break;
    case Attach::Copy:
        QVERIFY(notice->pData);
        QVERIFY(notice->pData != original);
        QCOMPARE(rec.pBuffer, original);
        break;
    case Attach::Freed:
        QVERIFY(!notice->pData);
        QVERIFY(!rec.pBuffer);
        break;
    case Attach::Left:
        QVERIFY(!notice->pData);
        QCOMPARE(rec.pBuffer, original);
        break;
    }
    // Compares as many bytes as the row lists, so the row must not list more than the block in the
    // notice holds.
    if (!out.dataBytes.isEmpty()) {
        QVERIFY(notice->pData);
        QCOMPARE(QByteArray(static_cast<const char *>(notice->pData), out.dataBytes.size()), out.dataBytes);
    }

    // Whatever the record still holds is the caller's to free, as the pump
    // does; the notice frees its own block.
    FreeKavoBlock(rec.pBuffer);
    // Comes last because the checks above read pData. A block handed on is not freed twice, as the
    // conversion has set rec.pBuffer to null.
    notice->Release();
}

// The face-report blocks are handed on with a counter raised in each item.
void tst_NoticeConverter::faceReportsCountTheirItems()
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_NOTICE_915;
    rec.nArg2 = 2;
    rec.nArg4 = 12;
    // Two items, as nArg2 says. Each has its int32 counter 388 bytes after its own start, so the
    // second one lies at LM_FACE_REPORT_ITEM_SIZE + 388.
    char *block = static_cast<char *>(AllocKavoBlock(2 * LM_FACE_REPORT_ITEM_SIZE));
    int32_t v = 41;
    std::memcpy(block + 388, &v, 4);
    // A negative counter is raised like any other: -1 becomes 0, while 41 becomes 42.
    v = -1;
    std::memcpy(block + LM_FACE_REPORT_ITEM_SIZE + 388, &v, 4);
    rec.pBuffer = block;

    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    const NoticeActions act = NoticeConverter::convert(rec, *notice);
    QVERIFY(act.emitNotice);
    QCOMPARE(notice->strText64, QStringLiteral("12"));
    // The same pointer: the counters are raised in place, before the receivers see the block, and
    // not in a copy.
    QCOMPARE(notice->pData, static_cast<void *>(block));
    std::memcpy(&v, block + 388, 4);
    QCOMPARE(v, 42);
    std::memcpy(&v, block + LM_FACE_REPORT_ITEM_SIZE + 388, 4);
    QCOMPARE(v, 0);
    notice->Release();
}

// A count read from a block never reaches past the block: the 1010 screen
// count and the face-report item counts, which the pump even writes into.
// Before, a large count read and wrote beyond the block (the sanitizer build
// catches that).
void tst_NoticeConverter::countsAreClampedToTheirBlock_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("used");
    // A matrix block has its count at offset 256 and its entries from 260 on. The integer division
    // drops a partial entry at the end, so this is the largest count that fits whole.
    const int screens = int((KavoHandedBlockSize(LM_DECODER_SET_VIRTUAL_MATRIX) - 260) / LM_VIRTUAL_MATRIX_ENTRY_SIZE);
    QTest::newRow("1010 two screens") << int(LM_DECODER_SET_VIRTUAL_MATRIX) << 2 << 2;
    QTest::newRow("1010 a full block") << int(LM_DECODER_SET_VIRTUAL_MATRIX) << screens << screens;
    QTest::newRow("1010 beyond the block") << int(LM_DECODER_SET_VIRTUAL_MATRIX) << 100000 << screens;
    // A negative count becomes 0 instead of a huge unsigned one.
    QTest::newRow("1010 negative") << int(LM_DECODER_SET_VIRTUAL_MATRIX) << -3 << 0;
    QTest::newRow("915 fits") << int(LM_NOTICE_915) << 3 << 3;
    QTest::newRow("915 beyond the block") << int(LM_NOTICE_915) << 5000 << int(LM_FACE_REPORT_MAX_ITEMS);
    // One more than the limit, to catch a comparison that is off by one.
    QTest::newRow("917 beyond the block") << int(LM_NOTICE_917) << LM_FACE_REPORT_MAX_ITEMS + 1
                                          << int(LM_FACE_REPORT_MAX_ITEMS);
}

void tst_NoticeConverter::countsAreClampedToTheirBlock()
{
    QFETCH(int, code);
    QFETCH(int, count);
    QFETCH(int, used);
    const size_t bytes = KavoHandedBlockSize(code);
    QVERIFY(bytes > 0);
    char *block = static_cast<char *>(AllocKavoBlock(bytes));
    QVERIFY(block);

    // The matrix code is checked through the two functions that read the block; the face reports
    // below go through the whole conversion.
    if (code == LM_DECODER_SET_VIRTUAL_MATRIX) {
        std::memcpy(block + 256, &count, 4);
        // With no entry in use, used - 1 would wrap to a huge offset as size_t. The five bytes of
        // "Last" include its NUL, and they go into the last entry that counts, which proves that
        // this entry can still be read.
        if (used > 0)
            std::memcpy(block + 260 + size_t(used - 1) * LM_VIRTUAL_MATRIX_ENTRY_SIZE, "Last", 5);
        QCOMPARE(NoticeConverter::virtualScreenCount(block, QStringLiteral("501")), used);
        if (used > 0)
            QCOMPARE(NoticeConverter::virtualScreenName(block, used - 1), QStringLiteral("Last"));
        // The two calls above only read, so the block is still the test's own.
        FreeKavoBlock(block);
        return;
    }

    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    rec.nArg2 = count;
    rec.pBuffer = block;
    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    NoticeConverter::convert(rec, *notice);
    QCOMPARE(notice->nCount, used);
    QCOMPARE(notice->pData, static_cast<void *>(block));
    // The test relies on the block starting out zeroed: the counter of the last item within the
    // limit goes from 0 to 1. That shows the cut count still includes this item.
    int32_t last = 0;
    std::memcpy(&last, block + size_t(used - 1) * LM_FACE_REPORT_ITEM_SIZE + 388, 4);
    QCOMPARE(last, 1);
    notice->Release();
}

// The conversion reads, writes and wipes a block only within the size it is
// given (the module's documented size in the pump): a count beyond the block
// is cut to it, a value past its end is not read, and a block shorter than
// the layout its receivers read is not handed on. The sanitizer build finds
// any byte touched beyond the block.
void tst_NoticeConverter::blocksAreReadWithinTheirSize_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("arg2");
    QTest::addColumn<int>("count");       // nArg4 of 414, nArg6 of 501, nArg2 of 915/1004
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("nCount");
    QTest::addColumn<bool>("handedOn");
    // 100 bytes end before the counter at offset 388, so nothing can be raised, yet the block is
    // still handed on.
    QTest::newRow("914 shorter than its counter") << int(LM_NOTICE_914) << 0 << 0 << 100 << 0 << true;
    QTest::newRow("915 items past the block") << int(LM_NOTICE_915) << 40 << 40 << 2 * 720 << 2 << true;
    // 1870 bytes hold three records of 620; the 10 bytes left over make no fourth, so 9 becomes 3.
    QTest::newRow("414 records past the block") << int(LM_DEVICE_SEARCH) << 0 << 9 << 3 * 620 + 10 << 3 << true;
    // handedOn is not looked at for this code: the notice gets a copy of its segments, so only the
    // count is compared.
    QTest::newRow("501 items past the block") << int(LM_RECORD_SEARCH) << 0 << 40 << 616 << 1 << false;
    QTest::newRow("1004 nodes past the block") << int(LM_DECODER_GET_NODES) << 7 << 7 << 800 << 2 << true;
    // Two bytes are less than the int32 of a split code, so no code is read and the window count
    // is 0.
    QTest::newRow("1001 split code cut") << int(LM_DECODER_QUERY_SCENE) << 3 << 0 << 2 << 0 << false;
    QTest::newRow("1001 short screen") << int(LM_DECODER_QUERY_SCENE) << 4 << 0 << 500 << 0 << false;
    QTest::newRow("1003 short window bind") << int(LM_DECODER_DECODE) << 5 << 0 << 64 << 0 << false;
    QTest::newRow("1003 short polling plan") << int(LM_DECODER_DECODE) << 6 << 0 << 64 << 0 << false;
    QTest::newRow("1005 short link") << int(LM_DECODER_MODIFY_NODE) << 1 << 0 << 40 << 0 << false;
    QTest::newRow("1010 short matrix") << int(LM_DECODER_SET_VIRTUAL_MATRIX) << 0 << 0 << 300 << 0 << false;
    QTest::newRow("1014 short window play") << int(LM_DECODER_WINDOW_PLAY) << 1 << 0 << 200 << 0 << false;
    QTest::newRow("1015 short screen play") << int(LM_DECODER_SCREEN_PLAY) << 1 << 0 << 2 << 0 << false;
    QTest::newRow("1016 short scene plan") << int(LM_DECODER_SET_SCENE_PLAN) << 1 << 0 << 10 << 0 << false;
    // The counterpart to the short plan above: at its full size the block is handed on.
    QTest::newRow("1016 whole scene plan") << int(LM_DECODER_SET_SCENE_PLAN) << 2 << 0 << int(LM_SCENE_PLAN_BLOCK_SIZE)
                                           << 0 << true;
}

void tst_NoticeConverter::blocksAreReadWithinTheirSize()
{
    QFETCH(int, code);
    QFETCH(int, arg2);
    QFETCH(int, count);
    QFETCH(int, bytes);
    QFETCH(int, nCount);
    QFETCH(bool, handedOn);
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    rec.nArg2 = arg2;
    // Each code keeps its count in another field. The 915 and 1004 rows pass theirs through arg2,
    // which is why both columns hold the same number there.
    if (code == LM_DEVICE_SEARCH)
        rec.nArg4 = count;
    if (code == LM_RECORD_SEARCH)
        rec.nArg6 = count;
    char *block = static_cast<char *>(AllocKavoBlock(size_t(bytes)));
    QVERIFY(block);
    // Non-zero everywhere: a zero read past the end would look harmless.
    std::memset(block, 0x11, size_t(bytes));
    rec.pBuffer = block;
    // Has to be asked before the conversion, which may set rec.pBuffer to null. The answer decides
    // at the end who frees the block.
    const bool takes = KavoClientTakesBuffer(rec);
    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    NoticeConverter::convert(rec, size_t(bytes), *notice);
    if (code == LM_DECODER_QUERY_SCENE) {
        QCOMPARE(notice->nExtra60, 0);
        if (arg2 == 4) {
            // The screen is copied as far as the block holds it, zeros after.
            QVERIFY(notice->pData);
            const char *copy = static_cast<const char *>(notice->pData);
            // The last byte of the block was copied and the next one is zero. With 500 bytes,
            // index 499 holds 0x11 and index 500 holds 0.
            QCOMPARE(copy[bytes - 1], char(0x11));
            QCOMPARE(copy[bytes], char(0));
        }
    } else if (code == LM_RECORD_SEARCH) {
        QCOMPARE(notice->nCount, nCount);
    } else {
        QCOMPARE(notice->pData != nullptr, handedOn);
        QCOMPARE(notice->nCount, nCount);
    }
    // nExtra60 is the length in bytes of the records that count: 3 times 620 gives 1860, without
    // the 10 bytes left over.
    if (code == LM_DEVICE_SEARCH)
        QCOMPARE(notice->nExtra60, nCount * 620);
    if (takes)
        QVERIFY(!rec.pBuffer);   // handed on, or freed here
    else
        FreeKavoBlock(rec.pBuffer);
    notice->Release();
}

// The found-device array reaches receivers only on success, and the search
// flag clears either way.
void tst_NoticeConverter::deviceSearchFlags()
{
    for (int result : {0, -3}) {
        Kavo_Proto_t rec;
        ClearKavoProto(rec);
        rec.nCode = LM_DEVICE_SEARCH;
        rec.nArg1 = result;
        rec.nArg4 = 2;
        void *found = AllocKavoBlock(64);
        rec.pBuffer = found;
        auto *notice = new DEVICENOTICE;
        notice->AddRef();
        const NoticeActions act = NoticeConverter::convert(rec, *notice);
        QVERIFY(act.clearSearchFlag);
        QVERIFY(act.emitNotice);
        QVERIFY(notice->strDevId.isEmpty());
        // Null in both rounds. On success the notice took the block over, on failure it was freed,
        // since pData is null then as well.
        QVERIFY(!rec.pBuffer);
        if (result == 0) {
            QCOMPARE(notice->pData, found);
            QVERIFY(act.freeDataAfterEmit);
        } else {
            QVERIFY(!notice->pData);
        }
        notice->Release();
    }
}

void tst_NoticeConverter::alarmStatusSignals_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("raises");
    QTest::newRow("state 0 reports the device down") << 0 << true;
    QTest::newRow("state 1 (device offline)") << 1 << true;
    QTest::newRow("state 2 is silent") << 2 << false;
}

// This is the pump's conversion of an alarm status, in which nArg4 becomes the channel unchanged:
// 3 stays 3.
void tst_NoticeConverter::alarmStatusSignals()
{
    QFETCH(int, state);
    QFETCH(bool, raises);
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_STATUS;
    rec.nArg1 = 22;
    rec.nArg2 = state;
    rec.nArg4 = 3;
    std::memcpy(rec.szText1, "31", 2);
    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    const NoticeActions act = NoticeConverter::convert(rec, *notice);
    QCOMPARE(act.emitDeviceDown, raises);
    QCOMPARE(act.emitNotice, raises);
    // The id is the number read from szText1, and it stays 0 when no signal is raised.
    QCOMPARE(act.deviceDownId, raises ? 31 : 0);
    QCOMPARE(notice->nSubKind, 22);
    QCOMPARE(notice->nResult, state);
    QCOMPARE(notice->nChannel, 3);
    notice->Release();
}

// This report leaves by a signal of its own and not as a notice; a failed download raises neither.
void tst_NoticeConverter::alarmPictureDownload()
{
    for (int result : {0, -1}) {
        Kavo_Proto_t rec;
        ClearKavoProto(rec);
        rec.nCode = LM_ALARM_PIC_DOWNLOAD;
        rec.nArg1 = result;
        std::memcpy(rec.szText1, "8", 1);
        std::memcpy(rec.szText2, "/pic/a.jpg", 10);
        std::memcpy(rec.szData, "idx-1", 5);
        auto *notice = new DEVICENOTICE;
        notice->AddRef();
        const NoticeActions act = NoticeConverter::convert(rec, *notice);
        QVERIFY(!act.emitNotice);
        QCOMPARE(act.emitAlarmPicDownload, result == 0);
        if (result == 0) {
            QCOMPARE(act.picDevId, 8);
            QCOMPARE(act.picIndex, QStringLiteral("idx-1"));
            QCOMPARE(act.picPath, QStringLiteral("/pic/a.jpg"));
        }
        notice->Release();
    }
}

void tst_NoticeConverter::splitWindowCounts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("windows");
    // Pairs of split code and window count. 0 and 14 show that a code without a layout gives 0.
    const int table[][2] = {{0, 0}, {1, 1}, {2, 4}, {3, 6}, {4, 8}, {5, 8}, {6, 9}, {7, 16},
                            {10, 16}, {11, 25}, {12, 25}, {13, 36}, {14, 0}};
    for (const auto &r : table)
        QTest::newRow(qPrintable(QString("code %1").arg(r[0]))) << r[0] << r[1];
}

void tst_NoticeConverter::splitWindowCounts()
{
    QFETCH(int, code);
    QFETCH(int, windows);
    QCOMPARE(NoticeConverter::splitWindowCount(code), windows);
}

// A transfer dialog takes only the reports of its own task: every progress
// report keeps the device it came with (the pump sets the handle).
void tst_NoticeConverter::transferProgressNamesItsTask_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("921 export") << 921;
    QTest::newRow("922 import") << 922;
    QTest::newRow("923 batch add") << 923;
}

void tst_NoticeConverter::transferProgressNamesItsTask()
{
    QFETCH(int, code);
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    rec.nArg0 = 7;
    // Three of ten: nArg4 arrives in nWindow and nArg5 in nExtra60, the same for all three codes.
    rec.nArg4 = 3;
    rec.nArg5 = 10;
    setField(rec.szText1, sizeof rec.szText1, "41");
    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    const NoticeActions act = NoticeConverter::convert(rec, *notice);
    QVERIFY(act.emitNotice);
    QCOMPARE(notice->nKind, code);
    QCOMPARE(notice->strDevId, QStringLiteral("41"));
    QCOMPARE(notice->nWindow, 3);
    QCOMPARE(notice->nExtra60, 10);
    notice->Release();
}

// The class has Q_OBJECT in a .cpp file, so the moc output must be included at the end, after the
// class is complete.
TAVREX_TEST_MAIN(tst_NoticeConverter)
#include "tst_noticeconverter.moc"
