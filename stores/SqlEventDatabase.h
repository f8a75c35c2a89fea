#pragma once

#include "AlarmWriter.h"
#include "EventDBInfo.h"
#include "SqliteStatementCache.h"
#include "SqliteStore.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <memory>

class QSqlQuery;
class SqlCondition;
class StoreTransaction;

// The alarm store "db_alarm.db": every alarm the event centre receives with its
// handling state, and the picture and video paths of each alarm. Lives on the
// GUI thread; arrays it hands out are freed with releaseAlarms. New alarms are
// written by its AlarmWriter; what was handed to the writer is written before
// the store goes and before it deletes rows.
class SqlEventDatabase : public QObject, public SqliteStore
{
    Q_OBJECT
public:
    static SqlEventDatabase *instance();
    static void release();

    static const QString kAlarmTable;
    static const QString kMediaTable;

    // An empty name means "db_alarm.db" in the working folder.
    bool openDatabase(const QString &fileName = QString());
    bool createTables();
    // The statements that make the store's tables and indexes.
    static QStringList schema();

    // --- writing ---
    // Sets the record's id; true only when the media row was written as well.
    // An alarm already stored (same time, type, sub-type, level, device and
    // channel) is refused and keeps id 0.
    bool insertAlarm(EventDBInfo &info);
    bool insertAlarmMedia(const EventDBInfo &info);
    // One transaction; sets the ids in list order. A failed batch is rolled
    // back and hands out no ids.
    bool insertAlarms(const QList<EventDBInfo *> &list);
    // Run right after insertAlarms on the same list: it takes each new id.
    bool insertAlarmMediaList(const QList<EventDBInfo *> &list);
    bool updateAlarm(const EventDBInfo &info, bool levelRaised);
    // The batch's alarms and media rows, written in one transaction on the
    // writer's thread; done is told on context's thread while context lives,
    // even when this store was released meanwhile.
    void writeLater(const std::shared_ptr<AlarmWriter::Batch> &batch, QObject *context, AlarmWriter::Done done);
    // Returns once every batch handed to writeLater is written.
    void waitForWrites();
    int pendingWrites() const;
    // The alarm and media rows of list in one transaction on db, the ids set
    // in list order; on failure nothing is written, every id is 0 and error
    // gets the driver's text. Nothing is logged: db may be any thread's.
    static bool storeBatch(QSqlDatabase &db, const QList<EventDBInfo *> &list, QString *error);

    // --- deleting; a filter that sets no condition is refused ---
    bool deleteAlarms(const EventDBInfo &filter);
    // Deletes the matching media rows now and their files one second later.
    bool deleteAlarmMedia(const EventDBInfo &filter);

    // --- look-ups ---
    bool findAlarm(const EventDBInfo &info);
    bool findMediaByAlarm(const EventDBInfo &info);
    // Only the store's own table names are accepted; 0 for any other.
    int selectLastId(const QString &table);
    bool selectMedia(const EventDBInfo &filter, EventDBInfo &out);
    // array must be null on entry.
    int selectMediaByRange(const EventDBInfo &filter, EventDBInfo *&array, int &count);
    bool releaseAlarms(EventDBInfo *array, int count);

    // --- searches and statistics ---
    int countAlarms(const EventDBInfo &filter, int &count, int &newestId);
    // One page, newest first in the query, stored in ascending id order.
    int searchAlarmsPage(const EventDBInfo &filter, EventDBInfo *&array, int &count, int &total,
                         int offset, int limit);
    int searchAlarmsWithMedia(const EventDBInfo &filter, int &count, EventDBInfo *&array);
    int countAlarmsByType(int type, const QString &start, const QString &end);

    int queuedMediaCount();

public slots:
    void onSlotDelMediaDataThread();

private:
    enum class SearchKind { Count, Page, Full };
    // An anchored page whose limit is above this is counted before its array
    // is made.
    static constexpr int kPageReadAhead = 1000;
    // A filter naming more device/channel pairs than this reads them from a
    // temporary table: one expression per pair would pass SQLite's limits.
    static constexpr int kInlinePairs = 100;

    SqlEventDatabase();
    ~SqlEventDatabase() override;

    // One transaction of alarm rows (their ids set) or of media rows.
    bool insertRows(const QList<EventDBInfo *> &list, bool alarmRows);
    bool checkReadable(EventDBInfo *array);
    SqlCondition alarmCondition(const EventDBInfo &filter, SearchKind kind) const;
    // Fills the temporary filter table: kind 0 device and stored channel, 1 a
    // device on any channel, 2 every listed device. False when it cannot.
    bool fillFilterTable(const QList<QPair<int, int>> &pairs, const QVariantList &anyChannel,
                         const QVariantList &listed) const;
    int countWhere(const SqlCondition &condition, int *newestId = nullptr);
    // The rows of one anchored page, counted without reading them.
    int countPage(const SqlCondition &condition, int offset, int limit);
    static void readMediaRow(const QSqlQuery &query, EventDBInfo &record);

    // The searches' statements; cleared before the connection closes.
    SqliteStatementCache m_statements;
    QList<EventDBInfo *> m_mediaQueue;
    QMutex m_mediaMutex;
    std::unique_ptr<AlarmWriter> m_writer;
};
