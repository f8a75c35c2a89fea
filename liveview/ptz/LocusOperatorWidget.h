/*
 * Declares the button cell that keeps its own copy of a track and the row number it reports in its
 * signals.
 */
#pragma once

#include "LocusDBInfo.h"

#include <QWidget>

class QPushButton;

// The run, stop and delete buttons of one track in the track list.
class LocusOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    LocusOperatorWidget(const LocusDBInfo &locus, int row, int panelDeviceId, int panelWay,
                        QWidget *parent = nullptr);

    LocusDBInfo locus() const { return m_locus; }
    void setLocus(const LocusDBInfo &locus) { m_locus = locus; }
    int row() const { return m_row; }
    // The row is a stored number, not looked up: when row 2 is removed, the cell of row 3 must be
    // given 2.
    void setRow(int row) { m_row = row; }
    QPushButton *runButton() const { return m_run; }
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *deleteButton() const { return m_delete; }

signals:
    void signalSelectRow(int row);
    void signalDeleteLocus(int row);

public slots:
    void onSlotStartLocusFunc();
    void onSlotStopLocusFunc();
    void onSlotDeleteLocusFunc();

private:
    QPushButton *m_run;
    QPushButton *m_stop;
    QPushButton *m_delete;
    LocusDBInfo m_locus;
    int m_row;
    // The panel's device and way appear only in the log line; commands use the device and channel
    // of the track.
    int m_panelDevId;
    int m_panelWay;
};
