// The dark control bar under a single playback window: its buttons' signals
// and the play/pause swap, the speed label, the volume slider and the wheel,
// the short form of mode 1 and where the panels sit.

#include "PlayCtrlBar.h"
#include "PushButton.h"
#include "TestMain.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <functional>

using ButtonOf = std::function<PushButton *(PlayCtrlBar *)>;
// Lets the data table below carry a std::function in a column and lets QFETCH take it out again as
// the same type.
Q_DECLARE_METATYPE(ButtonOf)

class tst_PlayCtrlBar : public QObject
{
    Q_OBJECT
private slots:
    void buttonsEmitAndSwapPlayPause_data();
    void buttonsEmitAndSwapPlayPause();
    void speedLabel_data();
    void speedLabel();
    void wheelChangesVolumeOnlyWithSliderShown_data();
    void wheelChangesVolumeOnlyWithSliderShown();
    void volumeSliderAndSoundPicture();
    void stoppedLookResetsWithoutReportingAVolume();
    void modeOneShowsOnlyTheFirstPanel();
    void panelsFollowTheWidth();
};

void tst_PlayCtrlBar::buttonsEmitAndSwapPlayPause_data()
{
    // The column holds a getter and not a button, because the rows are built before the test body
    // creates the bar whose button is to be clicked.
    QTest::addColumn<ButtonOf>("button");
    // The signal is kept as the text that SIGNAL() makes, since both QSignalSpy and the comparison
    // with the list of other signals work on that text.
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<bool>("showsPause");

    QTest::newRow("play") << ButtonOf([](PlayCtrlBar *b) { return b->playButton(); })
                          << QByteArray(SIGNAL(onSignalStart())) << true;
    QTest::newRow("pause") << ButtonOf([](PlayCtrlBar *b) { return b->pauseButton(); })
                           << QByteArray(SIGNAL(onSignalPause())) << false;
    QTest::newRow("stop") << ButtonOf([](PlayCtrlBar *b) { return b->stopButton(); })
                          << QByteArray(SIGNAL(onSignalStop())) << false;
    QTest::newRow("step") << ButtonOf([](PlayCtrlBar *b) { return b->stepButton(); })
                          << QByteArray(SIGNAL(onSignalPrev())) << false;
    QTest::newRow("step back") << ButtonOf([](PlayCtrlBar *b) { return b->stepBackButton(); })
                               << QByteArray(SIGNAL(onSignalBack())) << false;
    // The speed and save-as rows expect true because the test starts from the playing look and
    // these buttons must leave it alone.
    QTest::newRow("faster") << ButtonOf([](PlayCtrlBar *b) { return b->fasterButton(); })
                            << QByteArray(SIGNAL(onSignalSpeedAdd())) << true;
    QTest::newRow("slower") << ButtonOf([](PlayCtrlBar *b) { return b->slowerButton(); })
                            << QByteArray(SIGNAL(onSignalSpeedSub())) << true;
    QTest::newRow("save as") << ButtonOf([](PlayCtrlBar *b) { return b->saveAsButton(); })
                             << QByteArray(SIGNAL(onSignalSaveAs())) << true;
}

// Each button emits its own signal once; play shows pause, the others that
// end playing show play again. Speed and save-as leave the pair alone.
void tst_PlayCtrlBar::buttonsEmitAndSwapPlayPause()
{
    QFETCH(ButtonOf, button);
    QFETCH(QByteArray, signal);
    QFETCH(bool, showsPause);

    QWidget host;
    // The bar is a child of the host, which deletes it when the host goes out of scope, so the
    // test never deletes it.
    auto *bar = new PlayCtrlBar(&host);
    bar->resize(600, PlayCtrlBar::kHeight);
    host.show();
    // With pause showing at the start, a row that expects showsPause to be false can pass only if
    // the click itself changed the pair.
    bar->setPlayState(true);   // playing: the pause button shows
    // 75 reads as 3x. Starting away from 1x makes the reset by Stop visible and shows that the
    // other seven buttons keep the label.
    bar->onSlotSpeedValue(75);
    QSignalSpy spy(bar, signal.constData());
    QList<QSignalSpy *> others;
    // All eight signals are listed and the expected one is skipped by its text, which leaves seven
    // spies that must stay empty. They live on the heap because a QSignalSpy is a QObject and
    // cannot be copied into a list.
    for (const char *s : {SIGNAL(onSignalStop()), SIGNAL(onSignalStart()), SIGNAL(onSignalPause()),
                          SIGNAL(onSignalBack()), SIGNAL(onSignalPrev()), SIGNAL(onSignalSpeedAdd()),
                          SIGNAL(onSignalSpeedSub()), SIGNAL(onSignalSaveAs())}) {
        if (QByteArray(s) != signal)
            others << new QSignalSpy(bar, s);
    }
    QTest::mouseClick(button(bar), Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    for (QSignalSpy *o : others) {
        // The signal's text is the failure message, so a wrong emission names itself.
        QVERIFY2(o->isEmpty(), o->signal().constData());
        delete o;
    }
    QCOMPARE(bar->showsPause(), showsPause);
    // Stop also takes the speed label back to normal.
    QCOMPARE(bar->speedLabel()->text(), signal.contains("Stop") ? QStringLiteral("1x") : QStringLiteral("3x"));
}

// Slow speeds are labelled as a rounded fraction of 25: 12 gives 25 / 12, about 2.08, so 1/2x, and
// 3 gives about 8.33, so 1/8x. 0 has no such fraction and is expected to read as normal speed.
void tst_PlayCtrlBar::speedLabel_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");

    // The speed a value of the module means, against its normal 25.
    const QList<QPair<int, QString>> table = {{1, "1/25x"}, {3, "1/8x"}, {6, "1/4x"}, {12, "1/2x"},
                                              {25, "1x"}, {50, "2x"}, {75, "3x"}, {100, "4x"},
                                              {125, "5x"}, {0, "1x"}, {150, "6x"}};
    // The value becomes part of the row name, so a failing speed can be run again alone.
    for (const auto &row : table)
        QTest::newRow(qPrintable(QStringLiteral("speed %1").arg(row.first))) << row.first << row.second;
}

void tst_PlayCtrlBar::speedLabel()
{
    QFETCH(int, value);
    QFETCH(QString, label);

    PlayCtrlBar bar;
    bar.onSlotSpeedValue(value);
    QCOMPARE(bar.speedLabel()->text(), label);
}

void tst_PlayCtrlBar::wheelChangesVolumeOnlyWithSliderShown_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("result");

    // Qt reports one wheel notch as 120, so these rows expect one notch to be worth 5 steps of
    // volume.
    QTest::newRow("up by 5") << true << 50 << 120 << 55;
    QTest::newRow("down by 5") << true << 50 << -120 << 45;
    QTest::newRow("not above 100") << true << 100 << 120 << 100;
    // 98 + 5 would be 103; the result has to stop at the slider's upper end instead of the step
    // being dropped.
    QTest::newRow("98 goes only to 100") << true << 98 << 120 << 100;
    QTest::newRow("not below 0") << true << 0 << -120 << 0;
    // The same notch as in the first row, but without the slider in view the volume must stay at
    // 50.
    QTest::newRow("slider hidden") << false << 50 << 120 << 50;
}

void tst_PlayCtrlBar::wheelChangesVolumeOnlyWithSliderShown()
{
    QFETCH(bool, shown);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, result);

    QWidget host;
    auto *bar = new PlayCtrlBar(&host);
    // isVisible() is true only when the parents are shown too, so the host has to be up before the
    // slider's visibility is checked.
    host.show();
    bar->volumeSlider()->setValue(start);
    if (shown)
        bar->onSlotShowVolumeSlider();
    // This also proves, for the hidden row, that the slider is not in view until it is asked for.
    QCOMPARE(bar->volumeSlider()->isVisible(), shown);
    // The slot is called directly with the wheel's delta, so the test does not depend on which
    // widget would receive a wheel event.
    bar->onSlotChangeVolume(delta);
    QCOMPARE(bar->volumeSlider()->value(), result);
}

void tst_PlayCtrlBar::volumeSliderAndSoundPicture()
{
    QWidget host;
    host.resize(600, 400);
    auto *bar = new PlayCtrlBar(&host);
    // kHeight is 45, so y 355 puts the bar along the bottom edge of the 400 px high host.
    bar->setGeometry(0, 355, 600, PlayCtrlBar::kHeight);
    host.show();
    QSlider *slider = bar->volumeSlider();
    // The slider stands over the video, beside the volume panel.
    QCOMPARE(slider->parentWidget(), &host);
    QTest::mouseClick(bar->volumeButton(), Qt::LeftButton);
    QVERIFY(slider->isVisible());
    // The slider's top is 400 - 80 - 45 = 275, which is 80 px above the bar's top at 355. The bar
    // starts at x 0, so the panel's x within the bar is also its x within the host, the slider's
    // parent.
    QCOMPARE(slider->pos(), QPoint(bar->volumePanel()->x() + 10, 400 - 80 - PlayCtrlBar::kHeight));

    // Connected after the click, so that only the value changes made below are counted.
    QSignalSpy volume(bar, &PlayCtrlBar::volumeChanged);
    slider->setValue(40);
    QCOMPARE(volume.size(), 1);
    QCOMPARE(volume.first().first().toInt(), 40);
    QCOMPARE(bar->volumeButton()->picName(), QStringLiteral(":/playCtrlBar/volume"));
    // The value 0 alone switches the picture to the closed one, without any mute call.
    slider->setValue(0);
    QCOMPARE(volume.last().first().toInt(), 0);
    QCOMPARE(bar->volumeButton()->picName(), QStringLiteral(":/playCtrlBar/sound-close"));

    // The slider still stands at 0 here, so the picture must follow the flag, not the value.
    // Called without an argument, the method takes the mute off.
    bar->setSoundMuteFlag();
    QCOMPARE(bar->volumeButton()->picName(), QStringLiteral(":/playCtrlBar/volume"));
    // Moves the slider away from 0 first, so that the drop to 0 made by muting can be seen.
    slider->setValue(30);
    bar->setSoundMuteFlag(true);
    QCOMPARE(bar->volumeButton()->picName(), QStringLiteral(":/playCtrlBar/sound-close"));
    QCOMPARE(slider->value(), 0);

    // The button toggles: this click hides the slider and the next one brings it back, which gives
    // the hide slot something to hide.
    QTest::mouseClick(bar->volumeButton(), Qt::LeftButton);
    QVERIFY(!slider->isVisible());
    QTest::mouseClick(bar->volumeButton(), Qt::LeftButton);
    bar->onSlotHideVolumeSlider();
    QVERIFY(!slider->isVisible());
}

// The owner puts the bar back into its stopped look; that is no operator's
// volume change, so the owner hears of none.
void tst_PlayCtrlBar::stoppedLookResetsWithoutReportingAVolume()
{
    QWidget host;
    auto *bar = new PlayCtrlBar(&host);
    host.show();
    bar->setPlayState(true);
    QVERIFY(bar->showsPause());
    bar->onSlotSpeedValue(100);
    bar->onSlotShowVolumeSlider();
    bar->volumeSlider()->setValue(60);
    // The spy is created after the value was set to 60, because that change is a reported one.
    // From here on the only change is the reset from 60 to 0, which must be silent.
    QSignalSpy volume(bar, &PlayCtrlBar::volumeChanged);
    bar->setPlayState(false);
    QVERIFY(!bar->showsPause());
    QCOMPARE(bar->speedLabel()->text(), QStringLiteral("1x"));
    QCOMPARE(bar->volumeSlider()->value(), 0);
    QVERIFY(!bar->volumeSlider()->isVisible());
    QCOMPARE(bar->volumeButton()->picName(), QStringLiteral(":/playCtrlBar/sound-close"));
    QVERIFY(volume.isEmpty());
}

void tst_PlayCtrlBar::modeOneShowsOnlyTheFirstPanel()
{
    QWidget host;
    auto *bar = new PlayCtrlBar(&host);
    bar->resize(600, PlayCtrlBar::kHeight);
    // Set before the host is shown, so that the first show must already respect the short form.
    bar->setBarMode(1);
    host.show();
    QCOMPARE(bar->barMode(), 1);
    // The casts give the braced list one element type. Without them it would mix pointers to
    // PushButton and QLabel and could not be deduced.
    for (QWidget *w : {static_cast<QWidget *>(bar->stopButton()), static_cast<QWidget *>(bar->playButton()),
                       static_cast<QWidget *>(bar->stepButton())})
        QVERIFY(w->isVisible());
    for (QWidget *w : {static_cast<QWidget *>(bar->slowerButton()), static_cast<QWidget *>(bar->fasterButton()),
                       static_cast<QWidget *>(bar->volumeButton()), static_cast<QWidget *>(bar->saveAsButton()),
                       static_cast<QWidget *>(bar->speedLabel()), static_cast<QWidget *>(bar->stepBackButton())})
        QVERIFY(!w->isVisible());
    // The step-back button never shows, in either mode.
    PlayCtrlBar full(&host);
    // A child created after its parent was shown stays hidden until it is shown itself. This bar
    // never had its mode set, so it stands for the full form. It is declared after the host, so it
    // is destroyed first and leaves the host's child list before the host deletes its children.
    full.show();
    QVERIFY(full.fasterButton()->isVisible());
    QVERIFY(!full.stepBackButton()->isVisible());
}

void tst_PlayCtrlBar::panelsFollowTheWidth()
{
    QWidget host;
    auto *bar = new PlayCtrlBar(&host);
    host.show();
    // Two widths on the same bar show that the panels move at a resize and are not placed just
    // once.
    for (int width : {400, 800}) {
        bar->resize(width, PlayCtrlBar::kHeight);
        QCOMPARE(bar->height(), 45);
        QWidget *panel1 = bar->stopButton()->parentWidget();
        // At width 800 the first panel starts at (800 - 120) / 2 = 340 and is centred.
        QCOMPARE(panel1->geometry(), QRect((width - 120) / 2, 7, 120, 30));
        // 119 is the offset of the last pixel of the 120 px panel, and 20 is the distance from
        // there. At width 800 the speed panel starts at 340 + 119 + 20 = 479.
        QCOMPARE(bar->speedPanel()->geometry(), QRect(panel1->x() + 119 + 20, 7, 90, 30));
        // This panel is tied to the right edge and not to the others: at width 800 it starts at
        // 800 - 70 - 21 = 709.
        QCOMPARE(bar->volumePanel()->geometry(), QRect(width - 70 - 21, 7, 70, 30));
        // The panels begin at y 7, so the pixel at 2, 2 shows the bar's own background.
        QCOMPARE(bar->grab().toImage().pixelColor(2, 2), QColor(QStringLiteral("#434343")));
    }
}

// The include that follows is needed because the Q_OBJECT class is defined in a source file, so
// its moc output has to be compiled here.
TAVREX_TEST_MAIN(tst_PlayCtrlBar)
#include "tst_playctrlbar.moc"
