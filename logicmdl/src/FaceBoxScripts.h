#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

// What tests make the face-match boxes answer beyond their own state: a count
// that a list call reports whatever it wrote. Process-wide, thread-safe,
// dropped by resetScripts.
class FaceBoxScripts
{
public:
    static void setCount(const QString &operation, const QString &devId, int count);
    // Replaces *count when a test set one for the operation (and device).
    static void applyCount(const char *operation, const char *devId, int *count);
    static void reset();
};
