// The node dialog of a decoder master against the stand-in's master (nodes
// 127.0.0.90 and 127.0.0.91, port 8000, web port 80): the managed nodes from
// the store and their reconciliation with the master's list, refreshing the
// online nodes, link, unlink and modify with what the master is sent, the
// node account setting, and the answers the dialog must leave alone.

#include "BusyWidget.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "LogicMdlTestControl.h"
#include "NVDConfigWidget.h"
#include "NVDEditWidget.h"
#include "NVDOperatorWidget.h"
#include "NodeAccountDialog.h"
#include "RightRows.h"
#include "TvWallConfigFixture.h"
#include "TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

QStringList nodeRows(const QString &columns = QStringLiteral("master,ip,port,nodeid,devtype,user,pass,mark"))
{
    return TvWallConfigFixture::rows(QStringLiteral("NvdNodeTable"), columns, DeviceDatabase::connectionName());
}

void execDevices(const QString &sql)
{
    TvWallConfigFixture::exec(sql, DeviceDatabase::connectionName());
}

int nvdIntAt(const QByteArray &b, int offset)
{
    int32_t v = 0;
    std::memcpy(&v, b.constData() + offset, 4);
    return v;
}

// A 1005 link block as "ip port webport user password", and whether its
// reserved tail is zero.
QString linkBlock(const LogicMdlTest::CommandLogEntry &e, bool *tailZero)
{
    const QByteArray b = e.attachment;
    *tailZero = b.size() == 360 && b.mid(296) == QByteArray(64, '\0');
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QString::fromLatin1(b.constData()))
        .arg(nvdIntAt(b, 256))
        .arg(nvdIntAt(b, 260))
        .arg(QString::fromLatin1(b.constData() + 264))
        .arg(QString::fromLatin1(b.constData() + 280));
}

// Counts, while it lives, the notices of a kind that answer the dialog's own
// requests.
class DialogNotices : public QObject
{
public:
    DialogNotices(int kind, QObject *dialog)
    {
        connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, [this, kind, dialog](void *p) {
            auto *n = static_cast<DEVICENOTICE *>(p);
            if (n->nKind == kind && n->nParam0 == RequesterTags::tagFor(dialog))
                ++count;
        });
    }
    int count = 0;
};

QString cellText(QTableWidget *table, int row, int column)
{
    if (QTableWidgetItem *item = table->item(row, column))
        return item->text();
    if (auto *edit = qobject_cast<NVDEditWidget *>(table->cellWidget(row, column)))
        return edit->text();
    return QString();
}

} // namespace

class tst_NvdConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stateTexts_data();
    void stateTexts();
    void linkRefreshAndUnlink();
    void storedNodesAreReconciled();
    void failedStateAnswerKeepsStoredNodes();
    void modifyRelinksAfterTheWait();
    void savedRowGoneDuringTheWait();
    void answersOfOthersAreLeftAlone_data();
    void answersOfOthersAreLeftAlone();
    void failedLinkKeepsTheWalls();
    void countsAreBoundedByTheirBlocks();
    void busyRefresh();
    void keyboardStaysOnRefreshOnceTheListCame();
    void lateListLeavesTheKeyboardWhereTheOperatorPutIt();
    void failedInsertTakesNoOtherNodesId();
    void nodeAccountCanBeChanged();
    void nodeAccountNeedsResourceManagement_data();
    void nodeAccountNeedsResourceManagement();
    void nodeWritesNeedResourceManagement_data();
    void nodeWritesNeedResourceManagement();

private:
    // Opens the dialog on the master; unless the master stays silent, waits
    // until its node list came and was reconciled.
    void openDialog(bool silentMaster = false);
    void refresh();
    // Links the online node at row, answering the account question.
    void link(int row);
    void storeWallOf(int master, int id);

    TvWallConfigFixture m_fixture;
    std::unique_ptr<NVDConfigWidget> m_dialog;
    int m_asked = 0;
};

void tst_NvdConfig::init()
{
    m_fixture.start();
    m_asked = 0;
    NodeAccountDialog::setResponder([this](QString *user, QString *password) {
        ++m_asked;
        *user = QStringLiteral("node");
        *password = QStringLiteral("s3cret");
        return true;
    });
}

void tst_NvdConfig::cleanup()
{
    m_dialog.reset();
    NodeAccountDialog::setResponder(nullptr);
    m_fixture.stop();
    GlobalDataCenter::release();
}

void tst_NvdConfig::openDialog(bool silentMaster)
{
    m_dialog = std::make_unique<NVDConfigWidget>();
    m_dialog->setFixedSize(700, 480);
    LogicMdlTest::clearCommandLog();
    DialogNotices states(1006, m_dialog.get());
    m_dialog->setMasterDevice(Master);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    if (silentMaster)
        return;
    QVERIFY(m_fixture.pumpUntil([&] { return states.count > 0; }));
    QTRY_VERIFY(!m_dialog->reconcileTimer()->isActive());
}

void tst_NvdConfig::refresh()
{
    m_dialog->refreshButton()->click();
    QVERIFY(m_fixture.pumpUntil([this] { return m_dialog->refreshButton()->isEnabled(); }));
}

void tst_NvdConfig::link(int row)
{
    NVDOperatorWidget *op = m_dialog->operatorCell(m_dialog->onlineTable(), row);
    QVERIFY(op && op->linkButton()->isVisible());
    op->linkButton()->click();
}

void tst_NvdConfig::storeWallOf(int master, int id)
{
    TvWallConfigFixture::exec(QStringLiteral("insert into tvwall values(%1,'Wall %1',1,1,1,1,'',%2)").arg(id).arg(master));
    TvWallManage::instance()->loadData();
}

void tst_NvdConfig::stateTexts_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("state 0") << false << 0 << "online";
    QTest::newRow("state 1") << false << 1 << "unknown";
    QTest::newRow("state 2") << false << 2 << "net error, time out!";
    QTest::newRow("state 3") << false << 3 << "user or pass invalid";
    QTest::newRow("state 6") << false << 6 << "added by other!";
    QTest::newRow("link -9997") << true << -9997 << "user or pass invalid!";
    QTest::newRow("link -9994") << true << -9994 << "unknown";
    QTest::newRow("link -9990") << true << -9990 << "added by other!";
}

void tst_NvdConfig::stateTexts()
{
    QFETCH(bool, link);
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(link ? NVDConfigWidget::linkResultText(code) : NVDConfigWidget::stateText(code), text);
}

void tst_NvdConfig::linkRefreshAndUnlink()
{
    storeWallOf(Master, 1);
    storeWallOf(StandAlone, 2);
    openDialog();
    QCOMPARE(m_dialog->onlineTable()->rowCount(), 0);
    refresh();
    QTableWidget *online = m_dialog->onlineTable();
    QCOMPARE(online->rowCount(), 2);
    QCOMPARE(cellText(online, 0, 1), QStringLiteral("127.0.0.90"));
    QCOMPARE(cellText(online, 0, 2), QStringLiteral("NVD-NODE-master"));
    QCOMPARE(cellText(online, 1, 3), QStringLiteral("UnManaged"));

    // No account set: the link asks for one and keeps it as the setting. The
    // password never reaches the debug output.
    LogicMdlTest::clearCommandLog();
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        logged << m;
    });
    link(0);
    QVERIFY(m_fixture.pumpUntil([this] {
        return !m_dialog->operatorCell(m_dialog->managedTable(), 0)->getNodeId().isEmpty();
    }));
    qInstallMessageHandler(previous);
    QVERIFY(!logged.isEmpty());
    QVERIFY(!logged.join(QLatin1Char('\n')).contains(QLatin1String("s3cret")));
    QCOMPARE(m_asked, 1);
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    QCOMPARE(config.value("system/nodeUser").toString(), QStringLiteral("node"));
    QCOMPARE(config.value("system/nodePass").toString(), QStringLiteral("s3cret"));
    QCOMPARE(QFile(GlobalDataCenter::configPath()).permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(online->rowCount(), 1);
    QCOMPARE(cellText(online, 0, 0), QStringLiteral("1"));
    QTableWidget *managed = m_dialog->managedTable();
    QCOMPARE(managed->rowCount(), 1);
    QCOMPARE(cellText(managed, 0, NVDConfigWidget::ColStatus), QStringLiteral("online"));
    QCOMPARE(nodeRows("master,ip,port,devtype,user,pass,mark"),
             QStringList{"30|127.0.0.90|8000|NVD-NODE-master|node|s3cret|"});
    QList<LogicMdlTest::CommandLogEntry> sent = LogicMdlTest::commandLog(1005);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().record.nArg1, 1);
    QCOMPARE(QByteArray(sent.first().record.szText1), QByteArray("30"));
    bool tailZero = false;
    QCOMPARE(linkBlock(sent.first(), &tailZero), QStringLiteral("127.0.0.90 8000 80 node s3cret"));
    QVERIFY(tailZero);

    // The master's answer gives the node its id; the master counts one more
    // output and loses its walls.
    QVERIFY(m_fixture.pumpUntil([&] { return !m_dialog->operatorCell(managed, 0)->getNodeId().isEmpty(); }));
    const QString firstId = m_dialog->operatorCell(managed, 0)->getNodeId();
    QVERIFY(firstId.startsWith(QLatin1String("NODE-")));
    QCOMPARE(nodeRows("nodeid"), QStringList{firstId});
    DeviceDBInfo master;
    QVERIFY(CDevManager::instance()->GetDevice(Master, &master));
    QCOMPARE(master.videoOutNum, 2);
    QCOMPARE(TvWallConfigFixture::rows("tvwall", "id"), QStringList{"2"});

    // A second link needs no question now.
    link(0);
    QCOMPARE(m_asked, 1);
    QCOMPARE(managed->rowCount(), 2);
    QVERIFY(m_fixture.pumpUntil([&] { return !m_dialog->operatorCell(managed, 1)->getNodeId().isEmpty(); }));

    // Unlinking the first row: its stored row goes, the node is online again.
    LogicMdlTest::clearCommandLog();
    m_dialog->operatorCell(managed, 0)->unlinkButton()->click();
    QCOMPARE(managed->rowCount(), 1);
    QCOMPARE(cellText(managed, 0, 0), QStringLiteral("1"));
    QCOMPARE(cellText(managed, 0, NVDConfigWidget::ColIp), QStringLiteral("127.0.0.91"));
    QCOMPARE(nodeRows("ip"), QStringList{"127.0.0.91"});
    QCOMPARE(online->rowCount(), 1);
    QCOMPARE(cellText(online, 0, 1), QStringLiteral("127.0.0.90"));
    sent = LogicMdlTest::commandLog(1005);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().record.nArg1, 2);
    QCOMPARE(QString::fromLatin1(sent.first().record.szText2), firstId);
    QVERIFY(sent.first().attachment.isEmpty());

    // Closing asks every decoder again for its information.
    LogicMdlTest::clearCommandLog();
    m_dialog->closeButton()->click();
    QStringList asked;
    const int decoderInfo = RequesterTags::tagFor(NvdDataManager::instance());
    for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog(LM_DECODER_GET_NODE_INFO)) {
        if (e.record.nArg0 == decoderInfo)
            asked << QString::fromLatin1(e.record.szText1);
    }
    QCOMPARE(asked, (QStringList{QString::number(Master), QString::number(StandAlone)}));
    QVERIFY(!m_dialog->isVisible());
}

// Stored nodes show at once; 200 ms after the master's node list came, a
// node the master no longer has goes, with its stored row, and one it has
// that is not stored is added with the node account.
void tst_NvdConfig::storedNodesAreReconciled()
{
    openDialog();
    refresh();
    link(0);
    QVERIFY(m_fixture.pumpUntil([this] { return !m_dialog->operatorCell(m_dialog->managedTable(), 0)->getNodeId().isEmpty(); }));
    link(0);
    QVERIFY(m_fixture.pumpUntil([this] { return !m_dialog->operatorCell(m_dialog->managedTable(), 1)->getNodeId().isEmpty(); }));
    m_dialog.reset();
    // The first node forgotten by the store, a third one the master lacks.
    execDevices(QStringLiteral("delete from NvdNodeTable where ip='127.0.0.90'"));
    execDevices(QStringLiteral("insert into NvdNodeTable (name,ip,port,webport,parent,master,nodeid,mac,devtype,user,"
                               "pass,mark) values ('x','127.0.0.92',8000,80,0,30,'NODE-9','','XDR4410','u','p','')"));
    const QStringList before = nodeRows("ip");
    QCOMPARE(before, (QStringList{"127.0.0.91", "127.0.0.92"}));

    openDialog(true);
    QTableWidget *managed = m_dialog->managedTable();
    QCOMPARE(managed->rowCount(), 2);
    QVERIFY(LogicMdlTest::waitForCommands(1, 5000, 1006));
    DialogNotices delivered(1006, m_dialog.get());
    QVERIFY(m_fixture.pumpUntil([&] { return delivered.count > 0; }));
    QCOMPARE(managed->rowCount(), 2);
    QTRY_VERIFY(!m_dialog->reconcileTimer()->isActive());
    QCOMPARE(nodeRows("ip,user,pass,mark"), (QStringList{"127.0.0.91|node|s3cret|", "127.0.0.90|node|s3cret|"}));
    // The stored node ids are those the master gave, as the rows show them.
    const QStringList ids = nodeRows("nodeid");
    QCOMPARE(ids.size(), 2);
    QVERIFY(!ids.at(0).isEmpty() && ids.at(0) != ids.at(1));
    QCOMPARE(m_dialog->operatorCell(managed, 0)->getNodeId(), ids.at(0));
    QCOMPARE(m_dialog->operatorCell(managed, 1)->getNodeId(), ids.at(1));
    QCOMPARE(managed->rowCount(), 2);
    QCOMPARE(cellText(managed, 0, NVDConfigWidget::ColIp), QStringLiteral("127.0.0.91"));
    QCOMPARE(cellText(managed, 1, NVDConfigWidget::ColIp), QStringLiteral("127.0.0.90"));
    QCOMPARE(cellText(managed, 1, 0), QStringLiteral("2"));
    QCOMPARE(cellText(managed, 1, NVDConfigWidget::ColStatus), QStringLiteral("online"));
    DeviceDBInfo master;
    QVERIFY(CDevManager::instance()->GetDevice(Master, &master));
    QCOMPARE(master.videoOutNum, 3);
}

// A failed state answer (master down, not logged in) hands back the empty
// request block; it is no list, so no stored node is unlinked or removed.
void tst_NvdConfig::failedStateAnswerKeepsStoredNodes()
{
    execDevices(QStringLiteral("insert into NvdNodeTable (name,ip,port,webport,parent,master,nodeid,mac,devtype,user,"
                               "pass,mark) values ('x','127.0.0.92',8000,80,0,30,'NODE-9','','XDR4410','u','p','')"));
    LogicMdlTest::scriptResult(1006, QStringLiteral("30"), -1);
    openDialog();
    QTableWidget *managed = m_dialog->managedTable();
    QCOMPARE(managed->rowCount(), 1);
    QCOMPARE(m_dialog->operatorCell(managed, 0)->getNodeId(), QStringLiteral("NODE-9"));
    QCOMPARE(nodeRows("ip,nodeid"), QStringList{"127.0.0.92|NODE-9"});
}

// Editing a linked node's port and leaving the row unlinks it at once and
// links it again with the new port after the wait; the store has the new
// port at once. Modify twice without a change sends nothing.
void tst_NvdConfig::modifyRelinksAfterTheWait()
{
    openDialog();
    refresh();
    link(0);
    QTableWidget *managed = m_dialog->managedTable();
    QVERIFY(m_fixture.pumpUntil([&] { return !m_dialog->operatorCell(managed, 0)->getNodeId().isEmpty(); }));
    NVDOperatorWidget *op = m_dialog->operatorCell(managed, 0);
    LogicMdlTest::clearCommandLog();
    op->modifyButton()->click();
    QVERIFY(m_dialog->editCell(0, NVDConfigWidget::ColPort)->lineEdit()->isVisible());
    op->modifyButton()->click();
    QVERIFY(!m_dialog->editCell(0, NVDConfigWidget::ColPort)->lineEdit()->isVisible());
    QVERIFY(LogicMdlTest::commandLog(1005).isEmpty());

    op->modifyButton()->click();
    QLineEdit *port = m_dialog->editCell(0, NVDConfigWidget::ColPort)->lineEdit();
    port->selectAll();
    QTest::keyClicks(port, QStringLiteral("8100"));
    QCOMPARE(m_dialog->editCell(0, NVDConfigWidget::ColPort)->label()->text(), QStringLiteral("8100"));
    // A click elsewhere in the dialog ends the edit and saves the row.
    QTest::mouseClick(m_dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 470));
    QVERIFY(!port->isVisible());
    QCOMPARE(nodeRows("port"), QStringList{"8100"});
    QList<LogicMdlTest::CommandLogEntry> sent = LogicMdlTest::commandLog(1005);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().record.nArg1, 2);
    QCOMPARE(QString::fromLatin1(sent.first().record.szText2), op->getNodeId());
    QVERIFY(m_dialog->relinkTimer()->isActive());
    QCOMPARE(m_dialog->relinkTimer()->interval(), 2000);
    m_dialog->onSlotRelinkFunc();
    QVERIFY(!m_dialog->relinkTimer()->isActive());
    sent = LogicMdlTest::commandLog(1005);
    QCOMPARE(sent.size(), 2);
    bool tailZero = false;
    QCOMPARE(linkBlock(sent.at(1), &tailZero), QStringLiteral("127.0.0.90 8100 80 node s3cret"));
}

// The row unlinked during the wait stays unlinked: the operator's last
// action wins over the relink the earlier save left waiting.
void tst_NvdConfig::savedRowGoneDuringTheWait()
{
    openDialog();
    refresh();
    link(0);
    QTableWidget *managed = m_dialog->managedTable();
    QVERIFY(m_fixture.pumpUntil([&] { return !m_dialog->operatorCell(managed, 0)->getNodeId().isEmpty(); }));
    m_dialog->operatorCell(managed, 0)->modifyButton()->click();
    QLineEdit *user = m_dialog->editCell(0, NVDConfigWidget::ColUser)->lineEdit();
    user->selectAll();
    QTest::keyClicks(user, QStringLiteral("other"));
    m_dialog->operatorCell(managed, 0)->modifyButton()->click();
    QVERIFY(m_dialog->relinkTimer()->isActive());
    m_dialog->operatorCell(managed, 0)->unlinkButton()->click();
    QCOMPARE(managed->rowCount(), 0);
    QVERIFY(!m_dialog->relinkTimer()->isActive());
    LogicMdlTest::clearCommandLog();
    m_dialog->onSlotRelinkFunc();
    QVERIFY(LogicMdlTest::commandLog(1005).isEmpty());
    m_dialog->closeButton()->click();
    QVERIFY(LogicMdlTest::commandLog(1005).isEmpty());
    QCOMPARE(nodeRows("port"), QStringList());
}

// Answers to another requester, or about another device, change no row and
// delete no wall.
void tst_NvdConfig::answersOfOthersAreLeftAlone_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("ownTag");
    QTest::addColumn<int>("device");
    QTest::newRow("1005 of another requester") << 1005 << false << int(Master);
    QTest::newRow("1005 about another device") << 1005 << true << int(StandAlone);
    QTest::newRow("1006 of another requester") << 1006 << false << int(Master);
    QTest::newRow("1006 about another device") << 1006 << true << int(StandAlone);
    QTest::newRow("1004 about another device") << 1004 << true << int(StandAlone);
}

void tst_NvdConfig::answersOfOthersAreLeftAlone()
{
    QFETCH(int, code);
    QFETCH(bool, ownTag);
    QFETCH(int, device);
    storeWallOf(Master, 1);
    storeWallOf(StandAlone, 2);
    execDevices(QStringLiteral("insert into NvdNodeTable (name,ip,port,webport,parent,master,nodeid,mac,devtype,user,"
                               "pass,mark) values ('x','127.0.0.92',8000,80,0,30,'NODE-9','','XDR4410','u','p','')"));
    LogicMdlTest::scriptSilence(1006, QStringLiteral("30"));
    openDialog(true);
    QObject other;
    Kavo_Proto_t r;
    ClearKavoProto(r);
    r.nCode = code;
    r.nArg0 = ownTag ? RequesterTags::tagFor(m_dialog.get()) : RequesterTags::tagFor(&other);
    r.nArg2 = code == 1005 ? 1 : 0;
    qstrcpy(r.szText1, QByteArray::number(device).constData());
    qstrcpy(r.szText2, "NODE-5");
    QByteArray block;
    if (code == 1005) {
        block = QByteArray(360, '\0');
        qstrcpy(block.data(), "127.0.0.92");
        const int32_t port = 8000;
        std::memcpy(block.data() + 256, &port, 4);
    } else if (code == 1006) {
        block = QByteArray(21252, '\0');
    } else {
        block = QByteArray(80000, '\0');
        qstrcpy(block.data() + 40, "127.0.0.95");
        r.nArg2 = 1;
    }
    int seen = 0;
    QObject context;
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, &context, [&](void *p) {
        if (static_cast<DEVICENOTICE *>(p)->nKind == code)
            ++seen;
    });
    QVERIFY(LogicMdlTest::injectReport(r, block));
    QVERIFY(m_fixture.pumpUntil([&] { return seen > 0; }));
    QVERIFY(!m_dialog->reconcileTimer()->isActive());
    QCOMPARE(m_dialog->managedTable()->rowCount(), 1);
    QCOMPARE(m_dialog->operatorCell(m_dialog->managedTable(), 0)->getNodeId(), QStringLiteral("NODE-9"));
    QCOMPARE(m_dialog->onlineTable()->rowCount(), 0);
    QCOMPARE(TvWallConfigFixture::rows("tvwall", "id"), (QStringList{"1", "2"}));
    QCOMPARE(nodeRows("ip"), QStringList{"127.0.0.92"});
}

// A link the master refuses shows why in the row and deletes no wall.
void tst_NvdConfig::failedLinkKeepsTheWalls()
{
    storeWallOf(Master, 1);
    openDialog();
    refresh();
    LogicMdlTest::scriptResult(1005, QStringLiteral("30"), -9998);
    link(0);
    QTableWidget *managed = m_dialog->managedTable();
    QVERIFY(m_fixture.pumpUntil([&] {
        return cellText(managed, 0, NVDConfigWidget::ColStatus) == QLatin1String("user or pass invalid!");
    }));
    QVERIFY(m_dialog->operatorCell(managed, 0)->getNodeId().isEmpty());
    QCOMPARE(TvWallConfigFixture::rows("tvwall", "id"), QStringList{"1"});
}

// Counts in the answers are read only as far as their blocks reach.
void tst_NvdConfig::countsAreBoundedByTheirBlocks()
{
    LogicMdlTest::scriptSilence(1006, QStringLiteral("30"));
    LogicMdlTest::scriptSilence(1004, QStringLiteral("30"));
    openDialog(true);
    const int tag = RequesterTags::tagFor(m_dialog.get());
    QByteArray states(21252, '\0');
    const int32_t many = 100000;
    std::memcpy(states.data(), &many, 4);
    for (int i = 0; i < 64; ++i) {
        char *e = states.data() + 4 + i * 332;
        qstrcpy(e, QByteArray("NODE-" + QByteArray::number(100 + i)).constData());
        qstrcpy(e + 52, QByteArray("127.0.1." + QByteArray::number(i)).constData());
    }
    Kavo_Proto_t r;
    ClearKavoProto(r);
    r.nCode = 1006;
    r.nArg0 = tag;
    qstrcpy(r.szText1, "30");
    QVERIFY(LogicMdlTest::injectReport(r, states));
    QVERIFY(m_fixture.pumpUntil([this] { return m_dialog->reconcileTimer()->isActive(); }));
    m_dialog->reconcileTimer()->stop();
    QMetaObject::invokeMethod(m_dialog.get(), "onSlotRefreshNodeStatusFunc");
    QCOMPARE(m_dialog->managedTable()->rowCount(), 64);

    QByteArray nodes(80000, '\0');
    for (int i = 0; i < 200; ++i) {
        char *n = nodes.data() + i * 400;
        qstrcpy(n + 40, QByteArray("127.0.2." + QByteArray::number(i)).constData());
        const int32_t port = 8000;
        std::memcpy(n + 296, &port, 4);
    }
    ClearKavoProto(r);
    r.nCode = 1004;
    r.nArg0 = tag;
    r.nArg2 = 100000;
    qstrcpy(r.szText1, "30");
    m_dialog->refreshButton()->click();
    QVERIFY(LogicMdlTest::injectReport(r, nodes));
    QVERIFY(m_fixture.pumpUntil([this] { return m_dialog->onlineTable()->rowCount() == 200; }));
}

void tst_NvdConfig::busyRefresh()
{
    openDialog();
    LogicMdlTest::scriptSilence(1004, QStringLiteral("30"));
    m_dialog->refreshButton()->click();
    QVERIFY(m_dialog->busyWidget()->isVisible());
    QVERIFY(!m_dialog->refreshButton()->isEnabled());
    LogicMdlTest::clearCommandLog();
    m_dialog->refreshButton()->click();
    m_dialog->closeButton()->click();
    QVERIFY(m_dialog->isVisible());
    QVERIFY(LogicMdlTest::commandLog(1004).isEmpty());
    emit m_dialog->busyWidget()->connectTimeout();
    QVERIFY(!m_dialog->busyWidget()->isVisible());
    QVERIFY(!m_dialog->refreshButton()->isEnabled());
    m_dialog->closeButton()->click();
    QVERIFY(!m_dialog->isVisible());
}

// A refresh turns its button off, which handed the keyboard on to the next
// button: the operator's next Return pressed that one. Once the list came it
// is back on Refresh.
void tst_NvdConfig::keyboardStaysOnRefreshOnceTheListCame()
{
    openDialog();
    m_dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_dialog.get()));
    QPushButton *button = m_dialog->refreshButton();
    button->setFocus();
    refresh();
    // The busy sign is a window of its own and took the activation.
    m_dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_dialog.get()));
    QWidget *keyboard = QApplication::focusWidget();
    QVERIFY2(keyboard == button, qPrintable(QStringLiteral("the keyboard is on %1")
                                                .arg(keyboard ? keyboard->metaObject()->className()
                                                                    + QStringLiteral(" \"%1\"").arg(keyboard->property("text").toString())
                                                              : QStringLiteral("no widget"))));
}

// The list timed out and the operator went on elsewhere in the dialog: the
// list coming after all does not pull the keyboard back to Refresh.
void tst_NvdConfig::lateListLeavesTheKeyboardWhereTheOperatorPutIt()
{
    openDialog();
    m_dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_dialog.get()));
    m_dialog->refreshButton()->setFocus();
    // The list comes seconds after the busy sign gave up, once the operator
    // has moved on.
    LogicMdlTest::scriptDelay(1004, QStringLiteral("30"), 3000);
    DialogNotices lists(1004, m_dialog.get());
    m_dialog->refreshButton()->click();
    QVERIFY(m_dialog->busyWidget()->isAnimating());
    // The busy sign gives up (after its 30 s of animation).
    emit m_dialog->busyWidget()->connectTimeout();
    QCOMPARE(lists.count, 0);
    QVERIFY(!m_dialog->refreshButton()->isEnabled());

    m_dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_dialog.get()));
    QTableWidget *table = m_dialog->onlineTable();
    table->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));
    QVERIFY(m_fixture.pumpUntil([&] { return lists.count > 0; }));
    QVERIFY(m_dialog->refreshButton()->isEnabled());
    QWidget *keyboard = QApplication::focusWidget();
    QVERIFY2(keyboard == table, qPrintable(QStringLiteral("the keyboard is on %1")
                                               .arg(keyboard ? keyboard->metaObject()->className()
                                                                   + QStringLiteral(" \"%1\"").arg(keyboard->property("text").toString())
                                                             : QStringLiteral("no widget"))));
}

// A node row whose insert failed keeps no id: it never names, and so never
// deletes, another node's row.
void tst_NvdConfig::failedInsertTakesNoOtherNodesId()
{
    execDevices(QStringLiteral("insert into NvdNodeTable (id,name,ip,port,webport,parent,master,nodeid,mac,devtype,user,"
                               "pass,mark) values (7,'x','10.0.0.7',8000,80,0,99,'N7','','XDR4410','u','p','')"));
    openDialog();
    refresh();
    execDevices(QStringLiteral("PRAGMA query_only = ON"));
    link(0);
    execDevices(QStringLiteral("PRAGMA query_only = OFF"));
    QTableWidget *managed = m_dialog->managedTable();
    QCOMPARE(managed->rowCount(), 1);
    QCOMPARE(m_dialog->operatorCell(managed, 0)->nodeRecord().id, 0);
    // The link answer stores the node id by the row's id: no other row changes.
    QVERIFY(m_fixture.pumpUntil([&] { return !m_dialog->operatorCell(managed, 0)->getNodeId().isEmpty(); }));
    QCOMPARE(nodeRows("id,ip,nodeid,master"), QStringList{"7|10.0.0.7|N7|99"});
}

// "node account" changes the account once set: the dialog opens with it,
// refuses an empty user as the first entry does, and the next link uses the
// new account.
void tst_NvdConfig::nodeAccountCanBeChanged()
{
    openDialog();
    refresh();
    QCOMPARE(m_dialog->onlineTable()->rowCount(), 2);
    link(0);
    QCOMPARE(m_asked, 1);

    QStringList shown;
    NodeAccountDialog::setResponder([&shown](QString *user, QString *password) {
        shown << *user + QLatin1Char('/') + *password;
        *user = QStringLiteral("wall");
        *password = QStringLiteral("n3w");
        return true;
    });
    QTest::mouseClick(m_dialog->accountButton(), Qt::LeftButton);
    QCOMPARE(shown, QStringList{"node/s3cret"});
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    QCOMPARE(config.value("system/nodeUser").toString(), QStringLiteral("wall"));
    QCOMPARE(config.value("system/nodePass").toString(), QStringLiteral("n3w"));

    // Cancelled, or no user: the account stays.
    for (const bool accept : {false, true}) {
        NodeAccountDialog::setResponder([accept](QString *user, QString *) {
            user->clear();
            return accept;
        });
        QTest::mouseClick(m_dialog->accountButton(), Qt::LeftButton);
    }
    QString user, password;
    GlobalDataCenter::instance()->getNodeAccount(user, password);
    QCOMPARE(user + QLatin1Char('/') + password, QStringLiteral("wall/n3w"));
    NodeAccountDialog dialog;
    dialog.userEdit()->clear();
    dialog.onSlotOkFunc();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    LogicMdlTest::clearCommandLog();
    link(0);
    const QList<LogicMdlTest::CommandLogEntry> sent = LogicMdlTest::commandLog(1005);
    QCOMPARE(sent.size(), 1);
    bool tailZero = false;
    QVERIFY2(linkBlock(sent.first(), &tailZero).endsWith(QStringLiteral(" wall n3w")),
             qPrintable(linkBlock(sent.first(), &tailZero)));
}

// The node account is part of the decoder's resources: taken away while the
// dialog is open, the button is off and the change, reached as the button
// would reach it, checks the right again and keeps the account.
void tst_NvdConfig::nodeAccountNeedsResourceManagement_data()
{
    QTest::addColumn<bool>("granted");
    QTest::newRow("with the right") << true;
    QTest::newRow("taken away") << false;
}

void tst_NvdConfig::nodeAccountNeedsResourceManagement()
{
    QFETCH(bool, granted);
    openDialog(true);
    GlobalDataCenter::instance()->setNodeAccount(QStringLiteral("node"), QStringLiteral("s3cret"));
    auto restore = qScopeGuard([] { CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff); });
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 2, granted ? 0x3fff : 0x3fff & ~0x100);
    QCOMPARE(m_dialog->accountButton()->isEnabled(), granted);
    NodeAccountDialog::setResponder([](QString *user, QString *password) {
        *user = QStringLiteral("wall");
        *password = QStringLiteral("n3w");
        return true;
    });
    m_fixture.messages.clear();
    if (granted)
        QTest::mouseClick(m_dialog->accountButton(), Qt::LeftButton);
    else
        QMetaObject::invokeMethod(m_dialog.get(), "onSlotNodeAccountFunc");
    QString user, password;
    GlobalDataCenter::instance()->getNodeAccount(user, password);
    QCOMPARE(user + QLatin1Char('/') + password, granted ? QStringLiteral("wall/n3w") : QStringLiteral("node/s3cret"));
    QCOMPARE(m_fixture.messages, granted ? QStringList() : QStringList{QStringLiteral("Has no enough right!")});
}

// Linking, unlinking and editing a node are resource management. In the rows
// without it the right is taken away while the dialog is open: the row's
// button is off, and the write, reached as the button would reach it, checks
// again, so that nothing is stored and nothing is sent to the master.
void tst_NvdConfig::nodeWritesNeedResourceManagement_data()
{
    addRightRows({"link", "unlink", "open for editing", "save the edited row"});
}

void tst_NvdConfig::nodeWritesNeedResourceManagement()
{
    QFETCH(QString, write);
    QFETCH(bool, granted);
    openDialog();
    refresh();
    QTableWidget *managed = m_dialog->managedTable();
    if (write != QLatin1String("link")) {
        link(0);
        QVERIFY(m_fixture.pumpUntil([&] { return !m_dialog->operatorCell(managed, 0)->getNodeId().isEmpty(); }));
    }
    QLineEdit *port = m_dialog->editCell(0, NVDConfigWidget::ColPort)
                          ? m_dialog->editCell(0, NVDConfigWidget::ColPort)->lineEdit()
                          : nullptr;
    if (write == QLatin1String("save the edited row")) {
        m_dialog->operatorCell(managed, 0)->modifyButton()->click();
        port->selectAll();
        QTest::keyClicks(port, QStringLiteral("8100"));
    }
    const QStringList before = nodeRows();
    LogicMdlTest::clearCommandLog();
    m_fixture.messages.clear();
    auto restore = qScopeGuard([] { CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff); });
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 2, granted ? 0x3fff : 0x3fff & ~0x100);

    bool changed = false;
    if (write == QLatin1String("link")) {
        NVDOperatorWidget *op = m_dialog->operatorCell(m_dialog->onlineTable(), 0);
        QCOMPARE(op->linkButton()->isEnabled(), granted);
        if (granted)
            op->linkButton()->click();
        else
            emit op->signalLink();
        changed = managed->rowCount() == 1;
    } else if (write == QLatin1String("unlink")) {
        NVDOperatorWidget *op = m_dialog->operatorCell(managed, 0);
        QCOMPARE(op->unlinkButton()->isEnabled(), granted);
        if (granted)
            op->unlinkButton()->click();
        else
            emit op->signalUnlink();
        changed = managed->rowCount() == 0;
    } else if (write == QLatin1String("open for editing")) {
        NVDOperatorWidget *op = m_dialog->operatorCell(managed, 0);
        QCOMPARE(op->modifyButton()->isEnabled(), granted);
        if (granted)
            op->modifyButton()->click();
        else
            emit op->signalModify();
        changed = port->isVisible();
    } else {
        // A click elsewhere in the dialog ends the edit and saves the row.
        QTest::mouseClick(m_dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 470));
        QVERIFY(!port->isVisible());
        changed = nodeRows("port") == QStringList{"8100"};
        // Refused, the row shows again what is stored.
        QCOMPARE(m_dialog->editCell(0, NVDConfigWidget::ColPort)->text(),
                 granted ? QStringLiteral("8100") : QStringLiteral("8000"));
    }
    QCOMPARE(changed, granted);
    if (!granted) {
        QCOMPARE(nodeRows(), before);
        QVERIFY(LogicMdlTest::commandLog(1005).isEmpty());
    }
    QCOMPARE(m_fixture.messages, granted ? QStringList() : QStringList{QStringLiteral("Has no enough right!")});
}

TAVREX_TEST_MAIN(tst_NvdConfig)
#include "tst_nvdconfig.moc"
