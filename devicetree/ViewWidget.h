#pragma once

#include <QMutex>
#include <QString>
#include <QTimer>
#include <QTreeWidget>

struct PlanViewDBInfo;

// The list of saved plan views, read from the core's plan-view cache: an
// operator opens one by double click or drags it ("PlanView-text") onto a
// video grid or a TV wall. It also carries each view's shown/hidden switch
// into the cache and the plan-view store.
class ViewWidget : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int kItemType = 3;
    static constexpr int kGuardIntervalMs = 100;
    // Further double clicks are ignored until this many guard ticks passed.
    static constexpr int kGuardTicks = 20;

    explicit ViewWidget(QWidget *parent = nullptr);
    ~ViewWidget() override;

    void clearSelection();
    // The live-view panel stores the filter and applies it with the same values.
    void setFilter(int on, const QString &text);
    void applyFilter(int on, const QString &text);
    // The current item's "PlanView-text"; out unchanged when there is none.
    void currentViewText(QString &out);
    bool isDoubleClickGuarded() const { return m_guardTimer.isActive(); }

signals:
    void currentSelectPlanviewId(int);
    void planviewDoubleClicked(QString);

public slots:
    void initViewTree();
    void itemDoubleClickedSlot(QTreeWidgetItem *item, int column);
    void itemPressedSlot(QTreeWidgetItem *item, int column);
    void delPlanViewSlot(int planviewId);
    void addNewPlanViewSuccessSlot(int planviewId);
    void timeoutSlot();
    void modifyPlanviewSlot(int planviewId);
    void planviewCheckStateSlot(int planviewId, int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    static int viewIdOf(const QTreeWidgetItem *item);
    QTreeWidgetItem *findView(int planviewId) const;
    QTreeWidgetItem *appendView(const PlanViewDBInfo &view);
    // Queued item signals may arrive after the item went; only items still in
    // the tree are used.
    bool isOwnItem(QTreeWidgetItem *item) const;

    QTreeWidgetItem *m_pressedItem = nullptr;
    QTimer m_guardTimer;
    int m_guardTicks = 0;
    int m_filterOn = 0;
    QString m_filterText;
    QMutex m_mutex;
};
