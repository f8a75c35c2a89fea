#pragma once

#include "ShadowPop.h"
#include "TreeNodeData.h"

class AlarmParameterList;
class QComboBox;
class QPushButton;
class QScrollArea;

// What one subscription accepts: rows of alarm types with their weekly
// times, saved with state 1 for the chosen channel, every channel of its kind
// in its group, or every channel of its kind of its device in every group.
// Opened for one row of the subscription table; deletes itself on close.
class AlarmSubscribeSet : public ShadowPop
{
    Q_OBJECT
public:
    AlarmSubscribeSet();

    void setSubscribeData(int rowId, const TreeNodeData &node);

    AlarmParameterList *parameterList() const { return m_list; }
    QComboBox *scopeBox() const { return m_scope; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void signalCancel(int rowId);
    void signalSave(int rowId);

public slots:
    void save();
    // Escape ends the dialog as Cancel does.
    void reject() override;

private:
    // signalCancel, at most once, and never after a save.
    void reportCancel();
    void fitToRows();

    TreeNodeData m_node;
    bool m_ended = false;
    int m_rowId = 0;
    QScrollArea *m_scroll;
    AlarmParameterList *m_list;
    QComboBox *m_scope;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
