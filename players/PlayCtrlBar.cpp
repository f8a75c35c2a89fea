/*
 * Builds the bar's panels, turns clicks into signals and shows the state that the owner hands
 * back. Seven buttons share one slot, which tells them apart by sender(), emits the matching
 * signal and, except for the speed buttons, switches the play/pause stack itself. Sound runs
 * through the slider: its valueChanged signal picks the sound picture and, unless m_emitVolume is
 * off, goes on to the owner as volumeChanged. The slider is a child of the bar's parent, so its
 * position is set by hand just before it is shown.
 */
#include "PlayCtrlBar.h"

#include "PlayRate.h"
#include "PushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>

namespace {

constexpr int kPanelHeight = 30;
constexpr int kVolumeStep = 5;
const QString kSoundClosed = QStringLiteral(":/playCtrlBar/sound-close");
const QString kSoundOpen = QStringLiteral(":/playCtrlBar/volume");

} // namespace

PlayCtrlBar::PlayCtrlBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);

    m_panel1 = panel(120, 20, this);
    m_stop = button(QStringLiteral(":/playCtrlBar/stop"), tr("stop"), m_panel1);
    m_playPause = new QStackedWidget(m_panel1);
    m_playPause->setFixedSize(20, 16);
    m_play = button(QStringLiteral(":/playCtrlBar/play"), tr("play"), m_playPause);
    m_pause = button(QStringLiteral(":/playCtrlBar/pause"), tr("pause"), m_playPause);
    // The order of these two calls fixes the stack's indexes: 0 is play and 1 is pause.
    // showsPause, setPlayState and the click slot all use the bare numbers.
    m_playPause->addWidget(m_play);
    m_playPause->addWidget(m_pause);
    m_playPause->setCurrentIndex(0);
    m_prev = button(QStringLiteral(":/playCtrlBar/prev"), tr("stepnext"), m_panel1);
    for (QWidget *w : {static_cast<QWidget *>(m_stop), static_cast<QWidget *>(m_playPause),
                       static_cast<QWidget *>(m_prev)})
        m_panel1->layout()->addWidget(w);
    // Only an owner that calls its slot steps backwards.
    m_back = button(QStringLiteral(":/playCtrlBar/back"), QString(), this);
    m_back->hide();

    m_panel2 = panel(90, 0, this);
    m_speedSub = button(QStringLiteral(":/playCtrlBar/speed-sub"), tr("speedsub"), m_panel2);
    m_speedLabel = new QLabel(speedLabelText(0), m_panel2);
    m_speedLabel->setAlignment(Qt::AlignCenter);
    m_speedLabel->setStyleSheet(QStringLiteral("QLabel{ color:#ffffff; }"));
    m_speedAdd = button(QStringLiteral(":/playCtrlBar/speed-add"), tr("speedadd"), m_panel2);
    m_panel2->layout()->addWidget(m_speedSub);
    m_panel2->layout()->addWidget(m_speedLabel);
    m_panel2->layout()->addWidget(m_speedAdd);

    m_panel3 = panel(70, 5, this);
    m_volume = button(kSoundClosed, tr("sound"), m_panel3);
    m_saveAs = button(QStringLiteral(":/playCtrlBar/saveas"), tr("save"), m_panel3);
    m_panel3->layout()->addWidget(m_volume);
    m_panel3->layout()->addWidget(m_saveAs);

    // The slider stands over the video area, so it belongs to the bar's parent.
    m_volumeSlider = new QSlider(Qt::Vertical, parent ? parent : this);
    m_volumeSlider->setFixedSize(20, 80);
    m_volumeSlider->setRange(0, 100);
    m_volumeSlider->setValue(0);
    m_volumeSlider->setStyleSheet(QStringLiteral("QSlider{ background:#606060; }"));
    // The video area below is a native window, and a widget without a native window of its own
    // would be covered by it.
    m_volumeSlider->setAttribute(Qt::WA_NativeWindow);
    m_volumeSlider->hide();

    // Volume and save-as stay out of this list because they have connections of their own; adding
    // them here would only send their clicks into a slot with no branch for them.
    for (PushButton *b : {m_stop, m_play, m_pause, m_prev, m_back, m_speedSub, m_speedAdd})
        connect(b, &QPushButton::clicked, this, &PlayCtrlBar::onSlotClickedButton);
    connect(m_volume, &QPushButton::clicked, this, &PlayCtrlBar::onSlotShowVolumeSlider);
    connect(m_saveAs, &QPushButton::clicked, this, &PlayCtrlBar::onSignalSaveAs);
    connect(m_volumeSlider, &QSlider::valueChanged, this, &PlayCtrlBar::onSlotVolumeChanged);
}

PushButton *PlayCtrlBar::button(const QString &picture, const QString &tip, QWidget *parent)
{
    auto *b = new PushButton(parent);
    b->setPicName(picture);
    b->setMaskEnabled(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// A label serves as a rounded container. Callers add their widgets through its layout, where the
// 10 px margins leave 100 px of a 120 px panel for the buttons.
QLabel *PlayCtrlBar::panel(int width, int spacing, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral(
        "QLabel{ background:transparent;background-color:#323232;border-radius:15px; }"));
    label->setFixedSize(width, kPanelHeight);
    auto *layout = new QHBoxLayout(label);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(spacing);
    return label;
}

void PlayCtrlBar::setBarMode(int mode)
{
    m_mode = mode;
    if (mode == 1) {
        m_panel2->hide();
        m_panel3->hide();
    }
}

bool PlayCtrlBar::showsPause() const
{
    return m_playPause->currentIndex() == 1;
}

void PlayCtrlBar::setPlayState(bool playing)
{
    // Playing changes only the button: the speed label and the sound keep what the owner last set.
    // The resets below belong to the stopped state.
    if (playing) {
        m_playPause->setCurrentIndex(1);
        return;
    }
    m_speedLabel->setText(speedLabelText(0));
    m_volume->setPicName(kSoundClosed);
    resetSlider();
    update();
    m_volumeSlider->hide();
    m_playPause->setCurrentIndex(0);
}

QString PlayCtrlBar::speedLabelText(int speedValue)
{
    return PlayRate::text(speedValue);
}

// Called directly instead of through a signal, sender() is null, no branch matches and nothing
// happens.
void PlayCtrlBar::onSlotClickedButton()
{
    QObject *from = sender();
    if (from == m_stop) {
        emit onSignalStop();
        m_speedLabel->setText(speedLabelText(0));
        m_playPause->setCurrentIndex(0);
    } else if (from == m_play) {
        emit onSignalStart();
        m_playPause->setCurrentIndex(1);
    } else if (from == m_pause) {
        emit onSignalPause();
        m_playPause->setCurrentIndex(0);
    } else if (from == m_prev) {
        // A frame step leaves the picture standing still, so the play button is the one to offer
        // next.
        emit onSignalPrev();
        m_playPause->setCurrentIndex(0);
    } else if (from == m_back) {
        emit onSignalBack();
        m_playPause->setCurrentIndex(0);
    } else if (from == m_speedSub) {
        // The speed label is not touched here: the new speed comes back from the owner through
        // onSlotSpeedValue.
        emit onSignalSpeedSub();
    } else if (from == m_speedAdd) {
        emit onSignalSpeedAdd();
    }
}

// Muting also puts the slider to 0, without a report to the owner. Unmuting changes the picture
// only and leaves the slider where it is.
void PlayCtrlBar::setSoundMuteFlag(bool isMute)
{
    if (isMute) {
        m_volume->setPicName(kSoundClosed);
        resetSlider();
    } else {
        m_volume->setPicName(kSoundOpen);
    }
    update();
}

// A slider the bar sets back itself reports no volume to the owner.
void PlayCtrlBar::resetSlider()
{
    // The old value is restored rather than true, so a reset made while reports are already off
    // does not switch them on again.
    const bool emitVolume = m_emitVolume;
    m_emitVolume = false;
    m_volumeSlider->setValue(0);
    m_emitVolume = emitVolume;
}

void PlayCtrlBar::setSoundMuteFlag()
{
    setSoundMuteFlag(false);
}

void PlayCtrlBar::onSlotShowVolumeSlider()
{
    const QWidget *top = window();
    // The slider's foot stands one bar height above the window's lower edge: in a window 480 high
    // its top is at 480 - 80 - 45 = 355.
    m_volumeSlider->move(m_panel3->x() + 10, top->height() - m_volumeSlider->height() - height());
    m_volumeSlider->setVisible(!m_volumeSlider->isVisible());
    m_volumeSlider->raise();
}

void PlayCtrlBar::onSlotVolumeChanged(int value)
{
    if (value > 0) {
        m_volume->setPicName(kSoundOpen);
    } else {
        m_volume->setPicName(kSoundClosed);
        // When the slider itself sent the 0 this does nothing, because setValue ignores an equal
        // value, so the slot does not call itself again. It matters for a direct call with 0 or
        // less.
        m_volumeSlider->setValue(0);
    }
    update();
    if (m_emitVolume)
        emit volumeChanged(value);
}

// Only the sign of delta counts, so one wheel event moves the slider by one step however large it
// is. The slider's range cuts off the excess: 98 + 5 ends at 100. A hidden slider ignores the
// wheel.
void PlayCtrlBar::onSlotChangeVolume(int delta)
{
    if (!m_volumeSlider->isVisible())
        return;
    const int value = m_volumeSlider->value();
    if (delta > 0 && value < 100)
        m_volumeSlider->setValue(value + kVolumeStep);
    else if (delta < 0 && value > 0)
        m_volumeSlider->setValue(value - kVolumeStep);
}

void PlayCtrlBar::onSlotHideVolumeSlider()
{
    m_volumeSlider->hide();
    m_volumeSlider->lower();
}

void PlayCtrlBar::onSlotSpeedValue(int value)
{
    m_speedLabel->setText(speedLabelText(value));
}

void PlayCtrlBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#434343")));
}

void PlayCtrlBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Integer division gives (45 - 30) / 2 = 7. At a width of 640 panel 3 starts at 549, panel 1
    // at 260 and panel 2 at 399. Panel 2 is placed from panel 1's position, so panel 1 has to move
    // first.
    const int top = (kHeight - kPanelHeight) / 2;
    m_panel3->move(width() - m_panel3->width() - 21, top);
    m_panel1->move((width() - m_panel1->width()) / 2, top);
    // Panel 2 starts 20 px right of panel 1's last pixel column.
    m_panel2->move(m_panel1->x() + m_panel1->width() - 1 + 20, top);
}
