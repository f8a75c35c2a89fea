#pragma once

#include <QLabel>

struct LogDBInfo;

// The row-number cell of the system-log list. It points to the row's log
// line, which the list owns.
class LogItemLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LogItemLabel(LogDBInfo *record, QWidget *parent = nullptr);

    LogDBInfo *record() const { return m_record; }

private:
    LogDBInfo *m_record;
};
