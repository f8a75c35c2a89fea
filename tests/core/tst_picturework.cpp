// The work and the waits of picture decodes: what a small file may make a
// worker do, the bound a decode is given, the order memory waits and heavy
// decodes' turns are served in, and decodes no one waits for any more.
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
#include <QThread>
#include <QThreadPool>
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
};

void tst_PictureWork::smallFilesBuyLittleWork_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    // Each scan goes over every block of the picture whatever its data
    // holds: these took 4 to 5 s of a worker and were then shown.
    const QSize largest(8192, 8192);
    QTest::newRow("arithmetic coded grey 8192 x 8192, 64 scans")
        << OutsidePictures::withScans(flatJpeg(largest, 1, true, true), 64) << int(OutsidePicture::TooSlow);
    QTest::newRow("arithmetic coded 4:4:4 8192 x 8192, 64 scans")
        << OutsidePictures::withScans(flatJpeg(largest, 3, true, true), 64) << int(OutsidePicture::TooSlow);
    QTest::newRow("huffman coded grey 8192 x 8192, 64 scans")
        << OutsidePictures::withScans(OutsidePictures::progressiveJpeg(largest), 64) << int(OutsidePicture::TooSlow);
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

TAVREX_TEST_MAIN(tst_PictureWork)

#include "tst_picturework.moc"
