/*
 * Builds a downloaded row's buttons on automatic connections and copies its record.
 */
#include "FinishedOperatorWidget.h"

FinishedOperatorWidget::FinishedOperatorWidget(const DownloadDBInfo &record, QWidget *parent)
    : RowOperatorWidget(Qt::AutoConnection, parent)
    , m_record(record)
{
}
