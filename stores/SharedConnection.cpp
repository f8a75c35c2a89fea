/*
 * Counts, per connection name, the holders that exist and those that have the file open. The mutex
 * guards both counts and the open and close calls they decide. With two holders open, the first
 * close() takes opened from 2 to 1 and the file stays open.
 */
#include "SharedConnection.h"

#include "LogText.h"
#include "SecureFile.h"
#include "StoreConnection.h"
#include "StoresLog.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>

namespace {

struct Holders
{
    int alive = 0;
    int opened = 0;
};

QMutex s_mutex;
QHash<QString, Holders> s_holders;

} // namespace

SharedConnection::SharedConnection(const QString &connection, const QString &file)
    : m_connection(connection)
    , m_file(file)
{
}

SharedConnection::~SharedConnection()
{
    // Must come before the lock, as close() takes the same non-recursive mutex.
    close();
    QMutexLocker locker(&s_mutex);
    // Qt wants no handle left on a connection when removeDatabase() is called.
    m_db = QSqlDatabase();
    if (!m_registered)
        return;
    Holders &holders = s_holders[m_connection];
    if (--holders.alive > 0)
        return;
    s_holders.remove(m_connection);
    QSqlDatabase::removeDatabase(m_connection);
}

bool SharedConnection::open()
{
    QMutexLocker locker(&s_mutex);
    Holders &holders = s_holders[m_connection];
    // Repeated open() calls count this holder once.
    if (!m_registered) {
        m_registered = true;
        ++holders.alive;
    }
    m_db = storeConnection(m_connection);
    if (!m_db.isOpen()) {
        ensureOwnerOnlyFile(m_file);
        m_db.setDatabaseName(m_file);
        if (!m_db.open())
            qCWarning(lcStores).noquote() << logQuoted(m_file) << m_db.lastError().text();
    }
    if (m_db.isOpen() && !m_opened) {
        m_opened = true;
        ++holders.opened;
    }
    return m_db.isOpen();
}

void SharedConnection::close()
{
    QMutexLocker locker(&s_mutex);
    if (!m_opened)
        return;
    m_opened = false;
    Holders &holders = s_holders[m_connection];
    if (--holders.opened == 0 && m_db.isOpen())
        m_db.close();
}
