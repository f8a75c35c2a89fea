// The TV-wall tool bar: which walls and sub-stations its choice offers, what
// each button tells the page, the polling toggle and the "Bind Details" tab.

#include "PoorCtrBar.h"
#include "TempWorkDir.h"
#include "TriangleSwitchButton.h"
#include "TvWallManage.h"
#include "WindowBindSwitch.h"
#include "TestMain.h"

#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// Inserts straight into the table, so the store knows nothing of the wall until the test calls
// loadData(). The values are positional: id, name, size 4 in 2 by 2, the active flag, a note and
// master 30. A change to the table's columns has to be followed here.
void addWall(int id, const QString &name, int active)
{
    // The connection is looked up by its name, so init() must have created the store before a wall
    // can be added.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall")));
    q.prepare(QStringLiteral("insert into tvwall values(?,?,4,2,2,?,'',30)"));
    q.addBindValue(id);
    q.addBindValue(name);
    q.addBindValue(active);
    QVERIFY(q.exec());
}

// Finds a button by its object name at any depth below the bar. The result is null when no button
// has that name, which buttonsEmit() checks before clicking.
QPushButton *button(PoorCtrBar &bar, const char *name)
{
    return bar.findChild<QPushButton *>(QString::fromLatin1(name));
}

// Collects the display texts from row 0 down, so that a whole choice can be compared with one
// list, order and length included.
QStringList rows(const QComboBox *choice)
{
    QStringList texts;
    for (int i = 0; i < choice->count(); ++i)
        texts << choice->itemText(i);
    return texts;
}

} // namespace

class tst_PoorCtrBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choiceRows_data();
    void choiceRows();
    void choosingAWall();
    void buttonsEmit_data();
    void buttonsEmit();
    void pollingToggle();
    void backCollapsesDetailsFirst();
    void bindDetailsTab();
    void switchSitsOnLowerEdge_data();
    void switchSitsOnLowerEdge();
    void everyPictureIsThere();

private:
    // Set up afresh by init() for each data row and dropped by cleanup(), so walls added in one
    // row are not there in the next.
    std::unique_ptr<TempWorkDir> m_dir;
};

// The working directory has to exist before the first call of instance(), because the store is
// created in it.
void tst_PoorCtrBar::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    TvWallManage::instance();
}

// Undoes init() in reverse: the store is released before its directory goes away. The sub-station
// source is set through a static call and outlives the bar, so without the reset a row with
// stations would leak them into the next one.
void tst_PoorCtrBar::cleanup()
{
    PoorCtrBar::setSubStationSource(nullptr);
    TvWallManage::release();
    m_dir.reset();
}

// Inactive walls are hidden, sub-stations follow the walls, and "empty
// tvwall" appears only when no wall is listed.
void tst_PoorCtrBar::choiceRows_data()
{
    QTest::addColumn<bool>("withWalls");
    QTest::addColumn<bool>("withStations");
    QTest::addColumn<QStringList>("expected");
    // Runs parallel to "expected": ids.at(n) is the id behind the text in row n.
    QTest::addColumn<QList<int>>("ids");
    // Wall 2 is inactive and leaves no gap: row 1 carries id 3, so a row number can't be used as a
    // wall id.
    QTest::newRow("walls, one inactive") << true << false << QStringList{QStringLiteral("Hall"), QStringLiteral("Sál č.2")}
                                         << QList<int>{1, 3};
    QTest::newRow("walls and sub-stations")
        << true << true
        << QStringList{QStringLiteral("Hall"), QStringLiteral("Sál č.2"), QStringLiteral("Sub-station:North"),
                       QStringLiteral("Sub-station:South")}
        << QList<int>{1, 3, 10000, 10001};
    // The placeholder follows the sub-stations instead of replacing them and carries id 0, here in
    // row 2.
    QTest::newRow("only sub-stations")
        << false << true
        << QStringList{QStringLiteral("Sub-station:North"), QStringLiteral("Sub-station:South"),
                       QStringLiteral("empty tvwall")}
        << QList<int>{10000, 10001, 0};
    QTest::newRow("nothing") << false << false << QStringList{QStringLiteral("empty tvwall")} << QList<int>{0};
}

void tst_PoorCtrBar::choiceRows()
{
    QFETCH(bool, withWalls);
    QFETCH(bool, withStations);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, ids);
    if (withWalls) {
        addWall(1, QStringLiteral("Hall"), 1);
        addWall(2, QStringLiteral("Closed"), 0);
        addWall(3, QStringLiteral("Sál č.2"), 1);
        TvWallManage::instance()->loadData();
    }
    if (withStations) {
        // The source is set before the bar is built, because the rows are read right after
        // construction without a refresh.
        PoorCtrBar::setSubStationSource([] {
            return QList<QPair<int, QString>>{{10000, QStringLiteral("North")}, {10001, QStringLiteral("South")}};
        });
    }
    PoorCtrBar bar;
    const QComboBox *choice = bar.tvWallChoice();
    QCOMPARE(rows(choice), expected);
    for (int row = 0; row < ids.size(); ++row)
        QCOMPARE(bar.tvWallIdAt(row), ids.at(row));
    // A new bar starts on its first row, whatever that is: wall 1, station 10000 or the
    // placeholder with id 0.
    QCOMPARE(choice->currentIndex(), 0);
    QCOMPARE(bar.currentTvWallId(), ids.first());
    if (withWalls) {
        // Each wall row's tooltip is that wall's own name, non-ASCII intact.
        QCOMPARE(choice->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("Hall"));
        QCOMPARE(choice->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("Sál č.2"));
    }
}

// The rows are Hall (id 1), Yard (id 3) and North (id 10000), in that order. The signal carries
// the id and not the row, which the differing numbers make visible.
void tst_PoorCtrBar::choosingAWall()
{
    addWall(1, QStringLiteral("Hall"), 1);
    addWall(3, QStringLiteral("Yard"), 1);
    TvWallManage::instance()->loadData();
    PoorCtrBar::setSubStationSource([] { return QList<QPair<int, QString>>{{10000, QStringLiteral("North")}}; });
    PoorCtrBar bar;
    QSignalSpy changed(&bar, &PoorCtrBar::signalChangeTvwall);

    // Takes an id and finds its row: 10000 is in row 2. Moving the choice from code emits the
    // change just once.
    bar.switchToTvwall(10000);
    QCOMPARE(bar.tvWallChoice()->currentIndex(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toInt(), 10000);

    // An id no row carries, 0 included, changes nothing.
    bar.switchToTvwall(7);
    bar.switchToTvwall(0);
    QCOMPARE(bar.tvWallChoice()->currentIndex(), 2);
    QCOMPARE(changed.count(), 1);

    // The operator picks a row; refilling makes row 0 current again.
    bar.tvWallChoice()->setCurrentIndex(1);
    QCOMPARE(changed.last().at(0).toInt(), 3);
    // The choice stood on row 1 with id 3. The refill returns to row 0 and reports id 1, so the
    // page follows without a call of its own.
    bar.refreshTvWallChoice();
    QCOMPARE(bar.tvWallChoice()->currentIndex(), 0);
    QCOMPARE(changed.last().at(0).toInt(), 1);

    // The "empty tvwall" row and no row at all both mean 0.
    bar.onSlotSwitchTvwallFunc(-1);
    QCOMPARE(changed.last().at(0).toInt(), 0);
}

void tst_PoorCtrBar::buttonsEmit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("tooltip");
    // SIGNAL() keeps the text as written, space included. Normalising drops the space between the
    // parameter types and leaves the leading code digit that QSignalSpy expects.
    const QByteArray split = QMetaObject::normalizedSignature(SIGNAL(signalSplitNum(int, int)));
    // The side is squared for the object name and sent twice as the argument: side 3 is button
    // "split9" and emits (3, 3). There is no 7, so "split49" is not looked for. The split buttons
    // are expected to have no tooltip.
    const int sides[] = {1, 2, 3, 4, 5, 6, 8};
    for (int side : sides) {
        const QString name = QStringLiteral("split%1").arg(side * side);
        QTest::newRow(qPrintable(name)) << name << split << QVariantList{side, side} << QString();
    }
    QTest::newRow("free") << "freeOpen" << QByteArray(SIGNAL(signalOpen())) << QVariantList{}
                          << "free open window";
    QTest::newRow("sync") << "sync" << QByteArray(SIGNAL(signalSync())) << QVariantList{} << "sync scene";
    QTest::newRow("save") << "save" << QByteArray(SIGNAL(signalSave())) << QVariantList{} << "save view";
    QTest::newRow("back") << "back" << QByteArray(SIGNAL(signalBack())) << QVariantList{} << "back to Live";
    QTest::newRow("clear all") << "clearAll" << QByteArray(SIGNAL(signalClear())) << QVariantList{}
                               << "Clear Scenes";
    QTest::newRow("clear one") << "clearOne" << QByteArray(SIGNAL(signalStop())) << QVariantList{}
                               << "Clear Scene";
}

// Clicks one button for each data row and checks its signal, its arguments and that no other
// window request came along.
void tst_PoorCtrBar::buttonsEmit()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, tooltip);
    PoorCtrBar bar;
    bar.resize(900, 44);
    bar.show();
    QPushButton *b = button(bar, qPrintable(name));
    QVERIFY2(b, qPrintable(name));
    QCOMPARE(b->toolTip(), tooltip);
    // Connected by signature text, since the signal comes from the data row. A signature the bar
    // doesn't have leaves the spy empty and the count below fails.
    QSignalSpy spy(&bar, signal.constData());
    QSignalSpy splits(&bar, &PoorCtrBar::signalSplitNum);
    QSignalSpy opens(&bar, &PoorCtrBar::signalOpen);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), arguments);
    // One click, one request.
    QCOMPARE(splits.count() + opens.count(), name.startsWith(QLatin1String("split")) || name == "freeOpen" ? 1 : 0);
}

// Follows tooltip, picture and signal through two clicks and one change made by the page. The
// spy's running count tells a request from a mere change of display.
void tst_PoorCtrBar::pollingToggle()
{
    PoorCtrBar bar;
    bar.show();
    QPushButton *polling = button(bar, "polling");
    QSignalSpy spy(&bar, &PoorCtrBar::signalPolling);
    QCOMPARE(polling->toolTip(), QStringLiteral("Open Polling"));
    QVERIFY(!bar.isPolling());

    QTest::mouseClick(polling, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toBool(), true);
    QCOMPARE(polling->toolTip(), QStringLiteral("Stop Polling"));
    QVERIFY(polling->styleSheet().contains(QLatin1String(":/realCtrlBar/seqstop)")));

    // Clicking while it shows "Stop Polling" asks to stop and shows the stopped state at once.
    QTest::mouseClick(polling, Qt::LeftButton);
    QCOMPARE(spy.last().at(0).toBool(), false);
    QCOMPARE(polling->toolTip(), QStringLiteral("Open Polling"));
    // The closing bracket belongs to the match. Without it ":/realCtrlBar/seq" would also be found
    // in the "seqstop" sheet, and the check would pass in the wrong state.
    QVERIFY(polling->styleSheet().contains(QLatin1String(":/realCtrlBar/seq)")));

    // The page's decision is shown without a request; the next click toggles from it.
    bar.setPollingState(true);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(polling->toolTip(), QStringLiteral("Stop Polling"));
    QVERIFY(polling->styleSheet().contains(QLatin1String(":/poorbar/polling_distvwall")));
    QTest::mouseClick(polling, Qt::LeftButton);
    QCOMPARE(spy.last().at(0).toBool(), false);
}

void tst_PoorCtrBar::backCollapsesDetailsFirst()
{
    PoorCtrBar bar;
    bar.resize(900, 44);
    bar.show();
    WindowBindSwitch *tab = bar.bindSwitch();
    // The details are opened before the recording starts, so the signal of this click is not in
    // the list.
    QTest::mouseClick(tab, Qt::LeftButton);
    QVERIFY(tab->isExpanded());

    QStringList order;
    connect(&bar, &PoorCtrBar::signalSwitchDetail, &bar,
            [&order](bool show) { order << QStringLiteral("detail %1").arg(show); });
    // The state is read inside the handler and not after the click. That proves the tab had
    // already collapsed when the page heard "back", and a bool prints as 0 or 1.
    connect(&bar, &PoorCtrBar::signalBack, &bar, [&order, tab] {
        order << QStringLiteral("back, expanded %1").arg(tab->isExpanded());
    });
    QTest::mouseClick(button(bar, "back"), Qt::LeftButton);
    QCOMPARE(order, (QStringList{QStringLiteral("detail 0"), QStringLiteral("back, expanded 0")}));
    QVERIFY(!tab->triangleButton()->isExpanded());
}

// Two spies watch both ends: the tab's own signalExpand and the bar's signalSwitchDetail, which
// passes it on to the page.
void tst_PoorCtrBar::bindDetailsTab()
{
    PoorCtrBar bar;
    bar.resize(900, 44);
    bar.show();
    WindowBindSwitch *tab = bar.bindSwitch();
    QSignalSpy details(&bar, &PoorCtrBar::signalSwitchDetail);
    QSignalSpy expand(tab, &WindowBindSwitch::signalExpand);

    // A left click on the tab and a click on its triangle both toggle.
    QTest::mouseClick(tab, Qt::LeftButton);
    QCOMPARE(details.count(), 1);
    QCOMPARE(details.last().at(0).toBool(), true);
    QVERIFY(tab->triangleButton()->isExpanded());
    QTest::mouseClick(tab->triangleButton(), Qt::LeftButton);
    QCOMPARE(details.last().at(0).toBool(), false);
    QVERIFY(!tab->triangleButton()->isExpanded());

    // A right click does nothing.
    QTest::mouseClick(tab, Qt::RightButton);
    // Two is the count of the two left clicks above, so the right click added none.
    QCOMPARE(expand.count(), 2);

    // The page sets the state without being asked back.
    tab->setSwitchStatus(true);
    QVERIFY(tab->isExpanded());
    QVERIFY(tab->triangleButton()->isExpanded());
    QCOMPARE(expand.count(), 2);
    QCOMPARE(details.count(), 2);
    // The next click goes on from there.
    QTest::mouseClick(tab, Qt::LeftButton);
    // Starts from the expanded state that setSwitchStatus(true) set, so this click must ask to
    // collapse.
    QCOMPARE(details.last().at(0).toBool(), false);
}

void tst_PoorCtrBar::switchSitsOnLowerEdge_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 901;
    QTest::newRow("page beside a tree at 1024") << 760;
    // With 0 the test's qMax() always picks the bar's own minimum width, so the row follows the
    // buttons when some are added or removed.
    QTest::newRow("as narrow as the bar goes") << 0;
}

// The tab covered the corner of the last split button on a narrower page:
// it hangs on the lower edge, left of the middle, clear of every button.
void tst_PoorCtrBar::switchSitsOnLowerEdge()
{
    QFETCH(int, width);
    PoorCtrBar bar;
    bar.resize(qMax(width, bar.minimumSizeHint().width()), 44);
    bar.show();
    // Geometry is read only once the window is exposed, when the layout has placed the buttons.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QRect tab = bar.bindSwitch()->geometry();
    QCOMPARE(tab.size(), QSize(160, 30));
    // QRect::bottom() is top + height - 1: with a top of 14 and a height of 30 it is 43, the last
    // pixel row of a bar 44 high.
    QCOMPARE(tab.bottom(), bar.height() - 1);
    // Exact only for the wide row: 901 / 2 - 160 / 3 is 450 - 53 = 397 in whole numbers, and the
    // top is 44 - 30 = 14.
    if (width == 901)
        QCOMPARE(tab.topLeft(), QPoint(901 / 2 - 160 / 3, 44 - 30));
    for (const QPushButton *button : bar.findChildren<QPushButton *>()) {
        // The triangle inside the tab is a push button too and naturally lies under it, so
        // children of the tab are left out along with hidden buttons.
        if (!button->isVisible() || bar.bindSwitch()->isAncestorOf(button))
            continue;
        // Widened by 5 pixels on the left and right, so that a button merely close to the tab
        // fails as well.
        const QRect around = button->geometry().adjusted(-5, 0, 5, 0);
        QVERIFY2(!around.intersects(tab), qPrintable(QStringLiteral("%1 at %2,%3 under the tab at %4..%5")
                                                        .arg(button->objectName())
                                                        .arg(button->x()).arg(button->y())
                                                        .arg(tab.left()).arg(tab.right())));
    }
    QVERIFY(!bar.grab().isNull());
}

// Every picture the bar's buttons and choice name, in either polling state,
// is one the program carries.
void tst_PoorCtrBar::everyPictureIsThere()
{
    PoorCtrBar bar;
    QStringList sheets{bar.tvWallChoice()->styleSheet()};
    for (bool polling : {false, true}) {
        bar.setPollingState(polling);
        // Sheets are collected once per polling state, so a button whose sheet doesn't change is
        // counted twice in "pictures".
        for (const QPushButton *b : bar.findChildren<QPushButton *>())
            sheets << b->styleSheet();
    }
    QStringList missing;
    int pictures = 0;
    // Captures the resource path alone: "url(:/realCtrlBar/seq)" gives ":/realCtrlBar/seq". Paths
    // without the leading colon are not resources and don't match.
    const QRegularExpression url(QStringLiteral("url\\((:[^)]+)\\)"));
    for (const QString &sheet : qAsConst(sheets)) {
        for (auto it = url.globalMatch(sheet); it.hasNext();) {
            const QString path = it.next().captured(1);
            ++pictures;
            if (QPixmap(path).isNull())
                missing << path;
        }
    }
    // Keeps the test from passing on nothing: if the sheets or the pattern changed so that no path
    // was found, "missing" would be empty too.
    QVERIFY(pictures >= 30);
    QCOMPARE(missing, QStringList());
}

TAVREX_TEST_MAIN(tst_PoorCtrBar)
#include "tst_poorctrbar.moc"
