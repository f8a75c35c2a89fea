/*
 * Answers the plain QTimer timeout with one that carries the channel key.
 */
#include "CruiseTimer.h"

CruiseTimer::CruiseTimer(QObject *parent)
    : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, &CruiseTimer::timeoutSlot);
}

void CruiseTimer::timeoutSlot()
{
    emit timeout(m_channelKey);
}
