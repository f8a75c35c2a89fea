// The moving test picture painted into the native window of a live start.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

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
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000,
                     QStringLiteral("admin"), QStringLiteral("admin123")),
             0);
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
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000,
                     QStringLiteral("admin"), QStringLiteral("admin123")),
             0);
    auto w = std::make_unique<VideoWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(&w->top));
    Kavo_Proto_t start = LogicMdlHarness::command(LM_REALPLAY_START, QStringLiteral("7"));
    start.nArg4 = w->handle();
    h.send(start);
    QTRY_VERIFY(paintedFrames(start.nArg4) >= 1);
    w.reset();
    QTRY_VERIFY(paintedHandles().isEmpty());
}

void tst_LogicMdlPainting::handleOfNoWindowPaintsNothing()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000,
                     QStringLiteral("admin"), QStringLiteral("admin123")),
             0);
    Kavo_Proto_t start = LogicMdlHarness::command(LM_REALPLAY_START, QStringLiteral("7"));
    start.nArg4 = 0x7ff00001;
    h.send(start);
    QVERIFY(h.waitFor(LM_REALPLAY_START));
    QCOMPARE(h.last(LM_REALPLAY_START).record.nArg1, 0);
    // The painting request was queued before the reply left; let it run.
    QCoreApplication::processEvents();
    QVERIFY(paintedHandles().isEmpty());
}

QTEST_MAIN(tst_LogicMdlPainting)
#include "tst_LogicMdlPainting.moc"
