// The test-control functions of live streams (LogicMdlTestControl.h).

#include "LiveStreamScripts.h"
#include "LogicMdlTestControl.h"

namespace LogicMdlTest {

void setWindowScript(int code, int hWnd, const Script &script)
{
    LiveStreamScripts::instance().setWindowScript(code, hWnd, script);
}

// Fixes only the result; the script's other settings keep their defaults. It replaces an earlier
// script for the same code and window.
void scriptWindowResult(int code, int hWnd, int result)
{
    Script s;
    s.overrideResult = true;
    s.result = result;
    setWindowScript(code, hWnd, s);
}

// The stream type comes last here but before the rate in setBytesPerSecond, and both are int, so a
// mix-up would compile.
void setStreamBytesPerSecond(const QString &devId, int channel, int bytesPerSecond, int streamType)
{
    LiveStreamScripts::instance().setBytesPerSecond(devId, channel, streamType, bytesPerSecond);
}

void setVideoSize(const QString &devId, int channel, int width, int height)
{
    LiveStreamScripts::instance().setVideoSize(devId, channel, width, height);
}

} // namespace LogicMdlTest
