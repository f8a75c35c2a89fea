#include "RevealInFolder.h"

#include "LogText.h"
#include "PlatformLog.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

bool isInside(const QString &folder, const QStringList &allowedFolders)
{
    for (const QString &allowed : allowedFolders) {
        const QString root = QFileInfo(allowed).canonicalFilePath();
        if (root.isEmpty())
            continue;
        if (folder == root || folder.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

bool revealInFolder(const QString &path, const QStringList &allowedFolders)
{
    if (path.isEmpty())
        return false;
    // The folder is judged where it really is; a link named as the file is
    // never followed, only its folder is shown.
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || !isInside(folder, allowedFolders)) {
        qCWarning(lcPlatform).noquote() << "not shown, outside the program's folders:" << logQuoted(path);
        return false;
    }
    // The file manager's own selection needs its D-Bus interface, which the
    // program does not use: the folder opens instead.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
