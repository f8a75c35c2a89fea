#include "OutsidePicture.h"
#include "OutsidePictures.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

// The one check every picture from outside goes through.
class tst_OutsidePicture : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void decodesAtTheSizeShown();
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

    QImage image;
    QCOMPARE(int(OutsidePicture::decodeData(bytes, &image)), expected);
    QCOMPARE(image.isNull(), expected != OutsidePicture::Ok);

    // The same verdict from a file, whatever its name says.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    QCOMPARE(int(OutsidePicture::decode(path, &image)), expected);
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

TAVREX_TEST_GUILESS_MAIN(tst_OutsidePicture)
#include "tst_outsidepicture.moc"
