// The e-map page as an operator uses it on a real display: a map built with
// the mouse (channels dragged from the device tree), found again after the
// page is made anew, an alarm of a placed camera bringing its map up with the
// name flashing, and a double-click opening the camera's moving picture.

#include "EmapFixture.h"

#include "AlarmLinkageSetup.h"
#include "DevicesFixture.h"
#include "FakeCoreOwners.h"
#include "PicturesLoading.h"
#include "PointerDrag.h"
#include "TreeProbe.h"
#include "VideoPicture.h"

#include "AlarmSubscribeManage.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "EMapGraphicsScene.h"
#include "EMapGraphicsView.h"
#include "EMapMainWidget.h"
#include "EventRealvideoWidget.h"
#include "MessageCenter.h"
#include "VideoDisplayWidget.h"
#include "wqHotZoneItem.h"
#include "wqMoveItem.h"

#include <QGraphicsPixmapItem>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <memory>

using namespace EmapTest;

namespace {

// The subscriptions, the icon lookups and the raised alarm all use this pair, so an alarm only
// matches a placed icon while they agree.
constexpr int kCamera = 21;
constexpr int kAlarmType = 181;

// What the X server shows of a widget.
QImage screenGrab(QWidget *w)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    // The grab goes through the top-level window's id, so the widget's corner is first turned into
    // that window's coordinates. Unlike QWidget::grab(), which renders the widget afresh, this
    // reads what is really on the screen.
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return screen->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
}

// Picks the device icons out of everything in the scene by the tag under data key 1. That tag is
// all that justifies the static_cast; an item without one reads as 0 and is passed over.
QList<wqMoveItem *> icons(EMapGraphicsView *view)
{
    QList<wqMoveItem *> out;
    for (QGraphicsItem *item : view->mapScene()->items(Qt::AscendingOrder)) {
        if (item->data(1).toInt() == 3)
            out << static_cast<wqMoveItem *>(item);
    }
    return out;
}

// Each icon as "name@x,y", in name order.
QStringList iconPlaces(EMapGraphicsView *view)
{
    // Sorting makes two lists comparable even when the icons were stacked in a different order, as
    // they may be after a reload.
    QStringList out;
    for (wqMoveItem *icon : icons(view))
        out << QStringLiteral("%1@%2,%3").arg(icon->data(999).toString()).arg(icon->x()).arg(icon->y());
    out.sort();
    return out;
}

} // namespace

// The slots run in the order declared, and the second test works on the two maps the first one
// leaves behind. The page is declared after both fixtures, so it is also destroyed before them.
class tst_EmapPointer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void buildMapWithTheMouseAndFindItAgain();
    void alarmBringsTheMapUpAndDoubleClickPreviews();

private:
    void openPage();
    bool dragChannel(int way, QPoint at);
    // Needs a page: m_page is dereferenced unchecked, so openPage() must have run first.
    EMapGraphicsView *view() const { return m_page->mapView(); }

    DevicesFixture m_devices;
    Fixture f;
    std::unique_ptr<EMapMainWidget> m_page;
    // Start of the channel names in the device tree; dragChannel() adds a dash and the channel
    // number.
    QString m_prefix;
};

void tst_EmapPointer::initTestCase()
{
    m_devices.start();
    LogicMdlTest::setAutoAlarmInterval(0);
    DeviceDBInfo camera = DevicesFixture::installed(kCamera, QStringLiteral("Lobby"), QStringLiteral("encoder"), 0);
    // Both tests place channels 1 to 3, so fewer inputs would only fail later and less clearly.
    QVERIFY(camera.videoInNum >= 3);
    camera.myGroup = 101;
    DevicesFixture::add(camera);
    DeviceDBInfo added;
    QVERIFY(CDevManager::instance()->GetDevice(kCamera, &added));
    // The name is read back from the device manager, so the tree is searched for what was actually
    // stored.
    m_prefix = added.name;
    QVERIFY(DevicesFixture::loginAll());
    QVERIFY(CDevManager::instance()->IsDeviceOnline(kCamera));
    for (int way = 1; way <= 3; ++way)
        QVERIFY(AlarmSubscribeManage::instance()->saveSubscribe(
            1, AlarmLinkageSetup::allWeekSubscription(kCamera, way, kAlarmType)));
    CCommon::instance()->StartNoticePump();
    f.start();
}

void tst_EmapPointer::cleanupTestCase()
{
    // The page goes first, while the map store and the devices it was using are still up.
    m_page.reset();
    f.stop();
    m_devices.stop();
}

// A failed check in here returns only from this helper; the calling test carries on. The
// assignment builds the new page before destroying an old one, so a caller who must not have two
// at once resets m_page beforehand.
void tst_EmapPointer::openPage()
{
    m_page = std::make_unique<EMapMainWidget>();
    m_page->resize(1200, 760);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// Finds the tree row for the channel and drags from its centre to a point in the map's viewport
// coordinates. Gives false if the tree or the row is not found.
bool tst_EmapPointer::dragChannel(int way, QPoint at)
{
    auto *tree = m_page->deviceTree()->findChild<DeviceTree *>();
    const TreeProbe::Row item = tree ? TreeProbe::findItem(tree, m_prefix + QLatin1Char('-') + QString::number(way)) : TreeProbe::Row();
    if (!item)
        return false;
    const QPoint from = TreeProbe::centreOf(tree, item);
    return PointerDrag::drag(tree->viewport(), from, view()->viewport(), at);
}

void tst_EmapPointer::buildMapWithTheMouseAndFindItAgain()
{
    openPage();
    // The answer is arranged before the click because mouseClick() returns only after the button's
    // handler has run.
    answerMapDialog(QStringLiteral("Ground floor"), makePicture(f.path(QStringLiteral("ground.png")), Qt::darkGreen,
                                                                QSize(1600, 1000)));
    QTest::mouseClick(view()->addMapButton(), Qt::LeftButton);
    QVERIFY(!view()->isMapNull());
    QTest::mouseClick(m_page->editModeButton(), Qt::LeftButton);

    // Viewport points, indexed by channel less one: channel 2 is dropped at (420, 260).
    const QList<QPoint> places = {QPoint(150, 120), QPoint(420, 260), QPoint(300, 420)};
    for (int way = 1; way <= 3; ++way)
        QVERIFY2(dragChannel(way, places.at(way - 1)), qPrintable(QStringLiteral("channel %1").arg(way)));
    QCOMPARE(placed().size(), 3);
    QCOMPARE(icons(view()).size(), 3);
    for (int way = 1; way <= 3; ++way) {
        // The drop was given in viewport pixels but an icon's position is in scene units, so the
        // point is converted. Rounding both sides hides fractions left by the view's scaling.
        const QPointF dropped = view()->mapToScene(places.at(way - 1));
        QCOMPARE(view()->mapScene()->findDevice(kCamera, way)->pos().toPoint(), dropped.toPoint());
    }

    answerMapDialog(QStringLiteral("Server room"), makePicture(f.path(QStringLiteral("server.png")), Qt::darkBlue));
    QTest::mouseClick(m_page->addHotzoneButton(), Qt::LeftButton);
    QCOMPARE(mapNames(), (QStringList{QStringLiteral("Ground floor"), QStringLiteral("Server room")}));
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);

    const QStringList before = iconPlaces(view());
    QTRY_VERIFY(!picturesLoading(view()));
    QTRY_VERIFY(!VideoPicture::isBlank(screenGrab(view()->viewport())));
    // Taken only once loading has ended, so that it can be compared pixel for pixel with the
    // reopened page.
    const QImage shown = view()->grab().toImage();

    // The page made anew over the same files, as after a restart.
    m_page.reset();
    // Released between the two pages, so neither of them is alive across it.
    SqlEmapDatabase::release();
    openPage();
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Ground floor"));
    QCOMPARE(iconPlaces(view()), before);
    // The background picture, three camera icons and one hot zone: five items, so a duplicate made
    // on loading would show.
    QCOMPARE(view()->mapScene()->items().size(), 1 + 3 + 1);
    QTRY_VERIFY(!picturesLoading(view()));
    QTRY_VERIFY(!VideoPicture::isBlank(screenGrab(view()->viewport())));
    const QImage again = view()->grab().toImage();
    QCOMPARE(again, shown);
}

void tst_EmapPointer::alarmBringsTheMapUpAndDoubleClickPreviews()
{
    if (!m_page)
        openPage();
    // The camera's third channel moves from the ground floor to the hot
    // zone's map, which is not shown when the alarm comes.
    QTest::mouseClick(m_page->editModeButton(), Qt::LeftButton);
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Ground floor"));
    wqMoveItem *third = view()->mapScene()->findDevice(kCamera, 3);
    QVERIFY(third);
    // The click selects the icon for the delete button. Its centre goes from item to scene to
    // viewport coordinates, since the mouse event is sent to the viewport.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view()->mapFromScene(third->mapToScene(third->boundingRect().center())));
    QTest::mouseClick(m_page->deleteDeviceButton(), Qt::LeftButton);
    QVERIFY(!view()->mapScene()->findDevice(kCamera, 3));
    view()->onSlotShowMapDetail(mapNamed(QStringLiteral("Server room")).id);
    QVERIFY(dragChannel(3, QPoint(250, 250)));
    QCOMPARE(placed(mapNamed(QStringLiteral("Server room")).id).size(), 1);
    // Going back to the first map, checked below, means that the later switch to the server room
    // comes from the alarm.
    view()->onSlotResetMap();
    QTest::mouseClick(m_page->viewModeButton(), Qt::LeftButton);
    QCOMPARE(storeText(view()->currentMap().name), QStringLiteral("Ground floor"));

    MessageCenter::instance()->start();
    // The alarm counts channels from zero, so 2 here is the icon found as channel 3.
    QVERIFY(LogicMdlTest::raiseIntelligentAlarm(QString::number(kCamera), 2, kAlarmType));
    QTRY_COMPARE_WITH_TIMEOUT(storeText(view()->currentMap().name), QStringLiteral("Server room"), 10000);
    wqMoveItem *icon = view()->mapScene()->findDevice(kCamera, 3);
    QVERIFY(icon);
    QVERIFY(icon->isFlashing());
    QCOMPARE(view()->zoomSlider()->value(), 134);

    // The name turns red and black: a later grab differs from the first.
    const QImage first = screenGrab(view()->viewport());
    // The screen is grabbed anew on each try, as one equal grab may just fall in the same phase of
    // the flashing.
    QTRY_VERIFY2_WITH_TIMEOUT(screenGrab(view()->viewport()) != first, "the name does not flash", 3000);

    const QPoint at = view()->mapFromScene(icon->mapToScene(icon->boundingRect().center()));
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!icon->isFlashing());
    VideoDisplayWidget *preview = view()->previewWindow();
    QTRY_VERIFY(preview->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QWidget *video = preview->livePage()->videoArea();
    QTRY_VERIFY_WITH_TIMEOUT(!VideoPicture::isBlank(screenGrab(video)), 10000);
    const QImage moving = screenGrab(video);
    QImage later;
    QTRY_VERIFY2_WITH_TIMEOUT((later = screenGrab(video)) != moving, "the picture does not move", 10000);
    // Going blank would also count as a change, so the last grab must still hold a picture.
    QVERIFY2(!VideoPicture::isBlank(later), "the picture went away");

    // A second double-click closes the preview, and its stream with it.
    const int handle = preview->livePage()->videoHandle();
    // Unless the handle is seen painting now, its absence after closing would prove nothing.
    QVERIFY(LogicMdlTest::paintedHandles().contains(handle));
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(!preview->isVisible());
    QTRY_VERIFY2(!LogicMdlTest::paintedHandles().contains(handle), "the hidden preview still plays");
    MessageCenter::release();
}

int main(int argc, char **argv)
{
    // A drag runs its own loop only on a real display.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt picks its platform plugin while the application object is built, so the variable has to
    // be set before this.
    QApplication app(argc, argv);
    tst_EmapPointer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_emappointer.moc"
