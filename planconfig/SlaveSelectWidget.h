#pragma once

#include "TargetSelectDialog.h"

class SlaveListTable;

// Chooses the sub-stations one channel of the edited event plan is pushed to.
class SlaveSelectWidget : public TargetSelectDialog
{
    Q_OBJECT
public:
    explicit SlaveSelectWidget(QWidget *parent = nullptr);

    // Lists the sub-stations of the channel's stored link that still exist.
    void setChannelKey(int key);
    SlaveListTable *listTable() const { return m_table; }

public slots:
    void addSlave();
    void saveDataToManage();

private:
    SlaveListTable *m_table;
};
