#include "SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QFile>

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

bool heldByOthers(const QSharedMemory &segment)
{
    const int id = segmentId(segment);
    if (id == -1)
        return true;
    shmid_ds status;
    if (::shmctl(id, IPC_STAT, &status) != 0)
        return true;
    return status.shm_nattch > 1;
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
        const bool live = heldByOthers(m_segment);
        const QByteArray word = m_segment.size() >= 3 ? readWord(m_segment) : QByteArray();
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
