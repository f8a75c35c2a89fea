/*
 * Gives tests access to decoder state. Screens go straight to the process-wide DecoderScreens, so
 * setting them needs no module instance, while the two queries read DecoderSim through
 * withInstance.
 */
#include "LogicMdlTestControl.h"

#include "DecoderScreens.h"
#include "LogicMdlImpl.h"
#include "TestControl.h"

namespace LogicMdlTest {

void setDecoderScreens(const QString &devId, const QList<DecoderScreen> &screens)
{
    DecoderScreens::instance().set(devId, screens);
}

bool decoderPollingRuns(const QString &devId, const QByteArray &screenId)
{
    // Stays false unless the callback runs; the window list below likewise stays empty.
    bool runs = false;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        runs = mdl.decoders().pollingRuns(devId, screenId);
        return true;
    });
    return runs;
}

QList<QPair<int, int>> decoderScreenWindows(const QString &devId, const QByteArray &screenId)
{
    QList<QPair<int, int>> windows;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        windows = mdl.decoders().screenWindows(devId, screenId);
        return true;
    });
    return windows;
}

} // namespace LogicMdlTest
