/*
 * Holds the test-set screens per decoder id behind one mutex; get hands out a copy, so callers can
 * use the list after the lock is released.
 */
#include "DecoderScreens.h"

#include <QMutexLocker>

DecoderScreens &DecoderScreens::instance()
{
    static DecoderScreens screens;
    return screens;
}

void DecoderScreens::set(const QString &decoder, const QList<LogicMdlTest::DecoderScreen> &screens)
{
    QMutexLocker lock(&m_mutex);
    // An empty list is never stored: it drops the entry, so get answers false again.
    if (screens.isEmpty())
        m_screens.remove(decoder);
    else
        m_screens.insert(decoder, screens);
}

bool DecoderScreens::get(const QString &decoder, QList<LogicMdlTest::DecoderScreen> *screens) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_screens.constFind(decoder);
    if (it == m_screens.constEnd())
        return false;
    *screens = *it;
    return true;
}

void DecoderScreens::clear()
{
    QMutexLocker lock(&m_mutex);
    m_screens.clear();
}
