/*
 * Opens a device's configuration in one of two ways: through a function registered earlier and
 * kept in a file-wide pointer, or through the configuration library's dialog, for which the
 * device's strings are first turned into 8-bit text.
 */
#include "RemoteConfig.h"

#include "DeviceDBInfo.h"
#include "DeviceTreeLog.h"
#include "DornConfig.h"

#include <QTextCodec>

namespace {
RemoteConfig::WebPageOpener s_webPage = nullptr;
}

void RemoteConfig::registerWebPage(WebPageOpener opener)
{
    // The last registration wins; a null opener brings back the log-only behaviour.
    s_webPage = opener;
}

void RemoteConfig::openWebPage(const DeviceDBInfo &dev)
{
    if (!s_webPage) {
        qCWarning(lcDeviceTree) << "no web page registered for device" << dev.deviceId;
        return;
    }
    s_webPage(dev);
}

RemoteConfig::WebPageOpener RemoteConfig::webPageOpener()
{
    return s_webPage;
}

void RemoteConfig::runConfigLibrary(const DeviceDBInfo &dev, QWidget *parent)
{
    QTextCodec *local = QTextCodec::codecForLocale();
    const QByteArray ip = local->fromUnicode(dev.ip);
    const QByteArray user = local->fromUnicode(dev.user);
    QByteArray password = local->fromUnicode(dev.passwd);
    {
        // The inner block destroys config before the password is overwritten, so the object never
        // outlives the bytes it was given.
        DornConfig config;
        config.Init(ip.constData(), dev.port, user.constData(), password.constData(), parent);
    }
    password.fill('\0');
}
