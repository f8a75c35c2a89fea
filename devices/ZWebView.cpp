/*
 * Opens a device's web page and drives it with scripts in answer to the view's own signals.
 * openDevicePage() stores the device's origin and account and starts the load; a finished load
 * triggers the login script, and title changes then show how far the device has got. The window
 * stays hidden until a title or the timer shows it.
 */
#include "ZWebView.h"

#include "DeviceDBInfo.h"
#include "GlobalDataCenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineSettings>

namespace {

constexpr int kHttpPort = 80;
// The device's step to its setup page; pages without it are left alone.
const char kSetupStep[] = "if(typeof onNavSetupClick==='function'){onNavSetupClick();}";

// The text as a script string literal: JSON's escaping of quotes, backslashes
// and control characters is valid in scripts too.
QString literal(const QString &text)
{
    // A JSON document needs an array or object outermost, so the text travels in an array of one
    // and loses the brackets again: ["a\"b"] becomes "a\"b", quotes included.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[" literal "]"
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

ZWebView::ZWebView(QWidget *parent)
    : QWebEngineView(parent)
{
    // Every close() in the slots therefore deletes the view too, which matters for one made by
    // openForDevice(), as nobody keeps a pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Device pages get no browser plug-ins.
    settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    connect(this, &QWebEngineView::loadFinished, this, &ZWebView::slotLoadFinished);
    connect(this, &QWebEngineView::urlChanged, this, &ZWebView::slotUrlChanged);
    connect(this, &QWebEngineView::titleChanged, this, &ZWebView::slotTitleChanged);
}

ZWebView::~ZWebView()
{
    m_password.fill(QLatin1Char('\0'));
}

void ZWebView::openDevicePage(const QString &address, const QString &user, const QString &password)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QString::fromUtf8(address.toUtf8()));
    const int port = GlobalDataCenter::instance()->getDeviceWebPort();
    // Port 80 is left out of the address; sameOrigin() reads a missing port as 80, so both
    // spellings compare equal.
    if (port != kHttpPort)
        url.setPort(port);
    url.setPath(QStringLiteral("/"));
    m_deviceUrl = url;
    load(url);
    m_user = user;
    m_password = password;
    // With the view as context the call is dropped if the view is deleted before the time is up.
    QTimer::singleShot(kShowAfterMs, this, &ZWebView::slotTimer);
}

QString ZWebView::loginScript(const QString &user, const QString &password)
{
    // Both texts go into one arg() call, which replaces the markers in a single pass: a "%2"
    // inside the user name stays text. Each step tests for its element or function first, so a
    // page without them raises no script error.
    return QStringLiteral("(function(){"
                          "var u=document.getElementById('username');if(u){u.value=%1;}"
                          "var p=document.getElementById('password');if(p){p.value=%2;}"
                          "if(typeof login==='function'){login();}"
                          "})();")
        .arg(literal(user), literal(password));
}

bool ZWebView::sameOrigin(const QUrl &url, const QUrl &device)
{
    return url.isValid() && device.isValid()
           && url.scheme().compare(device.scheme(), Qt::CaseInsensitive) == 0
           && url.host().compare(device.host(), Qt::CaseInsensitive) == 0
           && url.port(kHttpPort) == device.port(kHttpPort);
}

void ZWebView::slotLoadFinished(bool success)
{
    if (!success) {
        close();
        return;
    }
    if (sameOrigin(url(), m_deviceUrl))
        page()->runJavaScript(loginScript(m_user, m_password));
}

void ZWebView::slotTitleChanged(const QString &str)
{
    // Titles are read in two phases. Until the preview title has appeared, a login title is
    // ignored, because that is where the login starts; afterwards it means the session has ended.
    if (!m_setupReached) {
        if (str == QLatin1String("Preview") || str == QStringLiteral("预览")) {
            m_setupReached = true;
            page()->runJavaScript(QLatin1String(kSetupStep));
            showMaximized();
        }
        return;
    }
    if (str == QLatin1String("Login") || str == QStringLiteral("登录")) {
        close();
        return;
    }
    page()->runJavaScript(QLatin1String(kSetupStep));
}

void ZWebView::slotUrlChanged(const QUrl &url)
{
    // Without this test each address change would start another load of the page the view is
    // already on.
    if (this->url() != url)
        load(url);
}

void ZWebView::slotTimer()
{
    if (!isVisible())
        showMaximized();
}

void ZWebView::openForDevice(const DeviceDBInfo &dev)
{
    auto *view = new ZWebView;
    // Set while the window is still hidden, since a change of modality has no effect on a visible
    // one.
    view->setWindowModality(Qt::ApplicationModal);
    view->openDevicePage(dev.ip, dev.user, dev.passwd);
}
