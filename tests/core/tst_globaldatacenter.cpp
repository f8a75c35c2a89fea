/*
 * Exercises the settings singleton and the alarm-sound player behind it against a real config.ini
 * in a temporary working folder. A typical settings test creates the singleton, writes a key
 * through a separate QSettings object and then checks what the getter returns, so both sides meet
 * only in the file. The player tests generate small WAV files, start them through the singleton's
 * playSound() and read the outcome from AlarmSoundPlayer::status(). Start limits are measured on a
 * fake clock that a test moves by hand, while playback itself advances in real time on SDL's audio
 * thread, so playback positions are polled or bounded. The folder and the clock must be in place
 * before the singleton is created, and each test ends by releasing it.
 */
#include "AlarmSoundPlayer.h"
#include "GlobalDataCenter.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// A PCM WAV of 8-bit mono samples, every sample set to value.
bool writeWav(const QString &path, int samples, unsigned char value = 0x40, quint32 rate = 44100)
{
    // The header built here is 44 bytes long, followed by one byte per sample, so writeWav(path,
    // 100) produces a 144-byte file.
    QByteArray data;
    // WAV numbers are little-endian, so they are converted explicitly instead of being copied in
    // host byte order.
    auto put32 = [&data](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    };
    auto put16 = [&data](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    };
    data.append("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk header make 36, plus the samples. For 100 samples the field holds
    // 136.
    put32(quint32(36 + samples));
    data.append("WAVEfmt ");
    // Length of the format chunk's body: the six fields that follow take 2 + 2 + 4 + 4 + 2 + 2 =
    // 16 bytes.
    put32(16);
    put16(1);       // PCM
    put16(1);       // mono
    put32(rate);
    // Bytes per second equal the sample rate because a mono 8-bit frame is one byte, which is also
    // the block size written next. Changing channels or sample width means changing both.
    put32(rate);
    put16(1);
    put16(8);
    data.append("data");
    put32(quint32(samples));
    data.append(QByteArray(samples, char(value)));
    QFile file(path);
    // A short write counts as failure, so callers wrap this in QVERIFY before they rely on the
    // file.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QString appDir()
{
    return QCoreApplication::applicationDirPath();
}

// Qt reports the owner bits and the current user's bits separately, so both sets are listed. The
// tests compare for equality, which means that a single group or other bit makes them fail.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ReadUser | QFileDevice::WriteUser;

using TextGetter = void (GlobalDataCenter::*)(QString &);
using IntGetter = void (GlobalDataCenter::*)(int &);

} // namespace

// QFETCH carries these member pointers through QVariant, which needs them registered as metatypes.
// The macro has to stand at global scope, hence outside the unnamed namespace.
Q_DECLARE_METATYPE(TextGetter)
Q_DECLARE_METATYPE(IntGetter)

class tst_GlobalDataCenter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around every row of a data-driven test, not just once per
    // function, so no row sees another row's config file.
    void init();
    void cleanup();

    void freshInstallationGetsSoundDefaults();
    void presentSoundKeysAreKept();
    void emptyPathsFallBack_data();
    void emptyPathsFallBack();
    void emptyFoldersAreUnderTheWorkingFolder_data();
    void emptyFoldersAreUnderTheWorkingFolder();
    void intKeys_data();
    void intKeys();
    void switchesAreOnOnlyForOne_data();
    void switchesAreOnOnlyForOne();
    void outParametersAreWrittenWhenKeysAreMissing();
    void pairsRoundTripAndFileStaysOwnerOnly();
    void everyAccessorSeesOtherWriters();

    void fillCopiesThenSilence_data();
    void fillCopiesThenSilence();
    void startsAreRateLimited();
    void aFailedLoadStopsTheOldSoundAndDelaysNothing();
    void aShortSoundPlaysToTheEndThenSilence();
    void restartingOverAnOpenOutputDoesNotStall();

private:
    // Creation is left to each test instead of init(), because some tests must look at or fill
    // config.ini before the singleton first touches it.
    GlobalDataCenter *create();
    void writeConfig(const QString &key, const QVariant &value);

    // Owns the temporary working folder for the duration of one test row.
    std::unique_ptr<TempWorkDir> m_dir;
    // Current time of the fake clock in milliseconds; it moves only when a test adds to it.
    qint64 m_now = 0;
};

void tst_GlobalDataCenter::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    m_now = 1000000;
    // The lambda reads m_now through this, so a later change to m_now is seen at once. It must not
    // outlive the test object, which is why cleanup() replaces it.
    AlarmSoundPlayer::setClock([this]() { return m_now; });
}

void tst_GlobalDataCenter::cleanup()
{
    // The singleton goes first, while its folder and clock still exist; the next create() then
    // builds a new one that reads the new folder.
    GlobalDataCenter::release();
    AlarmSoundPlayer::setClock({});
    m_dir.reset();
}

GlobalDataCenter *tst_GlobalDataCenter::create()
{
    return GlobalDataCenter::instance();
}

void tst_GlobalDataCenter::writeConfig(const QString &key, const QVariant &value)
{
    // The object is local, so its destructor writes the change to disk before this function
    // returns and the next getter call can find it.
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(key, value);
}

void tst_GlobalDataCenter::freshInstallationGetsSoundDefaults()
{
    // Guards the premise: the file must come from create(), not from the setup.
    QVERIFY(!QFile::exists(m_dir->filePath("config.ini")));
    create();
    QVERIFY(QFile::exists(m_dir->filePath("config.ini")));
    QCOMPARE(QFile::permissions(m_dir->filePath("config.ini")), kOwnerOnly);

    QSettings config(m_dir->filePath("config.ini"), QSettings::IniFormat);
    // File names do not always follow the key names: videoblock maps to videoshelter.wav and
    // outalarm to externalalarm.wav.
    const QList<QPair<QString, QString>> expected = {
        {"SoundFile/videoblock", "/wave/videoshelter.wav"},
        {"SoundFile/motiondetect", "/wave/motiondetect.wav"},
        {"SoundFile/videolost", "/wave/videolost.wav"},
        {"SoundFile/linebreak", "/wave/lineinvade.wav"},
        {"SoundFile/zonebreak", "/wave/earainvade.wav"},
        {"SoundFile/facedetect", "/wave/facedetect.wav"},
        {"SoundFile/diskerror", "/wave/diskerror.wav"},
        {"SoundFile/outalarm", "/wave/externalalarm.wav"},
    };
    // One group and an equal key count together prove that nothing beyond the sound defaults is
    // written, so the folder and system settings stay absent until someone sets them.
    QCOMPARE(config.childGroups(), QStringList{"SoundFile"});
    QCOMPARE(config.allKeys().size(), expected.size());
    for (const auto &e : expected)
        QCOMPARE(config.value(e.first).toString(), appDir() + e.second);

    GlobalDataCenter *gdc = GlobalDataCenter::instance();
    // The string is never cleared between the calls. By the time getStorePath() runs it holds the
    // video folder, so the empty result shows that the getter overwrites its argument even without
    // a stored key.
    QString text = "x";
    // Folders the client writes into lie under the working folder.
    gdc->getCaptureFilePath(text);
    QCOMPARE(text, m_dir->filePath("capture"));
    gdc->getVideoFilePath(text);
    QCOMPARE(text, m_dir->filePath("video"));
    gdc->getStorePath(text);
    QCOMPARE(text, QString());
    // Missing switches read as off and a missing number as 0.
    QVERIFY(!gdc->isPtzLinkEnabled());
    QVERIFY(!gdc->isSmartEnabled());
    QCOMPARE(gdc->getAlarmPicOver(), 0);
}

void tst_GlobalDataCenter::presentSoundKeysAreKept()
{
    writeConfig("SoundFile/videolost", "/mine/lost.wav");
    // An empty value still counts as present, so creation must leave it alone and not put the
    // default path back.
    writeConfig("SoundFile/zonebreak", "");
    create();
    QSettings config(m_dir->filePath("config.ini"), QSettings::IniFormat);
    QCOMPARE(config.value("SoundFile/videolost").toString(), QString("/mine/lost.wav"));
    QCOMPARE(config.value("SoundFile/zonebreak").toString(), QString());
    QCOMPARE(config.value("SoundFile/motiondetect").toString(), appDir() + "/wave/motiondetect.wav");
}

// These fallbacks differ from the paths stored on a fresh installation: an absent videoblock key
// is filled with "/wave/videoshelter.wav", while an empty one reads as "/sound/videoblock.wav".
void tst_GlobalDataCenter::emptyPathsFallBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<TextGetter>("getter");
    QTest::addColumn<QString>("fallback");
    QTest::newRow("face") << "SoundFile/facedetect" << &GlobalDataCenter::getFaceDetectSound << "/sound/facedetect.wav";
    QTest::newRow("line") << "SoundFile/linebreak" << &GlobalDataCenter::getLineBreakSound << "/sound/linebreak.wav";
    QTest::newRow("motion") << "SoundFile/motiondetect" << &GlobalDataCenter::getMotionDetectSound << "/sound/motiondetect.wav";
    QTest::newRow("out") << "SoundFile/outalarm" << &GlobalDataCenter::getOutAlarmSound << "/sound/outalarm.wav";
    QTest::newRow("block") << "SoundFile/videoblock" << &GlobalDataCenter::getVideoBlockSound << "/sound/videoblock.wav";
    QTest::newRow("lost") << "SoundFile/videolost" << &GlobalDataCenter::getVideoLostSound << "/sound/videolost.wav";
    QTest::newRow("zone") << "SoundFile/zonebreak" << &GlobalDataCenter::getZoneBreakSound << "/sound/zonebreak.wav";
}

// An empty folder setting, or the old default beside the program, means the
// folder under the working folder; any other value is used as stored.
void tst_GlobalDataCenter::emptyFoldersAreUnderTheWorkingFolder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<TextGetter>("getter");
    QTest::addColumn<QString>("folder");
    QTest::newRow("capture") << "FilePath/capturefile" << &GlobalDataCenter::getCaptureFilePath << "capture";
    QTest::newRow("video") << "FilePath/videofile" << &GlobalDataCenter::getVideoFilePath << "video";
    QTest::newRow("download") << "FilePath/downfile" << &GlobalDataCenter::getDownFilePath << "download";
}

void tst_GlobalDataCenter::emptyFoldersAreUnderTheWorkingFolder()
{
    QFETCH(QString, key);
    QFETCH(TextGetter, getter);
    QFETCH(QString, folder);
    GlobalDataCenter *gdc = create();
    QString path;
    // For the capture row, the first pass stores an empty string and the second stores "capture"
    // beside the program; both must come back as "capture" under the temporary folder.
    for (const QString &value : {QString(), appDir() + QLatin1Char('/') + folder}) {
        writeConfig(key, value);
        (gdc->*getter)(path);
        QCOMPARE(path, m_dir->filePath(folder));
    }
    writeConfig(key, "/elsewhere/x");
    (gdc->*getter)(path);
    QCOMPARE(path, QString("/elsewhere/x"));
}

// Present but empty falls back into "/sound/"; a value is returned as stored.
void tst_GlobalDataCenter::emptyPathsFallBack()
{
    QFETCH(QString, key);
    QFETCH(TextGetter, getter);
    QFETCH(QString, fallback);
    GlobalDataCenter *gdc = create();
    // Creation has already stored a default path under this key, so the empty string replaces a
    // real value.
    writeConfig(key, "");
    QString path;
    (gdc->*getter)(path);
    QCOMPARE(path, appDir() + fallback);
    writeConfig(key, "/elsewhere/x");
    (gdc->*getter)(path);
    QCOMPARE(path, QString("/elsewhere/x"));
}

void tst_GlobalDataCenter::intKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<IntGetter>("getter");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("aspect") << "system/aspect" << &GlobalDataCenter::getAspect << QVariant(2) << 2;
    QTest::newRow("lang") << "system/syslang" << &GlobalDataCenter::getSysLang << QVariant(1) << 1;
    QTest::newRow("layout") << "system/syslayout" << &GlobalDataCenter::getSysLayout << QVariant(2) << 2;
    QTest::newRow("logkeep") << "system/logkeep" << &GlobalDataCenter::getLogKeep << QVariant(4) << 4;
    QTest::newRow("passtip") << "system/passtip" << &GlobalDataCenter::getPassTip << QVariant(1) << 1;
    QTest::newRow("profile") << "system/playprofile" << &GlobalDataCenter::getPlayProfile << QVariant(1) << 1;
    QTest::newRow("timefmt") << "system/timefmt" << &GlobalDataCenter::getTimeFormat << QVariant(3) << 3;
    // Text that does not convert to a number gives 0 and leaves no trace of the caller's previous
    // value.
    QTest::newRow("not a number reads 0") << "system/timefmt" << &GlobalDataCenter::getTimeFormat << QVariant("abc") << 0;
    // The empty key is a marker for intKeys() to write nothing, so the getter meets a file without
    // its key.
    QTest::newRow("missing reads 0") << "" << &GlobalDataCenter::getAspect << QVariant() << 0;
}

void tst_GlobalDataCenter::intKeys()
{
    QFETCH(QString, key);
    QFETCH(IntGetter, getter);
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    GlobalDataCenter *gdc = create();
    if (!key.isEmpty())
        writeConfig(key, stored);
    // No row expects -77, so a getter that leaves its argument untouched cannot pass, not even in
    // the rows that expect 0.
    int value = -77;
    (gdc->*getter)(value);
    QCOMPARE(value, expected);
}

void tst_GlobalDataCenter::switchesAreOnOnlyForOne_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QVariant(1) << true;
    // Being non-zero is not enough: 2 must read as off.
    QTest::newRow("2") << QVariant(2) << false;
    QTest::newRow("text") << QVariant("yes") << false;
}

void tst_GlobalDataCenter::switchesAreOnOnlyForOne()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, on);
    GlobalDataCenter *gdc = create();
    writeConfig("system/enablePtzLink", stored);
    writeConfig("system/enablesmart", stored);
    // Unlike the two switches this is a plain number, so 5 comes back unchanged.
    writeConfig("system/alarmpicover", 5);
    QCOMPARE(gdc->isPtzLinkEnabled(), on);
    QCOMPARE(gdc->isSmartEnabled(), on);
    QCOMPARE(gdc->getAlarmPicOver(), 5);
}

void tst_GlobalDataCenter::outParametersAreWrittenWhenKeysAreMissing()
{
    GlobalDataCenter *gdc = create();
    // Both start non-zero and only the height is stored. The width must therefore drop from 1920
    // to 0 while the height becomes 700: each half of a pair is looked up on its own.
    int width = 1920, height = 1080;
    writeConfig("system/height", 700);
    gdc->getWindowSize(width, height);
    QCOMPARE(width, 0);
    QCOMPARE(height, 700);

    QString ip = "prefilled";
    int port = 99;
    gdc->getGateListenAddress(ip, port);
    QCOMPARE(ip, QString());
    QCOMPARE(port, 0);
    QString user = "u", pass = "p";
    gdc->getDefaultAccount(user, pass);
    QCOMPARE(user, QString());
    QCOMPARE(pass, QString());
}

void tst_GlobalDataCenter::pairsRoundTripAndFileStaysOwnerOnly()
{
    GlobalDataCenter *gdc = create();
    gdc->setGateListenAddress("127.1.2.3", 9100);
    gdc->setDefaultAccount("admin", "s3cret");
    QString ip, user, pass;
    int port = 0;
    gdc->getGateListenAddress(ip, port);
    QCOMPARE(ip, QString("127.1.2.3"));
    QCOMPARE(port, 9100);
    gdc->getDefaultAccount(user, pass);
    QCOMPARE(user, QString("admin"));
    QCOMPARE(pass, QString("s3cret"));
    // Checked after the setters, because saving settings can replace the file and so change the
    // permissions it was created with.
    QCOMPARE(QFile::permissions(m_dir->filePath("config.ini")), kOwnerOnly);
}

// No value is kept: a change by another writer shows at the next call.
void tst_GlobalDataCenter::everyAccessorSeesOtherWriters()
{
    GlobalDataCenter *gdc = create();
    // Reading once before the write matters: a value remembered from this first call would show up
    // as 0 instead of 1 in the second.
    int lang = -1;
    gdc->getSysLang(lang);
    QCOMPARE(lang, 0);
    writeConfig("system/syslang", 1);
    writeConfig("system/storepath", m_dir->path());
    gdc->getSysLang(lang);
    QCOMPARE(lang, 1);
    QString store;
    gdc->getStorePath(store);
    QCOMPARE(store, m_dir->path());
}

// --- the alarm-sound player -------------------------------------------------------

void tst_GlobalDataCenter::fillCopiesThenSilence_data()
{
    // The copied column is the smaller of request and length - position. For length 10, position 8
    // and request 4 that is 2, which leaves 2 bytes of silence.
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("copied");
    QTest::newRow("whole request from the middle") << 10 << 2 << 4 << 4;
    QTest::newRow("tail then silence") << 10 << 8 << 4 << 2;
    QTest::newRow("shorter than the request") << 3 << 0 << 8 << 3;
    QTest::newRow("at the end: silence only") << 10 << 10 << 4 << 0;
    QTest::newRow("no sound: silence only") << 0 << 0 << 4 << 0;
}

void tst_GlobalDataCenter::fillCopiesThenSilence()
{
    QFETCH(int, length);
    QFETCH(int, position);
    QFETCH(int, request);
    QFETCH(int, copied);
    QByteArray sound;
    // Bytes count up from 1, so a copy from the wrong offset is visible. The rows stay at 10 bytes
    // or fewer, which keeps sound data distinct from both the 0x55 prefill and the 0x80 silence.
    for (int i = 0; i < length; ++i)
        sound.append(char(i + 1));
    QByteArray out(request, char(0x55));
    // An empty sound is passed as a null pointer with length 0. In the tail row the buffer ends up
    // as 9, 10, 0x80, 0x80 and the returned position is 10: silence does not advance the position.
    const int next = AlarmSoundPlayer::fillFrom(
        length ? reinterpret_cast<const unsigned char *>(sound.constData()) : nullptr, quint32(length),
        position, 0x80, reinterpret_cast<unsigned char *>(out.data()), request);
    QCOMPARE(next, position + copied);
    QCOMPARE(out.left(copied), sound.mid(position, copied));
    QCOMPARE(out.mid(copied), QByteArray(request - copied, char(0x80)));
}

void tst_GlobalDataCenter::startsAreRateLimited()
{
    const QString first = m_dir->filePath("first.wav");
    const QString second = m_dir->filePath("second.wav");
    // At 44100 Hz the first file lasts about 1.8 s and the second about 0.4 s. Their different
    // lengths let status() tell which one is loaded.
    QVERIFY(writeWav(first, 80000));
    QVERIFY(writeWav(second, 16000));
    GlobalDataCenter *gdc = create();

    // Within the first 3000 ms after construction nothing starts.
    m_now += 2999;
    gdc->playSound(first);
    QCOMPARE(AlarmSoundPlayer::status().started, 0);
    // The limit is inclusive: a request at 2999 ms is refused and one at exactly 3000 ms is
    // accepted.
    m_now += 1;
    // An empty path starts nothing and does not use up the interval either, since the next call at
    // the same clock time succeeds.
    gdc->playSound(QString());
    QCOMPARE(AlarmSoundPlayer::status().started, 0);
    gdc->playSound(first);
    AlarmSoundPlayer::Status s = AlarmSoundPlayer::status();
    QCOMPARE(s.started, 1);
    QCOMPARE(s.path, first);
    QCOMPARE(s.length, 80000u);
    QVERIFY(s.outputOpen);

    // 1000 ms later the request is dropped, not queued.
    m_now += 1000;
    // Neither the count nor the loaded length changes, so a refused request leaves the current
    // sound in place.
    gdc->playSound(second);
    QCOMPARE(AlarmSoundPlayer::status().started, 1);
    QCOMPARE(AlarmSoundPlayer::status().length, 80000u);

    // 3000 ms after the start the new sound cuts the old one off.
    m_now += 2000;
    gdc->playSound(second);
    s = AlarmSoundPlayer::status();
    QCOMPARE(s.started, 2);
    QCOMPARE(s.path, second);
    QCOMPARE(s.length, 16000u);
    // The audio thread may already have consumed part of the new sound, so only an upper bound can
    // be checked. A position carried over from further into the longer sound would exceed it.
    QVERIFY(s.position <= 16000);
}

void tst_GlobalDataCenter::aFailedLoadStopsTheOldSoundAndDelaysNothing()
{
    const QString good = m_dir->filePath("good.wav");
    const QString notWav = m_dir->filePath("text.wav");
    QVERIFY(writeWav(good, 80000));
    {
        // The inner scope closes the file, so its text is on disk before the player tries to load
        // it.
        QFile file(notWav);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a wave file");
    }
    GlobalDataCenter *gdc = create();
    m_now += 3000;
    gdc->playSound(good);
    QCOMPARE(AlarmSoundPlayer::status().started, 1);

    m_now += 3000;
    // The expected message has to be announced before the call that logs it, and the test fails if
    // it never arrives.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^SDL load wave error:"));
    gdc->playSound(m_dir->filePath("missing.wav"));
    AlarmSoundPlayer::Status s = AlarmSoundPlayer::status();
    // The request passed the rate limit, so the old sound was given up before loading failed: the
    // output is closed and no data is left, yet the start count stays at 1.
    QVERIFY(!s.outputOpen);
    QCOMPARE(s.length, 0u);
    QCOMPARE(s.started, 1);

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^SDL load wave error:"));
    // The clock has not moved since the missing file. Had that failure begun a new interval, this
    // request would be dropped before loading and the announced message would not appear.
    gdc->playSound(notWav);
    QCOMPARE(AlarmSoundPlayer::status().started, 1);

    // The failures restarted no clock: the next good sound plays at once.
    gdc->playSound(good);
    s = AlarmSoundPlayer::status();
    QCOMPARE(s.started, 2);
    QVERIFY(s.outputOpen);
}

void tst_GlobalDataCenter::aShortSoundPlaysToTheEndThenSilence()
{
    const QString tiny = m_dir->filePath("tiny.wav");
    // 100 samples at 44100 Hz last about 2.3 ms, far less than a typical audio buffer, so the
    // first buffer request already runs past the end of the sound.
    QVERIFY(writeWav(tiny, 100));
    GlobalDataCenter *gdc = create();
    m_now += 3000;
    gdc->playSound(tiny);
    QCOMPARE(AlarmSoundPlayer::status().length, 100u);
    // SDL's audio thread asks for whole buffers; the sound is handed out once
    // and the output stays open on silence.
    QTRY_COMPARE(AlarmSoundPlayer::status().position, 100);
    QVERIFY(AlarmSoundPlayer::status().outputOpen);
}

// play() runs on the GUI thread. Closing the open output waits for SDL's
// audio thread to drain its buffers, which at the buffer size a wave file
// asks for (4096 samples, 256 ms at 16 kHz) froze the GUI for 500-700 ms on
// every start. The middle start of ten is measured: a busy machine can hold
// up a start or two, the fault held up all of them.
void tst_GlobalDataCenter::restartingOverAnOpenOutputDoesNotStall()
{
    const QString alarm = m_dir->filePath("alarm.wav");
    const quint32 length = 17600; // 1.1 s at 16 kHz, like the shipped alarm sounds
    QVERIFY(writeWav(alarm, int(length), 0x40, 16000));
    GlobalDataCenter *gdc = create();
    QList<qint64> took;
    for (int round = 1; round <= 10; ++round) {
        // Advancing by exactly the minimum interval gets each start accepted, so the loop need not
        // wait in real time for the limit.
        m_now += AlarmSoundPlayer::kMinIntervalMs;
        // The duration is taken from a real timer, because the fake clock stands still while
        // playSound() runs.
        QElapsedTimer timer;
        timer.start();
        gdc->playSound(alarm);
        took << timer.elapsed();
        // A refused start would return quickly and make the timings look good, so every round
        // confirms that it really started.
        QCOMPARE(AlarmSoundPlayer::status().started, round);
        QVERIFY(AlarmSoundPlayer::status().outputOpen);
        // The audio thread is inside its buffers when the next start comes.
        QTRY_VERIFY(AlarmSoundPlayer::status().position > 0);
    }
    // The sorted copy is for picking the middle value; took keeps the order of the starts for the
    // failure message.
    QList<qint64> sorted = took;
    std::sort(sorted.begin(), sorted.end());
    QString times;
    for (qint64 ms : qAsConst(took))
        times += QStringLiteral(" %1").arg(ms);
    // Index 5 of ten sorted values is the sixth smallest, so at least six starts must take under
    // 100 ms and up to four slow ones are tolerated.
    QVERIFY2(sorted.at(sorted.size() / 2) < 100, qPrintable(QStringLiteral("starts took (ms):") + times));
    // Smaller buffers still hand the last sound out whole.
    QTRY_COMPARE_WITH_TIMEOUT(AlarmSoundPlayer::status().position, int(length), 10000);
    QVERIFY(AlarmSoundPlayer::status().outputOpen);
}

// The moc include below has to stay: the Q_OBJECT class is defined in this source file, so its
// generated code must be compiled here as well.
TAVREX_TEST_GUILESS_MAIN(tst_GlobalDataCenter)
#include "tst_globaldatacenter.moc"
