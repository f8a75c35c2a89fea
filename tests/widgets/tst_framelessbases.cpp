/*
 * Checks frameless windows: which closes a page accepts, where a drag may start, and how the
 * pop-up places its title, signals its close button and paints its frame. Drags are played as
 * press, move and release events that sendMouse builds from global positions and delivers at once,
 * so window positions can be compared straight after. The compositor answer is set before the
 * first test and replaced by an empty one after the last, so all tests here run under the same
 * answer.
 */
#include "Compositor.h"
#include "DropShadowWidget.h"
#include "FramelessDrag.h"
#include "PictureProbe.h"
#include "ShadowPop.h"
#include "TestMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Qt reports no single button for a move, and buttons is the state after the event, so callers
// pass NoButton with a release. The local point is worked out anew for each event because the
// target may have moved: on a page at (100, 100), global (150, 135) is local (50, 35).
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    const QPoint local = target->mapFromGlobal(global);
    QMouseEvent event(type, local, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Takes the first label found among the descendants, so it relies on the title being that one;
// null when there is none.
QLabel *titleLabelOf(ShadowPop *pop)
{
    return pop->findChild<QLabel *>();
}
} // namespace

class tst_FramelessBases : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageWindowClosesOnlyThroughItsButtons();
    void draggingTheBackgroundMovesThePage();
    void dragStartsWhereItsGripAllows_data();
    void dragStartsWhereItsGripAllows();
    void titleLabelPlacement_data();
    void titleLabelPlacement();
    void closeButtonSignalsBeforeClosing();
    void frameIsPainted_data();
    void frameIsPainted();
};

// The shadow as a compositor shows it; tst_shadowmargins covers the windows
// without one.
void tst_FramelessBases::initTestCase()
{
    Compositor::setAnswer([] { return true; });
}

void tst_FramelessBases::cleanupTestCase()
{
    Compositor::setAnswer({});
}

// A window-system close (shortcut, task bar) must not take a page away.
void tst_FramelessBases::pageWindowClosesOnlyThroughItsButtons()
{
    DropShadowWidget page;
    QVERIFY(page.windowFlags() & Qt::FramelessWindowHint);
    auto *closeButton = new QPushButton(QStringLiteral("x"), &page);
    connect(closeButton, &QPushButton::clicked, &page, &QWidget::close);
    page.resize(300, 200);
    page.show();

    // A new event starts out accepted, so the check below proves that the page itself turned it
    // down.
    QCloseEvent request;
    QApplication::sendEvent(&page, &request);
    QVERIFY(!request.isAccepted());
    // Called outside any signal, unlike the two button routes, so the page is expected to stay.
    page.close();
    QVERIFY(page.isVisible());

    QTest::mouseClick(closeButton, Qt::LeftButton);
    QVERIFY(!page.isVisible());

    // Title bars often close through a lambda; that is a signal's slot too.
    auto *titleClose = new QPushButton(QStringLiteral("x"), &page);
    connect(titleClose, &QPushButton::clicked, &page, [&page] { page.close(); });
    page.show();
    QTest::mouseClick(titleClose, Qt::LeftButton);
    QVERIFY(!page.isVisible());
}

void tst_FramelessBases::draggingTheBackgroundMovesThePage()
{
    DropShadowWidget page;
    auto *child = new QPushButton(QStringLiteral("child"), &page);
    child->setGeometry(200, 150, 60, 30);
    page.setGeometry(100, 100, 300, 200);
    page.show();
    const QPoint start = page.pos();

    const QPoint grab = page.mapToGlobal(QPoint(20, 20));
    sendMouse(&page, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    sendMouse(&page, QEvent::MouseMove, grab + QPoint(30, 15), Qt::LeftButton);
    sendMouse(&page, QEvent::MouseButtonRelease, grab + QPoint(30, 15), Qt::NoButton);
    QCOMPARE(page.pos(), start + QPoint(30, 15));

    // After the release, moving does nothing.
    sendMouse(&page, QEvent::MouseMove, grab + QPoint(80, 80), Qt::NoButton);
    QCOMPARE(page.pos(), start + QPoint(30, 15));

    // A press taken by a child does not start a drag.
    const QPoint moved = page.pos();
    QTest::mousePress(child, Qt::LeftButton);
    // The button accepted the press, so the page never saw one and must ignore this move although
    // the left button is held.
    sendMouse(&page, QEvent::MouseMove, child->mapToGlobal(QPoint(5, 5)) + QPoint(40, 40), Qt::LeftButton);
    QTest::mouseRelease(child, Qt::LeftButton);
    QCOMPARE(page.pos(), moved);
}

// A drag that starts on a label or below the title band would move a window
// that its own page expects to stay put; one that does not start on a free spot
// leaves the operator unable to move the dialog.
void tst_FramelessBases::dragStartsWhereItsGripAllows_data()
{
    QTest::addColumn<int>("grip");
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("onLabel");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moves");

    // A band of 0 sets no limit: with Anywhere, y 150 still drags. A band of 30 lets y 20 start a
    // drag and refuses y 150. FreeSpot differs from Anywhere in refusing the label.
    QTest::newRow("free spot, background") << int(FramelessDrag::FreeSpot) << 0 << false << 150 << true;
    QTest::newRow("free spot, label") << int(FramelessDrag::FreeSpot) << 0 << true << 10 << false;
    QTest::newRow("anywhere, label") << int(FramelessDrag::Anywhere) << 0 << true << 10 << true;
    QTest::newRow("anywhere, background") << int(FramelessDrag::Anywhere) << 0 << false << 150 << true;
    QTest::newRow("band, inside") << int(FramelessDrag::Anywhere) << 30 << false << 20 << true;
    QTest::newRow("band, below") << int(FramelessDrag::Anywhere) << 30 << false << 150 << false;
    QTest::newRow("band, label inside") << int(FramelessDrag::Anywhere) << 30 << true << 10 << true;
}

void tst_FramelessBases::dragStartsWhereItsGripAllows()
{
    QFETCH(int, grip);
    QFETCH(int, band);
    QFETCH(bool, onLabel);
    QFETCH(int, y);
    QFETCH(bool, moves);

    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto *label = new QLabel(QStringLiteral("title"), &window);
    label->setGeometry(0, 0, 200, 25);
    window.setGeometry(100, 100, 300, 200);
    new FramelessDrag(&window, FramelessDrag::Grip(grip), band);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();

    // A label takes no press: it reaches the window as it would from the hand.
    QWidget *target = onLabel ? static_cast<QWidget *>(label) : &window;
    // The label covers x 0 to 199 and y 0 to 24, so x 10 hits it at the label rows' y of 10, while
    // x 250 is background at any height.
    const QPoint grab = window.mapToGlobal(QPoint(onLabel ? 10 : 250, y));
    sendMouse(target, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    sendMouse(&window, QEvent::MouseMove, grab + QPoint(30, 15), Qt::LeftButton);
    sendMouse(&window, QEvent::MouseButtonRelease, grab + QPoint(30, 15), Qt::NoButton);
    QCOMPARE(window.pos(), moves ? start + QPoint(30, 15) : start);

    // After the release, moving does nothing.
    sendMouse(&window, QEvent::MouseMove, grab + QPoint(90, 90), Qt::NoButton);
    QCOMPARE(window.pos(), moves ? start + QPoint(30, 15) : start);
}

// The label sits 7 pixels down with the shadow and 2 without, except between
// setTitle and the next resize, when it is always 7.
void tst_FramelessBases::titleLabelPlacement_data()
{
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("yAfterResize");

    QTest::newRow("shadow") << true << 400 << 7;
    QTest::newRow("plain") << false << 400 << 2;
    QTest::newRow("plain, odd width") << false << 301 << 2;
}

void tst_FramelessBases::titleLabelPlacement()
{
    QFETCH(bool, shadow);
    QFETCH(int, width);
    QFETCH(int, yAfterResize);

    ShadowPop pop(nullptr, shadow);
    QCOMPARE(pop.testAttribute(Qt::WA_TranslucentBackground), shadow);
    pop.resize(width, 250);
    pop.show();
    QLabel *title = titleLabelOf(&pop);
    QVERIFY(title);
    // Integer halves round down, which matters for odd widths: 301 gives 150 - 120 = 30, the same
    // left edge as 400 with 200 - 170 = 30.
    const QPoint resized(width / 2 - (width - 60) / 2, yAfterResize);
    QCOMPARE(title->pos(), resized);
    QCOMPARE(title->width(), width - 60);
    QCOMPARE(title->height(), 30);
    QCOMPARE(pop.findChild<QPushButton *>()->geometry(), QRect(width - 30, 10, 20, 20));

    pop.setTitle(QStringLiteral("Add device"));
    QCOMPARE(title->text(), QStringLiteral("Add device"));
    QCOMPARE(title->y(), 7);

    // The width has to change, since resizing to the current size sends no resize event and the
    // label would stay where setTitle put it.
    pop.resize(width + 20, 250);
    QCOMPARE(title->y(), yAfterResize);
}

void tst_FramelessBases::closeButtonSignalsBeforeClosing()
{
    ShadowPop pop(nullptr, true);
    pop.resize(300, 200);
    pop.show();
    int calls = 0;
    bool openDuringSignal = false;
    // The connection is direct, so the lambda runs inside the click and sees the pop-up as it is
    // at the moment of the signal.
    connect(&pop, &ShadowPop::signalClose, this, [&] {
        ++calls;
        openDuringSignal = pop.isVisible();
    });
    QTest::mouseClick(pop.findChild<QPushButton *>(), Qt::LeftButton);
    QCOMPARE(calls, 1);
    QVERIFY(openDuringSignal);
    QVERIFY(!pop.isVisible());
}

void tst_FramelessBases::frameIsPainted_data()
{
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    // The shadow takes 5 pixels around the frame, so the band line moves from (3, 34) to (8, 39),
    // matching the title's step from 2 to 7. Points are for the 300 x 200 pop-up that
    // frameIsPainted makes.
    QTest::newRow("plain: gray outline") << false << QPoint(0, 100) << QColor(170, 173, 176);
    QTest::newRow("plain: title band") << false << QPoint(3, 20) << QColor("#EBF6FB");
    QTest::newRow("plain: band line") << false << QPoint(3, 34) << QColor("#DAE5EA");
    QTest::newRow("plain: white body") << false << QPoint(150, 150) << QColor(Qt::white);
    QTest::newRow("shadow: title band") << true << QPoint(8, 20) << QColor("#EBF6FB");
    QTest::newRow("shadow: band line") << true << QPoint(8, 39) << QColor("#DAE5EA");
    QTest::newRow("shadow: white body") << true << QPoint(150, 150) << QColor(Qt::white);
}

void tst_FramelessBases::frameIsPainted()
{
    QFETCH(bool, shadow);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    ShadowPop pop(nullptr, shadow);
    pop.resize(300, 200);
    // The grab renders a hidden widget too, so no show is needed, and the ARGB32 copy keeps the
    // alpha that the edge check reads.
    const QImage image = PictureProbe::render(&pop);
    QCOMPARE(image.pixelColor(at), colour);
    if (shadow) {
        // Alpha 0 would mean no shadow reaches the edge and 255 a solid one; a soft edge lies
        // strictly between.
        const int edgeAlpha = image.pixelColor(1, 100).alpha();
        QVERIFY2(edgeAlpha > 0 && edgeAlpha < 255, "the shadow edge is soft");
    }
}

TAVREX_TEST_MAIN(tst_FramelessBases)
#include "tst_framelessbases.moc"
