#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

// One managed device: a DeviceTable row of the device store plus the run-time
// login state the device manager keeps beside it. A plain value type.
struct DeviceDBInfo
{
    int deviceId = 0;
    QString name;
    QString ip;
    int port = 0;
    QString user;
    QString passwd;         // sent to the device, so kept readable
    int myGroup = 0;
    QString seqNum;
    int manufactory = 0;
    int addingMode = 0;     // 1 common, 2 P2P, 3 reverse login
    int devclass = 0;       // 1 encoder, 2 decoder, 3 face-match box, 4 gate/face access
    QString devstyle;
    int masterFlag = 0;     // run-time only
    int videoInNum = 0;
    int videoOutNum = 0;
    int alarmInNum = 0;
    int alarmOutNum = 0;
    int webFlag = 0;        // run-time: the last login answer's extra int
    int loginState = 0;     // run-time: 1 online, 0 offline, else the last login error
    int loginPending = 0;   // run-time: 0 none, 1 automatic login, 2 re-login after a change
    int64_t lastLoginTime = 0; // run-time: seconds since 1970
    int saveAlarmVideo = 0;

    void reset() { *this = DeviceDBInfo(); }
};

Q_DECLARE_METATYPE(DeviceDBInfo)
