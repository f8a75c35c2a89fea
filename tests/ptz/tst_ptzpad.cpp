// The pad of the PTZ panel: direction and lens buttons held and released on
// a playing channel, the speed slider of each live page, and the shared
// 3D-positioning switch.

#include "PtzFixture.h"

#include "IrRegularButton.h"
#include "LogicMdlCode.h"
#include "PTZStatusButton.h"
#include "PtzBasicWidget.h"
#include "PtzOperateWidget.h"
#include "Slider.h"
#include "StepSliderWidget.h"
#include "TestMain.h"

#include <QSignalSpy>

namespace {

// The pad's button of that name: a direction picture, or "<lens>Plus" and
// "<lens>Minus" of the iris, focus and zoom rows.
QWidget *padButton(PtzBasicWidget *pad, const QString &name)
{
    if (auto *direction = pad->findChild<IrRegularButton *>(name))
        return direction;
    Slider *row = name.startsWith(QLatin1String("iris"))    ? pad->irisRow()
                  : name.startsWith(QLatin1String("focus")) ? pad->focusRow()
                                                            : pad->zoomRow();
    return name.endsWith(QLatin1String("Plus")) ? static_cast<QWidget *>(row->plusButton())
                                                : static_cast<QWidget *>(row->subButton());
}

// Press, then release; the lens rows report after their mouse event.
void pressAndRelease(QWidget *button, QList<Kavo_Proto_t> *afterPress = nullptr, int code = 0)
{
    PtzFixture::press(button);
    QCoreApplication::processEvents();
    if (afterPress)
        *afterPress = PtzFixture::sent(code);
    PtzFixture::release(button);
    QCoreApplication::processEvents();
}

} // namespace

class tst_PtzPad : public QObject
{
    Q_OBJECT
private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void buttonsStartOnPressAndStopOnRelease_data();
    void buttonsStartOnPressAndStopOnRelease();
    void heldDirectionTurnsTheCameraInThePicture();
    void channelThatDoesNotPlayGetsNothing();
    void eachPageKeepsItsOwnSpeed();
    void centreButtonSwitches3dForEveryPage();

private:
    PtzFixture f;
};

// Every button sends its start when pressed and the matching stop when
// released, to the followed channel (0-based on the wire); a lost or
// swapped stop leaves a camera turning.
void tst_PtzPad::buttonsStartOnPressAndStopOnRelease_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("arg1");
    QTest::addColumn<int>("arg4");
    QTest::addColumn<int>("arg5");

    // 601: direction, speed = the slider, stop flag in nArg5.
    QTest::newRow("up at the start speed") << "ptz_up" << -1 << int(LM_PTZ_CONTROL) << 1 << 5 << -1;
    QTest::newRow("down at 8") << "ptz_down" << 8 << int(LM_PTZ_CONTROL) << 2 << 8 << -1;
    QTest::newRow("left at 0 is sent as 0") << "ptz_left" << 0 << int(LM_PTZ_CONTROL) << 3 << 0 << -1;
    QTest::newRow("right at 3") << "ptz_right" << 3 << int(LM_PTZ_CONTROL) << 4 << 3 << -1;
    QTest::newRow("left-up at 1") << "ptz_leftup" << 1 << int(LM_PTZ_CONTROL) << 5 << 1 << -1;
    QTest::newRow("left-down at 2") << "ptz_leftdown" << 2 << int(LM_PTZ_CONTROL) << 6 << 2 << -1;
    QTest::newRow("right-up at 6") << "ptz_rightup" << 6 << int(LM_PTZ_CONTROL) << 7 << 6 << -1;
    QTest::newRow("right-down at 7") << "ptz_rightdown" << 7 << int(LM_PTZ_CONTROL) << 8 << 7 << -1;
    // 602: operation, lens part, speed 5 whatever the slider shows, stop flag in llArg.
    QTest::newRow("zoom plus") << "zoomPlus" << 8 << int(LM_PTZ_LENS) << 1 << 1 << 5;
    QTest::newRow("zoom minus") << "zoomMinus" << 0 << int(LM_PTZ_LENS) << 2 << 1 << 5;
    QTest::newRow("focus plus") << "focusPlus" << 2 << int(LM_PTZ_LENS) << 1 << 2 << 5;
    QTest::newRow("focus minus") << "focusMinus" << -1 << int(LM_PTZ_LENS) << 2 << 2 << 5;
    QTest::newRow("iris plus") << "irisPlus" << 1 << int(LM_PTZ_LENS) << 1 << 3 << 5;
    QTest::newRow("iris minus") << "irisMinus" << 4 << int(LM_PTZ_LENS) << 2 << 3 << 5;
}

void tst_PtzPad::buttonsStartOnPressAndStopOnRelease()
{
    QFETCH(QString, button);
    QFETCH(int, slider);
    QFETCH(int, code);
    QFETCH(int, arg1);
    QFETCH(int, arg4);
    QFETCH(int, arg5);

    QVERIFY(f.play(2));
    PtzOperateWidget panel;
    panel.setPageIndex(1);
    panel.presetPointMsgSlot(PtzFixture::channelKey(2));
    if (slider >= 0)
        panel.pad()->stepSlider()->setValue(slider);
    LogicMdlTest::clearCommandLog();

    QList<Kavo_Proto_t> afterPress;
    pressAndRelease(padButton(panel.pad(), button), &afterPress, code);
    const QList<Kavo_Proto_t> all = PtzFixture::sent(code);
    QCOMPARE(afterPress.size(), 1);
    QCOMPARE(all.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const Kavo_Proto_t &r = all.at(i);
        QCOMPARE(QByteArray(r.szText1), QByteArray("12"));
        QCOMPARE(r.nArg1, arg1);
        QCOMPARE(r.nArg2, 1);
        QCOMPARE(r.nArg4, arg4);
        if (code == LM_PTZ_CONTROL) {
            QCOMPARE(r.nArg5, i);           // 0 at the press, 1 at the release
            QCOMPARE(r.llArg, qint64(0));
        } else {
            QCOMPARE(r.nArg5, arg5);
            QCOMPARE(r.llArg, qint64(i));
        }
    }
}

// The stand-in camera turns while "right" is held and stays where it was
// released; the moving picture of the window shows it.
void tst_PtzPad::heldDirectionTurnsTheCameraInThePicture()
{
    const int handle = f.play(1);
    QVERIFY(handle);
    VideoSurface *video = f.surface(handle);
    QVERIFY(QTest::qWaitForWindowExposed(&video->top));
    QTRY_VERIFY(LogicMdlTest::paintedFrames(handle) >= 1);
    const QImage before = video->surface->grab().toImage();
    QVERIFY(LogicMdlTest::pictureLines(handle).contains(QStringLiteral("PTZ pan 0.0 tilt 0.0 zoom 1.0x")));

    PtzOperateWidget panel;
    panel.setPageIndex(1);
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    panel.pad()->stepSlider()->setValue(8);
    QWidget *right = padButton(panel.pad(), QStringLiteral("ptz_right"));
    auto pan = [] { return LogicMdlTest::ptzPosition(QStringLiteral("12"), 0).pan; };
    f.core.seen.clear();
    PtzFixture::press(right);
    QTRY_VERIFY(pan() > 20);
    PtzFixture::release(right);
    QVERIFY(f.waitReplies(LM_PTZ_CONTROL, 2));
    const double stopped = pan();
    // A few frames later, with report ticks in between, the camera is still there.
    const int frames = LogicMdlTest::paintedFrames(handle);
    QTRY_VERIFY(LogicMdlTest::paintedFrames(handle) >= frames + 4);
    QCOMPARE(pan(), stopped);
    QVERIFY(LogicMdlTest::pictureLines(handle).contains(
        QStringLiteral("PTZ pan %1 tilt 0.0 zoom 1.0x").arg(stopped, 0, 'f', 1)));
    QVERIFY(video->surface->grab().toImage() != before);
}

// Without a playing stream of the followed channel a press and a release send
// nothing; a channel closed while a button is held gets no stop either.
void tst_PtzPad::channelThatDoesNotPlayGetsNothing()
{
    const int handle = f.play(1);
    QVERIFY(handle);
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(3));
    pressAndRelease(padButton(panel.pad(), QStringLiteral("ptz_up")));
    pressAndRelease(padButton(panel.pad(), QStringLiteral("zoomPlus")));
    QVERIFY(PtzFixture::sent(LM_PTZ_CONTROL).isEmpty());
    QVERIFY(PtzFixture::sent(LM_PTZ_LENS).isEmpty());

    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    QWidget *up = padButton(panel.pad(), QStringLiteral("ptz_up"));
    PtzFixture::press(up);
    QVERIFY(f.stopPlay(handle, 1));
    QTRY_VERIFY(!PtzFixture::streamOpen(PtzCamera, 1));
    PtzFixture::release(up);
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_CONTROL), QStringList{QStringLiteral("1/0/5/0")});
}

// Each live page keeps the speed its slider shows; the pad sends its own value.
void tst_PtzPad::eachPageKeepsItsOwnSpeed()
{
    QVERIFY(f.play(1));
    CCommon *common = CCommon::instance();
    PtzOperateWidget page1, page2;
    page1.setPageIndex(1);
    page2.setPageIndex(2);
    for (PtzOperateWidget *page : {&page1, &page2})
        page->presetPointMsgSlot(PtzFixture::channelKey(1));

    // A page takes the speed its slider shows from the start.
    QCOMPARE(common->GetPtzSpeed(1), page1.pad()->stepSlider()->value());
    page2.pad()->stepSlider()->setValue(7);
    QCOMPARE(common->GetPtzSpeed(2), 7);
    QCOMPARE(common->GetPtzSpeed(1), page1.pad()->stepSlider()->value());
    page1.pad()->stepSlider()->setValue(2);
    QCOMPARE(common->GetPtzSpeed(1), 2);
    QCOMPARE(common->GetPtzSpeed(2), 7);
    QCOMPARE(common->GetPtzSpeed(3), 4);

    pressAndRelease(padButton(page1.pad(), QStringLiteral("ptz_left")));
    pressAndRelease(padButton(page2.pad(), QStringLiteral("ptz_left")));
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_CONTROL),
             (QStringList{QStringLiteral("3/0/2/0"), QStringLiteral("3/0/2/1"), QStringLiteral("3/0/7/0"),
                          QStringLiteral("3/0/7/1")}));
}

// One switch for every video window: the centre button of one page turns 3D
// positioning on, that of another page turns it off again. Only the release
// counts, and no channel is needed.
void tst_PtzPad::centreButtonSwitches3dForEveryPage()
{
    PtzOperateWidget page1, page2;
    QSignalSpy spy(CCommon::instance(), &CCommon::signalPtz3dSit);
    const bool before = PtzBasicWidget::isPtz3dOn();
    QWidget *centre1 = padButton(page1.pad(), QStringLiteral("ptz_sit"));
    QWidget *centre2 = padButton(page2.pad(), QStringLiteral("ptz_sit"));

    PtzFixture::press(centre1);
    QCOMPARE(spy.count(), 0);
    PtzFixture::release(centre1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), !before);
    pressAndRelease(centre2);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), before);
    QCOMPARE(PtzBasicWidget::isPtz3dOn(), before);
    QVERIFY(PtzFixture::sent(LM_PTZ_CONTROL).isEmpty());
}

TAVREX_TEST_MAIN(tst_PtzPad)
#include "tst_ptzpad.moc"
