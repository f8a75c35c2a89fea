#pragma once

#include "Kavo_Proto_t.h"

#include <QByteArray>

#include <chrono>
#include <functional>

class SimInstallation;

// A test's choice of where the automatic alarms come from: one channel of
// one device, raised as plain 804 alarm events at the automatic-alarm rate.
// The choice is process-wide (set through the test control); each alarm
// source keeps its own clock of what it raised.
class FixedAlarmSource
{
public:
    using Post = std::function<bool(const Kavo_Proto_t &record, const QByteArray &attachment,
                                    const QByteArray &alarmInfo)>;

    // False when no source is chosen, so the installation's round goes on.
    // Otherwise raises, for a logged-in device, one alarm for every interval
    // that passed since the last one, and returns true.
    bool tick(int intervalMs, const SimInstallation &installation, const Post &post);

private:
    std::chrono::steady_clock::time_point m_last;
    int m_generation = -1;
};
