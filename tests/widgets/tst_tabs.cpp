/*
 * Exercises two tab bars, TabWidget with its pages and ZTabTitle with its plain row of buttons,
 * through their public calls and real mouse clicks. Each test builds its own widget, so nothing
 * carries over from one to the next. Two helpers return the buttons sorted from left to right, so
 * an index into their lists is a position on the screen, and the tests compare it with the index
 * the widget reports, the styles and the signals. Positions and clicks depend on the layout having
 * run, so the widget is shown before its buttons are collected.
 */
#include "MyPushButton.h"
#include "PictureProbe.h"
#include "TabLook.h"
#include "TabPushButton.h"
#include "TabWidget.h"
#include "ZTabTitle.h"
#include "TestMain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// The search is recursive and yields children in object order, which need not be the order on the
// screen; hence the sort by x. Before the layout has placed the tabs their x values say nothing,
// so show a widget that has tabs first.
QList<TabPushButton *> tabsOf(const TabWidget &widget)
{
    QList<TabPushButton *> tabs = widget.findChildren<TabPushButton *>();
    std::sort(tabs.begin(), tabs.end(), [](TabPushButton *a, TabPushButton *b) { return a->x() < b->x(); });
    return tabs;
}

QList<QPushButton *> buttonsOf(const ZTabTitle &title)
{
    QList<QPushButton *> buttons;
    // Direct children only, so a button nested deeper in the title would not be counted as a tab.
    for (QPushButton *b : title.findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
        buttons << b;
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    return buttons;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row. Having Q_OBJECT in a .cpp file is what makes the moc
// include at the end necessary.
class tst_Tabs : public QObject
{
    Q_OBJECT
private slots:
    void emptyTabWidget();
    void addTabOrderAndFirstSelection();
    void clicksAndSetCurrentIndex_data();
    void clicksAndSetCurrentIndex();
    void importExportButtons();
    void tabTitleCount_data();
    void tabTitleCount();
    void tabTitleTextAndClicks();
    void tabTitleGrowsToItsTexts();
};

void tst_Tabs::emptyTabWidget()
{
    TabWidget widget(nullptr, true);
    widget.resize(300, 200);
    QCOMPARE(widget.currentIndex(), -1);
    QCOMPARE(widget.currentWidget(), nullptr);
    // A null page is refused: the result is -1 and the count stays 0.
    QCOMPARE(widget.addTab(nullptr, QStringLiteral("none")), -1);
    QCOMPARE(widget.count(), 0);
    QVERIFY(tabsOf(widget).isEmpty());
    // With no tabs there is nothing to select; the call must simply be survived.
    widget.setCurrentIndex(0);
    // Only the frame: the page area is not filled.
    const QImage image = PictureProbe::render(&widget);
    QVERIFY(PictureProbe::colourCount(image) > 1);
    // In the 300x200 image (150, 100) is the middle, where a page would be, and (4, 100) lies
    // close to the left edge, on the frame.
    QCOMPARE(image.pixelColor(150, 100), widget.palette().color(QPalette::Window));
    QCOMPARE(image.pixelColor(4, 100), QColor("#C8C9CC"));
}

void tst_Tabs::addTabOrderAndFirstSelection()
{
    TabWidget widget;
    auto *first = new QLabel(QStringLiteral("first"));
    QCOMPARE(widget.addTab(first, QStringLiteral("One")), 0);
    // The explicit size replaces the 120x30 that the first tab gets by default.
    QCOMPARE(widget.addTab(new QLabel, QStringLiteral("Two"), QSize(90, 28)), 1);
    widget.setImportExportVisible(true);
    // Added after the import and export buttons, it still lands after the earlier tabs.
    QCOMPARE(widget.addTab(new QLabel, QStringLiteral("Three")), 2);
    widget.resize(600, 300);
    widget.show();

    const QList<TabPushButton *> tabs = tabsOf(widget);
    QCOMPARE(tabs.size(), 3);
    QCOMPARE(tabs.at(0)->text(), QStringLiteral("One"));
    QCOMPARE(tabs.at(1)->text(), QStringLiteral("Two"));
    QCOMPARE(tabs.at(2)->text(), QStringLiteral("Three"));
    QCOMPARE(tabs.at(0)->size(), QSize(120, 30));
    QCOMPARE(tabs.at(1)->size(), QSize(90, 28));
    QCOMPARE(tabs.at(1)->toolTip(), QStringLiteral("Two"));
    QCOMPARE(tabs.at(0)->styleSheet(), TabLook::chosen());
    QVERIFY(tabs.at(1)->styleSheet() != TabLook::chosen());
    // No call selected a tab: the first one added became current by itself.
    QCOMPARE(widget.currentIndex(), 0);
    QCOMPARE(widget.currentWidget(), first);
    auto *importButton = widget.findChildren<MyPushButton *>().first();
    QVERIFY(importButton->x() > tabs.at(2)->x());
}

void tst_Tabs::clicksAndSetCurrentIndex_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("current");
    // How often currentChanged must fire. Only a click that changes the tab announces it;
    // setCurrentIndex moves silently.
    QTest::addColumn<int>("emitted");

    QTest::newRow("click the current tab") << "click" << 0 << 0 << 0;
    QTest::newRow("click another tab") << "click" << 2 << 2 << 1;
    QTest::newRow("set another tab") << "set" << 1 << 1 << 0;
    // Three tabs carry 0 to 2, so 7 matches none and tab 0 stays current.
    QTest::newRow("set an index no tab carries") << "set" << 7 << 0 << 0;
}

void tst_Tabs::clicksAndSetCurrentIndex()
{
    QFETCH(QString, action);
    QFETCH(int, argument);
    QFETCH(int, current);
    QFETCH(int, emitted);

    TabWidget widget;
    QList<QWidget *> pages;
    for (int i = 0; i < 3; ++i) {
        pages << new QLabel;
        widget.addTab(pages.last(), QString::number(i));
    }
    widget.show();
    // Attached after the tabs were added, so a signal sent while adding them would not be counted.
    QSignalSpy changed(&widget, &TabWidget::currentChanged);

    if (action == "click")
        QTest::mouseClick(tabsOf(widget).at(argument), Qt::LeftButton);
    else
        widget.setCurrentIndex(argument);

    QCOMPARE(widget.currentIndex(), current);
    QCOMPARE(widget.currentWidget(), pages.at(current));
    QCOMPARE(changed.count(), emitted);
    // Without an emission the spy is empty and first() must not be called on it.
    if (emitted)
        QCOMPARE(changed.first().first().toInt(), argument);
    const QList<TabPushButton *> tabs = tabsOf(widget);
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(tabs.at(i)->styleSheet() == TabLook::chosen(), i == current);
}

void tst_Tabs::importExportButtons()
{
    TabWidget widget;
    widget.addTab(new QLabel, QStringLiteral("One"));
    widget.show();
    const QList<MyPushButton *> buttons = widget.findChildren<MyPushButton *>();
    QCOMPARE(buttons.size(), 2);
    // Told apart by text, so the test does not depend on the order in which the children are
    // found.
    MyPushButton *importButton = buttons.at(0)->text() == "import" ? buttons.at(0) : buttons.at(1);
    MyPushButton *exportButton = importButton == buttons.at(0) ? buttons.at(1) : buttons.at(0);
    QVERIFY(!importButton->isVisible());
    QCOMPARE(importButton->size(), QSize(70, 22));

    widget.setImportExportVisible(true);
    // Repeating the call must change nothing: each click below still gives exactly one signal.
    widget.setImportExportVisible(true);
    QVERIFY(importButton->isVisible() && exportButton->isVisible());
    QSignalSpy imports(&widget, &TabWidget::signalImportConfig);
    QSignalSpy exports(&widget, &TabWidget::signalExportConfig);
    QTest::mouseClick(importButton, Qt::LeftButton);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(imports.count(), 1);
    QCOMPARE(exports.count(), 1);

    auto *row = qobject_cast<QHBoxLayout *>(widget.layout()->itemAt(0)->layout());
    // The cast gives null if the first item is not a horizontal row; stopping here keeps row from
    // being dereferenced.
    QVERIFY(row);
    const int withButtons = row->count();
    widget.setImportExportVisible(false);
    QVERIFY(!importButton->isVisible());
    // Hiding takes four items out of the row, rather than just making the buttons invisible.
    QCOMPARE(row->count(), withButtons - 4);
}

void tst_Tabs::tabTitleCount_data()
{
    // The counts are applied in turn; xs holds the left edges expected at the end, and its length
    // is the expected number of tabs. So 4 then 2 must leave tabs at 0 and 100.
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("xs");

    QTest::newRow("one to four") << QList<int>{4} << QList<int>{0, 100, 200, 300};
    QTest::newRow("four back to two") << QList<int>{4, 2} << QList<int>{0, 100};
    QTest::newRow("zero is ignored") << QList<int>{3, 0} << QList<int>{0, 100, 200};
    // A fresh title already has one tab, which is what remains when -2 is ignored.
    QTest::newRow("negative is ignored") << QList<int>{-2} << QList<int>{0};
}

void tst_Tabs::tabTitleCount()
{
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, xs);

    ZTabTitle title;
    // Shown before the count changes, because a child added to a visible parent stays hidden until
    // it is shown itself; the isVisible check below covers that.
    title.show();
    for (int n : counts)
        title.setTabCount(n);
    QCOMPARE(title.tabCount(), xs.size());
    // A button dropped with deleteLater remains a child until this event is delivered, and would
    // be counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QPushButton *> buttons = buttonsOf(title);
    QCOMPARE(buttons.size(), xs.size());
    for (int i = 0; i < xs.size(); ++i) {
        QCOMPARE(buttons.at(i)->geometry(), QRect(xs.at(i), 0, 100, 40));
        QCOMPARE(buttons.at(i)->objectName(), QString::number(i));
        QVERIFY(buttons.at(i)->isVisible());
    }
    QCOMPARE(title.height(), 40);
}

void tst_Tabs::tabTitleTextAndClicks()
{
    ZTabTitle title;
    title.setTabCount(3);
    title.show();
    const QList<QPushButton *> buttons = buttonsOf(title);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("0"));
    QCOMPARE(buttons.at(1)->text(), QString());

    title.setTabText(1, QStringLiteral("Users"));
    // With three tabs the valid indexes are 0 to 2, so -1 and 3 fall just outside and must leave
    // all texts alone.
    title.setTabText(-1, QStringLiteral("x"));
    title.setTabText(3, QStringLiteral("x"));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("Users"));
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("0"));
    QCOMPARE(buttons.at(2)->text(), QString());

    QSignalSpy changed(&title, &ZTabTitle::signalCurrentTabChange);
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    // Unlike in TabWidget, clicking the tab that is already current is announced again, hence two
    // signals.
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).first().toInt(), 2);
    QVERIFY(buttons.at(2)->styleSheet().contains("#32b431"));
    QVERIFY(!buttons.at(0)->styleSheet().contains("#32b431"));
}

// A tab text wider than the tab used to be cut ("Sub-statio"): the tab grows
// to it, the tabs after it move along, and the bar asks for their width.
void tst_Tabs::tabTitleGrowsToItsTexts()
{
    ZTabTitle title;
    title.setTabCount(3);
    const QString longText = QStringLiteral("A tab text much wider than a hundred pixels");
    title.setTabText(0, longText);
    title.setTabText(1, QStringLiteral("Users"));
    title.show();
    const QList<QPushButton *> buttons = buttonsOf(title);
    const int need = buttons.at(0)->fontMetrics().horizontalAdvance(longText);
    QVERIFY2(buttons.at(0)->width() > need, qPrintable(QStringLiteral("%1 for %2").arg(buttons.at(0)->width()).arg(need)));
    QCOMPARE(buttons.at(1)->geometry(), QRect(buttons.at(0)->width(), 0, 100, 40));
    // If the first tab grew to 280, say, the second starts at 280, the third at 380, and the hint
    // is 480 wide.
    QCOMPARE(buttons.at(2)->x(), buttons.at(0)->width() + 100);
    QCOMPARE(title.sizeHint().width(), buttons.at(0)->width() + 200);
    QVERIFY(title.minimumWidth() >= title.sizeHint().width());

    // Growth is not permanent: a short text brings the tab back to 100, and three such tabs make
    // 300.
    title.setTabText(0, QStringLiteral("Short"));
    QCOMPARE(buttons.at(0)->width(), 100);
    QCOMPARE(title.sizeHint(), QSize(300, 40));
}

TAVREX_TEST_MAIN(tst_Tabs)
#include "tst_tabs.moc"
