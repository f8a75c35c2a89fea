// Keys the toolkit hands a window already hidden. Under a window manager on a
// loaded machine a busy indicator can go before the program hears that it
// was mapped; the toolkit then takes the gone window for active, and the keys
// the operator typed in the main window went to the hidden indicator.
#include "KeyboardReturn.h"

#include "TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QWindow>
#include <QtTest>

class tst_KeyboardReturn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keysForAHiddenWindowReachTheWindowActiveBefore();
};

void tst_KeyboardReturn::initTestCase()
{
    KeyboardReturn::install(qApp);
}

void tst_KeyboardReturn::keysForAHiddenWindowReachTheWindowActiveBefore()
{
    QWidget window;
    window.resize(400, 300);
    auto *edit = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    // A modal busy indicator takes the keyboard, and gives it back as it goes.
    QWidget busy;
    busy.setWindowModality(Qt::ApplicationModal);
    busy.resize(100, 100);
    busy.show();
    QTRY_COMPARE(QApplication::activeWindow(), &busy);
    busy.hide();
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    QTest::keyClick(busy.windowHandle(), 'x');
    QTest::keyClick(busy.windowHandle(), 'y');
    QCOMPARE(edit->text(), QStringLiteral("xy"));
    QCOMPARE(QApplication::focusWidget(), edit);
}

TAVREX_TEST_MAIN(tst_KeyboardReturn)
#include "tst_keyboardreturn.moc"
