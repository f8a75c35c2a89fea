/*
 * Lets a test read stored channel blocks through withInstance(); without a module instance the
 * list stays empty.
 */
#include "LogicMdlTestControl.h"

#include "LogicMdlImpl.h"
#include "TestControl.h"

namespace LogicMdlTest {

QList<QByteArray> slaveChannelBlocks(const QString &devId)
{
    QList<QByteArray> blocks;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        blocks = mdl.subStations().channelBlocks(devId);
        return true;
    });
    return blocks;
}

} // namespace LogicMdlTest
