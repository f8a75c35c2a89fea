#pragma once

#include <QStringList>

class QSettings;

// The folders the program owns: files are deleted only inside them. Paths are
// judged after canonicalising; a symbolic link is judged by where it stands
// and removed itself, never followed. A folder that is itself a symbolic link
// is not owned.
class OwnedFolders
{
public:
    OwnedFolders() = default;
    explicit OwnedFolders(const QStringList &folders);

    // From the working folder's "config.ini": the alarm store folders under
    // "system/storepath" (empty: the working folder) and the snapshot,
    // recording and download folders (empty: below the program folder).
    static OwnedFolders fromConfig();
    // Only the snapshot, recording and download folders of "config.ini",
    // where the operator's own files lie.
    static OwnedFolders fileFolders();
    // Only the device's own alarm media folders: the folder of its id in
    // "alarmpic", "alarmvideo" and "intelcompare" of the store path. None
    // for an id below 1.
    static OwnedFolders deviceAlarmFolders(int deviceId);

    QStringList folders() const { return m_folders; }
    bool contains(const QString &path) const;
    // True only when the file was inside a folder and is gone now. A path
    // outside is skipped and logged.
    bool removeFile(const QString &path) const;

private:
    static QStringList fileFolderPaths(const QSettings &config);
    QString locationOf(const QString &path) const;

    QStringList m_folders;  // canonical, existing folders
};
