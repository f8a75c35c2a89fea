#pragma once

#include <QReadWriteLock>

// One registration point for a service that a lower library calls and a
// higher one provides: the provider registers itself when it is created and
// unregisters when it goes; until then callers find nothing and do nothing.
// Slot tells apart several slots of the same interface.
//
// call() runs under the slot's read lock, so a provider cannot unregister
// (and be destroyed) while a call on another thread is still inside it.
template <class Interface, int Slot = 0>
class ServiceSlot
{
public:
    static void set(Interface *service)
    {
        QWriteLocker locker(&s_lock);
        s_service = service;
    }
    // Clears the slot only when it still holds service.
    static void clear(Interface *service)
    {
        QWriteLocker locker(&s_lock);
        if (s_service == service)
            s_service = nullptr;
    }
    // For callers on the thread that also unregisters (the GUI thread).
    static Interface *get()
    {
        QReadLocker locker(&s_lock);
        return s_service;
    }
    // fn(service) with the registered service, else fallback.
    template <class R, class Fn>
    static R call(Fn fn, R fallback)
    {
        QReadLocker locker(&s_lock);
        return s_service ? fn(s_service) : fallback;
    }

private:
    // Recursive, so that a provider may call into its own slot.
    static inline QReadWriteLock s_lock{QReadWriteLock::Recursive};
    static inline Interface *s_service = nullptr;
};
