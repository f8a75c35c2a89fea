#pragma once

// Shared by the event-plan wizard tests: a working folder with a few
// encoders, decoders and one channel group in the device tables, a fresh plan editor, and clicks on the cell buttons.

#include "../devices/TreeProbe.h"
#include "../support/TempWorkDir.h"
#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "EventPlanManage.h"
#include "LiveScreenManager.h"
#include "MessageCenter.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

class PlanFixture
{
public:
    void start(int editMode = 1)
    {
        m_dir = std::make_unique<TempWorkDir>();
        // The devices are the stand-in's: nothing to wait for at their logout.
        CDevManager::setLogoutGraceMs(0);
        EventPlanManage *m = EventPlanManage::instance();
        AlarmSubscribeManage::instance();
        CCommon::instance();
        addDevice(1, "gate", 1);
        addDevice(2, "yard", 1);
        addDevice(5, "wall B", 2);
        addDevice(3, "wall A", 2);
        addDevice(4, "faces", 3);
        GroupDBInfo site;
        site.groupId = 7;
        site.name = QStringLiteral("Site");
        for (const ChannelDBInfo &ch : {channel(1, 1, 1, "gate-1"), channel(1, 2, 1, "gate-2"),
                                        channel(1, 3, 1, "gate-3"), channel(2, 1, 1, "yard-1"),
                                        channel(2, 2, 1, "yard-2"), channel(1, 1, 2, "gate-alarm1"),
                                        channel(1, 2, 2, "gate-alarm2")}) {
            site.channelMap[ch.myDevice].append(ch);
            site.channelMap[ch.myDevice].last().myGroup = 7;
        }
        CDevManager::instance()->AddGroup(site);
        m->clearEditData();
        m->setEditMode(editMode);
    }

    void stop()
    {
        // Dialogs left open by a failed test go before the managers do.
        QList<QPointer<QWidget>> left;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget() && w->testAttribute(Qt::WA_DeleteOnClose))
                left << w;
        }
        for (const QPointer<QWidget> &w : left)
            delete w.data();
        CDevManager::release();
        LiveScreenManager::release();
        MessageCenter::release();
        CCommon::release();
        EventPlanManage::release();
        m_dir.reset();
    }

    // Clicks the one button the cell shows, as the operator does.
    static void click(OperatorGroupButton *cell)
    {
        QVERIFY(cell);
        for (OperateButton *b : cell->findChildren<OperateButton *>()) {
            if (!b->isHidden()) {
                QPushButton *inner = b->findChild<QPushButton *>();
                QVERIFY(inner);
                inner->click();
                // The cell reports its click queued.
                QCoreApplication::processEvents();
                return;
            }
        }
        QFAIL("the cell shows no button");
    }

    template <typename T>
    static T *openDialog()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible())
                return d;
        }
        return nullptr;
    }

    // Lets deferred deletes run.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    static ChannelDBInfo channel(int dev, int way, int style, const QString &name)
    {
        ChannelDBInfo ch;
        ch.name = name;
        ch.myDevice = dev;
        ch.waynum = way;
        ch.style = style;
        return ch;
    }

    // Devices at addresses no one answers; nothing logs them in here.
    static void addDevice(int id, const QString &name, int devclass, int video = 3)
    {
        DeviceDBInfo dev;
        dev.deviceId = id;
        dev.name = name;
        dev.ip = QStringLiteral("127.0.0.%1").arg(200 + id);
        dev.port = 8000;
        dev.manufactory = 1;
        dev.addingMode = 1;
        dev.devclass = devclass;
        dev.videoInNum = devclass == 1 ? video : 0;
        dev.alarmInNum = devclass == 1 ? 2 : 0;
        dev.videoOutNum = devclass == 2 ? 4 : 0;
        CDevManager::instance()->AddDevice(dev, true);
    }

    // A device "many" of `count` video channels "many-01".., in group 8.
    static void addManyChannels(int count)
    {
        addDevice(6, "many", 1, count);
        GroupDBInfo many;
        many.groupId = 8;
        many.name = QStringLiteral("Many");
        for (int way = 1; way <= count; ++way) {
            ChannelDBInfo ch = channel(6, way, 1, QStringLiteral("many-%1").arg(way, 2, 10, QLatin1Char('0')));
            ch.myGroup = 8;
            many.channelMap[6].append(ch);
        }
        CDevManager::instance()->AddGroup(many);
    }

    // The operator's click on the check box of the channel item.
    static void check(QTreeView *tree, const QString &name)
    {
        const TreeProbe::Row item = TreeProbe::findItem(tree, name);
        QVERIFY2(item, qPrintable(name));
        TreeProbe::clickCheck(tree, item);
    }

    static bool isChecked(QTreeView *tree, const QString &name)
    {
        const TreeProbe::Row item = TreeProbe::findItem(tree, name);
        return item && item->checkState(0) == Qt::Checked;
    }

    // Stores a plan with these source channels of one alarm type and leaves
    // the editor empty in the given mode; returns the plan's ID.
    static int storePlan(int alarmType, const QList<int> &keys, int modeAfter = 1)
    {
        EventPlanManage *m = EventPlanManage::instance();
        m->clearEditData();
        m->setEditMode(1);
        const int id = m->ensureEditPlanId();
        QList<EPChannelDBInfo> channels;
        for (int key : keys) {
            EPChannelDBInfo c;
            c.parentSN = id;
            c.ChannelId = key;
            c.DeviceId = key / 10000;
            c.Num = key % 10000 / 10;
            c.AlarmType = alarmType;
            channels << c;
        }
        m->setEditChannels(channels);
        m->setEditAlarmType(alarmType);
        m->setEditLevel(0);
        if (m->saveNewPlan() != 0)
            return -1;
        m->setEditMode(modeAfter);
        return id;
    }

private:
    std::unique_ptr<TempWorkDir> m_dir;
};
