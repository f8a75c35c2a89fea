#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// One thread of the module that runs jobs at their due time, in due-time order
// and, for equal times, in the order they were posted. A delayed job never holds
// back the jobs behind it.
class DeliveryThread
{
public:
    explicit DeliveryThread(std::string name);
    ~DeliveryThread();

    DeliveryThread(const DeliveryThread &) = delete;
    DeliveryThread &operator=(const DeliveryThread &) = delete;

    // False once stopped; the job is then destroyed without running.
    bool post(std::function<void()> job, int delayMs = 0);
    // Runs no further job, destroys the pending ones and joins the thread.
    // Called from the thread itself it only stops taking jobs.
    void stop();
    std::thread::id id() const { return m_id; }

private:
    void run();

    using Clock = std::chrono::steady_clock;
    using Key = std::pair<Clock::time_point, uint64_t>;

    std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<Key, std::function<void()>> m_jobs;
    uint64_t m_nextSeq = 0;
    bool m_stopping = false;
    std::thread m_thread;
    std::thread::id m_id;
};
