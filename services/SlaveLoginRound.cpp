/*
 * Logs the sub-stations in one after another and turns the notices of CCommon into stored states.
 * A timer tick looks at the one sub-station under the cursor and sends a login if its state is -1
 * or 0. The answer arrives later in onDeviceNotice, which sets the state through the store and
 * announces it.
 */
#include "SlaveLoginRound.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "IAddRefAble.h"
#include "LogicMdlCode.h"
#include "SlaveManage.h"
#include "SlaveStore.h"
#include "StoreText.h"

#include <QTimer>

namespace {

constexpr int kStatusSubStation = 22;   // sub-kind of 801: a sub-station's connection
constexpr int kWentOffline = 1;         // its result when the connection dropped
constexpr int kStateOffline = 0;

} // namespace

SlaveLoginRound::SlaveLoginRound(SlaveStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_timer(new QTimer(this))
{
    hookNotices();
    m_timer->setInterval(kLoginIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &SlaveLoginRound::onLoginTimer);
}

SlaveLoginRound::~SlaveLoginRound() = default;

DeviceDBInfo SlaveLoginRound::loginRecord(const SlaveDBInfo &slave)
{
    DeviceDBInfo device;
    // The sub-station's ID doubles as device id, and onDeviceNotice takes it back out of strDevId.
    device.deviceId = slave.ID;
    device.ip = storeText(slave.IP);
    device.port = slave.Port;
    device.user = storeText(slave.UserName);
    device.passwd = storeText(slave.PassWd);
    device.manufactory = 1;
    device.addingMode = 1;
    device.devclass = kDeviceClass;
    return device;
}

void SlaveLoginRound::loginSlave(const SlaveDBInfo &slave)
{
    // Hooking comes before the login, so that the answer finds a listener even when CCommon was
    // created after the round.
    if (SlaveManage *manager = SlaveManage::existing())
        manager->loginRound()->hookNotices();
    if (CCommon *common = CCommon::existing())
        common->LoginDevice(loginRecord(slave), true);
}

void SlaveLoginRound::hookNotices()
{
    // The unique connection lets hookNotices run before every login while a notice still arrives
    // once.
    if (CCommon *common = CCommon::existing())
        connect(common, &CCommon::signalDeviceNotice, this, &SlaveLoginRound::onDeviceNotice, Qt::UniqueConnection);
}

void SlaveLoginRound::start()
{
    hookNotices();
    if (!m_timer->isActive())
        m_timer->start();
}

bool SlaveLoginRound::isActive() const
{
    return m_timer->isActive();
}

void SlaveLoginRound::onLoginTimer()
{
    const QList<SlaveDBInfo> &slaves = m_store.slaves();
    if (slaves.isEmpty())
        return;
    // The list can have become shorter since the last tick.
    if (m_cursor >= slaves.size())
        m_cursor = 0;
    const SlaveDBInfo &slave = slaves.at(m_cursor);
    // Logged in, or refused with an error a new try cannot mend: skipped.
    if (slave.State == -1 || slave.State == kStateOffline)
        loginSlave(slave);
    // One entry per tick: with 3 sub-stations, each gets its turn every 60 seconds.
    m_cursor = (m_cursor + 1) % slaves.size();
}

void SlaveLoginRound::setState(int id, int state)
{
    if (m_store.setState(id, state))
        emit signalSlaveInfo(id, state);
}

void SlaveLoginRound::onDeviceNotice(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    bool ok = false;
    const int id = notice->strDevId.toInt(&ok);
    if (!ok)
        return;
    if (notice->nKind == LM_DEVICE_LOGIN) {
        // Any other login result leaves the state alone, so an entry at -1 or 0 is tried again.
        if (notice->nResult == 1)
            setState(id, 1);
    } else if (notice->nKind == LM_ALARM_STATUS && notice->nSubKind == kStatusSubStation) {
        // A report of 1 is the connection dropping: offline, and tried again
        // by the login round. Only a login answer brings a sub-station online.
        setState(id, notice->nResult == kWentOffline ? kStateOffline : notice->nResult);
    }
}
