#pragma once

#include "SimDevice.h"

#include <QByteArray>

// The pages a simulated encoder serves: its login form ("Login", with the
// inputs username and password and the function login()), the start page
// after a login ("Preview", whose onNavSetupClick() leads on) and the setup
// page ("Setup", with a logout).
class DeviceWebContent
{
public:
    static QByteArray loginPage(const SimDevice &device);
    static QByteArray previewPage(const SimDevice &device);
    static QByteArray setupPage(const SimDevice &device);
};
