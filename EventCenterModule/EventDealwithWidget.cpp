/*
 * Builds the form on which an operator records how an alarm event was dealt with, and writes the
 * outcome to the event store. setEventInfo copies a record into m_event and fills the labels and
 * inputs from it; what is typed then lives in the widgets until OK copies it into a record, stores
 * that and emits closeMe. Update takes a shorter path that raises the level and leaves the form
 * open. Both writes work on a copy and touch m_event after the store accepts it, so m_event
 * mirrors what was last loaded or saved.
 */
#include "EventDealwithWidget.h"

#include "CDevManager.h"
#include "CoreText.h"
#include "DeviceDBInfo.h"
#include "EventDisposal.h"
#include "EventTexts.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const int kElideWidth = 114;
// The position here is the button id in m_results, so the order must match the words list in the
// constructor: id 2 is the button labelled "Disposed" and yields EventDisposal::Disposed.
const int kResults[] = {EventDisposal::NotReceipted, EventDisposal::Receipted, EventDisposal::Disposed,
                        EventDisposal::Ignored};

const char *const kRadioLook =
    "QRadioButton{ spacing:5px; font-size:12px; color:#434343; }"
    "QRadioButton::indicator{ width:12px; height:12px; }"
    "QRadioButton::indicator:checked{ image:url(:/common/radio_checked); }"
    "QRadioButton::indicator:unchecked, QRadioButton::indicator:unchecked:hover,"
    "QRadioButton::indicator:disabled{ image:url(:/common/radio_normal); }";

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumWidth(60);
    return label;
}

} // namespace

EventDealwithWidget::EventDealwithWidget(QWidget *parent)
    : QWidget(parent)
    , m_channel(new QLabel(this))
    , m_device(new QLabel(this))
    , m_time(new QLabel(this))
    , m_type(new QLabel(this))
    , m_picture(new QLabel(this))
    , m_details(new QLabel(this))
    , m_person(new QLineEdit(this))
    , m_contact(new QLineEdit(this))
    , m_opinion(new QTextEdit(this))
    , m_results(new QButtonGroup(this))
    , m_update(new QPushButton(tr("Update"), this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    // eventInfo() can be called before an event is loaded, so the record gets its initial content
    // here; m_hasEvent stays false until setEventInfo.
    m_event.init();
    setStyleSheet(QLatin1String(kRadioLook));

    auto *row1 = new QHBoxLayout;
    row1->addWidget(caption(tr("Channel:"), this));
    row1->addWidget(m_channel);
    row1->addWidget(caption(tr("Device:"), this));
    row1->addWidget(m_device);

    auto *row2 = new QHBoxLayout;
    row2->addWidget(caption(tr("Time:"), this));
    row2->addWidget(m_time);
    row2->addWidget(caption(tr("Type:"), this));
    row2->addWidget(m_type);

    m_picture->setMinimumSize(280, 180);
    m_picture->setStyleSheet(QStringLiteral("QLabel{ background-color:#000; }"));
    // The label is given no pixmap. Its paint events go through eventFilter, which draws the
    // event's picture from disk.
    m_picture->installEventFilter(this);
    auto *detailsCaption = new QLabel(tr("Details:"), this);
    detailsCaption->setStyleSheet(QStringLiteral("QLabel{ font-size:12px; }"));
    m_details->setStyleSheet(QStringLiteral("QLabel{ border:1px solid #bbbbbb; }"));
    m_details->setWordWrap(true);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_details->setMinimumHeight(160);
    auto *detailsColumn = new QVBoxLayout;
    detailsColumn->addWidget(detailsCaption);
    detailsColumn->addWidget(m_details);
    auto *row3 = new QHBoxLayout;
    row3->addWidget(m_picture);
    row3->addLayout(detailsColumn);

    auto *personCaption = new QLabel(tr("Person:"), this);
    personCaption->setAlignment(Qt::AlignCenter);
    m_person->setFixedSize(113, 24);
    m_contact->setFixedSize(113, 24);
    auto *statusCaption = new QLabel(tr("Dispose Status:"), this);
    statusCaption->setAlignment(Qt::AlignCenter);
    auto *handleColumn = new QVBoxLayout;
    handleColumn->addWidget(personCaption);
    handleColumn->addWidget(m_person);
    handleColumn->addWidget(new QLabel(tr("Contact:"), this));
    handleColumn->addWidget(m_contact);
    handleColumn->addWidget(statusCaption);
    const QString words[] = {tr("Not Receipt"), tr("Alarm Receipt"), tr("Disposed"), tr("Ignored")};
    // The loop index becomes the button id, which resultOfButton later uses as an index into
    // kResults.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(words[i], this);
        m_results->addButton(button, i);
        handleColumn->addWidget(button);
    }
    // A button group is exclusive by default, so with one button checked from the start
    // checkedId() has a real id to report.
    m_results->button(0)->setChecked(true);
    m_opinion->setFixedHeight(160);
    auto *opinionColumn = new QVBoxLayout;
    opinionColumn->addWidget(new QLabel(tr("Opinion:"), this));
    opinionColumn->addWidget(m_opinion);
    auto *row4 = new QHBoxLayout;
    row4->addLayout(handleColumn);
    row4->addLayout(opinionColumn);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_update);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addLayout(row1);
    main->addLayout(row2);
    main->addLayout(row3);
    main->addLayout(row4);
    main->addStretch();
    main->addLayout(buttons);

    connect(m_update, &QPushButton::clicked, this, &EventDealwithWidget::onClickedUpdate);
    connect(m_ok, &QPushButton::clicked, this, &EventDealwithWidget::onClickedDealwith);
    connect(m_cancel, &QPushButton::clicked, this, &EventDealwithWidget::onClickedCancel);
    applyRight();
}

// An index outside 0 to 3, including the -1 that checkedId() gives when nothing is checked, yields
// 0 instead of reading outside the array.
int EventDealwithWidget::resultOfButton(int index)
{
    return index >= 0 && index < 4 ? kResults[index] : 0;
}

// Gives null for an id the group does not know, since qobject_cast passes a null pointer through.
QRadioButton *EventDealwithWidget::resultButton(int index) const
{
    return qobject_cast<QRadioButton *>(m_results->button(index));
}

// The writes need the event-handling right of whoever is logged in now.
void EventDealwithWidget::applyRight()
{
    // Cancel is left out, so a user without the right can still leave the form.
    const bool allowed = UserRights::granted(UserRights::kEventHandling);
    m_update->setEnabled(allowed);
    m_ok->setEnabled(allowed);
}

void EventDealwithWidget::showEvent(QShowEvent *event)
{
    // The right may have changed while the form was hidden, so the buttons are brought up to date
    // on each show.
    applyRight();
    QWidget::showEvent(event);
}

// Both labels that use this are measured with the channel label's font. The uncut text goes into
// the tooltip, so a shortened name can still be read in full.
void EventDealwithWidget::setElided(QLabel *label, const QString &text)
{
    label->setText(elideTextToWidth(m_channel->font(), text, kElideWidth));
    label->setToolTip(text);
}

// Refreshes the labels for any record, then decides about the inputs. They are kept only if
// keepInput is set and the id is unchanged; for a different event they are overwritten, as
// otherwise an opinion typed for one event could be saved to another.
void EventDealwithWidget::setEventInfo(const EventDBInfo *info, bool keepInput)
{
    if (!info)
        return;
    // Must be worked out before m_event is overwritten, because afterwards the two ids would be
    // equal for any record.
    const bool sameEvent = m_hasEvent && info->id == m_event.id;
    m_event = *info;
    m_hasEvent = true;

    DeviceDBInfo device;
    QString deviceText;
    if (CDevManager::instance()->GetDevice(m_event.dev, &device))
        deviceText = device.name;
    // Covers both a failed lookup and a device without a name: device 12 is then shown as "12".
    if (deviceText.isEmpty())
        deviceText = QString::number(m_event.dev);
    setElided(m_device, deviceText);
    setElided(m_channel, EventTexts::channelName(m_event.dev, m_event.chan, m_event.alarmsubtype));
    m_time->setText(storeText(m_event.alarmtime));
    m_type->setText(EventTexts::alarmTypeName(m_event.alarmtype));
    m_details->setText(EventTexts::alarmTypeName(m_event.alarmsubtype));

    // m_event already holds the new record here, so a later OK puts the kept input on top of fresh
    // data.
    if (keepInput && sameEvent) {
        applyRight();
        update();
        return;
    }
    m_person->setText(storeText(m_event.deal_man));
    m_contact->setText(storeText(m_event.link_info));
    m_opinion->setPlainText(storeText(m_event.dealview));
    // A stored code that is not in kResults leaves the index at 0, so the first button is checked.
    int index = 0;
    for (int i = 0; i < 4; ++i) {
        if (kResults[i] == m_event.dealresult)
            index = i;
    }
    m_results->button(index)->setChecked(true);
    applyRight();
    update();
}

// Draws the picture in place of the label's own painting. Returning true ends the paint event, so
// the label does not paint over it. Without an event, a file or a readable image the event is
// passed on and the label paints itself.
bool EventDealwithWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::Paint && m_hasEvent) {
        const QString path = storeText(m_event.picture);
        // The path is looked up on each paint and nothing is cached, so a file that turns up later
        // appears with the next repaint.
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            const QPixmap picture(path);
            if (!picture.isNull()) {
                QPainter painter(m_picture);
                // Stretches the picture to the label's rectangle without keeping its proportions.
                painter.drawPixmap(m_picture->rect(), picture);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Checks the input, then the right, then stores. Each failure returns before closeMe, so the form
// stays open with the typed text intact. With no event loaded there is nothing to store and the
// form just closes.
void EventDealwithWidget::onClickedDealwith()
{
    const QString person = m_person->text();
    const QString contact = m_contact->text();
    const QString opinion = m_opinion->toPlainText();
    const int result = resultOfButton(m_results->checkedId());
    // A name is demanded for Receipted and Disposed; the other two outcomes can be saved without
    // one.
    if (person.isEmpty() && (result == EventDisposal::Receipted || result == EventDisposal::Disposed)) {
        m_person->setFocus();
        ZMessageBox::showMessage(this, tr("person must be offered!"), ZMessageBox::Ok);
        return;
    }
    if (m_hasEvent) {
        // The right can be withdrawn after the button was enabled, so it is asked for again at the
        // click; applyRight then disables the buttons to match.
        if (!UserRights::granted(UserRights::kEventHandling)) {
            applyRight();
            ZMessageBox::showMessage(this, UserRights::refusedText(), ZMessageBox::Ok);
            return;
        }
        // Editing a copy leaves m_event untouched if the store refuses, so a retry starts from the
        // same record.
        EventDBInfo changed = m_event;
        changed.dealstate = EventDisposal::Receipted;
        changed.dealresult = result;
        // A closed outcome also drops the event's mark.
        if (EventDisposal::isClosed(result))
            changed.marked = 0;
        setStoreText(changed.deal_man, person);
        setStoreText(changed.link_info, contact);
        setStoreText(changed.dealview, opinion);
        SqlEventDatabase *store = SqlEventDatabase::instance();
        // The operator's disposal must not vanish with a closing dialog.
        if (!store || !store->updateAlarm(changed, false)) {
            ZMessageBox::showMessage(this, tr("Failed to save the disposal!"), ZMessageBox::Ok);
            return;
        }
        m_event = changed;
    }
    emit closeMe();
}

// Raises the level by one step for levels 0 to 3: 2 becomes 3, and 3 becomes 4. Any other level is
// ignored without a message.
void EventDealwithWidget::onClickedUpdate()
{
    if (!m_hasEvent || m_event.alarmlevel < 0 || m_event.alarmlevel > 3)
        return;
    if (!UserRights::granted(UserRights::kEventHandling)) {
        applyRight();
        ZMessageBox::showMessage(this, UserRights::refusedText(), ZMessageBox::Ok);
        return;
    }
    // The copy comes from m_event and not from the inputs, so person, contact and opinion typed
    // but not yet confirmed are not part of this write.
    EventDBInfo raised = m_event;
    ++raised.alarmlevel;
    SqlEventDatabase *store = SqlEventDatabase::instance();
    // The second argument is true for the writes that raise a level and false for the other edits.
    // The new level is taken over only on success, so a failed click can be repeated without
    // skipping a step.
    if (store && store->updateAlarm(raised, true))
        m_event.alarmlevel = raised.alarmlevel;
}

void EventDealwithWidget::onClickedCancel()
{
    emit closeMe();
}
