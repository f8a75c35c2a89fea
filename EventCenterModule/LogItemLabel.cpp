/*
 * Centres the label and stores the record pointer without reading it.
 */
#include "LogItemLabel.h"

LogItemLabel::LogItemLabel(LogDBInfo *record, QWidget *parent)
    : QLabel(parent)
    , m_record(record)
{
    setStyleSheet(QStringLiteral("QLabel{ color:#343434; }"));
    setAlignment(Qt::AlignCenter);
}
