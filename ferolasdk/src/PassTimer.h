#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A thread of the SDK that runs a job every interval until it is destroyed.
class PassTimer
{
public:
    PassTimer(int intervalMs, std::function<void()> job);
    ~PassTimer();
    PassTimer(const PassTimer &) = delete;
    PassTimer &operator=(const PassTimer &) = delete;

private:
    void run();

    const int m_intervalMs;
    std::function<void()> m_job;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};
