#pragma once

#include <QSqlDatabase>
#include <QString>

// A transaction on a store's handle that rolls back unless committed. A
// failure to begin or to commit is logged and kept in error().
class StoreTransaction
{
public:
    // Immediate takes the write lock at the start, waiting for another
    // writer as a write does: a transaction that reads before it writes
    // (free ids) would otherwise be refused at its first write while another
    // connection writes.
    enum class Lock { Deferred, Immediate };

    explicit StoreTransaction(QSqlDatabase db, Lock lock = Lock::Deferred);
    ~StoreTransaction();

    StoreTransaction(const StoreTransaction &) = delete;
    StoreTransaction &operator=(const StoreTransaction &) = delete;

    bool isOpen() const { return m_open; }
    // Commits; a failed commit is rolled back. False when not open.
    bool commit();
    void rollback();
    QString error() const { return m_error; }

    // Commits a transaction begun on db, or rolls it back when the commit
    // fails; error gets the driver's text.
    static bool commitOrRollBack(QSqlDatabase &db, QString *error = nullptr);

private:
    QSqlDatabase m_db;
    bool m_open;
    QString m_error;
};
