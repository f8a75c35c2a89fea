#pragma once

#include "ChannelDBInfo.h"

#include <QWidget>

class PointTable;

// The source channels chosen on the first page of the event-plan wizard, at
// most 12, all of the one alarm type chosen there. It keeps the page's device
// tree in step through signalAddDelete.
class HaveChosenPointTable : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 12;

    explicit HaveChosenPointTable(QWidget *parent = nullptr);

    void setChannels(QList<ChannelDBInfo> channels);
    // A new code empties the table and unchecks the whole tree.
    void setAlarmType(int code, const QString &name);
    int alarmType() const { return m_alarmType; }
    // Checks the page and writes type and channels into the plan editor; 0,
    // or -1 when refused.
    int saveToEditPlan();
    void loadFromEditPlan();
    // Asks the tree to check every listed channel again.
    void recheckRows();
    PointTable *table() const { return m_table; }

signals:
    // state 1: check the channel of the key in the tree, 0: uncheck it; key 0
    // reaches every channel.
    void signalAddDelete(int key, int state);

private slots:
    void deleteRowSlot(int key);

private:
    void appendRow(const ChannelDBInfo &channel, int key);

    int m_alarmType = 0;
    QString m_typeName;
    PointTable *m_table;
};
