#include "BmpFiles.h"
#include "CpuBudget.h"
#include "DecodeMemory.h"
#include "FileOpenWatch.h"
#include "HeldDecodeMemory.h"
#include "JpegReader.h"
#include "OutsidePicture.h"
#include "OutsidePictureLoader.h"
#include "OutsidePictures.h"
#include "PictureSource.h"
#include "TestMain.h"
#include "ThreadCpuTime.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QImageWriter>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <memory>

namespace {

qint64 threadCpuMs()
{
    return threadCpuNanoseconds() / (1000 * 1000);
}

struct OffThread
{
    OutsidePicture::Result result;
    // The worker's own time for the decode.
    qint64 cpuMs = 0;
};

// How long a test waits for a worker's decode or header read: far above the
// bound of any decode, so only one that never ends meets it. The worker
// holds the waiting frame, so the program ends there, saying what it waited
// for, rather than hanging without a word.
constexpr int kWorkerWaitMs = 120 * 1000;

void waitForWorker(QSemaphore *finished, const char *what)
{
    if (!finished->tryAcquire(1, kWorkerWaitMs))
        qFatal("%s did not end within %d s on its worker", what, kWorkerWaitMs / 1000);
}

// A decode where the pages run it: on a picture worker. (A future's
// result() would run a task that has not started on the waiting thread.)
OffThread decodeOffThread(const OutsidePicture::Request &request)
{
    OffThread done;
    QSemaphore finished;
    OutsidePictureLoader::workers()->start([&]() {
        const qint64 start = threadCpuMs();
        done.result = OutsidePicture::decode(request);
        done.cpuMs = threadCpuMs() - start;
        finished.release();
    });
    waitForWorker(&finished, "a decode");
    return done;
}

// The header read where the pages read it: on a picture worker.
OutsidePicture::Check headerOffThread(const QString &path, QSize *size = nullptr)
{
    OutsidePicture::Check check = OutsidePicture::NotAPicture;
    QSemaphore finished;
    OutsidePictureLoader::workers()->start([&]() {
        check = OutsidePicture::readHeader(path, size);
        finished.release();
    });
    waitForWorker(&finished, "a header read");
    return check;
}

// A whole JPEG with filler between its start marker and the rest of it.
QByteArray jpegAfter(const QByteArray &filler)
{
    const QByteArray whole = OutsidePictures::jpeg();
    return whole.left(2) + filler + whole.mid(2);
}

// Every picture worker busy until hold is released; holding tells when.
void holdEveryWorker(QSemaphore *hold, QSemaphore *holding)
{
    QThreadPool *workers = OutsidePictureLoader::workers();
    for (int i = 0; i < workers->maxThreadCount(); ++i) {
        workers->start([hold, holding]() {
            holding->release();
            hold->acquire();
        });
    }
}

// A large grey interlaced PNG, made once.
const QByteArray &interlacedPng()
{
    static const QByteArray made = OutsidePictures::png(QSize(8192, 8192), 8, false, true, true);
    return made;
}

OutsidePicture::Request dataRequest(const QByteArray &bytes, const QSize &kept = QSize())
{
    OutsidePicture::Request request;
    request.data = bytes;
    request.kept = kept;
    return request;
}

// The least worker time of a few decodes of the bytes, each ending with the
// check expected. What a large picture costs before its first row (its
// memory, touched the first time) varies with the machine far more than its
// rows do, so a decode's time is measured against work of the same kind
// rather than against a figure in milliseconds.
void leastCpuMs(const QByteArray &bytes, int budgetMs, OutsidePicture::Check expected, qint64 *ms)
{
    OutsidePicture::Request request = dataRequest(bytes, QSize(160, 180));
    request.cpuMs = budgetMs;
    *ms = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        const OffThread done = decodeOffThread(request);
        QCOMPARE(done.result.check, expected);
        QCOMPARE(done.result.image.isNull(), expected != OutsidePicture::Ok);
        *ms = qMin(*ms, done.cpuMs);
    }
}

// A budget no decode of these tests reaches.
constexpr int kWholeBudgetMs = 60 * 1000;

// A decode given that budget stops at it, at less than a smaller piece of
// the same work costs whole.
void stopsBeforeWhole(const QByteArray &bytes, int budgetMs, const QByteArray &reference, const char *what)
{
    qint64 stoppedMs = 0;
    qint64 wholeMs = 0;
    leastCpuMs(bytes, budgetMs, OutsidePicture::TooSlow, &stoppedMs);
    leastCpuMs(reference, kWholeBudgetMs, OutsidePicture::Ok, &wholeMs);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(stoppedMs < wholeMs, qPrintable(QStringLiteral("%1 ms of the worker's time, %2 ms for %3 whole")
                                                 .arg(stoppedMs)
                                                 .arg(wholeMs)
                                                 .arg(QLatin1String(what))));
}

} // namespace

// The one check every picture from outside goes through, and the workers it
// runs on.
class tst_OutsidePicture : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void refusedOnTheWindowThread();
    void onlyFilesAreRead();
    void swappedFilesAreNeitherWaitedOnNorFollowed_data();
    void swappedFilesAreNeitherWaitedOnNorFollowed();
    void headerWalkEndsWithinItsBound_data();
    void headerWalkEndsWithinItsBound();
    void readsTheFilesOwnSize();
    void decodesAtTheSizeKept();
    void craftedFilesEndOffTheWindowThread_data();
    void craftedFilesEndOffTheWindowThread();
    void decodeStopsAtItsBudget_data();
    void decodeStopsAtItsBudget();
    void boundLiesFarAboveOrdinaryPictures_data();
    void boundLiesFarAboveOrdinaryPictures();
    void emptyChunksStopAtTheBudget();
    void decodeEndsWhereItsBytesEnd_data();
    void decodeEndsWhereItsBytesEnd();
    void cutJpegEndsWhereItsDataEnds();
    void decodesWaitForMemory();
    void decodesAtTheSizeKeptHoldLittle_data();
    void decodesAtTheSizeKeptHoldLittle();
    void jpegForADevice_data();
    void jpegForADevice();
    void loaderDeliversOnlyTheLatestRequest();
    void replacedRequestIsNeverRead();
    void droppedRequestsHoldNothing_data();
    void droppedRequestsHoldNothing();
    void waitedForPictureGoesFirst();
    void bmpRunsStayInTheirRow_data();
    void bmpRunsStayInTheirRow();
    void bmpWideRowsStopAtTheirBudget_data();
    void bmpWideRowsStopAtTheirBudget();
    void bmpRowsStopAtAPartOfTheirCost_data();
    void bmpRowsStopAtAPartOfTheirCost();
    void bmpFormsAreTakenAsTheyAre_data();
    void bmpFormsAreTakenAsTheyAre();
    void bmpStraightRowsMatchTheirPicture_data();
    void bmpStraightRowsMatchTheirPicture();
    void bmpsAboveTheFileBoundOfOthersAreTaken_data();
    void bmpsAboveTheFileBoundOfOthersAreTaken();
    void headerVerdictsNameTheirReason_data();
    void headerVerdictsNameTheirReason();
    void thinPicturesAreFitted_data();
    void thinPicturesAreFitted();
    void unusedChunksAreSkippedUnread_data();
    void unusedChunksAreSkippedUnread();
    void photosStandAsTheyWereTaken_data();
    void photosStandAsTheyWereTaken();
    void jpegFilesAreReadAsTheDecodeAsks_data();
    void jpegFilesAreReadAsTheDecodeAsks();
    void jpegHeaderReadOtherwiseIsRefused_data();
    void jpegHeaderReadOtherwiseIsRefused();
};

void tst_OutsidePicture::verdicts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    const QByteArray png = OutsidePictures::encoded(QSize(120, 90), "PNG");
    const QByteArray deepPng = OutsidePictures::png(QSize(90, 70), 16, true, true);
    QTest::newRow("whole jpeg") << OutsidePictures::jpeg() << int(OutsidePicture::Ok);
    QTest::newRow("whole png") << png << int(OutsidePicture::Ok);
    QTest::newRow("interlaced 16-bit png with alpha") << deepPng << int(OutsidePicture::Ok);
    QTest::newRow("whole bmp") << OutsidePictures::encoded(QSize(120, 90), "BMP") << int(OutsidePicture::Ok);
    QTest::newRow("arithmetic-coded cmyk jpeg")
        << OutsidePictures::fromCoefficients(QSize(64, 48), false, true, true) << int(OutsidePicture::Ok);
    QTest::newRow("jpeg declaring 23000 x 23000")
        << OutsidePictures::jpegDeclaring(QSize(23000, 23000)) << int(OutsidePicture::TooLarge);
    QTest::newRow("jpeg declaring 8192 x 8192, just at the limit, cut short")
        << OutsidePictures::jpegDeclaring(QSize(8192, 8192)) << int(OutsidePicture::Incomplete);
    QTest::newRow("jpeg cut to a third") << OutsidePictures::cutJpeg() << int(OutsidePicture::Incomplete);
    QTest::newRow("png cut in half") << png.left(png.size() / 2) << int(OutsidePicture::Incomplete);
    QTest::newRow("png without its end") << png.left(png.size() - 12) << int(OutsidePicture::Incomplete);
    QTest::newRow("interlaced png cut in its last pass")
        << deepPng.left(deepPng.size() - 40) << int(OutsidePicture::Incomplete);
    QTest::newRow("gif") << OutsidePictures::encoded(QSize(16, 16), "GIF") << int(OutsidePicture::NotAPicture);
    QTest::newRow("text") << QByteArray("name,ic\nAnna,1234\n") << int(OutsidePicture::NotAPicture);
    QTest::newRow("empty") << QByteArray() << int(OutsidePicture::NotAPicture);
}

void tst_OutsidePicture::verdicts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);

    // Kept small, as the pages keep them.
    const QSize kept(320, 240);
    OffThread data = decodeOffThread(dataRequest(bytes, kept));
    QCOMPARE(int(data.result.check), expected);
    QCOMPARE(data.result.image.isNull(), expected != OutsidePicture::Ok);

    // The same verdict from a file, whatever its name says.
    QTemporaryDir dir;
    OutsidePicture::Request file;
    file.path = dir.filePath(QStringLiteral("picture.jpg"));
    file.kept = kept;
    QVERIFY(OutsidePictures::write(file.path, bytes));
    QCOMPARE(int(decodeOffThread(file).result.check), expected);
    // The header alone refuses only what it declares.
    const int header = headerOffThread(file.path);
    QCOMPARE(header, expected == OutsidePicture::Incomplete ? int(OutsidePicture::Ok) : expected);
}

// Whatever the file, the window's thread never decodes it: a caller that
// tries is refused.
void tst_OutsidePicture::refusedOnTheWindowThread()
{
    QImage image;
    QCOMPARE(OutsidePicture::decodeData(OutsidePictures::jpeg(), &image), OutsidePicture::OnWindowThread);
    QVERIFY(image.isNull());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(OutsidePictures::write(path, OutsidePictures::jpeg()));
    QCOMPARE(OutsidePicture::decode(path, &image), OutsidePicture::OnWindowThread);
    QVERIFY(image.isNull());
    // Nor its header: a worker reads it.
    QSize size;
    QCOMPARE(OutsidePicture::readHeader(path, &size), OutsidePicture::OnWindowThread);
    QVERIFY(!size.isValid());
    QCOMPARE(headerOffThread(path, &size), OutsidePicture::Ok);
    QCOMPARE(size, QSize(120, 90));
}

// A path that names no file, such as a device that never ends, is not read:
// a worker reading it would be lost to every picture after it.
void tst_OutsidePicture::onlyFilesAreRead()
{
    OutsidePicture::Request request;
    request.path = QStringLiteral("/dev/zero");
    QCOMPARE(decodeOffThread(request).result.check, OutsidePicture::NotAPicture);
    QCOMPARE(headerOffThread(request.path), OutsidePicture::NotAPicture);
}

void tst_OutsidePicture::swappedFilesAreNeitherWaitedOnNorFollowed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a picture") << "link";
    QTest::newRow("a link to a FIFO") << "link to fifo";
    QTest::newRow("a link to /dev/zero") << "link to zero";
}

// What an outsider puts where a picture was: the file is opened once,
// without following a last link and without waiting, and judged on what was
// opened. A FIFO read would hold its worker for ever, and quitting would wait
// for that worker.
void tst_OutsidePicture::swappedFilesAreNeitherWaitedOnNorFollowed()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("real.jpg"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.jpg"));
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(OutsidePictures::write(picture, OutsidePictures::jpeg()));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A reader left waiting on the FIFO is let go when the test ends.
    const auto release = qScopeGuard([&fifo]() {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    });
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(picture, path));
    else if (kind == QLatin1String("link to fifo"))
        QVERIFY(QFile::link(fifo, path));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

    OutsidePictureLoader loader;
    QSignalSpy loaded(&loader, &OutsidePictureLoader::loaded);
    loader.load(path, QSize(160, 180));
    QVERIFY2(loaded.wait(10000), "the worker is waiting on the file");
    QCOMPARE(loaded.at(0).at(1).value<OutsidePicture::Check>(), OutsidePicture::NotAPicture);
    QCOMPARE(headerOffThread(path), OutsidePicture::NotAPicture);
}

void tst_OutsidePicture::headerWalkEndsWithinItsBound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    // Each of these held the window's thread for up to half a minute when
    // the header was walked to its end.
    const int fill = 60 * 1024 * 1024;
    QByteArray empty;
    empty.reserve(fill);
    while (empty.size() < fill)
        empty.append("\xFF\xE1\x00\x02", 4);
    QTest::newRow("60 MiB of empty segments before the frame header") << jpegAfter(empty)
                                                                    << int(OutsidePicture::NotAPicture);
    QTest::newRow("60 MiB of stray bytes before the frame header")
        << jpegAfter(QByteArray("\xFF\x01", 2) + QByteArray(fill, 'x')) << int(OutsidePicture::NotAPicture);
    // What cameras and phones put there stays well within the bound: here
    // 4 MB of metadata in segments of 64 KB.
    QByteArray metadata;
    for (int i = 0; i < 64; ++i)
        metadata += QByteArray("\xFF\xE1\xFF\xFF", 4) + QByteArray(0xFFFF - 2, char('a' + i % 26));
    QTest::newRow("4 MB of metadata before the frame header") << jpegAfter(metadata) << int(OutsidePicture::Ok);
}

// The walk to a JPEG's frame header stops after a bounded number of bytes
// and segments, so a file that puts its frame header beyond them is no
// picture, however the rest of it reads.
void tst_OutsidePicture::headerWalkEndsWithinItsBound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    QVERIFY(bytes.size() <= OutsidePicture::kMaxFileBytes);

    QCOMPARE(int(decodeOffThread(dataRequest(bytes, QSize(160, 180))).result.check), expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QSize size;
    QCOMPARE(int(headerOffThread(path, &size)), expected);
    QCOMPARE(size.isValid(), expected == OutsidePicture::Ok);
}

// A file is read to its own size, and its bytes go back with the picture
// for a caller that keeps them: what was checked, and no buffer of the
// largest file a picture may be held for it.
void tst_OutsidePicture::readsTheFilesOwnSize()
{
    const QByteArray bytes = OutsidePictures::jpeg(QSize(400, 300));
    QTemporaryDir dir;
    OutsidePicture::Request request;
    request.path = dir.filePath(QStringLiteral("picture.jpg"));
    request.keepImage = false;
    request.keepBytes = true;
    QVERIFY(OutsidePictures::write(request.path, bytes));
    const OffThread done = decodeOffThread(request);
    QCOMPARE(done.result.check, OutsidePicture::Ok);
    QCOMPARE(done.result.bytes, bytes);
    QVERIFY2(done.result.bytes.capacity() < 2 * bytes.size(),
             qPrintable(QString::number(done.result.bytes.capacity())));
    // Without keepBytes, or for a picture refused, none.
    request.keepBytes = false;
    QVERIFY(decodeOffThread(request).result.bytes.isEmpty());
    request.keepBytes = true;
    QVERIFY(OutsidePictures::write(request.path, OutsidePictures::cutJpeg()));
    QVERIFY(decodeOffThread(request).result.bytes.isEmpty());
}

void tst_OutsidePicture::decodesAtTheSizeKept()
{
    OffThread done = decodeOffThread(dataRequest(OutsidePictures::jpeg(QSize(1200, 900)), QSize(160, 180)));
    QCOMPARE(done.result.check, OutsidePicture::Ok);
    QCOMPARE(done.result.image.size(), QSize(160, 120));
    // Never up.
    done = decodeOffThread(dataRequest(OutsidePictures::jpeg(QSize(80, 60)), QSize(160, 180)));
    QCOMPARE(done.result.image.size(), QSize(80, 60));
    // Covering the size where the picture is shown stretched.
    OutsidePicture::Request covering = dataRequest(OutsidePictures::png(QSize(1200, 900)), QSize(160, 160));
    covering.fit = Qt::KeepAspectRatioByExpanding;
    done = decodeOffThread(covering);
    QCOMPARE(done.result.image.size(), QSize(213, 160));
}

void tst_OutsidePicture::craftedFilesEndOffTheWindowThread_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    const QByteArray fourHundred = OutsidePictures::repeatedScansJpeg(QSize(2048, 2048), 400);
    QVERIFY(fourHundred.size() < 64 * 1024);
    QTest::newRow("2048 x 2048 progressive, last scan 400 times") << fourHundred << int(OutsidePicture::TooSlow);
    QTest::newRow("1024 x 1024 progressive, last scan 2000 times")
        << OutsidePictures::repeatedScansJpeg(QSize(1024, 1024), 2000) << int(OutsidePicture::TooSlow);
    const QByteArray deep = OutsidePictures::png(QSize(1500, 1500), 16, true, true);
    QVERIFY(deep.size() < 256 * 1024);
    QTest::newRow("1500 x 1500 interlaced 16-bit RGBA png") << deep << int(OutsidePicture::Ok);
    const QByteArray cmyk = OutsidePictures::fromCoefficients(QSize(8192, 8192), false, true, true);
    QVERIFY(cmyk.size() < 64 * 1024);
    QTest::newRow("8192 x 8192 arithmetic-coded cmyk jpeg") << cmyk << int(OutsidePicture::Ok);
}

// Each of these held the window for a second or more when it was decoded
// there. Now the window keeps its timers going while a worker ends them,
// the repeated scans at the scan limit long before the time budget.
void tst_OutsidePicture::craftedFilesEndOffTheWindowThread()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    OutsidePictureLoader loader;
    QSignalSpy loaded(&loader, &OutsidePictureLoader::loaded);
    QTimer tick;
    tick.setInterval(10);
    int ticks = 0;
    connect(&tick, &QTimer::timeout, this, [&ticks]() { ++ticks; });
    tick.start();
    QElapsedTimer clock;
    clock.start();
    loader.load(path, QSize(160, 180));
    QVERIFY(loaded.wait(30000));
    const qint64 took = clock.elapsed();
    QCOMPARE(loaded.at(0).at(1).value<OutsidePicture::Check>(), OutsidePicture::Check(expected));
    QTRY_VERIFY(ticks > 0);

    const OffThread done = decodeOffThread(dataRequest(bytes, QSize(160, 180)));
    QCOMPARE(int(done.result.check), expected);
    qInfo() << "loader" << took << "ms, decode" << done.cpuMs << "ms of the worker's time";
}

void tst_OutsidePicture::decodeStopsAtItsBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("reference");

    // Within the scan limit, yet many seconds of work: stopped as the scans
    // go, before the picture's own scans would be done.
    QTest::newRow("8192 x 8192 progressive jpeg, 60 scans")
        << OutsidePictures::repeatedScansJpeg(QSize(8192, 8192), 54)
        << OutsidePictures::progressiveJpeg(QSize(8192, 8192));
    // A few reads of data unpack into seconds of rows: stopped as the rows
    // go, before a quarter of them would be done.
    QTest::newRow("8192 x 8192 interlaced png")
        << interlacedPng() << OutsidePictures::png(QSize(8192, 2048), 8, false, true, true);
}

// The budget is checked inside the decoder, as it goes: a file that uses it
// up is stopped there, not decoded in full and refused afterwards.
void tst_OutsidePicture::decodeStopsAtItsBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, reference);

    stopsBeforeWhole(bytes, 30, reference, "the smaller work");
}

void tst_OutsidePicture::boundLiesFarAboveOrdinaryPictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");

    const QSize limit(8192, 8192);
    QTest::newRow("64 Mpx run-length coded bmp") << OutsidePictures::runLengthBmp(limit) << limit;
    const QSize deep(2048, 2048);
    QTest::newRow("4 Mpx interlaced 16-bit RGBA png") << OutsidePictures::png(deep, 16, true, true) << deep;
    const QSize twelve(4000, 3000);
    QTest::newRow("12 Mpx progressive jpeg") << OutsidePictures::progressiveJpeg(twelve) << twelve;
}

// Ordinary pictures at their costliest per pixel end far within the bound
// for their size, whatever the machine: it lies many times above what they
// cost here, so several times what a slow or loaded machine adds is room.
void tst_OutsidePicture::boundLiesFarAboveOrdinaryPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);

    const OffThread done = decodeOffThread(dataRequest(bytes, QSize(160, 180)));
    QCOMPARE(done.result.check, OutsidePicture::Ok);
    const qint64 bound = OutsidePicture::decodeCpuMs(qint64(size.width()) * size.height());
    QVERIFY2(done.cpuMs * 4 < bound, qPrintable(QStringLiteral("%1 ms of %2").arg(done.cpuMs).arg(bound)));
}

// Millions of empty chunks before the rows cost seconds of libpng's time
// and call no row callback: the read function stops them at the budget,
// rather than at the end of the file, where there are no rows either.
void tst_OutsidePicture::emptyChunksStopAtTheBudget()
{
    const QByteArray bytes = OutsidePictures::pngWithEmptyChunks(3 * 1000 * 1000);
    OutsidePicture::Request request = dataRequest(bytes, QSize(160, 180));
    request.cpuMs = 5;
    const OffThread done = decodeOffThread(request);
    QCOMPARE(done.result.check, OutsidePicture::TooSlow);
}

void tst_OutsidePicture::decodeEndsWhereItsBytesEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    // Chunks declaring about a gigabyte in a file of 57 bytes.
    for (const char *type : {"tEXt", "pCAL", "sPLT", "zTXt", "juNk"})
        QTest::newRow(qPrintable(QStringLiteral("png %1 chunk declaring 1 GB").arg(QLatin1String(type))))
            << OutsidePictures::pngDeclaringChunk(type, 0x3FFFFFF0) << int(OutsidePicture::Incomplete);
    QTest::newRow("64 Mpx run-length bmp holding only its end mark")
        << OutsidePictures::runLengthBmp(QSize(8192, 8192), true) << int(OutsidePicture::Incomplete);
    // Its coefficients alone would be more than all decodes may hold.
    const QByteArray tinyCmyk = OutsidePictures::fromCoefficients(QSize(16, 16), true, true);
    QTest::newRow("progressive cmyk jpeg of 64 Mpx in a few hundred bytes")
        << OutsidePictures::jpegDeclaring(QSize(8192, 8192), tinyCmyk) << int(OutsidePicture::TooMuchMemory);
}

// A small file declaring a large picture, or a chunk larger than itself,
// ends where its bytes end: refused at once, never by the time bound.
// The budget here is far below the one these sizes get, yet hundreds of
// times what reaching the end takes.
void tst_OutsidePicture::decodeEndsWhereItsBytesEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);

    OutsidePicture::Request request = dataRequest(bytes, QSize(160, 180));
    request.cpuMs = 200;
    const OffThread done = decodeOffThread(request);
    qInfo() << done.cpuMs << "ms of the worker's time, check" << int(done.result.check);
    QCOMPARE(int(done.result.check), expected);
}

// A progressive picture cut after its first scan header ends where its data
// does, at a small part of what the whole picture costs: libjpeg would go on
// over every block of the picture with nothing to put in them.
void tst_OutsidePicture::cutJpegEndsWhereItsDataEnds()
{
    const QByteArray whole = OutsidePictures::fromCoefficients(QSize(4096, 2048), true, true);
    qint64 cutMs = 0;
    qint64 wholeMs = 0;
    leastCpuMs(OutsidePictures::cutAfterFirstScanHeader(whole), kWholeBudgetMs, OutsidePicture::Incomplete, &cutMs);
    leastCpuMs(whole, kWholeBudgetMs, OutsidePicture::Ok, &wholeMs);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(cutMs * 3 < wholeMs * 2, qPrintable(QStringLiteral("%1 ms of the worker's time, %2 ms for the whole picture")
                                                     .arg(cutMs)
                                                     .arg(wholeMs)));
}

// Decodes in flight hold no more memory together than the bound: one that
// does not fit beside them waits until they end.
void tst_OutsidePicture::decodesWaitForMemory()
{
    HeldDecodeMemory held;
    QVERIFY(held.hold());
    OutsidePictureLoader loader;
    QSignalSpy loaded(&loader, &OutsidePictureLoader::loaded);
    loader.loadData(OutsidePictures::jpeg(QSize(400, 300)), QStringLiteral("waits"), QSize(160, 180));
    QVERIFY(!loaded.wait(300));
    held.free();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.at(0).at(1).value<OutsidePicture::Check>(), OutsidePicture::Ok);
}

void tst_OutsidePicture::decodesAtTheSizeKeptHoldLittle_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("64 Mpx run-length coded bmp") << OutsidePictures::runLengthBmp(QSize(8192, 8192));
    QTest::newRow("64 Mpx interlaced png") << interlacedPng();
    QTest::newRow("16 Mpx png") << OutsidePictures::png(QSize(4096, 4096));
    QTest::newRow("50 Mpx baseline jpeg") << OutsidePictures::plainJpeg(QSize(8192, 6144));
    // Its file's 3 MB are held while it decodes, and counted.
    BmpFiles::Form paletted;
    paletted.depth = 8;
    QTest::newRow("3 Mpx bmp") << BmpFiles::bmp(QSize(2000, 1500), paletted);
}

// A picture shown on a card costs memory for the card, not for its own
// size: with all but 8 MB of the bound held, these still decode, where
// one buffer at their own size would take 12 to 256 MB.
void tst_OutsidePicture::decodesAtTheSizeKeptHoldLittle()
{
    QFETCH(QByteArray, bytes);

    HeldDecodeMemory held;
    QVERIFY(held.hold(8 * 1024 * 1024));
    OutsidePictureLoader loader;
    QSignalSpy loaded(&loader, &OutsidePictureLoader::loaded);
    loader.loadData(bytes, QStringLiteral("card"), QSize(160, 180));
    QVERIFY(loaded.wait(60000));
    QCOMPARE(loaded.at(0).at(1).value<OutsidePicture::Check>(), OutsidePicture::Ok);
    QVERIFY(loaded.at(0).at(2).value<QImage>().width() <= 160);
}

void tst_OutsidePicture::jpegForADevice_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ownBytes");

    QTest::newRow("small jpeg goes as it is") << OutsidePictures::jpeg(QSize(640, 480)) << true;
    QTest::newRow("12 Mpx jpeg of detail over the limit") << OutsidePictures::jpeg(QSize(4000, 3000), 95) << false;
    const QByteArray fifty = OutsidePictures::plainJpeg(QSize(8192, 6144));
    QVERIFY(fifty.size() < 1024 * 1024);
    QTest::newRow("50 Mpx jpeg within the limit, larger than a face") << fifty << false;
    QTest::newRow("png") << OutsidePictures::png(QSize(2000, 1500)) << false;
    const QByteArray detailed = OutsidePictures::detailedJpeg(QSize(4000, 3000));
    QVERIFY(detailed.size() > 2 * 1024 * 1024);
    QTest::newRow("12 Mpx jpeg of several MB") << detailed << false;
}

// A device that takes JPEGs of at most 1 MiB gets a photo of any size as
// such a JPEG, kept at the face size.
void tst_OutsidePicture::jpegForADevice()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ownBytes);

    const qint64 limit = 1024 * 1024;
    OutsidePicture::Request request = dataRequest(bytes, QSize(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide));
    request.jpegWithin = limit;
    request.keepImage = false;
    const OffThread done = decodeOffThread(request);
    QCOMPARE(done.result.check, OutsidePicture::Ok);
    QVERIFY(done.result.image.isNull());
    QVERIFY(done.result.jpeg.size() <= limit);
    QCOMPARE(done.result.jpeg == bytes, ownBytes);
    QImage sent;
    QVERIFY(sent.loadFromData(done.result.jpeg, "JPEG"));
    QVERIFY(sent.width() <= OutsidePicture::kFaceSide && sent.height() <= OutsidePicture::kFaceSide);
}

// Pictures decoded on a worker: a request replaced before its picture came,
// or cancelled, delivers nothing.
void tst_OutsidePicture::loaderDeliversOnlyTheLatestRequest()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.png"));
    const QString second = dir.filePath(QStringLiteral("second.jpg"));
    const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
    QVERIFY(OutsidePictures::write(first, OutsidePictures::encoded(QSize(1600, 1200), "PNG")));
    QVERIFY(OutsidePictures::write(second, OutsidePictures::jpeg(QSize(400, 300))));
    QVERIFY(OutsidePictures::write(cut, OutsidePictures::cutJpeg()));

    OutsidePictureLoader loader;
    QSignalSpy loaded(&loader, &OutsidePictureLoader::loaded);
    const auto settle = [&loader]() {
        QTRY_VERIFY(!loader.isLoading());
        OutsidePictureLoader::workers()->waitForDone();
        QCoreApplication::processEvents();
    };
    loader.load(first);
    loader.load(second, QSize(200, 150));
    QVERIFY(loader.isLoading());
    settle();
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), second);
    QCOMPARE(loaded.at(0).at(1).value<OutsidePicture::Check>(), OutsidePicture::Ok);
    QCOMPARE(loaded.at(0).at(2).value<QImage>().size(), QSize(200, 150));

    loader.load(first);
    loader.cancel();
    QVERIFY(!loader.isLoading());
    settle();
    QCOMPARE(loaded.count(), 1);

    // Refusals come as the check gives them; bytes come back under their name.
    loader.load(cut, QSize(), false);
    settle();
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(loaded.at(1).at(1).value<OutsidePicture::Check>(), OutsidePicture::Incomplete);
    QVERIFY(loaded.at(1).at(2).value<QImage>().isNull());
    loader.loadData(OutsidePictures::jpeg(QSize(400, 300)), QStringLiteral("sent"), QSize(100, 100));
    settle();
    QCOMPARE(loaded.count(), 3);
    QCOMPARE(loaded.at(2).at(0).toString(), QStringLiteral("sent"));
    QCOMPARE(loaded.at(2).at(2).value<QImage>().size(), QSize(100, 75));
}

// A stream of pictures replaces requests faster than the workers take them:
// one replaced while it waited is dropped without its file being read.
void tst_OutsidePicture::replacedRequestIsNeverRead()
{
    QTemporaryDir dir;
    const QString replaced = dir.filePath(QStringLiteral("replaced.jpg"));
    const QString latest = dir.filePath(QStringLiteral("latest.jpg"));
    QVERIFY(OutsidePictures::write(replaced, OutsidePictures::jpeg()));
    QVERIFY(OutsidePictures::write(latest, OutsidePictures::jpeg()));
    FileOpenWatch watch(replaced);
    QVERIFY(watch.isWatching());

    // Every worker busy until both requests are queued.
    QThreadPool *workers = OutsidePictureLoader::workers();
    QSemaphore hold;
    QSemaphore holding;
    holdEveryWorker(&hold, &holding);
    QVERIFY(holding.tryAcquire(workers->maxThreadCount(), 10000));
    OutsidePictureLoader loader;
    QSignalSpy loaded(&loader, &OutsidePictureLoader::loaded);
    loader.load(replaced);
    loader.load(latest);
    hold.release(workers->maxThreadCount());
    QVERIFY(loaded.wait(10000));
    workers->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), latest);

    QVERIFY2(!watch.opened(), "the replaced request's file was opened");
}

void tst_OutsidePicture::droppedRequestsHoldNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("replaced") << QStringLiteral("replaced");
    QTest::newRow("cancelled") << QStringLiteral("cancelled");
    QTest::newRow("loader destroyed") << QStringLiteral("destroyed");
}

// A card picture nobody can see any more leaves the workers' queue at once,
// with the bytes it carried, rather than waiting there for a worker.
void tst_OutsidePicture::droppedRequestsHoldNothing()
{
    QFETCH(QString, how);

    QThreadPool *workers = OutsidePictureLoader::workers();
    QSemaphore hold;
    QSemaphore holding;
    holdEveryWorker(&hold, &holding);
    const auto release = qScopeGuard([&]() {
        hold.release(workers->maxThreadCount());
        workers->waitForDone();
    });
    QVERIFY(holding.tryAcquire(workers->maxThreadCount(), 10000));
    QByteArray sent = OutsidePictures::jpeg(QSize(400, 300));
    auto loader = std::make_unique<OutsidePictureLoader>();
    loader->loadData(sent, QStringLiteral("sent"), QSize(160, 180));
    QVERIFY(!sent.isDetached());
    if (how == QLatin1String("replaced"))
        loader->loadData(OutsidePictures::jpeg(), QStringLiteral("next"), QSize(160, 180));
    else if (how == QLatin1String("cancelled"))
        loader->cancel();
    else
        loader.reset();
    QVERIFY2(sent.isDetached(), "the dropped request still holds its bytes");
}

// A dialog's picture, which an operator waits for, goes before the card
// pictures queued ahead of it.
void tst_OutsidePicture::waitedForPictureGoesFirst()
{
    QThreadPool *workers = OutsidePictureLoader::workers();
    QSemaphore hold;
    QSemaphore holding;
    holdEveryWorker(&hold, &holding);
    QVERIFY(holding.tryAcquire(workers->maxThreadCount(), 10000));
    // Cards far costlier than the dialog's picture, so that the order the
    // pictures come in follows the order the workers took them.
    const QByteArray card = OutsidePictures::jpeg(QSize(2000, 1500));
    QStringList order;
    std::vector<std::unique_ptr<OutsidePictureLoader>> cards;
    for (int i = 0; i < 30; ++i) {
        cards.push_back(std::make_unique<OutsidePictureLoader>());
        connect(cards.back().get(), &OutsidePictureLoader::loaded, this,
                [&order](const QString &path) { order.append(path); });
        cards.back()->loadData(card, QStringLiteral("card %1").arg(i), QSize(160, 180));
    }
    OutsidePictureLoader dialog;
    dialog.setWaitedFor(true);
    connect(&dialog, &OutsidePictureLoader::loaded, this, [&order](const QString &path) { order.append(path); });
    dialog.loadData(OutsidePictures::jpeg(), QStringLiteral("dialog"), QSize(260, 200));
    hold.release(workers->maxThreadCount());
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 31, 60000);
    // Among the first the workers took, not after the cards queued before it.
    const int rank = order.indexOf(QStringLiteral("dialog"));
    QVERIFY2(rank <= workers->maxThreadCount(), qPrintable(order.join(QLatin1String(", "))));
}

namespace {

// A run-length BMP of that size whose rows are the given codes.
QByteArray runBmp(const QSize &size, const QByteArray &rows)
{
    BmpFiles::Form form;
    form.depth = 8;
    form.compression = BmpFiles::Rle8;
    const QByteArray whole = BmpFiles::bmp(QSize(1, 1), form);
    const quint32 offset = qFromLittleEndian<quint32>(whole.constData() + 10);
    QByteArray bytes = whole.left(int(offset)) + rows;
    bytes.replace(18, 8, BmpFiles::le32(quint32(size.width())) + BmpFiles::le32(quint32(size.height())));
    return bytes;
}

// An 8-bit BMP of that size, every pixel of one index.
QByteArray plainBmp(const QSize &size)
{
    BmpFiles::Form form;
    form.depth = 8;
    const QByteArray line = BmpFiles::bmp(QSize(1, 1), form);
    const quint32 offset = qFromLittleEndian<quint32>(line.constData() + 10);
    QByteArray plain = line.left(int(offset)) + QByteArray(size.width() * size.height(), '\x55');
    plain.replace(18, 8, BmpFiles::le32(quint32(size.width())) + BmpFiles::le32(quint32(size.height())));
    return plain;
}

} // namespace

void tst_OutsidePicture::bmpRunsStayInTheirRow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("index");

    // More than 2^31 pixels of runs, and of jumps to the right, in a row of
    // four: the column counter overflowed and the next pixel was written
    // gigabytes before the row.
    const int pairs = 8421505;
    QTest::newRow("runs of 2^31 pixels in a row of 4")
        << runBmp(QSize(4, 1), QByteArray("\xFF\x05", 2).repeated(pairs) + QByteArray("\0\1", 2)) << QSize(4, 1)
        << 5;
    QTest::newRow("jumps of 2^31 pixels in a row of 4, then a run")
        << runBmp(QSize(4, 1), QByteArray("\x02\x07", 2) + QByteArray("\0\x02\xFF\0", 4).repeated(pairs)
                                   + QByteArray("\x04\x09\0\1", 4))
        << QSize(4, 1) << -7;
    QTest::newRow("a jump past the last row")
        << runBmp(QSize(3, 2), QByteArray("\x03\x04\0\x02\x01\xFF\x03\x04", 8)) << QSize(3, 2) << 4;
}

// A run, a literal stretch or a jump that goes on past the row's end stops
// there, however long the file makes it; the rows before are kept as coded.
void tst_OutsidePicture::bmpRunsStayInTheirRow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(int, index);

    const OffThread done = decodeOffThread(dataRequest(bytes));
    QCOMPARE(done.result.check, OutsidePicture::Ok);
    QCOMPARE(done.result.image.size(), size);
    // The first row the file codes (the picture's last) is of that colour,
    // or, negative, begins with two of it and leaves the rest unset.
    const int y = size.height() - 1;
    for (int x = 0; x < size.width(); ++x) {
        const QRgb colour = index >= 0 || x < 2 ? BmpFiles::paletteColour(qAbs(index)) : BmpFiles::paletteColour(0);
        QCOMPARE(done.result.image.pixel(x, y) | 0xFF000000u, colour | 0xFF000000u);
    }
}

void tst_OutsidePicture::bmpWideRowsStopAtTheirBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("fewRows");

    // Fifteen rows of 4 M pixels each, in 2 KB of runs or 60 MB of 8-bit
    // rows: the budget was checked only between rows, every 16 of them, so
    // all fifteen were read whatever the budget.
    const QSize wide(4000000, 15);
    const QSize few(wide.width(), 7);
    const QByteArray runs = QByteArray("\xFF\x01", 2).repeated(300);
    const QByteArray rowEnd("\0\0", 2);
    QTest::newRow("run-length rows of 4 M pixels")
        << runBmp(wide, runs + rowEnd.repeated(wide.height())) << runBmp(few, runs + rowEnd.repeated(few.height()));
    QTest::newRow("8-bit rows of 4 M pixels") << plainBmp(wide) << plainBmp(few);
}

// The budget is checked within a row as well as between rows: a few wide
// rows stop at it, not rows later.
void tst_OutsidePicture::bmpWideRowsStopAtTheirBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, fewRows);

    stopsBeforeWhole(bytes, 1, fewRows, "a few of its rows");
}

void tst_OutsidePicture::bmpRowsStopAtAPartOfTheirCost_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Checked only every 16 rows, all fifteen rows were read.
    QTest::newRow("8-bit rows of 4 M pixels") << plainBmp(QSize(4000000, 15));
    // Checked only between rows, the one row was read whole.
    QTest::newRow("one 8-bit row of 64 M pixels") << plainBmp(QSize(int(OutsidePicture::kMaxPixels), 1));
}

// A budget spent early stops the reading of wide rows within the row it is
// spent in: at a small part of what the whole picture costs, measured here
// so that the comparison holds on any machine.
void tst_OutsidePicture::bmpRowsStopAtAPartOfTheirCost()
{
    QFETCH(QByteArray, bytes);

    OutsidePicture::Request request = dataRequest(bytes, QSize(160, 180));
    request.cpuMs = 60 * 1000;
    const OffThread whole = decodeOffThread(request);
    QCOMPARE(whole.result.check, OutsidePicture::Ok);
    request.cpuMs = 1;
    const OffThread done = decodeOffThread(request);
    QCOMPARE(done.result.check, OutsidePicture::TooSlow);
    QVERIFY2(done.cpuMs * 4 < whole.cpuMs, qPrintable(QStringLiteral("%1 ms of the worker's time, %2 ms for the whole picture")
                                                         .arg(done.cpuMs)
                                                         .arg(whole.cpuMs)));
}

void tst_OutsidePicture::bmpFormsAreTakenAsTheyAre_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("expected");

    const QSize size(13, 7);
    const auto add = [&size](const QString &name, const BmpFiles::Form &form) {
        QTest::newRow(qPrintable(name)) << BmpFiles::bmp(size, form) << BmpFiles::expected(size, form);
    };
    for (quint32 header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        for (int depth : {1, 4, 8, 16, 24, 32}) {
            for (bool topDown : {false, true}) {
                // The first version has no room for more, nor a signed height.
                if (header == 12 && (depth >= 16 || topDown))
                    continue;
                BmpFiles::Form form;
                form.header = header;
                form.depth = depth;
                form.topDown = topDown;
                add(QStringLiteral("%1-byte header, %2 bits%3").arg(header).arg(depth).arg(topDown ? ", top-down" : ""),
                    form);
            }
        }
    }
    for (bool topDown : {false, true}) {
        for (int depth : {4, 8}) {
            BmpFiles::Form form;
            form.depth = depth;
            form.compression = depth == 8 ? BmpFiles::Rle8 : BmpFiles::Rle4;
            form.topDown = topDown;
            add(QStringLiteral("runs of %1 bits%2").arg(depth).arg(topDown ? ", top-down" : ""), form);
        }
    }
    // Masks after a 40-byte header, or within a longer one; with alpha in
    // compression 6 or in a header of 56 bytes and more.
    for (quint32 header : {40u, 52u, 56u, 108u, 124u}) {
        for (quint32 compression : {quint32(BmpFiles::Fields), quint32(BmpFiles::AlphaFields)}) {
            for (int depth : {16, 32}) {
                BmpFiles::Form form;
                form.header = header;
                form.depth = depth;
                form.compression = compression;
                form.topDown = header == 56;
                form.red = depth == 16 ? 0xF800 : 0x0000FF00;
                form.green = depth == 16 ? 0x07C0 : 0x00FF0000;
                form.blue = depth == 16 ? 0x003E : 0xFF000000;
                form.alpha = depth == 16 ? 0x0001 : 0x000000FF;
                add(QStringLiteral("%1-byte header, %2 bits, compression %3%4")
                        .arg(header)
                        .arg(depth)
                        .arg(compression)
                        .arg(form.topDown ? ", top-down" : ""),
                    form);
            }
        }
    }
}

// Every header version, bit depth and compression of BMP, bottom-up and
// top-down, is read as it was written: the header checked is the one the
// rows are decoded by, so its size, its masks and its direction are what the
// picture comes out as.
void tst_OutsidePicture::bmpFormsAreTakenAsTheyAre()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, expected);

    const OffThread done = decodeOffThread(dataRequest(bytes));
    QCOMPARE(done.result.check, OutsidePicture::Ok);
    const int difference = BmpFiles::difference(done.result.image, expected);
    QVERIFY2(difference <= 1, qPrintable(QStringLiteral("channels differ by up to %1").arg(difference)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QSize size;
    QCOMPARE(headerOffThread(path, &size), OutsidePicture::Ok);
    QCOMPARE(size, expected.size());
}

void tst_OutsidePicture::bmpStraightRowsMatchTheirPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("expected");

    // Wider than the pieces a row is read in, by a few pixels of no whole
    // byte at the lower depths.
    const QSize size(65536 + 13, 3);
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        BmpFiles::Form form;
        form.depth = depth;
        QTest::newRow(qPrintable(QStringLiteral("%1 bits").arg(depth)))
            << BmpFiles::bmp(size, form) << BmpFiles::expected(size, form);
    }
    // The same pixels through masks.
    for (int depth : {16, 32}) {
        BmpFiles::Form form;
        form.depth = depth;
        form.compression = BmpFiles::Fields;
        form.red = depth == 16 ? 0x7C00 : 0x00FF0000;
        form.green = depth == 16 ? 0x03E0 : 0x0000FF00;
        form.blue = depth == 16 ? 0x001F : 0x000000FF;
        QTest::newRow(qPrintable(QStringLiteral("%1 bits through masks").arg(depth)))
            << BmpFiles::bmp(size, form) << BmpFiles::expected(size, form);
    }
}

// Each depth's rows are read by a loop of their own: at their own size they
// are the picture the file holds, and brought down to a card they are what
// the same picture as a PNG comes to, pixel for pixel.
void tst_OutsidePicture::bmpStraightRowsMatchTheirPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, expected);

    const OffThread own = decodeOffThread(dataRequest(bytes));
    QCOMPARE(own.result.check, OutsidePicture::Ok);
    QCOMPARE(own.result.image.size(), expected.size());
    const int difference = BmpFiles::difference(own.result.image, expected);
    QVERIFY2(difference == 0, qPrintable(QStringLiteral("channels differ by up to %1").arg(difference)));

    const QSize card(4000, 3);
    const OffThread small = decodeOffThread(dataRequest(bytes, card));
    const OffThread png = decodeOffThread(dataRequest(OutsidePictures::encodedImage(expected, "PNG"), card));
    QCOMPARE(small.result.check, OutsidePicture::Ok);
    QCOMPARE(png.result.check, OutsidePicture::Ok);
    QCOMPARE(small.result.image.size(), png.result.image.size());
    QVERIFY(small.result.image.convertToFormat(QImage::Format_ARGB32)
            == png.result.image.convertToFormat(QImage::Format_ARGB32));
}

void tst_OutsidePicture::bmpsAboveTheFileBoundOfOthersAreTaken_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("a card") << "card";
    QTest::newRow("a map or a skin, its bytes kept") << "kept";
    QTest::newRow("a photo for a device") << "device";
}

// A floor plan of 6000 x 4000 in 24 bits is a 72 MB BMP: taken wherever a
// picture is, by the pixels it declares; a file bound of 64 MB, judged
// before its header, refused it as too large.
void tst_OutsidePicture::bmpsAboveTheFileBoundOfOthersAreTaken()
{
    QFETCH(QString, place);

    static const QByteArray plan = [] {
        BmpFiles::Form form;
        form.depth = 24;
        const QByteArray small = BmpFiles::bmp(QSize(1, 1), form);
        const quint32 offset = qFromLittleEndian<quint32>(small.constData() + 10);
        QByteArray bytes = small.left(int(offset)) + QByteArray(6000 * 3 * 4000, '\x60');
        bytes.replace(18, 8, BmpFiles::le32(6000) + BmpFiles::le32(4000));
        return bytes;
    }();
    QVERIFY(plan.size() > OutsidePicture::kMaxFileBytes);
    QTemporaryDir dir;
    OutsidePicture::Request request;
    request.path = dir.filePath(QStringLiteral("plan.bmp"));
    QVERIFY(OutsidePictures::write(request.path, plan));
    request.kept = QSize(160, 120);
    if (place == QLatin1String("kept")) {
        request.kept = QSize(1920, 1080);
        request.keepBytes = true;
    } else if (place == QLatin1String("device")) {
        request.kept = QSize(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide);
        request.jpegWithin = 1024 * 1024;
        request.keepImage = false;
    }
    const OffThread done = decodeOffThread(request);
    QCOMPARE(done.result.check, OutsidePicture::Ok);
    if (place == QLatin1String("kept"))
        QVERIFY(done.result.bytes == plan);
    if (place == QLatin1String("device"))
        QVERIFY(!done.result.jpeg.isEmpty());
    else
        QVERIFY(done.result.image.width() <= request.kept.width());
    QSize size;
    QCOMPARE(headerOffThread(request.path, &size), OutsidePicture::Ok);
    QCOMPARE(size, QSize(6000, 4000));
}

namespace {

// A BMP of that form with bytes put in at a place.
QByteArray bmpWith(const BmpFiles::Form &form, int at, const QByteArray &bytes, const QSize &size = QSize(13, 7))
{
    return BmpFiles::bmp(size, form).replace(at, bytes.size(), bytes);
}

} // namespace

void tst_OutsidePicture::headerVerdictsNameTheirReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    const int notAPicture = int(OutsidePicture::NotAPicture);
    BmpFiles::Form plain;
    plain.depth = 8;
    QTest::newRow("bmp of compression 9") << bmpWith(plain, 30, BmpFiles::le32(9)) << notAPicture;
    // Not read as plain pixels because their depth has plain pixels.
    for (int depth : {16, 32}) {
        BmpFiles::Form deep;
        deep.depth = depth;
        QTest::newRow(qPrintable(QStringLiteral("%1-bit bmp of compression 9").arg(depth)))
            << bmpWith(deep, 30, BmpFiles::le32(9)) << notAPicture;
    }
    QTest::newRow("bmp of compression 4 (a JPEG inside)") << bmpWith(plain, 30, BmpFiles::le32(4)) << notAPicture;
    QTest::newRow("bmp without planes") << bmpWith(plain, 26, BmpFiles::le16(0)) << notAPicture;
    QTest::newRow("bmp of 2 bits a pixel") << bmpWith(plain, 28, BmpFiles::le16(2)) << notAPicture;
    QTest::newRow("bmp with a 20-byte header") << bmpWith(plain, 14, BmpFiles::le32(20)) << notAPicture;
    QTest::newRow("bmp of no rows") << bmpWith(plain, 22, BmpFiles::le32(0)) << notAPicture;
    const QByteArray png = OutsidePictures::png(QSize(16, 16));
    QTest::newRow("png cut to 20 bytes") << png.left(20) << notAPicture;
    QTest::newRow("png with a chunk before its header")
        << png.left(8) + OutsidePictures::pngChunk("tEXt", QByteArray("Title\0x", 7)) + png.mid(8) << notAPicture;
    // Of a header's length, and holding what a header would.
    QTest::newRow("png with a 13-byte chunk before its header")
        << png.left(8) + OutsidePictures::pngChunk("tEXt", png.mid(16, 13)) + png.mid(8) << notAPicture;
    QTest::newRow("png of colour type 5") << QByteArray(png).replace(25, 1, "\x05") << notAPicture;

    // What the decoder would read: 65,537 x 524,289 behind a 56-byte header
    // with masks, in a few KB.
    BmpFiles::Form masked;
    masked.header = 56;
    masked.depth = 32;
    masked.compression = BmpFiles::Fields;
    masked.red = 0x00FF0000;
    masked.green = 0x0000FF00;
    masked.blue = 0x000000FF;
    QByteArray huge = BmpFiles::bmp(QSize(48, 48), masked);
    huge.replace(18, 8, BmpFiles::le32(65537) + BmpFiles::le32(524289));
    QTest::newRow("bmp of 65,537 x 524,289 with a 56-byte header") << huge << int(OutsidePicture::TooLarge);
    QTest::newRow("top-down bmp of 9,000 x 8,000")
        << bmpWith(plain, 18, BmpFiles::le32(9000) + BmpFiles::le32(quint32(-8000))) << int(OutsidePicture::TooLarge);
    QTest::newRow("top-down bmp cut short")
        << bmpWith(plain, 22, BmpFiles::le32(quint32(-7))).left(1100) << int(OutsidePicture::Incomplete);
    // A frame segment shorter than its fields, the fields read across the
    // end of the header's first window: walking back past them read before
    // the window's start.
    const QByteArray jpeg = OutsidePictures::jpeg();
    const int frameAt = jpeg.indexOf("\xFF\xC0");
    QVERIFY(frameAt > 0);
    const int comment = 4091 - 2 - 2;
    QByteArray shortFrame = jpeg.left(2) + QByteArray("\xFF\xFE", 2) + char(comment >> 8) + char(comment & 0xFF)
        + QByteArray(comment - 2, ' ') + jpeg.mid(frameAt);
    shortFrame[4091 + 2] = 0;
    shortFrame[4091 + 3] = 2;
    QTest::newRow("jpeg frame of 2 bytes across the header's window") << shortFrame << notAPicture;
    QByteArray fiveBytes = jpeg;
    fiveBytes[frameAt + 2] = 0;
    fiveBytes[frameAt + 3] = 5;
    QTest::newRow("jpeg frame of 5 bytes") << fiveBytes << notAPicture;
}

// A header that cannot be read is no picture, and one that declares too many
// pixels is too large, whichever reader is asked: the header check and the
// decode read it the same way.
void tst_OutsidePicture::headerVerdictsNameTheirReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);

    QCOMPARE(int(decodeOffThread(dataRequest(bytes, QSize(160, 180))).result.check), expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QCOMPARE(int(headerOffThread(path)), expected == OutsidePicture::Incomplete ? int(OutsidePicture::Ok) : expected);
}

void tst_OutsidePicture::thinPicturesAreFitted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("kept");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("1 x 300 png in 64 x 64") << OutsidePictures::png(QSize(1, 300)) << QSize(64, 64) << QSize(1, 64);
    QTest::newRow("300 x 1 png in 64 x 64") << OutsidePictures::png(QSize(300, 1)) << QSize(64, 64) << QSize(64, 1);
    QTest::newRow("2 x 300 jpeg in 64 x 64") << OutsidePictures::jpeg(QSize(2, 300)) << QSize(64, 64) << QSize(1, 64);
    // 8 M rows of one pixel in 125 KB of jumps down.
    const int rows = 8 * 1000 * 1000;
    const QByteArray jumps = QByteArray("\0\x02\0\xFF", 4).repeated(rows / 255)
        + QByteArray("\0\x02\0", 3) + char(rows % 255);
    QTest::newRow("1 x 8 M run-length bmp in 64 x 64") << runBmp(QSize(1, rows), jumps) << QSize(64, 64)
                                                       << QSize(1, 64);
}

// A picture kept in a box is fitted into it by whichever side is longer: one
// pixel wide, it was kept at its own height.
void tst_OutsidePicture::thinPicturesAreFitted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, kept);
    QFETCH(QSize, expected);

    const OffThread done = decodeOffThread(dataRequest(bytes, kept));
    QCOMPARE(done.result.check, OutsidePicture::Ok);
    QCOMPARE(done.result.image.size(), expected);
}

void tst_OutsidePicture::unusedChunksAreSkippedUnread_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Each chunk's text inflates to 8 MB.
    const QByteArray stream = qCompress(QByteArray(8 * 1024 * 1024, 'a'), 9).mid(4);
    const QByteArray png = OutsidePictures::png(QSize(64, 48));
    const auto before = [&png](const QByteArray &chunk, int count) {
        return png.left(33) + chunk.repeated(count) + png.mid(33);
    };
    QTest::newRow("compressed text")
        << before(OutsidePictures::pngChunk("zTXt", QByteArray("Comment\0\0", 9) + stream), 200);
    QTest::newRow("compressed international text")
        << before(OutsidePictures::pngChunk("iTXt", QByteArray("Comment\0\1\0en\0\0", 14) + stream), 200);
    QTest::newRow("colour profiles")
        << before(OutsidePictures::pngChunk("iCCP", QByteArray("icc\0\0", 5) + stream), 200);
}

// Chunks the decode has no use for (text, compressed or not, colour
// profiles) cost no more than reading past them: a PNG of 64 x 48 with a few
// MB of compressed text held a worker for seconds inflating it, and was then
// refused at the time bound.
void tst_OutsidePicture::unusedChunksAreSkippedUnread()
{
    QFETCH(QByteArray, bytes);

    OutsidePicture::Request request = dataRequest(bytes);
    request.cpuMs = OutsidePicture::kDecodeFloorCpuMs;
    const OffThread done = decodeOffThread(request);
    QCOMPARE(int(done.result.check), int(OutsidePicture::Ok));
    QCOMPARE(done.result.image.size(), QSize(64, 48));
}

namespace {

// The mean colour of each quarter of a picture, left to right, top to
// bottom: where the picture's parts lie, whatever size it is kept at.
QVector<QColor> quarterMeans(const QImage &image)
{
    QVector<QColor> means;
    const int w = image.width() / 2;
    const int h = image.height() / 2;
    for (const QPoint &corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)}) {
        qint64 r = 0, g = 0, b = 0;
        for (int y = corner.y(); y < corner.y() + h; ++y) {
            for (int x = corner.x(); x < corner.x() + w; ++x) {
                const QRgb pixel = image.pixel(x, y);
                r += qRed(pixel);
                g += qGreen(pixel);
                b += qBlue(pixel);
            }
        }
        const qint64 n = qMax(qint64(w) * h, qint64(1));
        means.append(QColor(int(r / n), int(g / n), int(b / n)));
    }
    return means;
}

int largestDifference(const QVector<QColor> &one, const QVector<QColor> &other)
{
    int most = 0;
    for (int i = 0; i < one.size(); ++i) {
        most = qMax(most, qAbs(one[i].red() - other[i].red()));
        most = qMax(most, qAbs(one[i].green() - other[i].green()));
        most = qMax(most, qAbs(one[i].blue() - other[i].blue()));
    }
    return most;
}

} // namespace

void tst_OutsidePicture::photosStandAsTheyWereTaken_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("orientation");

    const QByteArray photo = OutsidePictures::jpeg(QSize(48, 32), 95);
    for (bool bigEndian : {false, true}) {
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::newRow(qPrintable(QStringLiteral("orientation %1, %2")
                                         .arg(orientation)
                                         .arg(bigEndian ? QStringLiteral("big-endian") : QStringLiteral("little-endian"))))
                << OutsidePictures::withOrientation(photo, orientation, bigEndian) << orientation;
    }
}

// A phone photo stands as it was taken, as Qt's reader shows it when told
// to turn pictures: pixel for pixel at its own size; kept in a box, fitted
// to the turned picture with its parts where they belong; its header read
// alone tells the turned size; and a device is sent it upright, never the
// file as it lies.
void tst_OutsidePicture::photosStandAsTheyWereTaken()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, orientation);

    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    const QImage reference = reader.read().convertToFormat(QImage::Format_RGB32);
    const bool sideways = orientation >= 5;
    QCOMPARE(reference.size(), sideways ? QSize(32, 48) : QSize(48, 32));

    const OffThread own = decodeOffThread(dataRequest(bytes));
    QCOMPARE(own.result.check, OutsidePicture::Ok);
    QCOMPARE(own.result.image.size(), reference.size());
    const int most = BmpFiles::difference(own.result.image, reference);
    QVERIFY2(most <= 2, qPrintable(QStringLiteral("channels differ by up to %1").arg(most)));

    const OffThread card = decodeOffThread(dataRequest(bytes, QSize(24, 24)));
    QCOMPARE(card.result.check, OutsidePicture::Ok);
    QCOMPARE(card.result.image.size(), sideways ? QSize(16, 24) : QSize(24, 16));
    const int quarters = largestDifference(quarterMeans(card.result.image), quarterMeans(reference));
    QVERIFY2(quarters <= 12, qPrintable(QStringLiteral("quarters differ by up to %1").arg(quarters)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QSize declared;
    QCOMPARE(headerOffThread(path, &declared), OutsidePicture::Ok);
    QCOMPARE(declared, reference.size());

    OutsidePicture::Request device = dataRequest(bytes, QSize(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide));
    device.jpegWithin = 1024 * 1024;
    device.keepImage = false;
    const OffThread sent = decodeOffThread(device);
    QCOMPARE(sent.result.check, OutsidePicture::Ok);
    QCOMPARE(sent.result.jpeg == bytes, orientation == 1);
    // Read as it lies, without turning: upright already.
    QImage lying;
    QVERIFY(lying.loadFromData(sent.result.jpeg, "JPEG"));
    QCOMPARE(lying.size(), reference.size());
    const int sentQuarters = largestDifference(quarterMeans(lying), quarterMeans(reference));
    QVERIFY2(sentQuarters <= 12, qPrintable(QStringLiteral("quarters differ by up to %1").arg(sentQuarters)));
}

namespace {

// A photo of detail written as a progressive JPEG, as phones write theirs.
QByteArray progressivePhoto(const QSize &size)
{
    QImage image;
    image.loadFromData(OutsidePictures::detailedJpeg(size), "JPEG");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(true);
    return writer.write(image) ? bytes : QByteArray();
}

// A JPEG with count segments of metadata of 64 KB right after its start
// marker, each one larger than the window a file is read through.
QByteArray withMetadata(const QByteArray &jpeg, int count)
{
    const QByteArray segment = QByteArray("\xFF\xE2\xFF\xFF", 4) + QByteArray(0xFFFF - 2, 'm');
    return jpeg.left(2) + segment.repeated(count) + jpeg.mid(2);
}

} // namespace

void tst_OutsidePicture::jpegFilesAreReadAsTheDecodeAsks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("kept");
    QTest::addColumn<bool>("covering");
    QTest::addColumn<int>("expected");

    const QByteArray capture = OutsidePictures::detailedJpeg(QSize(1280, 720));
    QVERIFY(capture.size() > 4 * JpegReader::kWindowBytes);
    const QSize card(160, 120);
    QTest::newRow("camera capture at a card's size") << capture << card << false << int(OutsidePicture::Ok);
    QTest::newRow("camera capture covering the event card")
        << capture << QSize(640, 480) << true << int(OutsidePicture::Ok);
    QTest::newRow("camera capture at its own size") << capture << QSize() << false << int(OutsidePicture::Ok);
    const QByteArray progressive = progressivePhoto(QSize(1600, 1200));
    QVERIFY(progressive.size() > 4 * JpegReader::kWindowBytes);
    QTest::newRow("progressive photo") << progressive << card << false << int(OutsidePicture::Ok);
    QTest::newRow("photo on its side after 256 KB of metadata")
        << OutsidePictures::withOrientation(withMetadata(capture, 4), 6) << card << false
        << int(OutsidePicture::Ok);
    QTest::newRow("camera capture cut in half")
        << capture.left(capture.size() / 2) << card << false << int(OutsidePicture::Incomplete);
    QTest::newRow("progressive photo cut in its last scans")
        << progressive.left(progressive.size() - 1000) << card << false << int(OutsidePicture::Incomplete);
}

// A JPEG file is read as libjpeg asks for it, a window at a time, segments
// it does not use passed over unread: its picture is, pixel for pixel, the
// one decoded from its bytes in memory, and a file cut short is as
// incomplete as its bytes.
void tst_OutsidePicture::jpegFilesAreReadAsTheDecodeAsks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, kept);
    QFETCH(bool, covering);
    QFETCH(int, expected);

    OutsidePicture::Request sent = dataRequest(bytes, kept);
    sent.fit = covering ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    const OffThread fromBytes = decodeOffThread(sent);
    QCOMPARE(int(fromBytes.result.check), expected);

    QTemporaryDir dir;
    OutsidePicture::Request file = sent;
    file.data.clear();
    file.path = dir.filePath(QStringLiteral("capture.jpg"));
    QVERIFY(OutsidePictures::write(file.path, bytes));
    const OffThread fromFile = decodeOffThread(file);
    QCOMPARE(int(fromFile.result.check), expected);
    QCOMPARE(fromFile.result.image.size(), fromBytes.result.image.size());
    QVERIFY2(fromFile.result.image == fromBytes.result.image, "the file's picture differs from its bytes'");
}

void tst_OutsidePicture::jpegHeaderReadOtherwiseIsRefused_data()
{
    QTest::addColumn<QSize>("checked");
    QTest::addColumn<int>("expected");

    // The file's header gives 120 x 90.
    QTest::newRow("as checked") << QSize(120, 90) << int(OutsidePicture::Ok);
    QTest::newRow("larger now") << QSize(12, 9) << int(OutsidePicture::NotAPicture);
    QTest::newRow("smaller now") << QSize(120, 900) << int(OutsidePicture::NotAPicture);
    QTest::newRow("turned now") << QSize(90, 120) << int(OutsidePicture::NotAPicture);
}

// A file is read from its start again to be decoded: one whose header now
// gives another size than the one it was checked at (written over
// meanwhile) is no picture, never decoded at a size nothing checked.
void tst_OutsidePicture::jpegHeaderReadOtherwiseIsRefused()
{
    QFETCH(QSize, checked);
    QFETCH(int, expected);

    const QByteArray bytes = OutsidePictures::jpeg(QSize(120, 90));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("capture.jpg")));
    QVERIFY(OutsidePictures::write(file.fileName(), bytes));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    PictureSource source(&file, file.size(), JpegReader::kWindowBytes);
    DecodeMemory memory;
    const CpuBudget budget(threadCpuNanoseconds(), OutsidePicture::kDecodeFloorCpuMs);
    QImage image;
    QCOMPARE(int(JpegReader::decode(source, checked, QSize(60, 45), budget, &memory, &image)), expected);
    QCOMPARE(image.isNull(), expected != OutsidePicture::Ok);
}

TAVREX_TEST_GUILESS_MAIN(tst_OutsidePicture)
#include "tst_outsidepicture.moc"
