// A window already hidden. Under a window manager on a loaded machine a busy
// indicator can go before the program hears that it was mapped; the toolkit
// then asked the window manager to activate the gone window, took it for
// active, and the keys the operator typed in the main window went to the
// hidden indicator.
#include "KeyboardReturn.h"

#include "TestMain.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLineEdit>
#include <QWindow>
#include <QtTest>

#include <xcb/xproto.h>

class tst_KeyboardReturn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keysForAHiddenWindowReachTheWindowActiveBefore();
    void lateWordOfAHiddenWindowDoesNotReachTheToolkit();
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

// The X server's map, keyboard and message events, given to the program's
// native event filters as the toolkit gives them: those naming a hidden
// window are taken out (the toolkit never sees them), those of a shown window
// go on.
void tst_KeyboardReturn::lateWordOfAHiddenWindowDoesNotReachTheToolkit()
{
    QWidget shown;
    shown.resize(200, 100);
    shown.show();
    QWidget gone;
    gone.resize(100, 100);
    gone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gone));
    gone.hide();
    const auto dropped = [](const QWidget &window, uint8_t type) {
        // Every X event is 32 bytes long; the window field of the map event
        // and of the client message, and the event field of the focus
        // event, name the window.
        xcb_client_message_event_t event = {};
        event.response_type = type;
        const auto id = xcb_window_t(window.windowHandle()->winId());
        if (type == XCB_MAP_NOTIFY)
            reinterpret_cast<xcb_map_notify_event_t *>(&event)->window = id;
        else if (type == XCB_CLIENT_MESSAGE)
            event.window = id;
        else
            reinterpret_cast<xcb_focus_in_event_t *>(&event)->event = id;
        long result = 0;
        return QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    };
    for (const uint8_t type : {XCB_MAP_NOTIFY, XCB_FOCUS_IN, XCB_CLIENT_MESSAGE}) {
        QVERIFY2(dropped(gone, type), qPrintable(QStringLiteral("event %1 of a hidden window").arg(type)));
        QVERIFY2(!dropped(shown, type), qPrintable(QStringLiteral("event %1 of a shown window").arg(type)));
    }
    QVERIFY(!dropped(gone, XCB_FOCUS_OUT));
}

TAVREX_TEST_MAIN(tst_KeyboardReturn)
#include "tst_keyboardreturn.moc"
