#pragma once

#include <QWidget>

class FaceLibraryConfig;
class PersonInformationManage;
class QTabWidget;

// The two pages of the face-library tab: the libraries of the chosen box
// and their persons, both fed from one read of the box's libraries.
class FaceLibraryManageRightTab : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLibraryCapacity = 64;
    static constexpr int kLibraryWait = 3500;

    explicit FaceLibraryManageRightTab(QWidget *parent = nullptr);
    ~FaceLibraryManageRightTab() override;

    // Both pages empty with no device; the current device is kept.
    void resetWidget();
    int currentDevice() const { return m_deviceId; }
    FaceLibraryConfig *libraryPage() const { return m_libraries; }
    PersonInformationManage *personPage() const { return m_persons; }
    QTabWidget *tabs() const { return m_tabs; }

public slots:
    void slotRefreshDeviceLib(int nDev);
    void slotLibChanged();
    void slotJumpPage();

private:
    int m_deviceId = 0;
    QTabWidget *m_tabs;
    FaceLibraryConfig *m_libraries;
    PersonInformationManage *m_persons;
};
