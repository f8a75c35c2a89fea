#pragma once

#include "TreeNodeData.h"

#include <QWidget>

class CSearchTree;
class LinkageSetTableWidget;
class PushChannelTable;
class QPushButton;
class QStackedWidget;
class SlavePushChannelTable;
class TopStep;
class TvWallPushChannelTable;

// The second page of the event-plan wizard: on three tabs, the channels the
// plan opens live (and records), pushes to sub-stations and pushes to TV-wall
// decoders, each picked in its own checkable device tree, at most 16 a tab.
class LinkageSetWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 16;

    explicit LinkageSetWidget(QWidget *parent = nullptr);

    TopStep *header() const { return m_header; }
    CSearchTree *tree(int tab) const { return m_trees[tab]; }
    LinkageSetTableWidget *linkTable() const { return m_linkTable; }
    SlavePushChannelTable *slaveTable() const { return m_slaveTable; }
    TvWallPushChannelTable *tvWallTable() const { return m_tvTable; }
    QStackedWidget *leftStack() const { return m_left; }
    QStackedWidget *rightStack() const { return m_right; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }

signals:
    void cancel();
    void nextStep();
    void preStep();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void cancelSlot();
    void nextStepSlot();
    void preStepSlot();
    void treeItemCheckedSlot(QList<TreeNodeData> nodes);
    void tableAddDelSlot(int key, int state);

private:
    void switchTab(int step);
    void checkListedPushChannels(PushChannelTable *table, CSearchTree *tree);

    TopStep *m_header;
    CSearchTree *m_trees[3];
    QStackedWidget *m_left;
    QStackedWidget *m_right;
    LinkageSetTableWidget *m_linkTable;
    SlavePushChannelTable *m_slaveTable;
    TvWallPushChannelTable *m_tvTable;
    QPushButton *m_cancel;
    QPushButton *m_previous;
    QPushButton *m_next;
};
