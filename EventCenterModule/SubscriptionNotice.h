#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// One line shown while no channel is subscribed: alarms of channels reach the
// client only through a switched-on subscription, so until then the event
// centre, the alarm bars and the statistics stay empty. Its button asks for
// the subscription page.
class SubscriptionNotice : public QWidget
{
    Q_OBJECT
public:
    explicit SubscriptionNotice(QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    QPushButton *button() const { return m_button; }

signals:
    void openSubscriptions();

public slots:
    // Shows the line when no subscription is switched on, hides it otherwise.
    void refresh();
    void translateLanguage();

private:
    QLabel *m_label;
    QPushButton *m_button;
};
