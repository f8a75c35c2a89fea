// Guests and face comparison of the stand-in: features from decoded pixels,
// guests kept and removed with 903, 905 answered from them on the module's
// own thread, and scripted failure, delay and silence.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "TestMain.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace LogicMdlTest;

namespace {

// Sent as nArg1 of a comparison and expected back in nArg4 of its answer.
constexpr int kCapturingDevice = 31;

// Builds a repeatable test picture. The seed changes red and green but not blue: pixel (1, 0) is
// (3, 3, 1) for seed 3 and (9, 9, 1) for seed 9.
QImage picture(int seed, int width = 61, int height = 47)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * seed) & 0xff, (y * 7 + seed) & 0xff, (x + y) & 0xff));
    return image;
}

} // namespace

// Qt Test runs the test functions on one object, so the harness, its guests and its received
// answers carry over from test to test. That is why init() removes guests and the tests count
// answers from a starting number.
class tst_LogicMdlVisitors : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void featureFollowsThePixels_data();
    void featureFollowsThePixels();
    void unreadablePicturesGiveNoFeature_data();
    void unreadablePicturesGiveNoFeature();
    void comparisonAnswersFromTheGuests();
    void removedGuestNoLongerMatches();
    void comparisonCanFailDelayOrStaySilent();

private:
    QByteArray featureOf(const QImage &image, const QString &format);
    QByteArray featureOfPixels(const QImage &rgb);
    void addGuest(int personId, const QByteArray &feature);
    void removeGuest(int personId);
    void compare(const QByteArray &feature);

    LogicMdlHarness h;
    QTemporaryDir m_dir;
};

void tst_LogicMdlVisitors::init()
{
    // A test may end with a script still set, as the delay test does, so scripts go before the
    // removals below are sent.
    resetScripts();
    // keys() gives a separate list, so guests can disappear while the loop runs.
    for (int id : visitorGuests().keys())
        removeGuest(id);
    // Removals take effect after send() returns; without this wait a test could start with guests
    // of the previous one.
    QTRY_VERIFY(visitorGuests().isEmpty());
    setVisitorExactScore(100);
}

// Takes the file route: saves the picture, then passes only its path, with no pixels and a byte
// count of 0. Returns an empty array if saving or extraction fails.
QByteArray tst_LogicMdlVisitors::featureOf(const QImage &image, const QString &format)
{
    // A new file name per call, so a repeated picture is read from a fresh file.
    static int n = 0;
    const QString path = m_dir.filePath(QStringLiteral("p%1.%2").arg(++n).arg(format));
    if (!image.save(path, format.toLatin1().constData(), 100))
        return {};
    // The reported size counts four-byte values: 512 of them make 2048 bytes.
    QByteArray feature(int(h.mdl()->GetFaceFeatureSize()) * 4, '\0');
    if (h.mdl()->ExtractFaceFeature(path.toUtf8().constData(), nullptr, 0, 0, image.width(), image.height(), 0,
                                    feature.data()) != 1)
        return {};
    return feature;
}

// Takes the pixel route, with no path. The byte count must include row padding: a 61 by 47 picture
// has 47 rows of 184 bytes, 8648 in total, not 8601.
QByteArray tst_LogicMdlVisitors::featureOfPixels(const QImage &rgb)
{
    QByteArray feature(int(h.mdl()->GetFaceFeatureSize()) * 4, '\0');
    if (h.mdl()->ExtractFaceFeature(nullptr, rgb.constBits(), 0, 0, rgb.width(), rgb.height(),
                                    int(rgb.sizeInBytes()), feature.data()) != 1)
        return {};
    return feature;
}

// The same command adds a guest with nArg2 = 1 and removes one with 0. A result of 0 does not mean
// the guest is stored yet, so callers poll visitorGuests() before comparing.
void tst_LogicMdlVisitors::addGuest(int personId, const QByteArray &feature)
{
    Kavo_Proto_t c = LogicMdlHarness::command(LM_GUEST_ADD);
    c.nArg1 = personId;
    c.nArg2 = 1;
    c.pBuffer = AllocKavoBlock(size_t(feature.size()));
    std::memcpy(c.pBuffer, feature.constData(), size_t(feature.size()));
    // A failed check leaves only this helper; the calling test runs on, though it is marked as
    // failed.
    QCOMPARE(h.send(c), 0);
}

void tst_LogicMdlVisitors::removeGuest(int personId)
{
    Kavo_Proto_t c = LogicMdlHarness::command(LM_GUEST_ADD);
    c.nArg1 = personId;
    c.nArg2 = 0;
    h.send(c);
}

// The answer arrives later as a record with the same command code. Callers must therefore read the
// number of received answers before calling this, then wait for one more.
void tst_LogicMdlVisitors::compare(const QByteArray &feature)
{
    Kavo_Proto_t c = LogicMdlHarness::command(LM_VISITOR_LEAVE);
    c.nArg1 = kCapturingDevice;
    c.nArg2 = 1;
    c.nArg5 = 1;
    c.pBuffer = AllocKavoBlock(size_t(feature.size()));
    std::memcpy(c.pBuffer, feature.constData(), size_t(feature.size()));
    h.send(c);
}

// The same picture gives the same feature whether it comes as a file of any
// lossless format or as pixels with padded rows; another picture, another one.
void tst_LogicMdlVisitors::featureFollowsThePixels_data()
{
    QTest::addColumn<QString>("format");
    // Only lossless formats fit here, because the features are compared byte for byte with those
    // of the original pixels.
    QTest::newRow("png") << QStringLiteral("png");
    QTest::newRow("bmp") << QStringLiteral("bmp");
}

void tst_LogicMdlVisitors::featureFollowsThePixels()
{
    QFETCH(QString, format);
    const QImage a = picture(3);   // 61 pixels: rows of 183 bytes, padded to 184
    const QByteArray fromFile = featureOf(a, format);
    QVERIFY(!fromFile.isEmpty());
    QCOMPARE(fromFile.size(), 512 * 4);
    QCOMPARE(featureOfPixels(a), fromFile);
    QCOMPARE(featureOf(a, format), fromFile);

    QImage b = a;
    // Changes one pixel, from (90, 143, 50) to (1, 2, 3). Writing to b detaches it from a, which
    // keeps its pixels.
    b.setPixel(30, 20, qRgb(1, 2, 3));
    const QByteArray other = featureOf(b, format);
    QVERIFY(!other.isEmpty());
    QVERIFY(other != fromFile);
}

void tst_LogicMdlVisitors::unreadablePicturesGiveNoFeature_data()
{
    QTest::addColumn<QByteArray>("fileBytes");   // empty: no such file
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("plain text, not a picture");
    // The length is given because the bytes contain a zero, where a plain C string would end after
    // four of the ten.
    QTest::newRow("cut jpeg header") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10);
}

void tst_LogicMdlVisitors::unreadablePicturesGiveNoFeature()
{
    QFETCH(QByteArray, fileBytes);
    const QString path = m_dir.filePath(QStringLiteral("bad.jpg"));
    // The rows share one path, so a file left by another row must go first.
    QFile::remove(path);
    if (!fileBytes.isEmpty()) {
        // The file is closed at the end of this block, so its bytes are written out before
        // extraction reads them.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fileBytes);
    }
    QByteArray feature(512 * 4, '\x5a');
    QVERIFY(h.mdl()->ExtractFaceFeature(path.toUtf8().constData(), nullptr, 0, 0, 0, 0, 0, feature.data()) != 1);
    // Pixels fewer than the size they claim are refused, not read past.
    const QImage rgb = picture(5, 16, 16);
    // Rows of 48 bytes need no padding, so the picture is exactly 768 bytes and the call claims
    // 767.
    QVERIFY(h.mdl()->ExtractFaceFeature(nullptr, rgb.constBits(), 0, 0, 16, 16, 16 * 16 * 3 - 1,
                                        feature.data()) != 1);
}

void tst_LogicMdlVisitors::comparisonAnswersFromTheGuests()
{
    const QByteArray alice = featureOfPixels(picture(3));
    const QByteArray bob = featureOfPixels(picture(9));
    addGuest(7, alice);
    addGuest(8, bob);
    QTRY_COMPARE(visitorGuests().size(), 2);
    QCOMPARE(visitorGuests().value(7), alice);
    // Differs from the 100 set in init(), so the 90 in the answer must come from this setting.
    setVisitorExactScore(90);

    const int before = h.received(LM_VISITOR_LEAVE).size();
    compare(bob);
    QVERIFY(h.waitFor(LM_VISITOR_LEAVE, before + 1));
    const LogicMdlHarness::Received r = h.last(LM_VISITOR_LEAVE);
    // The answer must come from another thread and not from within send().
    QVERIFY(r.thread != std::this_thread::get_id());
    QVERIFY(!r.insideSend);
    QCOMPARE(r.record.nArg1, 0);
    QCOMPARE(r.record.nArg4, kCapturingDevice);
    QCOMPARE(r.record.nArg2, 1);          // alice's face shares nothing with bob's
    QCOMPARE(r.record.nArg3, 512);
    // One match is a head of four 32-bit integers, 16 bytes, followed by the guest's 2048-byte
    // feature.
    QCOMPARE(r.buffer.size(), 16 + 512 * 4);
    int32_t item[4];
    std::memcpy(item, r.buffer.constData(), sizeof item);
    // The head starts with the person ID and the score; the fourth integer is not checked.
    QCOMPARE(item[0], 8);
    QCOMPARE(item[1], 90);
    QCOMPARE(item[2], 0);
    QCOMPARE(r.buffer.mid(16), bob);
}

void tst_LogicMdlVisitors::removedGuestNoLongerMatches()
{
    const QByteArray face = featureOfPixels(picture(4));
    addGuest(12, face);
    QTRY_VERIFY(visitorGuests().contains(12));
    removeGuest(12);
    QTRY_VERIFY(!visitorGuests().contains(12));
    const int before = h.received(LM_VISITOR_LEAVE).size();
    compare(face);
    QVERIFY(h.waitFor(LM_VISITOR_LEAVE, before + 1));
    QCOMPARE(h.last(LM_VISITOR_LEAVE).record.nArg2, 0);
    // Without a match the buffer is the feature that was sent, with no 16-byte head before it.
    QCOMPARE(h.last(LM_VISITOR_LEAVE).buffer, face);
}

void tst_LogicMdlVisitors::comparisonCanFailDelayOrStaySilent()
{
    const QByteArray face = featureOfPixels(picture(6));
    addGuest(21, face);
    QTRY_VERIFY(visitorGuests().contains(21));
    const int before = h.received(LM_VISITOR_LEAVE).size();

    // The scripted failure is still answered, with -4 in nArg1 and no matches, although guest 21
    // is stored.
    scriptResult(LM_VISITOR_LEAVE, QString(), -4);
    compare(face);
    QVERIFY(h.waitFor(LM_VISITOR_LEAVE, before + 1));
    QCOMPARE(h.last(LM_VISITOR_LEAVE).record.nArg1, -4);
    QCOMPARE(h.last(LM_VISITOR_LEAVE).record.nArg2, 0);

    // One silent comparison: the reply thread answers in order, so once the
    // next one is answered the silent one has been passed over.
    resetScripts();
    Script silent;
    silent.silent = true;
    // Silence covers one command only, so the second of the two comparisons below is answered.
    silent.times = 1;
    setScript(LM_VISITOR_LEAVE, QString(), silent);
    compare(face);
    compare(face);
    QVERIFY(h.waitFor(LM_VISITOR_LEAVE, before + 2));
    // The log counts commands, not answers: one failed, one silent and one answered make at least
    // three, while only two answers were received.
    QCOMPARE(commandLog(LM_VISITOR_LEAVE).size() >= 3, true);
    QCOMPARE(h.received(LM_VISITOR_LEAVE).size(), before + 2);
    QCOMPARE(h.last(LM_VISITOR_LEAVE).record.nArg2, 1);

    resetScripts();
    scriptDelay(LM_VISITOR_LEAVE, QString(), 400);
    QElapsedTimer clock;
    clock.start();
    compare(face);
    QVERIFY(h.waitFor(LM_VISITOR_LEAVE, before + 3));
    // Allows 20 ms less than the scripted 400 for timer inaccuracy.
    QVERIFY(clock.elapsed() >= 380);
    QCOMPARE(h.last(LM_VISITOR_LEAVE).record.nArg2, 1);
}

TAVREX_TEST_GUILESS_MAIN(tst_LogicMdlVisitors)
#include "tst_LogicMdlVisitors.moc"
