// The moving picture on screen: under an X server (Xvfb in the test runs) the
// windows are real X windows and a grab reads what the server shows, so the
// stand-in module's test picture must be there, and move.

#include "LiveGridFixture.h"
#include "VideoPicture.h"

#include "LiveScreenManager.h"
#include "PlayVideoWidget.h"
#include "RealCtrlBar.h"
#include "RealTimeMonitor.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QVBoxLayout>

#include <memory>

namespace {

QImage grab(SingleScreen *w)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(WId(quint32(w->getWinId()))).toImage() : QImage();
}

using VideoPicture::isBlank;

} // namespace

class tst_LiveVideo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void droppedChannelShowsTheMovingPicture();
    void pictureStaysThroughSwapMaximiseAndFullScreen();
    void pageBodyShowsThePictureThroughItsBarAndMenu();
    void nativeWindowsOnlyForVideoAndAboveIt();

private:
    bool pumpUntilPlaying(int n);

    CoreOpsFixture f;
    QWidget *m_host = nullptr;
    RealTimeScreen *m_grid = nullptr;
};

void tst_LiveVideo::initTestCase()
{
    f.start(liveInstallation());
    QVERIFY(f.login(hallRecorder()));
    m_host = newShownHost(QSize(800, 600), true);
    m_grid = new RealTimeScreen(m_host);
    m_host->layout()->addWidget(m_grid);
    m_grid->setMonitorId(1);
    m_grid->setScreenNum(4);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_LiveVideo::cleanupTestCase()
{
    m_grid->closeAllVideoSlot();
    delete m_host;
    LiveScreenManager::release();
    f.stop();
}

bool tst_LiveVideo::pumpUntilPlaying(int n)
{
    return f.pumpUntil([this, n] { return m_grid->getSingleScreen(n)->getPlayState() == SingleScreen::Playing; });
}

void tst_LiveVideo::droppedChannelShowsTheMovingPicture()
{
    SingleScreen *w = m_grid->getSingleScreen(3);
    const QImage before = grab(w);
    QVERIFY2(isBlank(before), "an idle window shows only its grey");
    QVERIFY(dropText(w, dragText(0, HallRecorder, 3, 1)));
    QVERIFY(pumpUntilPlaying(3));
    QTRY_VERIFY(LogicMdlTest::paintedFrames(w->getWinId()) > 3);
    QTRY_VERIFY2(!isBlank(grab(w)), "the picture does not reach the screen");

    const QImage first = grab(w);
    QTest::qWait(1000);
    const QImage second = grab(w);
    QVERIFY2(!isBlank(second), "the picture went away");
    QVERIFY2(first != second, "the picture does not move");
}

// The surfaces are the module's render targets: moving windows around, or
// the grid into a window of its own, must not change their handles.
void tst_LiveVideo::pictureStaysThroughSwapMaximiseAndFullScreen()
{
    SingleScreen *w = m_grid->getSingleScreen(3);
    if (w->getPlayState() != SingleScreen::Playing) {
        dropText(w, dragText(0, HallRecorder, 3, 1));
        QVERIFY(pumpUntilPlaying(3));
    }
    const int handle = w->getWinId();

    m_grid->showSingleMaxSlot(3);
    QTRY_VERIFY(!isBlank(grab(w)));
    m_grid->showSingleMaxSlot(3);

    m_grid->enterFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
    QCOMPARE(w->getWinId(), handle);
    QTRY_VERIFY(!isBlank(grab(w)));
    m_grid->quitFullScreen();
    m_host->layout()->addWidget(m_grid);
    QCOMPARE(w->getWinId(), handle);
    QCOMPARE(w->getPlayState(), int(SingleScreen::Playing));
    QVERIFY(LogicMdlTest::paintedHandles().contains(handle));
    QTRY_VERIFY(!isBlank(grab(w)));
}

// The live page body: the picture of a dropped channel, in full screen through
// the control bar and back, and gone after "Stop Current Play".
void tst_LiveVideo::pageBodyShowsThePictureThroughItsBarAndMenu()
{
    std::unique_ptr<QWidget> host(newShownHost(QSize(900, 640), true));
    auto *page = new RealTimeMonitor(host.get());
    host->layout()->addWidget(page);
    page->setMonitorId(2);
    page->setPageIndex(2);
    page->resetSplitWnd(4);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    SingleScreen *w = page->getSingleScreen(2);
    QVERIFY(dropText(w, dragText(0, HallRecorder, 5, 1)));
    QVERIFY(f.pumpUntil([w] { return w->getPlayState() == SingleScreen::Playing; }));
    QTRY_VERIFY2(!isBlank(grab(w)), "the picture does not reach the screen");
    const QImage first = grab(w);
    QTest::qWait(1000);
    QVERIFY2(first != grab(w), "the picture does not move");

    page->ctrlBar()->fullScreenButton()->click();
    QVERIFY(page->getRealTimeScreen()->isGridFullScreen());
    QVERIFY(QTest::qWaitForWindowExposed(page->getRealTimeScreen()));
    QTRY_VERIFY(!isBlank(grab(w)));
    page->ctrlBar()->fullScreenButton()->click();
    QVERIFY(!page->getRealTimeScreen()->isGridFullScreen());
    QTRY_VERIFY(!isBlank(grab(w)));

    page->getRealTimeScreen()->BindScreenCtrlBar(2);
    QMenu *menu = page->getRealTimeScreen()->prepareContextMenu();
    menu->actions().at(1)->trigger();
    QCOMPARE(w->getPlayState(), int(SingleScreen::Idle));
    QTRY_VERIFY2(isBlank(grab(w)), "a stopped window still shows a picture");
    delete page;
}

// A grid that shows no video has no native windows (they are what made the
// hidden pages slow to build); once a window plays, what is drawn over it
// (its close and maximise buttons) is on top of the picture, not under it.
void tst_LiveVideo::nativeWindowsOnlyForVideoAndAboveIt()
{
    std::unique_ptr<QWidget> host(newShownHost(QSize(800, 600), true));
    auto *grid = new RealTimeScreen(host.get());
    host->layout()->addWidget(grid);
    grid->setMonitorId(3);
    grid->setScreenNum(4);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    const QList<QWidget *> inGrid = grid->findChildren<QWidget *>();
    QStringList native;
    for (QWidget *child : inGrid) {
        if (child->internalWinId())
            native << QString::fromLatin1(child->metaObject()->className()) + QLatin1Char('/') + child->objectName();
    }
    QVERIFY2(native.isEmpty(), qPrintable(native.join(QLatin1Char(' '))));
    QVERIFY(!grid->internalWinId());

    SingleScreen *w = grid->getSingleScreen(1);
    QVERIFY(dropText(w, dragText(0, HallRecorder, 2, 1)));
    QVERIFY(f.pumpUntil([w] { return w->getPlayState() == SingleScreen::Playing; }));
    QTRY_VERIFY(!isBlank(grab(w)));
    QVERIFY(!grid->getSingleScreen(2)->videoSurface()->internalWinId());

    grid->showCloseAndMaxButtonSlot(1);
    QPushButton *close = grid->closeButton();
    QVERIFY(close->isVisible());
    QVERIFY(close->internalWinId());
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPoint at = close->mapTo(host.get(), QPoint(0, 0));
    // What the server shows there is the button's own window, while the
    // picture under it moves.
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(300);
        const QImage own = screen->grabWindow(close->internalWinId()).toImage();
        const QImage shown =
            screen->grabWindow(host->winId(), at.x(), at.y(), close->width(), close->height()).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), own.convertToFormat(QImage::Format_RGB32));
    }
    grid->closeAllVideoSlot();
}

int main(int argc, char **argv)
{
    // The screen is the X server's when there is one; offscreen otherwise.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // As the client runs: a native window does not make its siblings native.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    tst_LiveVideo test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_livevideo.moc"
