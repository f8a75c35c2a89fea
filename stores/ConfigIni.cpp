/*
 * Builds the path of config.ini from the working folder and reads one value per call through a
 * fresh QSettings object, keeping no settings as members.
 */
#include "ConfigIni.h"

#include "SecureFile.h"

#include <QDir>
#include <QSettings>

QString ConfigIni::path()
{
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("config.ini"));
    ensureOwnerOnlyFile(file);
    return file;
}

int ConfigIni::readInt(const QString &key)
{
    QSettings config(path(), QSettings::IniFormat);
    return config.value(key, 0).toInt();
}

QString ConfigIni::readText(const QString &key)
{
    QSettings config(path(), QSettings::IniFormat);
    return config.value(key).toString();
}
