/*
 * Shows one selected event and lets the operator raise, handle, mark, ignore or favourite it.
 * setEventInfo loads a newly selected event, updateEventInfo applies a changed record to the event
 * already shown, and a closed disposal or a deleted device empties the fields through
 * resetFieldInformation. The buttons share m_event: those that write change a copy and hand it to
 * SqlEventDatabase. Apart from the star, they leave m_event as it is, so a raised level appears
 * once updateEventInfo receives the new record.
 */
#include "EventDetailWidget.h"

#include "CoreText.h"
#include "EventButtonLook.h"
#include "EventCenterLog.h"
#include "EventDisposal.h"
#include "EventLevel.h"
#include "EventPlanManage.h"
#include "EventPlayWidget.h"
#include "EventTexts.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QLabel *separator(QWidget *parent)
{
    auto *line = new QLabel(parent);
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("QLabel{ background-color:#0785ec; }"));
    return line;
}

} // namespace

EventDetailWidget::EventDetailWidget(QWidget *parent)
    : QWidget(parent)
    , m_iconName(QStringLiteral(":/event/event-green"))
    , m_favoriteIcon(QStringLiteral(":/common/pentagram-gray"))
{
    setStyleSheet(QStringLiteral("QWidget{ background-color:#ffffff; }"));
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setHandleWidth(1);

    auto *titleBar = new QWidget(splitter);
    titleBar->setFixedHeight(40);
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(6, 6, 6, 6);
    m_title = new QLabel(tr("Detail"), titleBar);
    m_title->setStyleSheet(QStringLiteral("QLabel{ font-size:14px; color:#333333; background:transparent; }"));
    m_favoriteButton = new QPushButton(tr("Favorite"), titleBar);
    m_favoriteButton->setCheckable(true);
    m_favoriteButton->setIcon(QIcon(m_favoriteIcon));
    m_favoriteButton->setCursor(Qt::PointingHandCursor);
    m_favoriteButton->setStyleSheet(EventButtonLook::framed());
    titleLayout->addWidget(m_title);
    titleLayout->addStretch();
    titleLayout->addWidget(m_favoriteButton);

    auto *content = new QWidget(splitter);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(20);
    contentLayout->setContentsMargins(6, 20, 6, 20);

    QFont valueFont(QStringLiteral("微软雅黑"));
    valueFont.setPixelSize(12);
    // Captures valueFont by reference, which works because the lambda is used only while this
    // constructor runs.
    auto value = [&](QWidget *parent) {
        auto *label = new QLabel(parent);
        label->setFont(valueFont);
        label->setStyleSheet(QStringLiteral("QLabel{ color:#4d585a; background:transparent; }"));
        return label;
    };
    auto *facts = new QGridLayout;
    facts->setSpacing(2);
    facts->setContentsMargins(0, 0, 0, 0);
    m_typeValue = value(content);
    m_timeValue = value(content);
    m_channelValue = value(content);
    facts->addWidget(new QLabel(tr("Type:"), content), 0, 0);
    facts->addWidget(m_typeValue, 0, 1);
    facts->addWidget(new QLabel(tr("Time:"), content), 1, 0);
    facts->addWidget(m_timeValue, 1, 1);
    facts->addWidget(new QLabel(tr("Channel:"), content), 2, 0);
    facts->addWidget(m_channelValue, 2, 1);
    m_iconLabel = new QLabel(content);
    m_iconLabel->setPixmap(QPixmap(m_iconName));
    auto *factsRow = new QHBoxLayout;
    factsRow->setSpacing(10);
    factsRow->setContentsMargins(0, 0, 0, 0);
    factsRow->addLayout(facts);
    factsRow->addStretch();
    factsRow->addWidget(m_iconLabel);
    contentLayout->addLayout(factsRow);

    m_player = new EventPlayWidget(content);
    m_player->setFixedSize(246, 174);
    m_player->setStyleSheet(QStringLiteral("QWidget{ border:1px solid; }"));
    contentLayout->addWidget(m_player);

    m_description = new QTextEdit(content);
    // Disabled, so the operator cannot type here; this class fills the text in setEventInfo and
    // empties it in resetFieldInformation.
    m_description->setEnabled(false);
    m_description->setStyleSheet(QStringLiteral("QTextEdit{ color:#222222 ;border:1px solid #d4d4d4; }"));
    m_description->resize(246, 118);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setWordWrapMode(QTextOption::WordWrap);
    auto *descriptionColumn = new QVBoxLayout;
    descriptionColumn->setSpacing(10);
    descriptionColumn->setContentsMargins(0, 0, 0, 0);
    descriptionColumn->addStretch();
    descriptionColumn->addWidget(new QLabel(tr("Description:"), content));
    descriptionColumn->addWidget(m_description, 0, Qt::AlignCenter);
    descriptionColumn->addStretch();
    contentLayout->addLayout(descriptionColumn);
    contentLayout->addStretch();

    m_updateButton = new QPushButton(tr("update"), content);
    m_handleButton = new QPushButton(tr("handle"), content);
    m_markButton = new QPushButton(tr("mark"), content);
    m_ignoreButton = new QPushButton(tr("ignore"), content);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->setContentsMargins(5, 5, 5, 5);
    const QList<QPushButton *> actions = {m_updateButton, m_handleButton, m_markButton, m_ignoreButton};
    for (QPushButton *button : actions) {
        // A line goes before each button except the first, which puts three lines between the four
        // buttons.
        if (button != m_updateButton)
            buttons->addWidget(separator(content));
        button->setStyleSheet(EventButtonLook::framed());
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    contentLayout->addLayout(buttons);

    // With the handles disabled, the border between title bar and content cannot be dragged.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(false);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(5, 0, 5, 5);
    outer->addWidget(splitter);

    connect(m_favoriteButton, &QPushButton::clicked, this, &EventDetailWidget::onClickedFavoriteEvent);
    connect(m_updateButton, &QPushButton::clicked, this, &EventDetailWidget::onSlotEventUpdate);
    connect(m_handleButton, &QPushButton::clicked, this, &EventDetailWidget::onSlotEventHandle);
    connect(m_markButton, &QPushButton::clicked, this, &EventDetailWidget::onSlotEventMark);
    connect(m_ignoreButton, &QPushButton::clicked, this, &EventDetailWidget::onSlotEventIgnore);
    connect(m_description, &QTextEdit::textChanged, this, &EventDetailWidget::onSlotCheckTextLength);
    // Has to come after the player and the five buttons are created, because it uses them all.
    refreshRights();
}

EventDetailWidget::~EventDetailWidget() = default;

void EventDetailWidget::setIcon(const QString &name)
{
    // The name is kept beside the pixmap because a label cannot report which resource it shows;
    // iconName() relies on it.
    m_iconName = name;
    m_iconLabel->setPixmap(QPixmap(name));
}

// Keeps the icon name, the icon and the checked state in step. setChecked does not emit clicked,
// so calling this from onClickedFavoriteEvent does not start that slot again.
void EventDetailWidget::showFavorite(bool on)
{
    m_favoriteIcon = on ? QStringLiteral(":/common/pentagram") : QStringLiteral(":/common/pentagram-gray");
    m_favoriteButton->setIcon(QIcon(m_favoriteIcon));
    m_favoriteButton->setChecked(on);
}

// Returns at once when the id is already shown, so selecting the same event again does not restart
// the player or reset the text. Changed data for the shown event therefore has to come through
// updateEventInfo.
void EventDetailWidget::setEventInfo(const EventDBInfo &info)
{
    if (info.id == m_event.id)
        return;
    m_player->setEventInfo(info);
    m_event = info;
    showFavorite(m_event.favorate >= 1);

    QString type = EventTexts::alarmTypeName(m_event.alarmtype);
    // The subtype is added only if it differs from the type and lies above 50. Type 5 with subtype
    // 60 shows both names joined by a dash; with subtype 5 or 40 it shows the type alone.
    if (m_event.alarmsubtype != m_event.alarmtype && m_event.alarmsubtype > 50)
        type += QStringLiteral(" - ") + EventTexts::alarmTypeName(m_event.alarmsubtype);
    m_typeValue->setText(type);
    m_description->setPlainText(type);
    setIcon(EventPlanManage::alarmTypeIcon(m_event.alarmtype, m_event.alarmlevel));

    const QString time = storeText(m_event.alarmtime).trimmed();
    // Keeps the last eight characters, so a text ending in 13:45:10 shows just that; the tooltip
    // has the whole text.
    m_timeValue->setText(time.right(8));
    m_timeValue->setToolTip(time);
    const QString channel = EventTexts::channelName(m_event.dev, m_event.chan, m_event.alarmtype);
    // The limit is a pixel width made from an average character: at 7 pixels each, 20 characters
    // give 140 pixels. Names with wide letters are therefore cut after fewer characters.
    m_channelValue->setText(elideTextToWidth(font(), channel, kChannelChars * fontMetrics().averageCharWidth()));
    m_channelValue->setToolTip(channel);
    refreshRights();
    update();
}

// Records of other events are ignored, so this can be called for any change. A closed outcome
// empties the panel; otherwise type, icon and star are refreshed, while time, channel and
// description stay as setEventInfo left them.
void EventDetailWidget::updateEventInfo(const EventDBInfo &info)
{
    if (info.id != m_event.id)
        return;
    if (EventDisposal::isClosed(info.dealresult)) {
        // The player keeps its own event, so it is handed a blank record separately;
        // resetFieldInformation does not touch it.
        m_player->setEventInfo(EventDBInfo());
        resetFieldInformation();
        return;
    }
    m_event = info;
    m_typeValue->setText(EventTexts::alarmTypeName(m_event.alarmtype));
    setIcon(EventPlanManage::alarmTypeIcon(m_event.alarmtype, m_event.alarmlevel));
    showFavorite(m_event.favorate >= 1);
}

// Acts only if the shown event belongs to the given device. The player is blanked in both cases,
// but the fields and m_event are cleared only for a deleted device; otherwise the event stays on
// show and its buttons keep working on it.
void EventDetailWidget::removeDeviceEvent(int deviceId, bool deleted)
{
    if (m_event.dev != deviceId)
        return;
    m_player->setEventInfo(EventDBInfo());
    if (deleted)
        resetFieldInformation();
}

void EventDetailWidget::resetFieldInformation()
{
    // The buttons act on m_event, so clearing the labels alone would leave them working on the old
    // event.
    m_event.release();
    m_event.init();
    m_typeValue->clear();
    m_timeValue->clear();
    m_timeValue->setToolTip(QString());
    m_channelValue->clear();
    m_channelValue->setToolTip(QString());
    m_description->clear();
    setIcon(QStringLiteral(":/event/event-green"));
}

// There is no separate flag: a record whose time text is empty counts as no event.
bool EventDetailWidget::hasEvent() const
{
    return m_event.alarmtime[0] != '\0';
}

// Asks for the right afresh on each call instead of relying on the buttons being disabled. A
// record with id 0 or below is turned down with only a debug log line, so the user sees no
// message.
bool EventDetailWidget::mayWrite() const
{
    if (m_event.id <= 0) {
        qCDebug(lcEventCenter) << "event detail: an alarm without a stored id is not written";
        return false;
    }
    return UserRights::granted(UserRights::kEventHandling);
}

void EventDetailWidget::refreshRights()
{
    const bool handling = UserRights::granted(UserRights::kEventHandling);
    for (QPushButton *button : {m_favoriteButton, m_updateButton, m_handleButton, m_markButton, m_ignoreButton})
        button->setEnabled(handling);
    // The player is told as well, so that its controls follow the same change of rights.
    m_player->refreshRights();
}

// The level is tested before the right, so an event at the top level brings up the message whether
// or not the user may write.
void EventDetailWidget::onSlotEventUpdate()
{
    if (!hasEvent())
        return;
    if (m_event.alarmlevel >= EventLevel::Alarm) {
        ZMessageBox::showMessage(this, tr("Event is the highest level!"), ZMessageBox::Ok);
        return;
    }
    if (!mayWrite())
        return;
    EventDBInfo raised = m_event;
    raised.alarmlevel += 1;
    SqlEventDatabase::instance()->updateAlarm(raised, true);
}

// Writes nothing itself: it stops playback and passes the event on through the signal. An ignored
// event is refused with a message.
void EventDetailWidget::onSlotEventHandle()
{
    if (!hasEvent())
        return;
    if (m_event.dealresult == EventDisposal::Ignored) {
        ZMessageBox::showMessage(this, tr("Event has been ignored!"), ZMessageBox::Ok);
        return;
    }
    if (!mayWrite())
        return;
    m_player->stop();
    // The signal takes a non-const reference, so it needs a named object; a directly connected
    // receiver that alters it changes this copy and not m_event.
    EventDBInfo info = m_event;
    emit signalTurntoHandlePage(info, true);
}

void EventDetailWidget::onSlotEventMark()
{
    if (!hasEvent() || !mayWrite())
        return;
    EventDBInfo marked = m_event;
    // Toggles the mark: 0 or less becomes 1, and 1 or more becomes 0.
    marked.marked = marked.marked < 1 ? 1 : 0;
    SqlEventDatabase::instance()->updateAlarm(marked, false);
}

// Stores the outcome, the state and the removed mark in one write. The panel is not emptied here;
// updateEventInfo does that when the record comes back as closed.
void EventDetailWidget::onSlotEventIgnore()
{
    if (!hasEvent() || !mayWrite())
        return;
    EventDBInfo ignored = m_event;
    ignored.dealresult = EventDisposal::Ignored;
    ignored.dealstate = EventDisposal::Receipted;
    ignored.marked = 0;
    SqlEventDatabase::instance()->updateAlarm(ignored, false);
}

void EventDetailWidget::onClickedFavoriteEvent(bool checked)
{
    // Shows the new state before the write is tried; the branch below takes it back if the write
    // is refused or fails.
    showFavorite(checked);
    EventDBInfo favourite = m_event;
    favourite.favorate = checked ? 1 : 0;
    // Refused or failed, the star goes back to what the store holds.
    if (mayWrite() && SqlEventDatabase::instance()->updateAlarm(favourite, false))
        m_event.favorate = favourite.favorate;
    else
        showFavorite(m_event.favorate >= 1);
}

// Removes the surplus directly before the cursor, where text was just typed or pasted. Pasting 20
// characters at position 100 of a 500-character text gives 520 with the cursor at 120; the surplus
// is 8, so characters 112 to 119 go and 512 remain.
void EventDetailWidget::onSlotCheckTextLength()
{
    const QString text = m_description->toPlainText();
    if (text.size() <= kDescriptionChars)
        return;
    QTextCursor cursor = m_description->textCursor();
    const int excess = text.size() - kDescriptionChars;
    const int end = cursor.position();
    // Stops at the start of the text: with the cursor at 3 and a surplus of 8, only 3 characters
    // can go here, and the truncation below takes the other 5 from the end.
    const int start = qMax(0, end - excess);
    QString cut = text;
    cut.remove(start, end - start);
    // Cut from the front when the cursor had too little text before it.
    if (cut.size() > kDescriptionChars)
        cut.truncate(kDescriptionChars);
    // Without the block, setPlainText would emit textChanged and enter this slot again.
    QSignalBlocker block(m_description);
    m_description->setPlainText(cut);
    cursor = m_description->textCursor();
    // Replacing the text loses the cursor position, so it is put back where the cut began, limited
    // to the length that remains.
    cursor.setPosition(qMin(start, cut.size()));
    m_description->setTextCursor(cursor);
}

void EventDetailWidget::showEvent(QShowEvent *event)
{
    // Another user may have logged in while the panel was hidden.
    refreshRights();
    QWidget::showEvent(event);
}
