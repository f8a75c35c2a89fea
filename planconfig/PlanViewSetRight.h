#pragma once

#include "CDevManager.h"
#include "PLAYDATA.h"
#include "TreeNodeData.h"

#include <QMap>
#include <QWidget>

class CSearchTree;
class QLabel;
class QPushButton;
class QTextEdit;

// The right half of the plan-view editor: the organisation tree the operator
// drags channels and groups from (a double-click binds a channel to the
// selected window), the memo, and Save and Cancel.
class PlanViewSetRight : public QWidget
{
    Q_OBJECT
public:
    explicit PlanViewSetRight(QWidget *parent = nullptr);

    void setModifyMode(bool modify) { m_modify = modify; }
    bool isModifyMode() const { return m_modify; }
    void setPlanViewId(int planviewId) { m_planviewId = planviewId; }
    QString memo() const;
    void setMemo(const QString &memo);
    void clearMemo();

    CSearchTree *tree() const { return m_tree; }
    QTextEdit *memoEdit() const { return m_memo; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void ClickSavePlanviewSignal();
    void ClickSavePlanviewSignalEx(int planviewId);
    void cancel();
    void play(PLAYDATA data);
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

public slots:
    void saveSlot();
    void cancelSlot();
    void treeDBClickSlot(TreeNodeData node);

private:
    bool m_modify = false;
    int m_planviewId = 0;
    QLabel *m_treeLabel;
    CSearchTree *m_tree;
    QLabel *m_memoLabel;
    QTextEdit *m_memo;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
