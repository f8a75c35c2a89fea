/*
 * Copies the rectangles of a wide channel into the test interface's own type; the list stays empty
 * unless withInstance() runs the callback.
 */
#include "LogicMdlTestControl.h"

#include "LogicMdlImpl.h"
#include "TestControl.h"

namespace LogicMdlTest {

QList<PtzLinkRect> ptzLinkRects(const QString &devId, int channel)
{
    QList<PtzLinkRect> out;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        for (const PtzLinkSim::Rect &r : mdl.ptzLink().rects(devId, channel))
            out.append({r.left, r.top, r.right, r.bottom});
        return true;
    });
    return out;
}

} // namespace LogicMdlTest
