#include "ClearLogs.h"

#include "ConfigIni.h"
#include "CoreClock.h"
#include "LogText.h"
#include "ServiceLifetime.h"
#include "StoresLog.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVariant>

#include <atomic>

namespace {

ClearLogs *s_instance = nullptr;
std::atomic<int> s_entryPauseMs{100};
// A pause per picture would remove fewer pictures an hour than a busy
// installation's devices write.
constexpr int kRemovalsPerPause = 100;

const QString connectionName = QStringLiteral("clearlogs");

QDate today()
{
    return QDateTime::fromSecsSinceEpoch(CoreClock::nowSecs()).date();
}

} // namespace

ClearLogs::ClearLogs()
    : m_timer(new QTimer(this))
{
    m_timer->setInterval(pictureInterval);
    connect(m_timer, &QTimer::timeout, this, &ClearLogs::onTimeout);
    m_timer->start();
}

ClearLogs::~ClearLogs() = default;

ClearLogs *ClearLogs::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new ClearLogs;
    }
    return s_instance;
}

void ClearLogs::release()
{
    delete s_instance;
    s_instance = nullptr;
}

int ClearLogs::logKeepDays(int logKeep)
{
    switch (logKeep) {
    case 0: return 7;
    case 1: return 15;
    case 2: return 30;
    case 3: return 60;
    case 4: return 90;
    default:
        // Below -1 would count as negative days and take today's rows too.
        return logKeep < 0 ? -1 : logKeep;
    }
}

void ClearLogs::setEntryPause(int ms)
{
    s_entryPauseMs = ms;
}

void ClearLogs::clearOldLogs()
{
    const int days = logKeepDays(ConfigIni::readInt(QStringLiteral("system/logkeep")));
    if (days < 0)
        return;

    if (!openFile(connectionName, QStringLiteral("db_log.db")))
        qCWarning(lcStores) << "Clearlogs_open_error!";

    m_db.transaction();
    QSqlQuery rows(m_db);
    rows.setForwardOnly(true);
    if (rows.exec(QStringLiteral("select id, alarmtime from table_log"))) {
        const QDate now = today();
        QList<int> expired;
        while (rows.next()) {
            const QDate date = QDateTime::fromString(rows.value(1).toString(),
                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
            // A time that does not read as a date counts as expired.
            if (!date.isValid() || date.addDays(days) < now)
                expired.append(rows.value(0).toInt());
        }
        rows.finish();
        QSqlQuery remove(m_db);
        remove.prepare(QStringLiteral("delete from table_log where id = ?"));
        for (int id : qAsConst(expired)) {
            remove.addBindValue(id);
            if (!remove.exec())
                qCWarning(lcStores) << "Clearlogs_delete_error!";
        }
    } else {
        qCWarning(lcStores) << "Clearlogs_delete_error!";
    }
    m_db.commit();
    m_db.close();
}

void ClearLogs::onTimeout()
{
    const int days = ConfigIni::readInt(QStringLiteral("system/alarmpicover"));
    if (days <= 0)
        return;
    const QString storePath = ConfigIni::readText(QStringLiteral("system/storepath"));
    // The run uses nothing but its two values, so nothing ties it to this object.
    QThreadPool::globalInstance()->start([days, storePath] { clearOldPictures(days, storePath); });
}

void ClearLogs::clearOldPictures(int days, const QString &storePath)
{
    const QDir store(storePath.isEmpty() ? QDir::currentPath() : QDir::current().absoluteFilePath(storePath));
    const QDir pictures(store.absoluteFilePath(QStringLiteral("alarmpic")));
    // Through a link the clean-up would age and delete files outside the store.
    if (QFileInfo(pictures.absolutePath()).isSymLink()) {
        qCWarning(lcStores).noquote() << "picture clean-up skipped, the picture folder is a symbolic link:"
                                      << logQuoted(pictures.absolutePath());
        return;
    }
    int removed = 0;
    removeOldPictures(pictures.absolutePath(), today().addDays(-days), removed);
}

// Each picture is aged by its own time: the devices' folders take every new
// picture, so a folder's own time says nothing of the pictures in it. The
// folders stay (the module writes into them at any moment); links are
// neither followed nor removed.
void ClearLogs::removeOldPictures(const QString &folder, const QDate &keptFrom, int &removed)
{
    QStringList subfolders;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            subfolders << entry.absoluteFilePath();
            continue;
        }
        // The creation time is not kept reliably on Linux file systems; a
        // picture is written once and then only renamed.
        const QDate date = entry.lastModified().date();
        if (!entry.isFile() || !date.isValid() || date >= keptFrom)
            continue;
        if (!QFile::remove(entry.absoluteFilePath()))
            continue;
        if (++removed % kRemovalsPerPause == 0) {
            if (const int pause = s_entryPauseMs.load())
                QThread::msleep(ulong(pause));
        }
    }
    for (const QString &subfolder : qAsConst(subfolders))
        removeOldPictures(subfolder, keptFrom, removed);
}
