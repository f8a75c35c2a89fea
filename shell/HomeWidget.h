#pragma once

#include <QWidget>

class BottomWidget;
class ContentWidget;
class QVBoxLayout;
class SubscriptionNotice;

// The home page in the main window's page stack: the dashboard above the
// alarm status bar, whose signals it passes on under the same names.
class HomeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HomeWidget(QWidget *parent = nullptr);
    ~HomeWidget() override;

    ContentWidget *content() const { return m_content; }
    BottomWidget *statusBar() const { return m_statusBar; }
    SubscriptionNotice *subscriptionNotice() const { return m_subscriptionNotice; }

signals:
    void showRealMonitorDlg();
    void showEventCenterDlg();
    void showRecordPlaybackDlg();
    void showEventDealwithDlg();
    void showPlanningConfigDlg();
    void showResourseConfigDlg();
    void showVistorDlg();
    void showProfileDlg();
    void showRealtimeFaceVerifyDialog();
    void showSearchFaceVerifyDialog();
    void showGateGuardDialog();
    void showUserManageDlg();
    void showBasicSetupDlg();
    void showSlaveSetup();
    void showVersionSetupDlg();
    // The notice line asks for the alarm subscription page.
    void showAlarmSubscription();
    void onClickedTotal();
    void onClickedAlarm();
    void onClickedImportant();
    void onClickedNormal();
    void onClickedNotice();
    // Declared for the main window; the home page never emits it.
    void onClickedShutPopup();

private:
    QVBoxLayout *m_pageLayout;
    QVBoxLayout *m_centerLayout;
    QWidget *m_centerWidget;
    ContentWidget *m_content;
    SubscriptionNotice *m_subscriptionNotice;
    BottomWidget *m_statusBar;
};
