#pragma once

#include "TargetSelectDialog.h"

class QLineEdit;
class TvWallListTable;

// Chooses the TV-wall decoders one channel of the edited event plan is shown
// on, each with its dwell time in seconds.
class TvWallSelectWidget : public TargetSelectDialog
{
    Q_OBJECT
public:
    explicit TvWallSelectWidget(QWidget *parent = nullptr);

    // Lists the decoders of the channel's stored link that still exist.
    void setChannelKey(int key);
    TvWallListTable *listTable() const { return m_table; }
    QLineEdit *timeEdit() const { return m_time; }

public slots:
    void addTvWall();
    void saveDataToManage();

private:
    QLineEdit *m_time;
    TvWallListTable *m_table;
};
