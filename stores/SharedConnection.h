#pragma once

#include <QSqlDatabase>
#include <QString>

// One holder of a named SQLite connection that several short-lived store
// objects share. The file is closed when the last holder that opened it
// closes, and the connection is removed when the last holder goes, so that
// one holder finishing never takes the file away from another that is still
// working with it.
class SharedConnection
{
public:
    SharedConnection(const QString &connection, const QString &file);
    ~SharedConnection();

    SharedConnection(const SharedConnection &) = delete;
    SharedConnection &operator=(const SharedConnection &) = delete;

    // Binds the handle to the connection and opens the file (owner-only) when
    // it is not open yet; whether it is open now.
    bool open();
    void close();
    bool isOpen() const { return m_db.isOpen(); }
    const QSqlDatabase &database() const { return m_db; }

private:
    QString m_connection;
    QString m_file;
    QSqlDatabase m_db;
    bool m_registered = false;
    bool m_opened = false;
};
