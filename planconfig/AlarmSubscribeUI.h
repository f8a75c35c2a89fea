#pragma once

#include "TreeNodeData.h"

#include <QWidget>

class AlarmSubscribeTable;
class CSearchTree;

// The alarm subscription page: the channel groups with check boxes, and a
// row per checked channel whose subscription is switched, edited or deleted
// there. It has no save button; every change is stored at once.
class AlarmSubscribeUI : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmSubscribeUI(QWidget *parent = nullptr);

    CSearchTree *tree() const { return m_tree; }
    AlarmSubscribeTable *table() const { return m_table; }

public slots:
    void slotChanUnCheck(TreeNodeData node);

private:
    CSearchTree *m_tree;
    AlarmSubscribeTable *m_table;
};
