#pragma once

#include "EPChannelDBInfo.h"
#include "EPLinkChannelDBInfo.h"
#include "EPLinkSlaveDBInfo.h"
#include "EPLinkTvDBInfo.h"
#include "EventPlanDBInfo.h"
#include "IDeviceReferenceOwner.h"
#include "ILinkWindowRelease.h"
#include "MessageDispatcher.h"
#include "SqliteStore.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

struct DecoderPollingPlan;
class IPlanLinkPopup;
class TvWallPushLinkAlarmThread;

// The event plans "db_eventplan.db" with their source channels, linked
// channels and sub-station and TV-wall links, held in memory and written
// through to the file; the plan the wizard edits; and the linkage of an alarm
// at run time: it finds the plan of the alarm's source, checks that the plan
// is enabled and armed, and drives sub-stations and TV walls and the "Alarm
// Link" pop-up. It receives alarms with level 0, so only while the pop-up
// switch is on.
//
// Everything runs on the GUI thread except alarmCategory, which the logic
// module's threads reach through the subscription test. While it exists it is
// the owner of the event plans' references to devices.
class EventPlanManage final : public QObject,
                              public MessageDispatcher,
                              public IDeviceReferenceOwner,
                              public ILinkWindowRelease,
                              public SqliteStore
{
    Q_OBJECT
public:
    static EventPlanManage *instance();
    static void release();

    // --- alarm vocabulary ---
    // The code standing for the category of an alarm type, 0 for none. Pure.
    static int alarmCategory(unsigned int alarmType);
    // The translated name of an alarm type, "N/A" for an unknown one.
    QString alarmTypeName(int alarmType);
    // The icon resource of an alarm type (or category) at an event level.
    static QString alarmTypeIcon(int alarmType, int eventLevel);
    // The name of an alarm's source: the alarm input for type 5, the device
    // for 20 to 22, else the video channel; "channel not exists!" when empty.
    QString channelName(int deviceId, int channel, int alarmType);

    // --- stored plans, answered from memory ---
    // -1 when there are none, else the number appended.
    int plans(QList<EventPlanDBInfo> &out) const;
    // Copies the cached plan of the record's ID into it; -1 when none.
    int findPlan(EventPlanDBInfo &plan) const;
    // Reads the plan's row from the file; -1 for ID 0 or a failed query.
    int queryPlan(EventPlanDBInfo &plan);
    // -1 when no linked channel of any plan is cached, else the number appended.
    int planLinkChannels(int planId, QList<EPLinkChannelDBInfo> &out) const;
    void planSourceChannels(int planId, QList<EPChannelDBInfo> &out);
    // excludedId 0: any plan counts.
    bool isPlanNameUsed(const QString &name, int excludedId) const;
    bool isChannelInPlan(int channelKey, int alarmType) const;

    // --- changes of stored plans ---
    // 0, or -1 with nothing changed when the store does not take it.
    int deletePlan(int planId);
    void setPlanActive(int planId, bool active);
    // Removes the device's source and linked channels and the links of its
    // video channels 1..channelCount.
    void removeDevice(int deviceId, int channelCount);
    // Removes the references to the device's video channels above videoCount
    // and alarm inputs above alarmCount, after its channel counts dropped.
    void removeChannelsBeyond(int deviceId, int videoCount, int alarmCount);

    // --- the plan the wizard edits ---
    int editMode() const { return m_editMode; }   // 2 modifying, else a new plan
    void setEditMode(int mode) { m_editMode = mode; }
    int editPlanId() const { return m_editPlan.ID; }
    // Numbers the edited plan on first use.
    int ensureEditPlanId();
    void copyEditPlan(EventPlanDBInfo &out);
    void setEditPlan(const EventPlanDBInfo &plan) { m_editPlan = plan; }
    int editAlarmType() const { return m_editPlan.AlarmType; }
    void setEditAlarmType(int type) { m_editPlan.AlarmType = type; }
    int editLevel() const { return m_editPlan.Level; }
    void setEditLevel(int level) { m_editPlan.Level = level; }
    bool editActive() const { return m_editPlan.Active != 0; }
    void setEditActive(bool active) { m_editPlan.Active = active ? 1 : 0; }
    void editSchedule(unsigned char *out) const;
    void setEditSchedule(const unsigned char *schedule);
    void editChannels(QList<EPChannelDBInfo> &out) const { out += m_editChannels; }
    void setEditChannels(const QList<EPChannelDBInfo> &channels) { m_editChannels = channels; }
    void editLinkChannels(QList<EPLinkChannelDBInfo> &out) const { out += m_editLinkChannels; }
    void setEditLinkChannels(const QList<EPLinkChannelDBInfo> &channels) { m_editLinkChannels = channels; }
    bool editSlaveLink(int channelKey, EPLinkSlaveDBInfo &out) const;
    void editSlaveLinks(QList<EPLinkSlaveDBInfo> &out) const { out = m_editSlaveLinks; }
    void setEditSlaveLink(int channelKey, const QList<int> &slaveIds);
    void setEditSlaveLinks(const QList<EPLinkSlaveDBInfo> &links) { m_editSlaveLinks = links; }
    void removeEditSlaveLink(int channelKey);
    bool editTvLink(int channelKey, EPLinkTvDBInfo &out) const;
    void editTvLinks(QList<EPLinkTvDBInfo> &out) const { out = m_editTvLinks; }
    // Decoders and dwell seconds pairwise, at most 32 pairs.
    void setEditTvLink(int channelKey, const QList<int> &decoderIds, const QList<int> &seconds);
    void setEditTvLinks(const QList<EPLinkTvDBInfo> &links) { m_editTvLinks = links; }
    void removeEditTvLink(int channelKey);
    // Mode 2 and the stored plan with its channels and links as the edit data.
    void beginModifyPlan(int planId);
    // Store the edit data in one transaction. 0, or -1 when the store does not
    // take it: then nothing is stored, the plans and the edit data stay as they
    // were, and the operator is shown the store's error.
    int saveNewPlan();
    int saveModifiedPlan();
    void clearEditData();

    // --- linkage at run time ---
    void dispatch(void *notice) override;
    // The plan answering an alarm of the source, -1 when none.
    int planIdForSource(int deviceId, int channel, int alarmType) const;
    // The level of that plan whether it is enabled and armed or not, -1 for none.
    int planLevel(int alarmType, int deviceId, int channel);
    bool isScheduleActive(int planId, int minuteOfDay) const;
    // The minute of the day of an alarm's time ("yyyy-MM-dd hh:mm:ss"), read
    // as QTime::fromString reads its "hh:mm:ss"; 0 when that is no time.
    static int alarmMinuteOfDay(const QString &alarmTime);
    void runSlaveLinkage(int planId);
    void runTvWallLinkage(int planId, int level);
    // The push thread forgets the windows it opened (the TV-wall wizard rewrote
    // the screens), or its tasks on a decoder window (windowId > 0) or a whole
    // screen (0) that the operator took over.
    void clearLinkWindows();
    void releaseLinkWindow(int decoderId, const QString &screenId, int windowId) override;

    // The "Alarm Link" pop-up, made when first asked for; null without widgets
    // or without a maker registered.
    IPlanLinkPopup *pushVideoWindow();
    TvWallPushLinkAlarmThread *pushThread() const { return m_pushThread; }

    void removeDeviceReferences(int deviceId, int videoCount) override;
    void trimDeviceReferences(int deviceId, int videoCount, int alarmCount) override;

    // The statements that make the store's tables.
    static QStringList schema();

signals:
    void signalRecyncScene();

public slots:
    void onSlotReceiveNoticeFunc(void *notice);

private:
    EventPlanManage();
    ~EventPlanManage() override;

    int openDatabase();
    void loadAll();
    // Shows and logs a failed save or delete; the transaction is rolled back.
    void failTransaction(const QString &what, const QString &error);
    bool insertRows(const EventPlanDBInfo *plan, const QList<EPChannelDBInfo> &channels,
                    const QList<EPLinkChannelDBInfo> &links, const QList<EPLinkSlaveDBInfo> &slaves,
                    const QList<EPLinkTvDBInfo> &tvs, QString *error);
    // Fills window k of a polling plan from a channel key.
    void fillPollingWindow(DecoderPollingPlan *plan, int window, int channelKey, int dwell, int after);

    QList<EventPlanDBInfo> m_plans;
    QList<EPChannelDBInfo> m_channels;
    QList<EPLinkChannelDBInfo> m_linkChannels;
    QList<EPLinkSlaveDBInfo> m_slaveLinks;
    QList<EPLinkTvDBInfo> m_tvLinks;
    mutable QMutex m_mutex;     // the source-channel cache
    // The plan of a source as the first of m_channels that names it, by
    // device and alarm type and by those and the channel; made again once
    // m_channels has changed. With m_mutex held.
    int indexedPlan(int deviceId, int alarmType, int channel, bool deviceOnly) const;
    mutable QHash<QPair<int, int>, int> m_planOfDevice;
    mutable QHash<QPair<QPair<int, int>, int>, int> m_planOfChannel;
    mutable bool m_sourcesIndexed = false;
    QMap<int, QString> m_typeNames;

    EventPlanDBInfo m_editPlan;
    QList<EPChannelDBInfo> m_editChannels;
    QList<EPLinkChannelDBInfo> m_editLinkChannels;
    QList<EPLinkSlaveDBInfo> m_editSlaveLinks;
    QList<EPLinkTvDBInfo> m_editTvLinks;
    int m_editMode = 0;

    IPlanLinkPopup *m_pushWindow = nullptr;
    TvWallPushLinkAlarmThread *m_pushThread = nullptr;
};
