#pragma once

#include "GateGuardAlarm.h"

#include <QTableWidget>

// The pass events as they arrive, newest on top, at most kMaxRows of them.
// Item (row, 0) of every row keeps a copy of the event under Qt::UserRole and
// the device id under Qt::UserRole + 1.
class RealtimeTable : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 200;
    static constexpr int kAlarmRole = Qt::UserRole;
    static constexpr int kDeviceRole = Qt::UserRole + 1;

    explicit RealtimeTable(QWidget *parent = nullptr);
    ~RealtimeTable() override;

    void addAlarm(int deviceId, const GateGuardAlarm &alarm);
    // Events shown since the program started; never reset, so the Index
    // column keeps counting across removals.
    static int rowCounter();

signals:
    // A row was clicked; the record lives until the signal returns.
    void signalSelectAlarm(int nDevId, GateGuardAlarm *pAlarm);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onItemClicked(QTableWidgetItem *item);
};
