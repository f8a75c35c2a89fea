#pragma once

#include <QWidget>

class QPushButton;

// The camera's own line scan: mark the left and the right bound, then start
// and stop the sweep between them.
class PtzLineScanWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PtzLineScanWidget(QWidget *parent = nullptr);

    void setChannel(int deviceId, int way);
    int deviceId() const { return m_devId; }
    int way() const { return m_way; }
    QPushButton *leftBoundButton() const { return m_left; }
    QPushButton *rightBoundButton() const { return m_right; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *stopButton() const { return m_stop; }

public slots:
    void onSlotMakeLeftBound();
    void onSlotMakeRightBound();
    void onSlotStartLineScan();
    void onSlotStopLineScan();

private:
    bool channelChosen();
    void send(int command, bool on);

    QPushButton *m_left;
    QPushButton *m_right;
    QPushButton *m_start;
    QPushButton *m_stop;
    int m_devId = 0;
    int m_way = 0;
};
