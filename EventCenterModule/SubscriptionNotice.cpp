/*
 * Builds a strip with one line of text and a button, and shows or hides it to match the alarm
 * subscriptions. The constructor sets the texts, connects the signals and calls refresh, which
 * runs again on each subscriptionsChanged.
 */
#include "SubscriptionNotice.h"

#include "AlarmSubscribeManage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

SubscriptionNotice::SubscriptionNotice(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_button(new QPushButton(this))
{
    setObjectName(QStringLiteral("subscriptionNotice"));
    // Without this attribute or a paintEvent of its own, a QWidget subclass does not draw the
    // style sheet's background and border.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("SubscriptionNotice{ background:#fff4d6; border:1px solid #f0c36d; }"
                                 "QLabel{ color:#6b4e00; }"
                                 "QPushButton{ color:#056fc9; border:1px solid #f0c36d; border-radius:3px; padding:1px 6px;"
                                 " text-decoration:underline; }"));
    m_label->setTextFormat(Qt::PlainText);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setFlat(true);
    // One line over the page: the page below takes the height left over.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(8);
    layout->addWidget(m_label);
    layout->addWidget(m_button);
    layout->addStretch();
    translateLanguage();

    // Signal to signal: a click just emits openSubscriptions, and nothing here opens a page.
    connect(m_button, &QPushButton::clicked, this, &SubscriptionNotice::openSubscriptions);
    if (AlarmSubscribeManage *subscriptions = AlarmSubscribeManage::instance())
        connect(subscriptions, &AlarmSubscribeManage::subscriptionsChanged, this, &SubscriptionNotice::refresh);
    // The signal tells only of later changes, so the starting state is read here.
    refresh();
}

void SubscriptionNotice::translateLanguage()
{
    m_label->setText(tr("No channel is subscribed: alarms of channels are not received until they are."));
    m_button->setText(tr("Alarm subscription"));
}

void SubscriptionNotice::refresh()
{
    AlarmSubscribeManage *subscriptions = AlarmSubscribeManage::instance();
    // A null manager hides the line too.
    setVisible(subscriptions && !subscriptions->hasActiveSubscription());
}
