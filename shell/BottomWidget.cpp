/*
 * Shows running alarm counts on a bar, next to switches for the alarm sound and the pop-up link.
 * dispatch() sorts each notice into a counter by its plan level and queues one refresh of the
 * labels, while onSlotLevelStatisticUpdate() moves a counter by a signed amount and shows it at
 * once. The sound and pop-up states are kept in the hub: a click writes the new state there first
 * and signals afterwards, and the slots read it back from the hub. Clicks on the counters and the
 * pause button only leave as signals.
 */
#include "BottomWidget.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "EventPlanManage.h"
#include "MessageCenter.h"
#include "Theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The counters and the pause button are framed so that they read as buttons
// on the bar; a paused refresh greys its word, still readable.
const char *const kStyleA = "QPushButton{ font-family:'微软雅黑';color:#404448;background-color:#cdd2d5;"
                            "border:1px solid #a9b0b5;border-radius:10px; }";
const char *const kStyleG = "QPushButton{ font-family:'微软雅黑';color:#53595d;background-color:#cdd2d5;"
                            "border:1px solid #a9b0b5;border-radius:10px; }";
const char *const kStyleH =
    "QWidget{ font-family:'微软雅黑';color:#404448;background-color:#cdd2d5;border-radius:10px; }";
const char *const kStyleK =
    "QCheckBox{ font-family:'微软雅黑';background:transparent; }"
    "QCheckBox::indicator:unchecked{ background:transparent;image:url(:/common/checkbox); }"
    "QCheckBox::indicator:indeterminate{ image:url(:/common/checkbox_indeterm); }"
    "QCheckBox::indicator:checked{ background:transparent;image:url(:/common/checkbox_checked); }";
const char *const kStyleSoundOn =
    "QPushButton{ background-color:#cdd2d5;border-radius:10px;image:url(:/sysButton/sound); }";
const char *const kStyleSoundOff =
    "QPushButton{ background-color:#cdd2d5;border-radius:10px;image:url(:/sysButton/close-sound); }";

// Built on first use, so it does not depend on the order of static initialisation; all bars share
// it.
BottomWidget::PlanLevelLookup &levelOverride()
{
    static BottomWidget::PlanLevelLookup lookup;
    return lookup;
}

// A lookup that has been set wins over the plan manager. With neither, the answer is -1, which
// dispatch() counts as a notice.
int planLevel(int alarmType, int deviceId, int channel)
{
    if (levelOverride())
        return levelOverride()(alarmType, deviceId, channel);
    if (EventPlanManage *plans = EventPlanManage::instance())
        return plans->planLevel(alarmType, deviceId, channel);
    return -1;
}

constexpr int kCounterWidth = 104;
constexpr int kUserWidth = 150;
// Room beside the text for the rounded ends of the button.
constexpr int kTextPadding = 24;

// A word and its count must fit their button: the style's font may run wider
// than the one the width was made for, and counts grow.
void setFittingText(QPushButton *button, const QString &text, int minimumWidth)
{
    button->setText(text);
    // The style sheet's font applies only once the button is polished; measured earlier, the text
    // could get the width of another font. A text 90 pixels wide needs 90 + 24 = 114 and outgrows
    // a minimum of 104, while one of 60 needs 84 and stays at 104.
    button->ensurePolished();
    button->setFixedWidth(qMax(minimumWidth, button->fontMetrics().horizontalAdvance(text) + kTextPadding));
}

// The width is only a start, as setFittingText() sets it anew with each text; the height stays at
// 26.
QPushButton *newBarButton(QWidget *parent, int width)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(width, 26);
    button->setStyleSheet(QLatin1String(kStyleA));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

BottomWidget::BottomWidget(QWidget *parent)
    : QWidget(parent)
    , m_background(QStringLiteral(":/background/btm_bg_content"))
    , m_totalButton(newBarButton(this, kCounterWidth))
    , m_alarmButton(newBarButton(this, kCounterWidth))
    , m_importantButton(newBarButton(this, kCounterWidth))
    , m_normalButton(newBarButton(this, kCounterWidth))
    , m_noticeButton(newBarButton(this, kCounterWidth))
    , m_userButton(newBarButton(this, kUserWidth))
    , m_soundButton(new QPushButton(this))
    , m_popLinkBox(new QCheckBox(this))
    , m_popLinkHolder(new QWidget(this))
    , m_layout(new QHBoxLayout(this))
    , m_pauseButton(newBarButton(this, kCounterWidth))
    , m_storeNotice(new QLabel(this))
    , m_hub(MessageCenter::instance())
{
    setReceiveLevel(1);
    // With the picture loaded the bar takes its height, so paintEvent() stretches it in width
    // only; 58 keeps the bar usable without it.
    setFixedHeight(m_background.isNull() ? 58 : m_background.height());
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(0, 0, 0, 0);
    // This one only shows text: it is left out of the click wiring below, so it must not have the
    // pointing hand.
    m_userButton->setCursor(Qt::ArrowCursor);
    m_totalButton->setObjectName(QStringLiteral("totalButton"));
    m_alarmButton->setObjectName(QStringLiteral("alarmButton"));
    m_importantButton->setObjectName(QStringLiteral("importantButton"));
    m_normalButton->setObjectName(QStringLiteral("normalButton"));
    m_noticeButton->setObjectName(QStringLiteral("noticeButton"));
    m_userButton->setObjectName(QStringLiteral("userButton"));
    m_soundButton->setObjectName(QStringLiteral("soundButton"));
    m_popLinkBox->setObjectName(QStringLiteral("popLinkBox"));
    m_pauseButton->setObjectName(QStringLiteral("pauseButton"));

    m_soundButton->setFixedSize(50, 26);
    m_soundButton->setCursor(Qt::PointingHandCursor);
    m_popLinkBox->setStyleSheet(QLatin1String(kStyleK));
    m_popLinkBox->setCursor(Qt::PointingHandCursor);
    m_popLinkHolder->setFixedSize(kCounterWidth, 26);
    m_popLinkHolder->setStyleSheet(QLatin1String(kStyleH));
    auto *holderLayout = new QHBoxLayout(m_popLinkHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_popLinkBox, 0, Qt::AlignCenter);
    m_pauseButton->hide();
    m_pauseButton->setEnabled(false);
    m_storeNotice->setObjectName(QStringLiteral("storeNotice"));
    // Left to detect the format itself, the label would render a notice that looks like HTML
    // instead of showing it as it is.
    m_storeNotice->setTextFormat(Qt::PlainText);
    m_storeNotice->setStyleSheet(QStringLiteral("QLabel{ font-family:'微软雅黑';color:#c0392b;font-weight:bold; }"));
    m_storeNotice->hide();

    m_layout->setContentsMargins(10, 0, 10, 0);
    m_layout->addSpacing(10);
    for (QPushButton *button :
         {m_totalButton, m_alarmButton, m_importantButton, m_normalButton, m_noticeButton, m_userButton})
        m_layout->addWidget(button, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addWidget(m_storeNotice, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addStretch();
    m_layout->addWidget(m_soundButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_layout->addWidget(m_popLinkHolder, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_layout->addWidget(m_pauseButton, 0, Qt::AlignRight | Qt::AlignVCenter);

    // Before the wiring, so that the first state sends nothing to the hub.
    m_popLinkBox->setChecked(m_hub->popupStatus());

    // The words must be set before translateLanguage(), which puts the counters' texts together
    // from them.
    m_totalWord = tr("Total:");
    m_alarmWord = tr("Alarm:");
    m_importantWord = tr("Important:");
    m_normalWord = tr("Normal:");
    m_noticeWord = tr("Notice:");
    m_userWord = tr("Current User:");
    translateLanguage();

    connect(CCommon::instance(), &CCommon::signalUpdateLevelStatistic, this,
            &BottomWidget::onSlotLevelStatisticUpdate);
    // Each bar relays a flipped switch through the hub, so every bar follows.
    connect(this, &BottomWidget::onClickedShutSound, m_hub.data(), &MessageCenter::synchSoundStatus);
    // The slots on the hub's signals take no state from them but ask the hub, so the hub must hold
    // the new state before it signals.
    connect(m_hub.data(), &MessageCenter::synchSoundStatus, this, &BottomWidget::onSlotSynchSoundStatus);
    connect(this, &BottomWidget::onClickedShutPopup, m_hub.data(), &MessageCenter::synchPopupStatus);
    connect(m_hub.data(), &MessageCenter::synchPopupStatus, this, &BottomWidget::onSlotOpenLinkStatus);
    connect(m_hub.data(), &MessageCenter::storeNoticeChanged, this, &BottomWidget::onSlotStoreNotice);
    // Comes after the buttons and words are in place, since a notice leads to new labels. The
    // destructor undoes it, so that the hub does not keep a pointer to a deleted bar.
    m_hub->addDispatcher(this);
    for (QPushButton *button : {m_totalButton, m_alarmButton, m_importantButton, m_normalButton, m_noticeButton,
                                m_soundButton, m_pauseButton})
        connect(button, &QPushButton::clicked, this, &BottomWidget::onSlotClickedButton);
    connect(m_popLinkBox, &QCheckBox::stateChanged, this, &BottomWidget::onSlotPopcheckState);
    // paintEvent() asks the theme each time, so a repaint is all that a change of skin needs here.
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, [this] { update(); });

    m_userButton->hide();
    m_pauseButton->setEnabled(false);
    // Takes over the sound state and the notice that the hub already holds; a bar made later would
    // otherwise not show them until the next signal.
    onSlotSynchSoundStatus();
    onSlotStoreNotice(m_hub->storeNotice());
}

BottomWidget::~BottomWidget()
{
    if (m_hub)
        m_hub->removeDispatcher(this);
}

// Replaces the source of levels for every bar of the process; an empty lookup brings back
// EventPlanManage. Notices already counted stay in their counters.
void BottomWidget::setPlanLevelLookup(PlanLevelLookup lookup)
{
    levelOverride() = std::move(lookup);
}

// Every counter reads the same way whether it was counted or retranslated.
void BottomWidget::showCount(QPushButton *button, const QString &word, int count)
{
    setFittingText(button, word + QLatin1Char(' ') + QString::number(count), kCounterWidth);
}

void BottomWidget::translateLanguage()
{
    showCounts();
    setFittingText(m_userButton, m_userWord + QLatin1Char(' ') + CCommon::instance()->GetUserName(), kUserWidth);
    m_popLinkBox->setText(tr("Pop Link"));
    m_soundButton->setToolTip(tr("Alarm sound"));
    setFittingText(m_pauseButton, tr("Pause refresh"), kCounterWidth);
}

// The argument must point to a DEVICENOTICE, which the cast cannot check; null is ignored. A
// notice whose result is 3 is left out of the total as well.
void BottomWidget::dispatch(void *notice)
{
    const auto *alarm = static_cast<const DEVICENOTICE *>(notice);
    if (!alarm || alarm->nResult == 3)
        return;
    // These levels run the other way from those of onSlotLevelStatisticUpdate(): here 0 is the
    // alarm counter, there it is 4. Any level other than 0 to 2, -1 included, counts as a notice.
    switch (planLevel(alarm->nSubKind, alarm->strDevId.toInt(), alarm->nChannel)) {
    case 0:
        ++m_alarm;
        break;
    case 1:
        ++m_important;
        break;
    case 2:
        ++m_normal;
        break;
    default:
        ++m_notice;
        break;
    }
    ++m_total;
    showCountsLater();
}

// Merges refreshes: if 200 notices are dispatched before the event loop runs again, the labels are
// set once, with the final counts.
void BottomWidget::showCountsLater()
{
    if (m_countsQueued)
        return;
    m_countsQueued = true;
    QMetaObject::invokeMethod(this, &BottomWidget::showCounts, Qt::QueuedConnection);
}

void BottomWidget::showCounts()
{
    // Cleared here so that the next notice can queue a refresh again. translateLanguage() calls
    // this directly and clears it too; a refresh still waiting then merely shows the counts once
    // more.
    m_countsQueued = false;
    showCount(m_totalButton, m_totalWord, m_total);
    showCount(m_alarmButton, m_alarmWord, m_alarm);
    showCount(m_importantButton, m_importantWord, m_important);
    showCount(m_normalButton, m_normalWord, m_normal);
    showCount(m_noticeButton, m_noticeWord, m_notice);
}

// Moves one counter by a signed amount. An unknown level changes no counter, and the total is then
// only shown again.
void BottomWidget::onSlotLevelStatisticUpdate(int level, int changed)
{
    int *counter = nullptr;
    QPushButton *button = nullptr;
    const QString *word = nullptr;
    switch (level) {
    case 4:
        counter = &m_alarm, button = m_alarmButton, word = &m_alarmWord;
        break;
    case 3:
        counter = &m_important, button = m_importantButton, word = &m_importantWord;
        break;
    case 2:
        counter = &m_normal, button = m_normalButton, word = &m_normalWord;
        break;
    case 1:
        counter = &m_notice, button = m_noticeButton, word = &m_noticeWord;
        break;
    default:
        break;
    }
    if (counter) {
        *counter = qMax(0, *counter + changed);
        showCount(button, *word, *counter);
    }
    // Summed anew instead of moved by the same amount, because a counter stops at 0. With 2 alarms
    // in a total of 10, a change of -5 leaves 0 alarms and a total of 8, not 5.
    m_total = m_alarm + m_important + m_normal + m_notice;
    showCount(m_totalButton, m_totalWord, m_total);
}

void BottomWidget::onSlotClickedButton()
{
    QObject *button = sender();
    if (button == m_soundButton) {
        // Flipped before the signal goes out: the signal returns through the hub to
        // onSlotSynchSoundStatus(), which picks the icon from the state stored there.
        if (m_hub)
            m_hub->setSoundStatus(!m_hub->soundStatus());
        emit onClickedShutSound();
    } else if (button == m_pauseButton) {
        emit onClickedPauseRefresh();
    } else if (button == m_totalButton) {
        emit onClickedTotal();
    } else if (button == m_alarmButton) {
        emit onClickedAlarm();
    } else if (button == m_importantButton) {
        emit onClickedImportant();
    } else if (button == m_normalButton) {
        emit onClickedNormal();
    } else if (button == m_noticeButton) {
        emit onClickedNotice();
    }
}

// The signal comes back through the hub to onSlotOpenLinkStatus(), which sets the box to the hub's
// state. The box already has that state by then, and setChecked() without a change emits nothing,
// so the round ends there.
void BottomWidget::onSlotPopcheckState(int state)
{
    if (m_hub)
        m_hub->setPopupStatus(state == Qt::Checked);
    emit onClickedShutPopup();
}

void BottomWidget::onSlotSynchSoundStatus()
{
    // Without a hub the button shows the sound as off.
    const bool on = m_hub && m_hub->soundStatus();
    m_soundButton->setStyleSheet(QLatin1String(on ? kStyleSoundOn : kStyleSoundOff));
}

void BottomWidget::onSlotOpenLinkStatus()
{
    if (m_hub)
        m_popLinkBox->setChecked(m_hub->popupStatus());
}

void BottomWidget::onSlotStoreNotice(const QString &text)
{
    m_storeNotice->setText(text);
    m_storeNotice->setVisible(!text.isEmpty());
}

// Changes only the look of the button; the counters go on counting while the refresh is paused.
void BottomWidget::setPaused(bool paused)
{
    m_pauseButton->setStyleSheet(QLatin1String(paused ? kStyleG : kStyleA));
}

// The event centre's form: Pause refresh takes the place of Pop Link.
void BottomWidget::setPopLinkHidden(bool hidden)
{
    if (hidden) {
        m_popLinkHolder->hide();
        // The constructor leaves the button disabled as well as hidden, so showing it alone would
        // not make it clickable.
        m_pauseButton->setEnabled(true);
        m_pauseButton->show();
    } else {
        m_popLinkHolder->show();
        m_pauseButton->hide();
    }
}

void BottomWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Under any other skin nothing is painted here, and the translucent background lets what lies
    // behind the bar show through.
    if (!Theme::instance()->isDefaultSkin())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}
