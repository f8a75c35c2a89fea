#pragma once

#include "GateGuardAlarm.h"
#include "GatePicturePath.h"
#include "IGateTerminals.h"

#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

struct DeviceDBInfo;
struct KpxEventInfo;
struct KpxFaceInfo;
struct KpxPassTimeInfo;
struct KpxPermissionInfo;
struct KpxPersonInfo;
struct KpxRecordInfo;
struct KpxRecordPage;
struct KPX_SEARCH;

// One logged-in gate terminal. A device that reuses another's login (same
// terminal, same account) shares its handle under its own id.
struct GateDevInfo
{
    int deviceId = 0;
    int64_t handle = 0;
    QString ip;
    int port = 0;
    QString key;
    QString user;
    // Salted digest of the password the login was made with, never the password.
    QByteArray passwordDigest;
};

// The face-terminal service: the only caller of the face-terminal SDK. It
// listens on the configured local address, logs gate and face-access
// terminals in and out for the core, reports dropped connections and pass
// events, keeps the terminals' pictures under the store folder, and gives the
// gate pages the persons, faces, permissions and pass records of a terminal.
//
// One process-wide object, created on first use without a parent and deleted
// by release(); it lives on the GUI thread. It registers itself with the core,
// whose device logins reach it through GateTerminals, while it exists.
//
// Operations that take a device id do nothing on a terminal that is not
// logged in: they give false or an empty result and call no SDK function.
class CGateGuardManager : public QObject, public IGateTerminals
{
    Q_OBJECT
public:
    // How long a login waits for the terminal.
    static constexpr int kLoginWaitMs = 3000;
    // Ports tried from the requested one on.
    static constexpr int kListenPortTries = 10;
    // The largest face picture a terminal takes.
    static constexpr qint64 kMaxFaceBytes = 2097152;

    static CGateGuardManager *instance();
    static void release();

    // Listens on listenIp, trying listenPort and the nine ports after it;
    // true at once when already listening on that saved address. Another
    // address first drops every terminal. Saves the requested address.
    bool Init(const QString &listenIp, int listenPort);
    bool isInitialised() const;
    // The port the SDK listens on (the requested one or one of the nine
    // after it), 0 while it does not listen.
    int listenPort() const;
    // 0 on success, -1 on failure. Safe from any thread.
    int Login(const DeviceDBInfo &device) override;
    // Forgets the terminal and ends its login unless another entry still
    // shares it; true.
    bool Logout(int deviceId) override;
    GateDevInfo GetDevbyID(int deviceId) const;
    GateDevInfo GetDevbyHandle(int64_t handle) const;
    // The device key of a logged-in terminal, else empty.
    QString GetDevKeybyID(int deviceId) const override;

    // Real-time pass events of the terminal; always true.
    bool StartListen(int deviceId);
    bool StopListen(int deviceId);

    // On success the terminal's id for the new person is copied into person.
    bool CreatePerson(int deviceId, KpxPersonInfo *person);
    bool UpdatePerson(int deviceId, const KpxPersonInfo *person);
    bool DeletePerson(int deviceId, const char *personId);
    // False without a call for an empty list.
    bool DeletePersons(int deviceId, const QStringList &personIds);
    // The items and *count are zeroed first, also when nothing is asked.
    bool QueryAllPersons(int deviceId, KpxPersonInfo *items, int capacity, int *count);
    bool QueryPerson(int deviceId, const char *personId, KpxPersonInfo *item);
    // jpeg is a face picture a picture worker read whole and made a JPEG of
    // at most kMaxFaceBytes (OutsidePictureLoader::setJpegWithin): the
    // service decodes nothing. Anything else that is not such a JPEG by its
    // size and first bytes is refused without a call. The terminal's id of
    // the new face goes to faceId.
    bool CreateFace(int deviceId, const char *personId, const QByteArray &jpeg, QString *faceId = nullptr);
    bool DeleteFace(int deviceId, const char *faceId);
    bool QueryFaces(int deviceId, const char *personId, KpxFaceInfo *items, int capacity, int *count);
    // With an empty *path the face-library file of that face is used when it
    // loads, else downloaded there; a given *path is downloaded to as it
    // stands. *path is emptied on failure.
    bool GetFacePicture(int deviceId, const QString &faceId, const char *pictureRef, QString *path);
    // The person's first registered face as a local file, empty when none.
    QString GetPersonPicture(int deviceId, const char *personId);
    // The local file of a pass record's picture, downloaded unless it already
    // loads; with bytesInHand only the path, for a caller that writes the
    // bytes itself. *path is emptied on failure.
    bool GetAlarmPicture(int deviceId, const KpxRecordInfo &record, QString *path, bool bytesInHand);
    // False when the terminal is not logged in or did not answer.
    bool QueryRecords(int deviceId, const KPX_SEARCH *condition, KpxRecordPage *page, KpxRecordInfo *items,
                      int capacity, int *count);
    bool SetPermissions(int deviceId, const KpxPermissionInfo *permission);
    bool SetPassTime(int deviceId, const KpxPassTimeInfo *passTime);

    QString pictureRoot() const { return m_pictures.root(); }

signals:
    void signalDeviceOffline(int nDevId);
    // One pass event, emitted on the GUI thread. The one receiver takes the
    // record and deletes it; without a receiver the service deletes it.
    void signalGateGuardAlarm(int nDevId, GateGuardAlarm *pAlarm);

private:
    CGateGuardManager();
    ~CGateGuardManager() override;

    // The entry of a logged-in terminal; false (and no entry) otherwise.
    bool loggedIn(int deviceId, GateDevInfo *dev) const;
    // Every device id that holds this login, in id order.
    QList<int> holdersOf(int64_t handle) const;
    void dropAllLogins();
    void HandleEvent(int64_t handle, const KpxEventInfo &event);
    void deliverAlarm(int deviceId, std::shared_ptr<GateGuardAlarm> alarm);

    static void onDisconnect(int64_t handle, void *user, int reserved);
    static int onEvent(int64_t handle, KpxEventInfo *event, void *user, int reserved);

    const GatePicturePath m_pictures;
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    QMap<int, GateDevInfo> m_devices;
    int m_listenPort = 0;
};
