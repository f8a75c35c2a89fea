// Free windows on a virtual screen against the stand-in's TV-wall master:
// opening, closing, moving and full screen with the decoder's answers, the
// channels dropped on them, and the screen's reactions to the answers
// addressed to it.

#include "DecoderBlocks.h"
#include "DecoderFixture.h"
#include "DecoderPollingPlan.h"
#include "DragText.h"
#include "FreeOpenWidget.h"
#include "TreeNodeData.h"
#include "TvwallSingleWnd.h"
#include "TvwallWndManager.h"
#include "VirtualScreen.h"
#include "TestMain.h"

#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Both ends are inclusive, so the wall spans 8192 units each way, not 8191. The expected
// rectangles below depend on that.
const DecoderRect kWall{0, 0, 8191, 8191};

// Reads the rectangle a logged window command carried to the decoder. An entry whose attachment is
// too short gives an all-zero rectangle, so a comparison with a real one fails instead of reading
// past the buffer.
DecoderRect rectOf(const LogicMdlTest::CommandLogEntry &e)
{
    DecoderRect r{};
    if (e.attachment.size() >= int(sizeof r))
        std::memcpy(&r, e.attachment.constData(), sizeof r);
    return r;
}

bool sameRect(const DecoderRect &a, const DecoderRect &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Builds the same payload a drag from the device tree carries. In the rows below type 0 is a group
// and type 1 a single channel. The caller owns the result; drop() deletes it.
QMimeData *dragOf(int type, int group, int device, int way)
{
    TreeNodeData node;
    node.nType = type;
    node.nGroupId = group;
    node.nDevId = device;
    node.nWayNum = way;
    return DragText::deviceMimeData(node, QStringLiteral("item"));
}

// Drags mime over the window and drops it there, as the window system does.
void drop(QWidget *target, QMimeData *mime)
{
    const QPoint at(20, 30);
    // The enter event goes first, as in a real drag. sendEvent() returns only after the target has
    // handled the event, so the events can live on the stack and the mime data, which no QDrag
    // owns here, is deleted at the end.
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent event(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    delete mime;
}

} // namespace

// Each test gets a fresh decoder session and a shown 800 x 600 screen from init(). Tests then act
// on the widgets, pump until the decoder's answer has been handled, and compare the command log
// with the screen's layout.
class tst_FreeOpenWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openingGivesTheWindowItsId();
    void aFailedOpenRemovesOnlyItsWindow();
    void closingTakesTheWindowOutOfTheLayout();
    void movingAndFullScreen();
    void aRefusedMoveRestoresTheWindow();
    void buttonsAndDragging();
    void droppedChannelsPlayOnTheWindow_data();
    void droppedChannelsPlayOnTheWindow();
    void layoutAnswers();
    void standAloneSceneAnswers();

private:
    FreeOpenWidget *openConfirmed(const QRect &pixels);

    DecoderFixture f;
    // Declared after the fixture, so it is also destroyed before it if cleanup() has not already
    // released it.
    std::unique_ptr<VirtualScreen> screen;
};

void tst_FreeOpenWindow::init()
{
    f.start();
    NvdDataManager::instance()->requestDecoderInfo(DecoderMaster);
    // The master's virtual screens must be known before a screen is pointed at one of them, so
    // setup waits for that answer.
    QVERIFY(f.pumpUntil([]() { return NvdDataManager::instance()->findVirtualInfo(QStringLiteral("30")); }));
    screen = std::make_unique<VirtualScreen>();
    screen->resize(800, 600);
    screen->setDecoderTarget(DecoderMaster, DecoderMaster, 1, QStringLiteral("VS-1"), kWall);
    screen->show();
    // The tests send mouse events and compare pixel geometry, so the widget has to be really on
    // display at its final size.
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // Setup itself sends commands. Clearing the log and the messages last lets each test count
    // only what it causes.
    LogicMdlTest::clearCommandLog();
    f.messages.clear();
}

void tst_FreeOpenWindow::cleanup()
{
    // The screen goes while the fixture is still running. Scripts are reset so that a refusal or
    // silence set by one test cannot reach the next.
    screen.reset();
    LogicMdlTest::resetScripts();
    f.stop();
}

// Opens a window and pumps until the decoder has given it an id; these tests take 1024 and above
// as a given id. It returns null on failure because QVERIFY cannot be used in a function that
// returns a value, so callers must check the result.
FreeOpenWidget *tst_FreeOpenWindow::openConfirmed(const QRect &pixels)
{
    FreeOpenWidget *w = screen->openFreeWindow(pixels);
    if (!w || !f.pumpUntil([w]() { return w->getWindowId() >= 1024; }))
        return nullptr;
    return w;
}

void tst_FreeOpenWindow::openingGivesTheWindowItsId()
{
    // At 49 pixels the window is too narrow: no widget is made, and the empty log shows that the
    // decoder was not asked either.
    QVERIFY(!screen->openFreeWindow(QRect(0, 0, 49, 200)));
    QVERIFY(LogicMdlTest::commandLog().isEmpty());

    FreeOpenWidget *w = openConfirmed(QRect(0, 0, 400, 300));
    QVERIFY(w);
    const auto open = LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW);
    QCOMPARE(open.size(), 1);
    // Opening, closing and moving share one command code, and nArg1 tells them apart: 1 opens, 2
    // closes, 3 moves.
    QCOMPARE(open.first().record.nArg1, 1);
    // No decoder id exists yet, so an open request names its window by the sequence number. Close
    // and move requests carry the id in nArg5.
    QCOMPARE(open.first().record.nArg4, w->sequence());
    QCOMPARE(QByteArray(open.first().record.szText1), QByteArray("30"));
    QCOMPARE(QByteArray(open.first().record.szText2), QByteArray("VS-1"));
    // The edges scale by 8192 over the screen size and are cut to whole units. The last pixel
    // column is 399, so right is 399 * 8192 / 800 = 4085; the last row is 299, so bottom is 299 *
    // 8192 / 600 = 4082.
    QVERIFY(sameRect(rectOf(open.first()), DecoderRect{0, 0, 4085, 4082}));
    // The screen raises the new window on the decoder and keeps it in its layout.
    QVERIFY(f.pumpUntil([]() { return !LogicMdlTest::commandLog(LM_DECODER_WINDOW_CONTROL).isEmpty(); }));
    // The control command names the window by its id, so it can only follow the confirmed open.
    QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_WINDOW_CONTROL).first().record.nArg4, w->getWindowId());
    const DecoderScreenLayout *layout = screen->grid()->screenLayout();
    QCOMPARE(layout->nKind, DecoderScreenLayout::kKindExtended);
    QCOMPARE(layout->nWindowCount, 1);
    QCOMPARE(layout->windows[0].nWindowId, w->getWindowId());
    QCOMPARE(layout->windows[0].nFreeMark, 1);
    // The layout keeps decoder units, not pixels: 4085 rather than 399.
    QCOMPARE(layout->windows[0].right, 4085);
}

// Three windows wait for their answers; the decoder refuses the second.
void tst_FreeOpenWindow::aFailedOpenRemovesOnlyItsWindow()
{
    QSignalSpy resync(screen.get(), &VirtualScreen::signalSyncVirtualScene);
    LogicMdlTest::Script refuse;
    refuse.overrideResult = true;
    refuse.result = LogicMdlTest::ErrNotFound;
    // Only the next matching open is refused; the one after it gets the normal answer.
    refuse.times = 1;
    // This window is confirmed before the script is set, otherwise it would use up the single
    // refusal.
    FreeOpenWidget *first = openConfirmed(QRect(0, 0, 100, 100));
    QVERIFY(first);
    LogicMdlTest::setScript(LM_DECODER_OPEN_FREE_WINDOW, QStringLiteral("30"), refuse);
    // The refused window is deleted while events are pumped. QPointer turns null then, which is
    // what the wait below looks for.
    QPointer<FreeOpenWidget> second = screen->openFreeWindow(QRect(100, 100, 100, 100));
    QPointer<FreeOpenWidget> third = screen->openFreeWindow(QRect(300, 100, 100, 100));
    // Waits for both outcomes at once, since the refusal and the confirmation arrive as separate
    // answers.
    QVERIFY(f.pumpUntil([&]() { return !second && third && third->getWindowId() >= 1024; }));
    QCOMPARE(screen->freeWindows().size(), 2);
    QCOMPARE(resync.count(), 1);
    QCOMPARE(screen->pendingMessage(), int(VirtualScreen::OpenFailed));
    // The failure is first held as a pending message; calling the slot directly shows its text
    // without waiting for the screen to do so.
    screen->onSlotPopMessageBoxFunc();
    QVERIFY(f.messages.contains(QStringLiteral("open window failed!")));
    QCOMPARE(screen->grid()->screenLayout()->nWindowCount, 2);
}

// Closing the first of three leaves the second and third in the layout.
void tst_FreeOpenWindow::closingTakesTheWindowOutOfTheLayout()
{
    // Only this window is going to be deleted, so only it needs a guarded pointer.
    QPointer<FreeOpenWidget> a = openConfirmed(QRect(0, 0, 100, 100));
    FreeOpenWidget *b = openConfirmed(QRect(100, 0, 100, 100));
    FreeOpenWidget *c = openConfirmed(QRect(200, 0, 100, 100));
    QVERIFY(a && b && c);
    // Read now, because the widget no longer exists once the close is answered.
    const int closedId = a->getWindowId();
    QTest::mouseClick(a->closeButton(), Qt::LeftButton);
    // The three opens are in the log under the same code, so the close is the last entry.
    const auto close = LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).last();
    QCOMPARE(close.record.nArg1, 2);
    QCOMPARE(close.record.nArg5, closedId);
    // The click only sends the request; the window disappears when the decoder's answer is
    // handled.
    QVERIFY(f.pumpUntil([&]() { return !a; }));
    const DecoderScreenLayout *layout = screen->grid()->screenLayout();
    QCOMPARE(layout->nWindowCount, 2);
    // The remaining entries move up without a gap: b takes index 0 and c index 1, in their old
    // order.
    QCOMPARE(layout->windows[0].nWindowId, b->getWindowId());
    QCOMPARE(layout->windows[1].nWindowId, c->getWindowId());

    // A close the decoder refuses keeps the window and says so.
    LogicMdlTest::scriptResult(LM_DECODER_OPEN_FREE_WINDOW, QStringLiteral("30"), LogicMdlTest::ErrNotFound);
    QTest::mouseClick(b->closeButton(), Qt::LeftButton);
    QVERIFY(f.pumpUntil([&]() { return screen->pendingMessage() == VirtualScreen::CloseFailed; }));
    QCOMPARE(screen->freeWindows().size(), 2);
}

void tst_FreeOpenWindow::movingAndFullScreen()
{
    FreeOpenWidget *w = openConfirmed(QRect(0, 0, 200, 200));
    QVERIFY(w);
    LogicMdlTest::clearCommandLog();
    // Dragged by the mouse: the decoder is told the new place on release.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(50, 50));
    // The press stores the geometry before any movement. A refused move goes back to this
    // rectangle.
    QCOMPARE(w->savedGeometry(), QRect(0, 0, 200, 200));
    // Moving the widget in code stands in for the drag; the release then makes the window report
    // its current place.
    w->move(400, 300);
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(f.pumpUntil([]() { return !LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).isEmpty(); }));
    auto move = LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).first();
    QCOMPARE(move.record.nArg1, 3);
    QCOMPARE(move.record.nArg5, w->getWindowId());
    // For pixels 400..599 by 300..499: left is 400 * 8192 / 800 = 4096, top 300 * 8192 / 600 =
    // 4096, right 599 * 8192 / 800 = 6133 and bottom 499 * 8192 / 600 = 6813.
    const DecoderRect moved{4096, 4096, 6133, 6813};
    const DecoderRect got = rectOf(move);
    QVERIFY2(sameRect(got, moved), qPrintable(QStringLiteral("%1 %2 %3 %4 at %5").arg(got.left).arg(got.top)
        .arg(got.right).arg(got.bottom).arg(QString::number(w->x()) + "," + QString::number(w->y()))));
    QVERIFY(!LogicMdlTest::commandLog(LM_DECODER_WINDOW_CONTROL).isEmpty());
    // The layout follows later than the command, so it is pumped for and not compared at once.
    QVERIFY(f.pumpUntil([&]() { return screen->grid()->screenLayout()->windows[0].left == 4096; }));

    // Full screen takes the whole screen; normal size returns to the place.
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(w->fullScreenButton(), Qt::LeftButton);
    QVERIFY(w->isFullScreenMode());
    QCOMPARE(w->geometry(), screen->rect());
    // Even full screen ends short of 8191, because the last pixel is scaled by its index: 799 *
    // 8192 / 800 = 8181 and 599 * 8192 / 600 = 8178.
    QVERIFY(sameRect(rectOf(LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).last()),
                     DecoderRect{0, 0, 8181, 8178}));
    QTest::mouseClick(w->fullScreenButton(), Qt::LeftButton);
    QVERIFY(!w->isFullScreenMode());
    // The window returns to where the drag left it, not to where it was opened.
    QCOMPARE(w->geometry(), QRect(400, 300, 200, 200));
    QVERIFY(sameRect(rectOf(LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).last()), moved));
    // The log was cleared before the first click, so these are one control command for each of the
    // two switches.
    QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_WINDOW_CONTROL).size(), 2);
}

void tst_FreeOpenWindow::aRefusedMoveRestoresTheWindow()
{
    FreeOpenWidget *w = openConfirmed(QRect(10, 10, 200, 200));
    QVERIFY(w);
    // Set after the open is confirmed, because a move uses the same command code and would
    // otherwise not be the one refused.
    LogicMdlTest::scriptResult(LM_DECODER_OPEN_FREE_WINDOW, QStringLiteral("30"), LogicMdlTest::ErrNotFound);
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(50, 50));
    w->move(300, 200);
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(50, 50));
    // The window stays at the new place until the refusal arrives, then goes back to the geometry
    // saved at the press.
    QVERIFY(f.pumpUntil([&]() { return w->geometry() == QRect(10, 10, 200, 200); }));
    QCOMPARE(screen->pendingMessage(), int(VirtualScreen::MoveFailed));
    screen->onSlotPopMessageBoxFunc();
    QVERIFY(f.messages.contains(QStringLiteral("move window failed!")));
}

void tst_FreeOpenWindow::buttonsAndDragging()
{
    FreeOpenWidget *w = openConfirmed(QRect(0, 0, 200, 200));
    QVERIFY(w);
    // The buttons depend on the height of the pointer: shown at y = 10 near the top edge, hidden
    // again at y = 60.
    QTest::mouseMove(w, QPoint(100, 10));
    QVERIFY(w->buttonsShown());
    QTest::mouseMove(w, QPoint(100, 60));
    QVERIFY(!w->buttonsShown());
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(w->isDragging());
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!w->isDragging());
    // A full-screen window is not dragged until it is switched back.
    w->onSlotFullScreenFunc();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!w->isDragging());
}

// A group sends all its channels with the main stream; a single channel of a
// device of an unknown protocol is refused; a window the decoder has not
// confirmed, or a master that is no TV-wall master, takes nothing.
void tst_FreeOpenWindow::droppedChannelsPlayOnTheWindow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("manufactory");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("master");
    QTest::addColumn<int>("sources");
    QTest::addColumn<QString>("message");
    const QString xdr = QStringLiteral("XDR4410-NVD");
    // The group row expects two sources, one for each channel of the camera group; the device
    // column is 0 because a group names no single device.
    QTest::newRow("group") << 0 << 0 << 1 << true << xdr << 2 << QString();
    QTest::newRow("channel") << 1 << int(PtzCamera) << 1 << true << xdr << 1 << QString();
    QTest::newRow("ONVIF channel") << 1 << int(PtzCamera) << 6 << true << xdr << 1 << QString();
    QTest::newRow("DH channel refused") << 1 << int(PtzCamera) << 2 << true << xdr << 0
                                        << QStringLiteral("Unknow device!");
    QTest::newRow("pending window") << 1 << int(PtzCamera) << 1 << false << xdr << 0
                                    << QStringLiteral("Invalid tvwall data,checking please!");
    // Another model takes nothing and, unlike the two refusals above, is expected to give no
    // message.
    QTest::newRow("group on another model") << 0 << 0 << 1 << true << QStringLiteral("QV_NVD_5520") << 0
                                            << QString();
}

void tst_FreeOpenWindow::droppedChannelsPlayOnTheWindow()
{
    QFETCH(int, type);
    QFETCH(int, device);
    QFETCH(int, manufactory);
    QFETCH(bool, confirmed);
    QFETCH(QString, master);
    QFETCH(int, sources);
    QFETCH(QString, message);
    DeviceDBInfo d;
    // The whole record is read first, so that writing it back changes nothing but the manufactory.
    QVERIFY(CDevManager::instance()->GetDevice(PtzCamera, &d));
    d.manufactory = manufactory;
    QVERIFY(CDevManager::instance()->ModifyDevice(d));
    QVERIFY(CDevManager::instance()->GetDevice(DecoderMaster, &d));
    // Saving the master makes its screens be asked for again, so it is written only when the row
    // really changes the model.
    if (d.devstyle != master) {
        d.devstyle = master;
        QVERIFY(CDevManager::instance()->ModifyDevice(d));
    }
    // A changed master is asked again: the drop waits for its screens.
    if (master.startsWith(QLatin1String("XDR4410")))
        QVERIFY(f.pumpUntil([]() { return NvdDataManager::instance()->findVirtualInfo(QStringLiteral("30")); }));

    // In the pending row nothing is pumped between opening and dropping, so the window still has
    // no decoder id at the drop.
    FreeOpenWidget *w = confirmed ? openConfirmed(QRect(0, 0, 200, 200))
                                  : screen->openFreeWindow(QRect(0, 0, 200, 200));
    QVERIFY(w);
    LogicMdlTest::clearCommandLog();
    QSignalSpy selected(w, &FreeOpenWidget::signalSelected);
    QSignalSpy table(screen.get(), &VirtualScreen::signalUpdateBindTable);
    // The drop carries way number 2, counted from 1. The play command counts channels from 0, so
    // channel 1 is expected further down.
    drop(w, dragOf(type, CameraGroup, device, 2));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(w->bind()->nSourceCount, sources);
    if (!message.isEmpty())
        QCOMPARE(f.messages, QStringList{message});
    const auto play = LogicMdlTest::commandLog(LM_DECODER_WINDOW_PLAY);
    QCOMPARE(play.size(), sources > 0 ? 1 : 0);
    if (sources == 0)
        return;
    QCOMPARE(w->text(), QStringLiteral("binded %1 video sources").arg(sources));
    const auto &e = play.first();
    QCOMPARE(e.record.nArg4, w->getWindowId());
    // The command carries the window's own tag, not the screen's, which is how the answer finds
    // this window.
    QCOMPARE(e.record.nArg0, RequesterTags::tagFor(w));
    QCOMPARE(QByteArray(e.record.szText2), QByteArray("VS-1"));
    DecoderWindowSources sent;
    // The attachment is the whole fixed-size block even for one source; nCount says how many
    // entries are filled.
    QCOMPARE(e.attachment.size(), int(sizeof sent));
    std::memcpy(&sent, e.attachment.constData(), sizeof sent);
    QCOMPARE(sent.nCount, sources);
    QCOMPARE(QByteArray(sent.sources[0].szAddress), QByteArray("127.0.0.64"));
    // Manufactory 6, the ONVIF row, is sent as protocol 2; manufactory 1 is sent as protocol 0.
    QCOMPARE(sent.sources[0].nProtocol, manufactory == 6 ? 2 : 0);
    // The last source has channel 1 in both cases: the single channel is way 2, and the group
    // sends channels 0 and 1.
    QCOMPARE(sent.sources[sources - 1].nChannel, 1);
    QCOMPARE(sent.sources[0].nDwellSecs, 20);
    // The screen's layout follows the window's list; the decoder's answer
    // reaches the window.
    QVERIFY(f.pumpUntil([]() { return !LogicMdlTest::deliveryLog().isEmpty(); }));
    const DecoderScreenLayout *layout = screen->grid()->screenLayout();
    QCOMPARE(layout->windows[0].sources.nCount, sources);
    // The drop selected the window: the page refreshes its bind table.
    QCOMPARE(table.count(), 1);
}

// The decoder's layout of a screen: none leaves the tiles as they are; one
// fills them, every source of a window included.
void tst_FreeOpenWindow::layoutAnswers()
{
    CCommon *common = CCommon::instance();
    // The requests below are sent straight through CCommon. With the screen's tag their answers go
    // to the screen as if it had asked itself.
    const int tag = RequesterTags::tagFor(screen.get());
    screen->grid()->setWindowCount(4);
    screen->startFetch();
    QVERIFY(screen->isFetching());
    // The first argument picks the direction: 2 reads the decoder's layout of the screen, 1 writes
    // one. Nothing has been written yet, so this read brings back no windows.
    common->DecoderScreenPlay(2, DecoderBlocks::newBlock<DecoderScreenLayout>(), QStringLiteral("VS-1"),
                              QStringLiteral("30"), tag, 0);
    QVERIFY(f.pumpUntil([&]() { return !screen->isFetching(); }));
    QVERIFY(screen->statusText().isEmpty());
    QCOMPARE(screen->grid()->tileCount(), 4);

    auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    layout->nWindowCount = 9;
    for (int i = 0; i < 9; ++i)
        layout->windows[i].nWindowId = i;
    for (int channel = 0; channel < 3; ++channel) {
        // Index 4 counts from 0, while windowBind() counts from 1, so these three sources are
        // looked for at window 5.
        DecoderSourceRecord &r = layout->windows[4].sources.sources[channel];
        std::strcpy(r.szAddress, "127.0.0.64");
        r.nPort = 8000;
        r.nChannel = channel;
    }
    layout->windows[4].sources.nCount = 3;
    common->DecoderScreenPlay(1, layout, QStringLiteral("VS-1"), QStringLiteral("30"), tag, 0);
    LogicMdlTest::clearDeliveryLog();
    common->DecoderScreenPlay(2, DecoderBlocks::newBlock<DecoderScreenLayout>(), QStringLiteral("VS-1"),
                              QStringLiteral("30"), tag, 0);
    // Four tiles become nine only when the layout just written is read back and applied.
    QVERIFY(f.pumpUntil([&]() { return screen->grid()->tileCount() == 9; }));
    QCOMPARE(screen->grid()->windowBind(5)->nSourceCount, 3);

    // A refused layout asks the page to read the scene again, a second later.
    QSignalSpy resync(screen.get(), &VirtualScreen::signalSyncVirtualScene);
    // Set only now, because the write and the read above use the same command code and had to
    // succeed.
    LogicMdlTest::scriptResult(LM_DECODER_SCREEN_PLAY, QStringLiteral("30"), LogicMdlTest::ErrNotFound);
    auto *again = DecoderBlocks::newBlock<DecoderScreenLayout>();
    again->nWindowCount = 1;
    common->DecoderScreenPlay(1, again, QStringLiteral("VS-1"), QStringLiteral("30"), tag, 0);
    QVERIFY(f.pumpUntil([&]() { return resync.count() == 1; }));
}

// A stand-alone decoder answers its scene with a split and then one window
// at a time; answers of another decoder are not this screen's.
void tst_FreeOpenWindow::standAloneSceneAnswers()
{
    // A second screen for decoder 31 lives beside the fixture's screen for decoder 30, so both can
    // hear the same answers.
    VirtualScreen single;
    single.setDecoderTarget(StandAloneDecoder, 0, 2, QString(), kWall);
    // Starting with one window makes the decoder's split into four visible.
    single.grid()->setWindowCount(1);
    // The decoder already plays two channels on its second window (0-based
    // as the play command carries it).
    auto *bind = DecoderBlocks::newBlock<DecoderWndBindInfo>();
    bind->nWindowNo = 1;
    bind->nSourceCount = 2;
    for (int i = 0; i < 2; ++i) {
        std::strcpy(bind->sources[i].szAddress, "127.0.0.64");
        bind->sources[i].nPort = 8000;
        bind->sources[i].nChannel = i;
    }
    CCommon::instance()->DecoderPlayOnWindow(bind, StandAloneDecoder, 1, 1);
    // The play must be answered before the scene is read, or the query could find the second
    // window still empty.
    QVERIFY(f.pumpUntil([]() { return !LogicMdlTest::deliveryLog().isEmpty(); }));
    LogicMdlTest::clearCommandLog();
    single.startFetch();
    // windowBind(2) is null until the split has been applied, so it is tested before its count. It
    // is the window sent above as nWindowNo 1.
    QVERIFY(f.pumpUntil([&]() { return single.grid()->windowBind(2) && single.grid()->windowBind(2)->nSourceCount == 2; }));
    QCOMPARE(single.grid()->windowCount(), 4);
    // One query brings the split, then one follows for each of its four windows.
    QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_QUERY_SCENE).size(), 1 + 4);
    QVERIFY(single.statusText().isEmpty());
    QCOMPARE(screen->grid()->tileCount(), 4);

    // The fetch runs out without an answer.
    LogicMdlTest::scriptSilence(LM_DECODER_QUERY_SCENE, QStringLiteral("31"));
    single.startFetch();
    // The timeout slot is called by name, so the test need not wait for the timer to run out.
    QMetaObject::invokeMethod(&single, "onSlotFetchTimeout");
    QCOMPARE(single.statusText(), QStringLiteral("timeout"));

    // A refused tour of the stand-alone decoder is reported by its screen only.
    LogicMdlTest::scriptResult(LM_DECODER_DECODE, QStringLiteral("31"), LogicMdlTest::ErrNotFound);
    CCommon::instance()->DecoderStartPolling(DecoderBlocks::newBlock<DecoderPollingPlan>(), StandAloneDecoder);
    QVERIFY(f.pumpUntil([&]() { return single.pendingMessage() == VirtualScreen::StartPlanFailed; }));
    // The master's screen has no pending message, which shows that it ignored the failure of
    // decoder 31.
    QCOMPARE(screen->pendingMessage(), 0);
}

// Supplies main() for the test class. The moc file is included after it because a Q_OBJECT class
// defined in a source file needs its generated code in the same unit.
TAVREX_TEST_MAIN(tst_FreeOpenWindow)
#include "tst_freeopenwindow.moc"
