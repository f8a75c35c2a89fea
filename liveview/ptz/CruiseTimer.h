#pragma once

#include <QTimer>

// The timer of one channel's cruise: its timeouts carry the channel key.
class CruiseTimer : public QTimer
{
    Q_OBJECT
public:
    explicit CruiseTimer(QObject *parent = nullptr);

    void setChannelKey(int key) { m_channelKey = key; }
    int channelKey() const { return m_channelKey; }

signals:
    void timeout(int channelKey);

public slots:
    void timeoutSlot();

private:
    int m_channelKey = 0;
};
