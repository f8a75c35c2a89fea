#pragma once

#include "CruisePathDBInfo.h"
#include "PRESETPOINTBIND.h"
#include "PresetPointDBInfo.h"
#include "SqliteStore.h"

#include <QList>

// "db_preset.db": preset points, cruise paths and the points of the paths.
// Callers build one on the stack for a task: open, work, close, destroy; all
// share the connection "sqlite_presetpt".
class PresetPointDatabase : public SqliteStore
{
public:
    static QString fileName() { return QStringLiteral("db_preset.db"); }

    PresetPointDatabase();
    ~PresetPointDatabase();

    // Always true; a file that cannot be opened makes the operations fail.
    bool openDatabase();
    void createTables();
    void closeDatabase();

    void addPresetPoint(const PresetPointDBInfo &point);
    void deletePresetPoint(int presetPointId);
    void deletePresetPointsByDevice(int deviceId);
    // The presets of that device and way; every preset when myDevice is 0 or
    // less or waynum is negative.
    void getPresetPoints(QList<PresetPointDBInfo> &out, int myDevice, int waynum);

    void addCruisePath(const CruisePathDBInfo &path);
    // The first path of exactly that name (case-sensitive) on the channel;
    // false and out untouched when there is none.
    bool findCruisePath(CruisePathDBInfo &out, const QString &name, int myDevice, int waynum);
    bool findCruisePathByChannel(CruisePathDBInfo &out, const QString &name, int channelId);
    // The largest pathId, 0 for none: a new path takes it plus one.
    int maxCruisePathId();
    void deleteCruisePathsByDevice(int deviceId);

    void addPresetPointBind(const PRESETPOINTBIND &point);
    // Every column but id and presetPointId, on the point with that own number.
    void updatePresetPointBind(int presetPointId, const PRESETPOINTBIND &point);
    void getPresetPointBind(int presetPointId, PRESETPOINTBIND &out);
    // The points of the path in the order they were added.
    void getCruisePointsOfPath(QList<PRESETPOINTBIND> &out, int myPath);
    // Whether a point has that own number (not the visited preset's).
    bool hasPresetPointBind(int presetPointId);
    // Whether a point of any path visits that preset (its myPresetPointId).
    bool getPresetPointBinds(int presetNumber);
    // The largest own number of a point, 0 for none: a new point takes it plus one.
    int maxPresetPointBindId();
    void deletePresetPointBind(int presetPointId);
    // Deletes the points that visit that preset.
    void deletePresetPointBindsByPoint(int presetPointId);
    // Deletes every cruise-path point of the device.
    void deletePresetPointBindsByDevice(int deviceId);

private:
    void deleteWhere(const char *table, const char *column, int value);
    bool anyPointWith(const char *column, int value);
    int maxOf(const char *table, const char *column);
};
