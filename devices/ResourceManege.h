#pragma once

#include "DetachablePage.h"

class DeviceManage;
class LazyPage;
class QVBoxLayout;
class TabWidget;

// The resource window: devices, channel groups, TV walls, face libraries and
// gate persons in five tabs. It runs docked in the main window's page stack
// or detached as a window of its own with its own title bar.
class ResourceManege : public DetachablePage
{
    Q_OBJECT
public:
    enum Tab { DeviceTab = 0, GroupTab = 1, TvWallTab = 2, FaceLibraryTab = 3, GateTab = 4 };

    explicit ResourceManege(QWidget *parent = nullptr);
    ~ResourceManege() override;

    void setDetached();
    void setDocked();
    // When the window is closed: the device pages search again on their next
    // show and the face-library tab forgets its device.
    void resetPages();
    // Ticks or unticks every discovered device of the encoder page.
    void selectAllOnlineDevices(bool checked);

    TabWidget *tabs() const { return m_tabs; }
    DeviceManage *deviceManage() const { return m_devices; }

signals:
    void maxResourManage();

public slots:
    void maxClicked();
    void onSlotChangedTabWidget(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TabWidget *m_tabs;
    DeviceManage *m_devices;
    LazyPage *m_groups;
    LazyPage *m_tvWalls;
    LazyPage *m_faceLibraries;
    LazyPage *m_gatePersons;
    QVBoxLayout *m_layout;
};
