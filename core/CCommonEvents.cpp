#include "CCommon.h"

#include "EventDisposal.h"

void CCommon::NotifyEventChanged(const EventDBInfo &event, bool levelRaised)
{
    // A disposed or ignored alarm leaves its level's count; a raised one moves
    // up from the level below.
    if (EventDisposal::isClosed(event.dealresult)) {
        emit signalUpdateLevelStatistic(event.alarmlevel, -1);
    } else if (levelRaised) {
        emit signalUpdateLevelStatistic(event.alarmlevel - 1, -1);
        emit signalUpdateLevelStatistic(event.alarmlevel, 1);
    }
    emit signalEventChanged(event);
}
