// The e-map page through its buttons and its view: the empty page, adding,
// editing and deleting maps and hot zones, channels dropped from the tree,
// moving and turning icons, zooming, previews, and alarms of placed channels.

#include "EMapEditWidget.h"
#include "EmapFixture.h"

#include "DevicesFixture.h"
#include "OutsidePictures.h"
#include "PicturesLoading.h"
#include "RightRows.h"

#include "CSearchTree.h"
#include "Compass.h"
#include "DEVICENOTICE.h"
#include "DragText.h"
#include "EMapGraphicsScene.h"
#include "EMapGraphicsView.h"
#include "EMapMainWidget.h"
#include "EventRealvideoWidget.h"
#include "LogicMdlCode.h"
#include "OutsidePicture.h"
#include "OutsidePictureLoader.h"
#include "OverView.h"
#include "PushButton.h"
#include "RotateWidget.h"
#include "VideoDisplayWidget.h"
#include "wqHotZoneItem.h"
#include "wqMoveItem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QHash>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QSqlQuery>
#include <QStyle>
#include <QThreadPool>
#include <QtMath>

#include <algorithm>
#include <memory>

using namespace EmapTest;

namespace {

// initTestCase enters this device in the tables, so its channels have names when they are dropped
// on a map.
constexpr int kCam = 5;      // 4 video channels "Cam-1" .. "Cam-4"
constexpr int kUnknown = 77; // not in the device tables: its channels have no name

// Collects the camera icons, which carry 3 under data key 1. The cast rests on that mark alone, so
// another item class marked 3 would make it undefined. Ascending order runs from the bottom of the
// stack up, and items of equal height come in the order they were added, so first() is the camera
// placed first.
QList<wqMoveItem *> icons(EMapGraphicsView *view)
{
    QList<wqMoveItem *> out;
    for (QGraphicsItem *item : view->mapScene()->items(Qt::AscendingOrder)) {
        if (item->data(1).toInt() == 3)
            out << static_cast<wqMoveItem *>(item);
    }
    return out;
}

// Hot zones carry 1 under data key 1, but so may a plain pixmap item. The type test keeps such an
// item out, as casting it to wqHotZoneItem would be undefined.
QList<wqHotZoneItem *> zones(EMapGraphicsView *view)
{
    QList<wqHotZoneItem *> out;
    for (QGraphicsItem *item : view->mapScene()->items(Qt::AscendingOrder)) {
        if (item->data(1).toInt() == 1 && item->type() != QGraphicsPixmapItem::Type)
            out << static_cast<wqHotZoneItem *>(item);
    }
    return out;
}

// Turns the middle of an item into viewport coordinates through the scene, so the point is right
// at whatever zoom, scroll position or turn the item has. It is out of date as soon as the view
// zooms or scrolls, so tests ask for it again before each new click.
QPoint viewPoint(EMapGraphicsView *view, const QGraphicsItem *item)
{
    return view->mapFromScene(item->mapToScene(item->boundingRect().center()));
}

// Presses on item, moves by delta with the button held and lets go.
void dragBy(EMapGraphicsView *view, const QGraphicsItem *item, QPoint delta)
{
    // Both ends are worked out before the press, because the item moves under the pointer during
    // the drag. The delta counts view pixels, not scene units, so at another zoom the same delta
    // moves the item by another distance on the map.
    const QPoint from = viewPoint(view, item);
    const QPoint to = from + delta;
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
}

// What a device tree drop delivers: enter, move and drop at a view point.
bool dropChannel(EMapGraphicsView *view, int devId, int way, QPoint at, int nodeType = 1)
{
    TreeNodeData node;
    node.nType = nodeType;
    node.nDevId = devId;
    node.nWayNum = way;
    // The drag events only borrow the mime data, so the pointer that owns it has to outlive all
    // three of them.
    std::unique_ptr<QMimeData> mime(DragText::deviceMimeData(node, QStringLiteral("channel")));
    QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // In a real drag no drop follows a move that was refused, so none is sent here either. False
    // therefore means refused on the way or refused at the drop; tests that expect no placement
    // look at the scene and the store instead.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

// Gives the view one alarm by calling dispatch directly, without the hub. On return only the work
// done inside dispatch has happened: zooming, centring and changing the map shown wait for
// endTurn, so a test that looks at those calls it first.
void sendAlarm(EMapGraphicsView *view, int kind, int devId, int way)
{
    auto *notice = new DEVICENOTICE;
    AddRefHolder<DEVICENOTICE> hold(notice);
    notice->nKind = kind;
    notice->strDevId = QString::number(devId);
    notice->nChannel = way;
    notice->nSubKind = 3;
    view->dispatch(notice);
}

// The hub hands a burst over in turns of the event loop; what the view does
// once a turn runs when the turn's posted calls are delivered.
void endTurn(EMapGraphicsView *view)
{
    // Delivers just the queued calls posted to the view. Timers and other events stay where they
    // are, so a test can look at the state right after the turn, before a flash tick or a waiting
    // map change can alter it.
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
}

// Counts the timeouts of flash timers and which timers they came from.
class FlashTimers : public QObject
{
public:
    int ticks = 0;
    // A set keeps a timer once however often it fires, so its size is the number of different
    // timers seen.
    QSet<QObject *> timers;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on the application, the filter sees events for all of its objects. The event
        // type is tested first, so the cast is tried for timer events alone, and the interval then
        // tells flash timers from the rest.
        auto *timer = event->type() == QEvent::Timer ? qobject_cast<QTimer *>(watched) : nullptr;
        if (timer && timer->interval() == wqMoveItem::kFlashIntervalMs) {
            ++ticks;
            timers.insert(timer);
        }
        // False lets the event go on to the timer. True would swallow the timeout, and the
        // flashing being counted would stop.
        return false;
    }
};

// Everything the store holds of the maps, hot zones and placed cameras.
QStringList storeDump()
{
    // Each row becomes a line of text, so two dumps are equal when no listed column changed in
    // between. The names of placed cameras are left out, so a change to one would go unnoticed
    // here.
    QStringList out;
    for (const MapDBInfo &m : maps()) {
        out << QStringLiteral("map %1 %2 %3 %4 %5 %6 %7")
                   .arg(m.id)
                   .arg(m.parent)
                   .arg(storeText(m.name), storeText(m.url), storeText(m.mark))
                   .arg(m.posx)
                   .arg(m.posy);
    }
    for (const MapDevDBInfo &d : placed()) {
        out << QStringLiteral("camera %1 %2 %3 %4 %5 %6")
                   .arg(d.devid)
                   .arg(d.chanid)
                   .arg(d.mapid)
                   .arg(d.posx)
                   .arg(d.posy)
                   .arg(d.angle);
    }
    // Sorted so that the order in which the store returns its rows cannot make two equal states
    // look different.
    out.sort();
    return out;
}

// Builds a row for insertMapDevice, which bypasses the drop and its checks and puts no icon on the
// scene. The map has to be shown anew before the camera appears. The angle keeps whatever
// MapDevDBInfo starts with.
MapDevDBInfo iconRow(int devId, int way, int mapId, double x, double y)
{
    MapDevDBInfo row;
    setStoreText(row.name, QStringLiteral("Cam-%1").arg(way));
    row.devid = devId;
    row.chanid = way;
    row.mapid = mapId;
    row.posx = x;
    row.posy = y;
    return row;
}

} // namespace

// Works a live EMapMainWidget the way an operator does and compares three things: what the view
// shows, what the store holds, and which messages the fixture caught. Each test starts with a
// store and a page of its own, and reopen builds a second page where a test has to show that
// something came back from the store. Map dialogs are modal, so their answer is arranged before
// the click that opens them. Alarms go in through sendAlarm, and endTurn then lets the view act on
// them.
class tst_EmapPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyStoreShowsOnlyAddMap();
    void mapDialogsCarryTheirTitle_data();
    void mapDialogsCarryTheirTitle();
    void firstMapShowsModeButtonsAndControls();
    void modeButtonsShowWhichModeIsOn_data();
    void modeButtonsShowWhichModeIsOn();
    void newMainMapStartsEmpty();
    void refusedMapInsertIsReported();
    void editMapKeepsPictureAndPlace();
    void newPictureKeepsAnotherMapsPicture();
    void deleteMainMapDeletesItsTree();
    void deleteChildMapShowsParent();
    void hotZoneOpensItsMapAndBack();
    void mapPicturesAreDecodedOffTheMainThread();
    void checkedPictureIsShownAsItIs_data();
    void checkedPictureIsShownAsItIs();
    void mapLeftWhileItsPictureDecodesNeverShowsIt();
    void mapPictureNotShownSaysWhy();
    void deleteHotZoneDeletesItsTree();
    void editHotZone();
    void refusedHotZoneEditChangesNothing();
    void hotZoneNeedsASelection_data();
    void hotZoneNeedsASelection();
    void hotZoneAtOriginMovesTo300x200();

    void droppedChannelsAreStored();
    void dropsThatPlaceNothing_data();
    void dropsThatPlaceNothing();
    void sameNameChannelsAreBothStored();
    void refusedChannelInsertIsReported();
    void deleteDevice();
    void movedItemsKeepTheirPlace();
    void rotateSaveAndCancel();
    void everyEditNeedsResourceManagement_data();
    void everyEditNeedsResourceManagement();

    void viewModePressNeitherSelectsNorMoves();
    void doubleClickPreviewsAndStopsFlashing();
    void firstDoubleClickAfterAnotherItemWasPressed();
    void zoomSteps();
    void zoomControlsKeepOffTheCompass();
    void compassScrolls();

    void alarmOnShownMapFlashesWithoutReload_data();
    void alarmOnShownMapFlashesWithoutReload();
    void alarmBringsOtherMapUp();
    void alarmsThatChangeNothing_data();
    void alarmsThatChangeNothing();
    void alarmForMapThatIsGoneIsSkipped();
    void alarmFloodMovesTheViewOnceATurn_data();
    void alarmFloodMovesTheViewOnceATurn();
    void mapShownAgainIsNotDecodedAgain();
    void alarmFloodChangesTheMapAtAPace();
    void alarmedCameraShowsDottedOutline();
    void flashingCamerasShareOneTimer();

private:
    // Asked for anew on each use, because reopen replaces the page. Pointers to the view, its
    // icons or its zones taken before a reopen are dangling after it.
    EMapGraphicsView *view() const { return m_page->mapView(); }
    // Adds a main map through "Add Map" (first map) or returns false.
    bool addMap(const QString &name, QColor colour);
    // Needs a map on show and edit mode, since it clicks a button that is hidden otherwise. The
    // new zone becomes a child of the map in view.
    bool addHotZone(const QString &name, QColor colour);
    // "Site" with cameras on channels 1 and 3 far apart, its hot zone "Hall"
    // with 2 and 4; Site shown in view mode, its picture decoded.
    void showSiteAndHall();
    // Drops the page and builds another on the same store, so whatever the new page shows was read
    // from there and not kept in memory.
    void reopen();
    void editMode() { QTest::mouseClick(m_page->editModeButton(), Qt::LeftButton); }

    DevicesFixture m_devices;
    Fixture f;
    // Null between tests: cleanup destroys the page before it stops the fixture whose store the
    // page works on.
    std::unique_ptr<EMapMainWidget> m_page;
};

void tst_EmapPage::initTestCase()
{
    // The device tables are set up once for the whole run, as no test changes them; the map store
    // is set up for each test in init.
    m_devices.start();
    DeviceDBInfo cam = DevicesFixture::device(kCam, QStringLiteral("Cam"), 1, 4, 0);
    cam.myGroup = 100;
    DevicesFixture::add(cam);
    ChannelDBInfo channel;
    // Checks the ground that later tests stand on: dropped icons take their label from these
    // channel names, and iconRow writes the same "Cam-n" form by hand.
    QVERIFY(CDevManager::instance()->GetChannel(kCam, 2, 1, &channel));
    QCOMPARE(channel.name, QStringLiteral("Cam-2"));
}

void tst_EmapPage::cleanupTestCase()
{
    m_devices.stop();
}

void tst_EmapPage::init()
{
    // The store has to be there before the page is built, because the page reads it to decide
    // between the empty state and a map.
    f.start();
    reopen();
}

void tst_EmapPage::cleanup()
{
    m_page.reset();
    f.stop();
}

void tst_EmapPage::reopen()
{
    // The old page goes first. Assigning the new one straight away would build it while the old
    // one was still alive, and two pages would work on the store at once.
    m_page.reset();
    m_page = std::make_unique<EMapMainWidget>();
    // The drop points and the fitted zoom depend on the size of the view, so the page has the same
    // size in each test.
    m_page->resize(1024, 670);
    m_page->show();
    // Visibility checks and mouse events need a window that is really on show, so the wait comes
    // before a test touches the page.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

bool tst_EmapPage::addMap(const QString &name, QColor colour)
{
    // The dialog runs inside the click or slot call below and blocks until it is answered, so the
    // answer has to be waiting beforehand.
    answerMapDialog(name, makePicture(f.path(name + QStringLiteral(".png")), colour));
    // The button shows only while there is no map. Further main maps are added through the slot.
    if (view()->isMapNull())
        QTest::mouseClick(view()->addMapButton(), Qt::LeftButton);
    else
        view()->onSlotAddMainMap();
    // Judged by the map now in view: when the store refuses the insert, the map shown before stays
    // and the result is false. refusedMapInsertIsReported relies on that.
    return storeText(view()->currentMap().name) == name;
}

bool tst_EmapPage::addHotZone(const QString &name, QColor colour)
{
    const int before = zones(view()).size();
    // At 400 x 300 a zone's picture differs in size from a main map's 800 x 600, so a test can
    // tell by size alone which one is on show.
    answerMapDialog(name, makePicture(f.path(name + QStringLiteral(".png")), colour, QSize(400, 300)));
    QTest::mouseClick(m_page->addHotzoneButton(), Qt::LeftButton);
    return zones(view()).size() == before + 1;
}

// A QVERIFY that fails in here ends this helper but not the test that called it. Callers therefore
// ask QTest::currentTestFailed() afterwards and return if it is true.
void tst_EmapPage::showSiteAndHall()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    const int site = view()->currentMap().id;
    const int hall = mapNamed(QStringLiteral("Hall")).id;
    // Far enough from the pictures' edges for the zoomed view to centre them.
    const QList<MapDevDBInfo> rows = {iconRow(kCam, 1, site, 250, 200), iconRow(kCam, 3, site, 500, 380),
                                      iconRow(kCam, 2, hall, 100, 100), iconRow(kCam, 4, hall, 280, 200)};
    for (MapDevDBInfo row : rows)
        QVERIFY(SqlEmapDatabase::instance()->insertMapDevice(row));
    // The rows went into the store behind the view's back, so the main map is loaded again to
    // bring its icons onto the scene.
    view()->onSlotResetMap();
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    // A picture still on its way would arrive in the middle of the test that follows and disturb
    // what that test counts.
    QTRY_VERIFY(!picturesLoading(view()));
}

void tst_EmapPage::emptyStoreShowsOnlyAddMap()
{
    QVERIFY(view()->isMapNull());
    QVERIFY(view()->addMapButton()->isVisible());
    // Its words ran from edge to edge of the button.
    QPushButton *addMap = view()->addMapButton();
    // The words need their own width and 20 pixels more, which leaves about 10 on each side when
    // they are centred.
    QVERIFY2(addMap->width() >= addMap->fontMetrics().horizontalAdvance(addMap->text()) + 20,
             qPrintable(QString::number(addMap->width())));
    const QList<QPushButton *> buttons = {m_page->viewModeButton(),    m_page->editModeButton(),
                                          m_page->deleteDeviceButton(), m_page->editMapButton(),
                                          m_page->deleteMapButton(),    m_page->addHotzoneButton(),
                                          m_page->editHotzoneButton(),  m_page->deleteHotzoneButton()};
    for (QPushButton *button : buttons)
        QVERIFY2(!button->isVisible(), qPrintable(button->text()));
    // The casts give the list one element type, as the controls are of different widget classes.
    for (QWidget *control : {static_cast<QWidget *>(view()->compass()), static_cast<QWidget *>(view()->overView()),
                             static_cast<QWidget *>(view()->zoomSlider()), static_cast<QWidget *>(view()->plusButton()),
                             static_cast<QWidget *>(view()->minusButton())})
        QVERIFY(!control->isVisible());
}

// The map dialog's title band says what it opened for: "Add Map" showed an
// empty band.
void tst_EmapPage::mapDialogsCarryTheirTitle_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("title");
    QTest::newRow("first map") << "Add Map" << "Add Map";
    QTest::newRow("map edited") << "Edit map" << "Edit map";
    QTest::newRow("hot zone added") << "Add hotzone" << "Add hotzone";
}

void tst_EmapPage::mapDialogsCarryTheirTitle()
{
    QFETCH(QString, route);
    QFETCH(QString, title);
    // The first row opens the dialog from the empty page. The other rows need a map and edit mode
    // before their button is visible.
    QPushButton *opens = view()->addMapButton();
    if (route != QLatin1String("Add Map")) {
        QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
        editMode();
        opens = route == QLatin1String("Edit map") ? m_page->editMapButton() : m_page->addHotzoneButton();
    }
    QVERIFY(opens->isVisible());
    QString band;
    QString windowTitle;
    // The click below does not return while the dialog is open. The zero timer is set before it
    // and fires inside the dialog's own event loop, which is where the dialog can be found and
    // read.
    QTimer::singleShot(0, qApp, [&] {
        auto *dialog = qobject_cast<EMapEditWidget *>(QApplication::activeModalWidget());
        QVERIFY2(dialog, "no map dialog is open");
        band = dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text();
        windowTitle = dialog->windowTitle();
        // Rejecting closes the dialog without saving and lets the blocked click return.
        dialog->reject();
    });
    QTest::mouseClick(opens, Qt::LeftButton);
    QCOMPARE(band, title);
    QCOMPARE(windowTitle, title);
}

void tst_EmapPage::firstMapShowsModeButtonsAndControls()
{
    // Created before the map is added, so that the signal sent while adding it is caught. Its
    // number is left open: at least one is asked for.
    QSignalSpy changed(CCommon::instance(), &CCommon::signalEmapChanged);
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    QVERIFY(!view()->isMapNull());
    QVERIFY(!view()->addMapButton()->isVisible());
    QVERIFY(m_page->viewModeButton()->isVisible());
    QVERIFY(m_page->editModeButton()->isVisible());
    QVERIFY(!m_page->editMapButton()->isVisible());
    QVERIFY(view()->isViewMode());
    QVERIFY(view()->compass()->isVisible());
    QVERIFY(view()->zoomSlider()->isVisible());
    QVERIFY(changed.count() >= 1);
    QCOMPARE(mapNames(), QStringList{QStringLiteral("Site")});
    QVERIFY(view()->mapItem());

    editMode();
    QVERIFY(m_page->editMapButton()->isVisible());
    // Edit mode keeps the scroll bars in sight, while view mode hides them and leaves scrolling to
    // the compass. A hidden bar still holds its value and range, which compassScrolls reads.
    QCOMPARE(view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    QVERIFY(!m_page->deleteMapButton()->isVisible());
    QCOMPARE(view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// The two mode buttons looked the same whichever mode was on: the one on is
// drawn otherwise than the one off, under the client's style sheet, and both
// stay legible. The buttons' most common colour is their face.
void tst_EmapPage::modeButtonsShowWhichModeIsOn_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("view mode") << false;
    QTest::newRow("edit mode") << true;
}

void tst_EmapPage::modeButtonsShowWhichModeIsOn()
{
    QFETCH(bool, edit);
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // The style sheet belongs to the application, not to this page. The guard takes it off on each
    // way out, including a failed QVERIFY, so later tests do not run with other fonts and sizes.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    // Into the other mode and back, as an operator switches.
    QTest::mouseClick(edit ? m_page->viewModeButton() : m_page->editModeButton(), Qt::LeftButton);
    QTest::mouseClick(edit ? m_page->editModeButton() : m_page->viewModeButton(), Qt::LeftButton);
    QCOMPARE(view()->isViewMode(), !edit);
    QPushButton *on = edit ? m_page->editModeButton() : m_page->viewModeButton();
    QPushButton *off = edit ? m_page->viewModeButton() : m_page->editModeButton();
    // Away from the pointer: a hovered button has a face of its own.
    QTest::mouseMove(view(), QPoint(5, 5));
    // Lets the buttons handle the pointer's leaving and repaint before they are grabbed.
    QCoreApplication::processEvents();
    auto face = [](QPushButton *button) {
        const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QHash<QRgb, int> counts;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ++counts[shot.pixel(x, y)];
        // RGB32 pixels read back with full alpha, so 0 is not a key in the table. Looking it up
        // yields a count of 0, and the first real colour beats it.
        QRgb most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(most))
                most = it.key();
        return QColor(most);
    };
    const QColor onFace = face(on);
    const QColor offFace = face(off);
    // The sum of the differences in red, green and blue runs from 0 to 765. The 120 asked for is
    // reached by 40 in each channel, for example.
    const int apart = qAbs(onFace.red() - offFace.red()) + qAbs(onFace.green() - offFace.green())
                      + qAbs(onFace.blue() - offFace.blue());
    QVERIFY2(apart >= 120, qPrintable(QStringLiteral("\"%1\" (on) drawn %2, \"%3\" (off) %4")
                                          .arg(on->text(), onFace.name(), off->text(), offFace.name())));
    for (QPushButton *button : {on, off}) {
        const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Only the box the words fill is looked at, centred as the button centres its text, so
        // that borders and the rest of the face do not enter the contrast.
        const QRect words = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                button->fontMetrics().size(0, button->text()), button->rect());
        QHash<QRgb, int> counts;
        for (int y = words.top(); y <= words.bottom(); ++y)
            for (int x = words.left(); x <= words.right(); ++x)
                ++counts[shot.pixel(x, y)];
        // The most frequent colour within the words' box counts as the ground the letters stand
        // on.
        QRgb ground = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(ground))
                ground = it.key();
        double best = 1;
        // Relative luminance as WCAG defines it: each channel is made linear and then weighted,
        // from 0 for black to 1 for white.
        auto lum = [](QRgb c) {
            auto ch = [](int v) {
                const double x = v / 255.0;
                return x <= 0.03928 ? x / 12.92 : qPow((x + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * ch(qRed(c)) + 0.7152 * ch(qGreen(c)) + 0.0722 * ch(qBlue(c));
        };
        // Smoothed letter edges mix with the ground and have low contrast, so the best ratio among
        // the colours stands for the letters themselves. Black on white gives (1 + 0.05) / (0 +
        // 0.05) = 21, and equal colours give 1. WCAG asks 4.5 of normal text.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const double a = lum(it.key()), b = lum(ground);
            best = qMax(best, (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05));
        }
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("\"%1\": contrast %2:1").arg(button->text()).arg(best)));
    }
}

// A map added while another is shown must not carry the other's icons, which
// would then be moved and stored as if they were its own.
void tst_EmapPage::newMainMapStartsEmpty()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(dropChannel(view(), kCam, 1, QPoint(200, 200)));
    QCOMPARE(icons(view()).size(), 1);
    QVERIFY(addMap(QStringLiteral("Depot"), Qt::blue));
    QVERIFY(icons(view()).isEmpty());
    // One item is the map picture alone, with neither icons nor zones from the other map.
    QCOMPARE(view()->mapScene()->items().size(), 1);
    // The camera has left the scene but not the store, where it still belongs to "Site".
    QCOMPARE(placed().size(), 1);
}

// The dialog checks names, but the store can still refuse: the operator is told.
void tst_EmapPage::refusedMapInsertIsReported()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    // The query uses the store's own connection. The trigger aborts each insert into the map
    // table, so the failure comes from the database after the dialog has accepted the name.
    QSqlQuery refuse(SqlEmapDatabase::instance()->database());
    QVERIFY(refuse.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON table_emap "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    QVERIFY(!addMap(QStringLiteral("Depot"), Qt::blue));
    QCOMPARE(f.messages, QStringList{QStringLiteral("The map could not be saved!")});
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Site"));
    // The refused map's picture must not stay behind among the kept files; with it there would be
    // two.
    QCOMPARE(pictureFiles().size(), 1);
}

void tst_EmapPage::editMapKeepsPictureAndPlace()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall 2"), Qt::red));
    const MapDBInfo hall = mapNamed(QStringLiteral("Hall 2"));
    // A zone opened as a map has a parent and a place, so an edit that wrote those back as zeros
    // would show up in the comparison.
    view()->onSlotShowMapDetail(hall.id);
    const MapDBInfo before = view()->currentMap();

    // The answer gives the map's own kept file as its picture. Source and target are then the
    // same, and clearing away the old picture must not delete the one still in use.
    answerMapDialog(QStringLiteral("Hall B"), storeText(before.url), QStringLiteral("second floor"));
    QTest::mouseClick(m_page->editMapButton(), Qt::LeftButton);
    const MapDBInfo after = mapNamed(QStringLiteral("Hall B"));
    QCOMPARE(after.id, before.id);
    QCOMPARE(storeText(after.url), storeText(before.url));
    QCOMPARE(after.posx, before.posx);
    QCOMPARE(after.posy, before.posy);
    QCOMPARE(storeText(after.mark), QStringLiteral("second floor"));
    QVERIFY(QFile::exists(storeText(after.url)));
    QVERIFY(view()->mapItem());
    // The map is drawn again after the edit, and its previous picture item must not stay on the
    // scene under the new one.
    QCOMPARE(view()->mapScene()->items().size(), 1);
}

// Two maps on one picture: a new picture for the first keeps the file the
// second still shows.
void tst_EmapPage::newPictureKeepsAnotherMapsPicture()
{
    const QString shared = makePicture(f.path(QStringLiteral("shared.png")), Qt::darkCyan);
    answerMapDialog(QStringLiteral("East"), shared);
    QTest::mouseClick(view()->addMapButton(), Qt::LeftButton);
    answerMapDialog(QStringLiteral("West"), shared);
    view()->onSlotAddMainMap();
    QCOMPARE(mapNames(), (QStringList{QStringLiteral("East"), QStringLiteral("West")}));
    const QString sharedUrl = storeText(mapNamed(QStringLiteral("East")).url);
    // The same source picture given twice leads to one kept file that both maps name. The rest of
    // the test is about who may delete it.
    QCOMPARE(storeText(mapNamed(QStringLiteral("West")).url), sharedUrl);

    editMode();
    // "West" was added last and is the map in view, so the edit button works on it.
    answerMapDialog(QStringLiteral("West"), makePicture(f.path(QStringLiteral("new.png")), Qt::darkRed));
    QTest::mouseClick(m_page->editMapButton(), Qt::LeftButton);
    QVERIFY(storeText(mapNamed(QStringLiteral("West")).url) != sharedUrl);
    QVERIFY2(QFile::exists(sharedUrl), "the picture East shows was deleted");
    // The shared file and West's new one.
    QCOMPARE(pictureFiles().size(), 2);

    // Once no map names it, the old picture goes.
    answerMapDialog(QStringLiteral("East"), makePicture(f.path(QStringLiteral("third.png")), Qt::darkBlue));
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("East")).id);
    QTest::mouseClick(m_page->editMapButton(), Qt::LeftButton);
    QVERIFY(!QFile::exists(sharedUrl));
    // West's new picture and East's third. The shared file went because East's edit took away the
    // last row naming it.
    QCOMPARE(pictureFiles().size(), 2);
}

void tst_EmapPage::deleteMainMapDeletesItsTree()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    // Builds two levels, a camera on "Site" and another on its zone "Hall", so the deletion has to
    // go below the map it is asked for.
    QVERIFY(dropChannel(view(), kCam, 1, QPoint(100, 100)));
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Hall")).id);
    QVERIFY(dropChannel(view(), kCam, 2, QPoint(100, 100)));
    QCOMPARE(placed().size(), 2);

    QSignalSpy empty(view(), &EMapGraphicsView::signalMapIsNull);
    // The button deletes the map in view, so the main map is brought back first. The question that
    // comes up is answered by the fixture with Yes unless a test sets f.answer.
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Site")).id);
    QTest::mouseClick(m_page->deleteMapButton(), Qt::LeftButton);
    QCOMPARE(f.messages.last(), QStringLiteral("Delete this map,reallly?"));
    QVERIFY(maps().isEmpty());
    QVERIFY(placed().isEmpty());
    QVERIFY(pictureFiles().isEmpty());
    QCOMPARE(empty.count(), 1);
    // The signal says true when the last map has gone. The page then hides its buttons and the
    // view its controls, as on an empty store.
    QCOMPARE(empty.first().at(0).toBool(), true);
    QVERIFY(view()->isMapNull());
    QVERIFY(view()->addMapButton()->isVisible());
    QVERIFY(!m_page->viewModeButton()->isVisible());
    QVERIFY(!m_page->deleteMapButton()->isVisible());
    QVERIFY(!view()->compass()->isVisible());
}

void tst_EmapPage::deleteChildMapShowsParent()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Hall")).id);
    // The parent's thumbnail is loaded in the background and shows once it has come, hence the
    // wait.
    QTRY_VERIFY(view()->parentThumbnail()->isVisible());
    // The same button is pressed twice. After No both maps have to be there still, and after Yes
    // the child goes and its parent comes into view.
    f.answer = ZMessageBox::No;
    QTest::mouseClick(m_page->deleteMapButton(), Qt::LeftButton);
    QCOMPARE(mapNames().size(), 2);
    f.answer = ZMessageBox::Yes;
    QTest::mouseClick(m_page->deleteMapButton(), Qt::LeftButton);
    QCOMPARE(mapNames(), QStringList{QStringLiteral("Site")});
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Site"));
    QVERIFY(zones(view()).isEmpty());
    QVERIFY(!view()->parentThumbnail()->isVisible());
}

void tst_EmapPage::hotZoneOpensItsMapAndBack()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    wqHotZoneItem *zone = zones(view()).first();
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), zone));
    // The zone's map may come up after the double-click has returned, so the name is waited for.
    // The way back through the thumbnail takes effect within the click.
    QTRY_COMPARE(storeText(view()->currentMap().name), QStringLiteral("Hall"));
    QTRY_VERIFY(view()->parentThumbnail()->isVisible());
    QTest::mouseClick(view()->parentThumbnail(), Qt::LeftButton);
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Site"));
}

// A map's picture can take seconds to decode: it is decoded on a worker, and
// until it comes a plain area holds its place, with the icons and hot zones
// on it, of the picture's size once a worker has read its header.
void tst_EmapPage::mapPicturesAreDecodedOffTheMainThread()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    QVERIFY(dropChannel(view(), kCam, 1, QPoint(100, 100)));
    // The pictures from the set-up are waited for first, so that the loading seen below belongs to
    // the three map changes that follow.
    QTRY_VERIFY(!picturesLoading(view()));
    const int site = mapNamed(QStringLiteral("Site")).id;
    // The three calls follow one another without a turn of the event loop, and so does the check
    // after them. A worker's result cannot have been delivered by then, and the placeholder is
    // what is seen.
    view()->onSlotShowMapDetail(site);
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Hall")).id);
    view()->onSlotShowMapDetail(site);

    QVERIFY(picturesLoading(view()));
    QVERIFY(view()->mapItem());
    // The size may arrive before the pixels: reading the header is enough for it. This wait can
    // end while the picture is still being decoded, and the colour is checked only once loading is
    // over.
    QTRY_COMPARE(view()->mapItem()->sceneBoundingRect().size(), QSizeF(800, 600));
    QCOMPARE(zones(view()).size(), 1);
    QCOMPARE(icons(view()).size(), 1);
    QTRY_VERIFY(!picturesLoading(view()));
    QCOMPARE(view()->mapItem()->sceneBoundingRect().size(), QSizeF(800, 600));
    // The size was right for the placeholder too. The colour of a pixel shows that the real
    // picture has taken its place.
    QCOMPARE(view()->mapItem()->pixmap().toImage().pixelColor(10, 10), QColor(Qt::green));

    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Hall")).id);
    QTRY_VERIFY(!picturesLoading(view()));
    QCOMPARE(view()->mapItem()->pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
    QVERIFY(view()->parentThumbnail()->isVisible());
    QCOMPARE(view()->parentThumbnail()->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5), QColor(Qt::green));
}

void tst_EmapPage::checkedPictureIsShownAsItIs_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("add map") << "add";
    QTest::newRow("edit map, a new picture") << "new picture";
    QTest::newRow("edit map, its picture kept") << "kept";
}

// The map dialog decodes the picture whole to check it: the map shows that
// picture the moment the dialog closes, rather than decoding it a second
// time (about 12 s for a 50 Mpx map on a loaded machine).
void tst_EmapPage::checkedPictureIsShownAsItIs()
{
    QFETCH(QString, how);
    QColor colour = Qt::green;
    if (how != QLatin1String("add")) {
        QVERIFY(addMap(QStringLiteral("Site"), colour));
        QTRY_VERIFY(!picturesLoading(view()));
        editMode();
    }
    // Attached after the picture of the set-up has arrived, so that the spy counts only decodes
    // caused by the step under test.
    QSignalSpy decoded(view()->mapLoader(), &OutsidePictureLoader::loaded);
    if (how == QLatin1String("add")) {
        QVERIFY(addMap(QStringLiteral("Site"), colour));
    } else {
        // Giving the map its own file again is the "kept" row. The "new picture" row replaces both
        // the path and the expected colour.
        QString picture = storeText(view()->currentMap().url);
        if (how == QLatin1String("new picture")) {
            colour = Qt::blue;
            picture = makePicture(f.path(QStringLiteral("new.png")), colour);
        }
        answerMapDialog(QStringLiteral("Site"), picture);
        QTest::mouseClick(m_page->editMapButton(), Qt::LeftButton);
    }
    // Checked without a turn of the event loop in between: the picture has to be in place when the
    // dialog call returns.
    QVERIFY(!picturesLoading(view()));
    QVERIFY(view()->mapItem());
    QCOMPARE(view()->mapItem()->sceneBoundingRect().size(), QSizeF(800, 600));
    QCOMPARE(view()->mapItem()->pixmap().toImage().pixelColor(10, 10), colour);
    // The order matters. First the workers finish, then their queued results are delivered. A
    // needless decode would thus have been counted by the time the spy is read.
    OutsidePictureLoader::workers()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(decoded.count(), 0);
}

// The operator went on to another map before the first one's picture came:
// that picture is dropped, never shown on the map now in view.
void tst_EmapPage::mapLeftWhileItsPictureDecodesNeverShowsIt()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    QTRY_VERIFY(!picturesLoading(view()));
    // Hall's picture is asked for and left at once, with no turn of the event loop between the two
    // calls, so its decode cannot have been delivered before the view moved on.
    QSignalSpy loaded(view()->mapLoader(), &OutsidePictureLoader::loaded);
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Hall")).id);
    view()->onSlotGotoMap();
    QTRY_VERIFY(!picturesLoading(view()));
    // The dropped decode may still be running: its end is awaited.
    OutsidePictureLoader::workers()->waitForDone();
    // Delivers what the finished workers queued. Without it a late picture of the map left behind
    // would arrive after the test had ended and go unseen.
    QCoreApplication::processEvents();
    // The first map's picture, decoded before, is shown again as it was kept.
    for (const QList<QVariant> &picture : qAsConst(loaded))
        QCOMPARE(picture.at(0).toString(), storeText(mapNamed(QStringLiteral("Site")).url));
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Site"));
    // The name alone would not show a mix-up, since the wrong picture could lie under the right
    // name. Green is Site's picture, red would be Hall's.
    QCOMPARE(view()->mapItem()->pixmap().toImage().pixelColor(10, 10), QColor(Qt::green));
}

// A map whose picture cannot be shown says so over its placeholder, where
// the operator looks, rather than leaving a grey area; the next map shown
// takes the message away.
void tst_EmapPage::mapPictureNotShownSaysWhy()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    const MapDBInfo site = mapNamed(QStringLiteral("Site"));
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Hall")).id);
    QTRY_VERIFY(!picturesLoading(view()));
    QVERIFY(!view()->mapMessage()->isVisible());
    // The kept picture was damaged on disk since it was added.
    QVERIFY(OutsidePictures::write(storeText(site.url), OutsidePictures::cutJpeg()));
    view()->onSlotShowMapDetail(site.id);
    QTRY_VERIFY(!picturesLoading(view()));
    QVERIFY(view()->mapMessage()->isVisible());
    QVERIFY2(view()->mapMessage()->text().contains(OutsidePicture::refusalText(OutsidePicture::Incomplete)),
             qPrintable(view()->mapMessage()->text()));
    // Plain text keeps a name or path with markup characters in it from being read as rich text.
    QCOMPARE(view()->mapMessage()->textFormat(), Qt::PlainText);

    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Hall")).id);
    QTRY_VERIFY(!picturesLoading(view()));
    QVERIFY(!view()->mapMessage()->isVisible());
    QCOMPARE(view()->mapItem()->pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
}

// A hot zone is a map: deleting it deletes what lies on it and below it, so
// that no channel row keeps naming a map that is gone.
void tst_EmapPage::deleteHotZoneDeletesItsTree()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    // The id is kept because the view goes down two levels and has to come back to this map. The
    // result is Site, Hall and Office one below the other, each with a camera and a picture of its
    // own.
    const int site = view()->currentMap().id;
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Hall")).id);
    QVERIFY(dropChannel(view(), kCam, 2, QPoint(150, 150)));
    QVERIFY(addHotZone(QStringLiteral("Office"), Qt::yellow));
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Office")).id);
    QVERIFY(dropChannel(view(), kCam, 3, QPoint(150, 150)));
    view()->onSlotShowMapDetail(site);
    QVERIFY(dropChannel(view(), kCam, 1, QPoint(300, 300)));
    QCOMPARE(placed().size(), 3);
    QCOMPARE(pictureFiles().size(), 3);

    // The delete button works on the selected zone, and in edit mode a click selects it. Office is
    // not on the scene at this point, so it can only be reached through the store.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), zones(view()).first()));
    QTest::mouseClick(m_page->deleteHotzoneButton(), Qt::LeftButton);
    QCOMPARE(f.messages.last(), QStringLiteral("Delete hotzone,really?"));
    QCOMPARE(mapNames(), QStringList{QStringLiteral("Site")});
    QCOMPARE(placed().size(), 1);
    // The counts alone would also fit if the wrong cameras had gone. The one left has to be the
    // camera on Site.
    QCOMPARE(placed().first().mapid, site);
    QCOMPARE(pictureFiles().size(), 1);
    QVERIFY(zones(view()).isEmpty());
    QCOMPARE(icons(view()).size(), 1);
}

void tst_EmapPage::editHotZone()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    // The pointer is used again after the edit: the zone's item is changed where it is and not
    // replaced, so its place and label can be read from it.
    wqHotZoneItem *zone = zones(view()).first();
    const MapDBInfo before = mapNamed(QStringLiteral("Hall"));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), zone));
    const QString picture = makePicture(f.path(QStringLiteral("hall-new.png")), Qt::darkMagenta);
    answerMapDialog(QStringLiteral("Great hall"), picture, QStringLiteral("east wing"));
    QTest::mouseClick(m_page->editHotzoneButton(), Qt::LeftButton);

    const MapDBInfo after = mapNamed(QStringLiteral("Great hall"));
    QCOMPARE(after.id, before.id);
    QCOMPARE(after.parent, before.parent);
    QCOMPARE(QPointF(after.posx, after.posy), zone->pos());
    QCOMPARE(storeText(after.mark), QStringLiteral("east wing"));
    // The pictures are compared by their pixels because the map names a kept copy under another
    // path.
    QCOMPARE(QImage(storeText(after.url)), QImage(picture));
    QVERIFY2(!QFile::exists(storeText(before.url)), "the zone's old picture was left behind");
    QCOMPARE(zone->data(999).toString(), QStringLiteral("Great hall"));
    view()->onSlotShowMapDetail(after.id);
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Great hall"));
}

// An edit the store refuses leaves the zone as it was: its name, and the
// picture it names, which stays on disk; a later move stores only the place.
void tst_EmapPage::refusedHotZoneEditChangesNothing()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    wqHotZoneItem *zone = zones(view()).first();
    const MapDBInfo before = mapNamed(QStringLiteral("Hall"));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), zone));
    const QString picture = makePicture(f.path(QStringLiteral("hall-new.png")), Qt::darkMagenta);
    QSqlQuery refuse(SqlEmapDatabase::instance()->database());
    // Aborts updates of the map table, so the dialog and its checks pass and the failure comes
    // when the row is written.
    QVERIFY(refuse.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON table_emap "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    f.messages.clear();
    answerMapDialog(QStringLiteral("Great hall"), picture, QStringLiteral("east wing"));
    QTest::mouseClick(m_page->editHotzoneButton(), Qt::LeftButton);
    QCOMPARE(f.messages, QStringList{QStringLiteral("The map could not be saved!")});
    QCOMPARE(zone->data(999).toString(), QStringLiteral("Hall"));
    // The zone's own copy of its row has to be unchanged as well. A later move may write from it,
    // and a half-taken edit would then reach the store after all.
    QCOMPARE(storeText(zone->mapInfo().name), QStringLiteral("Hall"));
    QCOMPARE(storeText(zone->mapInfo().url), storeText(before.url));
    QVERIFY2(QFile::exists(storeText(before.url)), "the picture the zone names was deleted");

    // Updates go through again from here, so that the move below can be stored.
    QVERIFY(refuse.exec(QStringLiteral("DROP TRIGGER refuse")));
    // Moving the zone writes to the store at once. The row is looked up under "Hall" afterwards,
    // so had the refused name been kept in the item and written now, the lookup would not find the
    // zone.
    zone->setPosition(40, 50);
    const MapDBInfo after = mapNamed(QStringLiteral("Hall"));
    QCOMPARE(after.id, before.id);
    QCOMPARE(storeText(after.url), storeText(before.url));
    QCOMPARE(storeText(after.mark), storeText(before.mark));
    QCOMPARE(QPointF(after.posx, after.posy), QPointF(40, 50));
}

void tst_EmapPage::hotZoneNeedsASelection_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("edit hot zone") << "edit" << "Please select a Hotzone!";
    QTest::newRow("delete hot zone") << "delete" << "Please select a Hotzone!";
    QTest::newRow("delete device") << "device" << "Please select a Device!";
}

void tst_EmapPage::hotZoneNeedsASelection()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    QVERIFY(dropChannel(view(), kCam, 1, QPoint(100, 100)));
    // A device selected where a hot zone is wanted, and the other way round.
    QGraphicsItem *wrong = button == QLatin1String("device") ? static_cast<QGraphicsItem *>(zones(view()).first())
                                                             : icons(view()).first();
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), wrong));
    // Makes sure that something is selected. Without this the message could come from an empty
    // selection, and the case of the wrong kind would go untested.
    QVERIFY(wrong->isSelected());
    QPushButton *pressed = button == QLatin1String("edit")     ? m_page->editHotzoneButton()
                           : button == QLatin1String("delete") ? m_page->deleteHotzoneButton()
                                                               : m_page->deleteDeviceButton();
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(f.messages, QStringList{message});
    QCOMPARE(mapNames().size(), 2);
    QCOMPARE(placed().size(), 1);
}

void tst_EmapPage::hotZoneAtOriginMovesTo300x200()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    // The zone's place is left as MapDBInfo starts it, at the origin, and the row goes in
    // directly, since adding through the dialog would give the zone a place.
    MapDBInfo zone;
    setStoreText(zone.name, QStringLiteral("Old zone"));
    setStoreText(zone.url, storeText(view()->currentMap().url));
    zone.parent = view()->currentMap().id;
    QVERIFY(SqlEmapDatabase::instance()->insertMap(zone));
    view()->onSlotResetMap();
    QCOMPARE(zones(view()).size(), 1);
    QCOMPARE(zones(view()).first()->pos(), QPointF(300, 200));
    // The place given on loading is written back as well, so the zone is not at the origin the
    // next time the map is loaded.
    const MapDBInfo stored = mapNamed(QStringLiteral("Old zone"));
    QCOMPARE(QPointF(stored.posx, stored.posy), QPointF(300, 200));
}

void tst_EmapPage::droppedChannelsAreStored()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    QVERIFY(addMap(QStringLiteral("Depot"), Qt::blue));
    editMode();
    const QPoint at(250, 180);
    QVERIFY(dropChannel(view(), kCam, 2, at));
    QCOMPARE(icons(view()).size(), 1);
    wqMoveItem *icon = icons(view()).first();
    QCOMPARE(icon->data(999).toString(), QStringLiteral("Cam-2"));
    // An icon carries its device id under data key 2, its channel under 3 and its label under 999.
    // Tests find and check cameras by these keys.
    QCOMPARE(icon->data(2).toInt(), kCam);
    QCOMPARE(icon->data(3).toInt(), 2);
    // The icon's origin, not its middle, lies at the drop point once that is turned into scene
    // coordinates.
    QCOMPARE(icon->pos(), view()->mapToScene(at));
    // The same channel on another map.
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Site")).id);
    // A channel may be placed once on each map, so this drop is accepted without a message. A
    // second drop of it on the same map is refused, as dropsThatPlaceNothing shows.
    QVERIFY(dropChannel(view(), kCam, 2, at));
    QCOMPARE(placed().size(), 2);
    QVERIFY(f.messages.isEmpty());

    reopen();
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Depot")).id);
    QCOMPARE(icons(view()).size(), 1);
    QCOMPARE(icons(view()).first()->data(999).toString(), QStringLiteral("Cam-2"));
}

void tst_EmapPage::dropsThatPlaceNothing_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QStringList>("messages");
    // The first three rows are refused silently: the mode is wrong, or the dropped node is not a
    // channel, which has type 1. Only the repeated channel brings a message.
    QTest::newRow("view mode") << false << 1 << false << QStringList();
    QTest::newRow("an alarm input") << true << 2 << false << QStringList();
    QTest::newRow("a device") << true << 4 << false << QStringList();
    QTest::newRow("the same channel twice") << true << 1 << true << QStringList{"Device exists already!"};
}

void tst_EmapPage::dropsThatPlaceNothing()
{
    QFETCH(bool, editMode);
    QFETCH(int, nodeType);
    QFETCH(bool, twice);
    QFETCH(QStringList, messages);
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    // The fetched bool hides the method of the same name, hence the call through this.
    if (editMode)
        this->editMode();
    if (twice)
        QVERIFY(dropChannel(view(), kCam, 1, QPoint(100, 100)));
    // The result is not looked at, since a drop may be refused at the move or at the drop itself.
    // What counts is that no icon and no row came of it.
    dropChannel(view(), kCam, 1, QPoint(200, 200), nodeType);
    QCOMPARE(f.messages, messages);
    QCOMPARE(icons(view()).size(), twice ? 1 : 0);
    QCOMPARE(placed().size(), twice ? 1 : 0);
}

// Channels without a name in the device tables (a device the client does not
// have) share the empty name: both are kept.
void tst_EmapPage::sameNameChannelsAreBothStored()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(dropChannel(view(), kUnknown, 1, QPoint(100, 100)));
    QVERIFY(dropChannel(view(), kUnknown, 2, QPoint(300, 100)));
    QCOMPARE(placed().size(), 2);
    QVERIFY(f.messages.isEmpty());
    // Loads the icons again from the store. Were cameras told apart by name, the second would be
    // lost here, if not at the drop.
    view()->onSlotResetMap();
    QCOMPARE(icons(view()).size(), 2);
}

void tst_EmapPage::refusedChannelInsertIsReported()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QSqlQuery refuse(SqlEmapDatabase::instance()->database());
    QVERIFY(refuse.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON table_emap_device "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    dropChannel(view(), kCam, 1, QPoint(100, 100));
    QCOMPARE(f.messages, QStringList{QStringLiteral("The device could not be saved on this map!")});
    // A camera that was not stored must not stay on the scene, where it would look placed until
    // the map was next loaded.
    QVERIFY(icons(view()).isEmpty());
}

void tst_EmapPage::deleteDevice()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(dropChannel(view(), kCam, 1, QPoint(100, 100)));
    QVERIFY(dropChannel(view(), kCam, 2, QPoint(300, 300)));
    // The icons come in the order they were placed, so the first is channel 1 and channel 2 has to
    // be left.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), icons(view()).first()));
    QTest::mouseClick(m_page->deleteDeviceButton(), Qt::LeftButton);
    QCOMPARE(f.messages, QStringList{QStringLiteral("Delete Device,really?")});
    QCOMPARE(placed().size(), 1);
    QCOMPARE(placed().first().chanid, 2);
    QCOMPARE(icons(view()).size(), 1);
}

void tst_EmapPage::movedItemsKeepTheirPlace()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    // Far from the hot zone (300, 200), so that neither lands on the other.
    QVERIFY(dropChannel(view(), kCam, 1, view()->mapFromScene(QPointF(620, 480))));
    QList<QPointF> stored;
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(icons(view()).first()),
                                static_cast<QGraphicsItem *>(zones(view()).first())}) {
        // The place is read from the item after each drag and compared with the store below. The
        // test therefore does not depend on how many scene units 60 x 40 view pixels are.
        dragBy(view(), item, QPoint(60, 40));
        stored << item->pos();
    }
    QCOMPARE(QPointF(placed().first().posx, placed().first().posy), stored.at(0));
    const MapDBInfo hall = mapNamed(QStringLiteral("Hall"));
    QCOMPARE(QPointF(hall.posx, hall.posy), stored.at(1));

    // A new page has to put both items where the old one left them, which also tests the way back
    // from store to scene.
    reopen();
    QCOMPARE(icons(view()).first()->pos(), stored.at(0));
    QCOMPARE(zones(view()).first()->pos(), stored.at(1));
}

void tst_EmapPage::rotateSaveAndCancel()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(dropChannel(view(), kCam, 1, QPoint(100, 100)));
    wqMoveItem *icon = icons(view()).first();
    // The bounding rectangle changes as the icon turns, so it shows whether a turn is in effect
    // without reading the angle.
    const QRectF upright = icon->boundingRect();

    RotateWidget *rotate = icon->openRotateWidget(QPoint(10, 10));
    rotate->slider()->setValue(45);
    // Moving the slider turns the icon at once, before anything is saved. Cancel therefore has to
    // turn it back, and the stored angle stays 0.
    QVERIFY(icon->boundingRect() != upright);
    QTest::mouseClick(rotate->cancelButton(), Qt::LeftButton);
    QCOMPARE(icon->boundingRect(), upright);
    QCOMPARE(placed().first().angle, 0.0);

    // Opened again after the cancel, and the new pointer is taken: the first widget is not used
    // beyond its cancel button.
    rotate = icon->openRotateWidget(QPoint(10, 10));
    rotate->slider()->setValue(90);
    QTest::mouseClick(rotate->saveButton(), Qt::LeftButton);
    QCOMPARE(placed().first().angle, 90.0);
    reopen();
    QCOMPARE(icons(view()).first()->deviceInfo().angle, 90.0);
}

// Editing maps, placed cameras and hot zones is resource management: with
// the right taken away while the page stays open in edit mode, the controls
// go off and each write, reached as its control would reach it, checks the
// right again and changes nothing in the store.
void tst_EmapPage::everyEditNeedsResourceManagement_data()
{
    // Fills the columns "write" and "granted", so that the writes named here are tried with the
    // right and without it.
    addRightRows({"add map", "edit map", "delete map", "add hot zone", "edit hot zone", "delete hot zone",
                  "place camera", "delete camera", "move camera", "move hot zone", "turn camera"});
}

void tst_EmapPage::everyEditNeedsResourceManagement()
{
    QFETCH(QString, write);
    QFETCH(bool, granted);
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    QVERIFY(dropChannel(view(), kCam, 1, view()->mapFromScene(QPointF(620, 480))));
    wqMoveItem *icon = icons(view()).first();
    wqHotZoneItem *zone = zones(view()).first();
    // What a button works on is selected while the right is still there.
    if (write == QLatin1String("edit hot zone") || write == QLatin1String("delete hot zone"))
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), zone));
    else if (write == QLatin1String("delete camera"))
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), icon));

    // 0x3fff & ~0x100 is 0x3eff, the same rights with the one for resource management taken out.
    // It is set while the page is open in edit mode with an item selected, so the controls have to
    // follow the change by themselves.
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 2, granted ? 0x3fff : 0x3fff & ~0x100);
    const QList<QPushButton *> controls = {view()->addMapButton(),      m_page->editModeButton(),
                                           m_page->deleteDeviceButton(), m_page->editMapButton(),
                                           m_page->deleteMapButton(),    m_page->addHotzoneButton(),
                                           m_page->editHotzoneButton(),  m_page->deleteHotzoneButton()};
    for (QPushButton *control : controls)
        QVERIFY2(control->isEnabled() == granted, qPrintable(control->text()));

    // Taken after the right has changed and just before the write, so that a later difference can
    // come from the write alone.
    const QStringList before = storeDump();
    f.messages.clear();
    const QString picture = makePicture(f.path(QStringLiteral("new.png")), Qt::blue, QSize(400, 300));
    // A control that is off is passed by: its slot runs as a click would run it.
    auto press = [this](QPushButton *button, void (EMapGraphicsView::*slot)()) {
        if (button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            (view()->*slot)();
    };
    if (write == QLatin1String("add map")) {
        // The false goes with a dialog that may not open: without the right the slot stops before
        // it.
        answerMapDialog(QStringLiteral("Depot"), picture, QString(), false);
        view()->onSlotAddMainMap();
    } else if (write == QLatin1String("edit map")) {
        answerMapDialog(QStringLiteral("Site 2"), picture, QString(), false);
        press(m_page->editMapButton(), &EMapGraphicsView::onSlotModMap);
    } else if (write == QLatin1String("delete map")) {
        press(m_page->deleteMapButton(), &EMapGraphicsView::onSlotDelMap);
    } else if (write == QLatin1String("add hot zone")) {
        answerMapDialog(QStringLiteral("Office"), picture, QString(), false);
        press(m_page->addHotzoneButton(), &EMapGraphicsView::onSlotAddHotzone);
    } else if (write == QLatin1String("edit hot zone")) {
        answerMapDialog(QStringLiteral("Great hall"), picture, QString(), false);
        press(m_page->editHotzoneButton(), &EMapGraphicsView::onSlotModHotzone);
    } else if (write == QLatin1String("delete hot zone")) {
        press(m_page->deleteHotzoneButton(), &EMapGraphicsView::onSlotDelHotzone);
    } else if (write == QLatin1String("place camera")) {
        // A drop, a drag or a turn has no button to be disabled, so in these branches the check
        // inside the write is what stops it.
        dropChannel(view(), kCam, 2, QPoint(100, 100));
    } else if (write == QLatin1String("delete camera")) {
        press(m_page->deleteDeviceButton(), &EMapGraphicsView::onSlotDelDevice);
    } else if (write == QLatin1String("move camera")) {
        dragBy(view(), icon, QPoint(60, 40));
    } else if (write == QLatin1String("move hot zone")) {
        dragBy(view(), zone, QPoint(60, 40));
    } else if (write == QLatin1String("turn camera")) {
        RotateWidget *rotate = icon->openRotateWidget(QPoint(10, 10));
        rotate->slider()->setValue(90);
        QTest::mouseClick(rotate->saveButton(), Qt::LeftButton);
    }
    // Let a dialog that should not have opened be answered and saved.
    QCoreApplication::processEvents();

    // The store has to change with the right and stay the same without it. The granted rows also
    // show that each way of writing here does reach the store.
    QCOMPARE(storeDump() != before, granted);
    // A drag without the right just does not move the item, so no message is due. The other
    // refused writes say why, once.
    const bool moves = write.startsWith(QLatin1String("move"));
    if (!granted)
        QCOMPARE(f.messages, moves ? QStringList() : QStringList{QStringLiteral("Has no enough right!")});
    else
        QVERIFY(!f.messages.contains(QStringLiteral("Has no enough right!")));
}

void tst_EmapPage::viewModePressNeitherSelectsNorMoves()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(dropChannel(view(), kCam, 1, QPoint(200, 200)));
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    wqMoveItem *icon = icons(view()).first();
    const QPointF before = icon->pos();
    const QPoint from = viewPoint(view(), icon);
    // Also after a double-click, which the icon still takes in view mode.
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTRY_VERIFY(view()->previewWindow()->isVisible());
    // The preview is closed again so that it neither covers the icon nor takes the press that
    // follows.
    view()->previewWindow()->onSlotExitDialog();
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(50, 50), view()->viewport()->mapToGlobal(from + QPoint(50, 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(50, 50));
    QVERIFY(!icon->isSelected());
    QCOMPARE(icon->pos(), before);
    // The store is checked besides the icon: a release that wrote a changed place would show up
    // here even if the icon had jumped back.
    QCOMPARE(QPointF(placed().first().posx, placed().first().posy), before);
}

void tst_EmapPage::doubleClickPreviewsAndStopsFlashing()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(dropChannel(view(), kCam, 3, QPoint(200, 200)));
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    sendAlarm(view(), LM_ALARM_EVENT, kCam, 3);
    endTurn(view());
    wqMoveItem *icon = icons(view()).first();
    QVERIFY(icon->isFlashing());

    // The alarm has zoomed and centred the view, so the icon's point is worked out now and not
    // before the alarm.
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), icon));
    QVERIFY(!icon->isFlashing());
    // Black is the colour of a label at rest. A double-click that came during a red phase must not
    // leave it red.
    QCOMPARE(icon->textColor(), QColor(Qt::black));
    QVERIFY(!icon->isSelected());
    VideoDisplayWidget *preview = view()->previewWindow();
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->currentPage(), int(VideoDisplayWidget::LivePage));
    QCOMPARE(preview->livePage()->eventInfo().dev, kCam);
    QCOMPARE(preview->livePage()->eventInfo().chan, 3);
    // A second request while it is shown closes it.
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), icon));
    QTRY_VERIFY(!preview->isVisible());
}

// Another camera took the last press (placed in edit mode): the first
// double-click on the flashing one opens its preview all the same.
void tst_EmapPage::firstDoubleClickAfterAnotherItemWasPressed()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(dropChannel(view(), kCam, 3, QPoint(200, 200)));
    QVERIFY(dropChannel(view(), kCam, 2, QPoint(400, 300)));
    wqMoveItem *other = nullptr;
    wqMoveItem *alarmed = nullptr;
    for (wqMoveItem *icon : icons(view()))
        (icon->data(3).toInt() == 2 ? other : alarmed) = icon;
    QVERIFY(other && alarmed);
    // Leaves another item as the one pressed last. Qt treats a double-click on a different item
    // than the last pressed one in a way of its own, and the preview must open even so.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), other));
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    sendAlarm(view(), LM_ALARM_EVENT, kCam, 3);
    endTurn(view());
    QVERIFY(alarmed->isFlashing());

    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(view(), alarmed));
    QVERIFY(!alarmed->isFlashing());
    VideoDisplayWidget *preview = view()->previewWindow();
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->livePage()->eventInfo().chan, 3);
}

// The compass, the plus and minus buttons and the zoom slider lie over the
// map side by side: the drawn part of each (a picture's opaque pixels) keeps
// off the others. The plus lay on the compass's ring.
void tst_EmapPage::zoomControlsKeepOffTheCompass()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    const auto drawn = [](const QWidget *widget, const QString &picture) {
        const QImage image = QImage(picture).convertToFormat(QImage::Format_ARGB32);
        // Starts as a null rectangle, which adds nothing to a union, and grows pixel by pixel into
        // the smallest box round the opaque part.
        QRect part;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    part |= QRect(x, y, 1, 1);
            }
        }
        // The picture is drawn over the whole widget.
        const double sx = double(widget->width()) / image.width();
        const double sy = double(widget->height()) / image.height();
        // The picture's box is scaled to the widget and moved to its place. Left and top are
        // rounded down and the sizes up, so a fraction of a pixel is not lost. A picture of 100
        // pixels on a widget of 50 halves each number.
        return QRect(widget->x() + int(part.left() * sx), widget->y() + int(part.top() * sy),
                     int(qCeil(part.width() * sx)), int(qCeil(part.height() * sy)));
    };
    const struct
    {
        const char *name;
        QRect rect;
    } controls[] = {
        {"compass", drawn(view()->compass(), QStringLiteral(":/emap/compass"))},
        {"plus", drawn(view()->plusButton(), view()->plusButton()->picName())},
        {"minus", drawn(view()->minusButton(), view()->minusButton()->picName())},
        {"slider", view()->zoomSlider()->geometry()},
    };
    for (const auto &a : controls) {
        for (const auto &b : controls) {
            // Comparing the addresses takes each pair once and never a control with itself: four
            // controls make six pairs.
            if (&a < &b)
                QVERIFY2(!a.rect.intersects(b.rect),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 lies on %6 at %7,%8 %9x%10")
                                        .arg(QLatin1String(a.name)).arg(a.rect.x()).arg(a.rect.y())
                                        .arg(a.rect.width()).arg(a.rect.height()).arg(QLatin1String(b.name))
                                        .arg(b.rect.x()).arg(b.rect.y()).arg(b.rect.width()).arg(b.rect.height())));
        }
    }
}

void tst_EmapPage::zoomSteps()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    // At slider value 1 the whole picture fits the view. This scale is the base for the values
    // below: the scale at value v is fitted * 1.01^(v - 1).
    const double fitted = view()->transform().m11();
    // An angle of 120 is one notch of a common wheel and moves the slider by 10, from 1 to 11,
    // which makes the scale about 1.105 times the fitted one.
    QWheelEvent wheel(QPointF(100, 100), view()->viewport()->mapToGlobal(QPoint(100, 100)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view()->viewport(), &wheel);
    QCOMPARE(view()->zoomSlider()->value(), 11);
    QVERIFY(qAbs(view()->transform().m11() - fitted * qPow(1.01, 10)) < 1e-9);
    QTest::mouseClick(view()->plusButton(), Qt::LeftButton);
    // The plus button moves the slider by 20, to 31, for about 1.35 times the fitted scale.
    QCOMPARE(view()->zoomSlider()->value(), 31);
    QVERIFY(qAbs(view()->transform().m11() - fitted * qPow(1.01, 30)) < 1e-9);
    QTest::mouseClick(view()->minusButton(), Qt::LeftButton);
    QTest::mouseClick(view()->minusButton(), Qt::LeftButton);
    // Two clicks take 20 each: 31 goes to 11, and the next would give -9 but stops at 1, the least
    // value.
    QCOMPARE(view()->zoomSlider()->value(), 1);
    // Back at 1 the whole picture fits again.
    QVERIFY(qAbs(view()->transform().m11() - fitted) < 1e-9);
}

void tst_EmapPage::compassScrolls()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    // Enlarges the map about 2.7 times, so that it is wider than the view and the scroll bar has a
    // range to move in.
    view()->zoomSlider()->setValue(101);
    QScrollBar *bar = view()->horizontalScrollBar();
    // Starting in the middle leaves room for a step of 10 either way, so neither click is cut
    // short by an end of the range.
    bar->setValue(bar->maximum() / 2);
    const int before = bar->value();
    QTest::mouseClick(view()->compass(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 47));
    QCOMPARE(bar->value(), before - 10);
    QTest::mouseClick(view()->compass(), Qt::LeftButton, Qt::NoModifier, QPoint(64, 47));
    QCOMPARE(bar->value(), before);
}

void tst_EmapPage::alarmOnShownMapFlashesWithoutReload_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("alarm status 801") << int(LM_ALARM_STATUS);
    QTest::newRow("alarm event 804") << int(LM_ALARM_EVENT);
}

void tst_EmapPage::alarmOnShownMapFlashesWithoutReload()
{
    QFETCH(int, kind);
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(dropChannel(view(), kCam, 2, QPoint(120, 120)));
    QVERIFY(dropChannel(view(), kCam, 3, QPoint(400, 300)));
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    // The picture's item is kept to compare later: the same pointer after the alarm means the map
    // was not loaded again.
    QGraphicsItem *picture = view()->mapItem();
    wqMoveItem *icon = icons(view()).at(1);

    sendAlarm(view(), kind, kCam, 3);
    endTurn(view());
    QCOMPARE(view()->mapItem(), picture);
    QVERIFY(icon->isFlashing());
    QVERIFY(!icons(view()).at(0)->isFlashing());
    // An alarm sets the slider to 134, about 3.76 times the fitted scale by the formula in
    // zoomSteps.
    QCOMPARE(view()->zoomSlider()->value(), 134);
    // The distance is measured in scene units, and 20 of them leave room for the scroll bars'
    // whole steps.
    const QPointF centre = view()->mapToScene(view()->viewport()->rect().center());
    QVERIFY2(QLineF(centre, icon->sceneBoundingRect().center()).length() < 20, "the view is not centred on the icon");
    // Red and black in turn while the timer runs.
    const QColor first = icon->textColor();
    QTRY_VERIFY_WITH_TIMEOUT(icon->textColor() != first, 10000);
}

void tst_EmapPage::alarmBringsOtherMapUp()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Hall")).id);
    QVERIFY(dropChannel(view(), kCam, 4, QPoint(120, 120)));
    // Goes back to the main map, so that the alarmed camera lies on a map that is not in view.
    view()->onSlotResetMap();
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Site"));

    sendAlarm(view(), LM_ALARM_EVENT, kCam, 4);
    endTurn(view());
    // No change of map has happened just before, so this one comes with the end of the turn and
    // needs no waiting.
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Hall"));
    QTRY_VERIFY(view()->parentThumbnail()->isVisible());
    QCOMPARE(icons(view()).size(), 1);
    QVERIFY(icons(view()).first()->isFlashing());
    QCOMPARE(view()->zoomSlider()->value(), 134);
}

void tst_EmapPage::alarmsThatChangeNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("way");
    // Channel 1 is the one placed. This row alarms channel 4, and the others name the placed
    // channel but a kind that is no alarm.
    QTest::newRow("channel placed nowhere") << int(LM_ALARM_EVENT) << 4;
    QTest::newRow("a login answer") << 401 << 1;
    QTest::newRow("a live answer") << 201 << 1;
}

void tst_EmapPage::alarmsThatChangeNothing()
{
    QFETCH(int, kind);
    QFETCH(int, way);
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(dropChannel(view(), kCam, 1, QPoint(120, 120)));
    QGraphicsItem *picture = view()->mapItem();
    sendAlarm(view(), kind, kCam, way);
    endTurn(view());
    QCOMPARE(view()->mapItem(), picture);
    QVERIFY(!icons(view()).first()->isFlashing());
    QCOMPARE(view()->zoomSlider()->value(), 1);
}

// A channel row that names a map no longer there (left by an older client)
// must not blank the shown map.
void tst_EmapPage::alarmForMapThatIsGoneIsSkipped()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    // No map has the id 999. The row is inserted directly, since a drop would use the map in view.
    MapDevDBInfo orphan = iconRow(kCam, 2, 999, 10, 10);
    QVERIFY(SqlEmapDatabase::instance()->insertMapDevice(orphan));
    QGraphicsItem *picture = view()->mapItem();
    sendAlarm(view(), LM_ALARM_EVENT, kCam, 2);
    endTurn(view());
    QVERIFY(!view()->isMapNull());
    QCOMPARE(view()->mapItem(), picture);
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Site"));
    QVERIFY(view()->compass()->isVisible());
}

// A flood hands the view many alarms a turn: each camera flashes as its
// alarm comes, but the view zooms, centres and changes the map shown once,
// when the turn ends, for the latest alarm. It moved and switched maps alarm
// by alarm, decoding a map picture each time.
void tst_EmapPage::alarmFloodMovesTheViewOnceATurn_data()
{
    QTest::addColumn<QList<int>>("alarmed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("flashing");
    // "Site" holds channels 1 and 3 far apart, its hot zone "Hall" 2 and 4.
    QTest::newRow("cameras of the shown map") << QList<int>{1, 3} << "Site" << QList<int>{1, 3};
    // Channel 2 alarms while Hall is not in view and has no icon to flash. It has to be remembered
    // and flash once Hall comes up for channel 4, while channel 1 stays behind on Site.
    QTest::newRow("the latest on another map") << QList<int>{2, 1, 4} << "Hall" << QList<int>{2, 4};
    QTest::newRow("the latest on the shown map") << QList<int>{2, 4, 1} << "Site" << QList<int>{1};
}

void tst_EmapPage::alarmFloodMovesTheViewOnceATurn()
{
    QFETCH(QList<int>, alarmed);
    QFETCH(QString, shown);
    QFETCH(QList<int>, flashing);
    showSiteAndHall();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(icons(view()).size(), 2);
    QCOMPARE(view()->zoomSlider()->value(), 1);

    // Attached after the set-up, so they count just the movements caused by the alarms.
    QSignalSpy zooms(view()->zoomSlider(), &QSlider::valueChanged);
    QSignalSpy across(view()->horizontalScrollBar(), &QScrollBar::valueChanged);
    QSignalSpy down(view()->verticalScrollBar(), &QScrollBar::valueChanged);
    QStringList during;
    for (int way : qAsConst(alarmed)) {
        sendAlarm(view(), LM_ALARM_EVENT, kCam, way);
        // Noted after each alarm. Compared as a list, the entries show at which alarm the view
        // moved too early.
        during << QStringLiteral("%1 at zoom %2").arg(storeText(view()->currentMap().name)).arg(view()->zoomSlider()->value());
    }
    QStringList still;
    for (int i = 0; i < alarmed.size(); ++i)
        still << QStringLiteral("Site at zoom 1");
    QCOMPARE(during, still);
    QCOMPARE(zooms.count() + across.count() + down.count(), 0);

    endTurn(view());
    QCOMPARE(storeText(view()->currentMap().name), shown);
    // One change of the slider for the whole burst. Zooming in steps, or once per alarm, would
    // give more.
    QCOMPARE(zooms.count(), 1);
    QCOMPARE(view()->zoomSlider()->value(), 134);
    QList<int> flashed;
    for (wqMoveItem *icon : icons(view())) {
        if (icon->isFlashing())
            flashed << icon->data(3).toInt();
    }
    std::sort(flashed.begin(), flashed.end());
    QCOMPARE(flashed, flashing);
    // The view is centred on the last alarm of the burst, so this camera has to be on the map now
    // shown.
    wqMoveItem *latest = view()->mapScene()->findDevice(kCam, alarmed.last());
    QVERIFY(latest);
    const QPointF centre = view()->mapToScene(view()->viewport()->rect().center());
    QVERIFY2(QLineF(centre, latest->sceneBoundingRect().center()).length() < 20,
             "the view is not centred on the latest alarm's camera");
}

// Maps an alarm flood shows in turn keep their pictures: coming back to the
// map shown before shows its picture at once, without decoding it again.
void tst_EmapPage::mapShownAgainIsNotDecodedAgain()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    editMode();
    QVERIFY(addHotZone(QStringLiteral("Hall"), Qt::red));
    MapDevDBInfo onSite = iconRow(kCam, 1, view()->currentMap().id, 40, 40);
    MapDevDBInfo inHall = iconRow(kCam, 2, mapNamed(QStringLiteral("Hall")).id, 40, 40);
    QVERIFY(SqlEmapDatabase::instance()->insertMapDevice(onSite));
    QVERIFY(SqlEmapDatabase::instance()->insertMapDevice(inHall));
    view()->onSlotResetMap();
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    QTRY_VERIFY(!picturesLoading(view()));
    // The sizes of the two pictures, 800 x 600 and 400 x 300, tell which one is on show and that
    // it is no longer the placeholder.
    QCOMPARE(view()->mapItem()->pixmap().size(), QSize(800, 600));

    sendAlarm(view(), LM_ALARM_EVENT, kCam, 2);
    endTurn(view());
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Hall"));
    QTRY_VERIFY(!picturesLoading(view()));
    QCOMPARE(view()->mapItem()->pixmap().size(), QSize(400, 300));

    sendAlarm(view(), LM_ALARM_EVENT, kCam, 1);
    endTurn(view());
    // The map was changed a moment ago, so this change may have to wait for the pace limit. The
    // timeout leaves time for that.
    QTRY_COMPARE_WITH_TIMEOUT(storeText(view()->currentMap().name), QStringLiteral("Site"), 10000);
    // Asked right after the map has changed, before a decode that was started could finish
    // unnoticed.
    QVERIFY2(!view()->mapLoader()->isLoading(), "the picture of the map shown before is decoded again");
    QCOMPARE(view()->mapItem()->pixmap().size(), QSize(800, 600));
    QCOMPARE(view()->mapItem()->pixmap().toImage().pixelColor(10, 10), QColor(Qt::green));
    // A main map has no parent, so the thumbnail left over from Hall has to be gone.
    QVERIFY(view()->parentThumbnail()->isHidden());

    // The hot zone again: its parent's thumbnail is not decoded again either.
    sendAlarm(view(), LM_ALARM_EVENT, kCam, 2);
    endTurn(view());
    QTRY_COMPARE_WITH_TIMEOUT(storeText(view()->currentMap().name), QStringLiteral("Hall"), 10000);
    QVERIFY2(!view()->thumbnailLoader()->isLoading(), "the parent's thumbnail is decoded again");
    QVERIFY(view()->parentThumbnail()->isVisible());
    QCOMPARE(view()->parentThumbnail()->pixmap(Qt::ReturnByValue).toImage().pixelColor(10, 10), QColor(Qt::green));
}

// A flood over cameras on two maps changes the map shown at most once in
// kMapSwitchMs: it changed every turn, building the map's icons anew and
// starting a decode of its picture that the next turn stopped again. A
// change asked for meanwhile comes when that time is up, for the latest
// alarm then, with every camera alarmed since flashing on it.
void tst_EmapPage::alarmFloodChangesTheMapAtAPace()
{
    showSiteAndHall();
    if (QTest::currentTestFailed())
        return;

    sendAlarm(view(), LM_ALARM_EVENT, kCam, 2);
    endTurn(view());
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Hall"));
    QElapsedTimer sinceChange;
    sinceChange.start();
    // The first change came at once, so no change is waiting and the time until the next one may
    // be counted from here.
    QVERIFY(!view()->mapSwitchTimer()->isActive());

    // The next turns ask for the other map, then for cameras of both.
    sendAlarm(view(), LM_ALARM_EVENT, kCam, 1);
    endTurn(view());
    sendAlarm(view(), LM_ALARM_EVENT, kCam, 4);
    // Channel 4 is on Hall, the map in view, but the later alarm of channel 3 is on Site. The
    // latest decides, so the change stays asked for.
    sendAlarm(view(), LM_ALARM_EVENT, kCam, 3);
    endTurn(view());
    const qint64 asked = sinceChange.elapsed();
    // On a slow machine the time may have run out already, and the change may have been made. The
    // waiting is checked only while it must still be going on.
    if (asked < EMapGraphicsView::kMapSwitchMs) {
        QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Hall"));
        QVERIFY(view()->mapSwitchTimer()->isActive());
    }
    QTRY_COMPARE_WITH_TIMEOUT(storeText(view()->currentMap().name), QStringLiteral("Site"), 10000);
    QVERIFY(sinceChange.elapsed() >= EMapGraphicsView::kMapSwitchMs);
    QVERIFY(!view()->mapSwitchTimer()->isActive());
    QList<int> flashed;
    for (wqMoveItem *icon : icons(view())) {
        if (icon->isFlashing())
            flashed << icon->data(3).toInt();
    }
    std::sort(flashed.begin(), flashed.end());
    // Channels 1 and 3 alarmed in different turns while Site was not in view, and both have to
    // flash when it comes up.
    QCOMPARE(flashed, QList<int>({1, 3}));

    // A turn whose latest alarm is on the map shown calls off a change
    // still waiting.
    sinceChange.start();
    sendAlarm(view(), LM_ALARM_EVENT, kCam, 2);
    endTurn(view());
    // Site came up a moment before the clock started.
    if (sinceChange.elapsed() < EMapGraphicsView::kMapSwitchMs / 2) {
        QVERIFY(view()->mapSwitchTimer()->isActive());
        sendAlarm(view(), LM_ALARM_EVENT, kCam, 1);
        endTurn(view());
        // Site is in view and has the latest alarm, so nothing is left to change to. A timer still
        // running would bring up Hall later for an alarm already overtaken.
        QVERIFY(!view()->mapSwitchTimer()->isActive());
        QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Site"));
    }
}

// An alarmed camera is selected: its dotted green outline shows one pixel in
// three along its edge, at the zoom the alarm brought and on the fitted map.
void tst_EmapPage::alarmedCameraShowsDottedOutline()
{
    // On a white map a pure green pixel can come only from the outline.
    QVERIFY(addMap(QStringLiteral("Site"), Qt::white));
    MapDevDBInfo row = iconRow(kCam, 1, view()->currentMap().id, 250, 200);
    QVERIFY(SqlEmapDatabase::instance()->insertMapDevice(row));
    view()->onSlotResetMap();
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    QTRY_VERIFY(!picturesLoading(view()));
    sendAlarm(view(), LM_ALARM_EVENT, kCam, 1);
    endTurn(view());
    wqMoveItem *icon = view()->mapScene()->findDevice(kCam, 1);
    QVERIFY(icon && icon->isSelected());
    // The first pass runs at the zoom the alarm set, the second at the fitted scale. The pattern
    // is to be one pixel in three on the screen both times.
    for (const bool zoomed : {true, false}) {
        if (!zoomed)
            view()->zoomSlider()->setValue(1);
        const QImage shot = view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The icon's edge is turned into viewport pixels at the zoom of this pass, as the picture
        // below is read pixel by pixel.
        const QRect outline = view()->mapFromScene(icon->sceneBoundingRect()).boundingRect();
        // The edge's row, whichever way its position rounds.
        int lit = 0;
        for (int y = outline.top() - 1; y <= outline.top() + 1; ++y) {
            int row = 0;
            for (int x = outline.left(); x <= outline.right(); ++x)
                row += shot.valid(x, y) && shot.pixelColor(x, y) == QColor(Qt::green) ? 1 : 0;
            // The fullest of the three rows is taken as the edge. Adding the rows up would count
            // the corners of the side edges as well.
            lit = std::max(lit, row);
        }
        // An outline 60 pixels wide should have 20 lit. From 18 to 22 is accepted, since the
        // pattern need not start exactly at the corner.
        const int third = outline.width() / 3;
        QVERIFY2(lit >= third - 2 && lit <= third + 2,
                 qPrintable(QStringLiteral("%1 of %2 pixels lit, zoomed %3").arg(lit).arg(outline.width()).arg(zoomed)));
    }
}

// Every flashing camera changes colour on the scene's one timer, which stops
// when none flashes: a map of a thousand alarmed cameras woke the window a
// thousand times in each half second.
void tst_EmapPage::flashingCamerasShareOneTimer()
{
    QVERIFY(addMap(QStringLiteral("Site"), Qt::green));
    for (int way = 1; way <= 4; ++way) {
        // Channel 1 lands at (210, 190) and channel 4 at (660, 460), spread out on the 800 x 600
        // picture so that the icons do not cover each other.
        MapDevDBInfo row = iconRow(kCam, way, view()->currentMap().id, 60 + 150 * way, 100 + 90 * way);
        QVERIFY(SqlEmapDatabase::instance()->insertMapDevice(row));
    }
    view()->onSlotResetMap();
    QCOMPARE(icons(view()).size(), 4);
    FlashTimers flashes;
    qApp->installEventFilter(&flashes);
    // The guard is declared after the filter object and so runs before that is destroyed, also
    // when a check fails. The application is not left with a filter that no longer exists.
    const auto removeFilter = qScopeGuard([&] { qApp->removeEventFilter(&flashes); });
    for (int way = 1; way <= 4; ++way) {
        sendAlarm(view(), LM_ALARM_EVENT, kCam, way);
        endTurn(view());
    }
    for (wqMoveItem *icon : icons(view()))
        QVERIFY(icon->isFlashing());

    QTRY_VERIFY_WITH_TIMEOUT(flashes.ticks >= 2, 10000);
    // Four cameras started flashing in four turns, yet the ticks came from one timer.
    QCOMPARE(flashes.timers.size(), 1);
    QVERIFY(view()->mapScene()->isFlashTimerActive());
    // The tick turned them all: each is black now, and red again after the next.
    for (wqMoveItem *icon : icons(view()))
        QCOMPARE(icon->textColor(), QColor(flashes.ticks % 2 ? Qt::black : Qt::red));

    for (wqMoveItem *icon : icons(view()))
        icon->setFlash(false);
    // The timer may notice only at its next tick that no camera flashes any more, so its end is
    // waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!view()->mapScene()->isFlashTimerActive(), 10000);
}

int main(int argc, char **argv)
{
    // The application comes first and the test object after it, so the test and the widgets it
    // owns are destroyed while the application still exists, as Qt requires of widgets.
    QApplication app(argc, argv);
    tst_EmapPage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_emappage.moc"
