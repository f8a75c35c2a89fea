// Device searches answered per manufacturer code with raw records, and what a
// login answer says of the device's web page.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace LogicMdlTest;

// Scripted answers belong to one maker code; a code without a script is answered by the simulated
// installation. Each test, and each row, starts with a fresh folder and no scripts, and the script
// is set before the search is sent.
class tst_LogicMdlSearchAnswers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scriptedAnswerIsHandedOverAsGiven_data();
    void scriptedAnswerIsHandedOverAsGiven();
    void installationAnswersOtherCodes();
    void recordFieldsAsGiven();
    void loginTellsOfTheWebPage_data();
    void loginTellsOfTheWebPage();

private:
    // A pointer, so that init() can make a new folder for each run and cleanup() can delete it at
    // a chosen moment.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_LogicMdlSearchAnswers::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    resetScripts();
}

void tst_LogicMdlSearchAnswers::cleanup()
{
    resetScripts();
    // Leave the folder before deleting it: some platforms refuse to remove the current directory
    // of a process.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

// The block and the count come back as scripted, the block at least as long
// as the records the count names (as the module's answer is), and no byte
// length in the undocumented nArg5.
void tst_LogicMdlSearchAnswers::scriptedAnswerIsHandedOverAsGiven_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("count");
    const QByteArray one = searchRecord(2, "127.0.0.3", 37777, "NVR", 0, "B3");
    QTest::newRow("one record") << one << 1;
    // Four records are announced but one is given: the answer must be 4 * 620 = 2480 bytes long,
    // the 620 given ones followed by 1860 zeros.
    QTest::newRow("count larger than the block") << one << 4;
    // Here 100 bytes are given for one record, so 520 zeros follow.
    QTest::newRow("short block") << one.left(100) << 1;
    QTest::newRow("no records") << QByteArray() << 0;
}

void tst_LogicMdlSearchAnswers::scriptedAnswerIsHandedOverAsGiven()
{
    QFETCH(QByteArray, block);
    QFETCH(int, count);
    scriptSearchAnswer(2, block, count);
    LogicMdlHarness h;
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DEVICE_SEARCH);
    c.nArg1 = 2;
    h.send(c);
    QVERIFY(h.waitFor(LM_DEVICE_SEARCH));
    const LogicMdlHarness::Received r = h.last(LM_DEVICE_SEARCH);
    QCOMPARE(r.record.nArg1, 0);
    QCOMPARE(r.record.nArg2, 2);
    QCOMPARE(r.record.nArg4, count);
    QCOMPARE(r.record.nArg5, 0);
    QCOMPARE(r.buffer.left(block.size()), block);
    // qMax keeps the padding at zero when the block is at least as long as the count demands.
    QCOMPARE(r.buffer.mid(block.size()), QByteArray(qMax(0, count * 620 - block.size()), '\0'));
}

void tst_LogicMdlSearchAnswers::installationAnswersOtherCodes()
{
    // An empty script for code 2 must not affect code 1, which is searched below and still finds
    // devices.
    scriptSearchAnswer(2, QList<QByteArray>());
    LogicMdlHarness h;
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DEVICE_SEARCH);
    c.nArg1 = 1;
    h.send(c);
    QVERIFY(h.waitFor(LM_DEVICE_SEARCH));
    const LogicMdlHarness::Received r = h.last(LM_DEVICE_SEARCH);
    QVERIFY(r.record.nArg4 > 0);
    QCOMPARE(r.record.nArg5, 0);
    // Every simulated device sits on a loopback address.
    for (int i = 0; i < r.record.nArg4; ++i)
        QVERIFY(QByteArray(r.buffer.constData() + i * 620 + 4).startsWith("127."));

    resetScripts();
    // No simulated device of maker code 4.
    c.nArg1 = 4;
    h.send(c);
    // Waits for two answers in total, because the first search has already left one and a plain
    // wait would return at once with the old record.
    QVERIFY(h.waitFor(LM_DEVICE_SEARCH, 2));
    QCOMPARE(h.last(LM_DEVICE_SEARCH).record.nArg4, 0);
}

void tst_LogicMdlSearchAnswers::recordFieldsAsGiven()
{
    // The address is longer than its field on purpose. It must be cut to 128 bytes, or it would
    // run into the port at byte 132.
    const QByteArray rec = searchRecord(6, QByteArray(200, 'a'), 80, "M", 1, "S");
    QCOMPARE(rec.size(), 620);
    QCOMPARE(rec.mid(4, 128), QByteArray(128, 'a'));
    QCOMPARE(rec.at(520), 'M');
    QCOMPARE(rec.at(552), '\1');
    QCOMPARE(rec.at(556), 'S');
}

void tst_LogicMdlSearchAnswers::loginTellsOfTheWebPage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("webPage");
    QTest::newRow("recorder with a web page") << "127.0.0.65" << 1;
    QTest::newRow("dome camera without one") << "127.0.0.64" << 0;
}

void tst_LogicMdlSearchAnswers::loginTellsOfTheWebPage()
{
    QFETCH(QString, address);
    QFETCH(int, webPage);
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("4"), address, 8000, QStringLiteral("admin"), QStringLiteral("admin123")), 0);
    // Device id, port and login are the same in both rows; the address alone selects the simulated
    // device and with it the value of nArg3.
    QCOMPARE(h.last(LM_DEVICE_LOGIN).record.nArg3, webPage);
}

TAVREX_TEST_MAIN(tst_LogicMdlSearchAnswers)
#include "tst_LogicMdlSearchAnswers.moc"
