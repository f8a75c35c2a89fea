#include "ClientEnd.h"
#include "ConfigStoreSwap.h"
#include "CrashHandler.h"
#include "DebugLog.h"
#include "DialogPlacement.h"
#include "FirstRun.h"
#include "HeldReturn.h"
#include "ImportFolder.h"
#include "KeyboardReturn.h"
#include "LanguageManage.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "RecordMetaTypes.h"
#include "RestartProgram.h"
#include "ShutdownSignals.h"
#include "SingleInstanceGuard.h"
#include "Theme.h"
#include "UiScriptSeam.h"
#include "OperatorMessage.h"
#include "PlainTextLabels.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <QtWebEngine/qtwebengineglobal.h>

#include <utility>

namespace {

void applyStyleSheet(QApplication &app)
{
    QFile file(QStringLiteral(":/qss/tavrex"));
    if (file.open(QIODevice::ReadOnly)) {
        app.setStyleSheet(QString::fromUtf8(file.readAll()));
        file.close();
    }
}

// One of the two verification settings files is present, as the setting says;
// a rename that fails leaves both as they are.
void chooseVerificationSettings(const QString &configPath)
{
    QSettings config(configPath, QSettings::IniFormat);
    const int verify = config.value(QStringLiteral("system/verifysystem"), 0).toInt();
    const QString open = QStringLiteral("ostrel.ini");
    const QString closed = QStringLiteral("ostrel_closed.ini");
    if (verify == 1) {
        if (QFile::exists(closed))
            QFile::rename(closed, open);
    } else if (QFile::exists(open)) {
        QFile::rename(open, closed);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    CrashHandler::install();

    // Device web pages share the engine's GL context, set up before the application.
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrex"));
    PlainTextLabels::install(&app);
    DialogPlacement::install(&app);
    KeyboardReturn::install(&app);
    HeldReturn::install(&app);
    startUiScriptSeam();

    // SIGTERM and SIGINT end the program as the close button does: once the
    // main window runs, through its close without the question; before that,
    // the dialog shown is left and start-up stops at its next step.
    ShutdownSignals shutdownSignals;
    MainWindow *running = nullptr;
    QObject::connect(&shutdownSignals, &ShutdownSignals::requested, &app, [&running] {
        if (MainWindow *window = std::exchange(running, nullptr))
            window->exitApp();
        else
            QApplication::exit(0);
    });

    const QString configPath = QDir::current().absoluteFilePath(QStringLiteral("config.ini"));
    DebugLog::installWhenEnabled(configPath);
    registerMetaTypes();
    OperatorMessage::setBox(&ZMessageBox::showMessage);
    Theme::installDefaultFile();

    LanguageManage::instance()->loadLanguage();
    applyStyleSheet(app);

    SingleInstanceGuard guard;
    switch (guard.acquire()) {
    case SingleInstanceGuard::Outcome::Acquired:
        guard.holdUntilProcessEnd();
        break;
    case SingleInstanceGuard::Outcome::RivalRunning:
        ZMessageBox::showMessage(SingleInstanceGuard::rivalRunningText(), ZMessageBox::Ok);
        return 0;
    case SingleInstanceGuard::Outcome::Refused:
        return 0;
    }
    // A configuration import that ended with the program is finished or
    // undone before any store opens, and the private folder it unpacked
    // into goes.
    ConfigStoreSwap::recover(QDir::currentPath());
    ImportFolder::removeLeftovers();

    if (!FirstRun::runWhenNoUser() || shutdownSignals.wasRequested())
        return 0;
    chooseVerificationSettings(configPath);
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);

    int code = 0;
    {
        MainWindow window;
        MainWindow::setMainWindow(&window);
        QObject::connect(&window, &MainWindow::MainWidgetLogout, &app,
                         [] { QApplication::exit(RestartProgram::exitCode); },
                         Qt::DirectConnection);
        if (!LoginWindow::runStartupLogin() || shutdownSignals.wasRequested()) {
            if (!shutdownSignals.wasRequested())
                QThread::msleep(1000);
            return 0;
        }
        window.showMainWidget();
        running = &window;
        // A signal that came while the start-up's steps ran found no loop to
        // end: the loop's first round closes the window.
        if (shutdownSignals.wasRequested())
            QMetaObject::invokeMethod(&window, &MainWindow::exitApp, Qt::QueuedConnection);
        code = app.exec();
        running = nullptr;
        // The restart program waits for this process to end.
        if (code == RestartProgram::exitCode)
            RestartProgram::launch();
        ClientEnd::run(window);
    }
    return 0;
}
