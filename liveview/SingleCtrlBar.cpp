/*
 * Runs a strip of seven picture buttons for one window, whose number goes out with each request. A
 * click on a toggle inverts its flag and emits it but leaves the picture alone; the matching
 * setter writes flag and picture together and emits nothing, so a receiver can confirm or take
 * back a click without causing a loop. Capture has no flag. Instant replay is also rate-limited by
 * a timer, and the strip hides itself when the pointer leaves it.
 */
#include "SingleCtrlBar.h"

#include "LiveViewLog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The style sheet of a button showing picture with hover (and, unless
// hoverOnly, pressed) showing hoverPicture.
QString pictureSheet(const QString &picture, const QString &hoverPicture, bool hoverOnly = false,
                     bool centred = false)
{
    const QString placing =
        centred ? QStringLiteral("background-position:center;background-repeat:no-repeat;") : QString();
    // %4 completes a selector list: "hover,QPushButton:pressed" yields
    // "QPushButton:hover,QPushButton:pressed", so the prefix must be repeated inside the argument.
    // The four-argument arg() replaces all markers in one pass.
    return QStringLiteral("QPushButton{ border-style:hidden;background:transparent;"
                          "background-image:url(:/singleCtrlBar/%1);%3 }"
                          "QPushButton:%4{ background-image:url(:/singleCtrlBar/%2); }"
                          "QToolTip{ color:black; }")
        .arg(picture, hoverPicture, placing,
             hoverOnly ? QStringLiteral("hover") : QStringLiteral("hover,QPushButton:pressed"));
}

// The off and on pictures of a toggle button, each with its hover picture.
struct Pictures
{
    const char *off;
    const char *offHover;
    const char *on;
    const char *onHover;
};

// Names are relative to :/singleCtrlBar/, the prefix pictureSheet adds.
constexpr Pictures kPtz{"cloud", "cloud_select", "cloud_on", "cloud_on_select"};
constexpr Pictures kRecord{"record", "record_select", "record_on", "record_on_select"};
constexpr Pictures kReplay{"playback", "playback_select", "playback_on", "playback_on_select"};
constexpr Pictures kZoom{"zoom", "zoom-select", "zoom-on", "zoom-on-select"};
constexpr Pictures kTalk{"talkback", "talkback_select", "talkback_on", "talkback_on_select"};

// For example, kRecord with on set gives "record_on", and "record_on_select" under the pointer.
QString sheet(const Pictures &p, bool on)
{
    return pictureSheet(QLatin1String(on ? p.on : p.off), QLatin1String(on ? p.onHover : p.offHover));
}

// Unlike the other buttons, sound does not change its picture for the pressed state, and its
// picture is centred without repeating.
QString soundSheet(bool on)
{
    return on ? pictureSheet(QStringLiteral("voice_on"), QStringLiteral("voice_on_hover"), true, true)
              : pictureSheet(QStringLiteral("volume_off1"), QStringLiteral("volume_off_hover1"), true, true);
}

} // namespace

SingleCtrlBar::SingleCtrlBar(QWidget *parent)
    : QWidget(parent)
    , m_lockoutTimer(new QTimer)
{
    connect(m_lockoutTimer, &QTimer::timeout, this, &SingleCtrlBar::timerSlot);
    setAttribute(Qt::WA_TranslucentBackground);

    m_ptzBtn = makeButton(tr("PTZ"));
    m_recordBtn = makeButton(tr("Record"));
    m_captureBtn = makeButton(tr("Capture"));
    m_replayBtn = makeButton(tr("Instant replay"));
    m_zoomBtn = makeButton(tr("RectZoom"));
    m_talkBtn = makeButton(tr("Talk"));
    m_soundBtn = makeButton(tr("Sound"));
    m_ptzBtn->setStyleSheet(sheet(kPtz, false));
    m_recordBtn->setStyleSheet(sheet(kRecord, false));
    m_captureBtn->setStyleSheet(pictureSheet(QStringLiteral("screenshort"), QStringLiteral("screenshort-select")));
    m_replayBtn->setStyleSheet(sheet(kReplay, false));
    m_zoomBtn->setStyleSheet(sheet(kZoom, false));
    m_talkBtn->setStyleSheet(sheet(kTalk, false));
    m_soundBtn->setStyleSheet(soundSheet(false));

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(5);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first and takes the spare width, which pushes the buttons to the right.
    // They need 7 * 22 + 6 * 5 = 184 pixels, plus the right margin of 10 set below.
    m_buttonRow->addStretch();
    for (QPushButton *b : {m_ptzBtn, m_recordBtn, m_captureBtn, m_replayBtn, m_zoomBtn, m_talkBtn, m_soundBtn})
        m_buttonRow->addWidget(b);
    m_barLayout = new QVBoxLayout(this);
    m_barLayout->setContentsMargins(0, 0, 10, 0);
    m_barLayout->addLayout(m_buttonRow);

    connect(m_ptzBtn, &QPushButton::clicked, this, &SingleCtrlBar::slotPtz);
    connect(m_recordBtn, &QPushButton::clicked, this, &SingleCtrlBar::record);
    connect(m_captureBtn, &QPushButton::clicked, this, &SingleCtrlBar::screenShortSlot);
    connect(m_replayBtn, &QPushButton::clicked, this, &SingleCtrlBar::playBack);
    connect(m_zoomBtn, &QPushButton::clicked, this, &SingleCtrlBar::videoLocalAmplify);
    connect(m_talkBtn, &QPushButton::clicked, this, &SingleCtrlBar::talkBack);
    connect(m_soundBtn, &QPushButton::clicked, this, &SingleCtrlBar::volumeCtrl);
}

SingleCtrlBar::~SingleCtrlBar()
{
    // The timer was created without a parent, so nothing else deletes it.
    delete m_lockoutTimer;
}

QPushButton *SingleCtrlBar::makeButton(const QString &toolTip)
{
    auto *button = new QPushButton(this);
    button->setToolTip(toolTip);
    button->setFixedSize(22, 22);
    return button;
}

void SingleCtrlBar::makeNative()
{
    // Above the native video surface.
    for (QPushButton *b : {m_ptzBtn, m_recordBtn, m_captureBtn, m_replayBtn, m_zoomBtn, m_talkBtn, m_soundBtn})
        b->setAttribute(Qt::WA_NativeWindow);
}

void SingleCtrlBar::setPtzOn(bool on)
{
    m_ptzOn = on;
    m_ptzBtn->setStyleSheet(sheet(kPtz, on));
}

void SingleCtrlBar::setRecordOn(bool on)
{
    m_recordOn = on;
    m_recordBtn->setStyleSheet(sheet(kRecord, on));
}

void SingleCtrlBar::setReplayOn(bool on)
{
    m_replayOn = on;
    m_replayBtn->setStyleSheet(sheet(kReplay, on));
}

void SingleCtrlBar::setZoomOn(bool on)
{
    m_zoomOn = on;
    m_zoomBtn->setStyleSheet(sheet(kZoom, on));
}

void SingleCtrlBar::setTalkOn(bool on)
{
    m_talkOn = on;
    m_talkBtn->setStyleSheet(sheet(kTalk, on));
}

void SingleCtrlBar::setSoundOn(bool on)
{
    // Skips setting the style sheet again when nothing changes. This relies on m_soundOn being
    // written only here and on the constructor starting with the off picture.
    if (on == m_soundOn)
        return;
    m_soundOn = on;
    m_soundBtn->setStyleSheet(soundSheet(on));
}

void SingleCtrlBar::setPlaybackLayout(bool playback)
{
    for (QPushButton *b : {m_ptzBtn, m_recordBtn, m_soundBtn, m_talkBtn})
        b->setVisible(!playback);
    if (playback) {
        for (QPushButton *b : {m_captureBtn, m_replayBtn, m_zoomBtn})
            b->setVisible(true);
    }
}

// Emits nothing, so no operation is stopped from here. The window number and a running replay
// lockout are kept.
void SingleCtrlBar::resetButtons()
{
    setPtzOn(false);
    setRecordOn(false);
    setReplayOn(false);
    setZoomOn(false);
    setTalkOn(false);
    m_volumeHover = false;
    setSoundOn(false);
}

void SingleCtrlBar::slotPtz()
{
    // The flag flips before the emit, so a receiver that calls setPtzOn during the signal has the
    // last word. The other toggles keep the same order.
    m_ptzOn = !m_ptzOn;
    emit cloudTerraceSignal(m_ptzOn, m_wndIndex);
}

void SingleCtrlBar::record()
{
    qCDebug(lcLiveView) << "-------------send record signal" << m_wndIndex;
    m_recordOn = !m_recordOn;
    emit recordSignal(m_recordOn, m_wndIndex);
}

void SingleCtrlBar::screenShortSlot()
{
    emit screenShort(m_wndIndex);
}

void SingleCtrlBar::playBack()
{
    // At most one replay request per second leaves the bar: the lockout runs
    // from the emitting click until its tenth tick, its first 100 ms included.
    const bool idle = !m_lockoutTimer->isActive();
    if (idle)
        m_lockoutTimer->start(kLockoutTickMs);
    // The flag flips on each click, and the lockout holds back only the signal. Clicks at 0, 300
    // and 1100 ms give on (sent), off (not sent) and on (sent). idle was read before the timer
    // started, otherwise the first click would lock itself out.
    m_replayOn = !m_replayOn;
    if (idle)
        emit playbackSignal(m_replayOn, m_wndIndex);
}

void SingleCtrlBar::videoLocalAmplify()
{
    m_zoomOn = !m_zoomOn;
    emit magnifySignal(m_zoomOn, m_wndIndex);
}

void SingleCtrlBar::talkBack()
{
    m_talkOn = !m_talkOn;
    emit talkBackSignal(m_talkOn, m_wndIndex);
}

void SingleCtrlBar::volumeCtrl()
{
    // The sound button asks for the volume control and not for mute, so it flips m_volumeHover and
    // leaves m_soundOn alone.
    m_volumeHover = !m_volumeHover;
    emit volumeCtrlSignal(m_volumeHover, m_wndIndex);
}

void SingleCtrlBar::timerSlot()
{
    ++m_lockoutTicks;
    // True at the tenth tick, 10 * 100 ms after the click. Resetting the count gives the next
    // lockout its full length.
    if (m_lockoutTicks > kLockoutTicks - 1) {
        m_lockoutTimer->stop();
        m_lockoutTicks = 0;
    }
}

void SingleCtrlBar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Cleared without a signal, so the next click on the sound button asks to open again.
    m_volumeHover = false;
    hide();
}

void SingleCtrlBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour has alpha 0, so with the painter's default blending the fill changes no pixel and
    // the strip stays see-through.
    painter.fillRect(rect(), QColor(0, 0, 255, 0));
}
