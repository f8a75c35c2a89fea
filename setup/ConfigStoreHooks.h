#pragma once

#include <QStringList>

#include <functional>

// What the configuration import needs of each store: what closes it before
// its file is replaced, what opens it again when the replace is undone, and
// the statements the client makes it with (an imported store is always
// built with these, never with the archive's own). The stores of the core
// and of the store library are known here; the pages that own the others
// (alarm subscriptions, event plans, TV walls) register theirs at start-up.
// A type without a release hook is left to the restart that follows; a
// type without statements cannot be imported.
class ConfigStoreHooks
{
public:
    using Hook = std::function<void()>;

    static void setRelease(int typeBit, Hook hook);
    static void release(int typeBit);
    static void setReopen(int typeBit, Hook hook);
    static void reopen(int typeBit);
    static void setSchema(int typeBit, const QStringList &statements);
    static QStringList schema(int typeBit);
};
