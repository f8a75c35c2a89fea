#pragma once

// Stands in for the event centre's intake where tests and benchmarks follow an
// alarm from the module to "db_alarm.db": a receiver of level 2 that turns
// every dispatched alarm into an alarm row with the level of its event plan,
// and stores what it collected in one batch.

#include "DEVICENOTICE.h"
#include "EventDBInfo.h"
#include "EventPlanManage.h"
#include "MessageCenter.h"
#include "MessageDispatcher.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"

#include <QList>

class AlarmStoreReceiver : public MessageDispatcher
{
public:
    AlarmStoreReceiver()
    {
        setReceiveLevel(2);
        MessageCenter::instance()->addDispatcher(this);
    }
    ~AlarmStoreReceiver() override
    {
        if (MessageCenter *center = MessageCenter::existing())
            center->removeDispatcher(this);
        qDeleteAll(m_pending);
    }

    void dispatch(void *p) override
    {
        auto *notice = static_cast<DEVICENOTICE *>(p);
        auto *info = new EventDBInfo;
        info->alarmtype = notice->nSubKind;
        info->alarmsubtype = notice->nSubKind;
        info->dev = notice->strDevId.toInt();
        info->chan = notice->nChannel;
        setStoreText(info->alarmtime, notice->strText52);
        int level = -1;
        if (EventPlanManage *plans = EventPlanManage::instance())
            level = plans->planLevel(notice->nSubKind, info->dev, info->chan);
        info->alarmlevel = level >= 0 && level <= 2 ? 4 - level : 1;
        m_pending.append(info);
    }

    // Stores what was dispatched since the last flush; the number stored.
    int flush()
    {
        const int count = m_pending.size();
        const bool stored = count > 0 && SqlEventDatabase::instance()->insertAlarms(m_pending);
        qDeleteAll(m_pending);
        m_pending.clear();
        return stored ? count : 0;
    }

private:
    QList<EventDBInfo *> m_pending;
};
