// The KPX_ exports of the SDK.

#include "FerolaSDK.h"

#include "FerolaSim.h"

#include <QFile>
#include <QTextCodec>

#include <cstring>

namespace {

// A null pointer gives a null QString instead of being read; other text is decoded with the
// locale's codec. Addresses, credentials and face ids come in this way.
QString local(const char *text)
{
    return text ? QTextCodec::codecForLocale()->toUnicode(text) : QString();
}

// Person ids and picture references are UTF-8 whatever the locale is, so they must not go through
// local().
QString utf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

FerolaSim &sim()
{
    return FerolaSim::instance();
}

} // namespace

extern "C" {

FEROLASDK_EXPORT int KPX_Init(const char *listenIp, int port)
{
    return sim().init(local(listenIp), port);
}

FEROLASDK_EXPORT void KPX_UnInit()
{
    sim().uninit();
}

FEROLASDK_EXPORT void KPX_SetDisConnectCallback(KPX_DisConnectCallback callback, void *user, int)
{
    sim().setDisconnectCallback(callback, user);
}

FEROLASDK_EXPORT void KPX_SetEventCallback(KPX_EventCallback callback, void *user, int)
{
    sim().setEventCallback(callback, user);
}

// The result is the new handle, or 0 on failure with the reason in error, which may be null. The
// two unnamed numbers have no effect.
FEROLASDK_EXPORT int64_t KPX_Login(const char *ip, int port, const char *user, const char *password,
                                   int *error, int, int waitMs)
{
    return sim().login(local(ip), port, local(user), local(password), error, waitMs);
}

FEROLASDK_EXPORT void KPX_Logout(int64_t handle)
{
    sim().logout(handle);
}

FEROLASDK_EXPORT void KPX_TimeSync(int64_t handle, int64_t msSinceEpoch)
{
    sim().timeSync(handle, msSinceEpoch);
}

FEROLASDK_EXPORT int KPX_GetDeviceKey(int64_t handle, char *buffer, int size)
{
    // Without room for at least the closing zero nothing is written.
    if (!buffer || size <= 0)
        return 0;
    // Cleared before the lookup, so a failed call leaves an empty string and the copy below is
    // already terminated.
    std::memset(buffer, 0, size_t(size));
    QString key;
    if (!sim().deviceKey(handle, &key))
        return 0;
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    const QByteArray bytes = gbk ? gbk->fromUnicode(key) : key.toLatin1();
    // The last byte stays zero: with size 8 the 13 bytes of "SIM-GATE-0001" are cut to "SIM-GAT".
    std::memcpy(buffer, bytes.constData(), size_t(qMin(bytes.size(), size - 1)));
    return 1;
}

FEROLASDK_EXPORT int KPX_StartListen(int64_t handle)
{
    return sim().setListening(handle, true);
}

FEROLASDK_EXPORT int KPX_StopListen(int64_t handle)
{
    return sim().setListening(handle, false);
}

// A null person is refused here and so leaves no line in the call log. The answer may be null when
// the caller does not need the new id.
FEROLASDK_EXPORT int KPX_PersonCreate(int64_t handle, const KpxPersonInfo *person, KpxPersonInfo *answer)
{
    return person ? sim().createPerson(handle, *person, answer) : 0;
}

FEROLASDK_EXPORT int KPX_PersonUpdate(int64_t handle, const KpxPersonInfo *person)
{
    return person ? sim().updatePerson(handle, *person) : 0;
}

FEROLASDK_EXPORT int KPX_PersonDelete(int64_t handle, const char *personIds)
{
    return personIds ? sim().deletePersons(handle, utf8(personIds)) : 0;
}

// On entry count holds the room in items, on return the number filled in.
FEROLASDK_EXPORT int KPX_PersonQuery(int64_t handle, const char *personId, KpxPersonInfo *items, int *count)
{
    return personId && count ? sim().queryPersons(handle, utf8(personId), items, count) : 0;
}

FEROLASDK_EXPORT int KPX_FaceCreate(int64_t handle, const KpxFaceData *face, KpxFaceData *answer)
{
    return face ? sim().createFace(handle, *face, answer) : 0;
}

FEROLASDK_EXPORT int KPX_FaceDelete(int64_t handle, const char *faceId)
{
    return faceId ? sim().deleteFace(handle, local(faceId)) : 0;
}

FEROLASDK_EXPORT int KPX_FaceQuery(int64_t handle, const char *personId, KpxFaceInfo *items, int *count)
{
    return personId && count ? sim().queryFaces(handle, utf8(personId), items, count) : 0;
}

// The page argument is neither read nor filled; only items and count carry the answer.
FEROLASDK_EXPORT int KPX_RecordsQuery(int64_t handle, const KPX_SEARCH *condition, KpxRecordPage *,
                                      KpxRecordInfo *items, int *count)
{
    return condition && count ? sim().queryRecords(handle, *condition, items, count) : 0;
}

FEROLASDK_EXPORT int KPX_DownloadPicture(int64_t handle, int, const char *pictureRef, const char *localPath)
{
    // An empty path is refused here, while an empty picture reference goes on and is refused and
    // logged by the simulator.
    if (!pictureRef || !localPath || !*localPath)
        return 0;
    return sim().downloadPicture(handle, utf8(pictureRef), QFile::decodeName(localPath));
}

// Creating and deleting share setPermission: true stores the structure, false clears what is
// stored.
FEROLASDK_EXPORT int KPX_PersonCreatePermissions(int64_t handle, const KpxPermissionInfo *permission)
{
    return permission ? sim().setPermission(handle, *permission, true) : 0;
}

FEROLASDK_EXPORT int KPX_PersonDeletePermissions(int64_t handle, const KpxPermissionInfo *permission)
{
    return permission ? sim().setPermission(handle, *permission, false) : 0;
}

FEROLASDK_EXPORT int KPX_PersonCreatePassTime(int64_t handle, const KpxPassTimeInfo *passTime)
{
    return passTime ? sim().setPassTime(handle, *passTime) : 0;
}

}
