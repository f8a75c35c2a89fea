#include "BusyWidget.h"
#include "ContentTitleWidget.h"
#include "FlowLayout.h"
#include "PreviewEventWidget.h"
#include "PushButton.h"
#include "SliderClick.h"
#include "TestMain.h"
#include "TextWidth.h"
#include "TabWidget.h"
#include "LazyPage.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QSpacerItem>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {
class Sized : public QWidget
{
public:
    Sized(const QSize &hint, QWidget *parent)
        : QWidget(parent)
        , m_hint(hint)
    {
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

struct ComboAccess : QComboBox
{
    using QComboBox::initStyleOption;
};

// Counts how often the layout asks for its widget's size.
struct CountingItem : QWidgetItem
{
    CountingItem(QWidget *widget, int *asked) : QWidgetItem(widget), asked(asked) {}
    QSize sizeHint() const override
    {
        ++*asked;
        return QWidgetItem::sizeHint();
    }
    int *asked;
};

// Whether the widgets stand where a full pass over rect puts them.
bool placedAsByAFullPass(FlowLayout *flow, const QList<QWidget *> &widgets, const QRect &rect)
{
    QList<QPoint> places;
    for (QWidget *widget : widgets) {
        places << widget->pos();
        widget->move(-1, -1);
    }
    flow->invalidate();
    flow->setGeometry(rect);
    for (int i = 0; i < widgets.size(); ++i) {
        if (widgets.at(i)->pos() != places.at(i))
            return false;
    }
    return true;
}

// Counts the walks over its items: Qt's activation of a layout asks for
// every item in turn.
class WalkCountingFlow : public FlowLayout
{
public:
    using FlowLayout::FlowLayout;
    QLayoutItem *itemAt(int index) const override
    {
        ++walked;
        return FlowLayout::itemAt(index);
    }
    mutable int walked = 0;
};
} // namespace

class tst_SmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    void flowPlacesNewestFirstAndWraps_data();
    void flowPlacesNewestFirstAndWraps();
    void flowKeepsWidgetsOnly();
    void flowMinimumSize();
    void flowAppendedGroupsCostTheirOwnCards();
    void flowCardsAppendedToAShownPageCostTheirOwnCards();
    void flowGroupAddedToAShownPageIsActivatedOnce();
    void flowUnselectsOtherCards();
    void busyTimeout_data();
    void busyTimeout();
    void busyPicturesWrapAfterTwelve();
    void busyStartAndStop();
    void contentTitleToggles();
    void sliderJumpsToThePress_data();
    void sliderJumpsToThePress();
    void choiceBoxShowsEveryEntryWhole_data();
    void choiceBoxShowsEveryEntryWhole();
    void panelWidensForAPageMadeLater();
    void timeBoxKeepsItsWidthOnceShown();
    void windowSizedBeforeShownDrawsItsChildrensSheets();
};

// Widths are added in this order; the layout is 100 wide inside margins 0 and spacing 10.
void tst_SmallWidgets::flowPlacesNewestFirstAndWraps_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<QPoint>>("positions"); // in the order added

    QTest::newRow("three in a row, newest first")
        << QList<int>{20, 20, 20} << QList<QPoint>{{60, 0}, {30, 0}, {0, 0}};
    QTest::newRow("wraps when the row is full")
        << QList<int>{40, 40, 40} << QList<QPoint>{{0, 30}, {50, 0}, {0, 0}};
    QTest::newRow("too wide for any row stays on an empty row")
        << QList<int>{30, 150} << QList<QPoint>{{0, 30}, {0, 0}};
    QTest::newRow("too wide after others wraps first")
        << QList<int>{150, 30} << QList<QPoint>{{0, 30}, {0, 0}};
}

void tst_SmallWidgets::flowPlacesNewestFirstAndWraps()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<QPoint>, positions);

    QWidget host;
    auto *flow = new FlowLayout(&host, 0, 10, 10);
    QList<QWidget *> widgets;
    for (int w : widths) {
        widgets << new Sized(QSize(w, 20), &host);
        flow->addWidget(widgets.last());
    }
    QCOMPARE(flow->count(), widths.size());
    QCOMPARE(flow->itemAt(0)->widget(), widgets.last());
    flow->setGeometry(QRect(0, 0, 100, 300));
    for (int i = 0; i < widgets.size(); ++i)
        QCOMPARE(widgets.at(i)->pos(), positions.at(i));
}

void tst_SmallWidgets::flowKeepsWidgetsOnly()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 0, 5, 5);
    auto *label = new QLabel(QStringLiteral("card"), &host);
    flow->addWidget(label);
    QTest::ignoreMessage(QtWarningMsg, "FlowLayout holds widgets only; item dropped");
    QTest::ignoreMessage(QtWarningMsg, "FlowLayout holds widgets only; item dropped");
    flow->addItem(new QSpacerItem(10, 10));
    QPointer<QHBoxLayout> sub = new QHBoxLayout;
    flow->addItem(sub);
    flow->addItem(nullptr);
    QCOMPARE(flow->count(), 1);
    QVERIFY(!sub); // the layout owns what it was given, kept or not
    QCOMPARE(flow->itemAt(1), nullptr);
    QCOMPARE(flow->itemAt(-1), nullptr);
    QCOMPARE(flow->takeAt(3), nullptr);
    QCOMPARE(flow->expandingDirections(), Qt::Orientations());

    QLayoutItem *taken = flow->takeAt(0);
    QCOMPARE(taken->widget(), label);
    delete taken;
    QCOMPARE(flow->count(), 0);
    QCOMPARE(label->parent(), &host);
}

void tst_SmallWidgets::flowMinimumSize()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 4, 5, 5);
    flow->addWidget(new Sized(QSize(30, 50), &host));
    flow->addWidget(new Sized(QSize(60, 20), &host));
    QCOMPARE(flow->minimumSize(), QSize(60 + 8, 50 + 8));
    QCOMPARE(flow->sizeHint(), flow->minimumSize());

    flow->setContentsMargins(1, 2, 3, 4); // not uniform: the margin counts as -1
    QCOMPARE(flow->minimumSize(), QSize(60 - 2, 50 - 2));
}

// A card page appends its cards in groups and lays the flow out after each
// group: the cards already placed are not measured again, and the places
// are those a full pass gives.
void tst_SmallWidgets::flowAppendedGroupsCostTheirOwnCards()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 3, 2, 2);
    flow->setAppendOrder(true);
    QRect area(0, 0, 500, 100);
    const int cards = 1000;
    int asked = 0;
    QList<QWidget *> widgets;
    for (int group = 0; group < cards / 20; ++group) {
        for (int i = 0; i < 20; ++i) {
            widgets << new Sized(QSize(40 + (widgets.size() * 7) % 50, 20 + widgets.size() % 3), &host);
            flow->addItem(new CountingItem(widgets.last(), &asked));
        }
        flow->setGeometry(area);
        // The page grows to the height the flow needed.
        area.setHeight(flow->lastLayoutHeight());
    }
    QVERIFY2(asked <= 2 * cards, qPrintable(QString::number(asked)));
    const int height = flow->lastLayoutHeight();

    QList<QPoint> places;
    for (QWidget *widget : qAsConst(widgets))
        places << widget->pos();
    for (QWidget *widget : qAsConst(widgets))
        widget->move(-1, -1);
    flow->invalidate();
    flow->setGeometry(area);
    QCOMPARE(flow->lastLayoutHeight(), height);
    for (int i = 0; i < widgets.size(); ++i)
        QCOMPARE(widgets.at(i)->pos(), places.at(i));

    // A card taken out moves those after it.
    const QPoint first = widgets.at(0)->pos();
    delete flow->takeAt(0);
    flow->setGeometry(area);
    QCOMPARE(widgets.at(1)->pos(), first);
}

// A shown page shows the cards appended to it; each one shown must continue
// the flow, not lay every card out again. One hidden on purpose stays hidden.
void tst_SmallWidgets::flowCardsAppendedToAShownPageCostTheirOwnCards()
{
    QWidget host;
    host.resize(500, 300);
    auto *flow = new FlowLayout(&host, 3, 2, 2);
    flow->setAppendOrder(true);
    host.show();
    const int cards = 1000;
    int asked = 0;
    QList<QWidget *> widgets;
    QWidget *hidden = nullptr;
    for (int group = 0; group < cards / 20; ++group) {
        QList<QWidget *> added;
        for (int i = 0; i < 20; ++i) {
            added << new Sized(QSize(40 + (widgets.size() * 7) % 50, 20 + widgets.size() % 3), &host);
            widgets << added.last();
            if (widgets.size() == cards / 2) {
                hidden = added.last();
                hidden->hide();
            }
            flow->addItem(new CountingItem(added.last(), &asked));
        }
        // As a layout does a turn later for widgets added to a shown parent.
        QCoreApplication::processEvents();
        for (QWidget *widget : qAsConst(added)) {
            if (!(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
                widget->show();
        }
    }
    QCoreApplication::processEvents();
    // The card hidden on purpose costs one pass over the cards before it.
    QVERIFY2(asked <= 3 * cards, qPrintable(QString::number(asked)));
    QVERIFY(hidden->isHidden());
    for (QWidget *widget : qAsConst(widgets))
        QCOMPARE(widget->isVisible(), widget != hidden);

    // The places are those a full pass gives (a hidden widget has none).
    widgets.removeOne(hidden);
    QVERIFY(placedAsByAFullPass(flow, widgets, host.rect()));
}

// Every widget shown on a shown parent activates the parent's layout, and
// an activation walks every item: a group of cards walks them once, not once
// per card. The cards show, and stand where a full pass puts them.
void tst_SmallWidgets::flowGroupAddedToAShownPageIsActivatedOnce()
{
    QWidget host;
    host.resize(500, 300);
    auto *flow = new WalkCountingFlow(&host, 3, 2, 2);
    flow->setAppendOrder(true);
    host.show();
    const int cards = 1000;
    const int group = 20;
    QList<QWidget *> widgets;
    for (int g = 0; g < cards / group; ++g) {
        QList<QWidget *> added;
        for (int i = 0; i < group; ++i) {
            added << new Sized(QSize(40 + (widgets.size() * 7) % 50, 20 + widgets.size() % 3), &host);
            widgets << added.last();
        }
        flow->addWidgets(added);
        QCoreApplication::processEvents();
    }
    const int groups = cards / group;
    const int oneWalkPerGroup = groups * (groups + 1) / 2 * group;
    QVERIFY2(flow->walked <= 2 * oneWalkPerGroup, qPrintable(QString::number(flow->walked)));
    QCOMPARE(flow->count(), cards);

    for (QWidget *widget : qAsConst(widgets))
        QVERIFY(widget->isVisible());
    QVERIFY(placedAsByAFullPass(flow, widgets, host.rect()));
}

void tst_SmallWidgets::flowUnselectsOtherCards()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 0, 5, 5);
    QList<PreviewEventWidget *> cards;
    for (int i = 0; i < 3; ++i) {
        cards << new PreviewEventWidget(&host);
        cards.last()->resize(40, 40);
        flow->addWidget(cards.last());
        connect(cards.last(), &PreviewEventWidget::clicked, flow, &FlowLayout::unselectedOtrosItems);
    }
    auto *other = new QPushButton(&host);
    flow->addWidget(other);
    connect(other, &QPushButton::clicked, flow, &FlowLayout::unselectedOtrosItems);

    QTest::mouseClick(cards.at(0), Qt::LeftButton);
    QTest::mouseClick(cards.at(2), Qt::LeftButton);
    QVERIFY(!cards.at(0)->isSelected());
    QVERIFY(!cards.at(1)->isSelected());
    QVERIFY(cards.at(2)->isSelected());

    // A sender that is not a card changes nothing.
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(cards.at(2)->isSelected());
    flow->unselectedOtrosItems();
    QVERIFY(cards.at(2)->isSelected());
}

// Device dialogs rely on this to give up on a device that never answers.
void tst_SmallWidgets::busyTimeout_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("timeouts");

    QTest::newRow("200 ms, 149 ticks") << 200 << 149 << 0;
    QTest::newRow("200 ms, 150 ticks (30 s)") << 200 << 150 << 1;
    QTest::newRow("200 ms, 299 ticks") << 200 << 299 << 1;
    QTest::newRow("200 ms, 300 ticks (60 s)") << 200 << 300 << 2;
    QTest::newRow("1000 ms, 30 ticks") << 1000 << 30 << 1;
    QTest::newRow("333 ms, 90 ticks (29.97 s)") << 333 << 90 << 0;
    QTest::newRow("333 ms, 91 ticks") << 333 << 91 << 1;
    QTest::newRow("0 ms counts as 200") << 0 << 150 << 1;
}

void tst_SmallWidgets::busyTimeout()
{
    QFETCH(int, interval);
    QFETCH(int, ticks);
    QFETCH(int, timeouts);

    BusyWidget busy;
    busy.startBusy(interval);
    QSignalSpy timedOut(&busy, &BusyWidget::connectTimeout);
    for (int i = 0; i < ticks; ++i)
        busy.changePicture();
    QCOMPARE(timedOut.count(), timeouts);
    // The indicator goes on until its owner stops it.
    QVERIFY(busy.isAnimating());
}

void tst_SmallWidgets::busyPicturesWrapAfterTwelve()
{
    BusyWidget busy;
    QCOMPARE(busy.size(), QSize(66, 66));
    QVERIFY(busy.styleSheet().contains("url(:/busyWidget/dot1)"));
    busy.startBusy(200);
    for (int tick = 1; tick <= 13; ++tick) {
        busy.changePicture();
        const int shown = (tick - 1) % 12 + 1;
        QVERIFY2(busy.styleSheet().contains(QStringLiteral("url(:/busyWidget/dot%1)").arg(shown)),
                 qPrintable(busy.styleSheet()));
    }
    QCOMPARE(busy.pictureIndex(), 2);
}

void tst_SmallWidgets::busyStartAndStop()
{
    QWidget owner;
    owner.show();
    auto *busy = new BusyWidget(&owner);
    busy->startBusy(200);
    QVERIFY(busy->isVisible());
    QCOMPARE(busy->windowModality(), Qt::WindowModal);
    for (int i = 0; i < 5; ++i)
        busy->changePicture();
    busy->stopBusy();
    QVERIFY(!busy->isVisible());
    QVERIFY(!busy->isAnimating());
    QCOMPARE(busy->pictureIndex(), 1);

    // A stop resets the count: 149 more ticks after a restart do not time out.
    QSignalSpy timedOut(busy, &BusyWidget::connectTimeout);
    busy->startBusy(200);
    for (int i = 0; i < 149; ++i)
        busy->changePicture();
    QCOMPARE(timedOut.count(), 0);
}

void tst_SmallWidgets::contentTitleToggles()
{
    ContentTitleWidget title;
    title.resize(300, 26);
    title.show();
    auto *toggle = title.findChild<PushButton *>();
    QVERIFY(toggle);
    QCOMPARE(title.titleLabel()->text(), QStringLiteral("org"));
    QVERIFY(title.isExpanded());
    QCOMPARE(toggle->text(), QStringLiteral(">"));
    QCOMPARE(toggle->picName(), QStringLiteral(":/iconButton/icon-up"));
    QCOMPARE(toggle->size(), QSize(11, 8));

    QSignalSpy expand(&title, &ContentTitleWidget::ExpandContent);
    QSignalSpy collapse(&title, &ContentTitleWidget::CollapseContent);

    title.setExpanded(false);
    QCOMPARE(toggle->text(), QStringLiteral("<"));
    QCOMPARE(toggle->picName(), QStringLiteral(":/iconButton/icon-down"));
    QCOMPARE(expand.count() + collapse.count(), 0);
    title.setExpanded(true);

    // A click on the bar outside the toggle toggles too.
    QTest::mouseClick(&title, Qt::LeftButton, {}, QPoint(150, 13));
    QCOMPARE(collapse.count(), 1);
    QVERIFY(!title.isExpanded());

    // The toggle's own click arrives queued, and only once.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(expand.count(), 0);
    QTRY_COMPARE(expand.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(expand.count() + collapse.count(), 2);
    QVERIFY(title.isExpanded());

    QTest::mouseClick(&title, Qt::RightButton, {}, QPoint(150, 13));
    QCOMPARE(expand.count() + collapse.count(), 2);
}

void tst_SmallWidgets::sliderJumpsToThePress_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");

    // 200 pixels wide, range 0 to 100.
    QTest::newRow("left end") << 0 << 0;
    QTest::newRow("middle") << 100 << 50;
    QTest::newRow("rounds half up") << 101 << 51;
    QTest::newRow("last pixel") << 199 << 100;
}

void tst_SmallWidgets::sliderJumpsToThePress()
{
    QFETCH(int, x);
    QFETCH(int, value);

    SliderClick slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(30);
    slider.resize(200, 20);
    slider.show();
    QSignalSpy moved(&slider, &QSlider::sliderMoved);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, 10));
    QCOMPARE(slider.value(), value);
    QVERIFY(moved.count() >= 1);
    QCOMPARE(moved.last().first().toInt(), value);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, 10));
}

// A combo box keeps the least size it measured before a style sheet gave it
// a larger font: boxes fitted by that size cut "Motion Detect" and "Male".
void tst_SmallWidgets::choiceBoxShowsEveryEntryWhole_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("fixed size") << 0;
    QTest::newRow("fixed width") << 1;
    QTest::newRow("least width, window squeezed") << 2;
}

void tst_SmallWidgets::choiceBoxShowsEveryEntryWhole()
{
    QFETCH(int, mode);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *box = new QComboBox(&window);
    box->addItems({QStringLiteral("All"), QStringLiteral("Motion Detect"), QStringLiteral("Device Offline")});
    layout->addWidget(box);
    layout->addStretch();
    // Measured with the small font it has now.
    QVERIFY(box->minimumSizeHint().width() > 0);
    switch (mode) {
    case 0: TextWidth::fixSize(box, 40, 24); break;
    case 1: TextWidth::fixWidth(box, 40); break;
    default: TextWidth::leastWidth(box, 40); break;
    }
    window.setStyleSheet(QStringLiteral("QComboBox{ font-size:26px; padding-left:4px; border:1px solid gray; }"
                                        "QComboBox::drop-down{ width:20px; }"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(10, window.height());
    QCoreApplication::processEvents();

    QStyleOptionComboBox option;
    const auto init = &ComboAccess::initStyleOption;
    (box->*init)(&option);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    for (int i = 0; i < box->count(); ++i) {
        const int need = box->fontMetrics().horizontalAdvance(box->itemText(i));
        QVERIFY2(need <= field.width(),
                 qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(box->itemText(i)).arg(need).arg(field.width())));
    }
}

// A panel fixed at a width, or wider where its contents need it, measures
// again when a page of it is made later: the local record search, made when
// its tab was first opened, laid its calendar buttons over the time boxes'
// arrows in Chinese, where the first page's captions needed less.
void tst_SmallWidgets::panelWidensForAPageMadeLater()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new TabWidget(&window);
    layout->addWidget(panel);
    layout->addStretch();
    panel->addTab(new QLabel(QStringLiteral("Device")), QStringLiteral("Device record"), QSize(60, 30));
    QLineEdit *wide = nullptr;
    auto *later = new LazyPage([&wide](QWidget *parent) {
        auto *page = new QWidget(parent);
        auto *row = new QHBoxLayout(page);
        wide = new QLineEdit(page);
        wide->setMinimumWidth(260);
        row->addWidget(wide);
        row->addWidget(new QPushButton(QStringLiteral("Go"), page));
        return page;
    }, panel->pageParent());
    panel->addTab(later, QStringLiteral("Local record"), QSize(60, 30));
    TextWidth::fixWidth(panel, 150);
    window.resize(600, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(panel->width() < 260);

    panel->setCurrentIndex(1);
    QVERIFY(later->isBuilt());
    // Nothing lies over the field once the window has laid itself out.
    auto overlapped = [&wide] {
        for (QWidget *sibling : wide->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (sibling != wide && sibling->geometry().intersects(wide->geometry()))
                return true;
        }
        return false;
    };
    QTRY_VERIFY(wide->isVisible() && wide->width() >= 260 && !overlapped());
    QVERIFY(panel->width() >= panel->minimumSizeHint().width());
}

// A time box at least as wide as its time has that width before it shows:
// its least hint counted the time cut to 18 characters until its full hint
// was asked for, so the box grew when first laid out, after the panel
// around it was measured, and the panel widened only later (the playback
// page's device-record column, where the arrows and frames moved under the
// operator's eyes in Chinese).
void tst_SmallWidgets::timeBoxKeepsItsWidthOnceShown()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *edit = new QDateTimeEdit(&window);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    layout->addWidget(edit);
    layout->addStretch();
    TextWidth::leastWidth(edit, 0);
    const int measured = edit->minimumWidth();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(edit->minimumWidth(), measured);
}

// A window whose size is fixed to its texts before it is shown, under an
// application sheet that gives it a font: measuring it while the sheet was
// polishing it, before its children, left a child's own sheet undrawn (the
// guest editor's red "*" marks showed black). Read from a grab.
void tst_SmallWidgets::windowSizedBeforeShownDrawsItsChildrensSheets()
{
    qApp->setStyleSheet(QStringLiteral("* { font-family: \"DejaVu Sans\"; }"));
    auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *caption = new QLabel(QStringLiteral("Caption"), &window);
    layout->addWidget(caption);
    auto *mark = new QLabel(QStringLiteral("**"), caption);
    mark->setStyleSheet(QStringLiteral("QLabel{ color:#c00000; background:transparent; }"));
    mark->setGeometry(0, 0, 20, 30);
    TextWidth::fixSize(&window, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < mark->height(); ++y) {
        for (int x = 0; x < mark->width(); ++x) {
            const QRgb pixel = shown.pixel(mark->mapTo(&window, QPoint(x, y)));
            if (qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90)
                ++red;
        }
    }
    QVERIFY2(red > 0, "the child's own sheet was not drawn: no red pixel in its \"**\"");
}

TAVREX_TEST_MAIN(tst_SmallWidgets)
#include "tst_smallwidgets.moc"
