// The TV-wall alarm push: windows opened in the quarters of the wall's first
// virtual screen, channels played there and closed after their dwell time,
// against the stand-in's answers. The loop is driven pass by pass on a thread
// object that was not started.

#include "LinkageFixture.h"

#include "DecoderWindowSources.h"
#include "TvWallPushLinkAlarmThread.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>
#include <new>

using namespace LogicMdlTest;

namespace {

int key(int way)
{
    return makeChannelKey(LinkageFixture::Encoder, way, 1);
}

struct Rect
{
    int left, top, right, bottom;
    bool operator==(const Rect &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

Rect rectOf(const CommandLogEntry &open)
{
    const QByteArray b = attachmentBytes(open, 0, 16);
    return {LinkageFixture::intAt(b, 0), LinkageFixture::intAt(b, 4), LinkageFixture::intAt(b, 8),
            LinkageFixture::intAt(b, 12)};
}

// Wall 3 with one virtual screen, on the stand-alone decoder.
bool addWallOfStandAloneDecoder()
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("extra wall"));
        db.setDatabaseName(QStringLiteral("db_tvwall.db"));
        QSqlQuery q(db);
        ok = db.open() && q.exec(QStringLiteral("insert into tvwall values(3,'Solo wall',1,1,1,1,'',31)"))
             && q.exec(QStringLiteral("insert into virtualScreen values(4,'Solo','VS-3',3,0,0,8192,8192,'','')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("extra wall"));
    TvWallManage::release();
    return ok && TvWallManage::instance();
}

QList<CommandLogEntry> freeWindowCommands(int operation)
{
    QList<CommandLogEntry> out;
    for (const CommandLogEntry &e : commandLog(LM_DECODER_OPEN_FREE_WINDOW)) {
        if (e.record.nArg1 == operation)
            out << e;
    }
    return out;
}

} // namespace

class tst_PushLinkThread : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void quartersPlayExpireAndReuse();
    void tasksThatEndWithoutACommand();
    void dwellCountsFromTheWindow_data();
    void dwellCountsFromTheWindow();
    void idlePassClosesWhatFailedToClose();
    void releasingAWindowOrAScreen();
    void foreignAnswersChangeNothing();
    void stopClosesEveryOpenWindow();
    void tasksWipeTheirCredentials();

private:
    LinkageFixture f;
    std::unique_ptr<TvWallPushLinkAlarmThread> m_thread;
};

void tst_PushLinkThread::init()
{
    f.start();
    m_thread = std::make_unique<TvWallPushLinkAlarmThread>();
}

void tst_PushLinkThread::cleanup()
{
    m_thread.reset();
    f.stop();
}

// The first four tasks of a screen open its four quarters in row order, the
// last key of a call first; a fifth waits while all four are busy. Opened
// windows play their channel; expired tasks close them, and the waiting task
// takes the first window that became free.
void tst_PushLinkThread::quartersPlayExpireAndReuse()
{
    TvWallPushLinkAlarmThread &t = *m_thread;
    t.addPlanTasks(0, LinkageFixture::kWall, 60, {key(1), key(2), key(3), key(4)});
    for (int i = 0; i < 4; ++i)
        t.runOnePass();

    const QList<CommandLogEntry> opens = freeWindowCommands(1);
    QCOMPARE(opens.size(), 4);
    const int halfW = (LinkageFixture::kRight - LinkageFixture::kLeft) / 2;
    const int halfH = (LinkageFixture::kBottom - LinkageFixture::kTop) / 2;
    const Rect quarters[] = {
        {1000, 2000, 1000 + halfW, 2000 + halfH},
        {1000 + halfW, 2000, 5000, 2000 + halfH},
        {1000, 2000 + halfH, 1000 + halfW, 6000},
        {1000 + halfW, 2000 + halfH, 5000, 6000},
    };
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(rectOf(opens.at(i)) == quarters[i], qPrintable(QStringLiteral("quarter %1").arg(i)));
        QCOMPARE(opens.at(i).record.nArg4, i + 1);      // the sequence number
        QCOMPARE(opens.at(i).flag, 1);
        QCOMPARE(QByteArray(opens.at(i).record.szText1), QByteArray("30"));
        QCOMPARE(QByteArray(opens.at(i).record.szText2), QByteArray("VS-1"));
        QCOMPARE(opens.at(i).record.nArg0, RequesterTags::tagFor(&t));
    }

    t.addPlanTasks(0, LinkageFixture::kWall, 600, {key(4)});
    t.runOnePass();
    QCOMPARE(freeWindowCommands(1).size(), 4);      // the fifth waits

    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 4));
    QList<int> ids;
    for (const OpenWindInfo &w : t.openWindows())
        ids << w.windowId;
    QCOMPARE(ids.size(), 4);
    for (int id : ids)
        QVERIFY2(id >= 1024, qPrintable(QString::number(id)));

    for (int i = 0; i < 5; ++i)
        t.runOnePass();
    const QList<CommandLogEntry> plays = LinkageFixture::sent(LM_DECODER_WINDOW_PLAY);
    QCOMPARE(plays.size(), 4);
    // The first task played is the one for way 4 (queued last), in the first window.
    const CommandLogEntry &play = plays.first();
    QCOMPARE(play.record.nArg4, ids.first());
    QCOMPARE(play.record.nArg1, 1);
    QCOMPARE(play.attachmentSize, int(sizeof(DecoderWindowSources)));
    const QByteArray block = attachmentBytes(play, 0, 180);
    QCOMPARE(LinkageFixture::intAt(block, 0), 1);
    QCOMPARE(LinkageFixture::intAt(block, 4), 0);                         // own protocol
    QCOMPARE(LinkageFixture::textAt(block, 8, 128), QByteArray("127.0.0.64"));
    QCOMPARE(LinkageFixture::intAt(block, 136), 8000);
    QCOMPARE(LinkageFixture::textAt(block, 140, 16), QByteArray("admin"));
    QCOMPARE(LinkageFixture::textAt(block, 156, 16), QByteArray("admin123"));
    QCOMPARE(LinkageFixture::intAt(block, 172), 3);                       // way 4, 0-based
    QCOMPARE(LinkageFixture::intAt(block, 176), 0);
    QVERIFY(attachmentBytes(play, 180, 14820 - 180).count('\0') == 14820 - 180);

    QSignalSpy rescan(CCommon::instance(), &CCommon::signalRecyncScene);
    QVERIFY(f.answered(LM_DECODER_WINDOW_PLAY, 4));
    // The refresh may have come while the answers were pumped.
    QTRY_VERIFY_WITH_TIMEOUT(!rescan.isEmpty(), 2000);

    // A minute later the four played tasks expire one pass at a time.
    LinkageFixture::advance(61);
    for (int i = 0; i < 6; ++i)
        t.runOnePass();
    const QList<CommandLogEntry> closes = freeWindowCommands(2);
    QCOMPARE(closes.size(), 4);
    QCOMPARE(closes.first().flag, 0);
    QCOMPARE(t.taskCount(), 1);
    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 8));

    t.runOnePass();
    const QList<CommandLogEntry> reopened = freeWindowCommands(1);
    QCOMPARE(reopened.size(), 5);
    QCOMPARE(reopened.last().record.nArg4, 5);
    QVERIFY(rectOf(reopened.last()) == quarters[0]);
    QCOMPARE(freeWindowCommands(2).size(), 4);      // the reused window had no id left
}

// A dwell of 0 ends in the first pass; a task whose window never got an id
// (its open failed) ends without a close command.
void tst_PushLinkThread::tasksThatEndWithoutACommand()
{
    TvWallPushLinkAlarmThread &t = *m_thread;
    t.addPlanTasks(1, LinkageFixture::kWall, 0, {key(1)});
    t.runOnePass();
    QCOMPARE(t.taskCount(), 0);
    QVERIFY(commandLog().isEmpty());

    scriptResult(LM_DECODER_OPEN_FREE_WINDOW, QStringLiteral("30"), -4);
    t.addPlanTasks(2, LinkageFixture::kWall, 30, {key(2)});
    t.runOnePass();
    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 1));
    t.runOnePass();
    QCOMPARE(t.openWindows().first().windowId, 0);
    QVERIFY(t.openWindows().first().busy);
    LinkageFixture::advance(31);
    t.runOnePass();
    QCOMPARE(t.taskCount(), 0);
    QCOMPARE(freeWindowCommands(2).size(), 0);
    QCOMPARE(LinkageFixture::sent(LM_DECODER_WINDOW_PLAY).size(), 0);
}

// A task lasts its dwell time from the moment it got its window (or started
// playing), however many passes look at it meanwhile: one whose window never
// plays still ends.
void tst_PushLinkThread::dwellCountsFromTheWindow_data()
{
    QTest::addColumn<bool>("openRefused");
    QTest::newRow("the decoder refuses the window") << true;
    QTest::newRow("a decoder that is no wall master never plays") << false;
}

void tst_PushLinkThread::dwellCountsFromTheWindow()
{
    QFETCH(bool, openRefused);
    TvWallPushLinkAlarmThread &t = *m_thread;
    int wall = LinkageFixture::kWall;
    if (openRefused) {
        scriptResult(LM_DECODER_OPEN_FREE_WINDOW, QStringLiteral("30"), -4);
    } else {
        QVERIFY(addWallOfStandAloneDecoder());
        wall = 3;
    }
    t.addPlanTasks(0, wall, 30, {key(1)});
    t.runOnePass();
    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 1));
    // Passes every ten seconds; the task is there until its 30 s are up.
    for (int second = 10; second < 30; second += 10) {
        LinkageFixture::advance(10);
        t.runOnePass();
        QVERIFY2(t.taskCount() == 1, qPrintable(QStringLiteral("gone at %1 s").arg(second)));
    }
    LinkageFixture::advance(10);
    t.runOnePass();
    QCOMPARE(t.taskCount(), 0);
    QCOMPARE(LinkageFixture::sent(LM_DECODER_WINDOW_PLAY).size(), 0);
}

// A close the decoder refused leaves its window busy with its id; the next
// idle pass closes it again and frees every window.
void tst_PushLinkThread::idlePassClosesWhatFailedToClose()
{
    TvWallPushLinkAlarmThread &t = *m_thread;
    t.addPlanTasks(0, LinkageFixture::kWall, 10, {key(1)});
    t.runOnePass();
    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 1));
    t.runOnePass();
    const int id = t.openWindows().first().windowId;
    QVERIFY(id >= 1024);

    scriptResult(LM_DECODER_OPEN_FREE_WINDOW, QStringLiteral("30"), -4);
    LinkageFixture::advance(11);
    t.runOnePass();
    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 2));
    QCOMPARE(t.openWindows().first().windowId, id);
    QVERIFY(t.openWindows().first().busy);

    resetScripts();
    t.runOnePass();
    const QList<CommandLogEntry> closes = freeWindowCommands(2);
    QCOMPARE(closes.size(), 2);
    QCOMPARE(closes.last().record.nArg5, id);
    QCOMPARE(t.openWindows().size(), 1);    // the record stays, free
    QCOMPARE(t.openWindows().first().windowId, 0);
    QVERIFY(!t.openWindows().first().busy);
    t.runOnePass();
    QCOMPARE(freeWindowCommands(2).size(), 2);
}

// The operator takes over a window: its tasks go and it is closed. Taking
// over a whole screen drops that screen's tasks only.
void tst_PushLinkThread::releasingAWindowOrAScreen()
{
    TvWallPushLinkAlarmThread &t = *m_thread;
    t.addPlanTasks(0, LinkageFixture::kWall, 60, {key(1), key(2)});
    t.addPlanTasks(3, LinkageFixture::kOtherWall, 60, {key(3)});
    t.runOnePass();
    t.runOnePass();
    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 3));
    t.runOnePass();
    t.runOnePass();
    QCOMPARE(t.taskCount(), 3);
    int first = 0;
    for (const OpenWindInfo &w : t.openWindows()) {
        if (QByteArray(w.screenId) == "VS-1" && first == 0)
            first = w.windowId;
    }
    QVERIFY(first >= 1024);

    clearCommandLog();
    t.clearTaskList(LinkageFixture::Master, QStringLiteral("VS-1"), -1);
    QCOMPARE(t.taskCount(), 3);
    t.clearTaskList(LinkageFixture::Master, QStringLiteral("VS-1"), first);
    QCOMPARE(t.taskCount(), 2);
    QVERIFY(freeWindowCommands(2).size() >= 1);
    for (const CommandLogEntry &e : freeWindowCommands(2))
        QCOMPARE(e.record.nArg5, first);

    t.clearTaskList(LinkageFixture::Master, QStringLiteral("VS-1"), 0);
    QCOMPARE(t.taskCount(), 1);     // the other wall's task stays
    int otherOpen = 0;
    for (const OpenWindInfo &w : t.openWindows()) {
        if (QByteArray(w.screenId) == "VS-1")
            QCOMPARE(w.windowId, 0);
        else
            otherOpen = w.windowId;
    }
    QVERIFY(otherOpen >= 1024);
}

// An open answer for another requester, with the same sequence number, gives
// no window an id and asks no scene refresh.
void tst_PushLinkThread::foreignAnswersChangeNothing()
{
    TvWallPushLinkAlarmThread &t = *m_thread;
    QObject other;
    t.addPlanTasks(0, LinkageFixture::kWall, 60, {key(1)});
    setScript(LM_DECODER_OPEN_FREE_WINDOW, QStringLiteral("30"), Script{false, 0, 0, true, 1});
    t.runOnePass();

    QSignalSpy rescan(CCommon::instance(), &CCommon::signalRecyncScene);
    auto *rect = static_cast<int32_t *>(AllocKavoBlock(16));
    CCommon::instance()->DecoderFreeWindow(1, rect, 1, 0, QStringLiteral("VS-1"), QStringLiteral("30"),
                                           RequesterTags::tagFor(&other), 0);
    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 1));
    QCOMPARE(t.openWindows().first().windowId, 0);
    QVERIFY(!rescan.wait(400));
}

void tst_PushLinkThread::stopClosesEveryOpenWindow()
{
    TvWallPushLinkAlarmThread &t = *m_thread;
    t.addPlanTasks(0, LinkageFixture::kWall, 60, {key(1), key(2)});
    t.runOnePass();
    t.runOnePass();
    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 2));
    clearCommandLog();
    t.stopAndCloseAll();
    const QList<CommandLogEntry> closes = freeWindowCommands(2);
    QCOMPARE(closes.size(), 2);
    for (const CommandLogEntry &e : closes) {
        QCOMPARE(e.flag, 1);
        QVERIFY(e.record.nArg5 >= 1024);
    }
    QCOMPARE(t.taskCount(), 0);
    QVERIFY(t.openWindows().isEmpty());
}

// A task's user name and password do not outlive it.
void tst_PushLinkThread::tasksWipeTheirCredentials()
{
    alignas(PushLinkTask) unsigned char storage[sizeof(PushLinkTask)];
    auto *task = new (storage) PushLinkTask;
    std::memcpy(task->user, "admin", 6);
    std::memcpy(task->password, "admin123", 9);
    const size_t userAt = offsetof(PushLinkTask, user);
    const size_t passwordAt = offsetof(PushLinkTask, password);
    task->~PushLinkTask();
    QCOMPARE(QByteArray(reinterpret_cast<char *>(storage) + userAt, 16), QByteArray(16, '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<char *>(storage) + passwordAt, 16), QByteArray(16, '\0'));
}

TAVREX_TEST_MAIN(tst_PushLinkThread)
#include "tst_pushlinkthread.moc"
