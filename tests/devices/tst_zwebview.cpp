/*
 * Drives ZWebView, the browser window for a device's web page, against small HTTP servers run
 * inside the test process. A test sets the answers of a FakeDevicePage, writes its port to the
 * client's configuration, and then opens the view, which builds its address from that port. The
 * requests the server recorded show what the page really sent, while the view's state shows
 * whether it appeared, reached setup or closed. Server, page and view take turns on one event
 * loop, so results are awaited with QTRY macros or qWaitFor, not by blocking.
 */
#include "DevicePagesFixture.h"
#include "LogicMdlCode.h"
#include "ManageDeviceTable.h"
#include "ZWebView.h"
#include "GlobalDataCenter.h"
#include "TempWorkDir.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QtTest>
#include <QtWebEngine/qtwebengineglobal.h>

#include <functional>
#include <memory>

namespace {

// Upper limit in milliseconds for one wait. The waits end as soon as their condition holds, so a
// large value costs time only when a test fails.
constexpr int kLoadMs = 20000;

// A device's web server on a loopback address: answers each request with
// what the test's handler gives and records what it was asked.
class FakeDevicePage : public QObject
{
public:
    // One parsed request. The path is the raw target of the request line, so a query string would
    // still be part of it.
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray body;
    };
    using Handler = std::function<QByteArray(const Request &)>;

    // Port 0 lets the system pick a free port, which port() reports afterwards. Call it once per
    // object: a second call would connect the handler for new connections twice.
    bool listen(const QString &address, quint16 port)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress(address), port);
    }
    QString error() const { return m_server.errorString(); }
    quint16 port() const { return m_server.serverPort(); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // In order of arrival. A request is added before its answer is written, so a test that sees it
    // here cannot assume the browser has the answer yet.
    QList<Request> requests;

    // Both parts must match exactly: "/setup" does not match a request for "/setup-again".
    bool asked(const QByteArray &method, const QByteArray &path) const
    {
        for (const Request &r : requests) {
            if (r.method == method && r.path == path)
                return true;
        }
        return false;
    }

    // The length is counted in bytes of the encoded text, as HTTP needs. "Connection: close"
    // announces what read() does after every answer.
    static QByteArray page(const QByteArray &html)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: "
               + QByteArray::number(html.size()) + "\r\n\r\n" + html;
    }
    static QByteArray redirect(const QByteArray &to)
    {
        return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

private:
    // TCP may deliver a request in pieces, so this runs once per piece and returns until the
    // header and the whole body are there. A POST whose header arrives first, announcing 30 bytes,
    // is held in the buffer until those 30 bytes have followed. The connection then ends, so one
    // socket carries one request.
    void read(QTcpSocket *socket)
    {
        // A reference into the hash, so new bytes are added to the stored entry. It is invalid
        // once the entry is removed below.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        int length = 0;
        // Splitting at the line feed leaves a carriage return on each line; trimmed() takes it off
        // before the number is read. Without this header the length stays 0, as for a GET.
        for (const QByteArray &line : buffer.left(end).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        }
        if (buffer.size() < end + 4 + length)
            return;
        // "POST /login HTTP/1.1" gives "POST" and "/login". value() returns an empty array for a
        // missing part, where at() would assert.
        const QList<QByteArray> first = buffer.left(buffer.indexOf('\r')).split(' ');
        Request r{first.value(0), first.value(1), buffer.mid(end + 4, length)};
        requests << r;
        // Everything needed has been copied into r by now, so the buffer can go.
        m_buffers.remove(socket);
        socket->write(m_handler ? m_handler(r) : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
        // Closes only after the pending bytes are written, so the answer is not cut off.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    Handler m_handler;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// The device's login form: login() sends what the inputs hold to the device.
QByteArray loginPage(const QByteArray &title = "Login")
{
    // The values are percent-encoded, so a quote, "&" or "=" in the password cannot break up the
    // form body. Only status 200 leads on to /preview; after any other answer the page and its
    // title stay.
    return "<html><head><title>" + title + "</title><script>"
           "function login(){var x=new XMLHttpRequest();x.open('POST','/login');"
           "x.setRequestHeader('Content-Type','application/x-www-form-urlencoded');"
           "x.onload=function(){if(x.status==200)location.href='/preview';};"
           "x.send('username='+encodeURIComponent(document.getElementById('username').value)"
           "+'&password='+encodeURIComponent(document.getElementById('password').value));}"
           "</script></head><body><input id='username'><input id='password' type='password'></body></html>";
}

QString randomLoopback()
{
    QRandomGenerator *r = QRandomGenerator::global();
    return QStringLiteral("127.%1.%2.%3").arg(r->bounded(100, 250)).arg(r->bounded(1, 250)).arg(r->bounded(1, 250));
}

// FullyDecoded turns sequences such as %22 back into characters, undoing the encodeURIComponent of
// the login form.
QString formValue(const QByteArray &body, const QString &key)
{
    return QUrlQuery(QString::fromUtf8(body)).queryItemValue(key, QUrl::FullyDecoded);
}

// Turns the asynchronous runJavaScript into a plain call by running the event loop until the
// callback has replaced the marker. After a timeout the marker itself is returned, so a comparison
// with the expected value fails.
QString jsValue(ZWebView *view, const QString &script)
{
    QString value = QStringLiteral("<pending>");
    view->page()->runJavaScript(script, [&value](const QVariant &v) { value = v.toString(); });
    if (!QTest::qWaitFor([&value] { return value != QLatin1String("<pending>"); }, kLoadMs))
        qWarning("the script did not answer");
    return value;
}

} // namespace

class tst_ZWebView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loginScriptEscapesTheAccount_data();
    void loginScriptEscapesTheAccount();
    void logsInOnTheDevicesOriginAndStepsToSetup();
    void fillsNothingAfterARedirectElsewhere();
    void pageThatCannotLoadClosesTheView();
    void shownAfterFiveSecondsWithoutPreview();
    void configOfAWebDeviceOpensItsPage();
    void simulatedEncoderPageLogsInAndOut();

private:
    // A device page on a free port of a fresh loopback address, and that
    // port set as the devices' web port.
    bool listenOnWebPort(FakeDevicePage &device, QString *address);
    // Replaced before each test function and data row and released after it, even when the test
    // failed.
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_ZWebView::initTestCase()
{
    // The web engine draws on a real display.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_ZWebView::init()
{
    m_dir = std::make_unique<TempWorkDir>();
}

void tst_ZWebView::cleanup()
{
    m_dir.reset();
}

// The settings object is destroyed on return, which writes the value to the file. Call this before
// the page is opened, since the view's address depends on it.
void setDeviceWebPort(int port)
{
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("system/devicewebport"), port);
}

// The configuration is written only once the server listens, because its port is unknown until
// then.
bool tst_ZWebView::listenOnWebPort(FakeDevicePage &device, QString *address)
{
    *address = randomLoopback();
    if (!device.listen(*address, 0)) {
        qWarning("cannot listen: %s", qPrintable(device.error()));
        return false;
    }
    setDeviceWebPort(device.port());
    return true;
}

// Quotes, backslashes and line breaks in the account cannot change the script.
void tst_ZWebView::loginScriptEscapesTheAccount_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "admin" << "admin123";
    QTest::newRow("quotes and backslash") << "ad'min" << "pa\"ss\\word";
    // The user name would end a single-quoted string and call alert(). The password holds a
    // closing script tag, a line feed and U+2028, which older JavaScript treats as a line end
    // inside a string.
    QTest::newRow("script end and line break") << "x');alert(1);//" << "</script>\n\u2028end";
    QTest::newRow("empty") << "" << "";
}

void tst_ZWebView::loginScriptEscapesTheAccount()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QWebEnginePage page;
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.setHtml(QStringLiteral("<html><body><input id='username'><input id='password'>"
                                "<script>var calls=0;function login(){calls++;}</script></body></html>"));
    // The inputs and login() exist only once the page has loaded; a script run earlier would find
    // neither.
    QVERIFY(loaded.wait(kLoadMs));
    page.runJavaScript(ZWebView::loginScript(user, password));
    QString got = QStringLiteral("<pending>");
    page.runJavaScript(QStringLiteral("JSON.stringify([document.getElementById('username').value,"
                                      "document.getElementById('password').value, calls])"),
                       [&got](const QVariant &v) { got = v.toString(); });
    QTRY_VERIFY_WITH_TIMEOUT(got != QLatin1String("<pending>"), kLoadMs);
    const QJsonArray values = QJsonDocument::fromJson(got.toUtf8()).array();
    // An input holds no line breaks: the browser drops them from the value.
    QString expectedPassword = password;
    // Only the line feed goes: "</script>", line feed, U+2028, "end" is expected back as
    // "</script>", U+2028, "end".
    expectedPassword.remove(QLatin1Char('\n'));
    QCOMPARE(values.at(0).toString(), user);
    QCOMPARE(values.at(1).toString(), expectedPassword);
    // The script must also submit, and do so exactly once.
    QCOMPARE(values.at(2).toInt(), 1);
}

// The device's page is logged in with the stored account, its start page
// leads on to setup, and the view shows itself; a later fall back to the
// device's login page closes it.
void tst_ZWebView::logsInOnTheDevicesOriginAndStepsToSetup()
{
    FakeDevicePage device;
    QString address;
    QVERIFY(listenOnWebPort(device, &address));
    // The expected path is "/", POST /login, /preview, /setup and then /setup-again. Each page
    // makes its next request only when its script function is called, so a recorded path proves
    // that the step before it ran.
    device.setHandler([](const FakeDevicePage::Request &r) {
        if (r.path == "/")
            return FakeDevicePage::page(loginPage());
        // An empty page is enough, as the form's script looks only at the status.
        if (r.path == "/login")
            return FakeDevicePage::page(QByteArray());
        if (r.path == "/preview")
            return FakeDevicePage::page("<html><head><title>Preview</title><script>"
                                        "function onNavSetupClick(){location.href='/setup';}</script></head></html>");
        if (r.path == "/setup")
            return FakeDevicePage::page("<html><head><title>Setup</title><script>"
                                        "function onNavSetupClick(){var x=new XMLHttpRequest();"
                                        "x.open('GET','/setup-again');x.send();}</script></head></html>");
        return FakeDevicePage::page(QByteArray());
    });
    const QString password = QStringLiteral("pa\"ss\\wo'rd");
    // The view deletes itself when closed. QPointer then becomes null, which is how the end of
    // this test sees the closing.
    QPointer<ZWebView> view = new ZWebView;
    QVERIFY(!view->settings()->testAttribute(QWebEngineSettings::PluginsEnabled));
    QVERIFY(view->testAttribute(Qt::WA_DeleteOnClose));
    view->openDevicePage(address, QStringLiteral("admin"), password);
    QCOMPARE(view->deviceUrl(), QUrl(QStringLiteral("http://%1:%2/").arg(address).arg(device.port())));
    QVERIFY(!view->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(device.asked("POST", "/login"), kLoadMs);
    // The wait above guarantees at least one login request, so this loop cannot pass without
    // comparing anything.
    for (const FakeDevicePage::Request &r : device.requests) {
        if (r.path == "/login") {
            QCOMPARE(formValue(r.body, QStringLiteral("username")), QStringLiteral("admin"));
            QCOMPARE(formValue(r.body, QStringLiteral("password")), password);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(device.asked("GET", "/setup"), kLoadMs);
    QVERIFY(view->setupReached());
    QVERIFY(view->isVisible());
    QVERIFY(view->windowState() & Qt::WindowMaximized);
    // After setup was reached every other title runs the setup step again.
    QTRY_VERIFY_WITH_TIMEOUT(device.asked("GET", "/setup-again"), kLoadMs);

    // The slot is called directly, in place of a title change from the page. Deletion follows
    // through the event loop, hence the wait.
    view->slotTitleChanged(QStringLiteral("Login"));
    QTRY_VERIFY_WITH_TIMEOUT(view.isNull(), kLoadMs);
}

// Redirected to another port, the view fills nothing in: the account stays
// with the device's own origin.
void tst_ZWebView::fillsNothingAfterARedirectElsewhere()
{
    FakeDevicePage device;
    QString address;
    QVERIFY(listenOnWebPort(device, &address));
    // Same address, other port: the two origins differ in the port alone, so comparing hosts would
    // not tell them apart.
    FakeDevicePage elsewhere;
    QVERIFY(elsewhere.listen(address, 0));
    const QByteArray target = QStringLiteral("http://%1:%2/").arg(address).arg(elsewhere.port()).toUtf8();
    device.setHandler([target](const FakeDevicePage::Request &) { return FakeDevicePage::redirect(target); });
    elsewhere.setHandler([](const FakeDevicePage::Request &) { return FakeDevicePage::page(loginPage()); });

    QPointer<ZWebView> view = new ZWebView;
    QSignalSpy loaded(view.data(), &QWebEngineView::loadFinished);
    view->openDevicePage(address, QStringLiteral("admin"), QStringLiteral("secret"));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kLoadMs);
    QVERIFY(loaded.first().first().toBool());
    // Confirms that the redirect was followed; otherwise the empty inputs below would prove
    // nothing.
    QCOMPARE(view->url().port(), int(elsewhere.port()));
    // Scripts run in order: a filled-in form would show by now.
    QCOMPARE(jsValue(view, QStringLiteral("document.getElementById('password').value")), QString());
    QCOMPARE(jsValue(view, QStringLiteral("document.getElementById('username').value")), QString());
    QVERIFY(!elsewhere.asked("POST", "/login"));
    QVERIFY(device.asked("GET", "/"));
    // Nothing closes the view in this test, so it is deleted by hand.
    delete view;
}

void tst_ZWebView::pageThatCannotLoadClosesTheView()
{
    QPointer<ZWebView> view = new ZWebView;
    // Nothing listens on the web port of a fresh loopback address.
    view->openDevicePage(randomLoopback(), QStringLiteral("admin"), QStringLiteral("x"));
    QTRY_VERIFY_WITH_TIMEOUT(view.isNull(), kLoadMs);
}

// A device page that never shows "Preview" (a wrong account) is shown after
// five seconds; a view shown already stays as it is.
void tst_ZWebView::shownAfterFiveSecondsWithoutPreview()
{
    FakeDevicePage device;
    QString address;
    QVERIFY(listenOnWebPort(device, &address));
    device.setHandler([](const FakeDevicePage::Request &r) {
        // The device refuses the account and stays on its login page.
        return r.path == "/" ? FakeDevicePage::page(loginPage()) : QByteArray("HTTP/1.1 401 No\r\nContent-Length: 0\r\n\r\n");
    });
    QPointer<ZWebView> view = new ZWebView;
    view->openDevicePage(address, QStringLiteral("admin"), QStringLiteral("wrong"));
    QTRY_VERIFY_WITH_TIMEOUT(device.asked("POST", "/login"), kLoadMs);
    QVERIFY(!view->isVisible());
    // Calls the timer's slot directly, which spares the test the five seconds.
    view->slotTimer();
    QVERIFY(view->isVisible());
    QVERIFY(!view->setupReached());
    view->showNormal();
    // A size that a maximized window would not have, so a second maximizing would show in the
    // comparison below.
    view->resize(300, 200);
    view->slotTimer();
    QCOMPARE(view->size(), QSize(300, 200));
    delete view;
}

// Config of an encoder that reported a web page and logs in the common way
// opens the device's page in an application-modal view.
void tst_ZWebView::configOfAWebDeviceOpensItsPage()
{
    DevicePagesFixture f;
    f.start();
    // A failed QVERIFY returns from the function at once; the guard stops the fixture on that way
    // out too.
    auto stop = qScopeGuard([&f] { f.stop(); });
    DeviceDBInfo recorder = DevicesFixture::installed(1, QStringLiteral("Hall"), QStringLiteral("encoder"), 1);
    DevicesFixture::add(recorder);
    QVERIFY(DevicesFixture::loginAll());
    QCOMPARE(DevicePagesFixture::stored(1).webFlag, 1);
    ManageDeviceTable table;
    table.setDeviceType(1);
    // As wide as the resource window shows it, so that Config fits.
    table.resize(1220, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.operationRect(0, 2).center());
    QCoreApplication::processEvents();
    ZWebView *view = nullptr;
    // The table does not hand out the view it opens, so it is looked for among the application's
    // top-level windows.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<ZWebView *>(w))
            view = v;
    }
    QVERIFY(view);
    QCOMPARE(view->deviceUrl(), QUrl(QStringLiteral("http://127.0.0.65/")));
    QCOMPARE(view->windowModality(), Qt::ApplicationModal);
    QCOMPARE(DornConfigTest::callCount(), 0);
    delete view;
}

// The stand-in's own page of a simulated encoder, as the client's run shows it:
// logged in, stepped to setup, and closed when the device logs the client out.
void tst_ZWebView::simulatedEncoderPageLogsInAndOut()
{
    const QString address = randomLoopback();
    quint16 webPort = 0;
    {
        // Finds a free port by binding one and reading its number. The block ends before the
        // fixture starts, which closes the probe and frees the port for the simulated device.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress(address), 0));
        webPort = probe.serverPort();
    }
    DevicePagesFixture f;
    const QString installation = QStringLiteral(
        "{\"devices\": [{\"name\": \"Yard\", \"kind\": \"encoder\", \"address\": \"%1\", \"port\": 8000,"
        " \"user\": \"admin\", \"password\": \"pa'ss\", \"serial\": \"SN-Y\", \"channels\": 2,"
        " \"webPort\": %2}]}");
    f.start(installation.arg(address).arg(webPort).toUtf8());
    // The client takes the port from its own configuration, so it must equal the webPort given to
    // the simulated device.
    setDeviceWebPort(webPort);
    auto stop = qScopeGuard([&f] { f.stop(); });
    DeviceDBInfo yard = DevicesFixture::device(1, QStringLiteral("Yard"), 1, 2, 0);
    yard.ip = address;
    yard.passwd = QStringLiteral("pa'ss");
    DevicesFixture::add(yard);
    QVERIFY(DevicesFixture::loginAll());
    // The page has to be served before Config is clicked: a view whose page fails to load closes
    // itself.
    QTRY_VERIFY_WITH_TIMEOUT(LogicMdlTest::webPageServed(address, webPort), kLoadMs);
    ManageDeviceTable table;
    table.setDeviceType(1);
    // As wide as the resource window shows it, so that Config fits.
    table.resize(1220, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.operationRect(0, 2).center());
    QCoreApplication::processEvents();
    QPointer<ZWebView> view;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<ZWebView *>(w))
            view = v;
    }
    QVERIFY(view);
    // The pointer is tested first because the view may delete itself during the wait. Both
    // conditions are needed, since setup can count as reached before the new page has set its
    // title.
    QTRY_VERIFY_WITH_TIMEOUT(view && view->setupReached() && view->title() == QLatin1String("Setup"), kLoadMs);
    QVERIFY(view->isVisible());
    view->page()->runJavaScript(QStringLiteral("logout();"));
    QTRY_VERIFY_WITH_TIMEOUT(view.isNull(), kLoadMs);
}

int main(int argc, char *argv[])
{
    // Must come before the QApplication is constructed, because the web engine needs shared OpenGL
    // contexts set up by then.
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    tst_ZWebView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zwebview.moc"
