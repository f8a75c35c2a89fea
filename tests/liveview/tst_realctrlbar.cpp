// The control bar under a video grid: split buttons, the workspace and
// picture-scale choices, polling and full screen in live mode; the playback
// buttons with their state, the speed label and the split chooser.
#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "RealCtrlBar.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "WindowSplitWidget.h"
#include "TestMain.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Stands for the main window: the keys that reach it.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

// Counts the style changes a widget goes through.
struct StyleChanges : QObject
{
    explicit StyleChanges(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
    int count = 0;
};

} // namespace

class tst_RealCtrlBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void splitButtonsAskForTheirCount();
    void videoWallIsATrigger();
    void pictureScaleStartsFromTheSetting();
    void pollingButtonToggles();
    void playbackButtons_data();
    void playbackButtons();
    void speedButtonsOnlyWhilePlaying();
    void rateText_data();
    void rateText();
    void splitChooserTogglesAndHides();
    void keysReachingTheBar_data();
    void keysReachingTheBar();
    void fullScreenFloatsOverTheScreenBottom();
    void playbackLayout();

private:
    std::unique_ptr<TempWorkDir> m_dir;
    KeyRecorder *m_main = nullptr;
    QWidget *m_host = nullptr;
    RealCtrlBar *m_bar = nullptr;
};

void tst_RealCtrlBar::initTestCase()
{
    m_dir = std::make_unique<TempWorkDir>();
}

void tst_RealCtrlBar::cleanupTestCase()
{
    CCommon::release();
    m_dir.reset();
}

void tst_RealCtrlBar::init()
{
    // The main window is there before the live pages are built.
    m_main = new KeyRecorder;
    Theme::instance()->setMainWindow(m_main);
    m_host = new QWidget;
    m_host->resize(1000, 60);
    m_bar = new RealCtrlBar(m_host);
    m_bar->setGeometry(0, 10, 1000, 40);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_RealCtrlBar::cleanup()
{
    Theme::instance()->setMainWindow(nullptr);
    delete m_host;
    delete m_main;
    m_host = nullptr;
    m_bar = nullptr;
}

void tst_RealCtrlBar::splitButtonsAskForTheirCount()
{
    QSignalSpy split(m_bar, &RealCtrlBar::splitScreenSignal);
    QSignalSpy custom(m_bar, &RealCtrlBar::signalCustomSplit);
    QList<int> counts;
    QStringList tips;
    for (QPushButton *b : m_bar->splitButtons()) {
        b->click();
        tips << b->toolTip();
    }
    for (const QList<QVariant> &args : split)
        counts << args.first().toInt();
    QCOMPARE(counts, (QList<int>{1, 4, 6, 8, 9, 16, 25, 36, 64}));
    QCOMPARE(tips.first(), QStringLiteral("1cut"));
    QCOMPARE(tips.last(), QStringLiteral("64cut"));
    m_bar->customSplitButton()->click();
    QCOMPARE(custom.count(), 1);
    // Ten buttons, 27 pixels apart, in the centred panel.
    QCOMPARE(m_bar->splitPanel()->x(), (1000 - 288) / 2);
    QCOMPARE(m_bar->customSplitButton()->x() - m_bar->splitButtons().first()->x(), 9 * 27);
}

// "Video-wall" reports once and the box rests on "Local"; a page without
// the video wall has only "Local".
void tst_RealCtrlBar::videoWallIsATrigger()
{
    QSignalSpy area(m_bar, &RealCtrlBar::signalAreaSwitch);
    QCOMPARE(m_bar->workspaceBox()->count(), 2);
    m_bar->workspaceBox()->setCurrentIndex(1);
    QCOMPARE(area.count(), 1);
    QCOMPARE(area.first().first().toInt(), 1);
    QCOMPARE(m_bar->workspaceBox()->currentIndex(), 0);
    m_bar->removeVideoWallEntry();
    m_bar->removeVideoWallEntry();
    QCOMPARE(m_bar->workspaceBox()->count(), 1);
    QCOMPARE(m_bar->workspaceBox()->itemText(0), QStringLiteral("Local"));
}

void tst_RealCtrlBar::pictureScaleStartsFromTheSetting()
{
    delete m_host;
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).setValue(QStringLiteral("system/aspect"), 2);
    const auto restore = qScopeGuard([] {
        QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).remove(QStringLiteral("system/aspect"));
    });
    m_host = new QWidget;
    m_bar = new RealCtrlBar(m_host);
    QSignalSpy scale(m_bar, &RealCtrlBar::changeImgScal);
    QCOMPARE(m_bar->imageScalIndex(), 2);
    QCOMPARE(m_bar->scaleBox()->currentText(), QStringLiteral("16:9"));
    m_bar->setImageScalIndex(2);
    QCOMPARE(scale.count(), 0);
    m_bar->setImageScalIndex(3);
    QCOMPARE(scale.count(), 1);
    QCOMPARE(scale.first().first().toString(), QStringLiteral("04:03"));
    m_bar->scaleBox()->setCurrentIndex(1);
    QCOMPARE(scale.last().first().toString(), QStringLiteral("00:00"));
    QCOMPARE(RealCtrlBar::scaleCode(0), QStringLiteral("01:01"));
    QCOMPARE(RealCtrlBar::scaleCode(7), QString());
}

void tst_RealCtrlBar::pollingButtonToggles()
{
    QSignalSpy polling(m_bar, &RealCtrlBar::pollingClicked);
    QPushButton *button = m_bar->pollingButton();
    QCOMPARE(button->toolTip(), QStringLiteral("Open Polling"));
    button->click();
    QCOMPARE(polling.takeFirst().first().toBool(), true);
    QCOMPARE(button->toolTip(), QStringLiteral("Stop Polling"));
    button->click();
    QCOMPARE(polling.takeFirst().first().toBool(), false);
    // The page reports the state back without a request.
    m_bar->setPollingStatus(true);
    QVERIFY(m_bar->isPolling());
    QCOMPARE(button->toolTip(), QStringLiteral("Stop Polling"));
    QCOMPARE(polling.count(), 0);
    // The same state reported again, as each device login does, leaves the
    // button's look alone; a change restyles it once.
    StyleChanges restyled(button);
    for (int i = 0; i < 3; ++i)
        m_bar->setPollingStatus(true);
    QCOMPARE(restyled.count, 0);
    m_bar->setPollingStatus(false);
    QCOMPARE(restyled.count, 1);
    QCOMPARE(button->toolTip(), QStringLiteral("Open Polling"));
}

// A script of playback clicks: the signal each click sends and what shows
// afterwards ("pause" or "play").
void tst_RealCtrlBar::playbackButtons_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("speed");
    QTest::newRow("play") << QStringList{"play"} << QStringList{"start"} << "pause" << "1x";
    QTest::newRow("play after a pause resumes")
        << QStringList{"play", "pause", "play"} << QStringList{"start", "pause", "pause"} << "pause" << "1x";
    QTest::newRow("play after a frame step")
        << QStringList{"forward", "play"} << QStringList{"prev", "normal"} << "pause" << "1x";
    QTest::newRow("stop leaves play and pause as they were")
        << QStringList{"play", "stop"} << QStringList{"start", "stop"} << "pause" << "1x";
    QTest::newRow("a step after a pause, then play")
        << QStringList{"play", "pause", "forward", "play"} << QStringList{"start", "pause", "prev", "normal"}
        << "pause" << "1x";
    QTest::newRow("synchronous play and stop all")
        << QStringList{"synch", "stopall"} << QStringList{"synch", "stopall"} << "play" << "1x";
}

void tst_RealCtrlBar::playbackButtons()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, expected);
    QFETCH(QString, shown);
    QFETCH(QString, speed);
    m_bar->setPlaybackMode();
    m_bar->showDeviceRecordButtons();
    QStringList sent;
    const QList<QPair<QString, void (RealCtrlBar::*)()>> watched{
        {QStringLiteral("start"), &RealCtrlBar::startPlayback},   {QStringLiteral("stop"), &RealCtrlBar::stopPlayback},
        {QStringLiteral("pause"), &RealCtrlBar::pausePlayback},   {QStringLiteral("normal"), &RealCtrlBar::playbackNormal},
        {QStringLiteral("prev"), &RealCtrlBar::prevPlayback},     {QStringLiteral("synch"), &RealCtrlBar::synchroPlayback},
        {QStringLiteral("stopall"), &RealCtrlBar::stopAllPlayback}};
    for (const auto &w : watched) {
        const QString name = w.first;
        connect(m_bar, w.second, this, [&sent, name] { sent << name; });
    }
    const QMap<QString, QPushButton *> buttons{
        {QStringLiteral("play"), m_bar->playButton()},       {QStringLiteral("pause"), m_bar->pauseButton()},
        {QStringLiteral("stop"), m_bar->stopButton()},       {QStringLiteral("forward"), m_bar->frameForwardButton()},
        {QStringLiteral("synch"), m_bar->synchButton()},     {QStringLiteral("stopall"), m_bar->stopAllButton()}};
    for (const QString &click : clicks) {
        QPushButton *b = buttons.value(click);
        QVERIFY2(b->isVisible(), qPrintable(click));
        b->click();
    }
    QCOMPARE(sent, expected);
    QCOMPARE(m_bar->pauseButton()->isVisible() ? QStringLiteral("pause") : QStringLiteral("play"), shown);
    QCOMPARE(m_bar->speedLabel()->text(), speed);
}

void tst_RealCtrlBar::speedButtonsOnlyWhilePlaying()
{
    m_bar->setPlaybackMode();
    QSignalSpy faster(m_bar, &RealCtrlBar::speedAdd);
    QSignalSpy slower(m_bar, &RealCtrlBar::speedSub);
    m_bar->accelerateButton()->click();
    m_bar->decelerateButton()->click();
    QCOMPARE(faster.count() + slower.count(), 0);
    m_bar->playButton()->click();
    m_bar->accelerateButton()->click();
    m_bar->decelerateButton()->click();
    QCOMPARE(faster.count(), 1);
    QCOMPARE(slower.count(), 1);
    // The page's report of the play state wins over the bar's guess.
    m_bar->setPlaybackState(false, false, false);
    m_bar->markPlayStateReported();
    m_bar->playButton()->click();
    QVERIFY(!m_bar->isPlaying());
}

void tst_RealCtrlBar::rateText_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("text");
    // The module's value against its normal 25, as the speed it plays at.
    const int rates[] = {1, 3, 6, 12, 25, 50, 75, 100, 125, 0, 40};
    const char *texts[] = {"1/25x", "1/8x", "1/4x", "1/2x", "1x", "2x", "3x", "4x", "5x", "1x", "1.6x"};
    for (int i = 0; i < 11; ++i)
        QTest::addRow("%d", rates[i]) << rates[i] << QString::fromLatin1(texts[i]);
}

void tst_RealCtrlBar::rateText()
{
    QFETCH(int, rate);
    QFETCH(QString, text);
    m_bar->onSlotRateChanged(rate);
    QCOMPARE(m_bar->speedLabel()->text(), text);
}

void tst_RealCtrlBar::splitChooserTogglesAndHides()
{
    m_bar->setPlaybackMode();
    WindowSplitWidget *chooser = m_bar->splitChooser();
    QPushButton *open = m_bar->playbackSplitButton();
    open->click();
    QVERIFY(chooser->isVisible());
    const QPoint buttonTop = open->mapToGlobal(QPoint(open->width() / 2, 0));
    QCOMPARE(chooser->geometry().bottom() + 1, buttonTop.y());
    QVERIFY(qAbs(chooser->geometry().center().x() - buttonTop.x()) <= 1);
    open->click();
    QVERIFY(!chooser->isVisible());

    // A count chosen in the chooser is asked for, after the click, and the
    // chooser goes.
    QSignalSpy split(m_bar, &RealCtrlBar::splitScreenSignal);
    open->click();
    chooser->buttons().at(3)->click();
    QCOMPARE(split.count(), 0);
    QTRY_COMPARE(split.count(), 1);
    QCOMPARE(split.first().first().toInt(), 16);
    QVERIFY(!chooser->isVisible());

    // A press on a split button or one that reaches the main window hides it.
    open->click();
    QTest::mousePress(m_bar->splitButtons().first(), Qt::LeftButton);
    QVERIFY(!chooser->isVisible());
    open->click();
    QTest::mousePress(m_main, Qt::LeftButton);
    QVERIFY(!chooser->isVisible());
}

void tst_RealCtrlBar::keysReachingTheBar_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("swallowed");
    QTest::addColumn<int>("requests");
    QTest::newRow("Escape docked") << int(Qt::Key_Escape) << false << false << 0;
    QTest::newRow("Escape in full screen") << int(Qt::Key_Escape) << true << false << 1;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << false << true << 0;
    QTest::newRow("Return") << int(Qt::Key_Return) << false << true << 0;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true << true << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << false << false << 0;
}

void tst_RealCtrlBar::keysReachingTheBar()
{
    QFETCH(int, key);
    QFETCH(bool, fullScreen);
    QFETCH(bool, swallowed);
    QFETCH(int, requests);
    if (fullScreen)
        m_bar->enterFullScreen();
    QSignalSpy request(m_bar, &RealCtrlBar::fullScreenClicked);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(m_main, &press);
    QCOMPARE(m_main->keys.isEmpty(), swallowed);
    QCOMPARE(request.count(), requests);
    if (fullScreen)
        m_bar->exitFullScreen();
}

void tst_RealCtrlBar::fullScreenFloatsOverTheScreenBottom()
{
    QSignalSpy request(m_bar, &RealCtrlBar::fullScreenClicked);
    m_bar->fullScreenButton()->click();
    QCOMPARE(request.count(), 1);
    QCOMPARE(m_bar->fullScreenButton()->toolTip(), QStringLiteral("Quit Fullscreen"));

    const QRect docked = m_bar->geometry();
    m_bar->enterFullScreen();
    QVERIFY(m_bar->isWindow());
    QVERIFY(m_bar->isHidden());
    QVERIFY(m_bar->windowFlags() & Qt::WindowStaysOnTopHint);
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->geometry();
    QCOMPARE(m_bar->geometry(), QRect(area.left() + area.width() / 2 - 400, area.bottom() - 59, 800, 40));
    QCOMPARE(m_bar->fullScreenButton()->size(), QSize(20, 16));

    m_bar->exitFullScreen();
    QVERIFY(!m_bar->isWindow());
    QVERIFY(!m_bar->isHidden());
    QCOMPARE(m_bar->geometry(), docked);
    QCOMPARE(m_bar->fullScreenButton()->size(), QSize(17, 17));
    QCOMPARE(m_bar->fullScreenButton()->toolTip(), QStringLiteral("Fullscreen"));
}

void tst_RealCtrlBar::playbackLayout()
{
    m_bar->setPlaybackMode();
    for (QWidget *w : std::initializer_list<QWidget *>{m_bar->workspaceBox(), m_bar->scaleBox(), m_bar->saveViewButton(),
                                                      m_bar->pollingButton(), m_bar->splitPanel(),
                                                      m_bar->customSplitButton(), m_bar->pauseButton(),
                                                      m_bar->frameBackButton()})
        QVERIFY(w->isHidden());
    for (QPushButton *b : m_bar->splitButtons())
        QVERIFY(b->isHidden());
    QVERIFY(!m_bar->playButton()->isHidden());
    QVERIFY(!m_bar->stopAllButton()->isHidden());
    m_bar->showDeviceRecordButtons();
    QCOMPARE(m_bar->playbackPanel()->width(), 209);
    QVERIFY(!m_bar->synchButton()->isHidden());
    m_bar->showLocalFileButtons();
    QCOMPARE(m_bar->playbackPanel()->width(), 154);
    QVERIFY(m_bar->synchButton()->isHidden());
    QCOMPARE(m_bar->speedPanel()->x(), m_bar->playbackPanel()->x() + 154 + 12);
    QCOMPARE(m_bar->speedPanel()->width(), 112);

    m_bar->setPlaybackCtrlHidden(1);
    QVERIFY(m_bar->stopButton()->isHidden());
    QVERIFY(m_bar->speedPanel()->isHidden());
    // While hidden the play state changes no button.
    m_bar->setPlaybackState(true, false, false);
    QVERIFY(m_bar->pauseButton()->isHidden());
    m_bar->setPlaybackCtrlHidden(0);
    QVERIFY(!m_bar->stopButton()->isHidden());

    // Floating in full screen the bar keeps six split buttons.
    m_bar->enterFullScreen();
    m_bar->show();
    int shown = 0;
    for (QPushButton *b : m_bar->splitButtons())
        shown += b->isHidden() ? 0 : 1;
    QCOMPARE(shown, 6);
    QCOMPARE(m_bar->splitPanel()->width(), 168);
    QVERIFY(m_bar->playbackSplitButton()->isHidden());
    m_bar->exitFullScreen();
    QVERIFY(!m_bar->playbackSplitButton()->isHidden());
}

TAVREX_TEST_MAIN(tst_RealCtrlBar)
#include "tst_realctrlbar.moc"
