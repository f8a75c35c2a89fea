#pragma once

#include "EventDBInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

// Writes the alarm store's new alarms with their media rows on a thread of its
// own, over a connection of its own, one transaction a batch, so that the
// store's syncs never hold the GUI thread. Batches are written in the order
// they were handed over; each one's outcome is told on its receiver's thread
// once its rows are stored (or refused), so a reader there finds them from
// then on.
class AlarmWriter : public QObject
{
    Q_OBJECT
public:
    struct Batch
    {
        // Owned by the batch: the writer sets their ids, nobody else touches
        // them until the batch comes back.
        QList<EventDBInfo *> records;
        bool stored = false;
        QString error;
        ~Batch() { qDeleteAll(records); }
    };
    using Done = std::function<void(const std::shared_ptr<Batch> &)>;

    // file is the store's file, made and given its tables already.
    explicit AlarmWriter(const QString &file, QObject *parent = nullptr);
    // Writes every batch handed over before it returns.
    ~AlarmWriter() override;

    // done runs on context's thread while context lives, once, even when this
    // writer is gone by then.
    void write(const std::shared_ptr<Batch> &batch, QObject *context, Done done);
    // Returns once every batch handed over so far is written.
    void flush();
    int pending() const;

private:
    void store(Batch &batch);
    void closeConnection();

    QThread m_thread;
    QObject *m_worker;
    const QString m_connection;
    const QString m_file;
    QAtomicInt m_pending;
};
