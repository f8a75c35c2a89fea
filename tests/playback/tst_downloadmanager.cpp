// The download manager with its two pages against the stand-in module: tasks
// queued by channel, started from the downloading page, moved on by the
// module's progress, written to "db_log.db" when finished, given up when
// they stall, and cancelled without touching another download's file. The
// stand-in's downloads move only when the test steps them, and the wall
// clock only when the test moves it.

#include "DownOperatorWidget.h"
#include "DownloadDetailWidget.h"
#include "DownloadFinishedWidget.h"
#include "DownloadFixture.h"
#include "LogicMdlCode.h"
#include "MessageBoxRecorder.h"
#include "MyProgressBar.h"
#include "PushButton.h"
#include "RecordAttribute.h"
#include "TaskRange.h"
#include "VideoDownloadWidget.h"
#include "TestMain.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace LogicMdlTest;

namespace {

const QDateTime kEight(QDate(2024, 1, 1), QTime(8, 0, 0));

RecordAttribute downloadSegmentOf(const CommandLogEntry &entry)
{
    RecordAttribute seg;
    std::memcpy(&seg, entry.record.szData, sizeof seg);
    return seg;
}

// The 0-based channels of the commands of code, in the order they were sent.
QList<int> channelsSent(int code)
{
    QList<int> out;
    for (const CommandLogEntry &e : commandLog(code))
        out << e.record.nArg2;
    return out;
}

QString rowName(QTableWidget *table, int row)
{
    return DownloadFixture::cellText(table, row, 1);
}

} // namespace

class tst_DownloadManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void twentyDownloadsRunAtOnceAndOneStalls();
    void addingGroupsByChannelAndDropsDuplicates();
    void startAllStartsOneTaskPerChannel();
    void progressMovesRowsAndTheOverallBar();
    void watchdogGivesUpStalledTasks_data();
    void watchdogGivesUpStalledTasks();
    void failedStartWaitsAgainAndTellsTheOperator();
    void cancelLeavesTheFinishedFileAlone();
    void cancelAllDeletesOnlyPartialFiles();
    void cancelAllStartsNoWaitingTask();
    void pauseAndContinueKeepOneDownloadPerChannel();
    void deviceChangeEndsItsTasks();
    void immediateAnswersDoNotDeadlock();
    void withoutTheRightNothingIsQueuedOrStarted();
    void firstProgressNamesTheFile();

private:
    void clickRowButton(int row, PushButton *(DownOperatorWidget::*which)() const);
    DownloadDetailWidget *page() const { return m_window->downloadingPage(); }
    QString partialPath(int channel, const QDateTime &start, int seconds) const;

    DownloadFixture d;
    std::unique_ptr<VideoDownloadWidget> m_window;
};

void tst_DownloadManager::initTestCase()
{
    d.start();
    CCommon::instance()->StartNoticePump();
}

void tst_DownloadManager::cleanupTestCase()
{
    d.stop();
}

void tst_DownloadManager::init()
{
    resetScripts();
    resetDownloadPace();
    setDownloadsHeld(true);
    clearCommandLog();
    clearDeliveryLog();
    QVERIFY(DownloadFixture::signIn());
    SqlLogDatabase::instance()->clearAll();
    QDir(d.downloadFolder).removeRecursively();
    QVERIFY(QDir().mkpath(d.downloadFolder));
    m_window = std::make_unique<VideoDownloadWidget>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_DownloadManager::cleanup()
{
    m_window.reset();
    // What the module still downloads ends here, so no report reaches the next test.
    LogicMdlTest::stepDownloads(100);
    DownloadFixture::pumpAll();
    resetDownloadPace();
}

void tst_DownloadManager::clickRowButton(int row, PushButton *(DownOperatorWidget::*which)() const)
{
    DownOperatorWidget *buttons = page()->operatorAt(row);
    QVERIFY(buttons);
    PushButton *button = (buttons->*which)();
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

QString tst_DownloadManager::partialPath(int channel, const QDateTime &start, int seconds) const
{
    return QDir(d.downloadFolder)
        .filePath(TaskRange::fileName(DownloadFixture::task(channel, start, seconds)));
}

// Twenty channels of one recorder download side by side to 100 %, each row's
// bar following its progress; every file gets its name, and every finished
// download its row in "db_log.db". One download's device stops answering at
// 40 %: 30 seconds later it is broken off and its partial file is gone.
void tst_DownloadManager::twentyDownloadsRunAtOnceAndOneStalls()
{
    const int kTasks = 20;
    const int kStalled = 7;   // channel
    for (int ch = 1; ch <= kTasks; ++ch) {
        TaskDownInfo t = DownloadFixture::task(ch, kEight, 600, ch);
        t.strPath = d.downloadFolder;
        m_window->addTask(t);
    }
    QCOMPARE(page()->table()->rowCount(), kTasks);
    QCOMPARE(DownloadFixture::logRows(1004).size(), kTasks);

    QTest::mouseClick(page()->startAllButton(), Qt::LeftButton);
    QCOMPARE(commandLog(LM_DOWNLOAD_START).size(), kTasks);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, kTasks));
    QVERIFY(m_window->isWatchdogRunning());

    for (int percent = 10; percent <= 40; percent += 10)
        QVERIFY(DownloadFixture::step(10));
    for (int row = 0; row < kTasks; ++row) {
        QCOMPARE(page()->progressAt(row)->value(), 40);
        QVERIFY(page()->operatorAt(row)->showsPause());
    }
    QCOMPARE(page()->overallBar()->value(), 40);
    QVERIFY(QFileInfo::exists(partialPath(kStalled, kEight, 600)));

    silenceDownload(QString::number(DownloadFixture::kRecorder), kStalled - 1, kEight.toSecsSinceEpoch());
    DownloadFixture::now() += 10;
    for (int i = 0; i < 6; ++i)
        QVERIFY(DownloadFixture::step(10));

    // The others are done: renamed to ".dav", recorded with 100 %.
    QCOMPARE(page()->table()->rowCount(), 1);
    QCOMPARE(rowName(page()->table(), 0), TaskRange::fileName(DownloadFixture::task(kStalled, kEight, 600)));
    QList<DownloadDBInfo> rows = DownloadFixture::downloadRows();
    QCOMPARE(rows.size(), kTasks - 1);
    for (const DownloadDBInfo &row : qAsConst(rows)) {
        QCOMPARE(row.pos, 100);
        QCOMPARE(row.devid, DownloadFixture::kRecorder);
        const QString name = QString::fromLatin1(row.name);
        QCOMPARE(name, TaskRange::fileName(DownloadFixture::task(row.chanid, kEight, 600)));
        QVERIFY2(QFileInfo::exists(QDir(d.downloadFolder).filePath(name + QStringLiteral(".dav"))),
                 qPrintable(name));
        QVERIFY(!QFileInfo::exists(QDir(d.downloadFolder).filePath(name)));
        QCOMPARE(QString::fromUtf8(row.path), QDir(d.downloadFolder).filePath(name + QStringLiteral(".dav")));
    }
    QCOMPARE(m_window->downloadedPage()->table()->rowCount(), kTasks - 1);

    // 30 seconds after its last progress it is still given time; at 31 it goes.
    DownloadFixture::now() += 20;
    QMetaObject::invokeMethod(m_window.get(), "onSlotCheckDownloadTimeout");
    QCOMPARE(page()->table()->rowCount(), 1);
    clearCommandLog();
    DownloadFixture::now() += 1;
    QMetaObject::invokeMethod(m_window.get(), "onSlotCheckDownloadTimeout");
    QCOMPARE(page()->table()->rowCount(), 0);
    QCOMPARE(channelsSent(LM_DOWNLOAD_STOP), QList<int>{kStalled - 1});
    QVERIFY(!QFileInfo::exists(partialPath(kStalled, kEight, 600)));
    rows = DownloadFixture::downloadRows();
    QCOMPARE(rows.size(), kTasks);
    QCOMPARE(rows.last().chanid, kStalled);
    QCOMPARE(rows.last().pos, 40);
    DownloadFinishedWidget *done = m_window->downloadedPage();
    QCOMPARE(done->countLabel()->text(), QStringLiteral("downloaded 20"));
    QCOMPARE(DownloadFixture::cellText(done->table(), kTasks - 1, 3), QStringLiteral("Break off"));
    QCOMPARE(DownloadFixture::cellText(done->table(), 0, 3), QStringLiteral("Downloaded"));
    // Nothing is left to watch.
    QVERIFY(!m_window->isWatchdogRunning());
}

// Tasks of one channel stand together in the order they came; the same range
// twice is one task with one log row.
void tst_DownloadManager::addingGroupsByChannelAndDropsDuplicates()
{
    TaskDownInfo a1 = DownloadFixture::task(1, kEight, 600, 1);
    TaskDownInfo b1 = DownloadFixture::task(2, kEight, 600, 2);
    TaskDownInfo a2 = DownloadFixture::task(1, kEight.addSecs(3600), 600, 3);
    a2.nState = 5;   // a requester's value for a busy channel stays
    m_window->addTask(a1);
    m_window->addTask(b1);
    m_window->addTask(a2);
    TaskDownInfo again = DownloadFixture::task(2, kEight, 600, 9);
    m_window->addTask(again);

    QList<TaskDownInfo> queue;
    m_window->taskList(queue);
    QCOMPARE(queue.size(), 3);
    QCOMPARE(queue.at(0).nTaskId, 1);
    QCOMPARE(queue.at(1).nTaskId, 3);
    QCOMPARE(queue.at(2).nTaskId, 2);
    QCOMPARE(queue.at(1).nState, 5);
    QCOMPARE(DownloadFixture::logRows(1004).size(), 3);
    const LogDBInfo log = DownloadFixture::logRows(1004).first();
    QCOMPARE(QString::fromUtf8(log.user), QStringLiteral("operator"));
    QVERIFY(QString::fromUtf8(log.log).startsWith(QStringLiteral("user operator add new download(21_")));

    QTableWidget *table = page()->table();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(rowName(table, 0), QStringLiteral("21_0_20240101080000_20240101081000"));
    QCOMPARE(rowName(table, 1), QStringLiteral("21_0_20240101090000_20240101091000"));
    QCOMPARE(rowName(table, 2), QStringLiteral("21_1_20240101080000_20240101081000"));
    QVERIFY(!page()->operatorAt(0)->showsPause());
    QVERIFY(!page()->operatorAt(2)->showsPause());
    QVERIFY(commandLog(LM_DOWNLOAD_START).isEmpty());
}

// "start all" starts the first waiting task of each channel; a second press
// before any answer asks again for the first task only.
void tst_DownloadManager::startAllStartsOneTaskPerChannel()
{
    TaskDownInfo a1 = DownloadFixture::task(3, kEight, 600, 1);
    TaskDownInfo a2 = DownloadFixture::task(3, kEight.addSecs(3600), 600, 2);
    TaskDownInfo b1 = DownloadFixture::task(4, kEight, 600, 3);
    m_window->addTask(a1);
    m_window->addTask(a2);
    m_window->addTask(b1);

    QTest::mouseClick(page()->startAllButton(), Qt::LeftButton);
    const QList<CommandLogEntry> starts = commandLog(LM_DOWNLOAD_START);
    QCOMPARE(starts.size(), 2);
    QCOMPARE(starts.at(0).record.nArg2, 2);
    QCOMPARE(downloadSegmentOf(starts.at(0)).llStartTime, kEight.toSecsSinceEpoch());
    QCOMPARE(downloadSegmentOf(starts.at(0)).nLength, 616);
    QCOMPARE(downloadSegmentOf(starts.at(0)).nValue0, 2);
    QCOMPARE(starts.at(1).record.nArg2, 3);
    QVERIFY(page()->operatorAt(0)->showsPause());
    QVERIFY(!page()->operatorAt(1)->showsPause());

    QTest::mouseClick(page()->startAllButton(), Qt::LeftButton);
    QCOMPARE(channelsSent(LM_DOWNLOAD_START), (QList<int>{2, 3, 2}));
}

// A progress notice moves its row's bar and shows Pause; the overall bar is
// the rounded mean; 0 % makes the task wait again.
void tst_DownloadManager::progressMovesRowsAndTheOverallBar()
{
    TaskDownInfo a = DownloadFixture::task(5, kEight, 600, 1);
    TaskDownInfo b = DownloadFixture::task(6, kEight, 600, 2);
    m_window->addTask(a);
    m_window->addTask(b);
    clickRowButton(0, &DownOperatorWidget::startButton);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 1));
    QVERIFY(DownloadFixture::step(55));
    QCOMPARE(page()->progressAt(0)->value(), 55);
    QCOMPARE(page()->progressAt(1)->value(), 0);
    QVERIFY(page()->operatorAt(0)->showsPause());
    QCOMPARE(page()->overallBar()->value(), 28);

    // A report of 0 % for the started task: it counts as waiting.
    Kavo_Proto_t report;
    ClearKavoProto(report);
    report.nCode = LM_DOWNLOAD_PROGRESS;
    report.nArg1 = 0;
    report.nArg2 = 4;
    report.nArg4 = int(kEight.toSecsSinceEpoch());
    report.nArg5 = int(kEight.addSecs(600).toSecsSinceEpoch());
    std::strcpy(report.szText1, "21");
    QVERIFY(deliverOnCallingThread(report));
    DownloadFixture::pumpAll();
    QList<TaskDownInfo> queue;
    m_window->taskList(queue);
    QCOMPARE(queue.first().nState, 0);
    QCOMPARE(page()->progressAt(0)->value(), 0);
}

// Every tick looks at every task. A started task is given up 31 seconds
// after its last progress, or after its start when no progress came; a
// waiting task, or one whose last report said 0 %, is never given up.
void tst_DownloadManager::watchdogGivesUpStalledTasks_data()
{
    QTest::addColumn<int>("progressBefore");   // -1: no progress after the start
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<bool>("givenUp");
    QTest::addColumn<int>("pos");

    QTest::newRow("progress, 30 s") << 20 << 30 << false << 0;
    QTest::newRow("progress, 31 s") << 20 << 31 << true << 20;
    QTest::newRow("no progress since the start, 31 s") << -1 << 31 << true << 1;
    QTest::newRow("last report 0 %, 300 s") << 0 << 300 << false << 0;
}

void tst_DownloadManager::watchdogGivesUpStalledTasks()
{
    QFETCH(int, progressBefore);
    QFETCH(int, secondsLater);
    QFETCH(bool, givenUp);
    QFETCH(int, pos);

    // Two channels stall side by side; a third task waits unstarted.
    for (int ch : {8, 9}) {
        TaskDownInfo t = DownloadFixture::task(ch, kEight, 600, ch);
        m_window->addTask(t);
    }
    TaskDownInfo waiting = DownloadFixture::task(8, kEight.addSecs(3600), 600, 10);
    m_window->addTask(waiting);
    QTest::mouseClick(page()->startAllButton(), Qt::LeftButton);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 2));
    if (progressBefore > 0)
        QVERIFY(DownloadFixture::step(progressBefore));
    if (progressBefore == 0) {
        for (int ch : {8, 9}) {
            Kavo_Proto_t report;
            ClearKavoProto(report);
            report.nCode = LM_DOWNLOAD_PROGRESS;
            report.nArg2 = ch - 1;
            report.nArg4 = int(kEight.toSecsSinceEpoch());
            report.nArg5 = int(kEight.addSecs(600).toSecsSinceEpoch());
            std::strcpy(report.szText1, "21");
            QVERIFY(deliverOnCallingThread(report));
        }
        DownloadFixture::pumpAll();
    }
    DownloadFixture::now() += secondsLater;
    QMetaObject::invokeMethod(m_window.get(), "onSlotCheckDownloadTimeout");
    DownloadFixture::pumpAll();

    const QList<DownloadDBInfo> rows = DownloadFixture::downloadRows();
    if (!givenUp) {
        QVERIFY(rows.isEmpty());
        QCOMPARE(page()->table()->rowCount(), 3);
        return;
    }
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).pos, pos);
    QCOMPARE(rows.at(1).pos, pos);
    // The waiting task of channel 8 starts in the first one's place.
    QList<TaskDownInfo> queue;
    m_window->taskList(queue);
    QCOMPARE(queue.size(), 1);
    QCOMPARE(queue.first().nTaskId, 10);
    QCOMPARE(queue.first().nState, 1);
    QCOMPARE(page()->table()->rowCount(), 1);
    QVERIFY(DownloadFixture::step(10));
    QVERIFY(page()->operatorAt(0)->showsPause());
    QCOMPARE(page()->progressAt(0)->value(), 10);
}

// A start the module refuses leaves the task waiting with Start shown, and
// the operator is told which download could not start.
void tst_DownloadManager::failedStartWaitsAgainAndTellsTheOperator()
{
    scriptResult(LM_DOWNLOAD_START, QString(), LogicMdlTest::ErrBadChannel);
    TaskDownInfo t = DownloadFixture::task(10, kEight, 600, 1);
    m_window->addTask(t);
    MessageBoxRecorder boxes;
    clickRowButton(0, &DownOperatorWidget::startButton);
    QVERIFY(page()->operatorAt(0)->showsPause());
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 1));
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.first().contains(QStringLiteral("21_9_20240101080000_20240101081000")));
    QVERIFY(!page()->operatorAt(0)->showsPause());
    QList<TaskDownInfo> queue;
    m_window->taskList(queue);
    QCOMPARE(queue.first().nState, 0);
    // Waiting, it is never given up.
    DownloadFixture::now() += 100;
    QMetaObject::invokeMethod(m_window.get(), "onSlotCheckDownloadTimeout");
    QCOMPARE(page()->table()->rowCount(), 1);
}

// A range downloaded before has its ".dav" and its row; a new download of the
// same range that is cancelled takes only its own partial file with it.
void tst_DownloadManager::cancelLeavesTheFinishedFileAlone()
{
    TaskDownInfo t = DownloadFixture::task(11, kEight, 600, 1);
    m_window->addTask(t);
    clickRowButton(0, &DownOperatorWidget::startButton);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 1));
    QVERIFY(DownloadFixture::step(100));
    const QString partial = partialPath(11, kEight, 600);
    const QString finished = partial + QStringLiteral(".dav");
    QVERIFY(QFileInfo::exists(finished));
    QCOMPARE(DownloadFixture::downloadRows().size(), 1);
    const qint64 size = QFileInfo(finished).size();

    TaskDownInfo again = DownloadFixture::task(11, kEight, 600, 2);
    m_window->addTask(again);
    clearDeliveryLog();
    clickRowButton(0, &DownOperatorWidget::startButton);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 1));
    QVERIFY(DownloadFixture::step(30));
    QVERIFY(QFileInfo::exists(partial));

    clickRowButton(0, &DownOperatorWidget::cancelButton);
    QCOMPARE(page()->table()->rowCount(), 0);
    QVERIFY(!QFileInfo::exists(partial));
    QCOMPARE(QFileInfo(finished).size(), size);
    QVERIFY(DownloadFixture::step(70));
    QVERIFY(!QFileInfo::exists(partial));
    QCOMPARE(QFileInfo(finished).size(), size);
    QCOMPARE(DownloadFixture::downloadRows().size(), 1);
}

// "cancel all" stops every task and removes their partial files; a finished
// file of another download stays.
void tst_DownloadManager::cancelAllDeletesOnlyPartialFiles()
{
    for (int ch : {12, 13, 14}) {
        TaskDownInfo t = DownloadFixture::task(ch, kEight, 600, ch);
        m_window->addTask(t);
    }
    const QString other = QDir(d.downloadFolder).filePath(QStringLiteral("21_11_20240101080000_20240101081000.dav"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QTest::mouseClick(page()->startAllButton(), Qt::LeftButton);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 3));
    QVERIFY(DownloadFixture::step(20));
    for (int ch : {12, 13, 14})
        QVERIFY(QFileInfo::exists(partialPath(ch, kEight, 600)));

    clearCommandLog();
    QTest::mouseClick(page()->cancelAllButton(), Qt::LeftButton);
    QCOMPARE(page()->table()->rowCount(), 0);
    QVERIFY(page()->pageTasks().isEmpty());
    QList<TaskDownInfo> queue;
    m_window->taskList(queue);
    QVERIFY(queue.isEmpty());
    QCOMPARE(channelsSent(LM_DOWNLOAD_STOP), (QList<int>{11, 12, 13}));
    for (int ch : {12, 13, 14})
        QVERIFY(!QFileInfo::exists(partialPath(ch, kEight, 600)));
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(DownloadFixture::downloadRows().isEmpty());
}

// "cancel all" with tasks waiting behind the running ones of their channels:
// no waiting task is started on the way, only the running ones are stopped,
// and the module leaves no partial file behind.
void tst_DownloadManager::cancelAllStartsNoWaitingTask()
{
    for (int ch : {12, 13}) {
        for (int hour = 0; hour < 3; ++hour) {
            TaskDownInfo t = DownloadFixture::task(ch, kEight.addSecs(3600 * hour), 600, 10 * ch + hour);
            m_window->addTask(t);
        }
    }
    QTest::mouseClick(page()->startAllButton(), Qt::LeftButton);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 2));
    QVERIFY(DownloadFixture::step(20));
    QCOMPARE(commandLog(LM_DOWNLOAD_START).size(), 2);

    clearCommandLog();
    QTest::mouseClick(page()->cancelAllButton(), Qt::LeftButton);
    QVERIFY(commandLog(LM_DOWNLOAD_START).isEmpty());
    QCOMPARE(channelsSent(LM_DOWNLOAD_STOP), (QList<int>{11, 12}));
    QList<TaskDownInfo> queue;
    m_window->taskList(queue);
    QVERIFY(queue.isEmpty());
    QCOMPARE(page()->table()->rowCount(), 0);

    QVERIFY(waitForDeliveries(2, 5000, LM_DOWNLOAD_STOP));
    DownloadFixture::pumpAll();
    QVERIFY(DownloadFixture::step(100));
    DownloadFixture::pumpAll();
    QVERIFY(commandLog(LM_DOWNLOAD_START).isEmpty());
    QCOMPARE(QDir(d.downloadFolder).entryList(QDir::Files), QStringList());
    QVERIFY(DownloadFixture::downloadRows().isEmpty());
}

// Continue on a second task of a channel stops the first; pause stops the
// task and shows Start.
void tst_DownloadManager::pauseAndContinueKeepOneDownloadPerChannel()
{
    TaskDownInfo first = DownloadFixture::task(15, kEight, 600, 1);
    TaskDownInfo second = DownloadFixture::task(15, kEight.addSecs(3600), 600, 2);
    m_window->addTask(first);
    m_window->addTask(second);
    clickRowButton(0, &DownOperatorWidget::startButton);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 1));
    QVERIFY(DownloadFixture::step(20));

    clearCommandLog();
    clickRowButton(1, &DownOperatorWidget::startButton);
    // Both of the channel are stopped, then the second is started.
    QCOMPARE(commandLog(LM_DOWNLOAD_STOP).size(), 2);
    const QList<CommandLogEntry> starts = commandLog(LM_DOWNLOAD_START);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(downloadSegmentOf(starts.first()).llStartTime, kEight.addSecs(3600).toSecsSinceEpoch());
    QList<TaskDownInfo> queue;
    m_window->taskList(queue);
    QCOMPARE(queue.at(0).nState, 0);
    QCOMPARE(queue.at(1).nState, 1);

    clearCommandLog();
    clickRowButton(1, &DownOperatorWidget::pauseButton);
    QCOMPARE(commandLog(LM_DOWNLOAD_STOP).size(), 1);
    QVERIFY(!page()->operatorAt(1)->showsPause());
    m_window->taskList(queue);
    QCOMPARE(queue.at(1).nState, 0);
    // Something still waits: the watchdog keeps running.
    QVERIFY(m_window->isWatchdogRunning());
}

// Any change of a device ends its tasks, each recorded with the progress it
// had, without deleting a file; other devices' tasks stay.
void tst_DownloadManager::deviceChangeEndsItsTasks()
{
    TaskDownInfo running = DownloadFixture::task(16, kEight, 600, 1);
    TaskDownInfo waiting = DownloadFixture::task(17, kEight, 600, 2);
    TaskDownInfo other = DownloadFixture::task(1, kEight, 600, 3);
    other.nDevId = 99;
    m_window->addTask(running);
    m_window->addTask(waiting);
    m_window->addTask(other);
    clickRowButton(0, &DownOperatorWidget::startButton);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 1));
    QVERIFY(DownloadFixture::step(30));
    QVERIFY(QFileInfo::exists(partialPath(16, kEight, 600)));

    emit CDevManager::instance()->signalDeviceChange(DownloadFixture::kRecorder, 1);
    QList<TaskDownInfo> queue;
    m_window->taskList(queue);
    QCOMPARE(queue.size(), 1);
    QCOMPARE(queue.first().nDevId, 99);
    QCOMPARE(page()->table()->rowCount(), 1);
    const QList<DownloadDBInfo> rows = DownloadFixture::downloadRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).pos, 30);
    QCOMPARE(rows.at(1).pos, 0);
    QVERIFY(QFileInfo::exists(partialPath(16, kEight, 600)));
    QCOMPARE(m_window->downloadedPage()->table()->rowCount(), 2);
}

// The module answers at once, on its own thread, while the manager sends
// under its lock: the answers wait in the pump's queue and are handed out
// after the sending slot has returned.
void tst_DownloadManager::immediateAnswersDoNotDeadlock()
{
    scriptDelay(LM_DOWNLOAD_START, QString(), 0);
    scriptDelay(LM_DOWNLOAD_STOP, QString(), 0);
    for (int ch = 18; ch <= 20; ++ch) {
        TaskDownInfo t = DownloadFixture::task(ch, kEight, 600, ch);
        m_window->addTask(t);
        TaskDownInfo later = DownloadFixture::task(ch, kEight.addSecs(3600), 600, ch + 100);
        m_window->addTask(later);
    }
    QTest::mouseClick(page()->startAllButton(), Qt::LeftButton);
    // Every answer is in the queue before the pump runs.
    QVERIFY(waitForDeliveries(3, 5000, LM_DOWNLOAD_START));
    QVERIFY(RawMessageQueue::count() >= 3);
    clickRowButton(0, &DownOperatorWidget::cancelButton);
    DownloadFixture::pumpAll();
    QVERIFY(DownloadFixture::step(100));
    DownloadFixture::pumpAll();
    // Channel 18's later task took the cancelled one's place and finished
    // with the others; the later tasks of 19 and 20 follow theirs.
    QVERIFY(DownloadFixture::step(100));
    QVERIFY(DownloadFixture::step(100));
    QCOMPARE(page()->table()->rowCount(), 0);
    QCOMPARE(DownloadFixture::downloadRows().size(), 5);
}

// Without the download right nothing is queued or started, and the operator
// is told why; "start all" is disabled.
void tst_DownloadManager::withoutTheRightNothingIsQueuedOrStarted()
{
    TaskDownInfo queued = DownloadFixture::task(21, kEight, 600, 1);
    m_window->addTask(queued);
    QVERIFY(DownloadFixture::signIn(0x1 | 0x2));
    MessageBoxRecorder boxes;
    TaskDownInfo refused = DownloadFixture::task(22, kEight, 600, 2);
    m_window->addTask(refused);
    QCOMPARE(page()->table()->rowCount(), 1);
    clickRowButton(0, &DownOperatorWidget::startButton);
    QVERIFY(commandLog(LM_DOWNLOAD_START).isEmpty());
    QVERIFY(!page()->operatorAt(0)->showsPause());
    QCOMPARE(boxes.texts, (QStringList{QStringLiteral("you have not the download right!"),
                                       QStringLiteral("you have not the download right!")}));
    m_window->hide();
    m_window->show();
    QVERIFY(!page()->startAllButton()->isEnabled());
}

// The first progress names the task's file after what the module reports;
// Open shows its folder in the file manager, only inside the owned folders.
void tst_DownloadManager::firstProgressNamesTheFile()
{
    TaskDownInfo t = DownloadFixture::task(23, kEight, 600, 1);
    m_window->addTask(t);
    clickRowButton(0, &DownOperatorWidget::startButton);
    QVERIFY(DownloadFixture::pumpDelivered(LM_DOWNLOAD_START, 1));
    QVERIFY(DownloadFixture::step(10));
    QList<TaskDownInfo> queue;
    m_window->taskList(queue);
    const QString name = QStringLiteral("21_22_20240101080000_20240101081000");
    QCOMPARE(queue.first().strFileName, name);
    QCOMPARE(queue.first().strPath, QDir(d.downloadFolder).filePath(name) + QStringLiteral(".dav"));

    // Paused and continued, the module is given the folder again, never the
    // finished file's name.
    clickRowButton(0, &DownOperatorWidget::pauseButton);
    clearCommandLog();
    clickRowButton(0, &DownOperatorWidget::startButton);
    const QList<CommandLogEntry> starts = commandLog(LM_DOWNLOAD_START);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(QFile::decodeName(starts.first().record.szText2), d.downloadFolder);
}

TAVREX_TEST_MAIN(tst_DownloadManager)
#include "tst_downloadmanager.moc"
