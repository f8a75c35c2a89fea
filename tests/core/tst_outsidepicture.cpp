#include "OutsidePicture.h"
#include "OutsidePictureLoader.h"
#include "OutsidePictures.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

// The one check every picture from outside goes through.
class tst_OutsidePicture : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void decodesAtTheSizeShown();
    void refusesWhatDecodesSlowly_data();
    void refusesWhatDecodesSlowly();
    void loaderDeliversOnlyTheLatestRequest();
};

void tst_OutsidePicture::verdicts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    const QByteArray png = OutsidePictures::encoded(QSize(120, 90), "PNG");
    QTest::newRow("whole jpeg") << OutsidePictures::jpeg() << int(OutsidePicture::Ok);
    QTest::newRow("whole png") << png << int(OutsidePicture::Ok);
    QTest::newRow("jpeg declaring 23000 x 23000")
        << OutsidePictures::jpegDeclaring(QSize(23000, 23000)) << int(OutsidePicture::TooLarge);
    QTest::newRow("jpeg declaring 16000 x 16000")
        << OutsidePictures::jpegDeclaring(QSize(16000, 16000)) << int(OutsidePicture::TooLarge);
    QTest::newRow("jpeg declaring 8192 x 8192, just at the limit, cut short")
        << OutsidePictures::jpegDeclaring(QSize(8192, 8192)) << int(OutsidePicture::Incomplete);
    QTest::newRow("jpeg cut to a third") << OutsidePictures::cutJpeg() << int(OutsidePicture::Incomplete);
    QTest::newRow("png cut in half") << png.left(png.size() / 2) << int(OutsidePicture::Incomplete);
    QTest::newRow("text") << QByteArray("name,ic\nAnna,1234\n") << int(OutsidePicture::NotAPicture);
    QTest::newRow("empty") << QByteArray() << int(OutsidePicture::NotAPicture);
}

void tst_OutsidePicture::verdicts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);

    // Shown small, as the pages show them: a picture at the limit decoded
    // whole would take too long.
    const QSize shown(320, 240);
    QImage image;
    QCOMPARE(int(OutsidePicture::decodeData(bytes, &image, shown)), expected);
    QCOMPARE(image.isNull(), expected != OutsidePicture::Ok);

    // The same verdict from a file, whatever its name says.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QCOMPARE(int(OutsidePicture::decode(path, &image, shown)), expected);
    const int header = OutsidePicture::checkHeader(path);
    QCOMPARE(header, expected == OutsidePicture::Incomplete ? int(OutsidePicture::Ok) : expected);
}

void tst_OutsidePicture::decodesAtTheSizeShown()
{
    QImage image;
    QCOMPARE(OutsidePicture::decodeData(OutsidePictures::jpeg(QSize(1200, 900)), &image, QSize(160, 180)),
             OutsidePicture::Ok);
    QCOMPARE(image.size(), QSize(160, 120));
    // Never up.
    QCOMPARE(OutsidePicture::decodeData(OutsidePictures::jpeg(QSize(80, 60)), &image, QSize(160, 180)),
             OutsidePicture::Ok);
    QCOMPARE(image.size(), QSize(80, 60));
}

void tst_OutsidePicture::refusesWhatDecodesSlowly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("expected");

    // What the decoder does with these does not depend on the size shown.
    const QByteArray huge = OutsidePictures::progressiveJpeg(QSize(8000, 8000));
    QVERIFY(huge.contains("\xFF\xC2") && huge.size() < 4 * 1024 * 1024);
    QTest::newRow("progressive jpeg of 8000 x 8000, shown small") << huge << QSize(200, 150) << int(OutsidePicture::TooSlow);
    QTest::newRow("progressive jpeg of 8000 x 8000, only checked") << huge << QSize() << int(OutsidePicture::TooSlow);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    OutsidePictures::plain(QSize(4096, 4096)).save(&buffer, "PNG");
    QTest::newRow("png of 4096 x 4096, shown small") << png << QSize(200, 150) << int(OutsidePicture::TooSlow);
    // A camera's progressive capture is still shown.
    QTest::newRow("progressive jpeg of 1920 x 1080, shown small")
        << OutsidePictures::progressiveJpeg(QSize(1920, 1080)) << QSize(200, 150) << int(OutsidePicture::Ok);
}

// The pages decode pictures on the thread that draws them: a decode that
// would hold it for seconds is refused from the header, at once.
void tst_OutsidePicture::refusesWhatDecodesSlowly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, shown);
    QFETCH(int, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QImage image;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(int(OutsidePicture::decodeData(bytes, shown.isValid() ? &image : nullptr, shown)), expected);
    QCOMPARE(int(OutsidePicture::decode(path, shown.isValid() ? &image : nullptr, shown)), expected);
    QCOMPARE(int(OutsidePicture::checkHeader(path)), expected);
    // Loose, for a loaded machine: a full decode of the slow ones takes
    // seconds.
    if (expected == OutsidePicture::TooSlow)
        QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(image.isNull(), expected != OutsidePicture::Ok || !shown.isValid());
    if (!image.isNull())
        QVERIFY(image.width() <= shown.width() && image.height() <= shown.height());
}

// Pictures decoded on a worker: a request replaced before its picture came,
// or cancelled, delivers nothing; none is decoded on the main thread.
void tst_OutsidePicture::loaderDeliversOnlyTheLatestRequest()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.png"));
    const QString second = dir.filePath(QStringLiteral("second.jpg"));
    const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
    QVERIFY(OutsidePictures::write(first, OutsidePictures::encoded(QSize(1600, 1200), "PNG")));
    QVERIFY(OutsidePictures::write(second, OutsidePictures::jpeg(QSize(400, 300))));
    QVERIFY(OutsidePictures::write(cut, OutsidePictures::cutJpeg()));
    const int onMainThread = OutsidePicture::decodesOnMainThread();

    OutsidePictureLoader loader;
    QSignalSpy loaded(&loader, &OutsidePictureLoader::loaded);
    const auto settle = [&loader]() {
        QTRY_VERIFY(!loader.isLoading());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    };
    loader.load(first);
    loader.load(second, QSize(200, 150));
    QCOMPARE(loader.pendingPath(), second);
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

    // Refusals come as the check gives them.
    loader.load(cut, QSize(), false);
    settle();
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(loaded.at(1).at(1).value<OutsidePicture::Check>(), OutsidePicture::Incomplete);
    QVERIFY(loaded.at(1).at(2).value<QImage>().isNull());
    QCOMPARE(OutsidePicture::decodesOnMainThread(), onMainThread);
}

TAVREX_TEST_GUILESS_MAIN(tst_OutsidePicture)
#include "tst_outsidepicture.moc"
