/*
 * Drives the picture and badge labels with real mouse events and JPEG files written on the spot,
 * then checks their signals, paths and rendered pixels. Pictures load asynchronously, so a test
 * waits until loading has ended before it compares images. Expected pictures are not stored: the
 * placeholder comes from a label that was given no picture, and other renderings are compared with
 * a reference widget of the same size. The tests share one work folder, made before and removed
 * after each data row.
 */
#include "CPicLabel.h"
#include "ClickedLabel.h"
#include "FileChooserAnswer.h"
#include "Label.h"
#include "MessageBoxRecorder.h"
#include "PictureProbe.h"
#include "PicturesLoading.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// A real JPEG padded after its end marker to exactly size bytes.
bool writeJpeg(const QString &path, qint64 size, const QColor &colour)
{
    // The picture is small and of one colour, so its encoded form stays far below the sizes the
    // tests pad it to.
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG"))
        return false;
    // A negative size leaves the JPEG at its natural length.
    if (size >= 0) {
        // Cutting the bytes would damage the picture, so a size that is too small fails instead.
        if (bytes.size() > size)
            return false;
        // Decoders stop at the end marker, so the zeros change the file size but not the picture:
        // 600 encoded bytes padded to 20000 get 19400 zeros.
        bytes.append(QByteArray(int(size - bytes.size()), '\0'));
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Draws a label on which setPicture was not called. Pass the size of the label under test, because
// images of different sizes never compare equal.
QImage placeholderRender(const QSize &size)
{
    ClickedLabel label;
    label.resize(size);
    return PictureProbe::render(&label);
}

const char kTooLarge[] = "The picture size is larger than 1 M. please select again!";
} // namespace

// QtTest finds the slots by name through the meta-object and feeds each test from the slot with
// the same name plus _data. As the class is defined in a .cpp file, its moc output has to be
// included at the end.
class tst_Labels : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickedLabelSizeLimit_data();
    void clickedLabelSizeLimit();
    void clickedLabelDeleteButton();
    void missingPictureShowsPlaceholder_data();
    void missingPictureShowsPlaceholder();
    void picLabelCaption_data();
    void picLabelCaption();
    void picLabelClicks_data();
    void picLabelClicks();
    void badgeLabelWidth_data();
    void badgeLabelWidth();

private:
    TempWorkDir *m_dir = nullptr;
};

void tst_Labels::init()
{
    // QtTest calls init before every data row, so files of one row can't leak into the next. The
    // folder has no parent and is freed in cleanup.
    m_dir = new TempWorkDir;
}

void tst_Labels::cleanup()
{
    // Also runs after a failed check, which returns early from the test function.
    delete m_dir;
    m_dir = nullptr;
}

// The face store takes at most 1 MiB per picture.
void tst_Labels::clickedLabelSizeLimit_data()
{
    QTest::addColumn<qint64>("size"); // -1: the chooser is cancelled
    QTest::addColumn<bool>("accepted");

    QTest::newRow("small picture") << qint64(20000) << true;
    // 1048576 is 1024 * 1024, the last size accepted. Together with the next row it pins the limit
    // to "greater than": turning it into "greater or equal" would break this row.
    QTest::newRow("exactly 1 MiB") << qint64(1048576) << true;
    QTest::newRow("one byte more") << qint64(1048577) << false;
    QTest::newRow("chooser cancelled") << qint64(-1) << false;
}

void tst_Labels::clickedLabelSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);

    // The label starts with a valid picture, so a refused or cancelled choice can be seen to keep
    // the old path.
    const QString before = m_dir->filePath("before.jpg");
    QVERIFY(writeJpeg(before, -1, Qt::blue));
    const QString chosen = size < 0 ? QString() : m_dir->filePath("chosen.jpg");
    if (size >= 0) {
        QVERIFY(writeJpeg(chosen, size, Qt::red));
        // Guards the helper: a file one byte off would make the boundary rows test the wrong side
        // of the limit.
        QCOMPARE(QFileInfo(chosen).size(), size);
    }

    ClickedLabel label;
    label.resize(80, 100);
    label.setPicture(before);
    QCOMPARE(label.picturePath(), before);

    // Recorder and chooser must exist before the click, since the click itself triggers the
    // request for a file.
    MessageBoxRecorder messages;
    FileChooserAnswer chooser(chosen);
    QSignalSpy clicked(&label, &ClickedLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    // The choice is read on a picture worker.
    QTRY_VERIFY_WITH_TIMEOUT(!label.isLoading(), 20000);

    QCOMPARE(chooser.requests.size(), 1);
    QCOMPARE(chooser.requests.first().caption, QStringLiteral("Chose Picture"));
    QCOMPARE(chooser.requests.first().folder, QStringLiteral("/"));
    QCOMPARE(chooser.requests.first().filter, QStringLiteral("JPG (*.jpg *.jpeg)"));
    // The signal reports an accepted choice, not the mouse click: a cancelled or oversized one
    // emits nothing.
    QCOMPARE(clicked.count(), accepted ? 1 : 0);
    QCOMPARE(label.picturePath(), accepted ? chosen : before);
    if (accepted)
        QCOMPARE(clicked.first().first().value<ClickedLabel *>(), &label);

    // A cancelled row has size -1, which is below the limit, so no message is expected for it.
    const bool refusedForSize = size > ClickedLabel::kMaxPictureBytes;
    QCOMPARE(messages.texts, refusedForSize ? QStringList{kTooLarge} : QStringList{});
    if (refusedForSize) {
        QCOMPARE(messages.buttons.first(), 0x400);
        QCOMPARE(messages.titles.first(), QString());
    }

    // Only the left button opens the chooser.
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(chooser.requests.size(), 1);
}

void tst_Labels::clickedLabelDeleteButton()
{
    const QString face = m_dir->filePath("face.jpg");
    QVERIFY(writeJpeg(face, -1, Qt::red));
    ClickedLabel label;
    label.resize(80, 100);
    label.setPicture(face);
    // A child of a hidden widget counts as invisible, so without show the visibility checks below
    // would say nothing about hovering.
    label.show();
    QTRY_VERIFY_WITH_TIMEOUT(!label.isLoading(), 20000);
    auto *deleteButton = label.findChild<QPushButton *>();
    QVERIFY(deleteButton);
    QCOMPARE(deleteButton->size(), QSize(18, 18));
    QVERIFY(!deleteButton->isVisible());

    // Sent by hand, so the test doesn't depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&label, &enter);
    QVERIFY(deleteButton->isVisible());
    // The button sits in the upper right quarter: x above 40 and y below 50 for this 80 x 100
    // label.
    QVERIFY(deleteButton->x() > label.width() / 2 && deleteButton->y() < label.height() / 2);

    QSignalSpy closed(&label, &ClickedLabel::closeclicked);
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().value<ClickedLabel *>(), &label);
    QCOMPARE(label.picturePath(), QString());

    // The button has to be hidden again before rendering, or it would be drawn over the
    // placeholder and the images would differ.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    QVERIFY(!deleteButton->isVisible());
    QCOMPARE(PictureProbe::render(&label), placeholderRender(label.size()));
}

void tst_Labels::missingPictureShowsPlaceholder_data()
{
    QTest::addColumn<QString>("path");
    // Three ways to have no picture: no path at all, a path with no file, and a file that opens
    // but can't be decoded.
    QTest::newRow("empty path") << QString();
    QTest::newRow("missing file") << "nowhere.jpg";
    QTest::newRow("not a picture") << "notes.jpg";
}

void tst_Labels::missingPictureShowsPlaceholder()
{
    QFETCH(QString, path);

    QFile notes(m_dir->filePath("notes.jpg"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("plain text");
    notes.close();
    // An empty path is passed on as it is, not turned into a path inside the work folder.
    const QString full = path.isEmpty() ? path : m_dir->filePath(path);

    ClickedLabel clicked;
    clicked.resize(60, 75);
    clicked.setPicture(full);
    QTRY_VERIFY_WITH_TIMEOUT(!clicked.isLoading(), 20000);
    // A failed load also clears the path, so callers don't get the name of a picture that isn't
    // shown.
    QCOMPARE(clicked.picturePath(), QString());
    QCOMPARE(PictureProbe::render(&clicked), placeholderRender(QSize(60, 75)));

    CPicLabel pic;
    pic.resize(120, 150);
    pic.setPicture(full);
    CPicLabel reference;
    reference.resize(120, 150);
    // Loading the resource through the same class at the same size gives the reference the same
    // scaling.
    reference.setPicture(QStringLiteral(":/compare/history-pic"));
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(&pic) && !picturesLoading(&reference), 20000);
    QCOMPARE(PictureProbe::render(&pic), PictureProbe::render(&reference));
    // Two blank images would also be equal; more than one colour shows that something was drawn.
    QVERIFY(PictureProbe::colourCount(PictureProbe::render(&pic)) > 1);
}

void tst_Labels::picLabelCaption_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption");

    QTest::newRow("trimmed") << QStringList{"  Zhang  "} << true << "Zhang";
    QTest::newRow("blank only keeps it hidden") << QStringList{"   "} << false << QString();
    // The texts are set one after another on the same label: "Li" is shown, then the blank text is
    // ignored and "Li" stays.
    QTest::newRow("blank keeps the earlier caption") << QStringList{"Li", " \t "} << true << "Li";
}

void tst_Labels::picLabelCaption()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, visible);
    QFETCH(QString, caption);

    CPicLabel pic(nullptr, QStringLiteral("7"));
    pic.resize(120, 150);
    pic.show();
    for (const QString &text : texts)
        pic.setText(text);
    auto *label = pic.findChild<QLabel *>();
    QCOMPARE(label->isVisible(), visible);
    QCOMPARE(label->text(), caption);
    if (visible)
        QVERIFY(label->y() > pic.height() / 2);
}

void tst_Labels::picLabelClicks_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    QTest::newRow("left") << int(Qt::LeftButton) << 1 << 0;
    QTest::newRow("right") << int(Qt::RightButton) << 0 << 1;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << 0;
}

void tst_Labels::picLabelClicks()
{
    QFETCH(int, button);
    QFETCH(int, left);
    QFETCH(int, right);

    // The id given here comes back as the first argument of both signals.
    CPicLabel pic(nullptr, QStringLiteral("person-12"));
    pic.resize(100, 100);
    QSignalSpy clicked(&pic, &CPicLabel::clicked);
    QSignalSpy rightClicked(&pic, &CPicLabel::rightClicked);
    QTest::mouseClick(&pic, Qt::MouseButton(button));
    QCOMPARE(clicked.count(), left);
    QCOMPARE(rightClicked.count(), right);
    if (left)
        QCOMPARE(clicked.first(), (QList<QVariant>{"person-12"}));
    if (right)
        QCOMPARE(rightClicked.first(), (QList<QVariant>{"person-12", QString()}));
}

void tst_Labels::badgeLabelWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("word") << "Channel 1";
}

void tst_Labels::badgeLabelWidth()
{
    QFETCH(QString, text);

    Label badge(text);
    // The width is the text's advance plus 10 pixels, so an empty text gives 0 + 10 = 10.
    QCOMPARE(badge.width(), badge.fontMetrics().horizontalAdvance(text) + 10);
    QCOMPARE(badge.height(), 20);
    // The base label's text stays empty although a text was passed in, so the width can't be
    // derived from text().
    QCOMPARE(badge.text(), QString());
    if (text.isEmpty())
        QCOMPARE(badge.width(), 10);
    const QImage image = PictureProbe::render(&badge);
    QCOMPARE(image.pixelColor(3, 10), QColor(Qt::white));
}

TAVREX_TEST_MAIN(tst_Labels)
#include "tst_labels.moc"
