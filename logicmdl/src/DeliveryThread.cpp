/*
 * Runs posted functions on one worker thread, which the constructor starts. post() files a job in
 * a map keyed by due time and sequence number, and run() takes the first entry once it is due.
 * m_mutex guards the map and the stop flag but is released while a job runs, so a job may itself
 * call post().
 */
#include "DeliveryThread.h"

#include <pthread.h>

DeliveryThread::DeliveryThread(std::string name)
    : m_name(std::move(name))
{
    m_thread = std::thread([this] { run(); });
    m_id = m_thread.get_id();
    pthread_setname_np(m_thread.native_handle(), m_name.substr(0, 15).c_str());
}

DeliveryThread::~DeliveryThread()
{
    stop();
}

bool DeliveryThread::post(std::function<void()> job, int delayMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stopping)
        return false;
    const Key key(Clock::now() + std::chrono::milliseconds(delayMs > 0 ? delayMs : 0),
                  m_nextSeq++);
    m_jobs.emplace(key, std::move(job));
    lock.unlock();
    m_wake.notify_one();
    return true;
}

void DeliveryThread::stop()
{
    std::map<Key, std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_jobs);
    }
    m_wake.notify_one();
    // Pending jobs own records with attachments; destroying them frees those.
    dropped.clear();
    if (m_thread.joinable() && std::this_thread::get_id() != m_id)
        m_thread.join();
}

void DeliveryThread::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (m_jobs.empty()) {
            m_wake.wait(lock);
            continue;
        }
        auto first = m_jobs.begin();
        // A copy: stop() may destroy the job while this thread waits.
        const Clock::time_point due = first->first.first;
        if (due > Clock::now()) {
            // A post() or stop() ends this wait early; the loop then looks at the map afresh, as
            // another job may now be first.
            m_wake.wait_until(lock, due);
            continue;
        }
        std::function<void()> job = std::move(first->second);
        m_jobs.erase(first);
        lock.unlock();
        job();
        // Frees the captures while the lock is still open, since their destructors may call
        // post().
        job = nullptr;
        lock.lock();
    }
}
