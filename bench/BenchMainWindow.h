#pragma once

// The client's main window as an operator sees it after login: the theme and
// the client's style sheet installed, every message box a page raises
// answered (so no modal loop holds a run), the window shown at 1600 x 900,
// native windows made as the client makes them.
// The web engine must have been initialised before the application.

#include "CCommon.h"
#include "MainWindow.h"
#include "Theme.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

// dismiss runs for as long as the window is used.
inline MainWindow *showLoggedInMainWindow(QTimer &dismiss)
{
    // As the client's main sets it: a widget made native (or marked not
    // native) does not make its siblings native, so a page's idle video
    // windows get no native windows before they play.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    Theme::installDefaultFile();
    QFile style(QStringLiteral(":/qss/tavrex"));
    if (style.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    QObject::connect(&dismiss, &QTimer::timeout, &dismiss, []() {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    dismiss.start(100);
    auto *window = new MainWindow;
    MainWindow::setMainWindow(window);
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    window->resize(1600, 900);
    window->showMainWidget();
    return window;
}
