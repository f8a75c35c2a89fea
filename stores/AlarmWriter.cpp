#include "AlarmWriter.h"

#include "AlarmBatchOutcome.h"
#include "SqlEventDatabase.h"
#include "StoreConnection.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

QString nextConnectionName()
{
    // A writer released while its thread's connection is still being removed
    // must not share the name with the next one.
    static QAtomicInteger<quint32> serial;
    return QStringLiteral("sqlite_event_writer_%1").arg(serial.fetchAndAddRelaxed(1));
}

} // namespace

AlarmWriter::AlarmWriter(const QString &file, QObject *parent)
    : QObject(parent)
    , m_worker(new QObject)
    , m_connection(nextConnectionName())
    , m_file(file)
{
    m_thread.setObjectName(QStringLiteral("alarm writer"));
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

AlarmWriter::~AlarmWriter()
{
    flush();
    QMetaObject::invokeMethod(m_worker, [this] { closeConnection(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void AlarmWriter::write(const std::shared_ptr<Batch> &batch, QObject *context, Done done)
{
    m_pending.ref();
    // The outcome goes to the receiver itself, not through this object: a
    // store released while the batch is written takes this object with it.
    AlarmBatchOutcome *outcome = nullptr;
    if (context && done) {
        outcome = new AlarmBatchOutcome;
        connect(outcome, &AlarmBatchOutcome::written, context, [batch, done = std::move(done)] { done(batch); },
                Qt::QueuedConnection);
        // Told and let go on the writer's thread.
        outcome->moveToThread(&m_thread);
    }
    QMetaObject::invokeMethod(
        m_worker,
        [this, batch, outcome] {
            store(*batch);
            m_pending.deref();
            if (outcome) {
                emit outcome->written();
                delete outcome;
            }
        },
        Qt::QueuedConnection);
}

void AlarmWriter::flush()
{
    if (m_pending.loadAcquire() > 0)
        QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection);
}

int AlarmWriter::pending() const
{
    return m_pending.loadAcquire();
}

void AlarmWriter::store(Batch &batch)
{
    QSqlDatabase db;
    if (!openStoreConnection(db, m_connection, m_file)) {
        batch.error = db.lastError().text();
        return;
    }
    batch.stored = SqlEventDatabase::storeBatch(db, batch.records, &batch.error);
}

void AlarmWriter::closeConnection()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}
