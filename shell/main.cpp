#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "EventPlanManage.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrex"));

    // The alarm services are reached from the module's threads: create them
    // here, before anything can log in.
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavrex"));
    window.resize(1280, 800);
    CCommon::instance()->StartNoticePump();
    window.show();

    const int code = app.exec();
    CCommon::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    return code;
}
