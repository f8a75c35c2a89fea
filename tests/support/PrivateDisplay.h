#pragma once

// An X server of a test's own (Xvfb on a display it picks itself), with a
// window manager when asked: keyboard focus and first clicks behave there as
// on an operator's desktop, away from the shared display of the test run.
// Both end with the object.

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

extern "C" {
struct _XDisplay;
_XDisplay *XOpenDisplay(const char *name);
int XCloseDisplay(_XDisplay *display);
unsigned long XInternAtom(_XDisplay *display, const char *name, int onlyIfExists);
unsigned long XDefaultRootWindow(_XDisplay *display);
int XGetWindowProperty(_XDisplay *display, unsigned long window, unsigned long property, long offset, long length,
                       int remove, unsigned long type, unsigned long *actualType, int *actualFormat,
                       unsigned long *items, unsigned long *bytesAfter, unsigned char **data);
int XFree(void *data);
}

class PrivateDisplay
{
public:
    PrivateDisplay() = default;
    ~PrivateDisplay()
    {
        for (QProcess *process : {&m_windowManager, &m_server}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    static bool windowManagerInstalled() { return !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty(); }

    // Empty once the display (and its window manager) is up, else what failed.
    QString start(bool withWindowManager, const QString &screen = QStringLiteral("1024x768x24"))
    {
        // Xvfb picks a free display and names it on the descriptor given once
        // it takes connections. -noreset: by default it resets when its last
        // client leaves, and a reset drops every connection still being set
        // up. The look for the window manager below connects and leaves again
        // and again while openbox connects, so openbox would find its
        // connection closed and end with "Failed to open the display".
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-screen"), QStringLiteral("0"), screen,
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-noreset")});
        if (!m_server.waitForStarted(10000))
            return QStringLiteral("Xvfb does not start: ") + m_server.errorString();
        QElapsedTimer clock;
        clock.start();
        QByteArray number;
        while (!number.endsWith('\n') && clock.elapsed() < 20000 && m_server.state() == QProcess::Running) {
            m_server.waitForReadyRead(500);
            number += m_server.readAllStandardOutput();
        }
        if (!number.endsWith('\n'))
            return QStringLiteral("Xvfb names no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        if (!withWindowManager)
            return QString();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        m_windowManager.setProcessEnvironment(env);
        m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_windowManager.waitForStarted(10000))
            return QStringLiteral("openbox does not start: ") + m_windowManager.errorString();
        // waitForFinished, not a sleep: QProcess learns that its program
        // ended only while it waits or runs an event loop, and a window
        // manager that ended is told at once, with what it said.
        while (!managed() && clock.elapsed() < 60000 && m_windowManager.state() == QProcess::Running)
            m_windowManager.waitForFinished(20);
        return managed() ? QString()
                         : QStringLiteral("openbox does not take the display: ")
                               + QString::fromLocal8Bit(m_windowManager.readAll());
    }

    QString name() const { return m_name; }

    // The environment of a program shown on this display.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

private:
    // A window manager names itself on the root window once it runs.
    bool managed() const
    {
        _XDisplay *display = XOpenDisplay(m_name.toLatin1().constData());
        if (!display)
            return false;
        const unsigned long check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", 0);
        unsigned long type = 0, items = 0, after = 0;
        int format = 0;
        unsigned char *data = nullptr;
        const bool named = XGetWindowProperty(display, XDefaultRootWindow(display), check, 0, 1, 0, 0, &type, &format,
                                              &items, &after, &data)
                               == 0
                           && items > 0;
        if (data)
            XFree(data);
        XCloseDisplay(display);
        return named;
    }

    QProcess m_server;
    QProcess m_windowManager;
    QString m_name;
};
