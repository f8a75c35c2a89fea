/*
 * Keeps one camera per device channel and moves them all in advance(). Held moves and lens zooms
 * only set rates that later ticks apply, while presets, 3D positioning and aim() change the
 * position at once. The scans and tracks live in PtzPatterns, which has no lock of its own and is
 * therefore called only under m_mutex. A camera comes into being with the first command that
 * reaches it.
 */
#include "PtzSim.h"

#include <QtMath>

#include <cmath>

namespace {
constexpr double kDegreesPerSpeed = 5;      // a second, at zoom 1
constexpr double kFieldOfView = 60;         // degrees across the picture at zoom 1
constexpr double kAspect = 9.0 / 16;
constexpr double kMaxZoom = 30;
constexpr int kPresetGo = 21;
constexpr int kPresetSet = 22;
}

QString PtzSim::key(const QString &devId, int channel)
{
    return devId + QLatin1Char('|') + QString::number(channel);
}

// Pan wraps while tilt and zoom stop at their limits: pan -30 becomes 330 and 725 becomes 5, but
// tilt 100 becomes 90.
void PtzSim::normalise(Position &p)
{
    p.pan = std::fmod(p.pan, 360.0);
    // fmod keeps the sign of its argument, so a negative rest needs a full turn added.
    if (p.pan < 0)
        p.pan += 360;
    p.tilt = qBound(-90.0, p.tilt, 90.0);
    p.zoom = qBound(1.0, p.zoom, kMaxZoom);
}

void PtzSim::move(const QString &devId, int channel, int direction, int speed, bool on)
{
    // (pan, tilt) sense of the eight directions.
    static const int senses[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0},
                                     {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    if (direction < 1 || direction > 8)
        return;
    QMutexLocker lock(&m_mutex);
    Camera &c = m_cameras[key(devId, channel)];
    // Speeds below 1 count as 1; speed 4 gives 20 degrees a second at zoom 1. A stop clears both
    // rates, whichever direction it names.
    const double rate = on ? kDegreesPerSpeed * qMax(1, speed) : 0;
    // Only a start takes the camera off its scan or track; a stop leaves them running.
    if (on)
        c.patterns.interrupt();
    c.panRate = senses[direction - 1][0] * rate;
    c.tiltRate = senses[direction - 1][1] * rate;
}

void PtzSim::lens(const QString &devId, int channel, int item, int operation, int speed, bool on)
{
    if (item != 1 || (operation != 1 && operation != 2))
        return;
    QMutexLocker lock(&m_mutex);
    Camera &c = m_cameras[key(devId, channel)];
    // Zooming in at speed 5 gives a rate of 1, which doubles the zoom every second.
    c.zoomRate = on ? (operation == 1 ? 0.2 : -0.2) * qMax(1, speed) : 0;
}

void PtzSim::preset(const QString &devId, int channel, int command, int number)
{
    QMutexLocker lock(&m_mutex);
    Camera &c = m_cameras[key(devId, channel)];
    if (command == kPresetSet) {
        c.presets.insert(number, c.at);
    } else if (command == kPresetGo && c.presets.contains(number)) {
        c.at = c.presets.value(number);
        // Clears held rates, or the next tick would carry the camera away from the preset.
        c.panRate = c.tiltRate = c.zoomRate = 0;
        c.patterns.wentToPreset(number);
    }
}

void PtzSim::position3d(const QString &devId, int channel, int ratio, int xOffset, int yOffset)
{
    QMutexLocker lock(&m_mutex);
    Camera &c = m_cameras[key(devId, channel)];
    c.patterns.interrupt();
    // At zoom 2 the picture spans 30 degrees, so an xOffset of 8192 turns 15 degrees right. A
    // positive yOffset lowers the tilt.
    const double across = kFieldOfView / c.at.zoom;
    c.at.pan += xOffset / 16384.0 * across;
    c.at.tilt -= yOffset / 16384.0 * across * kAspect;
    // The ratio acts through its square root: 4 doubles the zoom and -4 halves it. From -1 to 1
    // the zoom stays.
    if (ratio > 1)
        c.at.zoom *= std::sqrt(double(ratio));
    else if (ratio < -1)
        c.at.zoom /= std::sqrt(double(-ratio));
    normalise(c.at);
}

void PtzSim::aim(const QString &devId, int channel, const Position &at)
{
    QMutexLocker lock(&m_mutex);
    Camera &c = m_cameras[key(devId, channel)];
    c.patterns.interrupt();
    c.at = at;
    normalise(c.at);
}

void PtzSim::advance(double seconds)
{
    QMutexLocker lock(&m_mutex);
    for (Camera &c : m_cameras) {
        if (c.panRate != 0 || c.tiltRate != 0 || c.zoomRate != 0) {
            // A zoomed-in camera turns slower, as the operator sees it move.
            c.at.pan += c.panRate * seconds / c.at.zoom;
            c.at.tilt += c.tiltRate * seconds / c.at.zoom;
            // Changed after pan and tilt, so both use the zoom the tick began with.
            c.at.zoom *= std::pow(2.0, c.zoomRate * seconds);
        }
        // Runs after the held rates, so a scan or track has the last word on the position.
        c.patterns.advance(seconds, c.at.pan, c.at.tilt, c.at.zoom);
        normalise(c.at);
    }
}

PtzSim::Position PtzSim::position(const QString &devId, int channel) const
{
    QMutexLocker lock(&m_mutex);
    // An unknown camera reads as pan 0, tilt 0, zoom 1 and is not created by asking.
    return m_cameras.value(key(devId, channel)).at;
}

void PtzSim::lineScan(const QString &devId, int channel, int command, bool stop)
{
    QMutexLocker lock(&m_mutex);
    Camera &c = m_cameras[key(devId, channel)];
    // The stored pan is already normalised, as the bounds of a scan need it.
    c.patterns.lineScan(command, stop, c.at.pan);
}

void PtzSim::locus(const QString &devId, int channel, int command, bool stop, int number)
{
    QMutexLocker lock(&m_mutex);
    Camera &c = m_cameras[key(devId, channel)];
    c.patterns.locus(command, stop, number, c.at.pan, c.at.tilt, c.at.zoom);
}

QStringList PtzSim::patternLines(const QString &devId, int channel) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_cameras.constFind(key(devId, channel));
    return it == m_cameras.constEnd() ? QStringList() : it->patterns.lines();
}

QList<int> PtzSim::tracks(const QString &devId, int channel) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_cameras.constFind(key(devId, channel));
    return it == m_cameras.constEnd() ? QList<int>() : it->patterns.tracks();
}
