#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTextEdit;

// The "Event Details" panel beside the alarm pop-up's video: plan name, alarm
// time, source channel, event type and the plan's description.
class PushDetails : public QWidget
{
    Q_OBJECT
public:
    explicit PushDetails(QWidget *parent = nullptr);

    void setDetails(const QString &planName, const QString &time, const QStringList &channels,
                    const QString &description, const QString &eventType);
    void updateTimeAndChannel(const QString &channel, const QString &time);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_planName;
    QLabel *m_time;
    QLabel *m_channel;
    QLabel *m_eventType;
    QLabel *m_descriptionCaption;
    QTextEdit *m_description;
};
