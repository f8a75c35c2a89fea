#pragma once

#include <QString>

struct DeviceDBInfo;

// The face-terminal service as the core's device logins reach it, on the
// device tables' login thread as well as the GUI thread. The gate guard
// registers its service through GateTerminals.
class IGateTerminals
{
public:
    // 0 on success, -1 on failure.
    virtual int Login(const DeviceDBInfo &device) = 0;
    virtual bool Logout(int deviceId) = 0;
    virtual QString GetDevKeybyID(int deviceId) const = 0;

protected:
    ~IGateTerminals() = default;
};
