#pragma once

#include "TargetListTable.h"

// The decoders chosen for one pushed channel, each with its dwell time.
class TvWallListTable : public TargetListTable
{
    Q_OBJECT
public:
    explicit TvWallListTable(QWidget *parent = nullptr);

    // "existed!" and nothing added when a row already carries the id.
    void addTvWall(const QString &name, int seconds, int id);
    void idsAndTimes(QList<int> &ids, QList<int> &seconds) const;
};
