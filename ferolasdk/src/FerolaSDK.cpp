// The KPX_ exports of the SDK.

#include "FerolaSDK.h"

#include "FerolaSim.h"

#include <QTextCodec>

#include <cstring>

namespace {
QString local(const char *text)
{
    return text ? QTextCodec::codecForLocale()->toUnicode(text) : QString();
}
} // namespace

extern "C" {

FEROLASDK_EXPORT int KPX_Init(const char *listenIp, int port)
{
    return FerolaSim::instance().init(local(listenIp), port);
}

FEROLASDK_EXPORT void KPX_UnInit()
{
    FerolaSim::instance().uninit();
}

FEROLASDK_EXPORT void KPX_SetDisConnectCallback(KPX_DisConnectCallback callback, void *user, int)
{
    FerolaSim::instance().setDisconnectCallback(callback, user);
}

FEROLASDK_EXPORT void KPX_SetEventCallback(KPX_EventCallback callback, void *user, int)
{
    FerolaSim::instance().setEventCallback(callback, user);
}

FEROLASDK_EXPORT int64_t KPX_Login(const char *ip, int port, const char *, const char *password,
                                   int *error, int, int waitMs)
{
    return FerolaSim::instance().login(local(ip), port, local(password), error, waitMs);
}

FEROLASDK_EXPORT void KPX_Logout(int64_t handle)
{
    FerolaSim::instance().logout(handle);
}

FEROLASDK_EXPORT void KPX_TimeSync(int64_t handle, int64_t msSinceEpoch)
{
    FerolaSim::instance().timeSync(handle, msSinceEpoch);
}

FEROLASDK_EXPORT int KPX_GetDeviceKey(int64_t handle, char *buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    std::memset(buffer, 0, size_t(size));
    QString key;
    if (!FerolaSim::instance().deviceKey(handle, &key))
        return 0;
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    const QByteArray bytes = gbk ? gbk->fromUnicode(key) : key.toLatin1();
    std::memcpy(buffer, bytes.constData(), size_t(qMin(bytes.size(), size - 1)));
    return 1;
}

}
