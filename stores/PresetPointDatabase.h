#pragma once

#include <QSqlDatabase>

// "db_preset.db": preset points, cruise paths and their points. Callers build
// one on the stack for a task: open, work, close, destroy.
class PresetPointDatabase
{
public:
    PresetPointDatabase();
    ~PresetPointDatabase();

    bool openDatabase();
    void closeDatabase();

    void deletePresetPointsByDevice(int deviceId);
    void deleteCruisePathsByDevice(int deviceId);
    // Deletes every cruise-path point of the device.
    void deletePresetPointBindsByDevice(int deviceId);

private:
    void deleteByDevice(const char *table, int deviceId);

    QSqlDatabase m_db;
};
