/*
 * Keeps the set of listened terminals equal to the ticked ones and passes their events to the
 * table and the left panel. Ticks arrive in slotDevChecked, which starts and stops listening and
 * stores the set in m_listened; slotDeviceChange uses that set to resume listening after a new
 * login.
 */
#include "GateGuardRealtime.h"

#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDBInfo.h"
#include "DeviceTree.h"
#include "RealtimeLeftShow.h"
#include "RealtimeTable.h"
#include "UserRights.h"

#include <QHBoxLayout>

#include <memory>

GateGuardRealtime::GateGuardRealtime(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    resize(800, 600);
    m_left = new RealtimeLeftShow(this);
    m_left->setFixedWidth(260);
    m_table = new RealtimeTable(this);
    m_tree = new DeviceTree(this);
    m_tree->setFixedWidth(180);
    m_tree->setCheckable(true, false);
    m_tree->setShowType(DeviceTreeShow::GateTerminals);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(5);
    m_layout->addWidget(m_left);
    m_layout->addWidget(m_table);
    m_layout->addWidget(m_tree);

    connect(m_tree, &DeviceTree::signalItemChecked, this, &GateGuardRealtime::slotDevChecked);
    if (CGateGuardManager *gates = CGateGuardManager::instance())
        connect(gates, &CGateGuardManager::signalGateGuardAlarm, this, &GateGuardRealtime::slotGetAlarm);
    connect(m_table, &RealtimeTable::signalSelectAlarm, m_left, &RealtimeLeftShow::slotShowAlarmPic);
    if (CDevManager *devices = CDevManager::existing())
        connect(devices, &CDevManager::signalDeviceChange, this, &GateGuardRealtime::slotDeviceChange);
}

GateGuardRealtime::~GateGuardRealtime() = default;

void GateGuardRealtime::slotDevChecked(QList<TreeNodeData> listData)
{
    if (!UserRights::check(UserRights::kAlarmManage))
        return;
    CGateGuardManager *gates = CGateGuardManager::instance();
    if (!gates)
        return;
    // Every ticked terminal is started, also one already listened to, and struck from the old
    // list; what remains there was unticked and is stopped. With 1 and 2 listened and 2 and 3
    // ticked, 2 and 3 are started, 1 is stopped and the list becomes 2 and 3.
    for (const TreeNodeData &node : qAsConst(listData)) {
        gates->StartListen(node.nDevId);
        for (int i = 0; i < m_listened.size(); ++i) {
            if (m_listened[i].nDevId == node.nDevId) {
                m_listened.removeAt(i);
                break;
            }
        }
    }
    for (const TreeNodeData &node : qAsConst(m_listened))
        gates->StopListen(node.nDevId);
    m_listened = listData;
}

void GateGuardRealtime::slotGetAlarm(int nDevId, GateGuardAlarm *pAlarm)
{
    // Owned before anything else happens, so each way out frees the record. A second slot on this
    // signal would be left with a dangling pointer.
    const std::unique_ptr<GateGuardAlarm> alarm(pAlarm);
    if (!alarm)
        return;
    m_table->addAlarm(nDevId, *alarm);
    m_left->showAlarm(nDevId, *alarm, RealtimeLeftShow::LiveEvent);
}

// A terminal's login is new after a dropped connection, and a new login
// reports nothing until it is asked to.
void GateGuardRealtime::slotDeviceChange(int nDev, int nMode)
{
    if (nMode == 2 || !UserRights::granted(UserRights::kAlarmManage))
        return;
    bool listened = false;
    for (const TreeNodeData &node : qAsConst(m_listened))
        listened = listened || node.nDevId == nDev;
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::existing();
    // Only a ticked terminal that is known and logged in is started.
    if (!listened || !devices || !devices->GetDevice(nDev, &dev) || dev.loginState != 1)
        return;
    if (CGateGuardManager *gates = CGateGuardManager::instance())
        gates->StartListen(nDev);
}
