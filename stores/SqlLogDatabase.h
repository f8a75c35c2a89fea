#pragma once

#include "ChanRightDBInfo.h"
#include "DownloadDBInfo.h"
#include "KeepDBInfo.h"
#include "LogDBInfo.h"
#include "MarkDBInfo.h"
#include "RecordBuffer.h"
#include "RoleDBInfo.h"
#include "SearchLogDBInfo.h"
#include "UserDBInfo.h"

#include <QCoreApplication>
#include <QList>
#include "SqliteStore.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlQuery;
class SqlCondition;

// The log database "db_log.db": users, roles and channel rights, the operation
// log and its side tables (marks, saved searches, downloads, kept files).
// GUI thread only. Select results are arrays the store allocates; the caller
// frees them with the matching release operation.
class SqlLogDatabase : public SqliteStore
{
    Q_DECLARE_TR_FUNCTIONS(SqlLogDatabase)
public:
    enum LogType {
        LogLogin = 1001,
        LogLogout = 1002,
        LogShutdown = 1003,
        LogVideoDownload = 1004,
        LogPtzControl = 1005,
        LogPlanConfig = 1006,
        LogManualRelease = 1007,
    };

    static SqlLogDatabase *instance();
    static void release();

    // False when fileName (empty: "db_log.db") exists but cannot be read as
    // this store: no SQLite database, no file, or an unreadable user table.
    // It is opened read-only and left as it is; reason gets the cause. A
    // missing file is fine: the store creates it.
    static bool existingFileReadable(const QString &fileName, QString *reason = nullptr);
    // The users and roles of a store file as the login and the user pages read
    // them, in their order, one at a time and none kept, the users first, the
    // file opened read-only on the calling thread. False when it cannot be
    // read as this store, or when a reader answers false, which stops the
    // reading.
    using UserReader = std::function<bool(const UserDBInfo &user)>;
    using RoleReader = std::function<bool(const RoleDBInfo &role)>;
    static bool readAccounts(const QString &fileName, const UserReader &user, const RoleReader &role);

    // An empty name means "db_log.db" in the working folder.
    bool open(const QString &fileName = QString());
    bool createTables();
    // The statements that make the store's tables.
    static QStringList schema();
    // Empties the operation log and its side tables and the channel rights;
    // users and roles stay.
    void clearAll();
    int selectLastId(const QString &table);

    template <class T>
    static void releaseRecords(T *array, int count)
    {
        releaseRecordBuffer(array, count);
    }

    // --- users ---
    int selectUsers(const UserDBInfo &filter, UserDBInfo *&array, int &count);
    void releaseUsers(UserDBInfo *array, int count);
    // Both write the password in its stored form, and leave that form in the
    // record instead of the typed text. The text is always hashed, whatever it
    // looks like, unless it is the stored form the row of the record's id
    // already holds (a record read from the store and written back).
    bool insertUser(UserDBInfo &user);
    bool updateUser(UserDBInfo &user);
    bool deleteUsers(const UserDBInfo &filter);
    bool findUser(const UserDBInfo &user);
    bool userNameExists(const QString &name);
    bool updateRoleRight(int right, int role);
    // Every check of a typed password against a stored one goes through here.
    static bool verifyPassword(const QString &stored, const QString &typed);

    // --- roles ---
    int selectRoles(const RoleDBInfo &filter, RoleDBInfo *&array, int &count);
    void releaseRoles(RoleDBInfo *array, int count);
    bool insertRole(RoleDBInfo &role);
    bool updateRole(const RoleDBInfo &role);
    bool deleteRoles(const RoleDBInfo &filter);
    bool findRoleByName(const RoleDBInfo &role);
    bool roleNameExists(const QString &name);

    // --- channel rights ---
    bool deleteChanRights(const ChanRightDBInfo &filter);

    // --- operation log ---
    static QString logTypeName(int type);
    bool insertLog(LogDBInfo &log);
    // Newest alarmtime first.
    int selectLogs(const LogDBInfo &filter, LogDBInfo *&array, int &count);
    bool updateLogFavorite(const LogDBInfo &log);

    // --- side tables; the inserts skip a row already stored ---
    bool insertMark(const MarkDBInfo &mark);
    bool findMark(const MarkDBInfo &mark);
    // A time selects the marks whose time begins with it (a day "yyyy-MM-dd").
    int selectMarks(const MarkDBInfo &filter, MarkDBInfo *&array, int &count);
    // A time selects the marks from 60 s before to 120 s after it.
    bool deleteMarks(const MarkDBInfo &filter);

    bool insertSearchLog(const SearchLogDBInfo &search);
    // The same for many, in one transaction: the number inserted, or -1 with
    // nothing stored.
    int insertSearchLogs(const QList<SearchLogDBInfo> &searches);
    bool findSearchLog(const SearchLogDBInfo &search);
    int selectSearchLogs(const SearchLogDBInfo &filter, SearchLogDBInfo *&array, int &count);
    bool deleteSearchLogs(const SearchLogDBInfo &filter);
    bool clearSearchLogs();

    bool insertDownload(const DownloadDBInfo &download);
    // The same for many, in one transaction, leaving out those already
    // recorded: the number inserted, or -1 with nothing stored.
    int insertDownloads(const QList<DownloadDBInfo> &downloads);
    bool findDownload(const DownloadDBInfo &download);
    int selectDownloads(const DownloadDBInfo &filter, DownloadDBInfo *&array, int &count);
    bool deleteDownloads(const DownloadDBInfo &filter);

    // A clip the operator saved on the playback page's local tab.
    bool insertKeep(const KeepDBInfo &keep);
    int selectKeeps(const KeepDBInfo &filter, KeepDBInfo *&array, int &count);
    bool deleteKeeps(const KeepDBInfo &filter);

    // Files the logic module reported writing for a device at this client's
    // request (snapshots, recordings, downloads): what deleting the device
    // with its data removes.
    bool insertDeviceFile(int deviceId, const QString &path);
    QStringList deviceFiles(int deviceId);
    bool deleteDeviceFiles(int deviceId);

private:
    SqlLogDatabase();
    ~SqlLogDatabase();

    QString passwordToStore(const UserDBInfo &user);

    bool checkReadable(const void *array);
    bool runSelect(QSqlQuery &query, const QString &columns, const SqlCondition &condition,
                   const QString &tail = QString());
    bool runDelete(const QString &table, const SqlCondition &condition);
    bool runExists(const QString &statement, const QVariantList &values);
    // Inserts a row of the store's own table under a free id (freeId);
    // newId gets it.
    bool runInsert(const QString &table, const QStringList &columns, const QVariantList &values, int *newId);
    // count steps in one transaction; a step answers 1 when it inserted, 0
    // when it left its record out, -1 when it failed. The number inserted,
    // or -1 with nothing stored.
    int insertEach(int count, const std::function<int(int)> &step, const char *what);
    bool runUpdate(const QString &statement, const QVariantList &values);

};
