/*
 * Runs one logic module for a test, sends commands to it and keeps a copy of each message it calls
 * back with. onMessage() may run on another thread, so m_mutex guards the received list and the
 * blocks to be freed, and m_arrived wakes waitFor(). A test sends a command, waits until enough
 * messages of a code have arrived and then reads them with received() or last(). The list is never
 * emptied here, so counts run from construction.
 */
#include "LogicMdlHarness.h"

#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"

#include <QDeadlineTimer>

#include <cstring>

namespace {
// One flag per thread: a callback sees true when it runs on the thread that is inside send(), and
// false on any other, even during that send.
thread_local bool t_inSend = false;
}

LogicMdlHarness::LogicMdlHarness()
{
    // Tests that want the installation's own alarms switch them on again.
    LogicMdlTest::setAutoAlarmInterval(0);
    InitLogicMdl();
    m_mdl = CreateLogicMdl();
    m_mdl->SetMsgCallback(&LogicMdlHarness::onMessage, this);
}

LogicMdlHarness::~LogicMdlHarness()
{
    // The blocks are freed after the module is gone. The loop takes no lock, so it relies on no
    // callback arriving by then.
    m_mdl->Shutdown();
    DestroyLogicMdl(m_mdl);
    UninitLogicMdl();
    for (void *block : qAsConst(m_taken))
        FreeKavoBlock(block);
}

int LogicMdlHarness::send(const Kavo_Proto_t &command, int flag)
{
    t_inSend = true;
    const int result = m_mdl->SendCommand(&command, flag);
    t_inSend = false;
    return result;
}

// The codes whose pBuffer the client frees or hands on after the callback.
bool LogicMdlHarness::clientTakes(const Kavo_Proto_t &r)
{
    switch (r.nCode) {
    case 218: case 219: case 414: case 515:
    case 910: case 911: case 912: case 913: case 914: case 915: case 917:
    case 1002: case 1004: case 1005: case 1006: case 1008: case 1009: case 1010: case 1011:
    case 1012: case 1014: case 1015: case 1016:
    case 905:
        return true;
    // For this code the owner of the block depends on nArg2.
    case 1003:
        return r.nArg2 == 5 || r.nArg2 == 6;
    default:
        return false;
    }
}

// Size of pBuffer in bytes, often a count from the record times an item size: nArg4 = 3 in a
// device search gives 1860. 0 means unknown or empty, and onMessage() then copies no buffer.
int LogicMdlHarness::knownSize(const Kavo_Proto_t &r)
{
    switch (r.nCode) {
    case LM_RECORD_SEARCH: return r.nArg6 * LM_RECORD_ATTRIBUTE_SIZE;
    case LM_DEVICE_SEARCH: return r.nArg4 * 620;
    case LM_ALARM_EVENT: return r.nArg2 * LM_ALARM_ITEM_SIZE;
    case LM_REALPLAY_ZOOM:
    case LM_PLAYBACK_ZOOM: return 16;
    case LM_DECODER_SET_SPLIT: return LM_SPLIT_BLOCK_SIZE;
    case LM_DECODER_QUERY_SCENE: return r.nArg2 == 4 ? LM_SCENE_SCREEN_BLOCK_SIZE : 4;
    case LM_DECODER_GET_NODE_INFO: return LM_NODE_INFO_BLOCK_SIZE;
    case LM_VISITOR_LEAVE: return r.nArg2 * 16 + r.nArg3 * 4;
    default: return 0;
    }
}

void LogicMdlHarness::onMessage(const Kavo_Proto_t *msg, void *user)
{
    auto *self = static_cast<LogicMdlHarness *>(user);
    Received r;
    CopyKavoProto(r.record, *msg);
    r.thread = std::this_thread::get_id();
    r.insideSend = t_inSend;
    // Contents are copied during the callback, as the sender may reuse or free its memory
    // afterwards. The lock is taken later, just for the shared lists.
    const int size = knownSize(*msg);
    if (msg->pBuffer && size > 0)
        r.buffer = QByteArray(static_cast<const char *>(msg->pBuffer), size);
    if (msg->pAlarmInfo)
        r.alarmInfo = QByteArray(static_cast<const char *>(msg->pAlarmInfo), LM_ALARM_INFO_SIZE);
    QMutexLocker lock(&self->m_mutex);
    if (msg->pBuffer && clientTakes(*msg))
        self->m_taken.append(msg->pBuffer);
    self->m_received.append(r);
    self->m_arrived.wakeAll();
}

bool LogicMdlHarness::waitFor(int code, int count, int timeoutMs)
{
    // A fixed end time, so wake-ups for other codes do not prolong the wait. Messages already
    // received count too, and a code of 0 or less matches any message.
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    for (;;) {
        int n = 0;
        for (const Received &r : qAsConst(m_received))
            n += code <= 0 || r.record.nCode == code ? 1 : 0;
        if (n >= count)
            return true;
        if (!m_arrived.wait(&m_mutex, deadline))
            return false;
    }
}

QList<LogicMdlHarness::Received> LogicMdlHarness::received(int code) const
{
    QMutexLocker lock(&m_mutex);
    QList<Received> out;
    for (const Received &r : m_received) {
        if (code <= 0 || r.record.nCode == code)
            out.append(r);
    }
    return out;
}

LogicMdlHarness::Received LogicMdlHarness::last(int code) const
{
    const QList<Received> list = received(code);
    return list.isEmpty() ? Received() : list.last();
}

int LogicMdlHarness::login(const QString &devId, const QString &address, int port,
                           const QString &user, const QString &password)
{
    Kavo_Proto_t c = command(LM_DEVICE_LOGIN);
    c.nArg2 = port;
    std::strncpy(c.szText1, address.toLocal8Bit().constData(), sizeof c.szText1 - 1);
    const QByteArray u = user.toLocal8Bit();
    const QByteArray p = password.toLocal8Bit();
    std::memcpy(c.szText2, u.constData(), size_t(u.size()));
    // The password starts one byte after the user name: at offset 6 for a name of five bytes. The
    // byte between is left as command() cleared it, and both texts with their terminators must fit
    // into szText2.
    std::memcpy(c.szText2 + u.size() + 1, p.constData(), size_t(p.size()));
    std::strncpy(c.szData, devId.toLocal8Bit().constData(), sizeof c.szData - 1);
    // Counted before sending, because the answer may arrive during send(). With two earlier
    // answers, the new one is at index 2. INT_MIN stands for a timeout.
    const int before = received(LM_DEVICE_LOGIN).size();
    send(c);
    if (!waitFor(LM_DEVICE_LOGIN, before + 1))
        return INT_MIN;
    return received(LM_DEVICE_LOGIN).at(before).record.nArg1;
}

Kavo_Proto_t LogicMdlHarness::command(int code, const QString &devId)
{
    Kavo_Proto_t c;
    ClearKavoProto(c);
    c.nCode = code;
    // One byte less than the field is copied, so the cleared last byte still ends an overlong id.
    std::strncpy(c.szText1, devId.toLocal8Bit().constData(), sizeof c.szText1 - 1);
    return c;
}

QString LogicMdlHarness::text(const char *field, int size)
{
    // Stops at the first zero byte or at size, so a completely filled field needs no terminator.
    return QString::fromLocal8Bit(field, int(qstrnlen(field, uint(size))));
}
