#pragma once

#include <QWidget>

class CPicLabel;
class QCheckBox;
class QLabel;
struct GateGuardAlarm;

// The panel left of the real-time table: the event picture, the registered
// face and who passed where and when. It follows the live events until the
// operator picks a row or ticks "Pause Receive"; then it keeps that event.
class RealtimeLeftShow : public QWidget
{
    Q_OBJECT
public:
    enum Mode { LiveEvent = 0, PickedRow = 1 };

    explicit RealtimeLeftShow(QWidget *parent = nullptr);
    ~RealtimeLeftShow() override;

    void showAlarm(int deviceId, const GateGuardAlarm &alarm, int mode);

    QCheckBox *pauseBox() const { return m_pause; }
    CPicLabel *eventPicture() const { return m_eventPicture; }
    CPicLabel *facePicture() const { return m_facePicture; }
    QString deviceText() const;
    QString timeText() const;
    QString nameText() const;
    QString icNumberText() const;

public slots:
    void slotShowAlarmPic(int nDevId, GateGuardAlarm *pAlarm);

private:
    QLabel *valueLabel();

    QCheckBox *m_pause;
    CPicLabel *m_eventPicture;
    CPicLabel *m_facePicture;
    QLabel *m_device;
    QLabel *m_time;
    QLabel *m_name;
    QLabel *m_icNumber;
};
