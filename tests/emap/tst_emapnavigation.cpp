// The compass and the overview on top of the map: which clicks scroll which
// way, where a thumbnail lands for wide, tall and square maps, and the drag
// of the visible-part rectangle.

#include "Compass.h"
#include "OverView.h"
#include "PushButton.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

// Puts Compass and OverView through their paces as bare widgets, with no map view behind them:
// mouse events go in, and the emitted signals and the reported rectangles are compared. A slot
// whose name ends in _data fills the table for the slot it is named after, and its column names
// have to match the QFETCH names there. Each test builds its own widget, so nothing passes from
// one row to the next. The expected OverView coordinates hold for a widget of 100 x 100, which is
// why it is resized before a picture goes in.
class tst_EmapNavigation : public QObject
{
    Q_OBJECT
private slots:
    void compassClicks_data();
    void compassClicks();
    void emptyTriangleHitsNothing();

    void thumbnailPlace_data();
    void thumbnailPlace();
    void nullPictureChangesNothing();
    void viewFraction();

    void dragRectangle_data();
    void dragRectangle();
    void foldAndUnfold();
};

void tst_EmapNavigation::compassClicks_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("direction");
    // The middle of the 94 x 94 picture is (47, 47). These four points lie 17 pixels from it along
    // one axis, inside the 25-pixel circle, while the corner point (24, 24) is 23 off on both
    // axes, about 32.5 away.
    QTest::newRow("left triangle") << QPoint(30, 47) << 1;
    QTest::newRow("right triangle") << QPoint(64, 47) << 2;
    QTest::newRow("upper triangle") << QPoint(47, 30) << 3;
    QTest::newRow("lower triangle") << QPoint(47, 64) << 4;
    // Within the square of the triangles but beyond the 25-pixel circle.
    QTest::newRow("corner outside the circle") << QPoint(24, 24) << 0;
    QTest::newRow("outside every triangle") << QPoint(5, 47) << 0;
    QTest::newRow("far corner of the picture") << QPoint(90, 90) << 0;
}

void tst_EmapNavigation::compassClicks()
{
    QFETCH(QPoint, at);
    QFETCH(int, direction);
    Compass compass;
    QCOMPARE(compass.size(), QSize(94, 94));
    QSignalSpy spy(&compass, &Compass::signalDirection);
    QTest::mouseClick(&compass, Qt::LeftButton, Qt::NoModifier, at);
    if (direction == 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toInt(), direction);
    }
}

void tst_EmapNavigation::emptyTriangleHitsNothing()
{
    Compass compass;
    QVERIFY(!compass.hitTest(QPointF(47, 47), QPolygonF()));
}

void tst_EmapNavigation::thumbnailPlace_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");
    // The picture is fitted into 96 x 96, which leaves 2 pixels on each side, and centred. For
    // 1920 x 1080 the height is 96 * 1080 / 1920 = 54 and the top (100 - 54) / 2 = 23.
    QTest::newRow("wide 1920 x 1080") << QSize(1920, 1080) << QRect(2, 23, 96, 54);
    QTest::newRow("tall 500 x 1000") << QSize(500, 1000) << QRect(26, 2, 48, 96);
    QTest::newRow("square") << QSize(300, 300) << QRect(2, 2, 96, 96);
}

void tst_EmapNavigation::thumbnailPlace()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);
    OverView overview;
    overview.resize(100, 100);
    QPixmap map(picture);
    map.fill(Qt::darkGreen);
    overview.setMapPixmap(map);
    QCOMPARE(overview.pictureRect(), drawn);
}

void tst_EmapNavigation::nullPictureChangesNothing()
{
    OverView overview;
    overview.resize(100, 100);
    QPixmap map(200, 100);
    map.fill(Qt::red);
    overview.setMapPixmap(map);
    const QRect before = overview.pictureRect();
    overview.setMapPixmap(QPixmap());
    QCOMPARE(overview.pictureRect(), before);
}

void tst_EmapNavigation::viewFraction()
{
    OverView overview;
    overview.resize(100, 100);
    QPixmap map(1920, 1080);
    map.fill(Qt::blue);
    overview.setMapPixmap(map);
    overview.setViewFraction(0.5, 0.5, 0.25, 0.5);
    // The fractions are x, y, width and height of the drawn picture, 96 x 54 at (2, 23): 0.5 gives
    // 48 across and 27 down, 0.25 gives a width of 24.
    QCOMPARE(overview.viewRect(), QRectF(2 + 48, 23 + 27, 24, 27));
    // A part left of the picture keeps the last x.
    overview.setViewFraction(-1, 0, 0.25, 0.5);
    QCOMPARE(overview.viewRect().x(), 50.0);
    QCOMPARE(overview.viewRect().y(), 23.0);
}

// The rectangle is 40 x 40 at (10, 10) over a square thumbnail (2..97).
void tst_EmapNavigation::dragRectangle_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<bool>("emits");
    QTest::newRow("released where pressed") << QPoint(30, 30) << QPoint(30, 30) << QPointF(10, 10) << false;
    QTest::newRow("moved right and down") << QPoint(30, 30) << QPoint(60, 50) << QPointF(40, 30) << true;
    // The move of (-15, -18) would put the corner at (-5, -8), outside the thumbnail. The
    // rectangle stays at (10, 10) rather than being pulled to the edge, yet the signal still
    // comes.
    QTest::newRow("past the top left edge") << QPoint(30, 30) << QPoint(15, 12) << QPointF(10, 10) << true;
}

void tst_EmapNavigation::dragRectangle()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QPointF, corner);
    QFETCH(bool, emits);
    OverView overview;
    overview.resize(100, 100);
    QPixmap map(400, 400);
    map.fill(Qt::gray);
    overview.setMapPixmap(map);
    overview.setViewRect(10, 10, 40, 40);
    QSignalSpy spy(&overview, &OverView::signalPoint);

    QTest::mousePress(&overview, Qt::LeftButton, Qt::NoModifier, press);
    // Built by hand so that the event carries the left button as held, which makes the move a
    // drag.
    QMouseEvent move(QEvent::MouseMove, release, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&overview, &move);
    QTest::mouseRelease(&overview, Qt::LeftButton, Qt::NoModifier, release);

    QCOMPARE(overview.viewRect().topLeft(), corner);
    QCOMPARE(spy.count(), emits ? 1 : 0);
    if (emits) {
        // Fractions of the room the rectangle has to move in.
        const double span = 96 - 40;
        // For the corner (40, 30) this is 38 / 56 across and 28 / 56 = 0.5 down.
        QCOMPARE(spy.first().at(0).toDouble(), (corner.x() - 2) / span);
        QCOMPARE(spy.first().at(1).toDouble(), (corner.y() - 2) / span);
    }
}

void tst_EmapNavigation::foldAndUnfold()
{
    OverView overview;
    overview.resize(100, 100);
    overview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overview));
    QCOMPARE(overview.toggleButton()->geometry().topLeft(), QPoint(80, 80));

    QTest::mouseClick(overview.toggleButton(), Qt::LeftButton);
    QVERIFY(!overview.isExpanded());
    QVERIFY(!overview.mask().isEmpty());
    // Folded, the mask leaves the button's corner and cuts the middle away. Unfolded, the mask is
    // empty, which in Qt means that the whole widget shows.
    QVERIFY(!overview.mask().contains(QPoint(50, 50)));
    QVERIFY(overview.mask().contains(QPoint(90, 90)));
    QTRY_COMPARE(overview.toggleButton()->picName(), QStringLiteral(":/emap/overview_min"));

    QTest::mouseClick(overview.toggleButton(), Qt::LeftButton);
    QVERIFY(overview.isExpanded());
    QVERIFY(overview.mask().isEmpty());
    QTRY_COMPARE(overview.toggleButton()->picName(), QStringLiteral(":/emap/overview_max"));
}

TAVREX_TEST_MAIN(tst_EmapNavigation)
#include "tst_emapnavigation.moc"
