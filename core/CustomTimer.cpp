#include "CustomTimer.h"

#include <QThread>
#include <QTimer>

CustomTimer::CustomTimer(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_timer(new QTimer)
{
    m_timer->setSingleShot(false);
    m_thread->start(QThread::InheritPriority);
    m_timer->moveToThread(m_thread);

    connect(m_timer, &QTimer::timeout, this, &CustomTimer::onTimer, Qt::DirectConnection);
    connect(this, &CustomTimer::startSignal, m_timer, qOverload<int>(&QTimer::start),
            Qt::BlockingQueuedConnection);
    connect(this, &CustomTimer::stopSignal, m_timer, &QTimer::stop, Qt::BlockingQueuedConnection);
    connect(this, &CustomTimer::deleteLaterSignal, m_timer, &QObject::deleteLater);
}

CustomTimer::~CustomTimer()
{
    emit stopSignal();
    m_thread->quit();
    m_thread->wait();
    // The thread has ended, so the timer can go right here; a deleteLater
    // queued to the finished thread would never run.
    delete m_timer;
    delete m_thread;
}

void CustomTimer::onTimer()
{
    emit TimeOut();
}
