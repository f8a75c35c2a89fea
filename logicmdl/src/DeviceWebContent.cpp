/*
 * Builds the HTML of the simulated encoder's pages as UTF-8 bytes. Each public method puts
 * together a script and a body from the device's data and hands both to page(), which wraps them
 * in the common frame. Nothing is kept between calls. The scripts rely on the server's paths
 * /login, /preview, /setup and /logout, so a path must change in both places.
 */
#include "DeviceWebContent.h"

namespace {

QByteArray page(const QString &title, const QString &script, const QString &body)
{
    // The three values are filled in by one arg() call. Chained calls would scan text already
    // inserted, and a device named "%2" would then have its name replaced by the next value.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<script>%2</script></head><body>%3</body></html>")
        .arg(title, script, body)
        .toUtf8();
}

// Text from the device goes through here before it enters a body, so that a name such as "A<B"
// shows as written and does not open a tag.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QByteArray DeviceWebContent::loginPage(const SimDevice &device)
{
    // A wrong account shows a message on the page itself; only a login that
    // the device accepted leaves the page.
    const QString script = QStringLiteral(
        "function login(){"
        "var u=document.getElementById('username').value;"
        "var p=document.getElementById('password').value;"
        "var x=new XMLHttpRequest();x.open('POST','/login');"
        "x.setRequestHeader('Content-Type','application/x-www-form-urlencoded');"
        "x.onload=function(){if(x.status==200){location.href='/preview';}"
        "else{document.getElementById('message').textContent='Wrong user name or password';}};"
        "x.send('username='+encodeURIComponent(u)+'&password='+encodeURIComponent(p));}"
        "function onNavSetupClick(){}");
    // The script finds these elements by id; username, password and message must keep their ids.
    const QString body = QStringLiteral(
        "<h1>%1</h1><p>%2</p>"
        "<p><input id=\"username\" type=\"text\" placeholder=\"User\"></p>"
        "<p><input id=\"password\" type=\"password\" placeholder=\"Password\"></p>"
        "<p><button onclick=\"login()\">Login</button></p><p id=\"message\"></p>")
        .arg(escaped(device.name), escaped(device.model));
    return page(QStringLiteral("Login"), script, body);
}

QByteArray DeviceWebContent::previewPage(const SimDevice &device)
{
    // Each page defines both login() and onNavSetupClick(), empty where they do nothing, so a
    // caller can invoke either one whichever page is loaded.
    const QString script = QStringLiteral("function login(){}"
                                          "function onNavSetupClick(){location.href='/setup';}");
    const QString body = QStringLiteral("<h1>%1</h1><p>Live preview, %2 channel(s).</p>"
                                        "<p><a href=\"#\" onclick=\"onNavSetupClick()\">Setup</a></p>")
                             .arg(escaped(device.name), QString::number(device.channels));
    return page(QStringLiteral("Preview"), script, body);
}

QByteArray DeviceWebContent::setupPage(const SimDevice &device)
{
    // The way back to the start page waits for the server's answer, by which time the session has
    // been removed.
    const QString script = QStringLiteral(
        "function login(){}function onNavSetupClick(){}"
        "function logout(){var x=new XMLHttpRequest();x.open('POST','/logout');"
        "x.onload=function(){location.href='/';};x.send();}");
    const QString body = QStringLiteral(
        "<h1>%1</h1><table>"
        "<tr><td>Model</td><td>%2</td></tr><tr><td>Serial number</td><td>%3</td></tr>"
        "<tr><td>Video inputs</td><td>%4</td></tr><tr><td>Alarm inputs</td><td>%5</td></tr>"
        "<tr><td>Alarm outputs</td><td>%6</td></tr></table>"
        "<p><button id=\"logout\" onclick=\"logout()\">Logout</button></p>")
        .arg(escaped(device.name), escaped(device.model), escaped(device.serial), QString::number(device.channels),
             QString::number(device.alarmIn), QString::number(device.alarmOut));
    return page(QStringLiteral("Setup"), script, body);
}
