/*
 * Gives the client its settings from one ini file and governs the lifetime of the alarm sound
 * player. Creating the single instance stores default sound paths where none exist and then starts
 * the player; releasing the instance shuts the player down. Most single values are read through
 * ConfigIni, while setters and getters of paired values open a QSettings on the same path. Folder
 * paths come from FileFolders, and sound paths fall back to a file below the program's folder. The
 * instance pointer has no lock, so first use and release must not overlap on two threads.
 */
#include "GlobalDataCenter.h"

#include "AlarmSoundPlayer.h"
#include "ConfigIni.h"
#include "FileFolders.h"
#include "ServiceLifetime.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {
GlobalDataCenter *s_instance = nullptr;
}

GlobalDataCenter *GlobalDataCenter::instance()
{
    if (!s_instance) {
        // Once the services are closed no new instance is made, so late callers get null and must
        // test for it. An instance that still exists is returned even then.
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new GlobalDataCenter;
    }
    return s_instance;
}

void GlobalDataCenter::release()
{
    delete s_instance;
    // Clearing the pointer keeps instance() from returning the deleted object. A later call builds
    // a new one, unless the services are closed by then.
    s_instance = nullptr;
}

// applicationDirPath needs the application object, so the first instance() call must come after
// QCoreApplication was created. m_appDir is set before the body runs, and writeDefaultSounds
// relies on that.
GlobalDataCenter::GlobalDataCenter()
    : m_appDir(QCoreApplication::applicationDirPath())
{
    writeDefaultSounds();
    AlarmSoundPlayer::init();
}

GlobalDataCenter::~GlobalDataCenter()
{
    AlarmSoundPlayer::shutdown();
}

QString GlobalDataCenter::configPath()
{
    return ConfigIni::path();
}

void GlobalDataCenter::writeDefaultSounds()
{
    // Each row is an ini key and a file below the program's folder. The two names often differ, as
    // with linebreak and lineinvade.wav, so neither can be derived from the other.
    static const char *const defaults[][2] = {
        {"SoundFile/videoblock", "/wave/videoshelter.wav"},
        {"SoundFile/motiondetect", "/wave/motiondetect.wav"},
        {"SoundFile/videolost", "/wave/videolost.wav"},
        {"SoundFile/linebreak", "/wave/lineinvade.wav"},
        {"SoundFile/zonebreak", "/wave/earainvade.wav"},
        {"SoundFile/facedetect", "/wave/facedetect.wav"},
        {"SoundFile/diskerror", "/wave/diskerror.wav"},
        {"SoundFile/outalarm", "/wave/externalalarm.wav"},
    };
    QSettings config(configPath(), QSettings::IniFormat);
    for (const auto &entry : defaults) {
        const QString key = QLatin1String(entry[0]);
        // The test is for the key, not for a value: a path the user chose is kept, and so is an
        // entry left empty, which readPath answers with its fallback.
        if (!config.contains(key))
            config.setValue(key, m_appDir + QLatin1String(entry[1]));
    }
}

int GlobalDataCenter::readInt(const QString &key)
{
    return ConfigIni::readInt(key);
}

QString GlobalDataCenter::readText(const QString &key)
{
    return ConfigIni::readText(key);
}

QString GlobalDataCenter::readPath(const QString &key, const QString &fallback)
{
    const QString value = readText(key);
    // Both parts are simply joined, so fallback must begin with a slash: C:/App and
    // /sound/facedetect.wav give C:/App/sound/facedetect.wav. As the constructor stores a /wave
    // path for a missing key, the fallback mostly serves entries that were left empty.
    return value.isEmpty() ? m_appDir + fallback : value;
}

bool GlobalDataCenter::isPtzLinkEnabled()
{
    // Only the exact value 1 switches this on; 2 or any other number counts as off.
    return readInt(QStringLiteral("system/enablePtzLink")) == 1;
}

bool GlobalDataCenter::isSmartEnabled()
{
    return readInt(QStringLiteral("system/enablesmart")) == 1;
}

int GlobalDataCenter::getAlarmPicOver()
{
    return readInt(QStringLiteral("system/alarmpicover"));
}

// Like the other getters with a reference parameter, this one overwrites the caller's variable in
// any case, so a default placed there beforehand is lost when the key is absent.
void GlobalDataCenter::getStorePath(QString &path)
{
    path = readText(QStringLiteral("system/storepath"));
}

void GlobalDataCenter::getAspect(int &aspect)
{
    aspect = readInt(QStringLiteral("system/aspect"));
}

void GlobalDataCenter::getSysLang(int &lang)
{
    lang = readInt(QStringLiteral("system/syslang"));
}

void GlobalDataCenter::getSysLayout(int &layout)
{
    layout = readInt(QStringLiteral("system/syslayout"));
}

void GlobalDataCenter::getWindowSize(int &width, int &height)
{
    QSettings config(configPath(), QSettings::IniFormat);
    // A size that was not stored, or is no number, comes back as 0, so callers must not use the
    // result as a window size unchecked.
    width = config.value(QStringLiteral("system/width"), 0).toInt();
    height = config.value(QStringLiteral("system/height"), 0).toInt();
}

void GlobalDataCenter::getLogKeep(int &keep)
{
    keep = readInt(QStringLiteral("system/logkeep"));
}

void GlobalDataCenter::getPassTip(int &tip)
{
    tip = readInt(QStringLiteral("system/passtip"));
}

int GlobalDataCenter::getGateDeviceId()
{
    return readInt(QStringLiteral("system/gatedevice"));
}

void GlobalDataCenter::getPlayProfile(int &profile)
{
    profile = readInt(QStringLiteral("system/playprofile"));
}

void GlobalDataCenter::getTimeFormat(int &format)
{
    format = readInt(QStringLiteral("system/timefmt"));
}

int GlobalDataCenter::getDeviceWebPort()
{
    QSettings config(configPath(), QSettings::IniFormat);
    bool ok = false;
    const int port = config.value(QStringLiteral("system/devicewebport")).toInt(&ok);
    // Absent keys, text that is no number and ports outside 1 to 65535 give 80, the usual HTTP
    // port: 8080 is kept, 0 and 70000 become 80.
    return ok && port > 0 && port <= 65535 ? port : 80;
}

void GlobalDataCenter::getGateListenAddress(QString &ip, int &port)
{
    QSettings config(configPath(), QSettings::IniFormat);
    // With nothing stored the address is empty and the port 0; unlike the web port, neither is
    // range-checked or replaced here.
    ip = config.value(QStringLiteral("system/gateListenIp")).toString();
    port = config.value(QStringLiteral("system/gateListenPort"), 0).toInt();
}

void GlobalDataCenter::setGateListenAddress(const QString &ip, int port)
{
    QSettings config(configPath(), QSettings::IniFormat);
    // The values are written out at the latest when config is destroyed at the end of the method,
    // so no explicit sync is needed.
    config.setValue(QStringLiteral("system/gateListenIp"), ip);
    config.setValue(QStringLiteral("system/gateListenPort"), port);
}

void GlobalDataCenter::getDefaultAccount(QString &user, QString &password)
{
    QSettings config(configPath(), QSettings::IniFormat);
    // Both strings are empty when no account was stored, and callers have to handle that.
    user = config.value(QStringLiteral("system/defaultUser")).toString();
    password = config.value(QStringLiteral("system/defaultPass")).toString();
}

void GlobalDataCenter::setDefaultAccount(const QString &user, const QString &password)
{
    QSettings config(configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("system/defaultUser"), user);
    config.setValue(QStringLiteral("system/defaultPass"), password);
}

void GlobalDataCenter::getNodeAccount(QString &user, QString &password)
{
    QSettings config(configPath(), QSettings::IniFormat);
    user = config.value(QStringLiteral("system/nodeUser")).toString();
    password = config.value(QStringLiteral("system/nodePass")).toString();
}

void GlobalDataCenter::setNodeAccount(const QString &user, const QString &password)
{
    // The node account has keys of its own, so storing it leaves the default account as it is, and
    // the other way round.
    QSettings config(configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("system/nodeUser"), user);
    config.setValue(QStringLiteral("system/nodePass"), password);
}

void GlobalDataCenter::getCaptureFilePath(QString &path)
{
    path = FileFolders::path(FileFolders::Capture);
}

void GlobalDataCenter::getVideoFilePath(QString &path)
{
    path = FileFolders::path(FileFolders::Video);
}

void GlobalDataCenter::getDownFilePath(QString &path)
{
    path = FileFolders::path(FileFolders::Download);
}

void GlobalDataCenter::getFaceDetectSound(QString &path)
{
    // The key must match the one in writeDefaultSounds. The same holds for the other sound
    // getters, since a differing key would bypass the stored default.
    path = readPath(QStringLiteral("SoundFile/facedetect"), QStringLiteral("/sound/facedetect.wav"));
}

void GlobalDataCenter::getLineBreakSound(QString &path)
{
    path = readPath(QStringLiteral("SoundFile/linebreak"), QStringLiteral("/sound/linebreak.wav"));
}

void GlobalDataCenter::getMotionDetectSound(QString &path)
{
    path = readPath(QStringLiteral("SoundFile/motiondetect"), QStringLiteral("/sound/motiondetect.wav"));
}

void GlobalDataCenter::getOutAlarmSound(QString &path)
{
    path = readPath(QStringLiteral("SoundFile/outalarm"), QStringLiteral("/sound/outalarm.wav"));
}

void GlobalDataCenter::getVideoBlockSound(QString &path)
{
    path = readPath(QStringLiteral("SoundFile/videoblock"), QStringLiteral("/sound/videoblock.wav"));
}

void GlobalDataCenter::getVideoLostSound(QString &path)
{
    path = readPath(QStringLiteral("SoundFile/videolost"), QStringLiteral("/sound/videolost.wav"));
}

void GlobalDataCenter::getZoneBreakSound(QString &path)
{
    path = readPath(QStringLiteral("SoundFile/zonebreak"), QStringLiteral("/sound/zonebreak.wav"));
}

void GlobalDataCenter::playSound(const QString &path)
{
    // The player runs from this object's constructor to its destructor, so sounds must be asked
    // for between the two.
    AlarmSoundPlayer::play(path);
}
