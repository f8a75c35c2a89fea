#pragma once

#include <QObject>
#include <QString>

// Typed access to "config.ini" in the working folder. Every accessor opens the
// file afresh, so it sees what any other writer stored last; no value is kept.
// Out-parameters are written on every call, also when the key is missing.
// The facade also owns the alarm-sound player.
class GlobalDataCenter : public QObject
{
    Q_OBJECT
public:
    static GlobalDataCenter *instance();
    static void release();

    bool isPtzLinkEnabled();
    bool isSmartEnabled();
    int getAlarmPicOver();

    void getStorePath(QString &path);
    void getAspect(int &aspect);
    void getSysLang(int &lang);
    void getSysLayout(int &layout);
    void getWindowSize(int &width, int &height);
    void getLogKeep(int &keep);
    void getPassTip(int &tip);
    // The device whose gate the visitor pages open ("system/gatedevice"); 0 for none.
    int getGateDeviceId();
    void getPlayProfile(int &profile);
    void getTimeFormat(int &format);

    // The port of the devices' own web pages ("system/devicewebport"); 80
    // when unset or not a port.
    int getDeviceWebPort();

    void getGateListenAddress(QString &ip, int &port);
    void setGateListenAddress(const QString &ip, int port);
    // The password is sent to the devices, so it is kept readable in the
    // owner-only file. It never goes to a log.
    void getDefaultAccount(QString &user, QString &password);
    void setDefaultAccount(const QString &user, const QString &password);
    // The account of every decoder node the node dialog links; empty until
    // the operator sets it. Kept like the default account.
    void getNodeAccount(QString &user, QString &password);
    void setNodeAccount(const QString &user, const QString &password);

    void getCaptureFilePath(QString &path);
    void getVideoFilePath(QString &path);
    void getDownFilePath(QString &path);

    void getFaceDetectSound(QString &path);
    void getLineBreakSound(QString &path);
    void getMotionDetectSound(QString &path);
    void getOutAlarmSound(QString &path);
    void getVideoBlockSound(QString &path);
    void getVideoLostSound(QString &path);
    void getZoneBreakSound(QString &path);

    // Plays the WAV at path unless a sound started less than 3000 ms ago.
    void playSound(const QString &path);

    // The config.ini every accessor opens; created owner-only when missing.
    static QString configPath();

private:
    GlobalDataCenter();
    ~GlobalDataCenter() override;

    int readInt(const QString &key);
    QString readText(const QString &key);
    // The text of key, or the application folder + fallback when it is empty.
    QString readPath(const QString &key, const QString &fallback);
    void writeDefaultSounds();

    QString m_appDir;
};
