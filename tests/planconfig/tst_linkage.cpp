/*
 * Drives the linkage page of the plan wizard and its step header through real mouse clicks, then
 * compares the tables on screen with the edit data held by EventPlanManage. A click in a tab's
 * device tree fills that tab's table, and the next button carries the link rows into the edit
 * data. Tests that need stored links or extra channels set them up before makePage(), because the
 * page is created and shown there. The fixture starts before each test and stops after the page is
 * gone.
 */
#include "../widgets/MessageBoxRecorder.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "LinkageSetTable.h"
#include "LinkageSetTableWidget.h"
#include "LinkageSetWidget.h"
#include "PlanFixture.h"
#include "SlavePushChannelTable.h"
#include "TopStep.h"
#include "TvWallPushChannelTable.h"
#include "TestMain.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

class tst_Linkage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around every test function and around every row of a _data
    // table, so no page or edit data carries over between rows.
    void init();
    void cleanup();

    void topStepCells();
    void topStepClicks_data();
    void topStepClicks();
    void tabsSwitchOnlyTheStacks();
    void moreThan16KeepsTheFirst16_data();
    void moreThan16KeepsTheFirst16();
    void nextWritesLiveAndRecord();
    void deleteFindsItsRowAndUnchecks();
    void previousWritesNothingAndCancelAsks();
    void modifyModeShowsStoredLinks();
    void uncheckedPushChannelIsNoLongerPushed();

private:
    void makePage();
    // tree(tab) is the widget placed in the left stack, and the DeviceTree is looked up among its
    // children. makePage() must have run, since m_page is null until then.
    DeviceTree *treeOf(int tab) const { return m_page->tree(tab)->findChild<DeviceTree *>(); }
    void check(int tab, const QString &name);
    bool isChecked(int tab, const QString &name) const;
    QStringList rows(QTableWidget *table) const;
    // The link table is wrapped in a widget of its own, while slaveTable() and tvWallTable() are
    // handed to rows() directly.
    static QTableWidget *linkRows(LinkageSetWidget *page) { return page->linkTable()->table(); }

    PlanFixture m_fixture;
    std::unique_ptr<LinkageSetWidget> m_page;
};

void tst_Linkage::init()
{
    m_fixture.start();
}

void tst_Linkage::cleanup()
{
    // The page goes first, so it is destroyed while the fixture's data still exists. For tests
    // that never call makePage() the pointer is null and reset() does nothing.
    m_page.reset();
    m_fixture.stop();
}

void tst_Linkage::makePage()
{
    m_page = std::make_unique<LinkageSetWidget>();
    m_page->resize(900, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// This works as a toggle: a second call for the same channel unchecks it, which several tests use
// to take a row out again.
void tst_Linkage::check(int tab, const QString &name)
{
    PlanFixture::check(treeOf(tab), name);
}

bool tst_Linkage::isChecked(int tab, const QString &name) const
{
    return PlanFixture::isChecked(treeOf(tab), name);
}

QStringList tst_Linkage::rows(QTableWidget *table) const
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text();
    return out;
}

void tst_Linkage::topStepCells()
{
    TopStep step;
    step.resize(410, 60);
    step.setSteps({"a", "b", "c"});
    // The expected cells leave 55 pixels at each side and 10 above and below. At 410 x 60 that
    // gives (410 - 110) / 3 = 100 wide and 60 - 20 = 40 high.
    QCOMPARE(step.cellRects(),
             (QList<QRect>{QRect(55, 10, 100, 40), QRect(155, 10, 100, 40), QRect(255, 10, 100, 40)}));
    // An empty list leaves the three existing cells in place. After the resize to 710 x 80 they
    // are (710 - 110) / 3 = 200 wide, so the third starts at 55 + 2 * 200 = 455.
    step.setSteps({});
    QCOMPARE(step.cellRects().size(), 3);
    step.show();
    step.resize(710, 80);
    QCOMPARE(step.cellRects().at(2), QRect(455, 10, 200, 60));
}

void tst_Linkage::topStepClicks_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    // The index the click signal must carry, or -1 when no signal may come. Pressing the cell that
    // is already selected still emits, hence 0 in the second row.
    QTest::addColumn<int>("emitted");
    QTest::newRow("second cell") << QPoint(200, 30) << QPoint(200, 30) << int(Qt::LeftButton) << 1;
    QTest::newRow("selected cell again") << QPoint(60, 30) << QPoint(60, 30) << int(Qt::LeftButton) << 0;
    // Both points lie in the second cell, which spans x 155 to 254. A shift of a single pixel is
    // enough to drop the click.
    QTest::newRow("moved between press and release") << QPoint(200, 30) << QPoint(201, 30) << int(Qt::LeftButton) << -1;
    QTest::newRow("released on another cell") << QPoint(60, 30) << QPoint(300, 30) << int(Qt::LeftButton) << -1;
    QTest::newRow("side margin") << QPoint(20, 30) << QPoint(20, 30) << int(Qt::LeftButton) << -1;
    QTest::newRow("above the cells") << QPoint(200, 5) << QPoint(200, 5) << int(Qt::LeftButton) << -1;
    QTest::newRow("right button") << QPoint(200, 30) << QPoint(200, 30) << int(Qt::RightButton) << -1;
}

void tst_Linkage::topStepClicks()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    QFETCH(int, emitted);
    TopStep step;
    step.resize(410, 60);
    step.setSteps({"a", "b", "c"});
    step.show();
    QSignalSpy clicks(&step, &TopStep::click);
    const auto b = Qt::MouseButton(button);
    QTest::mousePress(&step, b, Qt::NoModifier, press);
    QTest::mouseRelease(&step, b, Qt::NoModifier, release);
    if (emitted < 0) {
        QCOMPARE(clicks.count(), 0);
        // Index 0 is selected from the start, so an ignored press must leave it there.
        QCOMPARE(step.selectedIndex(), 0);
    } else {
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), emitted);
        QCOMPARE(step.selectedIndex(), emitted);
    }
}

void tst_Linkage::tabsSwitchOnlyTheStacks()
{
    makePage();
    QCOMPARE(m_page->leftStack()->currentIndex(), 0);
    check(0, "gate-1");
    TopStep *header = m_page->header();
    // In this order every click changes the tab, and the loop ends on tab 2, where the next check
    // is made.
    for (int tab : {2, 1, 0, 2}) {
        const QPoint at = header->cellRects().at(tab).center();
        QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(m_page->leftStack()->currentWidget(), m_page->tree(tab));
        QCOMPARE(m_page->rightStack()->currentIndex(), tab);
    }
    check(2, "yard-1");
    QCOMPARE(rows(linkRows(m_page.get())), QStringList{"gate-1"});
    QCOMPARE(rows(m_page->tvWallTable()), QStringList{"yard-1"});
    QVERIFY(isChecked(0, "gate-1"));
    QVERIFY(!isChecked(0, "yard-1"));
    QCOMPARE(m_page->slaveTable()->rowCount(), 0);
}

void tst_Linkage::moreThan16KeepsTheFirst16_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("Link Channel") << 0;
    QTest::newRow("Push Slave") << 1;
    QTest::newRow("LinkTvwall") << 2;
}

void tst_Linkage::moreThan16KeepsTheFirst16()
{
    QFETCH(int, tab);
    PlanFixture::addManyChannels(17);
    MessageBoxRecorder boxes;
    makePage();
    QTest::mouseClick(m_page->header(), Qt::LeftButton, Qt::NoModifier, m_page->header()->cellRects().at(tab).center());
    // The 17th checked comes first in the tree, so the last in tree order goes.
    check(tab, "many-17");
    // many-17 plus many-02 to many-16 makes exactly 16, which is still accepted without a message.
    // The number is padded to two digits, so 2 becomes "many-02".
    for (int way = 2; way <= 16; ++way)
        check(tab, QStringLiteral("many-%1").arg(way, 2, 10, QLatin1Char('0')));
    QVERIFY(boxes.texts.isEmpty());
    check(tab, "many-01");
    QCOMPARE(boxes.texts, QStringList{"More than 16!"});
    QVERIFY(!isChecked(tab, "many-17"));
    QVERIFY(isChecked(tab, "many-01"));
    // For tabs 1 and 2 the stacked widget is the table itself. For tab 0 the cast gives null, and
    // the table is fetched from inside its wrapper.
    auto *table = qobject_cast<QTableWidget *>(m_page->rightStack()->widget(tab));
    if (!table)
        table = linkRows(m_page.get());
    QCOMPARE(table->rowCount(), 16);
    // Rows follow the order of the tree and not that of the clicks: many-01 was checked last, yet
    // many-16 is in the last row.
    QCOMPARE(table->item(15, 0)->text(), QStringLiteral("many-16"));
}

void tst_Linkage::nextWritesLiveAndRecord()
{
    makePage();
    check(0, "gate-2");
    check(0, "yard-1");
    QTableWidget *table = linkRows(m_page.get());
    // Column 1 can be neither toggled nor edited. Column 2 holds the record box, which starts
    // unchecked.
    QCOMPARE(table->item(0, 1)->flags(), Qt::ItemIsSelectable);
    QVERIFY(table->item(0, 2)->flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(table->item(0, 2)->checkState(), Qt::Unchecked);
    table->item(1, 2)->setCheckState(Qt::Checked);
    QSignalSpy next(m_page.get(), &LinkageSetWidget::nextStep);
    m_page->nextButton()->click();
    QCOMPARE(next.count(), 1);
    EventPlanManage *m = EventPlanManage::instance();
    QList<EPLinkChannelDBInfo> links;
    m->editLinkChannels(links);
    QCOMPARE(links.size(), 2);
    QCOMPARE(links[0].ChannelId, 10021);
    QCOMPARE(links[0].DeviceId, 1);
    QCOMPARE(links[0].Num, 2);
    // Link is 1 for a row whose record box is unchecked and 3 for one where it is checked, as in
    // the second row here.
    QCOMPARE(links[0].Link, 1);
    QCOMPARE(links[1].ChannelId, 20011);
    QCOMPARE(links[1].Link, 3);
    QCOMPARE(links[1].ID, -1);
    QCOMPARE(links[1].parentSN, m->editPlanId());

    // An empty table moves on too and clears the editor's linked channels.
    check(0, "gate-2");
    check(0, "yard-1");
    m_page->nextButton()->click();
    QCOMPARE(next.count(), 2);
    links.clear();
    m->editLinkChannels(links);
    QVERIFY(links.isEmpty());
}

void tst_Linkage::deleteFindsItsRowAndUnchecks()
{
    makePage();
    check(0, "gate-1");
    check(0, "gate-2");
    check(0, "gate-3");
    QTableWidget *table = linkRows(m_page.get());
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(table->cellWidget(0, 3)));
    // With gate-1 gone, gate-2 is in row 0 and gate-3 has moved from row 2 to row 1. The button
    // must therefore act on its present row; the row it was created in no longer exists.
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(table->cellWidget(1, 3)));
    QCOMPARE(rows(table), QStringList{"gate-2"});
    QVERIFY(!isChecked(0, "gate-1"));
    QVERIFY(isChecked(0, "gate-2"));
    QVERIFY(!isChecked(0, "gate-3"));
}

void tst_Linkage::previousWritesNothingAndCancelAsks()
{
    makePage();
    check(0, "gate-1");
    QSignalSpy previous(m_page.get(), &LinkageSetWidget::preStep);
    m_page->previousButton()->click();
    QCOMPARE(previous.count(), 1);
    QList<EPLinkChannelDBInfo> links;
    EventPlanManage::instance()->editLinkChannels(links);
    QVERIFY(links.isEmpty());

    QSignalSpy cancel(m_page.get(), &LinkageSetWidget::cancel);
    {
        // The inner scope ends this recorder before the next one, with another answer, is created.
        MessageBoxRecorder no(ZMessageBox::No);
        m_page->cancelButton()->click();
        QCOMPARE(no.texts, QStringList{"Are you sure to cancel?"});
        QCOMPARE(cancel.count(), 0);
    }
    MessageBoxRecorder closed(ZMessageBox::Ok);
    m_page->cancelButton()->click();
    QCOMPARE(cancel.count(), 1);
}

void tst_Linkage::modifyModeShowsStoredLinks()
{
    EventPlanManage *m = EventPlanManage::instance();
    m->setEditMode(2);
    EPLinkChannelDBInfo stored;
    stored.ChannelId = 20021;
    stored.DeviceId = 2;
    stored.Num = 2;
    // Link 3 must come back as a checked record box when the page is shown.
    stored.Link = 3;
    m->setEditLinkChannels({stored});
    m->setEditSlaveLink(10011, {10000});
    m->setEditTvLink(10031, {3}, {25});
    makePage();
    QTableWidget *table = linkRows(m_page.get());
    QCOMPARE(rows(table), QStringList{"yard-2"});
    QCOMPARE(table->item(0, 2)->checkState(), Qt::Checked);
    QVERIFY(isChecked(0, "yard-2"));
    QCOMPARE(rows(m_page->slaveTable()), QStringList{"gate-1"});
    QCOMPARE(rows(m_page->tvWallTable()), QStringList{"gate-3"});
    QVERIFY(isChecked(1, "gate-1"));
    QVERIFY(isChecked(2, "gate-3"));

    // A rebuild from the operator's click starts every record box unchecked.
    check(0, "gate-1");
    // gate-1 comes before yard-2 in the tree, so yard-2 moves to row 1 and its record box is read
    // there.
    QCOMPARE(rows(table), (QStringList{"gate-1", "yard-2"}));
    QCOMPARE(table->item(1, 2)->checkState(), Qt::Unchecked);

    // A stored push survives the first click in its tree.
    check(2, "yard-1");
    QCOMPARE(rows(m_page->tvWallTable()), (QStringList{"gate-3", "yard-1"}));
    EPLinkTvDBInfo link;
    QVERIFY(m->editTvLink(10031, link));
    QCOMPARE(link.TvId[0], 3);
    QCOMPARE(link.Time[0], 25);
}

void tst_Linkage::uncheckedPushChannelIsNoLongerPushed()
{
    EventPlanManage *m = EventPlanManage::instance();
    makePage();
    check(1, "gate-1");
    check(1, "yard-2");
    m->setEditSlaveLink(10011, {10000});
    m->setEditSlaveLink(20021, {10001});
    // The second click unchecks gate-1. Its stored slave link must go with it, while the link of
    // yard-2 keeps its slave.
    check(1, "gate-1");
    QCOMPARE(rows(m_page->slaveTable()), QStringList{"yard-2"});
    EPLinkSlaveDBInfo link;
    QVERIFY(!m->editSlaveLink(10011, link));
    QVERIFY(m->editSlaveLink(20021, link));
    QCOMPARE(link.SlaveId[0], 10001);
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc must be included at
// the end, or the meta-object code is missing at link time.
TAVREX_TEST_MAIN(tst_Linkage)
#include "tst_linkage.moc"
