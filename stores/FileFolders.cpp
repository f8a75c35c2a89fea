/*
 * Turns a folder kind into its config.ini key, its default folder and the absolute path in force,
 * the setting winning over the default.
 */
#include "FileFolders.h"

#include "ConfigIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

// Indexed by Kind, as is kNames, so both must follow the enum's order: Download is 2 and picks
// "FilePath/downfile" and "/download".
const char *const kKeys[] = {"FilePath/capturefile", "FilePath/videofile", "FilePath/downfile",
                             "FilePath/configfile"};
const char *const kNames[] = {"/capture", "/video", "/download", "/config"};

} // namespace

QString FileFolders::key(Kind kind)
{
    return QLatin1String(kKeys[kind]);
}

QString FileFolders::defaultPath(Kind kind)
{
    return QDir::current().absolutePath() + QLatin1String(kNames[kind]);
}

QString FileFolders::path(Kind kind)
{
    const QSettings config(ConfigIni::path(), QSettings::IniFormat);
    return path(kind, config);
}

QString FileFolders::path(Kind kind, const QSettings &config)
{
    const QString value = config.value(key(kind)).toString();
    // Earlier versions wrote the folder beside the program as the default;
    // every installation on the machine shared it.
    const QString besideProgram = QCoreApplication::applicationDirPath() + QLatin1String(kNames[kind]);
    if (value.isEmpty() || QDir::cleanPath(value) == QDir::cleanPath(besideProgram))
        return defaultPath(kind);
    // With working folder /srv/app, "../rec/" becomes /srv/rec; an absolute value keeps its place.
    return QDir::cleanPath(QDir::current().absoluteFilePath(value));
}
