// The program's windows on an X server of the test's own, without and with a
// window manager, as on an operator's desktop: keys typed on the server's
// keyboard reach the field in use, also after a busy indicator came and went
// (typing went nowhere until some dialog had been opened and closed) and in
// a window shown after the first one, also once a dialog over it went, and
// once a dialog opened by a click in a window not yet active went, and while
// an alarm brings the linkage pop-up up, and a
// message box asked over a dialog just shown opens over it (a window manager
// could leave the dialog believed at the screen's origin, and the box opened
// in the corner).

#include "BusyWidget.h"
#include "DialogPlacement.h"
#include "KeyboardReturn.h"
#include "PrivateDisplay.h"
#include "PushVideoWindow.h"
#include "ServerPointer.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {

const char kChildArgument[] = "--on-display";

int fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return 1;
}

QString place(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Types "abc" on the server's keyboard: 0 once the field holds it, else what
// it holds and which window is active (when says in what state it was typed).
int typeAbc(QLineEdit *edit, const QString &when)
{
    if (!ServerKeyboard::type(QStringLiteral("abc")))
        return fail(QStringLiteral("no keys on the display"));
    if (!QTest::qWaitFor([edit] { return edit->text() == QLatin1String("abc"); }, 10000)) {
        QWidget *active = QApplication::activeWindow();
        return fail(QStringLiteral("typed \"abc\"%1, the field holds \"%2\"; active window: %3")
                        .arg(when, edit->text(),
                             QLatin1String(active ? active->metaObject()->className() : "none")));
    }
    return 0;
}

// The typed keys reach the field of the window the operator works in.
int typeIntoTheWindow(QWidget &window, QLineEdit *edit, bool afterBusy)
{
    edit->setFocus();
    // The pointer rests away from the window, as an operator's hand goes
    // from the mouse to the keyboard anywhere.
    if (!ServerPointer::move(window.screen()->geometry().bottomRight() - QPoint(10, 10)))
        return fail(QStringLiteral("no XTEST on the display"));
    if (afterBusy) {
        BusyWidget busy(&window);
        busy.startBusy(200);
        if (!QTest::qWaitForWindowExposed(&busy, 20000))
            return fail(QStringLiteral("the busy indicator never showed"));
        // While it shows, the window is blocked; it goes once the search ends.
        QTest::qWaitFor([&busy] { return QApplication::activeWindow() == &busy; }, 2000);
        busy.stopBusy();
        // As an operator types once the window has the keyboard back: on a
        // loaded machine the window manager can hand it back a moment after
        // the indicator went, and keys typed before that are lost whatever
        // the program does. A window that never gets it back fails here.
        const unsigned long own = window.winId();
        if (!QTest::qWaitFor([own] { return ServerKeyboard::focus() == own; }, 10000))
            return fail(QStringLiteral("the window never got the keyboard back after the busy indicator"));
    }
    return typeAbc(edit, QString());
}

// Waits for the server without the program hearing anything meanwhile.
template<typename Condition>
bool waitWithoutEvents(Condition condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Notes that a window was told it is on the screen.
class ExposeWatch : public QObject
{
public:
    explicit ExposeWatch(QWindow *window)
    {
        window->installEventFilter(this);
    }
    bool exposed = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            exposed = true;
        return QObject::eventFilter(watched, event);
    }
};

// A second window of the program, shown after the first, takes the keyboard
// (without a window manager nothing gave it), and gets it back once a modal
// dialog that belongs to the first window went (it went to the first). With
// a window manager the dialog goes before the program has heard that it was
// mapped, as a busy indicator does on a loaded machine once a short search
// ends: the toolkit then believed the gone dialog active while the server
// had given the second window the keyboard back.
int typeIntoALaterWindow(QWidget &window, bool managed)
{
    QWidget later(nullptr, Qt::FramelessWindowHint);
    later.setGeometry(window.geometry().adjusted(100, 100, -100, -100));
    auto *edit = new QLineEdit(&later);
    edit->setGeometry(20, 20, 200, 30);
    edit->setFocus();
    if (!ServerPointer::move(window.screen()->geometry().bottomRight() - QPoint(10, 10)))
        return fail(QStringLiteral("no XTEST on the display"));
    later.show();
    const unsigned long own = later.winId();
    const auto typed = [&](const QString &when, const QString &text) {
        if (!QTest::qWaitFor([own] { return ServerKeyboard::focus() == own; }, 10000))
            return fail(QStringLiteral("%1: the window has not got the keyboard").arg(when));
        if (!ServerKeyboard::type(text.right(1)))
            return fail(QStringLiteral("no keys on the display"));
        if (!QTest::qWaitFor([&] { return edit->text() == text; }, 10000))
            return fail(QStringLiteral("%1: typed, the field holds \"%2\"").arg(when, edit->text()));
        return 0;
    };
    if (typed(QStringLiteral("shown"), QStringLiteral("a")) != 0)
        return 1;
    QDialog dialog(&window, Qt::FramelessWindowHint);
    dialog.setFixedSize(200, 100);
    dialog.setWindowModality(Qt::ApplicationModal);
    new QLineEdit(&dialog);
    const unsigned long shown = dialog.winId();
    ExposeWatch heard(dialog.windowHandle());
    dialog.show();
    // The window manager maps the dialog and gives it the keyboard while the
    // program is busy elsewhere; without one the program asks for it once it
    // hears of the map.
    const bool focused = managed ? waitWithoutEvents([shown] { return ServerKeyboard::focus() == shown; }, 10000)
                                 : QTest::qWaitFor([shown] { return ServerKeyboard::focus() == shown; }, 10000);
    if (!focused)
        return fail(QStringLiteral("the dialog never got the keyboard"));
    dialog.hide();
    if (managed) {
        // The operator types once the program has heard of the map and what
        // it asked for then has come back.
        if (!QTest::qWaitFor([&heard] { return heard.exposed; }, 10000))
            return fail(QStringLiteral("the program never heard that the dialog was mapped"));
        QElapsedTimer held;
        const bool settled = QTest::qWaitFor(
            [&] {
                if (QGuiApplication::focusWindow() != later.windowHandle())
                    held.invalidate();
                else if (!held.isValid())
                    held.start();
                return held.isValid() && held.hasExpired(500);
            },
            10000);
        if (!settled) {
            const QWindow *active = QGuiApplication::focusWindow();
            return fail(QStringLiteral("once the dialog went the program takes %1 for active")
                            .arg(active == dialog.windowHandle() ? QStringLiteral("the gone dialog")
                                                                 : QStringLiteral("another window")));
        }
    }
    return typed(QStringLiteral("once the dialog went"), QStringLiteral("ab"));
}

// A dialog opened by a click in a window that is not the active one: once it
// goes the keyboard returns to the window clicked in (without a window
// manager the program heard that the clicked window has the keyboard only
// after the click had opened the dialog, and the keyboard went back to the
// window active before).
int typeAfterADialogOpenedByAClick(QWidget &window)
{
    QWidget clicked(nullptr, Qt::FramelessWindowHint);
    clicked.setGeometry(window.geometry().right() + 40, window.y(), 400, 300);
    auto *edit = new QLineEdit(&clicked);
    edit->setGeometry(20, 20, 200, 30);
    edit->setFocus();
    auto *open = new QPushButton(QStringLiteral("Open"), &clicked);
    open->setGeometry(20, 100, 120, 30);
    // Clicked, it leaves the keyboard in the field.
    open->setFocusPolicy(Qt::NoFocus);
    QDialog dialog(&clicked, Qt::FramelessWindowHint);
    dialog.setFixedSize(200, 100);
    dialog.setWindowModality(Qt::ApplicationModal);
    new QLineEdit(&dialog);
    QObject::connect(open, &QPushButton::clicked, &dialog, &QDialog::show);
    clicked.show();
    if (!QTest::qWaitForWindowExposed(&clicked, 20000))
        return fail(QStringLiteral("the second window never showed"));
    // The operator worked in the first window last.
    window.activateWindow();
    const unsigned long first = window.winId();
    if (!QTest::qWaitFor([&] { return ServerKeyboard::focus() == first && QApplication::activeWindow() == &window; },
                         10000))
        return fail(QStringLiteral("the first window never got the keyboard back"));
    if (!ServerPointer::click(open->mapToGlobal(open->rect().center())))
        return fail(QStringLiteral("no XTEST on the display"));
    const unsigned long shown = dialog.winId();
    if (!QTest::qWaitFor([shown] { return ServerKeyboard::focus() == shown; }, 10000))
        return fail(QStringLiteral("the click opened no dialog that got the keyboard"));
    dialog.reject();
    const unsigned long own = clicked.winId();
    if (!QTest::qWaitFor([own] { return ServerKeyboard::focus() == own; }, 10000)) {
        return fail(QStringLiteral("once the dialog went the keyboard is on %1")
                        .arg(ServerKeyboard::focus() == first ? QStringLiteral("the window active before the click")
                                                              : QStringLiteral("another window")));
    }
    if (!ServerKeyboard::type(QStringLiteral("x")))
        return fail(QStringLiteral("no keys on the display"));
    if (!QTest::qWaitFor([edit] { return edit->text() == QLatin1String("x"); }, 10000))
        return fail(QStringLiteral("typed into the window clicked in, its field holds \"%1\"").arg(edit->text()));
    return 0;
}

// A dialog without a parent, shown and answered with a message box, again
// and again: the box opens over the dialog, and both over the window.
int boxesOverAFreshDialog(QWidget &window)
{
    for (int round = 1; round <= 20; ++round) {
        auto dialog = std::make_unique<QDialog>(nullptr, Qt::FramelessWindowHint);
        dialog->setFixedSize(610, 500);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get(), 20000))
            return fail(QStringLiteral("the dialog never showed"));
        std::unique_ptr<ZMessageBox> box(ZMessageBox::create(QStringLiteral("Invalid IP!"), ZMessageBox::Ok,
                                                             QString(), 0, ZMessageBox::ownerWindow(nullptr)));
        box->show();
        if (!QTest::qWaitForWindowExposed(box.get(), 20000))
            return fail(QStringLiteral("the box never showed"));
        // As the operator sees them once the window manager has framed them.
        const QRect over = window.frameGeometry();
        const auto settled = [&] {
            return over.contains(dialog->frameGeometry().center())
                   && dialog->frameGeometry().contains(box->frameGeometry().center())
                   && box->frameGeometry().width() >= box->minimumWidth();
        };
        // A loaded machine can take seconds to frame them; a box placed
        // from a wrong belief never settles however long it is given.
        QTest::qWaitFor(settled, 20000);
        const QRect under = dialog->frameGeometry();
        const QRect shown = box->frameGeometry();
        if (!settled())
            return fail(QStringLiteral("round %1: window at %2, dialog at %3, box at %4")
                            .arg(round)
                            .arg(place(over), place(under), place(shown)));
    }
    return 0;
}

// An alarm brings the linkage pop-up up, as the event plans do, while the
// operator types in the window: the keys go on reaching the field.
int typeWhileThePopUpComes(QWidget &window, QLineEdit *edit)
{
    edit->setFocus();
    if (!ServerPointer::move(window.screen()->geometry().bottomRight() - QPoint(10, 10)))
        return fail(QStringLiteral("no XTEST on the display"));
    PushVideoWindow popup;
    popup.setVisible(true);
    popup.showNormal();
    if (!QTest::qWaitForWindowExposed(&popup, 20000))
        return fail(QStringLiteral("the pop-up never showed"));
    // A window that takes the keyboard asks for it once it is mapped, and a
    // window manager hands it over a moment later.
    QTest::qWait(500);
    return typeAbc(edit, QStringLiteral(" with the pop-up up"));
}

int runOnDisplay(const QString &scenario)
{
    DialogPlacement::install(qApp);
    KeyboardReturn::install(qApp);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    DialogPlacement::setMainWindow(&window);
    window.setGeometry(40, 40, 800, 600);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(20, 20, 200, 30);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 20000))
        return fail(QStringLiteral("the window never became active"));
    if (scenario == QLatin1String("typing"))
        return typeIntoTheWindow(window, edit, false);
    if (scenario == QLatin1String("busy"))
        return typeIntoTheWindow(window, edit, true);
    if (scenario == QLatin1String("later") || scenario == QLatin1String("later managed"))
        return typeIntoALaterWindow(window, scenario == QLatin1String("later managed"));
    if (scenario == QLatin1String("clicked"))
        return typeAfterADialogOpenedByAClick(window);
    if (scenario == QLatin1String("boxes"))
        return boxesOverAFreshDialog(window);
    if (scenario == QLatin1String("popup"))
        return typeWhileThePopUpComes(window, edit);
    return fail(QStringLiteral("no scenario ") + scenario);
}

} // namespace

class tst_WindowSystemE2E : public QObject
{
    Q_OBJECT
private slots:
    void onAnOperatorsDisplay_data();
    void onAnOperatorsDisplay();
};

void tst_WindowSystemE2E::onAnOperatorsDisplay_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("windowManager");
    for (const bool manager : {false, true}) {
        const QByteArray under = manager ? ", with a window manager" : ", without a window manager";
        QTest::newRow("typing into a window" + under) << QStringLiteral("typing") << manager;
        QTest::newRow("typing after the busy indicator" + under) << QStringLiteral("busy") << manager;
        QTest::newRow("typing into a window shown later" + under)
            << QString::fromLatin1(manager ? "later managed" : "later") << manager;
        QTest::newRow("typing once a dialog opened by a click went" + under) << QStringLiteral("clicked") << manager;
        QTest::newRow("boxes over a fresh dialog" + under) << QStringLiteral("boxes") << manager;
        QTest::newRow("typing while the alarm pop-up comes" + under) << QStringLiteral("popup") << manager;
    }
}

void tst_WindowSystemE2E::onAnOperatorsDisplay()
{
    QFETCH(QString, scenario);
    QFETCH(bool, windowManager);
    if (windowManager && !PrivateDisplay::windowManagerInstalled())
        QSKIP("openbox is not installed (scripts/setup.sh installs it)");
    PrivateDisplay display;
    const QString failed = display.start(windowManager);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    QProcess child;
    child.setProcessEnvironment(display.environment());
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kChildArgument), scenario});
    QVERIFY(child.waitForStarted());
    QVERIFY2(child.waitForFinished(120000), "the program on the display does not end");
    // What the program says, without the X errors Qt logs for windows the
    // window manager has already replaced.
    QByteArrayList told;
    for (const QByteArray &line : child.readAllStandardError().split('\n')) {
        if (!line.startsWith("qt.qpa.xcb:"))
            told << line;
    }
    const QByteArray said = told.join('\n');
    const bool ended = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    QVERIFY2(ended, said.constData());
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], kChildArgument) == 0) {
        QApplication app(argc, argv);
        return runOnDisplay(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    tst_WindowSystemE2E test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsystem_e2e.moc"
