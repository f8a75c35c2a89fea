/*
 * Ties one transaction to the life of an object, with m_open telling whether it still has to be
 * ended. commit and rollback both clear the flag, so the rollback in the destructor does nothing
 * after either.
 */
#include "StoreTransaction.h"

#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>

StoreTransaction::StoreTransaction(QSqlDatabase db, Lock lock)
    : m_db(db)
    , m_open(false)
{
    if (!db.isOpen())
        return;
    if (lock == Lock::Immediate) {
        // transaction() sends a plain begin, so the immediate form is run as a statement;
        // m_db.commit() ends it all the same.
        QSqlQuery begin(m_db);
        m_open = begin.exec(QStringLiteral("begin immediate"));
        if (!m_open)
            m_error = begin.lastError().text();
    } else {
        m_open = m_db.transaction();
        if (!m_open)
            m_error = m_db.lastError().text();
    }
    if (!m_open)
        qCWarning(lcStores).noquote() << "begin transaction:" << m_error;
}

StoreTransaction::~StoreTransaction()
{
    rollback();
}

bool StoreTransaction::commit()
{
    if (!m_open)
        return false;
    // Cleared before the attempt, because commitOrRollBack rolls back a failed commit itself.
    m_open = false;
    return commitOrRollBack(m_db, &m_error);
}

void StoreTransaction::rollback()
{
    if (m_open)
        m_db.rollback();
    m_open = false;
}

bool StoreTransaction::commitOrRollBack(QSqlDatabase &db, QString *error)
{
    if (db.commit())
        return true;
    // Read before the rollback, which can replace the driver's last error.
    const QString text = db.lastError().text();
    qCWarning(lcStores).noquote() << "commit:" << text;
    if (error)
        *error = text;
    db.rollback();
    return false;
}
