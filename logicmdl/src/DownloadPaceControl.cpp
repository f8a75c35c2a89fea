// Test control of the downloads' pace.

#include "LogicMdlTestControl.h"

#include "DownloadPace.h"

namespace LogicMdlTest {

void setDownloadsHeld(bool held)
{
    DownloadPace::setHeld(held);
}

bool stepDownloads(int percent, int timeoutMs)
{
    // Without an instance no tick would ever take the step up.
    if (!hasInstance())
        return false;
    return DownloadPace::step(percent, qMax(1, timeoutMs));
}

void silenceDownload(const QString &devId, int channel, qint64 start, bool silent)
{
    DownloadPace::setSilent(devId, channel, start, silent);
}

void resetDownloadPace()
{
    DownloadPace::reset();
}

} // namespace LogicMdlTest
