#pragma once

// The device-configuration library: shows a device's own configuration dialog.
// One object per use; Init blocks until the dialog is closed.

class QWidget;

#if defined(DORNCONFIG_BUILD)
#  define DORNCONFIG_EXPORT __attribute__((visibility("default")))
#else
#  define DORNCONFIG_EXPORT
#endif

class DORNCONFIG_EXPORT DornConfig
{
public:
    DornConfig();
    ~DornConfig();
    DornConfig(const DornConfig &) = delete;
    DornConfig &operator=(const DornConfig &) = delete;

    // address, user and password are 8-bit texts in the local code page; the
    // dialog is modal to parent. 0 once the dialog was closed, -1 for a call
    // without an address or with a port outside 1..65535.
    int Init(const char *address, int port, const char *user, const char *password, QWidget *parent);
};
