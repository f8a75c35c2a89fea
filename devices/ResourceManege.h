#pragma once

#include "DropShadowWidget.h"

class DeviceManage;
class GroupManage;
class PushButton;
class QLabel;
class QVBoxLayout;
class TabWidget;

// The resource window: devices, channel groups, TV walls, face libraries and
// gate persons in five tabs. It runs docked in the main window's page stack
// or detached as a window of its own with its own title bar.
class ResourceManege : public DropShadowWidget
{
    Q_OBJECT
public:
    enum Tab { DeviceTab = 0, GroupTab = 1, TvWallTab = 2, FaceLibraryTab = 3, GateTab = 4 };

    explicit ResourceManege(QWidget *parent = nullptr);
    ~ResourceManege() override;

    bool isDragout() const { return m_detached; }
    bool isFullScreenShown() const { return m_fullScreen; }
    void setDetached();
    void setDocked();
    // When the window is closed: the device pages search again on their next
    // show and the face-library tab forgets its device.
    void resetPages();
    // Ticks or unticks every discovered device of the encoder page.
    void selectAllOnlineDevices(bool checked);

    TabWidget *tabs() const { return m_tabs; }
    DeviceManage *deviceManage() const { return m_devices; }
    PushButton *closeButton() const { return m_closeButton; }
    PushButton *maxButton() const { return m_maxButton; }
    PushButton *returnButton() const { return m_returnButton; }

signals:
    void maxResourManage();
    void closeWindow();
    void returnToWidget();

public slots:
    void closeClicked();
    void maxClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool isDefault);
    void onSlotChangedTabWidget(int index);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTitleBar();
    // Leaves full screen in the flag and the maximise button's look.
    void endFullScreen();

    bool m_detached = false;
    bool m_fullScreen = false;
    QLabel *m_logo;
    QLabel *m_title;
    PushButton *m_closeButton;
    PushButton *m_maxButton;
    PushButton *m_returnButton;
    TabWidget *m_tabs;
    DeviceManage *m_devices;
    GroupManage *m_groups;
    QWidget *m_tvWalls;
    QWidget *m_faceLibraries;
    QWidget *m_gatePersons;
    QVBoxLayout *m_layout;
};
