#pragma once

// Shared by the face tests: the core over the stand-in module with its
// face-match box (id 40, 127.0.0.100, serial "SIM-FACE-0001", two channels,
// libraries "Staff" with Anna Berg and Tom Keller and "Watch list" with one
// person) held by the device manager and logged in; JPEG files to upload;
// the box's persons as the stand-in keeps them.

#include "AlarmSubscribeManage.h"
#include "CDevManager.h"
#include "CFaceManager.h"
#include "CoreOpsFixture.h"
#include "DeviceDatabase.h"
#include "FaceText.h"
#include "KORNET_FACE_LIBRARY.h"
#include "KORNET_FACE_PERSON.h"
#include "MessageCenter.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstring>
#include <functional>

// For a modal loop about to run: once cond() holds, action() runs inside it.
inline void whenModal(std::function<bool()> cond, std::function<void()> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, cond, action]() {
        if (!cond())
            return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

class FaceFixture
{
public:
    static constexpr int kBox = FaceBox;

    void start()
    {
        core.start();
        // Face libraries and persons need resource management.
        CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
        // Face alarms always pass the subscription test of the real service.
        AlarmSubscribeManage::instance();
        CDevManager::setLogoutGraceMs(0);
        DeviceDBInfo d = box();
        CDevManager::instance()->AddDevice(d, true);
        QVERIFY(core.login(d));
    }

    void stop()
    {
        LogicMdlTest::setFaceTasksHeld(false);
        CFaceManager::release();
        CDevManager::release();
        DeviceDatabase::release();
        MessageCenter::release();
        AlarmSubscribeManage::release();
        core.stop();
    }

    static DeviceDBInfo box()
    {
        DeviceDBInfo d = CoreOpsFixture::device(kBox, QStringLiteral("127.0.0.100"), 8000, 3);
        d.name = QStringLiteral("Face-match box");
        d.seqNum = QStringLiteral("SIM-FACE-0001");
        d.devstyle = QStringLiteral("FACE-BOX-2");
        d.videoInNum = 2;
        return d;
    }

    QString root() const { return CFaceManager::instance()->storeRoot(); }
    QString path(const QString &name) const { return core.path(name); }

    // A JPEG of the given size whose pixels depend on seed, written to name
    // in the working folder; its path.
    QString jpeg(const QString &name, int seed = 1, const QSize &size = QSize(120, 160)) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((seed * 47) % 360, 200, 220));
        QPainter painter(&image);
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(seed));
        painter.end();
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        image.save(file, "JPEG");
        return file;
    }

    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static KORNET_FACE_PERSON person(const QByteArray &record)
    {
        KORNET_FACE_PERSON p;
        std::memset(&p, 0, sizeof p);
        std::memcpy(&p, record.constData(), size_t(qMin(record.size(), int(sizeof p))));
        return p;
    }

    // The box's persons; named: the first whose name is that.
    static QList<KORNET_FACE_PERSON> persons()
    {
        QList<KORNET_FACE_PERSON> out;
        for (const QByteArray &r : LogicMdlTest::facePersons(QString::number(kBox)))
            out << person(r);
        return out;
    }
    static bool findPerson(const QString &name, KORNET_FACE_PERSON *out)
    {
        for (const KORNET_FACE_PERSON &p : persons()) {
            if (FaceText::gbk(p.szName) == name) {
                *out = p;
                return true;
            }
        }
        return false;
    }

    static QList<KORNET_FACE_LIBRARY> libraries()
    {
        QList<KORNET_FACE_LIBRARY> out;
        for (const QByteArray &r : LogicMdlTest::faceLibraries(QString::number(kBox))) {
            KORNET_FACE_LIBRARY lib;
            std::memcpy(&lib, r.constData(), sizeof lib);
            out << lib;
        }
        return out;
    }

    // Direct calls of that operation since the log was cleared.
    static int directCalls(const QString &operation)
    {
        int n = 0;
        for (const auto &c : LogicMdlTest::directCallLog())
            n += c.operation == operation ? 1 : 0;
        return n;
    }

    CoreOpsFixture core;
};
