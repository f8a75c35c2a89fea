#pragma once

#include "DecodingDBInfo.h"
#include "GridItemDBInfo.h"
#include "IDeviceReferenceOwner.h"
#include "SqliteStore.h"
#include "TaskPlanDBInfo.h"
#include "TvWallDBInfo.h"
#include "VirtualScreenDBInfo.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

// The TV-wall store "db_tvwall.db": walls, the decoder outputs bound to their
// cells, virtual screens, layout grids and weekly task plans. Walls, bindings
// and virtual screens are cached; the caches are read by the pages and, from
// its own thread, by the alarm push thread, so they sit under a read-write
// lock. Grids and task plans are read from the file. Records handed out are
// copies appended to the caller's list; arrays of the file queries go back
// through releaseArray.
//
// While it exists it is the owner of the TV walls' references to devices.
class TvWallManage : public QObject, public IDeviceReferenceOwner, public SqliteStore
{
    Q_OBJECT
public:
    static TvWallManage *instance();
    // The store when it exists, without creating it (the push thread).
    static TvWallManage *existing();
    // Also removes the connection "tvwall", so the next instance reads the file anew.
    static void release();

    // 0 when open (also when opening failed: nothing is created then), -1
    // when a create statement failed.
    int openDatabase();
    // The statements that make the store's tables.
    static QStringList schema();
    // Opens the file and rebuilds the three caches from it.
    void loadData();

    // --- the caches ---
    int getTvWallList(QList<TvWallDBInfo> &out);
    // False, out unchanged, when there is no such wall.
    bool getTvWallById(int id, TvWallDBInfo *out);
    int getDecodingList(int tvSN, QList<DecodingDBInfo> &out);
    int getVirtualScreenList(int tvSN, QList<VirtualScreenDBInfo> &out);
    // The last cached screen of that wall and screen ID; a new record when none.
    VirtualScreenDBInfo getVirtualScreen(int tvSN, const QString &screenID);
    // The wall of the first binding of the decoder, stored into *tvSN and
    // returned; *tvSN is left as the caller set it when there is none.
    int getTvWallIdOfDevice(int deviceId, int *tvSN);

    // --- the file; nothing while the connection is closed ---
    void queryVirtualScreens(int tvSN, VirtualScreenDBInfo **out, int *count);
    void queryVirtualScreen(int tvSN, const QString &screenID, VirtualScreenDBInfo *out);
    void queryGridItems(int tvSN, GridItemDBInfo **out, int *count);
    void queryTaskPlan(const TaskPlanDBInfo &filter, TaskPlanDBInfo **out, int *count);
    static void releaseArray(VirtualScreenDBInfo *array, int count);
    // A screen's name as the pages show it: the wall editor stores
    // "virtualscreen_<n>", shown as "Screen n"; any other name as stored.
    static QString shownScreenName(const QString &stored);
    static void releaseArray(GridItemDBInfo *array, int count);
    static void releaseArray(TaskPlanDBInfo *array, int count);

    // --- writing; task plans stay when their wall goes unless asked ---
    // All or nothing; false when the file was left as it was.
    bool deleteTvWall(int id, bool withTaskPlans = false);
    // Removes the walls of a decoder master with everything bound to them.
    int deleteTvWallOfMaster(int deviceId);
    void setTvWallActive(bool active, int id);
    void deleteDecodingData(int tvSN);
    void deleteVirtualScreenData(int tvSN);
    void deleteGridItems(int tvSN);
    void saveGridItems(int tvSN, const QList<GridItemDBInfo> &items);
    // A filter selects by id (>= 1), by wall (> 0) and, with a wall, by screen
    // ID (non-empty) and weekday (> 0); a filter without any selects all.
    void deleteTaskPlan(const TaskPlanDBInfo &filter);
    // Replaces the rows the filter selects by plans, in one transaction: on
    // false the stored rows are as they were.
    bool saveTaskPlans(const TaskPlanDBInfo &filter, const QList<TaskPlanDBInfo> &plans);
    // Empties every task slot that runs the plan view.
    void clearPlanViewFromTaskPlans(int planViewId);

    // --- the wall the TV-wall wizard edits; GUI thread only ---
    enum EditMode { NoEdit = 0, AddingWall = 1, ModifyingWall = 2 };
    void setEditMode(int mode) { m_editMode = mode; }
    int getEditMode() const { return m_editMode; }
    // Set by the layout editor when bindings change; only kept here.
    void setModifyFlag(int flag) { m_modifyFlag = flag; }
    int getModifyFlag() const { return m_modifyFlag; }
    // Loads a stored wall with its bindings and virtual screens for editing.
    void setCurrentData(int tvSN);
    void getCurrentTvWall(TvWallDBInfo &out) const;
    // Nothing changes when either text is 255 UTF-8 bytes or longer.
    void setCurrentNameNote(const QString &name, const QString &note);
    void setCurrentSize(int tvsize, int row, int col);
    void setCurrentMaster(int deviceId);
    void setCurrentActive(bool active);
    bool isCurrentActive() const;
    // One binding per cell: the cell's binding is replaced whole, or added.
    void setCurrentDecoding(const DecodingDBInfo &binding);
    // Above 0 removes that cell's binding; 0 or less removes them all.
    void removeCurrentDecoding(int screen);
    int getCurrentDecodingList(QList<DecodingDBInfo> &out) const;
    bool hasOtherMasterBinding(const DecodingDBInfo &binding) const;
    // Whether the binding's decoder output is bound elsewhere already.
    bool isRepeatBind(const DecodingDBInfo &binding) const;
    // One virtual screen per screen ID: replaced, or added.
    void setCurrentVirtualScreen(const VirtualScreenDBInfo &screen);
    // An empty ID removes every edited virtual screen.
    void removeCurrentVirtualScreen(const QString &screenID);
    void setCurrentVirtualScreens(const QList<VirtualScreenDBInfo> &screens);
    int getCurrentVirtualScreenList(QList<VirtualScreenDBInfo> &out);
    // out unchanged when there is no such edited virtual screen.
    void getCurrentVirtualScreen(int tvSN, const QString &screenID, VirtualScreenDBInfo *out);
    bool isNameUsed(const QString &name, int id);
    // Whether an edited binding's output is bound on another edited cell, or
    // (read from the file) feeds another wall by the rule of isRepeatBind.
    bool hasBindingConflict();
    // The layout grid the next save writes with the wall (replacing the
    // wall's grid), and whether that save drops the wall's task plans.
    void setCurrentGridItems(const QList<GridItemDBInfo> &items);
    void setCurrentTaskPlansDropped(bool dropped) { m_editDropsTaskPlans = dropped; }
    // The id a wall added now would take; 0 when none is free.
    int newTvWallId();
    // Writes the edited wall, its bindings, virtual screens, grid and task-plan
    // removal in one transaction; 0 on success (the edit state is emptied
    // then), -1 when nothing was written.
    int saveCurrentData();

    void removeDeviceReferences(int deviceId, int videoCount) override;
    void trimDeviceReferences(int deviceId, int videoCount, int alarmCount) override;

signals:
    void signalAddNewTvwall(int);

private:
    TvWallManage();
    ~TvWallManage() override;

    void resetEditData();
    bool writeEditedWall(TvWallDBInfo &wall, QList<DecodingDBInfo> &bindings,
                         QList<VirtualScreenDBInfo> &screens);

    mutable QReadWriteLock m_cacheLock;
    QList<TvWallDBInfo> m_tvWalls;
    QList<DecodingDBInfo> m_decodings;
    QList<VirtualScreenDBInfo> m_virtualScreens;

    // The wall the TV-wall wizard edits, its bindings and virtual screens.
    TvWallDBInfo m_editWall;
    QList<DecodingDBInfo> m_editDecodings;
    QList<VirtualScreenDBInfo> m_editScreens;
    QMutex m_editLock;      // guards the edited virtual screens
    QList<GridItemDBInfo> m_editGridItems;
    bool m_editHasGrid = false;
    bool m_editDropsTaskPlans = false;
    int m_modifyFlag = 0;
    int m_editMode = NoEdit;
};
