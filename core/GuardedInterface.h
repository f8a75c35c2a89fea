#pragma once

#include <QObject>
#include <QPointer>

// A pointer to an interface that a QObject implements, which reads as null
// once that object is destroyed (as QPointer does for the object itself).
// An implementer that is not a QObject is held as a plain pointer.
template <class Interface>
class GuardedInterface
{
public:
    GuardedInterface() = default;
    GuardedInterface(Interface *target)
        : m_target(target)
        , m_object(dynamic_cast<QObject *>(target))
        , m_guarded(!m_object.isNull())
    {
    }

    Interface *get() const { return m_guarded && m_object.isNull() ? nullptr : m_target; }
    operator Interface *() const { return get(); }
    Interface *operator->() const { return get(); }

private:
    Interface *m_target = nullptr;
    QPointer<QObject> m_object;
    bool m_guarded = false;
};
