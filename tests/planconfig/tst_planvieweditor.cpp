// The plan-view editor inside the plan configuration window, driven as the
// operator does (under an X server, which runs real drags): the add card, real drags and double-clicks from the
// organisation tree, the custom split editor of the preview grid, the
// switching intervals typed into the window table, Save and Cancel; what the
// store, the core's cache, the split store, the TV-wall task plans and the
// operation log hold afterwards.

#include <QWidget>

#include "../liveview/SplitTestHelpers.h"
#include "../widgets/MessageBoxRecorder.h"
#include "CSearchTree.h"
#include "CustomSplitDrawWidget.h"
#include "CustomSplitWidget.h"
#include "DeviceTree.h"
#include "GridSplit.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigWidget.h"
#include "PlanFixture.h"
#include "PlanQueries.h"
#include "PlanViewBar.h"
#include "PlanViewCardWidget.h"
#include "PlanViewDatabase.h"
#include "PlanViewIcon.h"
#include "PlanViewIconWidget.h"
#include "PlanViewSetLeft.h"
#include "PlanViewSetRight.h"
#include "PlanViewSetWidget.h"
#include "PlanViewTable.h"
#include "PlanViewTableWidget.h"
#include "RealCtrlBar.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"
#include "SpinBox.h"
#include "SqlLogDatabase.h"
#include "SqlSplitDatabase.h"
#include "StoreIds.h"
#include "TvWallManage.h"
#include "../tvwall/WallSeed.h"
#include "PlanViewScreenDBInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

constexpr int kSlot16 = 5;  // row of the 16-window slot in the custom split editor

// "window: device/way device/way ..." of every window that has bindings.
using Windows = QMap<int, QStringList>;

// As text, so that a failed comparison shows both sides.
QString text(const Windows &windows)
{
    QStringList out;
    for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
        if (!it.value().isEmpty())
            out << QStringLiteral("%1: %2").arg(it.key()).arg(it.value().join(QLatin1Char(' ')));
    }
    return out.join(QStringLiteral("; "));
}

Windows storedWindows(int planviewId, QList<int> *playTimes = nullptr)
{
    PlanViewDatabase store;
    store.openDatabase();
    QList<ChannelBindDBInfo> rows;
    store.getChannelBinds(planviewId, rows);
    store.close();
    Windows out;
    QMap<int, int> times;
    for (const ChannelBindDBInfo &b : qAsConst(rows)) {
        out[b.wndIndex] << QStringLiteral("%1/%2").arg(b.deviceId).arg(b.waynum);
        times.insert(b.wndIndex, b.playTime);
    }
    if (playTimes)
        *playTimes = times.values();
    return out;
}

Windows gridWindows(RealTimeMonitor *grid)
{
    QMap<int, QList<PLAYDATA>> binds;
    grid->getRealTimeScreen()->getBindMap(binds);
    Windows out;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
        for (const PLAYDATA &p : it.value())
            out[it.key()] << QStringLiteral("%1/%2").arg(p.nDevId).arg(p.nWayNum);
    }
    return out;
}

int rowCount(const QString &table)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    db.setDatabaseName(PlanViewDatabase::fileName());
    int n = -1;
    if (db.open()) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("select count(*) from ") + table) && q.next())
            n = q.value(0).toInt();
        db.close();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return n;
}

// A change to the plan-view store's shared connection while it lives, undone
// afterwards; it keeps the connection open itself.
class StoreChange
{
public:
    StoreChange(const QString &change, const QString &undo)
        : m_undo(undo)
    {
        m_holder.openDatabase();
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("planview_connect_2")));
        m_ok = q.exec(change);
    }
    ~StoreChange()
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("planview_connect_2")));
        q.exec(m_undo);
        m_holder.close();
    }
    bool ok() const { return m_ok; }

private:
    PlanViewDatabase m_holder;
    QString m_undo;
    bool m_ok = false;
};

// The store refuses every write.
std::unique_ptr<StoreChange> readOnlyStore()
{
    return std::make_unique<StoreChange>(QStringLiteral("PRAGMA query_only = ON"),
                                         QStringLiteral("PRAGMA query_only = OFF"));
}

// A view's own row is written, every binding row is refused.
std::unique_ptr<StoreChange> refusedBindings()
{
    return std::make_unique<StoreChange>(QStringLiteral("CREATE TRIGGER refuse_binds BEFORE INSERT ON ChannelBindTable "
                                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                                         QStringLiteral("DROP TRIGGER IF EXISTS refuse_binds"));
}

// Rows of the split store (layouts and their cells) on one page; -1 when
// they cannot be read.
int splitRows(int page)
{
    int n = 0;
    for (const char *table : {"table_wndsplit", "table_wndsplitdetail"}) {
        QSqlQuery rows(SqlSplitDatabase::instance()->database());
        if (!rows.exec(QStringLiteral("select count(*) from %1 where page = %2").arg(QLatin1String(table)).arg(page))
            || !rows.next())
            return -1;
        n += rows.value(0).toInt();
    }
    return n;
}

} // namespace

class tst_PlanViewEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void builtViewIsStoredAndOpensAgainAfterARestart();
    void modifiedViewIsRewritten();
    void deletedViewLeavesNothingBehind();
    void refusedSaveKeepsTheInput_data();
    void refusedSaveKeepsTheInput();
    void refusedWriteChangesNothing_data();
    void refusedWriteChangesNothing();
    void editingFlagLastsAsLongAsTheEditor_data();
    void editingFlagLastsAsLongAsTheEditor();
    void cancelLeavesAnEmptyEditor();
    void viewWhoseSplitWasLostKeepsItsWindows();
    void viewDeletedMeanwhileIsNotWritten();
    void withoutTheRightNothingIsWritten();
    void splitFollowsTheIdTheViewIsStoredUnder();
    void refusedBindingsLeaveTheSplitOnTheDraft();
    void splitSurvivesASaveOfTheLivePage_data();
    void splitSurvivesASaveOfTheLivePage();
    void storedWindowCountOutOfRange_data();
    void storedWindowCountOutOfRange();
    void tvWallViewModifiedOnItsVirtualScreen();
    void tvWallViewTurnedPlain();
    void virtualScreenSelectorShowsOneScreen();
    void newViewsAfterTheLastId_data();
    void newViewsAfterTheLastId();

private:
    PlanViewSetWidget *editor() const { return m_page->planViewEditor(); }
    RealTimeMonitor *grid() const { return editor()->left()->grid(); }
    PlanViewTable *table() const { return editor()->left()->tableWidget()->table(); }
    DeviceTree *orgTree() const { return editor()->right()->tree()->findChild<DeviceTree *>(); }
    QLineEdit *nameEdit() const { return editor()->left()->bar()->nameEdit(); }
    void makePage();
    void openNewView();
    void openStoredView(int planviewId);
    void dragToWindow(const QString &item, int window);
    void doubleClickInto(const QString &item, int window);
    void typeInterval(int window, int seconds);
    void applyNineWindowSplit();
    // The view of the issue: 9 windows of a custom split, a channel in window
    // 1, a group in window 2, channels in windows 5 and 9; 5 s and 99 s.
    void buildNineWindowView();
    void restartStores();
    PlanViewIcon *card(int planviewId) const;
    // Plan view 5 of TV wall 4 (virtual screens 401 and 402): 4 windows on
    // screen 401 with gate-1 in window 1, 1 window on 402 with yard-1.
    void storeTvWallView();

    PlanFixture m_fixture;
    std::unique_ptr<PlanConfigWidget> m_page;
};

void tst_PlanViewEditor::init()
{
    m_fixture.start();
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff));
    PlanViewDatabase store;
    store.openDatabase();
    store.createTables();
    store.close();
    makePage();
}

void tst_PlanViewEditor::cleanup()
{
    setLastNewId(0);
    m_page.reset();
    PlanFixture::settle();
    SqlSplitDatabase::release();
    TvWallManage::release();
    m_fixture.stop();
    SqlLogDatabase::release();
}

void tst_PlanViewEditor::makePage()
{
    m_page = std::make_unique<PlanConfigWidget>();
    m_page->resize(1280, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// The add card, pressed as the operator does.
void tst_PlanViewEditor::openNewView()
{
    QTest::mouseClick(m_page->cardPage()->addCard(), Qt::LeftButton, {}, QPoint(90, 90));
    QCOMPARE(m_page->stack()->currentWidget(), static_cast<QWidget *>(editor()));
    QVERIFY(!editor()->isIdle());
    QVERIFY(QTest::qWaitForWindowExposed(grid()));
}

void tst_PlanViewEditor::openStoredView(int planviewId)
{
    PlanViewIcon *c = card(planviewId);
    QVERIFY(c);
    QTest::mouseClick(c->modifyButton(), Qt::LeftButton);
    QCOMPARE(m_page->stack()->currentWidget(), static_cast<QWidget *>(editor()));
    QVERIFY(QTest::qWaitForWindowExposed(grid()));
}

// A real drag: the tree runs QDrag::exec, and while its loop runs the
// pointer moves over the window (the X server reports the moves to the drag)
// and is released there once the window has seen the drag arrive.
void tst_PlanViewEditor::dragToWindow(const QString &item, int window)
{
    DeviceTree *tree = orgTree();
    const TreeProbe::Row source = TreeProbe::findItem(tree, item);
    QVERIFY2(source, qPrintable(item));
    SingleScreen *target = grid()->getSingleScreen(window);
    QVERIFY(target && target->isVisible());
    const QPoint start = TreeProbe::centreOf(tree, source);
    QCursor::setPos(tree->viewport()->mapToGlobal(start));
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, start);

    struct Arrival : QObject
    {
        QObject *watched = nullptr;
        bool arrived = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (o == watched && e->type() == QEvent::DragMove)
                arrived = true;

            return false;
        }
    } arrival;
    arrival.watched = target;
    qApp->installEventFilter(&arrival);
    bool released = false;
    QTimer pointer;
    int ticks = 0;
    connect(&pointer, &QTimer::timeout, target, [&] {
        const QPoint at = target->rect().center();
        const QPoint global = target->mapToGlobal(at);
        // Out of the window first: the drag skips moves that stay inside the
        // area where the last answer holds.
        if (ticks == 0)
            QCursor::setPos(QPoint(0, 0));
        else if (ticks == 2)
            QCursor::setPos(global);
        ++ticks;
        if (!arrival.arrived && ticks < 500)
            return;
        pointer.stop();
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        released = true;
    });
    pointer.start(10);
    TreeProbe::moveHeld(tree, start + QPoint(12, 0));
    QTRY_VERIFY(released);
    qApp->removeEventFilter(&arrival);
    // The drag's last messages to itself go through the X server: a round
    // trip brings them in before the next drag starts.
    for (int i = 0; i < 3; ++i) {
        QCursor::pos();
        QCoreApplication::processEvents();
    }
    QVERIFY2(arrival.arrived, qPrintable(item));
}

void tst_PlanViewEditor::doubleClickInto(const QString &item, int window)
{
    QTest::mouseClick(grid()->getSingleScreen(window), Qt::LeftButton);
    QCOMPARE(grid()->getSelectedWnd(), window);
    DeviceTree *tree = orgTree();
    const TreeProbe::Row source = TreeProbe::findItem(tree, item);
    QVERIFY2(source, qPrintable(item));
    const QPoint at = TreeProbe::centreOf(tree, source);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Typed into the window's spin box, as the keyboard does.
void tst_PlanViewEditor::typeInterval(int window, int seconds)
{
    QSpinBox *spin = table()->spinBox(window)->spinBox();
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(seconds));
    QTest::keyClick(spin, Qt::Key_Enter);
    QCOMPARE(spin->value(), seconds);
}

void tst_PlanViewEditor::applyNineWindowSplit()
{
    grid()->ctrlBar()->customSplitButton()->click();
    CustomSplitWidget *splitter = grid()->customSplitDialog();
    QVERIFY(splitter);
    splitter->openAt(kSlot16);
    QApplication::processEvents();
    QWidget *area = splitter->drawArea();
    const double cw = area->width() / 4.0;
    const double ch = area->height() / 4.0;
    // Six cells top left, then the three under them: 16 - 5 - 2 windows.
    dragOn(area, QPointF(0.5 * cw, 0.5 * ch), QPointF(2.5 * cw, 1.5 * ch));
    splitter->joinButton()->click();
    dragOn(area, QPointF(0.5 * cw, 2.5 * ch), QPointF(2.5 * cw, 2.5 * ch));
    splitter->joinButton()->click();
    QCOMPARE(splitter->layoutAt(kSlot16).count, 9);
    splitter->applyButton()->click();
    QCOMPARE(grid()->getScreenNum(), 9);
    QCOMPARE(table()->rowCount(), 9);
    splitter->close();
}

void tst_PlanViewEditor::buildNineWindowView()
{
    openNewView();
    applyNineWindowSplit();
    dragToWindow(QStringLiteral("gate-1"), 1);
    dragToWindow(QStringLiteral("Site"), 2);
    dragToWindow(QStringLiteral("gate-3"), 5);
    doubleClickInto(QStringLiteral("yard-2"), 9);
    typeInterval(1, 5);
    typeInterval(2, 99);
    QCOMPARE(text(gridWindows(grid())), QStringLiteral("1: 1/1; 2: 1/1 1/2 1/3 2/1 2/2; 5: 1/3; 9: 2/2"));
    QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("gate-1"));
    QCOMPARE(table()->item(8, 1)->text(), QStringLiteral("yard-2"));
}

// What the program does at start: fresh stores, the cache read from the file.
void tst_PlanViewEditor::restartStores()
{
    m_page.reset();
    PlanFixture::settle();
    SqlSplitDatabase::release();
    TvWallManage::release();
    CCommon *common = CCommon::instance();
    QList<PlanViewDBInfo *> cached;
    common->GetPlanViews(cached);
    for (const PlanViewDBInfo *v : qAsConst(cached))
        common->RemovePlanView(v->planviewId);
    qDeleteAll(cached);
    QVERIFY(!common->HasPlanView(1));
    QVERIFY(common->ReloadPlanViews());
    makePage();
}

PlanViewIcon *tst_PlanViewEditor::card(int planviewId) const
{
    for (PlanViewIcon *c : m_page->cardPage()->cards()) {
        if (c->planViewId() == planviewId)
            return c;
    }
    return nullptr;
}

void tst_PlanViewEditor::builtViewIsStoredAndOpensAgainAfterARestart()
{
    MessageBoxRecorder boxes;
    buildNineWindowView();
    QCOMPARE(nameEdit()->text(), QStringLiteral("View Plan_00001"));
    QTest::keyClicks(editor()->right()->memoEdit(), QStringLiteral("front gate"));
    QSignalSpy added(CCommon::instance(), &CCommon::addNewViewSuccessSignal);
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().toInt(), 1);
    QCOMPARE(m_page->stack()->currentWidget(), static_cast<QWidget *>(m_page->cardPage()));
    QVERIFY(editor()->isIdle());
    QVERIFY(!CCommon::instance()->IsPlanViewEditing());
    QVERIFY(card(1));
    QCOMPARE(card(1)->name(), QStringLiteral("View Plan_00001"));
    QCOMPARE(PlanQueries::planLogs(), QStringList{"admin|User admin add new planview config(View Plan_00001)!"});

    restartStores();
    PlanViewIcon *stored = card(1);
    QVERIFY(stored);
    QCOMPARE(stored->name(), QStringLiteral("View Plan_00001"));
    QCOMPARE(stored->miniature()->customSplitId(), 16);
    QCOMPARE(stored->miniature()->regions().size(), 9);
    PlanViewDBInfo view;
    CCommon::instance()->GetPlanView(1, &view);
    QCOMPARE(view.wndNum, 9);
    QCOMPARE(view.cuspid, 16);
    QCOMPARE(view.demo, QStringLiteral("front gate"));
    QList<int> times;
    const Windows expected{{1, {"1/1"}}, {2, {"1/1", "1/2", "1/3", "2/1", "2/2"}}, {5, {"1/3"}}, {9, {"2/2"}}};
    QCOMPARE(text(storedWindows(1, &times)), text(expected));
    QCOMPARE(times, (QList<int>{5, 99, 20, 20}));

    openStoredView(1);
    QVERIFY(CCommon::instance()->IsPlanViewEditing());
    QCOMPARE(nameEdit()->text(), QStringLiteral("View Plan_00001"));
    QCOMPARE(editor()->right()->memo(), QStringLiteral("front gate"));
    QCOMPARE(grid()->getScreenNum(), 9);
    QCOMPARE(grid()->customSplit().pid, 16);
    QCOMPARE(text(gridWindows(grid())), text(expected));
    QCOMPARE(table()->rowCount(), 9);
    QCOMPARE(table()->spinBox(1)->value(), 5);
    QCOMPARE(table()->spinBox(2)->value(), 99);
    QCOMPARE(table()->spinBox(5)->value(), 20);
    // Loaded bindings are listed last first.
    QCOMPARE(table()->item(1, 1)->text(), QStringLiteral("yard-2,yard-1,gate-3,gate-2,gate-1"));
}

void tst_PlanViewEditor::modifiedViewIsRewritten()
{
    MessageBoxRecorder boxes;
    buildNineWindowView();
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY(card(1));

    openStoredView(1);
    nameEdit()->setText(QStringLiteral("Gate view"));
    dragToWindow(QStringLiteral("yard-1"), 9);
    typeInterval(9, 30);
    QSignalSpy modified(CCommon::instance(), &CCommon::modifyPlanviewSuccessSignal);
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    QCOMPARE(modified.count(), 1);
    QVERIFY(editor()->isIdle());
    QCOMPARE(card(1)->name(), QStringLiteral("Gate view"));
    QCOMPARE(CCommon::instance()->GetPlanViewName(1), QStringLiteral("Gate view"));
    QList<int> times;
    QCOMPARE(storedWindows(1, &times)[9], (QStringList{"2/2", "2/1"}));
    QCOMPARE(times, (QList<int>{5, 99, 20, 30}));
    QCOMPARE(rowCount(QStringLiteral("PlanViewTable")), 1);
    QVERIFY(PlanQueries::planLogs().contains("admin|User admin modify the planview config(Gate view)!"));

    // Keeping its own name is no clash; the name of another view is.
    openStoredView(1);
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY(boxes.texts.isEmpty());
    PlanViewDBInfo other;
    other.planviewId = 2;
    other.name = QStringLiteral("Other");
    other.wndNum = 4;
    CCommon::instance()->AddPlanView(other);
    openStoredView(1);
    nameEdit()->setText(QStringLiteral("Other"));
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{"The planview name already exists,\n please input again !"});
    QVERIFY(!editor()->isIdle());
}

void tst_PlanViewEditor::deletedViewLeavesNothingBehind()
{
    MessageBoxRecorder boxes(ZMessageBox::Yes);
    buildNineWindowView();
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY(card(1));
    TvWallManage *walls = TvWallManage::instance();
    TaskPlanDBInfo task;
    task.tvSN = 4;
    std::strcpy(task.screenID, "VS-1");
    task.week = 2;
    task.task[0].view = 1;
    std::strcpy(task.task[0].timestart, "08:00:00");
    task.task[1].view = 7;
    walls->saveTaskPlans(task, {task});

    QTest::mouseClick(card(1)->deleteButton(), Qt::LeftButton);
    PlanFixture::settle();
    QVERIFY(!card(1));
    QVERIFY(!CCommon::instance()->HasPlanView(1));
    QCOMPARE(rowCount(QStringLiteral("PlanViewTable")), 0);
    QCOMPARE(rowCount(QStringLiteral("ChannelBindTable")), 0);
    WndSplit filter;
    filter.page = SqlSplitDatabase::planViewPage(1);
    WndSplit *splits = nullptr;
    int count = 0;
    SqlSplitDatabase::instance()->selectSplits(filter, splits, count);
    SqlSplitDatabase::releaseSplits(splits, count);
    QCOMPARE(count, 0);
    TaskPlanDBInfo *tasks = nullptr;
    int taskCount = 0;
    TvWallManage::instance()->queryTaskPlan(TaskPlanDBInfo(), &tasks, &taskCount);
    QCOMPARE(taskCount, 1);
    QCOMPARE(tasks[0].task[0].view, 0);
    QCOMPARE(QByteArray(tasks[0].task[0].timestart), QByteArray());
    QCOMPARE(tasks[0].task[1].view, 7);
    TvWallManage::releaseArray(tasks, taskCount);
    QVERIFY(PlanQueries::planLogs().contains("admin|User admin delete the planview config(View Plan_00001)!"));
}

void tst_PlanViewEditor::refusedSaveKeepsTheInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bind");
    QTest::addColumn<bool>("storedTwin");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << "" << true << false << "Empty planview name"
                                << "The planview name is empty,\n please input again !";
    QTest::newRow("name taken") << "Stored" << true << false << "Repeat planview name"
                                << "The planview name already exists,\n please input again !";
    QTest::newRow("nothing bound") << "Fresh" << false << false << "Empty bind data"
                                   << "The planview does not bind any data !";
    QTest::newRow("same as a stored view") << "Fresh" << true << true << "Planview repeat"
                                           << "This planview is repeated !";
}

// Each refusal names its cause and leaves the editor open with its input;
// nothing reaches the store, the cache or the log.
void tst_PlanViewEditor::refusedSaveKeepsTheInput()
{
    QFETCH(QString, name);
    QFETCH(bool, bind);
    QFETCH(bool, storedTwin);
    QFETCH(QString, title);
    QFETCH(QString, message);
    {
        PlanViewDatabase store;
        store.openDatabase();
        PlanViewDBInfo view;
        view.planviewId = 1;
        view.name = QStringLiteral("Stored");
        view.wndNum = 4;
        view.switchValue = 0;
        store.addPlanView(view);
        ChannelBindDBInfo b;
        b.planViewId = 1;
        b.wndIndex = 1;
        b.deviceId = storedTwin ? 1 : 2;
        b.waynum = storedTwin ? 2 : 1;
        b.playTime = 20;
        store.addChannelBind(b);
        store.close();
        CCommon::instance()->AddPlanView(view);
    }
    openNewView();
    if (bind)
        doubleClickInto(QStringLiteral("gate-2"), 1);
    nameEdit()->setText(name);
    editor()->right()->memoEdit()->setPlainText(QStringLiteral("kept"));

    MessageBoxRecorder boxes;
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{message});
    QCOMPARE(boxes.titles, QStringList{title});
    QVERIFY(!editor()->isIdle());
    QCOMPARE(m_page->stack()->currentWidget(), static_cast<QWidget *>(editor()));
    QVERIFY(CCommon::instance()->IsPlanViewEditing());
    QCOMPARE(nameEdit()->text(), name);
    QCOMPARE(editor()->right()->memo(), QStringLiteral("kept"));
    QCOMPARE(gridWindows(grid()).value(1), bind ? QStringList{"1/2"} : QStringList());
    QCOMPARE(rowCount(QStringLiteral("PlanViewTable")), 1);
    QCOMPARE(rowCount(QStringLiteral("ChannelBindTable")), 1);
    QCOMPARE(CCommon::instance()->GetMaxPlanViewId(), 1);
    QVERIFY(PlanQueries::planLogs().isEmpty());
}

void tst_PlanViewEditor::refusedWriteChangesNothing_data()
{
    QTest::addColumn<bool>("modify");
    QTest::newRow("new view") << false;
    QTest::newRow("stored view") << true;
}

// A store that refuses the write: the error is shown, the store, the cache
// and the log stay as they were, and the editor keeps everything; once the
// store takes writes again the same Save goes through.
void tst_PlanViewEditor::refusedWriteChangesNothing()
{
    QFETCH(bool, modify);
    MessageBoxRecorder boxes;
    if (modify) {
        openNewView();
        doubleClickInto(QStringLiteral("gate-1"), 1);
        QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
        QVERIFY(card(1));
        openStoredView(1);
    } else {
        openNewView();
    }
    doubleClickInto(QStringLiteral("yard-1"), 3);
    typeInterval(3, 45);
    nameEdit()->setText(QStringLiteral("Yard"));
    const QStringList logsBefore = PlanQueries::planLogs();
    const Windows storedBefore = storedWindows(1);
    {
        const std::unique_ptr<StoreChange> readOnly = readOnlyStore();
        QVERIFY(readOnly->ok());
        QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    }
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("The plan view could not be saved.\n")),
             qPrintable(boxes.texts.first()));
    QVERIFY(!editor()->isIdle());
    QCOMPARE(nameEdit()->text(), QStringLiteral("Yard"));
    QCOMPARE(table()->spinBox(3)->value(), 45);
    QCOMPARE(gridWindows(grid()).value(3), QStringList{"2/1"});
    QCOMPARE(storedWindows(1), storedBefore);
    QCOMPARE(rowCount(QStringLiteral("PlanViewTable")), modify ? 1 : 0);
    QCOMPARE(CCommon::instance()->GetPlanViewName(1), modify ? QStringLiteral("View Plan_00001") : QString());
    QCOMPARE(PlanQueries::planLogs(), logsBefore);

    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(editor()->isIdle());
    QCOMPARE(CCommon::instance()->GetPlanViewName(1), QStringLiteral("Yard"));
    QCOMPARE(storedWindows(1).value(3), QStringList{"2/1"});
}

void tst_PlanViewEditor::editingFlagLastsAsLongAsTheEditor_data()
{
    QTest::addColumn<QString>("wayOut");
    QTest::addColumn<bool>("stored");
    QTest::newRow("save") << "save" << false;
    QTest::newRow("cancel") << "cancel" << false;
    QTest::newRow("window closed") << "close" << false;
    QTest::newRow("window detached") << "detach" << false;
    QTest::newRow("window returned") << "return" << false;
    QTest::newRow("stored view, cancel") << "cancel" << true;
    QTest::newRow("stored view, detached") << "detach" << true;
}

// The core's flag holds device changes off exactly while an editor is open:
// set by the add card and by modify, cleared by every way out, which also
// stops the preview and empties the core's editor state.
void tst_PlanViewEditor::editingFlagLastsAsLongAsTheEditor()
{
    QFETCH(QString, wayOut);
    QFETCH(bool, stored);
    MessageBoxRecorder boxes;
    CCommon *common = CCommon::instance();
    if (stored) {
        openNewView();
        doubleClickInto(QStringLiteral("gate-1"), 1);
        QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
        QVERIFY(!common->IsPlanViewEditing());
        openStoredView(1);
    } else {
        QVERIFY(!common->IsPlanViewEditing());
        openNewView();
    }
    QVERIFY(common->IsPlanViewEditing());
    doubleClickInto(QStringLiteral("gate-2"), 2);
    editor()->left()->bar()->previewBox()->click();
    QVERIFY(common->IsTourTimerActive());
    QVERIFY(common->GetEditPlanViewId() > 0);

    if (wayOut == "save")
        QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    else if (wayOut == "cancel")
        QTest::mouseClick(editor()->right()->cancelButton(), Qt::LeftButton);
    else if (wayOut == "close") {
        // As the main window closes the page.
        m_page->resetPlanViewEditor();
        m_page->cancelPlanViewSlot();
    } else if (wayOut == "detach")
        m_page->setWindowMode();
    else
        m_page->setEmbeddedMode();

    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    QVERIFY(!common->IsPlanViewEditing());
    QVERIFY(editor()->isIdle());
    QVERIFY(!common->IsTourTimerActive());
    QCOMPARE(common->GetEditPlanViewId(), -1);
    QMap<int, QList<ChannelBindDBInfo>> left;
    common->GetEditChannelBinds(left);
    for (const QList<ChannelBindDBInfo> &window : qAsConst(left))
        QVERIFY(window.isEmpty());
    QCOMPARE(m_page->stack()->currentWidget(), static_cast<QWidget *>(m_page->cardPage()));
    // The "View Plan" tab shows the cards, not an editor left behind.
    m_page->ctrlBar()->planViewButton()->click();
    QCOMPARE(m_page->stack()->currentWidget(), static_cast<QWidget *>(m_page->cardPage()));
}

void tst_PlanViewEditor::cancelLeavesAnEmptyEditor()
{
    openNewView();
    applyNineWindowSplit();
    doubleClickInto(QStringLiteral("gate-1"), 4);
    typeInterval(4, 60);
    editor()->right()->memoEdit()->setPlainText(QStringLiteral("memo"));
    editor()->left()->bar()->previewBox()->click();
    QSignalSpy cancelled(editor(), &PlanViewSetWidget::cancel);
    QTest::mouseClick(editor()->right()->cancelButton(), Qt::LeftButton);
    QCOMPARE(cancelled.count(), 1);

    QCOMPARE(grid()->getScreenNum(), 4);
    QCOMPARE(editor()->left()->customSplitId(), 0);
    QCOMPARE(grid()->getSelectedWnd(), 1);
    QCOMPARE(table()->rowCount(), 4);
    QCOMPARE(table()->currentWindow(), 1);
    for (int w = 1; w <= 4; ++w) {
        QCOMPARE(table()->spinBox(w)->value(), 20);
        QVERIFY(table()->item(w - 1, 1)->text().isEmpty());
    }
    QVERIFY(gridWindows(grid()).isEmpty());
    QVERIFY(nameEdit()->text().isEmpty());
    QVERIFY(editor()->right()->memo().isEmpty());
    QVERIFY(!editor()->left()->bar()->previewBox()->isChecked());
    QCOMPARE(rowCount(QStringLiteral("PlanViewTable")), 0);

    // A custom split of four windows is gone too, though the grid keeps four
    // windows: the next new view would be stored with it.
    openNewView();
    grid()->ctrlBar()->customSplitButton()->click();
    CustomSplitWidget *splitter = grid()->customSplitDialog();
    QVERIFY(splitter);
    splitter->openAt(1);
    splitter->applyButton()->click();
    splitter->close();
    QCOMPARE(grid()->getScreenNum(), 4);
    QCOMPARE(editor()->left()->customSplitId(), 4);
    QTest::mouseClick(editor()->right()->cancelButton(), Qt::LeftButton);
    QCOMPARE(editor()->left()->customSplitId(), 0);

    // The next view starts clean: window 5 keeps 20 s when the grid grows.
    openNewView();
    grid()->resetSplitWnd(9);
    QCOMPARE(table()->rowCount(), 9);
    QCOMPARE(table()->spinBox(5)->value(), 20);
    QCOMPARE(editor()->left()->customSplitId(), 0);
}

// A stored view whose custom split the split store no longer holds opens
// with its window count, so that no window's bindings fall off the grid.
void tst_PlanViewEditor::viewWhoseSplitWasLostKeepsItsWindows()
{
    PlanViewDBInfo view;
    view.planviewId = 3;
    view.name = QStringLiteral("Lost split");
    view.wndNum = 9;
    view.switchValue = 0;
    view.cuspid = 16;
    ChannelBindDBInfo far;
    far.planViewId = 3;
    far.wndIndex = 8;
    far.deviceId = 2;
    far.waynum = 1;
    far.playTime = 20;
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.addPlanView(view);
        store.addChannelBind(far);
        store.close();
    }
    CCommon::instance()->AddPlanView(view);
    m_page->cardPage()->init();
    openStoredView(3);
    QCOMPARE(grid()->getScreenNum(), 9);
    QCOMPARE(table()->rowCount(), 9);
    QCOMPARE(text(gridWindows(grid())), QStringLiteral("8: 2/1"));
}

// The view went (another window deleted it) while it was being modified:
// Save says so and writes no bindings for a view that is not there.
void tst_PlanViewEditor::viewDeletedMeanwhileIsNotWritten()
{
    MessageBoxRecorder boxes;
    openNewView();
    doubleClickInto(QStringLiteral("gate-1"), 1);
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY(card(1));
    openStoredView(1);
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.deleteChannelBindsByPlanView(1);
        store.deletePlanView(1);
        store.close();
    }
    CCommon::instance()->RemovePlanView(1);
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{"The plan view no longer exists."});
    QVERIFY(!editor()->isIdle());
    QCOMPARE(rowCount(QStringLiteral("PlanViewTable")), 0);
    QCOMPARE(rowCount(QStringLiteral("ChannelBindTable")), 0);
}

// Without the plan-configuration right the controls that write are off, and
// a write reached anyway is refused at the write.
void tst_PlanViewEditor::withoutTheRightNothingIsWritten()
{
    {
        MessageBoxRecorder boxes;
        openNewView();
        doubleClickInto(QStringLiteral("gate-1"), 1);
        QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
        QVERIFY(card(1));
    }
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("viewer"), 2, 0x1));
    m_page->ctrlBar()->tvwallTaskButton()->click();
    m_page->ctrlBar()->planViewButton()->click();
    PlanViewIcon *c = card(1);
    QVERIFY(!c->deleteButton()->isEnabled());
    QVERIFY(!c->modifyButton()->isEnabled());
    QVERIFY(!c->enableBox()->isEnabled());
    QVERIFY(!m_page->cardPage()->addCard()->isEnabled());

    MessageBoxRecorder boxes(ZMessageBox::Yes);
    QSignalSpy switched(CCommon::instance(), &CCommon::planviewCheckStateSignal);
    c->enableBox()->setChecked(false);
    QVERIFY(c->enableBox()->isChecked());
    QCOMPARE(switched.count(), 0);
    m_page->cardPage()->delPlanViewSlot(1);
    QVERIFY(card(1));
    QCOMPARE(rowCount(QStringLiteral("PlanViewTable")), 1);

    emit c->modifyPlanView(1);
    QVERIFY(!editor()->right()->saveButton()->isEnabled());
    nameEdit()->setText(QStringLiteral("Renamed"));
    editor()->saveModifyPlanviewSlot(1);
    QCOMPARE(boxes.texts, QVector<QString>(3, QStringLiteral("Has no enough right!")).toList());
    QCOMPARE(CCommon::instance()->GetPlanViewName(1), QStringLiteral("View Plan_00001"));
    QCOMPARE(PlanQueries::planLogs().size(), 1);
}

// Another page (the TV-wall page's "save view") stores a view under the id
// the editor proposed while it was open: the new view takes the next id, and
// its custom split goes with it, so it reopens with its joined windows; the
// page of the proposed id keeps no split rows.
void tst_PlanViewEditor::splitFollowsTheIdTheViewIsStoredUnder()
{
    MessageBoxRecorder boxes;
    openNewView();
    QCOMPARE(grid()->monitorId(), SqlSplitDatabase::draftPage());
    applyNineWindowSplit();
    doubleClickInto(QStringLiteral("gate-1"), 9);
    PlanViewDBInfo other;
    other.planviewId = 1;
    other.name = QStringLiteral("Hall_1");
    other.wndNum = 4;
    other.tvSN = 4;
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.addPlanView(other);
        store.close();
    }
    CCommon::instance()->AddPlanView(other);
    nameEdit()->setText(QStringLiteral("Joined"));
    QSignalSpy added(CCommon::instance(), &CCommon::addNewViewSuccessSignal);
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().toInt(), 2);
    PlanViewDBInfo stored;
    CCommon::instance()->GetPlanView(2, &stored);
    QCOMPARE(stored.cuspid, 16);
    QVERIFY(card(2));
    QCOMPARE(card(2)->miniature()->regions().size(), 9);
    QCOMPARE(splitRows(SqlSplitDatabase::planViewPage(1)), 0);

    restartStores();
    QCOMPARE(card(2)->miniature()->regions().size(), 9);
    openStoredView(2);
    QCOMPARE(grid()->customSplit().pid, 16);
    QCOMPARE(grid()->getScreenNum(), 9);
    QCOMPARE(text(gridWindows(grid())), QStringLiteral("9: 1/1"));
}

// The store refuses the bindings after the view's row was written: the view
// is not stored, and its split goes back to the editor's draft page, so that
// no split rows are left under the id of a view that was never stored. The
// same Save goes through once the store takes it, with the split.
void tst_PlanViewEditor::refusedBindingsLeaveTheSplitOnTheDraft()
{
    MessageBoxRecorder boxes;
    openNewView();
    applyNineWindowSplit();
    doubleClickInto(QStringLiteral("gate-1"), 9);
    nameEdit()->setText(QStringLiteral("Joined"));
    const int draft = SqlSplitDatabase::draftPage();
    const int viewPage = SqlSplitDatabase::planViewPage(1);
    const int draftRows = splitRows(draft);
    QVERIFY(draftRows > 0);
    QCOMPARE(splitRows(viewPage), 0);
    {
        const std::unique_ptr<StoreChange> refused = refusedBindings();
        QVERIFY(refused->ok());
        QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    }
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("The plan view could not be saved.\n")),
             qPrintable(boxes.texts.first()));
    QVERIFY(!editor()->isIdle());
    QCOMPARE(rowCount(QStringLiteral("PlanViewTable")), 0);
    QVERIFY(!CCommon::instance()->HasPlanView(1));
    QCOMPARE(splitRows(viewPage), 0);
    QCOMPARE(splitRows(draft), draftRows);
    QCOMPARE(grid()->monitorId(), draft);
    QCOMPARE(grid()->customSplit().pid, 16);

    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(editor()->isIdle());
    QCOMPARE(splitRows(viewPage), draftRows);
    QCOMPARE(splitRows(draft), 0);
    restartStores();
    QCOMPARE(card(1)->miniature()->regions().size(), 9);
    openStoredView(1);
    QCOMPARE(grid()->customSplit().pid, 16);
    QCOMPARE(text(gridWindows(grid())), QStringLiteral("9: 1/1"));
}

void tst_PlanViewEditor::splitSurvivesASaveOfTheLivePage_data()
{
    QTest::addColumn<bool>("liveFirst");
    QTest::newRow("the live page saves while the editor is open") << true;
    QTest::newRow("the editor saves first") << false;
}

// "Save Viewer" of a live page with a custom split of its own (16 plain
// windows under the same slot) replaces the split rows of the id it stores
// under. While the editor proposed that id too, its joined split was lost and
// its view got the live page's. Each view keeps its own, in either order.
void tst_PlanViewEditor::splitSurvivesASaveOfTheLivePage()
{
    QFETCH(bool, liveFirst);
    MessageBoxRecorder boxes;
    openNewView();
    applyNineWindowSplit();
    doubleClickInto(QStringLiteral("gate-1"), 9);
    nameEdit()->setText(QStringLiteral("Joined"));

    RealTimeMonitor live;
    live.setMonitorId(1);
    live.onSlotApplyCustomWndSplitFunc(gridSplit(1, 16, 4, 4));
    QCOMPARE(live.getScreenNum(), 16);
    int liveId = 0;
    if (liveFirst)
        liveId = live.getRealTimeScreen()->addNewPlanView(QStringLiteral("Live"));
    QSignalSpy added(CCommon::instance(), &CCommon::addNewViewSuccessSignal);
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    QCOMPARE(added.count(), 1);
    const int joinedId = added.first().first().toInt();
    if (!liveFirst)
        liveId = live.getRealTimeScreen()->addNewPlanView(QStringLiteral("Live"));
    QCOMPARE(QSet<int>({liveId, joinedId}), QSet<int>({1, 2}));

    restartStores();
    QCOMPARE(card(joinedId)->miniature()->regions().size(), 9);
    QCOMPARE(card(liveId)->miniature()->regions().size(), 16);
    openStoredView(joinedId);
    QCOMPARE(grid()->customSplit().pid, 16);
    QCOMPARE(grid()->getScreenNum(), 9);
    QCOMPARE(text(gridWindows(grid())), QStringLiteral("9: 1/1"));
    QTest::mouseClick(editor()->right()->cancelButton(), Qt::LeftButton);
    openStoredView(liveId);
    QCOMPARE(grid()->getScreenNum(), 16);
}

void tst_PlanViewEditor::storedWindowCountOutOfRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("boundWindow");
    QTest::addColumn<int>("opened");
    QTest::newRow("100 windows, window 9 bound") << 100 << 9 << 9;
    QTest::newRow("no windows, window 2 bound") << 0 << 2 << 4;
    QTest::newRow("negative count, window 13 bound") << -3 << 13 << 16;
}

// A count of windows outside 1 to 64 in the store (damaged, or written by
// another program) opens as many windows as the bindings reach, at least 4:
// grid and table agree, and saving it unchanged keeps every binding.
void tst_PlanViewEditor::storedWindowCountOutOfRange()
{
    QFETCH(int, stored);
    QFETCH(int, boundWindow);
    QFETCH(int, opened);
    PlanViewDBInfo view;
    view.planviewId = 3;
    view.name = QStringLiteral("Odd");
    view.wndNum = stored;
    view.switchValue = 0;
    ChannelBindDBInfo far;
    far.planViewId = 3;
    far.wndIndex = boundWindow;
    far.deviceId = 2;
    far.waynum = 1;
    far.playTime = 30;
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.addPlanView(view);
        store.addChannelBind(far);
        store.close();
    }
    CCommon::instance()->AddPlanView(view);
    m_page->cardPage()->init();
    openStoredView(3);
    QCOMPARE(grid()->getScreenNum(), opened);
    QCOMPARE(table()->rowCount(), opened);
    QCOMPARE(text(gridWindows(grid())), QStringLiteral("%1: 2/1").arg(boundWindow));

    MessageBoxRecorder boxes;
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    QList<int> times;
    QCOMPARE(text(storedWindows(3, &times)), QStringLiteral("%1: 2/1").arg(boundWindow));
    QCOMPARE(times, QList<int>{30});
    PlanViewDBInfo saved;
    CCommon::instance()->GetPlanView(3, &saved);
    QCOMPARE(saved.wndNum, opened);
}

void tst_PlanViewEditor::storeTvWallView()
{
    WallSeed::masterWall(4, QStringLiteral("Hall"), 1, 2, 30);
    PlanViewDBInfo view;
    view.planviewId = 5;
    view.name = QStringLiteral("Wall view");
    view.wndNum = 4;
    view.switchValue = 0;
    view.tvSN = 4;
    PlanViewDatabase store;
    store.openDatabase();
    store.addPlanView(view);
    for (const auto &s : {std::make_pair(401, 4), std::make_pair(402, 1)}) {
        PlanViewScreenDBInfo row;
        row.planViewId = 5;
        row.tvSN = 4;
        row.vscreenId = s.first;
        row.wndNum = s.second;
        row.row = s.second == 4 ? 2 : 1;
        row.col = row.row;
        store.addPlanViewTvScreen(row);
    }
    for (const auto &b : {std::make_pair(1, 401), std::make_pair(1, 402)}) {
        ChannelBindDBInfo bind;
        bind.planViewId = 5;
        bind.wndIndex = b.first;
        bind.deviceId = b.second == 401 ? 1 : 2;
        bind.waynum = 1;
        bind.playTime = 25;
        bind.tvSN = 4;
        bind.screenId = b.second;
        store.addChannelBind(bind);
    }
    store.close();
    CCommon::instance()->AddPlanView(view);
    m_page->cardPage()->init();
}

// Saving a TV-wall view with a virtual screen chosen ties every binding to
// that screen and the view's wall, and gives every screen row of the view the
// saved window count.
void tst_PlanViewEditor::tvWallViewModifiedOnItsVirtualScreen()
{
    storeTvWallView();
    openStoredView(5);
    QComboBox *selector = editor()->left()->bar()->screenSelector();
    QCOMPARE(selector->count(), 3);
    QCOMPARE(selector->currentData().toInt(), 401);
    doubleClickInto(QStringLiteral("gate-2"), 3);
    MessageBoxRecorder boxes;
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    PlanViewDatabase store;
    store.openDatabase();
    QList<ChannelBindDBInfo> rows;
    store.getChannelBinds(5, rows);
    QStringList binds;
    for (const ChannelBindDBInfo &b : qAsConst(rows))
        binds << QStringLiteral("%1:%2/%3 tv%4 vs%5").arg(b.wndIndex).arg(b.deviceId).arg(b.waynum).arg(b.tvSN).arg(b.screenId);
    QCOMPARE(binds, (QStringList{"1:1/1 tv4 vs401", "1:2/1 tv4 vs401", "3:1/2 tv4 vs401"}));
    PlanViewScreenDBInfo first, second;
    store.getPlanViewTvScreen(first, 5, 4, 401);
    store.getPlanViewTvScreen(second, 5, 4, 402);
    PlanViewDBInfo view;
    store.getPlanView(view, 5);
    store.close();
    QCOMPARE(view.tvSN, 4);
    for (const PlanViewScreenDBInfo &row : {first, second}) {
        QCOMPARE(row.planViewId, 5);
        QCOMPARE(row.wndNum, 4);
        QCOMPARE(row.row, 2);
        QCOMPARE(row.col, 2);
    }
}

// "Select" chosen for a TV-wall view makes it a plain view: no wall in its
// row nor in its bindings, and no screen rows left.
void tst_PlanViewEditor::tvWallViewTurnedPlain()
{
    storeTvWallView();
    openStoredView(5);
    QComboBox *selector = editor()->left()->bar()->screenSelector();
    selector->setCurrentIndex(0);
    QCOMPARE(editor()->left()->currentVScreenId(), 0);
    MessageBoxRecorder boxes;
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    PlanViewDatabase store;
    store.openDatabase();
    PlanViewDBInfo view;
    store.getPlanView(view, 5);
    QList<ChannelBindDBInfo> rows;
    store.getChannelBinds(5, rows);
    PlanViewScreenDBInfo filter;
    filter.planViewId = 5;
    PlanViewScreenDBInfo *screens = nullptr;
    int count = 0;
    store.getPlanViewTvScreen(filter, screens, count);
    delete[] screens;
    store.close();
    QCOMPARE(view.tvSN, 0);
    QCOMPARE(rows.size(), 2);
    for (const ChannelBindDBInfo &b : qAsConst(rows)) {
        QCOMPARE(b.tvSN, 0);
        QCOMPARE(b.screenId, 0);
    }
    QCOMPARE(count, 0);
    QCOMPARE(CCommon::instance()->GetPlanViewName(5), QStringLiteral("Wall view"));
}

// The selector lists the wall's virtual screens, named as the pages name
// them (not "virtualscreen_<n>" as stored); choosing one while the view is
// open shows that screen's window count and only its bindings.
void tst_PlanViewEditor::virtualScreenSelectorShowsOneScreen()
{
    storeTvWallView();
    openStoredView(5);
    QComboBox *selector = editor()->left()->bar()->screenSelector();
    QStringList entries;
    for (int i = 0; i < selector->count(); ++i)
        entries << QStringLiteral("%1=%2").arg(selector->itemText(i)).arg(selector->itemData(i).toInt());
    QCOMPARE(entries, (QStringList{"Select=0", "Screen 1=401", "Screen 2=402"}));
    // Opening filters nothing: both screens' bindings are in window 1.
    QCOMPARE(text(gridWindows(grid())), QStringLiteral("1: 1/1 2/1"));
    selector->setCurrentIndex(2);
    QCOMPARE(grid()->getScreenNum(), 1);
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(text(gridWindows(grid())), QStringLiteral("1: 2/1"));
    QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("yard-1"));
    selector->setCurrentIndex(0);
    QCOMPARE(grid()->getScreenNum(), 1);
    QCOMPARE(text(gridWindows(grid())), QStringLiteral("1: 2/1"));
}

void tst_PlanViewEditor::newViewsAfterTheLastId_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("id");
    const int lastView = SqlSplitDatabase::kLastPlanViewId;
    QTest::newRow("the last plan-view id stored") << QList<int>{1, lastView} << 0 << 2;
    QTest::newRow("the one before it stored") << QList<int>{1, lastView - 1} << 0 << lastView;
    QTest::newRow("no free id") << QList<int>{1} << 1 << 0;
}

// Imported plan views of 4 windows at the end of the ids: the new view's
// check for a twin once counted through every id up to the largest (for
// ever), and its number was the largest plus one, past what the page of its
// splits can number. Now it takes the next number while there is one, then
// the lowest free one, and with none free the save is refused and said so.
void tst_PlanViewEditor::newViewsAfterTheLastId()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, last);
    QFETCH(int, id);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(PlanViewDatabase::fileName());
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Rows of ids far from the views' numbers: only the numbers run out.
        for (int i = 0; i < stored.size(); ++i) {
            QVERIFY(q.exec(QStringLiteral("insert into PlanViewTable (id, planviewId, name, wndNum, switch) "
                                          "values (%1, %2, 'Stored %2', 4, 0)")
                               .arg(100 + i)
                               .arg(stored.at(i))));
            QVERIFY(q.exec(QStringLiteral("insert into ChannelBindTable (id, wndIndex, deviceId, waynum, planViewId, "
                                          "playTime) values (%1, 1, 2, 1, %2, 20)")
                               .arg(100 + i)
                               .arg(stored.at(i))));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    QVERIFY(CCommon::instance()->ReloadPlanViews());
    QVERIFY(CCommon::instance()->ReloadChannelBinds());
    setLastNewId(last);
    openNewView();
    doubleClickInto(QStringLiteral("gate-2"), 1);
    nameEdit()->setText(QStringLiteral("Fresh"));

    MessageBoxRecorder boxes;
    QTest::mouseClick(editor()->right()->saveButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, id ? QStringList() : QStringList{"The plan view could not be saved.\nNo free id is left for a new row."});
    QCOMPARE(editor()->isIdle(), id != 0);
    QCOMPARE(rowCount(QStringLiteral("PlanViewTable")), int(stored.size()) + (id ? 1 : 0));
    QCOMPARE(rowCount(QStringLiteral("ChannelBindTable")), int(stored.size()) + (id ? 1 : 0));
    PlanViewDBInfo fresh;
    QCOMPARE(CCommon::instance()->FindPlanViewByName(QStringLiteral("Fresh"), &fresh), id != 0);
    QCOMPARE(fresh.planviewId, id ? id : -1);
    if (id)
        QCOMPARE(text(storedWindows(id)), QStringLiteral("1: 1/2"));
}

int main(int argc, char **argv)
{
    // A real drag runs the window system's drag loop: the X server's when
    // there is one (Xvfb in the test runs); the offscreen platform has none.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    tst_PlanViewEditor test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planvieweditor.moc"
