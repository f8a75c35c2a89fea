#pragma once

// Test control of the device-configuration library stand-in. Tests include
// this header; the client never does.

#include "DornConfig.h"

#include <QString>

namespace DornConfigTest {

// What the last Init call was given. The password itself is never kept.
struct Call
{
    QString address;
    int port = 0;
    QString user;
    bool passwordGiven = false;
    bool hadParent = false;
};

DORNCONFIG_EXPORT int callCount();
DORNCONFIG_EXPORT Call lastCall();
// Off: Init records the call and returns without showing its dialog.
DORNCONFIG_EXPORT void setDialogShown(bool shown);
// Forgets the calls and shows the dialog again.
DORNCONFIG_EXPORT void reset();

} // namespace DornConfigTest
