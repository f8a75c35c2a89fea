/*
 * Holds the last call, a counter and the dialog switch in one object, with each access under its
 * mutex. The free functions below forward to the same object that Init uses, which is how a test
 * sees and steers Init.
 */
#include "DornConfigRecorder.h"

DornConfigRecorder &DornConfigRecorder::instance()
{
    static DornConfigRecorder recorder;
    return recorder;
}

void DornConfigRecorder::record(const DornConfigTest::Call &call)
{
    QMutexLocker lock(&m_mutex);
    m_last = call;
    ++m_count;
}

DornConfigTest::Call DornConfigRecorder::last() const
{
    // The returned copy is made before the lock is released, so a record call on another thread
    // cannot change it halfway.
    QMutexLocker lock(&m_mutex);
    return m_last;
}

int DornConfigRecorder::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_count;
}

bool DornConfigRecorder::dialogShown() const
{
    QMutexLocker lock(&m_mutex);
    return m_dialogShown;
}

void DornConfigRecorder::setDialogShown(bool shown)
{
    QMutexLocker lock(&m_mutex);
    m_dialogShown = shown;
}

void DornConfigRecorder::reset()
{
    QMutexLocker lock(&m_mutex);
    m_last = DornConfigTest::Call();
    m_count = 0;
    m_dialogShown = true;
}

namespace DornConfigTest {

int callCount()
{
    return DornConfigRecorder::instance().count();
}

Call lastCall()
{
    return DornConfigRecorder::instance().last();
}

void setDialogShown(bool shown)
{
    DornConfigRecorder::instance().setDialogShown(shown);
}

void reset()
{
    DornConfigRecorder::instance().reset();
}

} // namespace DornConfigTest
