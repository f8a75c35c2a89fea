#pragma once

struct DeviceDBInfo;
class QWidget;

// A device's own configuration, as its tables and trees offer it: the
// device's web page, or the dialog of the device-configuration library.
class RemoteConfig
{
public:
    using WebPageOpener = void (*)(const DeviceDBInfo &dev);

    // The resource window's library registers its web page at start-up, so
    // that a page with a device tree needs no web engine. GUI thread only.
    static void registerWebPage(WebPageOpener opener);
    // Through the registered opener; without one it logs and opens nothing.
    static void openWebPage(const DeviceDBInfo &dev);
    static WebPageOpener webPageOpener();
    // Modal to parent; returns once the dialog is closed. The 8-bit copy of
    // the password handed to the library is zeroed afterwards.
    static void runConfigLibrary(const DeviceDBInfo &dev, QWidget *parent);
};
