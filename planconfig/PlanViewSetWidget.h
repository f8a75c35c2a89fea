#pragma once

#include "ChannelBindDBInfo.h"
#include "PLAYDATA.h"
#include "PlanViewDBInfo.h"

#include <QList>
#include <QMap>
#include <QWidget>

class PlanViewDatabase;
class PlanViewSetLeft;
class PlanViewSetRight;

// The plan-view editor of the plan configuration window: the preview grid
// and window table on the left, the organisation tree, memo, Save and Cancel
// on the right. It is idle until the window opens it for a new or a stored
// plan view, and idle again after a save or Cancel. While it is open the
// core's plan-view editing flag is set, which holds off device changes.
//
// A save checks the entries, writes the plan view and its bindings in one
// transaction and only then updates the core's cache and the operation log; a
// refused check or write leaves the editor open with everything typed.
class PlanViewSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlanViewSetWidget(QWidget *parent = nullptr);
    ~PlanViewSetWidget() override;

    PlanViewSetLeft *left() const { return m_left; }
    PlanViewSetRight *right() const { return m_right; }

    // Back to an empty new view, idle; also clears the core's editing state.
    void resetEditor();
    bool isIdle() const { return m_idle; }
    void setIdle(bool idle) { m_idle = idle; }
    void startEditing();
    void setPlanView(const QString &name, const int &planviewId);
    // A new view keeps its custom splits on a draft page of their own, empty
    // at the start, until it is stored: the id it was proposed under is not
    // its own yet, and another page's save may store a view under it.
    void useDraftSplitPage();
    void setModifyMode(bool modify);
    void setMemo(const QString &memo);
    void setNameAtOpen(const QString &name);
    void setPlanViewId(int planviewId);
    void setScreenNum(int count);
    // The stored custom split of the plan view; false when the split store
    // has none, the grid then keeps its windows.
    bool applyCustomSplit(int cuspid);
    void setTableRowCount(int count);
    void setMonitorBinds(const QMap<int, QList<PLAYDATA>> &binds);
    void setTableBinds(const QMap<int, QList<ChannelBindDBInfo>> &binds);
    void removeDeviceBinds(int deviceId);
    void initGridPage();

    // A stored plan view other than excludedId with the same channels in the
    // same windows, in the same order, and the same switching intervals.
    bool isDuplicatePlanView(int wndNum, const QMap<int, QList<PLAYDATA>> &binds, const QList<int> &playTimes,
                             int excludedId);

signals:
    void cancel();
    void addNewViewSuccessSignal(int planviewId);
    void modifyPlanviewSuccessSignal(int planviewId);

public slots:
    void saveAddNewPlanviewSlot();
    void saveModifyPlanviewSlot(int planviewId);
    void cancelSlot();
    void playChannelVedioSlot(PLAYDATA data);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // What the operator entered, as a save reads it.
    struct Entries
    {
        QString name;
        int wndNum = 0;
        QMap<int, QList<PLAYDATA>> binds;
        QList<int> playTimes;
    };
    Entries readEntries() const;
    // The checks both saves share; false (the operator told) stops the save.
    bool checkEntries(const QString &name, bool nameTaken, int wndNum, const QMap<int, QList<PLAYDATA>> &binds);
    // One binding row per bound channel of windows 1..wndNum, in window and
    // list order.
    static QList<ChannelBindDBInfo> bindRows(int planviewId, int wndNum, const QMap<int, QList<PLAYDATA>> &binds,
                                             const QList<int> &playTimes, int tvSN, int screenId);
    // After the writes so far (stored: whether they went through), the
    // bindings and the commit; a refusal rolls back and tells the operator.
    // The store is closed either way.
    bool writeBindings(PlanViewDatabase &store, bool stored, const QList<ChannelBindDBInfo> &rows);
    void finishSave();
    // The custom splits the grid keeps go to page, which the grid then keeps
    // them under.
    bool moveCustomSplits(int page);

    PlanViewSetLeft *m_left;
    PlanViewSetRight *m_right;
    bool m_idle = true;
};
