#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

// The search condition of the event centre's search form; its history lists
// turn it into an EventDBInfo filter.
struct SearchEventInfo
{
    int kind = 0;           // 1 for a search made on the system-log tab
    QString starttime;      // "yyyy-MM-dd hh:mm:ss"
    QString endtime;
    int alarmtype = 0;      // 0 = all
    int dealresult = 0;
    int dealstate = 0;
    int logtype = 0;
    int logtype2 = 0;       // used when logtype is below 1
    QList<QPair<int, int>> channels; // (device id, 1-based channel; 0 = the device itself)
};

Q_DECLARE_METATYPE(SearchEventInfo)
