#pragma once

#include "TaskDownInfo.h"

#include <QString>

class QWidget;

// The files of the download pages: where they lie, and the two things the
// operator does with them besides playing: show them in the file manager and
// delete them. Both act only inside the snapshot, recording and download
// folders, and only on plain file names (no separator, no "..").
class DownloadFiles
{
public:
    // "FilePath/downfile" of "config.ini", or the working folder + "/download".
    static QString folder();
    // folder/name; empty when name is not a plain file name.
    static QString pathOf(const QString &name, const QString &suffix = QString());
    static bool isPlainName(const QString &name);
    // Deletes folder/name + suffix when it exists inside the owned folders.
    static bool remove(const QString &name, const QString &suffix = QString());
    // Deletes path when it exists inside the owned folders and its file name
    // is plain.
    static bool removePath(const QString &path);
    // Where the module writes the task's file while it downloads: the path
    // its first progress reported, else folder/"%1_%2_%3_%4" in the folder
    // the task names (the download folder when it names none).
    static QString partialPath(const TaskDownInfo &task);
    // The folder a start command names for the task.
    static QString taskFolder(const TaskDownInfo &task);
    // Opens the folder holding path in the file manager; false when refused.
    static bool reveal(const QString &path);

    // True when the logged-in user may cut and download; otherwise the
    // operator is told so and false is returned.
    static bool checkDownloadRight();

    // Moves the widget so that its centre lies on the main window's (on the
    // screen's while there is no main window).
    static void centreOnMainWindow(QWidget *widget);
};
