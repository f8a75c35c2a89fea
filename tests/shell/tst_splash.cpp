// The splash screen's progress bar, drawn from the theme's three pieces.
#include "PictureProbe.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "ZSplashscreen.h"
#include "TestMain.h"

#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QtTest>

namespace {

// Checks a splash screen whose progress bar is put together from three theme pictures. The setup
// writes solid red, green and blue pieces and an ini file naming them, so each piece can later be
// found by its colour in a rendered splash. One test counts paint events through a subclass to
// tell accepted progress values from ignored ones, another compares the bounds of each colour with
// expected rectangles, and the last watches a closed splash destroy itself.
class CountingSplash : public ZSplashscreen
{
public:
    using ZSplashscreen::ZSplashscreen;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        ZSplashscreen::paintEvent(event);
    }
};

// Three colours that differ from each other and from the white splash picture, so the bounds of
// one colour are the bounds of one piece.
const QColor kLeft(Qt::red);
const QColor kMiddle(Qt::green);
const QColor kRight(Qt::blue);

} // namespace

class tst_Splash : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void progressOutsideTheRangeIsIgnored_data();
    void progressOutsideTheRangeIsIgnored();
    void barPieces_data();
    void barPieces();
    void deletesItselfWhenClosed();

private:
    TempWorkDir m_dir;
};

void tst_Splash::initTestCase()
{
    QVERIFY(PictureProbe::writeSolid(QStringLiteral("left.png"), QSize(10, 8), kLeft));
    QVERIFY(PictureProbe::writeSolid(QStringLiteral("middle.png"), QSize(5, 8), kMiddle));
    QVERIFY(PictureProbe::writeSolid(QStringLiteral("right.png"), QSize(10, 8), kRight));
    QDir().mkpath(QStringLiteral("Theme"));
    // The settings object writes its values out at the latest when it is destroyed at the end of
    // this function, before the first test creates a splash.
    QSettings ini(QStringLiteral("Theme/tc.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("img/progress_bar_left"), QStringLiteral("left.png"));
    ini.setValue(QStringLiteral("img/progress_bar_center"), QStringLiteral("middle.png"));
    ini.setValue(QStringLiteral("img/progress_bar_right"), QStringLiteral("right.png"));
}

void tst_Splash::cleanupTestCase()
{
    Theme::release();
}

void tst_Splash::progressOutsideTheRangeIsIgnored_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("101") << 101;
    QTest::newRow("-1") << -1;
}

void tst_Splash::progressOutsideTheRangeIsIgnored()
{
    QFETCH(int, value);
    QPixmap picture(450, 260);
    picture.fill(Qt::white);
    CountingSplash splash(picture);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));

    // A value inside the range makes clamping visible too: 101 turned into 100, or -1 into 0,
    // would no longer read back as 40.
    splash.setProgress(40);
    QCOMPARE(splash.progress(), 40);
    // Taken after the accepted value, so the paints from showing the window and from 40 are not
    // counted against the ignored one.
    const int paints = splash.paints;
    QVERIFY(paints > 0);
    splash.setProgress(value);
    QCOMPARE(splash.progress(), 40);
    QCOMPARE(splash.paints, paints);

    // An accepted value repaints at once, without the event loop.
    splash.setProgress(41);
    QCOMPARE(splash.paints, paints + 1);
}

void tst_Splash::barPieces_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<QRect>("left");
    QTest::addColumn<QRect>("middle");
    QTest::addColumn<QRect>("right");
    QTest::newRow("0 draws nothing") << 0 << QRect() << QRect() << QRect();
    // The middle piece grows to 296 pixels, rounded down: 296 * 1 / 100 gives 2, 50 gives 148 and
    // 99 gives 293. The right piece appears at 100 alone, at x = 77 + 296 = 373.
    QTest::newRow("1") << 1 << QRect(67, 163, 10, 9) << QRect(77, 163, 2, 9) << QRect();
    QTest::newRow("50") << 50 << QRect(67, 163, 10, 9) << QRect(77, 163, 148, 9) << QRect();
    QTest::newRow("99") << 99 << QRect(67, 163, 10, 9) << QRect(77, 163, 293, 9) << QRect();
    QTest::newRow("100") << 100 << QRect(67, 163, 10, 9) << QRect(77, 163, 296, 9) << QRect(373, 163, 10, 9);
}

void tst_Splash::barPieces()
{
    QFETCH(int, progress);
    QFETCH(QRect, left);
    QFETCH(QRect, middle);
    QFETCH(QRect, right);
    QPixmap picture(450, 260);
    picture.fill(Qt::white);
    ZSplashscreen splash(picture);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    splash.setProgress(progress);

    const QImage shot = PictureProbe::render(&splash);
    QCOMPARE(PictureProbe::boundsOf(shot, kLeft), left);
    QCOMPARE(PictureProbe::boundsOf(shot, kMiddle), middle);
    QCOMPARE(PictureProbe::boundsOf(shot, kRight), right);
}

void tst_Splash::deletesItselfWhenClosed()
{
    // Allocated on the heap because the splash deletes itself; the QPointer turns null when that
    // happens.
    QPointer<ZSplashscreen> splash = new ZSplashscreen(QPixmap(450, 260));
    splash->show();
    splash->close();
    // Retries while running the event loop, so a deletion deferred to the loop is seen as well.
    QTRY_VERIFY(splash.isNull());
}

TAVREX_TEST_MAIN(tst_Splash)
#include "tst_splash.moc"
