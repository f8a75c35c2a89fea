#pragma once

#include "DownloadDBInfo.h"
#include "RowOperatorWidget.h"

// The buttons of one downloaded row: Play, Open and Cancel (delete). It keeps
// a copy of its row's store record.
class FinishedOperatorWidget : public RowOperatorWidget
{
    Q_OBJECT
public:
    explicit FinishedOperatorWidget(const DownloadDBInfo &record, QWidget *parent = nullptr);

    const DownloadDBInfo &record() const { return m_record; }

private:
    DownloadDBInfo m_record;
};
