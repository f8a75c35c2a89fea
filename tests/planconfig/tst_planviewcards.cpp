/*
 * Checks the page that shows one card per plan view, from building the cards to deleting a plan
 * view with all that belongs to it. The cards come from CCommon's cache, while the custom splits,
 * bindings, screens and logs are read from the stores, so a test fills just the side it needs. A
 * large page builds its cards in batches on the event loop, and tests wait on isBuilding() before
 * they count or measure. Later tests check how the page shows only the cards near the visible
 * part. init() and cleanup() give each test its own folder and fresh shared instances.
 */
#include "../support/TempWorkDir.h"
#include "../widgets/MessageBoxRecorder.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "FlowLayout.h"
#include "FlowLayoutWidget.h"
#include "GridSplit.h"
#include "LogDBInfo.h"
#include "MessageCenter.h"
#include "PlanViewCardWidget.h"
#include "PlanViewDatabase.h"
#include "PlanViewIcon.h"
#include "PlanViewIconWidget.h"
#include "PlanViewScreenDBInfo.h"
#include "RequesterTags.h"
#include "SqlLogDatabase.h"
#include "SqlSplitDatabase.h"
#include "StoreText.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// Makes the record in memory only. A switchValue of 0 shows as an enabled card and 1 as a disabled
// one; a cuspid other than 0 picks a custom split by its pid in place of the plain window count.
PlanViewDBInfo view(int planviewId, const QString &name, int wndNum, int switchValue = 0, int cuspid = 0)
{
    PlanViewDBInfo v;
    v.planviewId = planviewId;
    v.name = name;
    v.wndNum = wndNum;
    v.switchValue = switchValue;
    v.cuspid = cuspid;
    return v;
}

// Stores the view with a binding and a TV-wall screen row, and caches it.
void storeView(PlanViewDatabase &db, const PlanViewDBInfo &v)
{
    // The database must already be open. The binding and the screen row, tvSN 3 with vscreenId 1,
    // are there so that a delete has rows to remove in each table; the deletion test asks for them
    // by these same values.
    db.addPlanView(v);
    ChannelBindDBInfo bind;
    bind.planViewId = v.planviewId;
    bind.wndIndex = 1;
    bind.deviceId = 1;
    bind.waynum = 1;
    bind.playTime = 20;
    db.addChannelBind(bind);
    PlanViewScreenDBInfo screen;
    screen.planViewId = v.planviewId;
    screen.tvSN = 3;
    screen.vscreenId = 1;
    screen.wndNum = 4;
    db.addPlanViewTvScreen(screen);
    CCommon::instance()->AddPlanView(v);
}

void storeViews(std::initializer_list<PlanViewDBInfo> views)
{
    // The cards need only the cache, but tests that delete need the rows too, so this helper fills
    // both. The views enter the cache in the order given, which is the order of the cards.
    PlanViewDatabase db;
    db.openDatabase();
    for (const PlanViewDBInfo &v : views)
        storeView(db, v);
}

bool showPage(PlanViewCardWidget &page)
{
    // The window has to be exposed before visibility, geometry or mouse clicks mean anything to
    // the tests.
    page.show();
    return QTest::qWaitForWindowExposed(&page);
}

// Shown at 1024 x 500 with every card built.
bool showBuiltPage(PlanViewCardWidget &page)
{
    page.resize(1024, 500);
    // Waits up to a minute, with the event loop running, for the last batch. The caller has to
    // check the result, because a page still building has fewer cards than the test expects.
    if (!showPage(page) || !QTest::qWaitFor([&page] { return !page.isBuilding(); }, 60000))
        return false;
    // One more turn lets layout work posted by the last batch take place before positions are
    // read.
    QCoreApplication::processEvents();
    return true;
}

WndSplit customSplit(int planviewId, int pid)
{
    // A grid of 2 x 2 whose four places are merged into a single cell, so a card drawing this
    // split shows one region. The cell repeats the split's page and pid, which tie it to its
    // split.
    WndSplit split;
    split.page = SqlSplitDatabase::planViewPage(planviewId);
    split.pid = pid;
    split.row = 2;
    split.col = 2;
    split.count = 1;
    WndSplitDetail cell;
    cell.page = split.page;
    cell.pid = pid;
    cell.combine = 1;
    cell.x2 = 2;
    cell.y2 = 2;
    split.cells << cell;
    return split;
}

int splitCount(int planviewId)
{
    // Adds the split rows and the cell rows stored for a plan view, with just the page set in both
    // filters. One customSplit() gives 1 + 1 = 2, and 0 means that neither table has kept
    // anything. Both arrays are allocated by the queries and released here.
    WndSplit filter;
    filter.page = SqlSplitDatabase::planViewPage(planviewId);
    WndSplit *out = nullptr;
    int count = 0;
    SqlSplitDatabase::instance()->selectSplits(filter, out, count);
    SqlSplitDatabase::releaseSplits(out, count);
    WndSplitDetail cells;
    cells.page = filter.page;
    WndSplitDetail *details = nullptr;
    int detailCount = 0;
    SqlSplitDatabase::instance()->selectSplitDetails(cells, details, detailCount);
    SqlSplitDatabase::releaseSplitDetails(details, detailCount);
    return count + detailCount;
}

QStringList cardNames(PlanViewCardWidget &page)
{
    // Reads the cards built so far, so a page that is still building gives a shorter list.
    QStringList names;
    for (PlanViewIcon *card : page.cards())
        names << card->name();
    return names;
}

// The widgets of the flow in display order.
QList<QWidget *> flowOrder(PlanViewCardWidget &page)
{
    // Includes the add card, which is why the counts from here are one higher than the number of
    // cards.
    QList<QWidget *> out;
    FlowLayout *layout = page.flowWidget()->flowLayout();
    for (int i = 0; i < layout->count(); ++i)
        out << layout->itemAt(i)->widget();
    return out;
}

// Empty while the page shows exactly the cards that lie within a screen of
// its visible part; otherwise the first card that is not so.
QString nearViewMismatch(PlanViewCardWidget &page)
{
    QScrollArea *scroll = page.scrollArea();
    QScrollBar *bar = scroll->verticalScrollBar();
    const int height = scroll->viewport()->height();
    // The band is the visible part plus one viewport height above and below. With a viewport of
    // 500 and the bar at 1000 it covers y 500 to 1499; with the bar at 0 it starts at -500, which
    // does no harm.
    const QRect band(0, bar->value() - height, page.flowWidget()->width(), 3 * height);
    const QList<PlanViewIcon *> cards = page.cards();
    for (int i = 0; i < cards.size(); ++i) {
        const bool near = cards.at(i)->geometry().intersects(band);
        // Works in both directions: a near card that is hidden is a mismatch, and so is a far card
        // that is shown. The page must be on screen, since isVisible() is false for the children
        // of a hidden window.
        if (near != cards.at(i)->isVisible())
            return QStringLiteral("card %1 at y %2 is %3 with the view at %4 of %5, %6 high")
                .arg(i + 1)
                .arg(cards.at(i)->y())
                .arg(near ? QStringLiteral("hidden") : QStringLiteral("shown"))
                .arg(bar->value())
                .arg(bar->maximum())
                .arg(height);
    }
    return {};
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    // Watches the widget from outside, so the card class needs no hook for the test. Qt drops the
    // filter by itself when the counter is destroyed.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on. Returning true would swallow the paint and change
        // what is being measured.
        return false;
    }
};

} // namespace

class tst_PlanViewCards : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyPageShowsTheAddCardOnly();
    void cardsFollowTheCache();
    void rebuiltWhenTvWallsChange();
    void cardsAskForAddAndModify();
    void enabledBoxReportsItsState();
    void addAndRefreshCards();
    void answeringNoKeepsThePlanView();
    void deletingRemovesEverythingOfThePlanView();
    void refusedDeleteKeepsEverything();
    void namesShowAsPlainText();
    void cardButtonsShowTheirPictures();
    void manyViewsFollowAfterTheFirstScreen();
    void everyCardShowsItsOwnSplit();
    void shownCardsWaitForTheLastBatch();
    void onlyCardsNearTheViewAreShown_data();
    void onlyCardsNearTheViewAreShown();
    void scrollingShowsTheCardsNearTheView_data();
    void scrollingShowsTheCardsNearTheView();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_PlanViewCards::init()
{
    // The folder has to exist before the first database is opened, as the stores are created in
    // the working folder. The tables are made here because a page or a helper may use them at
    // once.
    m_dir = std::make_unique<TempWorkDir>();
    CDevManager::setLogoutGraceMs(0);
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    PlanViewDatabase views;
    views.openDatabase();
    views.createTables();
    views.close();
}

void tst_PlanViewCards::cleanup()
{
    // Cards dropped by a test wait for deferred deletion. They are destroyed first, while the
    // shared instances still exist; those are released next, and the folder goes last, once the
    // stores in it are no longer in use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SqlSplitDatabase::release();
    SqlLogDatabase::release();
    CDevManager::release();
    MessageCenter::release();
    CCommon::release();
    RequesterTags::reset();
    m_dir.reset();
}

void tst_PlanViewCards::emptyPageShowsTheAddCardOnly()
{
    PlanViewCardWidget page;
    QVERIFY(showPage(page));
    QVERIFY(page.cards().isEmpty());
    // With no plan view the flow holds just the add card, which carries plan view id 0 and a
    // miniature window number of -1, so neither can be taken for a stored view.
    QCOMPARE(flowOrder(page), (QList<QWidget *>{page.addCard()}));
    PlanViewIcon *add = page.addCard();
    QVERIFY(add->isAddCard());
    QCOMPARE(add->planViewId(), 0);
    QCOMPARE(add->size(), QSize(180, 185));
    QCOMPARE(add->miniature()->windowNumber(), -1);
    QVERIFY(!add->nameLabel()->isVisible());
    QVERIFY(!add->enableBox()->isVisible());
    QVERIFY(!add->modifyButton()->isVisible());
    QVERIFY(!add->deleteButton()->isVisible());

    // Whatever the formulas give, the container fills at least the visible
    // part of the scroll area and 600 pixels.
    for (const QSize &size : {QSize(1024, 500), QSize(1200, 900), QSize(300, 1000)}) {
        page.resize(size);
        // The resize reaches the viewport through the event loop, so it is polled. Height 500
        // tests the lower limit of 600, while 900 and 1000 test that the container grows with the
        // visible part.
        QTRY_COMPARE(page.scrollArea()->viewport()->height(), size.height());
        QVERIFY2(page.flowWidget()->height() >= 600, qPrintable(QString::number(page.flowWidget()->height())));
        QVERIFY(page.flowWidget()->height() >= page.scrollArea()->viewport()->height());
    }
}

void tst_PlanViewCards::cardsFollowTheCache()
{
    // The ids are out of order on purpose: the cards must come as 3, 1, 8, in the order of the
    // cache and not sorted. "Hall" is switched off and "Custom" uses split 2.
    storeViews({view(3, "Lobby", 9), view(1, "Hall", 4, 1), view(8, "Custom", 4, 0, 2)});
    SqlSplitDatabase::instance()->saveSplits(SqlSplitDatabase::planViewPage(8), {customSplit(8, 2)});
    for (int i = 0; i < 14; ++i)
        CCommon::instance()->AddPlanView(view(20 + i, QStringLiteral("Extra %1").arg(i), 16));

    PlanViewCardWidget page;
    page.resize(1024, 500);
    QVERIFY(showPage(page));
    const QList<PlanViewIcon *> cards = page.cards();
    // Three stored views and fourteen that are in the cache only give 17 cards, which shows that
    // the page takes its list from the cache. The add card makes it eighteen places in the flow.
    QCOMPARE(cards.size(), 17);
    QCOMPARE(cardNames(page).mid(0, 3), (QStringList{"Lobby", "Hall", "Custom"}));
    QCOMPARE(flowOrder(page).mid(0, 3), (QList<QWidget *>{page.addCard(), cards.at(0), cards.at(1)}));
    QCOMPARE(cards.at(0)->size(), QSize(180, 190));
    QCOMPARE(cards.at(0)->nameLabel()->toolTip(), QString("Lobby"));
    QCOMPARE(cards.at(0)->miniature()->windowNumber(), 9);
    QCOMPARE(cards.at(2)->miniature()->customSplitId(), 2);
    // "Custom" has a window count of 4, but its split merges everything into one cell. A single
    // region proves that the split was drawn and not the plain four windows.
    QCOMPARE(cards.at(2)->miniature()->regions().size(), 1);

    QVERIFY(cards.at(0)->enableBox()->isChecked());
    QCOMPARE(cards.at(0)->enableBox()->text(), QString("Enable"));
    QVERIFY(!cards.at(1)->enableBox()->isChecked());
    QCOMPARE(cards.at(1)->enableBox()->text(), QString("Disenable"));

    // Eighteen cards wrap into rows that the container makes room for.
    const QWidget *last = cards.last();
    // The container must be taller than the bottom of the last card, or scrolling to the end would
    // cut that card off.
    QVERIFY(last->geometry().bottom() < page.flowWidget()->height());
    QVERIFY(page.scrollArea()->verticalScrollBar()->maximum() > 0);
}

void tst_PlanViewCards::rebuiltWhenTvWallsChange()
{
    storeViews({view(1, "Hall", 4)});
    PlanViewCardWidget page;
    // The first card exists without the page being shown, so the first screenful is built by the
    // constructor.
    QPointer<PlanViewIcon> old = page.cards().value(0);
    QVERIFY(old);

    // The new view is put into the cache without telling the page. It can appear only because the
    // signal makes the page read the whole cache again.
    CCommon::instance()->AddPlanView(view(2, "Yard", 6, 1));
    emit CCommon::instance()->signalTvWallEnable();
    // The old cards are deleted later, from the event loop. Sending the pending deletions makes
    // the pointer null at a known moment and shows that the rebuild replaces the cards and does
    // not keep them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QCOMPARE(cardNames(page), (QStringList{"Hall", "Yard"}));
    QCOMPARE(flowOrder(page).size(), 3);
    QCOMPARE(flowOrder(page).first(), static_cast<QWidget *>(page.addCard()));
    QCOMPARE(page.cards().at(1)->enableBox()->text(), QString("Disenable"));
}

void tst_PlanViewCards::cardsAskForAddAndModify()
{
    storeViews({view(5, "Hall", 4)});
    PlanViewCardWidget page;
    QVERIFY(showPage(page));
    QSignalSpy add(&page, &PlanViewCardWidget::addNewPlanView);
    QSignalSpy modify(&page, &PlanViewCardWidget::modifyPlanViewSignal);
    PlanViewIcon *card = page.cards().value(0);

    QTest::mouseDClick(card, Qt::LeftButton, {}, QPoint(90, 15));
    // The right button must do nothing, so of the three gestures only the left double click and
    // the modify button count, which gives two signals with id 5.
    QTest::mouseDClick(card, Qt::RightButton, {}, QPoint(90, 15));
    QTest::mouseClick(card->modifyButton(), Qt::LeftButton);
    QCOMPARE(modify.count(), 2);
    QCOMPARE(modify.at(0).at(0).toInt(), 5);
    QCOMPARE(modify.at(1).at(0).toInt(), 5);
    QCOMPARE(add.count(), 0);

    QTest::mouseDClick(page.addCard(), Qt::LeftButton, {}, QPoint(90, 90));
    QCOMPARE(modify.count(), 2);
    // A simulated double click includes ordinary presses, which the add card may answer. The spy
    // is emptied so that the counts below belong to the single clicks alone.
    add.clear();
    QTest::mouseClick(page.addCard(), Qt::RightButton, {}, QPoint(90, 90));
    QCOMPARE(add.count(), 0);
    QTest::mouseClick(page.addCard(), Qt::LeftButton, {}, QPoint(90, 90));
    QCOMPARE(add.count(), 1);
    // A press on an ordinary card must not be taken for a press on the add card, so the count
    // stays at 1.
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(90, 15));
    QCOMPARE(add.count(), 1);
}

// The view tree stores the switch from CCommon's relay of the card's signal.
void tst_PlanViewCards::enabledBoxReportsItsState()
{
    storeViews({view(4, "Hall", 4)});
    PlanViewCardWidget page;
    QVERIFY(showPage(page));
    QSignalSpy relayed(CCommon::instance(), &CCommon::planviewCheckStateSignal);
    PlanViewIcon *card = page.cards().value(0);
    QCheckBox *box = card->enableBox();

    // The click lands near the left edge, on the box itself and not somewhere in the empty space
    // to the right of its text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(box->text(), QString("Disenable"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(box->text(), QString("Enable"));
    card->setEnableState(false);
    QCOMPARE(box->text(), QString("Disenable"));
    // The box is already off, so this second call must not send a signal: two clicks and one real
    // change make three.
    card->setEnableState(false);
    QCOMPARE(relayed.count(), 3);
    // The second value is Qt's check state, 0 for unchecked and 2 for checked, and not a bool.
    // Anyone storing the switch from this signal must not expect 1 for "on".
    QCOMPARE(relayed.at(0), (QVariantList{4, 0}));
    QCOMPARE(relayed.at(1), (QVariantList{4, 2}));
    QCOMPARE(relayed.at(2), (QVariantList{4, 0}));
}

void tst_PlanViewCards::addAndRefreshCards()
{
    PlanViewCardWidget page;
    page.resize(1024, 500);
    CCommon::instance()->AddPlanView(view(7, "New", 6, 1));
    // The cache has to hold the view before the page is asked for its card, since the call passes
    // nothing but the id.
    page.addPlanViewCard(7);
    PlanViewIcon *card = page.cards().value(0);
    QVERIFY(card);
    QCOMPARE(flowOrder(page), (QList<QWidget *>{page.addCard(), card}));
    // A new card does not take the switch: it shows as checked, in the
    // words of the cards beside it.
    QVERIFY(card->enableBox()->isChecked());
    QCOMPARE(card->enableBox()->text(), QString("Enable"));
    QCOMPARE(card->miniature()->windowNumber(), 6);

    SqlSplitDatabase::instance()->saveSplits(SqlSplitDatabase::planViewPage(7), {customSplit(7, 3)});
    // The name and the split change together, so one refresh must update the label, its tool tip
    // and the miniature. The split is saved first because the refresh reads it.
    CCommon::instance()->UpdatePlanView(7, view(7, "Renamed", 4, 1, 3));
    page.refreshPlanViewCard(7);
    QCOMPARE(card->nameLabel()->text(), QString("Renamed"));
    QCOMPARE(card->nameLabel()->toolTip(), QString("Renamed"));
    QCOMPARE(card->miniature()->customSplitId(), 3);

    CCommon::instance()->UpdatePlanView(7, view(7, "Again", 9));
    // Refreshes an id that has no card. The cache already says "Again", so a page that refreshed
    // more than the card asked for would be caught by the old name and split still being expected
    // here.
    page.refreshPlanViewCard(8);
    QCOMPARE(card->nameLabel()->text(), QString("Renamed"));
    QCOMPARE(card->miniature()->customSplitId(), 3);
    page.refreshPlanViewCard(7);
    QCOMPARE(card->miniature()->windowNumber(), 9);
    // Going back to a plain window count must clear the split id, or the miniature would go on
    // drawing split 3.
    QCOMPARE(card->miniature()->customSplitId(), 0);
}

void tst_PlanViewCards::answeringNoKeepsThePlanView()
{
    PlanViewDatabase db;
    db.openDatabase();
    storeView(db, view(2, "Hall", 4));
    PlanViewCardWidget page;
    QVERIFY(showPage(page));
    QSignalSpy deleted(&page, &PlanViewCardWidget::delPlanViewSignal);
    // Records the box and answers "No" in place of the operator. The wording, the offered buttons
    // and the empty title are checked as well, and then that card, cache and bindings are all
    // still there.
    MessageBoxRecorder answer(ZMessageBox::No);

    QTest::mouseClick(page.cards().value(0)->deleteButton(), Qt::LeftButton);
    QCOMPARE(answer.texts, QStringList{"Delete the planview?"});
    QCOMPARE(answer.buttons, QList<int>{ZMessageBox::Yes | ZMessageBox::No});
    QCOMPARE(answer.titles, QStringList{QString()});
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(page.cards().size(), 1);
    QCOMPARE(CCommon::instance()->GetPlanViewName(2), QString("Hall"));
    QList<ChannelBindDBInfo> binds;
    db.getChannelBinds(2, binds);
    QCOMPARE(binds.size(), 1);
}

void tst_PlanViewCards::deletingRemovesEverythingOfThePlanView()
{
    PlanViewDatabase db;
    db.openDatabase();
    storeView(db, view(2, "Hall", 4, 0, 5));
    // The second view has rows of the same kinds with its own split. It must come through
    // untouched, which shows that each delete is limited to one plan view.
    storeView(db, view(3, "Yard", 9));
    SqlSplitDatabase::instance()->saveSplits(SqlSplitDatabase::planViewPage(2), {customSplit(2, 5)});
    SqlSplitDatabase::instance()->saveSplits(SqlSplitDatabase::planViewPage(3), {customSplit(3, 1)});
    // Closed here and opened again after the click, so that the checks below read what is really
    // in the store.
    db.close();

    PlanViewCardWidget page;
    QVERIFY(showPage(page));
    QSignalSpy deleted(&page, &PlanViewCardWidget::delPlanViewSignal);
    QSignalSpy relayed(CCommon::instance(), &CCommon::delPlanViewSignal);
    MessageBoxRecorder answer(ZMessageBox::Yes);
    QPointer<PlanViewIcon> card = page.cards().value(0);

    QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 2);
    // The page's own signal and CCommon's relay of it must each fire once; a double connection
    // would show as 2.
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(cardNames(page), QStringList{"Yard"});
    QCOMPARE(flowOrder(page).size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!card);

    db.openDatabase();
    PlanViewDBInfo stored;
    db.getPlanView(stored, 2);
    // A record that is not found leaves its defaults in the result: -1 for the plan view here, and
    // 0 for the plan view id of the screen row below.
    QCOMPARE(stored.planviewId, -1);
    QList<ChannelBindDBInfo> binds;
    db.getChannelBinds(2, binds);
    QVERIFY(binds.isEmpty());
    PlanViewScreenDBInfo screen;
    db.getPlanViewTvScreen(screen, 2, 3, 1);
    QCOMPARE(screen.planViewId, 0);
    db.getChannelBinds(3, binds);
    QCOMPARE(binds.size(), 1);
    // The same record is used again for the neighbour, whose id 3 shows that the row was found
    // this time.
    db.getPlanViewTvScreen(screen, 3, 3, 1);
    QCOMPARE(screen.planViewId, 3);
    db.close();

    QCOMPARE(CCommon::instance()->GetPlanViewWndNum(2), -1);
    QCOMPARE(CCommon::instance()->GetPlanViewName(3), QString("Yard"));
    QCOMPARE(splitCount(2), 0);
    // One split row and one cell row are still there for view 3, while both are gone for view 2.
    QCOMPARE(splitCount(3), 2);

    LogDBInfo filter;
    LogDBInfo *logs = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectLogs(filter, logs, count);
    QStringList planLogs;
    for (int i = 0; i < count; ++i) {
        // Only the lines of the plan configuration type are collected, so other entries in the log
        // do not disturb the count. The texts are copied before the array is released.
        if (logs[i].type == SqlLogDatabase::LogPlanConfig)
            planLogs << storeText(logs[i].user) + QLatin1Char('|') + storeText(logs[i].log);
    }
    SqlLogDatabase::releaseRecords(logs, count);
    QCOMPARE(planLogs, QStringList{"admin|User admin delete the planview config(Hall)!"});
}

// The store refuses the delete: card, cache, rows and splits stay, the log
// has no line, the view tree is not told, and the operator sees why.
void tst_PlanViewCards::refusedDeleteKeepsEverything()
{
    storeViews({view(2, "Hall", 4, 0, 5)});
    SqlSplitDatabase::instance()->saveSplits(SqlSplitDatabase::planViewPage(2), {customSplit(2, 5)});
    PlanViewCardWidget page;
    QVERIFY(showPage(page));
    QSignalSpy relayed(CCommon::instance(), &CCommon::delPlanViewSignal);
    MessageBoxRecorder answer(ZMessageBox::Yes);
    // Keeps a connection open for the whole test: the setting below is made on a connection looked
    // up by name, which has to exist at that moment.
    PlanViewDatabase holder;
    holder.openDatabase();
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("planview_connect_2")));
        // SQLite then refuses writes on this connection but still reads. The setting belongs to
        // the connection and not to the file, so the delete is refused only if it runs on the
        // connection of this name.
        QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = ON")));
    }
    QTest::mouseClick(page.cards().value(0)->deleteButton(), Qt::LeftButton);
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("planview_connect_2")));
        // Writing is switched on again right after the click. The query objects live in short
        // blocks so that none is still active on the connection when it is used or closed later.
        QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = OFF")));
    }
    // Two boxes: the question answered with "Yes", then the error. Only the beginning of the
    // second text is compared, since the reason that follows the line break may vary.
    QCOMPARE(answer.texts.size(), 2);
    QVERIFY2(answer.texts.at(1).startsWith(QStringLiteral("The plan view could not be deleted.\n")),
             qPrintable(answer.texts.at(1)));
    QCOMPARE(relayed.count(), 0);
    QCOMPARE(cardNames(page), QStringList{"Hall"});
    QCOMPARE(CCommon::instance()->GetPlanViewName(2), QString("Hall"));
    QList<ChannelBindDBInfo> binds;
    holder.getChannelBinds(2, binds);
    QCOMPARE(binds.size(), 1);
    holder.close();
    QCOMPARE(splitCount(2), 2);
    LogDBInfo filter;
    LogDBInfo *logs = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectLogs(filter, logs, count);
    SqlLogDatabase::releaseRecords(logs, count);
    // The whole log must be empty, so not even a line about an attempted delete is accepted.
    QCOMPARE(count, 0);
}

// Names come from the store and show as typed, never as rich text.
void tst_PlanViewCards::namesShowAsPlainText()
{
    storeViews({view(1, "<b>Hall</b>", 4)});
    PlanViewCardWidget page;
    // The page is not shown here; the label's format and text can be read without it. The name is
    // set once through the cache and once through setName(), because both ways must keep the tags
    // as plain characters.
    PlanViewIcon *card = page.cards().value(0);
    QCOMPARE(card->nameLabel()->textFormat(), Qt::PlainText);
    card->setName(QStringLiteral("<i>Yard</i>"));
    QCOMPARE(card->nameLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(card->nameLabel()->text(), QStringLiteral("<i>Yard</i>"));
}

// A card's modify and delete buttons look as buttons drawn by a style sheet
// of their picture would, in each state, while every card shares one loaded
// copy of each picture.
void tst_PlanViewCards::cardButtonsShowTheirPictures()
{
    // Two cards are placed side by side so that a change to one button can be compared with the
    // same button of the other card.
    QWidget host;
    host.resize(400, 260);
    auto *first = new PlanViewIcon(&host, 1, QStringLiteral("one"));
    auto *second = new PlanViewIcon(&host, 2, QStringLiteral("two"));
    second->move(200, 0);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (const QString &picture : {QStringLiteral(":/planConfig/modify"), QStringLiteral(":/planConfig/del")}) {
        const bool modify = picture.endsWith(QLatin1String("modify"));
        QPushButton *button = modify ? first->modifyButton() : first->deleteButton();
        // The look the buttons had: a style sheet's border image, on the same card.
        QPushButton drawnBySheet(first);
        drawnBySheet.setFlat(true);
        // The reference button sits on the same card and has the same size, only 20 pixels lower,
        // so both are drawn over the card's own background and the images can be compared pixel by
        // pixel.
        drawnBySheet.setGeometry(QRect(button->pos() + QPoint(0, 20), button->size()));
        drawnBySheet.setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(%1);}"
                                                  "QPushButton:hover{border-image:url(%1_hover);}")
                                       .arg(picture));
        drawnBySheet.show();
        QCoreApplication::processEvents();
        QVERIFY2(button->grab().toImage() == drawnBySheet.grab().toImage(), qPrintable(picture));
        // Both buttons are disabled together, because a disabled picture is drawn differently and
        // the shared picture must follow that as the style sheet does.
        button->setEnabled(false);
        drawnBySheet.setEnabled(false);
        QVERIFY2(button->grab().toImage() == drawnBySheet.grab().toImage(), qPrintable(picture + " disabled"));
        button->setEnabled(true);
        drawnBySheet.setEnabled(true);

        // Under the mouse (as the application marks a widget the pointer
        // entered): the sheet's hover rule drew the "_hover" picture.
        QPushButton *other = modify ? second->modifyButton() : second->deleteButton();
        // The reference is given the "_hover" picture as its normal one, so it need not be hovered
        // itself. The card's button is marked as under the mouse by its attribute, as no real
        // pointer moves in the test.
        drawnBySheet.setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(%1_hover);}").arg(picture));
        button->setAttribute(Qt::WA_UnderMouse, true);
        QVERIFY2(button->grab().toImage() == drawnBySheet.grab().toImage(), qPrintable(picture + " hovered"));
        // The other card's button is not hovered; the same once the mouse left.
        QVERIFY(button->grab().toImage() != other->grab().toImage());
        button->setAttribute(Qt::WA_UnderMouse, false);
        QVERIFY2(button->grab().toImage() == other->grab().toImage(), qPrintable(picture + " left"));
    }
}

// Beyond the first screenful the cards come a batch per turn of the event
// loop, in cache order; changes meanwhile reach the waiting ones too.
void tst_PlanViewCards::manyViewsFollowAfterTheFirstScreen()
{
    CCommon *common = CCommon::instance();
    // The views are put into the cache only; building the cards does not need them in the store.
    for (int id = 1; id <= 150; ++id)
        common->AddPlanView(view(id, QStringLiteral("V%1").arg(id), 4));
    PlanViewCardWidget page;
    QVERIFY(page.isBuilding());
    // The constructor builds the first screenful, at least 40 cards, and leaves the rest. Fewer
    // than 150 proves that some are still waiting, which the changes below depend on.
    QVERIFY2(page.cards().size() >= 40 && page.cards().size() < 150, qPrintable(QString::number(page.cards().size())));

    MessageBoxRecorder answer(ZMessageBox::Yes);
    PlanViewDBInfo renamed = view(140, "Renamed", 9);
    // Views 140, 151 and 145 are changed, added and deleted while their cards may not exist yet.
    // The page must remember each change and not bring back the deleted view or show the old name.
    common->UpdatePlanView(140, renamed);
    page.refreshPlanViewCard(140);
    common->AddPlanView(view(151, "Added", 4));
    page.addPlanViewCard(151);
    page.delPlanViewSlot(145);
    QVERIFY(page.isBuilding());
    QVERIFY(showPage(page));
    QTRY_VERIFY(!page.isBuilding());
    // 151 ids without 145 make 150 cards. Index 139 is view 140, since the missing one comes after
    // it, and the add card brings the flow to 151.
    QStringList expected;
    for (int id = 1; id <= 151; ++id) {
        if (id != 145)
            expected << (id == 140 ? QStringLiteral("Renamed") : id == 151 ? QStringLiteral("Added")
                                                                           : QStringLiteral("V%1").arg(id));
    }
    QCOMPARE(cardNames(page), expected);
    QCOMPARE(page.cards().at(139)->miniature()->windowNumber(), 9);
    QList<QWidget *> order = flowOrder(page);
    QCOMPARE(order.size(), 151);
    QCOMPARE(order.first(), static_cast<QWidget *>(page.addCard()));
    // The last cards show, and are laid out, on a later turn of the event loop.
    QTRY_VERIFY(page.cards().last()->geometry().bottom() < page.flowWidget()->height());
}

// Beyond the first screenful the page reads the custom splits of all its
// cards at once: each card still shows the split stored for its plan view and
// pid, none of a neighbour's or of another pid, nothing where none is stored,
// and a split changed while its card waits to be built as it is stored now.
void tst_PlanViewCards::everyCardShowsItsOwnSplit()
{
    constexpr int kViews = 400;
    CCommon *common = CCommon::instance();
    QList<WndSplit> splits;
    WndSplit cells;
    for (int id = 1; id <= kViews; ++id) {
        // The pids run from 1 to 3 in turn, so neighbouring cards want different ones. View 5, for
        // example, gets pid 3 with a grid of 2 x 2, next to a 4 x 4 grid under pid 4 that must not
        // be drawn.
        const int cuspid = 1 + id % 3;
        common->AddPlanView(view(id, QStringLiteral("V%1").arg(id), 4, 0, cuspid));
        // Every tenth view, 7, 17, 27 and so on, has a cuspid but no stored split. Its card must
        // show no regions at all, and not those of the view before it.
        if (id % 10 == 7)
            continue;
        const int page = SqlSplitDatabase::planViewPage(id);
        // A split of another pid first, then the plan view's own.
        splits << gridSplit(page, cuspid + 1, 4, 4) << gridSplit(page, cuspid, 1 + id % 4, 2);
        // This one record only collects the cells of all the splits, so that they can be inserted
        // in a single call instead of one per view.
        cells.cells << splits.at(splits.size() - 2).cells << splits.last().cells;
    }
    SqlSplitDatabase *store = SqlSplitDatabase::instance();
    QVERIFY(store->insertSplitDetails(cells));
    QVERIFY(store->insertSplits(splits));

    PlanViewCardWidget page;
    page.resize(1024, 500);
    // Turns the event loop by hand and stops as soon as a card beyond the first 40 exists. Waiting
    // longer might let the build finish and leave no waiting card to change.
    QVERIFY(showPage(page));
    // The later batches have begun, and with them the read of the splits.
    while (page.isBuilding() && page.cards().size() <= 40)
        QCoreApplication::processEvents();
    // View 398 is near the end, so its card is still waiting. It has pid 3 and was stored as 3 x
    // 2; the replacement is 3 x 3, so nine regions instead of six show that the new split was
    // read.
    const int changed = kViews - 2;
    QVERIFY(page.isBuilding());
    QVERIFY(page.cards().size() < changed);
    WndSplit replaced = gridSplit(SqlSplitDatabase::planViewPage(changed), 1 + changed % 3, 3, 3);
    QVERIFY(store->saveSplits(replaced.page, {replaced}));
    page.refreshPlanViewCard(changed);
    QTRY_VERIFY(!page.isBuilding());

    const QList<PlanViewIcon *> cards = page.cards();
    QCOMPARE(cards.size(), kViews);
    for (int id = 1; id <= kViews; ++id) {
        const PlanViewIconWidget *miniature = cards.at(id - 1)->miniature();
        // The expected size follows the same rules as the setup: 3 x 3 for the changed view, 0 x 0
        // where nothing was stored, otherwise 1 + id % 4 rows of 2. The number of regions must be
        // their product, as these grids have no merged cells.
        const int rows = id == changed ? 3 : id % 10 == 7 ? 0 : 1 + id % 4;
        const int cols = id == changed ? 3 : id % 10 == 7 ? 0 : 2;
        const QString which = QStringLiteral("plan view %1").arg(id);
        QVERIFY2(miniature->customSplitId() == 1 + id % 3, qPrintable(which));
        QVERIFY2(miniature->rows() == rows && miniature->cols() == cols,
                 qPrintable(which + QStringLiteral(": %1x%2").arg(miniature->rows()).arg(miniature->cols())));
        QVERIFY2(miniature->regions().size() == rows * cols, qPrintable(which));
    }
}

// The cards beyond the first screenful go into the flow together once the
// last batch is built: the cards on screen are not laid out and painted again
// for every batch, which made a large page cost more than its cards.
void tst_PlanViewCards::shownCardsWaitForTheLastBatch()
{
    for (int id = 1; id <= 400; ++id)
        CCommon::instance()->AddPlanView(view(id, QStringLiteral("V%1").arg(id), 4));
    PlanViewCardWidget page;
    page.resize(1024, 500);
    QVERIFY(showPage(page));
    PlanViewIcon *first = page.cards().first();
    const QRect placed = first->geometry();
    PaintCounter counter(first);
    int turns = 0;
    // The limit on the turns ends the loop if the build never finishes, so that the test fails at
    // the check below and does not hang.
    while (page.isBuilding() && turns < 10000) {
        QCoreApplication::processEvents();
        ++turns;
    }
    QVERIFY(!page.isBuilding());
    QCoreApplication::processEvents();
    // A repaint for each batch would push this count up with the number of views. Two are allowed
    // for the first showing and for the moment when the waiting cards join the flow.
    QVERIFY2(counter.paints <= 2, qPrintable(QString::number(counter.paints)));
    // The card must not have moved either: the cards that join later go behind it and leave its
    // place as it was.
    QCOMPARE(first->geometry(), placed);
    QCOMPARE(flowOrder(page).size(), 401);
    QTRY_VERIFY(page.cards().last()->geometry().bottom() < page.flowWidget()->height());
    QScrollBar *bar = page.scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // The last card is checked right after the scroll bar moves, with no event loop in between, so
    // it has to be shown while the new value is being handled.
    QVERIFY(page.cards().last()->isVisible());
}

// However many plan views there are, the page shows (and so lays out, polishes
// and paints) only the cards on screen and within a screen of it: a page of
// thousands of cards costs what a screenful costs. Every card still has its
// place in the flow, and scrolling shows the cards it brings into view.
void tst_PlanViewCards::onlyCardsNearTheViewAreShown_data()
{
    QTest::addColumn<int>("views");
    QTest::newRow("a few screens") << 120;
    QTest::newRow("many screens") << 1200;
}

void tst_PlanViewCards::onlyCardsNearTheViewAreShown()
{
    QFETCH(int, views);
    for (int id = 1; id <= views; ++id)
        CCommon::instance()->AddPlanView(view(id, QStringLiteral("V%1").arg(id), 4));
    PlanViewCardWidget page;
    QVERIFY(showBuiltPage(page));
    QCOMPARE(page.cards().size(), views);
    QScrollArea *scroll = page.scrollArea();
    // Five cards a row, rows of 200 pixels: the screen and one above and
    // below hold at most nine rows whatever the number of plan views.
    const int perRow = flowOrder(page).at(5)->y() > flowOrder(page).at(0)->y() ? 5 : 6;
    // With a viewport of 500 the three screens hold 1500 / 200 = 7 full rows, and 2 more allow for
    // rows cut at either end. Five cards a row give a limit of 45, the same for 120 views and for
    // 1200.
    const int bound = perRow * (3 * scroll->viewport()->height() / 200 + 2);

    // A failed check returns from this lambda only, so the test asks currentTestFailed() after
    // each call and stops there.
    const auto check = [&](const QString &where) {
        const QList<PlanViewIcon *> cards = page.cards();
        const QRect screen(QPoint(0, scroll->verticalScrollBar()->value()), scroll->viewport()->size());
        int shown = 0;
        for (int i = 0; i < cards.size(); ++i) {
            PlanViewIcon *card = cards.at(i);
            const QString which = where + QStringLiteral(", card %1").arg(i + 1);
            // Placed in the flow whether shown or not, in order.
            if (i > 0) {
                // Hidden cards must keep a place of their own: each one is either on a lower row
                // than the card before it or to the right of it on the same row.
                const QRect before = cards.at(i - 1)->geometry();
                QVERIFY2(card->y() > before.y() || (card->y() == before.y() && card->x() > before.right()),
                         qPrintable(which));
            }
            QVERIFY2(card->geometry().bottom() < page.flowWidget()->height(), qPrintable(which));
            if (card->geometry().intersects(screen))
                QVERIFY2(card->isVisible(), qPrintable(which + QStringLiteral(" is on screen but not shown")));
            // Counts the cards that are not hidden themselves, whatever the state of their
            // parents. The limit catches cards left shown far away, and the page's own counter
            // must give the same number.
            shown += card->isHidden() ? 0 : 1;
        }
        QVERIFY2(shown <= bound, qPrintable(where + QStringLiteral(": %1 cards shown of %2, at most %3 near the screen")
                                                        .arg(shown).arg(views).arg(bound)));
        QCOMPARE(page.shownCardCount(), shown);
    };
    check(QStringLiteral("at the top"));
    if (QTest::currentTestFailed())
        return;
    QScrollBar *bar = scroll->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    check(QStringLiteral("in the middle"));
    if (QTest::currentTestFailed())
        return;
    bar->setValue(bar->maximum());
    check(QStringLiteral("at the end"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(page.cards().last()->isVisible());

    // A card deleted on screen lets the next ones move up into view.
    MessageBoxRecorder answer(ZMessageBox::Yes);
    bar->setValue(0);
    // The place of the first card is noted before view 1 is deleted. Once the next card has moved
    // into exactly that place, the flow has closed the gap and the cards can be checked again.
    const QRect firstPlace = page.cards().first()->geometry();
    page.delPlanViewSlot(1);
    QTRY_COMPARE(page.cards().first()->geometry(), firstPlace);
    QCoreApplication::processEvents();
    check(QStringLiteral("after a delete"));
    if (QTest::currentTestFailed())
        return;
}

// Wherever the view goes, a screen at a time or by a jump of the scroll bar,
// and whatever size the page takes, the cards shown are those on screen and
// within a screen of it: no gap on screen, nothing far away kept shown.
// Steps: "down"/"up" a screen at a time to the end, "at:N" to N % of the
// scroll bar, "size:WxH" the page resized.
void tst_PlanViewCards::scrollingShowsTheCardsNearTheView_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("a screen at a time, down and up") << QStringLiteral("down up");
    // The last two jumps are only one per cent apart, so a small move that keeps many of the same
    // cards in reach is tried as well as the long ones.
    QTest::newRow("jumps of the scroll bar") << QStringLiteral("at:75 at:25 at:100 at:0 at:50 at:51");
    QTest::newRow("narrower page") << QStringLiteral("at:50 size:700x500 at:100 at:30");
    QTest::newRow("wider and taller page") << QStringLiteral("at:60 size:1400x900 at:20 at:100");
    QTest::newRow("lower page, a screen at a time") << QStringLiteral("at:40 size:1024x300 down");
}

void tst_PlanViewCards::scrollingShowsTheCardsNearTheView()
{
    QFETCH(QString, steps);
    for (int id = 1; id <= 600; ++id)
        CCommon::instance()->AddPlanView(view(id, QStringLiteral("V%1").arg(id), 4));
    PlanViewCardWidget page;
    // All 600 cards are built before the first step, so that a mismatch comes from scrolling or
    // resizing and not from a batch still to come.
    QVERIFY(showBuiltPage(page));
    QCOMPARE(page.cards().size(), 600);
    QScrollBar *bar = page.scrollArea()->verticalScrollBar();
    QVERIFY2(nearViewMismatch(page).isEmpty(), qPrintable(nearViewMismatch(page)));
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        // The part after the colon; it is empty for "down" and "up", which need no argument.
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("size")) {
            const QSize size(arg.section(QLatin1Char('x'), 0, 0).toInt(),
                             arg.section(QLatin1Char('x'), 1).toInt());
            page.resize(size);
            QTRY_COMPARE(page.size(), size);
            QTRY_COMPARE(page.scrollArea()->viewport()->height(), size.height());
            // After a resize the rows may wrap anew and the cards get other places through the
            // event loop, so this check is polled. Scrolling gets no such grace and has to be
            // right at once.
            QTRY_VERIFY2(nearViewMismatch(page).isEmpty(),
                         qPrintable(step + QStringLiteral(": ") + nearViewMismatch(page)));
            continue;
        }
        if (what == QLatin1String("at")) {
            // Whole-number arithmetic: "at:75" with a maximum of 1000 gives 750, while 100 hits
            // the maximum exactly.
            bar->setValue(bar->maximum() * arg.toInt() / 100);
            QVERIFY2(nearViewMismatch(page).isEmpty(),
                     qPrintable(step + QStringLiteral(": ") + nearViewMismatch(page)));
            continue;
        }
        const int direction = what == QLatin1String("down") ? 1 : -1;
        const int end = direction > 0 ? bar->maximum() : 0;
        int screens = 0;
        // The scroll bar limits the value to its range, so the last, shorter step lands exactly on
        // the end and the loop stops. The end is read once, which needs a page height that does
        // not change on the way.
        while (bar->value() != end) {
            bar->setValue(bar->value() + direction * page.scrollArea()->viewport()->height());
            ++screens;
            QVERIFY2(nearViewMismatch(page).isEmpty(),
                     qPrintable(step + QStringLiteral(": ") + nearViewMismatch(page)));
        }
        // Makes sure that the walk really passed several screens. If the page were short, or
        // already at the end, the loop would check little or nothing and still pass.
        QVERIFY2(screens > 5, qPrintable(step));
    }
    // Checks once more after a turn of the event loop, to catch delayed work that would hide or
    // show cards wrongly after the last step.
    QCoreApplication::processEvents();
    QVERIFY2(nearViewMismatch(page).isEmpty(), qPrintable(nearViewMismatch(page)));
}

// The moc file is included below the macro, after the definition of the class with Q_OBJECT that
// it belongs to.
TAVREX_TEST_MAIN(tst_PlanViewCards)
#include "tst_planviewcards.moc"
