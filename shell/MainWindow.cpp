/*
 * Carries the part of the main window that needs no page: its set-up before the pages exist, the
 * program-wide pointer to it, the teardown of its children and its answers to window events. The
 * constructor touches the service singletons and leaves the page pointers null, so livePage() and
 * livePageWidget() return null until the pages are built. The size slots emit
 * winFullStatusNow(false) before the window changes, and the event filter emits it with true once
 * the state change arrives. The destructor hands over to ClientEnd, whose page step is
 * deletePages().
 */
#include "MainWindow.h"

#include "CCommon.h"
#include "ClientEnd.h"
#include "DialogPlacement.h"
#include "GlobalDataCenter.h"
#include "LivePage.h"
#include "LiveTours.h"
#include "PoorCtrBar.h"
#include "SlaveManage.h"
#include "StoreText.h"
#include "Theme.h"

#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
MainWindow *s_mainWindow = nullptr;
bool s_pagesAtStart = true;

// The sub-stations the TV-wall page offers beside the walls.
QList<QPair<int, QString>> subStationChoices()
{
    QList<SlaveDBInfo> slaves;
    SlaveManage::instance()->getSlaveList(slaves);
    QList<QPair<int, QString>> choices;
    for (const SlaveDBInfo &slave : qAsConst(slaves))
        choices.append({slave.ID, storeText(slave.Name)});
    return choices;
}
}

MainWindow::MainWindow(QWidget *parent, LiveTours *tours)
    : DropShadowWidget(parent)
    , m_tours(tours ? tours : new LiveTours)
{
    setAcceptDrops(true);
    CCommon::instance();
    GlobalDataCenter::instance();
    SlaveManage::instance();
    // Passes the function and not a list; each call of it reads the sub-stations afresh.
    PoorCtrBar::setSubStationSource(subStationChoices);

    setMinimumSize(352, 288);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/theme/logo")));
    resize(1024, 768);
    // The window filters its own events as well, so the key rule in eventFilter() also holds for
    // keys sent to the window itself.
    installEventFilter(this);
}

MainWindow::~MainWindow()
{
    ClientEnd::run(*this);
}

// The pages go before the services, so that none of them reaches a service
// after it was released.
void MainWindow::deletePages()
{
    // Another window may have been registered since, and that pointer must stay.
    if (s_mainWindow == this)
        s_mainWindow = nullptr;
    Theme::instance()->setMainWindow(nullptr);

    removeEventFilter(this);
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < 4; ++i) {
        delete m_live[i];
        m_live[i] = nullptr;
    }
    // Deleting a layout leaves its widgets alive; they are still children of the window and go in
    // the loop below.
    delete m_layout;
    m_layout = nullptr;
    for (QWidget *child : children) {
        child->removeEventFilter(this);
        delete child;
    }
    // Pages living as windows of their own are children of the stack and went
    // with it.
    m_title = nullptr;
    m_stack = nullptr;
    m_home = nullptr;
}

MainWindow *MainWindow::mainWindow()
{
    return s_mainWindow;
}

void MainWindow::setMainWindow(MainWindow *window)
{
    s_mainWindow = window;
    DialogPlacement::setMainWindow(window);
}

void MainWindow::setPagesAtStart(bool build)
{
    s_pagesAtStart = build;
}

bool MainWindow::pagesAtStart()
{
    return s_pagesAtStart;
}

// Builds the path without looking for the file: "/opt/app" and language 3 give "/opt/app/user's
// manual_zh_CN.pdf".
QString MainWindow::manualPath(const QString &appDir, int language)
{
    switch (language) {
    case 0:
    case 2:
        return appDir + QStringLiteral("/user's manual.pdf");
    case 1:
    case 3:
        return appDir + QStringLiteral("/user's manual_zh_CN.pdf");
    default:
        return QString();
    }
}

// n counts from 1 and the array from 0, so page 1 is m_real[0], while 0 or 5 gives null.
RealMonitorWidget *MainWindow::livePageWidget(int n) const
{
    return (n >= 1 && n <= 4) ? m_real[n - 1] : nullptr;
}

LivePage *MainWindow::livePage(int n) const
{
    return (n >= 1 && n <= 4) ? m_live[n - 1] : nullptr;
}

void MainWindow::changeLanguage(int language)
{
    Q_UNUSED(language);
    emit signalTranslateLanguage();
}

void MainWindow::normalizeWindow()
{
    emit winFullStatusNow(false);
    showNormal();
    emit signalWindowResized();
}

void MainWindow::maximizeWindow()
{
    emit winFullStatusNow(false);
    showMaximized();
    emit signalWindowResized();
}

// A true value maximises the window; it does not enter Qt's full-screen state.
void MainWindow::fullScreenSlot(bool full)
{
    emit winFullStatusNow(false);
    if (full)
        showMaximized();
    else
        showNormal();
    emit signalWindowResized();
}

void MainWindow::trunPage(int currentPage)
{
    Q_UNUSED(currentPage);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true ends the event here, so these keys never reach the watched object.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    } else if (event->type() == QEvent::WindowStateChange) {
        emit winFullStatusNow(true);
    }
    return DropShadowWidget::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        setAttribute(Qt::WA_Mapped);
        // A minimised window has no new size to lay pages out for, so only the other states are
        // announced.
        if (!(windowState() & Qt::WindowMinimized))
            emit signalWindowResized();
    }
    DropShadowWidget::changeEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!isMaximized())
        DropShadowWidget::mouseMoveEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin())
        return;
    const QPixmap skin = theme->skinPixmap(false);
    if (skin.isNull())
        return;
    QPainter painter(this);
    // The skin is stretched to the whole window, whatever its own proportions.
    painter.drawPixmap(rect(), skin);
}
