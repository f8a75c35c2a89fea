#include "SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

const QByteArray runningWord = QByteArrayLiteral("AAA");
const QByteArray loggingOutWord = QByteArrayLiteral("BBB");

// System V segments outlive a process that crashed, still saying "AAA". The
// segment is a live rival only when some process besides us has it attached.
// QSharedMemory keys its segment with ftok(nativeKey, 'Q'); when that cannot
// be checked the word is trusted.
int segmentId(const QSharedMemory &segment)
{
    const key_t key = ::ftok(QFile::encodeName(segment.nativeKey()).constData(), 'Q');
    return key == -1 ? -1 : ::shmget(key, 0, 0);
}

// Attachments of the segment, ours included; -1 when that cannot be checked.
long attachments(const QSharedMemory &segment)
{
    const int id = segmentId(segment);
    if (id == -1)
        return -1;
    shmid_ds status;
    if (::shmctl(id, IPC_STAT, &status) != 0)
        return -1;
    return long(status.shm_nattch);
}

bool heldByOthers(const QSharedMemory &segment)
{
    const long count = attachments(segment);
    return count == -1 || count > 1;
}

QByteArray readWord(QSharedMemory &segment)
{
    segment.lock();
    const QByteArray word(static_cast<const char *>(segment.constData()), 3);
    segment.unlock();
    return word;
}

void writeWord(QSharedMemory &segment, const QByteArray &word)
{
    segment.lock();
    memcpy(segment.data(), word.constData(), 3);
    segment.unlock();
}

} // namespace

QString SingleInstanceGuard::defaultKey()
{
    const QString key = qEnvironmentVariable("TAVREX_INSTANCE_KEY");
    return key.isEmpty() ? QStringLiteral("tavrex") : key;
}

SingleInstanceGuard::SingleInstanceGuard(const QString &key)
{
    m_segment.setKey(key);
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

SingleInstanceGuard::Outcome SingleInstanceGuard::acquire()
{
    if (m_segment.attach(QSharedMemory::ReadWrite)) {
        bool live = heldByOthers(m_segment);
        const QByteArray word = m_segment.size() >= 3 ? readWord(m_segment) : QByteArray();
        if (live && word == loggingOutWord)
            live = !waitForLeaver();
        // Detaching the last holder of a left-over segment removes it.
        m_segment.detach();
        if (live && word == runningWord)
            return Outcome::RivalRunning;
    }
    if (!m_segment.create(3, QSharedMemory::ReadWrite))
        return Outcome::Refused;
    writeWord(m_segment, runningWord);
    return Outcome::Acquired;
}

void SingleInstanceGuard::setLeaverWait(int boundMs, std::function<void()> pause)
{
    m_leaverWaitMs = boundMs;
    m_pause = std::move(pause);
}

// True once only our attachment is left, false when it cannot be told or the
// bound passed first.
bool SingleInstanceGuard::waitForLeaver()
{
    QDeadlineTimer deadline(m_leaverWaitMs);
    for (;;) {
        const long count = attachments(m_segment);
        if (count == -1)
            return false;
        if (count <= 1)
            return true;
        if (deadline.hasExpired())
            return false;
        if (m_pause)
            m_pause();
        else
            QThread::msleep(20);
    }
}

void SingleInstanceGuard::holdUntilProcessEnd()
{
    // A second attachment that is never detached: the kernel drops it when
    // the process is gone.
    const int id = segmentId(m_segment);
    if (id != -1)
        ::shmat(id, nullptr, SHM_RDONLY);
}

bool SingleInstanceGuard::markLoggingOut(const QString &key)
{
    QSharedMemory segment(key);
    if (!segment.attach(QSharedMemory::ReadWrite))
        return false;
    if (segment.size() >= 3)
        writeWord(segment, loggingOutWord);
    segment.detach();
    return true;
}

QString SingleInstanceGuard::rivalRunningText()
{
    return QCoreApplication::translate("QObject",
        "Another program instance is already running.Wait until it finishes or close it.");
}
