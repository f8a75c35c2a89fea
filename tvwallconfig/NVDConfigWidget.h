#pragma once

#include <QDialog>

// The node dialog of a decoder master: the nodes it shows and manages.
//
// This is the least the device pages need; the TV-wall configuration
// subsystem replaces it.
class NVDConfigWidget : public QDialog
{
    Q_OBJECT
public:
    explicit NVDConfigWidget(QWidget *parent = nullptr);

    void setMasterDevice(int deviceId);
    int masterDevice() const { return m_master; }

private:
    int m_master = 0;
};
