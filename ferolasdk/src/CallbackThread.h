#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The SDK's own thread for callbacks: runs posted jobs in order.
class CallbackThread
{
public:
    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread &) = delete;
    CallbackThread &operator=(const CallbackThread &) = delete;

    void post(std::function<void()> job);
    // True once every job posted before the call has run.
    bool waitIdle(int timeoutMs);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};
