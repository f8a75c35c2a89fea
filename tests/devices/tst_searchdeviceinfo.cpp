/*
 * Checks how SearchDeviceInfo turns a raw block of fixed-size search records into a list, how it
 * derives a device kind from the model text, and how it orders addresses. Each check is a data
 * table plus a short function that runs once per row. Blocks are built with searchRecord() and
 * joined or cut to make the edge cases, and the decoded records are flattened to strings so that
 * whole lists can be compared at once.
 */
#include "LogicMdlTestControl.h"
#include "SearchDeviceInfo.h"
#include "TestMain.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

using LogicMdlTest::searchRecord;

QByteArray repeat(char c, int n)
{
    return QByteArray(n, c);
}

QStringList describeFound(const QList<SearchDeviceInfo> &found)
{
    QStringList out;
    for (const SearchDeviceInfo &d : found)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(d.manufacturer).arg(d.ip).arg(d.port).arg(d.model)
                   .arg(d.reverseRegistration).arg(d.serial);
    return out;
}

} // namespace

class tst_SearchDeviceInfo : public QObject
{
    Q_OBJECT
private slots:
    void decodeBlock_data();
    void decodeBlock();
    void kindFromModel_data();
    void kindFromModel();
    void addressOrder_data();
    void addressOrder();
};

// The module's block is read only within itself and each text only within its
// field: a count larger than the block, a short block, or texts that fill
// their field without a terminator must never read past the memory given.
void tst_SearchDeviceInfo::decodeBlock_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");

    const QByteArray cam = searchRecord(1, "127.0.0.9", 8000, "IPC-4", 0, "SN-9");
    const QByteArray nvr = searchRecord(2, "127.0.0.10", 37777, "NVR-8", 1, "SN-10");
    const QStringList both{"1|127.0.0.9|8000|IPC-4|0|SN-9", "2|127.0.0.10|37777|NVR-8|1|SN-10"};

    QTest::newRow("two whole records") << cam + nvr << 2 << both;
    // The number of records read is the smaller of the count and what fits in the block: here 2 of
    // the 5 asked for, in the next row 1 of the 2 present.
    QTest::newRow("count larger than the block reads the whole records only") << cam + nvr << 5 << both;
    QTest::newRow("count smaller than the block reads that many") << cam + nvr << 1 << QStringList(both.mid(0, 1));
    // Only 300 bytes of the second record are there, so it is dropped as a whole and not decoded
    // from what is left.
    QTest::newRow("a block cut inside the second record") << cam + nvr.left(300) << 2 << QStringList(both.mid(0, 1));
    QTest::newRow("a block shorter than one record") << cam.left(619) << 1 << QStringList();
    QTest::newRow("zero count") << cam << 0 << QStringList();
    QTest::newRow("negative count") << cam << -3 << QStringList();
    QTest::newRow("empty block") << QByteArray() << 2 << QStringList();

    // Texts that fill their whole field end at the field's end.
    const QByteArray longModel = repeat('M', 32);
    // The M and S runs are exactly as long as their fields, 32 and 64. The "spill" added to each
    // lies past the field, so it must not show up in the decoded text.
    const QByteArray longSerial = repeat('S', 64);
    QTest::newRow("unterminated model and serial")
        << searchRecord(1, "127.0.0.5", 80, longModel + "spill", 0, longSerial + "spill") << 1
        << QStringList{QStringLiteral("1|127.0.0.5|80|%1|0|%2").arg(QString::fromLatin1(longModel),
                                                                     QString::fromLatin1(longSerial))};
    // The 128 digits leave no room for a terminator; the text is still no valid address, so the
    // record is skipped.
    QTest::newRow("unterminated address is no address") << searchRecord(1, repeat('1', 128), 80, "X") << 1
                                                        << QStringList();
    QTest::newRow("address that is not one") << searchRecord(1, "camera.local", 80, "X") << 1 << QStringList();
    QTest::newRow("empty address") << searchRecord(1, "", 80, "X") << 1 << QStringList();
    // Ports from 1 to 65535 are accepted. The rows take both sides of each limit, and a negative
    // value, which must not wrap round into the range.
    QTest::newRow("port 0") << searchRecord(1, "127.0.0.5", 0, "X") << 1 << QStringList();
    QTest::newRow("port 65536") << searchRecord(1, "127.0.0.5", 65536, "X") << 1 << QStringList();
    QTest::newRow("negative port") << searchRecord(1, "127.0.0.5", -80, "X") << 1 << QStringList();
    QTest::newRow("port 65535") << searchRecord(1, "127.0.0.5", 65535, "X") << 1
                                << QStringList{"1|127.0.0.5|65535|X|0|"};
    // Two records are read but one is listed: the first falls out for its port 0, and the loop
    // goes on to the next.
    QTest::newRow("a skipped record keeps the ones after it")
        << searchRecord(1, "127.0.0.5", 0, "X") + cam << 2 << QStringList(both.mid(0, 1));
}

void tst_SearchDeviceInfo::decodeBlock()
{
    QFETCH(QByteArray, block);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    // A heap copy of exactly the block's size, so a sanitizer sees any overread.
    std::unique_ptr<char[]> exact(new char[size_t(qMax(block.size(), 1))]);
    std::memcpy(exact.get(), block.constData(), size_t(block.size()));
    const QList<SearchDeviceInfo> found = SearchDeviceInfo::decodeBlock(exact.get(), block.size(), count);
    QCOMPARE(describeFound(found), expected);
    // Each record keeps its full raw bytes, whatever the length of its texts.
    for (const SearchDeviceInfo &d : found)
        QCOMPARE(d.raw.size(), SearchDeviceInfo::kRecordSize);
}

void tst_SearchDeviceInfo::kindFromModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");
    QTest::newRow("decoder") << "XDR4410-NVD" << 2;
    QTest::newRow("decoder in lower case") << "qv_nvd_5520" << 2;
    QTest::newRow("face-match box") << "Face-Box-2" << 3;
    // Both words occur in this model, so the result depends on the decoder test coming before the
    // face test: 2, not 3.
    QTest::newRow("decoder wins over face") << "FACE-NVD" << 2;
    QTest::newRow("anything else is an encoder") << "IPC-PTZ-4" << 1;
    QTest::newRow("no model") << "" << 1;
}

void tst_SearchDeviceInfo::kindFromModel()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    // Only the model is set, as the kind is derived from it alone.
    SearchDeviceInfo d;
    d.model = model;
    QCOMPARE(d.deviceKind(), kind);
}

void tst_SearchDeviceInfo::addressOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("less");
    QTest::newRow("by number, not by text") << "127.0.0.9" << "127.0.0.10" << true;
    // The second parts decide, 2 against 10, and the last parts, 1 against 0, are no longer looked
    // at.
    QTest::newRow("the first unequal part decides") << "127.2.0.1" << "127.10.0.0" << true;
    QTest::newRow("greater") << "127.0.0.10" << "127.0.0.9" << false;
    // Equal addresses must give false both ways, or the function could not serve as a sort order.
    QTest::newRow("equal") << "127.0.0.9" << "127.0.0.9" << false;
    // Only the three shared parts are compared; a missing fourth part does not count as smaller.
    QTest::newRow("equal in the parts both have") << "127.0.0" << "127.0.0.1" << false;
}

void tst_SearchDeviceInfo::addressOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, less);
    QCOMPARE(SearchDeviceInfo::addressLess(a, b), less);
}

// These tests use no widgets and no event loop, only values.
TAVREX_TEST_APPLESS_MAIN(tst_SearchDeviceInfo)
#include "tst_searchdeviceinfo.moc"
