/*
 * Keeps one process-wide atomic flag that threads can read without a lock.
 */
#include "ServiceLifetime.h"

#include <atomic>

namespace {
std::atomic<bool> s_closed{false};
}

void ServiceLifetime::close()
{
    s_closed.store(true);
}

bool ServiceLifetime::isClosed()
{
    return s_closed.load();
}

void ServiceLifetime::reopen()
{
    s_closed.store(false);
}
