#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One record-download task as the download pages keep it in lists and pass it
// by value in their signals.
struct TaskDownInfo
{
    int nTaskId = 0;            // a cut on the time line numbers from 1 upwards
    int nDevId = 0;
    int nChannel = 0;           // 1-based
    int nCmdArg = 0;            // extra int of the download command
    QString strFileName;        // base name, filled by the first progress report
    QDateTime tmStart;
    QDateTime tmEnd;
    QString strPath;            // the download folder, then the file's path + ".dav"
    int nState = 0;             // 0 waiting or paused, 1 started, then the reported state
    int nProgress = 0;          // percent; above 99 completes the task
    QDateTime tmLastProgress;   // null until the first progress report

    TaskDownInfo()
        : tmStart(QDateTime::currentDateTime())
        , tmEnd(tmStart)
    {
    }
};

Q_DECLARE_METATYPE(TaskDownInfo)
