/*
 * Takes one device operation at a time from the form check to the login answer. The test and save
 * slots validate the form, set m_pending through beginPending and hand m_work to the device
 * manager. onDeviceNotice ends the operation, on a notice from CCommon or with null on the busy
 * indicator's time-out. While m_pending is set, further requests are refused.
 */
#include "DeviceEditDialog.h"

#include "BusyWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "FramelessDrag.h"
#include "LogicMdlCode.h"
#include "ZMessageBox.h"

#include <QLabel>

DeviceEditDialog::DeviceEditDialog()
    : ShadowPop(nullptr, true)
    , m_status(new QLabel(this))
    , m_busy(new BusyWidget(this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->hide();
    m_busy->hide();
    connect(m_busy, &BusyWidget::connectTimeout, this, &DeviceEditDialog::slotConnectTimeOut);
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalDeviceNotice, this, &DeviceEditDialog::slotReceiveDeviceNotice);
}

DeviceEditDialog::~DeviceEditDialog() = default;

bool DeviceEditDialog::concerns(const DEVICENOTICE *notice, int workDeviceId)
{
    if (!notice || (notice->nKind != LM_DEVICE_LOGIN && notice->nKind != LM_DEVICE_MODIFY))
        return false;
    bool ok = false;
    // The id arrives as text; one that is no number would convert to 0, so ok is tested too.
    const int id = notice->strDevId.toInt(&ok);
    return ok && id == workDeviceId;
}

QString DeviceEditDialog::failureText(int result)
{
    switch (result) {
    case -9998: return tr("Wrong Passwd");
    case -9997:
    case -9930: return tr("Timeout");
    case -9996: return tr("Device is locked");
    case -9995: return tr("Join the blacklist");
    case -9994: return tr("System busy");
    default: return tr("Fail");
    }
}

void DeviceEditDialog::showStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

int DeviceEditDialog::newDeviceGroup(CDevManager *)
{
    return 0;
}

void DeviceEditDialog::beginPending(int operation)
{
    // Set before the device manager is called, since an answer can come within that call and would
    // be ignored with nothing pending.
    m_pending = operation;
    // The new test uses the same test id, so a login under it now belongs to this test and must
    // not be logged out as a late one.
    if (operation == TestPending)
        m_testAbandoned = false;
    placeBusy();
    m_busy->startBusy(1000);
    setFormEnabled(false);
}

void DeviceEditDialog::slotGetDeviceInfo()
{
    if (m_pending != NonePending || !validateForm())
        return;
    // Set after validateForm, which builds m_work, so that the answer is recognised by the test
    // id.
    m_work.deviceId = kTestDeviceId;
    beginPending(TestPending);
    // A gate terminal is answered within this call.
    if (CDevManager *devices = CDevManager::instance())
        devices->AddDevice(m_work, false);
    else
        onDeviceNotice(nullptr);
}

void DeviceEditDialog::startOperation(int operation)
{
    // Return reaches here however the form is disabled: one operation at a time.
    if (m_pending != NonePending || !validateForm())
        return;
    beginPending(operation);
    CDevManager *devices = CDevManager::instance();
    if (!devices) {
        onDeviceNotice(nullptr);
        return;
    }
    if (m_mode == AddMode) {
        m_work.myGroup = newDeviceGroup(devices);
        m_work.deviceId = devices->NewDeviceId();
        m_work.loginState = 0;
        // No answer will follow a failed store, so the wait is undone by hand. onDeviceNotice is
        // not used, as it would reset the form and lose the input.
        if (!devices->AddDevice(m_work, true)) {
            m_busy->stopBusy();
            setFormEnabled(true);
            m_pending = NonePending;
            ZMessageBox::showMessage(tr("The device could not be saved: the device store cannot be written."),
                                     ZMessageBox::Ok);
        }
        return;
    }
    // Group and id come from the edited device, not from the form.
    m_work.myGroup = m_edited.myGroup;
    m_work.deviceId = m_edited.deviceId;
    // No new login needed: nothing to wait for.
    if (!devices->ModifyDevice(m_work))
        onDeviceNotice(nullptr);
}

void DeviceEditDialog::onDeviceNotice(const DEVICENOTICE *notice)
{
    if (m_pending == NonePending) {
        // A test login that answers after its test was given up.
        if (m_testAbandoned && concerns(notice, kTestDeviceId) && notice->nResult == 1) {
            m_testAbandoned = false;
            logoutTestLogin();
        }
        return;
    }
    // A null notice passes as the time-out; a notice for another device leaves the wait running.
    if (notice && !concerns(notice, m_pending == TestPending ? int(kTestDeviceId) : m_work.deviceId))
        return;
    m_busy->stopBusy();
    setFormEnabled(true);
    // The state is freed before the outcome is handled, so finished remembers what was running.
    const int finished = m_pending;
    m_pending = NonePending;
    if (finished == TestPending) {
        if (!notice) {
            showStatus(tr("Timeout"));
            // The module may still be logging in under the test id.
            m_testAbandoned = true;
            logoutTestLogin();
        } else if (notice->nResult == 1) {
            showTestAnswer(notice);
            showStatus(tr("Get the device message successful!"));
            logoutTestLogin();
        } else {
            clearTestAnswer();
            showStatus(failureText(notice->nResult));
        }
        return;
    }
    // A save ends alike on an answer and on a time-out; after SaveContinuePending the dialog stays
    // open with a reset form.
    resetForm();
    if (finished == SavePending)
        hide();
}

void DeviceEditDialog::logoutTestLogin()
{
    if (CCommon *common = CCommon::instance())
        common->LogoutDevice(kTestDeviceId, deviceKind());
}

void DeviceEditDialog::slotSave()
{
    startOperation(SavePending);
}

void DeviceEditDialog::slotSaveAndContinue()
{
    startOperation(SaveContinuePending);
}

void DeviceEditDialog::slotCancel()
{
    resetForm();
    hide();
}

void DeviceEditDialog::slotConnectTimeOut()
{
    onDeviceNotice(nullptr);
}

void DeviceEditDialog::slotReceiveDeviceNotice(void *notice)
{
    AddRefHolder<DEVICENOTICE> hold(static_cast<DEVICENOTICE *>(notice));
    if (hold.get())
        onDeviceNotice(hold.get());
}

void DeviceEditDialog::placeBusy()
{
    // The position is in screen coordinates, so the indicator does not follow the dialog by
    // itself; moveEvent and resizeEvent place it again.
    m_busy->move(mapToGlobal(rect().center()) - QPoint(m_busy->width() / 2, m_busy->height() / 2));
}

void DeviceEditDialog::moveEvent(QMoveEvent *event)
{
    ShadowPop::moveEvent(event);
    placeBusy();
}

void DeviceEditDialog::resizeEvent(QResizeEvent *event)
{
    ShadowPop::resizeEvent(event);
    placeBusy();
}
