// The real client on an X server of the test's own at 1280x800, without and
// with a window manager, typed at through the server's keyboard with the
// pointer resting away from every window: each window the operator works in
// has the keyboard, and keys reach the widget they should. One start of the
// client goes through the windows in turn: the main window after the network
// search's busy indicator (shown and gone while the program lags, as on a
// loaded machine), a page run as a window of its own (shown without
// the keyboard when no window manager gives it; it lies exactly over the main
// window, so only the X window tells them apart), a dialog over that page
// clicked into at once, and the page again once the dialog went (the
// keyboard went to the main window under it). The client reports what it
// receives of the pointer and the keyboard (ui-trace), which a failure shows.

#include "PrivateDisplay.h"
#include "ServerPointer.h"
#include "TempWorkDir.h"
#include "TestMain.h"
#include "UiClient.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

// A loaded machine under the sanitizers gets its time; a key that went
// elsewhere never comes.
constexpr int kWaitMs = 60000;

// A widget on the screen and the X window of its window.
struct Place
{
    QRect rect;
    unsigned long window = 0;
    bool isValid() const { return rect.isValid() && window != 0; }
};

class Client : public UiClient
{
public:
    explicit Client(TempWorkDir &dir)
        : UiClient(dir, QStringLiteral("steps.txt"))
    {
    }

    // Where the report goes on from, for the checks that follow.
    void mark() { m_mark = err().size(); }

    // Said after the mark.
    bool seen(const QByteArray &text, int timeoutMs = kWaitMs)
    {
        return QTest::qWaitFor([&] { return err().indexOf(text, m_mark) >= 0; }, timeoutMs);
    }

    // The widget the last key after the mark went to ("Window/widget").
    QString keysWentTo() const { return lastSaid(QStringLiteral("key to")); }

    // The window the toolkit handed the last key after the mark to, before
    // its widgets ("(hidden)" after a hidden one).
    QString keyWindow() const { return lastSaid(QStringLiteral("key at")); }

    // Where a widget is, asked for through a "where" step.
    Place place(const QByteArray &name)
    {
        mark();
        if (!steps("where " + name + "\n") || !seen("ui-script: where " + name + "\n"))
            return Place();
        const QRegularExpression line(
            QStringLiteral("ui-script: at %1 (-?\\d+) (-?\\d+) (\\d+) (\\d+) window 0x([0-9a-f]+)")
                .arg(QRegularExpression::escape(QString::fromUtf8(name))));
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(err().mid(m_mark)));
        if (!m.hasMatch())
            return Place();
        return {QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()),
                m.captured(5).toULong(nullptr, 16)};
    }

    QString tail() const { return QString::fromUtf8(err().mid(m_mark).right(3000)); }

    QString stop()
    {
        if (process().state() != QProcess::NotRunning)
            ::kill(pid_t(process().processId()), SIGTERM);
        return waitForEnd();
    }

private:
    QString lastSaid(const QString &what) const
    {
        const QString said = QString::fromUtf8(err().mid(m_mark));
        const QRegularExpression line(QStringLiteral("ui-trace: %1 ([^\\n]+)").arg(what));
        QString last;
        for (QRegularExpressionMatchIterator it = line.globalMatch(said); it.hasNext();)
            last = it.next().captured(1);
        return last;
    }

    int m_mark = 0;
};

// A loaded machine as the program meets it: the program runs in short turns
// while the X server and the window manager go on. Stopped and let go on
// again, 50 ms and 5 ms, until the object ends.
class Lag
{
public:
    explicit Lag(qint64 pid)
        : m_thread([this, pid] {
            while (!m_end) {
                ::kill(pid_t(pid), SIGSTOP);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ::kill(pid_t(pid), SIGCONT);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {
    }
    ~Lag()
    {
        m_end = true;
        m_thread.join();
    }
    Lag(const Lag &) = delete;
    Lag &operator=(const Lag &) = delete;

private:
    std::atomic<bool> m_end{false};
    std::thread m_thread;
};

QString hex(unsigned long window)
{
    return QStringLiteral("0x") + QString::number(window, 16);
}

// Types one key with the pointer away from every window (the client's
// windows stand in the middle of the screen), so that a display whose
// keyboard follows the pointer cannot pass for one that gave it to the
// window, and says where it went.
QString typeAway(Client &client, const QByteArray &key)
{
    client.mark();
    if (!ServerPointer::move(QPoint(2, 2)) || !ServerKeyboard::type(QString::fromLatin1(key)))
        return QStringLiteral("no pointer or keyboard on the display");
    client.seen("ui-trace: key to ", 10000);
    return client.keysWentTo();
}

// Empty once the window has the server's keyboard; else what has it (the
// whole screen is the root window).
QString waitForKeyboard(const Place &window)
{
    if (QTest::qWaitFor([&] { return ServerKeyboard::focus() == window.window; }, kWaitMs))
        return QString();
    const QRect focus = ServerKeyboard::focusRect();
    return QStringLiteral("the window %1 has not got the keyboard: it is on %2 at %3,%4 %5x%6")
        .arg(hex(window.window), hex(ServerKeyboard::focus()))
        .arg(focus.x())
        .arg(focus.y())
        .arg(focus.width())
        .arg(focus.height());
}

} // namespace

class tst_WindowKeyboardE2E : public QObject
{
    Q_OBJECT
private slots:
    void everyWindowHasTheKeyboard_data();
    void everyWindowHasTheKeyboard();
};

void tst_WindowKeyboardE2E::everyWindowHasTheKeyboard_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("without a window manager") << false;
    QTest::newRow("with a window manager") << true;
}

void tst_WindowKeyboardE2E::everyWindowHasTheKeyboard()
{
    QFETCH(bool, windowManager);
    if (windowManager && !PrivateDisplay::windowManagerInstalled())
        QSKIP("openbox is not installed (scripts/setup.sh installs it)");
    PrivateDisplay display;
    const QString started = display.start(windowManager, QStringLiteral("1280x800x24"));
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // The client and the server's pointer and keyboard (ServerPointer.h)
    // both take the display from the environment.
    const QByteArray sharedDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.name().toLatin1());
    const auto restore = qScopeGuard([&] { qputenv("DISPLAY", sharedDisplay); });

    TempWorkDir dir;
    QVERIFY(dir.isValid());
    Client client(dir);
    client.setEnvironment(QStringLiteral("TAVREX_UI_TRACE"), QStringLiteral("1"));
    QVERIFY(client.steps(UiClient::firstRunSteps()));
    const QString failed = client.launch(QStringLiteral("tavrex-windowkeys"));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY2(client.seen("ui-script: wait MainWindow", 3 * kWaitMs), qPrintable(client.tail()));
    const Place main = client.place("MainWindow");
    QVERIFY2(main.isValid(), qPrintable(client.tail()));
    QString lost = waitForKeyboard(main);
    QVERIFY2(lost.isEmpty(), qPrintable(lost + QLatin1Char('\n') + client.tail()));
    const QString before = typeAway(client, "a");
    QVERIFY2(before.startsWith(QLatin1String("MainWindow")),
             qPrintable(QStringLiteral("keys went to \"%1\"\n%2").arg(before, client.tail())));
    QStringList faults;

    // The network search runs as the resource page is first shown, behind a
    // modal busy indicator, which blocks the main window until the search
    // ends; the keys typed after it go where they went before. The program
    // lags meanwhile, as on a loaded machine, so that the indicator is gone
    // before the program hears that the server showed it, while the window
    // manager gives it the keyboard and then back; the toolkit must not take
    // the hidden indicator for the active window, or hand it keys.
    client.mark();
    {
        Lag lag(client.process().processId());
        QVERIFY(client.steps("click tile_resource\n"));
        QVERIFY2(client.seen("ui-trace: unblocked MainWindow\n"), qPrintable(client.tail()));
    }
    // The window manager's late answers reach the program.
    QTest::qWait(1000);
    lost = waitForKeyboard(main);
    const QString after = lost.isEmpty() ? typeAway(client, "b") : QString();
    const QString keyWindow = client.keyWindow();
    if (!lost.isEmpty() || after != before || keyWindow != QLatin1String("MainWindow"))
        faults << QStringLiteral("after the busy indicator: %1; keys went to \"%2\" through the window \"%3\", "
                                 "before it to \"%4\"\n%5")
                      .arg(lost, after, keyWindow, before, client.tail());

    // The page dragged out of the title bar runs as a window of its own.
    QVERIFY(client.steps("drag tabResManage 0 300\n"));
    const Place page = client.place("ResourceManege");
    QVERIFY2(page.isValid() && page.window != main.window, qPrintable(client.tail()));
    lost = waitForKeyboard(page);
    const QString onPage = lost.isEmpty() ? typeAway(client, "c") : QString();
    if (!lost.isEmpty() || !onPage.startsWith(QLatin1String("ResourceManege")))
        faults << QStringLiteral("the page as a window: %1; keys went to \"%2\"\n%3").arg(lost, onPage, client.tail());

    // A dialog over it: the first click, at once, lands in its field, and the
    // keys follow it.
    const Place add = client.place("ResourceManege/addDevice");
    QVERIFY2(add.isValid(), qPrintable(client.tail()));
    QVERIFY(ServerPointer::click(add.rect.center()));
    const Place field = client.place("AddDevicePage/address");
    QVERIFY2(field.isValid(), qPrintable(client.tail()));
    // A window manager holds a click on its way (it focuses and raises the
    // window first) while keys pass at once, so a key typed in the same
    // instant may come before the click: the operator types once the click
    // has put the cursor in the field.
    client.mark();
    QVERIFY(ServerPointer::click(field.rect.center()));
    const bool clicked = client.seen("ui-trace: release to AddDevicePage/address");
    QVERIFY(!clicked || ServerKeyboard::type(QStringLiteral("d")));
    if (!clicked || !client.seen("ui-trace: key to AddDevicePage/address"))
        faults << QStringLiteral("the first click into the dialog's field at %1,%2 %3\n%4")
                      .arg(field.rect.center().x())
                      .arg(field.rect.center().y())
                      .arg(clicked ? QStringLiteral("reached it, a key typed then did not")
                                   : QStringLiteral("did not reach it"))
                      .arg(client.tail());

    // The dialog goes: the keyboard goes back to the page, to the button
    // that opened the dialog.
    QVERIFY(client.steps("click cancel\n"));
    lost = waitForKeyboard(page);
    const QString back = lost.isEmpty() ? typeAway(client, "e") : QString();
    if (!lost.isEmpty() || back != QLatin1String("ResourceManege/addDevice"))
        faults << QStringLiteral("the page once the dialog went: %1; keys went to \"%2\"\n%3")
                      .arg(lost, back, client.tail());

    const QString ended = client.stop();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

TAVREX_TEST_GUILESS_MAIN(tst_WindowKeyboardE2E)
#include "tst_windowkeyboard_e2e.moc"
