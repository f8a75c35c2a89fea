/*
 * Shows one event as a card and turns clicks into signals, leaving the actions to whoever is
 * connected. Setting an event stores a copy first and then derives the icon, title, picture and
 * mark flag from it. A left click or an action button marks the card as selected and repaints it;
 * deselecting comes from outside. The action buttons follow the user's right, which is looked up
 * again on construction, on each new event and on each showing.
 */
#include "PreviewEventWidget.h"

#include "EventButtonLook.h"
#include "EventPlanManage.h"
#include "EventTexts.h"
#include "LayoutLabel.h"
#include "StoreText.h"
#include "UserRights.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used with Qt::RelativeSize, so it is a percentage of half the side and not pixels: a card of 240
// by 198 gets corner radii of 9.6 and 7.92.
constexpr int kRoundness = 8;

} // namespace

PreviewEventWidget::PreviewEventWidget(QWidget *parent)
    : QWidget(parent)
    , m_iconName(QStringLiteral(":/event/event-green-small"))
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(this))
    , m_flagLabel(new QLabel(this))
    , m_picture(new LayoutLabel(this))
    , m_updateButton(new QPushButton(this))
    , m_handleButton(new QPushButton(this))
    , m_markButton(new QPushButton(this))
    , m_ignoreButton(new QPushButton(this))
{
    setMinimumSize(240, 198);
    setStyleSheet(QStringLiteral("QWidget{ color:#434343; }") + EventButtonLook::framed());
    // Loads the icon named in m_iconName from the start. setEventInfo skips loading when the name
    // is unchanged, so name and pixmap must always agree.
    m_iconLabel->setPixmap(QPixmap(m_iconName));
    // In the title's own sheet: the view's 12-pixel font would win over a set font.
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel{ color:#333333; font-size:16px; font-family:\"微软雅黑\"; }"));
    m_flagLabel->setFixedSize(16, 18);
    m_flagLabel->setStyleSheet(QStringLiteral("QLabel{ background-image:url(:/common/gflag); }"));
    m_flagLabel->hide();
    m_picture->setMinimumSize(220, 110);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_iconLabel);
    top->addWidget(m_titleLabel);
    top->addStretch();
    top->addWidget(m_flagLabel);

    m_updateButton->setText(tr("Update"));
    m_handleButton->setText(tr("Handle"));
    m_markButton->setText(tr("Mark"));
    m_ignoreButton->setText(tr("Ignore"));
    m_updateButton->setFlat(true);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->setContentsMargins(2, 0, 2, 0);
    for (QPushButton *button : {m_updateButton, m_handleButton, m_markButton, m_ignoreButton}) {
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button, 0, Qt::AlignVCenter);
        connect(button, &QPushButton::clicked, this, &PreviewEventWidget::onClickedButtonFunction);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addLayout(buttons);
    // Needs all four buttons, so it comes after they are made.
    refreshRights();
}

PreviewEventWidget::~PreviewEventWidget() = default;

// A type below 50 with a picture returns early, so its subtype is never named. Type 60 with
// subtype 72 gives both names, 60 with 60 gives one, and a subtype of 50 or less is left out.
QString PreviewEventWidget::titleOf(const EventDBInfo &info)
{
    QString title = EventTexts::alarmTypeName(info.alarmtype);
    if (info.alarmtype < 50 && info.picture[0] != '\0')
        return title + tr("(New Protocol)");
    if (info.alarmsubtype != info.alarmtype && info.alarmsubtype > 50)
        title += QStringLiteral(" - ") + EventTexts::alarmTypeName(info.alarmsubtype);
    return title;
}

// The selection is left as it was, so a selected card stays selected when its event is replaced.
void PreviewEventWidget::setEventInfo(const EventDBInfo &info)
{
    m_event = info;
    // A burst's cards mostly keep their icon: each load of it looks at the
    // resource's time again.
    const QString icon = EventPlanManage::alarmTypeIcon(m_event.alarmtype, m_event.alarmlevel);
    if (icon != m_iconName) {
        m_iconName = icon;
        m_iconLabel->setPixmap(QPixmap(m_iconName));
    }
    m_titleLabel->setText(titleOf(m_event));
    m_picture->setEventInfo(m_event);
    m_flagLabel->setVisible(m_event.marked >= 1);
    refreshRights();
    update();
}

void PreviewEventWidget::getEventInfo(EventDBInfo &out) const
{
    out = m_event;
}

// Fits the picture to a card of the given size but does not resize the card.
void PreviewEventWidget::setCardSize(const QSize &size)
{
    const int w = size.width() - 20;
    // Uses the present heights of the button and the icon: for a card of 300 by 260 with heights
    // 24 and 20 the picture gets 280 by 196.
    const int h = size.height() - m_updateButton->height() - m_iconLabel->height() - 20;
    // A card too small for any picture keeps the previous picture size.
    if (w > 0 && h > 0)
        m_picture->setPictureSize(QSize(w, h));
    m_picture->update();
}

// Emits nothing, so a holder can deselect cards in answer to clicked() without setting off another
// round.
void PreviewEventWidget::unselect()
{
    m_selected = false;
    update();
}

void PreviewEventWidget::refreshRights()
{
    const bool handling = UserRights::granted(UserRights::kEventHandling);
    for (QPushButton *button : {m_updateButton, m_handleButton, m_markButton, m_ignoreButton})
        button->setEnabled(handling);
}

// Finds the action through sender(), so it must be reached from a button's signal.
void PreviewEventWidget::onClickedButtonFunction()
{
    QObject *button = sender();
    m_selected = true;
    update();
    // With direct connections the receiver learns of the selection before the action signal
    // arrives. Ignore selects the card too, but sends only its own signal.
    if (button == m_updateButton || button == m_handleButton || button == m_markButton)
        emit clicked();
    // Members are still read after clicked() was emitted, so a receiver must not delete the card
    // directly in that signal; deleteLater would be the way.
    if (button == m_updateButton)
        emit sigImproveEventLevel();
    else if (button == m_handleButton)
        emit sigGotoDealwithList();
    else if (button == m_markButton)
        emit sigMarkEventFlag();
    else if (button == m_ignoreButton)
        emit sigIgnoreEventInfo();
}

void PreviewEventWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Set before the signal goes out, so receivers already see isSelected() as true.
    m_selected = true;
    update();
    emit clicked();
}

void PreviewEventWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), kRoundness, kRoundness, Qt::RelativeSize);
    if (m_selected) {
        painter.setPen(QPen(Qt::blue));
        painter.setBrush(Qt::NoBrush);
        // Moved in by one pixel and two smaller, so the blue line lies inside the card: at width
        // 240 it runs from pixel 1 to 239. The empty brush keeps the white fill as it is.
        painter.drawRoundedRect(QRect(rect().x() + 1, rect().y() + 1, width() - 2, height() - 2), kRoundness,
                                kRoundness, Qt::RelativeSize);
    }
}

// The right can change while the card is hidden, so the buttons are brought up to date before it
// appears.
void PreviewEventWidget::showEvent(QShowEvent *event)
{
    refreshRights();
    QWidget::showEvent(event);
}
