/*
 * Answers channel-control calls for linked cameras: it names the partner of a wide channel, or
 * records a rectangle and aims the partner at it through PtzSim. Login, channel range and the io
 * pointer are checked in that order before anything is read or written.
 */
#include "PtzLinkSim.h"

#include "LogicMdlTestControl.h"
#include "SimInstallation.h"

#include <QtGlobal>

namespace {

constexpr double kWidePan = 90;
constexpr double kWideTilt = 25;

QString key(const QString &devId, int channel)
{
    return devId + QLatin1Char('/') + QString::number(channel);
}

} // namespace

int PtzLinkSim::control(const SimInstallation &installation, PtzSim &ptz, const char *devId,
                        int channel, int mode, void *io)
{
    const QString id = QString::fromLocal8Bit(devId ? devId : "");
    SimDevice device;
    if (!installation.loggedIn(id, &device))
        return LogicMdlTest::ErrNotLoggedIn;
    if (channel < 0 || channel >= device.channels)
        return LogicMdlTest::ErrBadChannel;
    if (!io)
        return LogicMdlTest::ErrUnsupported;
    // An unlinked channel gives -1, which the partner query reports as a success; only sending a
    // rectangle then fails.
    const int partner = device.ptzLinks.value(channel, -1);
    if (mode == kAskPartner) {
        *static_cast<int *>(io) = partner;
        return 0;
    }
    if (mode != kSendRect || partner < 0)
        return LogicMdlTest::ErrUnsupported;
    const int *values = static_cast<const int *>(io);
    const Rect r{values[0], values[1], values[2], values[3]};
    {
        // The block releases m_mutex before PtzSim takes its own lock, so the two are not held
        // together.
        QMutexLocker lock(&m_mutex);
        m_rects[key(id, channel)].append(r);
    }
    ptz.aim(id, partner, aimFor(r, ptz.position(id, partner).zoom));
    return 0;
}

QList<PtzLinkSim::Rect> PtzLinkSim::rects(const QString &devId, int channel) const
{
    QMutexLocker lock(&m_mutex);
    return m_rects.value(key(devId, channel));
}

// A rectangle from 2048,2048 to 6144,6144 gives pan 45, tilt 0 and zoom 2.
PtzSim::Position PtzLinkSim::aimFor(const Rect &r, double zoom)
{
    PtzSim::Position at;
    at.pan = kWidePan * (r.left + r.right) / 2.0 / kUnits;
    at.tilt = kWideTilt - 2 * kWideTilt * (r.top + r.bottom) / 2.0 / kUnits;
    const int size = qMax(r.right - r.left, r.bottom - r.top);
    at.zoom = size > 0 ? double(kUnits) / size : zoom;
    return at;
}
