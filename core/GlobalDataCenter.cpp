#include "GlobalDataCenter.h"

#include "SecureFile.h"

#include <QDir>
#include <QSettings>

namespace {
GlobalDataCenter *s_instance = nullptr;
}

GlobalDataCenter *GlobalDataCenter::instance()
{
    if (!s_instance)
        s_instance = new GlobalDataCenter;
    return s_instance;
}

void GlobalDataCenter::release()
{
    delete s_instance;
    s_instance = nullptr;
}

GlobalDataCenter::GlobalDataCenter() = default;
GlobalDataCenter::~GlobalDataCenter() = default;

QString GlobalDataCenter::configPath()
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("config.ini"));
    ensureOwnerOnlyFile(path);
    return path;
}

void GlobalDataCenter::getSysLang(int &lang)
{
    QSettings config(configPath(), QSettings::IniFormat);
    lang = config.value(QStringLiteral("system/syslang"), 0).toInt();
}
