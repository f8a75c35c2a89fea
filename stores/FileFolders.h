#pragma once

#include <QString>

class QSettings;

// The folders of "FilePath/..." in config.ini: snapshots, local recordings,
// downloads and configuration exports. Each installation writes into its own:
// an empty setting, or the old default beside the program, means the folder
// of that name under the working folder. Paths come back absolute.
class FileFolders
{
public:
    enum Kind { Capture, Video, Download, Config };

    // "FilePath/capturefile" and so on.
    static QString key(Kind kind);
    // The working folder + "/capture" and so on.
    static QString defaultPath(Kind kind);
    // The folder config.ini names for the kind, read now.
    static QString path(Kind kind);
    static QString path(Kind kind, const QSettings &config);
};
