/*
 * Forwards each terminal operation to the registered service through one shared ServiceSlot, and
 * gives a fixed answer when none is registered.
 */
#include "GateTerminals.h"

#include "IGateTerminals.h"
#include "ServiceSlot.h"

using GateSlot = ServiceSlot<IGateTerminals>;

GateTerminals *GateTerminals::instance()
{
    static GateTerminals *relay = new GateTerminals;
    return relay;
}

void GateTerminals::registerService(IGateTerminals *service)
{
    GateSlot::set(service);
}

void GateTerminals::unregisterService(IGateTerminals *service)
{
    GateSlot::clear(service);
}

int GateTerminals::Login(const DeviceDBInfo &device)
{
    // The lambda only borrows device, so the slot has to run it before call returns and must not
    // queue it.
    return GateSlot::call([&](IGateTerminals *s) { return s->Login(device); }, -1);
}

bool GateTerminals::Logout(int deviceId)
{
    return GateSlot::call([&](IGateTerminals *s) { return s->Logout(deviceId); }, true);
}

QString GateTerminals::GetDevKeybyID(int deviceId)
{
    return GateSlot::call([&](IGateTerminals *s) { return s->GetDevKeybyID(deviceId); }, QString());
}
