// The PTZ-link dialog: the rectangle's arithmetic (units of 1/8192, moves kept
// inside the picture, wheel steps), the dialog driven with the mouse against
// the simulated dome whose channel 1 steers channel 2, the overlay following
// the picture, and the two live streams it opens and closes.

#include "PtzFixture.h"

#include "LinkPtzVideoWidget.h"
#include "LinkPtzWidget.h"
#include "PtzLinkGeometry.h"
#include "TestMain.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWheelEvent>

namespace {

// A move with the left button held.
void moveHeld(QWidget *w, const QPoint &p)
{
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Drags on the wide picture from a to b (widget points) in steps, as the
// operator's hand does.
void drag(QWidget *w, const QPoint &a, const QPoint &b, int steps = 2)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
    for (int i = 1; i <= steps; ++i)
        moveHeld(w, a + (b - a) * i / steps);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, b);
}

void wheel(QWidget *w, const QPoint &at, int delta)
{
    QWheelEvent event(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

QString units(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

QString lastSent()
{
    const QList<LogicMdlTest::PtzLinkRect> rects =
        LogicMdlTest::ptzLinkRects(QString::number(PtzCamera), 0);
    if (rects.isEmpty())
        return QStringLiteral("none");
    const LogicMdlTest::PtzLinkRect &r = rects.last();
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

} // namespace

class tst_LinkPtz : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rectangleInUnits_data();
    void rectangleInUnits();
    void moveStaysInside_data();
    void moveStaysInside();
    void wheelSteps_data();
    void wheelSteps();
    void drawnRectangleReachesTheDevice_data();
    void drawnRectangleReachesTheDevice();
    void rectangleMovesAndResizes();
    void overlayFollowsTheDialog();
    void streamsOpenAndCloseWithTheDialog();

private:
    LinkPtzWidget *openDialog();
    PtzFixture f;
    QPointer<LinkPtzWidget> m_dialog;
};

void tst_LinkPtz::init()
{
    f.start();
}

void tst_LinkPtz::cleanup()
{
    delete m_dialog;
    f.stop();
}

LinkPtzWidget *tst_LinkPtz::openDialog()
{
    m_dialog = new LinkPtzWidget;
    m_dialog->show();
    m_dialog->start(PtzCamera, 1, 2);
    return m_dialog;
}

// The device reads corners in 1/8192 of the picture; a picture of 1000 x 500
// at screen (200, 100).
void tst_LinkPtz::rectangleInUnits_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("expected");
    const QPoint o(200, 100);
    QTest::newRow("whole picture") << QRect(o, QSize(1000, 500)) << QStringLiteral("0,0,8183,8175");
    QTest::newRow("one point") << QRect(o + QPoint(500, 250), o + QPoint(500, 250))
                               << QStringLiteral("4096,4096,4096,4096");
    QTest::newRow("upper left quarter") << QRect(o, QSize(500, 250)) << QStringLiteral("0,0,4087,4079");
    QTest::newRow("last pixel") << QRect(o + QPoint(999, 499), QSize(1, 1))
                                << QStringLiteral("8183,8175,8183,8175");
}

void tst_LinkPtz::rectangleInUnits()
{
    QFETCH(QRect, screen);
    QFETCH(QString, expected);
    QCOMPARE(units(PtzLinkGeometry::toUnits(screen, QRect(200, 100, 1000, 500))), expected);
}

// A drag moves the rectangle only where it stays inside the picture, each
// direction on its own.
void tst_LinkPtz::moveStaysInside_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("free") << QRect(100, 100, 200, 100) << QPoint(30, -20) << QRect(130, 80, 200, 100);
    QTest::newRow("against the right edge: only down")
        << QRect(790, 100, 200, 100) << QPoint(20, 15) << QRect(790, 115, 200, 100);
    QTest::newRow("right edge reached exactly") << QRect(790, 100, 200, 100) << QPoint(10, 0)
                                                << QRect(800, 100, 200, 100);
    QTest::newRow("against the top: only across")
        << QRect(100, 5, 200, 100) << QPoint(-40, -10) << QRect(60, 5, 200, 100);
}

void tst_LinkPtz::moveStaysInside()
{
    QFETCH(QRect, start);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    QCOMPARE(PtzLinkGeometry::moveWithin(start, delta.x(), delta.y(), QRect(0, 0, 1000, 500)), expected);
}

// A notch moves every side by 1/40 of the picture (25 x 12 here); steps that
// would touch an edge or leave 15 pixels or less are dropped.
void tst_LinkPtz::wheelSteps_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("shrink") << QRect(100, 100, 200, 100) << 120 << true << QRect(125, 112, 150, 76);
    QTest::newRow("grow") << QRect(100, 100, 200, 100) << -120 << true << QRect(75, 88, 250, 124);
    QTest::newRow("grow to the top edge") << QRect(100, 12, 200, 100) << -120 << false << QRect();
    QTest::newRow("grow past the left edge") << QRect(20, 100, 200, 100) << -120 << false << QRect();
    QTest::newRow("grow to the right edge") << QRect(700, 100, 276, 100) << -120 << false << QRect();
    QTest::newRow("shrink to 16 high") << QRect(100, 100, 200, 40) << 120 << true << QRect(125, 112, 150, 16);
    QTest::newRow("shrink to 15 high") << QRect(100, 100, 200, 39) << 120 << false << QRect();
}

void tst_LinkPtz::wheelSteps()
{
    QFETCH(QRect, start);
    QFETCH(int, delta);
    QFETCH(bool, applied);
    QFETCH(QRect, expected);
    QRect out;
    QCOMPARE(PtzLinkGeometry::wheelStep(start, delta, QRect(0, 0, 1000, 500), &out), applied);
    QCOMPARE(out, expected);
}

// What the device receives for what the operator draws on the 1000-pixel
// wide picture; a click or a short drag is sent as a point.
void tst_LinkPtz::drawnRectangleReachesTheDevice_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("expected"); // %1: 8192 * y / height for the y written in its place
    QTest::newRow("click") << QPoint(100, 50) << QPoint(100, 50) << QStringLiteral("819,y50,819,y50");
    QTest::newRow("short drag: its centre") << QPoint(100, 100) << QPoint(110, 105)
                                            << QStringLiteral("860,y102,860,y102");
    QTest::newRow("drawn upwards to the left") << QPoint(600, 120) << QPoint(400, 20)
                                               << QStringLiteral("3276,y20,4915,y120");
    QTest::newRow("past the picture: clamped") << QPoint(1, 1) << QPoint(1400, 2000)
                                               << QStringLiteral("8,y1,8183,ylast");
}

void tst_LinkPtz::drawnRectangleReachesTheDevice()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, expected);
    LinkPtzWidget *dialog = openDialog();
    LinkPtzVideoWidget *wide = dialog->widePicture();
    QCOMPARE(wide->width(), 1000);
    const int h = wide->height();
    QVERIFY(h > 120);
    for (const int y : {120, 102, 50, 20, 1})
        expected.replace(QStringLiteral("y%1").arg(y), QString::number(y * 8192 / h));
    expected.replace(QStringLiteral("ylast"), QString::number((h - 1) * 8192 / h));

    drag(wide, from, to);
    QCOMPARE(lastSent(), expected);
}

// Dragging inside the rectangle moves it, the wheel over it resizes it; each
// change is sent, and the dome on channel 2 turns to it.
void tst_LinkPtz::rectangleMovesAndResizes()
{
    LinkPtzWidget *dialog = openDialog();
    LinkPtzVideoWidget *wide = dialog->widePicture();
    const int h = wide->height();
    drag(wide, QPoint(100, 40), QPoint(299, 89));
    const QPoint origin = wide->mapToGlobal(QPoint(0, 0));
    QCOMPARE(wide->rectangle(), QRect(origin + QPoint(100, 40), QSize(200, 50)));
    QVERIFY(wide->overlay()->isVisible());
    QCOMPARE(wide->overlay()->geometry(), wide->rectangle());
    const LogicMdlTest::PtzPosition before = LogicMdlTest::ptzPosition(QString::number(PtzCamera), 1);

    drag(wide, QPoint(150, 60), QPoint(250, 70));
    QCOMPARE(wide->rectangle(), QRect(origin + QPoint(200, 50), QSize(200, 50)));
    QCOMPARE(lastSent(), QStringLiteral("1638,%1,3268,%2").arg(50 * 8192 / h).arg(99 * 8192 / h));
    const LogicMdlTest::PtzPosition after = LogicMdlTest::ptzPosition(QString::number(PtzCamera), 1);
    QVERIFY2(after.pan > before.pan, "the linked camera did not turn");

    // Against the right edge: across stops, down goes on.
    drag(wide, QPoint(300, 75), QPoint(1100, 115), 40);
    QCOMPARE(wide->rectangle(), QRect(origin + QPoint(800, 90), QSize(200, 50)));

    const int sent = LogicMdlTest::ptzLinkRects(QString::number(PtzCamera), 0).size();
    wheel(wide, QPoint(900, 100), 120);
    QCOMPARE(wide->rectangle(), QRect(origin + QPoint(825, 90 + h / 40), QSize(150, 50 - 2 * (h / 40))));
    QCOMPARE(LogicMdlTest::ptzLinkRects(QString::number(PtzCamera), 0).size(), sent + 1);
    // A wheel outside the rectangle changes nothing.
    wheel(wide, QPoint(100, 10), -120);
    QCOMPARE(LogicMdlTest::ptzLinkRects(QString::number(PtzCamera), 0).size(), sent + 1);

    // A press outside starts a new rectangle; a click leaves none, only a point.
    QTest::mouseClick(wide, Qt::LeftButton, Qt::NoModifier, QPoint(700, 30));
    QVERIFY(!wide->rectangle().isValid());
    QVERIFY(!wide->overlay()->isVisible());
}

// The overlay is a window of its own: moving the dialog carries the
// rectangle along on the next tick, and it hides with the picture.
void tst_LinkPtz::overlayFollowsTheDialog()
{
    LinkPtzWidget *dialog = openDialog();
    LinkPtzVideoWidget *wide = dialog->widePicture();
    wide->followTick();
    drag(wide, QPoint(100, 40), QPoint(299, 89));
    const QRect drawn = wide->overlay()->geometry();

    dialog->move(dialog->pos() + QPoint(37, -21));
    wide->followTick();
    QCOMPARE(wide->overlay()->geometry(), drawn.translated(37, -21));
    QCOMPARE(wide->rectangle(), drawn.translated(37, -21));
    wide->followTick();
    QCOMPARE(wide->overlay()->geometry(), drawn.translated(37, -21));

    dialog->hide();
    wide->followTick();
    QVERIFY(!wide->overlay()->isVisible());
    dialog->show();
    wide->followTick();
    QVERIFY(wide->overlay()->isVisible());
}

// Both channels play on the main stream into the dialog's two pictures, and
// closing the dialog (its own close button) stops both and deletes it.
void tst_LinkPtz::streamsOpenAndCloseWithTheDialog()
{
    LinkPtzWidget *dialog = openDialog();
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->size(), QSize(1024, 768));
    QCOMPARE(dialog->ptzPicture()->width(), 533);
    const int wide = nativeHandleOf(dialog->widePicture());
    const int ptz = nativeHandleOf(dialog->ptzPicture());
    QVERIFY(f.core.pumpUntil([] { return PtzFixture::streamOpen(PtzCamera, 1) && PtzFixture::streamOpen(PtzCamera, 2); }));
    QCOMPARE(PtzFixture::sentArgs(LM_REALPLAY_START),
             (QStringList{QStringLiteral("0/0/%1/0").arg(wide), QStringLiteral("0/1/%1/0").arg(ptz)}));

    QPushButton *close = nullptr;
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        if (b->parent() == dialog)
            close = b;
    }
    QVERIFY(close);
    close->click();
    QTRY_VERIFY(m_dialog.isNull());
    QCOMPARE(PtzFixture::sentArgs(LM_REALPLAY_STOP),
             (QStringList{QStringLiteral("0/0/%1/0").arg(wide), QStringLiteral("0/1/%1/0").arg(ptz)}));
}

TAVREX_TEST_MAIN(tst_LinkPtz)
#include "tst_linkptz.moc"
