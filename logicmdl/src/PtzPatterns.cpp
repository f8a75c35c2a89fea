/*
 * Keeps the state of a camera's own movements and applies it step by step. Commands start or end a
 * scan, a recording or a track run, and advance() then overwrites the caller's pan, tilt and zoom.
 * Starting a scan or a run goes through interrupt(), so at most one of them is active, while a
 * recording carries on beside them.
 */
#include "PtzPatterns.h"

#include <cmath>

namespace {
constexpr double kScanDegreesPerSecond = 20;
enum LineScan { LeftBound = 51, RightBound = 52, Scan = 53 };
enum Locus { Record = 61, Run = 62, Delete = 63 };

// Degrees from left to right in the direction of growing pan, for bounds from 0 to 360: 350 to 10
// gives 20, equal bounds give 0.
double span(double left, double right)
{
    return std::fmod(right - left + 360.0, 360.0);
}
}

void PtzPatterns::lineScan(int command, bool stop, double pan)
{
    switch (command) {
    case LeftBound:
        m_left = pan;
        m_hasLeft = true;
        break;
    case RightBound:
        m_right = pan;
        m_hasRight = true;
        break;
    case Scan:
        if (stop) {
            m_scanning = false;
        } else if (m_hasLeft && m_hasRight && span(m_left, m_right) > 0) {
            interrupt();
            m_scanning = true;
            m_scanOffset = 0;
            m_scanSense = 1;
        }
        break;
    default:
        break;
    }
}

void PtzPatterns::locus(int command, bool stop, int number, double pan, double tilt, double zoom)
{
    switch (command) {
    case Record:
        if (!stop) {
            m_recording = number;
            m_recordClock = 0;
            // The sample at time 0 ensures that a stored track is not empty, which advance()
            // relies on for first() and last().
            m_samples = {Sample{0, pan, tilt, zoom}};
        } else if (m_recording != 0) {
            // The number sent with the stop names the track: started as 3 and stopped as 5, it is
            // stored as 5.
            m_tracks.insert(number, m_samples);
            m_recording = 0;
            m_samples.clear();
        }
        break;
    case Run:
        if (stop) {
            if (m_running == number)
                m_running = 0;
        } else if (m_tracks.contains(number)) {
            interrupt();
            m_running = number;
            m_runClock = 0;
        }
        break;
    case Delete:
        m_tracks.remove(number);
        // The run must end with its track, or advance() would look up a track that is gone and
        // read from an empty one.
        if (m_running == number)
            m_running = 0;
        break;
    default:
        break;
    }
}

void PtzPatterns::wentToPreset(int number)
{
    // Has to come first, because interrupt() clears m_preset as well.
    interrupt();
    m_preset = number;
}

void PtzPatterns::interrupt()
{
    m_scanning = false;
    m_running = 0;
    m_preset = 0;
}

void PtzPatterns::advance(double seconds, double &pan, double &tilt, double &zoom)
{
    if (m_scanning) {
        const double width = span(m_left, m_right);
        // Between 350 and 10, half a second adds 10 degrees and gives pan 0. Overshoot is dropped:
        // a tick of 3 seconds stops at the bound and turns round there.
        m_scanOffset += m_scanSense * kScanDegreesPerSecond * seconds;
        if (m_scanOffset >= width) {
            m_scanOffset = width;
            m_scanSense = -1;
        } else if (m_scanOffset <= 0) {
            m_scanOffset = 0;
            m_scanSense = 1;
        }
        pan = std::fmod(m_left + m_scanOffset, 360.0);
    }
    if (m_running != 0) {
        const QVector<Sample> &track = m_tracks[m_running];
        const double length = track.last().at;
        m_runClock += seconds;
        // The track repeats from its start; one with a single sample has length 0 and holds its
        // place.
        const double at = length > 0 ? std::fmod(m_runClock, length) : 0;
        const Sample *place = &track.first();
        // Samples lie in time order, so the last one not later than the clock wins, without
        // blending: at 1.5 between samples at 1 and 2, the first is used.
        for (const Sample &s : track) {
            if (s.at > at)
                break;
            place = &s;
        }
        pan = place->pan;
        tilt = place->tilt;
        zoom = place->zoom;
    }
    // Comes last so that the sample holds the place after a scan or run has moved the camera.
    if (m_recording != 0) {
        m_recordClock += seconds;
        m_samples.append(Sample{m_recordClock, pan, tilt, zoom});
    }
}

QStringList PtzPatterns::lines() const
{
    QStringList out;
    if (m_scanning)
        out << QStringLiteral("Line scan %1 to %2").arg(m_left, 0, 'f', 1).arg(m_right, 0, 'f', 1);
    if (m_recording != 0)
        out << QStringLiteral("Recording track %1").arg(m_recording);
    if (m_running != 0)
        out << QStringLiteral("Track %1 running").arg(m_running);
    if (m_preset != 0)
        out << QStringLiteral("Preset %1").arg(m_preset);
    return out;
}
