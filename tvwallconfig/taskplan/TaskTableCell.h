#pragma once

#include <QString>
#include <QVariant>

// One cell of the weekly task table: a day's task count, a task's plan view,
// or one of its times.
struct TaskTableCell
{
    enum Kind { Empty = 0, Number = 1, Time = 2, PlanView = 3 };

    int kind = Empty;
    int number = 0;
    int timeMs = -1;        // milliseconds since midnight; -1 unset
    QString text;           // the plan view's name
    int planViewId = 0;     // 0 none

    QString toText() const;
    QVariant toValue() const;
    // Takes the value by the cell's kind; an empty cell ignores it.
    void setValue(const QVariant &value);

    // Milliseconds since midnight of a time value, -1 when it is none.
    static int msOf(const QVariant &value);
};
