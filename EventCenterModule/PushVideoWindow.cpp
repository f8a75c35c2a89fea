/*
 * Shows the linked video of one event plan at a time and decides whether a new alarm may replace
 * it. An alarm enters at popUp, which either queues a refresh of the texts or shows the window and
 * calls showPlanLink. That loads the plan, compares levels, sizes the grid and emits signalPvPlay
 * for the live links, which the constructor has tied to the grid. m_plan is the shared state that
 * both paths test, and onSlotClose resets it.
 */
#include "PushVideoWindow.h"

#include "CCommon.h"
#include "EventPlanManage.h"
#include "FramelessDrag.h"
#include "GlobalDataCenter.h"
#include "PushDetails.h"
#include "RealTimeMonitor.h"
#include "SingleScreen.h"
#include "StoreText.h"

#include <QHBoxLayout>

PushVideoWindow::PushVideoWindow(QWidget *parent)
    : ShadowPop(parent, false)
    , m_monitor(new RealTimeMonitor(this))
    , m_layout(new QHBoxLayout(this))
    , m_details(new PushDetails(this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    // An alarm brings it up while the operator may be typing elsewhere.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(1080, 700);
    setTitle(tr("Alarm Link"));
    m_layout->setContentsMargins(5, 40, 5, 5);
    m_monitor->resetSplitWnd(4);
    m_monitor->setSimpleMode();
    m_details->setFixedWidth(250);
    m_layout->addWidget(m_monitor);
    m_layout->addWidget(m_details);

    connect(this, &ShadowPop::signalClose, this, &PushVideoWindow::onSlotClose);
    connect(this, &PushVideoWindow::signalPvPlay, m_monitor, &RealTimeMonitor::signalPvplay);
}

PushVideoWindow::~PushVideoWindow() = default;

void PushVideoWindow::registerMaker()
{
    IPlanLinkPopup::registerMaker([]() -> IPlanLinkPopup * {
        // Made without a parent, so no parent widget deletes it.
        auto *popup = new PushVideoWindow;
        popup->hide();
        return popup;
    });
}

void PushVideoWindow::popUp(int planId, const QString &alarmTime, int alarmType, const QString &channelName)
{
    if (planId == m_plan.ID && isVisible() && !isMinimized()) {
        m_latestTime = alarmTime;
        m_latestChannel = channelName;
        if (!m_latestDue) {
            m_latestDue = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Two calls can be queued if popUp clears the flag and a further alarm sets it
                    // again. The first to run shows the latest texts and clears it; the second
                    // stops here.
                    if (!m_latestDue)
                        return;
                    m_latestDue = false;
                    m_details->updateTimeAndChannel(m_latestChannel, m_latestTime);
                },
                Qt::QueuedConnection);
        }
        return;
    }
    // What the pop-up shows now is newer than any latest alarm still due.
    m_latestDue = false;
    setVisible(true);
    showNormal();
    showPlanLink(planId, alarmTime, alarmType, channelName);
}

int PushVideoWindow::splitForCount(int linkedChannels)
{
    // The sizes rise, so the first that fits is the smallest: 5 channels give 6, 10 give 16, 37
    // give 64.
    for (int split : {4, 6, 8, 9, 16, 25, 36}) {
        if (linkedChannels <= split)
            return split;
    }
    return 64;
}

void PushVideoWindow::showPlanLink(int planId, const QString &alarmTime, int alarmType, const QString &channelName)
{
    if (planId == m_plan.ID) {
        m_details->updateTimeAndChannel(channelName, alarmTime);
        return;
    }
    EventPlanManage *manage = EventPlanManage::instance();
    if (!manage)
        return;
    EventPlanDBInfo plan;
    plan.ID = planId;
    if (manage->findPlan(plan) != 0)
        return;
    // A lower level is more important; the shown plan stays while it is.
    if (m_plan.Level != -1 && plan.Level != -1 && m_plan.Level < plan.Level)
        return;

    // Reached with a shown level of 2 and a new one of 2 or 1, but not 3; a level of -1 on either
    // side skips the comparison.
    m_plan = plan;
    m_monitor->closeAllVideo();
    m_linkChannels.clear();
    if (manage->planLinkChannels(planId, m_linkChannels) == -1)
        return;
    m_monitor->resetSplitWnd(splitForCount(m_linkChannels.size()));

    int profile = 0;
    GlobalDataCenter::instance()->getPlayProfile(profile);
    // The index counts all links, also those skipped for want of kLive, so a link keeps the window
    // of its place in the list: with the second of three not live, windows 1 and 3 are used.
    for (int i = 0; i < m_linkChannels.size(); ++i) {
        const EPLinkChannelDBInfo &link = m_linkChannels.at(i);
        if (!(link.Link & EPLinkChannelDBInfo::kLive))
            continue;
        PLAYDATA data;
        data.nStreamType = profile;
        data.nWayNum = link.Num;
        data.nDevId = link.DeviceId;
        if (i < m_monitor->getScreenNum()) {
            if (SingleScreen *window = m_monitor->getSingleScreen(i + 1))
                data.nWndIndex = window->getWndIndex();
        }
        emit signalPvPlay(data, (link.Link & EPLinkChannelDBInfo::kRecord) != 0);
    }
    m_details->setDetails(storeText(m_plan.Name), alarmTime, {channelName}, storeText(m_plan.Description),
                          manage->alarmTypeName(alarmType));
}

void PushVideoWindow::onSlotClose()
{
    m_monitor->closeAllVideo();
    // The video is stopped, so the plan must be forgotten too: an alarm taken for a repeat would
    // refresh the texts without starting the video again.
    m_plan = EventPlanDBInfo();
    m_linkChannels.clear();
    close();
}

void PushVideoWindow::showEvent(QShowEvent *event)
{
    moveToScreenCenter(this);
    ShadowPop::showEvent(event);
}
