// The three detachable pages of the subsystem: the version line, and the
// title band that appears when a page runs as a window of its own.
#include "PushButton.h"
#include "SetupFixture.h"
#include "SystemSetupTabWidget.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "UserManagerTabWidget.h"
#include "VersionWidget.h"
#include "TestMain.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// QTest::addColumn and QFETCH need QMargins known to the meta-type system. The macro belongs at
// global scope, ahead of the first use.
Q_DECLARE_METATYPE(QMargins)

namespace {

// Any kind other than "version" and "setup" gives the user management page, so the "users" row is
// served by the last return. The caller owns the page.
std::unique_ptr<DetachablePage> makePage(const QString &kind)
{
    if (kind == QLatin1String("version"))
        return std::make_unique<VersionWidget>();
    if (kind == QLatin1String("setup"))
        return std::make_unique<SystemSetupTabWidget>();
    return std::make_unique<UserManagerTabWidget>();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, and takes the rows for a test from the
// slot of the same name ending in _data.
class tst_SetupPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void versionLine_data();
    void versionLine();
    void dragOutShowsBandAndReturns_data();
    void dragOutShowsBandAndReturns();
    void maximiseTwiceRestores();
    void dockedPageIsNotMovedByTheMouse();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_SetupPages::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
}

void tst_SetupPages::cleanup()
{
    // The database and the theme are released while the working directory still exists; m_dir goes
    // last, the reverse of init().
    SqlLogDatabase::release();
    Theme::release();
    m_dir.reset();
}

void tst_SetupPages::versionLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    QTest::newRow("version of the skin file") << QStringLiteral("V2.3.1 build 7") << QStringLiteral("Version: V2.3.1 build 7");
    QTest::newRow("no version") << QString() << QStringLiteral("Version: ");
    QTest::newRow("markup is text") << QStringLiteral("<b>9</b>") << QStringLiteral("Version: <b>9</b>");
}

void tst_SetupPages::versionLine()
{
    QFETCH(QString, version);
    QFETCH(QString, shown);
    QVERIFY(QDir().mkpath(QStringLiteral("Theme")));
    QFile ini(QStringLiteral("Theme/tc.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The "no version" row still writes the key, as "version=", so it covers an empty value and
    // not a missing key.
    ini.write("[string]\nversion=" + version.toUtf8() + "\n");
    ini.close();
    // The theme is dropped after the file is closed and before the page is built, so that the page
    // shows the version just written and not one loaded earlier.
    Theme::release();
    VersionWidget page;
    QCOMPARE(page.versionLabel()->text(), shown);
    // The format needs its own check: text() returns "<b>9</b>" unchanged even from a label that
    // would draw a bold 9.
    QCOMPARE(page.versionLabel()->textFormat(), Qt::PlainText);
}

void tst_SetupPages::dragOutShowsBandAndReturns_data()
{
    // The margins of a dragged page are the docked ones plus a 40 pixel title band at the top: 0
    // becomes 40 and 5 becomes 45, while the other three sides stay.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QMargins>("docked");
    QTest::addColumn<QMargins>("dragged");
    QTest::addColumn<QString>("title");
    QTest::newRow("version") << QStringLiteral("version") << QMargins(0, 0, 0, 0) << QMargins(0, 40, 0, 0)
                             << QStringLiteral("Version Info");
    QTest::newRow("user management") << QStringLiteral("users") << QMargins(0, 0, 0, 0) << QMargins(0, 40, 0, 0)
                                     << QStringLiteral("User Manage");
    QTest::newRow("system setup") << QStringLiteral("setup") << QMargins(5, 5, 5, 5) << QMargins(5, 45, 5, 5)
                                  << QStringLiteral("Basic Config");
}

void tst_SetupPages::dragOutShowsBandAndReturns()
{
    QFETCH(QString, kind);
    QFETCH(QMargins, docked);
    QFETCH(QMargins, dragged);
    QFETCH(QString, title);
    std::unique_ptr<DetachablePage> page = makePage(kind);
    page->resize(800, 600);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // isVisible() is false for any child of a hidden page, so these two checks mean something only
    // after the page has been exposed.
    QVERIFY(!page->closeButton()->isVisible());
    QVERIFY(!page->titleLabel()->isVisible());
    QCOMPARE(page->layout()->contentsMargins(), docked);

    page->enterDragoutMode();
    QVERIFY(page->isDragout());
    // The casts give the list one element type; a braced list of different pointer types can't be
    // deduced in a range for.
    for (QWidget *w : {static_cast<QWidget *>(page->closeButton()), static_cast<QWidget *>(page->maxButton()),
                       static_cast<QWidget *>(page->returnButton()), static_cast<QWidget *>(page->titleLabel()),
                       static_cast<QWidget *>(page->iconLabel())})
        QVERIFY(w->isVisible());
    QCOMPARE(page->titleLabel()->text(), title);
    QCOMPARE(page->layout()->contentsMargins(), dragged);
    // Flush with the top-right corner: return, maximise, close.
    QCOMPARE(page->closeButton()->geometry().right(), page->width() - 1);
    QCOMPARE(page->closeButton()->y(), 0);
    // QRect::right() is the last pixel inside the button, so adding 1 gives the x of its right
    // neighbour: no gap and no overlap.
    QCOMPARE(page->maxButton()->geometry().right() + 1, page->closeButton()->x());
    QCOMPARE(page->returnButton()->geometry().right() + 1, page->maxButton()->x());

    QSignalSpy back(page.get(), &DetachablePage::returnToWidget);
    QTest::mouseClick(page->returnButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    // The click is checked for its signal alone; the test itself then makes the call that docks
    // the page.
    page->leaveDragoutMode();
    QVERIFY(!page->closeButton()->isVisible());
    QCOMPARE(page->layout()->contentsMargins(), docked);

    page->enterDragoutMode();
    // The page is dragged out again first because the close button is hidden while docked. A click
    // on it has to send the signal and also hide the page.
    QSignalSpy closed(page.get(), &DetachablePage::closeWindow);
    QTest::mouseClick(page->closeButton(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!page->isVisible());
}

void tst_SetupPages::maximiseTwiceRestores()
{
    VersionWidget page;
    page.enterDragoutMode();
    // Setting window flags hides a widget, so this comes before show().
    page.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    page.resize(700, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(page.maxButton(), Qt::LeftButton);
    QVERIFY(page.isFullScreenShown());
    QCOMPARE(page.maxButton()->toolTip(), QStringLiteral("Restore"));
    // The page's own flag is checked at once above, but the window state depends on the window
    // system and is polled, as is the restored size below.
    QTRY_VERIFY(page.isFullScreen());
    QTest::mouseClick(page.maxButton(), Qt::LeftButton);
    QVERIFY(!page.isFullScreenShown());
    QCOMPARE(page.maxButton()->toolTip(), QStringLiteral("Max"));
    QTRY_COMPARE(page.size(), QSize(700, 500));
}

// Docked, or dragged out and maximised, the mouse does not move the window.
void tst_SetupPages::dockedPageIsNotMovedByTheMouse()
{
    UserManagerTabWidget page;
    page.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    page.resize(700, 500);
    page.move(100, 100);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The position is read after exposure, since the window system may place the window elsewhere
    // than asked.
    const QPoint start = page.pos();
    const auto drag = [&page] {
        QTest::mousePress(&page, Qt::LeftButton, Qt::NoModifier, QPoint(300, 20));
        // The event is built by hand so that it says the left button is held. It goes from (300,
        // 20) to (360, 80), an offset of (60, 60), which the dragged-out window must follow
        // exactly.
        QMouseEvent move(QEvent::MouseMove, QPoint(360, 80), page.mapToGlobal(QPoint(360, 80)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &move);
        QTest::mouseRelease(&page, Qt::LeftButton, Qt::NoModifier, QPoint(360, 80));
    };
    drag();
    QCOMPARE(page.pos(), start);
    page.enterDragoutMode();
    drag();
    QCOMPARE(page.pos(), start + QPoint(60, 60));
}

TAVREX_TEST_MAIN(tst_SetupPages)
#include "tst_setuppages.moc"
