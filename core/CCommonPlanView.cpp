// The plan-view, channel-binding and preset caches, and the plan-view
// editor's working copy. Each cache mutex is taken alone, never inside
// another.

#include "CCommon.h"

#include "PlanViewDatabase.h"
#include "PresetPointDatabase.h"
#include "SqlSplitDatabase.h"
#include "StoreIds.h"

#include <QMutexLocker>

#include <new>

// ---------------------------------------------------------------------------
// Plan views.

bool CCommon::ReloadPlanViews()
{
    // The rows are read into a local list before m_planViewMutex is taken, so other threads using
    // the cache wait for one list assignment and not for the database.
    QList<PlanViewDBInfo> rows;
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.getPlanViews(0, rows);
        store.close();
    }
    QMutexLocker locker(&m_planViewMutex);
    m_planViews = rows;
    return true;
}

// Changes the cache only and writes nothing to the store. An id that is already cached is not
// refused; lookups by id then find the entry that was added first.
void CCommon::AddPlanView(const PlanViewDBInfo &view)
{
    QMutexLocker locker(&m_planViewMutex);
    m_planViews.append(view);
}

// Drops each cached entry with this id, duplicates included; an unknown id changes nothing.
void CCommon::RemovePlanView(const int &planviewId)
{
    QMutexLocker locker(&m_planViewMutex);
    // Walking from the end keeps the open indexes right: removing entry 3 shifts only entries 4
    // and up, which have been checked already.
    for (int i = m_planViews.size() - 1; i >= 0; --i) {
        if (m_planViews.at(i).planviewId == planviewId)
            m_planViews.removeAt(i);
    }
}

// Replaces the first entry found under planviewId and keeps its place in the list. An unknown id
// is ignored, not appended. The id inside view is stored as given, so it has to agree with
// planviewId for later lookups to find the entry.
void CCommon::UpdatePlanView(const int &planviewId, const PlanViewDBInfo &view)
{
    QMutexLocker locker(&m_planViewMutex);
    for (PlanViewDBInfo &cached : m_planViews) {
        if (cached.planviewId == planviewId) {
            cached = view;
            return;
        }
    }
}

// *out is written only on a hit. A caller that must tell a miss from a hit presets a field of *out
// or asks HasPlanView.
void CCommon::GetPlanView(const int &planviewId, PlanViewDBInfo *out)
{
    if (!out)
        return;
    QMutexLocker locker(&m_planViewMutex);
    for (const PlanViewDBInfo &cached : qAsConst(m_planViews)) {
        if (cached.planviewId == planviewId) {
            *out = cached;
            return;
        }
    }
}

// A null out asks only whether the name exists. The comparison is exact, including case, and *out
// keeps its old content when the result is false.
bool CCommon::FindPlanViewByName(const QString &name, PlanViewDBInfo *out)
{
    QMutexLocker locker(&m_planViewMutex);
    for (const PlanViewDBInfo &cached : qAsConst(m_planViews)) {
        if (cached.name == name) {
            if (out)
                *out = cached;
            return true;
        }
    }
    return false;
}

// Appends heap copies to out and leaves what out held before. The caller owns the copies and must
// delete them; in return they stay valid when the cache is reloaded or changed.
void CCommon::GetPlanViews(QList<PlanViewDBInfo *> &out)
{
    QMutexLocker locker(&m_planViewMutex);
    for (const PlanViewDBInfo &cached : qAsConst(m_planViews))
        out.append(new PlanViewDBInfo(cached));
}

// Gives 0 for an empty cache, the same value NewPlanViewId uses for "no id".
int CCommon::GetMaxPlanViewId()
{
    QMutexLocker locker(&m_planViewMutex);
    int maxId = 0;
    for (const PlanViewDBInfo &cached : qAsConst(m_planViews))
        maxId = qMax(maxId, cached.planviewId);
    return maxId;
}

// Collects the used ids under the mutex and searches after releasing it. The id found is not
// recorded here: it counts as taken only once AddPlanView has cached a view with it. 0 means no id
// was free.
int CCommon::NewPlanViewId()
{
    QList<int> taken;
    {
        QMutexLocker locker(&m_planViewMutex);
        for (const PlanViewDBInfo &cached : qAsConst(m_planViews))
            taken << cached.planviewId;
    }
    // The smaller limit wins: with lastNewId() at 500 and kLastPlanViewId at 200, the search is
    // given 200.
    const QList<int> id = freeIds(taken, 1, 0, qMin(lastNewId(), SqlSplitDatabase::kLastPlanViewId));
    return id.isEmpty() ? 0 : id.first();
}

bool CCommon::HasPlanView(int planviewId)
{
    QMutexLocker locker(&m_planViewMutex);
    for (const PlanViewDBInfo &cached : qAsConst(m_planViews)) {
        if (cached.planviewId == planviewId)
            return true;
    }
    return false;
}

bool CCommon::HasPlanViewWithWndNum(int wndNum)
{
    QMutexLocker locker(&m_planViewMutex);
    for (const PlanViewDBInfo &cached : qAsConst(m_planViews)) {
        if (cached.wndNum == wndNum)
            return true;
    }
    return false;
}

// An unknown id gives an empty string, which looks the same as a plan view without a name.
QString CCommon::GetPlanViewName(int planviewId)
{
    QMutexLocker locker(&m_planViewMutex);
    for (const PlanViewDBInfo &cached : qAsConst(m_planViews)) {
        if (cached.planviewId == planviewId)
            return cached.name;
    }
    return QString();
}

// -1 stands for an unknown id.
int CCommon::GetPlanViewWndNum(int planviewId)
{
    QMutexLocker locker(&m_planViewMutex);
    for (const PlanViewDBInfo &cached : qAsConst(m_planViews)) {
        if (cached.planviewId == planviewId)
            return cached.wndNum;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Channel bindings.

bool CCommon::ReloadChannelBinds()
{
    QList<ChannelBindDBInfo> rows;
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.getChannelBinds(0, rows);
        store.close();
    }
    // Clearing and refilling happen under one hold of the mutex, so no reader sees a half-filled
    // list.
    QMutexLocker locker(&m_channelBindMutex);
    m_channelBinds.clear();
    try {
        for (const ChannelBindDBInfo &row : qAsConst(rows)) {
            // The rows are const here, so each is copied before extra64 and skipFlag are set to 0.
            // The cache therefore starts with both at 0 whatever the store returned.
            ChannelBindDBInfo bind = row;
            bind.extra64 = 0;
            bind.skipFlag = 0;
            m_channelBinds.append(bind);
        }
    } catch (const std::bad_alloc &) {
        // The bindings appended before memory ran out stay in the cache, and the locker releases
        // the mutex on this way out too.
        return false;
    }
    return true;
}

// Adds the matches to out without clearing it, in the order of the cache.
void CCommon::GetChannelBindsByPlanView(int planViewId, QList<ChannelBindDBInfo> &out)
{
    QMutexLocker locker(&m_channelBindMutex);
    for (const ChannelBindDBInfo &bind : qAsConst(m_channelBinds)) {
        if (bind.planViewId == planViewId)
            out.append(bind);
    }
}

// ---------------------------------------------------------------------------
// Presets.

void CCommon::ReloadPresetPoints()
{
    QList<PresetPointDBInfo> rows;
    {
        PresetPointDatabase store;
        store.openDatabase();
        store.getPresetPoints(rows, 0, 0);
        store.closeDatabase();
    }
    m_presetPoints = rows;
}

void CCommon::AddPresetPoint(const PresetPointDBInfo &point)
{
    m_presetPoints.append(point);
}

// Removes the first match only, unlike RemovePlanView. The forward walk is fine because the loop
// ends with the removal.
void CCommon::RemovePresetPoint(int presetPointId)
{
    for (int i = 0; i < m_presetPoints.size(); ++i) {
        if (m_presetPoints.at(i).presetPointId == presetPointId) {
            m_presetPoints.removeAt(i);
            return;
        }
    }
}

// The loop runs to the end, so of several entries with one id the last is returned. Without a
// match *out is unchanged.
void CCommon::GetPresetPoint(PresetPointDBInfo *out, int presetPointId)
{
    if (!out)
        return;
    for (const PresetPointDBInfo &point : qAsConst(m_presetPoints)) {
        if (point.presetPointId == presetPointId)
            *out = point;
    }
}

// Device and way number must both match; out is added to, not cleared.
void CCommon::GetPresetPoints(QList<PresetPointDBInfo> &out, int myDevice, int waynum)
{
    for (const PresetPointDBInfo &point : qAsConst(m_presetPoints)) {
        if (point.myDevice == myDevice && point.waynum == waynum)
            out.append(point);
    }
}

int CCommon::GetMaxPresetPointId()
{
    int maxId = 0;
    for (const PresetPointDBInfo &point : qAsConst(m_presetPoints))
        maxId = qMax(maxId, point.presetPointId);
    return maxId;
}

// Id and name must belong to the same entry: the name under another id gives false.
bool CCommon::HasPresetPoint(const QString &name, int presetPointId)
{
    for (const PresetPointDBInfo &point : qAsConst(m_presetPoints)) {
        if (point.presetPointId == presetPointId && point.name == name)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The plan-view editor.

void CCommon::SetEditPlanView(int planviewId, bool load)
{
    // Without load only the edited id changes and the working copy stays as it is. With load the
    // plan view and its bindings come from the store while m_editMutex is held, so tour steps and
    // other editor calls wait until the read is done.
    QMutexLocker locker(&m_editMutex);
    if (load) {
        QList<ChannelBindDBInfo> binds;
        m_planViewDb.openDatabase();
        m_planViewDb.getPlanView(m_editPlanView, planviewId);
        m_planViewDb.getChannelBinds(planviewId, binds);
        m_planViewDb.close();
        // The editor shows the way numbers of a TV-wall plan view one higher
        // than the store keeps them.
        const bool tvWall = m_editPlanView.tvSN > 0;
        // Bindings are appended to those a window already holds, so ClearEditPlanView comes first
        // when another plan view was loaded. Each bind is a copy, which lets the way number be
        // raised: with tvSN 2, a stored way 4 becomes 5, while with tvSN 0 it stays 4.
        for (ChannelBindDBInfo bind : qAsConst(binds)) {
            if (tvWall)
                ++bind.waynum;
            m_editBinds[bind.wndIndex].append(bind);
        }
        // With no times recorded, RunTourStep takes each window as last switched at 0, which makes
        // it due at once.
        m_tourState.clear();
    }
    m_nEditPlanViewId = planviewId;
}

void CCommon::ClearEditPlanView()
{
    QMutexLocker locker(&m_editMutex);
    // The window keys stay in the map and only their lists are emptied; RunTourStep passes over
    // empty lists.
    for (auto it = m_editBinds.begin(); it != m_editBinds.end(); ++it)
        it.value().clear();
    m_tourState.clear();
    // RunTourStep works only for ids above 0, so -1 also halts the tour while its timer keeps
    // running.
    m_nEditPlanViewId = -1;
    m_editPlanView.id = -1;
    m_editPlanView.planviewId = -1;
    m_editPlanView.name.clear();
    m_editPlanView.wndNum = 4;
    m_editPlanView.demo.clear();
}

// A window above 0 loses its own bindings and the tour times stay. 0 or a negative number empties
// every window and forgets the tour times.
void CCommon::ClearEditChannelBinds(int window)
{
    QMutexLocker locker(&m_editMutex);
    if (window > 0) {
        m_editBinds[window].clear();
        return;
    }
    for (auto it = m_editBinds.begin(); it != m_editBinds.end(); ++it)
        it.value().clear();
    m_tourState.clear();
}

// The new binding goes to the end of the window's list and so comes last in the tour. The list is
// chosen by window; bind.wndIndex is not adjusted to it.
void CCommon::AddEditChannelBind(int window, const ChannelBindDBInfo &bind)
{
    QMutexLocker locker(&m_editMutex);
    m_editBinds[window].append(bind);
}

// Replaces the bindings of all windows at once. Tour times are kept, so a window's waiting time
// runs on from its last switch.
void CCommon::SetEditChannelBinds(const QMap<int, QList<ChannelBindDBInfo>> &binds)
{
    QMutexLocker locker(&m_editMutex);
    m_editBinds = binds;
}

void CCommon::GetEditChannelBinds(QMap<int, QList<ChannelBindDBInfo>> &out)
{
    QMutexLocker locker(&m_editMutex);
    out = m_editBinds;
}

void CCommon::RemoveEditDeviceBinds(int deviceId)
{
    QMutexLocker locker(&m_editMutex);
    for (auto it = m_editBinds.begin(); it != m_editBinds.end(); ++it) {
        QList<ChannelBindDBInfo> &list = it.value();
        for (int i = list.size() - 1; i >= 0; --i) {
            if (list.at(i).deviceId == deviceId)
                list.removeAt(i);
        }
    }
}

// Windows are matched by the wndIndex of each binding, not by the map key, and every binding of
// the window is changed. RunTourStep compares frameType with the running stream, so a new type
// leads to a restart when the window is next due.
void CCommon::UpdatePlanViewStreamType(int window, int streamType)
{
    QMutexLocker locker(&m_editMutex);
    for (auto it = m_editBinds.begin(); it != m_editBinds.end(); ++it) {
        for (ChannelBindDBInfo &bind : it.value()) {
            if (bind.wndIndex == window)
                bind.frameType = streamType;
        }
    }
}

// playTime counts in seconds, as RunTourStep compares it with a difference of CoreClock::nowSecs()
// values. 0 makes the window due on each step.
void CCommon::UpdatePlanViewPlayTime(int window, int playTime)
{
    QMutexLocker locker(&m_editMutex);
    for (auto it = m_editBinds.begin(); it != m_editBinds.end(); ++it) {
        for (ChannelBindDBInfo &bind : it.value()) {
            if (bind.wndIndex == window)
                bind.playTime = playTime;
        }
    }
}

int CCommon::GetEditPlanViewId()
{
    QMutexLocker locker(&m_editMutex);
    return m_nEditPlanViewId;
}

PlanViewDBInfo CCommon::GetEditPlanView()
{
    QMutexLocker locker(&m_editMutex);
    return m_editPlanView;
}

// Reads bindings for a caller without touching the editor's copy. It uses a store object of its
// own, so m_editMutex is not needed, and way numbers stay as stored, without the raise
// SetEditPlanView makes for a TV wall. Entries already in out are kept.
bool CCommon::LoadPlanViewBinds(int planviewId, QMap<int, QList<ChannelBindDBInfo>> &out)
{
    QList<ChannelBindDBInfo> binds;
    PlanViewDatabase store;
    store.openDatabase();
    store.getChannelBinds(planviewId, binds);
    store.close();
    for (const ChannelBindDBInfo &bind : qAsConst(binds))
        out[bind.wndIndex].append(bind);
    return true;
}
