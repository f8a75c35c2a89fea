/*
 * Renders the widget into an image and compares single pixels with the expected colours. Each row
 * of picture_data pairs a setup function with three point lists: white for lines and other white
 * areas, grey for window areas, and a third list for the add placeholder's colour. The setup
 * functions drive the widget through its setters, some after filling the split or wall database
 * first. Those stores are singletons, so cleanup releases them after each row and no row sees
 * another's data. A further test reads the regions directly, without going through pixels.
 */
#include "../support/TempWorkDir.h"

#include "PlanViewIconWidget.h"
#include "SqlSplitDatabase.h"
#include "TvWallDBInfo.h"
#include "TvWallManage.h"
#include "TestMain.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Setup = std::function<void(PlanViewIconWidget &)>;
using Points = QList<QPoint>;

// Colours are compared exactly, so a blended or antialiased pixel at a listed point would fail the
// row. The same grey is expected for window areas and for the bare background.
const QColor kGrey(0xc6, 0xc8, 0xcb);
const QColor kPlus(0xc0, 0xc0, 0xc0);

// x2 and y2 are the far edges, not the last cell: cell(5, 2, 1) spans x 2 to 3 and y 1 to 2. Cells
// that share a combine number belong to one window.
WndSplitDetail cell(int combine, int x, int y, int w = 1, int h = 1)
{
    WndSplitDetail d;
    // Page and pid must match those in storeCustomSplit and the setCustomSplit(7, 2) calls, or the
    // lookup finds no split.
    d.page = SqlSplitDatabase::planViewPage(7);
    d.pid = 2;
    d.combine = combine;
    d.x1 = x;
    d.y1 = y;
    d.x2 = x + w;
    d.y2 = y + h;
    return d;
}

// Plan view 7 keeps custom split 2 on a 4 x 4 grid: one window over the top
// left 2 x 2 cells, the other cells one window each.
void storeCustomSplit(int rows, int cols)
{
    WndSplit split;
    split.page = SqlSplitDatabase::planViewPage(7);
    split.pid = 2;
    // Only the stored row and column counts follow the arguments; the cells are 4 x 4 whatever is
    // passed. That lets a row store a split with 0 rows that still has cells.
    split.row = rows;
    split.col = cols;
    int combine = 1;
    split.cells << cell(1, 0, 0) << cell(1, 1, 0) << cell(1, 0, 1) << cell(1, 1, 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Skips the four cells already given to window 1. The pre-increment makes (2, 0)
            // window 2, and the 12 remaining cells end with (3, 3) as window 13, so combine is
            // also the window count.
            if (x >= 2 || y >= 2)
                split.cells << cell(++combine, x, y);
        }
    }
    split.count = combine;
    QVERIFY(SqlSplitDatabase::instance()->saveSplits(split.page, {split}));
}

// Wall 1: 2 x 2 monitors; wall 2: 2 x 2 with one screen over the left half;
// wall 3: 2 x 2 with one screen over all of it; wall 4 has no screen.
void storeWalls()
{
    // Called for its side effect: the query below looks up the connection named tvwall, which has
    // to exist by then.
    TvWallManage::instance();
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall")));
    // Both screens start at 0, 0 on a wall of 8192 x 8192 units, so one monitor of the 2 x 2 walls
    // is 4096 units wide. A screen of 4096 x 8192 therefore covers the left column.
    for (const char *sql : {"insert into tvwall values(2,'Left',4,2,2,1,'',30)",
                            "insert into tvwall values(3,'All',4,2,2,1,'',30)",
                            "insert into tvwall values(4,'Bare',4,2,2,1,'',30)",
                            "insert into virtualScreen values(1,'L','VS-1',2,0,0,4096,8192,'','')",
                            "insert into virtualScreen values(2,'A','VS-2',3,0,0,8192,8192,'','')"})
        QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
    // The rows were inserted with plain SQL, past the manager, so it has to load again before
    // lookups can find them.
    TvWallManage::instance()->loadData();
}

// The wall as the TV-wall cards hand it to their miniature.
void showWall(PlanViewIconWidget &w, int id)
{
    // An id with no stored wall still reaches setTvWall; the row with id 99 expects the earlier 1
    // x 2 grid to survive that.
    TvWallDBInfo wall;
    QList<VirtualScreenDBInfo> screens;
    TvWallManage::instance()->getTvWallById(id, &wall);
    TvWallManage::instance()->getVirtualScreenList(id, screens);
    w.setTvWall(wall.row, wall.col, screens);
}

} // namespace

// QVariant can carry a std::function through addColumn and QFETCH only once its type is declared.
// The macro specialises a Qt template, so it stands outside the anonymous namespace. Points needs
// no such line, since Qt handles a QList of a known type itself.
Q_DECLARE_METATYPE(Setup)

class tst_PlanViewIconWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void picture_data();
    void picture();
    void customSplitRegions();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_PlanViewIconWidget::init()
{
    m_dir = std::make_unique<TempWorkDir>();
}

void tst_PlanViewIconWidget::cleanup()
{
    // The singletons go before the directory, so that no store outlives the working directory it
    // was used in.
    SqlSplitDatabase::release();
    TvWallManage::release();
    m_dir.reset();
}

void tst_PlanViewIconWidget::picture_data()
{
    // Qt Test runs this function before init(), when m_dir is not yet set. Database work therefore
    // sits inside the lambdas, which run only when picture() calls them.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Points>("white");
    QTest::addColumn<Points>("grey");
    QTest::addColumn<Points>("plus");

    // A 160 x 160 picture: thirds fall on 53 and 106, quarters on 40, 80, 120.
    QTest::newRow("new widget: background only")
        << Setup([](PlanViewIconWidget &) {}) << Points{} << Points{{0, 0}, {80, 80}, {159, 159}} << Points{};
    QTest::newRow("4 windows")
        << Setup([](PlanViewIconWidget &w) { w.setWindowNumber(4); })
        << Points{{80, 20}, {20, 80}, {80, 150}} << Points{{40, 40}, {120, 120}} << Points{};
    // One window covers 2 x 2 of the 3 x 3 cells: (53, 20) lies on a third but inside that window,
    // so it is grey, while (106, 20) is on its right edge.
    QTest::newRow("6 windows")
        << Setup([](PlanViewIconWidget &w) { w.setWindowNumber(6); })
        << Points{{20, 106}, {106, 20}, {130, 53}, {53, 130}} << Points{{53, 20}, {20, 53}, {130, 130}} << Points{};
    QTest::newRow("8 windows")
        << Setup([](PlanViewIconWidget &w) { w.setWindowNumber(8); })
        << Points{{140, 40}, {140, 80}, {20, 120}, {40, 140}, {80, 140}, {120, 20}}
        << Points{{40, 20}, {80, 20}, {20, 80}} << Points{};
    QTest::newRow("9 windows")
        << Setup([](PlanViewIconWidget &w) { w.setWindowNumber(9); })
        << Points{{53, 20}, {106, 140}, {20, 53}, {140, 106}} << Points{{80, 80}, {20, 20}} << Points{};
    QTest::newRow("64 windows")
        << Setup([](PlanViewIconWidget &w) { w.setWindowNumber(64); })
        << Points{{20, 5}, {140, 155}, {5, 140}} << Points{{10, 10}, {150, 150}} << Points{};
    QTest::newRow("12 windows: one window")
        << Setup([](PlanViewIconWidget &w) { w.setWindowNumber(12); })
        << Points{} << Points{{53, 53}, {40, 40}, {80, 80}, {20, 106}} << Points{};
    // The points tell the two layouts apart: (20, 106) and (130, 53) are white in the 6-window
    // picture but grey in 2 rows by 3 columns.
    QTest::newRow("rows x cols wins over the count")
        << Setup([](PlanViewIconWidget &w) { w.setRowCol(2, 3); w.setWindowNumber(6); })
        << Points{{53, 20}, {106, 140}, {20, 80}} << Points{{20, 106}, {130, 53}} << Points{};
    QTest::newRow("no columns: rows only")
        << Setup([](PlanViewIconWidget &w) { w.setRowCol(4, 0); })
        << Points{{20, 40}, {100, 120}} << Points{{40, 20}, {80, 100}} << Points{};
    // (20, 20) is grey with 4 windows and white here, so the row also proves that the earlier
    // layout is gone. The arms are sampled at 55 and 105, and (1, 40) samples the left border.
    QTest::newRow("add placeholder")
        << Setup([](PlanViewIconWidget &w) { w.setWindowNumber(4); w.setWindowNumber(-1); })
        << Points{{20, 20}, {80, 20}, {140, 140}}
        << Points{}
        << Points{{55, 80}, {80, 80}, {105, 80}, {80, 55}, {80, 105}, {1, 40}};
    QTest::newRow("custom split")
        << Setup([](PlanViewIconWidget &w) { storeCustomSplit(4, 4); w.setCustomSplit(7, 2); })
        << Points{{80, 20}, {20, 80}, {120, 20}, {140, 120}, {40, 140}}
        << Points{{40, 20}, {20, 40}, {60, 60}} << Points{};
    // The 4-window lines at 80 must vanish too: a failed lookup does not fall back to the previous
    // count.
    QTest::newRow("custom split not stored")
        << Setup([](PlanViewIconWidget &w) { storeCustomSplit(4, 4); w.setWindowNumber(4); w.setCustomSplit(7, 9); })
        << Points{} << Points{{80, 20}, {20, 80}, {120, 20}} << Points{};
    QTest::newRow("custom split without rows")
        << Setup([](PlanViewIconWidget &w) { storeCustomSplit(0, 4); w.setCustomSplit(7, 2); })
        << Points{} << Points{{80, 20}, {20, 80}, {0, 0}} << Points{};
    // The right half keeps its single monitors, hence the line at (120, 80); the same line at (40,
    // 80) is hidden by the screen.
    QTest::newRow("wall with a screen over its left half")
        << Setup([](PlanViewIconWidget &w) { storeWalls(); w.setWindowNumber(4); w.setRowCol(2, 2); showWall(w, 2); })
        << Points{{120, 80}, {80, 40}, {80, 120}} << Points{{40, 80}, {20, 20}} << Points{};
    QTest::newRow("wall with a screen over all of it")
        << Setup([](PlanViewIconWidget &w) { storeWalls(); w.setWindowNumber(4); w.setRowCol(2, 2); showWall(w, 3); })
        << Points{} << Points{{80, 40}, {40, 80}, {80, 80}, {120, 80}} << Points{};
    QTest::newRow("wall without screens keeps its grid")
        << Setup([](PlanViewIconWidget &w) { storeWalls(); w.setWindowNumber(4); w.setRowCol(2, 2); showWall(w, 4); })
        << Points{{80, 40}, {40, 80}} << Points{{40, 40}} << Points{};
    QTest::newRow("unknown wall keeps the grid")
        << Setup([](PlanViewIconWidget &w) { storeWalls(); w.setRowCol(1, 2); showWall(w, 99); })
        << Points{{80, 40}} << Points{{40, 80}} << Points{};
}

void tst_PlanViewIconWidget::picture()
{
    QFETCH(Setup, setup);
    QFETCH(Points, white);
    QFETCH(Points, grey);
    QFETCH(Points, plus);
    PlanViewIconWidget widget;
    QCOMPARE(widget.size(), QSize(160, 160));
    setup(widget);
    const QImage image = widget.grab().toImage();
    // QVERIFY2 returns from the lambda only, so a mismatch ends its own list and the next list is
    // still compared.
    auto check = [&image](const Points &points, const QColor &colour) {
        for (const QPoint &p : points)
            QVERIFY2(image.pixelColor(p) == colour,
                     qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")
                                    .arg(p.x()).arg(p.y()).arg(image.pixelColor(p).name(), colour.name())));
    };
    check(white, Qt::white);
    check(grey, kGrey);
    check(plus, kPlus);
}

// The picture is drawn from the regions: a window made of four cells is one
// rectangle, and the cells of a split keep their rows and columns.
void tst_PlanViewIconWidget::customSplitRegions()
{
    storeCustomSplit(4, 4);
    PlanViewIconWidget widget;
    widget.setCustomSplit(7, 2);
    QCOMPARE(widget.rows(), 4);
    QCOMPARE(widget.cols(), 4);
    // A custom split and a window count exclude each other: setting one puts the other back to 0,
    // as the end of this test shows in the other direction.
    QCOMPARE(widget.windowNumber(), 0);
    QCOMPARE(widget.customSplitId(), 2);
    const QMap<int, QRectF> regions = widget.regions();
    QCOMPARE(regions.size(), 13);
    // Regions are in cell units, not pixels, so the merged window is 2 x 2 here and 80 x 80 in the
    // picture.
    QCOMPARE(regions.value(1), QRectF(0, 0, 2, 2));
    QCOMPARE(regions.value(13), QRectF(3, 3, 1, 1));

    // Back to a standard split: the regions go, rows and columns stay.
    widget.setWindowNumber(9);
    QVERIFY(widget.regions().isEmpty());
    QCOMPARE(widget.customSplitId(), 0);
    QCOMPARE(widget.rows(), 4);
}

TAVREX_TEST_MAIN(tst_PlanViewIconWidget)
#include "tst_planviewiconwidget.moc"
