// The TV-wall tab and its wizard through their widgets: a wall made from the
// add card (real drags from the decoder tree, a rubber band and the join),
// what the store and the master decoder get, the cards, a restart, modify and
// delete, and the saves that are refused.

#include "CDevManager.h"
#include "DecoderVirtualInfo.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "RightRows.h"
#include "TaskPlanDBInfo.h"
#include "TvWallConfigFixture.h"
#include "WizardDriver.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

int wizardIntAt(const QByteArray &bytes, int offset)
{
    int32_t v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

QString textAt(const QByteArray &bytes, int offset, int size)
{
    return QString::fromUtf8(bytes.constData() + offset, int(qstrnlen(bytes.constData() + offset, uint(size))));
}

// The virtual matrix a 1010 carried, one line per screen and window:
// "screen id name l,t,r,b" then "  output l,t,r,b".
QStringList decodeMatrix(const LogicMdlTest::CommandLogEntry &entry)
{
    const QByteArray b = LogicMdlTest::attachmentBytes(entry, 0, 544772);
    QStringList lines;
    lines << QStringLiteral("wall %1 screens %2").arg(textAt(b, 0, 128)).arg(wizardIntAt(b, 256));
    for (int i = 0; i < qBound(0, wizardIntAt(b, 256), 32); ++i) {
        const int s = 260 + i * 17016;
        lines << QStringLiteral("screen %1 %2 %3,%4,%5,%6")
                     .arg(textAt(b, s, 48), textAt(b, s + 48, 128))
                     .arg(wizardIntAt(b, s + 176)).arg(wizardIntAt(b, s + 180)).arg(wizardIntAt(b, s + 184)).arg(wizardIntAt(b, s + 188));
        for (int j = 0; j < qBound(0, wizardIntAt(b, s + 500), 129); ++j) {
            const int w = s + 504 + j * 128;
            lines << QStringLiteral("  %1 %2,%3,%4,%5")
                         .arg(textAt(b, w, 48))
                         .arg(wizardIntAt(b, w + 48)).arg(wizardIntAt(b, w + 52)).arg(wizardIntAt(b, w + 56)).arg(wizardIntAt(b, w + 60));
        }
    }
    return lines;
}

QByteArray storeBytes()
{
    QFile file(QStringLiteral("db_tvwall.db"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A grab kept for review beside the build, and a check that it is not blank.
void keepGrab(QWidget *widget, const QString &name)
{
    const QImage image = widget->grab().toImage();
    QDir().mkpath(QStringLiteral(TAVREX_ARTEFACT_DIR));
    QVERIFY(image.save(QStringLiteral(TAVREX_ARTEFACT_DIR "/%1.png").arg(name)));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() > 8, qPrintable(QStringLiteral("%1 has %2 colours").arg(name).arg(colours.size())));
}

} // namespace

class tst_TvWallWizard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newWallOnTheMaster();
    void refusedSaveLeavesTheStore_data();
    void refusedSaveLeavesTheStore();
    void standAloneWallSendsNoMatrix();
    void nameChecks();
    void modifyKeepsOrDropsTaskPlans_data();
    void modifyKeepsOrDropsTaskPlans();
    void modifyKeepsBindingsTheMasterHasNotNamedYet();
    void cancelAskesFirst();
    void newWallStartsFromNothing();
    void enableBoxStoresTheState();
    void failedDeleteKeepsTheWallAndSaysSo();
    void finishRefusesAWallOnADeletedDecoder();
    void wallWritesNeedResourceManagement_data();
    void wallWritesNeedResourceManagement();

private:
    void makeTab();
    // A 2 x 2 wall on the master, outputs 1 to 4 on cells 1 to 4, cells 1
    // and 2 joined, saved under name.
    void makeJoinedWall(const QString &name);

    TvWallConfigFixture m_fixture;
    std::unique_ptr<QWidget> m_window;
    TvWallCfg *m_tab = nullptr;
    std::unique_ptr<WizardDriver> m_driver;
};

void tst_TvWallWizard::init()
{
    m_fixture.start();
    makeTab();
}

void tst_TvWallWizard::makeTab()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(1300, 760);
    m_tab = new TvWallCfg(m_window.get());
    m_tab->setGeometry(m_window->rect());
    m_driver = std::make_unique<WizardDriver>(m_tab);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_TvWallWizard::cleanup()
{
    m_driver.reset();
    m_window.reset();
    m_fixture.stop();
}

void tst_TvWallWizard::makeJoinedWall(const QString &name)
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    QVERIFY(d.wizard());
    for (int n = 1; n <= 4; ++n)
        QVERIFY(d.bind(QStringLiteral("Hall"), QStringLiteral("Output %1").arg(n), n));
    d.next();
    QCOMPARE(d.steps()->step(), 2);
    d.band(1, 2);
    d.joint();
    d.name(name);
    d.wizard()->noteEdit()->setText(QStringLiteral("by the door"));
}

void tst_TvWallWizard::newWallOnTheMaster()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    QVERIFY(d.wizard());
    QCOMPARE(m_tab->currentWidget(), static_cast<QWidget *>(d.wizard()));
    // A new wall starts at 2 x 2, unbound, active, in the binding step.
    int rows = 0, cols = 0;
    QCOMPARE(d.editor()->getSplit(&rows, &cols), 4);
    QCOMPARE(rows, 2);
    QCOMPARE(cols, 2);
    QVERIFY(d.wizard()->activeBox()->isChecked());
    QCOMPARE(d.cellText(1), QStringLiteral("Unbound Decoder"));
    d.next();
    QCOMPARE(m_fixture.messages, QStringList{QStringLiteral("no decode!")});
    QCOMPARE(d.steps()->step(), 1);
    QVERIFY(d.steps()->previousButton()->isHidden());

    for (int n = 1; n <= 4; ++n)
        QVERIFY(d.bind(QStringLiteral("Hall"), QStringLiteral("Output %1").arg(n), n));
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(d.cellText(n), QStringLiteral("Output %1").arg(n));
    QCOMPARE(d.editor()->master(), int(Master));
    d.next();
    QCOMPARE(d.steps()->step(), 2);
    d.band(1, 2);
    d.joint();
    QVERIFY(d.cell(2)->isHidden());
    // Shown as the pages name it, stored as "virtualscreen_1" (below).
    QCOMPARE(d.cellText(1), QStringLiteral("Screen 1"));
    QVERIFY(d.cell(1)->width() > d.cell(3)->width() * 3 / 2);
    keepGrab(d.wizard(), QStringLiteral("wizard-layout-step"));

    d.name(QStringLiteral("Lobby"));
    d.wizard()->noteEdit()->setText(QStringLiteral("by the door"));
    LogicMdlTest::clearCommandLog();
    QSignalSpy walls(CCommon::instance(), &CCommon::signalTvWallEnable);
    QSignalSpy finished(d.wizard(), &TvWallWizard::signalFinish);
    QStringList order;
    connect(CCommon::instance(), &CCommon::signalTvWallEnable, d.wizard(), [&] { order << "walls"; });
    connect(d.wizard(), &TvWallWizard::signalFinish, d.wizard(), [&] { order << "finish"; });
    d.finish();
    QCOMPARE(order, (QStringList{"walls", "finish"}));
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    QCOMPARE(m_tab->currentWidget(), static_cast<QWidget *>(m_tab->cardList()));

    QCOMPARE(TvWallConfigFixture::rows("tvwall", "id,name,tvsize,row,col,active,note,master"),
             QStringList{"1|Lobby|4|2|2|1|by the door|30"});
    QCOMPARE(TvWallConfigFixture::rows("virtualScreen", "screenID,name,tvSN,left,top,right,bottom"),
             (QStringList{"1|virtualscreen_1|1|0|0|8192|4096", "3|virtualscreen_3|1|0|4096|4096|8192",
                          "4|virtualscreen_4|1|4096|4096|8192|8192"}));
    QCOMPARE(TvWallConfigFixture::rows("gridItem", "tvSN,row,col,rowSpan,colSpan,indxx,screenID,show"),
             (QStringList{"1|0|0|1|2|0|1|1", "1|0|1|1|1|1|2|0", "1|1|0|1|1|2|3|1", "1|1|1|1|1|3|4|1"}));
    QCOMPARE(TvWallConfigFixture::rows("decoding", "tvSN,deviceid,decodeid,screen,row,col,screenID"),
             (QStringList{"1|30|OUT-1|1|0|0|1", "1|30|OUT-2|2|0|1|1", "1|30|OUT-3|3|1|0|3",
                          "1|30|OUT-4|4|1|1|4"}));

    // One virtual matrix, then the core's empty scene plan for each screen.
    QVERIFY(m_fixture.pumpUntil([] { return LogicMdlTest::commandLog(1016).size() >= 3; }));
    const QList<LogicMdlTest::CommandLogEntry> matrices = LogicMdlTest::commandLog(1010);
    QCOMPARE(matrices.size(), 1);
    QCOMPARE(QByteArray(matrices.first().record.szText1), QByteArray("30"));
    QCOMPARE(decodeMatrix(matrices.first()),
             (QStringList{"wall Lobby screens 3", "screen 1 virtualscreen_1 0,0,8192,4096", "  OUT-1 0,0,4096,4096",
                          "  OUT-2 4096,0,8192,4096", "screen 3 virtualscreen_3 0,4096,4096,8192",
                          "  OUT-3 0,4096,4096,8192", "screen 4 virtualscreen_4 4096,4096,8192,8192",
                          "  OUT-4 4096,4096,8192,8192"}));
    QStringList scenes;
    for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog(1016))
        scenes << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(e.record.szText1), QLatin1String(e.record.szText2))
                      .arg(e.record.nArg1).arg(e.record.nArg5);
    QCOMPARE(scenes, (QStringList{"30 1 1 1", "30 3 1 1", "30 4 1 1"}));
    QCOMPARE(walls.count(), 1);
    QCOMPARE(finished.count(), 1);
    // The master keeps the screens it was given: asked again, it names them.
    QStringList kept;
    QVERIFY(m_fixture.pumpUntil([&kept] {
        QList<NvdDataItem *> infos;
        NvdDataManager::instance()->getVirtualInfo(infos, Master);
        kept.clear();
        for (const NvdDataItem *info : qAsConst(infos)) {
            const DecoderVirtualInfo screens(info->data);
            for (int i = 0; i < screens.count(); ++i)
                kept << screens.screenId(i);
        }
        qDeleteAll(infos);
        return kept.size() == 3;
    }));
    QCOMPARE(kept, (QStringList{"1", "3", "4"}));

    // The card, also after a restart.
    QVERIFY(d.card(QStringLiteral("Lobby")));
    QCOMPARE(m_tab->cardList()->cards().size(), 1);
    keepGrab(m_tab, QStringLiteral("tvwall-tab"));
    m_driver.reset();
    m_window.reset();
    TvWallManage::release();
    TvWallManage::instance();
    makeTab();
    SplitViewWidget *card = m_driver->card(QStringLiteral("Lobby"));
    QVERIFY(card);
    QCOMPARE(card->windowCount(), 4);
    QVERIFY(card->enableBox()->isChecked());
    QCOMPARE(card->enableBox()->text(), QStringLiteral("enable"));

    // Modify reloads the layout: bindings, then the join in the second step.
    QVERIFY(m_fixture.waitMonitorInfo());
    QVERIFY(m_driver->openModify(QStringLiteral("Lobby")));
    WizardDriver &m = *m_driver;
    QCOMPARE(m.wizard()->nameEdit()->text(), QStringLiteral("Lobby"));
    QCOMPARE(m.wizard()->noteEdit()->text(), QStringLiteral("by the door"));
    QTRY_COMPARE(m.cellText(4), QStringLiteral("Output 4"));
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(QByteArray(m.cell(n)->decoding().decodeid), "OUT-" + QByteArray::number(n));
    m.next();
    QCOMPARE(m.steps()->step(), 2);
    QVERIFY(m.cell(2)->isHidden());
    QCOMPARE(m.cellText(1), QStringLiteral("Screen 1"));
    // The cells of one output read as they did before the wall was saved.
    QCOMPARE(m.cellText(3), QStringLiteral("Output 3"));
    QCOMPARE(m.cellText(4), QStringLiteral("Output 4"));
    m_fixture.answer = ZMessageBox::Yes;
    m.cancel();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());

    // Delete takes the wall, its screens, bindings, grid and task plans.
    TaskPlanDBInfo plan;
    plan.tvSN = 1;
    qstrcpy(plan.screenID, "1");
    plan.week = 1;
    plan.task[0].view = 5;
    TvWallManage::instance()->saveTaskPlans(plan, {plan});
    QCOMPARE(TvWallConfigFixture::rows("taskPlan", "tvSN").size(), 1);
    m_driver->card(QStringLiteral("Lobby"))->deleteButton()->click();
    QVERIFY(WizardDriver::settle());
    QVERIFY(m_fixture.messages.contains(QStringLiteral("Delete the TvWall?")));
    for (const char *table : {"tvwall", "virtualScreen", "gridItem", "decoding", "taskPlan"})
        QVERIFY2(TvWallConfigFixture::rows(QLatin1String(table), "id").isEmpty(), table);
    QVERIFY(m_tab->cardList()->cards().isEmpty());
}

// Nothing is written, and nothing goes to the decoder, until every check
// passed: a refused save leaves "db_tvwall.db" as it was, byte for byte, also
// after the operator cancels.
void tst_TvWallWizard::refusedSaveLeavesTheStore_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only store") << "readonly" << "Failed to save the TV wall!";
    QTest::newRow("taken name") << "name" << "name exist already!";
    QTest::newRow("output bound twice") << "twice" << "Repeat bind!";
}

void tst_TvWallWizard::refusedSaveLeavesTheStore()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    TvWallConfigFixture::exec(QStringLiteral("insert into tvwall values(7,'Lobby',1,1,1,1,'',40)"));
    TvWallManage::instance()->loadData();
    makeJoinedWall(setup == QLatin1String("name") ? QStringLiteral("Lobby") : QStringLiteral("Hall wall"));
    if (setup == QLatin1String("twice")) {
        // Another client bound output 3 to wall 7 meanwhile.
        TvWallConfigFixture::exec(QStringLiteral("insert into decoding values(9,7,30,0,'OUT-3',0,1,0,0,'1')"));
    }
    if (setup == QLatin1String("readonly"))
        TvWallConfigFixture::exec(QStringLiteral("PRAGMA query_only = ON"));
    const QByteArray before = storeBytes();
    QVERIFY(!before.isEmpty());
    LogicMdlTest::clearCommandLog();
    m_fixture.messages.clear();
    m_driver->finish();
    QCOMPARE(m_fixture.messages, QStringList{message});
    QVERIFY(m_tab->wizard());
    QCOMPARE(storeBytes(), before);
    m_fixture.answer = ZMessageBox::Yes;
    m_driver->cancel();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    QCOMPARE(storeBytes(), before);
    QVERIFY(LogicMdlTest::commandLog(1010).isEmpty());
    if (setup == QLatin1String("readonly"))
        TvWallConfigFixture::exec(QStringLiteral("PRAGMA query_only = OFF"));
}

// The stand-alone decoder keeps its layout itself: no virtual matrix, and the
// wall keeps no grid or virtual screens.
void tst_TvWallWizard::standAloneWallSendsNoMatrix()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    QVERIFY(d.bind(QStringLiteral("Gate"), QStringLiteral("Gate_2"), 1));
    QCOMPARE(d.cellText(1), QStringLiteral("Gate/2"));
    QCOMPARE(d.cell(1)->decoding().channel, 1);
    // A second output of the same decoder is refused: one per wall.
    QVERIFY(d.bind(QStringLiteral("Gate"), QStringLiteral("Gate_3"), 2));
    QCOMPARE(m_fixture.messages, QStringList{QStringLiteral("Repeat bind!")});
    d.next();
    d.name(QStringLiteral("Gate wall"));
    LogicMdlTest::clearCommandLog();
    d.finish();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    QVERIFY(LogicMdlTest::commandLog(1010).isEmpty());
    QCOMPARE(TvWallConfigFixture::rows("decoding", "deviceid,channel,screen"), QStringList{"31|1|1"});
    QVERIFY(TvWallConfigFixture::rows("virtualScreen", "id").isEmpty());
    QVERIFY(TvWallConfigFixture::rows("gridItem", "id").isEmpty());
    QCOMPARE(TvWallManage::instance()->getModifyFlag(), 0);
}

void tst_TvWallWizard::nameChecks()
{
    WizardDriver &d = *m_driver;
    makeJoinedWall(QString());
    d.finish();
    QCOMPARE(m_fixture.messages, QStringList{QStringLiteral("Name is empty!")});
    QVERIFY(d.wizard());
    d.wizard()->noteEdit()->setText(QString(255, QLatin1Char('n')));
    d.name(QStringLiteral("Lobby"));
    d.finish();
    QCOMPARE(m_fixture.messages.last(), QStringLiteral("The name or the note is too long!"));
    QVERIFY(TvWallConfigFixture::rows("tvwall", "id").isEmpty());
    d.wizard()->noteEdit()->setText(QStringLiteral("short"));
    d.finish();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    // Modifying the wall without renaming it passes the name check.
    QVERIFY(m_driver->openModify(QStringLiteral("Lobby")));
    QCOMPARE(m_driver->wizard()->nameEdit()->text(), QStringLiteral("Lobby"));
    m_driver->next();
    m_fixture.messages.clear();
    m_driver->finish();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    QVERIFY(m_fixture.messages.isEmpty());
}

void tst_TvWallWizard::modifyKeepsOrDropsTaskPlans_data()
{
    QTest::addColumn<bool>("changeLayout");
    QTest::newRow("layout kept") << false;
    QTest::newRow("layout changed") << true;
}

// A modified wall loses its task plans when its layout changed, and only then.
void tst_TvWallWizard::modifyKeepsOrDropsTaskPlans()
{
    QFETCH(bool, changeLayout);
    makeJoinedWall(QStringLiteral("Lobby"));
    m_driver->finish();
    QVERIFY(WizardDriver::settle());
    TaskPlanDBInfo plan;
    plan.tvSN = 1;
    qstrcpy(plan.screenID, "3");
    plan.week = 2;
    plan.task[0].view = 5;
    TvWallManage::instance()->saveTaskPlans(plan, {plan});
    QVERIFY(m_driver->openModify(QStringLiteral("Lobby")));
    m_driver->next();
    if (changeLayout) {
        m_driver->band(1, 1);
        m_driver->unjoint();
    }
    m_driver->finish();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    QCOMPARE(TvWallConfigFixture::rows("taskPlan", "tvSN").size(), changeLayout ? 0 : 1);
    QCOMPARE(TvWallConfigFixture::rows("virtualScreen", "screenID").size(), changeLayout ? 4 : 3);
}

// After every virtual matrix the master is asked for its outputs anew, and
// until it answers none of them is known. A wall opened for modification in
// that time keeps its bindings through the one-second check of its cells
// (the check fell on that gap on a busy machine, dropped the bindings as lost
// and Finish saved the wall without their screens), and the cells show their
// outputs once the master named them.
void tst_TvWallWizard::modifyKeepsBindingsTheMasterHasNotNamedYet()
{
    makeJoinedWall(QStringLiteral("Lobby"));
    // The answer to the question after the matrix does not come.
    LogicMdlTest::scriptSilence(LM_DECODER_GET_MONITOR_INFO, QString::number(Master));
    m_driver->finish();
    QVERIFY(WizardDriver::settle());
    const auto outputsKnown = [] {
        QList<NvdDataItem *> infos;
        NvdDataManager::instance()->getMonitorInfo(infos, Master);
        const bool known = !infos.isEmpty();
        qDeleteAll(infos);
        return known;
    };
    QVERIFY(m_fixture.pumpUntil([&] { return !outputsKnown(); }));
    const QStringList tables{"virtualScreen", "gridItem", "decoding"};
    const QString columns = QStringLiteral("tvSN,screenID");
    QStringList saved;
    for (const QString &table : tables)
        saved << TvWallConfigFixture::rows(table, columns);

    QVERIFY(m_driver->openModify(QStringLiteral("Lobby")));
    WizardDriver &m = *m_driver;
    // The one-second check of every cell, as the timer runs it.
    for (int n = 1; n <= 4; ++n)
        m.cell(n)->onSlotRefreshDecoderStatus();
    QVERIFY(WizardDriver::settle());
    for (int n = 1; n <= 4; ++n) {
        QVERIFY2(m.cell(n)->isBound(), qPrintable(QStringLiteral("cell %1: %2").arg(n).arg(m.cellText(n))));
        QCOMPARE(m.cellText(n), QStringLiteral("Geting information"));
    }
    // The master answers when asked again.
    LogicMdlTest::setScript(LM_DECODER_GET_MONITOR_INFO, QString::number(Master), LogicMdlTest::Script());
    NvdDataManager::instance()->requestDecoderInfo(Master);
    QVERIFY(m_fixture.pumpUntil([&m] { return m.cellText(4) == QLatin1String("Output 4"); }));
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(m.cellText(n), QStringLiteral("Output %1").arg(n));

    m.next();
    m.finish();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    QStringList kept;
    for (const QString &table : tables)
        kept << TvWallConfigFixture::rows(table, columns);
    QCOMPARE(kept, saved);
    QCOMPARE(TvWallConfigFixture::rows("virtualScreen", "screenID"), (QStringList{"1", "3", "4"}));
}

void tst_TvWallWizard::cancelAskesFirst()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    QVERIFY(d.bind(QStringLiteral("Hall"), QStringLiteral("Output 1"), 1));
    d.name(QStringLiteral("Kept"));
    m_fixture.answer = ZMessageBox::No;
    d.cancel();
    QVERIFY(WizardDriver::settle());
    QCOMPARE(m_fixture.messages, QStringList{QStringLiteral("Are you sure to cancel?")});
    QVERIFY(m_tab->wizard());
    QCOMPARE(d.wizard()->nameEdit()->text(), QStringLiteral("Kept"));
    QCOMPARE(d.cellText(1), QStringLiteral("Output 1"));
    m_fixture.answer = ZMessageBox::Yes;
    d.cancel();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    QVERIFY(TvWallConfigFixture::rows("tvwall", "id").isEmpty());
}

// A new wall takes nothing from a wall opened for modification before and
// cancelled: not its master, bindings or screens.
void tst_TvWallWizard::newWallStartsFromNothing()
{
    makeJoinedWall(QStringLiteral("Lobby"));
    m_driver->finish();
    QVERIFY(WizardDriver::settle());
    QVERIFY(m_driver->openModify(QStringLiteral("Lobby")));
    m_fixture.answer = ZMessageBox::Yes;
    m_driver->cancel();
    QVERIFY(WizardDriver::settle());
    QVERIFY(m_driver->openNew());
    QVERIFY(m_driver->bind(QStringLiteral("Gate"), QStringLiteral("Gate_1"), 1));
    m_driver->next();
    m_driver->name(QStringLiteral("Gate wall"));
    m_driver->finish();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    QCOMPARE(TvWallConfigFixture::rows("tvwall", "id,name,master"),
             (QStringList{"1|Lobby|30", "2|Gate wall|0"}));
    QCOMPARE(TvWallConfigFixture::rows("decoding", "tvSN,deviceid").count(QStringLiteral("2|31")), 1);
    QCOMPARE(TvWallConfigFixture::rows("decoding", "tvSN").count(QStringLiteral("2")), 1);
}

void tst_TvWallWizard::enableBoxStoresTheState()
{
    makeJoinedWall(QStringLiteral("Lobby"));
    m_driver->wizard()->activeBox()->setChecked(false);
    m_driver->finish();
    QVERIFY(WizardDriver::settle());
    SplitViewWidget *card = m_driver->card(QStringLiteral("Lobby"));
    QVERIFY(card);
    QVERIFY(!card->enableBox()->isChecked());
    QCOMPARE(card->enableBox()->text(), QStringLiteral("disable"));
    QSignalSpy walls(CCommon::instance(), &CCommon::signalTvWallEnable);
    QTest::mouseClick(card->enableBox(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 12));
    QVERIFY(WizardDriver::settle());
    QCOMPARE(walls.count(), 1);
    QCOMPARE(TvWallConfigFixture::rows("tvwall", "active"), QStringList{"1"});
    card = m_driver->card(QStringLiteral("Lobby"));
    QVERIFY(card);
    QVERIFY(card->enableBox()->isChecked());
    QCOMPARE(card->enableBox()->text(), QStringLiteral("enable"));
}

// A delete the store refuses leaves every row of the wall, its task plans
// included, and the card, and the operator is told.
void tst_TvWallWizard::failedDeleteKeepsTheWallAndSaysSo()
{
    TvWallConfigFixture::exec(QStringLiteral("insert into tvwall values(7,'Lobby',1,1,1,1,'',40)"));
    TvWallConfigFixture::exec(QStringLiteral("insert into decoding values(9,7,40,0,'OUT-3',0,1,0,0,'1')"));
    TvWallConfigFixture::exec(QStringLiteral("insert into taskPlan(tvSN,screenID,week,task1view) values(7,'1',1,5)"));
    TvWallManage::instance()->loadData();
    m_driver.reset();
    m_window.reset();
    makeTab();
    QVERIFY(m_driver->card(QStringLiteral("Lobby")));
    TvWallConfigFixture::exec(
        QStringLiteral("create trigger refuse before delete on taskPlan begin select raise(abort,'refused'); end"));
    auto dropTrigger = qScopeGuard([] { TvWallConfigFixture::exec(QStringLiteral("drop trigger refuse")); });
    const QStringList tables{"tvwall", "decoding", "taskPlan"};
    QStringList before;
    for (const QString &table : tables)
        before << TvWallConfigFixture::rows(table, "id");
    m_fixture.answer = ZMessageBox::Yes;
    m_fixture.messages.clear();
    m_driver->card(QStringLiteral("Lobby"))->deleteButton()->click();
    QVERIFY(WizardDriver::settle());
    QCOMPARE(m_fixture.messages,
             (QStringList{QStringLiteral("Delete the TvWall?"), QStringLiteral("Failed to delete the TV wall!")}));
    QStringList after;
    for (const QString &table : tables)
        after << TvWallConfigFixture::rows(table, "id");
    QCOMPARE(after, before);
    QVERIFY(m_driver->card(QStringLiteral("Lobby")));
    TvWallDBInfo wall;
    QVERIFY(TvWallManage::instance()->getTvWallById(7, &wall));
}

// The cards' writes and the wizard's Finish are resource management. In the
// rows without it the right is taken away while the tab (or the wizard) is
// open: the control is off, and the write, reached as the control would
// reach it, checks again and changes nothing.
void tst_TvWallWizard::wallWritesNeedResourceManagement_data()
{
    addRightRows({"enable", "modify", "delete", "add card", "finish"});
}

void tst_TvWallWizard::wallWritesNeedResourceManagement()
{
    QFETCH(QString, write);
    QFETCH(bool, granted);
    auto restore = qScopeGuard([] { CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff); });
    auto setRights = [granted]() {
        CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 2, granted ? 0x3fff : 0x3fff & ~0x100);
    };
    if (write == QLatin1String("finish")) {
        makeJoinedWall(QStringLiteral("Lobby"));
    } else {
        TvWallConfigFixture::exec(QStringLiteral("insert into tvwall values(7,'Lobby',1,1,1,1,'',40)"));
        TvWallManage::instance()->loadData();
        m_driver.reset();
        m_window.reset();
        makeTab();
        QVERIFY(m_driver->card(QStringLiteral("Lobby")));
    }
    const QStringList before = TvWallConfigFixture::rows("tvwall", "id,name,active");
    setRights();
    m_fixture.answer = ZMessageBox::Yes;
    m_fixture.messages.clear();
    bool opened = false;
    if (write == QLatin1String("finish")) {
        QPushButton *finish = m_driver->steps()->finishButton();
        QCOMPARE(finish->isEnabled(), granted);
        if (finish->isEnabled())
            finish->click();
        else
            m_driver->wizard()->onSlotFinishFunc();
    } else if (write == QLatin1String("add card")) {
        QVERIFY(!m_driver->wizard());
        m_driver->openNew();
        opened = m_driver->wizard() != nullptr;
    } else {
        SplitViewWidget *card = m_driver->card(QStringLiteral("Lobby"));
        QWidget *control = write == QLatin1String("enable")   ? static_cast<QWidget *>(card->enableBox())
                           : write == QLatin1String("modify") ? card->modifyButton()
                                                              : card->deleteButton();
        QCOMPARE(control->isEnabled(), granted);
        // A control that is off is passed by: its slot runs as a click would.
        if (write == QLatin1String("enable")) {
            if (granted)
                QTest::mouseClick(card->enableBox(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 12));
            else
                QMetaObject::invokeMethod(card, "onSlotEnableClicked", Q_ARG(bool, !card->enableBox()->isChecked()));
        } else if (write == QLatin1String("modify")) {
            if (granted)
                card->modifyButton()->click();
            else
                QMetaObject::invokeMethod(card, "onSlotModifyClicked");
            opened = m_driver->wizard() != nullptr;
        } else {
            if (granted)
                card->deleteButton()->click();
            else
                QMetaObject::invokeMethod(card, "onSlotDeleteClicked");
        }
    }
    QVERIFY(WizardDriver::settle());
    const bool changed = opened || TvWallConfigFixture::rows("tvwall", "id,name,active") != before;
    QCOMPARE(changed, granted);
    if (granted)
        QVERIFY(!m_fixture.messages.contains(QStringLiteral("Has no enough right!")));
    else
        QCOMPARE(m_fixture.messages, QStringList{QStringLiteral("Has no enough right!")});
}

TAVREX_TEST_MAIN(tst_TvWallWizard)
// The master is deleted while the wizard is open: its cells turn unbound,
// and Finish says so instead of storing the wall on a decoder that is gone.
void tst_TvWallWizard::finishRefusesAWallOnADeletedDecoder()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    for (int n = 1; n <= 4; ++n)
        QVERIFY(d.bind(QStringLiteral("Hall"), QStringLiteral("Output %1").arg(n), n));
    d.next();
    QCOMPARE(d.steps()->step(), 2);
    d.name(QStringLiteral("Lobby"));
    CDevManager::instance()->DeleteDevice(Master, false);
    LogicMdlTest::clearCommandLog();
    m_fixture.messages.clear();
    d.finish();
    QCOMPARE(m_fixture.messages, QStringList{"A decoder of this TV wall no longer exists!"});
    QVERIFY(m_tab->wizard());
    QVERIFY(TvWallConfigFixture::rows("tvwall", "id").isEmpty());
    QVERIFY(TvWallConfigFixture::rows("decoding", "id").isEmpty());
    QVERIFY(LogicMdlTest::commandLog(1010).isEmpty());
}

#include "tst_tvwallwizard.moc"
