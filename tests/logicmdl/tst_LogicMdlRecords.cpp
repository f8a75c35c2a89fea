// The recordings of the simulated devices: the built-in recorder's channels,
// a search answered in parts and ended by an empty answer (or not, when a
// test loses it), playbacks that start only inside a segment, and records of
// an installation file.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace LogicMdlTest;

namespace {


// Checks which recordings the simulated recorder has, how it answers a search for them and where a
// playback may start. Some tests read the files directly with recordedSegments; others send a
// search or play command through a logged-in harness and examine the replies. Times are built from
// local dates and passed as seconds since the epoch. Every test runs in its own temporary
// directory, and one that needs an installation file writes and closes it there before it creates
// the harness. The record index and the scripts are shared state, so they are reset before and
// after each test.
qint64 at(const QDate &day, int h, int m = 0)
{
    return QDateTime(day, QTime(h, m)).toSecsSinceEpoch();
}

// Parity is taken from the Julian day, which alternates without a break across month ends. 1 March
// 2024 is Julian day 2460371, so an odd day gives 1 March and an even one 2 March.
QDate dayOfParity(bool even)
{
    QDate d(2024, 3, 1);
    return (d.toJulianDay() % 2 == 0) == even ? d : d.addDays(1);
}

// The channel travels in nArg2 and the range in nArg4 and nArg5, which take the times as 32-bit
// seconds. A play command has its channel in nArg1 instead, so the two helpers cannot share their
// field layout.
Kavo_Proto_t search(const QString &devId, int channel, qint64 from, qint64 to)
{
    Kavo_Proto_t c = LogicMdlHarness::command(LM_RECORD_SEARCH, devId);
    c.nArg1 = 1;
    c.nArg2 = channel;
    c.nArg4 = int(from);
    c.nArg5 = int(to);
    return c;
}

// The requested span is one hour from the start time, but the start decides whether the playback
// is accepted: a span from 07:59 to 08:59 is refused although recording begins at 08:00.
Kavo_Proto_t play(const QString &devId, int channel, int hWnd, qint64 from)
{
    Kavo_Proto_t c = LogicMdlHarness::command(LM_PLAYBACK_START, devId);
    c.nArg1 = channel;
    c.nArg4 = hWnd;
    const RecordAttribute seg = RecordAttribute::forSpan(from, from + 3600);
    std::memcpy(c.szData, &seg, sizeof seg);
    return c;
}

// A reply's buffer is a plain array of RecordAttribute and nArg6 its length. The answer that ends
// a search has nArg6 0, so its empty buffer is never read.
QList<QPair<qint64, qint64>> segmentsOf(const QList<LogicMdlHarness::Received> &answers)
{
    QList<QPair<qint64, qint64>> out;
    for (const LogicMdlHarness::Received &a : answers) {
        const auto *seg = reinterpret_cast<const RecordAttribute *>(a.buffer.constData());
        for (int i = 0; i < a.record.nArg6; ++i)
            out << qMakePair(qint64(seg[i].llStartTime), qint64(seg[i].llEndTime));
    }
    return out;
}

} // namespace

class tst_LogicMdlRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void builtInRecorderChannels_data();
    void builtInRecorderChannels();
    void searchIsAnsweredInPartsAndEnded();
    void lostEndLeavesTheSearchOpen();
    void searchThatCannotRunEndsAtOnce_data();
    void searchThatCannotRunEndsAtOnce();
    void playbackStartsOnlyInsideASegment_data();
    void playbackStartsOnlyInsideASegment();
    void installationFileRecords();
    void brokenRecordsKeepTheDefault_data();
    void brokenRecordsKeepTheDefault();

private:
    // Held by pointer so that init can make a new, empty directory for every test and cleanup can
    // delete it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_LogicMdlRecords::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The installation file is looked up by its bare name, so the working directory decides
    // whether a test sees one. An empty directory leaves the built-in installation in use.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    resetRecordIndex();
    resetScripts();
}

void tst_LogicMdlRecords::cleanup()
{
    resetRecordIndex();
    resetScripts();
    // The process leaves the directory before the next line deletes it.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

// Each channel of the recorder shows one case the playback page must handle.
void tst_LogicMdlRecords::builtInRecorderChannels_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("evenDay");
    QTest::addColumn<int>("count");
    QTest::addColumn<QTime>("first");
    // A last end of 00:00 is the midnight that closes the day, since only the time of day is
    // compared. Rows with a count of 0 leave both times unset because the test returns before
    // reading them.
    QTest::addColumn<QTime>("lastEnd");

    // Row names count channels from 1, the channel column from 0.
    QTest::newRow("1 always") << 0 << true << 24 << QTime(0, 0) << QTime(0, 0);
    QTest::newRow("2 office hours") << 1 << false << 10 << QTime(8, 0) << QTime(18, 0);
    QTest::newRow("3 three spans") << 2 << true << 12 << QTime(0, 0) << QTime(0, 0);
    QTest::newRow("4 motion bursts") << 3 << true << 8 << QTime(0, 0) << QTime(21, 20);
    // Channels 5 and 6 record on alternate days, so both have a row for a day with files and one
    // for a day without.
    QTest::newRow("5 even day") << 4 << true << 24 << QTime(0, 0) << QTime(0, 0);
    QTest::newRow("5 odd day") << 4 << false << 0 << QTime() << QTime();
    QTest::newRow("6 odd day") << 5 << false << 8 << QTime(9, 0) << QTime(17, 0);
    QTest::newRow("6 even day") << 5 << true << 0 << QTime() << QTime();
    QTest::newRow("7 day shift") << 6 << true << 16 << QTime(6, 0) << QTime(22, 0);
    QTest::newRow("8 none") << 7 << true << 0 << QTime() << QTime();
}

void tst_LogicMdlRecords::builtInRecorderChannels()
{
    QFETCH(int, channel);
    QFETCH(bool, evenDay);
    QFETCH(int, count);
    QFETCH(QTime, first);
    QFETCH(QTime, lastEnd);
    LogicMdlHarness h;
    const QDate day = dayOfParity(evenDay);
    // The range ends at 23:59:59, one second before midnight, so the file that starts the next day
    // is not counted.
    const auto found = recordedSegments(kRecorder, 8000, channel, at(day, 0), at(day, 23, 59) + 59);
    QCOMPARE(found.size(), count);
    if (count == 0)
        return;
    QCOMPARE(QDateTime::fromSecsSinceEpoch(found.first().first).time(), first);
    QCOMPARE(QDateTime::fromSecsSinceEpoch(found.last().second).time(), lastEnd);
    // Files must come in time order, with a length above zero and no overlap. One may start at the
    // very second the one before it ends.
    for (int i = 0; i < found.size(); ++i) {
        QVERIFY(found[i].first < found[i].second);
        QVERIFY2(found[i].second - found[i].first <= 3600, "one file an hour at most");
        if (i > 0)
            QVERIFY(found[i - 1].second <= found[i].first);
    }
}

void tst_LogicMdlRecords::searchIsAnsweredInPartsAndEnded()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("8"), kRecorder, 8000, kUser, kPassword), 0);
    const QDate day(2024, 3, 1);
    h.send(search(QStringLiteral("8"), 0, at(day, 0), at(day.addDays(3), 0)));
    // 72 hourly files: four full answers, one of 8, and the empty end.
    QVERIFY(h.waitFor(LM_RECORD_SEARCH, 6));
    const QList<LogicMdlHarness::Received> answers = h.received(LM_RECORD_SEARCH);
    QCOMPARE(answers.size(), 6);
    const QList<int> counts{answers[0].record.nArg6, answers[1].record.nArg6, answers[2].record.nArg6,
                            answers[3].record.nArg6, answers[4].record.nArg6, answers[5].record.nArg6};
    QCOMPARE(counts, (QList<int>{16, 16, 16, 16, 8, 0}));
    // Every part names the device and the channel again, so an answer can be matched to its search
    // without counting. A buffer is present exactly when nArg6 is above 0.
    for (const LogicMdlHarness::Received &a : answers) {
        QCOMPARE(a.record.nArg1, 0);
        QCOMPARE(a.record.nArg2, 0);
        QCOMPARE(LogicMdlHarness::text(a.record.szText1), QStringLiteral("8"));
        QCOMPARE(a.buffer.isEmpty(), a.record.nArg6 == 0);
    }
    const auto segments = segmentsOf(answers);
    QCOMPARE(segments.size(), 72);
    QCOMPARE(segments.first().first, at(day, 0));
    QCOMPARE(segments.last().second, at(day.addDays(3), 0));
}

void tst_LogicMdlRecords::lostEndLeavesTheSearchOpen()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("8"), kRecorder, 8000, kUser, kPassword), 0);
    // The loss applies to one search: the first one sent afterwards stays without its end, while
    // the second gets its own.
    loseRecordSearchEnd(QStringLiteral("8"));
    const QDate day(2024, 3, 1);
    h.send(search(QStringLiteral("8"), 1, at(day, 0), at(day, 23)));
    // This search also marks a point in the stream. Its end arrives after everything the first
    // search brings, so once it is there, an end of the first search would have shown up too.
    h.send(search(QStringLiteral("8"), 7, at(day, 0), at(day, 23)));
    // The second search (no recordings) answers only its end; the first one
    // brought its ten files and no end.
    QVERIFY(h.waitFor(LM_RECORD_SEARCH, 2));
    const QList<LogicMdlHarness::Received> answers = h.received(LM_RECORD_SEARCH);
    QCOMPARE(answers.size(), 2);
    QCOMPARE(answers[0].record.nArg2, 1);
    QCOMPARE(answers[0].record.nArg6, 10);
    QCOMPARE(answers[1].record.nArg2, 7);
    QCOMPARE(answers[1].record.nArg6, 0);
}

void tst_LogicMdlRecords::searchThatCannotRunEndsAtOnce_data()
{
    QTest::addColumn<QString>("devId");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("scriptFailure");
    QTest::addColumn<int>("result");
    QTest::newRow("not logged in") << "9" << 0 << false << int(ErrNotLoggedIn);
    // The recorder's eight channels are numbered 0 to 7, so 8 is the first one it lacks.
    QTest::newRow("no such channel") << "8" << 8 << false << int(ErrBadChannel);
    QTest::newRow("scripted failure") << "8" << 0 << true << int(ErrNotFound);
}

void tst_LogicMdlRecords::searchThatCannotRunEndsAtOnce()
{
    QFETCH(QString, devId);
    QFETCH(int, channel);
    QFETCH(bool, scriptFailure);
    QFETCH(int, result);
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("8"), kRecorder, 8000, kUser, kPassword), 0);
    if (scriptFailure)
        scriptResult(LM_RECORD_SEARCH, devId, ErrNotFound);
    const QDate day(2024, 3, 1);
    h.send(search(devId, channel, at(day, 0), at(day, 23)));
    // A search of the empty channel follows and brings one answer. With two answers in total, the
    // failed search must have brought exactly one, which holds both the error code and the count
    // of 0 that ends it.
    h.send(search(QStringLiteral("8"), 7, at(day, 0), at(day, 23)));
    QVERIFY(h.waitFor(LM_RECORD_SEARCH, 2));
    const QList<LogicMdlHarness::Received> answers = h.received(LM_RECORD_SEARCH);
    QCOMPARE(answers.size(), 2);
    QCOMPARE(answers[0].record.nArg1, result);
    QCOMPARE(answers[0].record.nArg6, 0);
}

void tst_LogicMdlRecords::playbackStartsOnlyInsideASegment_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("result");
    QTest::newRow("office hours, 10:00") << 1 << 10 << 0 << 0;
    // The end of a segment does not belong to it: 18:00 is refused although the last file runs up
    // to that time.
    QTest::newRow("office hours, 18:00 (end)") << 1 << 18 << 0 << int(ErrNotFound);
    QTest::newRow("office hours, 07:59") << 1 << 7 << 59 << int(ErrNotFound);
    QTest::newRow("none at all") << 7 << 10 << 0 << int(ErrNotFound);
    QTest::newRow("test segment 11:15") << 3 << 11 << 15 << 0;
    QTest::newRow("test segment gap 11:45") << 3 << 11 << 45 << int(ErrNotFound);
}

void tst_LogicMdlRecords::playbackStartsOnlyInsideASegment()
{
    QFETCH(int, channel);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, result);
    const QDate day(2024, 3, 1);
    // These two segments replace what channel index 3 has built in. 11:15 lies in the first, and
    // 11:45 falls between 11:30 and 12:00, where nothing is recorded.
    setRecordSegments(kRecorder, 8000, 3, {{at(day, 11, 0), at(day, 11, 30)}, {at(day, 12, 0), at(day, 13, 0)}});
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("8"), kRecorder, 8000, kUser, kPassword), 0);
    h.send(play(QStringLiteral("8"), channel, 4242, at(day, hour, minute)));
    QVERIFY(h.waitFor(LM_PLAYBACK_START));
    QCOMPARE(h.last(LM_PLAYBACK_START).record.nArg1, result);
    int open = 0, paused = 0, speed = 0, rate = 0, sound = 0, stream = 0;
    h.mdl()->GetWindowPlayState(1, 4242, &open, &paused, &speed, &rate, &sound, &stream);
    // A refused start must leave the window closed, so the open flag is checked against the result
    // in both directions.
    QCOMPARE(open > 0, result == 0);
}

void tst_LogicMdlRecords::installationFileRecords()
{
    QFile file(QStringLiteral("logicmdl.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file counts channels from 1, while recordedSegments counts from 0, so the file's channel
    // 2 is asked for as 1 below.
    file.write(R"({"devices": [
        {"name": "Shop", "address": "127.0.0.70", "port": 8000, "user": "admin", "password": "p",
         "channels": 4, "records": [
            {"channel": 1, "none": true},
            {"channel": 2, "daily": ["07:00-07:30", "22:00-24:00"], "days": "all"},
            {"channel": 3, "segments": [["2024-03-01 10:00:00", "2024-03-01 10:05:00"]]}]}]})");
    file.close();
    LogicMdlHarness h;
    QVERIFY2(installationError().isEmpty(), qPrintable(installationError()));
    const QDate day(2024, 3, 1);
    const qint64 from = at(day, 0);
    const qint64 to = at(day.addDays(1), 0);
    QVERIFY(recordedSegments(QStringLiteral("127.0.0.70"), 8000, 0, from, to).isEmpty());
    const auto daily = recordedSegments(QStringLiteral("127.0.0.70"), 8000, 1, from, to);
    // Daily ranges are cut into files of an hour at most: 22:00-24:00 becomes two files, and 24:00
    // is the midnight of the next day. The half hour from 07:00 stays one file.
    QCOMPARE(daily, (QList<QPair<qint64, qint64>>{{at(day, 7), at(day, 7, 30)},
                                                  {at(day, 22), at(day, 23)},
                                                  {at(day, 23), to}}));
    QCOMPARE(recordedSegments(QStringLiteral("127.0.0.70"), 8000, 2, from, to),
             (QList<QPair<qint64, qint64>>{{at(day, 10), at(day, 10, 5)}}));
    // Channel 4 has no entry in the file, and a channel without one records around the clock,
    // hence 24 files.
    QCOMPARE(recordedSegments(QStringLiteral("127.0.0.70"), 8000, 3, from, to).size(), 24);
}

void tst_LogicMdlRecords::brokenRecordsKeepTheDefault_data()
{
    QTest::addColumn<QByteArray>("records");
    // The device in the file has 4 channels, so 5 is the first number out of range.
    QTest::newRow("channel the device lacks") << QByteArray(R"([{"channel": 5, "none": true}])");
    QTest::newRow("range backwards") << QByteArray(R"([{"channel": 1, "daily": ["10:00-09:00"]}])");
    QTest::newRow("unknown days") << QByteArray(R"([{"channel": 1, "daily": ["10:00-11:00"], "days": "some"}])");
    QTest::newRow("segment of one time") << QByteArray(R"([{"channel": 1, "segments": [["2024-03-01 10:00:00"]]}])");
    QTest::newRow("not a list") << QByteArray(R"({"channel": 1})");
}

void tst_LogicMdlRecords::brokenRecordsKeepTheDefault()
{
    QFETCH(QByteArray, records);
    QFile file(QStringLiteral("logicmdl.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Just the records part changes from row to row; the device around it is valid, so the records
    // must be what gets the file refused.
    file.write(R"({"devices": [{"address": "127.0.0.70", "channels": 4, "records": )" + records + "}]}");
    file.close();
    LogicMdlHarness h;
    // One bad entry discards the whole file, including its device, and the built-in installation
    // stays in force.
    QCOMPARE(installationSource(), QStringLiteral("default"));
    QVERIFY(!installationError().isEmpty());
}

TAVREX_TEST_MAIN(tst_LogicMdlRecords)
#include "tst_LogicMdlRecords.moc"
