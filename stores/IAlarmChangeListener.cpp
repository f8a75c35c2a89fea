/*
 * Keeps the registered listener in a slot and passes a changed alarm straight to it, within the
 * caller's own call; with an empty slot notify() does nothing.
 */
#include "IAlarmChangeListener.h"

#include "ServiceSlot.h"

using ListenerSlot = ServiceSlot<IAlarmChangeListener>;

void IAlarmChangeListener::registerListener(IAlarmChangeListener *listener)
{
    ListenerSlot::set(listener);
}

void IAlarmChangeListener::unregisterListener(IAlarmChangeListener *listener)
{
    ListenerSlot::clear(listener);
}

void IAlarmChangeListener::notify(const EventDBInfo &event, bool levelRaised)
{
    if (IAlarmChangeListener *listener = ListenerSlot::get())
        listener->NotifyEventChanged(event, levelRaised);
}
