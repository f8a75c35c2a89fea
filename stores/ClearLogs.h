#pragma once

#include "SqliteStore.h"

#include <QObject>
#include <QString>

class QDate;
class QTimer;

// Removes what has outlived its keeping period: operation-log rows of
// "db_log.db" once per start, and alarm pictures every four hours on a
// thread of the shared pool. The periods come from config.ini.
class ClearLogs : public QObject, public SqliteStore
{
    Q_OBJECT
public:
    static constexpr int pictureInterval = 14400000;

    // Made on the GUI thread on first use; the first picture clean-up comes one
    // interval after that.
    static ClearLogs *instance();
    static void release();

    // Days a log row is kept for a "system/logkeep" value; -1 when no row is
    // ever removed.
    static int logKeepDays(int logKeep);

    // Removes the log rows whose date plus the kept days lies before today.
    void clearOldLogs();
    // Starts the picture clean-up on the pool when a picture period is set.
    void onTimeout();

    // Removes every picture under "alarmpic" of the store path (the working
    // folder when empty), in the devices' folders and below, whose own
    // modification date plus days lies before today; nothing newer, no
    // folder, nothing through a link, nothing when "alarmpic" is a symbolic
    // link.
    static void clearOldPictures(int days, const QString &storePath);

    // The pause after every hundred removed pictures, which keeps the
    // clean-up from loading the disk; 100 ms.
    static void setEntryPause(int ms);

private:
    ClearLogs();
    ~ClearLogs() override;

    static void removeOldPictures(const QString &folder, const QDate &keptFrom, int &removed);

    QTimer *m_timer;
};
