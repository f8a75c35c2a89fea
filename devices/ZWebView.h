#pragma once

#include <QUrl>
#include <QWebEngineView>

struct DeviceDBInfo;

// A device's own web interface: loads the device's root page, logs in with
// the stored account and steps on to the setup page. Shown maximised once the
// device accepted the login (or after 5 seconds), closed and deleted when the
// device falls back to its login page or the page cannot be loaded.
//
// The account is filled in only while the page comes from the device itself
// (its scheme, host and port); after a redirect elsewhere nothing is filled.
class ZWebView : public QWebEngineView
{
    Q_OBJECT
public:
    static constexpr int kShowAfterMs = 5000;

    explicit ZWebView(QWidget *parent = nullptr);
    ~ZWebView() override;

    void openDevicePage(const QString &address, const QString &user, const QString &password);
    // The device's page in a window of its own, application-modal, that
    // deletes itself. Registered as the device trees' web page at start-up.
    static void openForDevice(const DeviceDBInfo &dev);

    QUrl deviceUrl() const { return m_deviceUrl; }
    bool setupReached() const { return m_setupReached; }
    // The script of the scripted login, with both texts as escaped literals.
    static QString loginScript(const QString &user, const QString &password);
    // True when url has the scheme, host and port of the device's page.
    static bool sameOrigin(const QUrl &url, const QUrl &device);

public slots:
    void slotLoadFinished(bool success);
    void slotTitleChanged(const QString &str);
    void slotUrlChanged(const QUrl &url);
    void slotTimer();

private:
    QUrl m_deviceUrl;
    QString m_user;
    QString m_password;
    bool m_setupReached = false;
};
