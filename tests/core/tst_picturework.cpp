// The work and the waits of picture decodes: what a small file may make a
// worker do, the bound a decode is given, the order memory waits and heavy
// decodes' turns are served in, and decodes no one waits for any more.
#include "BmpFiles.h"
#include "CpuBudget.h"
#include "FlatJpeg.h"
#include "DecodeMemory.h"
#include "HeldDecodeMemory.h"
#include "OutsidePicture.h"
#include "OutsidePictureLoader.h"
#include "OutsidePictures.h"
#include "TestMain.h"
#include "ThreadCpuTime.h"

#include <QMutex>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtEndian>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

struct WorkDone
{
    OutsidePicture::Result result;
    qint64 cpuMs = 0;
};

// A decode on a picture worker, as the pages run it; a decode that never
// ends fails the test rather than holding it.
bool decodeOnWorker(const OutsidePicture::Request &request, WorkDone *done)
{
    auto finished = std::make_shared<QSemaphore>();
    auto shared = std::make_shared<WorkDone>();
    OutsidePictureLoader::workers()->start([request, finished, shared]() {
        const qint64 start = threadCpuNanoseconds();
        shared->result = OutsidePicture::decode(request);
        shared->cpuMs = (threadCpuNanoseconds() - start) / (1000 * 1000);
        finished->release();
    });
    if (!finished->tryAcquire(1, 120000))
        return false;
    *done = *shared;
    return true;
}

OutsidePicture::Request cardRequest(const QByteArray &bytes, const QSize &kept = QSize(160, 180))
{
    OutsidePicture::Request request;
    request.data = bytes;
    request.kept = kept;
    return request;
}

// A whole small JPEG with that many empty comment segments before its frame
// header.
QByteArray jpegWithSegments(int segments)
{
    const QByteArray whole = OutsidePictures::jpeg();
    return whole.left(2) + QByteArray("\xFF\xFE\x00\x02", 4).repeated(segments) + whole.mid(2);
}

// A reservation made on a thread of its own, as a decode makes it.
class Reserver : public QThread
{
public:
    Reserver(qint64 bytes, bool waitedFor, QStringList *order, QMutex *orderLock, const QString &name)
        : m_waitedFor(waitedFor)
        , m_bytes(bytes)
        , m_order(order)
        , m_orderLock(orderLock)
        , m_name(name)
    {
    }
    ~Reserver() override
    {
        m_release.release();
        wait();
    }

    // Frees what it holds once it holds it.
    void release() { m_release.release(); }

protected:
    void run() override
    {
        DecodeMemory memory(m_waitedFor);
        if (memory.reserve(m_bytes)) {
            QMutexLocker lock(m_orderLock);
            m_order->append(m_name);
        }
        m_release.acquire();
    }

private:
    bool m_waitedFor;
    qint64 m_bytes;
    QStringList *m_order;
    QMutex *m_orderLock;
    QString m_name;
    QSemaphore m_release;
};

constexpr qint64 kMiB = 1024 * 1024;

// A heavy picture (25 MB of coefficients held while it decodes) that is
// quick to decode once it has its turn and its memory.
QByteArray heavyPicture()
{
    static const QByteArray bytes = flatJpeg(QSize(2048, 2048), 3, true, false);
    return bytes;
}

const QSize kCard(160, 180);

} // namespace

class tst_PictureWork : public QObject
{
    Q_OBJECT

private slots:
    void smallFilesBuyLittleWork_data();
    void smallFilesBuyLittleWork();
    void coefficientsAnswerToBytes_data();
    void coefficientsAnswerToBytes();
    void headerSegmentsAreBounded_data();
    void headerSegmentsAreBounded();
    void boundFollowsDeclaredPixels_data();
    void boundFollowsDeclaredPixels();
    void decodeIsGivenItsBound_data();
    void decodeIsGivenItsBound();
    void memoryWaitsAreServedInOrder_data();
    void memoryWaitsAreServedInOrder();
    void dialogWaitsGoFirst();
    void heavyDecodesTakeTurns_data();
    void heavyDecodesTakeTurns();
    void decodesNoOneWaitsForStop_data();
    void decodesNoOneWaitsForStop();
    void decodesReserveWhatTheyHold_data();
    void decodesReserveWhatTheyHold();
};

void tst_PictureWork::smallFilesBuyLittleWork_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    // Each scan goes over every block of the picture whatever its data
    // holds: these took 4 to 5 s of a worker and were then shown. The
    // arithmetic-coded ones, a few hundred bytes, are now refused before
    // any scan, for the coefficients they would hold.
    const QSize largest(8192, 8192);
    QTest::newRow("arithmetic coded grey 8192 x 8192, 64 scans")
        << OutsidePictures::withScans(flatJpeg(largest, 1, true, true), 64) << int(OutsidePicture::TooMuchMemory);
    QTest::newRow("arithmetic coded 4:4:4 8192 x 8192, 64 scans")
        << OutsidePictures::withScans(flatJpeg(largest, 3, true, true), 64) << int(OutsidePicture::TooMuchMemory);
    QTest::newRow("huffman coded grey 8192 x 8192, 64 scans")
        << OutsidePictures::withScans(OutsidePictures::progressiveJpeg(largest), 64) << int(OutsidePicture::TooSlow);
    QTest::newRow("arithmetic coded grey 4096 x 4096, 64 scans")
        << OutsidePictures::withScans(flatJpeg(QSize(4096, 4096), 1, true, true), 64) << int(OutsidePicture::TooSlow);
    QTest::newRow("arithmetic coded 4:2:0 4096 x 2048, 64 scans")
        << OutsidePictures::withScans(flatJpeg(QSize(4096, 2048), 3, true, true, true), 64) << int(OutsidePicture::TooSlow);
    // Blank arithmetic-coded pictures in libjpeg's own progression, a few
    // hundred bytes at any size, go over their luma blocks six times: they
    // were refused as too slow to read.
    QTest::newRow("blank arithmetic coded grey progressive 4096 x 4096")
        << flatJpeg(QSize(4096, 4096), 1, true, true) << int(OutsidePicture::Ok);
    QTest::newRow("blank arithmetic coded 4:4:4 progressive 2048 x 2048")
        << flatJpeg(QSize(2048, 2048), 3, true, true) << int(OutsidePicture::Ok);
    QTest::newRow("blank arithmetic coded 4:2:0 progressive 4096 x 4096")
        << flatJpeg(QSize(4096, 4096), 3, true, true, true) << int(OutsidePicture::Ok);
    QTest::newRow("blank arithmetic coded 4:2:0 progressive 640 x 480")
        << flatJpeg(QSize(640, 480), 3, true, true, true) << int(OutsidePicture::Ok);
    // Ordinary pictures with no detail at all, as small as such a picture
    // gets, are taken.
    QTest::newRow("blank 4:4:4 progressive 4096 x 4096")
        << flatJpeg(QSize(4096, 4096), 3, true, false) << int(OutsidePicture::Ok);
    QTest::newRow("blank grey progressive 8192 x 8192")
        << flatJpeg(largest, 1, true, false) << int(OutsidePicture::Ok);
    QTest::newRow("blank 4:4:4 baseline 4096 x 4096")
        << flatJpeg(QSize(4096, 4096), 3, false, false) << int(OutsidePicture::Ok);
    QTest::newRow("grey progressive 4000 x 3000") << OutsidePictures::progressiveJpeg(QSize(4000, 3000))
                                                  << int(OutsidePicture::Ok);
}

// The work a JPEG may make a worker do follows what an ordinary picture of
// its size and bytes needs: a file of a few hundred bytes whose scans go
// over a large picture again and again is refused once it has had that,
// under the time bound its size would give it.
void tst_PictureWork::smallFilesBuyLittleWork()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    QVERIFY(!bytes.isEmpty());

    WorkDone done;
    QVERIFY2(decodeOnWorker(cardRequest(bytes), &done), "the decode did not end");
    qInfo() << bytes.size() << "bytes," << done.cpuMs << "ms of the worker's time";
    QCOMPARE(int(done.result.check), expected);
}

void tst_PictureWork::coefficientsAnswerToBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("kept");
    QTest::addColumn<int>("expected");

    const QSize card(160, 180);
    // Held as a card, these claimed 393 and 459 MB of the 512 MiB all
    // decodes share, and every other decode above about 110 MB waited.
    const QByteArray fourScans = flatJpeg(QSize(8192, 8192), 3, true, true, false, true);
    QVERIFY(fourScans.size() < 1024);
    QTest::newRow("blank arithmetic coded 4:4:4 8192 x 8192 in four scans")
        << fourScans << card << int(OutsidePicture::TooMuchMemory);
    QTest::newRow("blank arithmetic coded 4:2:0 8192 x 8192, own size")
        << flatJpeg(QSize(8192, 8192), 3, true, true, true) << QSize() << int(OutsidePicture::TooMuchMemory);
    QTest::newRow("blank arithmetic coded 4:4:4 8192 x 6144")
        << flatJpeg(QSize(8192, 6144), 3, true, true) << card << int(OutsidePicture::TooMuchMemory);
    // Huffman coding spends a bit on every block: flat maps of any size
    // are taken, as a card and at their own size.
    const QByteArray flatMap = flatJpeg(QSize(8192, 6144), 3, true, false);
    QTest::newRow("flat 4:4:4 map 8192 x 6144, as a card") << flatMap << card << int(OutsidePicture::Ok);
    QTest::newRow("flat 4:4:4 map 8192 x 6144, own size") << flatMap << QSize() << int(OutsidePicture::Ok);
    QTest::newRow("flat 4:2:0 map 8192 x 8192, as a card")
        << flatJpeg(QSize(8192, 8192), 3, true, false, true) << card << int(OutsidePicture::Ok);
    QTest::newRow("flat grey map 8192 x 8192, own size")
        << flatJpeg(QSize(8192, 8192), 1, true, false) << QSize() << int(OutsidePicture::Ok);
    // One scan keeps no coefficients of the whole picture, however few its
    // bytes.
    QTest::newRow("blank arithmetic coded 4:4:4 baseline 8192 x 8192")
        << flatJpeg(QSize(8192, 8192), 3, false, true) << card << int(OutsidePicture::Ok);
}

// A picture of several scans holds the coefficients of the whole picture
// while it decodes, whatever size it is kept at: a file may claim them by
// its bytes, so a few hundred bytes cannot hold most of what all decodes
// share, while flat maps of any size are still taken. A refusal says it is
// the memory.
void tst_PictureWork::coefficientsAnswerToBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, kept);
    QFETCH(int, expected);

    WorkDone done;
    QVERIFY2(decodeOnWorker(cardRequest(bytes, kept), &done), "the decode did not end");
    qInfo() << bytes.size() << "bytes," << done.cpuMs << "ms of the worker's time";
    QCOMPARE(int(done.result.check), expected);
}

void tst_PictureWork::headerSegmentsAreBounded_data()
{
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("expected");

    // A few KB each, far within the bytes a header may take: only the count
    // of segments tells these apart.
    QTest::newRow("1,000 segments") << 1000 << int(OutsidePicture::Ok);
    QTest::newRow("2,000 segments") << 2000 << int(OutsidePicture::NotAPicture);
}

// The walk to a JPEG's frame header goes through a bounded number of
// segments, whatever their bytes.
void tst_PictureWork::headerSegmentsAreBounded()
{
    QFETCH(int, segments);
    QFETCH(int, expected);
    const QByteArray bytes = jpegWithSegments(segments);
    QVERIFY(bytes.size() < OutsidePicture::kMaxHeaderBytes / 100);

    WorkDone done;
    QVERIFY2(decodeOnWorker(cardRequest(bytes), &done), "the decode did not end");
    QCOMPARE(int(done.result.check), expected);
}

void tst_PictureWork::boundFollowsDeclaredPixels_data()
{
    QTest::addColumn<qint64>("pixels");

    QTest::newRow("none") << qint64(0);
    QTest::newRow("1 Mpx") << qint64(1000 * 1000);
    QTest::newRow("12 Mpx") << qint64(4000 * 3000);
    QTest::newRow("64 Mpx") << OutsidePicture::kMaxPixels;
}

// The bound for a picture's size lies several times above what the
// costliest ordinary picture takes a pixel (about 90 ns on a loaded machine
// under the sanitizers) and within a few times of that bound: a slip of a
// unit either way shows here on any machine.
void tst_PictureWork::boundFollowsDeclaredPixels()
{
    QFETCH(qint64, pixels);

    const qint64 bound = OutsidePicture::decodeCpuMs(pixels);
    const qint64 floor = OutsidePicture::kDecodeFloorCpuMs;
    QVERIFY2(bound >= floor + pixels * 4 * 90 / (1000 * 1000), qPrintable(QString::number(bound)));
    QVERIFY2(bound <= floor + pixels * 2000 / (1000 * 1000), qPrintable(QString::number(bound)));
    QVERIFY(floor >= 500 && floor <= 5000);
}

void tst_PictureWork::decodeIsGivenItsBound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    // With two seconds counted as used, a small picture is past its bound
    // and a large one well within its own.
    QTest::newRow("0.1 Mpx") << OutsidePictures::plainJpeg(QSize(400, 300)) << int(OutsidePicture::TooSlow);
    QTest::newRow("16 Mpx") << OutsidePictures::plainJpeg(QSize(4096, 4096)) << int(OutsidePicture::Ok);
}

// A decode is given the bound its declared pixels earn, not the floor.
void tst_PictureWork::decodeIsGivenItsBound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);

    CpuBudget::setUsedForTests(2000LL * 1000 * 1000);
    const auto reset = qScopeGuard([] { CpuBudget::setUsedForTests(0); });
    WorkDone done;
    QVERIFY2(decodeOnWorker(cardRequest(bytes), &done), "the decode did not end");
    QCOMPARE(int(done.result.check), expected);
}

void tst_PictureWork::memoryWaitsAreServedInOrder_data()
{
    QTest::addColumn<qint64>("later");
    QTest::addColumn<qint64>("lightHeld");
    QTest::addColumn<bool>("passes");

    // A heavy reservation that would fit beside what is held waits its turn.
    QTest::newRow("heavy one that fits") << 20 * kMiB << qint64(0) << false;
    // A card's light decode never waits behind a heavy one: it has a share
    // of its own.
    QTest::newRow("light one within its share") << 10 * kMiB << qint64(0) << true;
    QTest::newRow("light one filling its share")
        << 10 * kMiB << DecodeMemory::kLightShareBytes - 10 * kMiB << true;
    // Past its share it would take what the large one waits for.
    QTest::newRow("light one past its share")
        << 10 * kMiB << DecodeMemory::kLightShareBytes - 5 * kMiB << false;
}

// A large reservation is not passed by heavy ones that came after it, even
// where they would fit, nor by light ones past their share: they wait their
// turn. Light ones within their share go at once.
void tst_PictureWork::memoryWaitsAreServedInOrder()
{
    QFETCH(qint64, later);
    QFETCH(qint64, lightHeld);
    QFETCH(bool, passes);

    QStringList order;
    QMutex lock;
    // What a reservation took is told from its own thread once it returns.
    const auto taken = [&] {
        QMutexLocker locked(&lock);
        return order;
    };
    // 100 MiB of the heavy decodes' bound free: the later one would fit,
    // the large one waits.
    std::vector<std::unique_ptr<DecodeMemory>> held;
    const auto hold = [&held](qint64 bytes) {
        held.push_back(std::make_unique<DecodeMemory>());
        return held.back()->reserve(bytes);
    };
    auto freedFirst = std::make_unique<DecodeMemory>();
    QVERIFY(freedFirst->reserve(105 * kMiB));
    QVERIFY(hold(DecodeMemory::kBoundBytes - 205 * kMiB));
    for (qint64 left = lightHeld; left > 0; left -= DecodeMemory::kLightBytes)
        QVERIFY(hold(qMin(left, DecodeMemory::kLightBytes)));
    Reserver large(200 * kMiB, false, &order, &lock, QStringLiteral("large"));
    large.start();
    QTRY_COMPARE(DecodeMemory::waiting(), 1);
    Reserver next(later, false, &order, &lock, QStringLiteral("later"));
    // A failed check frees the memory before the threads are waited for.
    const auto unhold = qScopeGuard([&] {
        freedFirst.reset();
        held.clear();
    });
    next.start();
    if (passes) {
        QTRY_COMPARE(taken(), QStringList{QStringLiteral("later")});
        QCOMPARE(DecodeMemory::waiting(), 1);
    } else {
        QTRY_COMPARE(DecodeMemory::waiting(), 2);
        QVERIFY2(taken().isEmpty(), qPrintable(taken().join(QLatin1Char(' '))));
    }
    // 205 MiB free: the large one goes.
    freedFirst.reset();
    QTRY_VERIFY(taken().contains(QStringLiteral("large")));
    large.release();
    held.clear();
    QTRY_COMPARE(taken().size(), 2);
    QCOMPARE(taken(), passes ? (QStringList{QStringLiteral("later"), QStringLiteral("large")})
                             : (QStringList{QStringLiteral("large"), QStringLiteral("later")}));
    QCOMPARE(DecodeMemory::waiting(), 0);
    next.release();
}

// A picture an operator waits for in a dialog goes before the cards'
// pictures that waited longer.
void tst_PictureWork::dialogWaitsGoFirst()
{
    QStringList order;
    QMutex lock;
    auto held = std::make_unique<DecodeMemory>();
    QVERIFY(held->reserve(DecodeMemory::kBoundBytes));
    Reserver card(DecodeMemory::kBoundBytes, false, &order, &lock, QStringLiteral("card"));
    card.start();
    QTRY_COMPARE(DecodeMemory::waiting(), 1);
    Reserver dialog(DecodeMemory::kBoundBytes - 10 * kMiB, true, &order, &lock, QStringLiteral("dialog"));
    // A failed check frees what is held, the card's memory too, before the
    // threads are waited for.
    const auto unhold = qScopeGuard([&] {
        held.reset();
        card.release();
    });
    dialog.start();
    QTRY_COMPARE(DecodeMemory::waiting(), 2);
    held.reset();
    const auto taken = [&] {
        QMutexLocker locked(&lock);
        return order;
    };
    QTRY_COMPARE(taken(), QStringList{QStringLiteral("dialog")});
    QCOMPARE(DecodeMemory::waiting(), 1);
    dialog.release();
    QTRY_COMPARE(taken(), (QStringList{QStringLiteral("dialog"), QStringLiteral("card")}));
    QCOMPARE(DecodeMemory::waiting(), 0);
    card.release();
}

void tst_PictureWork::heavyDecodesTakeTurns_data()
{
    QTest::addColumn<int>("workers");
    // Heavy pictures in the order they are asked for: a name, the device
    // they come from ("-": a file an operator picked), and "dialog" for one
    // an operator waits for.
    QTest::addColumn<QStringList>("heavy");
    QTest::addColumn<int>("turnWaits");
    // "a b": b is shown after a.
    QTest::addColumn<QStringList>("before");

    QTest::newRow("a device's second waits for its first, another device's goes")
        << 4 << QStringList{"A1 1", "A2 1", "B1 2"} << 1 << QStringList{"A1 A2"};
    QTest::newRow("all workers but one") << 3 << QStringList{"A1 1", "B1 2", "C1 3"} << 1 << QStringList();
    QTest::newRow("files an operator picked are of no device")
        << 3 << QStringList{"F1 -", "F2 -"} << 0 << QStringList();
    QTest::newRow("a dialog's goes next")
        << 2 << QStringList{"A1 1", "B1 2", "D1 - dialog"} << 2 << QStringList{"A1 D1", "D1 B1"};
}

// Heavy decodes, here held by their memory once they have their turn, take
// at most all workers but one and one a device; those waiting for a turn
// lend their worker, and the cards' light pictures are shown meanwhile.
void tst_PictureWork::heavyDecodesTakeTurns()
{
    QFETCH(int, workers);
    QFETCH(QStringList, heavy);
    QFETCH(int, turnWaits);
    QFETCH(QStringList, before);

    QThreadPool *pool = OutsidePictureLoader::workers();
    const int hadWorkers = pool->maxThreadCount();
    pool->setMaxThreadCount(workers);
    auto held = std::make_unique<DecodeMemory>();
    QVERIFY(held->reserve(DecodeMemory::kBoundBytes));
    QStringList shown;
    std::vector<std::unique_ptr<OutsidePictureLoader>> loaders;
    const auto restore = qScopeGuard([&] {
        loaders.clear();
        held.reset();
        pool->waitForDone(60000);
        pool->setMaxThreadCount(hadWorkers);
    });
    const auto load = [&](const QString &name, const QString &device, bool dialog, const QByteArray &bytes) {
        loaders.push_back(std::make_unique<OutsidePictureLoader>());
        OutsidePictureLoader *loader = loaders.back().get();
        loader->setDevice(device);
        loader->setWaitedFor(dialog);
        connect(loader, &OutsidePictureLoader::loaded, this,
                [&shown](const QString &path, OutsidePicture::Check check) {
                    shown.append(check == OutsidePicture::Ok ? path : path + QStringLiteral(" refused"));
                });
        loader->loadData(bytes, name, kCard);
    };
    int asked = 0;
    for (const QString &picture : qAsConst(heavy)) {
        const QStringList parts = picture.split(QLatin1Char(' '));
        load(parts.at(0), parts.at(1) == QLatin1String("-") ? QString() : parts.at(1), parts.size() > 2,
             heavyPicture());
        // Each in its place before the next is asked for.
        ++asked;
        QTRY_COMPARE(DecodeMemory::waiting() + OutsidePictureLoader::heavyWaiting(), asked);
    }

    const QStringList cards{"L1", "L2", "L3", "L4"};
    for (const QString &card : cards)
        load(card, QStringLiteral("9"), false, OutsidePictures::jpeg());
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), cards.size(), 30000);
    QStringList shownCards = shown;
    shownCards.sort();
    QCOMPARE(shownCards, cards);
    QCOMPARE(OutsidePictureLoader::heavyWaiting(), turnWaits);
    QCOMPARE(DecodeMemory::waiting(), asked - turnWaits);

    held.reset();
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), cards.size() + asked, 60000);
    for (const QString &picture : qAsConst(heavy))
        QVERIFY2(shown.contains(picture.section(QLatin1Char(' '), 0, 0)), qPrintable(shown.join(QLatin1String(", "))));
    for (const QString &pair : qAsConst(before)) {
        const QStringList names = pair.split(QLatin1Char(' '));
        QVERIFY2(shown.indexOf(names.at(0)) < shown.indexOf(names.at(1)), qPrintable(shown.join(QLatin1String(", "))));
    }
}

void tst_PictureWork::decodesNoOneWaitsForStop_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("forTurn");

    for (const bool forTurn : {false, true}) {
        const char *waits = forTurn ? "waiting for its turn" : "waiting for memory";
        QTest::addRow("loader destroyed, %s", waits) << QStringLiteral("destroyed") << forTurn;
        QTest::addRow("request cancelled, %s", waits) << QStringLiteral("cancelled") << forTurn;
        QTest::addRow("program quits, %s", waits) << QStringLiteral("quits") << forTurn;
    }
}

// A decode whose result no one will take ends at its next check, here its
// wait for memory that the test holds throughout, or its wait for a turn
// behind its device's heavy picture that waits for that memory; so does
// every decode when the program quits, which then waits for none.
void tst_PictureWork::decodesNoOneWaitsForStop()
{
    QFETCH(QString, end);
    QFETCH(bool, forTurn);

    HeldDecodeMemory held;
    QVERIFY(held.hold());
    OutsidePictureLoader first;
    first.setDevice(QStringLiteral("7"));
    auto loader = std::make_unique<OutsidePictureLoader>();
    loader->setDevice(QStringLiteral("7"));
    QSignalSpy loaded(loader.get(), &OutsidePictureLoader::loaded);
    if (forTurn) {
        first.loadData(heavyPicture(), QStringLiteral("first"), kCard);
        QTRY_COMPARE(DecodeMemory::waiting(), 1);
        loader->loadData(heavyPicture(), QStringLiteral("second"), kCard);
        QTRY_COMPARE(OutsidePictureLoader::heavyWaiting(), 1);
    } else {
        loader->loadData(OutsidePictures::jpeg(), QStringLiteral("card"), kCard);
        QTRY_COMPARE(DecodeMemory::waiting(), 1);
    }

    const auto reset = qScopeGuard([&first] {
        first.cancel();
        CpuBudget::setQuitting(false);
    });
    if (end == QLatin1String("destroyed")) {
        loader.reset();
    } else if (end == QLatin1String("cancelled")) {
        loader->cancel();
    } else {
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    }
    QTRY_COMPARE_WITH_TIMEOUT(OutsidePictureLoader::heavyWaiting(), 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(DecodeMemory::waiting(), forTurn && end != QLatin1String("quits") ? 1 : 0, 10000);
    first.cancel();
    QTRY_COMPARE_WITH_TIMEOUT(DecodeMemory::waiting(), 0, 10000);
    QVERIFY(OutsidePictureLoader::workers()->waitForDone(10000));
    CpuBudget::setQuitting(false);
    QCOMPARE(loaded.count(), 0);
}

namespace {

// A BMP of that size and depth whose rows are one byte repeated, made from
// a small one's header.
QByteArray uniformBmp(const QSize &size, int depth)
{
    BmpFiles::Form form;
    form.depth = depth;
    const QByteArray small = BmpFiles::bmp(QSize(1, 1), form);
    const quint32 offset = qFromLittleEndian<quint32>(small.constData() + 10);
    const int stride = ((size.width() * depth + 31) / 32) * 4;
    QByteArray bytes = small.left(int(offset)) + QByteArray(stride * size.height(), '\x35');
    bytes.replace(18, 8, BmpFiles::le32(quint32(size.width())) + BmpFiles::le32(quint32(size.height())));
    return bytes;
}

} // namespace

void tst_PictureWork::decodesReserveWhatTheyHold_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QSize>("kept");
    QTest::addColumn<bool>("waits");

    // Small pictures with 24 MiB after their end: bytes a device sent are
    // held while they decode, and so are a file's when the caller keeps
    // them; a file read as its reader asks holds a window of it.
    const QByteArray after(24 * int(kMiB), 'x');
    const QByteArray png = OutsidePictures::png(QSize(64, 48)) + after;
    const QByteArray bmp = uniformBmp(QSize(64, 48), 24) + after;
    const QSize card(160, 120);
    QTest::newRow("png sent, 24 MiB after its end") << png << "data" << card << true;
    QTest::newRow("bmp sent, 24 MiB after its end") << bmp << "data" << card << true;
    QTest::newRow("jpeg sent, 24 MiB after its end") << OutsidePictures::jpeg() + after << "data" << card << true;
    QTest::newRow("png file kept, 24 MiB after its end") << png << "kept file" << card << true;
    QTest::newRow("bmp file kept, 24 MiB after its end") << bmp << "kept file" << card << true;
    QTest::newRow("png file, 24 MiB after its end") << png << "file" << card << false;
    QTest::newRow("bmp file, 24 MiB after its end") << bmp << "file" << card << false;
    const QByteArray jpeg = OutsidePictures::jpeg() + after;
    QTest::newRow("jpeg file kept, 24 MiB after its end") << jpeg << "kept file" << card << true;
    QTest::newRow("jpeg file, 24 MiB after its end") << jpeg << "file" << card << false;
    // What the rows need: a run-length row put together whole, a picture
    // kept at its own size, the sums of every kept row of an interlaced one.
    QTest::newRow("run-length bmp of 32 M x 1") << OutsidePictures::runLengthBmp(QSize(32 * 1024 * 1024, 1))
                                                << "file" << card << true;
    QTest::newRow("bmp file of 4096 x 2048 at its own size") << uniformBmp(QSize(4096, 2048), 8) << "file"
                                                             << QSize() << true;
    QTest::newRow("interlaced png kept at 512 x 512")
        << OutsidePictures::png(QSize(2048, 2048), 8, false, true, true) << "file" << QSize(512, 512) << true;
}

// With all but 8 MiB of the memory held, a decode that would hold more than
// those waits, and ends once the memory is freed; one that holds less goes
// on. A reservation that left out what a decode holds (the bytes it keeps,
// a line of its rows, its kept picture or sums) let it go on, holding more
// than the bound.
void tst_PictureWork::decodesReserveWhatTheyHold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, from);
    QFETCH(QSize, kept);
    QFETCH(bool, waits);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    QVERIFY(OutsidePictures::write(path, bytes));
    HeldDecodeMemory held;
    QVERIFY(held.hold(8 * kMiB));
    OutsidePictureLoader loader;
    QSignalSpy loaded(&loader, &OutsidePictureLoader::loaded);
    loader.setKeepBytes(from == QLatin1String("kept file"));
    if (from == QLatin1String("data"))
        loader.loadData(bytes, QStringLiteral("sent"), kept);
    else
        loader.load(path, kept);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() || DecodeMemory::waiting() > 0, 60000);
    if (waits) {
        QVERIFY2(loaded.isEmpty(), "the decode went on within the 8 MiB left");
        held.free();
    } else {
        QVERIFY2(!loaded.isEmpty(), "the decode waited for more than the 8 MiB left");
    }
    QVERIFY(!loaded.isEmpty() || loaded.wait(60000));
    QCOMPARE(loaded.at(0).at(1).value<OutsidePicture::Check>(), OutsidePicture::Ok);
    QVERIFY(!loaded.at(0).at(2).value<QImage>().isNull());
}

TAVREX_TEST_MAIN(tst_PictureWork)

#include "tst_picturework.moc"
