#pragma once

// The gate-guard pages' world: the device tables over the stand-in module,
// two gate terminals of the face-terminal stand-in stored as devices 1
// ("Gate A", 127.0.0.150) and 2 ("Gate B", 127.0.0.151) and logged in, and an
// operator with every right.

#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DevicesFixture.h"
#include "FerolaTestControl.h"
#include "GlobalDataCenter.h"

#include <QtTest>

class GatePagesFixture : public DevicesFixture
{
public:
    static constexpr int kGateA = 1;
    static constexpr int kGateB = 2;

    static QString addressOf(int id) { return id == kGateA ? QStringLiteral("127.0.0.150") : QStringLiteral("127.0.0.151"); }

    void start(int rights = 0x3fff)
    {
        DevicesFixture::start();
        FerolaTest::reset();
        GlobalDataCenter::instance()->setGateListenAddress(QStringLiteral("127.0.0.1"), 6000);
        QVERIFY(CGateGuardManager::instance()->isInitialised());
        add(gate(kGateA, QStringLiteral("Gate A")));
        add(gate(kGateB, QStringLiteral("Gate B")));
        QVERIFY(loginAll());
        QVERIFY(online(kGateA) && online(kGateB));
        QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("guard"), 1, rights));
    }

    void stop()
    {
        DevicesFixture::stop();
        GlobalDataCenter::release();
        FerolaTest::reset();
    }

    static DeviceDBInfo gate(int id, const QString &name)
    {
        DeviceDBInfo dev = device(id, name, 4, 0, 0);
        dev.ip = addressOf(id);
        dev.port = 8090;
        dev.user.clear();
        dev.passwd = QStringLiteral("admin123");
        return dev;
    }

    static bool online(int id)
    {
        DeviceDBInfo dev;
        return CDevManager::instance()->GetDevice(id, &dev) && dev.loginState == 1;
    }

    // A pass event fired on the terminal of device id.
    static bool fire(int id, const QString &personId, const QString &type, qint64 timeMs = 0)
    {
        FerolaTest::PassEvent event;
        event.personId = personId;
        event.type = type;
        event.timeMs = timeMs;
        return FerolaTest::fireEvent(addressOf(id), 8090, event);
    }

    // A person with faces stored on the terminal of device id; its id.
    static QString addPerson(int id, const QString &name, const QString &icNumber, int faces = 1)
    {
        FerolaTest::Person person;
        person.name = name;
        person.icNumber = icNumber;
        const QString personId = FerolaTest::addPerson(addressOf(id), 8090, person);
        for (int i = 0; i < faces; ++i) {
            FerolaTest::Face face;
            face.personId = personId;
            FerolaTest::addFace(addressOf(id), 8090, face);
        }
        return personId;
    }
};
