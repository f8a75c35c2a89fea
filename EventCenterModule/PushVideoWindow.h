#pragma once

#include "EPLinkChannelDBInfo.h"
#include "EventPlanDBInfo.h"
#include "IPlanLinkPopup.h"
#include "PLAYDATA.h"
#include "ShadowPop.h"

#include <QList>

class PushDetails;
class QHBoxLayout;
class RealTimeMonitor;

// The "Alarm Link" pop-up: plays the channels an event plan links, live and
// optionally recorded, with the alarm's details beside the grid. One plan is
// shown at a time; a plan of the same or a more important level replaces it,
// a repeated alarm of the shown plan only refreshes time and channel.
// Closing it stops the video and forgets the plan. The event-plan service
// makes it through the maker registered with registerMaker().
class PushVideoWindow : public ShadowPop, public IPlanLinkPopup
{
    Q_OBJECT
public:
    explicit PushVideoWindow(QWidget *parent = nullptr);
    ~PushVideoWindow() override;

    void showPlanLink(int planId, const QString &alarmTime, int alarmType, const QString &channelName);
    // While the plan is shown, its further alarms change only the time and
    // source shown, to the latest, once a turn of the event loop: a flood
    // sets them once, not once an alarm.
    void popUp(int planId, const QString &alarmTime, int alarmType, const QString &channelName) override;

    // Lets the event-plan service make the pop-up (hidden until it pops up).
    static void registerMaker();

    // The grid's window count for n linked channels.
    static int splitForCount(int linkedChannels);

    int shownPlanId() const { return m_plan.ID; }
    int shownLevel() const { return m_plan.Level; }
    RealTimeMonitor *monitor() const { return m_monitor; }

signals:
    // One per linked channel to open; record asks the grid to record it too.
    void signalPvPlay(PLAYDATA data, bool record);

public slots:
    // The title bar's close button.
    void onSlotClose();

protected:
    void showEvent(QShowEvent *event) override;

private:
    RealTimeMonitor *m_monitor;
    QHBoxLayout *m_layout;
    PushDetails *m_details;
    EventPlanDBInfo m_plan;
    QList<EPLinkChannelDBInfo> m_linkChannels;
    // The latest alarm of the shown plan, shown when the turn ends.
    QString m_latestTime;
    QString m_latestChannel;
    bool m_latestDue = false;
};
