/*
 * Replaces live configuration stores with those of an archive in two phases. start has a
 * ConfigImportJob prepare the new stores on a worker thread, and built reports the outcome; this
 * class closes no live store before replace. After a good result, replace closes them, carries
 * late alarms over, swaps the prepared files in and refreshes what depends on them. The targets
 * and the last alarm id noted in start link the phases, so replace relies on an earlier start.
 */
#include "ConfigImport.h"

#include "AlarmStoreCarry.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "ConfigArchive.h"
#include "ConfigStoreHooks.h"
#include "ConfigStoreSwap.h"
#include "SetupLog.h"
#include "SqlLogDatabase.h"
#include "SqlSplitDatabase.h"
#include "UserRights.h"

#include <QFileInfo>
#include <QThread>

#include <climits>

namespace {

// The ids by which the client looks up the rows of each store, and the
// last id it takes for each (ImportedKeys).
const struct
{
    int typeBit;
    const char *table;
    const char *column;
    qint64 last;
    bool rowid;
} kKeys[] = {
    {ConfigArchive::DevicesBit, "DeviceTable", "deviceId", kMaxKeyedDeviceId, true},
    {ConfigArchive::DevicesBit, "GroupTable", "groupId", INT_MAX, true},
    {ConfigArchive::DevicesBit, "NvdNodeTable", "id", INT_MAX, true},
    {ConfigArchive::EventPlanBit, "EventPlan", "ID", INT_MAX, true},
    {ConfigArchive::TvWallBit, "tvwall", "id", INT_MAX, true},
    {ConfigArchive::ViewPlanBit, "PlanViewTable", "planviewId", SqlSplitDatabase::kLastPlanViewId, false},
    {ConfigArchive::AlarmEventBit, "table_alarm", "id", INT_MAX, true},
};

} // namespace

ConfigImport::ConfigImport(const QString &archive, int types, const QString &storeDir, QObject *parent)
    : QObject(parent)
    , m_archive(archive)
    , m_types(types)
    , m_storeDir(storeDir)
{
}

ConfigImport::~ConfigImport()
{
    cancel();
    if (m_thread)
        m_thread->wait();
}

// A type without a file of its own is passed over, as groups are, which live in the device store.
// Asking for groups alone therefore gives an empty list.
QList<ConfigImportJob::Store> ConfigImport::storesOf(int types)
{
    QList<ConfigImportJob::Store> stores;
    for (int i = 0; i < ConfigArchive::kTypeCount; ++i) {
        const ConfigArchive::Type &t = ConfigArchive::type(i);
        if (!(types & t.bit) || !t.file)
            continue;
        ConfigImportJob::Store store;
        store.bit = t.bit;
        store.file = QLatin1String(t.file);
        store.schema = ConfigStoreHooks::schema(t.bit);
        if (i == ConfigArchive::User) {
            store.tables = QStringList{QStringLiteral("table_user"), QStringLiteral("table_role")};
            store.manageRight = UserRights::kUserManage;
        }
        for (const auto &key : kKeys) {
            if (key.typeBit == t.bit)
                store.keys.append({QLatin1String(key.table), QLatin1String(key.column), key.last, key.rowid});
        }
        stores << store;
    }
    return stores;
}

void ConfigImport::start()
{
    if (m_thread)
        return;
    auto *job = new ConfigImportJob(m_archive, m_types, storesOf(m_types), m_storeDir, m_cancelled);
    m_targets = job->targets();
    const QString alarms = alarmStoreTarget();
    if (!alarms.isEmpty()) {
        // Noted before the worker starts, so that an alarm stored while it works counts as new:
        // with 500 as the last id here, number 501 is one to carry over. A negative answer makes
        // replace skip the carrying.
        m_alarmsBefore = AlarmStoreCarry::lastAlarmId(alarms);
        if (m_alarmsBefore < 0)
            qCWarning(lcSetup).noquote() << "import: the alarm store cannot be read; alarms stored during the import"
                                            " stay with the old store";
    }
    m_thread = new QThread(this);
    job->moveToThread(m_thread);
    connect(m_thread, &QThread::started, job, &ConfigImportJob::run);
    connect(job, &ConfigImportJob::progress, this, &ConfigImport::progress);
    connect(job, &ConfigImportJob::finished, this, &ConfigImport::onJobFinished);
    // Quit from the job's own thread, so that the slot above can wait for it.
    connect(job, &ConfigImportJob::finished, m_thread, &QThread::quit, Qt::DirectConnection);
    connect(m_thread, &QThread::finished, job, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread->start();
}

// Matches by file name alone, since the type knows its store by name and the targets are paths.
// Empty when the alarm store is not among the imported types.
QString ConfigImport::alarmStoreTarget() const
{
    const ConfigArchive::Type &alarms = ConfigArchive::type(ConfigArchive::AlarmEvent);
    if (!(m_types & alarms.bit))
        return QString();
    const QString name = QLatin1String(alarms.file);
    for (const QString &target : m_targets) {
        if (QFileInfo(target).fileName() == name)
            return target;
    }
    return QString();
}

void ConfigImport::cancel()
{
    m_cancelled->store(true);
}

void ConfigImport::onJobFinished(bool ok, const QString &error)
{
    if (m_thread)
        m_thread->wait();
    m_thread = nullptr;
    // A cancel can arrive after the job has succeeded but before this slot runs; the prepared
    // files are then discarded and the import is reported as cancelled.
    if (ok && isCancelled()) {
        ConfigStoreSwap::discard(m_targets);
        emit built(false, QStringLiteral("cancelled"));
        return;
    }
    emit built(ok, error);
}

bool ConfigImport::replace(QString *error)
{
    CCommon::instance()->SetAppRebooting(true);
    QList<int> released;
    for (int i = 0; i < ConfigArchive::kTypeCount; ++i) {
        const ConfigArchive::Type &t = ConfigArchive::type(i);
        if ((m_types & t.bit) && t.file) {
            ConfigStoreHooks::release(t.bit);
            released << t.bit;
        }
    }
    // The alarm store was closed above, its writer's last batches written:
    // what it took since the import started goes into the new one.
    const QString alarms = alarmStoreTarget();
    bool ok = true;
    if (!alarms.isEmpty() && m_alarmsBefore >= 0) {
        int carried = 0;
        // Writes into the staged file before the commit, so a failed carry can still be abandoned
        // by discarding what was staged.
        ok = AlarmStoreCarry::carry(alarms, m_alarmsBefore, ConfigStoreSwap::stagedName(alarms), &carried, error);
        if (ok && carried > 0)
            qCInfo(lcSetup) << "import:" << carried << "alarms stored during the import carried into the new store";
        if (!ok)
            ConfigStoreSwap::discard(m_targets);
    }
    // A failed carry skips the commit altogether. The rebooting flag is cleared on this failure
    // path only; after a success it stays set for the restart.
    if (!ok || !ConfigStoreSwap::commit(m_targets, error)) {
        // Every store is as it was: open them again and carry on without a restart.
        for (int bit : qAsConst(released))
            ConfigStoreHooks::reopen(bit);
        CCommon::instance()->SetAppRebooting(false);
        return false;
    }
    const int devices = ConfigArchive::type(ConfigArchive::Devices).bit;
    const int groups = ConfigArchive::type(ConfigArchive::Groups).bit;
    // The groups live in the device store, so swapping that store in brings the archive's groups
    // along even when only devices were chosen. In that case the manager is told that the database
    // is open, loads the new devices and then resets the groups, in this order.
    if ((m_types & devices) && !(m_types & groups)) {
        CDevManager *manager = CDevManager::instance();
        manager->SetDatabaseOpen(true);
        manager->LoadFromDatabase();
        manager->ResetGroups();
    }
    // Reached only after the commit, so a failed import does not clear anything here.
    if (m_types & ConfigArchive::type(ConfigArchive::User).bit) {
        if (SqlLogDatabase *store = SqlLogDatabase::instance())
            store->clearAll();
    }
    return true;
}
