// Device logins, logouts, clock synchronisation and search; the device and
// channel state queries; the logged-in user and the pages' flags.

#include "CCommon.h"

#include "CDevManager.h"
#include "CoreLog.h"
#include "GateTerminals.h"
#include "CoreClock.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "ILogicMdl.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "ScreenUnderCursor.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCodec>
#include <QWidget>

#include <cstring>

namespace {

// The limit counts UTF-8 bytes, not characters: SetLoginUser accepts ten three-byte characters (30
// bytes) and refuses eleven (33).
constexpr int kUserNameBytes = 32;
constexpr int kDevClassDecoder = 2;
constexpr int kDevClassGate = 4;

// User name, one NUL, password, back to back in one field; each part is cut at
// a character boundary so that both keep their NUL inside the field.
void writeAccount(char (&field)[256], const QString &user, const QString &password)
{
    QTextCodec *local = QTextCodec::codecForLocale();
    // The copies below write no NUL themselves. The terminators are the zero bytes already in the
    // field, so the caller must clear the record first.
    const QByteArray name = encodeCut(user, local, int(sizeof field) - 1);
    std::memcpy(field, name.constData(), size_t(name.size()));
    // Two bytes are held back, one for the NUL after the name and one for the NUL after the
    // password. A 5-byte name leaves 256 - 5 - 2 = 249 bytes; the password then fills offsets 6 to
    // 254 and byte 255 stays zero.
    const int room = int(sizeof field) - name.size() - 1 - 1;
    // A name of 254 bytes or more leaves no room, and the field then carries the name alone.
    if (room <= 0)
        return;
    const QByteArray pass = encodeCut(password, local, room);
    std::memcpy(field + name.size() + 1, pass.constData(), size_t(pass.size()));
}

} // namespace

// ---------------------------------------------------------------------------
// Logins. These run on the device manager's login thread as well: they build
// their record on the stack and touch only mutex-guarded members.

int CCommon::sendDeviceRecord(int code, const DeviceDBInfo &device, int64_t llArg)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    rec.nArg1 = device.addingMode;
    rec.nArg2 = device.port;
    rec.llArg = llArg;
    rec.nArg4 = device.manufactory;
    rec.nArg5 = device.devclass == kDevClassDecoder ? 2 : 1;
    writeFieldText(rec.szText1, device.ip);
    writeAccount(rec.szText2, device.user, device.passwd);
    writeFieldText(rec.szData, QString::number(device.deviceId));
    // The entry is made before the record is sent, because the answer may be handled on another
    // thread. Noted afterwards, a quick answer would find nothing to clear and the login would
    // later be reported as timed out.
    notePendingLogin(device.deviceId, code);
    return SendCommand(rec, 0);
}

// Gate devices are logged in directly through GateTerminals, so their outcome is known at once and
// is both returned and emitted as a notice. For other devices the return value is only that of
// SendCommand; the login itself stays pending until an answer or the time-out.
int CCommon::LoginDevice(const DeviceDBInfo &device, bool sync)
{
    qCDebug(lcCore) << "Login Device" << device.deviceId << device.ip << device.port;
    if (device.devclass != kDevClassGate) {
        return sendDeviceRecord(LM_DEVICE_LOGIN, device, sync ? 0 : 1);
    }
    const bool ok = GateTerminals::Login(device) == 0;
    emitGateNotice(LM_DEVICE_LOGIN, device.deviceId, ok ? 1 : kGateLoginFailed,
                   ok ? GateTerminals::GetDevKeybyID(device.deviceId) : QString());
    return ok ? 0 : -1;
}

void CCommon::ModifyDevice(const DeviceDBInfo &device)
{
    qCDebug(lcCore) << "Modify Device" << device.deviceId << device.ip << device.port;
    if (device.devclass != kDevClassGate) {
        sendDeviceRecord(LM_DEVICE_MODIFY, device, 0);
        return;
    }
    // A gate takes no modify command here: its old session is ended first and a new login is made
    // with the changed data. The notice still carries the modify code, so listeners can tell it
    // from a plain login.
    GateTerminals::Logout(device.deviceId);
    const bool ok = GateTerminals::Login(device) == 0;
    emitGateNotice(LM_DEVICE_MODIFY, device.deviceId, ok ? 1 : kGateLoginFailed,
                   ok ? GateTerminals::GetDevKeybyID(device.deviceId) : QString());
}

// Logging out needs only the id and the class. The id travels in szText2 and the decoder mark in
// nArg1, whereas a login record has them in szData and nArg5.
int CCommon::LogoutDevice(int devId, int devclass)
{
    if (devclass == kDevClassGate) {
        GateTerminals::Logout(devId);
        emitGateNotice(LM_DEVICE_LOGOUT, devId, 1, QString());
        return 0;
    }
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_DEVICE_LOGOUT;
    rec.nArg1 = devclass == kDevClassDecoder ? 2 : 1;
    writeFieldText(rec.szText2, QString::number(devId));
    return SendCommand(rec, 0);
}

// Gives gate operations, which have no answer from the logic module, the same kind of notice as
// other devices. devKey is empty when a login failed or on logout.
void CCommon::emitGateNotice(int code, int devId, int result, const QString &devKey)
{
    auto *notice = new DEVICENOTICE;
    // The reference taken here is not released in this function; it goes along with the notice to
    // EmitOwnNotice.
    notice->AddRef();
    notice->tmCreated = CoreClock::nowSecs();
    notice->nKind = code;
    notice->nSubKind = code;
    notice->strDevId = QString::number(devId);
    notice->strText24 = devKey;
    notice->nResult = result;
    EmitOwnNotice(notice);
}

void CCommon::notePendingLogin(int devId, int code)
{
    QMutexLocker locker(&m_pendingMutex);
    // There is one entry for each device id. A second login or modification replaces the first,
    // with its own code and a fresh start time.
    m_pendingLogins.insert(devId, {code, CoreClock::nowSecs()});
}

void CCommon::clearPendingLogin(const QString &devId, int code)
{
    bool ok = false;
    const int id = devId.toInt(&ok);
    if (!ok)
        return;
    QMutexLocker locker(&m_pendingMutex);
    // An answer to a modification clears whatever is pending for the device, while another code
    // clears only its own kind. With a modification pending, a login answer leaves the entry in
    // place.
    const auto it = m_pendingLogins.find(id);
    // A late login answer does not answer a modification sent after it; the
    // device manager drops that answer too and waits for the modification's.
    if (it != m_pendingLogins.end() && (code == LM_DEVICE_MODIFY || it->code == code))
        m_pendingLogins.erase(it);
}

int CCommon::PendingLoginCount()
{
    QMutexLocker locker(&m_pendingMutex);
    return m_pendingLogins.size();
}

// Works in two steps: expired entries are taken out under the lock, then their notices are emitted
// with the lock released. A listener that reacts by logging in again reaches notePendingLogin,
// which needs the same mutex.
void CCommon::CheckPendingTimeouts()
{
    const qint64 now = CoreClock::nowSecs();
    QList<QPair<int, int>> expired;
    {
        QMutexLocker locker(&m_pendingMutex);
        for (auto it = m_pendingLogins.begin(); it != m_pendingLogins.end();) {
            const qint64 age = now - it->sentSecs;
            // A clock set back must not keep a login pending for ever either.
            if (age >= kLoginTimeoutSecs || age < 0) {
                expired.append({it.key(), it->code});
                // Erasing returns the next entry, so the iterator is advanced by hand only in the
                // other branch.
                it = m_pendingLogins.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The device manager keeps a device pending until an answer comes; an
    // answer of time-out lets it try the device again.
    for (const auto &login : qAsConst(expired)) {
        auto *notice = new DEVICENOTICE;
        notice->AddRef();
        notice->tmCreated = now;
        notice->nKind = login.second;
        notice->nSubKind = login.second;
        notice->strDevId = QString::number(login.first);
        notice->nResult = kLoginTimeoutResult;
        EmitOwnNotice(notice);
    }
}

// ---------------------------------------------------------------------------
// Search and state queries, on the GUI thread.

bool CCommon::IsSearchRunning()
{
    // Asking also ends a stale search: after kSearchTimeoutSecs, or when the clock has gone back
    // behind the start time, the flag is dropped. A lost end-of-search answer therefore cannot
    // block later searches.
    if (!m_bSearchRunning)
        return false;
    const qint64 age = CoreClock::nowSecs() - m_searchStartedSecs;
    if (age >= kSearchTimeoutSecs || age < 0)
        m_bSearchRunning = false;
    return m_bSearchRunning;
}

void CCommon::SetSearchRunning(bool running)
{
    m_bSearchRunning = running;
    if (running)
        m_searchStartedSecs = CoreClock::nowSecs();
}

// False means that a search is still running. True means that the command was handed to
// SendCommand, not that the search succeeded.
bool CCommon::SearchOnlineDevice(const int &mode)
{
    if (IsSearchRunning())
        return false;
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_DEVICE_SEARCH;
    rec.nArg1 = mode;
    SendCommand(rec, 0);
    SetSearchRunning(true);
    return true;
}

int CCommon::GetDeviceState(const int &devId, int *state, int *out2, int *out3, int *out4,
                            int *out5)
{
    // Cleared before the module is checked, so a caller that ignores the return value reads 0 and
    // not an old state.
    if (state)
        *state = 0;
    if (!m_pLogicMdl)
        return -1;
    const QByteArray id = QString::number(devId).toLocal8Bit();
    return m_pLogicMdl->GetDeviceState(id.constData(), state, out2, out3, out4, out5);
}

void CCommon::GetChannelState(const int &devId, int wayNum, int streamKind, int *out1, int *out2,
                              int *out3, int *out4)
{
    if (out1)
        *out1 = 0;
    if (!m_pLogicMdl)
        return;
    const QByteArray id = QString::number(devId).toLocal8Bit();
    // Channels count from 1 in the callers and from 0 in the module.
    m_pLogicMdl->GetChannelState(id.constData(), wayNum - 1, streamKind, out1, out2, out3, out4);
}

// Only state 1 counts as usable. The result of the query is not needed, because state starts at 0
// and so a missing module gives false.
bool CCommon::deviceUsable(int devId)
{
    int state = 0;
    int out2 = 0, out3 = 0, out4 = 0, out5 = 0;
    GetDeviceState(devId, &state, &out2, &out3, &out4, &out5);
    return state == 1;
}

void CCommon::SetAlarmVideoLocalAbility(const QString &devId, bool enable)
{
    if (devId.isEmpty()) {
        qCDebug(lcCore) << "------CCommon::SetAlarmVideoLocalAbility------invalid devId";
        return;
    }
    if (!m_pLogicMdl)
        return;
    const QByteArray id = devId.toLocal8Bit();
    m_pLogicMdl->SetAlarmVideoLocalAbility(id.constData(), enable);
}

void CCommon::DevVerifyTime()
{
    // Without device tables there is no device to synchronise.
    CDevManager *devices = CDevManager::existing();
    if (!devices)
        return;
    // The loop walks its own copy of the table, so changes to the manager's map do not disturb it.
    const QMap<int, DeviceDBInfo> table = devices->GetDeviceMap();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        Kavo_Proto_t rec;
        ClearKavoProto(rec);
        rec.nCode = LM_DEVICE_SYNC_TIME;
        writeFieldText(rec.szText1, QString::number(it.key()));
        SendCommand(rec, 0);
    }
}

// ---------------------------------------------------------------------------
// The logged-in user and the pages' flags.

bool CCommon::SetLoginUser(const QString &name, int userId, int rights)
{
    // The name is checked before a member is changed, so a refused name leaves the previous user,
    // id and rights as they were.
    const QByteArray utf8 = name.toUtf8();
    if (utf8.isEmpty() || utf8.size() > kUserNameBytes)
        return false;
    m_userName = utf8;
    m_nUserId = userId;
    m_nUserRight = rights;
    emit signalUserRightChanged(rights);
    return true;
}

bool CCommon::SetLoginUser(const QString &name, const QString &password, int rights)
{
    // The password is not kept, and the user gets id 0.
    Q_UNUSED(password)
    return SetLoginUser(name, 0, rights);
}

QString CCommon::GetUserName() const
{
    return QString::fromUtf8(m_userName);
}

bool CCommon::GetUserAccount(QString &name, QString &password) const
{
    // The name is filled in, but the password comes back empty and the result is false, so callers
    // must not take this as a full account.
    name = GetUserName();
    password.clear();
    return false;
}

void CCommon::UpdateUserRight(const QString &name, int rights)
{
    // Rights matter here only if the changed account is the logged-in one. The test for an empty
    // name keeps an empty argument from matching when nobody is logged in.
    if (!m_userName.isEmpty() && name.toUtf8() == m_userName && m_nUserRight != rights) {
        m_nUserRight = rights;
        emit signalUserRightChanged(rights);
    }
}

void CCommon::SetPtzSpeed(int page, int speed)
{
    // Pages 1 to 4 use slots 0 to 3. Other pages are ignored here and read as speed 1 in
    // GetPtzSpeed.
    if (page >= 1 && page <= 4)
        m_ptzSpeeds[page - 1] = speed;
}

int CCommon::GetPtzSpeed(int page) const
{
    if (page >= 1 && page <= 4)
        return m_ptzSpeeds[page - 1];
    return 1;
}

void moveToScreenCenter(QWidget *widget)
{
    if (!widget)
        return;
    QScreen *screen = screenUnderCursor();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = widget->frameGeometry().size();
    // A widget wider than the screen is put at the left edge, as centring would push its start off
    // the screen. Otherwise, on a 1920-wide screen starting at x 1920, an 800-wide widget goes to
    // 1920 + 1120 / 2 = 2480.
    const int x = size.width() > area.width() ? area.left()
                                               : area.left() + (area.width() - size.width()) / 2;
    const int y = size.height() > area.height() ? area.top()
                                                 : area.top() + (area.height() - size.height()) / 2;
    widget->move(x, y);
}
