// The recording files the stand-in writes: local recordings, downloads and
// save-as copies are named in the folder a command gives as the file pages
// read them back ("%1_%2_%3_%4", ".dav" once complete), end with the trailer
// whose number after ":" the local player hands back, and are as long as what
// they recorded, in size and in playing time.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <cstring>
#include <memory>

using namespace LogicMdlTest;

namespace {

const int kWindow = 6161;
const int kHeaderBytes = 128;
const int kTrailerBytes = 16;
const int kBytesPerSecond = 256;

QString stamp(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyyMMddhhmmss"));
}

// The file type as the local player reads it: the text of the last 16 bytes
// up to a NUL, the number after its first ":"; -1 when there is no ":".
int fileType(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kTrailerBytes || !file.seek(file.size() - kTrailerBytes))
        return -1;
    const QByteArray text = file.read(kTrailerBytes).split('\0').first();
    const int colon = text.indexOf(':');
    return colon < 0 ? -1 : text.mid(colon + 1).toInt();
}

// Seconds the module plays the file for in a local window.
int playingTime(LogicMdlHarness &h, const QString &path)
{
    if (h.mdl()->LocalPlayOpenFile(kWindow, QFile::encodeName(path).constData(), fileType(path)) != 0)
        return -1;
    const int total = h.mdl()->LocalPlayGetTotalTime(kWindow);
    h.mdl()->LocalPlayStop(kWindow);
    return total;
}

qint64 expectedSize(qint64 seconds)
{
    return kHeaderBytes + seconds * kBytesPerSecond + kTrailerBytes;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class tst_LogicMdlFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void localRecordingIsNamedForItsSpan();
    void localRecordingIntoANamedFile();
    void recordingThatCannotBeWrittenIsRefused();
    void recordingStillRunningAtShutdownIsCompleted();
    void downloadIsNamedAndCompleted();
    void saveAsCopyCoversWhatWasPlayed();

private:
    int startRecording(LogicMdlHarness &h, const QString &path);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_LogicMdlFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    resetScripts();
}

void tst_LogicMdlFiles::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

// 206 on channel 2 (1-based) of device 7; nArg1 of the reply.
int tst_LogicMdlFiles::startRecording(LogicMdlHarness &h, const QString &path)
{
    Kavo_Proto_t c = LogicMdlHarness::command(LM_LOCALREC_START, QStringLiteral("7"));
    c.nArg1 = 1;
    std::strncpy(c.szText2, QFile::encodeName(path).constData(), sizeof c.szText2 - 1);
    const int before = h.received(LM_LOCALREC_START).size();
    h.send(c);
    if (!h.waitFor(LM_LOCALREC_START, before + 1))
        return INT_MIN;
    return h.last(LM_LOCALREC_START).record.nArg1;
}

// The live pages hand over the video folder; the file is named when the
// recording stops, for the span it covers.
void tst_LogicMdlFiles::localRecordingIsNamedForItsSpan()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    const QString folder = m_dir->filePath(QStringLiteral("video"));
    QCOMPARE(startRecording(h, folder), 0);

    // While it records the file has no suffix.
    const QStringList running = filesIn(folder);
    QCOMPARE(running.size(), 1);
    QVERIFY2(running.first().startsWith(QStringLiteral("7_1_")) && !running.first().contains(QLatin1Char('.')),
             qPrintable(running.first()));
    QCOMPARE(fileType(QDir(folder).filePath(running.first())), -1);

    advanceClock(75);
    Kavo_Proto_t stop = LogicMdlHarness::command(LM_LOCALREC_STOP, QStringLiteral("7"));
    stop.nArg1 = 1;
    h.send(stop, 1);
    QVERIFY(h.waitFor(LM_LOCALREC_STOP));
    QCOMPARE(h.last(LM_LOCALREC_STOP).record.nArg1, 0);

    const QStringList done = filesIn(folder);
    QCOMPARE(done.size(), 1);
    const QStringList parts = QFileInfo(done.first()).completeBaseName().split(QLatin1Char('_'));
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QStringLiteral("7"));
    QCOMPARE(parts.at(1), QStringLiteral("1"));
    const qint64 start = QDateTime::fromString(parts.at(2), QStringLiteral("yyyyMMddhhmmss")).toSecsSinceEpoch();
    const qint64 end = QDateTime::fromString(parts.at(3), QStringLiteral("yyyyMMddhhmmss")).toSecsSinceEpoch();
    QVERIFY2(end - start >= 75 && end - start <= 77, qPrintable(done.first()));
    QCOMPARE(QFileInfo(done.first()).suffix(), QStringLiteral("dav"));

    const QString file = QDir(folder).filePath(done.first());
    QCOMPARE(LogicMdlHarness::text(h.last(LM_LOCALREC_STOP).record.szText2), file);
    QCOMPARE(fileType(file), 1);
    QCOMPARE(QFileInfo(file).size(), expectedSize(end - start));
    QCOMPARE(playingTime(h, file), int(end - start));
}

// A path with a suffix names the file itself.
void tst_LogicMdlFiles::localRecordingIntoANamedFile()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    const QString file = m_dir->filePath(QStringLiteral("clips/door.mp4"));
    QCOMPARE(startRecording(h, file), 0);
    advanceClock(30);
    Kavo_Proto_t stop = LogicMdlHarness::command(LM_LOCALREC_STOP, QStringLiteral("7"));
    stop.nArg1 = 1;
    h.send(stop, 1);
    QVERIFY(h.waitFor(LM_LOCALREC_STOP));
    QCOMPARE(filesIn(m_dir->filePath(QStringLiteral("clips"))), QStringList{QStringLiteral("door.mp4")});
    QCOMPARE(fileType(file), 1);
    const int seconds = playingTime(h, file);
    QVERIFY2(seconds >= 30 && seconds <= 32, qPrintable(QString::number(seconds)));
    QCOMPARE(QFileInfo(file).size(), expectedSize(seconds));
}

void tst_LogicMdlFiles::recordingThatCannotBeWrittenIsRefused()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    QFile blocker(m_dir->filePath(QStringLiteral("taken")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(startRecording(h, m_dir->filePath(QStringLiteral("taken/video"))) < 0);
    int recording = -1;
    h.mdl()->GetChannelState("7", 1, 0, nullptr, nullptr, &recording, nullptr);
    QCOMPARE(recording, 0);
}

// Nothing recorded is lost when the client ends without stopping it.
void tst_LogicMdlFiles::recordingStillRunningAtShutdownIsCompleted()
{
    const QString folder = m_dir->filePath(QStringLiteral("video"));
    {
        LogicMdlHarness h;
        QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
        QCOMPARE(startRecording(h, folder), 0);
        advanceClock(12);
    }
    const QStringList files = filesIn(folder);
    QCOMPARE(files.size(), 1);
    QCOMPARE(QFileInfo(files.first()).suffix(), QStringLiteral("dav"));
    QCOMPARE(fileType(QDir(folder).filePath(files.first())), 1);
    LogicMdlHarness h;
    const int seconds = playingTime(h, QDir(folder).filePath(files.first()));
    QVERIFY2(seconds >= 12 && seconds <= 14, qPrintable(QString::number(seconds)));
}

// The download page reads the file's name from the first progress report
// (no suffix) and expects it with ".dav" once the report says 100 %.
void tst_LogicMdlFiles::downloadIsNamedAndCompleted()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    const qint64 start = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).toSecsSinceEpoch();
    const RecordAttribute seg = RecordAttribute::forSpan(start, start + 120);
    const QString folder = m_dir->filePath(QStringLiteral("download"));
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DOWNLOAD_START, QStringLiteral("7"));
    c.nArg2 = 0;
    std::memcpy(c.szData, &seg, sizeof seg);
    std::strcpy(c.szText2, QFile::encodeName(folder).constData());
    h.send(c);
    QVERIFY(h.waitFor(LM_DOWNLOAD_START));
    QCOMPARE(h.last(LM_DOWNLOAD_START).record.nArg1, 0);

    const QString running = QDir(folder).filePath(QStringLiteral("7_0_%1_%2").arg(stamp(start), stamp(start + 120)));
    QVERIFY(h.waitFor(LM_DOWNLOAD_PROGRESS));
    QCOMPARE(LogicMdlHarness::text(h.received(LM_DOWNLOAD_PROGRESS).first().record.szText2), running);
    QTRY_VERIFY_WITH_TIMEOUT(h.last(LM_DOWNLOAD_PROGRESS).record.nArg1 == 100, 10000);
    QCOMPARE(LogicMdlHarness::text(h.last(LM_DOWNLOAD_PROGRESS).record.szText2), running);

    const QString done = running + QStringLiteral(".dav");
    QCOMPARE(filesIn(folder), QStringList{QFileInfo(done).fileName()});
    QCOMPARE(fileType(done), 1);
    QCOMPARE(QFileInfo(done).size(), expectedSize(120));
    QCOMPARE(playingTime(h, done), 120);
}

// A save-as copy covers the part of the recording the window played while it saved.
void tst_LogicMdlFiles::saveAsCopyCoversWhatWasPlayed()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    const qint64 start = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).toSecsSinceEpoch();
    const RecordAttribute seg = RecordAttribute::forSpan(start, start + 3600);
    Kavo_Proto_t play = LogicMdlHarness::command(LM_PLAYBACK_START, QStringLiteral("7"));
    play.nArg1 = 3;
    play.nArg4 = kWindow;
    std::memcpy(play.szData, &seg, sizeof seg);
    h.send(play);
    QVERIFY(h.waitFor(LM_PLAYBACK_START));

    const QString folder = m_dir->filePath(QStringLiteral("video"));
    Kavo_Proto_t save = LogicMdlHarness::command(LM_PLAYBACK_SAVE_START);
    save.nArg4 = kWindow;
    std::strcpy(save.szText1, QFile::encodeName(folder).constData());
    h.send(save);
    // Two play-time reports later the window has played on by at least a second.
    const int reports = h.received(LM_PLAYBACK_TIME).size();
    QVERIFY(h.waitFor(LM_PLAYBACK_TIME, reports + 2));
    Kavo_Proto_t stop = LogicMdlHarness::command(LM_PLAYBACK_SAVE_STOP);
    stop.nArg4 = kWindow;
    h.send(stop);
    h.send(LogicMdlHarness::command(LM_REALPLAY_STOP), 1);
    QVERIFY(h.waitFor(LM_REALPLAY_STOP));

    const QStringList files = filesIn(folder);
    QCOMPARE(files.size(), 1);
    const QStringList parts = QFileInfo(files.first()).completeBaseName().split(QLatin1Char('_'));
    QCOMPARE(parts.mid(0, 2), (QStringList{QStringLiteral("7"), QStringLiteral("3")}));
    const qint64 from = QDateTime::fromString(parts.at(2), QStringLiteral("yyyyMMddhhmmss")).toSecsSinceEpoch();
    const qint64 to = QDateTime::fromString(parts.at(3), QStringLiteral("yyyyMMddhhmmss")).toSecsSinceEpoch();
    QVERIFY(from >= start && to > from && to < start + 60);
    const QString file = QDir(folder).filePath(files.first());
    QCOMPARE(fileType(file), 1);
    QCOMPARE(QFileInfo(file).size(), expectedSize(to - from));
    QCOMPARE(playingTime(h, file), int(to - from));
}

TAVREX_TEST_MAIN(tst_LogicMdlFiles)
#include "tst_LogicMdlFiles.moc"
