/*
 * Holds one table value whose kind picks the field in use, and converts it to display text, to a
 * typed variant and back. An unset time is -1 inside and an empty text or invalid QTime outside.
 */
#include "TaskTableCell.h"

#include <QTime>

int TaskTableCell::msOf(const QVariant &value)
{
    // Midnight gives 0, so it stays distinct from the unset -1.
    const QTime t = value.toTime();
    return t.isValid() ? t.msecsSinceStartOfDay() : -1;
}

QString TaskTableCell::toText() const
{
    switch (kind) {
    case Number:
        return QString::number(number);
    case Time:
        return timeMs < 0 ? QString() : QTime::fromMSecsSinceStartOfDay(timeMs).toString(QStringLiteral("HH:mm:ss"));
    case PlanView:
        return text;
    default:
        return QString();
    }
}

QVariant TaskTableCell::toValue() const
{
    switch (kind) {
    case Number:
        return number;
    case Time:
        return timeMs < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(timeMs);
    case PlanView:
        return text;
    default:
        return QVariant();
    }
}

void TaskTableCell::setValue(const QVariant &value)
{
    switch (kind) {
    case Number:
        number = value.toInt();
        break;
    case Time:
        timeMs = msOf(value);
        break;
    case PlanView:
        // Just the name changes here; planViewId keeps its value.
        text = value.toString();
        break;
    default:
        break;
    }
}
