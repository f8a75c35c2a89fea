#pragma once

#include "KeepDBInfo.h"
#include "RowOperatorWidget.h"

// The buttons of one kept clip: play it, show its folder, remove it. It keeps
// a copy of its row's store record; its buttons reach its signals queued.
class KeepOperatorWidget : public RowOperatorWidget
{
    Q_OBJECT
public:
    explicit KeepOperatorWidget(const KeepDBInfo &record, QWidget *parent = nullptr);

    const KeepDBInfo &record() const { return m_record; }

private:
    KeepDBInfo m_record;
};
