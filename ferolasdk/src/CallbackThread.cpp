/*
 * Runs posted jobs one at a time on a thread that lives as long as the object. The mutex guards
 * the queue and both flags; m_wake announces work or the stop, m_idle an emptied queue.
 * Destruction drains the queue before joining, so a job must not destroy its own CallbackThread.
 */
#include "CallbackThread.h"

#include <chrono>

#include <pthread.h>

CallbackThread::CallbackThread()
    : m_thread([this] { run(); })
{
    pthread_setname_np(m_thread.native_handle(), "ferolasdk-call");
}

CallbackThread::~CallbackThread()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CallbackThread::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

bool CallbackThread::waitIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // An empty queue is not enough, since the last job may still be executing; called from within
    // a job, this can only time out.
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return m_jobs.empty() && !m_running; });
}

void CallbackThread::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // Jobs posted before the stop still run: a disconnect is never lost.
        if (m_jobs.empty()) {
            if (m_stopping)
                return;
            continue;
        }
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_running = true;
        // Unlocked while the job runs, so that it can post() further jobs without deadlock.
        lock.unlock();
        job();
        lock.lock();
        m_running = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}
