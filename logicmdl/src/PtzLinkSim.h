#pragma once

#include "PtzSim.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

class SimInstallation;

// The channel control of the simulated encoders: which wide channel is linked
// to which PTZ channel, and the rectangles the client draws on the wide
// picture. A rectangle turns the linked camera to look at it. Thread-safe.
class PtzLinkSim
{
public:
    static constexpr int kAskPartner = 1;
    static constexpr int kSendRect = 2;
    // Rectangles are in 1/8192 of the wide picture.
    static constexpr int kUnits = 8192;

    struct Rect
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // The interface's channel-control operation for a logged-in device.
    int control(const SimInstallation &installation, PtzSim &ptz, const char *devId, int channel,
                int mode, void *io);
    // The rectangles sent for a wide channel (0-based), oldest first.
    QList<Rect> rects(const QString &devId, int channel) const;
    // Where the linked camera looks for a rectangle: the wide picture spans
    // pan 0 to 90 degrees and tilt 25 to -25; a rectangle zooms in by the
    // part of the picture it leaves out, a point keeps the zoom.
    static PtzSim::Position aimFor(const Rect &r, double zoom);

private:
    mutable QMutex m_mutex;
    QHash<QString, QList<Rect>> m_rects;
};
