/*
 * Copies a channel's PTZ tracks out of the LogicMdlImpl that TestControl supplies; the list stays
 * empty otherwise.
 */
#include "LogicMdlTestControl.h"

#include "LogicMdlImpl.h"
#include "TestControl.h"

namespace LogicMdlTest {

QList<int> ptzTracks(const QString &devId, int channel)
{
    QList<int> tracks;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        tracks = mdl.ptz().tracks(devId, channel);
        return true;
    });
    return tracks;
}

} // namespace LogicMdlTest
