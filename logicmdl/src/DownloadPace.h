#pragma once

#include <QString>
#include <QtGlobal>

// How the module's downloads move on. Unless a test holds them, each report
// tick moves every running download on by the tick's step and reports its
// progress. Held, they move only by the steps a test queues, all in the next
// tick. A silenced download neither moves nor reports, as a transfer whose
// device stopped answering. Process-wide and thread-safe.
class DownloadPace
{
public:
    // Marks the start of a report tick's download step: the queued steps are
    // taken up by this tick. Report thread only, paired with endTick.
    static void beginTick();
    // How far the download moves on in the current tick; -1 when it stays
    // where it is without a report.
    static int stepFor(const QString &devId, int channel, qint64 start, int automaticStep);
    // The tick's progress reports were handed to the callback.
    static void endTick();

    static void setHeld(bool held);
    // Queues percent for the next tick. With waitMs above 0 waits that long at
    // most until a tick has delivered it; true when it did.
    static bool step(int percent, int waitMs);
    static void setSilent(const QString &devId, int channel, qint64 start, bool silent);
    // Not held, nothing queued, nothing silenced.
    static void reset();
};
