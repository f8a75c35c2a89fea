/*
 * Checks the helpers that lay out the core's fixed-size records and keys: clearing and copying a
 * Kavo_Proto_t, moving text in and out of its fields, filling a RecordAttribute, packing channel
 * keys and eliding text. Each test builds its own input and shares nothing with the others. Tests
 * with a _data partner run once per row of it. Most expected values are byte counts or offsets, so
 * a change of layout or encoding shows up here first.
 */
#include "ChannelKey.h"
#include "CoreText.h"
#include "Kavo_Proto_t.h"
#include "RecentTexts.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextCodec>
#include <QtTest>

#include <cstring>

class tst_CoreRecords : public QObject
{
    Q_OBJECT
private slots:
    void clearLeavesOnlyTheGap();
    void copySkipsTheGap();
    void unterminatedTextIsReadToTheFieldEnd();
    void emptyFieldIsAnEmptyText();
    void writtenTextIsCutOnCharacterBoundaries_data();
    void writtenTextIsCutOnCharacterBoundaries();
    void gbkTextIsCutOnCharacterBoundaries();
    void recordAttributeForSpan();
    void channelKeyRoundTrip_data();
    void channelKeyRoundTrip();
    void channelKeyRefusesWhatWouldAlias_data();
    void channelKeyRefusesWhatWouldAlias();
    void elideAtExactWidth();
};

void tst_CoreRecords::clearLeavesOnlyTheGap()
{
    Kavo_Proto_t rec;
    // The non-zero fill makes a byte that ClearKavoProto skips visible: it still reads 0xCC, which
    // is right in the gap and wrong elsewhere.
    std::memset(&rec, 0xCC, sizeof rec);
    ClearKavoProto(rec);
    const auto *bytes = reinterpret_cast<const unsigned char *>(&rec);
    const size_t gap = offsetof(Kavo_Proto_t, nAlignGap);
    for (size_t i = 0; i < sizeof rec; ++i) {
        const bool inGap = i >= gap && i < gap + 4;
        QVERIFY2(bytes[i] == (inGap ? 0xCC : 0), qPrintable(QString("byte %1").arg(i)));
    }
}

void tst_CoreRecords::copySkipsTheGap()
{
    Kavo_Proto_t src;
    ClearKavoProto(src);
    src.nCode = 804;
    src.nArg0 = 1;
    src.nArg1 = 2;
    src.nArg2 = 3;
    // The pointers need only be distinct and non-null. The memcmp below compares their values, so
    // the copy has to be shallow.
    src.pBuffer = &src;
    src.pAlarmInfo = &src.nArg1;
    src.nArg3 = 4;
    src.nArg4 = 5;
    src.nArg5 = 6;
    // Source and target hold different gap values, so a plain copy of the whole record would turn
    // 0x1111 into 0x7777.
    src.nAlignGap = 0x7777;
    src.llArg = -1234567890123LL;
    src.nArg6 = 7;
    src.nArg7 = 8;
    // The fields are full to the last byte with no NUL, so a copy that works like strcpy or stops
    // one byte short fails the comparison.
    std::memset(src.szText1, 'a', sizeof src.szText1);
    std::memset(src.szText2, 'b', sizeof src.szText2);
    std::memset(src.szData, 'c', sizeof src.szData);

    Kavo_Proto_t dst;
    ClearKavoProto(dst);
    dst.nAlignGap = 0x1111;
    CopyKavoProto(dst, src);

    QCOMPARE(dst.nAlignGap, 0x1111);
    // Evens out the one part that may differ, so that memcmp can cover the rest of the record in
    // one go.
    dst.nAlignGap = src.nAlignGap;
    QCOMPARE(std::memcmp(&dst, &src, sizeof src), 0);
}

// A text that fills its whole field has no NUL: the reader must stop at the
// field's end and not run into the next field.
void tst_CoreRecords::unterminatedTextIsReadToTheFieldEnd()
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    std::memset(rec.szText1, 'A', sizeof rec.szText1);
    std::memset(rec.szText2, 'B', 10);
    QCOMPARE(readFieldText(rec.szText1), QString(256, QLatin1Char('A')));

    // The length of 5 takes the bytes behind the NUL along. Neither they nor the B's left from
    // above may appear in the text.
    std::memcpy(rec.szText2, "12\0zz", 5);
    QCOMPARE(readFieldText(rec.szText2), QStringLiteral("12"));
}

// An empty field reads as an empty text, never a null one, whichever way it
// is read; only a missing field is null.
void tst_CoreRecords::emptyFieldIsAnEmptyText()
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    RecentTexts texts;
    const QString reads[] = {readFieldText(rec.szText1), readFieldBytes(rec.szText1, 0), texts.read(rec.szText1),
                             texts.readBytes(rec.szText1, 0)};
    for (const QString &text : reads) {
        QVERIFY(text.isEmpty());
        QVERIFY(!text.isNull());
    }
    QVERIFY(readFieldBytes(nullptr, 0).isNull());
    // The counted read takes the length it is given and keeps an inner NUL: five characters here,
    // where readFieldText would stop after two.
    QCOMPARE(readFieldBytes("12\0zz", 5), QString::fromUtf8("12\0zz", 5));
}

void tst_CoreRecords::writtenTextIsCutOnCharacterBoundaries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedBytes");
    // A field of 256 bytes keeps one for the NUL, which leaves 255. Two-byte characters fill 127 *
    // 2 = 254, three-byte ones 85 * 3 = 255 and four-byte ones 63 * 4 = 252, since one more would
    // not fit whole.
    QTest::newRow("ascii fits") << QString(255, QLatin1Char('x')) << 255;
    QTest::newRow("ascii too long") << QString(300, QLatin1Char('x')) << 255;
    QTest::newRow("two-byte chars") << QString(200, QChar(0x00E9)) << 254;
    QTest::newRow("three-byte chars") << QString(100, QChar(0x4E2D)) << 255;
    QTest::newRow("four-byte chars") << QString::fromUcs4(std::u32string(100, U'\U0001F600').c_str()) << 252;
}

void tst_CoreRecords::writtenTextIsCutOnCharacterBoundaries()
{
    QFETCH(QString, text);
    QFETCH(int, expectedBytes);
    char field[256];
    // Without zeros in the field, a missing terminator makes qstrnlen count on past the expected
    // length.
    std::memset(field, 0x55, sizeof field);
    writeFieldText(field, text);
    QCOMPARE(int(qstrnlen(field, sizeof field)), expectedBytes);
    const QString back = readFieldText(field);
    // A cut inside a character would decode to a replacement character or to something that is no
    // prefix of the input.
    QVERIFY(text.startsWith(back));
    QVERIFY(!back.contains(QChar::ReplacementCharacter));
}

void tst_CoreRecords::gbkTextIsCutOnCharacterBoundaries()
{
    QVERIFY(QTextCodec::codecForName("GBK"));
    char field[32];
    // 32 bytes leave 31 for text. Fifteen two-byte characters take 30, and the odd byte stays
    // unused.
    qStringToGbk(QString(20, QChar(0x4E2D)), field, sizeof field);
    QCOMPARE(int(qstrlen(field)), 30);
    QCOMPARE(gbkToQString(field), QString(15, QChar(0x4E2D)));

    // The one-byte letter shifts the pairs by one, so 1 + 15 * 2 = 31 fills the field exactly.
    qStringToGbk(QStringLiteral("a") + QString(20, QChar(0x4E2D)), field, sizeof field);
    QCOMPARE(int(qstrlen(field)), 31);
}

void tst_CoreRecords::recordAttributeForSpan()
{
    const RecordAttribute r = RecordAttribute::forSpan(1700000000, 1700003600);
    const auto *b = reinterpret_cast<const unsigned char *>(&r);
    // Reads by offset through memcpy, because the byte layout is under test and not the member
    // names; it also avoids alignment and aliasing trouble.
    auto intAt = [b](int off) { int32_t v; std::memcpy(&v, b + off, 4); return v; };
    auto llAt = [b](int off) { int64_t v; std::memcpy(&v, b + off, 8); return v; };
    QCOMPARE(intAt(0), 2);
    QCOMPARE(intAt(4), 1);
    QCOMPARE(intAt(8), 1);
    QCOMPARE(llAt(16), int64_t(1700000000));
    QCOMPARE(llAt(24), int64_t(1700003600));
    QCOMPARE(intAt(96), 616);
    for (int i = 0; i < 616; ++i) {
        // Bytes 12 to 15, between the third int and the first 64-bit time, are not skipped:
        // padding has to be zero too.
        if (i < 12 || (i >= 16 && i < 32) || (i >= 96 && i < 100))
            continue;
        QVERIFY2(b[i] == 0, qPrintable(QString("byte %1").arg(i)));
    }
}

void tst_CoreRecords::channelKeyRoundTrip_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");
    // A key is device * 10000 + way * 10 + kind, so 12, 3 and 1 give 120000 + 30 + 1.
    QTest::newRow("device 12 way 3 video") << 12 << 3 << 1 << 120031;
    // 70000 + 9990 + 9 = 79999 is the last key before device 8 begins at 80000.
    QTest::newRow("largest way") << 7 << 999 << 9 << 79999;
    QTest::newRow("device only") << 5 << 0 << 4 << 50004;
}

void tst_CoreRecords::channelKeyRoundTrip()
{
    QFETCH(int, dev);
    QFETCH(int, way);
    QFETCH(int, kind);
    QFETCH(int, key);
    QCOMPARE(makeChannelKey(dev, way, kind), key);
    int d = -1, w = -1, k = -1;
    splitChannelKey(key, d, w, k);
    QCOMPARE(d, dev);
    QCOMPARE(w, way);
    QCOMPARE(k, kind);
}

// A way of 1000 or more, a kind of 10 or more or a device id whose key does
// not fit an int would alias another channel's key: no key is made for them.
void tst_CoreRecords::channelKeyRefusesWhatWouldAlias_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("kind");
    // Unchecked, 120000 + 10000 + 1 would give 130001, which reads back as device 13, way 0, kind
    // 1.
    QTest::newRow("way 1000 (device 12's would be device 13's way 0)") << 12 << 1000 << 1;
    QTest::newRow("way 12345") << 1 << 12345 << 1;
    // 10000 + 20 + 10 would be 10030, the key of way 3 with kind 0.
    QTest::newRow("kind 10") << 1 << 2 << 10;
    QTest::newRow("negative way") << 1 << -1 << 1;
    QTest::newRow("negative device") << -4 << 1 << 1;
    // 214749 * 10000 is 2147490000, above the largest 32-bit int, 2147483647.
    QTest::newRow("device past an int") << 214749 << 1 << 1;
}

void tst_CoreRecords::channelKeyRefusesWhatWouldAlias()
{
    QFETCH(int, dev);
    QFETCH(int, way);
    QFETCH(int, kind);
    QCOMPARE(makeChannelKey(dev, way, kind), kInvalidChannelKey);
}

void tst_CoreRecords::elideAtExactWidth()
{
    QFont font;
    const QString text = QStringLiteral("Camera 12 - North gate");
    const int width = QFontMetrics(font).horizontalAdvance(text);
    // The limit is strict: a text exactly as wide as the space is shortened, and one more pixel
    // leaves it whole.
    QVERIFY(elideTextToWidth(font, text, width) != text);
    QCOMPARE(elideTextToWidth(font, text, width + 1), text);
}

TAVREX_TEST_MAIN(tst_CoreRecords)
#include "tst_corerecords.moc"
