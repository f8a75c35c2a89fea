#pragma once

#include "SimDevice.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

// The devices the module pretends to reach, with their run-time state: which
// client device ids are logged in to which device, wrong-password counts,
// locks and devices switched off. Thread-safe.
class SimInstallation
{
public:
    // One automatic alarm every so often keeps a control room alive without
    // flooding it; a file's "autoAlarmIntervalMs" (0 switches them off) or the
    // test control replaces it.
    static constexpr int kDefaultAutoAlarmMs = 10000;
    // A face-match box captures a face every so often; this share (percent)
    // of its captures are of persons filed in its libraries or of guests
    // filed in the visitor records, the rest are strangers.
    static constexpr int kDefaultFaceCaptureMs = 6000;
    static constexpr int kDefaultFaceMatchPercent = 60;

    // The rates of what the installation does by itself that a file does not
    // name: the defaults above, or none when the environment variable
    // TAVREX_STANDIN_RATES is "none" (the test runs set it, so that nothing
    // happens that a test did not ask for).
    struct Rates
    {
        int faceCaptureMs = kDefaultFaceCaptureMs;
        int faceMatchPercent = kDefaultFaceMatchPercent;
    };
    static Rates defaultRates();

    SimInstallation();

    static QList<SimDevice> defaultDevices();
    // Replaces the devices by those of a JSON installation file. On failure the
    // installation stays as it was and *error says why.
    bool loadFile(const QString &path, QString *error);
    static bool parse(const QByteArray &json, QList<SimDevice> *devices, int *lockAfter,
                      int *autoAlarmMs, QString *error, Rates *rates = nullptr);

    QString source() const;
    QString loadError() const;
    int autoAlarmIntervalMs() const;
    Rates rates() const;

    // 0 on success, else -9997 (no device there), -9998 (wrong account), -9996 (locked).
    int login(const QString &address, int port, const QByteArray &user,
              const QByteArray &password, const QString &clientId, SimDevice *device);
    // A scripted success: the client id is logged in to the device at the
    // address whatever its account, lock or off state. An address without a
    // device gets one (a one-channel encoder, or a decoder), with that account,
    // so that the device the script speaks of is usable afterwards.
    void forceLogin(const QString &address, int port, const QByteArray &user,
                    const QByteArray &password, bool decoder, const QString &clientId,
                    SimDevice *device);
    void logout(const QString &clientId);
    // The device a client id is logged in to.
    bool loggedIn(const QString &clientId, SimDevice *device = nullptr, int *index = nullptr) const;
    QStringList loggedInIds() const;
    QStringList loggedInAs(int index) const;
    // The device a client id was last logged in to, logged in or not.
    int lastIndexOf(const QString &clientId) const;

    int count() const;
    SimDevice device(int index) const;
    QList<SimDevice> devices() const;
    bool isLocked(int index) const;
    int failedLogins(int index) const;
    void setLocked(const QString &address, int port, bool locked);
    // Offline devices answer no login; their client ids are logged out.
    QStringList setOffline(int index, bool offline);

private:
    void reset(const QList<SimDevice> &devices);
    int indexOf(const QString &address, int port) const;

    mutable QMutex m_mutex;
    QList<SimDevice> m_devices;
    QVector<int> m_failures;
    QVector<bool> m_locked;
    QVector<bool> m_offline;
    QHash<QString, int> m_loggedIn;
    QHash<QString, int> m_lastIndex;
    int m_lockAfter = 5;
    int m_autoAlarmMs = kDefaultAutoAlarmMs;
    Rates m_rates = defaultRates();
    QString m_source;
    QString m_error;
};
