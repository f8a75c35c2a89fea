/*
 * Stands between callers and one RealMonitorWidget, handing calls on to it and passing four of its
 * signals outward. Calls are allowed while m_page is null: the page is then left out and getters
 * fall back to a fixed value. A little state is kept here and recorded even without a page: the
 * custom split id, the TV wall flag and the TV wall plan view.
 */
#include "LivePage.h"

#include "MonitorWidget.h"
#include "RealTimeMonitor.h"
#include "SingleScreen.h"

LivePage::LivePage(RealMonitorWidget *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
{
    // The connections use page directly, so it has to be a valid widget at construction, while the
    // methods below check m_page.
    connect(page, &RealMonitorWidget::planviewDoubleClicked, this, &LivePage::planviewDoubleClicked);
    connect(page, &RealMonitorWidget::pollingSignal, this, &LivePage::pollingSignal);
    connect(page, &RealMonitorWidget::returnToWidget, this, &LivePage::returnToWidget);
    connect(page, &RealMonitorWidget::closeWindow, this, &LivePage::closeWindow);
}

void LivePage::setMonitorId(int id)
{
    if (m_page)
        m_page->setMonitorId(id);
}

int LivePage::monitorId() const
{
    return m_page ? m_page->monitorId() : 0;
}

void LivePage::setPageIndex(int index)
{
    if (m_page)
        m_page->setPageIndex(index);
}

void LivePage::setTitleText(const QString &text)
{
    if (m_page)
        m_page->setTitleText(text);
}

QString LivePage::titleText() const
{
    return m_page ? m_page->titleText() : QString();
}

void LivePage::setScreenNum(int count)
{
    // A plain screen count ends a custom split, so the remembered id goes back to 0, with or
    // without a page.
    m_customSplitId = 0;
    if (m_page)
        m_page->setScreenNum(count);
}

int LivePage::getScreenNum() const
{
    return m_page ? m_page->getScreenNum() : 0;
}

void LivePage::setSelectedWnd(int window)
{
    if (m_page)
        m_page->setSelectedWnd(window);
}

int LivePage::selectedWnd() const
{
    return m_page ? m_page->selectedWnd() : 0;
}

void LivePage::applyCustomSplit(int planViewId, int customSplitId)
{
    // Set before the page is asked, so the id is kept even when there is no page.
    m_customSplitId = customSplitId;
    if (m_page)
        m_page->applyCustomSplit(planViewId, customSplitId);
}

void LivePage::reapplyAspectMode()
{
    if (m_page)
        m_page->applyAspectMode();
}

void LivePage::showTitleBar()
{
    if (m_page)
        m_page->showTitleBar();
}

void LivePage::hideTitleBar()
{
    if (m_page)
        m_page->hideTitleBar();
}

bool LivePage::isTitleBarShown() const
{
    return m_page && m_page->isTitleBarShown();
}

void LivePage::setClosed(bool closed)
{
    if (m_page)
        m_page->setClosed(closed);
}

bool LivePage::isClosed() const
{
    // A missing page counts as closed, whereas isPolling and isTitleBarShown answer false without
    // one.
    return m_page ? m_page->isClosed() : true;
}

bool LivePage::isPolling() const
{
    return m_page && m_page->isPolling();
}

void LivePage::setPolling(bool polling)
{
    if (m_page)
        m_page->setPolling(polling);
}

int LivePage::getPollingPlanViewId() const
{
    return m_page ? m_page->getPollingPlanViewId() : 0;
}

void LivePage::setPollingPlanViewId(int id)
{
    if (m_page)
        m_page->setPollingPlanViewId(id);
}

int LivePage::getCurrentSelectPlanviewId() const
{
    return m_page ? m_page->getCurrentSelectPlanviewId() : 0;
}

// As the page's plan-view list reports a selection.
void LivePage::setCurrentSelectPlanviewId(int id)
{
    if (m_page)
        m_page->monitorWidget()->setCurrentSelectPlanviewIdSlot(id);
}

void LivePage::setPollingStatus(bool on)
{
    if (m_page)
        m_page->setPollingStatus(on);
}

bool LivePage::pollingStatus() const
{
    return m_page && m_page->pollingStatus();
}

void LivePage::closeAllVideo()
{
    if (m_page)
        m_page->closeAllVideo();
}

void LivePage::dropTextAtPos(const QString &text, const QPoint &globalPos)
{
    if (m_page)
        m_page->dropTextAtPos(text, globalPos);
}

bool LivePage::isTvWallViewVisible() const
{
    // Either the flag kept here or the page's grid is enough. setTvWallViewVisible(false) clears
    // only the flag, so the answer stays true while the grid reports its view as visible.
    if (m_tvWallVisible)
        return true;
    const RealTimeMonitor *grid = m_page ? m_page->getRealTimeMonitor() : nullptr;
    return grid && grid->isTvWallViewVisible();
}

void LivePage::setTvWallViewVisible(bool visible)
{
    m_tvWallVisible = visible;
}

void LivePage::onSlotDoubleClickedRunPlanviewFunc(int planViewId)
{
    // Only the note of the id is certain; running the plan view needs a page.
    m_tvWallPlanViewId = planViewId;
    if (m_page)
        m_page->onSlotDoubleClickedRunPlanviewFunc(planViewId);
}

void LivePage::setWindowTourEnabled(int window, bool enabled)
{
    const RealTimeMonitor *grid = m_page ? m_page->getRealTimeMonitor() : nullptr;
    // The flag lives in the SingleScreen, not here, so it goes when that screen goes. When the
    // grid returns no screen for the window, nothing is stored and windowTourEnabled answers
    // false.
    if (SingleScreen *screen = grid ? grid->getSingleScreen(window) : nullptr)
        screen->tourEnabled = enabled;
}

bool LivePage::windowTourEnabled(int window) const
{
    const RealTimeMonitor *grid = m_page ? m_page->getRealTimeMonitor() : nullptr;
    const SingleScreen *screen = grid ? grid->getSingleScreen(window) : nullptr;
    return screen && screen->tourEnabled;
}
