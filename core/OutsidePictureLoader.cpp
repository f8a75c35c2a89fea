#include "OutsidePictureLoader.h"

#include "CpuBudget.h"

#include <QCoreApplication>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>

#include <deque>

namespace {

// Apart from the global pool, so that pictures never wait for other work
// and other work never waits for pictures. Each decode ends within its
// budget, so a few threads keep up with a stream of pictures. When the
// program ends, the decodes still running stop at their next check before
// the pool waits for its threads.
class PictureWorkers
{
public:
    ~PictureWorkers() { CpuBudget::setQuitting(true); }
    QThreadPool pool;
};

Q_GLOBAL_STATIC(PictureWorkers, g_workers)

struct Job
{
    quint64 ticket = 0;
    QString device;
    OutsidePicture::Request request;
    QFutureInterface<OutsidePicture::Result> promise;
};

// The requests no worker has taken yet, in the order they came, those an
// operator waits for ahead of the rest. Every request queued starts one
// task on the workers, which takes whichever request is first then; a task
// whose request was dropped finds the queue shorter and ends.
class PictureQueue
{
public:
    quint64 push(OutsidePicture::Request request, const QString &device, bool waitedFor,
                 QFutureInterface<OutsidePicture::Result> promise)
    {
        QMutexLocker lock(&m_lock);
        Job job;
        job.ticket = ++m_tickets;
        job.device = device;
        job.request = std::move(request);
        job.promise = std::move(promise);
        (waitedFor ? m_waited : m_cards).push_back(std::move(job));
        return m_tickets;
    }

    // The request and what it holds go at once; its watcher hears that it
    // ended.
    void drop(quint64 ticket)
    {
        QMutexLocker lock(&m_lock);
        for (std::deque<Job> *queue : {&m_waited, &m_cards}) {
            for (auto job = queue->begin(); job != queue->end(); ++job) {
                if (job->ticket != ticket)
                    continue;
                job->promise.reportCanceled();
                job->promise.reportFinished();
                queue->erase(job);
                return;
            }
        }
    }

    bool take(Job *job)
    {
        QMutexLocker lock(&m_lock);
        std::deque<Job> &queue = m_waited.empty() ? m_cards : m_waited;
        if (queue.empty())
            return false;
        *job = std::move(queue.front());
        queue.pop_front();
        return true;
    }

private:
    QMutex m_lock;
    std::deque<Job> m_waited;
    std::deque<Job> m_cards;
    quint64 m_tickets = 0;
};

Q_GLOBAL_STATIC(PictureQueue, g_queue)

// The turns of heavy decodes on the workers: at most all workers but one run
// at once, and one a device. Those waiting are served in the order they
// began, those an operator waits for first; one whose device has a heavy
// decode running lets the next go before it.
class HeavyTurns
{
public:
    // Waits for a turn, lending the worker to the other requests meanwhile;
    // false when the decode is stopped first.
    bool take(const QString &device, bool waitedFor, const CpuBudget *budget)
    {
        QMutexLocker lock(&m_lock);
        const quint64 ticket = ++m_tickets;
        (waitedFor ? m_waited : m_cards).push_back(Waiter{ticket, device});
        bool lent = false;
        while (next() != ticket || m_running >= limit()) {
            if (budget && budget->stopped()) {
                leave(ticket);
                m_changed.wakeAll();
                lock.unlock();
                if (lent)
                    g_workers->pool.reserveThread();
                return false;
            }
            if (!lent) {
                lent = true;
                lock.unlock();
                g_workers->pool.releaseThread();
                lock.relock();
                continue;
            }
            m_changed.wait(&m_lock, kStopCheckMs);
        }
        leave(ticket);
        ++m_running;
        if (!device.isEmpty())
            m_devices.insert(device);
        // The next may be of another device, with a turn left for it.
        m_changed.wakeAll();
        lock.unlock();
        if (lent)
            g_workers->pool.reserveThread();
        return true;
    }

    void give(const QString &device)
    {
        QMutexLocker lock(&m_lock);
        --m_running;
        m_devices.remove(device);
        m_changed.wakeAll();
    }

    int waiting()
    {
        QMutexLocker lock(&m_lock);
        return int(m_waited.size() + m_cards.size());
    }

private:
    struct Waiter
    {
        quint64 ticket;
        QString device;
    };

    // How often a wait looks whether its decode was stopped.
    static constexpr unsigned long kStopCheckMs = 50;

    int limit() const { return qMax(1, g_workers->pool.maxThreadCount() - 1); }

    // The first waiting whose device has no heavy decode running.
    quint64 next() const
    {
        for (const std::deque<Waiter> *line : {&m_waited, &m_cards}) {
            for (const Waiter &waiter : *line) {
                if (waiter.device.isEmpty() || !m_devices.contains(waiter.device))
                    return waiter.ticket;
            }
        }
        return 0;
    }

    void leave(quint64 ticket)
    {
        for (std::deque<Waiter> *line : {&m_waited, &m_cards}) {
            for (auto at = line->begin(); at != line->end(); ++at) {
                if (at->ticket == ticket) {
                    line->erase(at);
                    return;
                }
            }
        }
    }

    QMutex m_lock;
    QWaitCondition m_changed;
    std::deque<Waiter> m_waited;
    std::deque<Waiter> m_cards;
    QSet<QString> m_devices;
    int m_running = 0;
    quint64 m_tickets = 0;
};

Q_GLOBAL_STATIC(HeavyTurns, g_turns)

void decodeFirstQueued()
{
    Job job;
    if (!g_queue->take(&job))
        return;
    bool turn = false;
    job.request.heavyTurn = [&turn, &job](const CpuBudget *budget) {
        if (!turn)
            turn = g_turns->take(job.device, job.request.waitedFor, budget);
        return turn;
    };
    OutsidePicture::Result result = OutsidePicture::decode(job.request);
    if (turn)
        g_turns->give(job.device);
    job.promise.reportResult(result);
    job.promise.reportFinished();
}

} // namespace

OutsidePictureLoader::OutsidePictureLoader(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<OutsidePicture::Check>("OutsidePicture::Check");
}

// A decode still running stops at its next check; its watcher goes with
// this object, so nothing is delivered.
OutsidePictureLoader::~OutsidePictureLoader()
{
    cancel();
}

QThreadPool *OutsidePictureLoader::workers()
{
    static const bool sized = [] {
        g_workers->pool.setMaxThreadCount(qBound(2, QThread::idealThreadCount() / 2, 4));
        return true;
    }();
    Q_UNUSED(sized)
    // Quitting waits for no decode.
    static QPointer<QCoreApplication> heard;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && heard != app) {
        heard = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { CpuBudget::setQuitting(true); });
    }
    return &g_workers->pool;
}

void OutsidePictureLoader::load(const QString &path, const QSize &kept, bool keepImage)
{
    OutsidePicture::Request request;
    request.path = path;
    request.kept = kept;
    request.keepImage = keepImage;
    start(std::move(request), path);
}

void OutsidePictureLoader::loadData(const QByteArray &data, const QString &name, const QSize &kept)
{
    OutsidePicture::Request request;
    request.data = data;
    request.kept = kept;
    start(std::move(request), name);
}

void OutsidePictureLoader::start(OutsidePicture::Request request, const QString &path)
{
    dropQueued();
    stopRunning();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    request.stop = m_stop;
    request.waitedFor = m_waitedFor;
    request.fit = m_fit;
    request.jpegWithin = m_jpegWithin;
    request.keepBytes = m_keepBytes;
    const quint64 id = ++m_request;
    m_loading = true;
    m_path = path;
    QFutureInterface<OutsidePicture::Result> promise;
    promise.reportStarted();
    auto *watcher = new QFutureWatcher<OutsidePicture::Result>(this);
    connect(watcher, &QFutureWatcher<OutsidePicture::Result>::finished, this, [this, watcher, id, path]() {
        watcher->deleteLater();
        // A dropped request ends without a result, and so does every
        // request once the program quits: its decode was stopped.
        if (id != m_request || CpuBudget::quitting())
            return;
        const OutsidePicture::Result result = watcher->result();
        m_queued = 0;
        m_loading = false;
        emit loaded(path, result.check, result.image, result.jpeg, result.bytes);
    });
    watcher->setFuture(promise.future());
    m_queued = g_queue->push(std::move(request), m_device, m_waitedFor, promise);
    workers()->start(decodeFirstQueued);
}

void OutsidePictureLoader::dropQueued()
{
    if (m_queued != 0)
        g_queue->drop(m_queued);
    m_queued = 0;
}

void OutsidePictureLoader::setFit(Qt::AspectRatioMode fit)
{
    m_fit = fit;
}

void OutsidePictureLoader::setJpegWithin(qint64 maxBytes)
{
    m_jpegWithin = maxBytes;
}

void OutsidePictureLoader::setKeepBytes(bool keep)
{
    m_keepBytes = keep;
}

void OutsidePictureLoader::setWaitedFor(bool waitedFor)
{
    m_waitedFor = waitedFor;
}

void OutsidePictureLoader::setDevice(const QString &device)
{
    m_device = device;
}

int OutsidePictureLoader::heavyWaiting()
{
    return g_turns->waiting();
}

void OutsidePictureLoader::stopRunning()
{
    if (m_stop)
        m_stop->store(true);
    m_stop.reset();
}

void OutsidePictureLoader::cancel()
{
    dropQueued();
    stopRunning();
    ++m_request;
    m_loading = false;
}
