#pragma once

#include "TreeNodeData.h"

#include <QList>
#include <QWidget>

class DeviceTree;
class QHBoxLayout;
class RealtimeLeftShow;
class RealtimeTable;
struct GateGuardAlarm;

// The "GateGuard Realtime" tab: the terminals ticked in the tree report their
// pass events, which go on top of the table and into the panel on the left.
// It is the one receiver of the service's pass events, from start-up to
// shutdown. A ticked terminal that logs in again after a dropped connection
// is listened to again.
class GateGuardRealtime : public QWidget
{
    Q_OBJECT
public:
    explicit GateGuardRealtime(QWidget *parent = nullptr);
    ~GateGuardRealtime() override;

    RealtimeLeftShow *leftShow() const { return m_left; }
    RealtimeTable *table() const { return m_table; }
    DeviceTree *tree() const { return m_tree; }
    QList<TreeNodeData> listenedDevices() const { return m_listened; }

public slots:
    void slotDevChecked(QList<TreeNodeData> listData);
    // Takes the record and deletes it.
    void slotGetAlarm(int nDevId, GateGuardAlarm *pAlarm);

private slots:
    void slotDeviceChange(int nDev, int nMode);

private:
    QHBoxLayout *m_layout;
    RealtimeLeftShow *m_left;
    RealtimeTable *m_table;
    DeviceTree *m_tree;
    QList<TreeNodeData> m_listened;
};
