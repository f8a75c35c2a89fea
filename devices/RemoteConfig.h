#pragma once

struct DeviceDBInfo;
class QWidget;

// A device's own configuration, as its tables and trees offer it: the
// device's web page, or the dialog of the device-configuration library.
class RemoteConfig
{
public:
    // A window of its own, application-modal, that deletes itself.
    static void openWebPage(const DeviceDBInfo &dev);
    // Modal to parent; returns once the dialog is closed. The 8-bit copy of
    // the password handed to the library is zeroed afterwards.
    static void runConfigLibrary(const DeviceDBInfo &dev, QWidget *parent);
};
