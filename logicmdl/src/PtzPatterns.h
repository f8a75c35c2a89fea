#pragma once

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

// What a PTZ camera runs by itself besides held moves: the line scan between
// two marked pan bounds (609), the tracks it records while it is steered and
// replays (610), and the preset it went to last. One per camera channel,
// kept and locked by PtzSim.
class PtzPatterns
{
public:
    // 609: 51 and 52 mark the bounds at the current pan; 53 starts the sweep
    // between them (stop flag 0) or ends it (1). Without two different
    // bounds there is nothing to sweep.
    void lineScan(int command, bool stop, double pan);
    // 610: 61 starts recording track number (stop flag 0) or keeps what was
    // recorded under that number (1); 62 runs it or ends the run; 63 deletes it.
    void locus(int command, bool stop, int number, double pan, double tilt, double zoom);
    void wentToPreset(int number);
    // A held move, a go-to or a 3D positioning takes the camera off its scan
    // or track run.
    void interrupt();

    // Moves the camera along the running scan or track; samples its place
    // while a track is recorded.
    void advance(double seconds, double &pan, double &tilt, double &zoom);
    QStringList lines() const;
    QList<int> tracks() const { return m_tracks.keys(); }

private:
    struct Sample
    {
        double at = 0;      // seconds since the recording began
        double pan = 0;
        double tilt = 0;
        double zoom = 1;
    };

    bool m_hasLeft = false;
    bool m_hasRight = false;
    double m_left = 0;
    double m_right = 0;
    bool m_scanning = false;
    double m_scanOffset = 0;    // degrees from the left bound towards the right
    double m_scanSense = 1;
    int m_recording = 0;        // track number being recorded, 0 when none
    double m_recordClock = 0;
    QVector<Sample> m_samples;
    QMap<int, QVector<Sample>> m_tracks;
    int m_running = 0;          // track number running, 0 when none
    double m_runClock = 0;
    int m_preset = 0;
};
