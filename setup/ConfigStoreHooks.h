#pragma once

#include <functional>

// What closes each store before an import replaces its file. The stores of
// the core and of the store library are closed here; the pages that own the
// others (alarm subscriptions, event plans, TV walls) register theirs at
// start-up. A type without a hook is left to the restart that follows.
class ConfigStoreHooks
{
public:
    using Hook = std::function<void()>;

    static void setRelease(int typeBit, Hook hook);
    static void release(int typeBit);
};
