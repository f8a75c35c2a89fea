/*
 * Builds a kept clip's buttons on queued connections and copies its record.
 */
#include "KeepOperatorWidget.h"

KeepOperatorWidget::KeepOperatorWidget(const KeepDBInfo &record, QWidget *parent)
    : RowOperatorWidget(Qt::QueuedConnection, parent)
    , m_record(record)
{
}
