/*
 * Builds the button bar under a video grid, which serves as a live bar or, after setPlaybackMode,
 * as a playback bar. Buttons carry out no video work: their slots update the bar's flags and looks
 * and emit a signal for the page, which reports back through setters such as setPollingStatus,
 * setPlaybackState and onSlotRateChanged. layOut places the children by hand from the width and
 * the flags for full screen, playback and local files, so code that changes one of these calls it
 * afterwards. In full screen the bar becomes a floating window of its own, and its docked geometry
 * is kept for the way back.
 */
#include "RealCtrlBar.h"

#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "PlayRate.h"
#include "ScreenUnderCursor.h"
#include "TextWidth.h"
#include "Theme.h"
#include "WindowSplitWidget.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// The order is binding: the button at position i, its slot in splitSlots and the test in layOut()
// all go by the index into this table.
const int kSplitCounts[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
// The split buttons a full-screen playback bar keeps.
const int kPlaybackSplitCounts[] = {1, 4, 9, 16, 25, 36};
// A split button is 24 wide, so this leaves a gap of 3. Nine buttons and the custom one, starting
// 12 pixels in, end at 279 of the panel's 288.
constexpr int kButtonStep = 27;
constexpr int kSplitPanelWidth = 288;
constexpr int kPlaybackSplitPanelWidth = 168;
constexpr int kFloatingWidth = 800;
// Name of the dynamic property in which a playback button keeps its picture name until
// setPlaybackMode() reads it.
const char kPictureStem[] = "pictureStem";

const char kPanelSheet[] = "QLabel{background-color:#323232;border-radius:15px;}";
const char kComboSheet[] =
    "QComboBox{font-family:\"微软雅黑\";font-size:12px;color:#b5b5b6;background:#323232;"
    "border:none;border-radius:11px;padding-left:10px;}"
    "QComboBox::drop-down{border:none;width:20px;}"
    "QComboBox::down-arrow{image:url(:/realCtrlBar/down_arrow1);}"
    "QComboBox::down-arrow:hover{image:url(:/realCtrlBar/down_arrow_hover1);}"
    "QComboBox QAbstractItemView{color:#b5b5b6;background:#323232;selection-background-color:#454545;selection-color:#ffffff;}";

QString realBar(const QString &name)
{
    return QStringLiteral(":/realCtrlBar/") + name;
}

QString playBar(const QString &name)
{
    return QStringLiteral(":/playCtrlBar/") + name;
}


} // namespace

RealCtrlBar::RealCtrlBar(QWidget *parent)
    : QWidget(parent)
{
    // Without this the palette's window colour set below would not be painted for a child widget.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(87, 87, 87));
    setPalette(background);
    setMouseTracking(true);

    m_splitPanel = new QLabel(this);
    m_splitPanel->setFixedSize(kSplitPanelWidth, 30);
    m_splitPanel->setStyleSheet(QStringLiteral("background-color:#323232;border-radius:15px"));
    for (int count : kSplitCounts) {
        const QString stem = QStringLiteral("spt%1").arg(count);
        m_splitButtons.append(pictureButton(tr("%1cut").arg(count), realBar(stem + QStringLiteral("-normal")),
                                            realBar(stem + QStringLiteral("-hover")),
                                            realBar(stem + QStringLiteral("-hover")), QSize(24, 19)));
    }
    m_customBtn = pictureButton(tr("Custom cut"), realBar(QStringLiteral("self-normal")),
                                realBar(QStringLiteral("self-hover")), realBar(QStringLiteral("self-hover")),
                                QSize(24, 19));

    QFont comboFont(QStringLiteral("微软雅黑"));
    comboFont.setPixelSize(12);
    m_workspace = new QComboBox(this);
    m_workspace->addItems({tr("Local"), tr("Video-wall")});
    m_scale = new QComboBox(this);
    m_scale->addItems({tr("Full window"), tr("Original size"), QStringLiteral("16:9"), QStringLiteral("4:3")});
    for (QComboBox *box : {m_workspace, m_scale}) {
        box->setFont(comboFont);
        box->setStyleSheet(QString::fromUtf8(kComboSheet));
    }
    // 90 and 105 wide, wider where their longest entry needs it.
    TextWidth::fixSize(m_workspace, 90, 22);
    TextWidth::fixSize(m_scale, 105, 22);

    m_saveBtn = pictureButton(tr("Save Viewer"), realBar(QStringLiteral("save")), realBar(QStringLiteral("save_hover")),
                              realBar(QStringLiteral("save_press")), QSize(17, 17));
    // Created without pictures; the call after it fills in both pictures and tooltip for the
    // current state.
    m_pollingBtn = pictureButton(QString(), QString(), QString(), QString(), QSize(17, 17));
    showPollingLook(false);
    m_fullBtn = pictureButton(QString(), QString(), QString(), QString(), QSize(17, 17));
    showFullScreenLook(false);

    m_playbackPanel = new QLabel(this);
    m_playbackPanel->setFixedHeight(30);
    m_playbackPanel->setStyleSheet(QString::fromLatin1(kPanelSheet));
    // The playback buttons get their pictures with the playback mode: only
    // the playback page's program carries them.
    auto playButton = [this](const QString &toolTip, const QString &stem, const QSize &size) {
        QPushButton *button = pictureButton(toolTip, QString(), QString(), QString(), size);
        button->setProperty(kPictureStem, stem);
        return button;
    };
    m_stopBtn = playButton(tr("Stop"), QStringLiteral("stop"), QSize(20, 16));
    m_pauseBtn = playButton(tr("Pause Play"), QStringLiteral("pause"), QSize(20, 16));
    m_playBtn = playButton(tr("Play Video"), QStringLiteral("play"), QSize(20, 16));
    m_backBtn = playButton(tr("Back By Frame"), QStringLiteral("back"), QSize(20, 16));
    m_forwardBtn = playButton(tr("Fast Forward"), QStringLiteral("prev"), QSize(20, 16));
    m_synchBtn = playButton(tr("synch play"), QStringLiteral("synch-play"), QSize(20, 16));
    m_speedPanel = new QLabel(this);
    m_speedPanel->setFixedHeight(30);
    m_speedPanel->setStyleSheet(QString::fromLatin1(kPanelSheet));
    m_slowBtn = playButton(tr("Decelerate"), QStringLiteral("speed-sub"), QSize(16, 16));
    m_speedLabel = new QLabel(rateText(0), this);
    m_speedLabel->setFixedSize(32, 16);
    m_speedLabel->setAlignment(Qt::AlignCenter);
    m_speedLabel->setStyleSheet(QStringLiteral("QLabel{border:none;color:#b5b6b8;background:#323232;}"));
    m_fastBtn = playButton(tr("Accelerate"), QStringLiteral("speed-add"), QSize(16, 16));
    m_playbackSplitBtn = playButton(tr("Custom cut"), QStringLiteral("splitwnd"), QSize(20, 16));
    m_stopAllBtn = playButton(tr("Stop All"), QStringLiteral("stopall"), QSize(20, 16));
    // The labels are only backgrounds: the buttons stay above them.
    for (QLabel *panel : {m_splitPanel, m_playbackPanel, m_speedPanel})
        panel->lower();

    // The chooser belongs to the bar's parent, not to the bar, so it is not clipped to the bar's
    // area.
    m_chooser = new WindowSplitWidget(parentWidget());
    m_chooser->hide();

    // The entry of "system/aspect" shows from the start without a change signal.
    int aspect = 0;
    GlobalDataCenter::instance()->getAspect(aspect);
    // This runs before the index signal is connected further down, which is why it stays silent. A
    // stored value outside the list leaves the first entry selected.
    if (aspect >= 0 && aspect < m_scale->count())
        m_scale->setCurrentIndex(aspect);

    // The bar starts as a live bar; setPlaybackMode() brings up the playback controls.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_playbackPanel, m_stopBtn, m_pauseBtn, m_playBtn, m_backBtn, m_forwardBtn, m_synchBtn, m_speedPanel,
             m_slowBtn, m_speedLabel, m_fastBtn, m_playbackSplitBtn, m_stopAllBtn})
        w->hide();

    using Slot = void (RealCtrlBar::*)();
    // Same order as kSplitCounts, with one slot for each entry; a new count needs a line in both.
    const Slot splitSlots[] = {&RealCtrlBar::monitBt1_clicked,  &RealCtrlBar::monitBt4_clicked,
                               &RealCtrlBar::monitBt6_clicked,  &RealCtrlBar::monitBt8_clicked,
                               &RealCtrlBar::monitBt9_clicked,  &RealCtrlBar::monitBt16_clicked,
                               &RealCtrlBar::monitBt25_clicked, &RealCtrlBar::monitBt36_clicked,
                               &RealCtrlBar::monitBt64_clicked};
    for (int i = 0; i < m_splitButtons.size(); ++i) {
        connect(m_splitButtons.at(i), &QPushButton::clicked, this, splitSlots[i]);
        // With the filter, a press on a split button closes an open chooser before the button
        // handles it.
        m_splitButtons.at(i)->installEventFilter(this);
    }
    connect(m_customBtn, &QPushButton::clicked, this, &RealCtrlBar::monitCustomBt_clicked);
    connect(m_fullBtn, &QPushButton::clicked, this, &RealCtrlBar::fullScreenBt_clicked);
    connect(m_saveBtn, &QPushButton::clicked, this, &RealCtrlBar::addNewViewSlot);
    connect(m_pollingBtn, &QPushButton::clicked, this, &RealCtrlBar::pollingBt_Clicked);
    // One slot serves these ten buttons and tells them apart by sender().
    for (QPushButton *b : {m_stopBtn, m_pauseBtn, m_playBtn, m_backBtn, m_forwardBtn, m_synchBtn, m_slowBtn,
                           m_fastBtn, m_playbackSplitBtn, m_stopAllBtn})
        connect(b, &QPushButton::clicked, this, &RealCtrlBar::onBtnPlayback_Clicked);
    connect(m_chooser, &WindowSplitWidget::signalSplitWnd, this, &RealCtrlBar::onSlotSplitScreen);
    connect(m_workspace, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RealCtrlBar::slotSwitch);
    connect(m_scale, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RealCtrlBar::imagScalSetSlot);
    connect(CCommon::instance(), &CCommon::signalExitApp, m_chooser, &QWidget::close);

    // The main window registers itself after its pages are built.
    installMainWindowFilter();
    // The second try runs once the event loop is back in control, and does nothing if the first
    // one already found the window.
    QTimer::singleShot(0, this, &RealCtrlBar::installMainWindowFilter);
    layOut();
}

RealCtrlBar::~RealCtrlBar()
{
    // The bar's own child cleanup does not cover the chooser, which would otherwise outlive the
    // bar for as long as their common parent lives.
    delete m_chooser;
}

void RealCtrlBar::installMainWindowFilter()
{
    QWidget *mainWindow = Theme::instance()->mainWindow();
    // Remembering the window keeps repeated calls from installing the filter again.
    if (!mainWindow || mainWindow == m_filteredMainWindow)
        return;
    mainWindow->installEventFilter(this);
    m_filteredMainWindow = mainWindow;
}

QPushButton *RealCtrlBar::pictureButton(const QString &toolTip, const QString &normal, const QString &hover,
                                        const QString &pressed, const QSize &size)
{
    auto *button = new QPushButton(this);
    button->setToolTip(toolTip);
    button->setFixedSize(size);
    // Clicking a button must not move the keyboard focus to the bar.
    button->setFocusPolicy(Qt::NoFocus);
    setPictures(button, normal, hover, pressed);
    return button;
}

void RealCtrlBar::setPictures(QPushButton *button, const QString &normal, const QString &hover,
                              const QString &pressed)
{
    // An empty name means that the pictures come later, and the button stays unstyled until then.
    if (normal.isEmpty())
        return;
    const QString sheet = QStringLiteral("QPushButton{border:none;background:transparent;"
                                         "background-image:url(%1);}"
                                         "QPushButton:hover{background-image:url(%2);}"
                                         "QPushButton:pressed{background-image:url(%3);}")
                              .arg(normal, hover, pressed);
    // Every device login reports the polling state again: the same sheet
    // set again would polish the button anew each time.
    if (button->styleSheet() != sheet)
        button->setStyleSheet(sheet);
}

// Changes tooltip and pictures only; m_fullScreen is left to the callers.
void RealCtrlBar::showFullScreenLook(bool fullScreen)
{
    const QString stem = fullScreen ? QStringLiteral("min") : QStringLiteral("max");
    m_fullBtn->setToolTip(fullScreen ? tr("Quit Fullscreen") : tr("Fullscreen"));
    setPictures(m_fullBtn, realBar(stem), realBar(stem + QStringLiteral("_hover")),
                realBar(stem + QStringLiteral("_press")));
}

void RealCtrlBar::showPollingLook(bool on)
{
    const QString stem = on ? QStringLiteral("seqstop") : QStringLiteral("seq");
    m_pollingBtn->setToolTip(on ? tr("Stop Polling") : tr("Open Polling"));
    setPictures(m_pollingBtn, realBar(stem), realBar(stem + QStringLiteral("_hover")),
                realBar(stem + QStringLiteral("_press")));
}

// Translates the entry's position in m_scale to the code emitted by changeImgScal, so the order of
// the entries must match. "Full window" gives "01:01" and "Original size" gives "00:00"; an index
// of -1, no selection, gives an empty string.
QString RealCtrlBar::scaleCode(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("01:01");
    case 1:
        return QStringLiteral("00:00");
    case 2:
        return QStringLiteral("16:09");
    case 3:
        return QStringLiteral("04:03");
    default:
        return QString();
    }
}

QString RealCtrlBar::rateText(int rate)
{
    return PlayRate::text(rate);
}

// --- operations of the page -------------------------------------------------------

void RealCtrlBar::setImageScalIndex(int index)
{
    // A new index also runs imagScalSetSlot(), so setting it from code emits changeImgScal just as
    // a choice by the user does.
    m_scale->setCurrentIndex(index);
}

int RealCtrlBar::imageScalIndex() const
{
    return m_scale->currentIndex();
}

void RealCtrlBar::setImageScalEnabled(bool enabled)
{
    m_scale->setEnabled(enabled);
}

bool RealCtrlBar::isImageScalEnabled() const
{
    return m_scale->isEnabled();
}

void RealCtrlBar::removeVideoWallEntry()
{
    // The count test makes a second call harmless, and "Local" at position 0 is never removed.
    if (m_workspace->count() > 1)
        m_workspace->removeItem(1);
}

void RealCtrlBar::enterFullScreen()
{
    m_fullScreen = true;
    m_fullBtn->setFixedSize(20, 16);
    showFullScreenLook(true);
    // Saved before the flags and the geometry change, because exitFullScreen() puts the bar back
    // to exactly this place.
    m_dockedGeometry = geometry();
    // Changing the flags makes the bar a top-level window and hides it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (QScreen *screen = screenUnderCursor()) {
        const QRect area = screen->geometry();
        // On a 1920x1080 screen at the origin, bottom() is 1079, so the top is 1020 and the height
        // 1079 - 20 - 1020 + 1 = 40. The bar spans x 560 to 1359 and leaves 20 pixels free below
        // it.
        const int top = area.bottom() - 59;
        setGeometry(area.left() + area.width() / 2 - kFloatingWidth / 2, top, kFloatingWidth,
                    area.bottom() - 20 - top + 1);
    }
    layOut();
    // The floating bar is left hidden; showing it is up to the caller.
    hide();
}

void RealCtrlBar::exitFullScreen()
{
    m_fullScreen = false;
    m_fullBtn->setFixedSize(17, 17);
    showFullScreenLook(false);
    // These flags turn the bar back into a child of its parent and hide it, so show() is needed at
    // the end. The geometry is set after them because it is relative to the parent again.
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    setGeometry(m_dockedGeometry.toRect());
    layOut();
    show();
}

void RealCtrlBar::hideLiveTools()
{
    m_playbackBar = false;
    for (QWidget *w : std::initializer_list<QWidget *>{m_workspace, m_scale, m_saveBtn, m_pollingBtn, m_fullBtn})
        w->hide();
}

// Turns the bar into a playback bar and puts its state back to stopped. The play button shows
// first; the pause and synch buttons wait for setPlaybackState() and showDeviceRecordButtons().
void RealCtrlBar::setPlaybackMode()
{
    for (QPushButton *b : {m_stopBtn, m_pauseBtn, m_playBtn, m_backBtn, m_forwardBtn, m_synchBtn, m_slowBtn,
                           m_fastBtn, m_playbackSplitBtn, m_stopAllBtn}) {
        const QString stem = b->property(kPictureStem).toString();
        // The hover picture also serves as the pressed one.
        setPictures(b, playBar(stem), playBar(stem + QStringLiteral("_hover")), playBar(stem + QStringLiteral("_hover")));
    }
    m_playbackBar = true;
    m_playing = m_stepping = m_paused = false;
    for (QWidget *w : std::initializer_list<QWidget *>{m_workspace, m_scale, m_saveBtn, m_pollingBtn, m_splitPanel,
                                                       m_customBtn, m_synchBtn, m_pauseBtn})
        w->hide();
    for (QPushButton *b : qAsConst(m_splitButtons))
        b->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{m_playbackPanel, m_stopBtn, m_playBtn, m_forwardBtn,
                                                       m_speedPanel, m_speedLabel, m_slowBtn, m_fastBtn,
                                                       m_playbackSplitBtn, m_stopAllBtn, m_fullBtn})
        w->show();
    m_fullBtn->setFixedSize(17, 17);
    showFullScreenLook(false);
    // Comes last because it reads m_playbackBar and may hide the split controls again.
    layOut();
}

// Takes over the page's view of the playback and swaps play and pause, which share one place in
// the bar, so just one of them is shown.
void RealCtrlBar::setPlaybackState(bool playing, bool paused, bool stepping)
{
    m_playing = playing;
    m_paused = paused;
    m_stepping = stepping;
    // With the controls hidden the flags are still stored, but no button may reappear.
    if (m_playbackCtrlState == 1)
        return;
    m_pauseBtn->setVisible(playing);
    m_playBtn->setVisible(!playing);
}

void RealCtrlBar::markPlayStateReported()
{
    // Tells the play button to keep the reported m_playing instead of assuming true. Stop, pause
    // and a frame step clear it again.
    m_stateReported = true;
}

void RealCtrlBar::setPlaybackCtrlHidden(int state)
{
    // Other values than 0 and 1 are remembered but change nothing on screen; layOut() and
    // setPlaybackState() test for 1.
    m_playbackCtrlState = state;
    if (state != 0 && state != 1)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{m_stopBtn, m_playBtn, m_forwardBtn, m_playbackPanel, m_slowBtn,
                                                       m_fastBtn, m_speedLabel, m_speedPanel})
        w->setVisible(state == 0);
    layOut();
}

void RealCtrlBar::showDeviceRecordButtons()
{
    if (!m_playbackBar)
        return;
    // Besides showing the synch button, this makes layOut() reserve a fourth place in the playback
    // panel; showLocalFileButtons() takes it away again.
    m_localFiles = 0;
    m_synchBtn->show();
    layOut();
}

void RealCtrlBar::showLocalFileButtons()
{
    if (!m_playbackBar)
        return;
    m_localFiles = 1;
    m_synchBtn->hide();
    layOut();
}

// --- the bar's own buttons ----------------------------------------------------------

void RealCtrlBar::monitBt1_clicked() { emit splitScreenSignal(1); }
void RealCtrlBar::monitBt4_clicked() { emit splitScreenSignal(4); }
void RealCtrlBar::monitBt6_clicked() { emit splitScreenSignal(6); }
void RealCtrlBar::monitBt8_clicked() { emit splitScreenSignal(8); }
void RealCtrlBar::monitBt9_clicked() { emit splitScreenSignal(9); }
void RealCtrlBar::monitBt16_clicked() { emit splitScreenSignal(16); }
void RealCtrlBar::monitBt25_clicked() { emit splitScreenSignal(25); }
void RealCtrlBar::monitBt36_clicked() { emit splitScreenSignal(36); }
void RealCtrlBar::monitBt64_clicked() { emit splitScreenSignal(64); }

void RealCtrlBar::monitCustomBt_clicked()
{
    emit signalCustomSplit();
}

void RealCtrlBar::fullScreenBt_clicked()
{
    // The look changes at once, before the page reacts. enterFullScreen() and exitFullScreen() set
    // the flag rather than toggle it, so they agree with this guess.
    m_fullScreen = !m_fullScreen;
    showFullScreenLook(m_fullScreen);
    emit fullScreenClicked();
}

void RealCtrlBar::addNewViewSlot()
{
    emit addView();
}

void RealCtrlBar::pollingBt_Clicked()
{
    m_polling = !m_polling;
    showPollingLook(m_polling);
    // The signal carries the new state, not the one before the click.
    emit pollingClicked(m_polling);
}

void RealCtrlBar::setPollingStatus(bool flag)
{
    // No signal here: the page reports its own state this way, and an echo would start a loop.
    m_polling = flag;
    showPollingLook(flag);
}

void RealCtrlBar::onSlotRateChanged(int rate)
{
    m_speedLabel->setText(rateText(rate));
}

void RealCtrlBar::onBtnPlayback_Clicked()
{
    // A direct call has no sender, matches no button and does nothing.
    QObject *from = sender();
    if (from == m_stopBtn) {
        m_playing = m_stepping = m_paused = false;
        m_stateReported = false;
        m_speedLabel->setText(rateText(0));
        emit stopPlayback();
    } else if (from == m_playBtn) {
        // A play after a step or a pause resumes; the page's own report of the
        // play state wins over the bar's guess.
        const bool afterStep = m_stepping;
        // Both flags are read before they are cleared below, since they decide which signal is
        // sent.
        const bool afterPause = m_paused;
        if (!m_stateReported)
            m_playing = true;
        m_stepping = m_paused = false;
        setPlaybackState(m_playing, m_paused, m_stepping);
        // A step goes before a pause. Resuming from a pause emits pausePlayback, the same signal
        // the pause button sends, so its receiver has to treat it as a toggle.
        if (afterStep)
            emit playbackNormal();
        else if (afterPause)
            emit pausePlayback();
        else
            emit startPlayback();
    } else if (from == m_pauseBtn) {
        m_playing = m_stepping = false;
        m_paused = true;
        m_stateReported = false;
        setPlaybackState(m_playing, m_paused, m_stepping);
        emit pausePlayback();
    } else if (from == m_forwardBtn || from == m_backBtn) {
        m_playing = m_paused = false;
        m_stepping = true;
        m_stateReported = false;
        // Stepping leaves any changed speed, so the label goes back to the text for rate 0.
        m_speedLabel->setText(rateText(0));
        setPlaybackState(m_playing, m_paused, m_stepping);
        if (from == m_forwardBtn)
            emit prevPlayback();
        else
            emit backPlayback();
    } else if (from == m_synchBtn) {
        m_playing = true;
        emit synchroPlayback();
    } else if (from == m_fastBtn || from == m_slowBtn) {
        // Speed changes count only while playing; after a stop, a pause or a step the click is
        // dropped. The label is not touched here but follows onSlotRateChanged().
        if (!m_playing)
            return;
        m_stepping = false;
        if (from == m_fastBtn)
            emit speedAdd();
        else
            emit speedSub();
    } else if (from == m_playbackSplitBtn) {
        // Placed again right before it is shown, since the bar may have moved on the screen
        // without a new layout.
        placeChooser();
        m_chooser->setVisible(!m_chooser->isVisible());
        m_chooser->raise();
        m_chooser->activateWindow();
    } else if (from == m_stopAllBtn) {
        emit stopAllPlayback();
    }
}

void RealCtrlBar::setSelectWnd(int)
{
    if (m_chooser)
        m_chooser->hide();
}

void RealCtrlBar::imagScalSetSlot(int index)
{
    emit changeImgScal(scaleCode(index));
}

void RealCtrlBar::onSlotSplitScreen(int num)
{
    // A number picked in the chooser leaves by the same signal as the fixed split buttons.
    emit splitScreenSignal(num);
    m_chooser->hide();
}

void RealCtrlBar::slotSwitch(int index)
{
    // Resetting the box below changes the index and calls this slot again with 0; that inner call
    // ends here.
    if (index != 1)
        return;
    // The box is a trigger: it always rests on "Local".
    m_workspace->setCurrentIndex(0);
    emit signalAreaSwitch(1);
}

// --- events and layout -----------------------------------------------------------

bool RealCtrlBar::eventFilter(QObject *watched, QEvent *event)
{
    // Sees the events of the main window and of the split buttons. A mouse press closes the
    // chooser but goes on to its target.
    if (event->type() == QEvent::MouseButtonPress) {
        if (m_chooser && m_chooser->isVisible())
            m_chooser->hide();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Escape only asks the page to leave full screen; m_fullScreen stays set until
        // exitFullScreen() runs.
        if (key == Qt::Key_Escape && m_fullScreen)
            emit fullScreenClicked();
        // These keys are swallowed, so they neither move the focus nor trigger a focused control
        // in the filtered widgets.
        if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RealCtrlBar::mouseReleaseEvent(QMouseEvent *)
{
    if (m_chooser && m_chooser->isVisible())
        m_chooser->hide();
}

// The empty handler accepts the move, whereas the base class would ignore it and let it travel on
// to the parent.
void RealCtrlBar::mouseMoveEvent(QMouseEvent *)
{
}

void RealCtrlBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Places the children from right to left, each measured from the one before, so the order of the
// moves matters. At a width of 1000 the full-screen button is at 970, polling at 935, save at 900
// and a 105 wide scale box at 785. Hidden buttons are moved as well, so they are in place when
// shown.
void RealCtrlBar::layOut()
{
    const int W = width();
    m_fullBtn->move(W - 30, 10);
    m_pollingBtn->move(m_fullBtn->x() - 35, 10);
    m_saveBtn->move(m_pollingBtn->x() - 35, 10);
    m_scale->move(m_saveBtn->x() - 10 - m_scale->width(), 10);
    m_workspace->move(100, 8);

    // The floating playback bar offers a short row of split buttons in place of the button that
    // opens the chooser.
    const bool floatingPlayback = m_fullScreen && m_playbackBar;
    if (floatingPlayback) {
        m_splitPanel->setFixedWidth(kPlaybackSplitPanelWidth);
        // At a floating width of 800 the full-screen button is at 770, so the panel starts at 770
        // - 10 - 168 = 592.
        m_splitPanel->move(m_fullBtn->x() - 10 - kPlaybackSplitPanelWidth, 5);
        m_splitPanel->show();
        int x = m_splitPanel->x() + 9;
        for (int i = 0; i < m_splitButtons.size(); ++i) {
            QPushButton *b = m_splitButtons.at(i);
            const bool kept = std::find(std::begin(kPlaybackSplitCounts), std::end(kPlaybackSplitCounts),
                                        kSplitCounts[i])
                              != std::end(kPlaybackSplitCounts);
            b->setVisible(kept);
            // The position advances only for buttons that stay, so those left out (6, 8 and 64)
            // leave no gaps: 1 is at 601, 4 at 628, 9 at 655.
            if (kept) {
                b->move(x, m_splitPanel->y() + 5);
                x += kButtonStep;
            }
        }
        m_customBtn->hide();
        m_playbackSplitBtn->hide();
        m_speedPanel->setVisible(m_playbackCtrlState != 1);
    } else {
        m_splitPanel->setFixedWidth(kSplitPanelWidth);
        m_splitPanel->move((W - kSplitPanelWidth) / 2, 5);
        int x = m_splitPanel->x() + 12;
        for (QPushButton *b : qAsConst(m_splitButtons)) {
            b->move(x, m_splitPanel->y() + 5);
            x += kButtonStep;
        }
        m_customBtn->move(x, m_splitPanel->y() + 5);
        // Undoes what the floating branch may have shown. A live bar skips this block, so the
        // visibility of its split buttons is left alone.
        if (m_playbackBar) {
            m_splitPanel->hide();
            for (QPushButton *b : qAsConst(m_splitButtons))
                b->hide();
            m_customBtn->hide();
            m_playbackSplitBtn->show();
            m_speedPanel->setVisible(m_playbackCtrlState != 1);
        }
    }

    const int buttonWidth = m_stopBtn->width();
    // Margins of 12 at both ends and gaps of 35 between the buttons: three 20 wide buttons need 24
    // + 60 + 70 = 154, four need 24 + 80 + 105 = 209.
    const int panelWidth = m_localFiles == 1 ? 3 * buttonWidth + 94 : 4 * buttonWidth + 129;
    m_playbackPanel->setFixedWidth(panelWidth);
    // In full screen the panel ends at the middle of the bar, which leaves the right half to the
    // speed and split panels; docked, it is centred.
    m_playbackPanel->move(m_fullScreen ? W / 2 - panelWidth : (W - panelWidth) / 2, 5);
    const int rowY = m_playbackPanel->y() + 7;
    m_stopBtn->move(m_playbackPanel->x() + 12, rowY);
    const int playX = m_stopBtn->x() + m_stopBtn->width() + 35;
    m_pauseBtn->move(playX, rowY);
    m_playBtn->move(playX, rowY);
    const int stepX = playX + m_playBtn->width() + 35;
    // Back and forward share one place; setPlaybackMode() shows only the forward button.
    m_backBtn->move(stepX, rowY);
    m_forwardBtn->move(stepX, rowY);
    m_synchBtn->move(stepX + m_forwardBtn->width() + 35, rowY);

    // The 48 are four spaces of 12 around and between the three items, so a 32 wide label and two
    // 16 wide buttons give 112.
    m_speedPanel->setFixedWidth(m_speedLabel->width() + 2 * m_slowBtn->width() + 48);
    m_speedPanel->move(m_playbackPanel->x() + panelWidth + 12, 5);
    m_slowBtn->move(m_speedPanel->x() + 12, 12);
    m_speedLabel->move(m_slowBtn->x() + m_slowBtn->width() + 12, 12);
    m_fastBtn->move(m_speedLabel->x() + m_speedLabel->width() + 12, 12);

    // Takes the place of the polling button, which setPlaybackMode() hides.
    m_playbackSplitBtn->move(m_fullBtn->x() - 35, 10);
    // The chooser button is hidden in a floating playback bar, so the stop-all button goes
    // directly beside the split panel instead.
    if (m_fullScreen)
        m_stopAllBtn->move(m_splitPanel->x() - m_stopAllBtn->width(), 10);
    else
        m_stopAllBtn->move(m_playbackSplitBtn->x() - 35, 10);
    // Needs the final position of m_playbackSplitBtn, so it has to follow the moves above.
    placeChooser();
}

void RealCtrlBar::placeChooser()
{
    if (!m_chooser)
        return;
    const QRect button = m_playbackSplitBtn->geometry();
    // Centres the chooser over the button: for a 20 wide button at 735 and a chooser 200 wide, x
    // is 735 + 10 - 100 = 645. Its lower edge meets the button's upper edge.
    const int x = button.x() + button.width() - button.width() / 2 - m_chooser->width() / 2;
    const int y = button.y() - m_chooser->height();
    // The chooser is moved in screen coordinates, so the point is converted from the bar's own.
    m_chooser->move(mapToGlobal(QPoint(x, y)));
}
