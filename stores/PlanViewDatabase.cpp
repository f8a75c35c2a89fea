#include "PlanViewDatabase.h"

#include "SecureFile.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
const char *const kConnection = "planview_connect_2";
}

PlanViewDatabase::PlanViewDatabase(QObject *parent)
    : QObject(parent)
{
}

PlanViewDatabase::~PlanViewDatabase() = default;

bool PlanViewDatabase::openDatabase()
{
    const QString connection = QLatin1String(kConnection);
    m_db = QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection, false)
                                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (!m_db.isOpen()) {
        ensureOwnerOnlyFile(QStringLiteral("db_viewplan.db"));
        m_db.setDatabaseName(QStringLiteral("db_viewplan.db"));
        m_db.open();
    }
    return true;
}

void PlanViewDatabase::close()
{
    if (m_db.isOpen())
        m_db.close();
}

void PlanViewDatabase::deleteChannelBindsByDevice(int deviceId)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("delete from ChannelBindTable where deviceId = :deviceId"))) {
        qCWarning(lcStores).noquote() << "delete channel binds:" << query.lastError().text();
        return;
    }
    query.bindValue(QStringLiteral(":deviceId"), deviceId);
    if (!query.exec())
        qCWarning(lcStores).noquote() << "delete channel binds:" << query.lastError().text();
}
