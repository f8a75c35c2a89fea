// The PTZ tab as a whole: which channel each box follows, the virtual-mouse
// switch and the folded boxes it starts with.

#include "PtzFixture.h"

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
#include <QSignalSpy>
#include <QToolButton>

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

private:
    PtzFixture f;
};

void tst_PtzPanel::followsTheSelectedChannel()
{
    PtzOperateWidget panel;
    panel.setPageIndex(3);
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
    CCommon::instance()->AddPresetPoint(preset);

    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(2));
    QCOMPARE(panel.presetBox()->presetList()->count(), 1);
    panel.presetPointMsgSlot(0);
    QCOMPARE(panel.presetBox()->presetList()->count(), 0);
    QCOMPARE(panel.deviceId(), 0);
    QCOMPARE(panel.pad()->way(), 2);
    QCOMPARE(panel.cruiseBox()->channelKey(), PtzFixture::channelKey(2));
    QCOMPARE(panel.trackBox()->way(), 2);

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
    QTest::mouseClick(mouse, Qt::RightButton);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(!mouse->isChecked());
}

void tst_PtzPanel::boxesStartFoldedButThePresets()
{
    PtzOperateWidget panel;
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

    zulTaskBox *cruise = panel.taskPanel()->boxes().at(1);
    QTest::mouseClick(cruise->titleButton(), Qt::LeftButton);
    QVERIFY(panel.cruiseBox()->isVisible());
    QVERIFY(!panel.virtualMouseButton()->isVisible());
}

TAVREX_TEST_MAIN(tst_PtzPanel)
#include "tst_ptzpanel.moc"
