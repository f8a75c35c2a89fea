// The moving test picture painted into the native window of a live start, a
// playback or an alarm video, with what the window shows: the play position,
// the electronic zoom and the PTZ camera's position.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace LogicMdlTest;

namespace {

// Share of the pixels that differ from the window's own background.
double paintedShare(QWidget *w)
{
    const QImage image = w->grab().toImage();
    const QRgb background = w->palette().color(QPalette::Window).rgb();
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            differing += image.pixel(x, y) != background ? 1 : 0;
    }
    return image.isNull() ? 0 : double(differing) / (image.width() * image.height());
}

// Share of the pixels in the colour of the first colour bar (white, darkened)
// within the top-left part of the window (fractions of its width and height):
// the bar stands at the picture's left edge while the camera looks ahead.
double firstBarShare(QWidget *w, double width = 1, double height = 1)
{
    const QImage image = w->grab().toImage();
    const QRgb bar = QColor(Qt::white).darker(130).rgb();
    const int columns = qMax(1, int(image.width() * width));
    const int rows = qMax(1, int(image.height() * height));
    int same = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x)
            same += image.pixel(x, y) == bar ? 1 : 0;
    }
    return image.isNull() ? 0 : double(same) / (columns * rows);
}

bool logIn(LogicMdlHarness &h, const QString &id, const QString &address)
{
    return h.login(id, address, 8000, QStringLiteral("admin"), QStringLiteral("admin123")) == 0;
}

void startLive(LogicMdlHarness &h, const QString &id, int hWnd)
{
    Kavo_Proto_t start = LogicMdlHarness::command(LM_REALPLAY_START, id);
    start.nArg4 = hWnd;
    h.send(start);
}

bool hasLine(int hWnd, const QString &start)
{
    for (const QString &line : pictureLines(hWnd)) {
        if (line.startsWith(start))
            return true;
    }
    return false;
}

// Two report ticks of the module later: a report it delivers after a delay.
void waitTicks(LogicMdlHarness &h, int ticks)
{
    Kavo_Proto_t fence = LogicMdlHarness::command(LM_NOTICE_518);
    const int before = h.received(LM_NOTICE_518).size();
    injectReport(fence, {}, {}, ticks * 200 + 50);
    QVERIFY(h.waitFor(LM_NOTICE_518, before + 1));
}

// A top-level window with a native video surface inside, as the video grid has.
struct VideoWindow
{
    QWidget top;
    QWidget *surface;
    VideoWindow()
        : surface(new QWidget(&top))
    {
        top.resize(400, 300);
        surface->setGeometry(20, 20, 320, 240);
        surface->setAttribute(Qt::WA_NativeWindow);
        top.show();
    }
    int handle() const { return int(surface->winId()); }
};

} // namespace

class tst_LogicMdlPainting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void liveStartPaintsUntilItsStop();
    void destroyedWindowIsNoLongerPainted();
    void handleOfNoWindowPaintsNothing();
    void playbackPictureShowsItsPosition();
    void zoomedWindowShowsThePartEnlarged();
    void ptzCameraMovesThePicture();
    void alarmVideoPaintsUntilItsStop();

private:
    QTemporaryDir m_dir;
};

void tst_LogicMdlPainting::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void tst_LogicMdlPainting::liveStartPaintsUntilItsStop()
{
    LogicMdlHarness h;
    QVERIFY(logIn(h, QStringLiteral("7"), QStringLiteral("127.0.0.64")));
    VideoWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    QVERIFY(w.handle() != 0);
    QVERIFY(paintedShare(w.surface) < 0.05);

    Kavo_Proto_t start = LogicMdlHarness::command(LM_REALPLAY_START, QStringLiteral("7"));
    start.nArg2 = 2;
    start.nArg4 = w.handle();
    h.send(start);
    QVERIFY(h.waitFor(LM_REALPLAY_START));
    QCOMPARE(h.last(LM_REALPLAY_START).record.nArg1, 0);

    // About ten frames a second, so a few frames come within a second.
    QTRY_VERIFY(paintedFrames(w.handle()) >= 3);
    QCOMPARE(paintedHandles(), QList<int>{w.handle()});
    QVERIFY(paintedShare(w.surface) > 0.5);
    const QImage before = w.surface->grab().toImage();
    QTRY_VERIFY(w.surface->grab().toImage() != before);   // it moves

    Kavo_Proto_t stop = LogicMdlHarness::command(LM_REALPLAY_STOP, QStringLiteral("7"));
    stop.nArg2 = 2;
    stop.nArg4 = w.handle();
    h.send(stop, 1);
    QTRY_VERIFY(paintedHandles().isEmpty());
    QCOMPARE(paintedFrames(w.handle()), -1);
    QVERIFY(paintedShare(w.surface) < 0.05);
}

void tst_LogicMdlPainting::destroyedWindowIsNoLongerPainted()
{
    LogicMdlHarness h;
    QVERIFY(logIn(h, QStringLiteral("7"), QStringLiteral("127.0.0.64")));
    auto w = std::make_unique<VideoWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(&w->top));
    startLive(h, QStringLiteral("7"), w->handle());
    QTRY_VERIFY(paintedFrames(w->handle()) >= 1);
    w.reset();
    QTRY_VERIFY(paintedHandles().isEmpty());
}

void tst_LogicMdlPainting::handleOfNoWindowPaintsNothing()
{
    LogicMdlHarness h;
    QVERIFY(logIn(h, QStringLiteral("7"), QStringLiteral("127.0.0.64")));
    Kavo_Proto_t start = LogicMdlHarness::command(LM_REALPLAY_START, QStringLiteral("7"));
    start.nArg4 = 0x7ff00001;
    h.send(start);
    QVERIFY(h.waitFor(LM_REALPLAY_START));
    QCOMPARE(h.last(LM_REALPLAY_START).record.nArg1, 0);
    // The painting request was queued before the reply left; let it run.
    QCoreApplication::processEvents();
    QVERIFY(paintedHandles().isEmpty());
}

void tst_LogicMdlPainting::playbackPictureShowsItsPosition()
{
    LogicMdlHarness h;
    QVERIFY(logIn(h, QStringLiteral("7"), QStringLiteral("127.0.0.64")));
    VideoWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    const qint64 start = QDateTime(QDate(2024, 3, 1), QTime(9, 30)).toSecsSinceEpoch();
    const RecordAttribute seg = RecordAttribute::forSpan(start, start + 600);
    Kavo_Proto_t play = LogicMdlHarness::command(LM_PLAYBACK_START, QStringLiteral("7"));
    play.nArg1 = 1;
    play.nArg4 = w.handle();
    std::memcpy(play.szData, &seg, sizeof seg);
    h.send(play);
    QVERIFY(h.waitFor(LM_PLAYBACK_START));
    QTRY_VERIFY(paintedFrames(w.handle()) >= 1);

    QVERIFY(hasLine(w.handle(), QStringLiteral("Playback at 2024-03-01 09:3")));
    const QStringList first = pictureLines(w.handle());
    QTRY_VERIFY(pictureLines(w.handle()) != first);   // the position moves on

    QCOMPARE(h.mdl()->PlaybackFast(w.handle()), 0);
    QVERIFY(pictureLines(w.handle()).contains(QStringLiteral("Speed 50")));
    Kavo_Proto_t pause = LogicMdlHarness::command(LM_PLAYBACK_PAUSE, QStringLiteral("7"));
    pause.nArg4 = w.handle();
    pause.nArg5 = 1;
    h.send(pause);
    QVERIFY(h.waitFor(LM_PLAYBACK_PAUSE));
    QVERIFY(pictureLines(w.handle()).contains(QStringLiteral("Paused")));
}

// The digital zoom of a window (219) enlarges the rectangle it names; here
// the half of the first colour bar's top, so the bar fills most of the window.
void tst_LogicMdlPainting::zoomedWindowShowsThePartEnlarged()
{
    LogicMdlHarness h;
    QVERIFY(logIn(h, QStringLiteral("8"), QStringLiteral("127.0.0.65")));
    VideoWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    startLive(h, QStringLiteral("8"), w.handle());
    QTRY_VERIFY(paintedFrames(w.handle()) >= 1);
    QVERIFY(firstBarShare(w.surface) < 0.2);

    auto zoom = [&h, &w](int on) {
        Kavo_Proto_t c = LogicMdlHarness::command(LM_REALPLAY_ZOOM, QStringLiteral("8"));
        const int rect[] = {0, 0, 20, 40};   // of the 320 x 240 surface
        c.pBuffer = AllocKavoBlock(sizeof rect);
        std::memcpy(c.pBuffer, rect, sizeof rect);
        c.nArg2 = on;
        c.nArg4 = c.nArg5 = w.handle();
        const int before = h.received(LM_REALPLAY_ZOOM).size();
        h.send(c, 1);
        QVERIFY(h.waitFor(LM_REALPLAY_ZOOM, before + 1));
    };
    zoom(1);
    QVERIFY(pictureLines(w.handle()).contains(QStringLiteral("Zoom 0,0 20x40")));
    QTRY_VERIFY(firstBarShare(w.surface) > 0.5);
    zoom(0);
    QVERIFY(pictureLines(w.handle()).isEmpty());
    QTRY_VERIFY(firstBarShare(w.surface) < 0.2);
}

// Moves held on the PTZ pad (stop flag 0) turn the camera until released (1); presets and 3D
// positioning put it where they say; the live picture follows.
void tst_LogicMdlPainting::ptzCameraMovesThePicture()
{
    LogicMdlHarness h;
    QVERIFY(logIn(h, QStringLiteral("7"), QStringLiteral("127.0.0.64")));
    QVERIFY(logIn(h, QStringLiteral("8"), QStringLiteral("127.0.0.65")));
    VideoWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    startLive(h, QStringLiteral("7"), w.handle());
    QTRY_VERIFY(paintedFrames(w.handle()) >= 1);
    QVERIFY(pictureLines(w.handle()).contains(QStringLiteral("PTZ pan 0.0 tilt 0.0 zoom 1.0x")));
    // Half a bar wide at the left, above the text.
    QVERIFY(firstBarShare(w.surface, 1.0 / 14, 1.0 / 3) > 0.5);

    auto ptz = [&h](const QString &dev, int code, int a1, int a4, int a5) {
        Kavo_Proto_t c = LogicMdlHarness::command(code, dev);
        c.nArg1 = a1;
        c.nArg4 = a4;
        c.nArg5 = a5;
        h.send(c);
    };
    ptz(QStringLiteral("7"), LM_PTZ_CONTROL, 4, 6, 0);          // right, speed 6, held
    QTRY_VERIFY(ptzPosition(QStringLiteral("7"), 0).pan > 10);
    ptz(QStringLiteral("7"), LM_PTZ_CONTROL, 4, 6, 1);          // released
    waitTicks(h, 1);
    const PtzPosition stopped = ptzPosition(QStringLiteral("7"), 0);
    waitTicks(h, 2);
    QCOMPARE(ptzPosition(QStringLiteral("7"), 0).pan, stopped.pan);
    QVERIFY(hasLine(w.handle(), QStringLiteral("PTZ pan %1 ").arg(stopped.pan, 0, 'f', 1)));
    // Turned by more than a bar's width, another bar stands at the left edge.
    QTRY_VERIFY(firstBarShare(w.surface, 1.0 / 14, 1.0 / 3) < 0.1);

    ptz(QStringLiteral("7"), LM_PTZ_PRESET, 22, 3, 0);          // preset 3 here
    ptz(QStringLiteral("7"), LM_PTZ_CONTROL, 1, 6, 0);          // up
    QTRY_VERIFY(ptzPosition(QStringLiteral("7"), 0).tilt > 5);
    ptz(QStringLiteral("7"), LM_PTZ_CONTROL, 1, 6, 1);
    ptz(QStringLiteral("7"), LM_PTZ_PRESET, 21, 3, 0);          // back to preset 3
    waitTicks(h, 1);
    QCOMPARE(ptzPosition(QStringLiteral("7"), 0).tilt, stopped.tilt);
    QCOMPARE(ptzPosition(QStringLiteral("7"), 0).pan, stopped.pan);

    // A rectangle dragged a quarter of the width right of the centre over a
    // quarter of the picture: centred there and zoomed in twice.
    ptz(QStringLiteral("7"), LM_PTZ_3D_POSITION, 4, 4096, 0);
    waitTicks(h, 1);
    QCOMPARE(ptzPosition(QStringLiteral("7"), 0).zoom, 2.0);
    QCOMPARE(ptzPosition(QStringLiteral("7"), 0).pan, stopped.pan + 15);

    // A camera without PTZ refuses moves and shows no position.
    ptz(QStringLiteral("8"), LM_PTZ_CONTROL, 4, 6, 0);
    QVERIFY(h.waitFor(LM_PTZ_CONTROL, 5));
    QCOMPARE(h.last(LM_PTZ_CONTROL).record.nArg1, int(ErrUnsupported));
    QCOMPARE(ptzPosition(QStringLiteral("8"), 0).pan, 0.0);
}

// The event pages play a device's kept alarm video into their video area.
void tst_LogicMdlPainting::alarmVideoPaintsUntilItsStop()
{
    LogicMdlHarness h;
    QVERIFY(logIn(h, QStringLiteral("7"), QStringLiteral("127.0.0.64")));
    VideoWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    const qint64 alarm = QDateTime(QDate(2024, 5, 2), QTime(12, 0)).toSecsSinceEpoch();
    const RecordAttribute seg = RecordAttribute::forSpan(alarm - 5, alarm + 10);
    Kavo_Proto_t c = LogicMdlHarness::command(LM_ALARM_RECORD_START, QStringLiteral("7"));
    c.nArg1 = 2;
    c.nArg4 = w.handle();
    std::memcpy(c.szData, &seg, sizeof seg);
    h.send(c);
    QVERIFY(h.waitFor(LM_ALARM_RECORD_START));
    QTRY_VERIFY(paintedFrames(w.handle()) >= 3);
    QVERIFY(paintedShare(w.surface) > 0.5);
    QVERIFY(hasLine(w.handle(), QStringLiteral("Alarm video at 2024-05-02 11:59:5")));
    const QImage before = w.surface->grab().toImage();
    QTRY_VERIFY(w.surface->grab().toImage() != before);

    Kavo_Proto_t stop = LogicMdlHarness::command(LM_ALARM_RECORD_STOP, QStringLiteral("7"));
    stop.nArg1 = 2;
    stop.nArg4 = w.handle();
    h.send(stop);
    QTRY_VERIFY(paintedHandles().isEmpty());
    QVERIFY(pictureLines(w.handle()).isEmpty());
}

TAVREX_TEST_MAIN(tst_LogicMdlPainting)
#include "tst_LogicMdlPainting.moc"
