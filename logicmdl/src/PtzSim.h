#pragma once

#include "PtzPatterns.h"

#include <QHash>
#include <QMutex>
#include <QString>

// Where the PTZ cameras of the installation look: pan, tilt and zoom per
// device channel, moved while a direction (601) or a lens zoom (602) is held,
// by preset points (603) and by 3D positioning (607), and what the camera runs
// by itself: line scans (609) and tracks (610). The moving picture of a live
// window shows it. Thread-safe.
class PtzSim
{
public:
    struct Position
    {
        double pan = 0;      // degrees, 0 to 360
        double tilt = 0;     // degrees, -90 (down) to 90
        double zoom = 1;     // 1 to 30 times
    };

    // Direction codes 1 up, 2 down, 3 left, 4 right, 5 to 8 the diagonals;
    // on 0 stops the move.
    void move(const QString &devId, int channel, int direction, int speed, bool on);
    // Lens item 1 (zoom) with operation 1 (in) or 2 (out); focus and iris do
    // not change the position.
    void lens(const QString &devId, int channel, int item, int operation, int speed, bool on);
    // Command 22 stores the position as the preset number, 21 goes there.
    void preset(const QString &devId, int channel, int command, int number);
    // Centres the picture on the point given in 1/16384 of its width and
    // height from the centre; a ratio above 1 zooms in by it, below -1 out.
    void position3d(const QString &devId, int channel, int ratio, int xOffset, int yOffset);
    // Turns the camera to look at the position (a PTZ-link rectangle).
    void aim(const QString &devId, int channel, const Position &at);
    // 609 and 610 with their stop flags (0 start, 1 stop).
    void lineScan(const QString &devId, int channel, int command, bool stop);
    void locus(const QString &devId, int channel, int command, bool stop, int number);
    void advance(double seconds);
    Position position(const QString &devId, int channel) const;
    // What the camera runs now, for its picture: scan, track, last preset.
    QStringList patternLines(const QString &devId, int channel) const;
    QList<int> tracks(const QString &devId, int channel) const;

private:
    struct Camera
    {
        Position at;
        double panRate = 0;     // degrees a second
        double tiltRate = 0;
        double zoomRate = 0;    // factor steps a second, as a power of 2
        QHash<int, Position> presets;
        PtzPatterns patterns;
    };
    static QString key(const QString &devId, int channel);
    static void normalise(Position &p);

    mutable QMutex m_mutex;
    QHash<QString, Camera> m_cameras;
};
