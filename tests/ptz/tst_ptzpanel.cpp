// The PTZ tab as a whole: which channel each box follows, the virtual-mouse
// switch and the folded boxes it starts with.

#include "PtzFixture.h"

#include "CDevManager.h"
#include "LogicMdlCode.h"
#include "PointPatroWidget.h"
#include "PresetPointWidget.h"
#include "PtzBasicWidget.h"
#include "PtzLineScanWidget.h"
#include "PtzOperateWidget.h"
#include "ToolButton.h"
#include "TrackLocusWidget.h"
#include "zulTaskBox.h"
#include "zulTaskPanel.h"
#include "TestMain.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>

// Drives a PtzOperateWidget from outside and reads back what its boxes, its signals and the
// fixture's record of sent commands show. A channel key goes in through the presetPointMsg signal
// or straight through its slot, and the boxes are then asked which device and channel they hold.
// Each test builds its own panel, between a start and a stop of the shared fixture that Qt Test
// repeats for every data row as well.
class tst_PtzPanel : public QObject
{
    Q_OBJECT
private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void followsTheSelectedChannel();
    void emptyWindowOnlyEmptiesThePresetList();
    void virtualMouseSwitchesPtzArrows();
    void boxesStartFoldedButThePresets();
    void steeringNamesTheDeviceAsItIsNamed_data();
    void steeringNamesTheDeviceAsItIsNamed();

private:
    PtzFixture f;
};

void tst_PtzPanel::followsTheSelectedChannel()
{
    PtzOperateWidget panel;
    // Set before the channel changes, so that the last comparison shows a new channel leaves the
    // page index alone.
    panel.setPageIndex(3);
    // Emitted as a signal, not called as a slot, so the panel's own connection is tested too.
    emit panel.presetPointMsg(PtzFixture::channelKey(4));
    QCOMPARE(panel.deviceId(), int(PtzCamera));
    QCOMPARE(panel.way(), 4);
    QCOMPARE(panel.pad()->deviceId(), int(PtzCamera));
    QCOMPARE(panel.pad()->way(), 4);
    QCOMPARE(panel.presetBox()->way(), 4);
    QCOMPARE(panel.cruiseBox()->channelKey(), PtzFixture::channelKey(4));
    QCOMPARE(panel.lineScanBox()->way(), 4);
    QCOMPARE(panel.trackBox()->way(), 4);
    QCOMPARE(panel.pageIndex(), 3);
}

// An empty window (key 0) empties the preset list; the other boxes stay on
// the camera they had, so a line-scan command still reaches it.
void tst_PtzPanel::emptyWindowOnlyEmptiesThePresetList()
{
    QVERIFY(f.play(2));
    PresetPointDBInfo preset;
    preset.presetPointId = 1;
    preset.name = QStringLiteral("Gate");
    preset.myDevice = PtzCamera;
    preset.waynum = 2;
    // Stored before the panel gets its key, under the same device and channel 2, so selecting that
    // channel lists exactly this one preset.
    CCommon::instance()->AddPresetPoint(preset);

    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(2));
    QCOMPARE(panel.presetBox()->presetList()->count(), 1);
    panel.presetPointMsgSlot(0);
    QCOMPARE(panel.presetBox()->presetList()->count(), 0);
    // The panel's own device id drops to 0 here while the boxes below keep channel 2, so the two
    // must not be taken for each other.
    QCOMPARE(panel.deviceId(), 0);
    QCOMPARE(panel.pad()->way(), 2);
    QCOMPARE(panel.cruiseBox()->channelKey(), PtzFixture::channelKey(2));
    QCOMPARE(panel.trackBox()->way(), 2);

    // Clicked only after the window was emptied: the single recorded command shows the box still
    // has its camera.
    QTest::mouseClick(panel.lineScanBox()->leftBoundButton(), Qt::LeftButton);
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_LINE_SCAN), QStringList{QStringLiteral("51/1/0/0")});
}

void tst_PtzPanel::virtualMouseSwitchesPtzArrows()
{
    PtzOperateWidget panel;
    QSignalSpy spy(&panel, &PtzOperateWidget::showPTZ);
    ToolButton *mouse = panel.virtualMouseButton();
    QVERIFY(mouse->isCheckable());
    QCOMPARE(mouse->toolTip(), QStringLiteral("virtual mouse"));
    QTest::mouseClick(mouse, Qt::LeftButton);
    QTest::mouseClick(mouse, Qt::LeftButton);
    // The right click must neither toggle the button nor emit showPTZ: two left clicks give true,
    // then false, and leave it unchecked.
    QTest::mouseClick(mouse, Qt::RightButton);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(!mouse->isChecked());
}

void tst_PtzPanel::boxesStartFoldedButThePresets()
{
    PtzOperateWidget panel;
    // A child of a window that was never shown reports itself invisible, so the visibility checks
    // below need the panel on screen.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.taskPanel()->width(), 200);
    QStringList titles;
    QList<bool> folded;
    for (zulTaskBox *box : panel.taskPanel()->boxes()) {
        titles << box->title();
        folded << box->isFolded();
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("preset point"), QStringLiteral("point patrol"),
                                  QStringLiteral("linear scan"), QStringLiteral("track locus"),
                                  QStringLiteral("mouse simulate")}));
    QCOMPARE(folded, (QList<bool>{false, true, true, true, true}));
    QVERIFY(panel.presetBox()->isVisible());
    QVERIFY(!panel.cruiseBox()->isVisible());
    QCOMPARE(panel.lineScanBox()->height(), 30);

    // Index 1 is "point patrol" in the title order checked above. Opening it must leave "mouse
    // simulate" folded, so its button stays hidden.
    zulTaskBox *cruise = panel.taskPanel()->boxes().at(1);
    QTest::mouseClick(cruise->titleButton(), Qt::LeftButton);
    QVERIFY(panel.cruiseBox()->isVisible());
    QVERIFY(!panel.virtualMouseButton()->isVisible());
}

// A device's name is put into the text once, as it stands: filled in by one
// arg() after another, a "%1" in the name took the channel number and the
// name showed a literal "%2".
void tst_PtzPanel::steeringNamesTheDeviceAsItIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Gate dome");
    // With a text like "%1, channel %2" filled in by chained arg() calls, this name gives "Gate
    // %1, channel %2", and the 3 then lands in the name: "Gate 3, channel %2". The next row fails
    // differently, as "Dome 3 east, channel 3".
    QTest::newRow("%1 in the name") << QStringLiteral("Gate %1");
    QTest::newRow("%2 in the name") << QStringLiteral("Dome %2 east");
    QTest::newRow("%1 and %2") << QStringLiteral("%2 to %1");
    QTest::newRow("a lone %") << QStringLiteral("100% zoom");
}

void tst_PtzPanel::steeringNamesTheDeviceAsItIsNamed()
{
    QFETCH(QString, name);
    // The device manager and its store go with this case's working folder.
    CDevManager::release();
    // The guard also runs when a failed check returns early, so the manager does not outlive this
    // row.
    const auto release = qScopeGuard([] { CDevManager::release(); });
    DeviceDBInfo device = CoreOpsFixture::device(77, QStringLiteral("127.0.0.77"), 8000, 1);
    device.name = name;
    device.videoInNum = 4;
    QVERIFY(CDevManager::instance()->AddDevice(device, true));
    DeviceDBInfo stored;
    QVERIFY(CDevManager::instance()->GetDevice(77, &stored));
    // Read back first, so that a wrong label below cannot come from a name changed in the store.
    QCOMPARE(stored.name, name);
    ChannelDBInfo channel;
    // The channel has no name of its own: the device's name stands for it.
    QVERIFY(!CDevManager::instance()->GetChannel(77, 3, 1, &channel) || channel.name.isEmpty());

    // Declared after the guard, so the panel is destroyed before the device manager is released.
    PtzOperateWidget panel;
    emit panel.presetPointMsg(PtzFixture::channelKey(3, 77));
    QCOMPARE(panel.pad()->deviceId(), 77);
    // Joined with + because arg() would treat a "%1" in the expected name as a place to fill.
    QCOMPARE(panel.steeringLabel()->text(), QStringLiteral("Steering: ") + name + QStringLiteral(", channel 3"));
}

TAVREX_TEST_MAIN(tst_PtzPanel)
#include "tst_ptzpanel.moc"
