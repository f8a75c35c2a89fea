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
    // Seconds a pushed channel may stay on a decoder.
    static constexpr int kMinDwell = 5;
    static constexpr int kMaxDwell = 3600;

    explicit TvWallSelectWidget(QWidget *parent = nullptr);

    // Lists the decoders of the channel's stored link that still exist.
    void setChannelKey(int key);
    TvWallListTable *listTable() const { return m_table; }
    QLineEdit *timeEdit() const { return m_time; }

public slots:
    // Refuses a dwell time outside kMinDwell..kMaxDwell.
    void addTvWall();
    // Refuses, and keeps the dialog open, while a listed decoder (one of a
    // link stored before the check existed) has a dwell time out of range.
    void saveDataToManage();

private:
    QLineEdit *m_time;
    TvWallListTable *m_table;
};
