/*
 * Sends synthetic mouse and wheel events to a live video surface and checks which zoom and
 * position commands come out in the core's command log. One login and one host window serve the
 * whole run, while init() builds a fresh grid, marks its window as playing and then empties the
 * log and the message list. The tests switch a mode on, drag or turn the wheel, and compare the
 * logged records with rectangles worked out for a 600 x 480 surface. Message box texts are
 * collected in m_messages, which is how a refused rectangle is noticed. The last test calls the
 * rectangle helper directly and needs no events.
 */
#include "LiveGridFixture.h"

#include "LiveScreenManager.h"
#include "PlayVideoWidget.h"
#include "SurfaceGeometry.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QWheelEvent>

#include <cstring>

namespace {

// held is the button state after the event: the left button for a press or a dragging move, none
// for a release. A move names no button of its own, as Qt expects. sendEvent() delivers
// synchronously, so callers can check the outcome on the next line.
void mouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press at from, move to to with the button held, release there.
void drag(QWidget *w, const QPoint &from, const QPoint &to)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// delta is the vertical angle in eighths of a degree, so 120 is one usual wheel notch of 15
// degrees. Positive values zoom in here and negative ones zoom out.
void wheel(QWidget *w, int delta)
{
    const QPoint at = w->rect().center();
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

QVector<int> rectOf(const QByteArray &bytes)
{
    CUS_RECT r;
    // An attachment of the wrong size gives an empty list, which fails the comparison with an
    // expected rectangle instead of reading past the data.
    if (bytes.size() != int(sizeof r))
        return {};
    std::memcpy(&r, bytes.constData(), sizeof r);
    return {r.left, r.top, r.right, r.bottom};
}

QVector<int> rectOf(const CUS_RECT &r)
{
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

class tst_VideoSurface : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void zoomRectangleReachesTheCore_data();
    void zoomRectangleReachesTheCore();
    void positionDragReachesTheCore_data();
    void positionDragReachesTheCore();
    void wheelStepsAroundTheRectangle();
    void panningMovesByWholeZoomPixels();
    void positionNeedsVideo();
    void shiftInsideNeverShrinks_data();
    void shiftInsideNeverShrinks();

private:
    CoreOpsFixture f;
    QWidget *m_host = nullptr;
    RealTimeScreen *m_grid = nullptr;
    // The window and its surface are fetched again in init(), because cleanup() deletes the grid
    // they were taken from and resets just m_grid.
    SingleScreen *m_w = nullptr;
    PlayVideoWidget *m_surface = nullptr;
    QStringList m_messages;
};

void tst_VideoSurface::initTestCase()
{
    f.start(liveInstallation());
    QVERIFY(f.login(hallRecorder()));
    // The responder answers Ok to any message box and keeps its text. It captures this, so
    // cleanupTestCase() has to take it out again.
    ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
    m_host = newShownHost(QSize(700, 560), false);
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_VideoSurface::cleanupTestCase()
{
    ZMessageBox::setResponder({});
    // Teardown runs against the order of the setup: the widgets go first, then the screen manager,
    // and the core that they talk to is stopped last.
    delete m_host;
    LiveScreenManager::release();
    f.stop();
}

// One window whose surface is 600 x 480, showing channel 5 of the recorder.
void tst_VideoSurface::init()
{
    m_grid = new RealTimeScreen(m_host);
    // The grid is two pixels larger each way than the surface wanted. The size check below guards
    // the expected numbers, which are all worked out for 600 x 480.
    m_grid->setGeometry(0, 0, 602, 482);
    m_grid->setScreenNum(1);
    m_grid->show();
    m_w = m_grid->getSingleScreen(1);
    m_w->applyImgScal(1, 1);
    m_surface = m_w->videoSurface();
    QCOMPARE(m_surface->size(), QSize(600, 480));
    PLAYDATA p;
    p.nDevId = HallRecorder;
    p.nWayNum = 5;
    p.nStreamType = 1;
    m_w->setPlayData(p);
    m_w->setLivePlaying(true);
    // Clearing comes last, so that commands caused by the setup itself are not counted by a test.
    LogicMdlTest::clearCommandLog();
    m_messages.clear();
}

void tst_VideoSurface::cleanup()
{
    delete m_grid;
    m_grid = nullptr;
}

void tst_VideoSurface::zoomRectangleReachesTheCore_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QVector<int>>("rect");   // empty: refused
    // Both ends are included: 149 - 100 + 1 = 50 is 600 / 12, and 139 - 100 + 1 = 40 is 480 / 12.
    // This is the smallest rectangle accepted; the row with 49 pixels is refused.
    QTest::newRow("50 x 40 is one twelfth") << QPoint(100, 100) << QPoint(149, 139) << QVector<int>{100, 100, 149, 139};
    QTest::newRow("dragged up and left") << QPoint(300, 300) << QPoint(200, 220) << QVector<int>{200, 220, 300, 300};
    // Ends outside the surface are pulled back to one pixel inside its border, so x = 700 becomes
    // 598 and, in the next row, (-50, -30) becomes (1, 1).
    QTest::newRow("past the right edge") << QPoint(500, 400) << QPoint(700, 470) << QVector<int>{500, 400, 598, 470};
    QTest::newRow("past the top-left corner") << QPoint(100, 100) << QPoint(-50, -30) << QVector<int>{1, 1, 100, 100};
    QTest::newRow("49 x 40 is too small") << QPoint(100, 100) << QPoint(148, 139) << QVector<int>{};
    QTest::newRow("a click") << QPoint(100, 100) << QPoint(100, 100) << QVector<int>{};
}

// An accepted rectangle cancels the previous zoom and sends the new one in
// surface pixels (left, top, right, bottom, inclusive), with the window's
// stream, device and handle.
void tst_VideoSurface::zoomRectangleReachesTheCore()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QVector<int>, rect);
    m_w->setElectronicZoom(true);
    drag(m_surface, from, to);

    const auto sent = LogicMdlTest::commandLog(LM_REALPLAY_ZOOM);
    // A refused rectangle sends nothing at all, not even the cancel, and leaves the surface
    // unzoomed with a single message.
    if (rect.isEmpty()) {
        QVERIFY(sent.isEmpty());
        QCOMPARE(m_messages, QStringList{QStringLiteral("Selceted zone is too small.")});
        QCOMPARE(m_surface->zoomState(), 0);
        return;
    }
    QVERIFY(m_messages.isEmpty());
    // The cancel, with nArg2 = 0 and an all-zero rectangle, goes out first even though no zoom was
    // active before this drag.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).record.nArg2, 0);
    QCOMPARE(rectOf(sent.at(0).attachment), (QVector<int>{0, 0, 0, 0}));
    QCOMPARE(sent.at(1).record.nArg2, 1);
    QCOMPARE(rectOf(sent.at(1).attachment), rect);
    for (const auto &e : sent) {
        QCOMPARE(e.record.nArg1, 1);
        QCOMPARE(e.record.nArg4, m_w->getWinId());
        QCOMPARE(e.record.nArg5, m_w->getWinId());
        QCOMPARE(QByteArray(e.record.szText1), QByteArray("21"));
        QCOMPARE(e.flag, 1);
    }
    QCOMPARE(rectOf(m_w->zoomRect()), rect);
    QCOMPARE(m_surface->zoomState(), 1);
}

void tst_VideoSurface::positionDragReachesTheCore_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("ratio");
    // On 600 x 480 the centre is (299, 239); offsets are in 1/16384 of the
    // picture, the ratio is picture area / rectangle area.
    QTest::newRow("centred, dragged down") << QPoint(249, 189) << QPoint(349, 289) << 0 << 0 << 28;
    QTest::newRow("centred, dragged up and left") << QPoint(349, 289) << QPoint(249, 189) << 0 << 0 << -28;
    // The rectangle's centre is (450, 150). That gives x = (450 - 299) * 16384 / 600 = 4123 and y
    // = (150 - 239) * 16384 / 480 = -3037, with fractions cut towards zero. The ratio is 288000 /
    // (about 100 * 100) = 28.
    QTest::newRow("upper right") << QPoint(400, 100) << QPoint(500, 200) << 4123 << -3037 << 28;
    // The sign of the ratio follows the vertical direction alone: up is negative, even when the
    // drag goes right.
    QTest::newRow("dragged up and right") << QPoint(100, 200) << QPoint(200, 100) << -4068 << -3037 << -28;
    // When the ends differ by one pixel in height the ratio is 0 in both directions, but the
    // offset is still sent. The middle of 99 and 100 counts as 99, so y = -140 * 16384 / 480 =
    // -4778.
    QTest::newRow("one pixel up while moving right") << QPoint(100, 100) << QPoint(200, 99) << -4068 << -4778 << 0;
    QTest::newRow("one pixel down while moving left") << QPoint(200, 100) << QPoint(100, 101) << -4068 << -4744 << 0;
}

void tst_VideoSurface::positionDragReachesTheCore()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, ratio);
    m_w->onSlotEnablePtz3dSit(true);
    QVERIFY(m_surface->isPtz3dMode());
    drag(m_surface, from, to);
    const auto sent = LogicMdlTest::commandLog(LM_PTZ_3D_POSITION);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().record.nArg1, ratio);
    // One less than the nWayNum of 5 set in init().
    QCOMPARE(sent.first().record.nArg2, 4);
    QCOMPARE(sent.first().record.nArg4, x);
    QCOMPARE(sent.first().record.nArg5, y);
    QCOMPARE(QByteArray(sent.first().record.szText1), QByteArray("21"));
    // The rectangle stays shown until the next press.
    QVERIFY(m_surface->overlay()->isVisible());
}

// After a 300 x 240 rectangle (level 7), a step in shrinks the region by one
// twelfth of the surface around the same centre; up to level 12; steps out
// past the whole picture end the zoom.
void tst_VideoSurface::wheelStepsAroundTheRectangle()
{
    m_w->setElectronicZoom(true);
    drag(m_surface, QPoint(100, 100), QPoint(399, 339));
    // 300 of 600 pixels are six twelfths, which is level 13 - 6 = 7; level 12 is one twelfth and
    // level 1 the whole picture.
    QCOMPARE(m_surface->horizontalLevel(), 7.0);
    QCOMPARE(m_surface->verticalLevel(), 7.0);
    QSignalSpy rects(m_surface, &PlayVideoWidget::signalRectMsg);
    const QPoint centre = m_surface->zoomRect().center();
    wheel(m_surface, 120);
    QCOMPARE(rects.count(), 1);
    QCOMPARE(m_surface->zoomRect().size(), QSize(250, 200));
    QCOMPARE(m_surface->zoomRect().center(), centre);
    // Eleven notches in are sent altogether, but five reach level 12: 300 - 5 * 50 = 50 wide. The
    // others change nothing and emit no signal.
    for (int i = 0; i < 10; ++i)
        wheel(m_surface, 120);
    QCOMPARE(m_surface->wheelSteps(), 5);
    QCOMPARE(m_surface->zoomRect().size(), QSize(50, 40));
    QCOMPARE(rects.count(), 5);

    // Eleven steps out lead from 50 x 40 back to 600 x 480, where the zoom still counts as active.
    // It takes one more notch to end it.
    for (int i = 0; i < 11; ++i)
        wheel(m_surface, -120);
    QCOMPARE(m_surface->zoomRect().size(), QSize(600, 480));
    QCOMPARE(m_surface->zoomState(), 1);
    wheel(m_surface, -120);
    QCOMPARE(m_surface->zoomState(), 0);
}

void tst_VideoSurface::panningMovesByWholeZoomPixels()
{
    m_w->setElectronicZoom(true);
    drag(m_surface, QPoint(100, 100), QPoint(399, 339));
    QSignalSpy rects(m_surface, &PlayVideoWidget::signalRectMsg);
    mouse(m_surface, QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton);
    mouse(m_surface, QEvent::MouseMove, QPoint(303, 303), Qt::LeftButton);
    QCOMPARE(rects.count(), 0);
    // Six pixels right of the press move the region three to the left, from 100 to 97, at half
    // scale. The top stays at 100, so the ignored move to (303, 303) leaves no trace, and the size
    // is kept.
    mouse(m_surface, QEvent::MouseMove, QPoint(306, 300), Qt::LeftButton);
    QCOMPARE(rects.count(), 1);
    // Dragging right shows more of the left.
    QCOMPARE(rectOf(rects.first().first().value<CUS_RECT>()), (QVector<int>{97, 100, 396, 339}));
    mouse(m_surface, QEvent::MouseButtonRelease, QPoint(306, 300), Qt::NoButton);
}

void tst_VideoSurface::positionNeedsVideo()
{
    // Playing has to stop before the mode is requested, since the request is what gets refused;
    // the drag then sends no position.
    m_w->setLivePlaying(false);
    m_w->onSlotEnablePtz3dSit(true);
    QVERIFY(!m_surface->isPtz3dMode());
    drag(m_surface, QPoint(100, 100), QPoint(200, 200));
    QVERIFY(LogicMdlTest::commandLog(LM_PTZ_3D_POSITION).isEmpty());
}

void tst_VideoSurface::shiftInsideNeverShrinks_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("shifted");
    // Covers x 10 to 109 and y 10 to 89, and must match the rectangle in the test below. A 30
    // pixel high rectangle at y = 80 therefore moves up to 60, and one at x = 100 moves left to
    // 80.
    const QRect g(10, 10, 100, 80);
    QTest::newRow("inside stays") << QRect(20, 20, 30, 30) << QRect(20, 20, 30, 30);
    QTest::newRow("left of it") << QRect(0, 20, 30, 30) << QRect(10, 20, 30, 30);
    QTest::newRow("below it") << QRect(20, 80, 30, 30) << QRect(20, 60, 30, 30);
    QTest::newRow("past the right and the top") << QRect(100, 0, 30, 30) << QRect(80, 10, 30, 30);
}

void tst_VideoSurface::shiftInsideNeverShrinks()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, shifted);
    QCOMPARE(SurfaceGeometry::shiftInside(rect, QRect(10, 10, 100, 80)), shifted);
}

TAVREX_TEST_MAIN(tst_VideoSurface)
#include "tst_videosurface.moc"
