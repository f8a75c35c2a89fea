// The alarm sounds shipped with the client. Every "SoundFile" setting, as a
// first start writes it, and the fallback of a setting left empty, names a
// short tone beside the program that the player loads; with the sound switch
// on, an alarm plays the tone of its type. Without them the switch was mute.
#include "AlarmSoundPlayer.h"
#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CoreText.h"
#include "EventPlanManage.h"
#include "GlobalDataCenter.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QFile>
#include <QSettings>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Getter = void (GlobalDataCenter::*)(QString &);

// Seconds of sound in a PCM WAV file; -1 when it is none.
double wavSeconds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(44);
    if (head.size() < 44 || !head.startsWith("RIFF") || head.mid(8, 8) != "WAVEfmt " || head.mid(36, 4) != "data")
        return -1;
    const auto *bytes = reinterpret_cast<const uchar *>(head.constData());
    const quint32 byteRate = qFromLittleEndian<quint32>(bytes + 28);
    const quint32 dataSize = qFromLittleEndian<quint32>(bytes + 40);
    return byteRate ? double(dataSize) / byteRate : -1;
}

} // namespace

class tst_AlarmSounds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everySettingNamesAShortTone_data();
    void everySettingNamesAShortTone();
    void soundSwitchPlaysTheToneOfTheAlarm();

private:
    std::unique_ptr<TempWorkDir> m_dir;
    qint64 m_now = 0;
};

void tst_AlarmSounds::initTestCase()
{
    // The alarm engine starts the settings, and with them the player, on the
    // test clock.
    m_now = 1000000;
    AlarmSoundPlayer::setClock([this] { return m_now; });
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
}

void tst_AlarmSounds::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    m_now = 1000000;
    AlarmSoundPlayer::setClock([this] { return m_now; });
}

void tst_AlarmSounds::cleanup()
{
    MessageCenter::release();
    CCommon::release();
    GlobalDataCenter::release();
    AlarmSoundPlayer::setClock({});
    m_dir.reset();
}

void tst_AlarmSounds::everySettingNamesAShortTone_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("leftEmpty");
    const QList<QPair<const char *, bool>> keys{
        {"videoblock", true}, {"motiondetect", true}, {"videolost", true}, {"linebreak", true},
        {"zonebreak", true},  {"facedetect", true},   {"outalarm", true},  {"diskerror", false},
    };
    for (const auto &key : keys) {
        QTest::newRow(key.first) << QString::fromLatin1(key.first) << false;
        // The disk-error sound has no reader that falls back.
        if (key.second)
            QTest::newRow(qPrintable(QStringLiteral("%1 left empty").arg(QLatin1String(key.first))))
                << QString::fromLatin1(key.first) << true;
    }
}

void tst_AlarmSounds::everySettingNamesAShortTone()
{
    QFETCH(QString, key);
    QFETCH(bool, leftEmpty);
    const QString setting = QStringLiteral("SoundFile/") + key;
    if (leftEmpty)
        QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).setValue(setting, QString());
    GlobalDataCenter *settings = GlobalDataCenter::instance();

    static const QMap<QString, Getter> getters{
        {QStringLiteral("videoblock"), &GlobalDataCenter::getVideoBlockSound},
        {QStringLiteral("motiondetect"), &GlobalDataCenter::getMotionDetectSound},
        {QStringLiteral("videolost"), &GlobalDataCenter::getVideoLostSound},
        {QStringLiteral("linebreak"), &GlobalDataCenter::getLineBreakSound},
        {QStringLiteral("zonebreak"), &GlobalDataCenter::getZoneBreakSound},
        {QStringLiteral("facedetect"), &GlobalDataCenter::getFaceDetectSound},
        {QStringLiteral("outalarm"), &GlobalDataCenter::getOutAlarmSound},
    };
    QString path;
    const Getter getter = getters.value(key);
    if (getter)
        (settings->*getter)(path);
    else
        path = QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).value(setting).toString();
    QVERIFY2(path.startsWith(QCoreApplication::applicationDirPath() + QLatin1Char('/')), qPrintable(path));

    QVERIFY2(QFile::exists(path), qPrintable(path));
    const double seconds = wavSeconds(path);
    QVERIFY2(seconds > 0.1 && seconds <= 2.0, qPrintable(QStringLiteral("%1: %2 s").arg(path).arg(seconds)));

    // The player starts no sound within 3000 ms of the last start.
    m_now += AlarmSoundPlayer::kMinIntervalMs;
    settings->playSound(path);
    const AlarmSoundPlayer::Status status = AlarmSoundPlayer::status();
    QCOMPARE(status.started, 1);
    QCOMPARE(status.path, path);
    QVERIFY(status.length > 0);
    QVERIFY(status.outputOpen);
}

void tst_AlarmSounds::soundSwitchPlaysTheToneOfTheAlarm()
{
    CCommon::instance();
    GlobalDataCenter::instance();
    MessageCenter *center = MessageCenter::instance();
    center->setSoundStatus(true);

    // A face-match alarm, which needs no subscription.
    Kavo_Proto_t face;
    ClearKavoProto(face);
    face.nCode = LM_ALARM_EVENT;
    face.nArg1 = 151;
    writeFieldText(face.szText1, QStringLiteral("7"));
    writeFieldText(face.szText2, QStringLiteral("2026-01-05 10:00:00"));
    CCommon::onLogicMdlMessage(&face, nullptr);
    m_now += AlarmSoundPlayer::kMinIntervalMs;
    QMetaObject::invokeMethod(center, "onSlotDispatchAlarmMessage", Qt::DirectConnection);

    const AlarmSoundPlayer::Status status = AlarmSoundPlayer::status();
    QCOMPARE(status.started, 1);
    QCOMPARE(status.path, QCoreApplication::applicationDirPath() + QStringLiteral("/wave/facedetect.wav"));
    QVERIFY(status.length > 0);
}

TAVREX_TEST_MAIN(tst_AlarmSounds)
#include "tst_alarmsounds.moc"
