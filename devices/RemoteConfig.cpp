/*
 * Opens a device's web page, or hands its address and account to the configuration library as
 * 8-bit text in the system's encoding.
 */
#include "RemoteConfig.h"

#include "DeviceDBInfo.h"
#include "DornConfig.h"
#include "ZWebView.h"

#include <QTextCodec>

void RemoteConfig::openWebPage(const DeviceDBInfo &dev)
{
    auto *view = new ZWebView;
    view->setWindowModality(Qt::ApplicationModal);
    view->openDevicePage(dev.ip, dev.user, dev.passwd);
}

void RemoteConfig::runConfigLibrary(const DeviceDBInfo &dev, QWidget *parent)
{
    QTextCodec *local = QTextCodec::codecForLocale();
    const QByteArray ip = local->fromUnicode(dev.ip);
    const QByteArray user = local->fromUnicode(dev.user);
    QByteArray password = local->fromUnicode(dev.passwd);
    {
        // The block destroys config before the password is overwritten, so the library never sees
        // it zeroed.
        DornConfig config;
        config.Init(ip.constData(), dev.port, user.constData(), password.constData(), parent);
    }
    password.fill('\0');
}
