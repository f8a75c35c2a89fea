#pragma once

#include <QWidget>

class HasManageDeviceWidget;
class OnlineDeviceWidget;
class SwitchCtrlBar;

// The device page of one kind (encoders, decoders or face-match boxes): the
// devices found on the network, a fold bar and the managed devices. It
// searches the network when it is first shown, and again after a reset.
class Encoder : public QWidget
{
    Q_OBJECT
public:
    explicit Encoder(QWidget *parent = nullptr);

    void setDeviceType(int kind);
    void resetPage();
    OnlineDeviceWidget *onlineDevices() const { return m_online; }
    SwitchCtrlBar *switchBar() const { return m_switch; }
    HasManageDeviceWidget *managedDevices() const { return m_managed; }

public slots:
    void switchCtrlSlot(bool collapsed);

protected:
    void showEvent(QShowEvent *event) override;

private:
    OnlineDeviceWidget *m_online;
    SwitchCtrlBar *m_switch;
    HasManageDeviceWidget *m_managed;
    bool m_refreshOnShow = true;
};
