/*
 * Runs a job on its own thread at steady-clock deadlines until destruction, which waits for a
 * running job to return.
 */
#include "PassTimer.h"

#include <chrono>

#include <pthread.h>

PassTimer::PassTimer(int intervalMs, std::function<void()> job)
    : m_intervalMs(intervalMs)
    , m_job(std::move(job))
    , m_thread([this] { run(); })
{
    pthread_setname_np(m_thread.native_handle(), "ferolasdk-pass");
}

PassTimer::~PassTimer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void PassTimer::run()
{
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Deadlines add up from the start: at 100 ms, a 30 ms job begins at 100 and 200, not 230.
        next += std::chrono::milliseconds(m_intervalMs);
        if (m_wake.wait_until(lock, next, [this] { return m_stopping; }))
            return;
        lock.unlock();
        m_job();
        lock.lock();
    }
}
