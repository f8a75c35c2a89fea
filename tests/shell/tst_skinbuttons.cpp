// The home page's tiles and toolkit entries: which presses count as clicks.
#include "PushButton.h"
#include "SkinButtonWidget.h"
#include "SkinToolButton.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// Sends synthetic mouse events to a home page tile and a toolkit entry and counts their clicked
// signals with QSignalSpy. The tile needs a press and a release that match, while the entry
// already counts the press on its label. Each of the two also holds a picture button whose click
// must come out as one click of the whole widget: at once for the tile, through the event loop for
// the entry. Each test builds its own widget, so no click count carries over to the next.
class tst_SkinButtons : public QObject
{
    Q_OBJECT
private slots:
    void tileTakesPictureAndTexts();
    void tileClicks_data();
    void tileClicks();
    void tilePictureClicks();
    void toolEntryClicksOnPress();
    void toolEntryPictureClickIsQueued();

private:
    // Held by value, so one directory lasts as long as the test object and all the tests share it.
    TempWorkDir m_dir;
};

void tst_SkinButtons::tileTakesPictureAndTexts()
{
    SkinButtonWidget tile;
    tile.setPicName(QStringLiteral(":/toolWidget/monitor"));
    tile.setTexts(QStringLiteral("Realtime Video"), QStringLiteral("Real-time monitoring"));
    // The expected size is read from the picture itself, so a picture of another size needs no
    // change here.
    QCOMPARE(tile.pictureButton()->size(), QPixmap(QStringLiteral(":/toolWidget/monitor")).size());
    QCOMPARE(tile.pictureButton()->picName(), QStringLiteral(":/toolWidget/monitor"));
    // The labels are searched as a set, so the test fixes which texts are shown but not which
    // label shows which.
    const QList<QLabel *> labels = tile.findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *label : labels)
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Realtime Video")));
    QVERIFY(texts.contains(QStringLiteral("Real-time monitoring")));
}

// A tile counts a click only when the left button goes down and comes up on
// the very same pixel.
void tst_SkinButtons::tileClicks_data()
{
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<int>("releaseButton");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");
    QTest::newRow("same pixel") << int(Qt::LeftButton) << int(Qt::LeftButton) << QPoint(300, 30) << 1;
    QTest::newRow("one pixel right") << int(Qt::LeftButton) << int(Qt::LeftButton) << QPoint(301, 30) << 0;
    QTest::newRow("one pixel down") << int(Qt::LeftButton) << int(Qt::LeftButton) << QPoint(300, 31) << 0;
    // The release is on the pixel of the press, so only the wrong button can be what stops the
    // click.
    QTest::newRow("right press, left release") << int(Qt::RightButton) << int(Qt::LeftButton) << QPoint(300, 30) << 0;
}

void tst_SkinButtons::tileClicks()
{
    QFETCH(int, pressButton);
    QFETCH(int, releaseButton);
    QFETCH(QPoint, release);
    QFETCH(int, clicks);
    SkinButtonWidget tile;
    tile.setPicName(QStringLiteral(":/toolWidget/monitor"));
    // Wide enough that the press at (300, 30) and the releases one pixel right or down of it all
    // fall inside the tile.
    tile.resize(400, 120);
    QSignalSpy clicked(&tile, &SkinButtonWidget::clicked);
    QTest::mousePress(&tile, Qt::MouseButton(pressButton), Qt::NoModifier, QPoint(300, 30));
    QTest::mouseRelease(&tile, Qt::MouseButton(releaseButton), Qt::NoModifier, release);
    QCOMPARE(clicked.count(), clicks);
}

void tst_SkinButtons::tilePictureClicks()
{
    SkinButtonWidget tile;
    tile.setPicName(QStringLiteral(":/toolWidget/monitor"));
    QSignalSpy clicked(&tile, &SkinButtonWidget::clicked);
    // The click goes to the child button, not to the tile. The count is read without running the
    // event loop, so the tile has to pass it on directly, and exactly once.
    QTest::mouseClick(tile.pictureButton(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
}

void tst_SkinButtons::toolEntryClicksOnPress()
{
    SkinToolButton entry;
    QCOMPARE(entry.picName(), QStringLiteral(":/toolWidget/user"));
    entry.setText(QStringLiteral("User Config"));
    entry.resize(200, 30);
    auto *label = entry.findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("User Config"));
    entry.show();
    QVERIFY(QTest::qWaitForWindowExposed(&entry));

    QSignalSpy clicked(&entry, &SkinToolButton::clicked);
    // The press lands on the label inside the entry, so this also shows that the label does not
    // swallow it. The count must be 1 before any release and still 1 after it.
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(clicked.count(), 1);
}

void tst_SkinButtons::toolEntryPictureClickIsQueued()
{
    SkinToolButton entry;
    entry.setPicName(QStringLiteral(":/toolWidget/set"));
    QCOMPARE(entry.pictureButton()->picName(), QStringLiteral(":/toolWidget/set"));
    QSignalSpy clicked(&entry, &SkinToolButton::clicked);
    QTest::mouseClick(entry.pictureButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The whole click is over, yet nothing has been signalled: the entry passes it on only once
    // the event loop runs, which QTRY_COMPARE below does while it waits.
    QCOMPARE(clicked.count(), 0);
    QTRY_COMPARE(clicked.count(), 1);
}

TAVREX_TEST_MAIN(tst_SkinButtons)
#include "tst_skinbuttons.moc"
