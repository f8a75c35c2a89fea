/*
 * Builds the paths of downloaded files, deletes and reveals them, and holds two helpers for the
 * download pages. pathOf and partialPath answer a refused name with an empty string, which callers
 * must test before using the path. For deletions the name is checked here, while OwnedFolders
 * decides about the folder.
 */
#include "DownloadFiles.h"

#include "CCommon.h"
#include "FileFolders.h"
#include "GlobalDataCenter.h"
#include "OwnedFolders.h"
#include "RevealInFolder.h"
#include "Theme.h"
#include "TaskRange.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

QString DownloadFiles::folder()
{
    return FileFolders::path(FileFolders::Download);
}

bool DownloadFiles::isPlainName(const QString &name)
{
    // Two dots are refused anywhere, so "a..b" fails as well as "../b"; both kinds of slash count
    // as separators on every platform.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String(".."));
}

QString DownloadFiles::pathOf(const QString &name, const QString &suffix)
{
    // Name and suffix are checked joined, because two harmless parts can make a refused name: "a."
    // and ".dav" give "a..dav".
    if (!isPlainName(name + suffix))
        return QString();
    return QDir(folder()).absoluteFilePath(name + suffix);
}

bool DownloadFiles::remove(const QString &name, const QString &suffix)
{
    const QString path = pathOf(name, suffix);
    if (path.isEmpty())
        return false;
    return OwnedFolders::fileFolders().removeFile(path);
}

bool DownloadFiles::removePath(const QString &path)
{
    // This looks at the last path part alone; a path ending in a slash has an empty one and is
    // refused.
    if (path.isEmpty() || !isPlainName(QFileInfo(path).fileName()))
        return false;
    return OwnedFolders::fileFolders().removeFile(path);
}

QString DownloadFiles::taskFolder(const TaskDownInfo &task)
{
    // After the first progress the task holds its file's path + ".dav";
    // before it, the folder it was given.
    if (!task.strFileName.isEmpty())
        return QFileInfo(task.strPath).absolutePath();
    return task.strPath.isEmpty() ? folder() : task.strPath;
}

QString DownloadFiles::partialPath(const TaskDownInfo &task)
{
    // With strFileName "1_2" and strPath "/d/1_2.dav", taskFolder gives "/d" and the result is
    // "/d/1_2".
    const QString name = task.strFileName.isEmpty() ? TaskRange::fileName(task) : task.strFileName;
    if (!isPlainName(name))
        return QString();
    return QDir(taskFolder(task)).absoluteFilePath(name);
}

bool DownloadFiles::reveal(const QString &path)
{
    return revealInFolder(path, OwnedFolders::fileFolders().folders());
}

bool DownloadFiles::checkDownloadRight()
{
    if (UserRights::granted(UserRights::kVideoDownload))
        return true;
    ZMessageBox::showMessage(QCoreApplication::translate("DeviceVideoWidget", "you have not the download right!"),
                             ZMessageBox::Ok);
    return false;
}

void DownloadFiles::centreOnMainWindow(QWidget *widget)
{
    if (!widget)
        return;
    QWidget *main = Theme::instance() ? Theme::instance()->mainWindow() : nullptr;
    if (!main) {
        moveToScreenCenter(widget);
        return;
    }
    const QRect frame = main->frameGeometry();
    // For a main window at x 100 that is 1000 wide, a widget of 640 goes to 100 + 500 - 320 = 280.
    widget->move(frame.x() + frame.width() / 2 - widget->width() / 2,
                 frame.y() + frame.height() / 2 - widget->height() / 2);
}
