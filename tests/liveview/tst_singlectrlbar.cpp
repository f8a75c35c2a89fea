/*
 * Clicks, timer ticks and a leave event are fed to one control bar, and its flags, style sheets
 * and signals are read back. A click shows up as a signal carrying the new flag and the bar's
 * number 7, while a setter such as setSoundOn() changes the picture. Qt Test runs init() and
 * cleanup() around each function and data row, so no flag carries over.
 */
#include "SingleCtrlBar.h"
#include "TestMain.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using ButtonOf = QPushButton *(SingleCtrlBar::*)() const;
// Test data travels in QVariant, which needs this member pointer type declared as a metatype.
Q_DECLARE_METATYPE(ButtonOf)

class tst_SingleCtrlBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void togglesAskWithTheNewFlag_data();
    void togglesAskWithTheNewFlag();
    void replayAsksAtMostOncePerSecond();
    void soundPictureOnlyOnChange();
    void leavingClearsTheVolumeHover();
    void playbackLayout();
    void resetTurnsEverythingOff();

private:
    SingleCtrlBar *m_bar = nullptr;
};

void tst_SingleCtrlBar::init()
{
    m_bar = new SingleCtrlBar;
    m_bar->setWndIndex(7);
}

void tst_SingleCtrlBar::cleanup()
{
    delete m_bar;
}

void tst_SingleCtrlBar::togglesAskWithTheNewFlag_data()
{
    // Row values must match the column types exactly, hence the explicit ButtonOf and QByteArray.
    // The signature as text lets one test body spy on different signals.
    QTest::addColumn<ButtonOf>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("PTZ") << ButtonOf(&SingleCtrlBar::ptzButton) << QByteArray(SIGNAL(cloudTerraceSignal(bool, int)));
    QTest::newRow("record") << ButtonOf(&SingleCtrlBar::recordButton) << QByteArray(SIGNAL(recordSignal(bool, int)));
    QTest::newRow("zoom") << ButtonOf(&SingleCtrlBar::zoomButton) << QByteArray(SIGNAL(magnifySignal(bool, int)));
    QTest::newRow("talk") << ButtonOf(&SingleCtrlBar::talkButton) << QByteArray(SIGNAL(talkBackSignal(bool, int)));
    QTest::newRow("sound") << ButtonOf(&SingleCtrlBar::soundButton) << QByteArray(SIGNAL(volumeCtrlSignal(bool, int)));
}

// The picture waits for the grid: a click only flips the flag and asks.
void tst_SingleCtrlBar::togglesAskWithTheNewFlag()
{
    QFETCH(ButtonOf, button);
    QFETCH(QByteArray, signal);
    QPushButton *b = (m_bar->*button)();
    const QString sheet = b->styleSheet();
    QSignalSpy asked(m_bar, signal.constData());
    b->click();
    b->click();
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.at(0).at(0).toBool(), true);
    QCOMPARE(asked.at(1).at(0).toBool(), false);
    QCOMPARE(asked.at(0).at(1).toInt(), 7);
    QCOMPARE(b->styleSheet(), sheet);
}

// The lockout counts 100 ms ticks (its timer slot driven here): a click 300 ms
// after the first only flips the flag back, one after the tenth tick asks
// again, and so does nothing within the first 100 ms.
void tst_SingleCtrlBar::replayAsksAtMostOncePerSecond()
{
    QSignalSpy asked(m_bar, &SingleCtrlBar::playbackSignal);
    m_bar->replayButton()->click();
    m_bar->replayButton()->click();
    QCOMPARE(asked.count(), 1);
    for (int i = 0; i < 3; ++i)
        m_bar->timerSlot();
    m_bar->replayButton()->click();
    QCOMPARE(asked.count(), 1);
    // Three clicks have left the flag on, off and on again; the first alone asked.
    QCOMPARE(m_bar->isReplayOn(), true);
    // Ticks 4 to 10 end the lockout; the fourth click then flips the flag off, so the second
    // request carries false.
    for (int i = 3; i < SingleCtrlBar::kLockoutTicks; ++i)
        m_bar->timerSlot();
    m_bar->replayButton()->click();
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.at(1).at(0).toBool(), false);
}

void tst_SingleCtrlBar::soundPictureOnlyOnChange()
{
    QPushButton *sound = m_bar->soundButton();
    // A marker sheet: setSoundOn(false) with the sound already off must leave it alone, and the
    // change to on must replace it.
    sound->setStyleSheet(QStringLiteral("QPushButton{}"));
    m_bar->setSoundOn(false);
    QCOMPARE(sound->styleSheet(), QStringLiteral("QPushButton{}"));
    m_bar->setSoundOn(true);
    QVERIFY(sound->styleSheet().contains(QStringLiteral(":/singleCtrlBar/voice_on)")));
    QVERIFY(m_bar->isSoundOn());
}

void tst_SingleCtrlBar::leavingClearsTheVolumeHover()
{
    QSignalSpy asked(m_bar, &SingleCtrlBar::volumeCtrlSignal);
    // A bar that was never shown counts as hidden, which would make the later isHidden() check
    // pass for nothing.
    m_bar->show();
    m_bar->soundButton()->click();
    QVERIFY(m_bar->isVolumeHover());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_bar, &leave);
    QVERIFY(!m_bar->isVolumeHover());
    QVERIFY(m_bar->isHidden());
    // Without the leave, this second click would ask with false, as in the toggle test.
    m_bar->soundButton()->click();
    QCOMPARE(asked.last().at(0).toBool(), true);
}

void tst_SingleCtrlBar::playbackLayout()
{
    // The bar is not shown here, so isVisible() would be false for its buttons; isHidden() tells
    // their own state.
    const QList<QPushButton *> live = {m_bar->ptzButton(), m_bar->recordButton(), m_bar->soundButton(),
                                       m_bar->talkButton()};
    const QList<QPushButton *> replay = {m_bar->captureButton(), m_bar->replayButton(), m_bar->zoomButton()};
    m_bar->setPlaybackLayout(true);
    for (QPushButton *b : live)
        QVERIFY(b->isHidden());
    for (QPushButton *b : replay)
        QVERIFY(!b->isHidden());
    // Hidden by hand, so the last check fails if returning to the live layout brings the zoom
    // button back.
    m_bar->zoomButton()->hide();
    m_bar->setPlaybackLayout(false);
    for (QPushButton *b : live)
        QVERIFY(!b->isHidden());
    QVERIFY(m_bar->zoomButton()->isHidden());
}

void tst_SingleCtrlBar::resetTurnsEverythingOff()
{
    m_bar->setPtzOn(true);
    m_bar->setRecordOn(true);
    m_bar->setReplayOn(true);
    m_bar->setZoomOn(true);
    m_bar->setTalkOn(true);
    m_bar->setSoundOn(true);
    m_bar->setVolumeHover(true);
    m_bar->resetButtons();
    QVERIFY(!m_bar->isPtzOn() && !m_bar->isRecordOn() && !m_bar->isReplayOn() && !m_bar->isZoomOn()
            && !m_bar->isTalkOn() && !m_bar->isSoundOn() && !m_bar->isVolumeHover());
    // The closing parenthesis ends the picture's name, so a longer name beginning with record does
    // not match.
    QVERIFY(m_bar->recordButton()->styleSheet().contains(QStringLiteral(":/singleCtrlBar/record)")));
}

TAVREX_TEST_MAIN(tst_SingleCtrlBar)
#include "tst_singlectrlbar.moc"
