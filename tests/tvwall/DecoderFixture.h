#pragma once

// Shared by the decoder tests of the TV wall: the core over the stand-in
// module with the default installation's TV-wall master (id 30,
// "XDR4410-NVD", four outputs, virtual screen "VS-1") and stand-alone decoder
// (id 31, "QV_NVD_5520") logged in and held by the device manager beside a
// camera (id 12, 4 channels, manufacturer code 1) in group 112.

#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "CoreOpsFixture.h"
#include "DeviceDatabase.h"
#include "GroupDBInfo.h"
#include "NvdDataManager.h"
#include "RequesterTags.h"
#include "ZMessageBox.h"

enum : int { StandAloneDecoder = 31, CameraGroup = 112 };

class DecoderFixture
{
public:
    void start()
    {
        core.start();
        CDevManager::setLogoutGraceMs(0);
        addDevice(DecoderMaster, QStringLiteral("127.0.0.80"), 2, QStringLiteral("XDR4410-NVD"), 1);
        addDevice(StandAloneDecoder, QStringLiteral("127.0.0.81"), 2, QStringLiteral("QV_NVD_5520"), 1);
        addDevice(PtzCamera, QStringLiteral("127.0.0.64"), 1, QStringLiteral("IPC-PTZ"), 1, CameraGroup, 2);
        QVERIFY(core.login(CoreOpsFixture::device(DecoderMaster, QStringLiteral("127.0.0.80"), 8000, 2)));
        QVERIFY(core.login(CoreOpsFixture::device(StandAloneDecoder, QStringLiteral("127.0.0.81"), 8000, 2)));
        QVERIFY(core.login(CoreOpsFixture::device(PtzCamera, QStringLiteral("127.0.0.64"), 8000, 1)));
        ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
    }

    void stop()
    {
        ZMessageBox::setResponder(nullptr);
        NvdDataManager::release();
        CDevManager::release();
        DeviceDatabase::release();
        core.stop();
        RequesterTags::reset();
    }

    // A device of the device manager; with a group, its video channels are
    // placed there.
    static void addDevice(int id, const QString &ip, int devclass, const QString &model, int manufactory,
                          int group = 0, int channels = 0)
    {
        DeviceDBInfo d = CoreOpsFixture::device(id, ip, 8000, devclass);
        d.devstyle = model;
        d.manufactory = manufactory;
        d.name = model;
        d.myGroup = group;
        d.videoInNum = channels;
        CDevManager::instance()->AddDevice(d, true);
    }

    // Commands of that code the module received since the log was cleared.
    static QList<LogicMdlTest::CommandLogEntry> sent(int code) { return LogicMdlTest::commandLog(code); }

    bool pumpUntil(const std::function<bool()> &done, int timeoutMs = 5000)
    {
        return core.pumpUntil(done, timeoutMs);
    }

    CoreOpsFixture core;
    QStringList messages;
};
