// The map dialog: the checks of Save in their order, the byte limits of the
// record, and where a chosen picture is kept. Pictures are kept under a name
// of their content, so that a picture never replaces another map's.

#include "BmpFiles.h"
#include "EmapFixture.h"

#include "MapPictureFile.h"
#include "MyPushButton.h"
#include "OutsidePicture.h"
#include "OutsidePictureLoader.h"
#include "FlatJpeg.h"
#include "OutsidePictures.h"
#include "SwappedFile.h"
#include "TestMain.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QThreadPool>

using namespace EmapTest;

namespace {

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray out(4, 0);
    for (int i = 0; i < 4; ++i)
        out[i] = char(value >> (24 - 8 * i));
    return out;
}

// The header of a PNG of that size with no picture data: only the header is
// read before it is refused.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    const QByteArray chunk = QByteArray("IHDR") + bigEndian(width) + bigEndian(height) + QByteArray::fromHex("0806000000");
    const QByteArray data = QByteArray("IDAT");
    return QByteArray::fromHex("89504e470d0a1a0a0000000d") + chunk + bigEndian(crc32(chunk)) + bigEndian(0) + data
        + bigEndian(crc32(data));
}

} // namespace

class tst_EmapEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void saveChecks_data();
    void saveChecks();
    void acceptedInputFillsTheRecord();
    void refusedInputKeepsTheDialogAndRecord();
    void pictureIsCheckedOffTheMainThread();
    void keyboardComesBackOnceAPictureIsRefused_data();
    void keyboardComesBackOnceAPictureIsRefused();

    void photosAreTaken_data();
    void photosAreTaken();
    void picturesTheMapCannotShowAreRefused_data();
    void picturesTheMapCannotShowAreRefused();
    void samePictureNameFromTwoFolders();
    void theCheckedBytesAreTheBytesKept_data();
    void theCheckedBytesAreTheBytesKept();
    void picturePlacement_data();
    void picturePlacement();
    void storedPictureShowsTheMapsName();
    void bmpMapsAreTaken_data();
    void bmpMapsAreTaken();

private:
    // A dialog in add or modify mode with the fields typed in; Save pressed.
    bool save(EMapEditWidget &dialog, const QString &name, const QString &path, const QString &mark = QString());

    Fixture f;
};

bool tst_EmapEditWidget::save(EMapEditWidget &dialog, const QString &name, const QString &path,
                              const QString &mark)
{
    dialog.nameEdit()->setText(name);
    dialog.pathEdit()->setText(path);
    dialog.describeEdit()->setPlainText(mark);
    dialog.onSlotClickedSave();
    // A 50 Mpx progressive photo read at its own size takes seconds under the
    // sanitizers, and many times that on a busy machine.
    if (!QTest::qWaitFor([&] { return !dialog.isCheckingPicture(); }, 180000))
        return false;
    return dialog.result() == QDialog::Accepted;
}

void tst_EmapEditWidget::saveChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("addMode");
    QTest::addColumn<QString>("message");

    const QString ok = QStringLiteral("ok.png");
    QTest::newRow("both empty") << "" << "" << true << "Map can't be null!";
    QTest::newRow("no picture") << "Lobby" << "" << true << "Url can't be null!";
    QTest::newRow("no name") << "" << ok << true << "Map name can't be null!";
    QTest::newRow("63 bytes") << QString(63, QLatin1Char('a')) << ok << true << "";
    QTest::newRow("64 bytes") << QString(64, QLatin1Char('a')) << ok << true << "name is too long!";
    // 21 characters of 3 bytes each are 63 bytes; one more is 66.
    QTest::newRow("multi-byte, 63 bytes") << QString(21, QChar(0x5730)) << ok << true << "";
    QTest::newRow("multi-byte, 66 bytes") << QString(22, QChar(0x5730)) << ok << true << "name is too long!";
    QTest::newRow("text named .png") << "Lobby" << "text.png" << true
                                     << "Pictures are not supported,please choose another!";
    QTest::newRow("missing file") << "Lobby" << "gone.png" << true
                                  << "Pictures are not supported,please choose another!";
    // The limit of every picture from outside: 64 M = 67,108,864 pixels.
    QTest::newRow("over 64 megapixels") << "Lobby" << "huge.png" << true
                                        << "The picture is larger than 64 megapixels,please choose another!";
    const QString notWhole = OutsidePicture::refusalText(OutsidePicture::Incomplete);
    QTest::newRow("8001 x 8000, within the limit, no data") << "Lobby" << "large.png" << true << notWhole;
    QTest::newRow("jpeg cut to a third") << "Lobby" << "cut.jpg" << true << notWhole;
    QTest::newRow("name of a main map, adding") << "Site" << ok << true << "Hot zone already exists!";
    QTest::newRow("name of a hot zone, adding") << "Hall" << ok << true << "Hot zone already exists!";
    QTest::newRow("name of a map, modifying") << "Hall" << ok << false << "";
}

void tst_EmapEditWidget::saveChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(bool, addMode);
    QFETCH(QString, message);

    MapDBInfo site;
    setStoreText(site.name, QStringLiteral("Site"));
    setStoreText(site.url, makePicture(f.path(QStringLiteral("site.png")), Qt::green));
    site.parent = 0;
    QVERIFY(SqlEmapDatabase::instance()->insertMap(site));
    MapDBInfo hall = site;
    setStoreText(hall.name, QStringLiteral("Hall"));
    hall.parent = site.id;
    QVERIFY(SqlEmapDatabase::instance()->insertMap(hall));

    makePicture(f.path(QStringLiteral("ok.png")), Qt::blue);
    QFile text(f.path(QStringLiteral("text.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all\n");
    text.close();
    QVERIFY(OutsidePictures::write(f.path(QStringLiteral("huge.png")), pngDeclaring(8193, 8192)));
    QVERIFY(OutsidePictures::write(f.path(QStringLiteral("large.png")), pngDeclaring(8001, 8000)));
    QVERIFY(OutsidePictures::write(f.path(QStringLiteral("cut.jpg")), OutsidePictures::cutJpeg()));

    EMapEditWidget dialog;
    dialog.setAddMode(addMode);
    if (!addMode)
        dialog.setMapInfo(site);
    const QString path = picture.isEmpty() ? QString() : f.path(picture);
    const bool accepted = save(dialog, name, path);
    if (message.isEmpty()) {
        QVERIFY2(accepted, qPrintable(f.messages.join(QLatin1Char('|'))));
        QVERIFY(f.messages.isEmpty());
    } else {
        QVERIFY(!accepted);
        QCOMPARE(f.messages, QStringList{message});
        QCOMPARE(dialog.nameEdit()->text(), name);
        QCOMPARE(dialog.pathEdit()->text(), path);
    }
}

void tst_EmapEditWidget::acceptedInputFillsTheRecord()
{
    const QString picture = makePicture(f.path(QStringLiteral("chosen/floor.png")), Qt::yellow);
    EMapEditWidget dialog;
    QVERIFY(save(dialog, QStringLiteral("Floor 1"), picture, QString(300, QLatin1Char('m'))));

    MapDBInfo row;
    row.id = 7;
    row.parent = 3;
    dialog.fillMapInfo(row);
    QCOMPARE(storeText(row.name), QStringLiteral("Floor 1"));
    QCOMPARE(storeText(row.mark), QString(255, QLatin1Char('m')));
    QCOMPARE(row.id, 7);
    QCOMPARE(row.parent, 3);
    const QString url = storeText(row.url);
    QCOMPARE(QFileInfo(url).absolutePath(), QDir(SqlEmapDatabase::mapPictureFolder()).absolutePath());
    QCOMPARE(QImage(url), QImage(picture));
}

void tst_EmapEditWidget::refusedInputKeepsTheDialogAndRecord()
{
    MapDBInfo stored;
    setStoreText(stored.name, QStringLiteral("Yard"));
    setStoreText(stored.url, QStringLiteral("/old/yard.png"));
    EMapEditWidget dialog;
    dialog.setAddMode(false);
    dialog.setMapInfo(stored);
    QVERIFY(!save(dialog, QStringLiteral("Yard"), f.path(QStringLiteral("missing.png"))));
    MapDBInfo row;
    dialog.fillMapInfo(row);
    QCOMPARE(storeText(row.url), QStringLiteral("/old/yard.png"));
    QVERIFY(pictureFiles().isEmpty());
}

// A map is read on a picture worker, never on the thread that paints.
// Meanwhile the input waits; Cancel drops the check.
void tst_EmapEditWidget::pictureIsCheckedOffTheMainThread()
{
    const QString picture = makePicture(f.path(QStringLiteral("floor.png")), Qt::yellow);
    EMapEditWidget dialog;
    dialog.nameEdit()->setText(QStringLiteral("Floor"));
    dialog.pathEdit()->setText(picture);
    dialog.onSlotClickedSave();
    QVERIFY(dialog.isCheckingPicture());
    QVERIFY(!dialog.saveButton()->isEnabled());
    QVERIFY(!dialog.pathEdit()->isEnabled());
    QTRY_VERIFY(!dialog.isCheckingPicture());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.saveButton()->isEnabled());
    QCOMPARE(pictureFiles().size(), 1);

    EMapEditWidget cancelled;
    cancelled.nameEdit()->setText(QStringLiteral("Roof"));
    cancelled.pathEdit()->setText(makePicture(f.path(QStringLiteral("roof.png")), Qt::gray));
    cancelled.onSlotClickedSave();
    cancelled.onSlotClickedCancel();
    OutsidePictureLoader::workers()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    QCOMPARE(pictureFiles().size(), 1);
    QVERIFY(f.messages.isEmpty());
}

void tst_EmapEditWidget::keyboardComesBackOnceAPictureIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("name") << QStringLiteral("name");
    QTest::newRow("picture path") << QStringLiteral("path");
    QTest::newRow("description") << QStringLiteral("describe");
    QTest::newRow("Save") << QStringLiteral("save");
}

// Checking the picture turns the input off, which handed the keyboard on to
// Cancel: after a refused picture the operator's next Return closed the
// dialog with what was typed. It goes back to where it was.
void tst_EmapEditWidget::keyboardComesBackOnceAPictureIsRefused()
{
    QFETCH(QString, field);
    EMapEditWidget dialog;
    dialog.show();
    dialog.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&dialog));
    const QMap<QString, QWidget *> fields{{QStringLiteral("name"), dialog.nameEdit()},
                                          {QStringLiteral("path"), dialog.pathEdit()},
                                          {QStringLiteral("describe"), dialog.describeEdit()},
                                          {QStringLiteral("save"), dialog.saveButton()}};
    QWidget *held = fields.value(field);
    held->setFocus();
    QCOMPARE(QApplication::focusWidget(), held);
    QVERIFY(!save(dialog, QStringLiteral("Yard"), f.path(QStringLiteral("missing.png"))));
    QCOMPARE(f.messages, QStringList{QStringLiteral("Pictures are not supported,please choose another!")});
    QVERIFY(dialog.isVisible());
    QWidget *keyboard = QApplication::focusWidget();
    const QString on = keyboard == dialog.cancelButton() ? QStringLiteral("Cancel")
                       : keyboard                        ? fields.key(keyboard, keyboard->metaObject()->className())
                                                         : QStringLiteral("no widget");
    QVERIFY2(keyboard == held, qPrintable(QStringLiteral("the keyboard is on %1").arg(on)));
}

void tst_EmapEditWidget::photosAreTaken_data()
{
    OutsidePictures::photoRows();
}

// A map or hot zone takes a photo as cameras and phones write it; what is
// refused says why.
void tst_EmapEditWidget::photosAreTaken()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    const QString path = f.path(QStringLiteral("photo.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    EMapEditWidget dialog;
    const bool accepted = save(dialog, QStringLiteral("Yard"), path);
    QCOMPARE(accepted, expected == OutsidePicture::Ok);
    if (accepted) {
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(pictureFiles().size(), 1);
        return;
    }
    const QString message = expected == OutsidePicture::TooLarge
        ? QStringLiteral("The picture is larger than 64 megapixels,please choose another!")
        : OutsidePicture::refusalText(OutsidePicture::Check(expected));
    QCOMPARE(f.messages, QStringList{message});
    QVERIFY(pictureFiles().isEmpty());
}

void tst_EmapEditWidget::picturesTheMapCannotShowAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message");

    // A map is shown at its own size: a 50 Mpx progressive photo of full
    // colour resolution is, while a 64 Mpx one would hold more than all
    // decodes may, though checking it alone would not. The message names
    // that, not the pixels it is within.
    const QString memory = OutsidePicture::refusalText(OutsidePicture::TooMuchMemory);
    QTest::newRow("50 Mpx progressive 4:4:4") << flatJpeg(QSize(8192, 6144), 3, true, false) << true << QString();
    QTest::newRow("64 Mpx progressive 4:4:4") << flatJpeg(QSize(8192, 8192), 3, true, false) << false << memory;
    QTest::newRow("60.8 Mpx progressive 4:4:4") << flatJpeg(QSize(8000, 7600), 3, true, false) << false << memory;
    // A file larger than a picture may be, whatever its pixels: the
    // message names the bound of a JPEG and that of a BMP.
    const QByteArray whole = OutsidePictures::jpeg(QSize(640, 480));
    QTest::newRow("640 x 480 jpeg in a file of more than 64 MB")
        << whole + QByteArray(int(OutsidePicture::kMaxFileBytes) + 1 - whole.size(), '\0') << false
        << QStringLiteral("The file is too large: at most 64 MB are read, 272 MB of a BMP.");
}

// The dialog reads a map's picture as the map will show it: a picture the
// map cannot show is refused here with a message that says why, not saved
// to show a grey area.
void tst_EmapEditWidget::picturesTheMapCannotShowAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    const QString path = f.path(QStringLiteral("plan.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    EMapEditWidget dialog;
    QCOMPARE(save(dialog, QStringLiteral("Plan"), path), taken);
    QCOMPARE(f.messages, taken ? QStringList() : QStringList{message});
    QCOMPARE(pictureFiles().size(), taken ? 1 : 0);
}

// Two maps whose pictures were both called "plan.png" in their folders each
// keep their own picture.
void tst_EmapEditWidget::samePictureNameFromTwoFolders()
{
    const QString first = makePicture(f.path(QStringLiteral("a/plan.png")), Qt::red);
    const QString second = makePicture(f.path(QStringLiteral("b/plan.png")), Qt::cyan);
    EMapEditWidget one;
    QVERIFY(save(one, QStringLiteral("North"), first));
    EMapEditWidget two;
    QVERIFY(save(two, QStringLiteral("South"), second));
    MapDBInfo north, south;
    one.fillMapInfo(north);
    two.fillMapInfo(south);
    QVERIFY(storeText(north.url) != storeText(south.url));
    QCOMPARE(QImage(storeText(north.url)), QImage(first));
    QCOMPARE(QImage(storeText(south.url)), QImage(second));
    QCOMPARE(pictureFiles().size(), 2);
}

void tst_EmapEditWidget::theCheckedBytesAreTheBytesKept_data()
{
    QTest::addColumn<int>("swap");
    QTest::newRow("replaced by another picture") << int(SwappedFile::OtherBytes);
    QTest::newRow("replaced by a FIFO") << int(SwappedFile::Fifo);
}

// The chosen file is replaced after the worker checked it and before its
// answer is taken: the map keeps the bytes that were checked, under their
// own name, and the window's thread never opens what took the file's place.
void tst_EmapEditWidget::theCheckedBytesAreTheBytesKept()
{
    QFETCH(int, swap);
    const QString picture = makePicture(f.path(QStringLiteral("floor.png")), Qt::yellow);
    QFile original(picture);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray checked = original.readAll();
    original.close();
    EMapEditWidget dialog;
    dialog.nameEdit()->setText(QStringLiteral("Floor"));
    dialog.pathEdit()->setText(picture);
    dialog.onSlotClickedSave();
    // The check has ended on its worker; its answer waits for the event loop.
    OutsidePictureLoader::workers()->waitForDone();
    const SwappedFile swapped(picture, SwappedFile::Kind(swap), OutsidePictures::jpeg());
    QVERIFY(swapped.isMade());
    QTRY_VERIFY(!dialog.isCheckingPicture());

    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join(QLatin1Char('|'))));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    MapDBInfo row;
    dialog.fillMapInfo(row);
    QFile kept(storeText(row.url));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), checked);
    QCOMPARE(QFileInfo(kept.fileName()).completeBaseName(),
             QString::fromLatin1(QCryptographicHash::hash(checked, QCryptographicHash::Sha256).toHex()));
    QVERIFY(!swapped.wasOpened());
}

void tst_EmapEditWidget::picturePlacement_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("modify without touching the path") << "unchanged";
    QTest::newRow("a picture already in the picture folder") << "in folder";
    QTest::newRow("the same picture chosen for two maps") << "twice";
}

void tst_EmapEditWidget::picturePlacement()
{
    QFETCH(QString, kind);
    const QString chosen = makePicture(f.path(QStringLiteral("pick/site.png")), Qt::magenta);
    EMapEditWidget first;
    QVERIFY(save(first, QStringLiteral("Site"), chosen));
    MapDBInfo row;
    first.fillMapInfo(row);
    const QString stored = storeText(row.url);
    const QDateTime written = QFileInfo(stored).lastModified();

    EMapEditWidget second;
    QString path = chosen;
    if (kind == QLatin1String("unchanged")) {
        // A url outside the picture folder stays as it is, and nothing is copied.
        setStoreText(row.url, chosen);
        second.setAddMode(false);
        second.setMapInfo(row);
    } else if (kind == QLatin1String("in folder")) {
        path = stored;
    }
    QVERIFY(save(second, kind == QLatin1String("unchanged") ? QStringLiteral("Site") : QStringLiteral("Other"), path));
    MapDBInfo after;
    second.fillMapInfo(after);
    QCOMPARE(storeText(after.url), kind == QLatin1String("unchanged") ? chosen : stored);
    QCOMPARE(pictureFiles().size(), 1);
    QCOMPARE(QFileInfo(stored).lastModified(), written);
}

// A map opened for editing names its picture by the map's own name, not by
// the content name it is kept under; saved untouched it keeps its picture,
// and a picture chosen then is shown and taken as chosen.
void tst_EmapEditWidget::storedPictureShowsTheMapsName()
{
    const QString chosen = makePicture(f.path(QStringLiteral("pick/floor.png")), Qt::cyan);
    EMapEditWidget added;
    QVERIFY(save(added, QStringLiteral("Floor 1"), chosen));
    MapDBInfo row;
    added.fillMapInfo(row);
    const QString stored = storeText(row.url);

    EMapEditWidget edited;
    edited.setAddMode(false);
    edited.setMapInfo(row);
    QCOMPARE(edited.pathEdit()->text(), QStringLiteral("Floor 1"));
    QVERIFY(save(edited, QStringLiteral("Floor 1b"), edited.pathEdit()->text()));
    MapDBInfo after;
    edited.fillMapInfo(after);
    QCOMPARE(storeText(after.url), stored);
    QCOMPARE(storeText(after.name), QStringLiteral("Floor 1b"));

    const QString other = makePicture(f.path(QStringLiteral("pick/roof.png")), Qt::darkRed);
    EMapEditWidget changed;
    changed.setAddMode(false);
    changed.setMapInfo(after);
    QVERIFY(save(changed, QStringLiteral("Floor 1b"), other));
    changed.fillMapInfo(after);
    QCOMPARE(QImage(storeText(after.url)), QImage(other));
}

void tst_EmapEditWidget::bmpMapsAreTaken_data()
{
    QTest::addColumn<QByteArray>("bytes");

    BmpFiles::Form topDown;
    topDown.topDown = true;
    QTest::newRow("top-down 24-bit") << BmpFiles::bmp(QSize(1023, 767), topDown);
    BmpFiles::Form masked;
    masked.header = 56;
    masked.depth = 32;
    masked.compression = BmpFiles::Fields;
    masked.red = 0x00FF0000;
    masked.green = 0x0000FF00;
    masked.blue = 0x000000FF;
    masked.alpha = 0xFF000000;
    QTest::newRow("32-bit with masks in a 56-byte header") << BmpFiles::bmp(QSize(640, 480), masked);
    masked.header = 40;
    masked.compression = BmpFiles::AlphaFields;
    QTest::newRow("32-bit of compression 6") << BmpFiles::bmp(QSize(640, 480), masked);
}

// A map drawn as a BMP is taken in any of its ordinary forms: its header is
// read as its rows are, so neither the direction nor the masks refuse it.
void tst_EmapEditWidget::bmpMapsAreTaken()
{
    QFETCH(QByteArray, bytes);
    const QString path = f.path(QStringLiteral("plan.bmp"));
    QVERIFY(OutsidePictures::write(path, bytes));
    EMapEditWidget dialog;
    QVERIFY(save(dialog, QStringLiteral("Plan"), path));
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join(QLatin1Char('\n'))));
    QCOMPARE(pictureFiles().size(), 1);
}

TAVREX_TEST_MAIN(tst_EmapEditWidget)
#include "tst_emapeditwidget.moc"
