#include "PresetPointDatabase.h"

#include "SecureFile.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
const char *const kConnection = "sqlite_presetpt";
}

PresetPointDatabase::PresetPointDatabase() = default;

PresetPointDatabase::~PresetPointDatabase()
{
    const bool owned = m_db.isValid();
    m_db = QSqlDatabase();
    if (owned)
        QSqlDatabase::removeDatabase(QLatin1String(kConnection));
}

bool PresetPointDatabase::openDatabase()
{
    const QString connection = QLatin1String(kConnection);
    m_db = QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection, false)
                                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (!m_db.isOpen()) {
        ensureOwnerOnlyFile(QStringLiteral("db_preset.db"));
        m_db.setDatabaseName(QStringLiteral("db_preset.db"));
        m_db.open();
    }
    return true;
}

void PresetPointDatabase::closeDatabase()
{
    if (m_db.isOpen())
        m_db.close();
}

void PresetPointDatabase::deletePresetPointsByDevice(int deviceId)
{
    deleteByDevice("PresetPointTable", deviceId);
}

void PresetPointDatabase::deleteCruisePathsByDevice(int deviceId)
{
    deleteByDevice("CruisePathTable", deviceId);
}

void PresetPointDatabase::deletePresetPointBindsByDevice(int deviceId)
{
    deleteByDevice("PresetPointBindTable", deviceId);
}

void PresetPointDatabase::deleteByDevice(const char *table, int deviceId)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("delete from %1 where myDevice = :myDevice").arg(QLatin1String(table)))) {
        qCWarning(lcStores).noquote() << "delete from" << table << query.lastError().text();
        return;
    }
    query.bindValue(QStringLiteral(":myDevice"), deviceId);
    if (!query.exec())
        qCWarning(lcStores).noquote() << "delete from" << table << query.lastError().text();
}
