// The pace of the stand-in's downloads: held, they move only by the steps a
// test queues; a silenced one neither moves nor reports; a start for a
// download that runs leaves it where it is; a partial file the client deleted
// is neither written again nor completed.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace LogicMdlTest;

namespace {

// The size of a partial file before any step has moved it.
const qint64 kHeader = 128;
// Size of one recorded second. The downloads here span 100 seconds, so one percent is also one
// second: at 40 % a file has 128 + 40 * 256 = 10368 bytes.
const qint64 kBytesPerSecond = 256;

qint64 startOf(int hour)
{
    return QDateTime(QDate(2024, 1, 1), QTime(hour, 0)).toSecsSinceEpoch();
}

// Local time, as in startOf, so startOf(8) becomes 20240101080000 in whatever time zone the test
// runs.
QString stamp(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyyMMddhhmmss"));
}

} // namespace

class tst_LogicMdlDownloads : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void heldDownloadsMoveOnlyBySteps();
    void silencedDownloadStaysQuiet();
    void startOfARunningDownloadKeepsIt();
    void deletedPartialFileStaysGone();
    void stepWithoutAnInstanceFails();

private:
    void start(LogicMdlHarness &h, int channel, qint64 from, qint64 seconds);
    // The 512 reports of a channel's download, their percents in order.
    QList<int> percents(LogicMdlHarness &h, int channel) const;
    QString partial(int channel, qint64 from, qint64 seconds) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};

void tst_LogicMdlDownloads::init()
{
    m_previous = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    resetScripts();
    // The pace is not tied to a harness, so it is reset before downloads are held, and again in
    // cleanup.
    resetDownloadPace();
    setDownloadsHeld(true);
}

void tst_LogicMdlDownloads::cleanup()
{
    resetDownloadPace();
    // The working directory moves back first, as resetting m_dir deletes the folder it points to.
    QDir::setCurrent(m_previous);
    m_dir.reset();
}

// Sends a start and waits for its answer, which must carry 0 in nArg1. A failed check returns from
// this helper only; the calling test runs on, marked as failed.
void tst_LogicMdlDownloads::start(LogicMdlHarness &h, int channel, qint64 from, qint64 seconds)
{
    const RecordAttribute seg = RecordAttribute::forSpan(from, from + seconds);
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DOWNLOAD_START, QStringLiteral("7"));
    c.nArg2 = channel;
    std::memcpy(c.szData, &seg, sizeof seg);
    std::strcpy(c.szText2, QFile::encodeName(m_dir->filePath(QStringLiteral("download"))).constData());
    // The harness keeps the answers it has received, so a second start in one test must wait for
    // one more than are already there, or the first answer would satisfy it.
    const int before = h.received(LM_DOWNLOAD_START).size();
    h.send(c);
    QVERIFY(h.waitFor(LM_DOWNLOAD_START, before + 1));
    QCOMPARE(h.last(LM_DOWNLOAD_START).record.nArg1, 0);
}

QList<int> tst_LogicMdlDownloads::percents(LogicMdlHarness &h, int channel) const
{
    QList<int> out;
    for (const LogicMdlHarness::Received &r : h.received(LM_DOWNLOAD_PROGRESS)) {
        if (r.record.nArg2 == channel)
            out << r.record.nArg1;
    }
    return out;
}

QString tst_LogicMdlDownloads::partial(int channel, qint64 from, qint64 seconds) const
{
    // For channel 0, startOf(8) and 100 seconds this gives
    // download/7_0_20240101080000_20240101080140. It has to match the name the module builds; a
    // completed file has .dav after it.
    return m_dir->filePath(QStringLiteral("download/7_%1_%2_%3").arg(channel).arg(stamp(from), stamp(from + seconds)));
}

void tst_LogicMdlDownloads::heldDownloadsMoveOnlyBySteps()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, QStringLiteral("admin"), QStringLiteral("admin123")), 0);
    start(h, 0, startOf(8), 100);
    // Ticks pass, nothing moves or reports.
    QVERIFY(stepDownloads(0));
    QVERIFY(stepDownloads(0));
    QVERIFY(percents(h, 0).isEmpty());
    QCOMPARE(QFileInfo(partial(0, startOf(8), 100)).size(), kHeader);

    QVERIFY(stepDownloads(40));
    // Read without waiting, so the step has to return only after its reports have reached the
    // callback.
    QCOMPARE(percents(h, 0), QList<int>{40});
    QCOMPARE(QFileInfo(partial(0, startOf(8), 100)).size(), kHeader + 40 * kBytesPerSecond);
    // 40 + 70 would pass the end, so the report stops at 100 and the file is completed.
    QVERIFY(stepDownloads(70));
    QCOMPARE(percents(h, 0), (QList<int>{40, 100}));
    QVERIFY(!QFileInfo::exists(partial(0, startOf(8), 100)));
    QCOMPARE(QFileInfo(partial(0, startOf(8), 100) + QStringLiteral(".dav")).size(),
             kHeader + 100 * kBytesPerSecond + 16);
    // Finished, it reports no more.
    QVERIFY(stepDownloads(10));
    QCOMPARE(percents(h, 0).size(), 2);
}

void tst_LogicMdlDownloads::silencedDownloadStaysQuiet()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, QStringLiteral("admin"), QStringLiteral("admin123")), 0);
    start(h, 0, startOf(8), 100);
    start(h, 1, startOf(8), 100);
    QVERIFY(stepDownloads(40));
    // A download is singled out by device, channel and start. Channel 0 has the same start and
    // shows that the step itself still works.
    silenceDownload(QStringLiteral("7"), 1, startOf(8));
    QVERIFY(stepDownloads(30));
    QCOMPARE(percents(h, 0), (QList<int>{40, 70}));
    QCOMPARE(percents(h, 1), QList<int>{40});
    QCOMPARE(QFileInfo(partial(1, startOf(8), 100)).size(), kHeader + 40 * kBytesPerSecond);

    // Heard again, it goes on from where it stood.
    silenceDownload(QStringLiteral("7"), 1, startOf(8), false);
    QVERIFY(stepDownloads(10));
    // 50 and not 80: the 30 stepped while it was silent are not made up.
    QCOMPARE(percents(h, 1), (QList<int>{40, 50}));
}

void tst_LogicMdlDownloads::startOfARunningDownloadKeepsIt()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, QStringLiteral("admin"), QStringLiteral("admin123")), 0);
    start(h, 2, startOf(9), 100);
    QVERIFY(stepDownloads(30));
    // Same channel and span as the running download; start() still expects 0, so the repeat is
    // accepted, not refused.
    start(h, 2, startOf(9), 100);
    QCOMPARE(QFileInfo(partial(2, startOf(9), 100)).size(), kHeader + 30 * kBytesPerSecond);
    QVERIFY(stepDownloads(20));
    // One download, not two: one report at 50 %.
    QCOMPARE(percents(h, 2), (QList<int>{30, 50}));
}

void tst_LogicMdlDownloads::deletedPartialFileStaysGone()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, QStringLiteral("admin"), QStringLiteral("admin123")), 0);
    start(h, 0, startOf(10), 100);
    QVERIFY(stepDownloads(30));
    QVERIFY(QFile::remove(partial(0, startOf(10), 100)));
    QVERIFY(stepDownloads(30));
    // 30 + 30 + 40 reaches 100, the point where a .dav file would otherwise appear.
    QVERIFY(stepDownloads(40));
    QVERIFY(!QFileInfo::exists(partial(0, startOf(10), 100)));
    QVERIFY(!QFileInfo::exists(partial(0, startOf(10), 100) + QStringLiteral(".dav")));
}

void tst_LogicMdlDownloads::stepWithoutAnInstanceFails()
{
    // The other tests hold their harness as a local, so it is gone when they return, and this test
    // must not create one.
    QVERIFY(!hasInstance());
    QVERIFY(!stepDownloads(10, 100));
}

TAVREX_TEST_GUILESS_MAIN(tst_LogicMdlDownloads)
#include "tst_LogicMdlDownloads.moc"
