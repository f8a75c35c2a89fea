#pragma once

// Takes the pass events of the face-terminal service as its one receiver
// would: keeps a copy of each and deletes the record it was handed.

#include "CGateGuardManager.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QThread>

class GateAlarmCatcher : public QObject
{
public:
    explicit GateAlarmCatcher(CGateGuardManager *manager)
    {
        connect(manager, &CGateGuardManager::signalGateGuardAlarm, this, [this](int id, GateGuardAlarm *alarm) {
            onGuiThread = onGuiThread && QThread::currentThread() == thread();
            alarms << qMakePair(id, *alarm);
            delete alarm;
        });
    }

    QList<QPair<int, GateGuardAlarm>> alarms;
    bool onGuiThread = true;
};
