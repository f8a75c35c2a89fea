#pragma once

#include <QObject>

class QThread;
class QTimer;

// A repeating timer that ticks in a thread of its own and reports each tick as
// TimeOut(). startSignal/stopSignal block until the worker thread has acted, so
// they must be emitted from the owner's thread, never from the worker itself.
class CustomTimer : public QObject
{
    Q_OBJECT
public:
    explicit CustomTimer(QObject *parent);
    ~CustomTimer() override;

signals:
    void startSignal(int nMsc);
    void stopSignal();
    void TimeOut();
    void deleteLaterSignal();

public slots:
    void onTimer();

private:
    QThread *m_thread;
    QTimer *m_timer;
};
