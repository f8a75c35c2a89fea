/*
 * Frames one live page: it wraps the page body in a title strip that can be shown or hidden, and
 * forwards page calls to the body or to the RealTimeMonitor inside it. Two flags drive the look.
 * m_bDetached decides whether layoutTitleBar() reserves and fills the strip and whether
 * paintEvent() colours it; m_bMaximised blocks dragging and picks what the next click on the
 * maximise button does. The frame does not dock itself: it emits returnToWidget or closeWindow and
 * leaves the rest to the receiver.
 */
#include "RealMonitorWidget.h"

#include "MonitorWidget.h"
#include "PushButton.h"
#include "RealTimeMonitor.h"
#include "SqlSplitDatabase.h"
#include "Theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
const char kMaxPicture[] = ":/sysButton/max";
const char kSkinMaxPicture[] = ":/skin_sysButton/max";
}

RealMonitorWidget::RealMonitorWidget(QWidget *parent)
    : DropShadowWidget(parent)
    , m_mainLayout(new QVBoxLayout(this))
    , m_contentLayout(new QVBoxLayout)
    , m_content(new QWidget(this))
    , m_container(new MonitorWidget(m_content))
    , m_closeButton(new PushButton(this))
    , m_maxButton(new PushButton(this))
    , m_returnButton(new PushButton(this))
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(tr("Monitor"), this))
{
    setMinimumSize(352, 288);
    setAcceptDrops(true);

    // The title parts sit outside the layouts. Icon and text keep these fixed places, while
    // layoutTitleBar() moves the three buttons when the width changes.
    m_iconLabel->setGeometry(5, 5, 30, 30);
    m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/toolWidget/yuan-monitor"))
                               .scaled(30, 30, Qt::IgnoreAspectRatio));
    m_titleLabel->setGeometry(50, 5, 80, 35);
    m_titleLabel->setStyleSheet(QStringLiteral("QLabel{color:white;background:transparent;border:none;}"));

    m_closeButton->setObjectName(QStringLiteral("pageCloseButton"));
    m_closeButton->setPicName(QStringLiteral(":/sysButton/close"));
    m_closeButton->setToolTip(tr("Close"));
    m_maxButton->setObjectName(QStringLiteral("pageMaxButton"));
    m_maxButton->setToolTip(tr("Max"));
    m_returnButton->setObjectName(QStringLiteral("pageReturnButton"));
    m_returnButton->setToolTip(tr("Return"));
    // The skin signal connected below reports later changes, so the starting pictures need this
    // direct call.
    onSlotChangedSkin(Theme::instance()->isDefaultSkin());

    m_mainLayout->setSpacing(0);
    m_contentLayout->setSpacing(0);
    m_contentLayout->setContentsMargins(4, 4, 4, 4);
    m_contentLayout->addWidget(m_container);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_content->setLayout(m_contentLayout);
    m_mainLayout->addWidget(m_content);
    // m_bDetached is still false here, so this hides the title parts and the page starts without a
    // title strip.
    layoutTitleBar();

    connect(m_closeButton, &PushButton::clicked, this, &RealMonitorWidget::closeClicked);
    connect(m_maxButton, &PushButton::clicked, this, &RealMonitorWidget::minAndMaxClicked);
    connect(m_returnButton, &PushButton::clicked, this, &RealMonitorWidget::returnToParentSlot);
    connect(m_container, &MonitorWidget::planviewDoubleClicked, this, &RealMonitorWidget::planviewDoubleClicked);
    connect(m_container, &MonitorWidget::pollingSignal, this, &RealMonitorWidget::pollingSignal);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &RealMonitorWidget::onSlotChangedSkin);
}

RealMonitorWidget::~RealMonitorWidget() = default;

// The forwarding methods below use the result without testing it, so the body must have its
// monitor for as long as the frame lives.
RealTimeMonitor *RealMonitorWidget::getRealTimeMonitor() const
{
    return m_container->monitor();
}

void RealMonitorWidget::setAlarmStatusBar(QWidget *bar)
{
    // Passing the bar already in place must do nothing, because the delete below would otherwise
    // destroy the widget that is about to be added.
    if (!bar || bar == m_statusBar)
        return;
    delete m_statusBar;
    m_statusBar = bar;
    m_mainLayout->addWidget(bar);
}

void RealMonitorWidget::setMonitorId(int id)
{
    m_pageId = id;
    getRealTimeMonitor()->setMonitorId(id);
}

void RealMonitorWidget::setPageIndex(int index)
{
    // For index 1 the monitor creates its TV-wall page during this call, before the body learns
    // the index.
    getRealTimeMonitor()->setPageIndex(index);
    m_container->setPageIndex(index);
}

void RealMonitorWidget::setTitleText(const QString &text)
{
    m_titleLabel->setText(text);
}

QString RealMonitorWidget::titleText() const
{
    return m_titleLabel->text();
}

void RealMonitorWidget::setScreenNum(int count)
{
    m_container->setScreenNum(count);
}

int RealMonitorWidget::getScreenNum() const
{
    return getRealTimeMonitor()->getScreenNum();
}

void RealMonitorWidget::setSelectedWnd(int window)
{
    m_container->setSelectedWnd(window);
}

int RealMonitorWidget::selectedWnd() const
{
    return getRealTimeMonitor()->getSelectedWnd();
}

void RealMonitorWidget::showTitleBar()
{
    m_bDetached = true;
    layoutTitleBar();
}

void RealMonitorWidget::hideTitleBar()
{
    m_bDetached = false;
    layoutTitleBar();
}

bool RealMonitorWidget::isPolling() const
{
    return getRealTimeMonitor()->isPolling();
}

void RealMonitorWidget::setPolling(bool polling)
{
    getRealTimeMonitor()->setPolling(polling);
}

int RealMonitorWidget::getPollingPlanViewId() const
{
    return getRealTimeMonitor()->getPollingPlanViewId();
}

void RealMonitorWidget::setPollingPlanViewId(int id)
{
    getRealTimeMonitor()->setPollingPlanViewId(id);
}

int RealMonitorWidget::getCurrentSelectPlanviewId() const
{
    return getRealTimeMonitor()->getCurrentSelectPlanviewId();
}

void RealMonitorWidget::setPollingStatus(bool running)
{
    getRealTimeMonitor()->setPollingStatus(running);
}

bool RealMonitorWidget::pollingStatus() const
{
    return getRealTimeMonitor()->pollingStatus();
}

void RealMonitorWidget::closeAllVideo()
{
    getRealTimeMonitor()->closeAllVideo();
}

void RealMonitorWidget::dropTextAtPos(const QString &text, const QPoint &globalPos)
{
    m_container->dropTextAtPos(text, globalPos);
}

// Looks the split up by the page key derived from the plan view and by its own id, and takes the
// first match. Without a match, chosen keeps its default state and is still handed to the grid.
void RealMonitorWidget::applyCustomSplit(int planviewId, int customSplitId)
{
    SqlSplitDatabase *store = SqlSplitDatabase::instance();
    WndSplit filter;
    filter.page = SqlSplitDatabase::planViewPage(planviewId);
    filter.pid = customSplitId;
    WndSplit *splits = nullptr;
    int count = 0;
    WndSplit chosen;
    if (store->selectSplits(filter, splits, count) > 0)
        chosen = splits[0];
    // Runs whether or not a row was found. The row had to be copied into chosen first, since the
    // array must not be read after its release.
    SqlSplitDatabase::releaseSplits(splits, count);
    getRealTimeMonitor()->onSlotApplyCustomWndSplitFunc(chosen);
}

void RealMonitorWidget::applyAspectMode()
{
    m_container->applyAspectMode();
}

void RealMonitorWidget::setWindowSize()
{
}

// Places the buttons from the right edge inwards. With a width of 800 and buttons 40 wide, close
// goes to x = 760, maximise to 720 and return to 680. While docked, the top margin drops to 0 so
// the body gets the full height.
void RealMonitorWidget::layoutTitleBar()
{
    QWidget *const titleParts[] = {m_returnButton, m_maxButton, m_closeButton, m_iconLabel, m_titleLabel};
    if (!m_bDetached) {
        m_mainLayout->setContentsMargins(0, 0, 0, 0);
        for (QWidget *part : titleParts)
            part->hide();
        return;
    }
    m_mainLayout->setContentsMargins(0, kTitleHeight, 0, 0);
    const int w = width();
    const int closeX = w - m_closeButton->width();
    const int maxX = closeX - m_maxButton->width();
    m_closeButton->move(closeX, 0);
    m_maxButton->move(maxX, 0);
    m_returnButton->move(maxX - m_returnButton->width(), 0);
    for (QWidget *part : titleParts) {
        part->show();
        part->raise();
    }
}

// The buttons are aligned to the right edge by hand, so their places are worked out again after
// each resize.
void RealMonitorWidget::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    layoutTitleBar();
}

// A docked page gets the white fill and nothing more. Detached, the default skin colours just the
// title strip, while another skin's pixmap is scaled over the whole frame.
void RealMonitorWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_bDetached)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        painter.setPen(QPen(theme->themeColor(), 1));
        painter.setBrush(theme->themeColor());
        painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, kTitleHeight - 1)));
    } else {
        painter.drawPixmap(rect(), theme->skinPixmap(false));
    }
}

// Moves reach the base class only for a detached page that is not maximised, so a drag cannot
// shift a page that is docked or fills the screen.
void RealMonitorWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDetached && !m_bMaximised)
        DropShadowWidget::mouseMoveEvent(event);
}

// The maximise state and button are reset before closeWindow is emitted, so receivers already see
// a page that is not maximised.
void RealMonitorWidget::closeClicked()
{
    m_bMaximised = false;
    m_maxButton->setPicName(QLatin1String(kMaxPicture));
    m_maxButton->setToolTip(tr("Max"));
    emit closeWindow();
    close();
}

// Toggles between full screen and normal size. In both directions the flag changes before the show
// call, so events raised by the switch see the new state.
void RealMonitorWidget::minAndMaxClicked()
{
    const bool defaultSkin = Theme::instance()->isDefaultSkin();
    if (!m_bMaximised) {
        m_bMaximised = true;
        m_maxButton->setPicName(defaultSkin ? QStringLiteral(":/sysButton/restore")
                                            : QStringLiteral(":/skin_sysButton/restore"));
        m_maxButton->setToolTip(tr("Restore"));
        showFullScreen();
        return;
    }
    m_maxButton->setPicName(QLatin1String(defaultSkin ? kMaxPicture : kSkinMaxPicture));
    m_maxButton->setToolTip(tr("Max"));
    m_bMaximised = false;
    showNormal();
}

// Resets the maximise state and announces the wish to dock. It neither moves the page to another
// parent nor hides the title strip; the receiver has to do that, with hideTitleBar() for the
// strip.
void RealMonitorWidget::returnToParentSlot()
{
    m_bMaximised = false;
    m_maxButton->setPicName(QLatin1String(kMaxPicture));
    m_maxButton->setToolTip(tr("Max"));
    emit returnToWidget();
}

// Swaps the return and maximise pictures. The close button keeps the one picture set in the
// constructor under both kinds of skin.
void RealMonitorWidget::onSlotChangedSkin(bool isDefault)
{
    m_returnButton->setPicName(isDefault ? QStringLiteral(":/sysButton/returntowidget")
                                         : QStringLiteral(":/skin_sysButton/dragreturn"));
    m_maxButton->setPicName(QLatin1String(isDefault ? kMaxPicture : kSkinMaxPicture));
}

void RealMonitorWidget::onSlotDoubleClickedRunPlanviewFunc(int planviewId)
{
    m_container->onSlotDoubleClickedRunPlanviewFunc(planviewId);
}
