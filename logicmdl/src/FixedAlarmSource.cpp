/*
 * Raises alarm events for one chosen device channel at a fixed rate. The test functions write the
 * choice under a mutex and bump its generation; tick copies it, works out how many intervals have
 * passed, and posts that many records without holding the lock. The count of accepted posts goes
 * back to the shared choice.
 */
#include "FixedAlarmSource.h"

#include "KavoText.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "SimInstallation.h"

#include <QMutex>
#include <QString>

namespace {
// A burst after a long stall stays bounded.
constexpr qint64 kMaxPerTick = 100000;

struct Choice
{
    QString devId;
    int channel = 0;
    int alarmType = 0;
    int generation = 0;
    int raised = 0;
};

QMutex s_mutex;
Choice s_choice;
} // namespace

bool FixedAlarmSource::tick(int intervalMs, const SimInstallation &installation, const Post &post)
{
    Choice choice;
    {
        QMutexLocker lock(&s_mutex);
        if (s_choice.devId.isEmpty())
            return false;
        choice = s_choice;
    }
    const auto now = std::chrono::steady_clock::now();
    // A new choice only starts the clock; its first alarm comes one full interval later.
    if (choice.generation != m_generation) {
        m_generation = choice.generation;
        m_last = now;
        return true;
    }
    if (intervalMs <= 0) {
        m_last = now;
        return true;
    }
    const auto interval = std::chrono::milliseconds(intervalMs);
    const qint64 due = qMin(qint64((now - m_last) / interval), kMaxPerTick);
    if (due <= 0)
        return true;
    // Moving on by whole intervals keeps the remainder: at 200 ms, 500 ms passed give two alarms
    // and leave 100 ms for the next tick. Intervals spent logged out are used up here, not made up
    // later.
    m_last += due * interval;
    if (!installation.loggedIn(choice.devId))
        return true;

    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = choice.alarmType;
    rec.nArg4 = choice.channel;
    KavoText::write(rec.szText1, choice.devId.toLocal8Bit());
    KavoText::write(rec.szText2, KavoText::timeText());
    int raised = 0;
    for (qint64 i = 0; i < due; ++i)
        raised += post(rec, QByteArray(), QByteArray()) ? 1 : 0;
    QMutexLocker lock(&s_mutex);
    // The choice may have changed while posting; its new counter must not get the old alarms.
    if (s_choice.generation == choice.generation)
        s_choice.raised += raised;
    return true;
}

namespace LogicMdlTest {

void setAutoAlarmSource(const QString &devId, int channel, int alarmType)
{
    QMutexLocker lock(&s_mutex);
    s_choice.devId = devId;
    s_choice.channel = channel;
    s_choice.alarmType = alarmType;
    s_choice.raised = 0;
    ++s_choice.generation;
}

int autoAlarmSourceCount()
{
    QMutexLocker lock(&s_mutex);
    return s_choice.raised;
}

} // namespace LogicMdlTest
