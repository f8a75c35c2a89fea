// The web page a simulated encoder serves on its loopback address once a
// client logged in to it: a login form, then a start page and a setup page
// behind a session.

#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace LogicMdlTest;

namespace {

// A request without an HTTP response leaves status at 0; location stays empty unless the server
// sends that header.
struct Answer
{
    int status = 0;
    QByteArray body;
    QByteArray location;
};

} // namespace

// The tests create their harness themselves, so it starts only after init() has changed the
// working folder and written logicmdl.json there.
class tst_LogicMdlWebPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageServedOnlyAfterALogin();
    void loginLeadsToPreviewAndSetup();

private:
    Answer get(const QString &path);
    Answer post(const QString &path, const QByteArray &body);
    Answer wait(QNetworkReply *reply);
    QUrl url(const QString &path) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QNetworkAccessManager> m_net;
    QString m_address;
    int m_port = 0;
};

void tst_LogicMdlWebPage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // An address and a free port of this run only.
    QRandomGenerator *random = QRandomGenerator::global();
    m_address = QStringLiteral("127.%1.%2.%3").arg(random->bounded(100, 200)).arg(random->bounded(1, 250)).arg(random->bounded(1, 250));
    QTcpServer probe;
    // Port 0 lets the system pick a free port. The probe is closed again so that the simulated
    // encoder can listen on it.
    QVERIFY(probe.listen(QHostAddress(m_address), 0));
    m_port = probe.serverPort();
    probe.close();
    QFile file(QStringLiteral("logicmdl.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The angle brackets in the name and the ampersand in the password are there to test HTML
    // escaping and form decoding.
    file.write(QStringLiteral(R"({"devices": [
        {"name": "Yard <camera>", "kind": "encoder", "address": "%1", "port": 8000, "user": "admin",
         "password": "pa&ss", "serial": "SN-YARD", "model": "IPC-2", "channels": 2, "webPort": %2}]})")
                   .arg(m_address)
                   .arg(m_port)
                   .toUtf8());
    file.close();
    m_net = std::make_unique<QNetworkAccessManager>();
    // Keeps a system proxy from taking the loopback requests.
    m_net->setProxy(QNetworkProxy::NoProxy);
    // The manager takes ownership of the jar, which carries cookies from the login answer to later
    // requests. A new one per test means no session is inherited.
    m_net->setCookieJar(new QNetworkCookieJar);
}

void tst_LogicMdlWebPage::cleanup()
{
    m_net.reset();
    // Leaves the folder before it is deleted, since some systems refuse to remove the current
    // directory.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

QUrl tst_LogicMdlWebPage::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://%1:%2%3").arg(m_address).arg(m_port).arg(path));
}

// Turns a reply into an Answer, running the event loop for up to five seconds, and disposes of the
// reply.
Answer tst_LogicMdlWebPage::wait(QNetworkReply *reply)
{
    QSignalSpy done(reply, &QNetworkReply::finished);
    // A reply that has already finished will not signal again, so waiting for it would use up the
    // full five seconds.
    if (!reply->isFinished())
        done.wait(5000);
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    a.location = reply->rawHeader("Location");
    reply->deleteLater();
    return a;
}

Answer tst_LogicMdlWebPage::get(const QString &path)
{
    QNetworkRequest request(url(path));
    // Redirects are not followed, so the tests can see the Location header instead of the page it
    // leads to.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return wait(m_net->get(request));
}

// The body is sent as it is; the caller must percent-encode special characters.
Answer tst_LogicMdlWebPage::post(const QString &path, const QByteArray &body)
{
    QNetworkRequest request(url(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return wait(m_net->post(request, body));
}

void tst_LogicMdlWebPage::pageServedOnlyAfterALogin()
{
    LogicMdlHarness h;
    QVERIFY(!webPageServed(m_address, m_port));
    QCOMPARE(h.login(QStringLiteral("1"), m_address, 8000, QStringLiteral("admin"), QStringLiteral("wrong")), -9998);
    // Absence cannot be polled for, so this gives a wrongly started page time to appear.
    QTest::qWait(50);
    QVERIFY(!webPageServed(m_address, m_port));
    QCOMPARE(h.login(QStringLiteral("1"), m_address, 8000, QStringLiteral("admin"), QStringLiteral("pa&ss")), 0);
    QTRY_VERIFY(webPageServed(m_address, m_port));
}

void tst_LogicMdlWebPage::loginLeadsToPreviewAndSetup()
{
    LogicMdlHarness h;
    // This is the device login that brings the page up; the page's own login comes further down.
    QCOMPARE(h.login(QStringLiteral("1"), m_address, 8000, QStringLiteral("admin"), QStringLiteral("pa&ss")), 0);
    QTRY_VERIFY(webPageServed(m_address, m_port));

    const Answer form = get(QStringLiteral("/"));
    QCOMPARE(form.status, 200);
    QVERIFY(form.body.contains("<title>Login</title>"));
    QVERIFY(form.body.contains("id=\"username\""));
    QVERIFY(form.body.contains("id=\"password\""));
    QVERIFY(form.body.contains("function login()"));
    QVERIFY(form.body.contains("Yard &lt;camera&gt;"));

    // No web session exists yet, so the start page redirects to the form.
    QCOMPARE(get(QStringLiteral("/preview")).location, QByteArray("/"));
    // This is what a bare ampersand would leave of the password, since it ends a form field. The
    // next line encodes it as %26 and is accepted.
    QCOMPARE(post(QStringLiteral("/login"), "username=admin&password=pa").status, 401);
    QCOMPARE(post(QStringLiteral("/login"), "username=admin&password=pa%26ss").status, 200);

    const Answer preview = get(QStringLiteral("/preview"));
    QCOMPARE(preview.status, 200);
    QVERIFY(preview.body.contains("<title>Preview</title>"));
    QVERIFY(preview.body.contains("function onNavSetupClick(){location.href='/setup';}"));
    const Answer setup = get(QStringLiteral("/setup"));
    QVERIFY(setup.body.contains("<title>Setup</title>"));
    QVERIFY(setup.body.contains("SN-YARD"));

    QCOMPARE(post(QStringLiteral("/logout"), QByteArray()).status, 200);
    // After logout the setup page redirects to the form again.
    QCOMPARE(get(QStringLiteral("/setup")).location, QByteArray("/"));
    // An unknown path gives 404 even without a session, not a redirect.
    QCOMPARE(get(QStringLiteral("/nothing")).status, 404);
}

TAVREX_TEST_MAIN(tst_LogicMdlWebPage)
#include "tst_LogicMdlWebPage.moc"
