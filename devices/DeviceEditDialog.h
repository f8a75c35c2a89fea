#pragma once

#include "DeviceDBInfo.h"
#include "ShadowPop.h"

#include <QPoint>

class BusyWidget;
class CDevManager;
class DEVICENOTICE;
class QLabel;

// The common part of the device dialogs: a connection test under the test
// id, or a save through the device manager, and then a wait of at most 30
// seconds (the busy indicator's) for the login answer of the device concerned,
// with the form disabled meanwhile.
class DeviceEditDialog : public ShadowPop
{
    Q_OBJECT
public:
    enum Mode { AddMode = 1, ModifyMode = 2 };
    enum Pending { NonePending = 0, TestPending = 1, SavePending = 2, SaveContinuePending = 3 };
    // The connection test's device id: a login under it is never stored.
    static constexpr int kTestDeviceId = 9999;

    ~DeviceEditDialog() override;

    int mode() const { return m_mode; }
    int pending() const { return m_pending; }
    BusyWidget *busy() const { return m_busy; }
    void showStatus(const QString &text);

    virtual void resetForm() = 0;
    virtual void setFormEnabled(bool on) = 0;
    // Checks the form and builds the work record; shows why it refuses.
    virtual bool validateForm() = 0;

    void startOperation(int operation);
    // Ends the pending operation on the login answer of the device concerned,
    // or on a time-out when notice is null.
    void onDeviceNotice(const DEVICENOTICE *notice);

    // True for a 401 or 402 answer for deviceId.
    static bool concerns(const DEVICENOTICE *notice, int deviceId);
    // The status text of a failed connection test.
    static QString failureText(int result);

public slots:
    void slotGetDeviceInfo();
    void slotSave();
    void slotSaveAndContinue();
    void slotCancel();
    void slotConnectTimeOut();
    void slotReceiveDeviceNotice(void *notice);

protected:
    DeviceEditDialog();

    // The device kind the dialog edits.
    virtual int deviceKind() const = 0;
    // The own group a new device gets; 0 for none.
    virtual int newDeviceGroup(CDevManager *devices);
    // What a connection test read from the device, and what a failed one clears.
    virtual void showTestAnswer(const DEVICENOTICE *notice) = 0;
    virtual void clearTestAnswer() = 0;

    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    int m_mode = AddMode;
    DeviceDBInfo m_edited;
    DeviceDBInfo m_work;
    QLabel *m_status;

private:
    void beginPending(int operation);
    void placeBusy();
    void logoutTestLogin();

    int m_pending = NonePending;
    // A test ended by its time-out: a late successful login is logged out.
    bool m_testAbandoned = false;
    BusyWidget *m_busy;
};
