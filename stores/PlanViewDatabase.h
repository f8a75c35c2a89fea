#pragma once

#include "ChannelBindDBInfo.h"
#include "PlanViewDBInfo.h"
#include "PlanViewScreenDBInfo.h"
#include "SqliteStore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QSqlQuery;

// "db_viewplan.db": plan views, their channel bindings and their places on TV
// walls. Not a singleton: every holder makes its own object and opens it
// before a series of calls; all share the connection "planview_connect_2".
// The store does no cascading: deleting a plan view is three calls.
//
// Filters of the TV-wall placements: id takes part when 1 or more,
// planViewId when above 0; for selects and updates tvSN and vscreenId take
// part (when above 0) only together with a planViewId. No set field covers
// the whole table.
class PlanViewDatabase : public QObject, public SqliteStore
{
    Q_OBJECT
public:
    static QString fileName() { return QStringLiteral("db_viewplan.db"); }

    explicit PlanViewDatabase(QObject *parent = nullptr);
    ~PlanViewDatabase() override;

    // Whether the file is open; when it is not, the operations fail.
    bool openDatabase();
    void close();
    void createTables();
    // The statements that make the store's tables.
    static QStringList schema();

    // Writes answer whether the store took them; lastError says why not.
    // A series of writes that must land together runs between transaction()
    // and commit(); rollback() undoes it.
    bool transaction();
    bool commit();
    void rollback();
    QString lastError() const { return m_lastError; }

    // Refused for a planviewId below 1 or past SqlSplitDatabase::kLastPlanViewId.
    bool addPlanView(const PlanViewDBInfo &view);
    // The plan view and its bindings in one transaction: all are stored, or
    // none (false).
    bool addPlanViewWithBinds(const PlanViewDBInfo &view, const QList<ChannelBindDBInfo> &binds);
    // Every column but id, on the rows of planviewId; view.planviewId may
    // renumber them.
    bool modifyPlanView(int planviewId, const PlanViewDBInfo &view);
    bool deletePlanView(int planviewId);
    // The first row of planviewId; out is left as it was when there is none.
    void getPlanView(PlanViewDBInfo &out, int planviewId);
    // The rows of planviewId, every row when it is 0 or less.
    void getPlanViews(int planviewId, QList<PlanViewDBInfo> &out);

    bool addChannelBind(const ChannelBindDBInfo &bind);
    // In ascending wndIndex order; every binding when planViewId is 0 or less.
    void getChannelBinds(int planViewId, QList<ChannelBindDBInfo> &out);
    bool deleteChannelBindsByPlanView(int planViewId);
    // Deletes every binding of the device, in every plan view.
    void deleteChannelBindsByDevice(int deviceId);

    // Inserts the placement, or updates wndNum, row, col and cuspid of the
    // rows that screen (as a filter) already selects.
    void addPlanViewTvScreen(const PlanViewScreenDBInfo &screen);
    // A new array (free with delete[]) of the rows the filter selects; out
    // must be null on entry. Out and count stay untouched when the select fails.
    void getPlanViewTvScreen(const PlanViewScreenDBInfo &filter, PlanViewScreenDBInfo *&out, int &count);
    // The first row of exactly that plan view, TV wall and virtual screen.
    void getPlanViewTvScreen(PlanViewScreenDBInfo &out, int planViewId, int tvSN, int vscreenId);
    bool modifyPlanViewTvScreen(const PlanViewScreenDBInfo &filter, const PlanViewScreenDBInfo &values);
    // Here id, planViewId and tvSN each take part on their own.
    bool deletePlanViewTvScreen(const PlanViewScreenDBInfo &filter);
    bool delPlanViewTvScreenByPlanviewId(int planViewId);

private:
    bool run(QSqlQuery &query, const char *operation);
    // A free id of table (freeId); false with the last error set when none is.
    bool takeFreeId(const QString &table, int *id);

    QString m_lastError;
};
