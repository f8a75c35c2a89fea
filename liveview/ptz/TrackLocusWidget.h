#pragma once

#include "LocusDBInfo.h"

#include <QWidget>

class LocusOperatorWidget;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The camera's tracks on the followed channel: record a new one while the
// operator steers, run and stop, rename and delete them. The client keeps
// each track's number and name in the track store; the camera keeps the
// movement. A track's row goes into the store when its recording starts,
// and its store id is the number the camera gets.
class TrackLocusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TrackLocusWidget(QWidget *parent = nullptr);
    // A recording still under way is abandoned: the camera is told to stop
    // and drop it, and its row leaves the store.
    ~TrackLocusWidget() override;

    void setChannel(int deviceId, int way);
    int addLocusRow(const LocusDBInfo &locus);
    void clearRows();
    void reloadLoci();

    bool isRecording() const { return m_recording; }
    int deviceId() const { return m_devId; }
    int way() const { return m_way; }
    QPushButton *recordStartButton() const { return m_recordStart; }
    QPushButton *recordStopButton() const { return m_recordStop; }
    QTableWidget *table() const { return m_table; }
    LocusOperatorWidget *rowWidget(int row) const;

public slots:
    void onSlotRecordStartFunc();
    void onSlotRecordStopFunc();
    void onSlotRecordDeleteFunc(int row);
    void onSlotRecordDeleteAllFunc();
    void onSlotItemChangedFunc(QTableWidgetItem *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString defaultName(int number) const;
    void sendLocus(const LocusDBInfo &locus, int command, bool on);

    QPushButton *m_recordStart;
    QPushButton *m_recordStop;
    QTableWidget *m_table;
    bool m_recording = false;
    int m_devId = 0;
    int m_way = 0;
    int m_currentRow = 0;
};
