// Reports of the stand-in logic module: injected and module-made reports on
// its report thread, delivery from test threads, and the progress reports of
// playbacks, downloads and face-library transfers.

#include "KORNET_FACE_RESULT.h"
#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <thread>
#include <vector>

using namespace LogicMdlTest;

namespace {
const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("admin123");

Kavo_Proto_t report(int code, const QString &devId)
{
    return LogicMdlHarness::command(code, devId);
}

// A transfer is finished when done equals a total above 0.
bool finished(const LogicMdlHarness &h, int code)
{
    const QList<LogicMdlHarness::Received> got = h.received(code);
    return !got.isEmpty() && got.last().record.nArg5 > 0
           && got.last().record.nArg4 == got.last().record.nArg5;
}
}

class tst_LogicMdlReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void injectedReportComesOnTheReportThread();
    void deliveryFromSeveralTestThreadsAtOnce();
    void faceAlarmCarriesItemsResultAndPicture();
    void deviceGoingOfflineReportsAndLogsOut();
    void playbackReportsPlayTimeThenItsEnd();
    void downloadReportsProgressUpToAHundred();
    void faceLibraryExportAndImportReportProgress();

private:
    QTemporaryDir m_dir;
};

void tst_LogicMdlReports::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void tst_LogicMdlReports::init()
{
    resetScripts();
    clearCommandLog();
    clearDeliveryLog();
}

void tst_LogicMdlReports::injectedReportComesOnTheReportThread()
{
    QVERIFY(!injectReport(report(LM_ALARM_EVENT, QStringLiteral("1"))));   // no instance yet

    LogicMdlHarness h;
    Kavo_Proto_t rec = report(LM_ALARM_EVENT, QStringLiteral("5"));
    rec.nArg1 = 153;
    rec.nArg2 = 2;
    rec.pBuffer = reinterpret_cast<void *>(0x1234);   // ignored: the bytes below are used
    QByteArray items(32, '\0');
    for (int i = 0; i < 8; ++i)
        reinterpret_cast<int *>(items.data())[i] = i * 10;
    QByteArray info(LM_ALARM_INFO_SIZE, '\0');
    KORNET_FACE_RESULT *face = reinterpret_cast<KORNET_FACE_RESULT *>(info.data());
    face->nSimilarity = 91;
    QVERIFY(injectReport(rec, items, info));
    QVERIFY(h.waitFor(LM_ALARM_EVENT));

    const LogicMdlHarness::Received r = h.last(LM_ALARM_EVENT);
    QVERIFY(r.thread == reportThreadId());
    QVERIFY(r.thread != replyThreadId());
    QVERIFY(r.thread != std::this_thread::get_id());
    QCOMPARE(r.buffer, items);
    QCOMPARE(r.alarmInfo, info);
    QCOMPARE(r.record.nArg1, 153);
    QVERIFY(!deliveryLog().first().reply);
}

// The client's callback must cope with several module threads at once; tests
// drive that from threads of their own.
void tst_LogicMdlReports::deliveryFromSeveralTestThreadsAtOnce()
{
    LogicMdlHarness h;
    constexpr int kThreads = 4;
    constexpr int kEach = 100;
    std::vector<std::thread> threads;
    std::vector<std::thread::id> ids(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &ids] {
            ids[size_t(t)] = std::this_thread::get_id();
            for (int i = 0; i < kEach; ++i) {
                Kavo_Proto_t rec = report(LM_ALARM_STATUS, QString::number(t));
                rec.nArg0 = t;
                rec.nArg1 = i;
                deliverOnCallingThread(rec);
            }
        });
    }
    for (std::thread &t : threads)
        t.join();

    const QList<LogicMdlHarness::Received> got = h.received(LM_ALARM_STATUS);
    QCOMPARE(got.size(), kThreads * kEach);
    QVector<int> next(kThreads, 0);
    for (const LogicMdlHarness::Received &r : got) {
        const int t = r.record.nArg0;
        QVERIFY(r.thread == ids[size_t(t)]);
        QCOMPARE(r.record.nArg1, next[t]++);
    }
}

void tst_LogicMdlReports::faceAlarmCarriesItemsResultAndPicture()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("5"), QStringLiteral("127.0.0.100"), 8000, kUser, kPassword), 0);
    QVERIFY(!raiseFaceAlarm(QStringLiteral("6"), 0));   // not logged in
    QVERIFY(raiseFaceAlarm(QStringLiteral("5"), 1, 153, 0));
    QVERIFY(h.waitFor(LM_ALARM_EVENT));

    const LogicMdlHarness::Received r = h.last(LM_ALARM_EVENT);
    QCOMPARE(r.record.nArg1, 153);
    QCOMPARE(r.record.nArg2, 1);
    QCOMPARE(r.record.nArg4, 1);
    QCOMPARE(r.buffer.size(), 16);
    QCOMPARE(LogicMdlHarness::text(r.record.szText1), QStringLiteral("5"));
    QCOMPARE(LogicMdlHarness::text(r.record.szText2).size(), 19);
    const auto *face = reinterpret_cast<const KORNET_FACE_RESULT *>(r.alarmInfo.constData());
    QCOMPARE(face->nChannel, 1);
    QCOMPARE(QByteArray(face->szPersonName), QByteArray("Anna Berg"));
    QVERIFY(face->nSimilarity >= 80);
    QVERIFY(QByteArray(face->szPicIndex).startsWith("IDX-"));

    const QString picture = QFile::decodeName(QByteArray(r.record.szData));
    QVERIFY(QFileInfo(picture).isFile());
    QByteArray rule(168, '\0');
    int figures = -1;
    const QByteArray path = picture.toUtf8();
    QCOMPARE(h.mdl()->GetPictureRuleInfo(path.constData(), path.size(), rule.data(), 2, &figures), 0);
    QCOMPARE(figures, 1);
    QCOMPARE(reinterpret_cast<const int *>(rule.constData())[4], 4);   // point count
}

void tst_LogicMdlReports::deviceGoingOfflineReportsAndLogsOut()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);
    QVERIFY(setDeviceOnline(QStringLiteral("7"), false));
    QVERIFY(h.waitFor(LM_ALARM_STATUS));
    const Kavo_Proto_t r = h.last(LM_ALARM_STATUS).record;
    QCOMPARE(r.nArg1, 22);
    QCOMPARE(r.nArg2, 1);
    QCOMPARE(LogicMdlHarness::text(r.szText1), QStringLiteral("7"));
    QVERIFY(loggedInIds().isEmpty());
    int state = -1;
    h.mdl()->GetDeviceState("7", &state, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(state, 0);

    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword),
             -9997);
    QVERIFY(setDeviceOnline(QStringLiteral("7"), true));
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);
}

void tst_LogicMdlReports::playbackReportsPlayTimeThenItsEnd()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);
    const RecordAttribute seg = RecordAttribute::forSpan(1700000000, 1700000008);
    Kavo_Proto_t c = LogicMdlHarness::command(LM_PLAYBACK_START, QStringLiteral("7"));
    c.nArg1 = 2;
    c.nArg4 = 4242;
    std::memcpy(c.szData, &seg, sizeof seg);
    h.send(c);
    QVERIFY(h.waitFor(LM_PLAYBACK_START));
    QCOMPARE(h.last(LM_PLAYBACK_START).record.nArg1, 0);
    QCOMPARE(h.last(LM_PLAYBACK_START).record.nArg2, 2);
    QCOMPARE(h.last(LM_PLAYBACK_START).record.nArg4, 4242);

    int playing = 0;
    h.mdl()->GetWindowPlayState(1, 4242, &playing, nullptr, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(playing, 1);
    QCOMPARE(h.mdl()->PlaybackFast(4242), 0);
    QCOMPARE(h.mdl()->PlaybackFast(4343), int(ErrNotFound));

    QVERIFY(h.waitFor(LM_PLAYBACK_TIME));
    const Kavo_Proto_t t = h.last(LM_PLAYBACK_TIME).record;
    QCOMPARE(t.nArg4, 4242);
    QVERIFY(t.nArg5 >= 1700000000 && t.nArg5 < 1700000008);
    QVERIFY(h.waitFor(LM_PLAYBACK_END, 1, 15000));
    QCOMPARE(h.last(LM_PLAYBACK_END).record.nArg4, 4242);
    h.mdl()->GetWindowPlayState(1, 4242, &playing, nullptr, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(playing, 0);
}

void tst_LogicMdlReports::downloadReportsProgressUpToAHundred()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);
    const RecordAttribute seg = RecordAttribute::forSpan(1700000000, 1700003600);
    const QByteArray path = QFile::encodeName(m_dir.filePath(QStringLiteral("dl/ch2.mp4")));
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DOWNLOAD_START, QStringLiteral("7"));
    c.nArg2 = 1;
    std::memcpy(c.szData, &seg, sizeof seg);
    std::strcpy(c.szText2, path.constData());
    h.send(c);
    QVERIFY(h.waitFor(LM_DOWNLOAD_START));
    const Kavo_Proto_t started = h.last(LM_DOWNLOAD_START).record;
    QCOMPARE(started.nArg1, 0);
    QCOMPARE(QByteArray(started.szText2), path);
    QCOMPARE(std::memcmp(started.szData, &seg, sizeof seg), 0);

    QTRY_VERIFY_WITH_TIMEOUT(h.last(LM_DOWNLOAD_PROGRESS).record.nArg1 == 100, 10000);
    int previous = 0;
    for (const LogicMdlHarness::Received &r : h.received(LM_DOWNLOAD_PROGRESS)) {
        QVERIFY(r.record.nArg1 > previous);
        previous = r.record.nArg1;
        QCOMPARE(r.record.nArg2, 1);
        QCOMPARE(r.record.nArg4, 1700000000);
        QCOMPARE(r.record.nArg5, 1700003600);
        QCOMPARE(QByteArray(r.record.szText2), path);
        QVERIFY(r.thread == reportThreadId());
    }
    QVERIFY(QFileInfo(QFile::decodeName(path)).isFile());
}

void tst_LogicMdlReports::faceLibraryExportAndImportReportProgress()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("5"), QStringLiteral("127.0.0.100"), 8000, kUser, kPassword), 0);
    const QByteArray file = QFile::encodeName(m_dir.filePath(QStringLiteral("staff.face")));
    QByteArray request(548, '\0');
    std::strcpy(request.data(), "1");
    std::strcpy(request.data() + 32, file.constData());
    const auto *transfer = reinterpret_cast<const KORNET_FACELIB_TRANSFER *>(request.constData());

    const int exportTask = h.mdl()->StartFaceLibExport("5", transfer);
    QVERIFY(exportTask > 0);
    QCOMPARE(h.mdl()->ExportFaceLibData("5", exportTask, 1), 0);
    QTRY_VERIFY_WITH_TIMEOUT(finished(h, LM_FACELIB_EXPORT_PROGRESS), 10000);
    QVERIFY(h.last(LM_FACELIB_EXPORT_PROGRESS).record.nArg5 > 0);
    QVERIFY(QFileInfo(QFile::decodeName(file)).size() > 0);

    std::strcpy(request.data(), "2");
    const int importTask = h.mdl()->StartFaceLibImport("5", transfer);
    QVERIFY(importTask > 0);
    QCOMPARE(h.mdl()->ImportFaceLibData("5", importTask, 1), 0);
    QTRY_VERIFY_WITH_TIMEOUT(finished(h, LM_FACELIB_IMPORT_PROGRESS), 10000);

    QByteArray condition(300, '\0');
    std::strcpy(condition.data(), "2");
    QByteArray persons(16 * 1168, '\0');
    int count = 0;
    QCOMPARE(h.mdl()->QueryPersons("5",
                                   reinterpret_cast<const KORNET_FACE_PERSON_COND *>(condition.constData()),
                                   reinterpret_cast<KORNET_FACE_PERSON *>(persons.data()), 16, &count),
             0);
    QCOMPARE(count, 3);   // its own person and the two staff members
    QCOMPARE(QByteArray(persons.constData() + 2 * 1168 + 64), QByteArray("Tom Keller"));

    QCOMPARE(h.mdl()->ImportFaceLibData("5", 999, 1), int(ErrNotFound));
}

QTEST_MAIN(tst_LogicMdlReports)
#include "tst_LogicMdlReports.moc"
