/*
 * Compares download tasks by device, channel and whole-second times, and builds the file name from
 * the same four values.
 */
#include "TaskRange.h"

bool TaskRange::same(const TaskDownInfo &a, const TaskDownInfo &b)
{
    return sameChannel(a, b) && a.tmStart.toSecsSinceEpoch() == b.tmStart.toSecsSinceEpoch()
           && a.tmEnd.toSecsSinceEpoch() == b.tmEnd.toSecsSinceEpoch();
}

bool TaskRange::sameTask(const TaskDownInfo &a, const TaskDownInfo &b)
{
    return same(a, b) && a.nTaskId == b.nTaskId;
}

bool TaskRange::sameChannel(const TaskDownInfo &a, const TaskDownInfo &b)
{
    return a.nDevId == b.nDevId && a.nChannel == b.nChannel;
}

QString TaskRange::fileName(const TaskDownInfo &task)
{
    const QString format = QStringLiteral("yyyyMMddhhmmss");
    // Tasks count channels from 1 and names from 0, so channel 3 is written as 2, the form
    // LocalFileIdentity reads back.
    return QStringLiteral("%1_%2_%3_%4")
        .arg(task.nDevId)
        .arg(task.nChannel - 1)
        .arg(task.tmStart.toString(format), task.tmEnd.toString(format));
}
